#pragma once

// XlsxWriter: a table as an xlsx workbook of one sheet, written with libxlsxwriter row by row
// (constant memory): the header row bold and frozen, numbers as numeric cells, other cells as
// text, each column as wide as its widest cell. A build without libxlsxwriter has the class too;
// XlsxAvailable() tells, and its constructor throws.

#include <cstddef>
#include <memory>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace velmora {

// How a column's cells go into the sheet. Number: a numeric cell holding the number the text
// shows, an empty cell when the text is empty. NumberWhenPlain: the same when the text is a plain
// decimal number of at most 15 significant digits (the digits a spreadsheet shows), text
// otherwise, so that "2.5m" or "K15+000" stay as typed.
enum class XlsxColumnKind { Text, Number, NumberWhenPlain };

bool XlsxAvailable();

// A workbook that cannot be written: a row past the sheet's last, a cell too long, a file error.
class XlsxError : public std::runtime_error {
public:
  using std::runtime_error::runtime_error;
};

class XlsxWriter {
public:
  XlsxWriter(const std::string& path, std::span<const std::string_view> names,
             std::vector<XlsxColumnKind> kinds);
  ~XlsxWriter();
  XlsxWriter(const XlsxWriter&) = delete;
  XlsxWriter& operator=(const XlsxWriter&) = delete;

  void WriteRow(std::span<const std::string_view> cells);

  // Sets the column widths and writes the file.
  void Finish();

private:
  struct Workbook;
  std::unique_ptr<Workbook> workbook_;
};

}  // namespace velmora
