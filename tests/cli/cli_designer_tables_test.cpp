// velmora-calc on the tables a road designer on a Chinese desktop has: GB18030 files saved by
// Excel, Chinese column names and choice words, chainage, misspelt headers, messages in Chinese
// and xlsx output. Everything through the real binary; GB18030 fixtures are made with iconv.

#include <gtest/gtest.h>

#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "support/row_name.h"
#include "support/run_process.h"
#include "support/scoped_locale.h"

namespace velmora {
namespace {

using testing::ProcessResult;
using testing::ReadFileText;
using testing::ScopedLocale;
using testing::TemporaryDirectory;
using testing::WriteFileText;

namespace fs = std::filesystem;

// The UTF-8 byte order mark, prepended to a table for Form::Utf8Bom.
constexpr std::string_view kBom = "\xEF\xBB\xBF";

// Every process runs with the test's own temporary directory as its working directory, so relative
// names such as in.csv or -o out.csv land there, and Files() can list exactly what a run left
// behind.
class DesignerTables : public ::testing::Test {
protected:
  // Whether this build of the tool converts GB18030 and the system has iconv to make the
  // fixtures (a build without a converter, or a Windows build under Wine, may have neither).
  bool Gb18030Testable() {
    // Each probe is a real run of the tool: success with --encoding gb18030 on a one-row table is
    // taken as the build converting GB18030.
    if (!fs::exists("/usr/bin/iconv")) return false;
    return Calc({"culvert-length", "--encoding", "gb18030"}, "No\n1\n").exitCode == 0;
  }
  // Whether the build writes xlsx and the system has unzip to read it back.
  bool XlsxTestable() {
    if (!fs::exists("/usr/bin/unzip")) return false;
    // The probe workbook is removed right away, so tests that check Files() see only their own
    // files.
    const bool written =
        Calc({"culvert-length", "--format", "xlsx", "-o", "probe.xlsx"}, "No\n1\n").exitCode == 0;
    fs::remove(File("probe.xlsx"));
    return written;
  }

  // input is fed to the child's standard input, and args are passed as they stand after the binary
  // path.
  ProcessResult Calc(const std::vector<std::string>& args, std::string_view input = {}) {
    return testing::RunProcess(VELMORA_CALC_PATH, args, input, dir_.path());
  }
  fs::path File(const std::string& name) const { return dir_.path() / name; }

  // UTF-8 text in GB18030, converted by the system's iconv.
  std::string ToGb18030(std::string_view utf8) {
    // A failed conversion records a failure but still returns whatever iconv wrote, so the caller
    // goes on with it.
    const ProcessResult run =
        testing::RunProcess("/usr/bin/iconv", {"-f", "UTF-8", "-t", "GB18030"}, utf8, dir_.path());
    EXPECT_EQ(run.exitCode, 0) << run.err;
    return run.out;
  }

  // Directory entries are sorted so the list can be compared with an expected vector whatever
  // order the filesystem gives.
  std::vector<std::string> Files() const {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir_.path())) {
      names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
  }

