// The About dialog: its controls and window, the ways it closes, its place beside the step
// windows (one dialog however often "帮助" is pressed), and the system information lookup over
// a scripted registry.

#include <gtest/gtest.h>

#include <QApplication>
#include <QColor>
#include <QCoreApplication>
#include <QEvent>
#include <QImage>
#include <QKeySequence>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include <memory>
#include <ostream>
#include <string>

#include "shell/about/about_dialog.h"
#include "shell/ui/step_navigator.h"
#include "shell/ui/twips.h"
#include "support/gui_test.h"
#include "support/row_name.h"
#include "system_info/fake_system_access.h"

namespace velmora {
namespace {

using testing::Calls;
using testing::operator+;
using testing::FakeSystem;
using testing::FakeSystemAccess;
using testing::Joined;
using testing::StringValue;

// The one message the System Information tests expect after a failed lookup or a failed or
// throwing start.
const QString kUnavailable = QStringLiteral("此时系统信息不可用");

// Runs the deletions that closing a WA_DeleteOnClose window has queued.
void RunDeferredDeletes() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

// Navigator factories with only the fourth slot filled, so Help can build an About window while
// the three null slots build nothing. Each AboutDialog is built over the navigator itself.
StepNavigator::Factories AboutOnly() {
  return {nullptr, nullptr, nullptr,
          [](StepNavigator& n) -> QWidget* { return new AboutDialog(n); }};
}

// Fixture with a navigator that has no factories and the FakeSystem that scripts each dialog's
// registry and program calls. dialog_ is a QPointer, so it turns null once the dialog is deleted.
class AboutDialogTest : public testing::GuiTest {
protected:
  // A dialog over `system`, shown and active as StepNavigator leaves it.
  AboutDialog* Open(FakeSystem& system) {
    // The fake access keeps a reference to `system`, so that FakeSystem must outlive the dialog.
    // Tests pass the fixture's system_.
    dialog_ = new AboutDialog(navigator_, std::make_unique<FakeSystemAccess>(system));
    // Makes closing queue the dialog's deletion, which the close tests observe as dialog_ turning
    // null after RunDeferredDeletes.
    dialog_->setAttribute(Qt::WA_DeleteOnClose);
    dialog_->show();
    dialog_->activateWindow();
    // The focus and key tests need the window active first; otherwise key clicks could find no
    // focus widget.
    EXPECT_TRUE(QTest::qWaitForWindowActive(dialog_));
    return dialog_;
  }

  void TearDown() override {
    // data() is null when the dialog was already deleted, and deleting null does nothing, so a
    // closed dialog is never deleted twice.
    delete dialog_.data();
    GuiTest::TearDown();
  }

