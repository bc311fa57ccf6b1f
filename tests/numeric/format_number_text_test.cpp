#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <ostream>
#include <string>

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

}  // namespace
}  // namespace velmora
