/*
 * Builds the SheetContent of a design for its three steps: culvert length, wing wall and cone
 * slope. For each step it makes the input rows from a field table, turns the choice codes into
 * words, and runs each computation again through its core calculator with a Derivation. Run
 * catches arithmetic faults and says where each one happened. A computation becomes Computed only
 * when Shows finds that the window's saved results match the core's values; otherwise it stays
 * NotComputed. MakeSheetContent then reads each step's last computation by result index into the
 * summary, so each step's result order must match the summary's labels.
 */
#include "shell/sheet/sheet_content.h"

#include <array>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <variant>

#include "cone_slope/core/cone_slope_calc.h"
#include "culvert_length/core/culvert_length_calc.h"
#include "culvert_length/core/superelevation_adjust.h"
#include "culvert_length/core/widening_calc.h"
#include "numeric/format_number_text.h"
#include "numeric/parse_leading_number.h"
#include "wing_wall/core/wing_wall_calc.h"

namespace velmora {
namespace {

constexpr const char* kMetre = "m";
constexpr const char* kDegree = "°";
constexpr const char* kRatio = "比值";
constexpr const char* kSquare = "m²";
constexpr const char* kCube = "m³";

// A field of the sheet: its batch name, the symbol the derivation uses, what it is, its unit.
struct FieldInfo {
  const char* name;
  const char* symbol;
  const char* meaning;
  const char* unit;
};

// Each table's order is the order of its step's input rows. `name` is the key passed to
// design.text, and TextReader::last matches it to find the printed symbol.
constexpr std::array<FieldInfo, 23> kCulvertLengthStepFields{{
    {"BS", "BS", "路中线至上游路肩边缘的水平距离", kMetre},
    {"BX", "BX", "路中线至下游路肩边缘的水平距离", kMetre},
    {"mUpper", "上m", "路基边坡上层坡率", kRatio},
    {"mLower", "下m", "路基边坡下层坡率", kRatio},
    {"HS", "HS", "上游路肩边缘至路中线处涵底的高度", kMetre},
    {"hs", "hs", "上游洞口建筑高度", kMetre},
    {"hx", "hx", "下游洞口建筑高度", kMetre},
    {"i0", "i0", "涵底纵坡", kRatio},
    {"skewAngle", "夹角", "涵洞轴线与路线法线的夹角", kDegree},
    {"roadGrade", "路基纵坡", "路线纵坡", kRatio},
    {"upperTierHeight", "上层厚度", "边坡上层（坡率为上m）的竖向高度", kMetre},
    {"bermWidthUpstream", "左护坡道宽", "左（上游）护坡道垂直中线方向总宽度", kMetre},
    {"bermWidthDownstream", "右护坡道宽", "右（下游）护坡道垂直中线方向总宽度", kMetre},
    {"HX", "HX", "下游路肩边缘至路中线处涵底的高度", kMetre},
    {"b", "b", "帽石长度", kMetre},
    {"t", "t", "帽石竖向余量", kMetre},
    {"a", "a", "帽石水平余量", kMetre},
    {"zeroWideningStation", "Z0", "加宽为0时桩号", kMetre},
    {"fullWideningStation", "Z1", "全加宽时桩号", kMetre},
    {"culvertStation", "Z", "涵洞桩号", kMetre},
    {"fullWideningWidth", "W", "全加宽时宽度", kMetre},
    {"wideningWidth", "加宽值", "涵洞桩号处的加宽值", kMetre},
    {"superelevation", "i超", "超高横坡值", kRatio},
}};

constexpr std::array<FieldInfo, 12> kWingWallStepFields{{
    {"a", "a", "墙顶宽度", kMetre},
    {"m0", "m0", "墙顶坡率", kRatio},
    {"H", "H", "高端墙高", kMetre},
    {"h", "h", "低端墙高", kMetre},
    {"m", "m", "坡率 m", kRatio},
    {"splayAngle", "八字张角", "八字墙张角（正交时）", kDegree},
    {"e", "e", "基础襟边宽度", kMetre},
    {"d", "d", "基础厚度", kMetre},
    {"n", "n", "坡率 n", kRatio},
    {"i0", "i0", "涵底纵坡", kRatio},
    {"skewAngle", "交角", "涵洞与路线的交角", kDegree},
    {"flowSpreadAngle", "水流扩散角", "水流扩散角（斜交时）", kDegree},
}};

constexpr std::array<FieldInfo, 11> kConeSlopeStepFields{{
    {"m", "m", "锥坡 m 方向坡率", kRatio},
    {"n", "n", "锥坡 n 方向坡率", kRatio},
    {"t", "t", "片石护坡厚度（法向）", kMetre},
    {"H", "H", "锥坡高度（有变坡点时为上段高度）", kMetre},
    {"e", "e", "坡脚至基础外缘的距离", kMetre},
    {"b0", "b0", "基础宽度", kMetre},
    {"d", "d", "基础深度", kMetre},
    {"skewAngle", "交角", "涵洞与路线的交角", kDegree},
    {"m1", "m1", "下段 m 方向坡率", kRatio},
    {"n1", "n1", "下段 n 方向坡率", kRatio},
    {"H1", "H1", "下段高度", kMetre},
}};

QString Utf8(const char* text) { return QString::fromUtf8(text); }

// A field's text read as its window reads it: the three stations take chainage ("K15+038.889"),
// every other field its leading number.
double ReadFieldText(std::string_view name, const QString& text) {
  return IsWideningStationField(name) ? ReadWideningFieldText(name, text.toStdString())
                                      : ParseLeadingNumber(text.toStdString());
}

// There is one row per field, in table order. A text that faults while it is read still gets its
// row, with the fault words in full-width parentheses where the number would be.
template <std::size_t N>
std::vector<SheetInputRow> InputRows(const Design& design, DesignStep step,
                                     const std::array<FieldInfo, N>& fields) {
  std::vector<SheetInputRow> rows;
  for (const FieldInfo& field : fields) {
    SheetInputRow row{Utf8(field.symbol),
                      Utf8(field.meaning),
                      design.text(step, QString::fromLatin1(field.name)),
                      {},
                      Utf8(field.unit)};
    try {
      row.value = ValueText(ReadFieldText(field.name, row.text));
    } catch (const ArithmeticFault& fault) {
      row.value = QStringLiteral("（%1）").arg(FaultKindWords(fault.kind()));
    }
    rows.push_back(row);
  }
  return rows;
}

// Reads the step's texts by batch name as the window reads its fields, and remembers the field
// it was reading, so that a text that faults is named on the sheet by its symbol.
class TextReader {
public:
  // The reader keeps references to the design and the field table, so it must not outlive either.
  TextReader(const Design& design, DesignStep step, std::span<const FieldInfo> fields)
      : design_(design), step_(step), fields_(fields) {}
  double operator()(std::string_view name) {
    // last_ is set before the read, so when ReadFieldText throws, last() names the field that
    // faulted. It holds only a view of `name`, so that name's storage must outlive any later call
    // to last().
    last_ = name;
    return ReadFieldText(name, design_.text(step_, Latin(name)));
  }
  // "H（输入文本“1e400”）": the field read last.
  QString last() const {
    // A name found in no table entry is printed as its batch name. For example, reading "H" whose
    // text is "1e400" gives "H（输入文本“1e400”）".
    QString symbol = Latin(last_);
    for (const FieldInfo& field : fields_) {
      if (last_ == field.name) symbol = Utf8(field.symbol);
    }
    return QStringLiteral("%1（输入文本“%2”）").arg(symbol, design_.text(step_, Latin(last_)));
  }

private:
  static QString Latin(std::string_view name) {
    return QString::fromLatin1(name.data(), static_cast<qsizetype>(name.size()));
  }

