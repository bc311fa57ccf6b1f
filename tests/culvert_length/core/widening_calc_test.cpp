/*
 * Checks WideningCalc, which interpolates a widening width from the stations of zero and full
 * widening, the culvert station and the full width, or refuses with the station message. Widths
 * are compared as exact doubles, and one test also checks the text the window shows for the
 * defaults.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "culvert_length/core/widening_calc.h"
#include "numeric/format_number_text.h"
#include "support/row_name.h"

namespace velmora {
namespace {

// valid selects which variant alternative the row expects; width is compared with EXPECT_EQ, so it
// must be the exact double.
struct WideningCase {
  const char* name;
  WideningInputs in;
  bool valid;
  double width;  // when valid
};

void PrintTo(const WideningCase& row, std::ostream* out) { *out << row.name; }

class WideningCalcTable : public ::testing::TestWithParam<WideningCase> {};

TEST_P(WideningCalcTable, InterpolatesOrRefuses) {
  const WideningCase& row = GetParam();
  const auto outcome = WideningCalc(row.in);
  if (!row.valid) {
    ASSERT_TRUE(std::holds_alternative<CalcMessage>(outcome));
    EXPECT_EQ(std::get<CalcMessage>(outcome).text, "请正确输入涵洞桩号，设计：Tavrel");
    return;
  }
  ASSERT_TRUE(std::holds_alternative<WideningResults>(outcome));
  EXPECT_EQ(std::get<WideningResults>(outcome).wideningWidth, row.width);
}

// Stations may rise or fall: 2 × 5 / 10 = 1 either way. The culvert station must lie strictly
// between the two; on either end, beyond them, or with equal stations, the message comes back.
INSTANTIATE_TEST_SUITE_P(
    Stations, WideningCalcTable,
    ::testing::Values(
        // 1.5 × 38.889 / 88.009 in double arithmetic (python3); in exact decimals it is
        // 0.662812894135827…: 15038.889 has no exact binary form and the differences cancel.
        WideningCase{"defaults", {15038.889, 14950.88, 15000, 1.5}, true, 0.6628128941358136},
        WideningCase{"rising_stations", {100, 110, 105, 2}, true, 1},
        WideningCase{"falling_stations", {110, 100, 105, 2}, true, 1},
        // 2 × 9.99 / 10 by hand is 1.998; in double arithmetic (python3) 109.99 − 100 is a hair
        // below 9.99.
        WideningCase{"near_full_widening", {100, 110, 109.99, 2}, true, 1.9979999999999989},
        WideningCase{"at_full_station", {15038.889, 14950.88, 14950.88, 1.5}, false, 0},
        WideningCase{"at_zero_station", {15038.889, 14950.88, 15038.889, 1.5}, false, 0},
        WideningCase{"outside", {15038.889, 14950.88, 16000, 1.5}, false, 0},
        WideningCase{"equal_stations", {100, 100, 100, 1.5}, false, 0}),
    testing::RowName());

// 0.75 is half the full width 1.5; the text shows 15 significant digits behind a leading space, as
// the widening field does.
TEST(WideningCalc, DefaultWideningIsJustUnderHalfTheFullWidth) {
  const double width =
      std::get<WideningResults>(WideningCalc({15038.889, 14950.88, 15000, 1.5})).wideningWidth;
  EXPECT_LT(width, 0.75);
  EXPECT_GT(width, 0.6);
  EXPECT_EQ(FormatNumberText(width), " 0.662812894135814");
}

}  // namespace
}  // namespace velmora
