#include <gtest/gtest.h>

#include <string>

#include "culvert_length/core/widening_calc.h"
#include "numeric/format_number_text.h"

namespace velmora {
namespace {

struct WideningCase {
  const char* name;
  WideningInputs in;
  bool valid;
  double width;  // when valid
};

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

INSTANTIATE_TEST_SUITE_P(
    Stations, WideningCalcTable,
    ::testing::Values(
        WideningCase{"defaults",
                     {15038.889, 14950.88, 15000, 1.5},
                     true,
                     (1.5 * (15000 - 15038.889)) / (14950.88 - 15038.889)},
        WideningCase{"rising_stations", {100, 110, 105, 2}, true, 1},
        WideningCase{"falling_stations", {110, 100, 105, 2}, true, 1},
        WideningCase{
            "near_full_widening", {100, 110, 109.99, 2}, true, (2 * (109.99 - 100)) / (110 - 100)},
        WideningCase{"at_full_station", {15038.889, 14950.88, 14950.88, 1.5}, false, 0},
        WideningCase{"at_zero_station", {15038.889, 14950.88, 15038.889, 1.5}, false, 0},
        WideningCase{"outside", {15038.889, 14950.88, 16000, 1.5}, false, 0},
        WideningCase{"equal_stations", {100, 100, 100, 1.5}, false, 0}),
    [](const auto& row) { return std::string(row.param.name); });

TEST(WideningCalc, DefaultWideningIsJustUnderHalfTheFullWidth) {
  const double width =
      std::get<WideningResults>(WideningCalc({15038.889, 14950.88, 15000, 1.5})).wideningWidth;
  EXPECT_LT(width, 0.75);
  EXPECT_GT(width, 0.6);
  EXPECT_EQ(FormatNumberText(width), " 0.662812894135814");
}

}  // namespace
}  // namespace velmora
