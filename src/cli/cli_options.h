#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "cli/batch_run.h"
#include "cli/calculator_binding.h"
#include "cli/cli_messages.h"
#include "cli/text_encoding.h"

namespace velmora {

struct CliOptions {
  Calculator calculator = Calculator::CulvertLength;
  std::string input = "-";            // "-": standard input
  std::optional<std::string> output;  // absent or "-": standard output
  OutputFormat format = OutputFormat::Csv;
  std::optional<TextEncoding> encoding;        // absent: UTF-8 when valid, else GB18030
  std::optional<TextEncoding> outputEncoding;  // absent: the input's
  bool strict = false;
  std::vector<std::string> keep;
  Language language = Language::En;
};

struct ParsedArguments {
  enum class Action { Run, Help, Version, UsageError };
  Action action = Action::UsageError;
  CliOptions options;
  std::string error;  // for UsageError, in options.language
};

// Parses the arguments after the program name:
//   CALCULATOR [INPUT] [-o OUTPUT | --output OUTPUT | --output=OUTPUT] [--format csv|json|xlsx]
//   [--encoding E] [--output-encoding E] [--strict] [--keep COL,...] [--lang zh|en]
// Options may stand anywhere; "--" ends them; "-h"/"--help" or "--version", whichever comes
// first, wins over everything else; --lang, wherever it stands, sets the language of the help
// and of the errors (else `language`).
ParsedArguments ParseArguments(std::span<const std::string_view> args,
                               Language language = Language::En);

// The text of --help, built from the calculators' column tables.
std::string HelpText(Language language = Language::En);

}  // namespace velmora
