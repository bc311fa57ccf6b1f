#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <ostream>
#include <random>
#include <string>
#include <vector>

#include "numeric/format_number_text.h"
#include "numeric/parse_leading_number.h"
#include "support/row_name.h"

namespace velmora {
namespace {

struct Writing {
  const char* name;
  double value;
  std::string text;
};

void PrintTo(const Writing& row, std::ostream* out) { *out << row.name; }

class FormatNumberTextWrites : public ::testing::TestWithParam<Writing> {};

TEST_P(FormatNumberTextWrites, Text) {
  EXPECT_EQ(FormatNumberText(GetParam().value), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(
    Table, FormatNumberTextWrites,
    ::testing::Values(Writing{"fraction", 2.5, " 2.5"},
                      Writing{"integral_has_no_point", 100, " 100"},
                      Writing{"two_decimals", 4.25, " 4.25"}, Writing{"negative", -2.5, "-2.5"},
                      Writing{"two_thirds_15_digits", 2.0 / 3.0, " 0.666666666666667"},
                      Writing{"below_one_has_leading_zero", 0.25, " 0.25"},
                      Writing{"zero", 0.0, " 0"}, Writing{"negative_zero", -0.0, " 0"},
                      Writing{"largest_positional", 123456789012345.0, " 123456789012345"},
                      Writing{"ten_to_the_15", 1e15, " 1E+15"},
                      // 999999999999999.9 rounds to 10^15 at 15 significant digits.
                      Writing{"rounds_up_to_exponent_form", 999999999999999.9, " 1E+15"},
                      Writing{"exponent_form_with_digits", 1.5e15, " 1.5E+15"},
                      Writing{"smallest_positional", 1e-4, " 0.0001"},
                      Writing{"below_smallest_positional", 2.5e-5, " 2.5E-05"},
                      Writing{"small_exponent", 1.5e-7, " 1.5E-07"},
                      Writing{"three_digit_exponent", 1e100, " 1E+100"},
                      Writing{"negative_exponent_form", -1.25e-300, "-1.25E-300"},
                      Writing{"largest_double", std::numeric_limits<double>::max(),
                              " 1.79769313486232E+308"},
                      Writing{"smallest_subnormal", std::numeric_limits<double>::denorm_min(),
                              " 4.94065645841247E-324"},
                      Writing{"fifteen_digits_kept", 5.348837209302325, " 5.34883720930233"},
                      Writing{"rounding_carries_into_integer", 9.9999999999999999, " 10"},
                      Writing{"one_third_large", 1e13 / 3, " 3333333333333.33"}),
    testing::RowName());

TEST(FormatNumberTextRoundTrip, WrittenTextReadsBackTo15Digits) {
  for (const double value :
       {4.25, 2.0 / 3.0, -1234.5678901234567, 1e-5 / 3, 6.02214076e23, 0.1 + 0.2}) {
    const std::string text = FormatNumberText(value);
    EXPECT_EQ(FormatNumberText(ParseLeadingNumber(text)), text) << value;
  }
}

// The value rounded to 15 digits, straight from the standard library's exact conversion.
std::string RoundedDigits(double value) {
  char buffer[40];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, std::fabs(value),
                                    std::chars_format::scientific, 14);
  return std::string(buffer, result.ptr);
}

// FormatNumberText takes its digits from the shortest text that reads back as the value where
// that text decides the rounding. Values around the halfway points between two 15-digit
// decimals are where a shortcut would round the wrong way; random doubles of every magnitude
// cover the rest.
TEST(FormatNumberTextRounding, AgreesWithExactRoundingTo15Digits) {
  std::mt19937_64 random(20261213);
  std::vector<double> values;
  for (int i = 0; i < 100000; ++i) {
    // A random 15-digit decimal and the halfway point after it, at a random exponent.
    const std::uint64_t digits = 100000000000000u + random() % 900000000000000u;
    const int exponent = static_cast<int>(random() % 61) - 30;
    const std::string halfway = std::to_string(digits) + "5e" + std::to_string(exponent);
    const double near = std::strtod(halfway.c_str(), nullptr);
    values.push_back(near);
    values.push_back(std::nextafter(near, 0.0));
    values.push_back(std::nextafter(near, HUGE_VAL));
    // Any double with a random exponent and mantissa.
    const std::uint64_t bits = random() & ~(std::uint64_t{1} << 63);
    double any = 0;
    std::memcpy(&any, &bits, sizeof any);
    if (std::isfinite(any) && any != 0) values.push_back(any);
  }
  int wrong = 0;
  for (const double value : values) {
    const std::string text = FormatNumberText(value);
    const std::string expected = RoundedDigits(value);
    // Two texts of at most 15 digits name the same decimal exactly when they read as the same
    // double (15-digit decimals lie farther apart than doubles); both read as infinity where the
    // rounding passes the largest double.
    const double written = std::fabs(std::strtod(text.c_str(), nullptr));
    if (written != std::strtod(expected.c_str(), nullptr) && ++wrong <= 10) {
      ADD_FAILURE() << std::hexfloat << value << " written " << text << ", rounds to " << expected;
    }
  }
  EXPECT_EQ(wrong, 0);
}

}  // namespace
}  // namespace velmora
