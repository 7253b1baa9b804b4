#pragma once

/// Registers the video and share popups with the shell. Called once at start-up, before the game is launched.
void registAds();
