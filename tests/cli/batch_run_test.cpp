/*
 * Tests RunBatch, which reads a CSV table given as text, runs one calculator on each data row,
 * writes the table back as CSV or JSON with result columns and a message column, and returns a
 * BatchSummary that counts rows, rows with a message and known columns. Most expected tables are
 * literal text. The wing-wall and cone-slope numbers instead come from the core calculations fed
 * each field's default text, so those cases check how the batch layer reads, places and formats
 * values rather than the formulas. Malformed input throws BatchInputError carrying a line number.
 * The last test runs the example printed by HelpText through RunBatch and compares the result with
 * the output the help shows.
 */
#include "cli/batch_run.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <ostream>
#include <sstream>
#include <string>

#include "cli/cli_options.h"
#include "cone_slope/core/cone_slope_calc.h"
#include "numeric/format_number_text.h"
#include "numeric/parse_leading_number.h"
#include "support/row_name.h"
#include "wing_wall/core/wing_wall_calc.h"

namespace velmora {
namespace {

using C = Calculator;

// Pairs what RunBatch returns with what it wrote, so one case can check both the summary counts
// and the exact text.
struct TableRun {
  BatchSummary summary;
  std::string text;
};

// Each call writes into a fresh ostringstream, and the text is taken only after RunBatch has
// returned. CSV is the default because most cases compare CSV tables.
TableRun RunText(Calculator calculator, std::string_view input,
                 OutputFormat format = OutputFormat::Csv) {
  std::ostringstream out;
  TableRun run;
  run.summary = RunBatch(calculator, format, input, out);
  run.text = out.str();
  return run;
}

// A result as the tool writes it: FormatNumberText without the leading blank.
std::string Shown(double value) {
  const std::string text = FormatNumberText(value);
  return text.front() == ' ' ? text.substr(1) : text;
}

// The core's answer for a window left at its default texts, with the given choices.
template <std::size_t N>
auto DefaultReader(const std::array<InputField, N>& fields) {
  // The lambda keeps a reference to the array, so it is only ever passed the namespace-scope field
  // tables, which outlive the call. It looks a name up in the array's order and parses the first
  // match's default text with ParseLeadingNumber, which is how a window left at its defaults would
  // read.
  return [&fields](std::string_view name) {
    for (const InputField& field : fields) {
      if (field.name == name) return ParseLeadingNumber(field.defaultText);
    }
    // A field the reader is asked for but the table lacks records a non-fatal failure naming it,
    // and it reads 0 so the calculation can still finish.
    ADD_FAILURE() << name;
    return 0.0;
  };
}

// The three cells come out in the order wallBodyVolume, foundationVolume, topFaceArea and are
// joined by commas, matching the result header the wing-wall cases expect.
std::string WingWallCells(WingWallSide side, EndWallType endWall, PortalType portal) {
  const WingWallResults r =
      WingWallCalc(ReadWingWallInputs(DefaultReader(kWingWallFields), side, endWall, portal));
  return Shown(r.wallBodyVolume) + "," + Shown(r.foundationVolume) + "," + Shown(r.topFaceArea);
}

// The four cone-slope cells follow the result header order fillVolume, pitchingVolume,
// foundationVolume, surfaceArea. Only hasGradeChange differs from the defaults.
std::string ConeSlopeCells(bool hasGradeChange) {
  const ConeSlopeResults r =
      ConeSlopeCalc(ReadConeSlopeInputs(DefaultReader(kConeSlopeFields), hasGradeChange));
  return Shown(r.fillVolume) + "," + Shown(r.pitchingVolume) + "," + Shown(r.foundationVolume) +
         "," + Shown(r.surfaceArea);
}

// The culvert at the window's defaults: case A, (4.25 + 1.5 × 1) / (1 ± 1.5 × 0.05).
constexpr const char* kDefaultLengths = "5.34883720930233,6.21621621621622";
// The message a culvert-length row gets when it has a nonzero skewAngle and no portal alignment;
// in that case both length cells are left empty.
constexpr const char* kPortalMessage = "请选择洞口类型，设计：Tavrel";

// rowsWithMessage is the count the summary must report: rows whose message cell is filled, whether
// by a calculation fault, an unrecognised choice or a ragged row.
struct TableCase {
  const char* name;
  Calculator calculator;
  std::string input;
  std::string output;
  std::size_t rowsWithMessage;
};

// gtest prints a parameter with this function, so failure output names the case instead of dumping
// the struct's bytes.
void PrintTo(const TableCase& row, std::ostream* out) { *out << row.name; }

class CliBatchTables : public ::testing::TestWithParam<TableCase> {};

// The whole output is compared byte for byte, so line endings, quoting and column order are all
// checked along with the numbers.
TEST_P(CliBatchTables, WritesTheExactTable) {
  const TableCase& c = GetParam();
  const TableRun run = RunText(c.calculator, c.input);
  EXPECT_EQ(run.text, c.output);
  EXPECT_EQ(run.summary.rowsWithMessage, c.rowsWithMessage);
}

// The wing-wall results for a row without any choice columns. The choice_names_and_codes case
// shows that Forward, 1, 1 gives the same three cells.
const std::string kWingWallDefaults = "14.5796689186249,4.11971349657054,4.96841514440898";

// The culvert-length results LS, LX and message are appended after the input columns; columns of
// the same names already in the header are dropped from their places and rewritten at the end.
// Every row reuses the header's line end. A cell that overflows when read gives Overflow only if
// the chosen case actually reads that field.
INSTANTIATE_TEST_SUITE_P(
    CulvertLength, CliBatchTables,
    ::testing::Values(
        TableCase{"default_only_row", C::CulvertLength, "No\n1\n",
                  std::string("No,LS,LX,message\n1,") + kDefaultLengths + ",\n", 0},
        TableCase{"pass_through_columns", C::CulvertLength,
                  "No,station,BS,note\n7,K15+000,4.25,\"left, \"\"old\"\" ditch\"\n",
                  std::string("No,station,BS,note,LS,LX,message\n7,K15+000,4.25,"
                              "\"left, \"\"old\"\" ditch\",") +
                      kDefaultLengths + ",\n",
                  0},
        // A row goes out as it came in, quotes and line breaks included, when no input column
        // is replaced; otherwise cell by cell, quoted where needed.
        TableCase{
            "rows_copied_as_written", C::CulvertLength, "No,note\r\n\"1\",\"a\nb\"\r\n",
            std::string("No,note,LS,LX,message\r\n\"1\",\"a\nb\",") + kDefaultLengths + ",\r\n", 0},
        TableCase{"rows_rewritten_when_a_column_is_replaced", C::CulvertLength,
                  "No,note,LS\r\n\"1\",\"a\nb\",x\r\n",
                  std::string("No,note,LS,LX,message\r\n1,\"a\nb\",") + kDefaultLengths + ",\r\n",
                  0},
        TableCase{"cells_read_like_fields", C::CulvertLength,
                  "BS,HS,skewAngle\n 4 .25m,2.5abc,0.0\n",
                  std::string("BS,HS,skewAngle,LS,LX,message\n 4 .25m,2.5abc,0.0,") +
                      kDefaultLengths + ",\n",
                  0},
        TableCase{"message_row_clears_the_lengths", C::CulvertLength, "No,skewAngle\n3,30\n",
                  std::string("No,skewAngle,LS,LX,message\n3,30,,,") + kPortalMessage + "\n", 1},
        TableCase{"division_by_zero", C::CulvertLength, "mLower,i0\n2,0.5\n",
                  "mLower,i0,LS,LX,message\n2,0.5,,,DivisionByZero\n", 1},
        TableCase{"zero_over_zero_is_overflow", C::CulvertLength,
                  "mLower,i0,BX,HS,hx\n2,0.5,0,1,1\n",
                  "mLower,i0,BX,HS,hx,LS,LX,message\n2,0.5,0,1,1,,,Overflow\n", 1},
        TableCase{"read_cell_beyond_range", C::CulvertLength, "BS\n1e400\n",
                  "BS,LS,LX,message\n1e400,,,Overflow\n", 1},
        // Case A with the cap stone on the slope line reads neither HX, b nor t, a.
        TableCase{"unread_cells_beyond_range", C::CulvertLength,
                  "HX,b,t,a\n1e400,1e400,1e400,1e400\n",
                  std::string("HX,b,t,a,LS,LX,message\n1e400,1e400,1e400,1e400,") +
                      kDefaultLengths + ",\n",
                  0},
        TableCase{"cap_stone_off_the_slope_line_reads_t", C::CulvertLength,
                  "capStoneOnSlopeLine,t\nfalse,1e400\n0,0.5\nFALSE,0.5\n",
                  "capStoneOnSlopeLine,t,LS,LX,message\n"
                  "false,1e400,,,Overflow\n"
                  "0,0.5,4.93023255813953,5.72972972972973,\n"
                  "FALSE,0.5,4.93023255813953,5.72972972972973,\n",
                  1},
        // Case D reads neither t nor a, whatever the cap stone.
        TableCase{"no_portal_type_reads_no_allowance", C::CulvertLength,
                  "skewAngle,capStoneOnSlopeLine,t\n30,0,1e400\n",
                  std::string("skewAngle,capStoneOnSlopeLine,t,LS,LX,message\n30,0,1e400,,,") +
                      kPortalMessage + "\n",
                  1},
        TableCase{
            "portal_alignment_names_and_codes", C::CulvertLength,
            "skewAngle,portalAlignment,b\n30,1,1e400\n30,Parallel,1e400\n30, parallel ,1e400\n"
            "30,2,3\n30,skewed,3\n30,,3\n0,,3\n",
            std::string("skewAngle,portalAlignment,b,LS,LX,message\n"
                        "30,1,1e400,6.11035576196756,7.26904593748344,\n"
                        "30,Parallel,1e400,6.11035576196756,7.26904593748344,\n"
                        "30, parallel ,1e400,6.11035576196756,7.26904593748344,\n"
                        "30,2,3,5.31335283731945,6.3209095118377,\n"
                        "30,skewed,3,5.31335283731945,6.3209095118377,\n"
                        "30,,3,,,") +
                kPortalMessage + "\n0,,3," + kDefaultLengths + ",\n",
            1},
        TableCase{
            "unrecognised_choices", C::CulvertLength,
            "portalAlignment,capStoneOnSlopeLine\n3,true\n1,yes\n",
            "portalAlignment,capStoneOnSlopeLine,LS,LX,message\n"
            "3,true,,,\"portalAlignment: unrecognised value \"\"3\"\" (takes 0, 1, 2, None, "
            "Parallel, Skewed, 平行 or 斜交)\"\n"
            "1,yes,,,\"capStoneOnSlopeLine: unrecognised value \"\"yes\"\" (takes true, false, "
            "1, 0, 是 or 否)\"\n",
            2},
        TableCase{"result_columns_of_an_earlier_run_are_replaced", C::CulvertLength,
                  "No,LS,LX,message\n1,9,9,old\n",
                  std::string("No,LS,LX,message\n1,") + kDefaultLengths + ",\n", 0},
        TableCase{"header_only", C::CulvertLength, "No,BS\n", "No,BS,LS,LX,message\n", 0},
        TableCase{"header_without_line_end_gets_crlf", C::CulvertLength, "No",
                  "No,LS,LX,message\r\n", 0},
        TableCase{"bom_and_crlf_kept", C::CulvertLength, "\xEF\xBB\xBFNo\r\n1\r\n",
                  std::string("\xEF\xBB\xBFNo,LS,LX,message\r\n1,") + kDefaultLengths + ",\r\n", 0},
        TableCase{"header_names_with_blanks", C::CulvertLength,
                  " skewAngle ,\tportalAlignment\n30,1\n",
                  " skewAngle ,\tportalAlignment,LS,LX,message\n30,1,6.11035576196756,"
                  "7.26904593748344,\n",
                  0},
        TableCase{"names_are_case_sensitive", C::CulvertLength, "bs,SKEWANGLE\n100,30\n",
                  std::string("bs,SKEWANGLE,LS,LX,message\n100,30,") + kDefaultLengths + ",\n", 0},
        TableCase{"ragged_rows", C::CulvertLength,
                  "No,BS,note\n1,4.25\n2,4.25,x,,\n3,4.25,x,\"a,b\",c\n",
                  std::string("No,BS,note,LS,LX,message\n"
                              "1,4.25,,,,\"row has 2 cells, the header has 3\"\n"
                              "2,4.25,x,") +
                      kDefaultLengths +
                      ",\n"
                      "3,4.25,x,,,\"row has 5 cells, the header has 3; extra cells: "
                      "\"\"a,b\"\",c\"\n",
                  2},
        TableCase{"invalid_utf8_passes_through", C::CulvertLength, "note\n\xFF\xC3(\n",
                  std::string("note,LS,LX,message\n\xFF\xC3(,") + kDefaultLengths + ",\n", 0}),
    testing::RowName());

// Widening adds one result column. The defaults' worked number, 1.5 × (15000 − 15038.889) /
// (14950.88 − 15038.889) = 0.662812894135814, comes out the same when the two stations are given
// in either order.
INSTANTIATE_TEST_SUITE_P(
    Widening, CliBatchTables,
    ::testing::Values(
        // (1.5 × (15000 − 15038.889)) / (14950.88 − 15038.889)
        TableCase{"default_only_row", C::Widening, "No\n1\n",
                  "No,wideningWidth,message\n1,0.662812894135814,\n", 0},
        TableCase{"stations_either_way", C::Widening,
                  "zeroWideningStation,fullWideningStation,culvertStation,fullWideningWidth\n"
                  "100,110,105,2\n110,100,105,2\n",
                  "zeroWideningStation,fullWideningStation,culvertStation,fullWideningWidth,"
                  "wideningWidth,message\n100,110,105,2,1,\n110,100,105,2,1,\n",
                  0},
        TableCase{"culvert_at_a_station_gives_no_number", C::Widening,
                  "station,culvertStation\nK14+950.88,14950.88\n",
                  "station,culvertStation,wideningWidth,message\n"
                  "K14+950.88,14950.88,,请正确输入涵洞桩号，设计：Tavrel\n",
                  1},
        TableCase{"overflowing_cell", C::Widening, "fullWideningWidth\n&H100000000\n",
                  "fullWideningWidth,wideningWidth,message\n&H100000000,,Overflow\n", 1}),
    testing::RowName());

// Relations are accepted by code or by name in any letter case. In the last case the earlier
// message column is moved behind the four new result columns, and wideningWidth stays in its place
// as an input.
INSTANTIATE_TEST_SUITE_P(
    Superelevation, CliBatchTables,
    ::testing::Values(
        // No relation chosen: the message, and the other three fields are not read.
        TableCase{"default_only_row", C::Superelevation, "No,wideningWidth\n1,1e400\n",
                  "No,wideningWidth,newBS,newBX,newHS,newHX,message\n"
                  "1,1e400,,,,,请选择涵底纵坡与超高的关系，设计：Tavrel\n",
                  1},
        TableCase{"relations_by_code_and_name", C::Superelevation,
                  "gradientRelation,wideningWidth\n1,0\nConsistent,0.5\nopposite,0.5\n2,1e400\n",
                  "gradientRelation,wideningWidth,newBS,newBX,newHS,newHX,message\n"
                  "1,0,4.25,4.25,2.67,2.5,\n"
                  "Consistent,0.5,4.25,4.75,2.67,2.49,\n"
                  "opposite,0.5,4.75,4.25,2.49,2.67,\n"
                  "2,1e400,,,,,Overflow\n",
                  1},
        TableCase{"a_widening_run_feeds_the_adjustment", C::Superelevation,
                  "No,wideningWidth,message,gradientRelation\n1,0.5,,1\n",
                  "No,wideningWidth,gradientRelation,newBS,newBX,newHS,newHX,message\n"
                  "1,0.5,1,4.25,4.75,2.67,2.49,\n",
                  0}),
    testing::RowName());

// Unlike culvert length, a missing wing-wall choice still gives numbers, computed with that choice
// at None, alongside the message. wingWallSide accepts only names, so the code 1 is rejected.
INSTANTIATE_TEST_SUITE_P(
    WingWall, CliBatchTables,
    ::testing::Values(
        TableCase{"default_only_row", C::WingWall, "No\n1\n",
                  "No,wallBodyVolume,foundationVolume,topFaceArea,message\n1," + kWingWallDefaults +
                      ",\n",
                  0},
        TableCase{
            "choice_names_and_codes", C::WingWall,
            "wingWallSide,endWallType,portalType\nreverse,Sloped,Skewed\nReverse,2,2\n"
            "Forward,1,1\n",
            "wingWallSide,endWallType,portalType,wallBodyVolume,foundationVolume,"
            "topFaceArea,message\nreverse,Sloped,Skewed," +
                WingWallCells(WingWallSide::Reverse, EndWallType::Sloped, PortalType::Skewed) +
                ",\nReverse,2,2," +
                WingWallCells(WingWallSide::Reverse, EndWallType::Sloped, PortalType::Skewed) +
                ",\nForward,1,1," + kWingWallDefaults + ",\n",
            0},
        // A missing choice: the numbers and the message.
        TableCase{"missing_choices_give_numbers_and_message", C::WingWall,
                  "endWallType,portalType\nNone,Square\nStepped,0\n",
                  "endWallType,portalType,wallBodyVolume,foundationVolume,topFaceArea,message\n"
                  "None,Square," +
                      WingWallCells(WingWallSide::Forward, EndWallType::None, PortalType::Square) +
                      ",请选择洞口翼墙类型，设计：Tavrel\nStepped,0," +
                      WingWallCells(WingWallSide::Forward, EndWallType::Stepped, PortalType::None) +
                      ",请选择洞口正做与斜做类型，设计：Tavrel\n",
                  2},
        TableCase{
            "wing_wall_side_has_no_code", C::WingWall, "wingWallSide\n1\n",
            "wingWallSide,wallBodyVolume,foundationVolume,topFaceArea,message\n"
            "1,,,,\"wingWallSide: unrecognised value \"\"1\"\" (takes Forward, Reverse, 正翼墙 or "
            "反翼墙)\"\n",
            1},
        TableCase{"fault_leaves_no_numbers", C::WingWall, "m\n0\n",
                  "m,wallBodyVolume,foundationVolume,topFaceArea,message\n0,,,,DivisionByZero\n",
                  1}),
    testing::RowName());

// m1 belongs to the lower stage and is read only when hasGradeChange is true: 1e400 overflows on
// the true row but not on the false row. An empty m1 reads 0 and gives DivisionByZero.
INSTANTIATE_TEST_SUITE_P(
    ConeSlope, CliBatchTables,
    ::testing::Values(
        TableCase{"default_only_row", C::ConeSlope, "No\n1\n",
                  "No,fillVolume,pitchingVolume,foundationVolume,surfaceArea,message\n"
                  "1,5.96658689998758,4.63628829376243,1.389777756507,13.8536429654334,\n",
                  0},
        // One stage reads no lower-stage field.
        TableCase{"lower_stage_read_only_with_a_grade_change", C::ConeSlope,
                  "hasGradeChange,m1\nfalse,1e400\ntrue,1e400\nTRUE,1.75\n1,\n",
                  "hasGradeChange,m1,fillVolume,pitchingVolume,foundationVolume,surfaceArea,"
                  "message\nfalse,1e400," +
                      ConeSlopeCells(false) + ",\ntrue,1e400,,,,,Overflow\nTRUE,1.75," +
                      ConeSlopeCells(true) + ",\n1,,,,,,DivisionByZero\n",
                  2},
        TableCase{"unrecognised_grade_change", C::ConeSlope, "hasGradeChange\nyes\n",
                  "hasGradeChange,fillVolume,pitchingVolume,foundationVolume,surfaceArea,message\n"
                  "yes,,,,,\"hasGradeChange: unrecognised value \"\"yes\"\" (takes true, false, 1, "
                  "0, 是 or 否)\"\n",
                  1}),
    testing::RowName());

// Pins one core number from a literal, so a change in the two-stage core shows up here rather than
// moving both sides of the table case above together.
TEST(CliBatchRun, TwoStageConeSlopeFillAsItsCoreGivesIt) {
  EXPECT_TRUE(ConeSlopeCells(true).starts_with("39.8132690997768,"));
}

TEST(CliBatchRun, JsonOutput) {
  const TableRun run =
      RunText(C::CulvertLength,
              "\xEF\xBB\xBFNo,note,skewAngle\r\n1,\"say \"\"hi\"\"\r\n\tnow\",0\r\n"
              "2,\xFF,30\r\n",
              OutputFormat::Json);
  EXPECT_EQ(run.text,
            "[\n"
            "{\"No\":\"1\",\"note\":\"say \\\"hi\\\"\\r\\n\\tnow\",\"skewAngle\":\"0\","
            "\"LS\":\"5.34883720930233\",\"LX\":\"6.21621621621622\",\"message\":\"\"},\n"
            "{\"No\":\"2\",\"note\":\"\\ufffd\",\"skewAngle\":\"30\",\"LS\":\"\",\"LX\":\"\","
            "\"message\":\"请选择洞口类型，设计：Tavrel\"}\n"
            "]\n");
  // rows counts data rows only, not the header.
  EXPECT_EQ(run.summary.rows, 2u);
  EXPECT_EQ(run.summary.rowsWithMessage, 1u);
}

TEST(CliBatchRun, JsonHeaderOnlyIsAnEmptyArray) {
  // With no data rows the array closes on the same line.
  EXPECT_EQ(RunText(C::WingWall, "No,a\n", OutputFormat::Json).text, "[]\n");
}

// Three of No, a, H, portalType and LS are wing-wall inputs. LS is a culvert-length result, and BS
// is not a wing-wall input, so the second table counts none.
TEST(CliBatchRun, KnownColumnsAreCounted) {
  EXPECT_EQ(RunText(C::WingWall, "No,a,H,portalType,LS\n").summary.knownColumns, 3u);
  EXPECT_EQ(RunText(C::WingWall, "No,BS\n").summary.knownColumns, 0u);
}

// line is the line the fault is reported at, counting from 1, and 0 when the input has no line to
// blame.
struct InputErrorCase {
  const char* name;
  std::string input;
  std::size_t line;
  std::string message;
};

void PrintTo(const InputErrorCase& row, std::ostream* out) { *out << row.name; }

class CliBatchInputErrors : public ::testing::TestWithParam<InputErrorCase> {};

TEST_P(CliBatchInputErrors, Throw) {
  const InputErrorCase& c = GetParam();
  std::ostringstream out;
  // The matcher checks both the line and the exact message text of the thrown BatchInputError.
  EXPECT_THAT(
      [&] { RunBatch(C::CulvertLength, OutputFormat::Csv, c.input, out); },
      ::testing::Throws<BatchInputError>(::testing::AllOf(
          ::testing::Property("line", &BatchInputError::line, c.line),
          ::testing::Property("what", &BatchInputError::what, ::testing::StrEq(c.message)))));
}

INSTANTIATE_TEST_SUITE_P(
    Inputs, CliBatchInputErrors,
    ::testing::Values(InputErrorCase{"empty", "", 0, "no header row: the input is empty"},
                      InputErrorCase{"bom_and_blank_lines_only", "\xEF\xBB\xBF\r\n\n", 0,
                                     "no header row: the input is empty"},
                      InputErrorCase{"input_column_twice", "\nBS,No,BS\n", 2,
                                     "the header names the input column BS twice"},
                      InputErrorCase{"choice_column_twice", "portalAlignment, portalAlignment\n", 1,
                                     "the header names the input column portalAlignment twice"},
                      InputErrorCase{"unterminated_quote_in_a_row", "No,note\n1,a\n2,\"open\n3,b\n",
                                     3, "unterminated quoted cell"},
                      InputErrorCase{"malformed_header", "No,\"note\"x\n", 1,
                                     "text after the closing quote of a cell"}),
    testing::RowName());

// The example of --help, in either language, run as it stands there: the lines under a command
// up to the blank line are what it shows, two blanks in.
TEST(CliHelpText, ExampleIsWhatTheToolWrites) {
  // The same example must hold in both help languages.
  for (const Language language : {Language::En, Language::Zh}) {
    SCOPED_TRACE(language == Language::Zh ? "zh" : "en");
    const std::string help = HelpText(language);
    // Finds the command line "  $ command", then gathers the lines after it up to the first blank
    // line. Each gathered line must start with two blanks, which are cut off. If the prompt is
    // missing, a failure is recorded and the text is empty.
    const auto shown = [&](std::string_view command) {
      const std::string prompt = "\n  $ " + std::string(command) + "\n";
      std::size_t line = help.find(prompt);
      EXPECT_NE(line, std::string::npos) << command;
      std::string text;
      if (line == std::string::npos) return text;
      // The loop ends at the end of the help or at a line that is empty, that is, where help[line]
      // is already the newline.
      for (line += prompt.size(); line < help.size() && help[line] != '\n';) {
        const std::size_t next = help.find('\n', line) + 1;
        EXPECT_EQ(help.substr(line, 2), "  ") << help.substr(line, next - line);
        text += help.substr(line + 2, next - line - 2);
        line = next;
      }
      return text;
    };
    const std::string input = shown("cat culverts.csv");
    ASSERT_FALSE(input.empty());
    // The help's input table run through culvert length must give exactly the help's output table.
    // One of its rows carries a message, so the exit status the help prints is 1.
    const TableRun run = RunText(C::CulvertLength, input);
    EXPECT_EQ(run.text, shown("cat lengths.csv"));
    EXPECT_EQ(run.summary.rowsWithMessage, 1u);
    EXPECT_EQ(shown("velmora-calc culvert-length culverts.csv -o lengths.csv; echo $?"), "1\n");
  }
}

}  // namespace
}  // namespace velmora
