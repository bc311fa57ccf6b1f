/*
 * Builds the cone slope step window from fixed tables of places and captions, then wires it. The
 * constructor's order matters: BuildControls creates every widget, SetTabOrder and ConnectHandlers
 * use the pointers and names it leaves behind, and the default grade change mode is applied last,
 * once the lower stage fields exist. Input fields are created from kConeSlopeControls and found
 * again by core input name through FieldFor. Calculate reads them with the grade change flag, runs
 * ConeSlopeCalc and writes its four results into their fields. The flag is also saved to and
 * restored from a design file.
 */
#include "cone_slope/window/cone_slope_window.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <algorithm>
#include <string>
#include <vector>

#include "cone_slope/window/cone_slope_figure.h"
#include "cone_slope/window/cone_slope_icon.h"
#include "shell/ui/controls.h"
#include "shell/ui/fault_report.h"
#include "shell/ui/navigation_row.h"
#include "shell/ui/step_navigator.h"
#include "shell/ui/twips.h"

namespace velmora {
namespace {

struct FieldPlace {
  const char* control;
  QRect rect;
};

// Where each in field stands, by control name.
const std::array<FieldPlace, 11> kInputPlaces{{
    {"Text1", Twips(600, 240, 615, 270)},
    {"Text2", Twips(1680, 240, 615, 270)},
    {"Text3", Twips(2760, 240, 615, 270)},
    {"Text4", Twips(3840, 240, 615, 270)},
    {"Text5", Twips(4920, 240, 735, 270)},
    {"Text6", Twips(6120, 240, 615, 270)},
    {"Text7", Twips(7080, 240, 615, 270)},
    {"Text12", Twips(600, 600, 615, 270)},
    {"Text13", Twips(1680, 600, 615, 270)},
    {"Text14", Twips(3840, 600, 615, 270)},
    {"Text15", Twips(2760, 600, 615, 270)},
}};

struct LabelPlace {
  const char* name;
  const char* caption;
  QRect rect;
};

// "m=" and "m1=" stand left of their classic places (360 and 240): in the CJK font the captions
// would run under their fields, and there is free room on the window's left.
const std::array<LabelPlace, 15> kLabelPlaces{{
    {"Label1(0)", "m=", Twips(285, 240, 330, 255)},
    {"Label1(1)", "n=", Twips(1320, 240, 255, 255)},
    {"Label1(2)", "t=", Twips(2400, 240, 255, 255)},
    {"Label1(3)", "H=", Twips(3480, 240, 255, 255)},
    {"Label1(4)", "e=", Twips(4680, 240, 255, 255)},
    {"Label1(5)", "b0=", Twips(5760, 240, 255, 255)},
    {"Label1(6)", "d=", Twips(6840, 240, 255, 255)},
    {"Label1(7)", "m1=", Twips(195, 600, 300, 255)},
    {"Label1(8)", "n1=", Twips(1320, 600, 255, 255)},
    {"Label1(9)", "H1=", Twips(3480, 600, 255, 255)},
    {"Label1(10)", "交角", Twips(2400, 600, 375, 255)},
    {"Label2(0)", "锥坡填土体积", Twips(1200, 1320, 1215, 255)},
    {"Label2(1)", "锥坡片石护坡体积", Twips(1080, 1680, 1575, 255)},
    {"Label2(2)", "锥坡基础体积", Twips(1200, 2040, 1215, 255)},
    {"Label2(3)", "锥坡表面积", Twips(1320, 2400, 1215, 255)},
}};

// fillVolume, pitchingVolume, foundationVolume, surfaceArea.
const std::array<FieldPlace, 4> kResultPlaces{{
    {"Text8", Twips(2760, 1320, 855, 270)},
    {"Text9", Twips(2760, 1680, 855, 270)},
    {"Text10", Twips(2760, 2040, 855, 270)},
    {"Text11", Twips(2760, 2400, 855, 270)},
}};

// Which field shows each input of the core.
constexpr std::array<FieldControl, 11> kConeSlopeControls{{
    {"m", "Text1"},
    {"n", "Text2"},
    {"t", "Text3"},
    {"H", "Text4"},
    {"e", "Text5"},
    {"b0", "Text6"},
    {"d", "Text7"},
    {"skewAngle", "Text15"},
    {"m1", "Text12"},
    {"n1", "Text13"},
    {"H1", "Text14"},
}};
// Checks at compile time that the field table agrees with the core's kConeSlopeFields, so a table
// that drifts from the core's inputs stops the build.
static_assert(MatchesInputs(kConeSlopeControls, kConeSlopeFields));

// The lower stage of a two-stage slope.
constexpr std::array<std::string_view, 3> kLowerStage{"m1", "n1", "H1"};

}  // namespace

ConeSlopeWindow::ConeSlopeWindow(StepNavigator& navigator, QWidget* parent)
    : QWidget(parent), navigator_(navigator) {
  ConfigureStepWindow(this, QStringLiteral("qlfrm3"), QStringLiteral("锥坡工程量计算"), 8550, 8655);
  setWindowIcon(PaintConeSlopeIcon());
  BuildControls();
  SetTabOrder();
  ConnectHandlers();
  // Form_Load
  RunHandler(this, [&] { SetGradeChange(kDefaultHasGradeChange); });
}

// Labels come first, then the inputs, the results, the buttons and the figure; the figure is
// created last and placed below the buttons.
void ConeSlopeWindow::BuildControls() {
  for (const LabelPlace& place : kLabelPlaces) {
    FitCaption(AddLabel(this, QString::fromLatin1(place.name), place.rect,
                        QString::fromUtf8(place.caption)));
  }
  // Every control name in kConeSlopeControls needs an entry in kInputPlaces, because the lookup's
  // result is used without a check. inputs_ is filled in the table's order, which the header
  // states is the order of kConeSlopeFields.
  for (std::size_t i = 0; i < kConeSlopeControls.size(); ++i) {
    const FieldControl& field = kConeSlopeControls[i];
    const auto place =
        std::find_if(kInputPlaces.begin(), kInputPlaces.end(),
                     [&](const FieldPlace& p) { return field.control == p.control; });
    // Each field starts with the default text that kConeSlopeFields gives for its core input name.
    inputs_[i] = AddTextField(this, ToQString(field.control), place->rect,
                              ToQString(DefaultTextOf(kConeSlopeFields, field.name)));
  }
  // results[0] to results[3] follow kResultPlaces, Text8 to Text11, and the four assignments below
  // rely on that order. Every result field starts at "0".
  std::array<QLineEdit*, kResultPlaces.size()> results{};
  for (std::size_t i = 0; i < kResultPlaces.size(); ++i) {
    results[i] = AddTextField(this, QString::fromLatin1(kResultPlaces[i].control),
                              kResultPlaces[i].rect, QStringLiteral("0"));
  }
  fillVolumeResult_ = results[0];
  pitchingVolumeResult_ = results[1];
  foundationVolumeResult_ = results[2];
  surfaceAreaResult_ = results[3];

  gradeChangeButton_ = AddButton(this, QStringLiteral("Command6"), Twips(5160, 600, 1215, 345),
                                 QStringLiteral("有变坡点"));
  singleSlopeButton_ = AddButton(this, QStringLiteral("Command7"), Twips(6480, 600, 1095, 375),
                                 QStringLiteral("无变坡点"));
  calculateButton_ = AddButton(this, QStringLiteral("Command1"), Twips(1080, 3120, 975, 375),
                               QStringLiteral("计算"));
  helpButton_ = AddButton(this, QStringLiteral("Command2"), Twips(2400, 3120, 975, 375),
                          QStringLiteral("帮助"));
  previousButton_ = AddButton(this, QStringLiteral("Command3"), Twips(3840, 3120, 975, 375),
                              QStringLiteral("上一步"));
  nextButton_ = AddButton(this, QStringLiteral("Command4"), Twips(5160, 3120, 975, 375),
                          QStringLiteral("下一步"));
  exitButton_ = AddButton(this, QStringLiteral("Command5"), Twips(6480, 3120, 1095, 375),
                          QStringLiteral("退出"));

  figure_ = new ConeSlopeFigure(this);
  figure_->setGeometry(Twips(120, 3720, 8295, 4815));
}

// The order runs through the figure and the bottom button row first; the fields and the mode
// buttons come after them.
void ConeSlopeWindow::SetTabOrder() {
  std::vector<QWidget*> order{figure_,         calculateButton_, helpButton_,
                              previousButton_, nextButton_,      exitButton_};
  // Text1 … Text14 in number order: the in fields up to Text7, the results, the lower stage.
  for (const char* name : {"Text1", "Text2", "Text3", "Text4", "Text5", "Text6", "Text7"}) {
    // Text1 to Text7 are found by the names they were created with, rather than through the table,
    // so that the tab order follows the control numbers.
    order.push_back(findChild<QLineEdit*>(QString::fromLatin1(name)));
  }
  order.insert(order.end(), {fillVolumeResult_, pitchingVolumeResult_, foundationVolumeResult_,
                             surfaceAreaResult_});
  // kLowerStage gives m1, n1 and H1, which are Text12, Text13 and Text14; skewAngle (Text15) comes
  // last, after the two mode buttons.
  for (std::string_view name : kLowerStage) order.push_back(FieldFor(name));
  order.insert(order.end(), {gradeChangeButton_, singleSlopeButton_, FieldFor("skewAngle")});
  // Each call puts order[i] right after order[i - 1]. With 23 widgets this makes 22 calls,
  // chaining one cycle.
  for (std::size_t i = 1; i < order.size(); ++i) QWidget::setTabOrder(order[i - 1], order[i]);
}

// The calculate slot calls Calculate directly, because Calculate wraps its own body in RunHandler;
// the mode buttons wrap SetGradeChange here instead.
void ConeSlopeWindow::ConnectHandlers() {
  connect(calculateButton_, &QPushButton::clicked, this, [this] { Calculate(); });
  // "下一步" on the last step has nowhere further to go; the button stays for the row's sake.
  ConnectNavigationRow(
      this, navigator_, Step::ConeSlope,
      {.help = helpButton_, .previous = previousButton_, .next = nextButton_, .exit = exitButton_});
  connect(gradeChangeButton_, &QPushButton::clicked, this,
          [this] { RunHandler(this, [&] { SetGradeChange(true); }); });
  connect(singleSlopeButton_, &QPushButton::clicked, this,
          [this] { RunHandler(this, [&] { SetGradeChange(false); }); });
}

// Only a bare Esc is taken; with Shift or Ctrl held, or for any other key, the event goes to
// QWidget. click() emits clicked, so the same slot runs as for a mouse press.
void ConeSlopeWindow::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
    singleSlopeButton_->click();
    event->accept();
    return;
  }
  QWidget::keyPressEvent(event);
}

