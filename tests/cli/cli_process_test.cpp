// velmora-calc as a user runs it: exit codes, standard streams and files.

#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "support/row_name.h"
#include "support/run_process.h"
#include "support/scoped_locale.h"
#include "velmora_version.h"

namespace velmora {
namespace {

using testing::ProcessResult;
using testing::ReadFileText;
using testing::TemporaryDirectory;
using testing::WriteFileText;

namespace fs = std::filesystem;

// kTable holds one culvert-length row with skewAngle 0. kTableOut is the CSV the tool prints for
// it: the input columns, then LS, LX and an empty message cell, each line ending in LF like the
// input.
constexpr const char* kTable = "No,skewAngle\n1,0\n";
constexpr const char* kTableOut =
    "No,skewAngle,LS,LX,message\n1,0,5.34883720930233,6.21621621621622,\n";

// Each test gets a fresh temporary directory, and the child process runs in it. Relative names in
// the arguments, such as "in.csv", therefore resolve to the same files that File() names.
class CliCalcProcess : public ::testing::Test {
protected:
  // Runs the built executable at VELMORA_CALC_PATH with these arguments and writes input to its
  // standard input. The default input is empty, so a run that reads standard input sees end of
  // file at once.
  ProcessResult Calc(const std::vector<std::string>& args, std::string_view input = {}) {
    return testing::RunProcess(VELMORA_CALC_PATH, args, input, dir_.path());
  }
  // Joins a name onto the test directory, giving the path the child process resolves from that
  // relative name.
  fs::path File(const std::string& name) const { return dir_.path() / name; }

  // The files a run left in the directory (the streams' files aside).
  std::vector<std::string> Files() const {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir_.path())) {
      names.push_back(entry.path().filename().string());
    }
    // directory_iterator yields entries in no set order. Sorting lets tests compare against a
    // sorted expected vector.
    std::sort(names.begin(), names.end());
    return names;
  }

  // Shared by Calc, File and Files; every file a test writes or checks lives here.
  TemporaryDirectory dir_;
  testing::ScopedLocale locale_{nullptr, nullptr, nullptr};  // English texts whatever the desktop
};

// The input path is relative to the test directory. A run where every row computes exits 0 and
// writes nothing to standard error.
TEST_F(CliCalcProcess, ExitZeroWhenEveryRowComputes) {
  WriteFileText(File("in.csv"), kTable);
  const ProcessResult run = Calc({"culvert-length", "in.csv"});
  EXPECT_EQ(run.exitCode, 0);
  EXPECT_EQ(run.out, kTableOut);
  EXPECT_EQ(run.err, "");
}

// With no INPUT argument the table comes from standard input. Row 1 (skew 30) gets empty LS and LX
// plus a message, while row 2 still computes. One message row makes the exit code 1, yet every row
// is printed.
TEST_F(CliCalcProcess, ExitOneWhenARowHasAMessageAndEveryRowIsWritten) {
  const ProcessResult run = Calc({"culvert-length"}, "No,skewAngle\n1,30\n2,0\n");
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_EQ(run.out,
            "No,skewAngle,LS,LX,message\n1,30,,,请选择洞口类型，设计：Tavrel\n"
            "2,0,5.34883720930233,6.21621621621622,\n");
}

// "-" names standard input explicitly. JSON output is an array with one object per row, keys in
// column order and every value a string, the computed numbers included.
TEST_F(CliCalcProcess, DashReadsStandardInput) {
  const ProcessResult run = Calc({"culvert-length", "-", "--format", "json"}, kTable);
  EXPECT_EQ(run.exitCode, 0);
  EXPECT_EQ(run.out,
            "[\n{\"No\":\"1\",\"skewAngle\":\"0\",\"LS\":\"5.34883720930233\","
            "\"LX\":\"6.21621621621622\",\"message\":\"\"}\n]\n");
}

// Help is a normal result, so it goes to standard output with exit 0. The check looks only at the
// usage line and the presence of an Examples section.
TEST_F(CliCalcProcess, HelpGoesToStandardOutput) {
  const ProcessResult run = Calc({"--help"});
  EXPECT_EQ(run.exitCode, 0);
  EXPECT_TRUE(run.out.starts_with("Usage: velmora-calc CALCULATOR [INPUT] [-o OUTPUT]"));
  EXPECT_NE(run.out.find("\nExamples:\n"), std::string::npos);
  EXPECT_EQ(run.err, "");
}

