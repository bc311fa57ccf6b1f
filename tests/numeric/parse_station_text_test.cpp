/*
 * Checks ParseStationText against a table of chainage texts and plain numbers. It also checks that
 * a kilometre count too large for a double raises an overflow ArithmeticFault, and that
 * ReadWideningFieldText reads chainage only for station fields. Each table row is one
 * parameterized case, named through RowName and PrintTo.
 */
#include <gtest/gtest.h>

#include <string>

#include "culvert_length/core/widening_calc.h"
#include "numeric/arithmetic_fault.h"
#include "numeric/parse_leading_number.h"
#include "numeric/parse_station_text.h"
#include "support/row_name.h"

namespace velmora {
namespace {

// One table row: the case name used in the test name, the input text, and the exact double
// expected back.
struct StationReading {
  const char* name;
  std::string text;
  double value;
};

// Makes gtest print a row as its name alone, so failure messages and case names stay short.
void PrintTo(const StationReading& row, std::ostream* out) { *out << row.name; }

class ParseStationTextReads : public ::testing::TestWithParam<StationReading> {};

TEST_P(ParseStationTextReads, Value) {
  const StationReading& row = GetParam();
  // Exact equality with no tolerance: K15+038.889 must give the same double as the literal
  // 15038.889, so the parse may not add 15000 and 38.889 in binary.
  EXPECT_EQ(ParseStationText(row.text), row.value) << "text [" << row.text << "]";
}

// Rows from plain_number on show that text which is not full chainage (no K, no plus, no digits on
// either side, another letter first) falls back to the leading-number rule, where a leading letter
// gives 0.
INSTANTIATE_TEST_SUITE_P(
    Table, ParseStationTextReads,
    ::testing::Values(
        // Chainage: kilometres × 1000 + metres, rounded once like the plain decimal.
        StationReading{"chainage", "K15+038.889", 15038.889},
        StationReading{"lower_case_k", "k15+038.889", 15038.889},
        StationReading{"full_width_plus", "K15＋038.889", 15038.889},
        StationReading{"blanks_around_plus", "K15 + 038.889", 15038.889},
        StationReading{"ideographic_blanks", "K15\u3000+\u3000038.889", 15038.889},
        StationReading{"whole_metres", "K15+038", 15038},
        StationReading{"kilometre_zero", "K0+500", 500},
        StationReading{"trailing_point", "K15+038.", 15038},
        StationReading{"full_width_digits", "Ｋ１５＋０３８．８８９", 15038.889},
        StationReading{"text_after_the_metres", "K15+038.889 左幅", 15038.889},
        StationReading{"metres_past_a_kilometre", "K15+1020.5", 16020.5},
        // The sum in decimal, not 15000 + 0.1 in binary.
        StationReading{"sum_rounds_once", "K0+000.1", 0.1},
        StationReading{"long_fraction", "K123+456.7890123456789", 123456.7890123456789},
        // Not chainage: the leading-number rule, as every field reads.
        StationReading{"plain_number", "15038.889", 15038.889},
        StationReading{"plain_with_plus", "15+038", 15}, StationReading{"k_without_plus", "K15", 0},
        StationReading{"no_metre_digits", "K15+", 0},
        StationReading{"no_kilometre_digits", "K+038", 0},
        StationReading{"other_letter", "DK15+038", 0}, StationReading{"empty", "", 0}),
    testing::RowName());

TEST(ParseStationText, BeyondTheDoubleRangeOverflows) {
  // Four hundred nines as kilometres make a number far past the largest double, about 1.8e308, so
  // the conversion must overflow.
  const std::string huge = "K" + std::string(400, '9') + "+000";
  try {
    ParseStationText(huge);
    // Reached only when no exception was thrown; an exception of another type escapes and fails
    // the test on its own.
    ADD_FAILURE() << "no fault";
  } catch (const ArithmeticFault& fault) {
    EXPECT_EQ(fault.kind(), ArithmeticFault::Kind::Overflow);
  }
}

// Only the widening's three station fields read chainage; its width reads by the leading number.
TEST(ReadWideningFieldText, StationsOnly) {
  for (const char* name : {"zeroWideningStation", "fullWideningStation", "culvertStation"}) {
    EXPECT_EQ(ReadWideningFieldText(name, "K15+038.889"), 15038.889) << name;
  }
  // The width field does not read chainage, and by the leading-number rule a leading K gives no
  // number, so the value is 0.
  EXPECT_EQ(ReadWideningFieldText("fullWideningWidth", "K1+500"), 0);
  EXPECT_EQ(ReadWideningFieldText("fullWideningWidth", "1.5"), 1.5);
}

}  // namespace
}  // namespace velmora