  TemporaryDirectory dir_;
  ScopedLocale locale_{nullptr, nullptr, nullptr};
};

// ---------------------------------------------------------------------------------------------
// Encodings

constexpr std::string_view kChineseTable =
    "编号,夹角,洞口与路线,HS,备注\r\n"
    "1,0,,2.5,\r\n"
    "2,30,平行,3.1,\"匝道下，左侧\"\r\n"
    "3,15,,2.8,洞口类型未定\r\n";
// Row 2 has a skew of 30 with a parallel portal and gets lengths. Row 3 has a skew of 15 and no
// alignment, so it gets the portal message and empty lengths, which makes every run of this table
// exit with 1. The result names are the Chinese ones, and each line keeps the input's CRLF.
constexpr std::string_view kChineseResult =
    "编号,夹角,洞口与路线,HS,备注,LS,LX,信息\r\n"
    "1,0,,2.5,,5.34883720930233,6.21621621621622,\r\n"
    "2,30,平行,3.1,\"匝道下，左侧\",7.06675927253639,8.40680964943737,\r\n"
    "3,15,,2.8,洞口类型未定,,,请选择洞口类型，设计：Tavrel\r\n";

// The three byte forms a table can take; In() turns the UTF-8 source text into each of them.
enum class Form { Utf8, Utf8Bom, Gb18030 };

struct EncodingCase {
  const char* name;
  Form input;
  std::vector<std::string> args;
  Form output;
};

void PrintTo(const EncodingCase& row, std::ostream* out) { *out << row.name; }

class CliEncodings : public DesignerTables, public ::testing::WithParamInterface<EncodingCase> {
protected:
  // GB18030 comes from the system's iconv; the BOM form is the UTF-8 text with the mark in front,
  // and Utf8 is the text unchanged.
  std::string In(Form form, std::string_view utf8) {
    if (form == Form::Gb18030) return ToGb18030(utf8);
    return (form == Form::Utf8Bom ? std::string(kBom) : std::string()) + std::string(utf8);
  }
};

// Input is given as a file and output goes to a file, so the encoding is judged on the bytes on
// disk. Exit 1 comes from row 3's message, and standard error must stay empty.
TEST_P(CliEncodings, OutputInTheRightEncoding) {
  if (!Gb18030Testable()) GTEST_SKIP() << "no GB18030 in this build or no iconv";
  const EncodingCase& c = GetParam();
  WriteFileText(File("in.csv"), In(c.input, kChineseTable));
  std::vector<std::string> args{"culvert-length", "in.csv", "-o", "out.csv"};
  args.insert(args.end(), c.args.begin(), c.args.end());
  const ProcessResult run = Calc(args);
  EXPECT_EQ(run.exitCode, 1) << run.err;
  EXPECT_EQ(run.err, "");
  EXPECT_EQ(ReadFileText(File("out.csv")), In(c.output, kChineseResult));
}

// Without --encoding the tool detects GB18030 and writes the output back in it. --output-encoding
// changes only the output side.
INSTANTIATE_TEST_SUITE_P(
    Table, CliEncodings,
    ::testing::Values(
        EncodingCase{"utf8_stays_utf8", Form::Utf8, {}, Form::Utf8},
        EncodingCase{"bom_is_kept", Form::Utf8Bom, {}, Form::Utf8Bom},
        EncodingCase{"gb18030_is_found_and_written_back", Form::Gb18030, {}, Form::Gb18030},
        EncodingCase{"gb18030_forced", Form::Gb18030, {"--encoding", "gb18030"}, Form::Gb18030},
        EncodingCase{"gbk_is_a_name_of_it", Form::Gb18030, {"--encoding=GBK"}, Form::Gb18030},
        EncodingCase{"gb18030_to_utf8", Form::Gb18030, {"--output-encoding", "utf-8"}, Form::Utf8},
        // A byte order mark marks UTF-8: a GB18030 output goes without.
        EncodingCase{"bom_input_to_gb18030",
                     Form::Utf8Bom,
                     {"--output-encoding", "gb18030"},
                     Form::Gb18030}),
    testing::RowName());

// JSON is UTF-8 whatever the input was, Chinese keys and values intact.
TEST_F(DesignerTables, Gb18030InputGivesUtf8Json) {
  if (!Gb18030Testable()) GTEST_SKIP() << "no GB18030 in this build or no iconv";
  // The GB18030 table is read from a file, and JSON is written to standard output.
  WriteFileText(File("in.csv"), ToGb18030("No,备注\n1,匝道下\n"));
  const ProcessResult run = Calc({"culvert-length", "in.csv", "--format", "json"});
  EXPECT_EQ(run.exitCode, 0) << run.err;
  EXPECT_EQ(run.out,
            "[\n{\"No\":\"1\",\"备注\":\"匝道下\",\"LS\":\"5.34883720930233\","
            "\"LX\":\"6.21621621621622\",\"message\":\"\"}\n]\n");
}

// Larger than the output's blocks, so that characters are split between writes.
TEST_F(DesignerTables, LongGb18030TableRoundTrips) {
  if (!Gb18030Testable()) GTEST_SKIP() << "no GB18030 in this build or no iconv";
  std::string table = "No,备注\n";
  std::string expected = "No,备注,LS,LX,message\n";
  // 6000 rows, each with a note whose run of x's is i % 7 long, so multibyte characters fall at
  // ever-changing byte offsets relative to the output's block edges.
  for (int i = 0; i < 6000; ++i) {
    const std::string note = "第" + std::to_string(i) + "号涵洞，盖板涵" +
                             std::string(static_cast<std::size_t>(i % 7), 'x');
    table += std::to_string(i) + "," + note + "\n";
    expected += std::to_string(i) + "," + note + ",5.34883720930233,6.21621621621622,\n";
  }
  // The table comes on standard input without --encoding, so detection has to work on a pipe as
  // well.
  const ProcessResult run = Calc({"culvert-length"}, ToGb18030(table));
  EXPECT_EQ(run.exitCode, 0) << run.err;
  // Compared with EXPECT_TRUE so that a failure does not print both large outputs.
  EXPECT_TRUE(run.out == ToGb18030(expected));
}

struct BadBytesCase {
  const char* name;
  std::string input;  // bytes as they stand
  std::vector<std::string> args;
  std::string err;
};

void PrintTo(const BadBytesCase& row, std::ostream* out) { *out << row.name; }

class CliBadBytes : public DesignerTables, public ::testing::WithParamInterface<BadBytesCase> {};

// A byte the tool cannot decode stops the run with exit 2 before out.csv is created: the directory
// must still hold only in.csv.
TEST_P(CliBadBytes, ExitTwoNamingFileLineAndOffsetWithNoOutput) {
  if (!Gb18030Testable()) GTEST_SKIP() << "no GB18030 in this build";
  const BadBytesCase& c = GetParam();
  WriteFileText(File("in.csv"), c.input);
  std::vector<std::string> args{"culvert-length", "in.csv", "-o", "out.csv"};
  args.insert(args.end(), c.args.begin(), c.args.end());
  const ProcessResult run = Calc(args);
  EXPECT_EQ(run.exitCode, 2);
  EXPECT_EQ(run.err, c.err);
  EXPECT_EQ(Files(), std::vector<std::string>{"in.csv"});
}

INSTANTIATE_TEST_SUITE_P(
    Table, CliBadBytes,
    ::testing::Values(
        BadBytesCase{"neither_encoding",
                     "No,note\r\n1,ok\r\n2,\xFF\r\n",
                     {},
                     "velmora-calc: in.csv:3: byte offset 17: neither valid UTF-8 nor valid "
                     "GB18030 (bytes FF 0D 0A)\n"},
        // Chinese in UTF-8 before the bad byte: a UTF-8 file with a broken character.
        BadBytesCase{"utf8_with_a_bad_byte",
                     "No,备注\n1,中\xE6\x96\n",
                     {},
                     "velmora-calc: in.csv:2: byte offset 15: not valid UTF-8 (bytes E6 96 0A)\n"},
        BadBytesCase{"gb18030_cut_short",
                     "No,note\n1,\xD6\xD0\xCE",
                     {},
                     "velmora-calc: in.csv:2: byte offset 12: neither valid UTF-8 nor valid "
                     "GB18030 (bytes CE)\n"},
        BadBytesCase{"gb18030_read_as_utf8",
                     "No,note\n1,\xD6\xD0\n",
                     {"--encoding", "utf-8"},
                     "velmora-calc: in.csv:2: byte offset 10: not valid UTF-8 (bytes D6 D0 0A)\n"},
        BadBytesCase{"forced_gb18030",
                     "No\n\x80\n",
                     {"--encoding", "gb18030"},
                     "velmora-calc: in.csv:2: byte offset 3: not valid GB18030 (bytes 80 0A)\n"}),
    testing::RowName());

// ---------------------------------------------------------------------------------------------
// Chinese column names and choice words: the same rows in either spelling compute alike

// The last `count` cells of each line of a CSV without quoted cells.
std::vector<std::string> LastCells(const std::string& csv, std::size_t count) {
  // For each line, the cut moves back count times with rfind from just before the last cut, so
  // "a,b,c,d" with count 2 cuts at the comma at index 3 and keeps "c,d". A line with fewer commas
  // than count is kept whole. A final newline adds no empty entry, and a CR stays in the last
  // cell.
  std::vector<std::string> tails;
  std::size_t start = 0;
  while (start < csv.size()) {
    std::size_t end = csv.find('\n', start);
    if (end == std::string::npos) end = csv.size();
    const std::string line = csv.substr(start, end - start);
    std::size_t cut = line.size();
    for (std::size_t k = 0; k < count && cut != std::string::npos && cut > 0; ++k) {
      cut = line.rfind(',', cut - 1);
    }
    tails.push_back(cut == std::string::npos ? line : line.substr(cut + 1));
    start = end + 1;
  }
  return tails;
}

struct SpellingCase {
  const char* name;
  const char* calculator;
  std::string chinese;
  std::string english;
  // resultHeader holds only the trailing result names: its comma count plus one gives how many
  // cells of each line the test compares.
  std::string resultHeader;  // the result and message names the Chinese table gets
};

void PrintTo(const SpellingCase& row, std::ostream* out) { *out << row.name; }

class CliChineseSpellings : public DesignerTables,
                            public ::testing::WithParamInterface<SpellingCase> {};

// The input cells differ by spelling, so only the trailing result cells are compared. For
// "LS,LX,信息" that is three per line. After the header row, whose names differ by language, is
// dropped, the rows must match one for one.
TEST_P(CliChineseSpellings, ComputeAsTheEnglishOnes) {
  const SpellingCase& c = GetParam();
  const ProcessResult chinese = Calc({c.calculator}, c.chinese);
  const ProcessResult english = Calc({c.calculator}, c.english);
  EXPECT_EQ(chinese.err, "");
  EXPECT_EQ(english.err, "");
  EXPECT_EQ(chinese.exitCode, english.exitCode);
  const std::size_t results =
      static_cast<std::size_t>(std::count(c.resultHeader.begin(), c.resultHeader.end(), ',') + 1);
  std::vector<std::string> chineseRows = LastCells(chinese.out, results);
  std::vector<std::string> englishRows = LastCells(english.out, results);
  ASSERT_FALSE(chineseRows.empty());
  EXPECT_EQ(chineseRows.front(), c.resultHeader);
  chineseRows.erase(chineseRows.begin());
  englishRows.erase(englishRows.begin());
  EXPECT_EQ(chineseRows, englishRows);
  // Every row computes something, so that a word read as "no choice" would show.
  for (const std::string& row : chineseRows) {
    // The digits 1 to 9 leave out 0, so a row that is all zeros or all empty fails here.
    EXPECT_NE(row.find_first_of("123456789"), std::string::npos) << row;
  }
}

// The culvert-length case mixes English and Chinese names in one header. Each Chinese choice word
// must select the same case as its English counterpart.
INSTANTIATE_TEST_SUITE_P(
    Table, CliChineseSpellings,
    ::testing::Values(
        SpellingCase{
            "culvert_length_mixed_header", "culvert-length",
            "BS,上m,下m,夹角,路基纵坡,上层坡度m时厚度,洞口与路线,帽石位于边坡延线上,HX,b,t,a,"
            "左护坡道垂直中线方向总宽度,右护坡道垂直中线方向总宽度\n"
            "4.5,1.5,1.75,30,0.02,0.5,平行,是,2.6,3,0.2,0.3,1,0.5\n"
            "4.5,1.5,1.75,30,0.02,0.5,斜交,否,2.6,3,0.2,0.3,1,0.5\n",
            "BS,mUpper,mLower,skewAngle,roadGrade,upperTierHeight,portalAlignment,"
            "capStoneOnSlopeLine,HX,b,t,a,bermWidthUpstream,bermWidthDownstream\n"
            "4.5,1.5,1.75,30,0.02,0.5,Parallel,true,2.6,3,0.2,0.3,1,0.5\n"
            "4.5,1.5,1.75,30,0.02,0.5,Skewed,false,2.6,3,0.2,0.3,1,0.5\n",
            "LS,LX,信息"},
        SpellingCase{"widening", "widening",
                     "加宽为0时桩号,全加宽时桩号,涵洞桩号,全加宽时宽度\n110,100,104,2\n",
                     "zeroWideningStation,fullWideningStation,culvertStation,fullWideningWidth\n"
                     "110,100,104,2\n",
                     "加宽值,信息"},
        SpellingCase{"superelevation", "superelevation",
                     "BS,BX,加宽值,超高横坡值,低侧高差,涵底纵坡与超高\n"
                     "4.25,4.25,0.5,0.02,2.5,一致\n4.25,4.25,0.5,0.02,2.5,相反\n",
                     "BS,BX,wideningWidth,superelevation,lowEdgeHeight,gradientRelation\n"
                     "4.25,4.25,0.5,0.02,2.5,Consistent\n4.25,4.25,0.5,0.02,2.5,Opposite\n",
                     "调整后BS,调整后BX,调整后HS,调整后HX,信息"},
        SpellingCase{"wing_wall", "wing-wall",
                     "八字张角,交角,水流扩散角,翼墙,端墙,洞口做法\n"
                     "30,50,10,正翼墙,台阶式,正做\n30,50,10,反翼墙,斜坡式,斜做\n",
                     "splayAngle,skewAngle,flowSpreadAngle,wingWallSide,endWallType,portalType\n"
                     "30,50,10,Forward,Stepped,Square\n30,50,10,Reverse,Sloped,Skewed\n",
                     "一个墙身体积,一个墙基础体积,一个翼墙顶面面积,信息"},
        SpellingCase{"cone_slope", "cone-slope", "交角,有变坡点,m1\n15,是,1.5\n15,否,1.5\n",
                     "skewAngle,hasGradeChange,m1\n15,true,1.5\n15,false,1.5\n",
                     "锥坡填土体积,锥坡片石护坡体积,锥坡基础体积,锥坡表面积,信息"}),
    testing::RowName());

TEST_F(DesignerTables, AnInputNamedInBothLanguagesIsNamedTwice) {
  // skewAngle and 夹角 name the same input, so the header names it twice. The error quotes the later
  // spelling, and a table on standard input is reported as standard input.
  const ProcessResult run = Calc({"culvert-length"}, "skewAngle,夹角\n1,2\n");
  EXPECT_EQ(run.exitCode, 2);
  EXPECT_EQ(run.err,
            "velmora-calc: standard input:1: the header names the input column 夹角 twice\n");
}

// ---------------------------------------------------------------------------------------------
// Chainage in the widening's station columns, and only there

struct ChainageCase {
  const char* name;
  std::string zero, full, culvert;
};

void PrintTo(const ChainageCase& row, std::ostream* out) { *out << row.name; }

class CliChainage : public DesignerTables, public ::testing::WithParamInterface<ChainageCase> {};

// The plain run reads stations as numbers; the chainage run must give the same wideningWidth and
// message cells. For example, K15+038.889 reads as 15 × 1000 + 38.889 = 15038.889.
TEST_P(CliChainage, ReadsAsThePlainStation) {
  const ChainageCase& c = GetParam();
  const std::string header = "zeroWideningStation,fullWideningStation,culvertStation\n";
  const ProcessResult plain = Calc({"widening"}, header + "15038.889,14950.88,15000\n");
  const ProcessResult chainage =
      Calc({"widening"}, header + "\"" + c.zero + "\",\"" + c.full + "\",\"" + c.culvert + "\"\n");
  EXPECT_EQ(chainage.exitCode, 0) << chainage.out;
  EXPECT_EQ(LastCells(chainage.out, 2), LastCells(plain.out, 2));
}

// Letter case, a full-width plus, blanks around the plus, and a mix of chainage with plain numbers
// in one row are all accepted.
INSTANTIATE_TEST_SUITE_P(
    Table, CliChainage,
    ::testing::Values(ChainageCase{"upper_case", "K15+038.889", "K14+950.88", "K15+000"},
                      ChainageCase{"lower_case", "k15+038.889", "k14+950.88", "k15+000"},
                      ChainageCase{"full_width_plus", "K15＋038.889", "K14＋950.88", "K15＋000"},
                      ChainageCase{"blanks_around_plus", "K15 + 038.889", "K14 +950.88",
                                   "K15+ 000"},
                      ChainageCase{"mixed_with_plain", "K15+038.889", "14950.88", "K15+000"}),
    testing::RowName());

// Any other column keeps reading by the leading number: K… reads 0 there.
TEST_F(DesignerTables, ChainageElsewhereReadsAsBefore) {
  // culvertStation is a station column and reads K15+000 as 15000. fullWideningWidth is not one,
  // so it reads K0+002 by its leading number as 0. The first row then equals the plain row 15000,
  // 0.
  const ProcessResult run =
      Calc({"widening"}, "culvertStation,fullWideningWidth\nK15+000,K0+002\n15000,0\n");
  EXPECT_EQ(run.exitCode, 0);
  const std::vector<std::string> rows = LastCells(run.out, 2);
  // The header and the two data rows.
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(rows[1], "0,");  // a width of 0 widens nothing
  EXPECT_EQ(rows[1], rows[2]);
}

// ---------------------------------------------------------------------------------------------
// Headers that are nearly an input

struct HeaderCase {
  const char* name;
  const char* calculator;
  std::string header;
  std::vector<std::string> args;
  int exitCode;
  std::string err;
};

void PrintTo(const HeaderCase& row, std::ostream* out) { *out << row.name; }

class CliNearMisses : public DesignerTables, public ::testing::WithParamInterface<HeaderCase> {};

// The table is the header plus one row of 1s, one per header cell. "-" with the table on standard
// input makes the tool report standard input. out.csv must exist exactly when the run was not
// refused with exit 2.
TEST_P(CliNearMisses, WarnOrRefuse) {
  const HeaderCase& c = GetParam();
  std::string table = c.header + "\n";
  const std::size_t cells =
      static_cast<std::size_t>(std::count(c.header.begin(), c.header.end(), ',') + 1);
  for (std::size_t i = 0; i < cells; ++i) table += i == 0 ? "1" : ",1";
  table += "\n";
  std::vector<std::string> args{c.calculator, "-", "-o", "out.csv"};
  args.insert(args.end(), c.args.begin(), c.args.end());
  const ProcessResult run = Calc(args, table);
  EXPECT_EQ(run.exitCode, c.exitCode);
  EXPECT_EQ(run.err, c.err);
  EXPECT_EQ(fs::exists(File("out.csv")), c.exitCode != 2);
}

// The exact warning line for a column that resembles culvert-length inputs; inputs is the list as
// the tool prints it.
std::string Resembles(const std::string& column, const std::string& inputs) {
  return "velmora-calc: warning: column \"" + column +
         "\" is not an input of culvert-length but resembles " + inputs +
         "; it is passed through and not used in the calculation\n";
}

// A near miss is warned about and passed through. --keep silences the warning for the named
// column. --strict refuses both near misses and unknown columns not listed in --keep, naming every
// offending column in one line joined by "; ". A name that matches once its blanks are trimmed is
// no near miss.
INSTANTIATE_TEST_SUITE_P(
    Table, CliNearMisses,
    ::testing::Values(
        HeaderCase{"letter_case", "culvert-length", "No,Hs,HS", {}, 0, Resembles("Hs", "HS, hs")},
        HeaderCase{"prefix", "culvert-length", "No,skew,HS", {}, 0, Resembles("skew", "skewAngle")},
        HeaderCase{"ideographic_blank",
                   "culvert-length",
                   "No,BS\u3000,HS",
                   {},
                   0,
                   Resembles("BS\u3000", "BS")},
        HeaderCase{
            "full_width_letters", "culvert-length", "No,ＢＳ,HS", {}, 0, Resembles("ＢＳ", "BS")},
        HeaderCase{
            "letter_missing", "culvert-length", "mUper,HS", {}, 0, Resembles("mUper", "mUpper")},
        HeaderCase{"letters_swapped",
                   "culvert-length",
                   "skewAgnle,HS",
                   {},
                   0,
                   Resembles("skewAgnle", "skewAngle")},
        HeaderCase{"chinese_prefix",
                   "culvert-length",
                   "左护坡道,HS",
                   {},
                   0,
                   Resembles("左护坡道", "左护坡道垂直中线方向总宽度")},
        HeaderCase{"ordinary_columns_are_quiet", "cone-slope", "No,note,station,m", {}, 0, ""},
        HeaderCase{"blanks_around_a_name_are_no_miss", "culvert-length", " BS ,No", {}, 0, ""},
        HeaderCase{"keep_silences", "culvert-length", "No,Hs,HS", {"--keep", "Hs"}, 0, ""},
        HeaderCase{"strict_refuses_a_near_miss",
                   "culvert-length",
                   "No,Hs",
                   {"--strict", "--keep=No"},
                   2,
                   "velmora-calc: standard input:1: column \"Hs\" resembles the input HS, hs (not "
                   "accepted with --strict)\n"},
        HeaderCase{"strict_refuses_an_unknown_column",
                   "culvert-length",
                   "BS,note",
                   {"--strict"},
                   2,
                   "velmora-calc: standard input:1: column \"note\" is not a column of "
                   "culvert-length (with --strict, other columns must be listed with --keep)\n"},
        HeaderCase{"strict_names_every_column",
                   "culvert-length",
                   "No,skew",
                   {"--strict"},
                   2,
                   "velmora-calc: standard input:1: column \"No\" is not a column of "
                   "culvert-length (with --strict, other columns must be listed with --keep); "
                   "column \"skew\" resembles the input skewAngle (not accepted with --strict)\n"},
        HeaderCase{"strict_with_keep",
                   "culvert-length",
                   "No,BS,note,LS,message",
                   {"--strict", "--keep", "No,note"},
                   0,
                   ""},
        HeaderCase{"keep_may_be_repeated",
                   "culvert-length",
                   "No,BS,note",
                   {"--strict", "--keep", "No", "--keep", "note"},
                   0,
                   ""},
        HeaderCase{"keep_accepts_a_near_miss",
                   "culvert-length",
                   "Hs",
                   {"--strict", "--keep", "Hs"},
                   0,
                   "velmora-calc: warning: the header of standard input names no input column of "
                   "culvert-length; every row takes the default inputs\n"}),
    testing::RowName());

TEST_F(DesignerTables, ColumnsEmptyInSomeRowsAreNamed) {
  const ProcessResult run = Calc(
      {"culvert-length"}, "No,HS,i0,BS,note\n1,2.5,0.05,,a\n2,,0.05,,\n3,2.6,0.05,,b\n4,,0.05,,\n");
  EXPECT_EQ(run.exitCode, 0);
  // BS is empty everywhere (a column left blank on purpose), note is no input: neither is named.
  EXPECT_EQ(run.err,
            "velmora-calc: warning: column HS is empty in 2 of 4 rows (first on line 3); an empty "
            "cell reads 0, not the default 2.5\n");
}

// ---------------------------------------------------------------------------------------------
// Languages

struct LanguageCase {
  const char* name;
  const char* lcAll;
  const char* lang;
  std::vector<std::string> args;
  std::string input;
  std::string out;
  std::string err;
};

void PrintTo(const LanguageCase& row, std::ostream* out) { *out << row.name; }

class CliLanguages : public DesignerTables, public ::testing::WithParamInterface<LanguageCase> {};

// lcAll and lang set the child's locale variables for this one run, so the texts chosen by the
// locale and by --lang can be checked.
TEST_P(CliLanguages, Texts) {
  const LanguageCase& c = GetParam();
  const ScopedLocale locale(c.lcAll, nullptr, c.lang);
  const ProcessResult run = Calc(c.args, c.input);
  EXPECT_EQ(run.out, c.out);
  EXPECT_EQ(run.err, c.err);
}

// Four cone-slope rows, one per fault: m of 0 divides by zero, 1e400 overflows, a skewAngle of 120
// is an invalid argument, and the last row has 2 of the header's 4 cells.
constexpr const char* kFaults = "m,n,skewAngle,H\n0,1,0,3\n1e400,1,0,3\n1.5,1,120,3\n1,2\n";

// --lang zh turns fault codes and row messages into Chinese, while --lang=en keeps the English
// codes even under a Chinese LANG. LC_ALL=C wins over a Chinese LANG. zh_TW counts as Chinese too.
// A warning comes in Chinese while an English header keeps English result names.
INSTANTIATE_TEST_SUITE_P(
    Table, CliLanguages,
    ::testing::Values(
        LanguageCase{"lang_zh_faults_and_bad_rows",
                     nullptr,
                     nullptr,
                     {"cone-slope", "--lang", "zh"},
                     kFaults,
                     "m,n,skewAngle,H,fillVolume,pitchingVolume,foundationVolume,surfaceArea,"
                     "message\n0,1,0,3,,,,,除数为零\n1e400,1,0,3,,,,,溢出\n"
                     "1.5,1,120,3,,,,,无效的过程调用或参数\n"
                     "1,2,,,,,,,该行有 2 个单元格，表头有 4 个\n",
                     ""},
        LanguageCase{"lang_en_keeps_the_codes",
                     nullptr,
                     "zh_CN.UTF-8",
                     {"cone-slope", "--lang=en"},
                     kFaults,
                     "m,n,skewAngle,H,fillVolume,pitchingVolume,foundationVolume,surfaceArea,"
                     "message\n0,1,0,3,,,,,DivisionByZero\n1e400,1,0,3,,,,,Overflow\n"
                     "1.5,1,120,3,,,,,InvalidArgument\n"
                     "1,2,,,,,,,\"row has 2 cells, the header has 4\"\n",
                     ""},
        LanguageCase{"chinese_locale_usage_error",
                     nullptr,
                     "zh_CN.UTF-8",
                     {"culvert"},
                     "",
                     "",
                     "velmora-calc: 未知的计算“culvert”（可用 culvert-length、widening、"
                     "superelevation、wing-wall 或 cone-slope）\n"
                     "请用 'velmora-calc --help' 查看用法。\n"},
        LanguageCase{"lc_all_wins_over_lang",
                     "C",
                     "zh_CN.UTF-8",
                     {"culvert"},
                     "",
                     "",
                     "velmora-calc: unknown calculator 'culvert' (use culvert-length, widening, "
                     "superelevation, wing-wall or cone-slope)\n"
                     "Try 'velmora-calc --help' for more information.\n"},
        LanguageCase{"chinese_choice_error",
                     "zh_TW.UTF-8",
                     nullptr,
                     {"wing-wall"},
                     "翼墙\n左\n",
                     "翼墙,一个墙身体积,一个墙基础体积,一个翼墙顶面面积,信息\n"
                     "左,,,,翼墙：无法识别的值“左”（可取 Forward、Reverse、正翼墙、反翼墙）\n",
                     ""},
        LanguageCase{"chinese_warning",
                     nullptr,
                     nullptr,
                     {"culvert-length", "--lang", "zh"},
                     "Hs\n1\n",
                     "Hs,LS,LX,message\n1,5.34883720930233,6.21621621621622,\n",
                     "velmora-calc: 警告：列“Hs”不是 culvert-length 的输入，但与 HS、hs 相近；"
                     "该列原样输出，不参与计算\n"
                     "velmora-calc: 警告：标准输入 的表头没有 culvert-length 的输入列；每行都按"
                     "默认输入计算\n"},
        LanguageCase{"bad_lang",
                     nullptr,
                     nullptr,
                     {"culvert-length", "--lang", "fr"},
                     "",
                     "",
                     "velmora-calc: unknown language 'fr' (use zh or en)\n"
                     "Try 'velmora-calc --help' for more information.\n"}),
    testing::RowName());

TEST_F(DesignerTables, ChineseHelpListsBothNamesAndTheWords) {
  const ScopedLocale locale(nullptr, "zh_CN.UTF-8", nullptr);
  const ProcessResult run = Calc({"--help"});
  EXPECT_EQ(run.exitCode, 0);
  EXPECT_TRUE(run.out.starts_with("用法: velmora-calc 计算")) << run.out.substr(0, 80);
  // Each input is listed as its English and Chinese names with its default value. Each choice
  // lists its codes and words, and the starred entry is the one a row without the column takes:
  // Forward, Square and so on, matching the wing-wall defaults equal to Forward, 1, 1.
  for (const char* entry : {"mUpper/上m=1.5",
                            "  portalAlignment/洞口与路线:\n"
                            "                        0/None*, 1/Parallel/平行",
                            "  wingWallSide/翼墙:\n"
                            "                        Forward/正翼墙*, Reverse/反翼墙",
                            "  portalType/洞口做法:\n"
                            "                        None/0, Square/1/正做*, Skewed/2/斜做",
                            "  gradientRelation/涵底纵坡与超高:\n"
                            "                        0/None*, 1/Consistent/一致",
                            "topFaceArea/一个翼墙顶面面积"}) {
    EXPECT_NE(run.out.find(entry), std::string::npos) << entry;
  }
}

// ---------------------------------------------------------------------------------------------
// xlsx

// The value of each cell of the sheet XML that libxlsxwriter writes: "n:…" for a number,
// "s:…" for an inline string, keyed by reference (A1…).
std::vector<std::pair<std::string, std::string>> SheetCells(const std::string& xml) {
  // Each match of "<c r=\"" (6 characters) starts a cell. Its reference runs to the next quote and
  // its body to the following "</c>". A body with <v> is a number and one with <t> an inline
  // string; a cell with neither is left out.
  std::vector<std::pair<std::string, std::string>> cells;
  std::size_t at = 0;
  while ((at = xml.find("<c r=\"", at)) != std::string::npos) {
    const std::size_t refEnd = xml.find('"', at + 6);
    const std::string ref = xml.substr(at + 6, refEnd - at - 6);
    const std::size_t close = xml.find("</c>", at);
    const std::string body = xml.substr(at, close - at);
    if (const std::size_t v = body.find("<v>"); v != std::string::npos) {
      cells.emplace_back(ref, "n:" + body.substr(v + 3, body.find("</v>") - v - 3));
    } else if (const std::size_t t = body.find("<t>"); t != std::string::npos) {
      cells.emplace_back(ref, "s:" + body.substr(t + 3, body.find("</t>") - t - 3));
    }
    at = close;
  }
  return cells;
}

// from_chars leaves value at 0 when the text does not start with a number.
double Number(const std::string& text) {
  double value = 0;
  std::from_chars(text.data(), text.data() + text.size(), value);
  return value;
}

TEST_F(DesignerTables, XlsxHoldsTheCsvNumbersAsNumbers) {
  if (!XlsxTestable()) GTEST_SKIP() << "no xlsx in this build or no unzip";
  const std::string table =
      "No,station,skewAngle,portalAlignment,HS,note\n"
      "1,K15+000,0,,2.5,\n"
      "2,K15+240,30,平行,3.1,匝道下\n"
      "3,K15+610,15,,2.8m,未定\n"
      "4,K15+700,0,,1e-7,\n";
  WriteFileText(File("in.csv"), table);
  // The CSV run of the same file supplies the reference numbers for the sheet.
  const ProcessResult csv = Calc({"culvert-length", "in.csv"});
  const ProcessResult run =
      Calc({"culvert-length", "in.csv", "--format", "xlsx", "-o", "out.xlsx"});
  // Exit 1 comes from row 3's message, as with CSV output.
  EXPECT_EQ(run.exitCode, 1) << run.err;
  EXPECT_EQ(run.err, "");
  // unzip -p writes the one sheet member to standard output, where the test reads it.
  const ProcessResult unzip = testing::RunProcess(
      "/usr/bin/unzip", {"-p", "out.xlsx", "xl/worksheets/sheet1.xml"}, "", dir_.path());
  ASSERT_EQ(unzip.exitCode, 0) << unzip.err;
  const std::string& xml = unzip.out;

  // Header bold (style 1) and frozen; the message column last.
  EXPECT_NE(xml.find("<pane ySplit=\"1\" topLeftCell=\"A2\" activePane=\"bottomLeft\" "
                     "state=\"frozen\"/>"),
            std::string::npos);
  EXPECT_NE(xml.find("<c r=\"I1\" s=\"1\" t=\"inlineStr\"><is><t>message</t></is></c>"),
            std::string::npos);
  EXPECT_EQ(xml.find("<c r=\"J1\""), std::string::npos);
  EXPECT_NE(xml.find("<cols>"), std::string::npos);

  const auto cells = SheetCells(xml);
  const auto cell = [&](const std::string& ref) {
    for (const auto& [r, value] : cells) {
      if (r == ref) return value;
    }
    return std::string("(none)");
  };
  // The csv's result cells, row by row: each is a numeric cell of the same value.
  const std::vector<std::string> lengths = LastCells(csv.out, 3);
  for (std::size_t row = 1; row < 5; ++row) {
    SCOPED_TRACE(lengths[row]);
    const std::string ls = lengths[row].substr(0, lengths[row].find(','));
    const std::string r = std::to_string(row + 1);
    // A row with a message has empty length cells in the CSV, and the sheet has no G cell for it
    // at all.
    if (ls.empty()) {
      EXPECT_EQ(cell("G" + r), "(none)");
      continue;
    }
    const std::string sheetLs = cell("G" + r);
    ASSERT_TRUE(sheetLs.starts_with("n:")) << sheetLs;
    // Both sides are compared as parsed doubles, so the sheet may spell the number differently
    // from the CSV text.
    EXPECT_EQ(Number(sheetLs.substr(2)), Number(ls));
  }
  // The No column is not an input, so its 1 is written as text.
  EXPECT_EQ(cell("A2"), "s:1");  // a pass-through column stays text
  EXPECT_EQ(cell("B3"), "s:K15+240");
  EXPECT_EQ(cell("C3"), "n:30");  // a number input written as a plain number
  EXPECT_EQ(cell("E3"), "n:3.1");
  EXPECT_EQ(cell("E4"), "s:2.8m");  // … but not one with a unit
  EXPECT_EQ(cell("D3"), "s:平行");
  EXPECT_EQ(cell("I4"), "s:请选择洞口类型，设计：Tavrel");
}

// Without -o the run is refused as a usage error. With --strict, No and Hs are not accepted, so
// the second run is refused too. Neither run may leave a workbook behind: only in.csv remains.
TEST_F(DesignerTables, XlsxFailsWithoutAFile) {
  if (!XlsxTestable()) GTEST_SKIP() << "no xlsx in this build";
  WriteFileText(File("in.csv"), "No,Hs\n1,2\n");
  ProcessResult run = Calc({"culvert-length", "in.csv", "--format", "xlsx"});
  EXPECT_EQ(run.exitCode, 2);
  EXPECT_EQ(run.err,
            "velmora-calc: --format xlsx needs -o FILE.xlsx (a workbook is not written to standard "
            "output)\nTry 'velmora-calc --help' for more information.\n");
  run = Calc({"culvert-length", "in.csv", "--format", "xlsx", "-o", "out.xlsx", "--strict"});
  EXPECT_EQ(run.exitCode, 2);
  EXPECT_EQ(Files(), std::vector<std::string>{"in.csv"});
}

}  // namespace
}  // namespace velmora
