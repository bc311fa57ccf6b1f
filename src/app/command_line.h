#pragma once

// velmora's command line, read before any window or display exists: --help and --version answer
// and end the program without a QApplication, so they work on a machine with no display (the
// manual page is generated from --help at build time). Qt's own options (-platform, -style, ...)
// are passed over and left to QApplication. An option is one row of the option table in
// command_line.cpp plus, when it carries something to the windows, a member of CommandLine.

#include <optional>
#include <ostream>
#include <span>
#include <string>
#include <string_view>

namespace velmora {

struct CommandLine {
  enum class Action { Run, Help, Version, UsageError };
  Action action = Action::Run;
  std::string error;  // for UsageError
  // The one argument that is no option: the design file a file manager passes (Exec=velmora %f).
  std::optional<std::string> designFile;
  // --sheet DESIGN -o SHEET: the calculation sheet of a design file, made without a window.
  std::optional<std::string> sheetDesign;
  std::optional<std::string> sheetOutput;
};

// Parses the arguments after the program name. "--" ends the options; the first "-h"/"--help"
// or "--version" before it wins over everything else.
CommandLine ParseCommandLine(std::span<const std::string_view> args);

// The text of --help, with one line per option of the table.
std::string CommandLineHelp();

// Answers --help and --version on `out` and a usage error on `err`, and returns the exit status;
// nothing when the windows are to start.
std::optional<int> AnswerWithoutWindows(const CommandLine& commandLine, std::ostream& out,
                                        std::ostream& err);

}  // namespace velmora
