#pragma once

/// Registers the video and share popups with the shell, and how the application root builds the advert hub, the
/// video adverts, the share extension's front, the install report and the push registration. Called once at
/// start-up, before the game is launched.
void registAds();
