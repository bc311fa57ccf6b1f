#pragma once

// Reading one registry value as text: GetKeyValue opens the key, reads the value into a fixed
// buffer and closes the key again through SystemAccess; RegistryValueText turns the bytes read
// into the text, apart from any registry so that the byte rules can be checked on their own.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "system_info/system_access.h"

namespace velmora {

// Size of the buffer a value is read into; a larger value fails the lookup.
inline constexpr std::size_t kKeyValueBufferSize = 1024;

// The text (UTF-8) of a value of `type` whose bytes are `data`:
// - a string: the bytes up to a terminating zero byte in the last place, read as text in the
//   local 8-bit code page (the ANSI code page on Windows, the locale's encoding elsewhere);
// - a 32-bit number: the decimal text of its four little-endian bytes read as a signed integer
//   (missing bytes count as zero, as in the zeroed read buffer);
// - any other type: `initialText`, unchanged.
std::string RegistryValueText(std::uint32_t type, std::string_view data,
                              const std::string& initialText);

// Reads the value `SubKeyRef` of the key `KeyName` under `KeyRoot` into `KeyVal` and returns
// true. When the key cannot be opened or the value not read, `KeyVal` becomes empty and the
// result is false. A value of another type than string or number leaves `KeyVal` as it was and
// still counts as read.
bool GetKeyValue(SystemAccess& system, RegistryRoot KeyRoot, const std::string& KeyName,
                 const std::string& SubKeyRef, std::string& KeyVal);

}  // namespace velmora
