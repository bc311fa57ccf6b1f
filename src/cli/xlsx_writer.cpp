/*
 * Writes a table into a one-sheet xlsx workbook with libxlsxwriter in constant-memory mode, or,
 * without the library, supplies stubs whose constructor throws. The constructor creates the file
 * and writes the bold, frozen header row. Each WriteRow call writes the next row, turning cells
 * into numbers by their column's XlsxColumnKind and widening the column's recorded display width,
 * and Finish sets the widths and closes the file. Workbook holds the library handles, the next row
 * index and these widths for all three calls.
 */
#include "cli/xlsx_writer.h"

#include <algorithm>
#include <charconv>

#ifdef VELMORA_HAVE_XLSXWRITER
#include <xlsxwriter.h>
#endif

namespace velmora {

#ifdef VELMORA_HAVE_XLSXWRITER
namespace {

// A plain decimal: [-]digits[.digits][e[sign]digits] with at most 15 significant digits.
bool IsPlainNumber(std::string_view text) {
  // Leading zeros are not significant but later zeros are: "007.50" counts 7, 5, 0 = 3 digits and
  // "0.000123" counts 3, so both pass, while a 16-digit integer fails. A text with no digit, such
  // as "-" or ".", fails, as does "1e" with no exponent digits.
  std::size_t i = 0;
  if (i < text.size() && text[i] == '-') ++i;
  std::size_t significant = 0;
  bool leading = true;
  bool anyDigit = false;
  const auto digits = [&] {
    while (i < text.size() && text[i] >= '0' && text[i] <= '9') {
      anyDigit = true;
      if (text[i] != '0') leading = false;
      if (!leading) ++significant;
      ++i;
    }
  };
  digits();
  if (i < text.size() && text[i] == '.') {
    ++i;
    digits();
  }
  if (!anyDigit) return false;
  if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
    ++i;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
    const std::size_t start = i;
    while (i < text.size() && text[i] >= '0' && text[i] <= '9') ++i;
    if (i == start) return false;
  }
  return i == text.size() && significant <= 15;
}

// The width a spreadsheet needs for the text, in characters: East Asian characters take two.
double DisplayWidth(std::string_view text) {
  double width = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const auto byte = static_cast<unsigned char>(text[i]);
    if ((byte & 0xC0) == 0x80) continue;  // a continuation byte
    // Each non-continuation byte starts one character, and a lead byte of 0xE1 or more begins a
    // code point from U+1000 up, so "ab中" measures 4.
    width += byte >= 0xE1 ? 2 : 1;        // from U+1000 on, mostly CJK here
  }
  return width;
}

}  // namespace

bool XlsxAvailable() { return true; }

struct XlsxWriter::Workbook {
  lxw_workbook* book = nullptr;
  lxw_worksheet* sheet = nullptr;
  lxw_format* bold = nullptr;
  std::vector<XlsxColumnKind> kinds;
  std::vector<double> widths;
  lxw_row_t row = 0;
  std::string cell;  // the cell being written, with its terminating zero

  void Check(lxw_error error) const {
    if (error != LXW_NO_ERROR) throw XlsxError(lxw_strerror(error));
  }

  void WriteText(lxw_col_t column, std::string_view text, lxw_format* format) {
    // An empty cell with no format is left blank, while the bold header writes even an empty name.
    if (text.empty() && format == nullptr) return;
    // worksheet_write_string takes a zero-terminated string, which a string_view need not be, so
    // the text is copied into cell first.
    cell.assign(text);
    Check(worksheet_write_string(sheet, row, column, cell.c_str(), format));
  }
};

XlsxWriter::XlsxWriter(const std::string& path, std::span<const std::string_view> names,
                       std::vector<XlsxColumnKind> kinds)
    : workbook_(std::make_unique<Workbook>()) {
  Workbook& w = *workbook_;
  lxw_workbook_options options{};
  options.constant_memory = LXW_TRUE;
  options.use_zip64 = LXW_TRUE;  // a large table's sheet passes 4 GB of XML before compression
  w.book = workbook_new_opt(path.c_str(), &options);
  if (w.book == nullptr) throw XlsxError("cannot create the workbook");
  w.sheet = workbook_add_worksheet(w.book, nullptr);
  w.bold = workbook_add_format(w.book);
  format_set_bold(w.bold);
  worksheet_freeze_panes(w.sheet, 1, 0);
  w.kinds = std::move(kinds);
  w.widths.assign(names.size(), 0);
  for (std::size_t i = 0; i < names.size(); ++i) {
    w.WriteText(static_cast<lxw_col_t>(i), names[i], w.bold);
    w.widths[i] = DisplayWidth(names[i]);
  }
  w.row = 1;
}

XlsxWriter::~XlsxWriter() {
  // An unfinished workbook is closed to free it; its file is the caller's to remove.
  if (workbook_ && workbook_->book != nullptr) workbook_close(workbook_->book);
}

void XlsxWriter::WriteRow(std::span<const std::string_view> cells) {
  Workbook& w = *workbook_;
  // row is zero-based, so a row equal to LXW_ROW_MAX is already one past the last row.
  if (w.row >= LXW_ROW_MAX) throw XlsxError("more rows than an xlsx sheet holds (1048576)");
  for (std::size_t i = 0; i < cells.size() && i < w.kinds.size(); ++i) {
    const std::string_view text = cells[i];
    const auto column = static_cast<lxw_col_t>(i);
    w.widths[i] = std::max(w.widths[i], DisplayWidth(text));
    if (text.empty()) continue;
    const XlsxColumnKind kind = w.kinds[i];
    double number = 0;
    if (kind == XlsxColumnKind::Number ||
        (kind == XlsxColumnKind::NumberWhenPlain && IsPlainNumber(text))) {
      // A Number column whose text does not parse in full, such as "12 m", falls through and is
      // written as text.
      const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
      if (error == std::errc() && end == text.data() + text.size()) {
        w.Check(worksheet_write_number(w.sheet, w.row, column, number, nullptr));
        continue;
      }
    }
    w.WriteText(column, text, nullptr);
  }
  ++w.row;
}

void XlsxWriter::Finish() {
  Workbook& w = *workbook_;
  for (std::size_t i = 0; i < w.widths.size(); ++i) {
    // Two characters of padding, kept within 8 to 60: a width of 3 gives 8, 40 gives 42 and 100
    // gives 60.
    const double width = std::clamp(w.widths[i] + 2, 8.0, 60.0);
    const auto column = static_cast<lxw_col_t>(i);
    w.Check(worksheet_set_column(w.sheet, column, column, width, nullptr));
  }
  lxw_workbook* book = w.book;
  // book is cleared before closing so that the destructor cannot close it again, even when
  // workbook_close fails and Check throws.
  w.book = nullptr;
  w.Check(workbook_close(book));
}

#else

bool XlsxAvailable() { return false; }

struct XlsxWriter::Workbook {};

XlsxWriter::XlsxWriter(const std::string&, std::span<const std::string_view>,
                       std::vector<XlsxColumnKind>) {
  throw XlsxError("xlsx output is not available in this build");
}

XlsxWriter::~XlsxWriter() = default;
void XlsxWriter::WriteRow(std::span<const std::string_view>) {}
void XlsxWriter::Finish() {}

#endif

}  // namespace velmora
