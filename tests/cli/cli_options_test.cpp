/*
 * Checks the command-line parser against a table of argument rows, then checks the help text for
 * its content and its width. Each ArgumentCase row is fed to ParseArguments along with the action
 * it should produce. Rows expected to run also give the calculator, input, output and format,
 * while usage-error rows give the exact message. The help tests look up fixed substrings in
 * HelpText and measure each line after the first with DisplayWidth, in both English and Chinese.
 */
#include "cli/cli_options.h"
#include "cli/display_width.h"
#include "support/row_name.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace velmora {
namespace {

using Action = ParsedArguments::Action;

// One parse expectation whose defaults match what a lone calculator name yields, so run rows list
// only the fields that differ. Fields fill in order, so error rows pass {} and "-" for the skipped
// fields to reach error.
struct ArgumentCase {
  const char* name;
  std::vector<std::string_view> args;
  Action action;
  Calculator calculator = Calculator::CulvertLength;
  std::string input = "-";
  std::optional<std::string> output = std::nullopt;
  OutputFormat format = OutputFormat::Csv;
  // Compared only when action is UsageError, and then character for character against the parser's
  // message.
  std::string error = "";
};

// Lets gtest print a row as its name in failure output instead of dumping its fields.
void PrintTo(const ArgumentCase& row, std::ostream* out) { *out << row.name; }

class CliArgumentCases : public ::testing::TestWithParam<ArgumentCase> {};

TEST_P(CliArgumentCases, Parse) {
  const ArgumentCase& c = GetParam();
  const ParsedArguments parsed = ParseArguments(c.args);
  // A wrong action ends the test here, and the parser's error is appended so a row that was
  // wrongly refused shows the reason.
  ASSERT_EQ(parsed.action, c.action) << parsed.error;
  if (c.action == Action::UsageError) {
    EXPECT_EQ(parsed.error, c.error);
    return;
  }
  // Help and Version rows are checked on the action alone.
  if (c.action != Action::Run) return;
  EXPECT_EQ(parsed.options.calculator, c.calculator);
  EXPECT_EQ(parsed.options.input, c.input);
  EXPECT_EQ(parsed.options.output, c.output);
  EXPECT_EQ(parsed.options.format, c.format);
}

// The rows pin down precedence: --help or --version is honored even beside an unknown calculator,
// and the first of the two wins. After "--", even "-o" or "--version" becomes the input file. Both
// joined forms, "--name=value" and "-ovalue", are accepted.
INSTANTIATE_TEST_SUITE_P(
    Arguments, CliArgumentCases,
    ::testing::Values(
        ArgumentCase{
            "calculator_alone_reads_stdin", {"wing-wall"}, Action::Run, Calculator::WingWall},
        ArgumentCase{"dash_is_stdin", {"cone-slope", "-"}, Action::Run, Calculator::ConeSlope},
        ArgumentCase{"input_output_format",
                     {"widening", "in.csv", "-o", "out.json", "--format", "json"},
                     Action::Run,
                     Calculator::Widening,
                     "in.csv",
                     "out.json",
                     OutputFormat::Json},
        ArgumentCase{"options_first_and_joined",
                     {"--format=json", "--output=o.csv", "superelevation", "i.csv"},
                     Action::Run,
                     Calculator::Superelevation,
                     "i.csv",
                     "o.csv",
                     OutputFormat::Json},
        ArgumentCase{"short_option_joined",
                     {"culvert-length", "-oout.csv"},
                     Action::Run,
                     Calculator::CulvertLength,
                     "-",
                     "out.csv"},
        ArgumentCase{"double_dash_ends_options",
                     {"culvert-length", "--", "-o"},
                     Action::Run,
                     Calculator::CulvertLength,
                     "-o"},
        ArgumentCase{"help_wins", {"nonsense", "--help"}, Action::Help},
        ArgumentCase{"short_help", {"-h"}, Action::Help},
        ArgumentCase{"version_wins", {"culvert", "--version"}, Action::Version},
        ArgumentCase{"first_of_help_and_version_wins", {"--version", "-h"}, Action::Version},
        ArgumentCase{"version_after_double_dash_is_the_input",
                     {"culvert-length", "--", "--version"},
                     Action::Run,
                     Calculator::CulvertLength,
                     "--version"},
        ArgumentCase{"nothing",
                     {},
                     Action::UsageError,
                     {},
                     "-",
                     {},
                     {},
                     "no calculator given (use culvert-length, widening, superelevation, "
                     "wing-wall or cone-slope)"},
        ArgumentCase{"unknown_calculator",
                     {"culvert"},
                     Action::UsageError,
                     {},
                     "-",
                     {},
                     {},
                     "unknown calculator 'culvert' (use culvert-length, widening, "
                     "superelevation, wing-wall or cone-slope)"},
        ArgumentCase{"two_inputs",
                     {"widening", "a.csv", "b.csv"},
                     Action::UsageError,
                     {},
                     "-",
                     {},
                     {},
                     "one input file at most, got 'a.csv' and 'b.csv'"},
        ArgumentCase{"unknown_option",
                     {"widening", "--verbose"},
                     Action::UsageError,
                     {},
                     "-",
                     {},
                     {},
                     "unknown option '--verbose'"},
        ArgumentCase{"missing_value",
                     {"widening", "-o"},
                     Action::UsageError,
                     {},
                     "-",
                     {},
                     {},
                     "option '-o' needs a value"},
        ArgumentCase{"empty_output_name",
                     {"widening", "--output="},
                     Action::UsageError,
                     {},
                     "-",
                     {},
                     {},
                     "option '--output' needs a file name"},
        ArgumentCase{"bad_format",
                     {"widening", "--format", "xml"},
                     Action::UsageError,
                     {},
                     "-",
                     {},
                     {},
                     "unknown format 'xml' (use csv, json or xlsx)"}),
    testing::RowName());

// Each name from CalculatorNames must appear. The fixed entries pin the bilingual column labels,
// sample default values and the exact indentation of the choice lines, including their starred
// choices.
TEST(CliHelpText, NamesEveryCalculatorColumnAndDefault) {
  const std::string help = HelpText();
  for (const std::string_view name : CalculatorNames()) {
    // A result of npos means the text is missing; the name is streamed so the failure says which
    // one.
    EXPECT_NE(help.find(name), std::string::npos) << name;
  }
  for (const std::string_view entry :
       {"roadGrade/路基纵坡=0.00", "zeroWideningStation/加宽为0时桩号=15038.889",
        "  portalAlignment/洞口与路线:\n"
        "                        0/None*, 1/Parallel/平行, 2/Skewed/斜交\n",
        "  endWallType/端墙:\n"
        "                        None/0, Stepped/1/台阶式*, Sloped/2/斜坡式\n",
        "  hasGradeChange/有变坡点:\n"
        "                        true/1/是, false/0/否*\n",
        "\nExamples:\n"}) {
    EXPECT_NE(help.find(entry), std::string::npos) << entry;
  }
}

// Every line fits an 80-column terminal, Chinese characters taking two columns; the usage line
// stays whole because help2man reads the synopsis from that one line.
TEST(CliHelpText, LinesFitEightyColumns) {
  // Both languages are measured, and SCOPED_TRACE tags any failure with the language being
  // checked.
  for (const Language language : {Language::En, Language::Zh}) {
    SCOPED_TRACE(language == Language::Zh ? "zh" : "en");
    const std::string help = HelpText(language);
    std::size_t line = help.find('\n') + 1;
    // Each pass takes the text between line and the next newline, so the newline itself is never
    // counted toward the width.
    while (line < help.size()) {
      const std::size_t end = help.find('\n', line);
      const std::string_view text = std::string_view(help).substr(line, end - line);
      // With two columns per Chinese character, a line of 39 of them measures 78 and passes, while
      // 40 measure 80 and fail.
      EXPECT_LE(DisplayWidth(text), 79u) << text;
      line = end + 1;
    }
  }
}

}  // namespace
}  // namespace velmora
