#pragma once

/// Registers the media services with the shell: the clips and pictures they draw, and how the application root
/// builds the sound and the picture cache. Called once at start-up, before the game is launched.
void registMedia();
