#include "system_info/unix_system_access.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <system_error>
#include <utility>

namespace velmora {
namespace {

// Registry names compare without regard to ASCII case.
bool SameName(std::string_view a, std::string_view b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
    const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; };
    return lower(x) == lower(y);
  });
}

std::vector<std::string> PathDirectories() {
  std::vector<std::string> directories;
  const char* path = std::getenv("PATH");
  if (path == nullptr) return directories;
  std::string_view rest(path);
  while (!rest.empty()) {
    const std::size_t colon = rest.find(':');
    const std::string_view entry = rest.substr(0, colon);
    if (!entry.empty()) directories.emplace_back(entry);
    if (colon == std::string_view::npos) break;
    rest.remove_prefix(colon + 1);
  }
  return directories;
}

bool IsExecutableFile(const std::string& path) {
  std::error_code ignored;
  return std::filesystem::is_regular_file(path, ignored) && ::access(path.c_str(), X_OK) == 0;
}

}  // namespace

UnixSystemAccess::UnixSystemAccess(std::vector<std::string> programs,
                                   std::vector<std::string> searchPaths)
    : programs_(std::move(programs)), searchPaths_(std::move(searchPaths)) {}

std::string UnixSystemAccess::FindProgram() const {
  const std::vector<std::string> directories =
      searchPaths_.empty() ? PathDirectories() : searchPaths_;
  for (const std::string& program : programs_) {
    for (const std::string& directory : directories) {
      std::string path = directory;
      if (!path.ends_with('/')) path += '/';
      path += program;
      if (IsExecutableFile(path)) return path;
    }
  }
  return {};
}

RegistryStatus UnixSystemAccess::OpenKey(RegistryRoot root, const std::string& keyName,
                                         RegistryKey& key) {
  // The PATH is searched anew on each lookup, so a program installed while the tool runs is
  // found.
  if (root != RegistryRoot::LocalMachine || !SameName(keyName, kMsinfoKey)) {
    return kRegistryNotFound;
  }
  std::string program = FindProgram();
  if (program.empty()) return kRegistryNotFound;
  openProgram_ = std::move(program);
  key = kMsinfoKeyHandle;
  return kRegistrySuccess;
}

RegistryStatus UnixSystemAccess::QueryValue(RegistryKey key, const std::string& valueName,
                                            std::uint32_t& type, std::span<std::byte> buffer,
                                            std::uint32_t& byteCount) {
  if (key != kMsinfoKeyHandle || openProgram_.empty() || !SameName(valueName, kMsinfoPathValue)) {
    return kRegistryNotFound;
  }
  // A string value holds its terminating zero byte; the path in the file system's encoding.
  std::string data = openProgram_;
  data.push_back('\0');
  type = kRegistryString;
  byteCount = static_cast<std::uint32_t>(data.size());
  if (data.size() > buffer.size()) return kRegistryMoreData;
  std::copy_n(reinterpret_cast<const std::byte*>(data.data()), data.size(), buffer.begin());
  return kRegistrySuccess;
}

void UnixSystemAccess::CloseKey(RegistryKey key) {
  if (key == kMsinfoKeyHandle) openProgram_.clear();
}

bool UnixSystemAccess::FileExists(const std::string& path) {
  if (path.empty()) return false;
  std::error_code ignored;
  return std::filesystem::is_regular_file(path, ignored);
}

bool UnixSystemAccess::StartProgram(const std::string& path) {
  if (path.empty()) return false;
  // The program runs as a grandchild, so that nothing waits for it and it leaves no zombie
  // behind; a pipe closed on exec tells whether the exec itself worked.
  int report[2];
  if (::pipe2(report, O_CLOEXEC) != 0) return false;
  const pid_t child = ::fork();
  if (child < 0) {
    ::close(report[0]);
    ::close(report[1]);
    return false;
  }
  if (child == 0) {
    // Only async-signal-safe calls from here on.
    ::setsid();
    const pid_t grandchild = ::fork();
    if (grandchild == 0) {
      char* const argv[] = {const_cast<char*>(path.c_str()), nullptr};
      ::execv(path.c_str(), argv);
    }
    if (grandchild > 0) ::_exit(0);
    // The exec or the second fork failed.
    const int error = errno;
    [[maybe_unused]] const ssize_t written = ::write(report[1], &error, sizeof error);
    ::_exit(127);
  }
  ::close(report[1]);
  int status = 0;
  while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {}
  int error = 0;
  ssize_t got = 0;
  do {
    got = ::read(report[0], &error, sizeof error);
  } while (got < 0 && errno == EINTR);
  ::close(report[0]);
  return got == 0;
}

}  // namespace velmora
