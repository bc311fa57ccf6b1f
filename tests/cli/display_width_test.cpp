/*
 * Checks DisplayWidth, the terminal columns a UTF-8 text takes, and FillWords, which joins words
 * with single spaces into lines no wider than a given width. Every line after the first starts
 * with indent spaces, and the result ends in a newline. Wide East Asian characters count two
 * columns, narrow and ambiguous ones one, and each byte outside a valid sequence one.
 */
#include "cli/display_width.h"
#include "support/row_name.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace velmora {
namespace {

struct WidthCase {
  const char* name;
  std::string_view text;
  std::size_t width;
};

void PrintTo(const WidthCase& row, std::ostream* out) { *out << row.name; }

class DisplayWidthCases : public ::testing::TestWithParam<WidthCase> {};

TEST_P(DisplayWidthCases, Columns) {
  const WidthCase& c = GetParam();
  EXPECT_EQ(DisplayWidth(c.text), c.width);
}

// Invalid input counts one column per byte: two stray continuation bytes give 2, a cut ideograph
// plus "a" gives 3, and an encoded surrogate gives 3.
INSTANTIATE_TEST_SUITE_P(
    Texts, DisplayWidthCases,
    ::testing::Values(WidthCase{"empty", "", 0}, WidthCase{"ascii", "BS=4.25", 7},
                      WidthCase{"ideographs_two_each", "加宽值", 6},              // 9 bytes
                      WidthCase{"mixed_name", "mUpper/上m=1.5", 14},              // 16 bytes
                      WidthCase{"full_width_punctuation", "（超高调整）、", 14},  // U+FF08, U+3001
                      WidthCase{"full_width_plus_and_ideographic_space", "K15＋\u3000", 7},
                      WidthCase{"curly_quotes_one_each", "“-”", 3},  // East Asian ambiguous: narrow
                      WidthCase{"latin_two_bytes_one_column", "é", 1},
                      WidthCase{"hangul", "한글", 4},
                      WidthCase{"extension_b_four_bytes", "\xF0\xA0\x80\x80", 2},  // U+20000
                      WidthCase{"stray_continuation_bytes", "\x80\xBF", 2},
                      WidthCase{"truncated_ideograph_then_ascii",
                                "\xE5\x8A"
                                "a",
                                3},
                      WidthCase{"overlong_slash", "\xC0\xAF", 2},
                      WidthCase{"encoded_surrogate", "\xED\xA0\x80", 3}),
    testing::RowName());

struct FillCase {
  const char* name;
  std::vector<std::string> words;
  std::size_t indent;
  std::size_t width;
  std::string text;
};

void PrintTo(const FillCase& row, std::ostream* out) { *out << row.name; }

class FillWordsCases : public ::testing::TestWithParam<FillCase> {};

TEST_P(FillWordsCases, Lines) {
  const FillCase& c = GetParam();
  EXPECT_EQ(FillWords(c.words, c.indent, c.width), c.text);
}

// Width 9, indent 2: "aaa bbb" is 7, and adding " ccc" would make 11, so "ccc" moves to an
// indented second line. A word wider than the line stands on a line of its own. No words still
// yields one newline.
INSTANTIATE_TEST_SUITE_P(
    Words, FillWordsCases,
    ::testing::Values(
        FillCase{"ascii_fills_up_to_the_width", {"aaa", "bbb", "ccc"}, 2, 9, "aaa bbb\n  ccc\n"},
        // 7 + 1 + 7 columns fit 15; counted in bytes (8 + 1 + 8) they would not.
        FillCase{"chinese_fits_by_columns", {"上m=1.5", "下m=1.5"}, 0, 15, "上m=1.5 下m=1.5\n"},
        // 6 + 1 + 4 columns pass 10; counted in characters (3 + 1 + 2) they would not.
        FillCase{"chinese_wraps_by_columns", {"加宽值", "超高"}, 0, 10, "加宽值\n超高\n"},
        FillCase{"word_wider_than_a_line_stands_alone",
                 {"a", "bermWidthUpstream/左护坡道垂直中线方向总宽度=0", "b"},
                 4,
                 20,
                 "a\n    bermWidthUpstream/左护坡道垂直中线方向总宽度=0\n    b\n"},
        FillCase{"no_words", {}, 4, 20, "\n"}),
    testing::RowName());

}  // namespace
}  // namespace velmora
