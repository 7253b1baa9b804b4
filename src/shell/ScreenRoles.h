#pragma once

#include "platform/drive/ScreenCheck.h"

/// What the screen check of the headless driver needs to know of the game: its scene and open popups are the sheets,
/// everything with a touch handler is a button, and the story movies, the endings and the bad end are movies. While
/// the curtain of a scene change is down nothing is a button and nothing plays.
rt::ScreenRoles gameScreenRoles();
