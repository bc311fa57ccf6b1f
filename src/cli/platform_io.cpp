/*
 * Hides the Windows and POSIX differences behind UTF-8 strings. Arguments and paths go through
 * wide text on Windows and pass as bytes elsewhere. File errors are reported in C library wording
 * on both systems. ReplacingOutputFile writes into a temporary made by CreateTemporaryBeside, then
 * moves it over the target with ReplaceFile. Each platform's helpers sit in one preprocessor
 * branch with the same signatures.
 */
#include "cli/platform_io.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <random>
#include <system_error>

#include "system_info/local_text.h"

#ifdef _WIN32
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <fcntl.h>
#include <io.h>
#include <sys/stat.h>
#include <windows.h>
// after windows.h
#include <shellapi.h>
#else
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace velmora {
namespace {

namespace fs = std::filesystem;

// The C library's wording, so that both systems report missing files and directories alike.
constexpr const char* kNoSuchFile = "No such file or directory";
constexpr const char* kIsADirectory = "Is a directory";

#ifdef _WIN32

// A Win32 error in the C library's words where there are such, else in the system's.
std::string Win32Problem(DWORD error) {
  switch (error) {
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
      return kNoSuchFile;
    case ERROR_ACCESS_DENIED:
      return std::strerror(EACCES);
    default:
      break;
  }
  // FormatMessageW allocates the buffer and returns it through the pointer, hence the cast of
  // &message and the LocalFree.
  wchar_t* message = nullptr;
  const DWORD length = FormatMessageW(
      FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
      nullptr, error, 0, reinterpret_cast<wchar_t*>(&message), 0, nullptr);
  std::string text = length > 0 ? Utf8FromWide({message, length}) : std::string();
  LocalFree(message);
  // System messages end with a period and a line break; these are stripped so the text reads like
  // strerror output.
  while (!text.empty() && (text.back() == '\n' || text.back() == '\r' || text.back() == '.')) {
    text.pop_back();
  }
  return text.empty() ? "Windows error " + std::to_string(error) : text;
}

// Creates a new, empty file under a free name `.<name>.<six letters>` in `directory`.
std::optional<fs::path> CreateTemporaryBeside(const fs::path& target, std::string& problem) {
  static constexpr wchar_t kLetters[] = L"abcdefghijklmnopqrstuvwxyz0123456789";
  std::random_device entropy;
  // std::size counts the terminating null, so the upper bound is the index of the last letter, 35.
  std::uniform_int_distribution<std::size_t> pick(0, std::size(kLetters) - 2);
  for (int attempt = 0; attempt < 100; ++attempt) {
    std::wstring name = L"." + target.filename().wstring() + L".";
    for (int i = 0; i < 6; ++i) name += kLetters[pick(entropy)];
    const fs::path candidate = target.parent_path() / name;
    // _O_EXCL fails when the name exists, so a file created here is always new. Only EEXIST leads
    // to another of the 100 tries.
    const int fd =
        _wopen(candidate.c_str(), _O_CREAT | _O_EXCL | _O_WRONLY | _O_BINARY, _S_IREAD | _S_IWRITE);
    if (fd >= 0) {
      _close(fd);
      return candidate;
    }
    if (errno != EEXIST) break;
  }
  problem = errno == ENOENT ? kNoSuchFile : std::strerror(errno);
  return std::nullopt;
}

std::string ReplaceFile(const fs::path& from, const fs::path& to) {
  // MOVEFILE_WRITE_THROUGH makes the call return only after the move has reached the disk.
  if (MoveFileExW(from.c_str(), to.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
    return {};
  }
  return Win32Problem(GetLastError());
}

#else

std::optional<fs::path> CreateTemporaryBeside(const fs::path& target, std::string& problem) {
  std::string name(".");
  name.append(target.filename().string()).append(".XXXXXX");
  std::string pattern = (target.parent_path() / name).string();
  // mkstemp replaces the six X in place with a unique suffix and opens the file exclusively. The
  // umask can only be read by setting it, so it is set to 0 and restored at once. A mask of 022
  // then gives mode 0644.
  const int fd = ::mkstemp(pattern.data());
  if (fd < 0) {
    problem = std::strerror(errno);
    return std::nullopt;
  }
  // mkstemp makes the file private; give it the mode a new file would get.
  const mode_t mask = ::umask(0);
  ::umask(mask);
  ::fchmod(fd, static_cast<mode_t>(0666U & ~static_cast<unsigned>(mask)));
  ::close(fd);
  return fs::path(pattern);
}

std::string ReplaceFile(const fs::path& from, const fs::path& to) {
  // On POSIX, rename replaces an existing target in one step.
  if (std::rename(from.c_str(), to.c_str()) == 0) return {};
  return std::strerror(errno);
}

#endif

}  // namespace

void UseBinaryStandardStreams() {
#ifdef _WIN32
  _setmode(_fileno(stdin), _O_BINARY);
  _setmode(_fileno(stdout), _O_BINARY);
  _setmode(_fileno(stderr), _O_BINARY);
#endif
}

// Both branches drop the program name: index 0 of the wide list, or argv[0].
std::vector<std::string> ProgramArguments(int argc, char** argv) {
#ifdef _WIN32
  (void)argc;
  (void)argv;
  int count = 0;
  // argc and argv are not used; the command line is parsed again from its wide form.
  wchar_t** wide = CommandLineToArgvW(GetCommandLineW(), &count);
  std::vector<std::string> args;
  for (int i = 1; i < count; ++i) args.push_back(Utf8FromWide(wide[i]));
  LocalFree(wide);
  return args;
#else
  if (argc <= 1) return {};
  return std::vector<std::string>(argv + 1, argv + argc);
#endif
}

fs::path PathFromUtf8(std::string_view text) {
#ifdef _WIN32
  return fs::path(WideFromUtf8(text));
#else
  return fs::path(std::string(text));
#endif
}

std::optional<std::string> ReadWholeFile(std::string_view path, std::string& problem) {
  const fs::path file = PathFromUtf8(path);
  std::error_code ignored;
  // A failed status call gives a status that is neither a directory nor a regular file, so fopen
  // reports the error instead.
  const fs::file_status status = fs::status(file, ignored);
  // Windows refuses to open a directory as "Permission denied"; name the real problem.
  if (fs::is_directory(status)) {
    problem = kIsADirectory;
    return std::nullopt;
  }
#ifdef _WIN32
  std::FILE* stream = _wfopen(file.c_str(), L"rb");
#else
  std::FILE* stream = std::fopen(file.c_str(), "rb");
#endif
  if (stream == nullptr) {
    problem = errno == ENOENT ? kNoSuchFile : std::strerror(errno);
    return std::nullopt;
  }
  std::string text;
  if (fs::is_regular_file(status)) {
    const std::uintmax_t size = fs::file_size(file, ignored);
    // The size only presizes the buffer. Reading runs to the end of the stream, so pipes and files
    // whose size changes are still read whole.
    if (!ignored && size > 0) text.reserve(static_cast<std::size_t>(size));
  }
  char block[1 << 16];
  std::size_t count = 0;
  while ((count = std::fread(block, 1, sizeof block, stream)) > 0) text.append(block, count);
  const bool failed = std::ferror(stream) != 0;
  // errno is saved before fclose, which could overwrite it.
  const int error = errno;
  std::fclose(stream);
  if (failed) {
    problem = std::strerror(error);
    return std::nullopt;
  }
  return text;
}

ReplacingOutputFile::ReplacingOutputFile(std::string_view target)
    : target_(target), targetPath_(PathFromUtf8(target)) {
  // On failure openProblem_ holds the reason and temporary_ stays empty, so nothing is removed
  // later.
  std::optional<fs::path> temporary = CreateTemporaryBeside(targetPath_, openProblem_);
  if (!temporary) return;
  temporary_ = std::move(*temporary);
  // Reopens the file CreateTemporaryBeside made. If this fails, temporary_ is still set and the
  // destructor removes the file.
  stream_.open(temporary_, std::ios::binary | std::ios::trunc);
  if (!stream_.is_open()) openProblem_ = std::strerror(errno);
}

ReplacingOutputFile::~ReplacingOutputFile() {
  // An object that was never committed deletes its temporary, so an aborted run leaves the target
  // as it was.
  if (!committed_ && !temporary_.empty()) {
    stream_.close();
    std::error_code ignored;
    fs::remove(temporary_, ignored);
  }
}

std::string ReplacingOutputFile::ClosedPath() {
  // After this, Commit finds the stream closed and skips its own stream check, so errors of the
  // other writer are the caller's to check.
  stream_.close();
  return temporary_.string();
}

bool ReplacingOutputFile::Commit(std::string& problem) {
  problem.clear();
  if (stream_.is_open()) {
    stream_.close();
    // Closing flushes the stream; a write or flush failure returns false with `problem` empty.
    if (stream_.fail()) return false;
  }
  std::error_code ignored;
  // Windows would refuse the move as "Permission denied".
  if (fs::is_directory(targetPath_, ignored)) {
    problem = kIsADirectory;
    return false;
  }
  problem = ReplaceFile(temporary_, targetPath_);
  if (!problem.empty()) return false;
  // Only a successful move marks the object committed; otherwise the destructor still deletes the
  // temporary.
  committed_ = true;
  return true;
}

}  // namespace velmora
