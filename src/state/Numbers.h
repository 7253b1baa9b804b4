#pragma once

#include <cmath>
#include <string_view>

/// The number conversions that the master files and the saves share.
namespace numbers {

/// A decimal text, with blanks around it or not. The empty text is 0, and what is no number is not-a-number.
double parse(std::string_view text);
/// Cut toward zero and wrapped to 32 bits; 0 for what is not finite.
int whole(double number);

inline double roundHalfUp(double number) {
    return std::floor(number + 0.5);
}

}  // namespace numbers
