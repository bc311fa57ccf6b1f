// Timings of the numeric text rules, the five cores (plain, and the culvert length with its
// derivation) and velmora-calc culvert-length over a generated table of 200,000 rows
// (in-process through RunCli, over in-memory streams).

#include <benchmark/benchmark.h>

#include <array>
#include <sstream>
#include <streambuf>
#include <string>
#include <string_view>
#include <vector>

#include "cli/batch_run.h"
#include "cli/cli_main.h"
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
// rows cycle through the three cases and both cap stone options.
std::string CulvertSchedule(int rows) {
  std::string text = "No,station";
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
    text += row % 7 == 0 ? "\"box culvert, 2x2\"\r\n" : "pipe\r\n";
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

void BM_VelmoraCalcCulvertLength(benchmark::State& state) {
  const std::string table = CulvertSchedule(kScheduleRows);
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

}  // namespace
}  // namespace velmora
