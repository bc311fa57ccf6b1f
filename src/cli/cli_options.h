#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "cli/batch_run.h"
#include "cli/calculator_binding.h"

namespace velmora {

struct CliOptions {
  Calculator calculator = Calculator::CulvertLength;
  std::string input = "-";            // "-": standard input
  std::optional<std::string> output;  // absent or "-": standard output
  OutputFormat format = OutputFormat::Csv;
};

struct ParsedArguments {
  enum class Action { Run, Help, Version, UsageError };
  Action action = Action::UsageError;
  CliOptions options;
  std::string error;  // for UsageError
};

// Parses the arguments after the program name:
//   CALCULATOR [INPUT] [-o OUTPUT | --output OUTPUT | --output=OUTPUT] [--format csv|json]
// Options may stand anywhere; "--" ends them; "-h"/"--help" or "--version", whichever comes
// first, wins over everything else.
ParsedArguments ParseArguments(std::span<const std::string_view> args);

// The text of --help, built from the calculators' column tables.
std::string HelpText();

}  // namespace velmora