  // No factories: this navigator only stands as the dialogs' owner for Open.
  StepNavigator navigator_{StepNavigator::Factories{}};
  QPointer<AboutDialog> dialog_;
  FakeSystem system_;
};

// --- Controls and window -------------------------------------------------------------------

struct LabelCase {
  const char* control;
  // The expected geometry in pixels, converted by Twips from the designed position and size.
  QRect twips;
  const char* text;  // the whole text, or its prefix for the contact lines
  // When true, the label must start with text and carry more after it; when false, it must equal
  // text.
  bool prefixOnly;
};

TEST_F(AboutDialogTest, LabelsStandAtTheirPlacesWithTheirTextsInBlack) {
  const LabelCase cases[] = {
      {"lblTitle", Twips(1200, 360, 3885, 480), "版本2004-2-15", false},
      {"lblDescription", Twips(1080, 1125, 3885, 1170), "", true},
      {"lblVersion(1)", Twips(1080, 1560, 3885, 225), "涵长计算应用程序", false},
      // The prefixes keep their colons: ASCII after ADD, full width after the others.
      {"lblDisclaimer(0)", Twips(600, 2625, 3510, 225), "ADD:", true},
      {"lblDisclaimer(3)", Twips(600, 2880, 1695, 225), "NAME：", true},
      {"lblDisclaimer(1)", Twips(600, 3120, 1695, 225), "TEL：", true},
      {"lblDisclaimer(2)", Twips(600, 3360, 1695, 225), "POST：", true},
  };
  AboutDialog* dialog = Open(system_);
  for (const LabelCase& c : cases) {
    SCOPED_TRACE(c.control);
    auto* label = Find<QLabel>(dialog, QString::fromUtf8(c.control));
    if (label == nullptr) continue;
    EXPECT_EQ(label->geometry(), c.twips);
    const QString expected = QString::fromUtf8(c.text);
    if (c.prefixOnly) {
      EXPECT_TRUE(label->text().startsWith(expected)) << label->text().toStdString();
      EXPECT_GT(label->text().size(), expected.size()) << "nothing after the prefix";
    } else {
      EXPECT_EQ(label->text(), expected);
    }
    // Checked on every row, the prefix-only ones included.
    EXPECT_EQ(label->palette().color(QPalette::WindowText), QColor(Qt::black));
  }
}

TEST_F(AboutDialogTest, DescriptionIsOneLineAboveTheVersionLabel) {
  AboutDialog* dialog = Open(system_);
  auto* description = Find<QLabel>(dialog, QStringLiteral("lblDescription"));
  ASSERT_NE(description, nullptr);
  // Its box overlaps lblVersion(1); its one line must end above it.
  EXPECT_FALSE(description->text().contains(QLatin1Char('\n')));
  EXPECT_TRUE(description->alignment().testFlag(Qt::AlignTop));
  // The bottom of the description's single line is its top plus one line height. It must not pass
  // the top of lblVersion(1), at 1560 twips.
  const int lineBottom = description->y() + description->fontMetrics().height();
  EXPECT_LE(lineBottom, Twips(1080, 1560, 3885, 225).top());
  // The whole text must also fit the width, so it can neither wrap nor clip.
  EXPECT_LE(description->fontMetrics().horizontalAdvance(description->text()),
            description->width());
}

TEST_F(AboutDialogTest, SeparatorIsAGreyLineOverAWhiteOne) {
  AboutDialog* dialog = Open(system_);
  auto* grey = Find<QWidget>(dialog, QStringLiteral("Line1(1)"));
  auto* white = Find<QWidget>(dialog, QStringLiteral("Line1(0)"));
  ASSERT_TRUE(grey && white);
  // (90, 2445)-(5654, 2445) one pixel; (105, 2460)-(5654, 2460) two pixels.
  EXPECT_EQ(grey->geometry(), QRect(6, 163, 371, 1));
  EXPECT_EQ(white->geometry(), QRect(7, 164, 370, 2));

  // The grab renders the dialog into an image. Coordinates are scaled by its device pixel ratio,
  // so the pixel checks hold on high-DPI screens.
  const QImage image = dialog->grab().toImage();
  const qreal ratio = image.devicePixelRatio();
  auto pixel = [&](int x, int y) {
    return image.pixelColor(static_cast<int>(x * ratio), static_cast<int>(y * ratio));
  };
  // Samples the grey line's first pixel, a middle one and its last.
  for (int x : {6, 200, 376}) {
    SCOPED_TRACE(x);
    EXPECT_EQ(pixel(x, 163), QColor(128, 128, 128));
    // The white line starts one pixel further right, at x 7, so there is no white below x 6.
    if (x > 6) {
      EXPECT_EQ(pixel(x, 164), QColor(Qt::white));
      EXPECT_EQ(pixel(x, 165), QColor(Qt::white));
    }
    // Row 166 lies just below the two white rows and must not be white.
    EXPECT_NE(pixel(x, 166), QColor(Qt::white));
  }
}

TEST_F(AboutDialogTest, IsAFixedModelessToolWindowWithACloseButtonOnly) {
  AboutDialog* dialog = Open(system_);
  EXPECT_EQ(dialog->objectName(), QStringLiteral("frmAbout"));
  EXPECT_EQ(dialog->windowTitle(), "关于我的应用程序");
  // The designed 3555 twips grown to hold the last line, which ends at 3585.
  EXPECT_EQ(dialog->size(), TwipsSize(5730, 3600));
  // Equal minimum and maximum sizes leave the window no room to be resized.
  EXPECT_EQ(dialog->minimumSize(), dialog->maximumSize());
  EXPECT_FALSE(dialog->isSizeGripEnabled());
  // An icon of its own, in both sizes.
  const QList<QSize> iconSizes = dialog->windowIcon().availableSizes();
  EXPECT_TRUE(iconSizes.contains(QSize(32, 32)));
  EXPECT_TRUE(iconSizes.contains(QSize(16, 16)));

  const Qt::WindowFlags flags = dialog->windowFlags();
  // A tool window has no task bar entry.
  EXPECT_EQ(dialog->windowType(), Qt::Tool);
  EXPECT_TRUE(flags.testFlag(Qt::WindowCloseButtonHint));
  EXPECT_FALSE(flags.testFlag(Qt::WindowMinimizeButtonHint));
  EXPECT_FALSE(flags.testFlag(Qt::WindowMaximizeButtonHint));
  EXPECT_FALSE(flags.testFlag(Qt::WindowContextHelpButtonHint));
  EXPECT_FALSE(flags.testFlag(Qt::WindowStaysOnTopHint));

  // It never blocks the step windows.
  EXPECT_FALSE(dialog->isModal());
  EXPECT_EQ(dialog->windowModality(), Qt::NonModal);
  // No modal widget exists anywhere while the dialog is shown.
  EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

TEST_F(AboutDialogTest, ButtonsStandAtTheirPlacesInTabOrder) {
  AboutDialog* dialog = Open(system_);
  auto* ok = Find<QPushButton>(dialog, QStringLiteral("cmdOK"));
  auto* sysInfo = Find<QPushButton>(dialog, QStringLiteral("cmdSysInfo"));
  ASSERT_TRUE(ok && sysInfo);
  EXPECT_EQ(ok->text(), "确定");
  EXPECT_EQ(ok->geometry(), Twips(4125, 2625, 1500, 345));
  // The default button is the one Return and keypad Enter press; the close rows rely on it.
  EXPECT_TRUE(ok->isDefault());
  EXPECT_EQ(sysInfo->text(), "系统信息(&S)...");
  EXPECT_EQ(sysInfo->geometry(), Twips(4140, 3075, 1485, 345));
  // The & in the text gives the button Alt+S, which the last test presses.
  EXPECT_EQ(sysInfo->shortcut(), QKeySequence(Qt::ALT | Qt::Key_S));

  // 确定 has the focus first; Tab moves to 系统信息 and on round to 确定.
  EXPECT_EQ(QApplication::focusWidget(), ok);
  // A key click goes to whatever holds focus, so each one is sent to the current focus widget.
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
  EXPECT_EQ(QApplication::focusWidget(), sysInfo);
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
  EXPECT_EQ(QApplication::focusWidget(), ok);
}

// --- Closing --------------------------------------------------------------------------------

struct CloseCase {
  const char* name;
  // Performs one way of closing on the open dialog.
  void (*act)(AboutDialog*);
};

// Rows print as their names (test names, failure messages).
void PrintTo(const CloseCase& row, std::ostream* out) { *out << row.name; }

class AboutDialogCloseTest : public AboutDialogTest,
                             public ::testing::WithParamInterface<CloseCase> {};

// Each row must hide the dialog, let it be deleted once deferred deletions run, and make no system
// call at all.
TEST_P(AboutDialogCloseTest, ClosesAndIsDiscarded) {
  AboutDialog* dialog = Open(system_);
  GetParam().act(dialog);
  // Passes whether the dialog is only hidden or already gone.
  EXPECT_FALSE(dialog_ && dialog_->isVisible());
  RunDeferredDeletes();
  EXPECT_TRUE(dialog_.isNull());
  // Closing must never read the registry or start a program; on failure the logged calls are
  // printed.
  EXPECT_TRUE(system_.calls.empty()) << Joined(system_.calls);
}

INSTANTIATE_TEST_SUITE_P(
    AboutDialog, AboutDialogCloseTest,
    ::testing::Values(
        CloseCase{
            "Enter",
            [](AboutDialog*) { QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return); }},
        CloseCase{"KeypadEnter",
                  [](AboutDialog*) {
                    // Keypad Enter is Key_Enter with the keypad modifier, a different key from
                    // Return.
                    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Enter, Qt::KeypadModifier);
                  }},
        CloseCase{
            "Escape",
            [](AboutDialog*) { QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape); }},
        // Esc closes even while 系统信息 has the focus.
        CloseCase{"EscapeFromSysInfo",
                  [](AboutDialog* d) {
                    // Moves focus off the default button first, so Escape is tried from the other
                    // button.
                    d->findChild<QPushButton*>(QStringLiteral("cmdSysInfo"))->setFocus();
                    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
                  }},
        CloseCase{"OkClicked",
                  [](AboutDialog* d) {
                    QTest::mouseClick(d->findChild<QPushButton*>(QStringLiteral("cmdOK")),
                                      Qt::LeftButton);
                  }},
        CloseCase{"CloseButton", [](AboutDialog* d) { d->close(); }}),
    testing::RowName());

