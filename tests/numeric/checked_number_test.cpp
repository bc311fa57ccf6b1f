/*
 * Table-driven checks that each faulting Num expression throws ArithmeticFault of the expected
 * kind, plus checks that non-faulting results match plain double arithmetic. Each row stores its
 * expression as a deferred lambda so the RaisesFault matcher can run it and inspect what it
 * throws. PrintTo and RowName label each row by its name.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <ostream>
#include <string>

#include "numeric/checked_number.h"
#include "support/fault_matchers.h"
#include "support/row_name.h"

namespace velmora {
namespace {

using Kind = ArithmeticFault::Kind;

// The operation is deferred in a std::function so the expression is evaluated only inside the
// matcher, which catches the fault.
struct FaultCase {
  const char* name;
  std::function<Num()> operation;
  Kind kind;
};

// gtest prints a failing row by its name alone, not its callable.
void PrintTo(const FaultCase& row, std::ostream* out) { *out << row.name; }

class CheckedNumberFaults : public ::testing::TestWithParam<FaultCase> {};

TEST_P(CheckedNumberFaults, RaiseTheirKind) {
  EXPECT_THAT(GetParam().operation, testing::RaisesFault(GetParam().kind));
}

// Doubling kMax, or subtracting it from -kMax, cannot stay finite, so both rows must report
// Overflow.
constexpr double kMax = std::numeric_limits<double>::max();

INSTANTIATE_TEST_SUITE_P(
    Table, CheckedNumberFaults,
    ::testing::Values(
        FaultCase{"one_by_zero", [] { return Num(1) / 0; }, Kind::DivisionByZero},
        FaultCase{"minus_one_by_negative_zero", [] { return Num(-1) / -0.0; },
                  Kind::DivisionByZero},
        FaultCase{"zero_by_zero", [] { return Num(0) / 0; }, Kind::Overflow},
        FaultCase{"sum_overflows", [] { return Num(kMax) + kMax; }, Kind::Overflow},
        FaultCase{"difference_overflows", [] { return Num(-kMax) - kMax; }, Kind::Overflow},
        FaultCase{"product_overflows", [] { return Num(1e200) * 1e200; }, Kind::Overflow},
        FaultCase{"quotient_overflows", [] { return Num(1e200) / 1e-200; }, Kind::Overflow},
        FaultCase{"square_root_of_negative", [] { return Sqrt(-1); }, Kind::InvalidArgument},
        FaultCase{"negative_base_fractional_power", [] { return Pow(-2, 0.5); },
                  Kind::InvalidArgument},
        FaultCase{"zero_to_negative_power", [] { return Pow(0, -1); }, Kind::DivisionByZero},
        FaultCase{"power_overflows", [] { return Pow(10, 400); }, Kind::Overflow},
        FaultCase{"tangent_stays_finite", [] { return Tan(1e308) * 1e308 * 1e308; },
                  Kind::Overflow},
        FaultCase{"sine_of_infinity", [] { return Sin(std::numeric_limits<double>::infinity()); },
                  Kind::InvalidArgument},
        FaultCase{"cosine_of_nan", [] { return Cos(std::numeric_limits<double>::quiet_NaN()); },
                  Kind::InvalidArgument},
        FaultCase{"negative_base_odd_power_overflows", [] { return Pow(-10, 401); },
                  Kind::Overflow},
        FaultCase{"tiny_base_negative_power_overflows", [] { return Pow(1e-200, -2); },
                  Kind::Overflow}),
    testing::RowName());

TEST(CheckedNumber, OrdinaryResultsMatchPlainDoubles) {
  // A negative base with an integer exponent is allowed: (-2)^2 = 4 and (-2)^3 = -8, with no
  // InvalidArgument.
  EXPECT_EQ(Pow(-2, 2).value(), 4.0);
  EXPECT_EQ(Pow(-2, 3).value(), -8.0);
  EXPECT_EQ(Pow(0, 0).value(), 1.0);
  // EXPECT_EQ treats -0.0 and 0.0 as equal, so this only shows that Sqrt(-0.0) raises no fault;
  // its sign is not checked.
  EXPECT_EQ(Sqrt(-0.0).value(), 0.0);
  // The expected value is the double sum 0.1 + 0.2, not 0.3, so Num must round exactly as plain
  // doubles do.
  EXPECT_EQ((Num(0.1) + 0.2).value(), 0.1 + 0.2);
  // Left to right, rounded after each step: (1e308 * 10) / 10 overflows even though the
  // mathematical result is representable.
  EXPECT_THROW(Num(1e308) * 10 / 10, ArithmeticFault);
  // Grouping 10 / 10 first gives exactly 1, so the product stays at 1e308 with no intermediate
  // overflow.
  EXPECT_EQ((Num(1e308) * (Num(10) / 10)).value(), 1e308);
}

}  // namespace
}  // namespace velmora
