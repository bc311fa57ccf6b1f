/*
 * Streams a table as JSON. The constructor prepares each key with its leading brace or comma.
 * WriteRow prints the separator and one object per row through AppendJsonString. Finish closes the
 * array, so it must follow the last WriteRow.
 */
#include "cli/json_writer.h"

#include <cstddef>
#include <utility>

#include "cli/text_encoding.h"

namespace velmora {

void AppendJsonString(std::string& out, std::string_view text) {
  static constexpr char kHex[] = "0123456789abcdef";
  out.push_back('"');
  std::size_t plain = 0;  // start of the run of bytes that go out as they are
  std::size_t i = 0;
  while (i < text.size()) {
    const auto c = static_cast<unsigned char>(text[i]);
    // Printable ASCII other than quote and backslash, DEL included, stays in the plain run.
    if (c >= 0x20 && c != '"' && c != '\\' && c < 0x80) {
      ++i;
      continue;
    }
    if (c >= 0x80) {
      // A whole valid UTF-8 sequence stays in the run. A byte that starts no valid sequence falls
      // through and becomes one U+FFFD.
      const std::size_t length = Utf8SequenceLength(text, i);
      if (length != 0) {
        i += length;
        continue;
      }
    }
    // Flushes the pending run before the escape; each escape then steps past exactly one byte.
    out.append(text.substr(plain, i - plain));
    switch (c) {
      case '"':
        out.append("\\\"");
        break;
      case '\\':
        out.append("\\\\");
        break;
      case '\b':
        out.append("\\b");
        break;
      case '\f':
        out.append("\\f");
        break;
      case '\n':
        out.append("\\n");
        break;
      case '\r':
        out.append("\\r");
        break;
      case '\t':
        out.append("\\t");
        break;
      default:
        if (c < 0x20) {
          out.append("\\u00");
          out.push_back(kHex[c >> 4]);
          out.push_back(kHex[c & 0xF]);
        } else {
          out.append("\\ufffd");  // a byte that is not part of valid UTF-8
        }
    }
    plain = ++i;
  }
  out.append(text.substr(plain));
  out.push_back('"');
}

JsonWriter::JsonWriter(OutputBuffer& out, std::span<const std::string_view> columnNames)
    : out_(out) {
  keys_.reserve(columnNames.size());
  for (std::size_t i = 0; i < columnNames.size(); ++i) {
    std::string key(i == 0 ? "{" : ",");
    AppendJsonString(key, columnNames[i]);
    key.push_back(':');
    keys_.push_back(std::move(key));
  }
}

void JsonWriter::WriteRow(std::span<const std::string_view> cells) {
  // The separator goes before each row, so no comma trails the last one: "[\n{…}" first, then
  // ",\n{…}".
  out_.Append(anyRow_ ? ",\n" : "[\n");
  anyRow_ = true;
  row_.clear();
  for (std::size_t i = 0; i < keys_.size(); ++i) {
    row_.append(keys_[i]);
    // A row shorter than the header gets empty strings, and cells beyond the keys are dropped.
    AppendJsonString(row_, i < cells.size() ? cells[i] : std::string_view());
  }
  row_.append(keys_.empty() ? "{}" : "}");
  out_.Append(row_);
}

void JsonWriter::Finish() { out_.Append(anyRow_ ? "\n]\n" : "[]\n"); }

}  // namespace velmora
