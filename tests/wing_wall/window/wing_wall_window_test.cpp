// The wing wall window: its controls, the two check box pairs, the live visibility of the skew and
// portal choices, "计算" with its messages and faults, and the navigation buttons.

#include <QApplication>
#include <QCheckBox>
#include <QEvent>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>

#include <map>
#include <string>
#include <vector>

#include "shell/ui/fault_report.h"
#include "shell/ui/step_navigator.h"
#include "shell/ui/twips.h"
#include "support/gui_test.h"
#include "support/window_checks.h"
#include "wing_wall/core/wing_wall_calc.h"
#include "wing_wall/window/wing_wall_window.h"

namespace velmora {
namespace {

using testing::NumberText;

// The inputs of the window as it opens, with the given choices.
WingWallInputs DefaultInputs(WingWallSide side, EndWallType endWall, PortalType portal) {
  // Default-constructed, then set field by field in the order of the window's fields Text1 to
  // Text12. The values therefore match what those fields show when the window opens, and
  // Expected() turns them into the texts a calculation should write.
  WingWallInputs in;
  in.a = 0.4;
  in.m0 = 1.5;
  in.H = 4;
  in.h = 0.4;
  in.m = 1.5;
  in.splayAngle = 30;
  in.e = 0.1;
  in.d = 0.4;
  in.n = 5;
  in.i0 = 0.03;
  in.skewAngle = 50;
  in.flowSpreadAngle = 10;
  in.wingWallSide = side;
  in.endWallType = endWall;
  in.portalType = portal;
  return in;
}

// Notes the result fields' texts at the moment a message box appears, that is while the box
// stands in front of them.
class ResultsBehindBox : public QObject {
public:
  // Installs itself on the whole application, so it sees the Show event of any message box the
  // window creates. The watched fields must outlive this object.
  explicit ResultsBehindBox(std::vector<QLineEdit*> fields) : fields_(std::move(fields)) {
    qApp->installEventFilter(this);
  }
  // Removing the filter on destruction keeps later tests from recording into a destroyed object.
  ~ResultsBehindBox() override { qApp->removeEventFilter(this); }

  const std::vector<QStringList>& seen() const { return seen_; }

protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    // Only Show events of a QMessageBox count, so the texts read here are exactly the ones the box
    // stands in front of.
    if (event->type() == QEvent::Show && qobject_cast<QMessageBox*>(watched) != nullptr) {
      QStringList texts;
      for (const QLineEdit* field : fields_) texts << field->text();
      seen_.push_back(texts);
    }
    // Passes the event on unchanged, so the box still appears and is handled as usual.
    return QObject::eventFilter(watched, event);
  }

private:
  std::vector<QLineEdit*> fields_;
  std::vector<QStringList> seen_;
};

class WingWallWindowTest : public testing::GuiTest {
protected:
  WingWallWindowTest()
      : navigator_(StepNavigator::Factories{
            [](StepNavigator&) -> QWidget* { return StandIn("qlfrm"); },
            [](StepNavigator& n) -> QWidget* { return new WingWallWindow(n); },
            [](StepNavigator&) -> QWidget* { return StandIn("qlfrm3"); },
            [](StepNavigator&) -> QWidget* { return StandIn("frmAbout"); },
        }) {
    // The cast relies on the wing wall step being served by the second factory.
    window_ = static_cast<WingWallWindow*>(navigator_.Present(Step::WingWall));
  }

  // Controls are looked up by their object names, so a renamed control breaks every lookup here.
  QLineEdit* Field(const char* name) const {
    return Find<QLineEdit>(window_, QString::fromLatin1(name));
  }
  QCheckBox* Box(const char* name) const {
    return Find<QCheckBox>(window_, QString::fromLatin1(name));
  }
  QAbstractButton* Button(const char* name) const {
    return Find<QAbstractButton>(window_, QString::fromLatin1(name));
  }
  // isVisibleTo asks whether the control would be visible if the window were. Hiding done by the
  // window's own logic is thus detected even when nothing is on screen.
  bool Shown(const char* name) const {
    return Find<QWidget>(window_, QString::fromLatin1(name))->isVisibleTo(window_);
  }
  void Click(const char* name) const { Button(name)->click(); }
  void Calculate() const { Click("Command1"); }

