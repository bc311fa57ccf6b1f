#pragma once

// CsvReader: splits a whole CSV text into records, RFC 4180 style. Qt-free and allocation-light:
// cells are views into the text, except quoted cells with doubled quotes, which are unescaped
// into the reader's own buffer. Used by the batch tool, its tests and its fuzz target.

#include <cstddef>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace velmora {

enum class LineEnding { Lf, CrLf };

// A record the reader cannot split: an unterminated quoted cell, or text after a closing quote.
class CsvSyntaxError : public std::runtime_error {
public:
  enum class Kind { UnterminatedQuote, TextAfterQuote };

  CsvSyntaxError(std::size_t line, Kind kind);

  // The line (from 1) where the faulty record or cell starts.
  std::size_t line() const noexcept { return line_; }
  Kind kind() const noexcept { return kind_; }

private:
  std::size_t line_;
  Kind kind_;
};

struct CsvRecord {
  std::vector<std::string_view> cells;
  std::size_t line = 0;   // line (from 1) on which the record starts
  std::string_view text;  // the record as it stands in the input, without its line end
};

// Reading rules:
// - a UTF-8 byte order mark at the very start is skipped (hasBom() tells);
// - a record ends at LF, CRLF or a lone CR; empty lines are skipped wherever they stand;
// - a cell that starts with a quote runs to the matching quote, taking commas and line breaks
//   as text and "" as one quote; after the closing quote only a comma or a line end may follow;
// - in a cell that does not start with a quote, a quote is plain text;
// - bytes are taken as they stand: invalid UTF-8 is no error here.
class CsvReader {
public:
  explicit CsvReader(std::string_view text);

  bool hasBom() const noexcept { return hasBom_; }

  // How the first record ended: Lf for a lone LF, CrLf for CRLF, a lone CR or no line end at all.
  LineEnding firstLineEnding() const noexcept { return firstLineEnding_; }

  // Reads the next record; false at the end of the text. The cells stay valid until the next
  // call. Throws CsvSyntaxError for a record that cannot be split.
  bool Next(CsvRecord& record);

private:
  void ReadQuotedCell(CsvRecord& record);
  void EndLine(bool firstRecord);

  std::string_view text_;
  std::size_t pos_ = 0;
  std::size_t line_ = 1;
  bool hasBom_ = false;
  bool anyRecord_ = false;
  LineEnding firstLineEnding_ = LineEnding::CrLf;

  // Unescaped text of the current record's cells that held doubled quotes, and where each of
  // those cells sits in it (cell index, offset): the views are made once the record is complete,
  // since the buffer may move while it grows.
  std::string unescaped_;
  struct UnescapedCell {
    std::size_t cell;
    std::size_t offset;
    std::size_t size;
  };
  std::vector<UnescapedCell> unescapedCells_;
};

}  // namespace velmora