// The expected text is built from kVersion, so the check follows the project version without edits
// here.
TEST_F(CliCalcProcess, VersionIsTheProjectVersion) {
  const ProcessResult run = Calc({"--version"});
  EXPECT_EQ(run.exitCode, 0);
  EXPECT_EQ(run.out, "velmora-calc " + std::string(kVersion) + "\n");
  EXPECT_EQ(run.err, "");
}

// One usage error: the name labels the test instance, args are the command line, and err is the
// exact text expected on standard error.
struct UsageCase {
  const char* name;
  std::vector<std::string> args;
  std::string err;
};

// GoogleTest calls this to print a parameter. Printing only the name keeps the vector and the
// expected text out of failure output.
void PrintTo(const UsageCase& row, std::ostream* out) { *out << row.name; }

// Adds the UsageCase parameter on top of the process fixture, so each case still gets its own
// directory.
class CliCalcUsage : public CliCalcProcess, public ::testing::WithParamInterface<UsageCase> {};

// Every usage or file error exits 2 and prints nothing to standard output. kTable goes to standard
// input, so cases that read from it still receive a table.
TEST_P(CliCalcUsage, ExitTwoWithAMessage) {
  const ProcessResult run = Calc(GetParam().args, kTable);
  EXPECT_EQ(run.exitCode, 2);
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(run.err, GetParam().err);
}

// Argument errors add the "Try 'velmora-calc --help'" line; file errors give only the system's
// reason after the name. The last case shows the output step creates a file beside the target,
// which fails when the target's directory does not exist.
INSTANTIATE_TEST_SUITE_P(
    Errors, CliCalcUsage,
    ::testing::Values(
        UsageCase{"no_arguments",
                  {},
                  "velmora-calc: no calculator given (use culvert-length, widening, "
                  "superelevation, wing-wall or cone-slope)\n"
                  "Try 'velmora-calc --help' for more information.\n"},
        UsageCase{"bad_format",
                  {"widening", "--format", "xml"},
                  "velmora-calc: unknown format 'xml' (use csv, json or xlsx)\n"
                  "Try 'velmora-calc --help' for more information.\n"},
        UsageCase{"missing_file",
                  {"widening", "absent.csv"},
                  "velmora-calc: cannot read absent.csv: No such file or directory\n"},
        UsageCase{"directory_as_input",
                  {"widening", "."},
                  "velmora-calc: cannot read .: Is a directory\n"},
        UsageCase{"directory_as_output",
                  {"widening", "-o", "."},
                  "velmora-calc: cannot write .: Is a directory\n"},
        UsageCase{"output_in_a_missing_directory",
                  {"widening", "-o", "nowhere/out.csv"},
                  "velmora-calc: cannot create a file beside nowhere/out.csv: No such file or "
                  "directory\n"}),
    testing::RowName());

// A file with no bytes has no header row. That is an error (exit 2) naming the file, not an empty
// result.
TEST_F(CliCalcProcess, EmptyFileIsNoTable) {
  WriteFileText(File("empty.csv"), "");
  const ProcessResult run = Calc({"cone-slope", "empty.csv"});
  EXPECT_EQ(run.exitCode, 2);
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(run.err, "velmora-calc: empty.csv: no header row: the input is empty\n");
}

// The BOM and the CR LF ending of the input carry over to the output. A header with no data rows
// still exits 0 and prints the header extended with cone-slope's result columns.
TEST_F(CliCalcProcess, HeaderOnlyWritesTheHeader) {
  WriteFileText(File("header.csv"), "\xEF\xBB\xBFNo,m\r\n");
  const ProcessResult run = Calc({"cone-slope", "header.csv"});
  EXPECT_EQ(run.exitCode, 0);
  EXPECT_EQ(run.out,
            "\xEF\xBB\xBFNo,m,fillVolume,pitchingVolume,foundationVolume,surfaceArea,message\r\n");
}

TEST_F(CliCalcProcess, MalformedRecordNamesFileAndLine) {
  const ProcessResult run = Calc({"wing-wall"}, "No,note\n1,a\n2,\"open\n3,b\n");
  EXPECT_EQ(run.exitCode, 2);
  EXPECT_EQ(run.err, "velmora-calc: standard input:3: unterminated quoted cell\n");
}

