/*
 * Pins the results of WingWallCalc in four ways: a table of choice combinations compared bit for
 * bit with expected doubles, a second table compared as the text FormatNumberText gives, the
 * effect of changing single choices, and the fault kind each bad input raises. Every test starts
 * from Defaults() and changes only the fields under test, so a changed default shifts every
 * expected value at once. The exact-equality checks hold only while the calculation keeps the
 * formula order and the correctly rounded elementary functions described in the note below.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>

#include "numeric/arithmetic_fault.h"
#include "numeric/format_number_text.h"
#include "support/fault_matchers.h"
#include "support/row_name.h"
#include "wing_wall/core/wing_wall_calc.h"

namespace velmora {
namespace {

// Positional aggregate: the values fill WingWallInputs in declaration order. The window test's
// DefaultInputs sets the same fields by name as a, m0, H, h, m, splayAngle, e, d, n, i0, skewAngle
// and flowSpreadAngle, then the side, end wall and portal choices. Reordering the struct's members
// would silently reassign these numbers.
WingWallInputs Defaults() {
  return {0.4,
          1.5,
          4,
          0.4,
          1.5,
          30,
          0.1,
          0.4,
          5,
          0.03,
          50,
          10,
          WingWallSide::Forward,
          EndWallType::Stepped,
          PortalType::Square};
}

// Where the numbers below were checked: outside the project, with python3, each formula in its
// written order, every +, -, *, / and square root in double arithmetic, and sin, cos, tan, atan
// and pow evaluated with mpmath at 300 bits and rounded to the nearest double. So each expected
// value is the double that correctly rounded elementary functions give; it is written as its
// shortest round-trip decimal.

struct ChoiceCase {
  const char* name;
  double skewAngle;
  WingWallSide side;
  EndWallType endWall;
  PortalType portal;
  MissingChoice missing;
  // The three expected results are compared with EXPECT_EQ, so each must be the exact double the
  // calculation produces, not an approximation.
  double wallBodyVolume, foundationVolume, topFaceArea;
};

// Lets gtest name a failing row by its name field instead of dumping the struct's raw bytes.
void PrintTo(const ChoiceCase& row, std::ostream* out) { *out << row.name; }

class WingWallCalcChoices : public ::testing::TestWithParam<ChoiceCase> {};

TEST_P(WingWallCalcChoices, GiveTheirWorkedNumbers) {
  const ChoiceCase& row = GetParam();
  WingWallInputs in = Defaults();
  in.skewAngle = row.skewAngle;
  in.wingWallSide = row.side;
  in.endWallType = row.endWall;
  in.portalType = row.portal;
  // Only the skew angle and the three choices vary per row; every other input stays at its
  // default.
  const WingWallResults r = WingWallCalc(in);
  EXPECT_EQ(r.wallBodyVolume, row.wallBodyVolume);
  EXPECT_EQ(r.foundationVolume, row.foundationVolume);
  EXPECT_EQ(r.topFaceArea, row.topFaceArea);
  // The missing choice is checked alongside the numbers, since a row with a missing choice still
  // yields full results.
  EXPECT_EQ(r.missingChoice, row.missing);
}

using S = WingWallSide;
using E = EndWallType;
using P = PortalType;
using M = MissingChoice;
// no_end_wall_skewed repeats forward_sloped exactly, so a missing end wall on a skewed crossing
// uses the sloped formulas. no_choices reports only EndWallType, so that choice is reported before
// the portal. A missing portal moves the foundation from 4.1197… to 4.3051…. At skew 0, reverse
// sloped and forward with no end wall agree, yet the latter still reports its missing end wall.
INSTANTIATE_TEST_SUITE_P(
    Table, WingWallCalcChoices,
    ::testing::Values(
        ChoiceCase{"defaults", 50, S::Forward, E::Stepped, P::Square, M::None, 14.579668918624895,
                   4.119713496570543, 4.96841514440898},
        ChoiceCase{"reverse_stepped", 50, S::Reverse, E::Stepped, P::Square, M::None,
                   10.303928933183665, 2.9791566245028593, 3.242902677520598},
        ChoiceCase{"forward_sloped", 50, S::Forward, E::Sloped, P::Square, M::None,
                   13.735187393192687, 4.119713496570543, 5.578826058481359},
        ChoiceCase{"reverse_sloped", 50, S::Reverse, E::Sloped, P::Square, M::None,
                   10.663696682953818, 2.9791566245028593, 3.641320106438685},
        ChoiceCase{"reverse_sloped_skewed_portal", 50, S::Reverse, E::Sloped, P::Skewed, M::None,
                   11.668652391295016, 3.2599148404245946, 3.984481163589974},
        ChoiceCase{"no_end_wall_skewed", 50, S::Forward, E::None, P::Square, M::EndWallType,
                   13.735187393192687, 4.119713496570543, 5.578826058481359},
        ChoiceCase{"no_choices", 50, S::Forward, E::None, P::None, M::EndWallType,
                   14.353270825886357, 4.305100603916217, 5.8298732311130195},
        ChoiceCase{"no_portal", 50, S::Forward, E::Stepped, P::None, M::PortalType,
                   15.235754019963014, 4.305100603916217, 5.191993825907384},
        ChoiceCase{"square_crossing", 0, S::Reverse, E::Sloped, P::Square, M::None,
                   8.562463606731242, 2.4327390570605654, 2.868515826024667},
        ChoiceCase{"square_crossing_no_end_wall", 0, S::Forward, E::None, P::Square, M::EndWallType,
                   8.562463606731242, 2.4327390570605654, 2.868515826024667}),
    testing::RowName());

// Same inputs as the first table, but expects the displayed text. These strings start with a space
// and keep 15 significant digits, e.g. 14.579668918624895 appears as " 14.5796689186249".
struct ShownCase {
  const char* name;
  WingWallSide side;
  EndWallType endWall;
  std::string wallBodyVolume, foundationVolume, topFaceArea;
};

void PrintTo(const ShownCase& row, std::ostream* out) { *out << row.name; }

class WingWallCalcShown : public ::testing::TestWithParam<ShownCase> {};

// Worked cases as the window shows them; checked as above, the texts also hold for the exact
// real-number values of the formulas (mpmath at 300 bits throughout).
TEST_P(WingWallCalcShown, AsTheWindowShowsThem) {
  const ShownCase& row = GetParam();
  WingWallInputs in = Defaults();
  in.wingWallSide = row.side;
  in.endWallType = row.endWall;
  const WingWallResults r = WingWallCalc(in);
  // Comparing the formatted text rather than the double covers both the calculation and the
  // formatting the window relies on.
  EXPECT_EQ(FormatNumberText(r.wallBodyVolume), row.wallBodyVolume);
  EXPECT_EQ(FormatNumberText(r.foundationVolume), row.foundationVolume);
  EXPECT_EQ(FormatNumberText(r.topFaceArea), row.topFaceArea);
}

INSTANTIATE_TEST_SUITE_P(
    Table, WingWallCalcShown,
    ::testing::Values(
        // β = 10° + 50° on the forward side, stepped end wall, square portal.
        ShownCase{"defaults", S::Forward, E::Stepped, " 14.5796689186249", " 4.11971349657054",
                  " 4.96841514440898"},
        // β = |10° − 50°| on the reverse side: the sloped end wall adds to the body.
        ShownCase{"reverse_with_sloped_end_wall", S::Reverse, E::Sloped, " 10.6636966829538",
                  " 2.97915662450286", " 3.64132010643868"}),
    testing::RowName());

// Each block changes one input from the defaults and states only the direction a result moves, so
// these checks survive a change of expected digits that keeps the direction.
TEST(WingWallCalc, ChoiceEffects) {
  const WingWallResults stepped = WingWallCalc(Defaults());

  WingWallInputs sloped = Defaults();
  sloped.endWallType = EndWallType::Sloped;
  const WingWallResults forwardSloped = WingWallCalc(sloped);
  // Forward side: a sloped end wall lowers the body volume and enlarges the top face while leaving
  // the foundation untouched.
  EXPECT_LT(forwardSloped.wallBodyVolume, stepped.wallBodyVolume);
  EXPECT_GT(forwardSloped.topFaceArea, stepped.topFaceArea);
  EXPECT_EQ(forwardSloped.foundationVolume, stepped.foundationVolume);

  // Without an end wall choice a skewed crossing takes the sloped formulas.
  sloped.endWallType = EndWallType::None;
  EXPECT_EQ(WingWallCalc(sloped).wallBodyVolume, forwardSloped.wallBodyVolume);

  WingWallInputs reverse = Defaults();
  reverse.wingWallSide = WingWallSide::Reverse;
  const WingWallResults reverseStepped = WingWallCalc(reverse);
  reverse.endWallType = EndWallType::Sloped;
  // On the reverse side the direction flips: sloped gives a larger body than stepped.
  EXPECT_GT(WingWallCalc(reverse).wallBodyVolume, reverseStepped.wallBodyVolume);

  // A square crossing ignores side, end wall and flow spread.
  WingWallInputs square = Defaults();
  // Skew 0 marks a square crossing; the later changes to side, end wall and flow spread must then
  // leave body volume and top face bit-identical.
  square.skewAngle = 0;
  const WingWallResults squareForward = WingWallCalc(square);
  square.wingWallSide = WingWallSide::Reverse;
  square.endWallType = EndWallType::Sloped;
  square.flowSpreadAngle = 33;
  EXPECT_EQ(WingWallCalc(square).wallBodyVolume, squareForward.wallBodyVolume);
  EXPECT_EQ(WingWallCalc(square).topFaceArea, squareForward.topFaceArea);

  // With i0 = 0 both portal kinds give the same numbers.
  WingWallInputs level = Defaults();
  // With a level gradient the portal kind no longer changes the foundation volume.
  level.i0 = 0;
  const WingWallResults squarePortal = WingWallCalc(level);
  level.portalType = PortalType::Skewed;
  EXPECT_EQ(WingWallCalc(level).foundationVolume, squarePortal.foundationVolume);
}

TEST(WingWallCalc, WallAngleOfNinetyDegreesComputes) {
  WingWallInputs in = Defaults();
  in.flowSpreadAngle = 40;  // β = 90°, cos β tiny but not 0
  const WingWallResults r = WingWallCalc(in);
  // With skew 50 and spread 40 the computed cosine is a small nonzero double. The division
  // therefore goes through and yields a very large volume instead of a fault; only the magnitude
  // is checked.
  EXPECT_GT(std::fabs(r.wallBodyVolume), 1e6);
}

struct FaultCase {
  const char* name;
  // A capture-less lambda in each row edits a fresh copy of the defaults before the call.
  void (*change)(WingWallInputs&);
  ArithmeticFault::Kind kind;
};

void PrintTo(const FaultCase& row, std::ostream* out) { *out << row.name; }

class WingWallCalcFaults : public ::testing::TestWithParam<FaultCase> {};

TEST_P(WingWallCalcFaults, RaiseTheirKind) {
  WingWallInputs in = Defaults();
  GetParam().change(in);
  // The call runs inside a lambda so the matcher can observe the fault it raises; the result is
  // discarded.
  EXPECT_THAT([&] { WingWallCalc(in); }, testing::RaisesFault(GetParam().kind));
}

// In the portal rows, i0 = -1/1.5 makes m0·i0 = -1 with the default m0 = 1.5, and m0 = 2 with i0 =
// 0.5 makes m0·i0 = 1. The row names tie these to the square and skewed portal factors. H = 1e200
// must raise Overflow.
INSTANTIATE_TEST_SUITE_P(Table, WingWallCalcFaults,
                         ::testing::Values(FaultCase{"m_zero", [](WingWallInputs& in) { in.m = 0; },
                                                     ArithmeticFault::Kind::DivisionByZero},
                                           FaultCase{"m_zero_square_no_splay",
                                                     [](WingWallInputs& in) {
                                                       in.m = 0;
                                                       in.skewAngle = 0;
                                                       // With m, skew and splay all zero, both sides of the
                                                       // division vanish. This 0/0 is expected as Overflow,
                                                       // not the DivisionByZero of the plain m = 0 row.
                                                       in.splayAngle = 0;  // sin β = 0 too: 0/0
                                                     },
                                                     ArithmeticFault::Kind::Overflow},
                                           FaultCase{"square_portal_factor_zero",
                                                     [](WingWallInputs& in) { in.i0 = -1 / 1.5; },
                                                     ArithmeticFault::Kind::DivisionByZero},
                                           FaultCase{"skewed_portal_factor_zero",
                                                     [](WingWallInputs& in) {
                                                       in.portalType = PortalType::Skewed;
                                                       in.m0 = 2;
                                                       in.i0 = 0.5;
                                                     },
                                                     ArithmeticFault::Kind::DivisionByZero},
                                           FaultCase{"huge_height_overflows",
                                                     [](WingWallInputs& in) { in.H = 1e200; },
                                                     ArithmeticFault::Kind::Overflow}),
                         testing::RowName());

}  // namespace
}  // namespace velmora
