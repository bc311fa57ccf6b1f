/*
 * Builds each step's schema of texts, choices and window flags from the calculation cores' field
 * tables, and derives from those schemas the load-state design and the file spelling of choice
 * codes. SchemaOf builds the schemas once into a static array indexed by DesignStep, so the enum
 * values 0, 1, 2 must match that array's order. LoadStateDesign walks each schema and fills every
 * name with its load value; the file reader and the document overlay their values on that result.
 */
#include "shell/document/design.h"

#include <QDate>

#include <algorithm>
#include <stdexcept>
#include <string_view>

#include "cli/calculator_binding.h"
#include "cone_slope/core/cone_slope_calc.h"
#include "culvert_length/core/culvert_length_calc.h"
#include "culvert_length/core/superelevation_adjust.h"
#include "culvert_length/core/widening_calc.h"
#include "wing_wall/core/wing_wall_calc.h"

namespace velmora {
namespace {

QString FromView(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// The load text of an input, from the core table that names it.
TextEntry Input(std::span<const InputField> table, std::string_view name) {
  // A schema that names an input its table lacks is a programming error, so this throws
  // logic_error rather than returning an empty entry.
  const auto it = std::find_if(table.begin(), table.end(),
                               [name](const InputField& field) { return field.name == name; });
  if (it == table.end())
    throw std::logic_error("input missing from its table: " + std::string(name));
  return {FromView(name), FromView(it->defaultText)};
}

std::vector<TextEntry> AllInputs(std::span<const InputField> table) {
  std::vector<TextEntry> entries;
  for (const InputField& field : table)
    entries.push_back({FromView(field.name), FromView(field.defaultText)});
  return entries;
}

std::vector<const ChoiceColumn*> ChoicesOf(std::initializer_list<Calculator> calculators) {
  std::vector<const ChoiceColumn*> choices;
  for (Calculator calculator : calculators) {
    for (const ChoiceColumn* choice : ColumnsOf(calculator).choices) choices.push_back(choice);
  }
  return choices;
}

StepSchema CulvertLengthSchema() {
  StepSchema schema;
  // One window field has one entry: the superelevation adjustment's BS, BX and lowEdgeHeight are
  // the length calculation's BS, BX and HS, and its results are written over them.
  schema.texts = AllInputs(kCulvertLengthFields);
  // The widening fields follow the length fields, so the file lists them in that order.
  for (const InputField& field : kWideningFields)
    schema.texts.push_back(Input(kWideningFields, field.name));
  // Only these two superelevation inputs get their own entries; its other inputs share the length
  // calculation's entries, as noted above.
  schema.texts.push_back(Input(kSuperelevationFields, "wideningWidth"));
  schema.texts.push_back(Input(kSuperelevationFields, "superelevation"));
  // LS and LX open empty instead of taking a core default.
  schema.texts.push_back({QStringLiteral("LS"), QString()});
  schema.texts.push_back({QStringLiteral("LX"), QString()});
  // One window carries the choice columns of both calculators, the length calculation's first.
  schema.choices = ChoicesOf({Calculator::CulvertLength, Calculator::Superelevation});
  // The window opens with "洞口与路线平行" ticked although no portal type counts as chosen; and
  // the superelevation adjustment turns its button off once it has rewritten its own inputs.
  schema.flags = {{QStringLiteral("parallelBoxTicked"), true},
                  {QStringLiteral("superelevationAdjustEnabled"), true}};
  return schema;
}

StepSchema WingWallSchema() {
  StepSchema schema;
  schema.texts = AllInputs(kWingWallFields);
  // Results are kept as texts that load as "0", so the file stores them as the window shows them.
  for (const char* result : {"wallBodyVolume", "foundationVolume", "topFaceArea"})
    schema.texts.push_back({QString::fromLatin1(result), QStringLiteral("0")});
  schema.choices = ChoicesOf({Calculator::WingWall});
  // Which options show follows i0 and the skew angle as they last read as numbers; a text that
  // faults leaves them as they were, so they are kept rather than derived.
  schema.flags = {{QStringLiteral("portalTypeShown"), true},
                  {QStringLiteral("skewOptionsShown"), true}};
  return schema;
}

StepSchema ConeSlopeSchema() {
  StepSchema schema;
  schema.texts = AllInputs(kConeSlopeFields);
  for (const char* result : {"fillVolume", "pitchingVolume", "foundationVolume", "surfaceArea"})
    schema.texts.push_back({QString::fromLatin1(result), QStringLiteral("0")});
  schema.choices = ChoicesOf({Calculator::ConeSlope});
  return schema;
}

// True only for a nonempty run of ASCII digits. ChoiceSpelling uses it to pass over a value
// spelled as a number, so that a word spelling for the same code is written instead.
bool IsDigits(std::string_view text) {
  return !text.empty() &&
         std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

}  // namespace

QString StepKey(DesignStep step) {
  switch (step) {
    case DesignStep::CulvertLength:
      return QStringLiteral("culvertLength");
    case DesignStep::WingWall:
      return QStringLiteral("wingWall");
    case DesignStep::ConeSlope:
      return QStringLiteral("coneSlope");
  }
  throw std::logic_error("unknown design step");
}

std::span<const CulvertInfoEntry> CulvertInfoEntries() {
  // Seven entries in the order the dialog, the file and the sheet show them. Each names its
  // CulvertInfo member through a pointer-to-member, so a single loop can read or write any field.
  static const std::array<CulvertInfoEntry, 7> entries{{
      {"projectName", "项目名称", &CulvertInfo::projectName},
      {"culvertNumber", "涵洞编号", &CulvertInfo::culvertNumber},
      {"station", "中心桩号", &CulvertInfo::station},
      {"designer", "设计", &CulvertInfo::designer},
      {"checker", "复核", &CulvertInfo::checker},
      {"reviewer", "审核", &CulvertInfo::reviewer},
      {"date", "日期", &CulvertInfo::date},
  }};
  return entries;
}

const StepSchema& SchemaOf(DesignStep step) {
  static const std::array<StepSchema, 3> schemas{CulvertLengthSchema(), WingWallSchema(),
                                                 ConeSlopeSchema()};
  // Precondition: step is one of the three enumerators, whose values 0, 1 and 2 are the array's
  // order.
  return schemas[static_cast<std::size_t>(step)];
}

Design LoadStateDesign() {
  Design design;
  design.culvert.date = QDate::currentDate().toString(Qt::ISODate);
  for (DesignStep step : kDesignSteps) {
    const StepSchema& schema = SchemaOf(step);
    StepValues& values = design.step(step);
    // QMap::insert replaces the value of a repeated name, so a name listed twice keeps its last
    // load value.
    for (const TextEntry& entry : schema.texts) values.texts.insert(entry.name, entry.loadText);
    for (const ChoiceColumn* choice : schema.choices)
      values.choices.insert(FromView(choice->name), choice->defaultCode);
    for (const FlagEntry& flag : schema.flags) values.flags.insert(flag.name, flag.loadValue);
  }
  return design;
}

bool IsYesNoChoice(const ChoiceColumn& choice) {
  // A choice counts as yes/no when any of its values is spelled "true".
  return std::any_of(choice.values.begin(), choice.values.end(),
                     [](const ChoiceValue& value) { return value.text == "true"; });
}

QString ChoiceSpelling(const ChoiceColumn& choice, int code) {
  if (IsYesNoChoice(choice)) {
    // A yes/no choice always spells 0 as "false" and 1 as "true", whatever its value table lists;
    // any other code gives an empty string.
    if (code == 0) return QStringLiteral("false");
    if (code == 1) return QStringLiteral("true");
    return {};
  }
  for (const ChoiceValue& value : choice.values) {
    // Returns the first value with this code whose text is not all digits. When there is none the
    // result is empty, and the writer then falls back to the default code.
    if (value.code == code && !IsDigits(value.text)) return FromView(value.text);
  }
  return {};
}

}  // namespace velmora
