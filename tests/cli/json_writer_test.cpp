/*
 * Checks AppendJsonString, which appends text to a string as a quoted JSON string, and JsonWriter,
 * which writes an array with one object per row. Each key comes from the column names in order,
 * and each value is the cell as a string. A writer is built with the names, fed rows with
 * WriteRow, then closed with Finish before the OutputBuffer is flushed.
 */
#include "cli/json_writer.h"
#include "support/row_name.h"

#include <gtest/gtest.h>

#include <ostream>
#include <sstream>
#include <string>
#include <vector>

namespace velmora {
namespace {

struct EscapeCase {
  const char* name;
  std::string text;
  std::string json;
};

void PrintTo(const EscapeCase& row, std::ostream* out) { *out << row.name; }

class CliJsonStringCases : public ::testing::TestWithParam<EscapeCase> {};

TEST_P(CliJsonStringCases, Escapes) {
  std::string out;
  AppendJsonString(out, GetParam().text);
  EXPECT_EQ(out, GetParam().json);
}

INSTANTIATE_TEST_SUITE_P(
    Strings, CliJsonStringCases,
    ::testing::Values(EscapeCase{"plain", "K15+000", "\"K15+000\""},
                      EscapeCase{"empty", "", "\"\""},
                      EscapeCase{"quote_and_backslash", "a\"b\\c", "\"a\\\"b\\\\c\""},
                      EscapeCase{"named_controls", "\b\f\n\r\t", "\"\\b\\f\\n\\r\\t\""},
                      EscapeCase{"other_controls", std::string("\x01\x1F\0", 3) + "\x7F",
                                 "\"\\u0001\\u001f\\u0000\x7F\""},
                      EscapeCase{"chinese_text_as_it_is", "请选择洞口类型，设计：Tavrel",
                                 "\"请选择洞口类型，设计：Tavrel\""},
                      EscapeCase{"four_byte_character", "\xF0\x9F\x98\x80", "\"\xF0\x9F\x98\x80\""},
                      EscapeCase{"stray_bytes",
                                 "a\xFF"
                                 "b\x80",
                                 "\"a\\ufffdb\\ufffd\""},
                      EscapeCase{"overlong_slash", "\xC0\xAF", "\"\\ufffd\\ufffd\""},
                      EscapeCase{"surrogate", "\xED\xA0\x80", "\"\\ufffd\\ufffd\\ufffd\""},
                      EscapeCase{"above_u10ffff", "\xF4\x90\x80\x80",
                                 "\"\\ufffd\\ufffd\\ufffd\\ufffd\""},
                      EscapeCase{"truncated_at_the_end", "x\xE4\xB8", "\"x\\ufffd\\ufffd\""}),
    testing::RowName());

// Finish closes the array before Flush moves the text to the stream.
std::string WriteRows(const std::vector<std::string_view>& names,
                      const std::vector<std::vector<std::string_view>>& rows) {
  std::ostringstream out;
  OutputBuffer buffer(out);
  JsonWriter writer(buffer, names);
  for (const auto& row : rows) writer.WriteRow(row);
  writer.Finish();
  buffer.Flush();
  return out.str();
}

// Objects sit one per line between "[" and "]" lines, separated by a comma at each line end, and
// empty cells stay "" rather than null.
TEST(CliJsonWriter, OneObjectPerRowWithKeysInColumnOrder) {
  EXPECT_EQ(WriteRows({"No", "LS", "message"}, {{"1", "5.3", ""}, {"2", "", "a\"b"}}),
            "[\n"
            "{\"No\":\"1\",\"LS\":\"5.3\",\"message\":\"\"},\n"
            "{\"No\":\"2\",\"LS\":\"\",\"message\":\"a\\\"b\"}\n"
            "]\n");
}

// With no rows the array is written as "[]" on one line.
TEST(CliJsonWriter, NoRowsIsAnEmptyArray) { EXPECT_EQ(WriteRows({"No"}, {}), "[]\n"); }

TEST(CliJsonWriter, KeysAreEscapedToo) {
  EXPECT_EQ(WriteRows({"a\"\n"}, {{"x"}}), "[\n{\"a\\\"\\n\":\"x\"}\n]\n");
}

}  // namespace
}  // namespace velmora
