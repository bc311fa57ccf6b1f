#pragma once

// SystemAccess: the system information lookup's only way into the operating system. It reads
// registry values (open a key, query one value, close the key, with the status codes of the
// Win32 registry calls), tests whether a file exists and starts a program. MakeSystemAccess()
// picks the host's implementation: the advapi32 registry on Windows, an installed system
// information program found on the PATH elsewhere. Tests hand the lookup a scripted one.
// No Qt: key names, value names and paths are UTF-8 text.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>

namespace velmora {

// Registry roots, with the values of the predefined Win32 handles.
enum class RegistryRoot : std::uint32_t { LocalMachine = 0x80000002u };

// An open key, as the implementation hands it out.
using RegistryKey = std::uintptr_t;

// Win32 status codes of the registry calls (LONG).
using RegistryStatus = std::int32_t;
inline constexpr RegistryStatus kRegistrySuccess = 0;       // ERROR_SUCCESS
inline constexpr RegistryStatus kRegistryNotFound = 2;      // ERROR_FILE_NOT_FOUND
inline constexpr RegistryStatus kRegistryAccessDenied = 5;  // ERROR_ACCESS_DENIED
inline constexpr RegistryStatus kRegistryMoreData = 234;    // ERROR_MORE_DATA

// Where the system information program is registered, under HKEY_LOCAL_MACHINE: the program's
// own path, or else the directory holding MSINFO32.EXE.
inline constexpr std::string_view kMsinfoKey = "SOFTWARE\\Microsoft\\Shared Tools\\MSINFO";
inline constexpr std::string_view kMsinfoPathValue = "PATH";
inline constexpr std::string_view kSharedToolsLocationKey =
    "SOFTWARE\\Microsoft\\Shared Tools Location";
inline constexpr std::string_view kMsinfoLocationValue = "MSINFO";
inline constexpr std::string_view kMsinfoProgramFile = "\\MSINFO32.EXE";

// Registry value types.
inline constexpr std::uint32_t kRegistryString = 1;  // REG_SZ
inline constexpr std::uint32_t kRegistryDword = 4;   // REG_DWORD, little-endian

class SystemAccess {
public:
  virtual ~SystemAccess() = default;

  // Opens `keyName` under `root` for reading; on success `key` holds the open key.
  virtual RegistryStatus OpenKey(RegistryRoot root, const std::string& keyName,
                                 RegistryKey& key) = 0;

  // Reads the value `valueName` of an open key into `buffer`: its type, and in `byteCount` the
  // number of bytes written. A value larger than the buffer fails with kRegistryMoreData and
  // leaves the buffer's contents undefined. String data comes in the local 8-bit code page.
  virtual RegistryStatus QueryValue(RegistryKey key, const std::string& valueName,
                                    std::uint32_t& type, std::span<std::byte> buffer,
                                    std::uint32_t& byteCount) = 0;

  virtual void CloseKey(RegistryKey key) = 0;

  // Whether a file (not a directory) exists at the full path.
  virtual bool FileExists(const std::string& path) = 0;

  // Starts the program file at `path` on its own, without waiting for it; false when it could
  // not be started. The file itself runs, with no arguments and never through a shell: the path
  // comes from the registry or the PATH and is a program path, not a command line.
  virtual bool StartProgram(const std::string& path) = 0;
};

// The host's implementation.
std::unique_ptr<SystemAccess> MakeSystemAccess();

}  // namespace velmora
