/*
 * An empty type that reaches state/Day.h indirectly, through parts/Clock.h.
 */
#pragma once

#include "parts/Clock.h"

struct Help {};
