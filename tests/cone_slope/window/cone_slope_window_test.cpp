// The cone slope window: its controls, the two slope modes with the lower-stage fields, "计算"
// in both modes and with a fault, Esc on "无变坡点", and the navigation buttons.

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include "cone_slope/core/cone_slope_calc.h"
#include "cone_slope/window/cone_slope_window.h"
#include "shell/ui/fault_report.h"
#include "shell/ui/step_navigator.h"
#include "shell/ui/twips.h"
#include "support/gui_test.h"
#include "support/window_checks.h"
#include "wing_wall/window/wing_wall_window.h"

namespace velmora {
namespace {

using testing::NumberText;

// Computes the expected result texts with the core ConeSlopeCalc and NumberText, in the order
// fill, pitching, foundation, surface that Results() reads them, so the window tests follow the
// core rather than repeating its numbers.
QStringList Expected(const ConeSlopeInputs& in) {
  const ConeSlopeResults r = ConeSlopeCalc(in);
  return {NumberText(r.fillVolume), NumberText(r.pitchingVolume), NumberText(r.foundationVolume),
          NumberText(r.surfaceArea)};
}

// The window's inputs as it opens; the lower stage only where the mode reads it.
ConeSlopeInputs DefaultInputs(bool hasGradeChange) {
  // The lower-stage fields are assigned only for the two-stage mode; the core tests show a single
  // slope leaves them out of every result.
  ConeSlopeInputs in;
  in.m = 1.5;
  in.n = 1;
  in.t = 0.4;
  in.H = 3;
  in.e = 0.2;
  in.b0 = 0.6;
  in.d = 0.4;
  in.skewAngle = 0;
  in.hasGradeChange = hasGradeChange;
  if (hasGradeChange) {
    in.m1 = 1.75;
    in.n1 = 1.25;
    in.H1 = 2;
  }
  return in;
}

// Each test gets a fresh navigator whose cone slope step is already presented; window_ points at
// that window.
class ConeSlopeWindowTest : public testing::GuiTest {
protected:
  // Only the third factory builds a real ConeSlopeWindow; the other steps get StandIn widgets
  // under the given object names, so navigation can be checked without those windows.
  ConeSlopeWindowTest()
      : navigator_(StepNavigator::Factories{
            [](StepNavigator&) -> QWidget* { return StandIn("qlfrm"); },
            [](StepNavigator&) -> QWidget* { return StandIn("qlfrm1"); },
            [](StepNavigator& n) -> QWidget* { return new ConeSlopeWindow(n); },
            [](StepNavigator&) -> QWidget* { return StandIn("frmAbout"); },
        }) {
    // The cast holds because the ConeSlope factory above returns a ConeSlopeWindow.
    window_ = static_cast<ConeSlopeWindow*>(navigator_.Present(Step::ConeSlope));
  }

  QLineEdit* Field(const char* name) const {
    return Find<QLineEdit>(window_, QString::fromLatin1(name));
  }
  // isVisibleTo asks whether the control would show with window_, so a field hidden by the slope
  // mode reads false even if the window itself is not on screen.
  bool Shown(const char* name) const {
    return Find<QWidget>(window_, QString::fromLatin1(name))->isVisibleTo(window_);
  }
  void Click(const char* name) const {
    Find<QPushButton>(window_, QString::fromLatin1(name))->click();
  }
  void Calculate() const { Click("Command1"); }
  // Text8 to Text11 hold fill, pitching, foundation and surface, matching the order of Expected.
  QStringList Results() const {
    return {Field("Text8")->text(), Field("Text9")->text(), Field("Text10")->text(),
            Field("Text11")->text()};
  }

