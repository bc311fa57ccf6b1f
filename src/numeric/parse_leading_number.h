#pragma once

#include <string_view>

namespace velmora {

// The number a field's text stands for, by the leading-number rule: blanks, tabs and line feeds
// are removed wherever they stand; "&H…" and "&O…" read hexadecimal and octal 16- or 32-bit
// two's-complement integers; otherwise the longest prefix shaped like [sign]digits[.digits]
// [e[sign]digits] is read, rounded correctly, and a text with no number reads 0.
// Full-width digits, point, plus and minus read as their ASCII forms and the ideographic blank
// is removed like a blank, so a text typed with a Chinese input method in full-width mode reads
// the number shown. `text` is UTF-8. Throws ArithmeticFault(Overflow) beyond the double range.
double ParseLeadingNumber(std::string_view text);

}  // namespace velmora