// Hiding a field leaves its text in place, so switching back to two stages shows the earlier lower
// stage values again.
void ConeSlopeWindow::SetGradeChange(bool hasGradeChange) {
  // Only the fields come and go; their labels stay, and hidden fields keep their text.
  for (std::string_view name : kLowerStage) FieldFor(name)->setVisible(hasGradeChange);
  hasGradeChange_ = hasGradeChange;
}

// Reading, calculating and writing all run in one RunHandler call. No result field is touched
// until both reading and ConeSlopeCalc have returned, and then they are written in Text8 to Text11
// order.
void ConeSlopeWindow::Calculate() {
  RunHandler(this, [&] {
    const ConeSlopeInputs inputs =
        ReadConeSlopeInputs(FieldReader(this, kConeSlopeControls), hasGradeChange_);
    const ConeSlopeResults results = ConeSlopeCalc(inputs);
    WriteNumber(fillVolumeResult_, results.fillVolume);
    WriteNumber(pitchingVolumeResult_, results.pitchingVolume);
    WriteNumber(foundationVolumeResult_, results.foundationVolume);
    WriteNumber(surfaceAreaResult_, results.surfaceArea);
  });
}

// Maps a core input name, such as "m1", to its field through kConeSlopeControls.
QLineEdit* ConeSlopeWindow::FieldFor(std::string_view name) const {
  return FindInputField(this, kConeSlopeControls, name);
}

