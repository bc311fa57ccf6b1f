#include "cli/header_check.h"

#include <algorithm>
#include <cstddef>
#include <string>

namespace velmora {
namespace {

// Code points of UTF-8 text, each byte of an invalid sequence taken as a code point of its own.
std::u32string Decode(std::string_view text) {
  std::u32string out;
  std::size_t i = 0;
  while (i < text.size()) {
    const auto lead = static_cast<unsigned char>(text[i]);
    std::size_t length = lead < 0x80    ? 1
                         : lead >= 0xF0 ? 4
                         : lead >= 0xE0 ? 3
                         : lead >= 0xC0 ? 2
                                        : 0;
    char32_t code = length == 1   ? lead
                    : length == 2 ? lead & 0x1Fu
                    : length == 3 ? lead & 0x0Fu
                                  : lead & 0x07u;
    bool valid = length != 0 && i + length <= text.size();
    for (std::size_t k = 1; valid && k < length; ++k) {
      const auto next = static_cast<unsigned char>(text[i + k]);
      valid = (next & 0xC0) == 0x80;
      code = (code << 6) | (next & 0x3Fu);
    }
    if (!valid) {
      out.push_back(lead);
      ++i;
      continue;
    }
    out.push_back(code);
    i += length;
  }
  return out;
}

// The form names are compared in: full-width ASCII as ASCII, ideographic and no-break blanks as
// blanks, letters in lower case, blanks around trimmed.
std::u32string Fold(std::string_view text) {
  std::u32string folded = Decode(text);
  for (char32_t& c : folded) {
    if (c >= 0xFF01 && c <= 0xFF5E) c -= 0xFEE0;
    if (c == 0x3000 || c == 0x00A0 || c == '\t') c = ' ';
    if (c >= 'A' && c <= 'Z') c += 'a' - 'A';
  }
  const auto first = folded.find_first_not_of(U' ');
  if (first == std::u32string::npos) return {};
  const auto last = folded.find_last_not_of(U' ');
  return folded.substr(first, last - first + 1);
}

// Whether a and b are at most one edit apart: one code point inserted, removed or replaced, or
// two neighbours swapped.
bool OneEditApart(const std::u32string& a, const std::u32string& b) {
  const std::u32string& longer = a.size() >= b.size() ? a : b;
  const std::u32string& shorter = a.size() >= b.size() ? b : a;
  if (longer.size() - shorter.size() > 1) return false;
  std::size_t i = 0;
  while (i < shorter.size() && shorter[i] == longer[i]) ++i;
  if (i == shorter.size()) return true;  // equal, or one extra at the end
  if (longer.size() != shorter.size()) {
    return std::equal(shorter.begin() + static_cast<std::ptrdiff_t>(i), shorter.end(),
                      longer.begin() + static_cast<std::ptrdiff_t>(i) + 1);
  }
  const auto rest = [&](std::size_t from) {
    return std::equal(shorter.begin() + static_cast<std::ptrdiff_t>(from), shorter.end(),
                      longer.begin() + static_cast<std::ptrdiff_t>(from));
  };
  if (rest(i + 1)) return true;  // one replaced
  return i + 1 < shorter.size() && shorter[i] == longer[i + 1] && shorter[i + 1] == longer[i] &&
         rest(i + 2);
}

}  // namespace

std::vector<std::string_view> ResembledInputs(std::string_view cell,
                                              std::span<const std::string_view> inputNames) {
  std::vector<std::string_view> resembled;
  const std::u32string folded = Fold(cell);
  if (folded.empty()) return resembled;
  for (const std::string_view name : inputNames) {
    if (name == cell) continue;
    const std::u32string input = Fold(name);
    const bool similar = folded == input || (input.size() >= 3 && OneEditApart(folded, input)) ||
                         (folded.size() >= 3 && input.starts_with(folded));
    if (similar && std::find(resembled.begin(), resembled.end(), name) == resembled.end()) {
      resembled.push_back(name);
    }
  }
  return resembled;
}

}  // namespace velmora
