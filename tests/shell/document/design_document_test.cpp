// The design document through the real step windows on the offscreen platform: a design saved
// and opened again, the documented example, bad files, a failed save, the unsaved-changes
// question with each answer, the commands on every window, recent files, and recovery after a
// real crash of a running copy.

#include "shell/document/design_document.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QContextMenuEvent>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QMenu>
#include <QProcess>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include <signal.h>

#include <functional>
#include <memory>

#include "cone_slope/window/cone_slope_window.h"
#include "culvert_length/window/culvert_length_window.h"
#include "shell/document/culvert_info_dialog.h"
#include "shell/document/design_file.h"
#include "shell/document/design_startup.h"
#include "shell/document/recent_files.h"
#include "shell/document/recovery_store.h"
#include "shell/ui/step_navigator.h"
#include "support/file_permission_checks.h"
#include "support/gui_test.h"
#include "wing_wall/window/wing_wall_window.h"

namespace velmora {
namespace {

using testing::GuiTest;

// The three step windows in the order the tests walk them. The fourth factory in Session only
// yields an empty QWidget.
constexpr std::array<Step, 3> kSteps{Step::CulvertLength, Step::WingWall, Step::ConeSlope};

// One running tool: the document, the navigator with the three real step windows, and the
// answers its file dialogs give.
struct Session {
  // Declared before navigator so that it exists when navigator's initializer calls document.Wrap.
  DesignDocument document;
  StepNavigator navigator;
  // Answers for the file chooser, taken from the front one per question. An empty queue answers
  // with an empty string.
  QStringList fileAnswers;
  // Counts every file question, answered or not.
  int fileQuestions = 0;
  // Set once the navigator emits exitRequested.
  bool ended = false;

  Session()
      : navigator(document.Wrap({
            [](StepNavigator& n) -> QWidget* { return new CulvertLengthWindow(n); },
            [](StepNavigator& n) -> QWidget* { return new WingWallWindow(n); },
            [](StepNavigator& n) -> QWidget* { return new ConeSlopeWindow(n); },
            [](StepNavigator&) -> QWidget* { return new QWidget; },
        })) {
    // The navigator asks the document before ending. This is where the unsaved-changes question
    // for Exit and window close comes from.
    navigator.SetExitGuard([this] { return document.MayDiscardChanges(); });
    QObject::connect(&navigator, &StepNavigator::exitRequested, [this] { ended = true; });
    // The chooser ignores its parent, the kind of question and the third argument. Only the queued
    // answers decide.
    document.SetFileChooser([this](QWidget*, DesignDocument::FileQuestion, const QString&) {
      ++fileQuestions;
      return fileAnswers.isEmpty() ? QString() : fileAnswers.takeFirst();
    });
    // Started only after the guard, the exit signal and the chooser are hooked up.
    navigator.Start();
  }

  // Presenting a step both shows its window and returns it, so any lookup through Window also
  // shows that window.
  QWidget* Window(Step step) { return navigator.Present(step); }

  template <typename Control = QLineEdit>
  Control* Find(Step step, const char* name) {
    // A missing control records a failure naming it, rather than failing silently.
    auto* control = Window(step)->findChild<Control*>(QString::fromLatin1(name));
    EXPECT_NE(control, nullptr) << name;
    return control;
  }

