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
#include <string_view>
#include <variant>

#include "culvert_length/core/widening_calc.h"
#include "culvert_length/window/culvert_length_figure.h"
#include "culvert_length/window/culvert_length_icon.h"
#include "numeric/input_field.h"
#include "shell/ui/controls.h"
#include "shell/ui/fault_report.h"
#include "shell/ui/message_box.h"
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
    {21, "全加宽时宽度", 1260, "", 7680, 240, 375, Background::Plain},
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

// A field's text when the window opens: the cores' input tables name it; the result fields
// start empty.
QString DefaultText(const QString& control) {
  auto find = [&control](const auto& fields) -> const InputField* {
    const auto it = std::find_if(fields.begin(), fields.end(), [&control](const InputField& field) {
      return ToQString(field.control) == control;
    });
    return it == fields.end() ? nullptr : &*it;
  };
  if (const InputField* field = find(kCulvertLengthFields)) return ToQString(field->defaultText);
  if (const InputField* field = find(kSuperelevationFields)) return ToQString(field->defaultText);
  if (const InputField* field = find(kWideningFields)) return ToQString(field->defaultText);
  return {};
}

const QString kText5Hint = QStringLiteral(
    "如果路基超高等于0，则不计超高，否则计超高。此处输入未加宽时的低侧路基边缘与未加宽时涵底中心的"
    "高差值");

}  // namespace

CulvertLengthWindow::CulvertLengthWindow(StepNavigator& navigator, QWidget* parent)
    : QWidget(parent), navigator_(navigator) {
  ConfigureStepWindow(this, QStringLiteral("qlfrm"), QStringLiteral("公路涵洞计算程序"), 10305,
                      9420);
  setWindowIcon(PaintCulvertLengthIcon());
  BuildControls();
  Form_Load();
  ConnectHandlers();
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
    text_[static_cast<std::size_t>(layout.number)] = field;
  }

  check_[3] = AddCheckBox(frame, QStringLiteral("Check3"), Twips(3840, 510, 1935, kChoiceHeight),
                          QStringLiteral("涵底纵坡与超高一致"));
  check_[4] = AddCheckBox(frame, QStringLiteral("Check4"), Twips(5760, 510, 1935, kChoiceHeight),
                          QStringLiteral("涵底纵坡与超高相反"));
  option1_[1] =
      AddOptionButton(frame, QStringLiteral("Option1(1)"), Twips(840, 1800, 3015, kChoiceHeight),
                      QStringLiteral("帽石底端外缘位于路基边坡延线上"));
  option1_[2] =
      AddOptionButton(frame, QStringLiteral("Option1(2)"), Twips(4440, 1800, 3255, kChoiceHeight),
                      QStringLiteral("帽石底端外缘不位于路基边坡延线上"));
  check_[1] = AddCheckBox(frame, QStringLiteral("Check1"), Twips(840, 2280, 2415, kChoiceHeight),
                          QStringLiteral("洞口与路线平行"));
  check_[2] = AddCheckBox(frame, QStringLiteral("Check2"), Twips(4440, 2280, 1935, kChoiceHeight),
                          QStringLiteral("洞口与路线斜交"));

  command_[2] = AddButton(frame, QStringLiteral("Command2"), Twips(8040, 120, 615, kButtonHeight),
                          QStringLiteral("计算"));
  command_[3] = AddButton(frame, QStringLiteral("Command3"), Twips(8040, 480, 615, kButtonHeight),
                          QStringLiteral("计算"));
  command_[1] = AddButton(frame, QStringLiteral("Command1"), Twips(600, 4080, 1695, kButtonHeight),
                          QStringLiteral("涵长计算"));
  command_[5] = AddButton(frame, QStringLiteral("Command5"), Twips(2640, 4080, 1695, kButtonHeight),
                          QStringLiteral("帮助"));
  command_[6] = AddButton(frame, QStringLiteral("Command6"), Twips(4680, 4080, 1695, kButtonHeight),
                          QStringLiteral("下一步"));
  command_[4] = AddButton(frame, QStringLiteral("Command4"), Twips(6720, 4080, 1695, kButtonHeight),
                          QStringLiteral("退出"));

  auto* figure = new CulvertLengthFigure(this);
  figure->setGeometry(Twips(840, 5760, 8790, 3480));

  const std::array<QWidget*, 37> tabOrder{
      text_[1],    text_[2],   text_[3],    text_[4],    text_[5],  text_[6],  text_[7],
      text_[8],    text_[9],   option1_[1], option1_[2], text_[10], text_[11], command_[1],
      text_[12],   text_[13],  check_[1],   check_[2],   text_[14], text_[15], text_[16],
      text_[17],   text_[18],  text_[19],   text_[20],   text_[21], text_[22], command_[2],
      text_[23],   check_[3],  check_[4],   command_[3], text_[24], text_[25], command_[4],
      command_[5], command_[6]};
  for (std::size_t i = 1; i < tabOrder.size(); ++i)
    QWidget::setTabOrder(tabOrder[i - 1], tabOrder[i]);
}

