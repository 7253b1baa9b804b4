/*
 * Defines an empty type and uses nothing from its three includes.
 */
#include "parts/Clock.h"
#include "state/Day.h"
#include "story/Help.h"

struct Map {};
