#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace velmora::testing {

struct ProcessResult {
  int exitCode = -1;  // -1 when the process did not exit normally (a crash)
  std::string out;
  std::string err;
};

// Runs `program` with `args`, feeding `input` on its standard input, and collects its output;
// `workDir` holds the files that carry the three streams and is the process's working directory.
ProcessResult RunProcess(const std::string& program, const std::vector<std::string>& args,
                         std::string_view input, const std::filesystem::path& workDir);

// A fresh directory under the system's temporary directory, removed with its contents.
class TemporaryDirectory {
public:
  TemporaryDirectory();
  ~TemporaryDirectory();
  TemporaryDirectory(const TemporaryDirectory&) = delete;
  TemporaryDirectory& operator=(const TemporaryDirectory&) = delete;

  const std::filesystem::path& path() const { return path_; }

private:
  std::filesystem::path path_;
};

std::string ReadFileText(const std::filesystem::path& path);
void WriteFileText(const std::filesystem::path& path, std::string_view text);

}  // namespace velmora::testing