  // Sets the text from code. These tests reach the document's edits this way rather than by key
  // presses.
  void Type(Step step, const char* field, const QString& text) { Find(step, field)->setText(text); }
  void Click(Step step, const char* name) { Find<QAbstractButton>(step, name)->click(); }
};

// Everything a designer sees of the three windows: each field's text and each button's check,
// and whether each control is enabled and shown.
QStringList ShownState(Session& session) {
  // Only named line edits and buttons count. Each line is prefixed with its window's object name,
  // and the list is sorted so child order makes no difference.
  QStringList state;
  for (Step step : kSteps) {
    QWidget* window = session.Window(step);
    for (QWidget* control : window->findChildren<QWidget*>()) {
      if (control->objectName().isEmpty()) continue;
      QString line = window->objectName() + QLatin1Char('/') + control->objectName();
      if (auto* field = qobject_cast<QLineEdit*>(control)) {
        line += QStringLiteral(" text=") + field->text();
      } else if (auto* button = qobject_cast<QAbstractButton*>(control)) {
        line += QStringLiteral(" checked=%1").arg(button->isChecked());
      } else {
        continue;
      }
      // A bool argument prints as 1 or 0, giving lines such as "qlfrm1/Check3 checked=0 enabled=1
      // shown=0". isVisibleTo reports a control as shown within its window even when the window
      // itself is hidden.
      line += QStringLiteral(" enabled=%1 shown=%2")
                  .arg(control->isEnabled())
                  .arg(control->isVisibleTo(window));
      state << line;
    }
  }
  state.sort();
  return state;
}

// The caption the window system shows (Qt puts the "*" in for "[*]").
QString ShownCaption(QWidget* window) {
  // Empty when the widget has no native window yet.
  return window->windowHandle() != nullptr ? window->windowHandle()->title() : QString();
}

QByteArray Contents(const QString& path) {
  QFile file(path);
  // A missing or unreadable file reads as an empty array, the same as an empty file.
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void WriteContents(const QString& path, const QByteArray& bytes) {
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write(bytes);
}

QByteArray DocumentedExample() {
  QFile doc(QStringLiteral(VELMORA_DESIGN_EXAMPLE));
  if (!doc.open(QIODevice::ReadOnly)) return {};
  const QByteArray text = doc.readAll();
  // Takes the first block fenced as ```json. With the opening fence at index 100, start is 108,
  // and if the closing fence is at 500 the block is mid(108, 392).
  const qsizetype start = text.indexOf("```json\n") + 8;
  return text.mid(start, text.indexOf("```", start) - start);
}

// Fills in the 涵洞信息 dialog once it shows, and presses 确定.
void AnswerCulvertInfo(const CulvertInfo& info) {
  // Fires from the event loop once the dialog opened by the following EditCulvertInfo call is up.
  // If no visible dialog is found then, nothing is filled in.
  QTimer::singleShot(0, [info] {
    for (QWidget* top : QApplication::topLevelWidgets()) {
      auto* dialog = qobject_cast<CulvertInfoDialog*>(top);
      if (dialog == nullptr || !dialog->isVisible()) continue;
      for (const CulvertInfoEntry& entry : CulvertInfoEntries())
        dialog->findChild<QLineEdit*>(QString::fromLatin1(entry.key))->setText(info.*entry.member);
      dialog->accept();
    }
  });
}

class DesignDocumentTest : public GuiTest {
protected:
  void SetUp() override {
    ASSERT_TRUE(dir_.isValid());
    // Points user-scope settings into the temporary directory, so each test starts with no recent
    // files and leaves the real settings alone.
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, dir_.filePath("settings"));
  }

  QString Path(const QString& name) const { return dir_.filePath(name); }

  // A design with every kind of state moved from its load value, reached by clicks and typing.
  void WorkOn(Session& s) {
    // Culvert length: off the slope line, skewed portals, lengths and widening calculated, the
    // superelevation adjusted (its button then off), then odd texts over the inputs.
    s.Click(Step::CulvertLength, "Option1(2)");
    // The odd texts below must come back exactly as typed: a unit suffix, full-width digits, a
    // number beyond double range, an empty text, and quotes, a backslash and braces.
    s.Type(Step::CulvertLength, "Text9", QStringLiteral("15"));
    s.Click(Step::CulvertLength, "Check2");
    s.Click(Step::CulvertLength, "Command1");
    s.Click(Step::CulvertLength, "Command2");
    s.Click(Step::CulvertLength, "Check3");
    s.Click(Step::CulvertLength, "Command3");
    s.Type(Step::CulvertLength, "Text1", QStringLiteral("2.5m"));
    s.Type(Step::CulvertLength, "Text2", QStringLiteral("１２．５"));
    s.Type(Step::CulvertLength, "Text8", QStringLiteral("1e400"));
    s.Type(Step::CulvertLength, "Text16", QString());
    s.Type(Step::CulvertLength, "Text17", QStringLiteral("a\"b\\c {}"));
    // Wing wall: reverse wing, sloped end wall, skewed portal, calculated; then i0 of 0 hides
    // the portal choice, and a skew angle that overflows leaves the skew options as they were.
    s.Click(Step::WingWall, "Option1(2)");
    s.Click(Step::WingWall, "Check2");
    s.Click(Step::WingWall, "Check4");
    s.Click(Step::WingWall, "Command1");
    s.Type(Step::WingWall, "Text10", QStringLiteral("0"));
    s.Type(Step::WingWall, "Text11", QStringLiteral("1e400"));
    // TakeBoxes returns the recorded boxes and clears them, so later checks see only new ones.
    EXPECT_EQ(TakeBoxes().size(), 1u);  // the overflow's fault report
    // Cone slope: two stages, calculated, then a lower-stage text.
    s.Click(Step::ConeSlope, "Command6");
    s.Click(Step::ConeSlope, "Command1");
    s.Type(Step::ConeSlope, "Text12", QStringLiteral("-0"));
    // Scheduled before EditCulvertInfo so that the answer is waiting when the dialog shows.
    AnswerCulvertInfo({QStringLiteral("G15 沈海高速"), QStringLiteral("HD-07"),
                       QStringLiteral("K15+000"), QStringLiteral("张三"), QStringLiteral("李四"),
                       QStringLiteral("王五"), QStringLiteral("2026-12-01")});
    EXPECT_TRUE(s.document.EditCulvertInfo());
    EXPECT_TRUE(TakeBoxes().empty());
  }

  QTemporaryDir dir_;
};

TEST_F(DesignDocumentTest, SavedDesignOpensToTheSameWindows) {
  const QString path = Path(QStringLiteral("K15+000.velmora"));
  QStringList savedState;
  Design saved;
  {
    // Scoped, so the first session is gone before the second one opens the file.
    Session a;
    WorkOn(a);
    ASSERT_TRUE(a.document.isModified());
    a.fileAnswers << path;
    ASSERT_TRUE(a.document.Save());
    EXPECT_FALSE(a.document.isModified());
    savedState = ShownState(a);
    // Taken while the session still exists, to compare with the reopened design.
    saved = a.document.Snapshot();
  }
  // The states the work should have reached, so that the comparison below means something.
  EXPECT_TRUE(savedState.contains(QStringLiteral("qlfrm/Command3 checked=0 enabled=0 shown=1")));
  EXPECT_TRUE(savedState.contains(QStringLiteral("qlfrm1/Check3 checked=0 enabled=1 shown=0")));
  EXPECT_TRUE(savedState.contains(QStringLiteral("qlfrm1/Option1(1) checked=0 enabled=1 shown=1")));
  EXPECT_TRUE(savedState.contains(QStringLiteral("qlfrm3/Text14 text=2 enabled=1 shown=1")));

  Session b;
  // A brand-new session loads the file and must match the saved session field by field, buttons
  // and visibility included.
  ASSERT_TRUE(b.document.LoadFile(path));
  EXPECT_EQ(ShownState(b), savedState);
  EXPECT_EQ(b.document.Snapshot(), saved);
  EXPECT_EQ(b.document.Snapshot().culvert.station, QStringLiteral("K15+000"));
  EXPECT_FALSE(b.document.isModified());
  EXPECT_EQ(b.document.filePath(), path);
  // A loaded text shows from its start.
  EXPECT_EQ(b.Find(Step::CulvertLength, "Text1")->cursorPosition(), 0);
  // No calculation, message or hint on opening: TearDown fails on any box.
}

TEST_F(DesignDocumentTest, DocumentedExampleOpens) {
  const QString path = Path(QStringLiteral("example.velmora"));
  WriteContents(path, DocumentedExample());
  Session s;
  // Texts are compared exactly as stored, so calculated values keep all their digits.
  ASSERT_TRUE(s.document.LoadFile(path));
  EXPECT_EQ(s.Find(Step::CulvertLength, "Text9")->text(), QStringLiteral("15"));
  EXPECT_EQ(s.Find(Step::CulvertLength, "Text10")->text(), QStringLiteral("5.15096397549834"));
  EXPECT_EQ(s.Find(Step::CulvertLength, "Text22")->text(), QStringLiteral("0.662812894135814"));
  EXPECT_TRUE(s.Find<QAbstractButton>(Step::CulvertLength, "Check2")->isChecked());
  EXPECT_FALSE(s.Find<QAbstractButton>(Step::CulvertLength, "Check1")->isChecked());
  EXPECT_TRUE(s.Find<QAbstractButton>(Step::CulvertLength, "Check1")->isEnabled());
  EXPECT_TRUE(s.Find<QAbstractButton>(Step::CulvertLength, "Option1(2)")->isChecked());
  EXPECT_TRUE(s.Find(Step::CulvertLength, "Text12")->isVisibleTo(s.Window(Step::CulvertLength)));
  EXPECT_EQ(s.Find(Step::WingWall, "Text11")->text(), QStringLiteral("15"));
  EXPECT_EQ(s.Find(Step::WingWall, "Text13")->text(), QStringLiteral("8.21279796686467"));
  EXPECT_TRUE(s.Find<QAbstractButton>(Step::WingWall, "Check1")->isChecked());
  EXPECT_EQ(s.Find(Step::ConeSlope, "Text11")->text(), QStringLiteral("13.8536429654334"));
  EXPECT_FALSE(s.Find(Step::ConeSlope, "Text12")->isVisibleTo(s.Window(Step::ConeSlope)));
  EXPECT_EQ(s.document.Snapshot().culvert.designer, QStringLiteral("张三"));
}

TEST_F(DesignDocumentTest, BadFileLeavesTheWindowsAsTheyWere) {
  const QByteArray good = DocumentedExample();
  struct Case {
    const char* name;
    QByteArray bytes;
    const char* problem;
  };
  // Each case breaks one thing in the example. One is cut in half, one has a name replaced by an
  // incomplete UTF-8 sequence, one has its version raised, one has a text written as a number, and
  // one is padded past the size limit.
  const std::vector<Case> cases{
      {"broken json", good.left(good.size() / 2), "不是有效的 JSON"},
      {"invalid utf-8", QByteArray(good).replace("张三", "\xE5\xBC"), "UTF-8"},
      {"newer version", QByteArray(good).replace("\"version\": 1", "\"version\": 3"),
       "文件版本为 3"},
      {"text as number", QByteArray(good).replace("\"BS\": \"4.25\"", "\"BS\": 4.25"),
       "“culvertLength”中的“BS”应为文本"},
      {"over 1 MiB", good + QByteArray(kDesignFileMaxBytes, '\n'), "大于 1 MiB"},
  };
  Session s;
  // Changes made before the failing loads, so the test can show that they survive.
  s.Click(Step::CulvertLength, "Option1(2)");
  s.Type(Step::WingWall, "Text3", QStringLiteral("5.5"));
  const QStringList before = ShownState(s);
  for (const Case& bad : cases) {
    SCOPED_TRACE(bad.name);
    const QString path = Path(QStringLiteral("bad.velmora"));
    WriteContents(path, bad.bytes);
    EXPECT_FALSE(s.document.LoadFile(path));
    const QStringList messages = TakeMessages();
    ASSERT_EQ(messages.size(), 1);
    // The message names the file with native separators and gives the reason.
    EXPECT_TRUE(messages[0].contains(QDir::toNativeSeparators(path))) << messages[0].toStdString();
    EXPECT_TRUE(messages[0].contains(QString::fromUtf8(bad.problem))) << messages[0].toStdString();
    EXPECT_EQ(ShownState(s), before);
    // A failed load keeps the unsaved mark and sets no file path.
    EXPECT_TRUE(s.document.isModified());
    EXPECT_TRUE(s.document.filePath().isEmpty());
  }
}

TEST_F(DesignDocumentTest, FailedSaveKeepsTheOldFileAndTheUnsavedMark) {
  const QString folder = Path(QStringLiteral("designs"));
  ASSERT_TRUE(QDir().mkpath(folder));
  const QString path = folder + QStringLiteral("/K15+000.velmora");
  Session s;
  s.fileAnswers << path;
  // Saved once so there is an old file to keep.
  ASSERT_TRUE(s.document.SaveAs());
  const QByteArray before = Contents(path);
  s.Type(Step::CulvertLength, "Text3", QStringLiteral("2"));
  QWidget* window = s.Window(Step::CulvertLength);

  // With the folder read and execute only, the old file can be neither replaced nor joined by a
  // new file.
  QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner);
  bool saved = true;
  {
    const testing::FilePermissionChecks checked;
    saved = s.document.Save();
  }
  // Write permission is restored so the temporary directory can be removed afterwards.
  QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);

