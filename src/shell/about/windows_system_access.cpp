#include "shell/about/windows_system_access.h"

#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

#include <QByteArray>

namespace velmora {
namespace {

HKEY RootHandle(RegistryRoot root) {
  switch (root) {
    case RegistryRoot::LocalMachine:
      return HKEY_LOCAL_MACHINE;
  }
  return HKEY_LOCAL_MACHINE;
}

}  // namespace

RegistryStatus WindowsSystemAccess::OpenKey(RegistryRoot root, const QString& keyName,
                                            RegistryKey& key) {
  // Read access only (KEY_READ). Asking for all access (KEY_ALL_ACCESS) under
  // HKEY_LOCAL_MACHINE is refused to an ordinary user, and the lookup would then fail on every
  // machine where the tool does not run as administrator; we only ever read the value.
  HKEY opened = nullptr;
  const QByteArray name = keyName.toLocal8Bit();  // the A functions take the ANSI code page
  const LONG status = RegOpenKeyExA(RootHandle(root), name.constData(), 0, KEY_READ, &opened);
  if (status == ERROR_SUCCESS) key = reinterpret_cast<RegistryKey>(opened);
  return static_cast<RegistryStatus>(status);
}

RegistryStatus WindowsSystemAccess::QueryValue(RegistryKey key, const QString& valueName,
                                               std::uint32_t& type, std::span<std::byte> buffer,
                                               std::uint32_t& byteCount) {
  DWORD valueType = 0;
  DWORD count = static_cast<DWORD>(buffer.size());
  const QByteArray name = valueName.toLocal8Bit();
  const LONG status = RegQueryValueExA(reinterpret_cast<HKEY>(key), name.constData(), nullptr,
                                       &valueType, reinterpret_cast<LPBYTE>(buffer.data()), &count);
  type = static_cast<std::uint32_t>(valueType);
  byteCount = static_cast<std::uint32_t>(count);
  return static_cast<RegistryStatus>(status);
}

void WindowsSystemAccess::CloseKey(RegistryKey key) { RegCloseKey(reinterpret_cast<HKEY>(key)); }

}  // namespace velmora
