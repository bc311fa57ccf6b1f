#pragma once

// DecodeInput: the batch tool's input bytes as the UTF-8 text the run works on, in the encoding
// the options force or the one the bytes show; or the error that names the line and the byte
// offset where they stop being text. Called by RunCli.

#include <optional>
#include <string>
#include <string_view>

#include "cli/cli_messages.h"
#include "cli/text_encoding.h"

namespace velmora {

struct DecodedInput {
  std::string converted;  // empty when the input was UTF-8 and is used as it stands
  TextEncoding encoding = TextEncoding::Utf8;
  std::string error;  // "NAME:LINE: …" when the bytes are not text in the encoding
};

// UTF-8 when the bytes are valid UTF-8; else GB18030, unless the bytes before the first invalid
// one already hold UTF-8 characters, which makes the input a UTF-8 text with a bad byte.
DecodedInput DecodeInput(std::string_view bytes, std::optional<TextEncoding> forced,
                         Language language, std::string_view inputName);

}  // namespace velmora
