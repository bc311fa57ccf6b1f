#pragma once

#include <string_view>

namespace velmora {

// The number a station field's text stands for. Designers write stations in chainage notation:
// "K15+038.889" is kilometre 15 plus 38.889 m, 15 × 1000 + 38.889 = 15038.889. A text that starts
// with K or k, kilometre digits, + (or a full-width ＋) and metre digits with an optional
// fraction reads that way; blanks are dropped wherever they stand and full-width digits and
// point count, as in ParseLeadingNumber, and whatever follows the metres is ignored. The sum is
// formed in decimal and rounded once, so "K15+038.889" reads exactly as "15038.889". Any other
// text reads by ParseLeadingNumber. Throws ArithmeticFault(Overflow) beyond the double range.
double ParseStationText(std::string_view text);

}  // namespace velmora
