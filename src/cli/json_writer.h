#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "cli/output_buffer.h"

namespace velmora {

// Writes rows as a JSON array of objects, one object per line: the keys are the column names in
// their order and every value is a string. Control characters are escaped; bytes that are not
// valid UTF-8 become U+FFFD, so the output is valid JSON whatever the input held.
class JsonWriter {
public:
  JsonWriter(OutputBuffer& out, std::span<const std::string_view> columnNames);

  void WriteRow(std::span<const std::string_view> cells);

  // Closes the array; "[]" when no row was written.
  void Finish();

private:
  OutputBuffer& out_;
  std::vector<std::string> keys_;  // {"name": or ,"name": ready to append
  std::string row_;                // the row being built, reused
  bool anyRow_ = false;
};

// Appends `text` as a JSON string, quotes included.
void AppendJsonString(std::string& out, std::string_view text);

}  // namespace velmora
