#pragma once

/// Registers the town's scenes with the shell. Called once at start-up, before the game is launched.
void registTown();
