#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "numeric/arithmetic_fault.h"
#include "numeric/format_number_text.h"
#include "wing_wall/core/wing_wall_calc.h"

namespace velmora {
namespace {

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

// The formulas written out once more with plain doubles, in their written order, as an
// independent check of the checked-arithmetic version.
WingWallResults Reference(const WingWallInputs& in) {
  const double pi = 3.14159265;
  const double beta0 = in.splayAngle * pi / 180, alpha = in.skewAngle * pi / 180;
  const double gamma = in.flowSpreadAngle * pi / 180;
  double beta = beta0, sigma = 1;
  if (in.skewAngle != 0) {
    if (in.wingWallSide == WingWallSide::Forward) {
      beta = gamma + alpha;
    } else {
      beta = std::fabs(gamma - alpha);
      sigma = -1;
    }
  }
  const double A = in.a / std::cos(beta);
  const double K = (in.n + sigma * (std::sin(beta) / in.m)) * std::cos(beta);
  const double E1 = in.e / std::cos(beta);
  const double phi = std::atan(std::tan(beta) - sigma * (1 / (in.m * K)));
  const double E2 = in.e / std::cos(phi);
  const double H = in.H, h = in.h, m0 = in.m0, d = in.d, e = in.e, m = in.m;
  double V = A * m0 * (std::pow(H, 2) - std::pow(h, 2)) / 2 +
             m * (std::pow(H, 3) - std::pow(h, 3)) / (6 * K);
  double F = m0 * ((A + E1) + E2) * (H - h) * d +
             m0 * (std::pow(H, 2) - std::pow(h, 2)) * d / 2 / K + (((E1 + E2) + A) + h / K) * e * d;
  double T = A * std::sqrt(1 + std::pow(m0, 2)) * (H - h);
  if (in.skewAngle != 0 && in.endWallType != EndWallType::Stepped) {
    const double S = std::sin(alpha) / m;
    V = V - sigma * (A * (S * A) * m * (H - h) / 2);
    T = T * std::sqrt(1 + S * S);
  }
  if (in.portalType != PortalType::None) {
    const double factor = in.portalType == PortalType::Square ? 1 + m0 * in.i0 : 1 - m0 * in.i0;
    V = V / factor;
    F = F / factor;
    T = T / factor;
  }
  return {V, F, T, MissingChoice::None};
}

struct ChoiceCase {
  const char* name;
  double skewAngle;
  WingWallSide side;
  EndWallType endWall;
  PortalType portal;
  MissingChoice missing;
};

class WingWallCalcChoices : public ::testing::TestWithParam<ChoiceCase> {};

TEST_P(WingWallCalcChoices, AgreeWithTheWrittenFormulas) {
  const ChoiceCase& row = GetParam();
  WingWallInputs in = Defaults();
  in.skewAngle = row.skewAngle;
  in.wingWallSide = row.side;
  in.endWallType = row.endWall;
  in.portalType = row.portal;
  const WingWallResults r = WingWallCalc(in);
  const WingWallResults expected = Reference(in);
  EXPECT_EQ(r.wallBodyVolume, expected.wallBodyVolume);
  EXPECT_EQ(r.foundationVolume, expected.foundationVolume);
  EXPECT_EQ(r.topFaceArea, expected.topFaceArea);
  EXPECT_EQ(r.missingChoice, row.missing);
}

using S = WingWallSide;
using E = EndWallType;
using P = PortalType;
using M = MissingChoice;
INSTANTIATE_TEST_SUITE_P(
    Table, WingWallCalcChoices,
    ::testing::Values(ChoiceCase{"defaults", 50, S::Forward, E::Stepped, P::Square, M::None},
                      ChoiceCase{"reverse_stepped", 50, S::Reverse, E::Stepped, P::Square, M::None},
                      ChoiceCase{"forward_sloped", 50, S::Forward, E::Sloped, P::Square, M::None},
                      ChoiceCase{"reverse_sloped", 50, S::Reverse, E::Sloped, P::Skewed, M::None},
                      ChoiceCase{"no_end_wall_skewed", 50, S::Forward, E::None, P::Square,
                                 M::EndWallType},
                      ChoiceCase{"no_choices", 50, S::Forward, E::None, P::None, M::EndWallType},
                      ChoiceCase{"no_portal", 50, S::Forward, E::Stepped, P::None, M::PortalType},
                      ChoiceCase{"square_crossing", 0, S::Reverse, E::Sloped, P::Square, M::None},
                      ChoiceCase{"square_crossing_no_end_wall", 0, S::Forward, E::None, P::Square,
                                 M::EndWallType}),
    [](const auto& row) { return std::string(row.param.name); });

TEST(WingWallCalc, DefaultsAsTheWindowShowsThem) {
  const WingWallResults r = WingWallCalc(Defaults());
  EXPECT_EQ(FormatNumberText(r.wallBodyVolume), " 14.5796689186249");
  EXPECT_EQ(FormatNumberText(r.foundationVolume), " 4.11971349657054");
  EXPECT_EQ(FormatNumberText(r.topFaceArea), " 4.96841514440898");
}

TEST(WingWallCalc, ChoiceEffects) {
  const WingWallResults stepped = WingWallCalc(Defaults());

  WingWallInputs sloped = Defaults();
  sloped.endWallType = EndWallType::Sloped;
  const WingWallResults forwardSloped = WingWallCalc(sloped);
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
  EXPECT_GT(WingWallCalc(reverse).wallBodyVolume, reverseStepped.wallBodyVolume);

  // A square crossing ignores side, end wall and flow spread.
  WingWallInputs square = Defaults();
  square.skewAngle = 0;
  const WingWallResults squareForward = WingWallCalc(square);
  square.wingWallSide = WingWallSide::Reverse;
  square.endWallType = EndWallType::Sloped;
  square.flowSpreadAngle = 33;
  EXPECT_EQ(WingWallCalc(square).wallBodyVolume, squareForward.wallBodyVolume);
  EXPECT_EQ(WingWallCalc(square).topFaceArea, squareForward.topFaceArea);

  // With i0 = 0 both portal kinds give the same numbers.
  WingWallInputs level = Defaults();
  level.i0 = 0;
  const WingWallResults squarePortal = WingWallCalc(level);
  level.portalType = PortalType::Skewed;
  EXPECT_EQ(WingWallCalc(level).foundationVolume, squarePortal.foundationVolume);
}

TEST(WingWallCalc, WallAngleOfNinetyDegreesComputes) {
  WingWallInputs in = Defaults();
  in.flowSpreadAngle = 40;  // β = 90°, cos β tiny but not 0
  const WingWallResults r = WingWallCalc(in);
  EXPECT_GT(std::fabs(r.wallBodyVolume), 1e6);
}

struct FaultCase {
  const char* name;
  void (*change)(WingWallInputs&);
  ArithmeticFault::Kind kind;
};

class WingWallCalcFaults : public ::testing::TestWithParam<FaultCase> {};

TEST_P(WingWallCalcFaults, RaiseTheirKind) {
  WingWallInputs in = Defaults();
  GetParam().change(in);
  try {
    WingWallCalc(in);
    ADD_FAILURE() << "no fault";
  } catch (const ArithmeticFault& fault) {
    EXPECT_EQ(fault.kind(), GetParam().kind);
  }
}

INSTANTIATE_TEST_SUITE_P(Table, WingWallCalcFaults,
                         ::testing::Values(FaultCase{"m_zero", [](WingWallInputs& in) { in.m = 0; },
                                                     ArithmeticFault::Kind::DivisionByZero},
                                           FaultCase{"m_zero_square_no_splay",
                                                     [](WingWallInputs& in) {
                                                       in.m = 0;
                                                       in.skewAngle = 0;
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
                         [](const auto& row) { return std::string(row.param.name); });

}  // namespace
}  // namespace velmora
