#include "cli/cli_options.h"

#include <vector>

namespace velmora {
namespace {

ParsedArguments Usage(std::string error) {
  ParsedArguments parsed;
  parsed.action = ParsedArguments::Action::UsageError;
  parsed.error = std::move(error);
  return parsed;
}

std::string CalculatorList() {
  std::string list;
  const auto names = CalculatorNames();
  for (std::size_t i = 0; i < names.size(); ++i) {
    if (i != 0) list += i + 1 == names.size() ? " or " : ", ";
    list += names[i];
  }
  return list;
}

// Lines of words, wrapped before `width` columns, each line after the first indented.
void AppendWrapped(std::string& text, const std::vector<std::string>& words, std::size_t indent,
                   std::size_t width) {
  std::size_t column = indent;
  bool first = true;
  for (const std::string& word : words) {
    if (!first && column + 1 + word.size() > width) {
      text += '\n';
      text.append(indent, ' ');
      column = indent;
      first = true;
    }
    if (!first) {
      text += ' ';
      ++column;
    }
    text += word;
    column += word.size();
    first = false;
  }
  text += '\n';
}

}  // namespace

ParsedArguments ParseArguments(std::span<const std::string_view> args) {
  for (const std::string_view arg : args) {
    if (arg == "--") break;
    if (arg == "-h" || arg == "--help" || arg == "--version") {
      ParsedArguments parsed;
      parsed.action =
          arg == "--version" ? ParsedArguments::Action::Version : ParsedArguments::Action::Help;
      return parsed;
    }
  }

  ParsedArguments parsed;
  std::vector<std::string_view> positional;
  bool optionsEnded = false;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string_view arg = args[i];
    if (optionsEnded || arg == "-" || !arg.starts_with('-')) {
      positional.push_back(arg);
      continue;
    }
    if (arg == "--") {
      optionsEnded = true;
      continue;
    }
    std::string_view name = arg;
    std::optional<std::string_view> value;
    if (arg.starts_with("--")) {
      if (const std::size_t equals = arg.find('='); equals != std::string_view::npos) {
        name = arg.substr(0, equals);
        value = arg.substr(equals + 1);
      }
    } else if (arg.size() > 2) {  // -oFILE
      name = arg.substr(0, 2);
      value = arg.substr(2);
    }
    if (name != "-o" && name != "--output" && name != "--format") {
      return Usage("unknown option '" + std::string(arg) + "'");
    }
    if (!value) {
      if (i + 1 == args.size()) return Usage("option '" + std::string(name) + "' needs a value");
      value = args[++i];
    }
    if (name == "--format") {
      if (*value == "csv") {
        parsed.options.format = OutputFormat::Csv;
      } else if (*value == "json") {
        parsed.options.format = OutputFormat::Json;
      } else {
        return Usage("unknown format '" + std::string(*value) + "' (use csv or json)");
      }
    } else {
      if (value->empty()) return Usage("option '" + std::string(name) + "' needs a file name");
      parsed.options.output = std::string(*value);
    }
  }

  if (positional.empty()) return Usage("no calculator given (use " + CalculatorList() + ")");
  const std::optional<Calculator> calculator = CalculatorFromName(positional[0]);
  if (!calculator) {
    return Usage("unknown calculator '" + std::string(positional[0]) + "' (use " +
                 CalculatorList() + ")");
  }
  if (positional.size() > 2) {
    return Usage("one input file at most, got '" + std::string(positional[1]) + "' and '" +
                 std::string(positional[2]) + "'");
  }
  parsed.options.calculator = *calculator;
  if (positional.size() == 2) {
    if (positional[1].empty()) return Usage("the input file name is empty");
    parsed.options.input = std::string(positional[1]);
  }
  parsed.action = ParsedArguments::Action::Run;
  return parsed;
}