void CulvertLengthWindow::ConnectHandlers() {
  // The pairs react to a user's click only: clearing the partner box from a handler is no click
  // on it. The fields react to every change of their text, also one written by a computation.
  connect(check_[1], &QCheckBox::clicked, this, &CulvertLengthWindow::Check1_Click);
  connect(check_[2], &QCheckBox::clicked, this, &CulvertLengthWindow::Check2_Click);
  connect(check_[3], &QCheckBox::clicked, this, &CulvertLengthWindow::Check3_Click);
  connect(check_[4], &QCheckBox::clicked, this, &CulvertLengthWindow::Check4_Click);
  connect(option1_[1], &QRadioButton::clicked, this, [this] { Option1_Click(1); });
  connect(option1_[2], &QRadioButton::clicked, this, [this] { Option1_Click(2); });
  connect(text_[9], &QLineEdit::textChanged, this, &CulvertLengthWindow::Text9_Change);
  connect(text_[23], &QLineEdit::textChanged, this, &CulvertLengthWindow::Text23_Change);
  connect(text_[5], &QLineEdit::textChanged, this, &CulvertLengthWindow::Text5_Change);
  text_[5]->installEventFilter(this);
  connect(command_[1], &QPushButton::clicked, this, &CulvertLengthWindow::Command1_Click);
  connect(command_[2], &QPushButton::clicked, this, &CulvertLengthWindow::Command2_Click);
  connect(command_[3], &QPushButton::clicked, this, &CulvertLengthWindow::Command3_Click);
  connect(command_[4], &QPushButton::clicked, this, &CulvertLengthWindow::Command4_Click);
  connect(command_[5], &QPushButton::clicked, this, &CulvertLengthWindow::Command5_Click);
  connect(command_[6], &QPushButton::clicked, this, &CulvertLengthWindow::Command6_Click);
}

bool CulvertLengthWindow::eventFilter(QObject* watched, QEvent* event) {
  // The hint is for a focus that arrives: by mouse, Tab, Shift+Tab or from code. A focus that
  // merely comes back when the window is active again (the hint's own box closing, a switch back
  // from another program, a closed context menu) shows nothing, so the hint never cycles.
  if (watched == text_[5] && event->type() == QEvent::FocusIn) {
    const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
    if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason) Text5_GotFocus();
  }
  return QWidget::eventFilter(watched, event);
}

void CulvertLengthWindow::Form_Load() {
  RunHandler(this, [&] {
    option1_[1]->setChecked(true);
    text_[12]->hide();
    text_[13]->hide();
    // Check1 shows checked, yet no portal type counts as chosen until the user clicks one.
    check_[1]->setChecked(true);
    check_[1]->setEnabled(false);
    check_[2]->setEnabled(false);
    portalAlignment_ = PortalAlignment::None;
    gradientRelation_ = GradientRelation::None;
  });
}

void CulvertLengthWindow::Check1_Click() {
  RunHandler(this, [&] {
    portalAlignment_ = check_[1]->isChecked() ? PortalAlignment::Parallel : PortalAlignment::None;
    check_[2]->setChecked(false);
  });
}

void CulvertLengthWindow::Check2_Click() {
  RunHandler(this, [&] {
    portalAlignment_ = check_[2]->isChecked() ? PortalAlignment::Skewed : PortalAlignment::None;
    check_[1]->setChecked(false);
  });
}

void CulvertLengthWindow::Check3_Click() {
  RunHandler(this, [&] {
    gradientRelation_ =
        check_[3]->isChecked() ? GradientRelation::Consistent : GradientRelation::None;
    check_[4]->setChecked(false);
  });
}

