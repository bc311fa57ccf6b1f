/*
 * Checks and converts text between UTF-8 and GB18030. Both encodings keep ASCII unchanged, so the
 * scans skip ASCII 32 or eight bytes at a time. Transcode copies the ASCII runs and hands only
 * non-ASCII runs, bounded by EndOfRun, to a converter. DecodeToUtf8 and EncodeFromUtf8 make a
 * converter per call. EncodingStreamBuf keeps one converter and encodes output as it is written,
 * holding back the bytes of a character that a write splits.
 */
#include "cli/text_encoding.h"

#include <cstdint>
#include <cstring>

#include "cli/text_encoding_converter.h"

namespace velmora {
namespace {

bool IsAscii(char c) { return static_cast<unsigned char>(c) < 0x80; }

// The top bit of every byte in a 64-bit word; any set bit marks a non-ASCII byte.
constexpr std::uint64_t kHighBits = 0x8080808080808080ULL;

// Whether the eight bytes at `p` are all ASCII.
bool EightAscii(const char* p) {
  std::uint64_t word = 0;
  // memcpy reads the word with no alignment requirement on `p`.
  std::memcpy(&word, p, sizeof word);
  return (word & kHighBits) == 0;
}

// Whether the 32 bytes at `p` are all ASCII: the check that runs over most of a table.
bool ThirtyTwoAscii(const char* p) {
  std::uint64_t words[4];
  std::memcpy(words, p, sizeof words);
  // ORing the four words leaves a single test for all 32 bytes.
  return ((words[0] | words[1] | words[2] | words[3]) & kHighBits) == 0;
}

// Where the run of non-ASCII text that starts at `start` ends. A GB18030 character may have an
// ASCII byte in second place (two-byte forms end in 0x40…0x7E, four-byte forms have digits in
// second and fourth place), so in GB18030 the run follows the characters' lengths; in UTF-8 every
// byte of a multi-byte character is 0x80 or above.
std::size_t EndOfRun(TextEncoding encoding, std::string_view text, std::size_t start) {
  std::size_t end = start;
  const std::size_t size = text.size();
  while (end < size && !IsAscii(text[end])) {
    if (encoding == TextEncoding::Gb18030) {
      const auto lead = static_cast<unsigned char>(text[end]);
      // A lead byte with a digit as second byte starts a four-byte character, any other second
      // byte a two-byte one. So 81 30 81 30 advances by 4 and B0 A1 by 2. A lead byte in last
      // position advances by 1.
      if (lead >= 0x81 && lead <= 0xFE && end + 1 < size) {
        const auto second = static_cast<unsigned char>(text[end + 1]);
        end += (second >= 0x30 && second <= 0x39) ? 4 : 2;
        continue;
      }
    }
    ++end;
  }
  // A four-byte step near the end can pass the size, so the result is clamped.
  return end < size ? end : size;
}

// Copies the ASCII runs of `text` to `out` and converts the others with `converter`.
std::size_t Transcode(TextEncoding source, detail::EncodingConverter* converter,
                      std::string_view text, std::string& out) {
  out.reserve(out.size() + text.size() + text.size() / 4);
  const std::size_t size = text.size();
  std::size_t i = 0;
  while (i < size) {
    const std::size_t start = i;
    while (i + 32 <= size && ThirtyTwoAscii(text.data() + i)) i += 32;
    while (i + 8 <= size && EightAscii(text.data() + i)) i += 8;
    while (i < size && IsAscii(text[i])) ++i;
    out.append(text.substr(start, i - start));
    if (i == size) break;
    // With no converter, the result is the offset of the first non-ASCII byte, after the ASCII
    // before it has been copied.
    if (converter == nullptr) return i;
    const std::size_t end = EndOfRun(source, text, i);
    const std::size_t bad = converter->Convert(text.substr(i, end - i), out);
    // The converter's offset is relative to the run, so `i` is added to give an offset in `text`.
    if (bad != std::string_view::npos) return i + bad;
    i = end;
  }
  return std::string_view::npos;
}

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    // Only `a` is folded, so `b` must be lower case, as the literals passed here are.
    char x = a[i];
    if (x >= 'A' && x <= 'Z') x = static_cast<char>(x - 'A' + 'a');
    if (x != b[i]) return false;
  }
  return true;
}

}  // namespace

std::optional<TextEncoding> TextEncodingFromName(std::string_view name) {
  if (EqualsIgnoringCase(name, "utf-8") || EqualsIgnoringCase(name, "utf8")) {
    return TextEncoding::Utf8;
  }
  // "gbk" is accepted as GB18030, which contains GBK.
  if (EqualsIgnoringCase(name, "gb18030") || EqualsIgnoringCase(name, "gbk")) {
    return TextEncoding::Gb18030;
  }
  return std::nullopt;
}

std::string_view TextEncodingName(TextEncoding encoding) {
  return encoding == TextEncoding::Utf8 ? "UTF-8" : "GB18030";
}

bool Gb18030Available() {
  // Availability is tested by building a converter and discarding it.
  return detail::MakeEncodingConverter(TextEncoding::Gb18030, TextEncoding::Utf8) != nullptr;
}