// BS is not an input column of wing-wall, so nothing in the header feeds the calculator. This only
// warns on standard error, and the exit code stays 0.
TEST_F(CliCalcProcess, HeaderWithNoKnownColumnWarns) {
  const ProcessResult run = Calc({"wing-wall"}, "No,BS\n1,4\n");
  EXPECT_EQ(run.exitCode, 0);
  EXPECT_EQ(run.err,
            "velmora-calc: warning: the header of standard input names no input column of "
            "wing-wall; every row takes the default inputs\n");
}

// With -o, standard output stays empty. Afterwards the directory holds only the input and the
// output, with no helper file left beside the target. The owner can read and write the new file.
TEST_F(CliCalcProcess, OutputFileAppearsWhole) {
  WriteFileText(File("in.csv"), kTable);
  const ProcessResult run = Calc({"culvert-length", "in.csv", "-o", "out.csv"});
  EXPECT_EQ(run.exitCode, 0);
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(ReadFileText(File("out.csv")), kTableOut);
  EXPECT_EQ(Files(), (std::vector<std::string>{"in.csv", "out.csv"}));
  const auto permissions = fs::status(File("out.csv")).permissions();
  EXPECT_NE(permissions & fs::perms::owner_read, fs::perms::none);
  EXPECT_NE(permissions & fs::perms::owner_write, fs::perms::none);
}

// Input and output are the same path. The input is read before the file is replaced, so the file
// ends up holding the result table.
TEST_F(CliCalcProcess, OutputMayOverwriteItsInput) {
  WriteFileText(File("table.csv"), kTable);
  const ProcessResult run = Calc({"culvert-length", "table.csv", "--output=table.csv"});
  EXPECT_EQ(run.exitCode, 0);
  EXPECT_EQ(ReadFileText(File("table.csv")), kTableOut);
}

// The old file is longer than the new output. An exact match proves nothing of its tail survives,
// and Files shows no extra file was left. On failure the standard error text is printed.
TEST_F(CliCalcProcess, OutputReplacesAnExistingFile) {
  WriteFileText(File("in.csv"), kTable);
  WriteFileText(File("out.csv"), "an older and longer output than the new one\n\n\n\n\n\n\n");
  const ProcessResult run = Calc({"culvert-length", "in.csv", "-o", "out.csv"});
  EXPECT_EQ(run.exitCode, 0) << run.err;
  EXPECT_EQ(ReadFileText(File("out.csv")), kTableOut);
  EXPECT_EQ(Files(), (std::vector<std::string>{"in.csv", "out.csv"}));
}

// The streams carry bytes, whatever the system: the CR of CR LF is neither dropped on the way in
// nor doubled on the way out, and a 0x1A byte (the end of a text stream on Windows) is cell text.
TEST_F(CliCalcProcess, StandardStreamsPassEveryByte) {
  // The literal is split after \x1A because "\x1Ab" would be read as one longer hex escape. The
  // 0x1A byte sits inside row 1's note cell, and every line ends in CR LF.
  const std::string input =
      "No,skewAngle,note\r\n1,0,a\x1A"
      "b\r\n2,0,c\r\n";
  const ProcessResult run = Calc({"culvert-length"}, input);
  EXPECT_EQ(run.exitCode, 0) << run.err;
  // Both CR LF endings and the 0x1A byte come back unchanged, with LS, LX and message appended
  // after the note column.
  EXPECT_EQ(run.out,
            "No,skewAngle,note,LS,LX,message\r\n"
            "1,0,a\x1A"
            "b,5.34883720930233,6.21621621621622,\r\n"
            "2,0,c,5.34883720930233,6.21621621621622,\r\n");
}

// File names beyond ASCII, as Chinese users name their tables (Windows needs the wide-character
// file functions for them).
TEST_F(CliCalcProcess, ChineseFileNames) {
  // One name has a space and characters beyond ASCII. Both are passed to the child as UTF-8
  // strings in the argument list.
  const std::string input = "涵洞 表.csv";
  const std::string output = "结果.csv";
  const auto path = [&](const std::string& name) {
    // Building the path from a u8string makes std::filesystem read the bytes as UTF-8 on every
    // platform, rather than in the narrow encoding of the system.
    return dir_.path() / fs::path(std::u8string(name.begin(), name.end()));
  };
  WriteFileText(path(input), kTable);
  ProcessResult run = Calc({"culvert-length", input, "-o", output});
  EXPECT_EQ(run.exitCode, 0) << run.err;
  EXPECT_EQ(ReadFileText(path(output)), kTableOut);

  // A missing file with a non-ASCII name is reported with the name exactly as given, and exit code
  // 2.
  run = Calc({"culvert-length", "缺少.csv"});
  EXPECT_EQ(run.exitCode, 2);
  EXPECT_EQ(run.err, "velmora-calc: cannot read 缺少.csv: No such file or directory\n");
}

