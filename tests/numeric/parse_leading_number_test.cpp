#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <ostream>
#include <random>
#include <string>
#include <string_view>

#include "numeric/arithmetic_fault.h"
#include "numeric/parse_leading_number.h"
#include "support/fault_matchers.h"
#include "support/row_name.h"

namespace velmora {
namespace {

constexpr double kTrueMin = std::numeric_limits<double>::denorm_min();
constexpr double kMax = std::numeric_limits<double>::max();

// Exact halfway points at the two ends of the range, written out in full (python3's decimal
// module: 2^-1075, and 2^1024 - 2^970). Ties go to the even neighbour: 0 below the smallest
// subnormal, 2^1024 - an overflow - above the largest double.
constexpr const char* kHalfSmallestSubnormal =
    "2.4703282292062327208828439643411068618252990130716238221279284125033775363510437593"
    "264991818081799618989828234772285886546332835517796989819938739800539093906315035659"
    "515570226392290858392449105184435931802849936536152500319370457678249219365623669863"
    "658480757001585769269903706311928279558551332927834338409351978015531246597263579574"
    "622766465272827220056374006485499977096599470454020828166226237857393450736339007967"
    "761930577506740176324673600968951340535537458516661134223766678604162159680461914467"
    "291840300530057530849048765391711386591646239524912623653881879636239373280423891018"
    "672348497668235089863388587925628302755995657524455507255189313690836254779186948667"
    "994968324049705821028513185451396213837722826145437693412532098591327667236328125"
    "E-324";
constexpr const char* kHalfwayBeyondLargestDouble =
    "179769313486231580793728971405303415079934132710037826936173778980444968292764750946"
    "649017977587207096330286416692887910946555547851940402630657488671505820681908902000"
    "708383676273854845817711531764475730270069855571366959622842914819860834936475292719"
    "074168444365510704342711559699508093042880177904174497792";

struct Reading {
  const char* name;
  std::string text;
  double value;
};

void PrintTo(const Reading& row, std::ostream* out) { *out << row.name; }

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
        // The ends of the double range, each expected value the correctly rounded one (checked
        // with python3's fractions and decimal modules). Half the smallest subnormal is
        // 2.47032822920623272088…e-324; halfway from the largest double to 2^1024 is
        // 1.797693134862315807…e308.
        Reading{"smallest_subnormal", "4.9406564584124654e-324", kTrueMin},
        Reading{"below_half_smallest_subnormal_reads_zero", "2.4703282292062327e-324", 0},
        Reading{"half_smallest_subnormal_rounds_to_even_zero", kHalfSmallestSubnormal, 0},
        Reading{"above_half_smallest_subnormal", "2.4703282292062328e-324", kTrueMin},
        Reading{"negative_underflow_keeps_sign", "-2.4703282292062327e-324", -0.0},
        Reading{"largest_subnormal", "2.2250738585072009e-308", 0x0.fffffffffffffp-1022},
        Reading{"smallest_normal", "2.2250738585072014e-308", 0x1p-1022},
        // Between the largest subnormal and the smallest normal, nearer the normal one: the text
        // that once sent other readers into an endless loop.
        Reading{"just_below_smallest_normal", "2.2250738585072012e-308", 0x1p-1022},
        Reading{"largest_double", "1.7976931348623157e308", kMax},
        Reading{"below_half_beyond_largest_double", "1.7976931348623158e308", kMax},
        // Correct rounding of exact halfway cases (ties to even), and of one just above.
        Reading{"two_to_the_53", "9007199254740992", 9007199254740992.0},
        Reading{"halfway_rounds_to_even", "9007199254740993", 9007199254740992.0},
        Reading{"nineteen_digits", "1234567890123456789", 1234567890123456789.0},
        Reading{"twenty_two_places", "0.0000000000000000000001", 1e-22},
        Reading{"twenty_three_places", "0.00000000000000000000001", 1e-23},
        Reading{"halfway_rounds_up_to_even", "9007199254740995", 9007199254740996.0},
        Reading{"halfway_above_one_rounds_down",
                "1.00000000000000011102230246251565404236316680908203125", 1},
        Reading{"just_above_halfway_rounds_up",
                "1.00000000000000011102230246251565404236316680908203126", 1 + 0x1p-52},
        Reading{"halfway_rounds_up_to_even_fraction",
                "1.00000000000000033306690738754696212708950042724609375", 1 + 0x1p-51},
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
    testing::RowName());

TEST(ParseLeadingNumberFaults, BeyondDoubleRangeIsOverflow) {
  for (const std::string text :
       {"1e400", "-1e400", "1.8e308", "1.7976931348623159e308", "-1.7976931348623159e308",
        kHalfwayBeyondLargestDouble, "&H100000000", "&O77777777777"}) {
    EXPECT_THAT([&] { ParseLeadingNumber(text); },
                testing::RaisesFault(ArithmeticFault::Kind::Overflow))
        << text;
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

// Plain decimals, the texts a table is full of, read as the correctly rounded conversion of the
// standard library: up to 17 significant digits, leading and trailing zeros, up to 25 digits
// after the point, with and without a sign.
TEST(ParseLeadingNumberPlainDecimals, ReadAsTheCorrectlyRoundedValue) {
  std::mt19937_64 random(20261213);
  int wrong = 0;
  for (int i = 0; i < 200000; ++i) {
    std::string text;
    const std::uint64_t sign = random() % 3;
    if (sign == 1) text += '-';
    if (sign == 2) text += '+';
    const int integerDigits = static_cast<int>(random() % 12);
    const int fractionDigits = static_cast<int>(random() % 26);
    for (int d = 0; d < integerDigits; ++d) text += static_cast<char>('0' + random() % 10);
    if (fractionDigits > 0 || random() % 2 == 0) text += '.';
    for (int d = 0; d < fractionDigits; ++d) {
      // Mostly zeros after the first few digits, so that texts below 16 significant digits with
      // many places after the point come up as often as long ones.
      text += static_cast<char>('0' + (d > 3 && random() % 2 == 0 ? 0 : random() % 10));
    }
    if (integerDigits == 0 && fractionDigits == 0) continue;

    std::string_view digits = text;
    if (!digits.empty() && (digits[0] == '+' || digits[0] == '-')) digits.remove_prefix(1);
    double expected = 0;
    std::from_chars(digits.data(), digits.data() + digits.size(), expected);
    if (text[0] == '-') expected = -expected;
    const double value = ParseLeadingNumber(text);
    if ((value != expected || std::signbit(value) != std::signbit(expected)) && ++wrong <= 10) {
      ADD_FAILURE() << "[" << text << "] read " << std::hexfloat << value << ", expected "
                    << expected;
    }
  }
  EXPECT_EQ(wrong, 0);
}

}  // namespace
}  // namespace velmora
