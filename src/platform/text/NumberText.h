#pragma once

#include <string>

namespace rt {

/// The shortest decimal text that reads back as the same number: "3", "0.1", "-2.5". From 1e21 up and below 1e-6
/// it takes the exponent form ("1e+21", "1e-7"); the others are "NaN", "Infinity" and "-Infinity".
std::string numberText(double number);

}  // namespace rt
