/*
 * Tests StepNavigator with plain widgets in place of its windows. Each window is made by its
 * factory only when its step is first reached, and then kept. Start shows the first window
 * centred. Next and Previous hide one window and show another without rebuilding it or moving it
 * back. Help reuses a single About dialog until that dialog is closed and deleted. Exit, or
 * closing any step window, emits exitRequested and hides the rest.
 */
#include <QApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QSignalSpy>

#include "shell/ui/step_navigator.h"
#include "support/gui_test.h"

namespace velmora {
namespace {

// Plain widgets stand in for the windows: the navigator only creates, shows, hides and closes.
class StepNavigatorTest : public testing::GuiTest {
protected:
  // Each call builds a new 300x200 top-level widget with the given name. The fixed size gives the
  // centring check a real frame to measure.
  static StepNavigator::WindowFactory Plain(const char* name) {
    return [name](StepNavigator&) -> QWidget* {
      auto* window = new QWidget;
      window->setObjectName(QString::fromLatin1(name));
      window->resize(300, 200);
      return window;
    };
  }

  // Factories are given in step order. None of them runs until its step is needed, so a step never
  // reached returns a null window.
  StepNavigator navigator{{Plain("qlfrm"), Plain("qlfrm1"), Plain("qlfrm3"), Plain("frmAbout")}};

  // A step that was never created, or whose window was deleted, counts as not visible.
  bool Visible(Step step) const {
    const QWidget* window = navigator.Window(step);
    return window != nullptr && window->isVisible();
  }
};

TEST_F(StepNavigatorTest, StartShowsOnlyTheFirstWindowCentred) {
  navigator.Start();
  ASSERT_TRUE(Visible(Step::CulvertLength));
  EXPECT_EQ(navigator.Window(Step::WingWall), nullptr);
  EXPECT_EQ(navigator.Window(Step::ConeSlope), nullptr);
  EXPECT_EQ(navigator.Window(Step::About), nullptr);
  const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
  const QPoint centre = navigator.Window(Step::CulvertLength)->frameGeometry().center();
  // The frame centre may miss the screen centre by 4 in summed x and y distance. For example, 2
  // pixels off in x and 2 in y gives 4 and still passes.
  EXPECT_LE((centre - screen.center()).manhattanLength(), 4);
}

TEST_F(StepNavigatorTest, NextAndPreviousCreateEachWindowOnceAndKeepIt) {
  navigator.Start();
  navigator.Next(Step::CulvertLength, Step::WingWall);
  EXPECT_FALSE(Visible(Step::CulvertLength));
  EXPECT_TRUE(Visible(Step::WingWall));
  QWidget* wingWall = navigator.Window(Step::WingWall);
  // Moving the window by hand lets the later check show that showing it again does not centre it a
  // second time.
  wingWall->move(wingWall->pos() + QPoint(37, 11));  // the user moves it
  const QPoint moved = wingWall->pos();

  navigator.Next(Step::WingWall, Step::ConeSlope);
  navigator.Previous(Step::ConeSlope, Step::WingWall);
  navigator.Previous(Step::WingWall, Step::CulvertLength);
  navigator.Next(Step::CulvertLength, Step::WingWall);

  EXPECT_EQ(navigator.Window(Step::WingWall), wingWall);
  EXPECT_EQ(wingWall->pos(), moved);
  EXPECT_TRUE(Visible(Step::WingWall));
  EXPECT_FALSE(Visible(Step::CulvertLength));
  EXPECT_FALSE(Visible(Step::ConeSlope));
  for (const Step step : {Step::CulvertLength, Step::WingWall, Step::ConeSlope}) {
    EXPECT_EQ(navigator.CreationCount(step), 1);
  }
}

TEST_F(StepNavigatorTest, HelpTwiceShowsOneDialogAndANewOneAfterClosing) {
  navigator.Start();
  navigator.Help();
  QWidget* about = navigator.Window(Step::About);
  navigator.Help();
  EXPECT_EQ(navigator.Window(Step::About), about);
  EXPECT_EQ(navigator.CreationCount(Step::About), 1);
  EXPECT_TRUE(Visible(Step::CulvertLength));  // the step window stays

  about->close();  // discarded with its close
  // Closing only queues the dialog's deletion. Flushing DeferredDelete carries it out, so the
  // navigator can then report no dialog.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_EQ(navigator.Window(Step::About), nullptr);
  navigator.Help();
  // A count of 2 shows that Help built a new dialog instead of reusing the deleted one.
  EXPECT_EQ(navigator.CreationCount(Step::About), 2);
}

TEST_F(StepNavigatorTest, ExitClosesHiddenWindowsAndTheDialog) {
  QSignalSpy exit(&navigator, &StepNavigator::exitRequested);
  navigator.Start();
  navigator.Next(Step::CulvertLength, Step::WingWall);
  navigator.Next(Step::WingWall, Step::ConeSlope);
  navigator.Help();

  navigator.Exit();
  EXPECT_EQ(exit.count(), 1);
  for (const Step step : {Step::CulvertLength, Step::WingWall, Step::ConeSlope, Step::About}) {
    EXPECT_FALSE(Visible(step));
  }
}

TEST_F(StepNavigatorTest, ClosingAStepWindowEndsTheTool) {
  QSignalSpy exit(&navigator, &StepNavigator::exitRequested);
  navigator.Start();
  navigator.Next(Step::CulvertLength, Step::WingWall);
  // Closing a visible step window by itself ends the tool, and the windows hidden earlier stay
  // hidden.
  navigator.Window(Step::WingWall)->close();
  EXPECT_EQ(exit.count(), 1);
  EXPECT_FALSE(Visible(Step::CulvertLength));
}

}  // namespace
}  // namespace velmora
