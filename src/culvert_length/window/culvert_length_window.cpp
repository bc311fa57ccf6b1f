#include "culvert_length/window/culvert_length_window.h"

#include <QCheckBox>
#include <QFocusEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>

#include <algorithm>
#include <array>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <variant>

#include "culvert_length/core/widening_calc.h"
#include "culvert_length/window/culvert_length_figure.h"
#include "culvert_length/window/culvert_length_icon.h"
#include "numeric/input_field.h"
#include "shell/document/design.h"
#include "shell/ui/controls.h"
#include "shell/ui/fault_report.h"
#include "shell/ui/message_box.h"
#include "shell/ui/navigation_row.h"
#include "shell/ui/step_navigator.h"
#include "shell/ui/twips.h"

namespace velmora {
namespace {

// Fields that a computation rewrites stand out by their background. The classic desktop colour
// (dark teal) and inactive title bar colour (dark grey) would make black text unreadable, so the
// window uses light tints of both.
const QColor kRewrittenInputBackground(196, 228, 228);  // light teal: Text1, 2, 5, 14, 22
const QColor kResultBackground(212, 214, 222);          // light cool grey: Text10, 11

enum class Background { Plain, RewrittenInput, Result };

// One text field of the frame: its number, label, tooltip, position (twips, in the frame) and
// background. The label's width is chosen so its text fits left of the field without touching
// the control before it on the row.
struct FieldLayout {
  int number;
  const char* label;
  int labelWidth;
  const char* toolTip;
  int left;
  int top;
  int width;
  Background background;
};

constexpr int kFieldHeight = 270;
constexpr int kChoiceHeight = 255;
constexpr int kButtonHeight = 375;

constexpr std::array<FieldLayout, 25> kFieldLayout{{
    {18, "加宽为0时桩号", 1260, "", 1320, 240, 1095, Background::Plain},
    {19, "全加宽时桩号", 1140, "", 3600, 240, 975, Background::Plain},
    {20, "涵洞桩号", 900, "", 5520, 240, 855, Background::Plain},
    // Grown from 375 to hold a typed "1.75"; Command2 stands right after it, so it grows to the
    // left into the room its label leaves.
    {21, "全加宽时宽度", 1185, "", 7605, 240, 450, Background::Plain},
    {22, "加宽值", 660, "", 720, 480, 1095, Background::RewrittenInput},
    {23, "超高横坡值", 930, "小数形式输入", 2760, 510, 975, Background::Plain},
    {1, "BS=", 450, "路基中心至上游路基边缘宽度", 480, 840, 735, Background::RewrittenInput},
    {2, "BX=", 450, "路基中心至下游路基边缘宽度", 1680, 840, 735, Background::RewrittenInput},
    {3, "上m=", 570, "左侧路基边坡", 3000, 840, 615, Background::Plain},
    {4, "下m=", 570, "右侧路基边坡", 4200, 840, 615, Background::Plain},
    {5, "HS=", 450, "路基填土总高度,即由涵底中心至路基上游边缘高度(米)", 5280, 840, 615,
     Background::RewrittenInput},
    {6, "hs=", 450, "洞口上游建筑高度", 6360, 840, 735, Background::Plain},
    {7, "hx=", 450, "洞口下游建筑高度", 7560, 840, 615, Background::Plain},
    {8, "i0=", 450, "涵底纵坡，以小数形式表示", 480, 1320, 735, Background::Plain},
    {9, "夹角=", 570, "涵洞中心线与路中心线垂线间的夹角", 1800, 1320, 735, Background::Plain},
    {17, "上层坡度m时厚度=", 1650, "上层坡度为上m时的厚度值", 4200, 1320, 615, Background::Plain},
    {14, "HX=", 450, "路基填土总高度,即由涵底中心至路基下游边缘高度(米)", 5280, 1320, 615,
     Background::RewrittenInput},
    {16, "路基纵坡=", 1020, "路基纵坡,要输入小数形式的坡度", 6960, 1320, 735, Background::Plain},
    {12, "t=", 300, "", 5880, 2040, 735, Background::Plain},
    {13, "a=", 330, "", 6960, 2040, 615, Background::Plain},
    {15, "b=", 330, "帽石长度", 7920, 2040, 495, Background::Plain},
    {24, "左护坡道垂直中线方向总宽度", 2400, "", 2880, 2640, 615, Background::Plain},
    {25, "右护坡道垂直中线方向总宽度", 2400, "", 6240, 2640, 615, Background::Plain},
    {10, "LS=", 540, "涵洞上游长度", 600, 3600, 855, Background::Result},
    {11, "LX=", 540, "涵洞下游长度", 2160, 3600, 975, Background::Result},
}};

QString ControlName(const char* kind, int number) {
  return QString::fromLatin1(kind) + QString::number(number);
}

// Which field shows each input of the three cores; HS and the superelevation's low edge height
// share Text5, the half-widths Text1 and Text2.
constexpr std::array<FieldControl, 17> kCulvertLengthControls{{
    {"BS", "Text1"},
    {"BX", "Text2"},
    {"mUpper", "Text3"},
    {"mLower", "Text4"},
    {"HS", "Text5"},
    {"hs", "Text6"},
    {"hx", "Text7"},
    {"i0", "Text8"},
    {"skewAngle", "Text9"},
    {"roadGrade", "Text16"},
    {"upperTierHeight", "Text17"},
    {"bermWidthUpstream", "Text24"},
    {"bermWidthDownstream", "Text25"},
    {"HX", "Text14"},
    {"b", "Text15"},
    {"t", "Text12"},
    {"a", "Text13"},
}};
static_assert(MatchesInputs(kCulvertLengthControls, kCulvertLengthFields));

constexpr std::array<FieldControl, 4> kWideningControls{{
    {"zeroWideningStation", "Text18"},
    {"fullWideningStation", "Text19"},
    {"culvertStation", "Text20"},
    {"fullWideningWidth", "Text21"},
}};
static_assert(MatchesInputs(kWideningControls, kWideningFields));

constexpr std::array<FieldControl, 5> kSuperelevationControls{{
    {"BS", "Text1"},
    {"BX", "Text2"},
    {"wideningWidth", "Text22"},
    {"superelevation", "Text23"},
    {"lowEdgeHeight", "Text5"},
}};
static_assert(MatchesInputs(kSuperelevationControls, kSuperelevationFields));

// A field's text when the window opens: the default of the core input shown in it; the result
// fields start empty.
QString DefaultText(const QString& control) {
  const std::string name = control.toStdString();
  for (const auto& text : {InputDefaultText(kCulvertLengthControls, kCulvertLengthFields, name),
                           InputDefaultText(kSuperelevationControls, kSuperelevationFields, name),
                           InputDefaultText(kWideningControls, kWideningFields, name)}) {
    if (text) return *text;
  }
  return {};
}

const QString kLowEdgeHeightHint = QStringLiteral(
    "如果路基超高等于0，则不计超高，否则计超高。此处输入未加宽时的低侧路基边缘与未加宽时涵底中心的"
    "高差值");

}  // namespace

CulvertLengthWindow::CulvertLengthWindow(StepNavigator& navigator, QWidget* parent)
    : QWidget(parent), navigator_(navigator) {
  ConfigureStepWindow(this, QStringLiteral("qlfrm"), QStringLiteral("公路涵洞计算程序"), 10305,
                      9420);
  setWindowIcon(PaintCulvertLengthIcon());
  BuildControls();
  ConnectHandlers();
  Load();
}

void CulvertLengthWindow::BuildControls() {
  // The tab strip is decoration: one tab above the frame, its border around it.
  auto* tabStrip = new QTabWidget(this);
  tabStrip->setObjectName(QStringLiteral("tab1"));
  tabStrip->setGeometry(Twips(720, 120, 9015, 5535));
  tabStrip->addTab(new QWidget(tabStrip), QStringLiteral("涵长计算"));
  tabStrip->setFocusPolicy(Qt::NoFocus);
  for (QWidget* part : tabStrip->findChildren<QWidget*>()) part->setFocusPolicy(Qt::NoFocus);

  auto* frame = new QGroupBox(QStringLiteral("输入数据"), this);
  frame->setObjectName(QStringLiteral("Frame1"));
  frame->setGeometry(Twips(960, 600, 8655, 4935));

  // The fields by their designed number, Text1 … Text25, while the window is built.
  std::array<QLineEdit*, 26> text{};
  for (const FieldLayout& layout : kFieldLayout) {
    const QString name = ControlName("Text", layout.number);
    QLineEdit* field =
        AddTextField(frame, name, Twips(layout.left, layout.top, layout.width, kFieldHeight),
                     DefaultText(name), QString::fromUtf8(layout.toolTip));
    AddFieldLabel(frame, ControlName("Label", layout.number), field, layout.labelWidth,
                  QString::fromUtf8(layout.label));
    if (layout.background != Background::Plain) {
      QPalette palette = field->palette();
      palette.setColor(QPalette::Base, layout.background == Background::Result
                                           ? kResultBackground
                                           : kRewrittenInputBackground);
      field->setPalette(palette);
    }
    text[static_cast<std::size_t>(layout.number)] = field;
  }
  bsField_ = text[1];
  bxField_ = text[2];
  hsField_ = text[5];
  skewAngleField_ = text[9];
  lsResult_ = text[10];
  lxResult_ = text[11];
  tField_ = text[12];
  aField_ = text[13];
  hxField_ = text[14];
  wideningWidthField_ = text[22];
  superelevationField_ = text[23];

  gradientWithSuperelevationBox_ =
      AddCheckBox(frame, QStringLiteral("Check3"), Twips(3840, 510, 1935, kChoiceHeight),
                  QStringLiteral("涵底纵坡与超高一致"));
  gradientAgainstSuperelevationBox_ =
      AddCheckBox(frame, QStringLiteral("Check4"), Twips(5760, 510, 1935, kChoiceHeight),
                  QStringLiteral("涵底纵坡与超高相反"));
  capStoneOnSlopeLineOption_ =
      AddOptionButton(frame, QStringLiteral("Option1(1)"), Twips(840, 1800, 3015, kChoiceHeight),
                      QStringLiteral("帽石底端外缘位于路基边坡延线上"));
  capStoneOffSlopeLineOption_ =
      AddOptionButton(frame, QStringLiteral("Option1(2)"), Twips(4440, 1800, 3255, kChoiceHeight),
                      QStringLiteral("帽石底端外缘不位于路基边坡延线上"));
  parallelPortalBox_ =
      AddCheckBox(frame, QStringLiteral("Check1"), Twips(840, 2280, 2415, kChoiceHeight),
                  QStringLiteral("洞口与路线平行"));
  skewedPortalBox_ =
      AddCheckBox(frame, QStringLiteral("Check2"), Twips(4440, 2280, 1935, kChoiceHeight),
                  QStringLiteral("洞口与路线斜交"));

  calculateWideningButton_ =
      AddButton(frame, QStringLiteral("Command2"), Twips(8040, 120, 615, kButtonHeight),
                QStringLiteral("计算"));
  adjustSuperelevationButton_ =
      AddButton(frame, QStringLiteral("Command3"), Twips(8040, 480, 615, kButtonHeight),
                QStringLiteral("计算"));
  calculateLengthsButton_ =
      AddButton(frame, QStringLiteral("Command1"), Twips(600, 4080, 1695, kButtonHeight),
                QStringLiteral("涵长计算"));
  helpButton_ = AddButton(frame, QStringLiteral("Command5"), Twips(2640, 4080, 1695, kButtonHeight),
                          QStringLiteral("帮助"));
  nextButton_ = AddButton(frame, QStringLiteral("Command6"), Twips(4680, 4080, 1695, kButtonHeight),
                          QStringLiteral("下一步"));
  exitButton_ = AddButton(frame, QStringLiteral("Command4"), Twips(6720, 4080, 1695, kButtonHeight),
                          QStringLiteral("退出"));

  auto* figure = new CulvertLengthFigure(this);
  figure->setGeometry(Twips(840, 5760, 8790, 3480));

  const std::array<QWidget*, 37> tabOrder{text[1],
                                          text[2],
                                          text[3],
                                          text[4],
                                          text[5],
                                          text[6],
                                          text[7],
                                          text[8],
                                          text[9],
                                          capStoneOnSlopeLineOption_,
                                          capStoneOffSlopeLineOption_,
                                          text[10],
                                          text[11],
                                          calculateLengthsButton_,
                                          text[12],
                                          text[13],
                                          parallelPortalBox_,
                                          skewedPortalBox_,
                                          text[14],
                                          text[15],
                                          text[16],
                                          text[17],
                                          text[18],
                                          text[19],
                                          text[20],
                                          text[21],
                                          text[22],
                                          calculateWideningButton_,
                                          text[23],
                                          gradientWithSuperelevationBox_,
                                          gradientAgainstSuperelevationBox_,
                                          adjustSuperelevationButton_,
                                          text[24],
                                          text[25],
                                          exitButton_,
                                          helpButton_,
                                          nextButton_};
  for (std::size_t i = 1; i < tabOrder.size(); ++i)
    QWidget::setTabOrder(tabOrder[i - 1], tabOrder[i]);
}

void CulvertLengthWindow::ConnectHandlers() {
  // The pairs react to a user's click only: clearing the partner box from a handler is no click
  // on it. The fields react to every change of their text, also one written by a computation.
  portalTypeBoxes_.Bind(this, parallelPortalBox_, PortalAlignment::Parallel, skewedPortalBox_,
                        PortalAlignment::Skewed);
  gradientRelationBoxes_.Bind(this, gradientWithSuperelevationBox_, GradientRelation::Consistent,
                              gradientAgainstSuperelevationBox_, GradientRelation::Opposite);
  connect(capStoneOnSlopeLineOption_, &QRadioButton::clicked, this,
          [this] { SetCapStoneOnSlopeLine(true); });
  connect(capStoneOffSlopeLineOption_, &QRadioButton::clicked, this,
          [this] { SetCapStoneOnSlopeLine(false); });
  connect(skewAngleField_, &QLineEdit::textChanged, this,
          &CulvertLengthWindow::EnablePortalTypesForSkew);
  connect(superelevationField_, &QLineEdit::textChanged, this,
          &CulvertLengthWindow::EnableAdjustSuperelevation);
  connect(hsField_, &QLineEdit::textChanged, this,
          &CulvertLengthWindow::EnableAdjustSuperelevation);
  hsField_->installEventFilter(this);
  connect(calculateLengthsButton_, &QPushButton::clicked, this,
          &CulvertLengthWindow::CalculateLengths);
  connect(calculateWideningButton_, &QPushButton::clicked, this,
          &CulvertLengthWindow::CalculateWidening);
  connect(adjustSuperelevationButton_, &QPushButton::clicked, this,
          &CulvertLengthWindow::AdjustSuperelevation);
  ConnectNavigationRow(this, navigator_, Step::CulvertLength,
                       {.help = helpButton_, .next = nextButton_, .exit = exitButton_});
}

bool CulvertLengthWindow::eventFilter(QObject* watched, QEvent* event) {
  // The hint is for a focus that arrives: by mouse, Tab, Shift+Tab or from code. A focus that
  // merely comes back when the window is active again (the hint's own box closing, a switch back
  // from another program, a closed context menu) shows nothing, so the hint never cycles.
  if (watched == hsField_ && event->type() == QEvent::FocusIn) {
    const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
    if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason) {
      ShowLowEdgeHeightHint();
    }
  }
  return QWidget::eventFilter(watched, event);
}

