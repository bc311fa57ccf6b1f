/*
 * Holds one table of every batch calculator (command-line name, input fields, choice columns,
 * result names and a compute function) and binds one calculator to a CSV header. The
 * CalculatorBinding constructor resolves each header column once to a field, a choice, or a result
 * or message column that gets replaced, and records pass-through and unknown columns. It also
 * notes whether any Chinese column name was used, so the output names follow suit. Compute then
 * turns the row's choice cells into codes and hands a FieldReader over the row's cells to the
 * calculator's compute function, which fills RowResults with formatted numbers or a message. An
 * ArithmeticFault raised by a core becomes the row's message instead of ending the run.
 */
#include "cli/calculator_binding.h"

#include <tuple>
#include <variant>

#include "cli/column_names.h"
#include "cone_slope/core/cone_slope_calc.h"
#include "culvert_length/core/culvert_length_calc.h"
#include "culvert_length/core/superelevation_adjust.h"
#include "culvert_length/core/widening_calc.h"
#include "numeric/arithmetic_fault.h"
#include "numeric/format_number_text.h"
#include "numeric/parse_leading_number.h"
#include "numeric/parse_station_text.h"
#include "wing_wall/core/wing_wall_calc.h"

namespace velmora {
namespace {

// The code a choice column stands for: the enum's value, 1 or 0 for a yes/no choice.
template <typename Choice>
constexpr int Code(Choice choice) {
  // For a bool, true gives 1 and false 0, which are the codes kBooleanValues uses.
  return static_cast<int>(choice);
}

// Choices; a missing column takes the core's default, that of a freshly opened window. The
// Chinese words are the windows': the captions of the check boxes and option buttons
// (洞口与路线平行/斜交, 正翼墙/反翼墙, 台阶式端墙/斜坡式端墙, 洞口正做/斜做,
// 涵底纵坡与超高一致/相反), 是/否 for the yes/no choices.
constexpr std::array<ChoiceValue, 6> kBooleanValues{
    {{"true", 1}, {"false", 0}, {"1", 1}, {"0", 0}, {"是", 1}, {"否", 0}}};
// Several spellings share one code, and ReadChoice matches them ignoring ASCII case, so "parallel"
// and "PARALLEL" also give 1.
constexpr std::array<ChoiceValue, 8> kPortalAlignmentValues{{{"0", 0},
                                                             {"1", 1},
                                                             {"2", 2},
                                                             {"None", 0},
                                                             {"Parallel", 1},
                                                             {"Skewed", 2},
                                                             {"平行", 1},
                                                             {"斜交", 2}}};
constexpr std::array<ChoiceValue, 8> kGradientRelationValues{{{"0", 0},
                                                              {"1", 1},
                                                              {"2", 2},
                                                              {"None", 0},
                                                              {"Consistent", 1},
                                                              {"Opposite", 2},
                                                              {"一致", 1},
                                                              {"相反", 2}}};
// Unlike the other choices, the wing wall side takes no digit spellings, so a cell of 0 or 1 gets
// the choice message.
constexpr std::array<ChoiceValue, 4> kWingWallSideValues{
    {{"Forward", 0}, {"Reverse", 1}, {"正翼墙", 0}, {"反翼墙", 1}}};
// These codes are static_cast to EndWallType in ComputeWingWall, so each one is read as a value of
// that enum.
constexpr std::array<ChoiceValue, 8> kEndWallTypeValues{{{"None", 0},
                                                         {"Stepped", 1},
                                                         {"Sloped", 2},
                                                         {"0", 0},
                                                         {"1", 1},
                                                         {"2", 2},
                                                         {"台阶式", 1},
                                                         {"斜坡式", 2}}};
constexpr std::array<ChoiceValue, 8> kPortalTypeValues{{{"None", 0},
                                                        {"Square", 1},
                                                        {"Skewed", 2},
                                                        {"0", 0},
                                                        {"1", 1},
                                                        {"2", 2},
                                                        {"正做", 1},
                                                        {"斜做", 2}}};

// Each column pairs its header name and accepted spellings with the code that Compute and
// ReadChoice use when the column is absent or its cell is blank.
constexpr ChoiceColumn kPortalAlignment{"portalAlignment", kPortalAlignmentValues,
                                        Code(kDefaultPortalAlignment)};
constexpr ChoiceColumn kCapStoneOnSlopeLine{"capStoneOnSlopeLine", kBooleanValues,
                                            Code(kDefaultCapStoneOnSlopeLine)};
constexpr ChoiceColumn kGradientRelation{"gradientRelation", kGradientRelationValues,
                                         Code(kDefaultGradientRelation)};
constexpr ChoiceColumn kWingWallSide{"wingWallSide", kWingWallSideValues,
                                     Code(kDefaultWingWallSide)};
constexpr ChoiceColumn kEndWallType{"endWallType", kEndWallTypeValues, Code(kDefaultEndWallType)};
constexpr ChoiceColumn kPortalType{"portalType", kPortalTypeValues, Code(kDefaultPortalType)};
constexpr ChoiceColumn kHasGradeChange{"hasGradeChange", kBooleanValues,
                                       Code(kDefaultHasGradeChange)};

// The order matters: Compute fills codes[i] in this order, and each compute function reads the
// codes by position; ComputeCulvertLength, for example, takes choice[0] as the portal alignment
// and choice[1] as the cap stone flag.
constexpr std::array<const ChoiceColumn*, 2> kCulvertLengthChoices{&kPortalAlignment,
                                                                   &kCapStoneOnSlopeLine};
constexpr std::array<const ChoiceColumn*, 1> kSuperelevationChoices{&kGradientRelation};
constexpr std::array<const ChoiceColumn*, 3> kWingWallChoices{&kWingWallSide, &kEndWallType,
                                                              &kPortalType};
constexpr std::array<const ChoiceColumn*, 1> kConeSlopeChoices{&kHasGradeChange};

// The order of each list is the order in which the compute function fills out.numbers, e.g. LS
// into numbers[0]. The same names identify input columns to replace and name the output columns.
constexpr std::array<std::string_view, 2> kCulvertLengthResults{"LS", "LX"};
constexpr std::array<std::string_view, 1> kWideningResults{"wideningWidth"};
constexpr std::array<std::string_view, 4> kSuperelevationResults{"newBS", "newBX", "newHS",
                                                                 "newHX"};
constexpr std::array<std::string_view, 3> kWingWallResults{"wallBodyVolume", "foundationVolume",
                                                           "topFaceArea"};
constexpr std::array<std::string_view, 4> kConeSlopeResults{"fillVolume", "pitchingVolume",
                                                            "foundationVolume", "surfaceArea"};

// Only spaces and tabs are removed; any other byte, a carriage return included, stays part of the
// name or cell.
std::string_view TrimBlanks(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
  return text;
}

// Only A to Z are folded, so the Chinese spellings must match byte for byte; strings of different
// sizes fail at once.
bool EqualsIgnoringAsciiCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    char x = a[i];
    char y = b[i];
    if (x >= 'A' && x <= 'Z') x = static_cast<char>(x - 'A' + 'a');
    if (y >= 'A' && y <= 'Z') y = static_cast<char>(y - 'A' + 'a');
    if (x != y) return false;
  }
  return true;
}

