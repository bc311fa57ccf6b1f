#pragma once

// The Windows host: the registry through advapi32, the file test and the program start of
// system_access.h. Built on Windows only.

#include "shell/about/system_access.h"

namespace velmora {

class WindowsSystemAccess final : public SystemAccess {
public:
  RegistryStatus OpenKey(RegistryRoot root, const QString& keyName, RegistryKey& key) override;
  RegistryStatus QueryValue(RegistryKey key, const QString& valueName, std::uint32_t& type,
                            std::span<std::byte> buffer, std::uint32_t& byteCount) override;
  void CloseKey(RegistryKey key) override;
  bool FileExists(const QString& path) override { return HostFileExists(path); }
  bool StartProgram(const QString& path) override { return HostStartProgram(path); }
};

}  // namespace velmora
