#include "cli/batch_run.h"

#include <algorithm>
#include <optional>
#include <vector>

#include "cli/column_names.h"
#include "cli/csv_reader.h"
#include "cli/csv_writer.h"
#include "cli/header_check.h"
#include "cli/json_writer.h"
#include "cli/output_buffer.h"
#include "cli/xlsx_writer.h"

namespace velmora {
namespace {

// One of the writers, chosen once per run.
class TableWriter {
public:
  TableWriter(const BatchSettings& settings, OutputBuffer& out, const CsvReader& reader,
              std::span<const std::string_view> names, std::vector<XlsxColumnKind> kinds) {
    if (settings.format == OutputFormat::Json) {
      json_.emplace(out, names);
    } else if (settings.format == OutputFormat::Xlsx) {
      xlsx_.emplace(settings.xlsxPath, names, std::move(kinds));
    } else {
      csv_.emplace(out, reader.firstLineEnding(), reader.hasBom() && settings.byteOrderMark);
      csv_->WriteRecord(names);
    }
  }

  void WriteRow(std::span<const std::string_view> cells) {
    if (json_) {
      json_->WriteRow(cells);
    } else if (xlsx_) {
      xlsx_->WriteRow(cells);
    } else {
      csv_->WriteRecord(cells);
    }
  }

  // CSV only: the input record as it stands, then the result cells and the message.
  bool CopiesRecords() const { return csv_.has_value(); }
  void WriteRowAfter(std::string_view recordText, std::span<const std::string_view> cells) {
    csv_->WriteRecordAfter(recordText, cells);
  }