// The `read(name)` that the cores' Read...Inputs templates call. The templates ask for the
// fields in the order of their k...Fields table, skipping those their case does not read, so
// the search starts where the previous field was found and normally hits at once: no lookup of
// the name among the header's columns, which were resolved to indices beforehand.
class FieldReader {
public:
  // The three arrays are indexed by slot, the field's position in `fields`, and must each hold
  // fields.size() entries. `missing` is the column value that marks a field absent from the
  // header. The reader only borrows the arrays and the cells, so it must not outlive the Compute
  // call that builds it.
  FieldReader(std::span<const InputField> fields, const std::size_t* columns,
              const double* defaults, const unsigned char* stations,
              std::span<const std::string_view> cells, std::size_t missing)
      : fields_(fields),
        columns_(columns),
        defaults_(defaults),
        stations_(stations),
        cells_(cells),
        missing_(missing) {}

  // An absent column yields the default that the binding constructor parsed once. A widening
  // station field is parsed with ParseStationText, and every other field with ParseLeadingNumber.
  double operator()(std::string_view name) {
    const std::size_t slot = Slot(name);
    const std::size_t column = columns_[slot];
    if (column == missing_) return defaults_[slot];
    return stations_[slot] != 0 ? ParseStationText(cells_[column])
                                : ParseLeadingNumber(cells_[column]);
  }

private:
  // The search is circular and starts at next_. With fields A, B, C and next_ at 2, asking for A
  // tries C, wraps around to A, returns 0 and sets next_ to 1. A name that matches no slot after a
  // full turn means a template and its table disagree, so it throws logic_error rather than
  // setting a row message.
  std::size_t Slot(std::string_view name) {
    const std::size_t count = fields_.size();
    for (std::size_t k = 0; k < count; ++k) {
      std::size_t slot = next_ + k;
      if (slot >= count) slot -= count;
      // The templates pass the same literals the tables hold, so the pointers usually match.
      const std::string_view candidate = fields_[slot].name;
      // Equal pointer and size settle the match without comparing bytes; the string comparison
      // still catches names that come from other storage.
      if ((candidate.data() == name.data() && candidate.size() == name.size()) ||
          candidate == name) {
        next_ = slot + 1;
        return slot;
      }
    }
    throw std::logic_error("input field missing from its table: " + std::string(name));
  }

