/*
 * Selects the host implementation at compile time and supplies the file test and program start
 * that both host implementations share.
 */
#include "shell/about/system_access.h"

#include <QFileInfo>
#include <QProcess>
#include <QStringList>

#ifdef _WIN32
#include "shell/about/windows_system_access.h"
#else
#include "shell/about/unix_system_access.h"
#endif

namespace velmora {

std::unique_ptr<SystemAccess> MakeSystemAccess() {
#ifdef _WIN32
  return std::make_unique<WindowsSystemAccess>();
#else
  return std::make_unique<UnixSystemAccess>();
#endif
}

bool HostFileExists(const QString& path) {
  if (path.isEmpty()) return false;
  // Only a regular file counts; a directory gives false.
  return QFileInfo(path).isFile();
}

bool HostStartProgram(const QString& path) {
  if (path.isEmpty()) return false;
  // Starts the program with no arguments and independent of the tool; the result says only whether
  // it started.
  return QProcess::startDetached(path, QStringList{});
}

}  // namespace velmora
