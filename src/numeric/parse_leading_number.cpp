#include "numeric/parse_leading_number.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <system_error>

#include "numeric/arithmetic_fault.h"
#include "numeric/inlining.h"

namespace velmora {
namespace {

// Walks the UTF-8 text one character at a time, skipping the characters that count as blanks
// and folding the full-width forms to ASCII. Every other non-ASCII character comes out as a
// byte that fits no number, which ends any reading.
class FoldedText {
public:
  explicit FoldedText(std::string_view text) : text_(text) {}

  // The next significant character, or '\0' at the end of the text.
  char Next() {
    while (pos_ < text_.size()) {
      const auto lead = static_cast<unsigned char>(text_[pos_]);
      if (lead == ' ' || lead == '\t' || lead == '\n') {
        ++pos_;
        continue;
      }
      if (lead < 0x80) {
        ++pos_;
        return lead == 0 ? kStop : static_cast<char>(lead);
      }
      if (lead == 0xE3 && Continues(0x80, 0x80)) {  // U+3000 ideographic blank
        pos_ += 3;
        continue;
      }
      if (lead == 0xEF && pos_ + 2 < text_.size()) {  // U+FF0B … U+FF19 (full-width + - . 0-9)
        const auto second = static_cast<unsigned char>(text_[pos_ + 1]);
        const auto third = static_cast<unsigned char>(text_[pos_ + 2]);
        if (second == 0xBC && third >= 0x8B && third <= 0x99) {
          const char folded = FullWidth(third);
          if (folded != kStop) {
            pos_ += 3;
            return folded;
          }
        }
      }
      pos_ = text_.size();  // any other character ends the number, and nothing after it counts
      return kStop;
    }
    return '\0';
  }

  static constexpr char kStop = '\x01';

private:
  bool Continues(unsigned char second, unsigned char third) const {
    return pos_ + 2 < text_.size() && static_cast<unsigned char>(text_[pos_ + 1]) == second &&
           static_cast<unsigned char>(text_[pos_ + 2]) == third;
  }

  // Third byte of U+FF0B … U+FF19: ＋ (8B), － (8D), ． (8E), ０-９ (90-99).
  static char FullWidth(unsigned char third) {
    if (third == 0x8B) return '+';
    if (third == 0x8D) return '-';
    if (third == 0x8E) return '.';
    if (third >= 0x90) return static_cast<char>('0' + (third - 0x90));
    return kStop;
  }

