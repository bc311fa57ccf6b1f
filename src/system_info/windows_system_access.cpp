#include "system_info/windows_system_access.h"

#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

#include <string>

#include "system_info/local_text.h"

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

RegistryStatus WindowsSystemAccess::OpenKey(RegistryRoot root, const std::string& keyName,
                                            RegistryKey& key) {
  // Read access only (KEY_READ). Asking for all access (KEY_ALL_ACCESS) under
  // HKEY_LOCAL_MACHINE is refused to an ordinary user, and the lookup would then fail on every
  // machine where the tool does not run as administrator; we only ever read the value.
  HKEY opened = nullptr;
  const std::string name = Local8BitFromUtf8(keyName);  // the A functions take the ANSI code page
  const LONG status = RegOpenKeyExA(RootHandle(root), name.c_str(), 0, KEY_READ, &opened);
  if (status == ERROR_SUCCESS) key = reinterpret_cast<RegistryKey>(opened);
  return static_cast<RegistryStatus>(status);
}

RegistryStatus WindowsSystemAccess::QueryValue(RegistryKey key, const std::string& valueName,
                                               std::uint32_t& type, std::span<std::byte> buffer,
                                               std::uint32_t& byteCount) {
  DWORD valueType = 0;
  DWORD count = static_cast<DWORD>(buffer.size());
  const std::string name = Local8BitFromUtf8(valueName);
  const LONG status = RegQueryValueExA(reinterpret_cast<HKEY>(key), name.c_str(), nullptr,
                                       &valueType, reinterpret_cast<LPBYTE>(buffer.data()), &count);
  type = static_cast<std::uint32_t>(valueType);
  byteCount = static_cast<std::uint32_t>(count);
  return static_cast<RegistryStatus>(status);
}

void WindowsSystemAccess::CloseKey(RegistryKey key) { RegCloseKey(reinterpret_cast<HKEY>(key)); }

bool WindowsSystemAccess::FileExists(const std::string& path) {
  if (path.empty()) return false;
  const DWORD attributes = GetFileAttributesW(WideFromUtf8(path).c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
}

bool WindowsSystemAccess::StartProgram(const std::string& path) {
  // A quote cannot be part of a Windows path; it could only end the quoted program name early.
  if (path.empty() || path.find('"') != std::string::npos) return false;
  const std::wstring program = WideFromUtf8(path);
  // The program's name alone, quoted, is its command line: it gets no arguments, and the
  // application name keeps CreateProcess from searching or splitting the path at blanks.
  std::wstring commandLine = L"\"" + program + L"\"";
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION process{};
  if (!CreateProcessW(program.c_str(), commandLine.data(), nullptr, nullptr, FALSE,
                      DETACHED_PROCESS, nullptr, nullptr, &startup, &process)) {
    return false;
  }
  CloseHandle(process.hThread);
  CloseHandle(process.hProcess);
  return true;
}

}  // namespace velmora
