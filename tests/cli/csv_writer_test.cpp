/*
 * Writes records through CsvWriter into an OutputBuffer over a string stream and compares the
 * exact text. A round-trip test then reads that text back with CsvReader. Write calls Flush before
 * taking the stream's text, so the whole output is in the stream when it is compared. The bom flag
 * decides whether the BOM bytes come first, and ending sets the line terminator after each record.
 */
#include "cli/csv_writer.h"
#include "support/row_name.h"

#include <gtest/gtest.h>

#include <ostream>
#include <sstream>
#include <string>
#include <vector>

namespace velmora {
namespace {

// Writes each record in order, flushes, and returns everything that reached the stream.
std::string Write(const std::vector<std::vector<std::string_view>>& records, LineEnding ending,
                  bool bom) {
  std::ostringstream out;
  OutputBuffer buffer(out);
  CsvWriter writer(buffer, ending, bom);
  for (const auto& record : records) writer.WriteRecord(record);
  buffer.Flush();
  return out.str();
}

struct WriteCase {
  const char* name;
  std::vector<std::vector<std::string_view>> records;
  LineEnding ending;
  bool bom;
  std::string text;
};

void PrintTo(const WriteCase& row, std::ostream* out) { *out << row.name; }

class CliCsvWriterCases : public ::testing::TestWithParam<WriteCase> {};

TEST_P(CliCsvWriterCases, QuotesOnlyWhereNeeded) {
  const WriteCase& c = GetParam();
  EXPECT_EQ(Write(c.records, c.ending, c.bom), c.text);
}

// A cell is quoted only when it holds a comma, a quote or a line break; spaces alone do not force
// it. A record of one empty cell becomes "" so it is not read back as a skipped empty line. BOM
// bytes opening the first cell are quoted when no BOM is written, but the same bytes in a later
// cell stay plain.
INSTANTIATE_TEST_SUITE_P(
    Records, CliCsvWriterCases,
    ::testing::Values(WriteCase{"plain_lf",
                                {{"a", "b"}, {"K15+000", "2.5"}},
                                LineEnding::Lf,
                                false,
                                "a,b\nK15+000,2.5\n"},
                      WriteCase{"crlf_and_bom",
                                {{"a"}, {"1"}},
                                LineEnding::CrLf,
                                true,
                                "\xEF\xBB\xBF"
                                "a\r\n1\r\n"},
                      WriteCase{"comma_quote_and_line_breaks",
                                {{"a, b", "say \"hi\"", "x\ny", "x\ry", " plain "}},
                                LineEnding::Lf,
                                false,
                                "\"a, b\",\"say \"\"hi\"\"\",\"x\ny\",\"x\ry\", plain \n"},
                      WriteCase{"one_empty_cell_is_not_an_empty_line",
                                {{"a"}, {""}},
                                LineEnding::Lf,
                                false,
                                "a\n\"\"\n"},
                      WriteCase{"leading_bom_bytes_quoted_without_a_bom",
                                {{"\xEF\xBB\xBF"
                                  "a",
                                  "\xEF\xBB\xBF"
                                  "b"}},
                                LineEnding::Lf,
                                false,
                                "\"\xEF\xBB\xBF"
                                "a\",\xEF\xBB\xBF"
                                "b\n"}),
    testing::RowName());

// The records include an empty cell, a one-empty-cell record, CR LF inside a cell, invalid UTF-8
// and quotes. Each must read back cell for cell, with and without a BOM.
TEST(CliCsvWriter, WhatItWritesReadsBackCellForCell) {
  const std::vector<std::vector<std::string_view>> records{
      {"No", "note", ""},         {"1", "\"quoted\", with comma", "line\r\nbreak"}, {""}, {"", ""},
      {"\xFF\xC3", "\"", "\"\""},
  };
  for (const bool bom : {false, true}) {
    const std::string text = Write(records, LineEnding::CrLf, bom);
    CsvReader reader(text);
    CsvRecord record;
    std::vector<std::vector<std::string>> back;
    while (reader.Next(record)) back.emplace_back(record.cells.begin(), record.cells.end());
    // Asserted rather than expected, so the indexing below never runs past back.
    ASSERT_EQ(back.size(), records.size());
    for (std::size_t i = 0; i < records.size(); ++i) {
      EXPECT_EQ(back[i], std::vector<std::string>(records[i].begin(), records[i].end())) << i;
    }
    // The reader sees a BOM exactly when the writer was asked for one.
    EXPECT_EQ(reader.hasBom(), bom);
  }
}

}  // namespace
}  // namespace velmora