std::size_t Utf8SequenceLength(std::string_view text, std::size_t i) {
  const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
  const unsigned char lead = byte(i);
  std::size_t length = 0;
  unsigned char low = 0x80;
  unsigned char high = 0xBF;
  // C0, C1 and F5 upward never start a sequence; C0 and C1 could only start overlong two-byte
  // forms.
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    // E0 needs a second byte of A0 or more to exclude overlong three-byte forms; F0 needs 90 for
    // the same reason with four bytes.
    if (lead == 0xE0) low = 0xA0;
    if (lead == 0xED) high = 0x9F;  // no surrogates
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    if (lead == 0xF0) low = 0x90;
    if (lead == 0xF4) high = 0x8F;  // nothing above U+10FFFF
  } else {
    return 0;
  }
  // The length test comes first, so no byte past the end is read. ED A0 80, a surrogate, fails
  // here.
  if (i + length > text.size() || byte(i + 1) < low || byte(i + 1) > high) return 0;
  for (std::size_t k = 2; k < length; ++k) {
    if (byte(i + k) < 0x80 || byte(i + k) > 0xBF) return 0;
  }
  return length;
}

std::size_t FindInvalidUtf8(std::string_view text) {
  const std::size_t size = text.size();
  std::size_t i = 0;
  while (i < size) {
    if (i + 32 <= size && ThirtyTwoAscii(text.data() + i)) {
      i += 32;
      continue;
    }
    if (i + 8 <= size && EightAscii(text.data() + i)) {
      i += 8;
      continue;
    }
    if (static_cast<unsigned char>(text[i]) < 0x80) {
      ++i;
      continue;
    }
    const std::size_t length = Utf8SequenceLength(text, i);
    // The offset of the first byte that starts no valid sequence, a sequence cut off by the end of
    // the text included.
    if (length == 0) return i;
    i += length;
  }
  return std::string_view::npos;
}

std::size_t DecodeToUtf8(TextEncoding from, std::string_view text, std::string& out) {
  if (from == TextEncoding::Utf8) {
    const std::size_t bad = FindInvalidUtf8(text);
    // On failure the valid prefix is still appended before the bad offset is returned.
    out.append(text.substr(0, bad == std::string_view::npos ? text.size() : bad));
    return bad;
  }
  const auto converter = detail::MakeEncodingConverter(from, TextEncoding::Utf8);
  return Transcode(from, converter.get(), text, out);
}

std::size_t EncodeFromUtf8(TextEncoding to, std::string_view text, std::string& out) {
  // Encoding to UTF-8 only validates and copies.
  if (to == TextEncoding::Utf8) return DecodeToUtf8(TextEncoding::Utf8, text, out);
  const auto converter = detail::MakeEncodingConverter(TextEncoding::Utf8, to);
  return Transcode(TextEncoding::Utf8, converter.get(), text, out);
}

EncodingStreamBuf::EncodingStreamBuf(std::streambuf& target, TextEncoding to)
    : target_(target), converter_(detail::MakeEncodingConverter(TextEncoding::Utf8, to)) {}

EncodingStreamBuf::~EncodingStreamBuf() = default;

std::streamsize EncodingStreamBuf::xsputn(const char* data, std::streamsize count) {
  std::string_view text(data, static_cast<std::size_t>(count));
  if (!pending_.empty()) {
    // A character split by an earlier write continues with this write's leading non-ASCII bytes,
    // which join pending_. Until an ASCII byte arrives the character may still be incomplete. For
    // C3 then A9 'x', C3 waits, then C3 A9 is passed, then "x".
    std::size_t more = 0;
    while (more < text.size() && !IsAscii(text[more])) ++more;
    pending_.append(text.substr(0, more));
    text.remove_prefix(more);
    if (text.empty()) return count;
    Pass(pending_);
    pending_.clear();
  }
  std::size_t end = text.size();
  while (end > 0 && !IsAscii(text[end - 1])) --end;
  Pass(text.substr(0, end));
  pending_.assign(text.substr(end));
  // Always reports `count` written; a conversion failure is kept in failed_ and shows only at
  // Finish.
  return count;
}

EncodingStreamBuf::int_type EncodingStreamBuf::overflow(int_type c) {
  // An eof request writes nothing and reports success.
  if (traits_type::eq_int_type(c, traits_type::eof())) return traits_type::not_eof(c);
  const char ch = traits_type::to_char_type(c);
  xsputn(&ch, 1);
  return c;
}

bool EncodingStreamBuf::Finish() {
  Pass(pending_);
  pending_.clear();
  // Passes the held-back bytes first, so a character still incomplete at the end fails here, and
  // syncs the target last.
  return !failed_ && target_.pubsync() == 0;
}

bool EncodingStreamBuf::Pass(std::string_view text) {
  // failed_ stays set once set: after the first failure all further text is dropped.
  if (text.empty() || failed_) return !failed_;
  encoded_.clear();
  // A null converter also fails here, at the first non-ASCII byte.
  if (Transcode(TextEncoding::Utf8, converter_.get(), text, encoded_) != std::string_view::npos) {
    failed_ = true;
    return false;
  }
  const auto size = static_cast<std::streamsize>(encoded_.size());
  // A short write by the target counts as a failure.
  if (target_.sputn(encoded_.data(), size) != size) failed_ = true;
  return !failed_;
}

}  // namespace velmora
