/*
 * Turns one registry value into text through SystemAccess. GetKeyValue opens the key, queries it
 * into a fixed buffer and closes it again on every path after a successful open. RegistryValueText
 * does the decoding. String values lose one trailing zero and are read in the local 8-bit
 * encoding. DWORDs read as signed little-endian; other types keep the caller's earlier text.
 */
#include "shell/about/key_value.h"

#include <algorithm>
#include <array>

namespace velmora {

QString RegistryValueText(std::uint32_t type, QByteArrayView data, const QString& initialText) {
  switch (type) {
    case kRegistryString: {
      if (!data.isEmpty() && data.back() == '\0') data.chop(1);
      return QString::fromLocal8Bit(data);
    }
    case kRegistryDword: {
      std::uint32_t bits = 0;
      // The bytes are little-endian, and missing bytes leave the high bits zero: FF FF FF FF gives
      // -1.
      for (qsizetype i = 0; i < 4 && i < data.size(); ++i) {
        bits |= static_cast<std::uint32_t>(static_cast<unsigned char>(data[i])) << (8 * i);
      }
      // Two's complement, as the value was stored.
      return QString::number(static_cast<std::int32_t>(bits));
    }
    default:
      // GetKeyValue passes KeyVal here, so an unknown type leaves it unchanged.
      return initialText;
  }
}

bool GetKeyValue(SystemAccess& system, RegistryRoot KeyRoot, const QString& KeyName,
                 const QString& SubKeyRef, QString& KeyVal) {
  RegistryKey key = 0;
  // Nothing was opened, so there is no key to close.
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
  const auto count = static_cast<qsizetype>(std::min<std::size_t>(byteCount, buffer.size()));
  KeyVal = RegistryValueText(
      type, QByteArrayView(reinterpret_cast<const char*>(buffer.data()), count), KeyVal);
  system.CloseKey(key);
  return true;
}

}  // namespace velmora
