#include "numeric/format_number_text.h"

#include <charconv>
#include <cmath>
#include <cstdlib>

namespace velmora {
namespace {

// A decimal d.ddd × 10^exponent by its significant digits.
struct Decimal {
  char digits[24];
  int count = 0;
  int exponent = 0;
};

// Reads the "d.ddde±XX" that std::to_chars writes in scientific form.
Decimal ReadScientific(const char* first, const char* last) {
  Decimal d;
  const char* p = first;
  for (; p != last && *p != 'e'; ++p) {
    if (*p != '.') d.digits[d.count++] = *p;
  }
  ++p;  // 'e'
  const bool negative = *p == '-';
  int exponent = 0;
  for (++p; p != last; ++p) exponent = exponent * 10 + (*p - '0');
  d.exponent = negative ? -exponent : exponent;
  return d;
}

// Rounds 16 or 17 digits that are not a 15-digit halfway point to 15, carrying into the exponent
// when all 15 are nines.
void RoundToFifteen(Decimal& d) {
  const bool up = d.digits[15] >= '5';
  d.count = 15;
  if (!up) return;
  int i = 14;
  while (i >= 0 && d.digits[i] == '9') d.digits[i--] = '0';
  if (i >= 0) {
    ++d.digits[i];
  } else {
    d.digits[0] = '1';
    ++d.exponent;
  }
}

// |value| correctly rounded to 15 significant digits, without trailing zeros.
Decimal FifteenDigits(double magnitude) {
  char buffer[32];
  // The shortest digits that read back as the value are found far faster than 15 rounded ones,
  // and give them in all but one case. With at most 15 digits they are the rounded digits
  // already (they lie within half a unit in the last place of the double, far less than half a
  // unit in the 15th digit). With 16 or 17 digits, their rounding to 15 is the value's: the
  // halfway point between two 15-digit neighbours has at most 16 digits, so if it lay between
  // the value and the shortest digits it would read back as the value and be a shorter or a
  // nearer choice. Only when the shortest digits are that halfway point itself does the side
  // of the value stay open. Two-digit exponents keep the length of every candidate its number
  // of digits.
  auto result =
      std::to_chars(buffer, buffer + sizeof buffer, magnitude, std::chars_format::scientific);
  Decimal d = ReadScientific(buffer, result.ptr);
  const bool shortestDecides =
      d.exponent > -90 && d.exponent < 90 && !(d.count == 16 && d.digits[15] == '5');
  if (!shortestDecides) {
    result =
        std::to_chars(buffer, buffer + sizeof buffer, magnitude, std::chars_format::scientific, 14);
    d = ReadScientific(buffer, result.ptr);
  } else if (d.count > 15) {
    RoundToFifteen(d);
  }
  while (d.count > 1 && d.digits[d.count - 1] == '0') --d.count;
  return d;
}

}  // namespace

std::string FormatNumberText(double value) {
  if (value == 0.0) return " 0";
  const char sign = std::signbit(value) ? '-' : ' ';
  if (!std::isfinite(value)) {  // never produced by a core; written plainly rather than hidden
    return std::string(1, sign) + (std::isnan(value) ? "NaN" : "Infinity");
  }

  const Decimal decimal = FifteenDigits(std::fabs(value));
  const char* const digits = decimal.digits;
  const int count = decimal.count;
  const int exponent = decimal.exponent;

  // At most a sign, "0.000", 15 digits and a point, or an exponent form: well inside 32.
  char text[32];
  char* out = text;
  *out++ = sign;
  auto put = [&out](const char* from, int n) {
    for (int i = 0; i < n; ++i) *out++ = from[i];
  };
  if (exponent >= -4 && exponent <= 14) {
    if (exponent < 0) {
      *out++ = '0';
      *out++ = '.';
      for (int i = 0; i < -exponent - 1; ++i) *out++ = '0';
      put(digits, count);
    } else {
      const int integerDigits = exponent + 1;
      if (count <= integerDigits) {
        put(digits, count);
        for (int i = count; i < integerDigits; ++i) *out++ = '0';
      } else {
        put(digits, integerDigits);
        *out++ = '.';
        put(digits + integerDigits, count - integerDigits);
      }
    }
    return std::string(text, out);
  }

  *out++ = digits[0];
  if (count > 1) {
    *out++ = '.';
    put(digits + 1, count - 1);
  }
  *out++ = 'E';
  *out++ = exponent < 0 ? '-' : '+';
  const int magnitude = std::abs(exponent);
  if (magnitude >= 100) *out++ = static_cast<char>('0' + magnitude / 100);
  *out++ = static_cast<char>('0' + magnitude / 10 % 10);
  *out++ = static_cast<char>('0' + magnitude % 10);
  return std::string(text, out);
}

}  // namespace velmora
