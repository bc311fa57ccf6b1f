/*
 * Runs CsvReader over literal texts and checks the records it yields, whether it reports a BOM,
 * the first line ending it reports, the line on which each record starts, and the CsvSyntaxError
 * it throws on bad quoting. One CsvRecord is reused across every Next call, so the helpers copy
 * each record's cells into owned strings before reading the next one. Next returns false once the
 * text is used up, and the loops stop there.
 */
#include "cli/csv_reader.h"
#include "support/row_name.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace velmora {
namespace {

using Records = std::vector<std::vector<std::string>>;

// Collects every record as a vector of owned strings, ending when Next returns false.
Records ReadAll(CsvReader& reader) {
  Records records;
  CsvRecord record;
  while (reader.Next(record)) records.emplace_back(record.cells.begin(), record.cells.end());
  return records;
}

// Defaults match a plain text: no BOM and LF as the first line ending.
struct ReadCase {
  const char* name;
  std::string text;
  Records records;
  bool bom = false;
  LineEnding lineEnding = LineEnding::Lf;
};

void PrintTo(const ReadCase& row, std::ostream* out) { *out << row.name; }

class CliCsvReaderCases : public ::testing::TestWithParam<ReadCase> {};

TEST_P(CliCsvReaderCases, SplitsRecordsAndCells) {
  const ReadCase& c = GetParam();
  CsvReader reader(c.text);
  EXPECT_EQ(ReadAll(reader), c.records);
  EXPECT_EQ(reader.hasBom(), c.bom);
  EXPECT_EQ(reader.firstLineEnding(), c.lineEnding);
}

// The cases set the rules. Empty lines are skipped, but a quoted empty cell is a row. A quote
// inside an unquoted cell is plain text. A lone CR ends a line and counts as CrLf. Text with no
// line end at all reports CrLf. Invalid UTF-8, NUL and BOM bytes after the start are kept as cell
// text.
INSTANTIATE_TEST_SUITE_P(
    Rows, CliCsvReaderCases,
    ::testing::Values(
        ReadCase{"plain", "a,b\n1,2\n", {{"a", "b"}, {"1", "2"}}},
        ReadCase{
            "quoted_comma_and_line_break", "a,b\n\"x, y\nz\",2\n", {{"a", "b"}, {"x, y\nz", "2"}}},
        ReadCase{"doubled_quotes",
                 "\"say \"\"hi\"\"\",\"\"\"\",\"a\"\"\"\n",
                 {{"say \"hi\"", "\"", "a\""}}},
        ReadCase{"bom_and_crlf",
                 "\xEF\xBB\xBF"
                 "a,b\r\n1,2\r\n",
                 {{"a", "b"}, {"1", "2"}},
                 true,
                 LineEnding::CrLf},
        ReadCase{
            "crlf_inside_quotes_is_text", "\"a\r\nb\"\r\n", {{"a\r\nb"}}, false, LineEnding::CrLf},
        ReadCase{"empty_lines_at_the_end", "a\n1\n\n\r\n\n", {{"a"}, {"1"}}},
        ReadCase{"empty_lines_between_rows", "a\n\n\n1\n", {{"a"}, {"1"}}},
        ReadCase{"no_line_end_after_the_last_row", "a,b\n1,2", {{"a", "b"}, {"1", "2"}}},
        ReadCase{"no_line_end_at_all", "a,b", {{"a", "b"}}, false, LineEnding::CrLf},
        ReadCase{"empty_cells", ",\n,,\na,\n", {{"", ""}, {"", "", ""}, {"a", ""}}},
        ReadCase{"quoted_empty_cell_is_a_row", "a\n\"\"\n", {{"a"}, {""}}},
        ReadCase{"quote_inside_a_plain_cell_is_text", "12\"pipe,x\"\n", {{"12\"pipe", "x\""}}},
        ReadCase{"lone_cr_ends_a_line", "a\rb\r", {{"a"}, {"b"}}, false, LineEnding::CrLf},
        ReadCase{"invalid_utf8_is_kept", "\xFF\xFE,\xC3\n", {{"\xFF\xFE", "\xC3"}}},
        ReadCase{"bom_only", "\xEF\xBB\xBF", {}, true, LineEnding::CrLf},
        ReadCase{"bom_not_at_the_start_is_text",
                 "a,\xEF\xBB\xBF"
                 "b\n",
                 {{"a",
                   "\xEF\xBB\xBF"
                   "b"}}},
        ReadCase{"nul_byte_is_text", std::string("a\0b\n", 4), {{std::string("a\0b", 3)}}}),
    testing::RowName());

TEST(CliCsvReader, RecordsKnowTheLineTheyStartOn) {
  CsvReader reader("a\n\"x\ny\"\n\nb\r\n\"p\r\nq\"\nc\n");
  CsvRecord record;
  std::vector<std::size_t> lines;
  while (reader.Next(record)) lines.push_back(record.line);
  EXPECT_EQ(lines, (std::vector<std::size_t>{1, 2, 5, 6, 8}));
}

TEST(CliCsvReader, UnescapedCellsSurviveLaterCellsInTheSameRecord) {
  // Several cells with doubled quotes in one record share the reader's buffer.
  std::string text;
  // Cell i is a quote, i x's, a doubled quote, then the closing quote. It reads as i x's followed
  // by one quote, and "end" is cell 50.
  for (std::size_t i = 0; i < 50; ++i) text.append("\"").append(i, 'x').append("\"\"\",");
  text += "end\n";
  CsvReader reader(text);
  CsvRecord record;
  ASSERT_TRUE(reader.Next(record));
  ASSERT_EQ(record.cells.size(), 51u);
  for (std::size_t i = 0; i < 50; ++i) EXPECT_EQ(record.cells[i], std::string(i, 'x') + "\"");
  EXPECT_EQ(record.cells[50], "end");
}

struct SyntaxCase {
  const char* name;
  std::string text;
  std::size_t line;
  std::string message;
};

void PrintTo(const SyntaxCase& row, std::ostream* out) { *out << row.name; }

class CliCsvSyntaxCases : public ::testing::TestWithParam<SyntaxCase> {};

// Reads until Next throws, then checks the error's line and message.
TEST_P(CliCsvSyntaxCases, NamesTheLine) {
  const SyntaxCase& c = GetParam();
  CsvReader reader(c.text);
  CsvRecord record;
  EXPECT_THAT(
      [&] {
        while (reader.Next(record)) {}
      },
      ::testing::Throws<CsvSyntaxError>(::testing::AllOf(
          ::testing::Property("line", &CsvSyntaxError::line, c.line),
          ::testing::Property("what", &CsvSyntaxError::what, ::testing::StrEq(c.message)))));
}

// For an unclosed quote, the line is where the quoted cell opened (4, after a cell spanning 2 to
// 3). For text after a closing quote, it is the line holding that quote (3 in the last case).
INSTANTIATE_TEST_SUITE_P(
    Errors, CliCsvSyntaxCases,
    ::testing::Values(
        SyntaxCase{"unterminated_quote", "a,b\n1,\"open\n2,3\n", 2, "unterminated quoted cell"},
        SyntaxCase{"unterminated_after_a_multiline_cell", "a\n\"x\ny\"\n\"z\n", 4,
                   "unterminated quoted cell"},
        SyntaxCase{"unterminated_at_the_very_end", "a\n\"", 2, "unterminated quoted cell"},
        SyntaxCase{"text_after_the_closing_quote", "a\n\"x\"y\n", 2,
                   "text after the closing quote of a cell"},
        SyntaxCase{"text_after_a_multiline_cell", "a\n\"x\ny\" z\n", 3,
                   "text after the closing quote of a cell"}),
    testing::RowName());

}  // namespace
}  // namespace velmora
