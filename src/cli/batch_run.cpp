#include "cli/batch_run.h"

#include <algorithm>
#include <optional>
#include <vector>

#include "cli/csv_reader.h"
#include "cli/csv_writer.h"
#include "cli/json_writer.h"
#include "cli/output_buffer.h"

namespace velmora {
namespace {

constexpr std::string_view kMessageColumn = "message";

// Either writer, chosen once per run.
class TableWriter {
public:
  TableWriter(OutputFormat format, OutputBuffer& out, const CsvReader& reader,
              std::span<const std::string_view> names) {
    if (format == OutputFormat::Json) {
      json_.emplace(out, names);
    } else {
      csv_.emplace(out, reader.firstLineEnding(), reader.hasBom());
      csv_->WriteRecord(names);
    }
  }

  void WriteRow(std::span<const std::string_view> cells) {
    if (json_) {
      json_->WriteRow(cells);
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
  }

private:
  std::optional<CsvWriter> csv_;
  std::optional<JsonWriter> json_;
};

// A row whose cell count differs from the header's is not computed: missing cells would read
// 0 instead of their default, and extra cells belong to no column. Extra cells that are all
// empty (a trailing comma) are no harm and are dropped; other extra cells are kept in the
// message, as CSV, so nothing of the row is lost.
bool CheckRowShape(std::span<const std::string_view> cells, std::size_t headerSize,
                   std::string& message) {
  if (cells.size() == headerSize) return true;
  const auto extra =
      cells.size() > headerSize ? cells.subspan(headerSize) : std::span<const std::string_view>();
  if (cells.size() > headerSize &&
      std::all_of(extra.begin(), extra.end(), [](std::string_view cell) { return cell.empty(); })) {
    return true;
  }
  message = "row has " + std::to_string(cells.size()) + " cells, the header has " +
            std::to_string(headerSize);
  if (!extra.empty()) {
    message += "; extra cells: ";
    for (std::size_t i = 0; i < extra.size(); ++i) {
      if (i != 0) message += ',';
      AppendCsvCell(message, extra[i]);
    }
  }
  return false;
}

}  // namespace

BatchSummary RunBatch(Calculator calculator, OutputFormat format, std::string_view input,
                      std::ostream& out) {
  BatchSummary summary;
  CsvReader reader(input);
  CsvRecord record;
  try {
    if (!reader.Next(record)) throw BatchInputError(0, "no header row: the input is empty");

    // The header's views may point into the reader's buffer, which the next record reuses.
    const std::vector<std::string> header(record.cells.begin(), record.cells.end());
    const std::vector<std::string_view> headerViews(header.begin(), header.end());
    std::optional<CalculatorBinding> binding;
    try {
      binding.emplace(calculator, headerViews);
    } catch (const HeaderError& error) {
      throw BatchInputError(record.line, error.what());
    }
    summary.knownColumns = binding->knownColumnCount();

    const std::span<const std::size_t> passThrough = binding->passThroughColumns();
    const std::span<const std::string_view> resultNames = binding->resultNames();
    std::vector<std::string_view> names;
    for (const std::size_t column : passThrough) names.push_back(headerViews[column]);
    names.insert(names.end(), resultNames.begin(), resultNames.end());
    names.push_back(kMessageColumn);

    OutputBuffer buffer(out);
    TableWriter writer(format, buffer, reader, names);
    const bool copyRecords = writer.CopiesRecords() && passThrough.size() == header.size();
    RowResults results;
    std::vector<std::string_view> row;
    row.reserve(names.size());
    while (reader.Next(record)) {
      const std::span<const std::string_view> cells = record.cells;
      if (CheckRowShape(cells, header.size(), results.message)) {
        binding->Compute(cells.first(std::min(cells.size(), header.size())), results);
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
  } catch (const CsvSyntaxError& error) {
    throw BatchInputError(error.line(), error.what());
  }
  return summary;
}

}  // namespace velmora
