#pragma once

// CalculatorBinding: ties one calculation core to a table of rows. The header is resolved once
// into column indices; each row's cells are then read through the core's Read...Inputs template
// (same order and conditions as its window), the core runs, and its results come back as the
// texts of the result columns plus a message. Used by the batch run; calls the cores and
// ParseLeadingNumber / FormatNumberText.

#include <array>
#include <cstddef>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "cli/cli_messages.h"
#include "numeric/input_field.h"

namespace velmora {

enum class Calculator { CulvertLength, Widening, Superelevation, WingWall, ConeSlope };

// The command-line names, "culvert-length" … "cone-slope", in the order of the enum.
std::span<const std::string_view> CalculatorNames();
std::optional<Calculator> CalculatorFromName(std::string_view name);

// One accepted spelling of a choice and the code it stands for.
struct ChoiceValue {
  std::string_view text;
  int code;
};

// A choice column: its record field name, the spellings it takes (codes, English words and the
// window's Chinese words, matched without regard to ASCII case, blanks around the cell ignored)
// and the code of a freshly opened window.
struct ChoiceColumn {
  std::string_view name;
  std::span<const ChoiceValue> values;
  int defaultCode;
};

// What a calculator reads and writes, for the help text and the header.
struct CalculatorColumns {
  std::span<const InputField> fields;
  std::span<const ChoiceColumn* const> choices;
  std::span<const std::string_view> results;
};
CalculatorColumns ColumnsOf(Calculator calculator);

// Every name the calculator's inputs (numbers and choices) take: record field names and Chinese
// names.
std::vector<std::string_view> InputSpellings(Calculator calculator);

// A header the binding cannot use: an input column named twice.
class HeaderError : public std::runtime_error {
public:
  using std::runtime_error::runtime_error;
};

// The outcome of one row: the result texts (empty where the calculator gave none) and the
// message (the calculator's, a fault's kind, or why the row was not computed; empty otherwise).
struct RowResults {
  std::array<std::string, 4> numbers;
  std::string message;

  void Clear();
};

class CalculatorBinding {
public:
  // A numeric input column of the header and the input it gives (an index into fields()).
  struct NumberColumn {
    std::size_t column;
    std::size_t field;
  };

  // Header names are matched exactly (case matters: hs and HS differ), blanks around them aside,
  // against each column's record field name and its Chinese name. Row messages are written in
  // `language`.
  CalculatorBinding(Calculator calculator, std::span<const std::string_view> header,
                    Language language = Language::En);

  // The result columns and the message column, named in Chinese when the header names any
  // column by its Chinese name, else by their record field names.
  std::span<const std::string_view> resultNames() const { return resultNames_; }
  std::string_view messageName() const { return messageName_; }

  // The input columns that go to the output, in their order: every one except those named like
  // a result column or the message column (in either language), which the run writes afresh.
  std::span<const std::size_t> passThroughColumns() const { return passThrough_; }

  // Header columns that are no input, result or message column.
  std::span<const std::size_t> unknownColumns() const { return unknown_; }

  // The numeric input columns, in header order.
  std::span<const NumberColumn> numberColumns() const { return numberColumns_; }
  std::span<const InputField> fields() const { return columns_.fields; }

  // How many header columns the calculator reads (numbers and choices).
  std::size_t knownColumnCount() const { return knownColumns_; }

  // Computes one row; `cells` lines up with the header (the caller deals with ragged rows).
  void Compute(std::span<const std::string_view> cells, RowResults& results) const;

private:
  static constexpr std::size_t kMissing = static_cast<std::size_t>(-1);

  Calculator calculator_;
  CalculatorColumns columns_;
  Language language_;
  std::size_t headerSize_;
  std::vector<std::size_t> fieldColumns_;       // per numeric input, its column or kMissing
  std::vector<double> fieldDefaults_;           // per numeric input, its default text's value
  std::vector<unsigned char> stationFields_;    // per numeric input, 1 when it reads chainage
  std::vector<std::size_t> choiceColumns_;      // per choice, its column or kMissing
  std::vector<std::string> choiceHeaderNames_;  // per choice, as the header names it
  std::vector<std::string_view> resultNames_;
  std::string_view messageName_;
  std::vector<std::size_t> passThrough_;
  std::vector<std::size_t> unknown_;
  std::vector<NumberColumn> numberColumns_;
  std::size_t knownColumns_ = 0;
};

}  // namespace velmora
