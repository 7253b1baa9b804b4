#pragma once

#include <gtest/gtest.h>

#include <string>

#include "platform/display/BitmapData.h"

/// Compares a picture with tests/expected/<name>.png, allowing for small differences of rasterisation. A mismatch
/// leaves <name>.actual.png beside it. With ZARMENIA_UPDATE_IMAGES=1 in the environment the picture is stored instead.
testing::AssertionResult matchesExpectedImage(const rt::BitmapData& actual, const std::string& name);
