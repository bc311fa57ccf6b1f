/*
 * Runs a child program to the end with its three standard streams sent through files in a working
 * directory, and supplies a temporary directory that removes itself and whole-file read and write
 * helpers. RunProcess writes the input file, empties the two output files and hands all three
 * paths to the platform's Spawn. On Windows that is CreateProcessW with inherited handles;
 * elsewhere it is posix_spawnp with file actions. Spawn waits for the child, and RunProcess then
 * reads the output files back and deletes all three. Spawn throws when the program cannot be
 * started, and a crash comes back as exit code -1.
 */
#include "support/run_process.h"

#include <fstream>
#include <iterator>
#include <random>
#include <stdexcept>

#ifdef _WIN32
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>
#else
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

// Handed to posix_spawnp so the child gets this process's current environment, including variables
// set with setenv just before the run.
extern char** environ;
#endif

namespace velmora::testing {
namespace {

#ifdef _WIN32

std::wstring Wide(const std::string& utf8) {
  // The bytes are taken as UTF-8 through u8string, so arguments beyond ASCII reach CreateProcessW
  // as the right wide characters.
  return std::filesystem::path(std::u8string(utf8.begin(), utf8.end())).wstring();
}

// One argument as the C runtime's command line parser reads it back: in quotes, with each quote
// escaped and the backslashes before a quote (or the closing one) doubled.
void AppendQuoted(std::wstring& line, const std::wstring& arg) {
  line += L'"';
  std::size_t backslashes = 0;
  for (wchar_t c : arg) {
    if (c == L'\\') {
      ++backslashes;
      continue;
    }
    // Backslashes before a quote become 2n+1, and other backslashes stay as written: the argument
    // a\"b is written as "a\\\"b".
    line.append(c == L'"' ? backslashes * 2 + 1 : backslashes, L'\\');
    backslashes = 0;
    line += c;
  }
  line.append(backslashes * 2, L'\\');
  line += L'"';
}

HANDLE OpenInherited(const std::filesystem::path& path, bool write) {
  // The handle must be inheritable, and CreateProcessW must be called with bInheritHandles TRUE,
  // for the child to receive it as a standard stream.
  SECURITY_ATTRIBUTES inherit{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
  const HANDLE handle = CreateFileW(
      path.c_str(), write ? GENERIC_WRITE : GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE,
      &inherit, write ? CREATE_ALWAYS : OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (handle == INVALID_HANDLE_VALUE) throw std::runtime_error("cannot open " + path.string());
  return handle;
}

int Spawn(const std::string& program, const std::vector<std::string>& args,
          const std::filesystem::path& in, const std::filesystem::path& out,
          const std::filesystem::path& err, const std::filesystem::path& workDir) {
  std::wstring line;
  AppendQuoted(line, Wide(program));
  for (const std::string& arg : args) {
    line += L' ';
    AppendQuoted(line, Wide(arg));
  }
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESTDHANDLES;
  startup.hStdInput = OpenInherited(in, false);
  startup.hStdOutput = OpenInherited(out, true);
  startup.hStdError = OpenInherited(err, true);
  PROCESS_INFORMATION process{};
  const std::wstring application = Wide(program);
  // With lpApplicationName set, the program is not searched on the PATH. The command line is
  // passed as a writable buffer because CreateProcessW may modify it.
  const BOOL started = CreateProcessW(application.c_str(), line.data(), nullptr, nullptr, TRUE, 0,
                                      nullptr, workDir.c_str(), &startup, &process);
  // The parent's copies are closed whether or not the start succeeded; the child keeps its own
  // inherited ones.
  CloseHandle(startup.hStdInput);
  CloseHandle(startup.hStdOutput);
  CloseHandle(startup.hStdError);
  if (!started) throw std::runtime_error("cannot start " + program);
  WaitForSingleObject(process.hProcess, INFINITE);
  DWORD code = 0;
  GetExitCodeProcess(process.hProcess, &code);
  CloseHandle(process.hThread);
  CloseHandle(process.hProcess);
  // A crash ends the process with an exception code (0xC0000005 …), never a small status.
  return code >= 0xC0000000u ? -1 : static_cast<int>(code);
}

#else

int Spawn(const std::string& program, const std::vector<std::string>& args,
          const std::filesystem::path& in, const std::filesystem::path& out,
          const std::filesystem::path& err, const std::filesystem::path& workDir) {
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, in.c_str(), O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_addopen(&actions, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  // File actions run in order, so the three opens resolve against the parent's directory before
  // the child changes into workDir.
  posix_spawn_file_actions_addchdir_np(&actions, workDir.c_str());

  std::vector<std::string> argvText{program};
  argvText.insert(argvText.end(), args.begin(), args.end());
  std::vector<char*> argv;
  // The char pointers point into argvText, which must outlive the posix_spawnp call.
  for (std::string& arg : argvText) argv.push_back(arg.data());
  argv.push_back(nullptr);

  // posix_spawnp: a program given by name alone is looked up on the PATH.
  pid_t pid = 0;
  const int spawned = posix_spawnp(&pid, program.c_str(), &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (spawned != 0) throw std::runtime_error("cannot start " + program);

  int status = 0;
  waitpid(pid, &status, 0);
  // A child ended by a signal gives -1.
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

#endif

}  // namespace

ProcessResult RunProcess(const std::string& program, const std::vector<std::string>& args,
                         std::string_view input, const std::filesystem::path& workDir) {
  // The stream files use fixed names inside workDir and are removed afterwards; if Spawn throws,
  // they stay behind.
  const std::filesystem::path in = workDir / ".stdin";
  const std::filesystem::path out = workDir / ".stdout";
  const std::filesystem::path err = workDir / ".stderr";
  WriteFileText(in, input);
  WriteFileText(out, "");
  WriteFileText(err, "");

  // The child runs in workDir so that relative file names land there.
  ProcessResult result;
  result.exitCode = Spawn(program, args, in, out, err, workDir);
  // The files are read only after the child has exited, so they hold all of its output.
  result.out = ReadFileText(out);
  result.err = ReadFileText(err);
  std::filesystem::remove(in);
  std::filesystem::remove(out);
  std::filesystem::remove(err);
  return result;
}

TemporaryDirectory::TemporaryDirectory() {
  std::random_device entropy;
  // create_directory returns false for an existing name, so a collision just tries another random
  // name, up to 100 times.
  for (int attempt = 0; attempt < 100; ++attempt) {
    const std::filesystem::path candidate =
        std::filesystem::temp_directory_path() / ("velmora-test-" + std::to_string(entropy()));
    if (std::filesystem::create_directory(candidate)) {
      path_ = candidate;
      return;
    }
  }
  throw std::runtime_error("cannot make a temporary directory");
}

TemporaryDirectory::~TemporaryDirectory() {
  std::error_code ignored;
  // The error_code overload keeps a failed removal from throwing out of the destructor.
  std::filesystem::remove_all(path_, ignored);
}

std::string ReadFileText(const std::filesystem::path& path) {
  std::ifstream file(path, std::ios::binary);
  // Binary mode keeps bytes untranslated; a missing file gives an empty string.
  return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

void WriteFileText(const std::filesystem::path& path, std::string_view text) {
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  file.write(text.data(), static_cast<std::streamsize>(text.size()));
}

}  // namespace velmora::testing
