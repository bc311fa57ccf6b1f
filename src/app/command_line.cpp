/*
 * Reads the program's arguments in two passes, then answers the command line. The first pass
 * returns at once on a Help or Version option found before "--". The second pass binds the table
 * options, takes at most one bare argument as the design file and skips Qt's options. Every error
 * comes back as a UsageError CommandLine, not as an exception. kOptions drives both parsing and
 * the --help text. AnswerWithoutWindows then turns the action into output and an exit status.
 */
#include "app/command_line.h"

#include <algorithm>
#include <array>

#include "velmora_version.h"

namespace velmora {
namespace {

constexpr std::string_view kProgram = "velmora";

struct OptionSpec {
  std::string_view shortName;  // "-h", or empty
  std::string_view longName;   // "--help"
  std::string_view valueName;  // empty for an option without a value
  std::string_view help;
  // Help and Version end the parsing at once; Run options record themselves with `apply`.
  CommandLine::Action action = CommandLine::Action::Run;
  // Set only for Run options. For Help and Version it stays null because ParseCommandLine returns
  // before applying them.
  void (*apply)(CommandLine& commandLine, std::string_view value) = nullptr;
};

// FindOption returns the first match and the help text lists options in this order.
constexpr std::array kOptions{
    OptionSpec{"-h", "--help", "", "show this text and exit", CommandLine::Action::Help},
    OptionSpec{"", "--version", "", "show the version number and exit",
               CommandLine::Action::Version},
    OptionSpec{"", "--sheet", "DESIGN", "write the calculation sheet of DESIGN to SHEET, no window",
               CommandLine::Action::Run,
               [](CommandLine& commandLine, std::string_view value) {
                 commandLine.sheetDesign = std::string(value);
               }},
    OptionSpec{"-o", "--output", "SHEET", "the sheet's file, .pdf or .odt (with --sheet)",
               CommandLine::Action::Run,
               [](CommandLine& commandLine, std::string_view value) {
                 commandLine.sheetOutput = std::string(value);
               }},
};

// Qt's own options, which QApplication reads and removes from argv after this parser has run.
// Qt takes them with one dash or two.
constexpr std::array<std::string_view, 13> kQtOptionsWithValue{
    "platform",    "platformpluginpath", "platformtheme",
    "plugin",      "qmljsdebugger",      "qwindowgeometry",
    "qwindowicon", "qwindowtitle",       "session",
    "display",     "geometry",           "style",
    "stylesheet"};
// These take no value, so each is always one argument.
constexpr std::array<std::string_view, 4> kQtFlags{"reverse", "widgetcount", "nograb", "dograb"};

// Matches the whole argument. The empty-short-name check keeps an empty argument from matching an
// option that has no short name, such as --version.
const OptionSpec* FindOption(std::string_view name) {
  for (const OptionSpec& option : kOptions) {
    if (name == option.longName || (!option.shortName.empty() && name == option.shortName)) {
      return &option;
    }
  }
  return nullptr;
}

// The number of arguments a Qt option at args[i] takes up (1 or 2), or 0 when it is none.
std::size_t QtOptionLength(std::span<const std::string_view> args, std::size_t i) {
  std::string_view name = args[i];
  // A bare "-" and non-dash arguments are never Qt options.
  if (!name.starts_with('-') || name.size() < 2) return 0;
  // Strips one or two dashes, so "-style" and "--style" both match, while "---style" leaves
  // "-style", which matches nothing.
  name.remove_prefix(name.starts_with("--") ? 2 : 1);
  const bool joined = name.find('=') != std::string_view::npos;
  name = name.substr(0, name.find('='));
  const auto known = [name](const auto& list) {
    return std::find(list.begin(), list.end(), name) != list.end();
  };
  if (known(kQtFlags)) return 1;
  if (!known(kQtOptionsWithValue)) return 0;
  // "-style fusion" takes 2, "-style=fusion" takes 1, and a trailing "-style" takes 1.
  return joined || i + 1 == args.size() ? 1 : 2;
}

CommandLine Usage(std::string error) {
  CommandLine commandLine;
  commandLine.action = CommandLine::Action::UsageError;
  commandLine.error = std::move(error);
  return commandLine;
}

}  // namespace

CommandLine ParseCommandLine(std::span<const std::string_view> args) {
  // This pass knows nothing of values. "--sheet --help" and "--bogus --version" therefore give
  // Help and Version rather than an error, while "--help=x" matches nothing here.
  for (const std::string_view arg : args) {
    if (arg == "--") break;
    const OptionSpec* option = FindOption(arg);
    if (option != nullptr && option->action != CommandLine::Action::Run) {
      CommandLine commandLine;
      commandLine.action = option->action;
      return commandLine;
    }
  }

  CommandLine commandLine;
  bool optionsEnded = false;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string_view arg = args[i];
    if (!optionsEnded && arg == "--") {
      optionsEnded = true;
      continue;
    }
    // After "--" every argument, even "-x", is a design file, and a lone "-" is one too.
    if (optionsEnded || arg == "-" || !arg.starts_with('-')) {
      if (commandLine.designFile) {
        return Usage("one design file at most, got '" + *commandLine.designFile + "' and '" +
                     std::string(arg) + "'");
      }
      commandLine.designFile = std::string(arg);
      continue;
    }
    if (const std::size_t length = QtOptionLength(args, i); length != 0) {
      i += length - 1;
      continue;
    }
    std::string_view name = arg;
    std::optional<std::string_view> value;
    // Only long options accept "=value". "-o=out.pdf" is looked up whole and fails as an unknown
    // option, and "--help=x" fails as taking no value.
    if (const std::size_t equals = arg.find('=');
        arg.starts_with("--") && equals != std::string_view::npos) {
      name = arg.substr(0, equals);
      value = arg.substr(equals + 1);
    }
    const OptionSpec* option = FindOption(name);
    if (option == nullptr) return Usage("unknown option '" + std::string(arg) + "'");
    if (option->valueName.empty()) {
      if (value) return Usage("option '" + std::string(name) + "' takes no value");
    } else if (!value) {
      if (i + 1 == args.size()) return Usage("option '" + std::string(name) + "' needs a value");
      // The next argument is taken as the value even when it begins with '-', as in "-o -x.pdf".
      value = args[++i];
    }
    // Options without a value receive an empty view.
    if (option->apply != nullptr) option->apply(commandLine, value.value_or(std::string_view()));
  }
  // --sheet and -o must both appear or both be absent.
  if (commandLine.sheetDesign.has_value() != commandLine.sheetOutput.has_value()) {
    return Usage("--sheet DESIGN and -o SHEET go together");
  }
  if (commandLine.sheetDesign && commandLine.designFile) {
    return Usage("--sheet takes its design file as its value, not '" + *commandLine.designFile +
                 "'");
  }
  return commandLine;
}