  QStringList Results() const {
    return {Field("Text13")->text(), Field("Text14")->text(), Field("Text15")->text()};
  }
  // Expected texts come from WingWallCalc itself with the same number formatting. These tests
  // therefore check how fields are wired to inputs and leave the digits to the core tests.
  static QStringList Expected(const WingWallInputs& in) {
    const WingWallResults r = WingWallCalc(in);
    return {NumberText(r.wallBodyVolume), NumberText(r.foundationVolume),
            NumberText(r.topFaceArea)};
  }
  std::vector<QLineEdit*> ResultFields() const {
    return {Field("Text13"), Field("Text14"), Field("Text15")};
  }

  StepNavigator navigator_;
  WingWallWindow* window_ = nullptr;
};

TEST_F(WingWallWindowTest, WindowHasItsNameCaptionSizeAndFrame) {
  // Object name, caption, size in twips and title bar buttons: minimize and close, but no
  // maximize.
  EXPECT_EQ(window_->objectName(), "qlfrm1");
  EXPECT_EQ(window_->windowTitle(), "涵洞八字翼墙计算");
  EXPECT_EQ(window_->size(), TwipsSize(8295, 8655));
  EXPECT_TRUE(window_->windowFlags() & Qt::WindowMinimizeButtonHint);
  EXPECT_TRUE(window_->windowFlags() & Qt::WindowCloseButtonHint);
  EXPECT_FALSE(window_->windowFlags() & Qt::WindowMaximizeButtonHint);
  // The icon must offer both the 32- and 16-pixel images.
  const QList<QSize> sizes = window_->windowIcon().availableSizes();
  EXPECT_TRUE(sizes.contains(QSize(32, 32)));
  EXPECT_TRUE(sizes.contains(QSize(16, 16)));
}

TEST_F(WingWallWindowTest, SplayAngleFieldAloneHasTheScrollBarGrey) {
  // Text6 alone carries this background colour; the loop samples other input and result fields to
  // make sure it did not spread.
  EXPECT_EQ(Field("Text6")->palette().color(QPalette::Base), QColor(0xd4, 0xd0, 0xc8));
  for (const char* other : {"Text1", "Text5", "Text7", "Text12", "Text13"}) {
    EXPECT_NE(Field(other)->palette().color(QPalette::Base), QColor(0xd4, 0xd0, 0xc8)) << other;
  }
}

// Fields and buttons stand exactly at their place; a caption may grow to fit its text, keeping
// its left edge and its row.
TEST_F(WingWallWindowTest, EveryControlStandsAtItsPlaceWithItsText) {
  // Each row gives a control's object name, its text, then left, top, width and height in twips;
  // all must match exactly.
  const testing::Place exact[] = {
      {"Text1", "0.4", 720, 960, 615, 270},
      {"Text2", "1.5", 1800, 960, 615, 270},
      {"Text3", "4", 2760, 960, 615, 270},
      {"Text4", "0.4", 3840, 960, 735, 270},
      {"Text5", "1.5", 5040, 960, 735, 270},
      {"Text6", "30", 6960, 960, 615, 270},
      {"Text7", "0.1", 720, 1440, 615, 270},
      {"Text8", "0.4", 1800, 1440, 615, 270},
      {"Text9", "5", 2760, 1440, 615, 270},
      {"Text10", "0.03", 3840, 1440, 735, 270},
      {"Text11", "50", 5040, 1440, 735, 270},
      {"Text12", "10", 6960, 1440, 615, 270},
      {"Text13", "0", 3960, 3120, 855, 270},
      {"Text14", "0", 3960, 3480, 855, 270},
      {"Text15", "0", 3960, 3840, 855, 270},
      {"Command1", "计算", 480, 4200, 1335, 375},
      {"Command3", "帮助", 2040, 4200, 1095, 375},
      {"Command2", "上一步", 3600, 4200, 1215, 375},
      {"Command5", "下一步", 5040, 4200, 1215, 375},
      {"Command4", "退出", 6600, 4200, 1215, 375},
      {"OLE1", "", 0, 4680, 8415, 3735},
  };
  // ExpectExactPlaces checks position and size exactly. ExpectCaptionPlaces below lets a caption
  // widen while keeping its left edge and row.
  testing::ExpectExactPlaces(window_, exact);

  const testing::Place captioned[] = {
      {"Label1(0)", "a=", 360, 960, 255, 255},
      {"Label1(1)", "m0=", 1380, 960, 315, 255},  // moved left, clear of Text2
      {"Label1(2)", "H=", 2520, 960, 255, 255},
      {"Label1(3)", "h=", 3480, 960, 255, 255},
      {"Label1(4)", "m=", 4680, 960, 255, 255},
      {"Label1(5)", "八字张角=", 6000, 960, 975, 255},
      {"Label1(6)", "e=", 360, 1440, 255, 255},
      {"Label1(7)", "d=", 1440, 1440, 255, 255},
      {"Label1(8)", "n=", 2520, 1440, 255, 255},
      {"Label2", "i0=", 3480, 1440, 255, 255},
      {"Label1(9)", "交角=", 4575, 1440, 480, 255},  // clear of Text10
      {"Label1(10)", "水流扩散角=", 5880, 1440, 1215, 255},
      {"Label3(0)", "一个墙身体积：", 2520, 3120, 1455, 255},
      {"Label3(2)", "一个墙基础体积：", 2400, 3480, 1455, 255},
      {"Label3(1)", "一个翼墙顶面面积：", 2160, 3840, 1695, 255},
      {"Option1(1)", "正翼墙", 1680, 1920, 1095, 180},
      {"Option1(2)", "反翼墙", 4680, 1920, 1095, 180},
      {"Check1", "台阶式端墙", 1680, 2280, 1335, 255},
      {"Check2", "斜坡式端墙", 4680, 2280, 1575, 180},
      {"Check3", "洞口正做", 1680, 2760, 1455, 180},
      {"Check4", "洞口斜做", 4680, 2760, 1095, 180},
  };
  testing::ExpectCaptionPlaces(window_, captioned);
}

TEST_F(WingWallWindowTest, TabMovesThroughTheControlsInTheirOrder) {
  // The buttons come before the input fields, the result fields sit between the end wall and
  // portal boxes, and Command5 is last. FocusChainOrder walks the tab chain and returns the order
  // it found.
  const QStringList expected{
      "Command1", "Command2", "Command3",   "Command4",   "Text1",  "Text2",   "Text3",
      "Text4",    "Text5",    "Text6",      "Text7",      "Text8",  "Text9",   "Text10",
      "Text11",   "Text12",   "Option1(1)", "Option1(2)", "Check1", "Check2",  "Text13",
      "Text14",   "Text15",   "Check3",     "Check4",     "OLE1",   "Command5"};
  EXPECT_EQ(testing::FocusChainOrder(window_, expected), expected);
}

TEST_F(WingWallWindowTest, OpensForwardSteppedAndSquareWithEverythingShown) {
  // The window opens on the forward side with a stepped end wall and square portal. All choices
  // and Text12 are shown, since the default skew 50 and gradient 0.03 are both nonzero.
  EXPECT_TRUE(Button("Option1(1)")->isChecked());
  EXPECT_FALSE(Button("Option1(2)")->isChecked());
  EXPECT_TRUE(Box("Check1")->isChecked());
  EXPECT_FALSE(Box("Check2")->isChecked());
  EXPECT_TRUE(Box("Check3")->isChecked());
  EXPECT_FALSE(Box("Check4")->isChecked());
  EXPECT_EQ(window_->endWallType(), EndWallType::Stepped);
  EXPECT_EQ(window_->portalType(), PortalType::Square);
  for (const char* name :
       {"Option1(1)", "Option1(2)", "Check1", "Check2", "Check3", "Check4", "Text12", "Text6"}) {
    EXPECT_TRUE(Shown(name)) << name;
  }
}

// The opening inputs: the texts the wing wall core's own tests pin for its defaults.
TEST_F(WingWallWindowTest, CalculateWithTheDefaultsWritesTheThreeResults) {
  // Whatever the result fields hold is simply overwritten.
  Field("Text13")->setText(QStringLiteral("1e400"));
  // Calculate must overwrite these non-numeric texts; what the result fields held has no effect on
  // the numbers written.
  Field("Text15")->setText(QStringLiteral("abc"));
  Calculate();

  // The same texts the core test pins for Defaults(), leading space included.
  EXPECT_EQ(Results(),
            (QStringList{" 14.5796689186249", " 4.11971349657054", " 4.96841514440898"}));
  // A full calculation with both choices made shows no message.
  EXPECT_TRUE(TakeMessages().isEmpty());
}

struct PairCase {
  const char* name;
  std::vector<const char*> clicks;
  // Expected checked state of Check1 to Check4 after the clicks, then the end wall and portal the
  // window reports.
  bool check1, check2, check3, check4;
  EndWallType endWall;
  PortalType portal;
};

TEST_F(WingWallWindowTest, EachClickKeepsItsPairExclusiveAndSetsTheState) {
  // Check1/Check2 form the end wall pair and Check3/Check4 the portal pair. Checking one box
  // clears its partner, and clicking a checked box clears it and leaves that choice None. The two
  // pairs never affect each other.
  const PairCase cases[] = {
      {"sloped replaces stepped",
       {"Check2"},
       false,
       true,
       true,
       false,
       EndWallType::Sloped,
       PortalType::Square},
      {"clearing stepped leaves none",
       {"Check1"},
       false,
       false,
       true,
       false,
       EndWallType::None,
       PortalType::Square},
      {"stepped again after clearing",
       {"Check1", "Check1"},
       true,
       false,
       true,
       false,
       EndWallType::Stepped,
       PortalType::Square},
      {"stepped replaces sloped",
       {"Check2", "Check1"},
       true,
       false,
       true,
       false,
       EndWallType::Stepped,
       PortalType::Square},
      {"clearing sloped leaves none",
       {"Check2", "Check2"},
       false,
       false,
       true,
       false,
       EndWallType::None,
       PortalType::Square},
      {"skewed replaces square",
       {"Check4"},
       true,
       false,
       false,
       true,
       EndWallType::Stepped,
       PortalType::Skewed},
      {"clearing square leaves none",
       {"Check3"},
       true,
       false,
       false,
       false,
       EndWallType::Stepped,
       PortalType::None},
      {"square replaces skewed",
       {"Check4", "Check3"},
       true,
       false,
       true,
       false,
       EndWallType::Stepped,
       PortalType::Square},
      {"clearing skewed leaves none",
       {"Check4", "Check4"},
       true,
       false,
       false,
       false,
       EndWallType::Stepped,
       PortalType::None},
      {"the pairs do not touch each other",
       {"Check2", "Check4"},
       false,
       true,
       false,
       true,
       EndWallType::Sloped,
       PortalType::Skewed},
  };
  for (const PairCase& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh window per case, built directly on the fixture's navigator, so earlier clicks cannot
    // leak into the next row.
    WingWallWindow window(navigator_);
    for (const char* box : c.clicks) Find<QCheckBox>(&window, QString::fromLatin1(box))->click();
    EXPECT_EQ(Find<QCheckBox>(&window, QStringLiteral("Check1"))->isChecked(), c.check1);
    EXPECT_EQ(Find<QCheckBox>(&window, QStringLiteral("Check2"))->isChecked(), c.check2);
    EXPECT_EQ(Find<QCheckBox>(&window, QStringLiteral("Check3"))->isChecked(), c.check3);
    EXPECT_EQ(Find<QCheckBox>(&window, QStringLiteral("Check4"))->isChecked(), c.check4);
    EXPECT_EQ(window.endWallType(), c.endWall);
    EXPECT_EQ(window.portalType(), c.portal);
  }
}

TEST_F(WingWallWindowTest, OptionButtonsSelectOneSideOnly) {
  // The side option buttons are exclusive, and switching sides leaves the end wall and portal
  // choices as they were.
  Click("Option1(2)");
  EXPECT_TRUE(Button("Option1(2)")->isChecked());
  EXPECT_FALSE(Button("Option1(1)")->isChecked());
  Click("Option1(1)");
  EXPECT_TRUE(Button("Option1(1)")->isChecked());
  EXPECT_FALSE(Button("Option1(2)")->isChecked());
  EXPECT_EQ(window_->endWallType(), EndWallType::Stepped);
  EXPECT_EQ(window_->portalType(), PortalType::Square);
}

struct ChoiceCase {
  const char* name;
  std::vector<const char*> clicks;
  WingWallSide side;
  EndWallType endWall;
  PortalType portal;
  // A null message means the calculation must run without any message box.
  const char* message;  // nullptr: none
};

// The numbers are written first and stay on view behind a message; after OK a missing choice
// leaves the three fields empty.
TEST_F(WingWallWindowTest, CalculateUsesTheChoicesAndNamesAMissingOne) {
  const char* endWallMessage = "请选择洞口翼墙类型，设计：Tavrel";
  const char* portalMessage = "请选择洞口正做与斜做类型，设计：Tavrel";
  // When both choices are missing only the end wall message appears, so the end wall is checked
  // first and one calculation raises a single message.
  const ChoiceCase cases[] = {
      {"forward sloped",
       {"Check2"},
       WingWallSide::Forward,
       EndWallType::Sloped,
       PortalType::Square,
       nullptr},
      {"reverse stepped",
       {"Option1(2)"},
       WingWallSide::Reverse,
       EndWallType::Stepped,
       PortalType::Square,
       nullptr},
      {"reverse sloped skewed portal",
       {"Option1(2)", "Check2", "Check4"},
       WingWallSide::Reverse,
       EndWallType::Sloped,
       PortalType::Skewed,
       nullptr},
      {"no end wall",
       {"Check1"},
       WingWallSide::Forward,
       EndWallType::None,
       PortalType::Square,
       endWallMessage},
      {"no portal",
       {"Check3"},
       WingWallSide::Forward,
       EndWallType::Stepped,
       PortalType::None,
       portalMessage},
      {"neither: only the end wall message",
       {"Check1", "Check3"},
       WingWallSide::Forward,
       EndWallType::None,
       PortalType::None,
       endWallMessage},
  };
  for (const ChoiceCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Fresh window per case; the expected texts come from the core for the same side and choices,
    // with None where a box was cleared.
    WingWallWindow window(navigator_);
    for (const char* control : c.clicks)
      Find<QAbstractButton>(&window, QString::fromLatin1(control))->click();
    const std::vector<QLineEdit*> results{Find<QLineEdit>(&window, QStringLiteral("Text13")),
                                          Find<QLineEdit>(&window, QStringLiteral("Text14")),
                                          Find<QLineEdit>(&window, QStringLiteral("Text15"))};
    const QStringList expected = Expected(DefaultInputs(c.side, c.endWall, c.portal));
    // Created after the window and so destroyed before it, which keeps its field pointers valid
    // for its whole life.
    ResultsBehindBox behind(results);
    Find<QPushButton>(&window, QStringLiteral("Command1"))->click();

    const QStringList shownAfter{results[0]->text(), results[1]->text(), results[2]->text()};
    // Without a message the numbers simply stay. With one, the box must appear exactly once with
    // the full numbers already behind it, and after it closes the three fields are empty.
    if (c.message == nullptr) {
      EXPECT_TRUE(TakeMessages().isEmpty());
      EXPECT_EQ(shownAfter, expected);
    } else {
      EXPECT_EQ(TakeMessages(), QStringList{QString::fromUtf8(c.message)});
      ASSERT_EQ(behind.seen().size(), 1u);
      EXPECT_EQ(behind.seen().front(), expected);
      EXPECT_EQ(shownAfter, (QStringList{"", "", ""}));
    }
  }
}

struct VisibilityCase {
  const char* name;
  const char* field;
  const char* text;
  bool shown;
};

// Text11 governs the skew choices and the flow spread field, Text10 the portal boxes; each by the
// value its text reads, re-evaluated at every change.
TEST_F(WingWallWindowTest, SkewAndGradientFieldsShowOrHideTheirChoices) {
  // Empty, zero, "0.0", "0abc" and "abc" in Text11 all read as zero and hide the governed
  // controls. Any nonzero value, negative ones too, shows them. For Text10 even 0.001 counts as
  // nonzero.
  const VisibilityCase cases[] = {
      {"skew empty", "Text11", "", false},
      {"skew zero", "Text11", "0", false},
      {"skew 0.0 reads zero", "Text11", "0.0", false},
      {"skew zero then letters", "Text11", "0abc", false},
      {"skew letters", "Text11", "abc", false},
      {"skew negative", "Text11", "-5", true},
      {"skew 50", "Text11", "50", true},
      {"gradient empty", "Text10", "", false},
      {"gradient zero", "Text10", "0", false},
      {"gradient small", "Text10", "0.001", true},
  };
  for (const VisibilityCase& c : cases) {
    SCOPED_TRACE(c.name);
    WingWallWindow window(navigator_);
    auto shown = [&](const char* name) {
      return Find<QWidget>(&window, QString::fromLatin1(name))->isVisibleTo(&window);
    };
    // Start from the opposite state, so that each row shows a change.
    Find<QLineEdit>(&window, QString::fromLatin1(c.field))
        ->setText(c.shown ? QStringLiteral("0") : QStringLiteral("7"));
    // This second setText must cross from shown to hidden or back, since the first one put the
    // field at the opposite state: 7 shows, 0 hides.
    Find<QLineEdit>(&window, QString::fromLatin1(c.field))->setText(QString::fromUtf8(c.text));
    const bool skewField = std::string(c.field) == "Text11";
    // Skew governs the side options, the end wall boxes and the flow spread field Text12; the
    // gradient governs only the portal boxes. The untouched lists check that the other group,
    // Text6 and the flow spread caption stay shown.
    const std::vector<const char*> governed =
        skewField
            ? std::vector<const char*>{"Option1(1)", "Option1(2)", "Check1", "Check2", "Text12"}
            : std::vector<const char*>{"Check3", "Check4"};
    const std::vector<const char*> untouched =
        skewField ? std::vector<const char*>{"Label1(10)", "Text6", "Check3", "Check4"}
                  : std::vector<const char*>{"Check1", "Check2", "Text12"};
    for (const char* name : governed) EXPECT_EQ(shown(name), c.shown) << name;
    for (const char* name : untouched) EXPECT_TRUE(shown(name)) << name;
    // Hiding and showing leave every choice as it was.
    EXPECT_TRUE(Find<QCheckBox>(&window, QStringLiteral("Check1"))->isChecked());
    EXPECT_TRUE(Find<QCheckBox>(&window, QStringLiteral("Check3"))->isChecked());
    EXPECT_TRUE(Find<QAbstractButton>(&window, QStringLiteral("Option1(1)"))->isChecked());
    EXPECT_EQ(window.endWallType(), EndWallType::Stepped);
  }
  // Neither readable nor unreadable texts bring a message.
  EXPECT_TRUE(TakeMessages().isEmpty());
}

// With the end wall boxes put away by a square crossing, their cleared state still counts.
TEST_F(WingWallWindowTest, HiddenEndWallChoiceStillBringsItsMessage) {
  // Clearing Check1 first and then emptying the skew field hides the end wall boxes while they
  // stand empty.
  Click("Check1");
  Field("Text11")->clear();
  // The rest of the test only means something if the box really is hidden.
  ASSERT_FALSE(Shown("Check1"));
  ResultsBehindBox behind(ResultFields());

  Calculate();

  EXPECT_EQ(TakeMessages(), QStringList{"请选择洞口翼墙类型，设计：Tavrel"});
  // An empty skew reads as 0, so the numbers behind the box are those of a square crossing with no
  // end wall choice. The message still comes because the missing choice counts whether or not its
  // boxes are shown.
  WingWallInputs square =
      DefaultInputs(WingWallSide::Forward, EndWallType::None, PortalType::Square);
  square.skewAngle = 0;
  ASSERT_EQ(behind.seen().size(), 1u);
  EXPECT_EQ(behind.seen().front(), Expected(square));
  EXPECT_EQ(Results(), (QStringList{"", "", ""}));
}

TEST_F(WingWallWindowTest, HiddenPortalChoiceStillBringsItsMessage) {
  Click("Check3");
  // An empty gradient hides the portal boxes, yet the cleared Check3 still brings the portal
  // message and leaves the fields empty.
  Field("Text10")->setText(QString());
  ASSERT_FALSE(Shown("Check3"));

  Calculate();

  EXPECT_EQ(TakeMessages(), QStringList{"请选择洞口正做与斜做类型，设计：Tavrel"});
  EXPECT_EQ(Results(), (QStringList{"", "", ""}));
}

// m = 0 divides by zero in K: one report, and the fields keep what the last calculation wrote.
TEST_F(WingWallWindowTest, FaultInTheCalculationLeavesTheResultsAsTheyWere) {
  // A first calculation fills the fields, so the check below can tell kept values from the opening
  // zeros.
  Calculate();
  const QStringList before = Results();
  ASSERT_NE(before, (QStringList{"0", "0", "0"}));
  // Text5 holds m; 0 there makes the calculation raise DivisionByZero.
  Field("Text5")->setText(QStringLiteral("0"));

  Calculate();

  // Exactly one report through FaultReportText, and no partial result is written.
  EXPECT_EQ(TakeMessages(), QStringList{FaultReportText(ArithmeticFault::Kind::DivisionByZero)});
  EXPECT_EQ(Results(), before);
}

TEST_F(WingWallWindowTest, OverflowTypedIntoTheSkewFieldIsReportedAndTheWindowGoesOn) {
  // The text handler parses the skew itself, so an out-of-range number raises Overflow while
  // typing, before any calculation.
  Field("Text11")->setText(QStringLiteral("1e400"));
  EXPECT_EQ(TakeMessages(), QStringList{FaultReportText(ArithmeticFault::Kind::Overflow)});
  EXPECT_TRUE(Shown("Check1"));  // the handler stopped before changing anything

  // The window keeps working after the fault: a later valid text still updates visibility, with no
  // further message.
  Field("Text11")->setText(QStringLiteral("0"));
  EXPECT_FALSE(Shown("Check1"));
  EXPECT_TRUE(TakeMessages().isEmpty());
}

TEST_F(WingWallWindowTest, NavigationButtonsCallTheNavigator) {
  // The previous-step button hides this window and shows the culvert length step's window.
  Click("Command2");  // 上一步
  EXPECT_FALSE(window_->isVisible());
  ASSERT_NE(navigator_.Window(Step::CulvertLength), nullptr);
  EXPECT_TRUE(navigator_.Window(Step::CulvertLength)->isVisible());

  // Present brings the same wing wall window back, as the creation count check below confirms.
  navigator_.Present(Step::WingWall);
  Click("Command5");  // 下一步
  EXPECT_FALSE(window_->isVisible());
  ASSERT_NE(navigator_.Window(Step::ConeSlope), nullptr);
  EXPECT_TRUE(navigator_.Window(Step::ConeSlope)->isVisible());

  navigator_.Present(Step::WingWall);
  Click("Command3");  // 帮助: beside the step window
  ASSERT_NE(navigator_.Window(Step::About), nullptr);
  EXPECT_TRUE(navigator_.Window(Step::About)->isVisible());
  EXPECT_TRUE(window_->isVisible());
  // Presenting the step again reused the window built in the fixture rather than creating a second
  // one.
  EXPECT_EQ(navigator_.CreationCount(Step::WingWall), 1);

  // Exit is only signalled to the navigator; the spy checks that exactly one request is emitted,
  // and the window is then hidden.
  QSignalSpy exit(&navigator_, &StepNavigator::exitRequested);
  Click("Command4");  // 退出
  EXPECT_EQ(exit.count(), 1);
  EXPECT_FALSE(window_->isVisible());
}

}  // namespace
}  // namespace velmora