// --- Beside the step windows -------------------------------------------------------------

TEST_F(AboutDialogTest, HelpTwiceShowsOneDialogAndAfterClosingANewOne) {
  StepNavigator navigator(AboutOnly());
  navigator.Help();
  // A QPointer, so the later checks can see the window deleted.
  QPointer<QWidget> first = navigator.Window(Step::About);
  ASSERT_NE(first, nullptr);
  EXPECT_NE(qobject_cast<AboutDialog*>(first.data()), nullptr);
  EXPECT_TRUE(first->isVisible());

  navigator.Help();
  // A second Help reuses the open window: the creation count stays at one and the same window
  // stays shown.
  EXPECT_EQ(navigator.CreationCount(Step::About), 1);
  EXPECT_EQ(navigator.Window(Step::About), first.data());
  EXPECT_TRUE(first->isVisible());
  EXPECT_FALSE(first->isModal());

  QTest::mouseClick(first->findChild<QPushButton*>(QStringLiteral("cmdOK")), Qt::LeftButton);
  // The OK click closes the dialog. Running the deferred deletions destroys it, after which the
  // navigator reports no About window.
  RunDeferredDeletes();
  EXPECT_TRUE(first.isNull());
  EXPECT_EQ(navigator.Window(Step::About), nullptr);

  navigator.Help();
  // Only after the first dialog is gone does Help build another one, bringing the count to two.
  EXPECT_EQ(navigator.CreationCount(Step::About), 2);
  ASSERT_NE(navigator.Window(Step::About), nullptr);
  EXPECT_TRUE(navigator.Window(Step::About)->isVisible());
}

