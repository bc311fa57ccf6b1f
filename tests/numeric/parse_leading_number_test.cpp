#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <string>

#include "numeric/arithmetic_fault.h"
#include "numeric/parse_leading_number.h"

namespace velmora {
namespace {

struct Reading {
  const char* name;
  std::string text;
  double value;
};

class ParseLeadingNumberReads : public ::testing::TestWithParam<Reading> {};

TEST_P(ParseLeadingNumberReads, Value) {
  const Reading& row = GetParam();
  const double value = ParseLeadingNumber(row.text);
  EXPECT_EQ(value, row.value) << "text [" << row.text << "]";
  EXPECT_EQ(std::signbit(value), std::signbit(row.value)) << "sign of [" << row.text << "]";
}

INSTANTIATE_TEST_SUITE_P(
    Table, ParseLeadingNumberReads,
    ::testing::Values(
        Reading{"empty", "", 0}, Reading{"plain", "2.5", 2.5},
        Reading{"leading_blank", " 2.5", 2.5}, Reading{"unit_suffix", "2.5m", 2.5},
        Reading{"comma_stops", "1,5", 1}, Reading{"blank_inside_vanishes", "1 5", 15},
        Reading{"blank_after_sign", "- 3", -3}, Reading{"no_integer_digits", "-.5", -0.5},
        Reading{"plus_sign", "+3", 3}, Reading{"exponent", "3e2", 300},
        Reading{"capital_exponent", "3E-2", 0.03}, Reading{"fraction", "0.02", 0.02},
        Reading{"letters", "abc", 0}, Reading{"lone_minus", "-", 0}, Reading{"lone_point", ".", 0},
        Reading{"exponent_without_mantissa", "e5", 0}, Reading{"dangling_exponent", "2e", 2},
        Reading{"dangling_exponent_sign", "2e+", 2}, Reading{"second_point_stops", "1.2.3", 1.2},
        Reading{"percent_stops", "50%", 50}, Reading{"trailing_point", "5.", 5},
        Reading{"tabs_and_line_feeds", "\t1\n2\t", 12}, Reading{"carriage_return_stops", "1\r2", 1},
        Reading{"written_result_reads_back", " 4.25", 4.25}, Reading{"negative_zero", "-0", -0.0},
        Reading{"leading_zeros", "000012.5", 12.5},
        Reading{"exponent_leading_zeros", "1e0000000000000000000000000005", 1e5},
        Reading{"underflow_reads_zero", "1e-400", 0},
        Reading{"smallest_subnormal", "4.9406564584124654e-324",
                std::numeric_limits<double>::denorm_min()},
        Reading{"largest_double", "1.7976931348623157e308", std::numeric_limits<double>::max()},
        // Correct rounding: the halfway case 2^53 + 1 rounds to even.
        Reading{"halfway_rounds_to_even", "9007199254740993", 9007199254740992.0},
        Reading{"hex", "&H10", 16}, Reading{"hex_lower_case", "&hff", 255},
        Reading{"hex_16_bit_minus_one", "&HFFFF", -1},
        Reading{"hex_16_bit_minimum", "&H8000", -32768}, Reading{"hex_32_bit", "&H10000", 65536},
        Reading{"hex_32_bit_minus_one", "&HFFFFFFFF", -1}, Reading{"hex_stops_at_other", "&H1G", 1},
        Reading{"hex_no_digit", "&H", 0}, Reading{"octal", "&O17", 15},
        Reading{"octal_stops_at_8", "&O78", 7}, Reading{"ampersand_alone", "&", 0},
        Reading{"hex_with_blanks", "& H 1 0", 16}, Reading{"full_width_number", "１２．５", 12.5},
        Reading{"full_width_signs", "－３", -3}, Reading{"full_width_plus", "＋７", 7},
        Reading{"ideographic_blank", "\u30001\u30005", 15}, Reading{"chinese_text_stops", "3米", 3},
        Reading{"chinese_first_reads_zero", "约3", 0},
        Reading{"embedded_nul_stops",
                std::string("7\0"
                            "8",
                            3),
                7},
        Reading{"invalid_utf8_stops",
                "5\xff"
                "6",
                5}),
    [](const auto& row) { return std::string(row.param.name); });

TEST(ParseLeadingNumberFaults, BeyondDoubleRangeIsOverflow) {
  for (const std::string text : {"1e400", "-1e400", "1.8e308", "&H100000000", "&O77777777777"}) {
    try {
      ParseLeadingNumber(text);
      ADD_FAILURE() << text << " read without a fault";
    } catch (const ArithmeticFault& fault) {
      EXPECT_EQ(fault.kind(), ArithmeticFault::Kind::Overflow) << text;
    }
  }
}

TEST(ParseLeadingNumberLongTexts, ReadInLinearTimeWithoutCrash) {
  const std::string millionNines(1'000'000, '9');
  EXPECT_THROW(ParseLeadingNumber(millionNines), ArithmeticFault);

  // A million zeros after the point, then a digit: the significant tail decides the value.
  const std::string tinyThenScaled = "0." + std::string(1'000'000, '0') + "1e1000001";
  EXPECT_EQ(ParseLeadingNumber(tinyThenScaled), 1.0);

  // A megabyte of text that is not a number, and one with a number at its front.
  EXPECT_EQ(ParseLeadingNumber(std::string(1 << 20, 'x')), 0.0);
  EXPECT_EQ(ParseLeadingNumber("42" + std::string(1 << 20, ' ') + "7"), 427.0);
  EXPECT_EQ(ParseLeadingNumber("&H" + std::string(1'000'000, '0') + "1F"), 31.0);
}

}  // namespace
}  // namespace velmora
