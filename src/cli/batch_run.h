#pragma once

// RunBatch: one calculator over a whole CSV table, in memory: reads the UTF-8 text with
// CsvReader, resolves the header with CalculatorBinding and checks it for near misses
// (header_check.h), computes row after row and writes the rows with CsvWriter or JsonWriter
// through one OutputBuffer, or with XlsxWriter into a file. Called by RunCli (and the benchmark).

#include <cstddef>
#include <ostream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "cli/calculator_binding.h"

namespace velmora {

enum class OutputFormat { Csv, Json, Xlsx };

struct BatchSettings {
  OutputFormat format = OutputFormat::Csv;
  Language language = Language::En;
  bool byteOrderMark = true;  // CSV: write one when the input has one
  // With strict, a header column that is no column of the calculator (a near miss above all)
  // is an error unless it is listed in keep.
  bool strict = false;
  std::vector<std::string> keep;  // columns passed through without a warning
  std::string xlsxPath;           // Xlsx: the file the workbook goes to
};

// An input the run cannot use as a table: empty (no header row), a malformed CSV record, or a
// header naming an input column twice. line() is where (from 1), or 0 for the input as a whole.
class BatchInputError : public std::runtime_error {
public:
  BatchInputError(std::size_t line, const std::string& what)
      : std::runtime_error(what), line_(line) {}

  std::size_t line() const noexcept { return line_; }

private:
  std::size_t line_;
};

struct BatchSummary {
  std::size_t rows = 0;
  std::size_t rowsWithMessage = 0;
  std::size_t knownColumns = 0;       // header columns the calculator reads
  std::vector<std::string> warnings;  // near misses and half-empty columns, in the language
};

// Computes every row of `input` and writes the table to `out`. A row that cannot be computed
// gets its message and the run goes on; only an input that is no table at all throws
// BatchInputError (blocks already handed to `out` stay there).
BatchSummary RunBatch(Calculator calculator, const BatchSettings& settings, std::string_view input,
                      std::ostream& out);

// The same with the other settings at their defaults.
BatchSummary RunBatch(Calculator calculator, OutputFormat format, std::string_view input,
                      std::ostream& out);

}  // namespace velmora
