/*
 * Builds the wing wall step window and runs its handlers. The constructor places the twelve inputs
 * with their labels, the side option pair, the end wall and portal check-box pairs, the three
 * result fields, the buttons and the figure, then fixes the tab order, connects the handlers and
 * applies the default choices. Edits to i0 or the skew angle show or hide the choices that depend
 * on them. "计算" reads every field and choice into WingWallInputs, runs WingWallCalc and writes the
 * three numbers back. The last four methods hand the fields, choice controls and visibility state
 * to the design file and take them back.
 */
#include "wing_wall/window/wing_wall_window.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPushButton>
#include <QRadioButton>

#include <string>
#include <vector>

#include "shell/ui/controls.h"
#include "shell/ui/fault_report.h"
#include "shell/ui/message_box.h"
#include "shell/ui/navigation_row.h"
#include "shell/ui/step_navigator.h"
#include "shell/ui/twips.h"
#include "wing_wall/window/wing_wall_figure.h"
#include "wing_wall/window/wing_wall_icon.h"

namespace velmora {
namespace {

// One input as placed on the window: the name of its text field, the name and caption of its
// label, and the rectangles of both. BuildControls also uses the field name to look up the input's
// default text.
struct FieldPlace {
  const char* control;
  const char* label;
  const char* caption;
  QRect labelRect;
  QRect fieldRect;
};

// The twelve inputs in two rows, each field with its symbol label to its left. "m0=" and "交角="
// stand a little left of their classic places (1440 and 4560): the CJK font's caption would run
// under the field that follows it, and there is no room to the right.
const std::array<FieldPlace, 12> kInputPlaces{{
    {"Text1", "Label1(0)", "a=", Twips(360, 960, 255, 255), Twips(720, 960, 615, 270)},
    {"Text2", "Label1(1)", "m0=", Twips(1380, 960, 315, 255), Twips(1800, 960, 615, 270)},
    {"Text3", "Label1(2)", "H=", Twips(2520, 960, 255, 255), Twips(2760, 960, 615, 270)},
    {"Text4", "Label1(3)", "h=", Twips(3480, 960, 255, 255), Twips(3840, 960, 735, 270)},
    {"Text5", "Label1(4)", "m=", Twips(4680, 960, 255, 255), Twips(5040, 960, 735, 270)},
    {"Text6", "Label1(5)", "八字张角=", Twips(6000, 960, 975, 255), Twips(6960, 960, 615, 270)},
    {"Text7", "Label1(6)", "e=", Twips(360, 1440, 255, 255), Twips(720, 1440, 615, 270)},
    {"Text8", "Label1(7)", "d=", Twips(1440, 1440, 255, 255), Twips(1800, 1440, 615, 270)},
    {"Text9", "Label1(8)", "n=", Twips(2520, 1440, 255, 255), Twips(2760, 1440, 615, 270)},
    {"Text10", "Label2", "i0=", Twips(3480, 1440, 255, 255), Twips(3840, 1440, 735, 270)},
    {"Text11", "Label1(9)", "交角=", Twips(4575, 1440, 480, 255), Twips(5040, 1440, 735, 270)},
    {"Text12", "Label1(10)", "水流扩散角=", Twips(5880, 1440, 1215, 255),
     Twips(6960, 1440, 615, 270)},
}};

// The splay angle field stands out in the grey of a classic scroll bar.
const QColor kSplayFieldBackground(0xd4, 0xd0, 0xc8);

// Which field shows each input of the core.
constexpr std::array<FieldControl, 12> kWingWallControls{{
    {"a", "Text1"},
    {"m0", "Text2"},
    {"H", "Text3"},
    {"h", "Text4"},
    {"m", "Text5"},
    {"splayAngle", "Text6"},
    {"e", "Text7"},
    {"d", "Text8"},
    {"n", "Text9"},
    {"i0", "Text10"},
    {"skewAngle", "Text11"},
    {"flowSpreadAngle", "Text12"},
}};
// Stops the build when MatchesInputs reports that the control table and the core's field list are
// out of step.
static_assert(MatchesInputs(kWingWallControls, kWingWallFields));

}  // namespace

// Load comes last, because it checks options and boxes that BuildControls creates and that the
// check-box pairs must already be bound to.
WingWallWindow::WingWallWindow(StepNavigator& navigator, QWidget* parent)
    : QWidget(parent), navigator_(navigator) {
  ConfigureStepWindow(this, QStringLiteral("qlfrm1"), QStringLiteral("涵洞八字翼墙计算"), 8295,
                      8655);
  setWindowIcon(PaintWingWallIcon());
  BuildControls();
  SetTabOrder();
  ConnectHandlers();
  Load();
}

void WingWallWindow::BuildControls() {
  // Labels first, so that a caption reaching under its field stays behind it.
  for (const FieldPlace& place : kInputPlaces) {
    // FitCaption is applied to each caption, so a wide CJK caption such as "水流扩散角=" gets the same
    // treatment as a one-letter one.
    FitCaption(AddLabel(this, QString::fromLatin1(place.label), place.labelRect,
                        QString::fromUtf8(place.caption)));
  }
  FitCaption(AddLabel(this, QStringLiteral("Label3(0)"), Twips(2520, 3120, 1455, 255),
                      QStringLiteral("一个墙身体积：")));
  FitCaption(AddLabel(this, QStringLiteral("Label3(2)"), Twips(2400, 3480, 1455, 255),
                      QStringLiteral("一个墙基础体积：")));
  FitCaption(AddLabel(this, QStringLiteral("Label3(1)"), Twips(2160, 3840, 1695, 255),
                      QStringLiteral("一个翼墙顶面面积：")));

  // inputs_ follows kInputPlaces, Text1 to Text12. Each field starts with the core's default for
  // its control name, or with an empty text when InputDefaultText finds none.
  for (std::size_t i = 0; i < kInputPlaces.size(); ++i) {
    const FieldPlace& place = kInputPlaces[i];
    inputs_[i] = AddTextField(
        this, QString::fromLatin1(place.control), place.fieldRect,
        InputDefaultText(kWingWallControls, kWingWallFields, place.control).value_or(QString()));
  }
  // The colour is set on the field's own palette, so only the splay angle field is changed.
  QLineEdit* splay = FieldFor("splayAngle");
  QPalette palette = splay->palette();
  palette.setColor(QPalette::Base, kSplayFieldBackground);
  splay->setPalette(palette);

  forwardWingOption_ = FitCaption(AddOptionButton(
      this, QStringLiteral("Option1(1)"), Twips(1680, 1920, 1095, 180), QStringLiteral("正翼墙")));
  reverseWingOption_ = FitCaption(AddOptionButton(
      this, QStringLiteral("Option1(2)"), Twips(4680, 1920, 1095, 180), QStringLiteral("反翼墙")));
  // One exclusive group, so that selecting either clears the other also while both are hidden.
  sideGroup_ = new QButtonGroup(this);
  sideGroup_->addButton(forwardWingOption_, 1);
  sideGroup_->addButton(reverseWingOption_, 2);

  steppedEndWallBox_ = FitCaption(AddCheckBox(
      this, QStringLiteral("Check1"), Twips(1680, 2280, 1335, 255), QStringLiteral("台阶式端墙")));
  slopedEndWallBox_ = FitCaption(AddCheckBox(
      this, QStringLiteral("Check2"), Twips(4680, 2280, 1575, 180), QStringLiteral("斜坡式端墙")));
  squarePortalBox_ = FitCaption(AddCheckBox(
      this, QStringLiteral("Check3"), Twips(1680, 2760, 1455, 180), QStringLiteral("洞口正做")));
  skewedPortalBox_ = FitCaption(AddCheckBox(
      this, QStringLiteral("Check4"), Twips(4680, 2760, 1095, 180), QStringLiteral("洞口斜做")));

  // The result fields start at "0" until the first calculation writes to them.
  wallBodyVolumeResult_ = AddTextField(this, QStringLiteral("Text13"), Twips(3960, 3120, 855, 270),
                                       QStringLiteral("0"));
  foundationVolumeResult_ = AddTextField(this, QStringLiteral("Text14"),
                                         Twips(3960, 3480, 855, 270), QStringLiteral("0"));
  topFaceAreaResult_ = AddTextField(this, QStringLiteral("Text15"), Twips(3960, 3840, 855, 270),
                                    QStringLiteral("0"));

  calculateButton_ = AddButton(this, QStringLiteral("Command1"), Twips(480, 4200, 1335, 375),
                               QStringLiteral("计算"));
  helpButton_ = AddButton(this, QStringLiteral("Command3"), Twips(2040, 4200, 1095, 375),
                          QStringLiteral("帮助"));
  previousButton_ = AddButton(this, QStringLiteral("Command2"), Twips(3600, 4200, 1215, 375),
                              QStringLiteral("上一步"));
  nextButton_ = AddButton(this, QStringLiteral("Command5"), Twips(5040, 4200, 1215, 375),
                          QStringLiteral("下一步"));
  exitButton_ = AddButton(this, QStringLiteral("Command4"), Twips(6600, 4200, 1215, 375),
                          QStringLiteral("退出"));

  // The figure sits below the button row and spans the window's width.
  figure_ = new WingWallFigure(this);
  figure_->setGeometry(Twips(0, 4680, 8415, 3735));
}

void WingWallWindow::SetTabOrder() {
  // The tab chain does not follow the layout. It starts with the command buttons except "下一步",
  // then runs through the twelve inputs and mixes the choices with the result fields. The figure
  // follows, and "下一步" comes last.
  std::vector<QWidget*> order{calculateButton_, previousButton_, helpButton_, exitButton_};
  order.insert(order.end(), inputs_.begin(), inputs_.end());
  order.insert(order.end(),
               {forwardWingOption_, reverseWingOption_, steppedEndWallBox_, slopedEndWallBox_,
                wallBodyVolumeResult_, foundationVolumeResult_, topFaceAreaResult_,
                squarePortalBox_, skewedPortalBox_, figure_, nextButton_});
  // Each call links one widget to the next, so Tab visits the widgets exactly in the order of the
  // vector.
  for (std::size_t i = 1; i < order.size(); ++i) QWidget::setTabOrder(order[i - 1], order[i]);
}

void WingWallWindow::ConnectHandlers() {
  connect(calculateButton_, &QPushButton::clicked, this, [this] { Calculate(); });
  // The help, previous, next and exit buttons are wired to the navigator for this step.
  ConnectNavigationRow(
      this, navigator_, Step::WingWall,
      {.help = helpButton_, .previous = previousButton_, .next = nextButton_, .exit = exitButton_});

  // Only a click moves a pair's state; unchecking the partner from code is part of that click.
  endWallTypeBoxes_.Bind(this, steppedEndWallBox_, EndWallType::Stepped, slopedEndWallBox_,
                         EndWallType::Sloped);
  portalTypeBoxes_.Bind(this, squarePortalBox_, PortalType::Square, skewedPortalBox_,
                        PortalType::Skewed);

  // The default texts were set in BuildControls before these connections, so neither visibility
  // handler runs until the user edits i0 or the skew angle.
  connect(FieldFor("i0"), &QLineEdit::textChanged, this, [this] { ShowPortalTypesForGradient(); });
  connect(FieldFor("skewAngle"), &QLineEdit::textChanged, this,
          [this] { ShowSkewChoicesForSkew(); });
}

void WingWallWindow::Load() {
  // The side option is picked from kDefaultWingWallSide. Any value other than Reverse, including
  // the current Forward, checks the forward option.
  RunHandler(this, [&] {
    (kDefaultWingWallSide == WingWallSide::Reverse ? reverseWingOption_ : forwardWingOption_)
        ->setChecked(true);
    endWallTypeBoxes_.Choose(kDefaultEndWallType);
    portalTypeBoxes_.Choose(kDefaultPortalType);
  });
}

void WingWallWindow::ShowPortalTypesForGradient() {
  RunHandler(this, [&] {
    // With no gradient both portal kinds give the same wall, so the choice is put away.
    const bool sloping = ReadNumber(FieldFor("i0")) != 0;
    // Both portal boxes switch together. For example, i0 = 0.03 shows them and i0 = 0 hides them.
    squarePortalBox_->setVisible(sloping);
    skewedPortalBox_->setVisible(sloping);
  });
}

void WingWallWindow::ShowSkewChoicesForSkew() {
  RunHandler(this, [&] {
    // A square crossing uses the splay angle alone: side, end wall and flow spread do not apply.
    const bool skewed = ReadNumber(FieldFor("skewAngle")) != 0;
    // All five controls get the same visibility. This is why snapshotChoices can record the whole
    // group through forwardWingOption_ alone.
    forwardWingOption_->setVisible(skewed);
    reverseWingOption_->setVisible(skewed);
    steppedEndWallBox_->setVisible(skewed);
    slopedEndWallBox_->setVisible(skewed);
    FieldFor("flowSpreadAngle")->setVisible(skewed);
  });
}

void WingWallWindow::Calculate() {
  RunHandler(this, [&] {
    // The side is Forward whenever the reverse option is unchecked, even while both options are
    // hidden.
    const WingWallSide side =
        reverseWingOption_->isChecked() ? WingWallSide::Reverse : WingWallSide::Forward;
    // The end wall and portal types come from the check-box pairs whether or not those boxes are
    // visible.
    const WingWallInputs inputs =
        ReadWingWallInputs(FieldReader(this, kWingWallControls), side, endWallType(), portalType());
    const WingWallResults results = WingWallCalc(inputs);
    WriteNumber(wallBodyVolumeResult_, results.wallBodyVolume);
    WriteNumber(foundationVolumeResult_, results.foundationVolume);
    WriteNumber(topFaceAreaResult_, results.topFaceArea);

    const std::string_view message = WingWallMessage(results.missingChoice);
    if (!message.empty()) {
      // The numbers stay on view behind the message, then go: without the choice they are no
      // answer.
      ShowMessage(this, ToQString(message));
      // After a missing choice, the result fields are left empty rather than "0".
      SetFieldText(wallBodyVolumeResult_, {});
      SetFieldText(foundationVolumeResult_, {});
      SetFieldText(topFaceAreaResult_, {});
    }
  });
}

// Looks the field up by its core input name through kWingWallControls. Every name passed in this
// file appears in that table.
QLineEdit* WingWallWindow::FieldFor(std::string_view name) const {
  return FindInputField(this, kWingWallControls, name);
}

// Gives fifteen pairs: the twelve inputs under their core names, then the three results under the
// names of their WingWallResults members.
std::vector<std::pair<QString, QLineEdit*>> WingWallWindow::designFields() const {
  std::vector<std::pair<QString, QLineEdit*>> fields;
  for (const FieldControl& control : kWingWallControls)
    fields.emplace_back(ToQString(control.name), FieldFor(control.name));
  fields.emplace_back(QStringLiteral("wallBodyVolume"), wallBodyVolumeResult_);
  fields.emplace_back(QStringLiteral("foundationVolume"), foundationVolumeResult_);
  fields.emplace_back(QStringLiteral("topFaceArea"), topFaceAreaResult_);
  return fields;
}

std::vector<QAbstractButton*> WingWallWindow::choiceControls() const {
  return {forwardWingOption_, reverseWingOption_, steppedEndWallBox_,
          slopedEndWallBox_,  squarePortalBox_,   skewedPortalBox_};
}

// The side is stored as the integer value of WingWallSide: 0 for forward, 1 for reverse.
void WingWallWindow::snapshotChoices(StepValues& values) const {
  values.choices.insert(QStringLiteral("wingWallSide"),
                        static_cast<int>(reverseWingOption_->isChecked() ? WingWallSide::Reverse
                                                                         : WingWallSide::Forward));
  values.choices.insert(QStringLiteral("endWallType"), static_cast<int>(endWallType()));
  values.choices.insert(QStringLiteral("portalType"), static_cast<int>(portalType()));
  // isVisibleTo(this) reports what the handlers set, even when the window itself is not shown.
  values.flags.insert(QStringLiteral("portalTypeShown"), squarePortalBox_->isVisibleTo(this));
  values.flags.insert(QStringLiteral("skewOptionsShown"), forwardWingOption_->isVisibleTo(this));
}

// The side, end wall and portal choices are restored before the visibility flags, because hiding a
// control does not change its checked state.
void WingWallWindow::restoreChoices(const StepValues& values) {
  const auto side = static_cast<WingWallSide>(values.choices.value(QStringLiteral("wingWallSide")));
  (side == WingWallSide::Reverse ? reverseWingOption_ : forwardWingOption_)->setChecked(true);
  endWallTypeBoxes_.Choose(
      static_cast<EndWallType>(values.choices.value(QStringLiteral("endWallType"))));
  portalTypeBoxes_.Choose(
      static_cast<PortalType>(values.choices.value(QStringLiteral("portalType"))));
  // Kept rather than read from i0 and the skew angle: a text that does not read as a number
  // left them as they were.
  const bool portalTypeShown = values.flags.value(QStringLiteral("portalTypeShown"));
  squarePortalBox_->setVisible(portalTypeShown);
  skewedPortalBox_->setVisible(portalTypeShown);
  const bool skewOptionsShown = values.flags.value(QStringLiteral("skewOptionsShown"));
  for (QWidget* control :
       std::initializer_list<QWidget*>{forwardWingOption_, reverseWingOption_, steppedEndWallBox_,
                                       slopedEndWallBox_, FieldFor("flowSpreadAngle")}) {
    control->setVisible(skewOptionsShown);
  }
}

}  // namespace velmora
