#include "shell/about/unix_system_access.h"

#include <QByteArray>
#include <QFile>
#include <QStandardPaths>

#include <algorithm>
#include <utility>

namespace velmora {

UnixSystemAccess::UnixSystemAccess(QStringList programs, QStringList searchPaths)
    : programs_(std::move(programs)), searchPaths_(std::move(searchPaths)) {}

QString UnixSystemAccess::FindProgram() const {
  for (const QString& program : programs_) {
    const QString path = QStandardPaths::findExecutable(program, searchPaths_);
    if (!path.isEmpty()) return path;
  }
  return {};
}

RegistryStatus UnixSystemAccess::OpenKey(RegistryRoot root, const QString& keyName,
                                         RegistryKey& key) {
  // Registry key names are case-insensitive. The PATH is searched anew on each lookup, so a
  // program installed while the tool runs is found.
  if (root != RegistryRoot::LocalMachine || keyName.compare(kMsinfoKey, Qt::CaseInsensitive) != 0) {
    return kRegistryNotFound;
  }
  QString program = FindProgram();
  if (program.isEmpty()) return kRegistryNotFound;
  openProgram_ = std::move(program);
  key = kMsinfoKeyHandle;
  return kRegistrySuccess;
}

RegistryStatus UnixSystemAccess::QueryValue(RegistryKey key, const QString& valueName,
                                            std::uint32_t& type, std::span<std::byte> buffer,
                                            std::uint32_t& byteCount) {
  if (key != kMsinfoKeyHandle || openProgram_.isEmpty() ||
      valueName.compare(kMsinfoPathValue, Qt::CaseInsensitive) != 0) {
    return kRegistryNotFound;
  }
  // A string value holds its terminating zero byte; the path in the file system's encoding.
  QByteArray data = QFile::encodeName(openProgram_);
  data.append('\0');
  type = kRegistryString;
  byteCount = static_cast<std::uint32_t>(data.size());
  if (static_cast<std::size_t>(data.size()) > buffer.size()) return kRegistryMoreData;
  std::copy_n(reinterpret_cast<const std::byte*>(data.constData()), data.size(), buffer.begin());
  return kRegistrySuccess;
}

void UnixSystemAccess::CloseKey(RegistryKey key) {
  if (key == kMsinfoKeyHandle) openProgram_.clear();
}

}  // namespace velmora
