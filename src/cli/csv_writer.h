#pragma once

#include <span>
#include <string>
#include <string_view>

#include "cli/csv_reader.h"
#include "cli/output_buffer.h"

namespace velmora {

// Writes records as CSV that CsvReader reads back cell for cell: a cell holding a comma, a quote,
// CR or LF is quoted with its quotes doubled; a record of one empty cell is written as "" so
// that it is not an empty line; with no byte order mark, a first cell that starts with one is
// quoted so that it keeps it.
class CsvWriter {
public:
  CsvWriter(OutputBuffer& out, LineEnding lineEnding, bool byteOrderMark);

  void WriteRecord(std::span<const std::string_view> cells);

  // Writes a record that starts with the cells of an input record, copied as they stand
  // (`recordText`, a CsvRecord's text: valid CSV already), followed by `moreCells`.
  void WriteRecordAfter(std::string_view recordText, std::span<const std::string_view> moreCells);

private:
  void WriteCell(std::string_view cell);

  OutputBuffer& out_;
  std::string_view lineEnd_;
  std::string quoted_;  // a quoted cell being built, reused
  bool firstCell_ = true;
};

// Appends one cell as CsvWriter writes it (quoted only when it holds a comma, a quote, CR or LF).
void AppendCsvCell(std::string& out, std::string_view cell);

}  // namespace velmora
