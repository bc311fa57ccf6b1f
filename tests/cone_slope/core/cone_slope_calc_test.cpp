#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>

#include "cone_slope/core/cone_slope_calc.h"
#include "numeric/arithmetic_fault.h"
#include "numeric/format_number_text.h"
#include "support/fault_matchers.h"
#include "support/row_name.h"

namespace velmora {
namespace {

// Where the numbers below were checked: outside the project, with python3, each formula in its
// written order, every +, -, *, / and square root in double arithmetic, and cos and pow evaluated
// with mpmath at 300 bits and rounded to the nearest double. So each expected double is the one
// correctly rounded elementary functions give, written as its shortest round-trip decimal.

ConeSlopeInputs Defaults(bool twoStage = false) {
  return {1.5, 1, 0.4, 3, 0.2, 0.6, 0.4, 0, twoStage, 1.75, 1.25, 2};
}

struct FactorCase {
  const char* name;
  double lambda;
  double K;
};

void PrintTo(const FactorCase& row, std::ostream* out) { *out << row.name; }

class PerimeterFactorTable : public ::testing::TestWithParam<FactorCase> {};

TEST_P(PerimeterFactorTable, Value) { EXPECT_EQ(PerimeterFactor(GetParam().lambda), GetParam().K); }

INSTANTIATE_TEST_SUITE_P(
    Table, PerimeterFactorTable,
    ::testing::Values(
        FactorCase{"zero", 0, 1}, FactorCase{"entry_0_2", 0.2, 1.01},
        FactorCase{"entry_0_3", 0.3, 1.0226}, FactorCase{"one", 1, 1.2732},
        // Between two entries, linearly: 1 + 0.0025 / 2 by hand, 1.2162 + 0.057 / 2 by hand.
        FactorCase{"between_0_and_0_1", 0.05, 1.00125},
        FactorCase{"between_0_9_and_1", 0.95, 1.2447},
        // 1.0025 + 0.0075 × (5/27 − 0.1) / 0.1 = 1.00888…, its last digit from python3 as above.
        FactorCase{"default_two_stage", 5.0 / 27, 1.008888888888889},
        // An ellipse's perimeter does not depend on which semi-axis is the longer.
        FactorCase{"negative_mirrors", -0.2, 1.01},
        FactorCase{"negative_interpolated", -0.05, 1.00125}, FactorCase{"minus_one", -1, 1.2732}),
    testing::RowName());

TEST(PerimeterFactor, BeyondOneIsInvalid) {
  for (const double lambda : {1.0000001, -1.5, 7.0}) {
    EXPECT_THAT([&] { PerimeterFactor(lambda); },
                testing::RaisesFault(ArithmeticFault::Kind::InvalidArgument))
        << lambda;
  }
}

TEST(QuarterConeQuantities, WorkedCone) {
  const QuarterCone cone = QuarterConeQuantities(1.5, 1, 3, 0.4);
  EXPECT_EQ(cone.fill, 5.9665868999875755);
  EXPECT_EQ(cone.pitching, 4.6362882937624255);
  EXPECT_EQ(cone.surfaceFactor, 1.539293662825931);
}

struct WorkedCase {
  const char* name;
  void (*change)(ConeSlopeInputs&);
  double fillVolume, pitchingVolume, foundationVolume, surfaceArea;
  // As the window shows them: the double results to 15 digits. The pitching is a difference of
  // cubes and loses digits to it; its exact real-number value (mpmath at 300 bits throughout)
  // is 4.63628829376242363… for the defaults and 17.7311619039065474… with two stages and a
  // 30° skew, a last digit below the double result's text. The other texts agree with it.
  std::string fillText, pitchingText, foundationText, surfaceText;
};

void PrintTo(const WorkedCase& row, std::ostream* out) { *out << row.name; }

class ConeSlopeCalcWorked : public ::testing::TestWithParam<WorkedCase> {};

TEST_P(ConeSlopeCalcWorked, GiveTheirNumbers) {
  const WorkedCase& row = GetParam();
  ConeSlopeInputs in = Defaults();
  row.change(in);
  const ConeSlopeResults r = ConeSlopeCalc(in);
  EXPECT_EQ(r.fillVolume, row.fillVolume);
  EXPECT_EQ(r.pitchingVolume, row.pitchingVolume);
  EXPECT_EQ(r.foundationVolume, row.foundationVolume);
  EXPECT_EQ(r.surfaceArea, row.surfaceArea);
  EXPECT_EQ(FormatNumberText(r.fillVolume), row.fillText);
  EXPECT_EQ(FormatNumberText(r.pitchingVolume), row.pitchingText);
  EXPECT_EQ(FormatNumberText(r.foundationVolume), row.foundationText);
  EXPECT_EQ(FormatNumberText(r.surfaceArea), row.surfaceText);
}

INSTANTIATE_TEST_SUITE_P(
    Table, ConeSlopeCalcWorked,
    ::testing::Values(
        // λ = 0.2 exactly, so K = 1.01 straight from the table; the foundation by hand:
        // 1.01 × π × 0.6 × 0.4 × (7.5 + 0.4 − 0.6) / 4 = 1.389777756507.
        WorkedCase{"defaults", [](ConeSlopeInputs&) {}, 5.9665868999875755, 4.6362882937624255,
                   1.3897777565070004, 13.85364296543338, " 5.96658689998758", " 4.63628829376243",
                   " 1.389777756507", " 13.8536429654334"},
        // m′ = 1.5 / cos 60° is a hair above 3 with the eight-decimal π: λ just below 0.5.
        WorkedCase{"skew_60", [](ConeSlopeInputs& in) { in.skewAngle = 60; }, 12.36542933726013,
                   8.840321006289512, 2.3654873144200708, 26.07779469304191, " 12.3654293372601",
                   " 8.84032100628951", " 2.36548731442007", " 26.0777946930419"},
        // h_top = 18/7, H_e = 32/7: the upper cone plus the lower-stage cone to H_e less the
        // cone to h_top; λ = 5/27 between two table entries.
        WorkedCase{"two_stage", [](ConeSlopeInputs& in) { in.hasGradeChange = true; },
                   39.813269099776754, 15.763000875223238, 2.5700262432240004, 43.68941146948313,
                   " 39.8132690997768", " 15.7630008752232", " 2.570026243224",
                   " 43.6894114694831"},
        WorkedCase{"two_stage_skew_30",
                   [](ConeSlopeInputs& in) {
                     in.hasGradeChange = true;
                     in.skewAngle = 30;
                   },
                   49.79264498904675, 17.731161903906557, 2.8088400761427614, 48.85798617643718,
                   " 49.7926449890467", " 17.7311619039066", " 2.80884007614276",
                   " 48.8579861764372"}),
    testing::RowName());

TEST(ConeSlopeCalc, ThicknessAndUnusedLowerStage) {
  // The pitching thickness changes the volumes only; a thick one makes the fill negative.
  ConeSlopeInputs thick = Defaults();
  thick.t = 5;
  const ConeSlopeResults base = ConeSlopeCalc(Defaults());
  const ConeSlopeResults r = ConeSlopeCalc(thick);
  EXPECT_EQ(r.foundationVolume, base.foundationVolume);
  EXPECT_EQ(r.surfaceArea, base.surfaceArea);
  EXPECT_LT(r.fillVolume, 0);

  // Single slope: the lower-stage inputs take no part whatever they hold.
  ConeSlopeInputs junk = Defaults();
  junk.m1 = 0;
  junk.n1 = -7;
  junk.H1 = 1e300;
  EXPECT_EQ(ConeSlopeCalc(junk).fillVolume, base.fillVolume);
}

TEST(ConeSlopeCalc, LongerNAxisGetsTheMirroredFactor) {
  ConeSlopeInputs in = Defaults();
  in.m = 1;
  in.n = 1.5;  // λ = −0.2: the same perimeter as m = 1.5, n = 1
  EXPECT_EQ(ConeSlopeCalc(in).foundationVolume, ConeSlopeCalc(Defaults()).foundationVolume);
}

struct FaultCase {
  const char* name;
  void (*change)(ConeSlopeInputs&);
  ArithmeticFault::Kind kind;
};

void PrintTo(const FaultCase& row, std::ostream* out) { *out << row.name; }

class ConeSlopeCalcFaults : public ::testing::TestWithParam<FaultCase> {};

TEST_P(ConeSlopeCalcFaults, RaiseTheirKind) {
  ConeSlopeInputs in = Defaults();
  GetParam().change(in);
  EXPECT_THAT([&] { ConeSlopeCalc(in); }, testing::RaisesFault(GetParam().kind));
}

using K = ArithmeticFault::Kind;
INSTANTIATE_TEST_SUITE_P(
    Table, ConeSlopeCalcFaults,
    ::testing::Values(
        FaultCase{"height_zero_is_0_by_0", [](ConeSlopeInputs& in) { in.H = 0; }, K::Overflow},
        FaultCase{"n_zero", [](ConeSlopeInputs& in) { in.n = 0; }, K::DivisionByZero},
        FaultCase{"m1_zero_two_stage",
                  [](ConeSlopeInputs& in) {
                    in.hasGradeChange = true;
                    in.m1 = 0;
                  },
                  K::DivisionByZero},
        // Semi-axes of opposite sign: |λ| > 1, and k_p·k_q < 0 under the root.
        FaultCase{"opposite_slope_signs", [](ConeSlopeInputs& in) { in.m = -1.5; },
                  K::InvalidArgument},
        FaultCase{"opposite_lower_stage_signs",
                  [](ConeSlopeInputs& in) {
                    in.hasGradeChange = true;
                    in.n1 = -1.25;
                    in.H1 = 0;  // b = n·H: the toe stays positive, the lower cone's root does not
                  },
                  K::InvalidArgument},
        FaultCase{"skew_beyond_90_opposite_semi_axes",
                  [](ConeSlopeInputs& in) { in.skewAngle = 120; }, K::InvalidArgument}),
    testing::RowName());

}  // namespace
}  // namespace velmora
