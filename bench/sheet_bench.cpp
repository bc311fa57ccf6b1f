// Timing of the calculation sheet: a design with all three steps computed, laid out and painted
// to a PDF in memory (what "导出计算书..." and `velmora --sheet` do, less the file).

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QBuffer>
#include <QPdfWriter>

#include "shell/document/design.h"
#include "shell/sheet/calculation_sheet.h"

namespace velmora {
namespace {

void BM_CalculationSheetPdf(benchmark::State& state) {
  // The windows' load state: every step's derivation runs, whether computed or not.
  const Design design = LoadStateDesign();
  int pages = 0;
  for (auto _ : state) {
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter writer(&buffer);
    writer.setResolution(96);
    pages = PaintCalculationSheet(design, writer);
    benchmark::DoNotOptimize(buffer.data().size());
  }
  state.counters["pages"] = pages;
}
BENCHMARK(BM_CalculationSheetPdf)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace velmora

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
