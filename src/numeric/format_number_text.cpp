#include "numeric/format_number_text.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <string_view>

namespace velmora {

std::string FormatNumberText(double value) {
  if (value == 0.0) return " 0";
  std::string text(1, std::signbit(value) ? '-' : ' ');
  if (!std::isfinite(value)) {  // never produced by a core; written plainly rather than hidden
    text += std::isnan(value) ? "NaN" : "Infinity";
    return text;
  }

  // Correct rounding to 15 significant digits: "d.dddddddddddddde±XX".
  char buffer[32];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, std::fabs(value),
                                    std::chars_format::scientific, 14);
  const std::string_view scientific(buffer, static_cast<std::size_t>(result.ptr - buffer));
  const std::size_t mark = scientific.find('e');
  std::string digits;
  digits.push_back(scientific[0]);
  digits.append(scientific.substr(2, mark - 2));
  const int exponent = std::atoi(std::string(scientific.substr(mark + 1)).c_str());
  while (digits.size() > 1 && digits.back() == '0') digits.pop_back();

  if (exponent >= -4 && exponent <= 14) {
    if (exponent < 0) {
      text += "0.";
      text.append(static_cast<std::size_t>(-exponent - 1), '0');
      text += digits;
    } else {
      const auto integerDigits = static_cast<std::size_t>(exponent) + 1;
      if (digits.size() <= integerDigits) {
        text += digits;
        text.append(integerDigits - digits.size(), '0');
      } else {
        text.append(digits, 0, integerDigits);
        text += '.';
        text.append(digits, integerDigits);
      }
    }
    return text;
  }

  text += digits[0];
  if (digits.size() > 1) {
    text += '.';
    text.append(digits, 1);
  }
  text += exponent < 0 ? "E-" : "E+";
  const int magnitude = std::abs(exponent);
  if (magnitude < 10) text += '0';
  text += std::to_string(magnitude);
  return text;
}

}  // namespace velmora