TEST_F(AboutDialogTest, ExitClosesAnOpenDialog) {
  StepNavigator navigator(AboutOnly());
  // Counts exitRequested; Exit must emit it exactly once as well as closing the dialog.
  QSignalSpy exitRequested(&navigator, &StepNavigator::exitRequested);
  navigator.Help();
  QPointer<QWidget> dialog = navigator.Window(Step::About);
  navigator.Exit();
  RunDeferredDeletes();
  EXPECT_TRUE(dialog.isNull());
  EXPECT_EQ(exitRequested.count(), 1);
}

// --- System information ----------------------------------------------------------------
// The lookup itself is velmora_system_info's (tests/system_info); here only what the dialog
// makes of its outcome.

const std::string kMsinfo = "SOFTWARE\\Microsoft\\Shared Tools\\MSINFO";
// The key opened after MSINFO is missing, as the NothingRegistered row shows.
const std::string kLocation = "SOFTWARE\\Microsoft\\Shared Tools Location";
const std::string kProgram =
    "C:\\Program Files\\Common Files\\Microsoft Shared\\MSInfo\\msinfo32.exe";

// The MSINFO key, scripted to open and to hold a PATH string naming the program.
const testing::FakeKey kPathKey{kRegistrySuccess, {{"PATH", StringValue(kProgram)}}};
// The calls logged when MSINFO holds PATH: open, query PATH, close.
const Calls kFirstRead = {"open " + kMsinfo, "query PATH", "close " + kMsinfo};