void CulvertLengthWindow::Load() {
  RunHandler(this, [&] {
    SetCapStoneOnSlopeLine(kDefaultCapStoneOnSlopeLine);
    portalTypeBoxes_.Choose(kDefaultPortalAlignment);
    // Check1 shows checked, yet no portal type counts as chosen until the user clicks one.
    parallelPortalBox_->setChecked(true);
    parallelPortalBox_->setEnabled(false);
    skewedPortalBox_->setEnabled(false);
    gradientRelationBoxes_.Choose(kDefaultGradientRelation);
  });
}

void CulvertLengthWindow::SetCapStoneOnSlopeLine(bool onSlopeLine) {
  RunHandler(this, [&] {
    // t and a matter only when the cap stone's outer edge is off the slope line; their labels
    // stay, and hiding keeps the texts for the next time.
    (onSlopeLine ? capStoneOnSlopeLineOption_ : capStoneOffSlopeLineOption_)->setChecked(true);
    tField_->setVisible(!onSlopeLine);
    aField_->setVisible(!onSlopeLine);
  });
}

void CulvertLengthWindow::EnablePortalTypesForSkew() {
  RunHandler(this, [&] {
    // A plain text test: "0.0" or " 0" enable the portal types although they read as no skew.
    const QString angle = skewAngleField_->text();
    const bool skewed = !angle.isEmpty() && angle != QStringLiteral("0");
    parallelPortalBox_->setEnabled(skewed);
    skewedPortalBox_->setEnabled(skewed);
  });
}

