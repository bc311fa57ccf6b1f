// ParseLeadingNumber on any bytes: it either gives a finite number or an Overflow fault, a blank
// in front changes nothing (it sends a plain decimal past the reader's shortcut, so the shortcut
// is checked against the general reading), and the text FormatNumberText writes for that number
// reads back to the same text.

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include "numeric/arithmetic_fault.h"
#include "numeric/format_number_text.h"
#include "numeric/parse_leading_number.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using velmora::ArithmeticFault;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  double value = 0;
  try {
    value = velmora::ParseLeadingNumber(text);
  } catch (const ArithmeticFault& fault) {
    if (fault.kind() != ArithmeticFault::Kind::Overflow) std::abort();
    return 0;
  }
  if (!std::isfinite(value)) std::abort();
  const double blankFirst = velmora::ParseLeadingNumber(" " + std::string(text));
  if (std::memcmp(&blankFirst, &value, sizeof value) != 0) std::abort();

  // Near the top of the range the 15-digit text rounds above the largest double and reads back
  // as an overflow, as it would in a window.
  if (std::fabs(value) > 1.797693134862e308) return 0;
  const std::string shown = velmora::FormatNumberText(value);
  if (velmora::FormatNumberText(velmora::ParseLeadingNumber(shown)) != shown) std::abort();
  return 0;
}
