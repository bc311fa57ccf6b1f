#pragma once

// The platform's converter between UTF-8 and GB18030, one implementation per platform chosen by
// the build: text_encoding_iconv.cpp (glibc iconv), text_encoding_windows.cpp (code page 54936)
// or text_encoding_none.cpp (UTF-8 only). Only text_encoding.cpp calls it.

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

#include "cli/text_encoding.h"

namespace velmora::detail {

class EncodingConverter {
public:
  virtual ~EncodingConverter() = default;

  // Appends the conversion of the whole of `run` to `out`. Returns npos, or the offset in `run`
  // of the first byte that is invalid or incomplete in the source encoding.
  virtual std::size_t Convert(std::string_view run, std::string& out) = 0;
};

// A converter between the two encodings, or null when this platform has none for them.
std::unique_ptr<EncodingConverter> MakeEncodingConverter(TextEncoding from, TextEncoding to);

}  // namespace velmora::detail
