#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "culvert_length/core/culvert_length_calc.h"
#include "numeric/arithmetic_fault.h"
#include "numeric/format_number_text.h"
#include "numeric/parse_leading_number.h"
#include "support/fault_matchers.h"
#include "support/row_name.h"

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

// Where the numbers below were checked: outside the project, with python3, each formula in its
// written order, every +, -, *, / in double arithmetic, and sin and cos evaluated with mpmath at
// 300 bits and rounded to the nearest double. So each expected double is the one correctly
// rounded elementary functions give, written as its shortest round-trip decimal; the lengths
// without skew need no function and were also checked by hand.

TEST(CulvertLengthCalc, DefaultsGiveTheTextsTheWindowShows) {
  for (const bool onSlopeLine : {true, false}) {
    // With the cap stone off the slope line the default allowances cancel: 1.5 × (−0.2) + 0.3 = 0.
    const CulvertLengthResults r = Lengths(Defaults(PortalAlignment::None, onSlopeLine));
    EXPECT_EQ(FormatNumberText(r.LS), " 5.34883720930233");
    EXPECT_EQ(FormatNumberText(r.LX), " 6.21621621621622");
  }
  // 6.25 / 1.075 and 6.25 / 0.925.
  const CulvertLengthResults r = Lengths(Defaults());
  EXPECT_EQ(r.LS, 5.348837209302326);
  EXPECT_EQ(r.LX, 6.216216216216216);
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

struct LengthCase {
  const char* name;
  PortalAlignment portal;
  bool onSlopeLine;
  void (*change)(CulvertLengthInputs&);
  double LS, LX;
};

void PrintTo(const LengthCase& row, std::ostream* out) { *out << row.name; }

class CulvertLengthCalcCases : public ::testing::TestWithParam<LengthCase> {};

TEST_P(CulvertLengthCalcCases, GiveTheirWorkedLengths) {
  const LengthCase& row = GetParam();
  CulvertLengthInputs in = Defaults(row.portal, row.onSlopeLine);
  row.change(in);
  const CulvertLengthResults r = Lengths(in);
  EXPECT_EQ(r.LS, row.LS);
  EXPECT_EQ(r.LX, row.LX);
}

using PA = PortalAlignment;
INSTANTIATE_TEST_SUITE_P(
    Table, CulvertLengthCalcCases,
    ::testing::Values(
        // Case B: without road grade only cos θ matters, so ±30° agree.
        LengthCase{"B_parallel", PA::Parallel, true,
                   [](CulvertLengthInputs& in) { in.skewAngle = 30; }, 6.110355761967555,
                   7.269045937483438},
        LengthCase{"B_parallel_negative_skew", PA::Parallel, true,
                   [](CulvertLengthInputs& in) { in.skewAngle = -30; }, 6.110355761967555,
                   7.269045937483438},
        // The road grade adds to DS and subtracts from DX.
        LengthCase{"B_road_grade", PA::Parallel, true,
                   [](CulvertLengthInputs& in) {
                     in.skewAngle = 30;
                     in.roadGrade = 0.02;
                   },
                   6.014484526805264, 7.409551246167032},
        // Berms are measured perpendicular to the centre line: 1 / cos 30° and 2 / cos 30° more.
        LengthCase{"B_berms", PA::Parallel, true,
                   [](CulvertLengthInputs& in) {
                     in.skewAngle = 30;
                     in.bermWidthUpstream = 1;
                     in.bermWidthDownstream = 2;
                   },
                   7.265056299947941, 9.578447013444208},
        LengthCase{"B_road_grade_and_berms", PA::Parallel, true,
                   [](CulvertLengthInputs& in) {
                     in.skewAngle = 30;
                     in.roadGrade = 0.02;
                     in.bermWidthUpstream = 1;
                     in.bermWidthDownstream = 2;
                   },
                   7.169185064785649, 9.718952322127803},
        // Case C takes off half the cap stone length b × sin θ on both sides.
        LengthCase{"C_skewed", PA::Skewed, true, [](CulvertLengthInputs& in) { in.skewAngle = 30; },
                   5.313352837319448, 6.3209095118377014},
        // HX enters only case C with the cap stone on the slope line, and only LX.
        LengthCase{"C_HX", PA::Skewed, true,
                   [](CulvertLengthInputs& in) {
                     in.skewAngle = 30;
                     in.HX = 3;
                   },
                   5.313352837319448, 7.269045938465976},
        LengthCase{"C_HX_and_b", PA::Skewed, true,
                   [](CulvertLengthInputs& in) {
                     in.skewAngle = 30;
                     in.HX = 3;
                     in.b = 4;
                   },
                   5.047685195770079, 6.9530004632507305},
        LengthCase{"B_ignores_HX", PA::Parallel, true,
                   [](CulvertLengthInputs& in) {
                     in.skewAngle = 30;
                     in.HX = 3;
                   },
                   6.110355761967555, 7.269045937483438},
        // A negative skew turns the cap stone term around: both lengths grow.
        LengthCase{"C_negative_skew", PA::Skewed, true,
                   [](CulvertLengthInputs& in) { in.skewAngle = -30; }, 6.907358686615663,
                   8.217182363129174},
        // Case C on the slope line takes HS as entered, not reduced by the upper tier.
        LengthCase{"C_upper_tier", PA::Skewed, true,
                   [](CulvertLengthInputs& in) {
                     in.skewAngle = 30;
                     in.upperTierHeight = 1;
                   },
                   6.9073586882675055, 8.217182365094251},
        // Cap stone off the slope line in case C: the allowances t and a, then half of b.
        LengthCase{"C_off_slope_line", PA::Skewed, false,
                   [](CulvertLengthInputs& in) {
                     in.skewAngle = 30;
                     in.roadGrade = 0.02;
                     in.t = 0.5;
                     in.a = 0.4;
                   },
                   4.863887487707655, 5.992071878336609},
        // BSu = BXu = 5.75 and HSu = 1.5 = hs: 5.75 / 1.0875 and 5.75 / 0.9125.
        LengthCase{"A_upper_tier", PA::None, true,
                   [](CulvertLengthInputs& in) {
                     in.upperTierHeight = 1;
                     in.mLower = 1.75;
                   },
                   5.287356321839081, 6.301369863013699},
        // (4.25 + 1.5 × 0.5 + 0.3) / 1.075 and / 0.925.
        LengthCase{"A_off_slope_line", PA::None, false, [](CulvertLengthInputs& in) { in.t = 0.5; },
                   4.930232558139535, 5.729729729729729}),
    testing::RowName());

// A worked case C with the cap stone off the slope line, as the window shows it: θ = 30°,
// road grade 0.02, t = 0.5, a = 0.4, b = 3. Checked as above; the texts agree with the exact
// real-number values (mpmath at 300 bits throughout), 4.8638874877076546… and 5.9920718783366078….
TEST(CulvertLengthCalc, SkewedPortalsOffTheSlopeLineAsTheWindowShowsThem) {
  CulvertLengthInputs in = Defaults(PortalAlignment::Skewed, false);
  in.skewAngle = 30;
  in.roadGrade = 0.02;
  in.t = 0.5;
  in.a = 0.4;
  const CulvertLengthResults r = Lengths(in);
  EXPECT_EQ(FormatNumberText(r.LS), " 4.86388748770765");
  EXPECT_EQ(FormatNumberText(r.LX), " 5.99207187833661");
}

TEST(CulvertLengthCalc, NinetyDegreesComputesHugeLengths) {
  // At 90° the eight-decimal π leaves cos θ tiny but not 0: huge lengths, no fault.
  CulvertLengthInputs in = Defaults(PortalAlignment::Parallel);
  in.skewAngle = 90;
  EXPECT_LT(Lengths(in).LX, 0);
  in.bermWidthUpstream = 1;
  EXPECT_GT(Lengths(in).LS, 5e8);
}

TEST(CulvertLengthCalc, ZeroDenominatorIsAFault) {
  CulvertLengthInputs in = Defaults();
  in.mLower = 2;
  in.i0 = 0.5;  // 1 − mLower × i0 = 0
  EXPECT_THAT([&] { CulvertLengthCalc(in); },
              testing::RaisesFault(ArithmeticFault::Kind::DivisionByZero));
  in.BX = -(2 * (2.5 - 1.5));  // the numerator is 0 as well: 0/0
  EXPECT_THAT([&] { CulvertLengthCalc(in); },
              testing::RaisesFault(ArithmeticFault::Kind::Overflow));
}

struct ReadCase {
  const char* name;
  double skewAngle;
  PortalAlignment portal;
  bool onSlopeLine;
  std::vector<std::string> extraFields;  // read after the thirteen always read
};

void PrintTo(const ReadCase& row, std::ostream* out) { *out << row.name; }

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
    testing::RowName());

}  // namespace
}  // namespace velmora
