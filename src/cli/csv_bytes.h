#pragma once

// Byte classes of the CSV reader and writer, one table lookup per byte.

#include <array>

namespace velmora::csv_bytes {

enum : unsigned char { kEndsPlainCell = 1, kNeedsQuotes = 2 };

inline constexpr std::array<unsigned char, 256> kClasses = [] {
  std::array<unsigned char, 256> classes{};
  classes[','] = kEndsPlainCell | kNeedsQuotes;
  classes['\n'] = kEndsPlainCell | kNeedsQuotes;
  classes['\r'] = kEndsPlainCell | kNeedsQuotes;
  classes['"'] = kNeedsQuotes;
  return classes;
}();

// A comma or a line break: the end of a cell that does not start with a quote.
inline bool EndsPlainCell(char c) {
  return (kClasses[static_cast<unsigned char>(c)] & kEndsPlainCell) != 0;
}

// A byte that makes the writer quote its cell.
inline bool NeedsQuotes(char c) {
  return (kClasses[static_cast<unsigned char>(c)] & kNeedsQuotes) != 0;
}

}  // namespace velmora::csv_bytes
