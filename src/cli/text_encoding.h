#pragma once

// The text encodings velmora-calc reads and writes: UTF-8 and GB18030 (of which GBK, what Excel
// on a Chinese system saves, is a subset). The tool works on UTF-8 inside; input in GB18030 is
// converted on reading, output on writing. ASCII runs are copied as they stand and only the runs
// of other bytes go through the platform's converter (text_encoding_converter.h: glibc iconv,
// the Windows code page functions, or none), so a mostly-ASCII table costs little more than a
// copy.

#include <cstddef>
#include <memory>
#include <optional>
#include <streambuf>
#include <string>
#include <string_view>

namespace velmora {

namespace detail {
class EncodingConverter;
}

enum class TextEncoding { Utf8, Gb18030 };

// "utf-8"/"utf8" and "gb18030"/"gbk", in any letter case.
std::optional<TextEncoding> TextEncodingFromName(std::string_view name);
std::string_view TextEncodingName(TextEncoding encoding);  // "UTF-8" or "GB18030"

// Whether this build can convert GB18030 (it always reads and writes UTF-8).
bool Gb18030Available();

// Length of the valid UTF-8 sequence of two to four bytes that starts at `i`, or 0 when the bytes
// there are not one (an ASCII byte, a stray continuation byte, overlong forms, surrogates and code
// points above U+10FFFF included).
std::size_t Utf8SequenceLength(std::string_view text, std::size_t i);

// Offset of the first byte that is not part of valid UTF-8 (as Utf8SequenceLength judges a
// sequence), or npos.
std::size_t FindInvalidUtf8(std::string_view text);

// Appends `text`, in `from`, to `out` as UTF-8. Returns npos, or the offset in `text` of the
// first byte that is not valid in `from` (then `out` holds the text before it, converted).
std::size_t DecodeToUtf8(TextEncoding from, std::string_view text, std::string& out);

// Appends UTF-8 `text` to `out` in `to`; the same return as DecodeToUtf8.
std::size_t EncodeFromUtf8(TextEncoding to, std::string_view text, std::string& out);

// A stream buffer that takes UTF-8 and hands it on to `target` in another encoding. Writes may
// split a character: the incomplete end waits for the next write. Call Finish() at the end;
// false when the text was not valid UTF-8 or the target failed.
class EncodingStreamBuf : public std::streambuf {
public:
  EncodingStreamBuf(std::streambuf& target, TextEncoding to);
  ~EncodingStreamBuf() override;

  bool Finish();

protected:
  std::streamsize xsputn(const char* text, std::streamsize count) override;
  int_type overflow(int_type c) override;

private:
  bool Pass(std::string_view text);

  std::streambuf& target_;
  std::unique_ptr<detail::EncodingConverter> converter_;
  std::string pending_;  // the end of the last write that may be the start of a character
  std::string encoded_;
  bool failed_ = false;
};

}  // namespace velmora
