#pragma once

/// Registers the appraisal scenes and popups with the shell. Called once at start-up, before the game is launched.
void registAppraisal();