  EXPECT_FALSE(saved);
  const QStringList messages = TakeMessages();
  ASSERT_EQ(messages.size(), 1);
  EXPECT_TRUE(
      messages[0].startsWith(QStringLiteral("无法保存 %1").arg(QDir::toNativeSeparators(path))))
      << messages[0].toStdString();
  EXPECT_TRUE(messages[0].contains(QStringLiteral("没有写入权限"))) << messages[0].toStdString();
  EXPECT_EQ(Contents(path), before);
  // Only the design file is there; the failed save left no other file in the folder.
  EXPECT_EQ(QDir(folder).entryList(QDir::Files), QStringList{QStringLiteral("K15+000.velmora")});
  EXPECT_TRUE(s.document.isModified());
  // The caption keeps both the file name and the unsaved mark.
  EXPECT_EQ(ShownCaption(window), QStringLiteral("K15+000.velmora* - 公路涵洞计算程序"));
  EXPECT_EQ(s.Find(Step::CulvertLength, "Text3")->text(), QStringLiteral("2"));
}

TEST_F(DesignDocumentTest, CaptionsShowTheFileAndTheUnsavedMark) {
  Session s;
  const std::array<const char*, 3> designed{"公路涵洞计算程序", "涵洞八字翼墙计算",
                                            "锥坡工程量计算"};
  auto captions = [&s] {
    QStringList shown;
    for (Step step : kSteps) shown << ShownCaption(s.Window(step));
    return shown;
  };
  // No file: the designed captions, also with unsaved changes.
  s.Type(Step::WingWall, "Text1", QStringLiteral("0.5"));
  // Unsaved changes add no mark while there is no file.
  EXPECT_EQ(captions(), QStringList({QString::fromUtf8(designed[0]), QString::fromUtf8(designed[1]),
                                     QString::fromUtf8(designed[2])}));
  s.fileAnswers << Path(QStringLiteral("K15+000"));  // the suffix is added
  ASSERT_TRUE(s.document.SaveAs());
  EXPECT_EQ(s.document.filePath(), Path(QStringLiteral("K15+000.velmora")));
  EXPECT_EQ(captions(), QStringList({QStringLiteral("K15+000.velmora - 公路涵洞计算程序"),
                                     QStringLiteral("K15+000.velmora - 涵洞八字翼墙计算"),
                                     QStringLiteral("K15+000.velmora - 锥坡工程量计算")}));
  // A change made in the cone slope window marks the caption of the wing wall window too.
  s.Click(Step::ConeSlope, "Command6");
  EXPECT_EQ(captions()[1], QStringLiteral("K15+000.velmora* - 涵洞八字翼墙计算"));
}