void CulvertLengthWindow::EnableAdjustSuperelevation() {
  // The adjustment can run only while there is a superelevation to apply.
  RunHandler(this, [&] {
    adjustSuperelevationButton_->setEnabled(ReadNumber(superelevationField_) != 0);
  });
}

void CulvertLengthWindow::ShowLowEdgeHeightHint() {
  RunHandler(this, [&] { ShowMessage(this, kLowEdgeHeightHint); });
}

void CulvertLengthWindow::CalculateLengths() {
  RunHandler(this, [&] {
    const CulvertLengthInputs inputs =
        ReadCulvertLengthInputs(FieldReader(this, kCulvertLengthControls), portalAlignment(),
                                capStoneOnSlopeLineOption_->isChecked());
    const CalcOutcome<CulvertLengthResults> outcome = CulvertLengthCalc(inputs);
    if (const auto* results = std::get_if<CulvertLengthResults>(&outcome)) {
      WriteNumber(lsResult_, results->LS);
      WriteNumber(lxResult_, results->LX);
    } else {
      ShowMessage(this, ToQString(std::get<CalcMessage>(outcome).text));
      SetFieldText(lsResult_, {});
      SetFieldText(lxResult_, {});
    }
  });
}

void CulvertLengthWindow::CalculateWidening() {
  RunHandler(this, [&] {
    // The stations take chainage notation ("K15+038.889"), the width reads as every field.
    const WideningInputs inputs = ReadWideningInputs([this](std::string_view name) {
      return ReadWideningFieldText(
          name, FindInputField(this, kWideningControls, name)->text().toStdString());
    });
    const CalcOutcome<WideningResults> outcome = WideningCalc(inputs);
    if (const auto* results = std::get_if<WideningResults>(&outcome)) {
      WriteNumber(wideningWidthField_, results->wideningWidth);
    } else {
      // The full width stands in the field while the designer reads the message.
      WriteNumber(wideningWidthField_, inputs.fullWideningWidth);
      ShowMessage(this, ToQString(std::get<CalcMessage>(outcome).text));
    }
  });
}

