// The CSV reader on any bytes, then the whole batch run. The reader either splits the text or
// names a line within it; what CsvWriter writes of the records, and each record's own text,
// read back to the same cells; RunBatch never fails other than with BatchInputError, and its
// JSON is valid UTF-8 with no raw control character. The same bytes as GB18030: either an
// offset inside them or valid UTF-8 that converts back without error; the near-miss check of a
// header cell never fails.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "cli/batch_run.h"
#include "cli/csv_reader.h"
#include "cli/csv_writer.h"
#include "cli/header_check.h"
#include "cli/text_encoding.h"

namespace {

using Records = std::vector<std::vector<std::string>>;

void Check(bool condition) {
  if (!condition) std::abort();
}

bool ReadAll(std::string_view text, Records& records, velmora::CsvReader& reader) {
  velmora::CsvRecord record;
  try {
    while (reader.Next(record)) {
      records.emplace_back(record.cells.begin(), record.cells.end());
      if (!record.text.starts_with("\xEF\xBB\xBF")) {
        velmora::CsvReader alone(record.text);
        velmora::CsvRecord again;
        Check(alone.Next(again));
        Check(std::vector<std::string>(again.cells.begin(), again.cells.end()) == records.back());
        Check(!alone.Next(again));
      }
    }
  } catch (const velmora::CsvSyntaxError& error) {
    std::size_t lines = 1;
    for (const char c : text) lines += c == '\n' || c == '\r' ? 1 : 0;
    Check(error.line() >= 1 && error.line() <= lines);
    return false;
  }
  return true;
}

bool ValidJsonText(std::string_view json) {
  for (std::size_t i = 0; i < json.size();) {
    const auto c = static_cast<unsigned char>(json[i]);
    if (c < 0x20 && c != '\n') return false;
    std::size_t length = 1;
    if (c >= 0x80) {
      length = c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : c >= 0xC2 ? 2 : 0;
      if (length == 0 || c > 0xF4 || i + length > json.size()) return false;
      for (std::size_t k = 1; k < length; ++k) {
        if ((static_cast<unsigned char>(json[i + k]) & 0xC0) != 0x80) return false;
      }
    }
    i += length;
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const auto calculator = static_cast<velmora::Calculator>(data[0] % 5);
  const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);

  Records records;
  velmora::CsvReader reader(text);
  if (ReadAll(text, records, reader)) {
    std::ostringstream written;
    {
      velmora::OutputBuffer buffer(written);
      velmora::CsvWriter writer(buffer, reader.firstLineEnding(), reader.hasBom());
      for (const auto& record : records) {
        const std::vector<std::string_view> cells(record.begin(), record.end());
        writer.WriteRecord(cells);
      }
      buffer.Flush();
    }
    const std::string copy = written.str();
    Records back;
    velmora::CsvReader again(copy);
    Check(ReadAll(copy, back, again));
    Check(back == records);
    Check(again.hasBom() == reader.hasBom());
  }

  std::string utf8;
  const std::size_t bad = velmora::DecodeToUtf8(velmora::TextEncoding::Gb18030, text, utf8);
  Check(bad == std::string_view::npos || bad < text.size());
  if (bad == std::string_view::npos) {
    Check(velmora::FindInvalidUtf8(utf8) == std::string_view::npos);
    std::string back;
    Check(velmora::EncodeFromUtf8(velmora::TextEncoding::Gb18030, utf8, back) ==
          std::string_view::npos);
  }
  const std::string_view names[] = {"BS", "mUpper", "夹角", "skewAngle",
                                    "左护坡道垂直中线方向总宽度"};
  velmora::ResembledInputs(text.substr(0, text.find('\n')), names);

  for (const auto format : {velmora::OutputFormat::Csv, velmora::OutputFormat::Json}) {
    std::ostringstream out;
    try {
      velmora::RunBatch(calculator, format, text, out);
    } catch (const velmora::BatchInputError&) {
      continue;
    }
    if (format == velmora::OutputFormat::Json) Check(ValidJsonText(out.str()));
  }
  return 0;
}
