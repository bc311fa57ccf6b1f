/*
 * Writes records as CSV into an OutputBuffer. CsvWriter remembers whether the next cell is the
 * first of the whole output, so that a first cell that starts with the byte order mark bytes is
 * quoted. AppendCsvCell applies the same quoting rule to a plain string without that check.
 */
#include "cli/csv_writer.h"

#include "cli/csv_bytes.h"

namespace velmora {
namespace {

constexpr std::string_view kBom = "\xEF\xBB\xBF";

bool NeedsQuotes(std::string_view cell) {
  for (const char c : cell) {
    if (csv_bytes::NeedsQuotes(c)) return true;
  }
  return false;
}

void AppendQuoted(std::string& out, std::string_view cell) {
  out.push_back('"');
  // Each quote is copied and then doubled, so a"b becomes "a""b".
  for (std::size_t quote = cell.find('"'); quote != std::string_view::npos;
       quote = cell.find('"')) {
    out.append(cell.substr(0, quote + 1));
    out.push_back('"');
    cell.remove_prefix(quote + 1);
  }
  out.append(cell);
  out.push_back('"');
}

}  // namespace

CsvWriter::CsvWriter(OutputBuffer& out, LineEnding lineEnding, bool byteOrderMark)
    : out_(out), lineEnd_(lineEnding == LineEnding::Lf ? "\n" : "\r\n") {
  if (byteOrderMark) {
    out_.Append(kBom);
    // Once a real mark has been written, no cell can be mistaken for one.
    firstCell_ = false;
  }
}

void CsvWriter::WriteRecord(std::span<const std::string_view> cells) {
  // A bare empty line would be skipped by the reader, so the quotes keep the record.
  if (cells.size() == 1 && cells[0].empty()) {
    out_.Append("\"\"");
  } else {
    for (std::size_t i = 0; i < cells.size(); ++i) {
      if (i != 0) out_.Append(',');
      WriteCell(cells[i]);
      firstCell_ = false;
    }
  }
  firstCell_ = false;
  out_.Append(lineEnd_);
}

void CsvWriter::WriteRecordAfter(std::string_view recordText,
                                 std::span<const std::string_view> moreCells) {
  // recordText is already CSV, so it is copied unquoted.
  out_.Append(recordText);
  for (const std::string_view cell : moreCells) {
    out_.Append(',');
    WriteCell(cell);
  }
  firstCell_ = false;
  out_.Append(lineEnd_);
}

void CsvWriter::WriteCell(std::string_view cell) {
  // For example, a,b and x"y are quoted, while ab is written as it stands.
  if (!NeedsQuotes(cell) && !(firstCell_ && cell.starts_with(kBom))) {
    out_.Append(cell);
    return;
  }
  quoted_.clear();
  AppendQuoted(quoted_, cell);
  out_.Append(quoted_);
}

void AppendCsvCell(std::string& out, std::string_view cell) {
  if (NeedsQuotes(cell)) {
    AppendQuoted(out, cell);
  } else {
    out.append(cell);
  }
}

}  // namespace velmora
