/*
 * Reads chainage text of the form K<km>+<metres>[.<fraction>] as a number, and sends any other
 * text to ParseLeadingNumber unchanged. Normalise first drops blanks and folds full-width
 * characters. ParseStationText then checks the shape on that folded copy and joins the kilometre
 * and metre digits with AddDecimal. The joined digit string then goes through ParseLeadingNumber,
 * so the value is rounded only once.
 */
#include "numeric/parse_station_text.h"

#include <cstddef>
#include <string>

#include "numeric/parse_leading_number.h"

namespace velmora {
namespace {

// The text with blanks dropped and full-width digits, point, plus and K as ASCII; other
// characters stay as they are. UTF-8 in and out.
std::string Normalise(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  std::size_t i = 0;
  while (i < text.size()) {
    const char c = text[i];
    if (c == ' ' || c == '\t' || c == '\n') {
      ++i;
      continue;
    }
    // Near the end of the text, substr returns fewer than three bytes, which never equal the
    // blank, so no extra bounds test is needed.
    if (text.substr(i, 3) == "\xE3\x80\x80") {  // ideographic blank
      i += 3;
      continue;
    }
    if (i + 2 < text.size() && c == '\xEF') {
      const auto second = static_cast<unsigned char>(text[i + 1]);
      const auto third = static_cast<unsigned char>(text[i + 2]);
      if (second == 0xBC && third >= 0x90 && third <= 0x99) {  // ０ … ９
        out.push_back(static_cast<char>('0' + (third - 0x90)));
        i += 3;
        continue;
      }
      if (second == 0xBC && (third == 0x8E || third == 0x8B || third == 0xAB)) {  // ． ＋ Ｋ
        out.push_back(third == 0x8E ? '.' : third == 0x8B ? '+' : 'K');
        i += 3;
        continue;
      }
      if (second == 0xBD && third == 0x8B) {  // ｋ
        out.push_back('k');
        i += 3;
        continue;
      }
    }
    // Any other byte, including each byte of other multi-byte characters, is copied unchanged.
    out.push_back(c);
    ++i;
  }
  return out;
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The sum of two unsigned decimal integers given as digit strings.
std::string AddDecimal(const std::string& a, const std::string& b) {
  std::string sum;
  int carry = 0;
  std::size_t i = a.size();
  std::size_t j = b.size();
  // The loop works from the last digit backwards and continues while a carry remains. For example,
  // "15000" + "038" gives 8, 3, 0, 5, 1, which is "15038".
  while (i > 0 || j > 0 || carry != 0) {
    int digit = carry;
    if (i > 0) digit += a[--i] - '0';
    if (j > 0) digit += b[--j] - '0';
    sum.insert(sum.begin(), static_cast<char>('0' + digit % 10));
    carry = digit / 10;
  }
  // The result is empty only when both inputs are empty; that case reads as "0".
  return sum.empty() ? "0" : sum;
}

}  // namespace

double ParseStationText(std::string_view text) {
  const std::string normal = Normalise(text);
  std::size_t i = 0;
  // The fallback gets the original text, not the normalised copy, so ParseLeadingNumber applies
  // its own folding, such as the full-width minus.
  if (normal.empty() || (normal[0] != 'K' && normal[0] != 'k')) return ParseLeadingNumber(text);
  ++i;
  const std::size_t kmStart = i;
  while (i < normal.size() && IsDigit(normal[i])) ++i;
  const std::string km = normal.substr(kmStart, i - kmStart);
  // At least one kilometre digit is needed, followed directly by '+'.
  if (km.empty() || i >= normal.size() || normal[i] != '+') return ParseLeadingNumber(text);
  ++i;
  const std::size_t metresStart = i;
  while (i < normal.size() && IsDigit(normal[i])) ++i;
  const std::string metres = normal.substr(metresStart, i - metresStart);
  if (metres.empty()) return ParseLeadingNumber(text);
  std::string fraction;
  // A point with no digits after it adds no fraction: "K1+5." reads as "1005".
  if (i < normal.size() && normal[i] == '.') {
    const std::size_t fractionStart = ++i;
    while (i < normal.size() && IsDigit(normal[i])) ++i;
    fraction = normal.substr(fractionStart, i - fractionStart);
  }
  // For "K15+038.889", "15000" + "038" gives "15038", and appending ".889" gives "15038.889".
  std::string number = AddDecimal(km + "000", metres);
  if (!fraction.empty()) number += "." + fraction;
  return ParseLeadingNumber(number);
}

}  // namespace velmora