// The four ways of leaving the current design.
enum class Command { Exit, CloseWindow, New, Open };

struct QuestionCase {
  const char* name;
  Command command;
  QMessageBox::StandardButton answer;
};

TEST_F(DesignDocumentTest, UnsavedChangesAreAskedAboutWithEachAnswer) {
  // Four commands times three answers: twelve fresh sessions, each saved once and then edited.
  const std::vector<QuestionCase> cases{
      {"exit, save", Command::Exit, QMessageBox::Save},
      {"exit, discard", Command::Exit, QMessageBox::Discard},
      {"exit, cancel", Command::Exit, QMessageBox::Cancel},
      {"close, save", Command::CloseWindow, QMessageBox::Save},
      {"close, discard", Command::CloseWindow, QMessageBox::Discard},
      {"close, cancel", Command::CloseWindow, QMessageBox::Cancel},
      {"new, save", Command::New, QMessageBox::Save},
      {"new, discard", Command::New, QMessageBox::Discard},
      {"new, cancel", Command::New, QMessageBox::Cancel},
      {"open, save", Command::Open, QMessageBox::Save},
      {"open, discard", Command::Open, QMessageBox::Discard},
      {"open, cancel", Command::Open, QMessageBox::Cancel},
  };
  const QString other = Path(QStringLiteral("other.velmora"));
  WriteContents(other, DocumentedExample());
  for (const QuestionCase& c : cases) {
    SCOPED_TRACE(c.name);
    const QString path = Path(QStringLiteral("K15+000.velmora"));
    // Removed so each round's SaveAs starts with no file.
    QFile::remove(path);
    Session s;
    s.fileAnswers << path;
    ASSERT_TRUE(s.document.SaveAs());
    s.Type(Step::CulvertLength, "Text3", QStringLiteral("2"));
    s.Window(Step::WingWall);  // hidden again below; every window counts
    QWidget* window = s.Window(Step::CulvertLength);

    // Queues the answer for the next question box that is shown.
    AnswerNextQuestion(c.answer);
    bool done = false;
    switch (c.command) {
      case Command::Exit:
        // Command4 is the exit button of the culvert length window.
        s.Click(Step::CulvertLength, "Command4");
        done = s.ended;
        break;
      case Command::CloseWindow:
        window->close();
        done = s.ended;
        break;
      case Command::New:
        done = s.document.NewDesign();
        break;
      case Command::Open:
        s.fileAnswers << other;
        done = s.document.Open();
        break;
    }
    const std::vector<testing::RecordedBox> boxes = TakeBoxes();
    // Exactly one question, with three answer buttons, whichever command asked it.
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].title, QStringLiteral("velmora"));
    EXPECT_EQ(boxes[0].text, QStringLiteral("是否保存对 K15+000.velmora 的修改？"));
    EXPECT_EQ(boxes[0].buttonCount, 3);

    const bool cancelled = c.answer == QMessageBox::Cancel;
    EXPECT_EQ(done, !cancelled);
    // Text3 is saved under mUpper. The typed "2" reaches the file only when the answer was Save.
    EXPECT_EQ(Contents(path).contains("\"mUpper\": \"2\""), c.answer == QMessageBox::Save);
    if (cancelled) {
      EXPECT_FALSE(s.ended);
      EXPECT_TRUE(window->isVisible());
      EXPECT_TRUE(s.document.isModified());
      EXPECT_EQ(s.document.filePath(), path);
      EXPECT_EQ(s.Find(Step::CulvertLength, "Text3")->text(), QStringLiteral("2"));
    } else if (c.command == Command::New) {
      // 1.5 is Text3's load value.
      EXPECT_EQ(s.Find(Step::CulvertLength, "Text3")->text(), QStringLiteral("1.5"));
      EXPECT_TRUE(s.document.filePath().isEmpty());
    } else if (c.command == Command::Open) {
      EXPECT_EQ(s.document.filePath(), other);
      EXPECT_EQ(s.Find(Step::CulvertLength, "Text9")->text(), QStringLiteral("15"));
    } else {
      // For Exit and close, an answer other than Cancel leaves the window hidden.
      EXPECT_FALSE(window->isVisible());
    }
  }
}

