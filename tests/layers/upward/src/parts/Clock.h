/*
 * An empty type, tied to the state directory by its include.
 */
#pragma once

#include "state/Day.h"

struct Clock {};
