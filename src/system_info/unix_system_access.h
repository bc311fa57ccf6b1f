#pragma once

// The host without a registry (Linux and other Unix desktops). It answers the lookup of the
// system information program's path with an installed program of that kind found on the PATH,
// as a string value, and finds no other key, so that the tool reports the information as
// unavailable where none is installed. Programs start through fork and exec, with no shell.

#include <string>
#include <vector>

#include "system_info/system_access.h"

namespace velmora {

// Well-known system information programs, in order of preference: those that describe the
// machine first, then the system monitors.
inline const std::vector<std::string> kSystemInfoPrograms = {
    "hardinfo",          "hardinfo2", "kinfocenter", "gnome-system-monitor", "mate-system-monitor",
    "xfce4-taskmanager",
};

class UnixSystemAccess final : public SystemAccess {
public:
  // Looks for `programs` in `searchPaths`, or in the PATH when that is empty.
  explicit UnixSystemAccess(std::vector<std::string> programs = kSystemInfoPrograms,
                            std::vector<std::string> searchPaths = {});

  RegistryStatus OpenKey(RegistryRoot root, const std::string& keyName, RegistryKey& key) override;
  RegistryStatus QueryValue(RegistryKey key, const std::string& valueName, std::uint32_t& type,
                            std::span<std::byte> buffer, std::uint32_t& byteCount) override;
  void CloseKey(RegistryKey key) override;
  bool FileExists(const std::string& path) override;
  bool StartProgram(const std::string& path) override;

private:
  // The one key this host can open.
  static constexpr RegistryKey kMsinfoKeyHandle = 1;

  std::string FindProgram() const;

  std::vector<std::string> programs_;
  std::vector<std::string> searchPaths_;
  std::string openProgram_;  // the program found when the key was opened; empty while closed
};

}  // namespace velmora