// One System Information row: whether MSINFO exists, how the program start ends, the calls
// expected in order, and whether the unavailable message must appear.
struct SysInfoCase {
  const char* name;
  bool registered;
  bool startSucceeds;
  bool startThrows;
  Calls expectedCalls;
  bool expectMessage;
};

// Rows print as their names (test names, failure messages).
void PrintTo(const SysInfoCase& row, std::ostream* out) { *out << row.name; }

class AboutSysInfoTest : public AboutDialogTest,
                         public ::testing::WithParamInterface<SysInfoCase> {};

TEST_P(AboutSysInfoTest, StartsTheProgramOrSaysItIsUnavailable) {
  const SysInfoCase& c = GetParam();
  // Without this key the fake's OpenKey answers not found for MSINFO.
  if (c.registered) system_.keys[kMsinfo] = kPathKey;
  system_.startSucceeds = c.startSucceeds;
  system_.startThrows = c.startThrows;
  AboutDialog* dialog = Open(system_);

  QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("cmdSysInfo")), Qt::LeftButton);

  EXPECT_EQ(Joined(system_.calls), Joined(c.expectedCalls));
  // Exactly one unavailable message or none; TakeMessages takes the messages shown since the last
  // take.
  EXPECT_EQ(TakeMessages(), c.expectMessage ? QStringList{kUnavailable} : QStringList{});
  // The dialog stays open either way.
  ASSERT_FALSE(dialog_.isNull());
  EXPECT_TRUE(dialog_->isVisible());
}

// In NothingRegistered both keys are missing, so no query and no start are logged. In the two
// failing-start rows the start is still attempted, and the message follows.
INSTANTIATE_TEST_SUITE_P(
    AboutDialog, AboutSysInfoTest,
    ::testing::Values(SysInfoCase{"ProgramFoundAndStarted", true, true, false,
                                  kFirstRead + Calls{"start " + kProgram}, false},
                      SysInfoCase{"NothingRegistered", false, true, false,
                                  Calls{"open " + kMsinfo, "open " + kLocation}, true},
                      SysInfoCase{"ProgramDoesNotStart", true, false, false,
                                  kFirstRead + Calls{"start " + kProgram}, true},
                      SysInfoCase{"ProgramStartThrows", true, true, true,
                                  kFirstRead + Calls{"start " + kProgram}, true}),
    testing::RowName());

TEST_F(AboutDialogTest, AltSPressesSysInfoAndTheRegistryIsReadOnEveryPress) {
  AboutDialog* dialog = Open(system_);
  // An access key animates the button's press, so its click comes a moment later.
  auto pressAltS = [&] {
    // The message box of a previous press took the activation with it.
    dialog->activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(dialog));
    QTest::keyClick(dialog, Qt::Key_S, Qt::AltModifier);
    // The click lands after the press animation, so this waits up to 2000 ms for the first logged
    // call and returns false if none comes.
    return QTest::qWaitFor([&] { return !system_.calls.empty(); }, 2000);
  };
  ASSERT_TRUE(pressAltS());
  EXPECT_EQ(TakeMessages(), QStringList{kUnavailable});

  // The program is registered while the dialog is open: the next press finds it.
  system_.keys[kMsinfo] = kPathKey;
  // Clearing the log lets this press's calls be compared on their own.
  system_.calls.clear();
  ASSERT_TRUE(pressAltS());
  // The same open dialog reads the registry again, finds the key added since the first press, and
  // starts the program.
  EXPECT_EQ(Joined(system_.calls), Joined(kFirstRead + Calls{"start " + kProgram}));
  EXPECT_TRUE(TakeMessages().isEmpty());
}

}  // namespace
}  // namespace velmora
