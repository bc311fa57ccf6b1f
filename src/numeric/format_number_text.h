#pragma once

#include <string>

namespace velmora {

// The text a result field shows for a value: 15 significant digits, positional notation for
// decimal exponents -4 … 14 (" 0.25", " 100") and exponent notation otherwise (" 1E+15",
// " 1.5E-07"), trailing zeros dropped, a blank in front of a value that is not negative and a
// minus sign in front of a negative one. The point is always '.', whatever the locale.
std::string FormatNumberText(double value);

}  // namespace velmora
