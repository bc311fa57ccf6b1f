/*
 * Tests the command line parsing and the answers given before any window opens. A parameterised
 * table feeds argument lists to ParseCommandLine and compares the action, the error text and the
 * design file of each row. Separate tests check the sheet options and then AnswerWithoutWindows.
 * Those cover the exit status and the standard output and error text for running, the version, a
 * usage error and the help text.
 */
#include "app/command_line.h"

#include <gtest/gtest.h>

#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "support/row_name.h"
#include "velmora_version.h"

namespace velmora {
namespace {

using Action = CommandLine::Action;

// The error defaults to an empty text and the design file to none, so a row giving only a name,
// arguments and action expects a clean parse with no file.
struct CommandLineCase {
  const char* name;
  std::vector<std::string_view> args;
  Action action;
  std::string error = "";
  std::optional<std::string> designFile = std::nullopt;
};

// Prints only the row's name, so a failing parameter is reported by its name instead of a dump of
// its fields.
void PrintTo(const CommandLineCase& row, std::ostream* out) { *out << row.name; }

class CommandLineCases : public ::testing::TestWithParam<CommandLineCase> {};

TEST_P(CommandLineCases, Parse) {
  const CommandLineCase& c = GetParam();
  const CommandLine parsed = ParseCommandLine(c.args);
  // When the action differs, the parser's own error text is printed with the failure to show why.
  EXPECT_EQ(parsed.action, c.action) << parsed.error;
  EXPECT_EQ(parsed.error, c.error);
  EXPECT_EQ(parsed.designFile, c.designFile);
}

// The table covers several ordering rules: the first of --version and --help decides, and -h still
// answers after an unknown option. Everything after "--" is a file name. A Qt option's value, such
// as "offscreen", is never taken as the design file.
INSTANTIATE_TEST_SUITE_P(
    Arguments, CommandLineCases,
    ::testing::Values(
        CommandLineCase{"nothing_starts_the_windows", {}, Action::Run},
        CommandLineCase{"help", {"--help"}, Action::Help},
        CommandLineCase{"short_help", {"-h"}, Action::Help},
        CommandLineCase{"version", {"--version"}, Action::Version},
        CommandLineCase{"first_of_version_and_help_wins", {"--version", "--help"}, Action::Version},
        CommandLineCase{"help_wins_over_an_error", {"--bogus", "-h"}, Action::Help},
        // QApplication removes these from argv later; their values are no arguments of ours.
        CommandLineCase{"qt_option_with_its_value", {"-platform", "offscreen"}, Action::Run},
        CommandLineCase{"qt_options_double_dash_and_joined",
                        {"--style=fusion", "-reverse", "--qwindowtitle", "x y"},
                        Action::Run},
        CommandLineCase{"qt_option_without_its_value_at_the_end", {"-style"}, Action::Run},
        CommandLineCase{"design_file_after_a_qt_option_value",
                        {"-platform", "offscreen", "K15+000.velmora"},
                        Action::Run,
                        "",
                        "K15+000.velmora"},
        CommandLineCase{"two_design_files",
                        {"a.velmora", "-reverse", "b.velmora"},
                        Action::UsageError,
                        "one design file at most, got 'a.velmora' and 'b.velmora'"},
        CommandLineCase{
            "unknown_option", {"--verbose"}, Action::UsageError, "unknown option '--verbose'"},
        CommandLineCase{"value_given_to_a_flag",
                        {"--version=2"},
                        Action::UsageError,
                        "option '--version' takes no value"},
        CommandLineCase{
            "help_after_double_dash_is_a_file_name", {"--", "--help"}, Action::Run, "", "--help"},
        CommandLineCase{"sheet_without_output",
                        {"--sheet", "k15.velmora"},
                        Action::UsageError,
                        "--sheet DESIGN and -o SHEET go together"},
        CommandLineCase{"output_without_sheet",
                        {"-o", "k15.pdf"},
                        Action::UsageError,
                        "--sheet DESIGN and -o SHEET go together"},
        CommandLineCase{"sheet_and_a_design_file_to_open",
                        {"--sheet", "a.velmora", "-o", "a.pdf", "b.velmora"},
                        Action::UsageError,
                        "--sheet takes its design file as its value, not 'b.velmora'"}),
    testing::RowName());

// A status of none means the program goes on to open its windows. Otherwise it is the exit status,
// with the text written to each stream.
struct Answer {
  std::optional<int> status;
  std::string out;
  std::string err;
};

// Both streams are captured in string streams so their exact text can be compared.
Answer AnswerFor(std::vector<std::string_view> args) {
  std::ostringstream out;
  std::ostringstream err;
  const std::optional<int> status = AnswerWithoutWindows(ParseCommandLine(args), out, err);
  return {status, out.str(), err.str()};
}

// "-o" is given in its joined long form "--output=…" before --sheet. The space inside the file
// name is kept, and the sheet's design file is not also taken as a file to open.
TEST(CommandLine, SheetTakesTheDesignAndTheOutput) {
  const CommandLine parsed = ParseCommandLine(
      std::vector<std::string_view>{"--output=k 15.odt", "--sheet", "k15.velmora"});
  EXPECT_EQ(parsed.action, Action::Run) << parsed.error;
  EXPECT_EQ(parsed.sheetDesign, "k15.velmora");
  EXPECT_EQ(parsed.sheetOutput, "k 15.odt");
  EXPECT_EQ(parsed.designFile, std::nullopt);
}

TEST(CommandLineAnswer, RunGoesOnToTheWindowsSilently) {
  const Answer answer = AnswerFor({});
  EXPECT_EQ(answer.status, std::nullopt);
  EXPECT_EQ(answer.out, "");
  EXPECT_EQ(answer.err, "");
}

TEST(CommandLineAnswer, VersionIsTheProjectVersion) {
  const Answer answer = AnswerFor({"--version"});
  EXPECT_EQ(answer.status, 0);
  EXPECT_EQ(answer.out, "velmora " + std::string(kVersion) + "\n");
  EXPECT_EQ(answer.err, "");
}

// "--sheets" is reported as unknown even though "--sheet" exists, so an option name must match
// exactly. The status is 2, stdout stays empty, and stderr gets the error line and a pointer to
// --help.
TEST(CommandLineAnswer, UsageErrorGoesToStandardErrorWithStatusTwo) {
  const Answer answer = AnswerFor({"--sheets"});
  EXPECT_EQ(answer.status, 2);
  EXPECT_EQ(answer.out, "");
  EXPECT_EQ(answer.err,
            "velmora: unknown option '--sheets'\n"
            "Try 'velmora --help' for more information.\n");
}

// help2man builds the manual page from this text: a "Usage:" line, an "Options:" heading, and
// each option indented, its names first.
TEST(CommandLineAnswer, HelpIsLaidOutForTheManualPage) {
  // Only the usage line at the start and the first two option lines are checked, so other options
  // can be added to the help text without changing this test.
  const Answer answer = AnswerFor({"--help"});
  EXPECT_EQ(answer.status, 0);
  EXPECT_TRUE(answer.out.starts_with("Usage: velmora [OPTION]...\n")) << answer.out;
  EXPECT_NE(answer.out.find("\nOptions:\n"
                            "  -h, --help            show this text and exit\n"
                            "      --version         show the version number and exit\n"),
            std::string::npos)
      << answer.out;
}

}  // namespace
}  // namespace velmora
