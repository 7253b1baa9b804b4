/*
 * An empty type with no includes that other headers can include.
 */
#pragma once

struct Day {};
