/*
 * Splits a CSV text into records in one forward pass. The constructor skips a leading byte order
 * mark. Next then skips blank lines and reads cells up to a line end or the end of the text: plain
 * cells are sliced straight from the text, and quoted ones go through ReadQuotedCell. EndLine
 * consumes the line break and notes how the first record ended. line_ also counts breaks inside
 * quoted cells, so record lines and error lines match the input.
 */
#include "cli/csv_reader.h"

#include "cli/csv_bytes.h"

namespace velmora {
namespace {

constexpr std::string_view kBom = "\xEF\xBB\xBF";

// Line breaks inside a quoted cell, counted the way records end: LF, CRLF, lone CR.
std::size_t CountLineBreaks(std::string_view text) {
  std::size_t count = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\n') {
      ++count;
    } else if (text[i] == '\r' && (i + 1 == text.size() || text[i + 1] != '\n')) {
      ++count;
    }
  }
  return count;
}

}  // namespace

CsvSyntaxError::CsvSyntaxError(std::size_t line, Kind kind)
    : std::runtime_error(kind == Kind::UnterminatedQuote
                             ? "unterminated quoted cell"
                             : "text after the closing quote of a cell"),
      line_(line),
      kind_(kind) {}

CsvReader::CsvReader(std::string_view text) : text_(text) {
  if (text_.starts_with(kBom)) {
    hasBom_ = true;
    pos_ = kBom.size();
  }
}

bool CsvReader::Next(CsvRecord& record) {
  record.cells.clear();
  unescaped_.clear();
  unescapedCells_.clear();

  const std::size_t size = text_.size();
  // Each blank line counts once, whether it ends in LF, CRLF or a lone CR.
  while (pos_ < size && (text_[pos_] == '\n' || text_[pos_] == '\r')) {
    pos_ += (text_[pos_] == '\r' && pos_ + 1 < size && text_[pos_ + 1] == '\n') ? 2u : 1u;
    ++line_;
  }
  if (pos_ >= size) return false;

  // Taken before parsing, so firstLineEnding_ comes only from the first non-blank record.
  const bool firstRecord = !anyRecord_;
  anyRecord_ = true;
  record.line = line_;
  const std::size_t start = pos_;
  for (;;) {
    if (pos_ < size && text_[pos_] == '"') {
      ReadQuotedCell(record);
    } else {
      std::size_t end = pos_;
      while (end < size && !csv_bytes::EndsPlainCell(text_[end])) ++end;
      record.cells.push_back(text_.substr(pos_, end - pos_));
      pos_ = end;
    }
    // A record with no final line break runs to the end of the text, and firstLineEnding_ keeps
    // its CrLf default.
    if (pos_ >= size) {
      record.text = text_.substr(start);
      break;
    }
    // After a trailing comma the loop reads one more, empty, plain cell, so "a," yields two cells.
    if (text_[pos_] == ',') {
      ++pos_;
      continue;
    }
    record.text = text_.substr(start, pos_ - start);
    EndLine(firstRecord);
    break;
  }

  // The views are made only now because appending to unescaped_ may reallocate it and leave
  // earlier views dangling.
  for (const UnescapedCell& cell : unescapedCells_) {
    record.cells[cell.cell] = std::string_view(unescaped_).substr(cell.offset, cell.size);
  }
  return true;
}

void CsvReader::ReadQuotedCell(CsvRecord& record) {
  // The opening line is kept so that an unterminated cell is reported where it began, not where
  // the text ran out.
  const std::size_t openLine = line_;
  const std::size_t start = ++pos_;
  bool escaped = false;
  std::size_t offset = 0;
  for (;;) {
    const std::size_t quote = text_.find('"', pos_);
    if (quote == std::string_view::npos) {
      throw CsvSyntaxError(openLine, CsvSyntaxError::Kind::UnterminatedQuote);
    }
    line_ += CountLineBreaks(text_.substr(pos_, quote - pos_));
    // For "a""b" the first doubled quote copies a plus one quote into the buffer and skips the
    // pair; the closing quote then appends b, which gives a"b.
    if (quote + 1 < text_.size() && text_[quote + 1] == '"') {
      // A doubled quote: from here on the cell is built in the buffer, one quote kept.
      if (!escaped) {
        escaped = true;
        offset = unescaped_.size();
        unescaped_.append(text_.substr(start, quote + 1 - start));
      } else {
        unescaped_.append(text_.substr(pos_, quote + 1 - pos_));
      }
      pos_ = quote + 2;
      continue;
    }
    if (escaped) {
      unescaped_.append(text_.substr(pos_, quote - pos_));
      unescapedCells_.push_back({record.cells.size(), offset, unescaped_.size() - offset});
      // This is a placeholder that Next replaces with a view into the buffer.
      record.cells.emplace_back();
    } else {
      record.cells.push_back(text_.substr(start, quote - start));
    }
    pos_ = quote + 1;
    break;
  }
  // After the closing quote only a comma, CR, LF or the end of the text may follow.
  if (pos_ < text_.size() && text_[pos_] != ',' && text_[pos_] != '\n' && text_[pos_] != '\r') {
    throw CsvSyntaxError(line_, CsvSyntaxError::Kind::TextAfterQuote);
  }
}

void CsvReader::EndLine(bool firstRecord) {
  // Both CRLF and a lone CR count as CrLf.
  LineEnding ending = LineEnding::CrLf;
  if (text_[pos_] == '\r') {
    pos_ += (pos_ + 1 < text_.size() && text_[pos_ + 1] == '\n') ? 2u : 1u;
  } else {
    ++pos_;
    ending = LineEnding::Lf;
  }
  ++line_;
  if (firstRecord) firstLineEnding_ = ending;
}

}  // namespace velmora
