/*
 * Turns one registry value into UTF-8 text. GetKeyValue opens the key, reads the value into a
 * zeroed stack buffer and passes the bytes and their type to RegistryValueText, and it closes the
 * key on every path once the open has succeeded.
 */
#include "system_info/key_value.h"

#include <algorithm>
#include <array>

#include "system_info/local_text.h"

namespace velmora {

std::string RegistryValueText(std::uint32_t type, std::string_view data,
                              const std::string& initialText) {
  switch (type) {
    case kRegistryString: {
      // Only a single trailing zero byte is dropped; a string without one is converted whole, and
      // zero bytes elsewhere stay in the text.
      if (!data.empty() && data.back() == '\0') data.remove_suffix(1);
      return Utf8FromLocal8Bit(data);
    }
    case kRegistryDword: {
      std::uint32_t bits = 0;
      // Byte i fills bits 8i to 8i+7, so the bytes 01 00 00 80 give 0x80000001, which prints as
      // -2147483647.
      for (std::size_t i = 0; i < 4 && i < data.size(); ++i) {
        bits |= static_cast<std::uint32_t>(static_cast<unsigned char>(data[i])) << (8 * i);
      }
      // Two's complement, as the value was stored.
      return std::to_string(static_cast<std::int32_t>(bits));
    }
    default:
      return initialText;
  }
}

bool GetKeyValue(SystemAccess& system, RegistryRoot KeyRoot, const std::string& KeyName,
                 const std::string& SubKeyRef, std::string& KeyVal) {
  RegistryKey key = 0;
  if (system.OpenKey(KeyRoot, KeyName, key) != kRegistrySuccess) {
    KeyVal.clear();
    return false;
  }

  std::array<std::byte, kKeyValueBufferSize> buffer{};
  std::uint32_t type = 0;
  std::uint32_t byteCount = 0;
  if (system.QueryValue(key, SubKeyRef, type, buffer, byteCount) != kRegistrySuccess) {
    KeyVal.clear();
    system.CloseKey(key);
    return false;
  }

  // A count beyond the buffer would be the implementation's fault; never read past it.
  const std::size_t count = std::min<std::size_t>(byteCount, buffer.size());
  // KeyVal is also the initial text, so a value of an unhandled type leaves the caller's earlier
  // text in place.
  KeyVal = RegistryValueText(
      type, std::string_view(reinterpret_cast<const char*>(buffer.data()), count), KeyVal);
  system.CloseKey(key);
  return true;
}

}  // namespace velmora