TEST_F(CliCalcProcess, RowsWithMessagesStillGiveTheOutputFile) {
  // The culvertStation value leads to a message for the only row, so the run exits 1. The output
  // file is still written with that row, its wideningWidth cell empty.
  const ProcessResult run = Calc({"widening", "-o", "out.csv"}, "culvertStation\n1\n");
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_EQ(ReadFileText(File("out.csv")),
            "culvertStation,wideningWidth,message\n1,,请正确输入涵洞桩号，设计：Tavrel\n");
}

// An input that makes the run fail: name labels the case, input becomes in.csv.
struct FailedOutputCase {
  const char* name;
  std::string input;
};

void PrintTo(const FailedOutputCase& row, std::ostream* out) { *out << row.name; }

class CliCalcFailedOutput : public CliCalcProcess,
                            public ::testing::WithParamInterface<FailedOutputCase> {};

// Enough rows that the output has gone out in blocks before the faulty record.
std::string LongTableThenUnterminatedQuote() {
  // 20000 records of the form "i,a", then a final record whose quoted cell is never closed.
  std::string text = "No,note\n";
  for (int i = 0; i < 20000; ++i) text += std::to_string(i) + ",a\n";
  return text + "x,\"open\n";
}

// Phase one: a failed run must not create the output file at all. Phase two: a failed run must
// leave an existing output file byte for byte as it was and add no other file. Both runs exit 2.
TEST_P(CliCalcFailedOutput, LeavesNoFileAndKeepsAnOldOne) {
  WriteFileText(File("in.csv"), GetParam().input);
  ProcessResult run = Calc({"culvert-length", "in.csv", "-o", "fresh.csv"});
  EXPECT_EQ(run.exitCode, 2);
  EXPECT_EQ(Files(), (std::vector<std::string>{"in.csv"}));

  WriteFileText(File("old.csv"), "previous run\n");
  run = Calc({"culvert-length", "in.csv", "-o", "old.csv"});
  EXPECT_EQ(run.exitCode, 2);
  EXPECT_EQ(ReadFileText(File("old.csv")), "previous run\n");
  EXPECT_EQ(Files(), (std::vector<std::string>{"in.csv", "old.csv"}));
}

// Each input fails: an empty file (no header), an unclosed quote early, the same after many rows,
// and a header repeating a column name.
INSTANTIATE_TEST_SUITE_P(
    Inputs, CliCalcFailedOutput,
    ::testing::Values(FailedOutputCase{"empty", ""},
                      FailedOutputCase{"unterminated_quote", "No\n1\n\"open\n"},
                      FailedOutputCase{"after_many_rows", LongTableThenUnterminatedQuote()},
                      FailedOutputCase{"input_column_twice", "BS,BS\n1,2\n"}),
    testing::RowName());

// Control bytes and NUL in valid UTF-8 pass through; bytes that are no text at all are refused
// (the encoding tests show how).
TEST_F(CliCalcProcess, ControlBytesDoNotHurt) {
  using namespace std::string_literals;
  // The s suffix makes a std::string whose size includes the NUL byte that begins row 2's note.
  // Row 2's BS cell holds a multi-byte UTF-8 character.
  const std::string input = "No,note,BS\n1,\x01\x7F,\x02\n2,\0\x1B,\xE4\xB8\xAD\n"s;
  // Both formats must accept the control bytes and NUL and exit 0.
  for (const char* format : {"csv", "json"}) {
    const ProcessResult run = Calc({"culvert-length", "--format", format}, input);
    EXPECT_EQ(run.exitCode, 0) << format << run.err;
  }
  const ProcessResult json = Calc({"culvert-length", "--format", "json"}, input);
  EXPECT_NE(json.out.find("\"note\":\"\\u0001\x7F\""), std::string::npos) << json.out;
  EXPECT_NE(json.out.find("\"BS\":\"中\""), std::string::npos) << json.out;
}

}  // namespace
}  // namespace velmora