  void Finish() {
    if (json_) json_->Finish();
    if (xlsx_) xlsx_->Finish();
  }

private:
  std::optional<CsvWriter> csv_;
  std::optional<JsonWriter> json_;
  std::optional<XlsxWriter> xlsx_;
};

std::string_view TrimBlanks(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
  return text;
}

// Called for every number cell of every row: a filled cell is known by its first byte.
bool IsBlank(std::string_view cell) {
  for (const char c : cell) {
    if (c != ' ' && c != '\t') return false;
  }
  return true;
}

// Header columns the calculator does not know: warnings for near misses; under --strict, errors
// for those and for any column not listed with --keep.
void CheckUnknownColumns(Calculator calculator, const CalculatorBinding& binding,
                         std::span<const std::string_view> header, const BatchSettings& settings,
                         std::size_t line, std::vector<std::string>& warnings) {
  const std::string_view calculatorName = CalculatorNames()[static_cast<std::size_t>(calculator)];
  const std::vector<std::string_view> spellings = InputSpellings(calculator);
  std::string errors;
  for (const std::size_t column : binding.unknownColumns()) {
    const std::string_view name = TrimBlanks(header[column]);
    const bool kept =
        std::find(settings.keep.begin(), settings.keep.end(), name) != settings.keep.end();
    const std::vector<std::string_view> resembled = ResembledInputs(header[column], spellings);
    std::string error;
    if (kept) continue;
    if (!resembled.empty() && settings.strict) {
      error = messages::ResemblesError(settings.language, header[column], resembled);
    } else if (!resembled.empty()) {
      warnings.push_back(
          messages::ResemblesWarning(settings.language, header[column], calculatorName, resembled));
    } else if (settings.strict) {
      error = messages::UnknownColumnError(settings.language, header[column], calculatorName);
    }
    if (error.empty()) continue;
    if (!errors.empty()) errors += messages::Say(settings.language, "; ", "；");
    errors += error;
  }
  if (!errors.empty()) throw BatchInputError(line, errors);
}

// Per numeric input column: rows where its cell is empty and rows where it is filled.
struct ColumnFill {
  std::size_t empty = 0;
  std::size_t filled = 0;
  std::size_t firstEmptyLine = 0;
};

// A row whose cell count differs from the header's is not computed: missing cells would read
// 0 instead of their default, and extra cells belong to no column. Extra cells that are all
// empty (a trailing comma) are no harm and are dropped; other extra cells are kept in the
// message, as CSV, so nothing of the row is lost.
bool CheckRowShape(std::span<const std::string_view> cells, std::size_t headerSize,
                   Language language, std::string& message) {
  if (cells.size() == headerSize) return true;
  const auto extra =
      cells.size() > headerSize ? cells.subspan(headerSize) : std::span<const std::string_view>();
  if (cells.size() > headerSize &&
      std::all_of(extra.begin(), extra.end(), [](std::string_view cell) { return cell.empty(); })) {
    return true;
  }
  std::string extraText;
  for (std::size_t i = 0; i < extra.size(); ++i) {
    if (i != 0) extraText += ',';
    AppendCsvCell(extraText, extra[i]);
  }
  message = messages::RowShape(language, cells.size(), headerSize, extraText);
  return false;
}

}  // namespace

BatchSummary RunBatch(Calculator calculator, const BatchSettings& settings, std::string_view input,
                      std::ostream& out) {
  const Language language = settings.language;
  BatchSummary summary;
  CsvReader reader(input);
  CsvRecord record;
  try {
    if (!reader.Next(record)) throw BatchInputError(0, std::string(messages::EmptyInput(language)));

    // The header's views may point into the reader's buffer, which the next record reuses.
    const std::vector<std::string> header(record.cells.begin(), record.cells.end());
    const std::vector<std::string_view> headerViews(header.begin(), header.end());
    std::optional<CalculatorBinding> binding;
    try {
      binding.emplace(calculator, headerViews, language);
    } catch (const HeaderError& error) {
      throw BatchInputError(record.line, error.what());
    }
    summary.knownColumns = binding->knownColumnCount();
    CheckUnknownColumns(calculator, *binding, headerViews, settings, record.line, summary.warnings);

    const std::span<const std::size_t> passThrough = binding->passThroughColumns();
    const std::span<const std::string_view> resultNames = binding->resultNames();
    const std::span<const CalculatorBinding::NumberColumn> numberColumns = binding->numberColumns();
    std::vector<std::string_view> names;
    std::vector<XlsxColumnKind> kinds;
    for (const std::size_t column : passThrough) {
      names.push_back(headerViews[column]);
      const bool number = std::any_of(numberColumns.begin(), numberColumns.end(),
                                      [&](const auto& n) { return n.column == column; });
      kinds.push_back(number ? XlsxColumnKind::NumberWhenPlain : XlsxColumnKind::Text);
    }
    names.insert(names.end(), resultNames.begin(), resultNames.end());
    kinds.insert(kinds.end(), resultNames.size(), XlsxColumnKind::Number);
    names.push_back(binding->messageName());
    kinds.push_back(XlsxColumnKind::Text);

    OutputBuffer buffer(out);
    TableWriter writer(settings, buffer, reader, names, std::move(kinds));
    const bool copyRecords = writer.CopiesRecords() && passThrough.size() == header.size();
    std::vector<ColumnFill> fills(numberColumns.size());
    RowResults results;
    std::vector<std::string_view> row;
    row.reserve(names.size());
    while (reader.Next(record)) {
      const std::span<const std::string_view> cells = record.cells;
      if (CheckRowShape(cells, header.size(), language, results.message)) {
        binding->Compute(cells.first(std::min(cells.size(), header.size())), results);
        for (std::size_t i = 0; i < numberColumns.size(); ++i) {
          ColumnFill& fill = fills[i];
          if (!IsBlank(cells[numberColumns[i].column])) {
            ++fill.filled;
          } else if (fill.empty++ == 0) {
            fill.firstEmptyLine = record.line;
          }
        }
      } else {
        for (std::string& number : results.numbers) number.clear();
      }

      // When every input column goes out as it came in, a well-shaped row is copied as one
      // block of text instead of cell by cell.
      row.clear();
      const bool copyRecord = copyRecords && cells.size() == header.size();
      if (!copyRecord) {
        for (const std::size_t column : passThrough) {
          row.push_back(column < cells.size() ? cells[column] : std::string_view());
        }
      }
      for (std::size_t i = 0; i < resultNames.size(); ++i) row.push_back(results.numbers[i]);
      row.push_back(results.message);
      if (copyRecord) {
        writer.WriteRowAfter(record.text, row);
      } else {
        writer.WriteRow(row);
      }

      ++summary.rows;
      if (!results.message.empty()) ++summary.rowsWithMessage;
    }
    writer.Finish();
    buffer.Flush();

    for (std::size_t i = 0; i < numberColumns.size(); ++i) {
      const ColumnFill& fill = fills[i];
      if (fill.empty == 0 || fill.filled == 0) continue;
      summary.warnings.push_back(
          messages::MixedEmptyWarning(language, TrimBlanks(headerViews[numberColumns[i].column]),
                                      fill.empty, fill.empty + fill.filled, fill.firstEmptyLine,
                                      binding->fields()[numberColumns[i].field].defaultText));
    }
  } catch (const CsvSyntaxError& error) {
    throw BatchInputError(error.line(),
                          std::string(error.kind() == CsvSyntaxError::Kind::UnterminatedQuote
                                          ? messages::UnterminatedQuote(language)
                                          : messages::TextAfterQuote(language)));
  }
  return summary;
}

BatchSummary RunBatch(Calculator calculator, OutputFormat format, std::string_view input,
                      std::ostream& out) {
  BatchSettings settings;
  settings.format = format;
  return RunBatch(calculator, settings, input, out);
}

}  // namespace velmora