TEST_F(DesignDocumentTest, WithoutAFileTheToolEndsWithoutAQuestion) {
  Session s;
  s.Type(Step::CulvertLength, "Text3", QStringLiteral("2"));
  ASSERT_TRUE(s.document.isModified());
  s.Click(Step::CulvertLength, "Command4");
  // With no file the guard lets the tool end, and the fixture's check on boxes shows that no
  // question was asked.
  EXPECT_TRUE(s.ended);
}

// Typing in a fresh tool is work too: replacing it asks, even though ending the tool does not.
TEST_F(DesignDocumentTest, WithoutAFileNewAndOpenAskBeforeDroppingTheTyping) {
  const QString other = Path(QStringLiteral("other.velmora"));
  WriteContents(other, DocumentedExample());
  for (const Command command : {Command::New, Command::Open}) {
    for (const QMessageBox::StandardButton answer : {QMessageBox::Discard, QMessageBox::Cancel}) {
      SCOPED_TRACE(std::string(command == Command::New ? "new, " : "open, ") +
                   (answer == QMessageBox::Cancel ? "cancel" : "discard"));
      Session s;
      s.Type(Step::CulvertLength, "Text3", QStringLiteral("2"));
      AnswerNextQuestion(answer);
      if (command == Command::Open) s.fileAnswers << other;
      const bool done = command == Command::New ? s.document.NewDesign() : s.document.Open();
      const std::vector<testing::RecordedBox> boxes = TakeBoxes();
      ASSERT_EQ(boxes.size(), 1u);
      // With no file the question names the design by a fixed placeholder.
      EXPECT_EQ(boxes[0].text, QStringLiteral("是否保存对 未命名设计 的修改？"));
      EXPECT_EQ(done, answer != QMessageBox::Cancel);
      if (answer == QMessageBox::Cancel) {
        EXPECT_TRUE(s.document.isModified());
        EXPECT_EQ(s.Find(Step::CulvertLength, "Text3")->text(), QStringLiteral("2"));
      } else {
        // After Discard, Text3 holds either its load value or the example's value, depending on
        // the command.
        EXPECT_NE(s.Find(Step::CulvertLength, "Text3")->text(), QStringLiteral("2"));
      }
    }
  }
}

