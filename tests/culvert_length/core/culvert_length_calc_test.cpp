#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <string_view>
#include <vector>

#include "culvert_length/core/culvert_length_calc.h"
#include "numeric/arithmetic_fault.h"
#include "numeric/format_number_text.h"
#include "numeric/parse_leading_number.h"

namespace velmora {
namespace {

// The inputs of a freshly opened window: every field at its default text.
CulvertLengthInputs Defaults(PortalAlignment portal = PortalAlignment::None,
                             bool onSlopeLine = true) {
  CulvertLengthInputs in = ReadCulvertLengthInputs(
      [](std::string_view name) {
        for (const InputField& field : kCulvertLengthFields) {
          if (field.name == name) return ParseLeadingNumber(field.defaultText);
        }
        ADD_FAILURE() << "unknown field " << name;
        return 0.0;
      },
      portal, onSlopeLine);
  // Fields the reader skipped for this case still carry their defaults, as in the window.
  in.HX = 2.5;
  in.b = 3;
  in.t = 0.2;
  in.a = 0.3;
  return in;
}

CulvertLengthResults Lengths(const CulvertLengthInputs& in) {
  const auto outcome = CulvertLengthCalc(in);
  EXPECT_TRUE(std::holds_alternative<CulvertLengthResults>(outcome));
  return std::holds_alternative<CulvertLengthResults>(outcome)
             ? std::get<CulvertLengthResults>(outcome)
             : CulvertLengthResults{};
}

double Theta(double degrees) { return (degrees * 3.14159265) / 180; }

TEST(CulvertLengthCalc, DefaultsGiveTheTextsTheWindowShows) {
  for (const bool onSlopeLine : {true, false}) {
    // With the cap stone off the slope line the default allowances cancel: 1.5 × (−0.2) + 0.3 = 0.
    const CulvertLengthResults r = Lengths(Defaults(PortalAlignment::None, onSlopeLine));
    EXPECT_EQ(FormatNumberText(r.LS), " 5.34883720930233");
    EXPECT_EQ(FormatNumberText(r.LX), " 6.21621621621622");
  }
  const CulvertLengthResults r = Lengths(Defaults());
  EXPECT_EQ(r.LS, (4.25 + 1.5 * (2.5 - 1.5)) / (1 + 1.5 * 0.05));
  EXPECT_EQ(r.LX, (4.25 + 1.5 * (2.5 - 1.5)) / (1 - 1.5 * 0.05));
}

TEST(CulvertLengthCalc, SkewWithoutPortalTypeGivesTheMessageOnly) {
  CulvertLengthInputs in = Defaults();
  in.skewAngle = 30;
  const auto outcome = CulvertLengthCalc(in);
  ASSERT_TRUE(std::holds_alternative<CalcMessage>(outcome));
  EXPECT_EQ(std::get<CalcMessage>(outcome).text, "请选择洞口类型，设计：Tavrel");

  in.skewAngle = 0;  // no skew: the portal type is not consulted
  EXPECT_TRUE(std::holds_alternative<CulvertLengthResults>(CulvertLengthCalc(in)));
}

TEST(CulvertLengthCalc, ParallelPortalsDependOnCosineOnlyWithoutRoadGrade) {
  CulvertLengthInputs plus = Defaults(PortalAlignment::Parallel);
  plus.skewAngle = 30;
  CulvertLengthInputs minus = plus;
  minus.skewAngle = -30;
  const CulvertLengthResults a = Lengths(plus);
  const CulvertLengthResults b = Lengths(minus);
  EXPECT_EQ(a.LS, b.LS);
  EXPECT_EQ(a.LX, b.LX);

  const double c = std::cos(Theta(30));
  EXPECT_EQ(a.LS,
            (4.25 + 1.5 * (2.5 - 1.5)) / ((c + 1.5 * 0.05) + (std::sin(Theta(30)) * 0) * 1.5));

  plus.roadGrade = 0.02;  // adds to DS, subtracts from DX
  const CulvertLengthResults graded = Lengths(plus);
  EXPECT_LT(graded.LS, a.LS);
  EXPECT_GT(graded.LX, a.LX);
}

TEST(CulvertLengthCalc, SkewedPortalsTakeOffHalfTheCapStone) {
  CulvertLengthInputs parallel = Defaults(PortalAlignment::Parallel);
  parallel.skewAngle = 30;
  CulvertLengthInputs skewed = parallel;
  skewed.portalAlignment = PortalAlignment::Skewed;

  const double t = Theta(30);
  const double DS = (std::cos(t) + 1.5 * 0.05) + (std::sin(t) * 0) * 1.5;
  const double DX = (std::cos(t) - 1.5 * 0.05) - (std::sin(t) * 0) * 1.5;
  const CulvertLengthResults r = Lengths(skewed);
  EXPECT_EQ(r.LS, ((4.25 + 1.5 * (2.5 - 1.5)) - (0.5 * 3) * std::sin(t)) / DS);
  EXPECT_EQ(r.LX, ((4.25 + 1.5 * (2.5 - 1.5)) - (0.5 * 3) * std::sin(t)) / DX);
  const CulvertLengthResults parallelLengths = Lengths(parallel);
  EXPECT_LT(r.LS, parallelLengths.LS);

  // HX enters only case C with the cap stone on the slope line.
  skewed.HX = 3;
  parallel.HX = 3;
  EXPECT_EQ(Lengths(skewed).LS, r.LS);
  EXPECT_GT(Lengths(skewed).LX, r.LX);
  EXPECT_EQ(Lengths(parallel).LX, parallelLengths.LX);

  // A negative skew turns the cap stone term around: both lengths grow.
  CulvertLengthInputs negative = Defaults(PortalAlignment::Skewed);
  negative.skewAngle = -30;
  EXPECT_GT(Lengths(negative).LS, r.LS);
  EXPECT_GT(Lengths(negative).LX, r.LX);
}

TEST(CulvertLengthCalc, UpperTierAndCapStoneAllowances) {
  CulvertLengthInputs tier = Defaults();
  tier.upperTierHeight = 1;
  tier.mLower = 1.75;
  // BSu = BXu = 5.75 and HSu = 1.5 = hs: the lower tier adds nothing.
  EXPECT_EQ(Lengths(tier).LS, 5.75 / (1 + 1.75 * 0.05));
  EXPECT_EQ(Lengths(tier).LX, 5.75 / (1 - 1.75 * 0.05));

  CulvertLengthInputs offset = Defaults(PortalAlignment::None, false);
  offset.t = 0.5;
  EXPECT_EQ(Lengths(offset).LS, ((4.25 + 1.5 * ((2.5 - 1.5) - 0.5)) + 0.3) / (1 + 1.5 * 0.05));
  EXPECT_EQ(Lengths(offset).LX, ((4.25 + 1.5 * ((2.5 - 1.5) - 0.5)) + 0.3) / (1 - 1.5 * 0.05));

  // Case C with the cap stone on the slope line takes HS as entered, not reduced by the tier.
  CulvertLengthInputs skewTier = Defaults(PortalAlignment::Skewed);
  skewTier.skewAngle = 30;
  skewTier.upperTierHeight = 1;
  const double t = Theta(30);
  const double DS = (std::cos(t) + 1.5 * 0.05) + (std::sin(t) * 0) * 1.5;
  EXPECT_EQ(Lengths(skewTier).LS, ((5.75 + 1.5 * (2.5 - 1.5)) - (0.5 * 3) * std::sin(t)) / DS);
}

TEST(CulvertLengthCalc, BermsGrowAlongTheAxis) {
  CulvertLengthInputs in = Defaults(PortalAlignment::Parallel);
  in.skewAngle = 30;
  const CulvertLengthResults bare = Lengths(in);
  in.bermWidthUpstream = 1;
  in.bermWidthDownstream = 2;
  const CulvertLengthResults bermed = Lengths(in);
  EXPECT_EQ(bermed.LS, bare.LS + 1 / std::cos(Theta(30)));
  EXPECT_EQ(bermed.LX, bare.LX + 2 / std::cos(Theta(30)));

  // At 90° the eight-decimal π leaves cos θ tiny but not 0: huge lengths, no fault.
  in.skewAngle = 90;
  in.bermWidthUpstream = 0;
  in.bermWidthDownstream = 0;
  EXPECT_LT(Lengths(in).LX, 0);
  in.bermWidthUpstream = 1;
  EXPECT_GT(Lengths(in).LS, 5e8);
}

TEST(CulvertLengthCalc, ZeroDenominatorIsAFault) {
  CulvertLengthInputs in = Defaults();
  in.mLower = 2;
  in.i0 = 0.5;  // 1 − mLower × i0 = 0
  try {
    CulvertLengthCalc(in);
    ADD_FAILURE() << "no fault";
  } catch (const ArithmeticFault& fault) {
    EXPECT_EQ(fault.kind(), ArithmeticFault::Kind::DivisionByZero);
  }
  in.BX = -(2 * (2.5 - 1.5));  // the numerator is 0 as well: 0/0
  try {
    CulvertLengthCalc(in);
    ADD_FAILURE() << "no fault";
  } catch (const ArithmeticFault& fault) {
    EXPECT_EQ(fault.kind(), ArithmeticFault::Kind::Overflow);
  }
}

struct ReadCase {
  const char* name;
  double skewAngle;
  PortalAlignment portal;
  bool onSlopeLine;
  std::vector<std::string> extraFields;  // read after the thirteen always read
};

class CulvertLengthReadOrder : public ::testing::TestWithParam<ReadCase> {};

TEST_P(CulvertLengthReadOrder, ReadsOnlyWhatTheCaseUses) {
  const ReadCase& row = GetParam();
  std::vector<std::string> asked;
  ReadCulvertLengthInputs(
      [&](std::string_view name) {
        asked.emplace_back(name);
        return name == "skewAngle" ? row.skewAngle : 1.0;
      },
      row.portal, row.onSlopeLine);
  std::vector<std::string> expected{"BS",
                                    "BX",
                                    "mUpper",
                                    "mLower",
                                    "HS",
                                    "hs",
                                    "hx",
                                    "i0",
                                    "skewAngle",
                                    "roadGrade",
                                    "upperTierHeight",
                                    "bermWidthUpstream",
                                    "bermWidthDownstream"};
  expected.insert(expected.end(), row.extraFields.begin(), row.extraFields.end());
  EXPECT_EQ(asked, expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CulvertLengthReadOrder,
    ::testing::Values(ReadCase{"A_on_line", 0, PortalAlignment::Skewed, true, {}},
                      ReadCase{"A_off_line", 0, PortalAlignment::None, false, {"t", "a"}},
                      ReadCase{"B_on_line", 30, PortalAlignment::Parallel, true, {}},
                      ReadCase{"B_off_line", 30, PortalAlignment::Parallel, false, {"t", "a"}},
                      ReadCase{"C_on_line", 30, PortalAlignment::Skewed, true, {"HX", "b"}},
                      ReadCase{
                          "C_off_line", 30, PortalAlignment::Skewed, false, {"HX", "b", "t", "a"}},
                      ReadCase{"D_off_line", 30, PortalAlignment::None, false, {}}),
    [](const auto& row) { return std::string(row.param.name); });

}  // namespace
}  // namespace velmora