  // Declared before window_, so the navigator exists when the constructor body presents the step.
  StepNavigator navigator_;
  ConeSlopeWindow* window_ = nullptr;
};

TEST_F(ConeSlopeWindowTest, WindowHasItsNameCaptionSizeFrameAndOwnIcon) {
  EXPECT_EQ(window_->objectName(), "qlfrm3");
  EXPECT_EQ(window_->windowTitle(), "锥坡工程量计算");
  EXPECT_EQ(window_->size(), TwipsSize(8550, 8655));
  EXPECT_TRUE(window_->windowFlags() & Qt::WindowMinimizeButtonHint);
  EXPECT_FALSE(window_->windowFlags() & Qt::WindowMaximizeButtonHint);
  const QList<QSize> sizes = window_->windowIcon().availableSizes();
  EXPECT_TRUE(sizes.contains(QSize(32, 32)));
  EXPECT_TRUE(sizes.contains(QSize(16, 16)));

  // A navigator with no factories is enough to construct a WingWallWindow whose icon is compared
  // at both sizes the cone window offers.
  StepNavigator other(StepNavigator::Factories{});
  WingWallWindow wingWall(other);
  for (int size : {16, 32}) {
    EXPECT_NE(window_->windowIcon().pixmap(size).toImage(),
              wingWall.windowIcon().pixmap(size).toImage())
        << size;
  }
}

// Each row gives an object name, its text, then left, top, width and height; "0" in Text8 to
// Text11 is how the result fields open.
TEST_F(ConeSlopeWindowTest, EveryControlStandsAtItsPlaceWithItsText) {
  const testing::Place exact[] = {
      {"Text1", "1.5", 600, 240, 615, 270},
      {"Text2", "1", 1680, 240, 615, 270},
      {"Text3", "0.4", 2760, 240, 615, 270},
      {"Text4", "3", 3840, 240, 615, 270},
      {"Text5", "0.2", 4920, 240, 735, 270},
      {"Text6", "0.6", 6120, 240, 615, 270},
      {"Text7", "0.4", 7080, 240, 615, 270},
      {"Text12", "1.75", 600, 600, 615, 270},
      {"Text13", "1.25", 1680, 600, 615, 270},
      {"Text15", "0", 2760, 600, 615, 270},
      {"Text14", "2", 3840, 600, 615, 270},
      {"Text8", "0", 2760, 1320, 855, 270},
      {"Text9", "0", 2760, 1680, 855, 270},
      {"Text10", "0", 2760, 2040, 855, 270},
      {"Text11", "0", 2760, 2400, 855, 270},
      {"Command6", "有变坡点", 5160, 600, 1215, 345},
      {"Command7", "无变坡点", 6480, 600, 1095, 375},
      {"Command1", "计算", 1080, 3120, 975, 375},
      {"Command2", "帮助", 2400, 3120, 975, 375},
      {"Command3", "上一步", 3840, 3120, 975, 375},
      {"Command4", "下一步", 5160, 3120, 975, 375},
      {"Command5", "退出", 6480, 3120, 1095, 375},
      {"OLE1", "", 120, 3720, 8295, 4815},
  };
  testing::ExpectExactPlaces(window_, exact);

  // A label may grow to fit its caption, keeping its left edge and its row.
  const testing::Place labels[] = {
      {"Label1(0)", "m=", 285, 240, 330, 255},  // moved left, clear of Text1
      {"Label1(1)", "n=", 1320, 240, 255, 255},
      {"Label1(2)", "t=", 2400, 240, 255, 255},
      {"Label1(3)", "H=", 3480, 240, 255, 255},
      {"Label1(4)", "e=", 4680, 240, 255, 255},
      {"Label1(5)", "b0=", 5760, 240, 255, 255},
      {"Label1(6)", "d=", 6840, 240, 255, 255},
      {"Label1(7)", "m1=", 195, 600, 300, 255},  // moved left, clear of Text12
      {"Label1(8)", "n1=", 1320, 600, 255, 255},
      {"Label1(9)", "H1=", 3480, 600, 255, 255},
      {"Label1(10)", "交角", 2400, 600, 375, 255},
      {"Label2(0)", "锥坡填土体积", 1200, 1320, 1215, 255},
      {"Label2(1)", "锥坡片石护坡体积", 1080, 1680, 1575, 255},
      {"Label2(2)", "锥坡基础体积", 1200, 2040, 1215, 255},
      {"Label2(3)", "锥坡表面积", 1320, 2400, 1215, 255},
  };
  testing::ExpectCaptionPlaces<QLabel>(window_, labels);
}

// The focus order differs from the layout: OLE1 and the buttons come first, and Text15 comes last,
// after Command7.
TEST_F(ConeSlopeWindowTest, TabMovesThroughTheControlsInTheirOrder) {
  const QStringList expected{"OLE1",   "Command1", "Command2", "Command3", "Command4", "Command5",
                             "Text1",  "Text2",    "Text3",    "Text4",    "Text5",    "Text6",
                             "Text7",  "Text8",    "Text9",    "Text10",   "Text11",   "Text12",
                             "Text13", "Text14",   "Command6", "Command7", "Text15"};
  EXPECT_EQ(testing::FocusChainOrder(window_, expected), expected);
}

// Only the three lower-stage fields hide; their labels, the skew field Text15 and both mode
// buttons stay shown.
TEST_F(ConeSlopeWindowTest, OpensOnASingleSlopeWithTheLowerStageFieldsHidden) {
  EXPECT_FALSE(window_->hasGradeChange());
  for (const char* field : {"Text12", "Text13", "Text14"}) EXPECT_FALSE(Shown(field)) << field;
  for (const char* label : {"Label1(7)", "Label1(8)", "Label1(9)"})
    EXPECT_TRUE(Shown(label)) << label;
  for (const char* other : {"Text1", "Text7", "Text15", "Text8", "Command6", "Command7"}) {
    EXPECT_TRUE(Shown(other)) << other;
  }
}

// The opening inputs: the texts the cone slope core's own tests pin for its defaults.
TEST_F(ConeSlopeWindowTest, CalculateWithTheDefaultsWritesTheSingleSlopeResults) {
  // Whatever the result fields hold is neither read nor kept.
  Field("Text8")->setText(QStringLiteral("1e400"));
  // 1e400 and letters would raise a fault if read, so a clean run shows the result fields are only
  // written.
  Field("Text11")->setText(QStringLiteral("abc"));
  Calculate();

  EXPECT_EQ(Results(), (QStringList{" 5.96658689998758", " 4.63628829376243", " 1.389777756507",
                                    " 13.8536429654334"}));
  // An empty message list means no fault report was raised.
  EXPECT_TRUE(TakeMessages().isEmpty());
}

TEST_F(ConeSlopeWindowTest, GradeChangeShowsTheLowerStageAndCalculatesTwoStages) {
  // Command6 is 有变坡点, which turns on the two-stage mode.
  Click("Command6");
  EXPECT_TRUE(window_->hasGradeChange());
  for (const char* field : {"Text12", "Text13", "Text14"}) EXPECT_TRUE(Shown(field)) << field;

  Calculate();

  EXPECT_EQ(Results(), Expected(DefaultInputs(true)));
  // The inequality proves the mode switch reaches the calculation rather than only the visibility
  // of fields.
  EXPECT_NE(Results(), Expected(DefaultInputs(false)));
  EXPECT_TRUE(TakeMessages().isEmpty());
}

struct HiddenFieldCase {
  const char* name;
  const char* field;
  const char* text;
};

// In single-slope mode the lower-stage fields are not read at all, so not even an overflow in
// them surfaces.
TEST_F(ConeSlopeWindowTest, HiddenLowerStageFieldsTakeNoPartInASingleSlope) {
  // Each case would change the results or raise a fault if the hidden field were read.
  const HiddenFieldCase cases[] = {
      {"letters in H1", "Text14", "abc"},
      {"overflow in m1", "Text12", "1e400"},
      {"overflow in n1", "Text13", "1e400"},
      {"zero m1 would divide by zero", "Text12", "0"},
  };
  const QStringList expected = Expected(DefaultInputs(false));
  for (const HiddenFieldCase& c : cases) {
    SCOPED_TRACE(c.name);
    // A new window per case starts from the default texts, so one case's edit cannot leak into the
    // next.
    ConeSlopeWindow window(navigator_);
    Find<QLineEdit>(&window, QString::fromLatin1(c.field))->setText(QString::fromUtf8(c.text));
    Find<QPushButton>(&window, QStringLiteral("Command1"))->click();
    const QStringList results{Find<QLineEdit>(&window, QStringLiteral("Text8"))->text(),
                              Find<QLineEdit>(&window, QStringLiteral("Text9"))->text(),
                              Find<QLineEdit>(&window, QStringLiteral("Text10"))->text(),
                              Find<QLineEdit>(&window, QStringLiteral("Text11"))->text()};
    EXPECT_EQ(results, expected);
    // Messages are taken inside the loop so a fault is tied to the case that raised it.
    EXPECT_TRUE(TakeMessages().isEmpty());
  }
}

TEST_F(ConeSlopeWindowTest, SwitchingModesKeepsAnEditedLowerStageField) {
  Click("Command6");
  Field("Text12")->setText(QStringLiteral("2"));
  // Command7, 无变坡点, hides the field without resetting it; the single-slope results stay those of
  // the defaults.
  Click("Command7");
  EXPECT_FALSE(window_->hasGradeChange());
  EXPECT_FALSE(Shown("Text12"));
  Calculate();
  EXPECT_EQ(Results(), Expected(DefaultInputs(false)));

  Click("Command6");
  EXPECT_TRUE(Shown("Text12"));
  // The edit made before the switch is still there, and the two-stage calculation uses m1 = 2.
  EXPECT_EQ(Field("Text12")->text(), "2");
  Calculate();
  ConeSlopeInputs edited = DefaultInputs(true);
  edited.m1 = 2;
  EXPECT_EQ(Results(), Expected(edited));
}

TEST_F(ConeSlopeWindowTest, EscPressesNoGradeChangeAndEnterDoesNot) {
  Click("Command6");
  // Return and Enter in a field leave the mode unchanged; only Escape acts as 无变坡点.
  QTest::keyClick(Field("Text4"), Qt::Key_Return);
  QTest::keyClick(Field("Text4"), Qt::Key_Enter);
  EXPECT_TRUE(window_->hasGradeChange());
  EXPECT_TRUE(Shown("Text13"));

  QTest::keyClick(Field("Text4"), Qt::Key_Escape);
  EXPECT_FALSE(window_->hasGradeChange());
  EXPECT_FALSE(Shown("Text13"));
  // Escape changes the mode only, not the field that had the focus.
  EXPECT_EQ(Field("Text4")->text(), "3");
}

// n = 0 divides by zero in the k factor: one report, and no result field changes.
TEST_F(ConeSlopeWindowTest, FaultInTheCalculationLeavesTheResultsAsTheyWere) {
  // A first calculation fills the result fields, so the later comparison checks real results
  // rather than the opening zeros.
  Calculate();
  const QStringList before = Results();
  Field("Text2")->setText(QStringLiteral("0"));

  Calculate();

  // Exactly one report, of the division-by-zero kind.
  EXPECT_EQ(TakeMessages(), QStringList{FaultReportText(ArithmeticFault::Kind::DivisionByZero)});
  EXPECT_EQ(Results(), before);
}

TEST_F(ConeSlopeWindowTest, NavigationButtonsCallTheNavigatorAndNextDoesNothing) {
  // The window stays shown and no other step is created.
  Click("Command4");  // 下一步: the last step
  EXPECT_TRUE(window_->isVisible());
  for (Step step : {Step::CulvertLength, Step::WingWall, Step::About}) {
    EXPECT_EQ(navigator_.Window(step), nullptr);
  }

  // About is shown alongside, without hiding this window.
  Click("Command2");  // 帮助: beside the step window
  ASSERT_NE(navigator_.Window(Step::About), nullptr);
  EXPECT_TRUE(navigator_.Window(Step::About)->isVisible());
  EXPECT_TRUE(window_->isVisible());

  // 上一步 hides this window and presents the wing wall step.
  Click("Command3");  // 上一步
  EXPECT_FALSE(window_->isVisible());
  ASSERT_NE(navigator_.Window(Step::WingWall), nullptr);
  EXPECT_TRUE(navigator_.Window(Step::WingWall)->isVisible());

  navigator_.Present(Step::ConeSlope);
  // Presenting the step again reuses the window: still one creation.
  EXPECT_EQ(navigator_.CreationCount(Step::ConeSlope), 1);
  QSignalSpy exit(&navigator_, &StepNavigator::exitRequested);
  // 退出 emits exitRequested once and hides the window.
  Click("Command5");  // 退出
  EXPECT_EQ(exit.count(), 1);
  EXPECT_FALSE(window_->isVisible());
}

}  // namespace
}  // namespace velmora
