// For a platform with no converter: UTF-8 only; GB18030 is reported as not available.

#include "cli/text_encoding_converter.h"

namespace velmora::detail {

std::unique_ptr<EncodingConverter> MakeEncodingConverter(TextEncoding, TextEncoding) {
  return nullptr;
}

}  // namespace velmora::detail