// Gives 15 pairs: the 11 inputs under their core names, then the four results under the names of
// the ConeSlopeResults members.
std::vector<std::pair<QString, QLineEdit*>> ConeSlopeWindow::designFields() const {
  std::vector<std::pair<QString, QLineEdit*>> fields;
  for (const FieldControl& control : kConeSlopeControls)
    fields.emplace_back(ToQString(control.name), FieldFor(control.name));
  fields.emplace_back(QStringLiteral("fillVolume"), fillVolumeResult_);
  fields.emplace_back(QStringLiteral("pitchingVolume"), pitchingVolumeResult_);
  fields.emplace_back(QStringLiteral("foundationVolume"), foundationVolumeResult_);
  fields.emplace_back(QStringLiteral("surfaceArea"), surfaceAreaResult_);
  return fields;
}

std::vector<QAbstractButton*> ConeSlopeWindow::choiceControls() const {
  return {gradeChangeButton_, singleSlopeButton_};
}

// The flag is stored as 1 or 0 under "hasGradeChange", the key restoreChoices reads.
void ConeSlopeWindow::snapshotChoices(StepValues& values) const {
  values.choices.insert(QStringLiteral("hasGradeChange"), hasGradeChange_ ? 1 : 0);
}

// Any nonzero stored value restores the two-stage mode and shows the lower stage fields.
void ConeSlopeWindow::restoreChoices(const StepValues& values) {
  SetGradeChange(values.choices.value(QStringLiteral("hasGradeChange")) != 0);
}

}  // namespace velmora