std::string HelpText() {
  std::string text =
      "Usage: velmora-calc CALCULATOR [INPUT] [-o OUTPUT] [--format csv|json]\n"
      "\n"
      "Runs one velmora calculator on every row of a CSV table, as if each row had been\n"
      "typed into the calculator's window, and writes the table back with the results.\n"
      "\n"
      "  CALCULATOR            culvert-length, widening, superelevation, wing-wall or\n"
      "                        cone-slope\n"
      "  INPUT                 CSV file to read; absent or \"-\": standard input\n"
      "  -o, --output OUTPUT   write to OUTPUT instead of standard output (\"-\": standard\n"
      "                        output). OUTPUT is written to a temporary file beside it and\n"
      "                        renamed when the run is complete: a failed run leaves none.\n"
      "  --format csv|json     output format, csv by default\n"
      "  -h, --help            show this text\n"
      "  --version             show the version number and exit\n"
      "\n"
      "INPUT\n"
      "  CSV as RFC 4180 writes it: cells separated by commas, a cell holding a comma, a\n"
      "  quote or a line break quoted with \"...\" and a quote inside doubled (\"\"). UTF-8,\n"
      "  with or without a byte order mark; lines end in LF or CRLF; empty lines are\n"
      "  skipped. The first row names the columns.\n"
      "\n"
      "  A column named like an input of the calculator (exactly, case included: hs and HS\n"
      "  differ) gives that input for each row. A number cell is read like the window's\n"
      "  field: blanks are dropped and the leading number counts (\"2.5m\" reads 2.5, \"1 5\"\n"
      "  reads 15, \"&H10\" reads 16), so an empty cell or \"abc\" reads 0. Cells\n"
      "  are read in the window's order and only those the row's case reads: a cell the\n"
      "  case does not use has no effect, even one that would overflow (1e400). A missing\n"
      "  column takes the window's default text, given below after \"=\".\n"
      "\n"
      "  A choice cell takes the name or the code below, in any letter case; an empty\n"
      "  cell, like a missing column, takes the default (marked *). Any other value makes\n"
      "  the row a bad row whose message names the column and the value.\n"
      "\n"
      "  Other columns (a culvert number, a station such as K15+000, a note) are passed\n"
      "  through unchanged.\n"
      "\n"
      "COLUMNS\n";

  for (std::size_t c = 0; c < CalculatorNames().size(); ++c) {
    const CalculatorColumns columns = ColumnsOf(static_cast<Calculator>(c));
    text += "  " + std::string(CalculatorNames()[c]) + "\n";
    std::vector<std::string> words{"    numbers:"};
    for (const InputField& field : columns.fields) {
      words.push_back(std::string(field.name) + "=" + std::string(field.defaultText));
    }
    AppendWrapped(text, words, 6, 88);
    for (const ChoiceColumn* choice : columns.choices) {
      // Spellings grouped by code: "0/None*, 1/Parallel, 2/Skewed".
      std::vector<std::string> groups;
      std::vector<int> codes;
      for (const ChoiceValue& value : choice->values) {
        std::size_t g = 0;
        while (g < codes.size() && codes[g] != value.code) ++g;
        if (g == codes.size()) {
          codes.push_back(value.code);
          groups.emplace_back();
        }
        if (!groups[g].empty()) groups[g] += '/';
        groups[g] += value.text;
      }
      words = {"    " + std::string(choice->name) + ":"};
      for (std::size_t g = 0; g < groups.size(); ++g) {
        if (codes[g] == choice->defaultCode) groups[g] += '*';
        if (g + 1 < groups.size()) groups[g] += ',';
        words.push_back(groups[g]);
      }
      AppendWrapped(text, words, 6, 88);
    }
    words = {"    results:"};
    for (const std::string_view result : columns.results) words.emplace_back(result);
    AppendWrapped(text, words, 6, 88);
  }

  text +=
      "\n"
      "OUTPUT\n"
      "  The input columns in their order, then the result columns, then \"message\". An\n"
      "  input column named like a result column or \"message\" (a table this tool wrote\n"
      "  before) is replaced by the new one. Numbers have 15 significant digits, as the\n"
      "  window shows them. \"message\" holds the calculator's message (for example\n"
      "  \"请选择洞口类型，设计：Tavrel\"), the kind of an arithmetic fault (DivisionByZero,\n"
      "  Overflow, InvalidArgument) or why the row was not computed, and is empty for a row\n"
      "  that computed cleanly. A result the calculator did not give is empty; the wing\n"
      "  wall gives its numbers and its message when a choice is missing.\n"
      "\n"
      "  A row with fewer cells than the header, or with more that are not empty, is not\n"
      "  computed: its message says so and holds any extra cells.\n"
      "\n"
      "  csv:  lines end as the input's header line ends (LF, or CRLF as RFC 4180 has it;\n"
      "        CRLF also when the input has no line end); a byte order mark in the input is\n"
      "        kept. Cells holding a comma, a quote or a line break are quoted.\n"
      "  json: an array of objects, one per row and per line, keys in column order, every\n"
      "        value a string; no byte order mark; bytes that are not UTF-8 become U+FFFD.\n"
      "\n"
      "EXIT STATUS\n"
      "  0  every row computed without a message\n"
      "  1  at least one row has a message (every row is still written)\n"
      "  2  usage error, or an input that is no table: unreadable or missing file, empty\n"
      "     input, malformed CSV (the message gives the line), an input column named twice\n"
      "\n"
      "EXAMPLE\n"
      "  $ cat culverts.csv\n"
      "  No,station,skewAngle,portalAlignment,HS,note\n"
      "  1,K15+000,0,,2.5,\n"
      "  2,K15+240,30,1,3.1,\"under the ramp, left\"\n"
      "  3,K15+610,15,,2.8,portal type not decided\n"
      "  $ velmora-calc culvert-length culverts.csv -o lengths.csv; echo $?\n"
      "  1\n"
      "  $ cat lengths.csv\n"
      "  No,station,skewAngle,portalAlignment,HS,note,LS,LX,message\n"
      "  1,K15+000,0,,2.5,,5.34883720930233,6.21621621621622,\n"
      "  2,K15+240,30,1,3.1,\"under the ramp, left\",7.06675927253639,8.40680964943737,\n"
      "  3,K15+610,15,,2.8,portal type not decided,,,请选择洞口类型，设计：Tavrel\n";
  return text;
}

}  // namespace velmora