TEST_F(DesignDocumentTest, NewReturnsEveryWindowToItsLoadState) {
  Session fresh;
  // A fresh session gives the load state to compare against.
  const QStringList loadState = ShownState(fresh);
  Session s;
  WorkOn(s);
  s.fileAnswers << Path(QStringLiteral("work.velmora"));
  // Saved first, so NewDesign has no unsaved changes to ask about.
  ASSERT_TRUE(s.document.Save());
  ASSERT_TRUE(s.document.NewDesign());
  EXPECT_EQ(ShownState(s), loadState);
  EXPECT_EQ(s.document.Snapshot().culvert, LoadStateDesign().culvert);
  EXPECT_TRUE(s.document.filePath().isEmpty());
  EXPECT_FALSE(s.document.isModified());
  EXPECT_EQ(ShownCaption(s.Window(Step::CulvertLength)), QStringLiteral("公路涵洞计算程序"));
  // The load state the design file fills in for missing keys is the windows' own.
  EXPECT_EQ(fresh.document.Snapshot(), LoadStateDesign());
}

TEST_F(DesignDocumentTest, EveryStepWindowHasTheCommands) {
  Session s;
  // Each entry is text, shortcut and on or off. The two entries without a shortcut have a double
  // space, and printing and exporting are off.
  const QStringList expected{
      QStringLiteral("新建 Ctrl+N on"),           QStringLiteral("打开... Ctrl+O on"),
      QStringLiteral("保存 Ctrl+S on"),           QStringLiteral("另存为... Ctrl+Shift+S on"),
      QStringLiteral("最近打开的文件  on"),       QStringLiteral("涵洞信息...  on"),
      QStringLiteral("打印计算书... Ctrl+P off"), QStringLiteral("导出计算书... Ctrl+E off")};
  // A named frame, the figure of two windows, and a text field in the cone slope window.
  const std::array<std::pair<Step, const char*>, 4> clickedOn{{{Step::CulvertLength, "Frame1"},
                                                               {Step::WingWall, nullptr},
                                                               {Step::ConeSlope, nullptr},
                                                               {Step::ConeSlope, "Text4"}}};
  for (const auto& [step, target] : clickedOn) {
    QWidget* window = s.Window(step);
    SCOPED_TRACE(window->objectName().toStdString());
    // The frame, else the figure (the window's last child widget that is not a control).
    QWidget* widget = target != nullptr ? window->findChild<QWidget*>(QString::fromLatin1(target))
                                        : window->findChildren<QWidget*>().last();
    QStringList shown;
    // Runs from inside the menu's own event loop, reads its entries and closes it so that
    // sendEvent returns. If no popup is open, shown stays empty and the comparison fails.
    QTimer::singleShot(0, [&shown] {
      auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
      if (menu == nullptr) return;
      for (QAction* action : menu->actions()) {
        if (action->isSeparator()) continue;
        shown << QStringLiteral("%1 %2 %3")
                     .arg(action->text(), action->shortcut().toString(),
                          action->isEnabled() ? QStringLiteral("on") : QStringLiteral("off"));
      }
      menu->close();
    });
    QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(5, 5),
                            widget->mapToGlobal(QPoint(5, 5)));
    QApplication::sendEvent(widget, &event);
    // A text field's menu has its edit commands first.
    if (qobject_cast<QLineEdit*>(widget) != nullptr) {
      ASSERT_GT(shown.size(), expected.size());
      // Keeps only the trailing entries, dropping the text field's own edit commands.
      shown = shown.mid(shown.size() - expected.size());
    }
    EXPECT_EQ(shown, expected);
  }
  // The shortcut works in the window that has the focus: Ctrl+S on the cone slope window asks
  // for a file name, there being none yet.
  QWidget* cone = s.Window(Step::ConeSlope);
  // Ctrl+S is delivered to the active window, so the test waits until the cone slope window is
  // active.
  cone->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(cone));
  QTest::keyClick(cone, Qt::Key_S, Qt::ControlModifier);
  // One file question: Save with no file asked for a name.
  EXPECT_EQ(s.fileQuestions, 1);
}

