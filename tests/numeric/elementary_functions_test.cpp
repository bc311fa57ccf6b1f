// Special values of the elementary functions, bit for bit (signs of zeros included), as the C
// standard functions give them.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <ostream>

#include "numeric/elementary_functions.h"
#include "support/row_name.h"

namespace velmora {
namespace {

// Checks the project's sine, cosine, tangent, arctangent and power functions against a table of
// special values, bit for bit. Each row names a two-argument adapter, its arguments and the
// expected result. The one-argument adapters ignore the second argument, so those rows pass 0 for
// it. The single parameterized test calls the adapter, accepts any NaN where NaN is expected, and
// otherwise needs an equal value with the same sign bit.
constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
// Rows use it to check that sin, tan and atan give back a subnormal argument unchanged, and that
// cos of it is exactly 1.
constexpr double kTiny = 0x1p-1074;  // least subnormal
// Expected from atan of positive infinity, and negated for negative infinity.
constexpr double kPiOver2 = 0x1.921fb54442d18p+0;

// One table row; name identifies the row when a test fails, and y matters only to the power rows.
struct SpecialCase {
  const char* name;
  // Every function is held under one two-argument signature so that trigonometric and power rows
  // share one table and one test body.
  double (*function)(double, double);
  double x;
  double y;
  double expected;
};

// The adapters discard the second argument, so the 0 in those rows never reaches the function.
double Sin(double x, double) { return elementary::Sin(x); }
double Cos(double x, double) { return elementary::Cos(x); }
double Tan(double x, double) { return elementary::Tan(x); }
double Atan(double x, double) { return elementary::Atan(x); }
double Pow(double x, double y) { return elementary::Pow(x, y); }

// GoogleTest finds this overload to print a parameter, so a failing row shows its name instead of
// the struct's raw bytes.
void PrintTo(const SpecialCase& row, std::ostream* out) { *out << row.name; }

class ElementarySpecialValues : public ::testing::TestWithParam<SpecialCase> {};

TEST_P(ElementarySpecialValues, MatchTheStandardFunctions) {
  const SpecialCase& c = GetParam();
  const double actual = c.function(c.x, c.y);
  // NaN compares unequal to everything, itself included, so EXPECT_EQ could never pass here; any
  // NaN is accepted, whatever its sign or payload.
  if (std::isnan(c.expected)) {
    EXPECT_TRUE(std::isnan(actual)) << actual;
  } else {
    // EXPECT_EQ alone treats 0.0 and -0.0 as equal. The sign-bit check after it separates them:
    // pow(-0.0, 3.0) must be -0.0, and a result of +0.0 passes this line but fails the next.
    EXPECT_EQ(actual, c.expected);
    EXPECT_EQ(std::signbit(actual), std::signbit(c.expected)) << "sign of " << actual;
  }
}

// The pow rows turn on whether the exponent is an odd integer. 0x1p52 + 1 is exactly representable
// and odd, so -1 to it is -1. 0x1p53 + 2 is even, so the result is +1. Every double of magnitude
// 2^60 is an even integer, so 1.5 to that power overflows to +infinity even though the base is
// negative. 401 is odd, so -10 to it overflows to -infinity. pow(-0.0, 0.5) is +0.0 and
// pow(-infinity, 0.5) is +infinity, whereas sqrt(-0.0) in the C standard is -0.0.
INSTANTIATE_TEST_SUITE_P(
    Table, ElementarySpecialValues,
    ::testing::Values(SpecialCase{"sin_plus_zero", Sin, 0.0, 0, 0.0},
                      SpecialCase{"sin_minus_zero", Sin, -0.0, 0, -0.0},
                      SpecialCase{"sin_subnormal", Sin, -kTiny, 0, -kTiny},
                      SpecialCase{"sin_infinity", Sin, kInf, 0, kNaN},
                      SpecialCase{"sin_minus_infinity", Sin, -kInf, 0, kNaN},
                      SpecialCase{"sin_nan", Sin, kNaN, 0, kNaN},
                      SpecialCase{"cos_minus_zero", Cos, -0.0, 0, 1.0},
                      SpecialCase{"cos_subnormal", Cos, kTiny, 0, 1.0},
                      SpecialCase{"cos_infinity", Cos, -kInf, 0, kNaN},
                      SpecialCase{"cos_nan", Cos, kNaN, 0, kNaN},
                      SpecialCase{"tan_minus_zero", Tan, -0.0, 0, -0.0},
                      SpecialCase{"tan_subnormal", Tan, kTiny, 0, kTiny},
                      SpecialCase{"tan_infinity", Tan, kInf, 0, kNaN},
                      SpecialCase{"atan_minus_zero", Atan, -0.0, 0, -0.0},
                      SpecialCase{"atan_subnormal", Atan, -kTiny, 0, -kTiny},
                      SpecialCase{"atan_infinity", Atan, kInf, 0, kPiOver2},
                      SpecialCase{"atan_minus_infinity", Atan, -kInf, 0, -kPiOver2},
                      SpecialCase{"atan_nan", Atan, kNaN, 0, kNaN},
                      // pow: the C standard's table.
                      SpecialCase{"pow_nan_to_zero", Pow, kNaN, -0.0, 1.0},
                      SpecialCase{"pow_one_to_nan", Pow, 1.0, kNaN, 1.0},
                      SpecialCase{"pow_nan_to_one", Pow, kNaN, 1.0, kNaN},
                      SpecialCase{"pow_two_to_nan", Pow, 2.0, kNaN, kNaN},
                      SpecialCase{"pow_minus_zero_to_odd_negative", Pow, -0.0, -3.0, -kInf},
                      SpecialCase{"pow_zero_to_odd_negative", Pow, 0.0, -3.0, kInf},
                      SpecialCase{"pow_minus_zero_to_even_negative", Pow, -0.0, -2.0, kInf},
                      SpecialCase{"pow_minus_zero_to_fractional_negative", Pow, -0.0, -0.5, kInf},
                      SpecialCase{"pow_zero_to_minus_infinity", Pow, -0.0, -kInf, kInf},
                      SpecialCase{"pow_minus_zero_to_odd", Pow, -0.0, 3.0, -0.0},
                      SpecialCase{"pow_minus_zero_to_even", Pow, -0.0, 2.0, 0.0},
                      SpecialCase{"pow_minus_zero_to_half", Pow, -0.0, 0.5, 0.0},
                      SpecialCase{"pow_minus_one_to_infinity", Pow, -1.0, kInf, 1.0},
                      SpecialCase{"pow_minus_one_to_minus_infinity", Pow, -1.0, -kInf, 1.0},
                      SpecialCase{"pow_half_to_minus_infinity", Pow, -0.5, -kInf, kInf},
                      SpecialCase{"pow_two_to_minus_infinity", Pow, -2.0, -kInf, 0.0},
                      SpecialCase{"pow_half_to_infinity", Pow, 0.5, kInf, 0.0},
                      SpecialCase{"pow_two_to_infinity", Pow, 2.0, kInf, kInf},
                      SpecialCase{"pow_minus_infinity_to_odd_negative", Pow, -kInf, -3.0, -0.0},
                      SpecialCase{"pow_minus_infinity_to_even_negative", Pow, -kInf, -2.0, 0.0},
                      SpecialCase{"pow_minus_infinity_to_odd", Pow, -kInf, 3.0, -kInf},
                      SpecialCase{"pow_minus_infinity_to_half", Pow, -kInf, 0.5, kInf},
                      SpecialCase{"pow_infinity_to_negative", Pow, kInf, -0.5, 0.0},
                      SpecialCase{"pow_infinity_to_positive", Pow, kInf, 1e-300, kInf},
                      SpecialCase{"pow_negative_to_fraction", Pow, -8.0, 1.0 / 3.0, kNaN},
                      // Negative bases with integral exponents keep the sign rule.
                      SpecialCase{"pow_minus_two_cubed", Pow, -2.0, 3.0, -8.0},
                      SpecialCase{"pow_minus_two_to_minus_three", Pow, -2.0, -3.0, -0.125},
                      SpecialCase{"pow_minus_three_squared", Pow, -3.0, 2.0, 9.0},
                      SpecialCase{"pow_minus_one_to_huge_odd", Pow, -1.0, 0x1p52 + 1, -1.0},
                      SpecialCase{"pow_minus_one_to_huge_even", Pow, -1.0, 0x1p53 + 2, 1.0},
                      SpecialCase{"pow_minus_base_to_huge_even", Pow, -1.5, 0x1p60, kInf},
                      // Overflow and underflow.
                      SpecialCase{"pow_overflows", Pow, 10.0, 400.0, kInf},
                      SpecialCase{"pow_overflows_negative", Pow, -10.0, 401.0, -kInf},
                      SpecialCase{"pow_underflows", Pow, 10.0, -400.0, 0.0},
                      SpecialCase{"pow_underflows_negative", Pow, -10.0, -401.0, -0.0},
                      SpecialCase{"pow_least_subnormal", Pow, 2.0, -1074.0, kTiny},
                      SpecialCase{"pow_largest", Pow, 2.0, 1023.0, 0x1p1023},
                      // Exact cases.
                      SpecialCase{"pow_square_root", Pow, 2.0, 0.5, 0x1.6a09e667f3bcdp+0},
                      SpecialCase{"pow_square_root_of_subnormal", Pow, 0x1p-1074, 0.5, 0x1p-537},
                      SpecialCase{"pow_minus_infinity_to_half_unlike_sqrt", Pow, -kInf, 0.5, kInf},
                      SpecialCase{"pow_exact_cube", Pow, 3.0, 3.0, 27.0},
                      SpecialCase{"pow_exact_fraction", Pow, 4.0, 2.5, 32.0},
                      SpecialCase{"pow_exact_reciprocal", Pow, 8.0, -1.0, 0.125},
                      SpecialCase{"pow_one_to_anything", Pow, 1.0, -kInf, 1.0}),
    testing::RowName());

}  // namespace
}  // namespace velmora
