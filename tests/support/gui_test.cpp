/*
 * Keeps GUI tests from blocking on modal boxes. MessageBoxRecorder filters the events of the whole
 * application, records each QMessageBox as it is shown, and answers it on the next turn of the
 * event loop. Queued answers are used in order, and only by boxes with more than a lone OK.
 * GuiTest owns one recorder; TakeMessages drains it, and TearDown turns any box still left into a
 * failure.
 */
#include "support/gui_test.h"

#include <QAbstractButton>
#include <QApplication>
#include <QEvent>
#include <QPointer>
#include <QTimer>

namespace velmora::testing {

MessageBoxRecorder::MessageBoxRecorder() { qApp->installEventFilter(this); }

MessageBoxRecorder::~MessageBoxRecorder() { qApp->removeEventFilter(this); }

std::vector<RecordedBox> MessageBoxRecorder::Take() {
  std::vector<RecordedBox> boxes;
  // Swapping hands back the boxes and empties the recorder at once, so each box is reported only
  // once.
  boxes.swap(boxes_);
  return boxes;
}

bool MessageBoxRecorder::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::Show) {
    if (auto* box = qobject_cast<QMessageBox*>(watched)) {
      RecordedBox recorded;
      recorded.title = box->windowTitle();
      recorded.text = box->text();
      recorded.icon = box->icon();
      recorded.buttonCount = static_cast<int>(box->buttons().size());
      // Only a box whose single button is OK counts as OK-only. A lone button of any other kind
      // does not.
      recorded.okOnly = recorded.buttonCount == 1 && box->button(QMessageBox::Ok) != nullptr;
      // Press OK, or the answer queued for a question, once the box's own event loop runs.
      QMessageBox::StandardButton answer = QMessageBox::NoButton;
      // OK-only boxes leave the queue alone, so queued answers line up with question boxes only.
      if (!recorded.okOnly && !answers_.empty()) {
        answer = answers_.front();
        answers_.erase(answers_.begin());
      }
      recorded.answer = answer;
      boxes_.push_back(recorded);
      QPointer<QMessageBox> guarded(box);
      // The timer uses the box as its context, and the guard skips the click if the box has gone.
      // When no answer is queued, the NoButton lookup finds nothing and OK is pressed instead.
      // With no OK button either, the box is ended with done(0).
      QTimer::singleShot(0, box, [guarded, answer] {
        if (!guarded) return;
        if (QAbstractButton* button = guarded->button(answer)) {
          button->click();
        } else if (guarded->button(QMessageBox::Ok)) {
          guarded->button(QMessageBox::Ok)->click();
        } else {
          guarded->done(0);
        }
      });
    }
  }
  // The event passes on unchanged, so the box still appears.
  return QObject::eventFilter(watched, event);
}

void GuiTest::TearDown() {
  for (const RecordedBox& box : recorder_.Take()) {
    ADD_FAILURE() << "unexpected message box: " << box.text.toStdString();
  }
}

QStringList GuiTest::TakeMessages() {
  QStringList texts;
  for (const RecordedBox& box : recorder_.Take()) {
    EXPECT_EQ(box.title.toStdString(), "velmora") << box.text.toStdString();
    EXPECT_TRUE(box.okOnly) << box.text.toStdString();
    texts << box.text;
  }
  return texts;
}

// Returns an unparented named widget, and the caller takes ownership.
QWidget* GuiTest::StandIn(const char* name) {
  auto* window = new QWidget;
  window->setObjectName(QString::fromLatin1(name));
  return window;
}

// Runs one pass over the pending events and does not wait for more.
void GuiTest::Settle() { QApplication::processEvents(); }

}  // namespace velmora::testing