  std::span<const InputField> fields_;
  const std::size_t* columns_;
  const double* defaults_;
  const unsigned char* stations_;
  std::span<const std::string_view> cells_;
  std::size_t missing_;
  std::size_t next_ = 0;
};

// A leading space that FormatNumberText may produce is dropped, so the cell holds only the number
// text.
void SetNumber(std::string& text, double value) {
  const std::string formatted = FormatNumberText(value);
  std::string_view shown = formatted;
  if (shown.starts_with(' ')) shown.remove_prefix(1);
  text.assign(shown);
}

// The core returns either a CalcMessage or results. On a message the numbers stay empty, because
// Compute cleared them before this call.
void ComputeCulvertLength(FieldReader& read, const int* choice, RowResults& out) {
  const CulvertLengthInputs in =
      ReadCulvertLengthInputs(read, static_cast<PortalAlignment>(choice[0]), choice[1] != 0);
  const auto outcome = CulvertLengthCalc(in);
  if (const auto* message = std::get_if<CalcMessage>(&outcome)) {
    out.message.assign(message->text);
    return;
  }
  const auto& results = std::get<CulvertLengthResults>(outcome);
  SetNumber(out.numbers[0], results.LS);
  SetNumber(out.numbers[1], results.LX);
}

// Widening has no choice columns (its table entry lists none), so the choice pointer goes unread.
void ComputeWidening(FieldReader& read, const int*, RowResults& out) {
  const auto outcome = WideningCalc(ReadWideningInputs(read));
  if (const auto* message = std::get_if<CalcMessage>(&outcome)) {
    out.message.assign(message->text);
    return;
  }
  SetNumber(out.numbers[0], std::get<WideningResults>(outcome).wideningWidth);
}

// choice[0] is cast to GradientRelation. The four numbers fill all the room that RowResults has.
void ComputeSuperelevation(FieldReader& read, const int* choice, RowResults& out) {
  const auto outcome = SuperelevationAdjust(
      ReadSuperelevationInputs(read, static_cast<GradientRelation>(choice[0])));
  if (const auto* message = std::get_if<CalcMessage>(&outcome)) {
    out.message.assign(message->text);
    return;
  }
  const auto& results = std::get<SuperelevationResults>(outcome);
  SetNumber(out.numbers[0], results.newBS);
  SetNumber(out.numbers[1], results.newBX);
  SetNumber(out.numbers[2], results.newHS);
  SetNumber(out.numbers[3], results.newHX);
}

