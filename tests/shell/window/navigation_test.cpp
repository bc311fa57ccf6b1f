// The three real step windows and the About dialog behind one navigator, walked through by their
// own buttons as a designer would.

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>

#include "app/tool_windows.h"
#include "cone_slope/window/cone_slope_window.h"
#include "culvert_length/window/culvert_length_window.h"
#include "shell/ui/step_navigator.h"
#include "support/gui_test.h"
#include "wing_wall/window/wing_wall_window.h"

namespace velmora {
namespace {

class NavigationTest : public testing::GuiTest {
protected:
  // Built over the real windows from ToolWindows. Window, Press and Field look up a step's window
  // and then a child by its object name.
  StepNavigator navigator{ToolWindows()};

  QWidget* Window(Step step) const { return navigator.Window(step); }

  // The asserts end only this helper, but they still fail the test, so pressing a button on a step
  // window that is hidden or not yet created is reported rather than done silently.
  void Press(Step step, const char* button) {
    QWidget* window = Window(step);
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(window->isVisible());
    Find<QPushButton>(window, QString::fromLatin1(button))->click();
  }

  QLineEdit* Field(Step step, const char* name) const {
    return Find<QLineEdit>(Window(step), QString::fromLatin1(name));
  }
};

// Values typed and choices made on each step must survive a full walk forward and back. The
// windows are hidden and shown again, not rebuilt, which the creation counts at the end confirm.
TEST_F(NavigationTest, RoundTripKeepsEveryTextAndChoice) {
  navigator.Start();
  Field(Step::CulvertLength, "Text9")->setText(QStringLiteral("30"));
  Find<QCheckBox>(Window(Step::CulvertLength), QStringLiteral("Check2"))->click();
  Press(Step::CulvertLength, "Command1");  // 涵长计算
  // The computed length is kept so that, after coming back to this step, the field can be checked
  // for the same text.
  const QString LS = Field(Step::CulvertLength, "Text10")->text();
  ASSERT_FALSE(LS.isEmpty());

  Press(Step::CulvertLength, "Command6");  // 下一步 → qlfrm1
  EXPECT_FALSE(Window(Step::CulvertLength)->isVisible());
  Field(Step::WingWall, "Text3")->setText(QStringLiteral("5"));
  Find<QCheckBox>(Window(Step::WingWall), QStringLiteral("Check2"))->click();
  // Checked before leaving the step, so the matching check after the return shows the same window
  // kept the choice.
  ASSERT_EQ(static_cast<WingWallWindow*>(Window(Step::WingWall))->endWallType(),
            EndWallType::Sloped);

  Press(Step::WingWall, "Command5");   // 下一步 → qlfrm3
  Press(Step::ConeSlope, "Command6");  // 有变坡点
  Field(Step::ConeSlope, "Text12")->setText(QStringLiteral("2"));
  Press(Step::ConeSlope, "Command4");  // 下一步 on the last step: nothing happens
  // ConeSlope is the last step, so its next button neither hides it nor shows another window.
  EXPECT_TRUE(Window(Step::ConeSlope)->isVisible());

  Press(Step::ConeSlope, "Command3");  // 上一步 → qlfrm1
  EXPECT_EQ(Field(Step::WingWall, "Text3")->text(), QStringLiteral("5"));
  EXPECT_EQ(static_cast<WingWallWindow*>(Window(Step::WingWall))->endWallType(),
            EndWallType::Sloped);
  EXPECT_TRUE(Find<QCheckBox>(Window(Step::WingWall), QStringLiteral("Check2"))->isChecked());

  Press(Step::WingWall, "Command2");  // 上一步 → qlfrm
  EXPECT_EQ(Field(Step::CulvertLength, "Text9")->text(), QStringLiteral("30"));
  EXPECT_EQ(Field(Step::CulvertLength, "Text10")->text(), LS);
  EXPECT_EQ(static_cast<CulvertLengthWindow*>(Window(Step::CulvertLength))->portalAlignment(),
            PortalAlignment::Skewed);

  Press(Step::CulvertLength, "Command6");
  Press(Step::WingWall, "Command5");
  EXPECT_TRUE(static_cast<ConeSlopeWindow*>(Window(Step::ConeSlope))->hasGradeChange());
  // Being visible again shows the restored grade-change choice still controls whether its field is
  // shown.
  EXPECT_TRUE(Field(Step::ConeSlope, "Text12")->isVisible());
  EXPECT_EQ(Field(Step::ConeSlope, "Text12")->text(), QStringLiteral("2"));

  // Across the whole round trip each step window was created exactly once.
  for (const Step step : {Step::CulvertLength, Step::WingWall, Step::ConeSlope}) {
    EXPECT_EQ(navigator.CreationCount(step), 1);
  }
}

// The help dialog is opened from the last step and sits beside it. One exit press emits
// exitRequested once and leaves every step window hidden.
TEST_F(NavigationTest, ExitFromTheLastStepClosesHiddenWindowsAndTheDialog) {
  QSignalSpy exit(&navigator, &StepNavigator::exitRequested);
  navigator.Start();
  Press(Step::CulvertLength, "Command6");
  Press(Step::WingWall, "Command5");
  Press(Step::ConeSlope, "Command2");  // 帮助
  ASSERT_TRUE(Window(Step::About)->isVisible());
  EXPECT_TRUE(Window(Step::ConeSlope)->isVisible());  // the dialog sits beside the step

  Press(Step::ConeSlope, "Command5");  // 退出
  EXPECT_EQ(exit.count(), 1);
  for (const Step step : {Step::CulvertLength, Step::WingWall, Step::ConeSlope}) {
    EXPECT_FALSE(Window(step)->isVisible());
  }
  // The dialog is deleted after it closes, as step_navigator_test shows, so a null window also
  // counts as closed here.
  EXPECT_TRUE(Window(Step::About) == nullptr || !Window(Step::About)->isVisible());
}

// Help is pressed twice on the first step and once on the second. One dialog serves all three
// presses and stays up next to the step that is now showing.
TEST_F(NavigationTest, HelpFromEveryStepShowsOneDialog) {
  navigator.Start();
  Press(Step::CulvertLength, "Command5");
  Press(Step::CulvertLength, "Command5");
  Press(Step::CulvertLength, "Command6");
  Press(Step::WingWall, "Command3");
  EXPECT_EQ(navigator.CreationCount(Step::About), 1);
  EXPECT_TRUE(Window(Step::WingWall)->isVisible());
  EXPECT_TRUE(Window(Step::About)->isVisible());
}

}  // namespace
}  // namespace velmora
