#include "cli/display_width.h"

#include <array>
#include <utility>

namespace velmora {
namespace {

// East Asian Wide and Fullwidth blocks (Unicode's EastAsianWidth W and F). Ambiguous characters
// such as the curly quotes count one column, as terminals show them by default.
constexpr std::array<std::pair<char32_t, char32_t>, 16> kWide{{
    {0x1100, 0x115F},    // Hangul Jamo leading consonants
    {0x2E80, 0x303E},    // CJK radicals, ideographic description, CJK symbols and punctuation
    {0x3041, 0x33FF},    // kana, Bopomofo, Hangul compatibility Jamo, enclosed CJK
    {0x3400, 0x4DBF},    // CJK extension A
    {0x4E00, 0x9FFF},    // CJK unified ideographs
    {0xA000, 0xA4CF},    // Yi
    {0xAC00, 0xD7A3},    // Hangul syllables
    {0xF900, 0xFAFF},    // CJK compatibility ideographs
    {0xFE10, 0xFE19},    // vertical forms
    {0xFE30, 0xFE6F},    // CJK compatibility forms, small form variants
    {0xFF00, 0xFF60},    // full-width ASCII forms
    {0xFFE0, 0xFFE6},    // full-width signs
    {0x1F300, 0x1F64F},  // pictographs and emoticons
    {0x1F900, 0x1F9FF},  // supplemental pictographs
    {0x20000, 0x2FFFD},  // CJK extensions B and later
    {0x30000, 0x3FFFD},  // CJK extension G and later
}};

bool IsWide(char32_t c) {
  for (const auto& [first, last] : kWide) {
    if (c >= first && c <= last) return true;
  }
  return false;
}

}  // namespace

std::size_t DisplayWidth(std::string_view utf8) {
  std::size_t width = 0;
  std::size_t i = 0;
  while (i < utf8.size()) {
    const auto lead = static_cast<unsigned char>(utf8[i]);
    std::size_t length = 1;
    char32_t c = lead;
    if (lead >= 0xC2 && lead <= 0xDF) {
      length = 2;
      c = lead & 0x1Fu;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
      length = 3;
      c = lead & 0x0Fu;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
      length = 4;
      c = lead & 0x07u;
    }
    bool wellFormed = lead < 0x80 || length > 1;
    if (length > 1) {
      wellFormed = i + length <= utf8.size();
      for (std::size_t k = 1; wellFormed && k < length; ++k) {
        const auto next = static_cast<unsigned char>(utf8[i + k]);
        wellFormed = (next & 0xC0u) == 0x80u;
        c = (c << 6) | (next & 0x3Fu);
      }
      // Overlong forms, surrogates and code points past U+10FFFF are no characters.
      wellFormed = wellFormed && !(length == 3 && c < 0x800) && !(length == 4 && c < 0x10000) &&
                   !(c >= 0xD800 && c <= 0xDFFF) && c <= 0x10FFFF;
    }
    if (!wellFormed) {
      width += 1;
      i += 1;
      continue;
    }
    width += IsWide(c) ? 2u : 1u;
    i += length;
  }
  return width;
}

std::string FillWords(std::span<const std::string> words, std::size_t indent, std::size_t width) {
  std::string text;
  std::size_t column = indent;
  bool lineEmpty = true;
  for (const std::string& word : words) {
    const std::size_t wordWidth = DisplayWidth(word);
    if (!lineEmpty && column + 1 + wordWidth > width) {
      text += '\n';
      text.append(indent, ' ');
      column = indent;
      lineEmpty = true;
    }
    if (!lineEmpty) {
      text += ' ';
      ++column;
    }
    text += word;
    column += wordWidth;
    lineEmpty = false;
  }
  text += '\n';
  return text;
}

}  // namespace velmora