// The wing wall gives its numbers also when a choice is missing, and then its message as well.
void ComputeWingWall(FieldReader& read, const int* choice, RowResults& out) {
  // The message is assigned on every row, after the numbers, from whatever WingWallMessage returns
  // for missingChoice.
  const WingWallResults results = WingWallCalc(
      ReadWingWallInputs(read, static_cast<WingWallSide>(choice[0]),
                         static_cast<EndWallType>(choice[1]), static_cast<PortalType>(choice[2])));
  SetNumber(out.numbers[0], results.wallBodyVolume);
  SetNumber(out.numbers[1], results.foundationVolume);
  SetNumber(out.numbers[2], results.topFaceArea);
  out.message.assign(WingWallMessage(results.missingChoice));
}

// The cone slope core returns no message, so its row gets only numbers; a nonzero choice[0] means
// a grade change.
void ComputeConeSlope(FieldReader& read, const int* choice, RowResults& out) {
  const ConeSlopeResults results = ConeSlopeCalc(ReadConeSlopeInputs(read, choice[0] != 0));
  SetNumber(out.numbers[0], results.fillVolume);
  SetNumber(out.numbers[1], results.pitchingVolume);
  SetNumber(out.numbers[2], results.foundationVolume);
  SetNumber(out.numbers[3], results.surfaceArea);
}

// Every calculator of the batch tool in one place, in the order of the Calculator enum: its
// command-line name, its columns and how it computes a row. A new calculator is one entry here.
struct CalculatorEntry {
  Calculator calculator;
  std::string_view name;
  CalculatorColumns columns;
  // compute receives a reader over the row's numbers and the choice codes in the order of
  // columns.choices. It fills out.numbers in the order of columns.results, or fills out.message.
  void (*compute)(FieldReader& read, const int* choice, RowResults& out);
};

// Each entry's index must equal its enum value. ColumnsOf, Compute and CalculatorFromName all
// reach an entry by casting the enum to an index, and CalculatorsFit checks the order at compile
// time.
constexpr std::array kCalculators{
    CalculatorEntry{Calculator::CulvertLength,
                    "culvert-length",
                    {kCulvertLengthFields, kCulvertLengthChoices, kCulvertLengthResults},
                    ComputeCulvertLength},
    CalculatorEntry{
        Calculator::Widening, "widening", {kWideningFields, {}, kWideningResults}, ComputeWidening},
    CalculatorEntry{Calculator::Superelevation,
                    "superelevation",
                    {kSuperelevationFields, kSuperelevationChoices, kSuperelevationResults},
                    ComputeSuperelevation},
    CalculatorEntry{Calculator::WingWall,
                    "wing-wall",
                    {kWingWallFields, kWingWallChoices, kWingWallResults},
                    ComputeWingWall},
    CalculatorEntry{Calculator::ConeSlope,
                    "cone-slope",
                    {kConeSlopeFields, kConeSlopeChoices, kConeSlopeResults},
                    ComputeConeSlope},
};

// Compute() keeps the choice codes of a row in a fixed array, and RowResults has room for four
// numbers: a calculator must fit both, and stand at its enum's place.
constexpr std::size_t kMaxChoices = 3;
// The static_assert evaluates this at build time. An entry out of enum order, with more choices
// than kMaxChoices, or with more results than RowResults::numbers holds stops the build rather
// than writing past codes or numbers at run time.
constexpr bool CalculatorsFit() {
  for (std::size_t i = 0; i < kCalculators.size(); ++i) {
    const CalculatorEntry& entry = kCalculators[i];
    if (static_cast<std::size_t>(entry.calculator) != i) return false;
    if (entry.columns.choices.size() > kMaxChoices) return false;
    if (entry.columns.results.size() > std::tuple_size_v<decltype(RowResults::numbers)>) {
      return false;
    }
  }
  return true;
}
static_assert(CalculatorsFit());

// The names are built at compile time, so CalculatorNames can return a span over static storage;
// position i holds the name of enum value i.
constexpr auto kCalculatorNames = [] {
  std::array<std::string_view, kCalculators.size()> names{};
  for (std::size_t i = 0; i < names.size(); ++i) names[i] = kCalculators[i].name;
  return names;
}();

