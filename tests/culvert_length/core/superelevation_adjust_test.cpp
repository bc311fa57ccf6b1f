/*
 * Checks SuperelevationAdjust against a table of inputs. Each rewritten half-width and edge height
 * is compared as the text FormatNumberText makes of it, so a row fails on any difference the
 * window would show. Two single tests cover the refusal when no gradient relation is chosen, and
 * the order in which ReadSuperelevationInputs asks for its fields, which depends on that relation.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "culvert_length/core/superelevation_adjust.h"
#include "numeric/format_number_text.h"
#include "support/row_name.h"

namespace velmora {
namespace {

// One table row: the inputs as the SuperelevationInputs aggregate takes them, ending with the
// GradientRelation, and the four texts expected for the rewritten BS, BX, HS and HX.
struct AdjustCase {
  const char* name;
  SuperelevationInputs in;
  std::string BS, BX, HS, HX;  // texts as the window writes them
};

// Names a failing row by its name alone, so gtest prints no whole aggregate.
void PrintTo(const AdjustCase& row, std::ostream* out) { *out << row.name; }

class SuperelevationAdjustTable : public ::testing::TestWithParam<AdjustCase> {};

TEST_P(SuperelevationAdjustTable, WritesTheCrossSection) {
  const AdjustCase& row = GetParam();
  // The outcome is a variant holding either the results or a CalcMessage; every row of this table
  // expects results.
  const auto outcome = SuperelevationAdjust(row.in);
  ASSERT_TRUE(std::holds_alternative<SuperelevationResults>(outcome));
  const auto& r = std::get<SuperelevationResults>(outcome);
  EXPECT_EQ(FormatNumberText(r.newBS), row.BS);
  EXPECT_EQ(FormatNumberText(r.newBX), row.BX);
  EXPECT_EQ(FormatNumberText(r.newHS), row.HS);
  EXPECT_EQ(FormatNumberText(r.newHX), row.HX);
}

using R = GradientRelation;
// Widening 0.5, slope 0.02, low edge 2.5: consistent keeps BS, sets BX to 4.25 + 0.5 = 4.75,
// raises HS by 0.02 × 8.5 and lowers HX by 0.02 × 0.5. Opposite swaps the sides. In the rows with
// one side at 5, the rise is still 0.02 × 8.5, twice the smaller half-width. A negative slope is
// not refused: HS becomes 2.5 − 0.17 = 2.33.
INSTANTIATE_TEST_SUITE_P(
    Relations, SuperelevationAdjustTable,
    ::testing::Values(AdjustCase{"defaults_consistent",
                                 {4.25, 4.25, 0, 0.02, 2.5, R::Consistent},
                                 " 4.25",
                                 " 4.25",
                                 " 2.67",
                                 " 2.5"},
                      AdjustCase{"widened_consistent",
                                 {4.25, 4.25, 0.5, 0.02, 2.5, R::Consistent},
                                 " 4.25",
                                 " 4.75",
                                 " 2.67",
                                 " 2.49"},
                      AdjustCase{"widened_opposite",
                                 {4.25, 4.25, 0.5, 0.02, 2.5, R::Opposite},
                                 " 4.75",
                                 " 4.25",
                                 " 2.49",
                                 " 2.67"},
                      // A side widened before is reset to the smaller half-width plus the widening.
                      AdjustCase{"rewidened",
                                 {4.25, 5, 0.5, 0.02, 2.5, R::Consistent},
                                 " 4.25",
                                 " 4.75",
                                 " 2.67",
                                 " 2.49"},
                      AdjustCase{"smaller_upstream_taken",
                                 {5, 4.25, 0.5, 0.02, 2.5, R::Opposite},
                                 " 4.75",
                                 " 4.25",
                                 " 2.49",
                                 " 2.67"},
                      AdjustCase{"negative_slope_computes",
                                 {4.25, 4.25, 0, -0.02, 2.5, R::Consistent},
                                 " 4.25",
                                 " 4.25",
                                 " 2.33",
                                 " 2.5"}),
    testing::RowName());

TEST(SuperelevationAdjust, NoRelationGivesTheMessage) {
  // All numbers here are usable; the missing relation alone brings the message.
  const auto outcome = SuperelevationAdjust({4.25, 4.25, 0.5, 0.02, 2.5, GradientRelation::None});
  ASSERT_TRUE(std::holds_alternative<CalcMessage>(outcome));
  EXPECT_EQ(std::get<CalcMessage>(outcome).text, "请选择涵底纵坡与超高的关系，设计：Tavrel");
}

TEST(SuperelevationAdjust, ReadsTheHeightsOnlyWithARelation) {
  std::string asked;
  // Records each field name asked for and answers 1.0 to all, so only which fields are read, and
  // in what order, is under test.
  auto read = [&](std::string_view name) {
    asked += std::string(name) + ";";
    return 1.0;
  };
  ReadSuperelevationInputs(read, GradientRelation::None);
  // Without a relation only the two half-widths are read, so the other three fields cannot affect
  // that press.
  EXPECT_EQ(asked, "BS;BX;");
  asked.clear();
  ReadSuperelevationInputs(read, GradientRelation::Opposite);
  EXPECT_EQ(asked, "BS;BX;wideningWidth;superelevation;lowEdgeHeight;");
}

}  // namespace
}  // namespace velmora
