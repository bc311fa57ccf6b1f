#pragma once

// The batch tool's contact with the operating system, the same on Linux and Windows: arguments
// and file names as UTF-8 text, standard streams that carry bytes unchanged, reading a whole
// file, and an output file that replaces the old one in a single step. Everything that differs
// between the two systems stays in platform_io.cpp.

#include <filesystem>
#include <fstream>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace velmora {

// Puts standard input, output and error into binary mode where the C runtime has a text mode
// (Windows): no "\n" → "\r\n" on output, no CR dropped and no end at a 0x1A byte on input.
void UseBinaryStandardStreams();

// The arguments after the program name, as UTF-8. Windows hands main() its arguments in the
// ANSI code page, which loses every character outside it; they are taken from the wide command
// line instead.
std::vector<std::string> ProgramArguments(int argc, char** argv);

// The file system path named by UTF-8 text (wide characters on Windows, the bytes elsewhere).
std::filesystem::path PathFromUtf8(std::string_view text);

// The whole file at `path` (UTF-8). On failure nothing, and `problem` says why in the words of
// the C library ("No such file or directory", "Is a directory", …) on every system.
std::optional<std::string> ReadWholeFile(std::string_view path, std::string& problem);

// The output file while a run writes it: a fresh temporary file in the target's directory that
// Commit() moves over the target, replacing an existing file (the input itself included) at
// once, so that readers see the old file or the whole new one. Removed when never committed.
class ReplacingOutputFile {
public:
  explicit ReplacingOutputFile(std::string_view target);
  ReplacingOutputFile(const ReplacingOutputFile&) = delete;
  ReplacingOutputFile& operator=(const ReplacingOutputFile&) = delete;
  ~ReplacingOutputFile();

  bool opened() const { return stream_.is_open(); }
  // Why the temporary file could not be made (when not opened).
  const std::string& openProblem() const { return openProblem_; }
  std::ostream& stream() { return stream_; }

  // For a writer that opens the file itself (the xlsx library): the temporary file's name, with
  // this object's stream closed.
  std::string ClosedPath();

  // Moves the file over the target. False when that failed, with `problem` saying why in the
  // C library's words (empty when the stream itself failed).
  bool Commit(std::string& problem);

private:
  std::string target_;
  std::filesystem::path targetPath_;
  std::filesystem::path temporary_;
  std::string openProblem_;
  std::ofstream stream_;
  bool committed_ = false;
};

}  // namespace velmora
