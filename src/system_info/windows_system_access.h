#pragma once

// The Windows host: the registry through advapi32 (the ANSI functions, so that string values
// come in the ANSI code page as the byte rules of key_value.h expect), files and program starts
// through the wide-character functions, so that any path works. Built on Windows only.

#include "system_info/system_access.h"

namespace velmora {

class WindowsSystemAccess final : public SystemAccess {
public:
  RegistryStatus OpenKey(RegistryRoot root, const std::string& keyName, RegistryKey& key) override;
  RegistryStatus QueryValue(RegistryKey key, const std::string& valueName, std::uint32_t& type,
                            std::span<std::byte> buffer, std::uint32_t& byteCount) override;
  void CloseKey(RegistryKey key) override;
  bool FileExists(const std::string& path) override;
  bool StartProgram(const std::string& path) override;
};

}  // namespace velmora