std::string CommandLineHelp() {
  std::string text =
      "Usage: velmora [OPTION]...\n"
      "Starts velmora, the highway culvert design calculator, on its first step window.\n"
      "Three step windows (in Chinese) compute the culvert lengths from the road centre line\n"
      "to the portals, one splayed wing wall, and one cone slope beside a portal.\n"
      "\n"
      "Options:\n";
  // Names are padded to at least this column with at least two spaces. For example "  -h, --help"
  // (12 characters) and "      --sheet DESIGN" (20 characters) both pad to 24.
  constexpr std::size_t kHelpColumn = 24;
  for (const OptionSpec& option : kOptions) {
    std::string names = "  ";
    if (option.shortName.empty()) {
      names.append("    ");
    } else {
      names.append(option.shortName).append(", ");
    }
    names.append(option.longName);
    if (!option.valueName.empty()) names.append(" ").append(option.valueName);
    names.resize(std::max(names.size() + 2, kHelpColumn), ' ');
    text.append(names).append(option.help).append("\n");
  }
  text +=
      "\n"
      "Qt's own options, such as -platform NAME, -style NAME or -reverse, are passed to Qt.\n"
      "\n"
      "velmora-calc runs the same calculations over CSV tables of many culverts.\n";
  return text;
}

std::optional<int> AnswerWithoutWindows(const CommandLine& commandLine, std::ostream& out,
                                        std::ostream& err) {
  switch (commandLine.action) {
    case CommandLine::Action::Run:
      return std::nullopt;
    case CommandLine::Action::Help:
      out << CommandLineHelp() << std::flush;
      // Gives 1 when the stream reports failure after the flush, such as a closed pipe.
      return out ? 0 : 1;
    case CommandLine::Action::Version:
      out << kProgram << ' ' << kVersion << '\n' << std::flush;
      return out ? 0 : 1;
    case CommandLine::Action::UsageError:
      err << kProgram << ": " << commandLine.error << '\n'
          << "Try '" << kProgram << " --help' for more information.\n";
      // Usage errors exit with 2, apart from the 0 or 1 that help and version give.
      return 2;
  }
  // Reached only if action holds a value outside the four enumerators.
  return 2;
}

}  // namespace velmora
