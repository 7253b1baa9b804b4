#include "parts/Clock.h"
#include "state/Day.h"

struct Map {};
