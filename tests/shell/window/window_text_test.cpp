// What the windows show, read as a designer reads it: every caption wholly in its box and clear of
// its neighbours, every default and typical typed value wholly in its field (at the screen scale
// the test runs under, QT_SCALE_FACTOR), results from their first digit, Enter on a focused
// button, and Qt's own texts in Chinese.

#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QTimer>
#include <QtTest/QTest>

#include <ostream>
#include <string>

#include "app/tool_windows.h"
#include "shell/ui/controls.h"
#include "shell/ui/step_navigator.h"
#include "support/gui_test.h"
#include "support/row_name.h"
#include "support/text_fit.h"

namespace velmora {
namespace {

class WindowTextTest : public testing::GuiTest {
protected:
  StepNavigator navigator{ToolWindows()};

  QWidget* Show(Step step) {
    QWidget* window = navigator.Present(step);
    EXPECT_TRUE(QTest::qWaitForWindowExposed(window));
    return window;
  }

  // Whether the field, as last painted, shows its text from the first character.
  static bool ShowsStart(QLineEdit* field) {
    field->grab();  // the field settles its scrolling when it paints
    const QPoint firstCharacter(field->contentsRect().left() + 3, field->height() / 2);
    return field->cursorPositionAt(firstCharacter) == 0;
  }