void CulvertLengthWindow::AdjustSuperelevation() {
  RunHandler(this, [&] {
    const SuperelevationInputs inputs =
        ReadSuperelevationInputs(FieldReader(this, kSuperelevationControls), gradientRelation());
    const CalcOutcome<SuperelevationResults> outcome = SuperelevationAdjust(inputs);
    if (const auto* results = std::get_if<SuperelevationResults>(&outcome)) {
      WriteNumber(bsField_, results->newBS);
      WriteNumber(bxField_, results->newBX);
      WriteNumber(hsField_, results->newHS);
      WriteNumber(hxField_, results->newHX);
      // The adjustment rewrote its own input HS: a second run would raise the high edge again.
      adjustSuperelevationButton_->setEnabled(false);
    } else {
      ShowMessage(this, ToQString(std::get<CalcMessage>(outcome).text));
    }
  });
}

std::vector<std::pair<QString, QLineEdit*>> CulvertLengthWindow::designFields() const {
  const std::array<std::pair<const char*, QLineEdit*>, 2> results{
      {{"LS", lsResult_}, {"LX", lxResult_}}};
  std::vector<std::pair<QString, QLineEdit*>> fields;
  for (const TextEntry& entry : SchemaOf(DesignStep::CulvertLength).texts) {
    const std::string name = entry.name.toStdString();
    QLineEdit* field = nullptr;
    for (std::span<const FieldControl> controls :
         {std::span<const FieldControl>(kCulvertLengthControls),
          std::span<const FieldControl>(kWideningControls),
          std::span<const FieldControl>(kSuperelevationControls)}) {
      const bool named = std::any_of(controls.begin(), controls.end(),
                                     [&](const FieldControl& c) { return c.name == name; });
      if (field == nullptr && named) field = FindInputField(this, controls, name);
    }
    for (const auto& [result, resultField] : results) {
      if (name == result) field = resultField;
    }
    if (field == nullptr) throw std::logic_error("design field without a control: " + name);
    fields.emplace_back(entry.name, field);
  }
  return fields;
}

