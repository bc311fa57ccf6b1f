// The Windows build's numbers against this (Linux) build's: each calculator runs the same random
// rows here, in-process, and as velmora-calc.exe under Wine, and every output cell must be the
// same text. The tool computes sin, cos, tan, atan and pow itself, from basic operations alone,
// so no C runtime can move a last digit; a difference is reported by column and fails.
//
// Run from the Windows build's CTest (the windows preset), which gives the .exe's path in
// VELMORA_WINDOWS_CALC; WINEPREFIX and WINEDEBUG come from the same place.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "cli/batch_run.h"
#include "cli/calculator_binding.h"
#include "cli/csv_reader.h"
#include "support/run_process.h"

namespace velmora {
namespace {

constexpr int kRows = 3000;

using Row = std::map<std::string, std::string>;  // input column → cell text

struct CalculatorCase {
  Calculator calculator;
};

// Rows print as the calculator's name (test names, failure messages).
void PrintTo(const CalculatorCase& row, std::ostream* out) {
  *out << CalculatorNames()[static_cast<std::size_t>(row.calculator)];
}

// A plausible number: 0 now and then (the special cases of angles and offsets), rarely a huge
// one (an angle of 1e200 degrees needs the exact argument reduction), else up to 30 with up to
// three decimals.
std::string RandomNumber(std::mt19937_64& random) {
  if (random() % 5 == 0) return "0";
  if (random() % 100 == 0) return "1e200";
  const auto thousandths = static_cast<long long>(random() % 30000) + 1;
  char text[32];
  std::snprintf(text, sizeof text, "%lld.%03lld", thousandths / 1000, thousandths % 1000);
  return text;
}

// A CSV table of random rows for `calculator`: every numeric input and every choice (an empty
// cell now and then, which takes the window's default).
std::string RandomTable(Calculator calculator, std::vector<Row>& rows) {
  std::mt19937_64 random(static_cast<unsigned>(calculator) + 20261212u);
  const CalculatorColumns columns = ColumnsOf(calculator);
  std::string table = "No";
  for (const InputField& field : columns.fields) table.append(",").append(field.name);
  for (const ChoiceColumn* choice : columns.choices) table.append(",").append(choice->name);
  table += '\n';
  for (int i = 0; i < kRows; ++i) {
    Row row;
    table += std::to_string(i + 1);
    for (const InputField& field : columns.fields) {
      std::string& cell = row[std::string(field.name)] = RandomNumber(random);
      table.append(",").append(cell);
    }
    for (const ChoiceColumn* choice : columns.choices) {
      const std::size_t pick = random() % (choice->values.size() + 1);
      std::string& cell = row[std::string(choice->name)] =
          pick == choice->values.size() ? std::string() : std::string(choice->values[pick].text);
      table.append(",").append(cell);
    }
    table += '\n';
    rows.push_back(std::move(row));
  }
  return table;
}

std::vector<std::vector<std::string>> Records(const std::string& text) {
  std::vector<std::vector<std::string>> records;
  CsvReader reader(text);
  CsvRecord record;
  while (reader.Next(record)) records.emplace_back(record.cells.begin(), record.cells.end());
  return records;
}

class WindowsNumbersTest : public ::testing::TestWithParam<CalculatorCase> {};

TEST_P(WindowsNumbersTest, SameCellsAsLinux) {
  const char* windowsCalc = std::getenv("VELMORA_WINDOWS_CALC");
  ASSERT_NE(windowsCalc, nullptr) << "VELMORA_WINDOWS_CALC names no velmora-calc.exe";
  const CalculatorCase& c = GetParam();
  const std::string name(CalculatorNames()[static_cast<std::size_t>(c.calculator)]);

  std::vector<Row> rows;
  const std::string table = RandomTable(c.calculator, rows);
  std::ostringstream linuxText;
  RunBatch(c.calculator, OutputFormat::Csv, table, linuxText);

  testing::TemporaryDirectory dir;
  testing::WriteFileText(dir.path() / "rows.csv", table);
  const testing::ProcessResult run =
      testing::RunProcess("wine", {windowsCalc, name, "rows.csv", "-o", "out.csv"}, "", dir.path());
  ASSERT_LE(run.exitCode, 1) << run.err;
  const std::string windowsText = testing::ReadFileText(dir.path() / "out.csv");

  const auto linuxCells = Records(linuxText.str());
  const auto windowsCells = Records(windowsText);
  ASSERT_EQ(linuxCells.size(), windowsCells.size());
  ASSERT_EQ(linuxCells.size(), static_cast<std::size_t>(kRows) + 1);
  const std::vector<std::string>& header = linuxCells[0];
  ASSERT_EQ(windowsCells[0], header);

  const CalculatorColumns columns = ColumnsOf(c.calculator);
  const auto isResult = [&](const std::string& column) {
    return std::find(columns.results.begin(), columns.results.end(), column) !=
           columns.results.end();
  };

  std::map<std::string, int> differing;  // column → cells that differ
  int cells = 0;                         // result cells with a number
  double largest = 0;                    // relative difference of differing numbers
  for (std::size_t r = 1; r < linuxCells.size(); ++r) {
    ASSERT_EQ(windowsCells[r].size(), linuxCells[r].size()) << "row " << r;
    for (std::size_t k = 0; k < header.size(); ++k) {
      const std::string& mine = linuxCells[r][k];
      const std::string& theirs = windowsCells[r][k];
      if (isResult(header[k]) && !mine.empty()) ++cells;
      if (mine == theirs) continue;
      ADD_FAILURE() << name << " row " << r << " " << header[k] << ": Linux " << mine
                    << ", Windows " << theirs;
      ++differing[header[k]];
      if (isResult(header[k]) && !mine.empty() && !theirs.empty()) {
        const double a = std::strtod(mine.c_str(), nullptr);
        const double b = std::strtod(theirs.c_str(), nullptr);
        largest = std::max(largest, std::fabs(a - b) / std::max(std::fabs(a), std::fabs(b)));
      }
    }
  }

  int total = 0;
  std::string byColumn;
  for (const auto& [column, count] : differing) {
    total += count;
    byColumn += ", " + column + ": " + std::to_string(count);
  }
  std::printf("%s: %d rows, %d numbers, %d differ%s%s; largest relative difference %.3g\n",
              name.c_str(), kRows, cells, total, total > 0 ? " (" : "",
              total > 0 ? (byColumn.substr(2) + ")").c_str() : "", largest);
  RecordProperty("differing_cells", total);
}

INSTANTIATE_TEST_SUITE_P(WindowsNumbers, WindowsNumbersTest,
                         ::testing::Values(CalculatorCase{Calculator::CulvertLength},
                                           CalculatorCase{Calculator::Widening},
                                           CalculatorCase{Calculator::Superelevation},
                                           CalculatorCase{Calculator::WingWall},
                                           CalculatorCase{Calculator::ConeSlope}),
                         [](const ::testing::TestParamInfo<CalculatorCase>& row) {
                           std::string name(
                               CalculatorNames()[static_cast<std::size_t>(row.param.calculator)]);
                           std::replace(name.begin(), name.end(), '-', '_');
                           return name;
                         });

}  // namespace
}  // namespace velmora