// The code of a choice cell, or nothing for a value it does not take. An empty cell (blanks
// aside) counts as no value and takes the default, like a missing column.
std::optional<int> ReadChoice(const ChoiceColumn& choice, std::string_view cell) {
  // A blank or all-space cell takes the column's default code. Otherwise the first spelling that
  // matches ignoring ASCII case gives the code, and nullopt marks a value the column does not
  // accept.
  cell = TrimBlanks(cell);
  if (cell.empty()) return choice.defaultCode;
  for (const ChoiceValue& value : choice.values) {
    if (EqualsIgnoringAsciiCase(cell, value.text)) return value.code;
  }
  return std::nullopt;
}

// The message names the column as the header spelled it and lists every accepted spelling in table
// order.
void SetChoiceMessage(const ChoiceColumn& choice, std::string_view column, std::string_view cell,
                      Language language, std::string& message) {
  std::vector<std::string_view> spellings;
  for (const ChoiceValue& value : choice.values) spellings.push_back(value.text);
  message = messages::ChoiceValue(language, column, cell, spellings);
}

}  // namespace

// The span points into constant storage and stays valid for the whole program.
std::span<const std::string_view> CalculatorNames() { return kCalculatorNames; }

// The match is exact and case-sensitive, so "Culvert-Length" yields nothing. The index converts to
// the enum because the table order equals the enum order.
std::optional<Calculator> CalculatorFromName(std::string_view name) {
  for (std::size_t i = 0; i < kCalculatorNames.size(); ++i) {
    if (kCalculatorNames[i] == name) return static_cast<Calculator>(i);
  }
  return std::nullopt;
}

// at() throws std::out_of_range for a value outside the table instead of reading past its end.
CalculatorColumns ColumnsOf(Calculator calculator) {
  return kCalculators.at(static_cast<std::size_t>(calculator)).columns;
}

// Each field and each choice is added by its English name, followed by its Chinese name when there
// is one. Result columns are not included.
std::vector<std::string_view> InputSpellings(Calculator calculator) {
  const CalculatorColumns columns = ColumnsOf(calculator);
  std::vector<std::string_view> names;
  const auto add = [&](std::string_view name) {
    names.push_back(name);
    const std::string_view chinese = ChineseColumnName(calculator, name);
    if (!chinese.empty()) names.push_back(chinese);
  };
  for (const InputField& field : columns.fields) add(field.name);
  for (const ChoiceColumn* choice : columns.choices) add(choice->name);
  return names;
}

// Emptying every number and the message means a row that stops early, on a bad choice or a core
// message, carries nothing over from the previous row.
void RowResults::Clear() {
  for (std::string& number : numbers) number.clear();
  message.clear();
}