  std::string_view text_;
  std::size_t pos_ = 0;
};

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Whether a number collected above (no leading zeros, "0" for an empty integer part) lies above 1
// in magnitude: decides, for a value out of range, between an overflow and an underflow to 0.
bool HasMagnitudeAboveOne(std::string_view number) {
  const std::size_t point = number.find('.');
  const std::size_t mark = number.find('e');
  const std::string_view mantissa = number.substr(0, mark);
  long long exponent = 0;
  if (mark != std::string_view::npos) {
    const std::string_view digits = number.substr(mark + 1);
    std::from_chars(digits.data(), digits.data() + digits.size(), exponent);
  }
  const std::size_t integerDigits = std::min(point, mantissa.size());
  if (mantissa.substr(0, integerDigits) != "0") {
    return static_cast<long long>(integerDigits) - 1 + exponent >= 0;
  }
  const std::size_t firstNonZero = mantissa.find_first_not_of('0', integerDigits + 1);
  if (firstNonZero == std::string_view::npos) return false;
  return exponent - static_cast<long long>(firstNonZero - integerDigits) >= 0;
}

int HexDigitValue(char c, int radix) {
  int value = -1;
  if (c >= '0' && c <= '9')
    value = c - '0';
  else if (c >= 'A' && c <= 'F')
    value = c - 'A' + 10;
  else if (c >= 'a' && c <= 'f')
    value = c - 'a' + 10;
  return value < radix ? value : -1;
}

// &H… and &O…: a 16-bit two's-complement integer up to FFFF, a 32-bit one up to FFFFFFFF.
double ReadRadixInteger(FoldedText& text, int radix) {
  std::uint64_t value = 0;
  for (char c = text.Next();; c = text.Next()) {
    const int digit = HexDigitValue(c, radix);
    if (digit < 0) break;
    value = value * static_cast<std::uint64_t>(radix) + static_cast<std::uint64_t>(digit);
    if (value > 0xFFFFFFFFu) throw ArithmeticFault(ArithmeticFault::Kind::Overflow);
  }
  if (value <= 0xFFFFu) {
    return static_cast<double>(static_cast<std::int16_t>(static_cast<std::uint16_t>(value)));
  }
  return static_cast<double>(static_cast<std::int32_t>(static_cast<std::uint32_t>(value)));
}

// Clinger's exact case, taken for the common text that is nothing but a plain decimal: when its
// digits form an integer of at most 2^53 (exact as a double) with at most 22 of them after the
// point (10^22 is the largest exact power of ten), the value is that integer divided by the
// power of ten, and one correctly rounded division gives the correctly rounded value, the same
// double the general reading below finds.
std::optional<double> ReadPlainDecimal(std::string_view text) {
  static constexpr std::array<double, 23> kPowersOfTen{
      1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
      1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
  const char* p = text.data();
  const char* const end = p + text.size();
  const bool negative = p != end && *p == '-';
  if (p != end && (*p == '-' || *p == '+')) ++p;
  // Up to 19 digits cannot overflow 64 bits; longer texts take the general reading.
  std::uint64_t digits = 0;
  const char* const first = p;
  for (; p != end && IsDigit(*p); ++p) digits = digits * 10 + static_cast<std::uint64_t>(*p - '0');
  const auto integerDigits = p - first;
  std::ptrdiff_t afterPoint = 0;
  if (p != end && *p == '.') {
    const char* const fraction = ++p;
    for (; p != end && IsDigit(*p); ++p) {
      digits = digits * 10 + static_cast<std::uint64_t>(*p - '0');
    }
    afterPoint = p - fraction;
  }
  const auto count = integerDigits + afterPoint;
  if (p != end || count == 0 || count > 19 || afterPoint > 22) return std::nullopt;
  if (digits > (std::uint64_t{1} << 53)) return std::nullopt;
  const double value =
      static_cast<double>(digits) / kPowersOfTen[static_cast<std::size_t>(afterPoint)];
  return negative ? -value : value;
}

// Every other text: blanks, full-width forms, exponents, &H and &O, long digit strings, and
// whatever follows a number. Kept out of line, so that the plain case stays a short call.
VELMORA_NOINLINE double ParseAnyText(std::string_view text) {
  FoldedText folded(text);
  char c = folded.Next();

  if (c == '&') {
    const char marker = folded.Next();
    if (marker == 'H' || marker == 'h') return ReadRadixInteger(folded, 16);
    if (marker == 'O' || marker == 'o') return ReadRadixInteger(folded, 8);
    return 0.0;
  }

  // Collect the number's prefix in the form std::from_chars reads: no plus sign, and an exponent
  // only when it has digits. Leading zeros are dropped so that the collected text stays short
  // for texts such as a run of a million zeros; the significant digits are all kept, since the
  // correctly rounded value can depend on the last of them.
  std::string number;
  bool negative = false;
  if (c == '+' || c == '-') {
    negative = c == '-';
    c = folded.Next();
  }
  bool anyDigit = false;
  for (; IsDigit(c); c = folded.Next()) {
    anyDigit = true;
    if (!number.empty() || c != '0') number.push_back(c);
  }
  if (number.empty()) number.push_back('0');
  if (c == '.') {
    number.push_back('.');
    for (c = folded.Next(); IsDigit(c); c = folded.Next()) {
      anyDigit = true;
      number.push_back(c);
    }
  }
  if (!anyDigit) return 0.0;
  if (c == 'e' || c == 'E') {
    std::string exponent = "e";
    c = folded.Next();
    if (c == '+' || c == '-') {
      if (c == '-') exponent.push_back('-');
      c = folded.Next();
    }
    bool exponentDigit = false;
    std::size_t significant = 0;
    for (; IsDigit(c); c = folded.Next()) {
      exponentDigit = true;
      if (significant == 0 && c == '0') continue;
      // An exponent of 18 digits is already far beyond any double; longer ones saturate.
      if (++significant <= 18) exponent.push_back(c);
    }
    if (significant == 0) exponent.push_back('0');
    if (exponentDigit) number += exponent;
  }

  double value = 0.0;
  const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), value);
  (void)end;
  if (error == std::errc::result_out_of_range) {
    // Either beyond the largest double or below the smallest: the exponent's sign and the
    // digits tell which. Underflow rounds to zero.
    if (!HasMagnitudeAboveOne(number))
      value = 0.0;
    else
      throw ArithmeticFault(ArithmeticFault::Kind::Overflow);
  }
  return negative ? -value : value;
}

}  // namespace

double ParseLeadingNumber(std::string_view text) {
  if (const std::optional<double> plain = ReadPlainDecimal(text)) return *plain;
  return ParseAnyText(text);
}

}  // namespace velmora