std::vector<QAbstractButton*> CulvertLengthWindow::choiceControls() const {
  return {parallelPortalBox_,
          skewedPortalBox_,
          gradientWithSuperelevationBox_,
          gradientAgainstSuperelevationBox_,
          capStoneOnSlopeLineOption_,
          capStoneOffSlopeLineOption_};
}

void CulvertLengthWindow::snapshotChoices(StepValues& values) const {
  values.choices.insert(QStringLiteral("portalAlignment"), static_cast<int>(portalAlignment()));
  values.choices.insert(QStringLiteral("capStoneOnSlopeLine"),
                        capStoneOnSlopeLineOption_->isChecked() ? 1 : 0);
  values.choices.insert(QStringLiteral("gradientRelation"), static_cast<int>(gradientRelation()));
  values.flags.insert(QStringLiteral("parallelBoxTicked"), parallelPortalBox_->isChecked());
  values.flags.insert(QStringLiteral("superelevationAdjustEnabled"),
                      adjustSuperelevationButton_->isEnabled());
}

void CulvertLengthWindow::restoreChoices(const StepValues& values) {
  const auto alignment =
      static_cast<PortalAlignment>(values.choices.value(QStringLiteral("portalAlignment")));
  portalTypeBoxes_.Choose(alignment);
  // With no portal type chosen the first box may still show the tick the window opens with.
  if (alignment == PortalAlignment::None)
    parallelPortalBox_->setChecked(values.flags.value(QStringLiteral("parallelBoxTicked")));
  EnablePortalTypesForSkew();
  SetCapStoneOnSlopeLine(values.choices.value(QStringLiteral("capStoneOnSlopeLine")) != 0);
  gradientRelationBoxes_.Choose(
      static_cast<GradientRelation>(values.choices.value(QStringLiteral("gradientRelation"))));
  // Kept, not derived from 超高横坡值: the adjustment turns its button off after it ran.
  adjustSuperelevationButton_->setEnabled(
      values.flags.value(QStringLiteral("superelevationAdjustEnabled")));
}

}  // namespace velmora
