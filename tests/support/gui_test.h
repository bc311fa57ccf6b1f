#pragma once

// GuiTest: the fixture of every window test. It runs on the offscreen platform, catches every
// message box the moment it shows (recording its caption, text, icon and buttons, then pressing
// OK, so nothing ever waits for a person), and fails the test on any box it did not take with
// TakeMessages(). Widgets are found by their control name; a failure shows a QString as its text.

#include <gtest/gtest.h>

#include <QMessageBox>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <vector>

#include "support/qstring_printer.h"

namespace velmora::testing {

struct RecordedBox {
  QString title;
  QString text;
  QMessageBox::Icon icon = QMessageBox::NoIcon;
  int buttonCount = 0;
  bool okOnly = false;
  QMessageBox::StandardButton answer = QMessageBox::NoButton;  // pressed for a question
};

class MessageBoxRecorder : public QObject {
public:
  MessageBoxRecorder();
  ~MessageBoxRecorder() override;

  std::vector<RecordedBox> Take();
  // The next question box (one without an OK button) is answered with `button`.
  void AnswerNextQuestion(QMessageBox::StandardButton button) { answers_.push_back(button); }

protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  std::vector<RecordedBox> boxes_;
  std::vector<QMessageBox::StandardButton> answers_;
};

class GuiTest : public ::testing::Test {
protected:
  void TearDown() override;

  // The texts of the boxes shown since the last call, in order; checks each box's caption is
  // "velmora" and that it has an OK button only.
  QStringList TakeMessages();
  std::vector<RecordedBox> TakeBoxes() { return recorder_.Take(); }
  // Queues the answer to the next question box; a question with no answer queued is closed.
  void AnswerNextQuestion(QMessageBox::StandardButton button) {
    recorder_.AnswerNextQuestion(button);
  }

  template <typename Widget>
  static Widget* Find(const QWidget* root, const QString& name) {
    auto* widget = root->findChild<Widget*>(name);
    EXPECT_NE(widget, nullptr) << "no " << name.toStdString();
    return widget;
  }

  // A blank window with a step's control name, standing in for a step the test does not drive.
  static QWidget* StandIn(const char* name);

  // Processes pending events, so that queued work (deferred box closing, paints) is done.
  static void Settle();

private:
  MessageBoxRecorder recorder_;
};

}  // namespace velmora::testing