void CulvertLengthWindow::Check4_Click() {
  RunHandler(this, [&] {
    gradientRelation_ =
        check_[4]->isChecked() ? GradientRelation::Opposite : GradientRelation::None;
    check_[3]->setChecked(false);
  });
}

void CulvertLengthWindow::Option1_Click(int index) {
  RunHandler(this, [&] {
    // t and a matter only when the cap stone's outer edge is off the slope line; their labels
    // stay, and hiding keeps the texts for the next time.
    const bool offSlopeLine = index == 2;
    option1_[offSlopeLine ? 2 : 1]->setChecked(true);
    text_[12]->setVisible(offSlopeLine);
    text_[13]->setVisible(offSlopeLine);
  });
}

void CulvertLengthWindow::Text9_Change() {
  RunHandler(this, [&] {
    // A plain text test: "0.0" or " 0" enable the portal types although they read as no skew.
    const QString angle = text_[9]->text();
    const bool skewed = !angle.isEmpty() && angle != QStringLiteral("0");
    check_[1]->setEnabled(skewed);
    check_[2]->setEnabled(skewed);
  });
}

void CulvertLengthWindow::Text23_Change() {
  RunHandler(this, [&] { EnableCommand3ForSuperelevation(); });
}

void CulvertLengthWindow::Text5_Change() {
  RunHandler(this, [&] { EnableCommand3ForSuperelevation(); });
}

void CulvertLengthWindow::EnableCommand3ForSuperelevation() {
  command_[3]->setEnabled(ReadNumber(text_[23]) != 0);
}

void CulvertLengthWindow::Text5_GotFocus() {
  RunHandler(this, [&] { ShowMessage(this, kText5Hint); });
}

void CulvertLengthWindow::Command1_Click() {
  RunHandler(this, [&] {
    const CulvertLengthInputs inputs = ReadCulvertLengthInputs(
        FieldReader(this, kCulvertLengthFields), portalAlignment_, option1_[1]->isChecked());
    const CalcOutcome<CulvertLengthResults> outcome = CulvertLengthCalc(inputs);
    if (const auto* results = std::get_if<CulvertLengthResults>(&outcome)) {
      WriteNumber(text_[10], results->LS);
      WriteNumber(text_[11], results->LX);
    } else {
      ShowMessage(this, ToQString(std::get<CalcMessage>(outcome).text));
      text_[10]->clear();
      text_[11]->clear();
    }
  });
}

void CulvertLengthWindow::Command2_Click() {
  RunHandler(this, [&] {
    // The stations take chainage notation ("K15+038.889"), the width reads as every field.
    const WideningInputs inputs = ReadWideningInputs([this](std::string_view name) {
      return ReadWideningFieldText(
          name, FindInputField(this, kWideningFields, name)->text().toStdString());
    });
    const CalcOutcome<WideningResults> outcome = WideningCalc(inputs);
    if (const auto* results = std::get_if<WideningResults>(&outcome)) {
      WriteNumber(text_[22], results->wideningWidth);
    } else {
      // The full width stands in the field while the designer reads the message.
      WriteNumber(text_[22], inputs.fullWideningWidth);
      ShowMessage(this, ToQString(std::get<CalcMessage>(outcome).text));
    }
  });
}

void CulvertLengthWindow::Command3_Click() {
  RunHandler(this, [&] {
    const SuperelevationInputs inputs =
        ReadSuperelevationInputs(FieldReader(this, kSuperelevationFields), gradientRelation_);
    const CalcOutcome<SuperelevationResults> outcome = SuperelevationAdjust(inputs);
    if (const auto* results = std::get_if<SuperelevationResults>(&outcome)) {
      WriteNumber(text_[1], results->newBS);
      WriteNumber(text_[2], results->newBX);
      WriteNumber(text_[5], results->newHS);
      WriteNumber(text_[14], results->newHX);
      // The adjustment rewrote its own input HS: a second run would raise the high edge again.
      command_[3]->setEnabled(false);
    } else {
      ShowMessage(this, ToQString(std::get<CalcMessage>(outcome).text));
    }
  });
}

void CulvertLengthWindow::Command4_Click() {
  RunHandler(this, [&] { navigator_.Exit(); });
}

void CulvertLengthWindow::Command5_Click() {
  RunHandler(this, [&] { navigator_.Help(); });
}

void CulvertLengthWindow::Command6_Click() {
  RunHandler(this, [&] { navigator_.Next(Step::CulvertLength, Step::WingWall); });
}

}  // namespace velmora