// `velmora FILE.velmora`: the file opens at start; a bad one gives its message and the tool
// starts as designed.
TEST_F(DesignDocumentTest, FileNamedAtStartOpens) {
  const QString good = Path(QStringLiteral("K15+000.velmora"));
  WriteContents(good, DocumentedExample());
  const QString bad = Path(QStringLiteral("bad.velmora"));
  // A file with version 9 must fail to open.
  WriteContents(bad, "{\"format\": \"velmora-design\", \"version\": 9}");
  QStringList loadState;
  {
    Session fresh;
    loadState = ShownState(fresh);
  }
  for (const QString& path : {good, bad}) {
    SCOPED_TRACE(path.toStdString());
    // A store in the test directory, so the start does not touch real recovery files.
    RecoveryStore store(Path(QStringLiteral("recovery")));
    Session s;
    StartDesignSession(s.document, store, path);
    if (path == good) {
      EXPECT_EQ(s.document.filePath(), good);
      EXPECT_EQ(ShownCaption(s.Window(Step::CulvertLength)),
                QStringLiteral("K15+000.velmora - 公路涵洞计算程序"));
      EXPECT_EQ(s.Find(Step::CulvertLength, "Text9")->text(), QStringLiteral("15"));
    } else {
      const QStringList messages = TakeMessages();
      ASSERT_EQ(messages.size(), 1);
      EXPECT_TRUE(messages[0].contains(QStringLiteral("文件版本为 9")));
      EXPECT_TRUE(s.document.filePath().isEmpty());
      // After the bad file's message the windows are in their load state.
      EXPECT_EQ(ShownState(s), loadState);
    }
  }
}

TEST_F(DesignDocumentTest, RecentFilesKeepEightAndDropAMissingOne) {
  Session s;
  for (int i = 0; i < 10; ++i) {
    s.fileAnswers << Path(QStringLiteral("d%1.velmora").arg(i));
    ASSERT_TRUE(s.document.SaveAs());
  }
  QStringList expected;
  // Newest first, d9 down to d2. The list keeps eight, so d0 and d1 were dropped.
  for (int i = 9; i >= 2; --i) expected << Path(QStringLiteral("d%1.velmora").arg(i));
  EXPECT_EQ(RecentFiles(), expected);

  // Opening one again puts it first.
  ASSERT_TRUE(s.document.OpenRecent(Path(QStringLiteral("d4.velmora"))));
  EXPECT_EQ(RecentFiles().first(), Path(QStringLiteral("d4.velmora")));

  // A missing recent file gives one message naming it, is dropped from the list, and leaves the
  // current file as it was.
  const QString gone = Path(QStringLiteral("d7.velmora"));
  QFile::remove(gone);
  EXPECT_FALSE(s.document.OpenRecent(gone));
  const QStringList messages = TakeMessages();
  ASSERT_EQ(messages.size(), 1);
  EXPECT_TRUE(messages[0].contains(QDir::toNativeSeparators(gone)));
  EXPECT_TRUE(messages[0].contains(QStringLiteral("不存在")));
  EXPECT_FALSE(RecentFiles().contains(gone));
  EXPECT_EQ(s.document.filePath(), Path(QStringLiteral("d4.velmora")));
}

