/*
 * Checks FindInvalidUtf8, the GB18030 conversion pair DecodeToUtf8 and EncodeFromUtf8, and
 * EncodingStreamBuf. FindInvalidUtf8 and the converters return npos on success, or otherwise the
 * offset of the byte where the bad sequence starts; after a decode failure the output holds the
 * text before it. EncodingStreamBuf takes UTF-8 through sputn, encodes it into a target buffer,
 * and reports through Finish whether all of it converted. The GB18030 tests skip when the build
 * has no converter.
 */
#include "cli/text_encoding.h"

#include <gtest/gtest.h>

#include <string>
#include "support/row_name.h"

namespace velmora {
namespace {

// npos from these functions means the whole text was valid.
constexpr std::size_t kValid = std::string_view::npos;

struct Utf8Case {
  const char* name;
  std::string text;
  std::size_t invalidAt;
};

void PrintTo(const Utf8Case& row, std::ostream* out) { *out << row.name; }

class FindInvalidUtf8Cases : public ::testing::TestWithParam<Utf8Case> {};

TEST_P(FindInvalidUtf8Cases, Offset) {
  EXPECT_EQ(FindInvalidUtf8(GetParam().text), GetParam().invalidAt);
}

// The offset points at the lead byte of the bad sequence, not at the byte where it breaks: in
// "ab\xE6" "a\x87", E6 at 2 is named because an ASCII byte follows it.
INSTANTIATE_TEST_SUITE_P(
    Table, FindInvalidUtf8Cases,
    ::testing::Values(Utf8Case{"empty", "", kValid}, Utf8Case{"ascii", "No,BS\r\n1,2\n", kValid},
                      Utf8Case{"chinese", "涵洞桩号", kValid},
                      Utf8Case{"four_bytes", "\xF0\xA0\x80\x80", kValid},
                      Utf8Case{"bom", "\xEF\xBB\xBFNo", kValid},
                      // After a run of eight-byte ASCII words: the offset is still exact.
                      Utf8Case{"bad_after_long_ascii", "0123456789abcdefg\xFF", 17},
                      Utf8Case{"gbk_bytes", "ab\xD6\xD0\xCE\xC4", 2},
                      Utf8Case{"overlong_two_bytes", "a\xC0\x80", 1},
                      Utf8Case{"overlong_three_bytes", "a\xE0\x80\x80", 1},
                      Utf8Case{"surrogate", "a\xED\xA0\x80", 1},
                      Utf8Case{"above_unicode", "a\xF4\x90\x80\x80", 1},
                      Utf8Case{"cut_at_the_end", "ab\xE6\x96", 2},
                      Utf8Case{"continuation_alone", "ab\x80", 2},
                      Utf8Case{"second_byte_ascii",
                               "ab\xE6"
                               "a\x87",
                               2}),
    testing::RowName());

struct Gb18030Case {
  const char* name;
  std::string gb18030;
  std::string utf8;  // the text before the bad byte, when there is one
  std::size_t invalidAt;
};

void PrintTo(const Gb18030Case& row, std::ostream* out) { *out << row.name; }

class Gb18030Cases : public ::testing::TestWithParam<Gb18030Case> {};

// Only a fully valid input is encoded back, and it must give the original bytes.
TEST_P(Gb18030Cases, DecodesOrNamesTheBadByte) {
  const Gb18030Case& c = GetParam();
  if (!Gb18030Available()) GTEST_SKIP() << "no GB18030 converter in this build";
  std::string utf8;
  EXPECT_EQ(DecodeToUtf8(TextEncoding::Gb18030, c.gb18030, utf8), c.invalidAt);
  EXPECT_EQ(utf8, c.utf8);
  if (c.invalidAt != kValid) return;
  std::string back;
  EXPECT_EQ(EncodeFromUtf8(TextEncoding::Gb18030, utf8, back), kValid);
  EXPECT_EQ(back, c.gb18030);
}

// The output stops just before the bad byte: "ab\xD6\xD0\xFF" decodes its complete two-byte
// character to "ab中" and fails at 4. A lead byte or a four-byte form cut off at the end fails at
// its start.
INSTANTIATE_TEST_SUITE_P(
    Table, Gb18030Cases,
    ::testing::Values(
        Gb18030Case{"ascii", "No,BS\r\n", "No,BS\r\n", kValid},
        Gb18030Case{"two_bytes", "1,\xD6\xD0\xCE\xC4,2", "1,中文,2", kValid},
        // Two-byte characters whose second byte is ASCII: U+4E02 is 81 40, U+4E8A is 81 7E.
        Gb18030Case{"ascii_second_byte", "\x81\x40,\x81\x7E,", "\u4E02,\u4E8A,", kValid},
        // Four-byte forms have digits in second and fourth place: 81 30 81 30 is U+0080.
        Gb18030Case{"four_bytes", "a\x81\x30\x81\x30z", "a\u0080z", kValid},
        Gb18030Case{"beyond_the_bmp", "\x95\x32\x82\x36", "\U00020000", kValid},
        Gb18030Case{"byte_0x80", "ab\x80", "ab", 2},
        Gb18030Case{"byte_0xff", "ab\xD6\xD0\xFF", "ab中", 4},
        Gb18030Case{"lead_byte_at_the_end", "ab\xD6", "ab", 2},
        Gb18030Case{"four_byte_form_cut", "ab\x81\x30", "ab", 2}),
    testing::RowName());

// The output side takes UTF-8 in writes of any size: characters split between two writes come
// out whole.
TEST(EncodingStreamBuf, CharactersSplitBetweenWrites) {
  if (!Gb18030Available()) GTEST_SKIP() << "no GB18030 converter in this build";
  const std::string text = "No,中文\n1,涵洞\n";
  std::string expected;
  ASSERT_EQ(EncodeFromUtf8(TextEncoding::Gb18030, text, expected), kValid);
  // Every split point from 0 to the full size, including empty first or second writes and splits
  // inside multi-byte characters.
  for (std::size_t cut = 0; cut <= text.size(); ++cut) {
    std::stringbuf target;
    EncodingStreamBuf encoder(target, TextEncoding::Gb18030);
    encoder.sputn(text.data(), static_cast<std::streamsize>(cut));
    encoder.sputn(text.data() + cut, static_cast<std::streamsize>(text.size() - cut));
    EXPECT_TRUE(encoder.Finish());
    EXPECT_EQ(target.str(), expected) << "cut at " << cut;
  }
}

TEST(EncodingStreamBuf, InvalidUtf8Fails) {
  if (!Gb18030Available()) GTEST_SKIP() << "no GB18030 converter in this build";
  std::stringbuf target;
  EncodingStreamBuf encoder(target, TextEncoding::Gb18030);
  encoder.sputn(
      "a\xFF"
      "b",
      3);
  // The invalid byte makes Finish return false.
  EXPECT_FALSE(encoder.Finish());
}

}  // namespace
}  // namespace velmora