  const Design& design_;
  DesignStep step_;
  std::span<const FieldInfo> fields_;
  std::string_view last_;
};

// Whether the window shows exactly what the core gives: the results were computed from these
// inputs and not edited since.
bool Shows(const Design& design, DesignStep step, const char* name, double value) {
  // The saved text is compared with the core value formatted the way the window formats it. The
  // trimmed comparison lets a value padded with blanks still count as shown.
  const QString saved = design.text(step, QString::fromLatin1(name));
  const QString computed = QString::fromStdString(FormatNumberText(value));
  return saved == computed || saved.trimmed() == computed.trimmed();
}

// Runs one computation with its derivation and sorts out how it ended.
void Run(SheetComputation& computation, TextReader& reader,
         const std::function<void(SheetComputation&)>& compute) {
  bool reading = true;
  try {
    compute(computation);
    reading = false;
  } catch (const ArithmeticFault& fault) {
    computation.state = SheetComputation::State::Fault;
    const Derivation::Line* at = computation.derivation.fault();
    // A fault that the derivation recorded is placed at its line; otherwise the message names the
    // field the reader read last.
    if (at != nullptr) {
      computation.message = QStringLiteral("计算错误：%1，发生在 %2")
                                .arg(FaultKindWords(fault.kind()), DerivationLineText(*at));
    } else if (reading) {
      computation.message = QStringLiteral("计算错误：%1，发生在读取 %2 时")
                                .arg(FaultKindWords(fault.kind()), reader.last());
    } else {
      computation.message = QStringLiteral("计算错误：%1").arg(FaultKindWords(fault.kind()));
    }
  }
}

int Choice(const Design& design, DesignStep step, const char* name) {
  return design.choice(step, QString::fromLatin1(name));
}

// Codes index the list from 0. For example, Words(2, {"a","b","c"}) gives "c", while 3 or a
// negative code gives "（无效的选项 3）" or the negative number.
QString Words(int code, std::initializer_list<const char*> words) {
  int i = 0;
  for (const char* word : words) {
    if (i++ == code) return Utf8(word);
  }
  return QStringLiteral("（无效的选项 %1）").arg(code);
}

SheetStep CulvertLengthStep(const Design& design) {
  constexpr DesignStep kStep = DesignStep::CulvertLength;
  SheetStep step{kStep,
                 QStringLiteral("一、涵长计算"),
                 InputRows(design, kStep, kCulvertLengthStepFields),
                 {},
                 {}};
  // Each choice is read once and used both for the printed words and for the core's inputs, so the
  // sheet's text and its computation agree.
  const int portal = Choice(design, kStep, "portalAlignment");
  const bool onSlopeLine = Choice(design, kStep, "capStoneOnSlopeLine") != 0;
  const int relation = Choice(design, kStep, "gradientRelation");
  step.choices << Words(portal, {"未选择洞口类型", "洞口与路线平行", "洞口与路线斜交"})
               << (onSlopeLine ? QStringLiteral("帽石底端外缘位于路基边坡延线上")
                               : QStringLiteral("帽石底端外缘不位于路基边坡延线上"))
               << Words(relation,
                        {"未选择涵底纵坡与超高的关系", "涵底纵坡与超高一致", "涵底纵坡与超高相反"});

  // One reader serves both computations of this step, so last() always refers to the most recent
  // read, whichever computation made it.
  TextReader reader(design, kStep, kCulvertLengthStepFields);

  SheetComputation widening;
  widening.title = QStringLiteral("加宽值计算");
  Run(widening, reader, [&](SheetComputation& c) {
    const auto outcome = WideningCalc(ReadWideningInputs(reader), c.derivation);
    // Only the WideningResults alternative can give results. Any other outcome leaves the
    // computation NotComputed with no message.
    if (const auto* r = std::get_if<WideningResults>(&outcome)) {
      if (Shows(design, kStep, "wideningWidth", r->wideningWidth)) {
        c.state = SheetComputation::State::Computed;
        c.results = {{QStringLiteral("加宽值"), QStringLiteral("涵洞桩号处的加宽值"),
                      r->wideningWidth, Utf8(kMetre)}};
      }
    }
  });
  step.computations.push_back(std::move(widening));

  // The adjustment writes its results over its own inputs BS, BX and HS; once it has run, the
  // texts before it are gone, so the sheet can only say that the fields hold adjusted values.
  SheetComputation superelevation;
  superelevation.title = QStringLiteral("超高调整");
  // A missing flag counts as true, and only a stored false adds the note. This computation is
  // never run here, so it stays NotComputed with an empty derivation.
  if (!design.step(kStep).flags.value(QStringLiteral("superelevationAdjustEnabled"), true)) {
    superelevation.note = QStringLiteral(
        "超高调整已执行：上表中的 BS、BX、HS、HX 为调整后的值（调整前的输入未保存，推导从略）。");
  }
  step.computations.push_back(std::move(superelevation));

  SheetComputation length;
  length.title = QStringLiteral("涵长计算");
  Run(length, reader, [&](SheetComputation& c) {
    // The portal choice code goes to the core as it stands, while the choice words above show an
    // out-of-range code as an invalid option.
    const CulvertLengthInputs in =
        ReadCulvertLengthInputs(reader, static_cast<PortalAlignment>(portal), onSlopeLine);
    const auto outcome = CulvertLengthCalc(in, c.derivation);
    // The core's message ends the computation before any results are read.
    if (const auto* message = std::get_if<CalcMessage>(&outcome)) {
      c.state = SheetComputation::State::Message;
      c.message =
          QString::fromUtf8(message->text.data(), static_cast<qsizetype>(message->text.size()));
      return;
    }
    const auto& r = std::get<CulvertLengthResults>(outcome);
    // Both lengths must match. LS comes first and LX second because MakeSheetContent reads them
    // back at indexes 0 and 1.
    if (Shows(design, kStep, "LS", r.LS) && Shows(design, kStep, "LX", r.LX)) {
      c.state = SheetComputation::State::Computed;
      c.results = {{QStringLiteral("LS"), QStringLiteral("涵洞上游长度"), r.LS, Utf8(kMetre)},
                   {QStringLiteral("LX"), QStringLiteral("涵洞下游长度"), r.LX, Utf8(kMetre)}};
    }
  });
  step.computations.push_back(std::move(length));
  return step;
}

SheetStep WingWallStep(const Design& design) {
  constexpr DesignStep kStep = DesignStep::WingWall;
  SheetStep step{kStep,
                 QStringLiteral("二、八字翼墙计算"),
                 InputRows(design, kStep, kWingWallStepFields),
                 {},
                 {}};
  const int side = Choice(design, kStep, "wingWallSide");
  const int endWall = Choice(design, kStep, "endWallType");
  const int portal = Choice(design, kStep, "portalType");
  step.choices << Words(side, {"正翼墙", "反翼墙"})
               << Words(endWall, {"未选择端墙类型", "台阶式端墙", "斜坡式端墙"})
               << Words(portal, {"未选择洞口正做与斜做", "洞口正做", "洞口斜做"});

  TextReader reader(design, kStep, kWingWallStepFields);
  SheetComputation wall;
  wall.title = QStringLiteral("翼墙工程量");
  Run(wall, reader, [&](SheetComputation& c) {
    const WingWallInputs in =
        ReadWingWallInputs(reader, side == 1 ? WingWallSide::Reverse : WingWallSide::Forward,
                           static_cast<EndWallType>(endWall), static_cast<PortalType>(portal));
    const WingWallResults r = WingWallCalc(in, c.derivation);
    // When a choice is missing, the core's message takes the place of the results.
    if (r.missingChoice != MissingChoice::None) {
      const std::string_view text = WingWallMessage(r.missingChoice);
      c.state = SheetComputation::State::Message;
      c.message = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
      return;
    }
    // The order V, F, T is the order in which the summary reads indexes 0 to 2.
    if (Shows(design, kStep, "wallBodyVolume", r.wallBodyVolume) &&
        Shows(design, kStep, "foundationVolume", r.foundationVolume) &&
        Shows(design, kStep, "topFaceArea", r.topFaceArea)) {
      c.state = SheetComputation::State::Computed;
      c.results = {
          {QStringLiteral("V"), QStringLiteral("一个墙身体积"), r.wallBodyVolume, Utf8(kCube)},
          {QStringLiteral("F"), QStringLiteral("一个墙基础体积"), r.foundationVolume, Utf8(kCube)},
          {QStringLiteral("T"), QStringLiteral("一个翼墙顶面面积"), r.topFaceArea, Utf8(kSquare)}};
    }
  });
  step.computations.push_back(std::move(wall));
  return step;
}

SheetStep ConeSlopeStep(const Design& design) {
  constexpr DesignStep kStep = DesignStep::ConeSlope;
  SheetStep step{kStep,
                 QStringLiteral("三、锥坡计算"),
                 InputRows(design, kStep, kConeSlopeStepFields),
                 {},
                 {}};
  // There is a grade change only when the code is exactly 1; any other code, invalid ones
  // included, prints as "无变坡点".
  const bool gradeChange = Choice(design, kStep, "hasGradeChange") == 1;
  step.choices << (gradeChange ? QStringLiteral("有变坡点") : QStringLiteral("无变坡点"));

  TextReader reader(design, kStep, kConeSlopeStepFields);
  SheetComputation cone;
  cone.title = QStringLiteral("锥坡工程量");
  Run(cone, reader, [&](SheetComputation& c) {
    const ConeSlopeResults r =
        ConeSlopeCalc(ReadConeSlopeInputs(reader, gradeChange), c.derivation);
    // The order V填, V护, V基, S is the order in which the summary reads indexes 0 to 3.
    if (Shows(design, kStep, "fillVolume", r.fillVolume) &&
        Shows(design, kStep, "pitchingVolume", r.pitchingVolume) &&
        Shows(design, kStep, "foundationVolume", r.foundationVolume) &&
        Shows(design, kStep, "surfaceArea", r.surfaceArea)) {
      c.state = SheetComputation::State::Computed;
      c.results = {
          {QStringLiteral("V填"), QStringLiteral("锥坡填土体积"), r.fillVolume, Utf8(kCube)},
          {QStringLiteral("V护"), QStringLiteral("锥坡片石护坡体积"), r.pitchingVolume,
           Utf8(kCube)},
          {QStringLiteral("V基"), QStringLiteral("锥坡基础体积"), r.foundationVolume, Utf8(kCube)},
          {QStringLiteral("S"), QStringLiteral("锥坡表面积"), r.surfaceArea, Utf8(kSquare)}};
    }
  });
  step.computations.push_back(std::move(cone));
  return step;
}

// The summary uses each step's final computation; for the culvert-length step that is the length,
// after widening and superelevation. Every step function pushes at least one computation, so
// back() has an element.
const SheetComputation& Last(const SheetStep& step) { return step.computations.back(); }

// This gives nullopt unless the computation is Computed. `i` must be within the results that the
// step function fills in for that state.
std::optional<double> ResultValue(const SheetComputation& computation, std::size_t i) {
  if (computation.state != SheetComputation::State::Computed) return std::nullopt;
  return computation.results[i].value;
}

}  // namespace

QString FaultKindWords(ArithmeticFault::Kind kind) {
  switch (kind) {
    case ArithmeticFault::Kind::DivisionByZero:
      return QStringLiteral("除数为零");
    case ArithmeticFault::Kind::Overflow:
      return QStringLiteral("溢出");
    case ArithmeticFault::Kind::InvalidArgument:
      return QStringLiteral("无效的过程调用或参数");
  }
  // This is reached only for a value outside the three named kinds.
  return QStringLiteral("无效的过程调用或参数");
}

QString ValueText(double value) {
  return QString::fromStdString(FormatNumberText(value)).trimmed();
}

// Quantity lines drop a repeated part. Symbol "a", formula "a", numbers "2" and value 2 print as
// "a = 2 = 2". Fault lines have no value, and print only the symbol when the formula is empty.
// Branch and Part lines print their own text.
QString DerivationLineText(const Derivation::Line& line) {
  const QString symbol = QString::fromStdString(line.symbol);
  const QString formula = QString::fromStdString(line.formula);
  const QString numbers = QString::fromStdString(line.numbers);
  switch (line.kind) {
    case Derivation::Line::Kind::Quantity:
      // A formula that is a single symbol or number reads once, not twice; so does a symbol
      // that is its own formula ("sin θ = sin 0.523598775 = 0.5").
      if (formula == symbol) {
        return QStringLiteral("%1 = %2 = %3").arg(symbol, numbers, ValueText(line.value));
      }
      if (formula == numbers)
        return QStringLiteral("%1 = %2 = %3").arg(symbol, formula, ValueText(line.value));
      return QStringLiteral("%1 = %2 = %3 = %4")
          .arg(symbol, formula, numbers, ValueText(line.value));
    case Derivation::Line::Kind::Fault:
      if (formula.isEmpty()) return symbol;
      return QStringLiteral("%1 = %2 = %3").arg(symbol, formula, numbers);
    case Derivation::Line::Kind::Branch:
    case Derivation::Line::Kind::Part:
      break;
  }
  return QString::fromStdString(line.text);
}

SheetContent MakeSheetContent(const Design& design) {
  SheetContent content;
  content.culvert = design.culvert;
  content.steps.push_back(CulvertLengthStep(design));
  content.steps.push_back(WingWallStep(design));
  content.steps.push_back(ConeSlopeStep(design));

  // Step 0 is the culvert-length step, pushed first above, and results 0 and 1 are LS and LX.
  const SheetComputation& length = Last(content.steps[0]);
  const std::optional<double> LS = ResultValue(length, 0);
  const std::optional<double> LX = ResultValue(length, 1);
  std::optional<double> total;
  try {
    // The sum is made only when both lengths are present. Num's addition throws on overflow
    // instead of giving an infinite value.
    if (LS && LX) total = (Num(*LS) + *LX).value();
  } catch (const ArithmeticFault&) {
    // Two lengths near the end of the double range: the sum stays blank rather than infinite.
  }
  const QString m = Utf8(kMetre);
  content.summary = {
      {QStringLiteral("涵洞上游长度"), QStringLiteral("LS"), LS, m},
      {QStringLiteral("涵洞下游长度"), QStringLiteral("LX"), LX, m},
      {QStringLiteral("涵洞全长"), QStringLiteral("LS + LX"), total, m},
  };
  const SheetComputation& wall = Last(content.steps[1]);
  const SheetComputation& cone = Last(content.steps[2]);
  // These parallel arrays must follow the result order set in WingWallStep. The loop bound 3 is
  // the size of the wing wall's results.
  const char* wallLabels[] = {"一个墙身体积", "一个墙基础体积", "一个翼墙顶面面积"};
  const char* wallSymbols[] = {"V", "F", "T"};
  const char* wallUnits[] = {kCube, kCube, kSquare};
  for (std::size_t i = 0; i < 3; ++i) {
    content.summary.push_back(
        {Utf8(wallLabels[i]), Utf8(wallSymbols[i]), ResultValue(wall, i), Utf8(wallUnits[i])});
  }
  // The loop bound 4 and these arrays' order must match the cone slope results in ConeSlopeStep.
  const char* coneLabels[] = {"锥坡填土体积", "锥坡片石护坡体积", "锥坡基础体积", "锥坡表面积"};
  const char* coneSymbols[] = {"V填", "V护", "V基", "S"};
  const char* coneUnits[] = {kCube, kCube, kCube, kSquare};
  for (std::size_t i = 0; i < 4; ++i) {
    content.summary.push_back(
        {Utf8(coneLabels[i]), Utf8(coneSymbols[i]), ResultValue(cone, i), Utf8(coneUnits[i])});
  }
  return content;
}

}  // namespace velmora
