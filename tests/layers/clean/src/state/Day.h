/*
 * An empty type with no includes, so it depends on nothing.
 */
#pragma once

struct Day {};
