#pragma once

// The host without a registry (Linux and other Unix desktops). It answers the lookup of the
// system information program's path with an installed program of that kind found on the PATH,
// as a string value, and finds no other key, so that the tool reports the information as
// unavailable where none is installed. File test and program start as in system_access.h.

#include <QString>
#include <QStringList>

#include "shell/about/system_access.h"

namespace velmora {

// Well-known system information programs, in order of preference: those that describe the
// machine first, then the system monitors.
inline const QStringList kSystemInfoPrograms = {
    QStringLiteral("hardinfo"),
    QStringLiteral("hardinfo2"),
    QStringLiteral("kinfocenter"),
    QStringLiteral("gnome-system-monitor"),
    QStringLiteral("mate-system-monitor"),
    QStringLiteral("xfce4-taskmanager"),
};

class UnixSystemAccess final : public SystemAccess {
public:
  // Looks for `programs` in `searchPaths`, or in the PATH when that is empty.
  explicit UnixSystemAccess(QStringList programs = kSystemInfoPrograms,
                            QStringList searchPaths = {});

  RegistryStatus OpenKey(RegistryRoot root, const QString& keyName, RegistryKey& key) override;
  RegistryStatus QueryValue(RegistryKey key, const QString& valueName, std::uint32_t& type,
                            std::span<std::byte> buffer, std::uint32_t& byteCount) override;
  void CloseKey(RegistryKey key) override;
  bool FileExists(const QString& path) override { return HostFileExists(path); }
  bool StartProgram(const QString& path) override { return HostStartProgram(path); }

private:
  // The one key this host can open.
  static constexpr RegistryKey kMsinfoKeyHandle = 1;

  QString FindProgram() const;

  QStringList programs_;
  QStringList searchPaths_;
  QString openProgram_;  // the program found when the key was opened; empty while closed
};

}  // namespace velmora
