#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "cone_slope/core/cone_slope_calc.h"
#include "numeric/arithmetic_fault.h"
#include "numeric/format_number_text.h"

namespace velmora {
namespace {

constexpr double kPi = 3.14159265;

ConeSlopeInputs Defaults(bool twoStage = false) {
  return {1.5, 1, 0.4, 3, 0.2, 0.6, 0.4, 0, twoStage, 1.75, 1.25, 2};
}

struct FactorCase {
  const char* name;
  double lambda;
  double K;
};

class PerimeterFactorTable : public ::testing::TestWithParam<FactorCase> {};

TEST_P(PerimeterFactorTable, Value) { EXPECT_EQ(PerimeterFactor(GetParam().lambda), GetParam().K); }

INSTANTIATE_TEST_SUITE_P(
    Table, PerimeterFactorTable,
    ::testing::Values(
        FactorCase{"zero", 0, 1}, FactorCase{"entry_0_2", 0.2, 1.01},
        FactorCase{"entry_0_3", 0.3, 1.0226}, FactorCase{"one", 1, 1.2732},
        // Between two entries: K_i + (K_i+1 − K_i)·(λ − λ_i)/0.1, the divisor the constant 0.1.
        FactorCase{"between_0_and_0_1", 0.05, 1 + (1.0025 - 1) * (0.05 - 0) / 0.1},
        FactorCase{"between_0_9_and_1", 0.95, 1.2162 + (1.2732 - 1.2162) * (0.95 - 0.9) / 0.1},
        FactorCase{"default_two_stage", 5.0 / 27,
                   1.0025 + (1.01 - 1.0025) * (5.0 / 27 - 0.1) / 0.1},
        // An ellipse's perimeter does not depend on which semi-axis is the longer.
        FactorCase{"negative_mirrors", -0.2, 1.01},
        FactorCase{"negative_interpolated", -0.05, 1 + (1.0025 - 1) * (0.05 - 0) / 0.1},
        FactorCase{"minus_one", -1, 1.2732}),
    [](const auto& row) { return std::string(row.param.name); });

TEST(PerimeterFactor, BeyondOneIsInvalid) {
  for (const double lambda : {1.0000001, -1.5, 7.0}) {
    try {
      PerimeterFactor(lambda);
      ADD_FAILURE() << lambda;
    } catch (const ArithmeticFault& fault) {
      EXPECT_EQ(fault.kind(), ArithmeticFault::Kind::InvalidArgument);
    }
  }
}

TEST(QuarterConeQuantities, FollowTheWrittenFormulas) {
  const double p = 1.5, q = 1, h = 3, t = 0.4;
  const double kp = std::sqrt(1 + p * p) / p, kq = std::sqrt(1 + q * q) / q;
  const double hIn = h - (kp + kq) * t / 2;
  const QuarterCone cone = QuarterConeQuantities(p, q, h, t);
  EXPECT_EQ(cone.fill, kPi * p * q * std::pow(hIn, 3) / 12);
  EXPECT_EQ(cone.pitching, kPi * p * q * (std::pow(h, 3) - std::pow(hIn, 3)) / 12);
  EXPECT_EQ(cone.surfaceFactor, kPi * p * q * ((kp + std::sqrt(kp * kq)) + kq) / 12);
}

TEST(ConeSlopeCalc, DefaultsAsTheWindowShowsThem) {
  const ConeSlopeResults single = ConeSlopeCalc(Defaults());
  EXPECT_EQ(FormatNumberText(single.fillVolume), " 5.96658689998758");
  EXPECT_EQ(FormatNumberText(single.pitchingVolume), " 4.63628829376243");
  // λ = 0.2 exactly: K = 1.01 straight from the table.
  EXPECT_EQ(single.foundationVolume, 1.01 * kPi * 0.6 * 0.4 * ((1.5 + 1) * 3 + 2 * 0.2 - 0.6) / 4);
  EXPECT_EQ(FormatNumberText(single.surfaceArea), " 13.8536429654334");

  const ConeSlopeResults twoStage = ConeSlopeCalc(Defaults(true));
  // h_top = 18/7, H_e = 32/7; the lower stage is the cone to H_e less the cone to h_top.
  const double He = 2 + 1.5 * 3 / 1.75, hTop = 1.5 * 3 / 1.75;
  const QuarterCone upper = QuarterConeQuantities(1.5, 1, 3, 0.4);
  const QuarterCone whole = QuarterConeQuantities(1.75, 1.25, He, 0.4);
  const QuarterCone top = QuarterConeQuantities(1.75, 1.25, hTop, 0.4);
  EXPECT_EQ(twoStage.fillVolume, upper.fill + whole.fill - top.fill);
  EXPECT_EQ(twoStage.pitchingVolume, upper.pitching + whole.pitching - top.pitching);
  EXPECT_EQ(twoStage.surfaceArea, upper.surfaceFactor * 3 * 3 + whole.surfaceFactor * He * He -
                                      top.surfaceFactor * hTop * hTop);
  const double a = 1.75 * (2 + 1.5 * 3 / 1.75), b = 1.25 * (2 + 1 * 3 / 1.25);
  const double K = PerimeterFactor((a - b) / (a + b));
  EXPECT_GT(K, 1.0025);
  EXPECT_LT(K, 1.01);
  EXPECT_EQ(twoStage.foundationVolume,
            K * kPi * 0.6 * 0.4 * ((1.75 + 1.25) * He + 2 * 0.2 - 0.6) / 4);
  EXPECT_EQ(FormatNumberText(twoStage.fillVolume), " 39.8132690997768");
}

TEST(ConeSlopeCalc, SkewAndThicknessEffects) {
  ConeSlopeInputs skew = Defaults();
  skew.skewAngle = 60;  // m′ very nearly 3: λ just below 0.5
  const ConeSlopeResults skewed = ConeSlopeCalc(skew);
  const double mSkew = 1.5 / std::cos(60 * kPi / 180);
  const double a = mSkew * 3, b = 1.0 * 3;
  const double K = PerimeterFactor((a - b) / (a + b));
  EXPECT_LT(K, 1.0635);
  EXPECT_GT(K, 1.0404);
  EXPECT_EQ(skewed.foundationVolume, K * kPi * 0.6 * 0.4 * ((mSkew + 1) * 3 + 2 * 0.2 - 0.6) / 4);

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

class ConeSlopeCalcFaults : public ::testing::TestWithParam<FaultCase> {};

TEST_P(ConeSlopeCalcFaults, RaiseTheirKind) {
  ConeSlopeInputs in = Defaults();
  GetParam().change(in);
  try {
    ConeSlopeCalc(in);
    ADD_FAILURE() << "no fault";
  } catch (const ArithmeticFault& fault) {
    EXPECT_EQ(fault.kind(), GetParam().kind);
  }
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
    [](const auto& row) { return std::string(row.param.name); });

}  // namespace
}  // namespace velmora