  void Press(QWidget* window, const char* button) {
    Find<QPushButton>(window, QString::fromLatin1(button))->click();
  }
};

// ---- captions and texts measured against their boxes, once per screen scale ----

struct FitCase {
  const char* name;
  Step step;
};

void PrintTo(const FitCase& row, std::ostream* out) { *out << row.name; }

class WindowTextFit : public WindowTextTest, public ::testing::WithParamInterface<FitCase> {};

// Values a designer types into any field, beside its default (the longest, "15038.889", is the
// default of a station field): a widening width, a gradient, a slope ratio.
const QStringList kTypicalValues{QStringLiteral("1.75"), QStringLiteral("0.02"),
                                 QStringLiteral("1.5")};
TEST_P(WindowTextFit, EveryCaptionAndTypicalTextFitsItsBox) {
  QWidget* window = Show(GetParam().step);
  // The scale this run is meant to check must be the one the window is painted at.
  const double scale = qEnvironmentVariableIsSet("QT_SCALE_FACTOR")
                           ? qEnvironmentVariable("QT_SCALE_FACTOR").toDouble()
                           : 1.0;
  ASSERT_DOUBLE_EQ(window->devicePixelRatioF(), scale);

  const QStringList captionFaults = testing::CaptionFaults(window);
  EXPECT_TRUE(captionFaults.isEmpty()) << captionFaults.join(u'\n').toStdString();

  QStringList fieldFaults;
  for (QLineEdit* field : window->findChildren<QLineEdit*>()) {
    QStringList texts = kTypicalValues;
    texts << field->text();
    for (const QString& text : texts) {
      const QString fault = testing::FieldTextFault(field, text);
      if (!fault.isEmpty()) fieldFaults << fault;
    }
  }
  EXPECT_TRUE(fieldFaults.isEmpty()) << fieldFaults.join(u'\n').toStdString();
}

INSTANTIATE_TEST_SUITE_P(Windows, WindowTextFit,
                         ::testing::Values(FitCase{"qlfrm", Step::CulvertLength},
                                           FitCase{"qlfrm1", Step::WingWall},
                                           FitCase{"qlfrm3", Step::ConeSlope},
                                           FitCase{"frmAbout", Step::About}),
                         testing::RowName());

// ---- texts the program sets are shown from their first character ----

TEST_F(WindowTextTest, ComputedResultsShowTheirFirstDigit) {
  QWidget* lengths = Show(Step::CulvertLength);
  Press(lengths, "Command1");  // 涵长计算 with the defaults: LS " 5.34883720930233"
  for (const char* name : {"Text10", "Text11"}) {
    SCOPED_TRACE(name);
    QLineEdit* field = Find<QLineEdit>(lengths, QString::fromLatin1(name));
    ASSERT_GT(field->text().size(), 10);
    EXPECT_EQ(field->cursorPosition(), 0);
    EXPECT_TRUE(ShowsStart(field));
  }

  Press(lengths, "Command6");  // to the wing wall: its volume " 14.5796689186249"
  QWidget* wall = navigator.Window(Step::WingWall);
  Press(wall, "Command1");
  QLineEdit* volume = Find<QLineEdit>(wall, QStringLiteral("Text13"));
  ASSERT_GT(volume->text().size(), 10);
  EXPECT_EQ(volume->cursorPosition(), 0);
  EXPECT_TRUE(ShowsStart(volume));
}

TEST_F(WindowTextTest, ProgramSetTextReplacesAScrolledUserTextFromItsStart) {
  QWidget* window = Show(Step::CulvertLength);
  QLineEdit* field = Find<QLineEdit>(window, QStringLiteral("Text10"));
  // The user typed a long text: the field follows the caret to the end.
  field->setFocus();
  QTest::keyClicks(field, QStringLiteral("123456789012345678901234567890"));
  EXPECT_FALSE(ShowsStart(field));

  SetFieldText(field, QStringLiteral("-0.000123456789012345678"));
  EXPECT_EQ(field->text(), QStringLiteral("-0.000123456789012345678"));
  EXPECT_EQ(field->cursorPosition(), 0);
  EXPECT_TRUE(ShowsStart(field));
}

TEST_F(WindowTextTest, TypingStillEditsAtTheCaret) {
  QWidget* window = Show(Step::CulvertLength);
  QLineEdit* field = Find<QLineEdit>(window, QStringLiteral("Text21"));  // default "1.5"
  field->setFocus();
  QTest::keyClick(field, Qt::Key_End);
  QTest::keyClicks(field, QStringLiteral("75"));
  QTest::keyClick(field, Qt::Key_Home);
  QTest::keyClick(field, Qt::Key_Delete);
  QTest::keyClicks(field, QStringLiteral("2"));
  EXPECT_EQ(field->text(), QStringLiteral("2.575"));
  EXPECT_EQ(field->cursorPosition(), 1);
}

// ---- Enter presses the focused button; the focus frame shows from the start ----

struct KeyCase {
  const char* name;
  Qt::Key key;
  Qt::KeyboardModifiers modifiers;
};

void PrintTo(const KeyCase& row, std::ostream* out) { *out << row.name; }

class EnterPressesFocusedButton : public WindowTextTest,
                                  public ::testing::WithParamInterface<KeyCase> {};

TEST_P(EnterPressesFocusedButton, InEveryWindow) {
  const KeyCase& key = GetParam();
  // A button that keeps its window open: the calculate button of each step, 系统信息 in the dialog
  // (which, with no system information tool here, says so in a box).
  const struct {
    Step step;
    const char* button;
    int boxes;
  } buttons[] = {{Step::CulvertLength, "Command1", 0},
                 {Step::WingWall, "Command1", 0},
                 {Step::ConeSlope, "Command1", 0},
                 {Step::About, "cmdSysInfo", 1}};
  for (const auto& target : buttons) {
    SCOPED_TRACE(target.button);
    QWidget* window = Show(target.step);
    auto* button = Find<QPushButton>(window, QString::fromLatin1(target.button));
    button->setFocus(Qt::TabFocusReason);
    QSignalSpy clicked(button, &QPushButton::clicked);
    QTest::keyClick(button, key.key, key.modifiers);
    EXPECT_EQ(clicked.count(), 1);
    EXPECT_EQ(TakeBoxes().size(), static_cast<std::size_t>(target.boxes));
  }
}

INSTANTIATE_TEST_SUITE_P(Keys, EnterPressesFocusedButton,
                         ::testing::Values(KeyCase{"Return", Qt::Key_Return, Qt::NoModifier},
                                           KeyCase{"KeypadEnter", Qt::Key_Enter,
                                                   Qt::KeypadModifier},
                                           KeyCase{"Space", Qt::Key_Space, Qt::NoModifier}),
                         testing::RowName());

TEST_F(WindowTextTest, ArrivingWindowShowsTheFocusFrameOnItsButton) {
  QWidget* lengths = Show(Step::CulvertLength);
  // Qt draws the focus frame only in a window flagged for keyboard focus cues, a flag that every
  // showing clears: each arrival, the first and the next ones, must set it again.
  for (int visit = 1; visit <= 2; ++visit) {
    SCOPED_TRACE(visit);
    Press(lengths, "Command6");  // 下一步
    QWidget* wall = navigator.Window(Step::WingWall);
    ASSERT_TRUE(QTest::qWaitForWindowActive(wall));
    EXPECT_EQ(wall->focusWidget(), Find<QPushButton>(wall, QStringLiteral("Command1")));
    EXPECT_TRUE(wall->testAttribute(Qt::WA_KeyboardFocusChange));
    Press(wall, "Command2");  // 上一步
    ASSERT_TRUE(QTest::qWaitForWindowActive(lengths));
    EXPECT_TRUE(lengths->testAttribute(Qt::WA_KeyboardFocusChange));
  }
}

// ---- Qt's own texts in Chinese ----

TEST_F(WindowTextTest, QtStandardTextsAreChinese) {
  const QString translations = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
  if (!QFileInfo::exists(QDir(translations).filePath(QStringLiteral("qtbase_zh_CN.qm")))) {
    GTEST_SKIP() << "Qt's Simplified Chinese translations (qtbase_zh_CN.qm, Debian package "
                    "qt6-translations-l10n) are not installed in "
                 << translations.toStdString() << "; Qt's buttons stay in English";
  }
  QMessageBox box(QMessageBox::NoIcon, QStringLiteral("velmora"), QStringLiteral("?"),
                  QMessageBox::Ok | QMessageBox::Yes | QMessageBox::No | QMessageBox::Save |
                      QMessageBox::Cancel);
  EXPECT_EQ(box.button(QMessageBox::Ok)->text(), QStringLiteral("确定"));
  EXPECT_EQ(box.button(QMessageBox::Yes)->text().remove(QStringLiteral("(&Y)")),
            QStringLiteral("是"));
  EXPECT_EQ(box.button(QMessageBox::Cancel)->text(), QStringLiteral("取消"));

  QLineEdit field;
  const std::unique_ptr<QMenu> menu(field.createStandardContextMenu());
  QStringList actions;
  for (const QAction* action : menu->actions()) {
    if (!action->isSeparator()) actions << action->text();
  }
  ASSERT_FALSE(actions.isEmpty());
  EXPECT_TRUE(actions.front().startsWith(QStringLiteral("撤消(&U)")))
      << actions.join(u' ').toStdString();
}

}  // namespace
}  // namespace velmora
