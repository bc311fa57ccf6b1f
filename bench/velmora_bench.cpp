// Timings of the numeric text rules, the five cores (plain, and the culvert length with its
// derivation) and velmora-calc culvert-length over a generated table of 200,000 rows
// (in-process through RunCli, over in-memory streams): UTF-8 and GB18030 CSV, xlsx, and a bare
// read-parse-compute-format-write loop over the same table that shows what the tool's own
// machinery costs on top.

#include <benchmark/benchmark.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <sstream>
#include <streambuf>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "cli/batch_run.h"
#include "cli/cli_main.h"
#include "cli/csv_reader.h"
#include "cli/csv_writer.h"
#include "cli/output_buffer.h"
#include "cli/text_encoding.h"
#include "cone_slope/core/cone_slope_calc.h"
#include "culvert_length/core/culvert_length_calc.h"
#include "culvert_length/core/superelevation_adjust.h"
#include "culvert_length/core/widening_calc.h"
#include "numeric/derivation.h"
#include "numeric/format_number_text.h"
#include "numeric/parse_leading_number.h"
#include "wing_wall/core/wing_wall_calc.h"

namespace velmora {
namespace {

constexpr std::array<std::string_view, 10> kFieldTexts{
    "4.25", "15038.889", "0.05", "-30", " 2.5", "1.5e-3", "0.00", "&HFF", "2.5m", ""};

void BM_ParseLeadingNumber(benchmark::State& state) {
  std::size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(ParseLeadingNumber(kFieldTexts[i]));
    if (++i == kFieldTexts.size()) i = 0;
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ParseLeadingNumber);

constexpr std::array<double, 8> kValues{
    5.348837209302326, 6.216216216216216, 0.25, 100, -2.5, 1e15, 1.5e-7, 2.0 / 3};

void BM_FormatNumberText(benchmark::State& state) {
  std::size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(FormatNumberText(kValues[i]));
    if (++i == kValues.size()) i = 0;
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_FormatNumberText);

// A core over its window defaults; `read` gives the default of the named field.
template <std::size_t N>
auto Defaults(const std::array<InputField, N>& fields) {
  return [&fields](std::string_view name) {
    for (const InputField& field : fields) {
      if (field.name == name) return ParseLeadingNumber(field.defaultText);
    }
    return 0.0;
  };
}

void BM_WideningCalc(benchmark::State& state) {
  const WideningInputs in = ReadWideningInputs(Defaults(kWideningFields));
  for (auto _ : state) benchmark::DoNotOptimize(WideningCalc(in));
}
BENCHMARK(BM_WideningCalc);

void BM_SuperelevationAdjust(benchmark::State& state) {
  const SuperelevationInputs in =
      ReadSuperelevationInputs(Defaults(kSuperelevationFields), GradientRelation::Consistent);
  for (auto _ : state) benchmark::DoNotOptimize(SuperelevationAdjust(in));
}
BENCHMARK(BM_SuperelevationAdjust);

// Arg: 0 case A (no skew), 1 case B, 2 case C (skew 30°).
void BM_CulvertLengthCalc(benchmark::State& state) {
  const auto alignment = static_cast<PortalAlignment>(state.range(0));
  CulvertLengthInputs in = ReadCulvertLengthInputs(Defaults(kCulvertLengthFields), alignment, true);
  if (alignment != PortalAlignment::None) in.skewAngle = 30;
  for (auto _ : state) benchmark::DoNotOptimize(CulvertLengthCalc(in));
}
BENCHMARK(BM_CulvertLengthCalc)->Arg(0)->Arg(1)->Arg(2);

// The same call asked for its derivation (the calculation sheet's use): formula texts and all.
void BM_CulvertLengthCalcDerivation(benchmark::State& state) {
  const auto alignment = static_cast<PortalAlignment>(state.range(0));
  CulvertLengthInputs in = ReadCulvertLengthInputs(Defaults(kCulvertLengthFields), alignment, true);
  if (alignment != PortalAlignment::None) in.skewAngle = 30;
  for (auto _ : state) {
    Derivation derivation;
    benchmark::DoNotOptimize(CulvertLengthCalc(in, derivation));
  }
}
BENCHMARK(BM_CulvertLengthCalcDerivation)->Arg(0)->Arg(2);

void BM_WingWallCalc(benchmark::State& state) {
  const WingWallInputs in = ReadWingWallInputs(Defaults(kWingWallFields), WingWallSide::Forward,
                                               EndWallType::Sloped, PortalType::Square);
  for (auto _ : state) benchmark::DoNotOptimize(WingWallCalc(in));
}
BENCHMARK(BM_WingWallCalc);

// Arg: 0 one slope, 1 two stages.
void BM_ConeSlopeCalc(benchmark::State& state) {
  const ConeSlopeInputs in = ReadConeSlopeInputs(Defaults(kConeSlopeFields), state.range(0) != 0);
  for (auto _ : state) benchmark::DoNotOptimize(ConeSlopeCalc(in));
}
BENCHMARK(BM_ConeSlopeCalc)->Arg(0)->Arg(1);

// A culvert schedule: a number, a station, every numeric input, both choices and a note; the
// rows cycle through the three cases and both cap stone options. `chinese`: the header's
// number and station and the notes in Chinese, as a designer's table has them.
std::string CulvertSchedule(int rows, bool chinese = false) {
  std::string text = chinese ? "编号,桩号" : "No,station";
  for (const InputField& field : kCulvertLengthFields) {
    text += ',';
    text += field.name;
  }
  text += ",portalAlignment,capStoneOnSlopeLine,note\r\n";
  constexpr std::array<const char*, 4> kSkews{"0", "15", "30", "-22.5"};
  for (int row = 0; row < rows; ++row) {
    const int tenth = row % 10;
    text += std::to_string(row + 1) + ",K" + std::to_string(15 + row / 1000) + "+" +
            std::to_string(row % 1000) + ".5";
    text += ",4." + std::to_string(10 + tenth) + ",4.25,1.5,1.75,2." + std::to_string(tenth) +
            ",1.5,1.45,0.0" + std::to_string(1 + tenth % 5) + "," +
            kSkews[static_cast<std::size_t>(row % 4)] + ",0.02,0,0,0,2.6,3,0.2,0.3";
    text += row % 4 == 0 ? ",0," : (row % 2 == 0 ? ",2," : ",1,");
    text += row % 3 == 0 ? "false," : "true,";
    if (chinese) {
      text += row % 7 == 0 ? "\"盖板涵, 2孔\"\r\n" : "圆管涵\r\n";
    } else {
      text += row % 7 == 0 ? "\"box culvert, 2x2\"\r\n" : "pipe\r\n";
    }
  }
  return text;
}

// An output stream that keeps nothing.
class NullBuffer : public std::streambuf {
protected:
  std::streamsize xsputn(const char*, std::streamsize count) override { return count; }
  int_type overflow(int_type c) override { return traits_type::not_eof(c); }
};

constexpr int kScheduleRows = 200000;

// velmora-calc culvert-length over `table` (kScheduleRows rows), its output discarded.
void RunCulvertLengthCli(benchmark::State& state, const std::string& table) {
  const std::vector<std::string_view> args{"culvert-length"};
  NullBuffer discard;
  std::ostream out(&discard);
  std::ostringstream err;
  for (auto _ : state) {
    std::istringstream in(table);
    const int status = RunCli(args, in, out, err);
    if (status != 0) state.SkipWithError("velmora-calc failed");
  }
  state.SetItemsProcessed(state.iterations() * kScheduleRows);
}

void BM_VelmoraCalcCulvertLength(benchmark::State& state) {
  const std::string table = CulvertSchedule(kScheduleRows);
  RunCulvertLengthCli(state, table);
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(table.size()));
}
BENCHMARK(BM_VelmoraCalcCulvertLength)->Unit(benchmark::kMillisecond);

// The same without reading the input stream: the table parsing, the rows and the writing.
void BM_RunBatchCulvertLength(benchmark::State& state) {
  const std::string table = CulvertSchedule(kScheduleRows);
  NullBuffer discard;
  std::ostream out(&discard);
  for (auto _ : state) {
    benchmark::DoNotOptimize(RunBatch(Calculator::CulvertLength, OutputFormat::Csv, table, out));
  }
  state.SetItemsProcessed(state.iterations() * kScheduleRows);
}
BENCHMARK(BM_RunBatchCulvertLength)->Unit(benchmark::kMillisecond);

// Arg 0: the Chinese schedule in UTF-8; 1: the same in GB18030 (read, computed in UTF-8 and
// written back in GB18030).
void BM_VelmoraCalcChineseSchedule(benchmark::State& state) {
  const std::string utf8 = CulvertSchedule(kScheduleRows, true);
  std::string table;
  if (state.range(0) == 0) {
    table = utf8;
  } else {
    EncodeFromUtf8(TextEncoding::Gb18030, utf8, table);
  }
  RunCulvertLengthCli(state, table);
}
BENCHMARK(BM_VelmoraCalcChineseSchedule)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// xlsx into a file in the temporary directory.
void BM_VelmoraCalcXlsx(benchmark::State& state) {
  const std::string table = CulvertSchedule(kScheduleRows);
  const std::string path =
      (std::filesystem::temp_directory_path() / "velmora_bench_lengths.xlsx").string();
  const std::vector<std::string_view> args{"culvert-length", "--format", "xlsx", "-o", path};
  NullBuffer discard;
  std::ostream out(&discard);
  std::ostringstream err;
  for (auto _ : state) {
    std::istringstream in(table);
    const int status = RunCli(args, in, out, err);
    if (status != 0) state.SkipWithError(("velmora-calc failed: " + err.str()).c_str());
  }
  std::remove(path.c_str());
  state.SetItemsProcessed(state.iterations() * kScheduleRows);
}
BENCHMARK(BM_VelmoraCalcXlsx)->Unit(benchmark::kMillisecond);

// The least the tool must do for the same table: split each record, read its numbers, compute,
// format the two results and write the record with them; no header binding, no choice words,
// no row checks, no reading order of the window.
void BM_BareLoopCulvertLength(benchmark::State& state) {
  const std::string table = CulvertSchedule(kScheduleRows);
  NullBuffer discard;
  std::ostream out(&discard);
  for (auto _ : state) {
    CsvReader reader(table);
    CsvRecord record;
    OutputBuffer buffer(out);
    CsvWriter writer(buffer, LineEnding::CrLf, false);
    reader.Next(record);
    writer.WriteRecord(record.cells);
    while (reader.Next(record)) {
      // Columns: No, station, the 17 numbers in table order, portalAlignment, cap stone, note.
      double v[17];
      for (std::size_t i = 0; i < 17; ++i) v[i] = ParseLeadingNumber(record.cells[2 + i]);
      CulvertLengthInputs in;
      in.BS = v[0], in.BX = v[1], in.mUpper = v[2], in.mLower = v[3], in.HS = v[4];
      in.hs = v[5], in.hx = v[6], in.i0 = v[7], in.skewAngle = v[8], in.roadGrade = v[9];
      in.upperTierHeight = v[10], in.bermWidthUpstream = v[11], in.bermWidthDownstream = v[12];
      in.HX = v[13], in.b = v[14], in.t = v[15], in.a = v[16];
      in.portalAlignment = static_cast<PortalAlignment>(record.cells[19][0] - '0');
      in.capStoneOnSlopeLine = record.cells[20][0] == 't';
      const auto outcome = CulvertLengthCalc(in);
      std::string ls;
      std::string lx;
      if (const auto* results = std::get_if<CulvertLengthResults>(&outcome)) {
        ls = FormatNumberText(results->LS);
        lx = FormatNumberText(results->LX);
      }
      const std::array<std::string_view, 3> more{ls, lx, ""};
      writer.WriteRecordAfter(record.text, more);
    }
    buffer.Flush();
  }
  state.SetItemsProcessed(state.iterations() * kScheduleRows);
}
BENCHMARK(BM_BareLoopCulvertLength)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace velmora