TEST_F(DesignDocumentTest, RecoveryFileFollowsChangesAndGoesAtACleanEnd) {
  const QString folder = Path(QStringLiteral("recovery"));
  // Held by pointer so that it can be destroyed mid-test, the way a clean end would.
  auto store = std::make_unique<RecoveryStore>(folder);
  ASSERT_TRUE(store->active());
  Session s;
  s.document.UseRecovery(store.get());
  s.fileAnswers << Path(QStringLiteral("K15+000.velmora"));
  ASSERT_TRUE(s.document.SaveAs());
  s.Type(Step::CulvertLength, "Text3", QStringLiteral("1.75"));
  QElapsedTimer timer;
  timer.start();
  // The recovery file appears by itself after an edit, within 2.5 s; the wait allows up to 5 s.
  ASSERT_TRUE(QTest::qWaitFor([&] { return QFile::exists(store->ownFile()); }, 5000));
  EXPECT_LE(timer.elapsed(), 2500);

  // The recovery file is in the design file format and also records which file was open.
  const DesignReadResult read = ParseDesign(Contents(store->ownFile()));
  ASSERT_TRUE(read.design.has_value()) << read.problem.toStdString();
  EXPECT_EQ(read.design->text(DesignStep::CulvertLength, QStringLiteral("mUpper")),
            QStringLiteral("1.75"));
  EXPECT_EQ(read.openFile, Path(QStringLiteral("K15+000.velmora")));

  // Saved: nothing left to recover.
  ASSERT_TRUE(s.document.Save());
  // A successful save removes the recovery file.
  EXPECT_FALSE(QFile::exists(store->ownFile()));
  s.Type(Step::CulvertLength, "Text3", QStringLiteral("1.8"));
  ASSERT_TRUE(QTest::qWaitFor([&] { return QFile::exists(store->ownFile()); }, 5000));
  const QString own = store->ownFile();
  // Destroying the store removes its file and leaves the folder empty.
  store.reset();
  EXPECT_FALSE(QFile::exists(own));
  EXPECT_TRUE(QDir(folder).entryList(QDir::Files).isEmpty());
}

TEST_F(DesignDocumentTest, RecoveryAfterARealCrash) {
  for (const QMessageBox::StandardButton answer : {QMessageBox::Yes, QMessageBox::No}) {
    SCOPED_TRACE(answer == QMessageBox::Yes ? "yes" : "no");
    const QString folder =
        Path(answer == QMessageBox::Yes ? QStringLiteral("yes") : QStringLiteral("no"));
    QProcess child;
    // The helper takes the folder and a value for Text3. It prints "written" followed by the
    // milliseconds it took to write its recovery file.
    child.start(QStringLiteral(VELMORA_RECOVERY_CHILD), {folder, QStringLiteral("1.85")});
    ASSERT_TRUE(child.waitForStarted(10000));
    ASSERT_TRUE(QTest::qWaitFor([&] { return child.canReadLine(); }, 20000))
        << child.readAllStandardError().toStdString();
    const QByteArray line = child.readLine().trimmed();
    ASSERT_TRUE(line.startsWith("written ")) << line.toStdString();
    // mid(8) skips "written " to reach the millisecond count.
    EXPECT_LE(line.mid(8).toInt(), 2500);

    // While the child runs its recovery file is its own: another copy does not take it.
    {
      RecoveryStore other(folder);
      EXPECT_FALSE(other.TakeOrphan().has_value());
    }
    ::kill(static_cast<pid_t>(child.processId()), SIGKILL);
    ASSERT_TRUE(child.waitForFinished(10000));
    ASSERT_EQ(child.exitStatus(), QProcess::CrashExit);
    const QStringList left =
        QDir(folder).entryList({QStringLiteral("*.velmora-recovery")}, QDir::Files);
    ASSERT_EQ(left.size(), 1);

    // Started again.
    RecoveryStore store(folder);
    Session s;
    AnswerNextQuestion(answer);
    // Starting with no file named finds the orphan and asks, with two buttons, whether to recover
    // it.
    StartDesignSession(s.document, store, QString());
    const std::vector<testing::RecordedBox> boxes = TakeBoxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, QStringLiteral("上次运行未正常结束，是否恢复未保存的输入？"));
    EXPECT_EQ(boxes[0].buttonCount, 2);
    // The orphan is removed whichever answer is given.
    EXPECT_FALSE(QFile::exists(QDir(folder).filePath(left[0])));
    if (answer == QMessageBox::Yes) {
      // Yes brings back the child's 1.85 as unsaved work and writes this session's own recovery
      // file. No leaves the load value 1.5 and no recovery file.
      EXPECT_EQ(s.Find(Step::CulvertLength, "Text3")->text(), QStringLiteral("1.85"));
      EXPECT_TRUE(s.document.isModified());
      EXPECT_TRUE(QFile::exists(store.ownFile()));
    } else {
      EXPECT_EQ(s.Find(Step::CulvertLength, "Text3")->text(), QStringLiteral("1.5"));
      EXPECT_FALSE(s.document.isModified());
      EXPECT_FALSE(QFile::exists(store.ownFile()));
    }
  }
}

}  // namespace
}  // namespace velmora