// The initializers of fieldColumns_ and the following members read columns_, so columns_ must be
// declared before them in the class.
CalculatorBinding::CalculatorBinding(Calculator calculator,
                                     std::span<const std::string_view> header, Language language)
    : calculator_(calculator),
      columns_(ColumnsOf(calculator)),
      language_(language),
      headerSize_(header.size()),
      fieldColumns_(columns_.fields.size(), kMissing),
      choiceColumns_(columns_.choices.size(), kMissing),
      choiceHeaderNames_(columns_.choices.size()) {
  // Defaults are parsed once here so that each row reads a ready double. stationFields_ holds 1
  // for each slot that is a widening station field and 0 for every other slot.
  fieldDefaults_.reserve(columns_.fields.size());
  for (const InputField& field : columns_.fields) {
    fieldDefaults_.push_back(ParseLeadingNumber(field.defaultText));
    stationFields_.push_back(
        calculator == Calculator::Widening && IsWideningStationField(field.name) ? 1 : 0);
  }

  // Whether `name` is the column `english` by either of its names; notes a Chinese one.
  bool chineseNames = false;
  // A name matches either the exact English name or the calculator's Chinese name for it. A single
  // Chinese match switches all the output names to Chinese.
  const auto names = [&](std::string_view name, std::string_view english) {
    if (name == english) return true;
    const std::string_view chinese = ChineseColumnName(calculator, english);
    if (chinese.empty() || name != chinese) return false;
    chineseNames = true;
    return true;
  };
  // A second column for the same field or choice throws HeaderError, which RunBatch reports as a
  // BatchInputError on the header line. Each claim adds one to the known-column count.
  const auto claim = [&](std::size_t& slot, std::size_t column, std::string_view name) {
    if (slot != kMissing) throw HeaderError(messages::InputColumnTwice(language, name));
    slot = column;
    ++knownColumns_;
  };
  // Each column is sorted independently. Given a header "X, LS, note" with X a culvert-length
  // field, X is known, numeric and passed through; LS is replaced and dropped from the
  // pass-through list; note is passed through and listed as unknown.
  for (std::size_t column = 0; column < header.size(); ++column) {
    const std::string_view name = TrimBlanks(header[column]);
    bool known = false;
    for (std::size_t i = 0; i < columns_.fields.size(); ++i) {
      if (!names(name, columns_.fields[i].name)) continue;
      claim(fieldColumns_[i], column, name);
      numberColumns_.push_back({column, i});
      known = true;
    }
    for (std::size_t i = 0; i < columns_.choices.size(); ++i) {
      if (!names(name, columns_.choices[i]->name)) continue;
      claim(choiceColumns_[i], column, name);
      choiceHeaderNames_[i] = std::string(name);
      known = true;
    }
    // Result and message columns in the input are dropped because the run writes fresh ones after
    // the pass-through columns. names() stands first in the `||`, so it runs for every result and
    // a Chinese result name still sets chineseNames.
    bool replaced = name == kMessageColumn || name == kMessageColumnChinese;
    if (name == kMessageColumnChinese) chineseNames = true;
    for (const std::string_view result : columns_.results) {
      replaced = names(name, result) || replaced;
    }
    if (!replaced) passThrough_.push_back(column);
    if (!known && !replaced) unknown_.push_back(column);
  }

  // A result is written under its Chinese name only when the header used some Chinese name and
  // that result has one; otherwise it keeps its English name.
  for (const std::string_view result : columns_.results) {
    const std::string_view chinese = ChineseColumnName(calculator, result);
    resultNames_.push_back(chineseNames && !chinese.empty() ? chinese : result);
  }
  messageName_ = chineseNames ? kMessageColumnChinese : kMessageColumn;
}

void CalculatorBinding::Compute(std::span<const std::string_view> cells,
                                RowResults& results) const {
  // A short row is a caller error, not a row message. RunBatch checks the row's shape and trims
  // the cells to the header's size before calling.
  if (cells.size() < headerSize_) throw std::logic_error("row shorter than its header");
  results.Clear();
  // The codes start at zero, so the unused slots of a calculator with fewer than kMaxChoices
  // choices hold 0.
  std::array<int, kMaxChoices> codes{};
  for (std::size_t i = 0; i < columns_.choices.size(); ++i) {
    const ChoiceColumn& choice = *columns_.choices[i];
    if (choiceColumns_[i] == kMissing) {
      codes[i] = choice.defaultCode;
      continue;
    }
    const std::string_view cell = cells[choiceColumns_[i]];
    const std::optional<int> code = ReadChoice(choice, cell);
    // An unreadable choice ends the row with only its message; the core is not called and the
    // numbers stay empty.
    if (!code) {
      SetChoiceMessage(choice, choiceHeaderNames_[i], cell, language_, results.message);
      return;
    }
    codes[i] = *code;
  }

  // A new reader is built for each row, so the slot search starts again at slot 0.
  FieldReader read(columns_.fields, fieldColumns_.data(), fieldDefaults_.data(),
                   stationFields_.data(), cells, kMissing);
  try {
    // On an ArithmeticFault, Clear removes any numbers the compute function had already written
    // (LS set before LX fails, for example), and the fault's text becomes the row's message.
    kCalculators.at(static_cast<std::size_t>(calculator_)).compute(read, codes.data(), results);
  } catch (const ArithmeticFault& fault) {
    results.Clear();
    results.message.assign(messages::FaultKind(fault.kind(), language_));
  }
}

}  // namespace velmora
