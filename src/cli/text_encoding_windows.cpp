// The converter over the Windows code page functions: GB18030 is code page 54936. The text goes
// through UTF-16; on a failure the bad byte is found by converting one character at a time.

#include <windows.h>

#include <string>

#include "cli/text_encoding_converter.h"

namespace velmora::detail {
namespace {

constexpr UINT kGb18030CodePage = 54936;

UINT CodePage(TextEncoding encoding) {
  return encoding == TextEncoding::Utf8 ? CP_UTF8 : kGb18030CodePage;
}

// The length of the character that starts `text`, by its first bytes.
std::size_t CharacterLength(TextEncoding encoding, std::string_view text) {
  // Expects non-empty text. In GB18030 a lead byte 0x81–0xFE starts a two-byte character, or a
  // four-byte one when the second byte is 0x30–0x39. In UTF-8 a lead of 0xC0, 0xE0 or 0xF0 and up
  // gives 2, 3 or 4. Any other byte counts as one.
  const auto lead = static_cast<unsigned char>(text[0]);
  std::size_t length = 1;
  if (encoding == TextEncoding::Gb18030) {
    if (lead >= 0x81 && lead <= 0xFE && text.size() > 1) {
      const auto second = static_cast<unsigned char>(text[1]);
      length = (second >= 0x30 && second <= 0x39) ? 4 : 2;
    }
  } else if (lead >= 0xF0) {
    length = 4;
  } else if (lead >= 0xE0) {
    length = 3;
  } else if (lead >= 0xC0) {
    length = 2;
  }
  // Capped at the bytes left, so a truncated character at the end is tried as it stands and
  // reported as bad.
  return length < text.size() ? length : text.size();
}

class CodePageConverter : public EncodingConverter {
public:
  CodePageConverter(TextEncoding from, TextEncoding to) : from_(from), to_(to) {}

  std::size_t Convert(std::string_view run, std::string& out) override {
    // The whole run is tried first. Only on failure is it walked character by character, appending
    // each good one, so out ends with the prefix before the first rejected character, whose offset
    // is returned.
    if (ConvertWhole(run, out)) return std::string_view::npos;
    std::size_t i = 0;
    while (i < run.size()) {
      const std::size_t length = CharacterLength(from_, run.substr(i));
      if (!ConvertWhole(run.substr(i, length), out)) return i;
      i += length;
    }
    return std::string_view::npos;
  }

private:
  bool ConvertWhole(std::string_view text, std::string& out) {
    const int size = static_cast<int>(text.size());
    // Each conversion first asks for the length with a null buffer, then converts.
    // MB_ERR_INVALID_CHARS makes invalid input fail instead of being replaced, and out grows only
    // once both sizes are known.
    const int wide =
        MultiByteToWideChar(CodePage(from_), MB_ERR_INVALID_CHARS, text.data(), size, nullptr, 0);
    if (wide <= 0) return false;
    wide_.resize(static_cast<std::size_t>(wide));
    MultiByteToWideChar(CodePage(from_), MB_ERR_INVALID_CHARS, text.data(), size, wide_.data(),
                        wide);
    const int bytes =
        WideCharToMultiByte(CodePage(to_), 0, wide_.data(), wide, nullptr, 0, nullptr, nullptr);
    if (bytes <= 0) return false;
    const std::size_t used = out.size();
    out.resize(used + static_cast<std::size_t>(bytes));
    WideCharToMultiByte(CodePage(to_), 0, wide_.data(), wide, out.data() + used, bytes, nullptr,
                        nullptr);
    return true;
  }

  TextEncoding from_;
  TextEncoding to_;
  std::wstring wide_;
};

}  // namespace

std::unique_ptr<EncodingConverter> MakeEncodingConverter(TextEncoding from, TextEncoding to) {
  if (!IsValidCodePage(kGb18030CodePage)) return nullptr;
  return std::make_unique<CodePageConverter>(from, to);
}

}  // namespace velmora::detail
