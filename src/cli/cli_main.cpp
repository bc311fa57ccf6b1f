#include "cli/cli_main.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <stdexcept>
#include <string>

#include "cli/batch_run.h"
#include "cli/cli_options.h"
#include "velmora_version.h"

namespace velmora {
namespace {

constexpr std::string_view kProgram = "velmora-calc";

// Appends everything `buffer` still holds to `text`, straight into the string's memory, and
// returns false when the buffer failed. `expected` sizes the first read.
bool AppendAll(std::streambuf& buffer, std::string& text, std::size_t expected) {
  std::size_t chunk = std::max<std::size_t>(expected + 1, std::size_t{1} << 16);
  try {
    for (;;) {
      const std::size_t used = text.size();
      text.resize(used + chunk);
      const std::streamsize got =
          buffer.sgetn(text.data() + used, static_cast<std::streamsize>(chunk));
      text.resize(used + static_cast<std::size_t>(std::max<std::streamsize>(got, 0)));
      if (got < static_cast<std::streamsize>(chunk)) return true;
      chunk = std::max(chunk, text.size());  // grow geometrically
    }
  } catch (const std::exception&) {
    return false;
  }
}

std::optional<std::string> ReadStream(std::istream& in) {
  std::streambuf* buffer = in.rdbuf();
  if (buffer == nullptr) return std::nullopt;
  // A stream that can seek tells its size, which saves regrowing the text.
  std::size_t expected = 0;
  const auto here = buffer->pubseekoff(0, std::ios::cur, std::ios::in);
  if (here != std::streampos(-1)) {
    const auto end = buffer->pubseekoff(0, std::ios::end, std::ios::in);
    if (end != std::streampos(-1) && end >= here) expected = static_cast<std::size_t>(end - here);
    buffer->pubseekpos(here, std::ios::in);
  }
  std::string text;
  if (!AppendAll(*buffer, text, expected)) return std::nullopt;
  return text;
}

// The whole file, or nothing with errno set.
std::optional<std::string> ReadFile(const std::string& path) {
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (file == nullptr) return std::nullopt;
  std::string text;
  struct stat info {};
  if (::fstat(::fileno(file), &info) == 0 && S_ISREG(info.st_mode) && info.st_size > 0) {
    text.reserve(static_cast<std::size_t>(info.st_size));
  }
  char block[1 << 16];
  std::size_t count = 0;
  while ((count = std::fread(block, 1, sizeof block, file)) > 0) text.append(block, count);
  const bool failed = std::ferror(file) != 0;
  const int error = errno;
  std::fclose(file);
  if (failed) {
    errno = error;
    return std::nullopt;
  }
  return text;
}

// The output file while the run writes it: a temporary file in OUTPUT's directory, renamed
// over OUTPUT by Commit(); removed when the run fails (or throws).
class PendingOutput {
public:
  explicit PendingOutput(const std::string& target) : target_(target) {
    const std::filesystem::path path(target);
    std::string name(".");
    name.append(path.filename().string()).append(".XXXXXX");
    std::string pattern = (path.parent_path() / name).string();
    const int fd = ::mkstemp(pattern.data());
    if (fd < 0) return;
    // mkstemp makes the file private; give it the mode a new OUTPUT would get.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    ::fchmod(fd, static_cast<mode_t>(0666 & ~mask));
    ::close(fd);
    temporary_ = pattern;
    stream_.open(temporary_, std::ios::binary | std::ios::trunc);
  }

  PendingOutput(const PendingOutput&) = delete;
  PendingOutput& operator=(const PendingOutput&) = delete;

  ~PendingOutput() {
    if (!committed_ && !temporary_.empty()) {
      stream_.close();
      std::remove(temporary_.c_str());
    }
  }

  bool opened() const { return stream_.is_open(); }
  std::ostream& stream() { return stream_; }

  // Empty on success, else what failed.
  std::string Commit() {
    stream_.close();
    if (stream_.fail()) return "cannot write " + target_;
    if (std::rename(temporary_.c_str(), target_.c_str()) != 0) {
      return "cannot write " + target_ + ": " + std::strerror(errno);
    }
    committed_ = true;
    return {};
  }

private:
  std::string target_;
  std::string temporary_;
  std::ofstream stream_;
  bool committed_ = false;
};

int Fail(std::ostream& err, std::string_view message) {
  err << kProgram << ": " << message << '\n';
  return 2;
}

}  // namespace

int RunCli(std::span<const std::string_view> args, std::istream& in, std::ostream& out,
           std::ostream& err) {
  const ParsedArguments parsed = ParseArguments(args);
  if (parsed.action == ParsedArguments::Action::Help) {
    out << HelpText();
    out.flush();
    return 0;
  }
  if (parsed.action == ParsedArguments::Action::Version) {
    out << kProgram << ' ' << kVersion << '\n';
    out.flush();
    return 0;
  }
  if (parsed.action == ParsedArguments::Action::UsageError) {
    err << kProgram << ": " << parsed.error << '\n'
        << "Try '" << kProgram << " --help' for more information.\n";
    return 2;
  }
  const CliOptions& options = parsed.options;

  const bool fromStdin = options.input == "-";
  const std::string inputName = fromStdin ? "standard input" : options.input;
  const std::optional<std::string> input = fromStdin ? ReadStream(in) : ReadFile(options.input);
  if (!input) {
    return Fail(err, "cannot read " + inputName + (fromStdin ? "" : ": ") +
                         (fromStdin ? "" : std::strerror(errno)));
  }

  const bool toStdout = !options.output || *options.output == "-";
  std::optional<PendingOutput> pending;
  if (!toStdout) {
    pending.emplace(*options.output);
    if (!pending->opened()) {
      return Fail(err,
                  "cannot create a file beside " + *options.output + ": " + std::strerror(errno));
    }
  }
  std::ostream& sink = toStdout ? out : pending->stream();

  BatchSummary summary;
  try {
    summary = RunBatch(options.calculator, options.format, *input, sink);
  } catch (const BatchInputError& error) {
    const std::string where =
        inputName + (error.line() != 0 ? ":" + std::to_string(error.line()) : std::string());
    return Fail(err, where + ": " + error.what());
  }

  if (toStdout) {
    out.flush();
    if (!out) return Fail(err, "cannot write standard output");
  } else if (const std::string problem = pending->Commit(); !problem.empty()) {
    return Fail(err, problem);
  }

  if (summary.knownColumns == 0) {
    err << kProgram << ": warning: the header of " << inputName << " names no input column of "
        << CalculatorNames()[static_cast<std::size_t>(options.calculator)]
        << "; every row takes the default inputs\n";
  }
  return summary.rowsWithMessage == 0 ? 0 : 1;
}

}  // namespace velmora
