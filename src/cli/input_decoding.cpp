/*
 * Turns the batch input into UTF-8 text or an error message. DecodeInput checks the bytes as UTF-8
 * unless GB18030 is forced. It falls back to GB18030 conversion only when no UTF-8 character comes
 * before the first bad byte. On failure it builds the message with LineOf and HexBytes. Valid
 * UTF-8 leaves `converted` empty and `encoding` as UTF-8.
 */
#include "cli/input_decoding.h"

#include <algorithm>

namespace velmora {
namespace {

// The line (from 1) of the byte at `offset`, counting line ends as the CSV reader does.
std::size_t LineOf(std::string_view bytes, std::size_t offset) {
  std::size_t line = 1;
  for (std::size_t i = 0; i < offset && i < bytes.size(); ++i) {
    if (bytes[i] == '\n' || (bytes[i] == '\r' && (i + 1 == bytes.size() || bytes[i + 1] != '\n'))) {
      ++line;
    }
  }
  return line;
}

// Up to four bytes from `offset` as upper-case hex separated by blanks, fewer near the end of the
// input.
std::string HexBytes(std::string_view bytes, std::size_t offset) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string text;
  for (std::size_t i = offset; i < bytes.size() && i < offset + 4; ++i) {
    const auto byte = static_cast<unsigned char>(bytes[i]);
    if (!text.empty()) text += ' ';
    text += kHex[byte >> 4];
    text += kHex[byte & 0xF];
  }
  return text;
}

}  // namespace

DecodedInput DecodeInput(std::string_view bytes, std::optional<TextEncoding> forced,
                         Language language, std::string_view inputName) {
  DecodedInput decoded;
  const auto fail = [&](std::size_t offset, std::string_view encoding, bool neither) {
    decoded.error =
        std::string(inputName) + ":" + std::to_string(LineOf(bytes, offset)) + ": " +
        messages::InvalidBytes(language, encoding, offset, HexBytes(bytes, offset), neither);
    return decoded;
  };
  // Also true when nothing is forced, so automatic detection tries UTF-8 first.
  if (forced != TextEncoding::Gb18030) {
    const std::size_t bad = FindInvalidUtf8(bytes);
    if (bad == std::string_view::npos) return decoded;
    const std::string_view before = bytes.substr(0, bad);
    const bool utf8Seen = std::any_of(before.begin(), before.end(),
                                      [](char c) { return static_cast<unsigned char>(c) >= 0x80; });
    if (forced == TextEncoding::Utf8 || utf8Seen) return fail(bad, "UTF-8", false);
    if (!Gb18030Available()) return fail(bad, "UTF-8", false);
  }
  decoded.encoding = TextEncoding::Gb18030;
  const std::size_t bad = DecodeToUtf8(TextEncoding::Gb18030, bytes, decoded.converted);
  // `neither` is set only when detecting, where UTF-8 has already failed as well.
  if (bad != std::string_view::npos) return fail(bad, "GB18030", !forced);
  return decoded;
}

}  // namespace velmora
