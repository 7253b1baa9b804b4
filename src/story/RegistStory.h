#pragma once

/// Registers the story, order, tutorial and other popups with the shell. Called once at start-up, before the game is
/// launched.
void registStory();
