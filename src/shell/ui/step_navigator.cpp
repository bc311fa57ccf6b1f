#include "shell/ui/step_navigator.h"

#include <QEvent>
#include <QGuiApplication>
#include <QScreen>

#include <utility>

namespace velmora {
namespace {

void CentreOnScreen(QWidget* window) {
  const QScreen* screen = QGuiApplication::primaryScreen();
  if (screen == nullptr) return;
  const QRect available = screen->availableGeometry();
  QRect frame = window->frameGeometry();
  frame.moveCenter(available.center());
  window->move(frame.topLeft());
}

}  // namespace

StepNavigator::StepNavigator(Factories factories, QObject* parent)
    : QObject(parent), factories_(std::move(factories)) {}

StepNavigator::~StepNavigator() {
  exiting_ = true;
  for (auto& window : windows_) delete window.data();
}

void StepNavigator::Start() { Present(Step::CulvertLength); }

QWidget* StepNavigator::Present(Step step) {
  QPointer<QWidget>& window = windows_[Index(step)];
  if (window.isNull()) {
    const WindowFactory& factory = factories_[Index(step)];
    if (!factory) return nullptr;
    window = factory(*this);
    ++creations_[Index(step)];
    if (step == Step::About) {
      // The dialog is discarded when it closes; the next Help creates it anew.
      window->setAttribute(Qt::WA_DeleteOnClose);
    } else {
      window->installEventFilter(this);
    }
    CentreOnScreen(window);
  }
  window->show();
  // The focused button shows its focus frame from the start, as on the classic desktop; Qt would
  // draw it only after the first Tab. Showing clears the flag, so it is set afterwards; a click
  // into the window hides the frame again until the next key.
  window->setAttribute(Qt::WA_KeyboardFocusChange);
  window->raise();
  window->activateWindow();
  return window;
}

void StepNavigator::Next(Step from, Step to) {
  if (QWidget* current = Window(from)) current->hide();
  Present(to);
}

void StepNavigator::Previous(Step from, Step to) { Next(from, to); }

void StepNavigator::Help() { Present(Step::About); }

void StepNavigator::Exit() {
  if (exiting_) return;
  if (exitGuard_ && !exitGuard_()) return;
  exiting_ = true;
  for (auto& window : windows_) {
    if (!window.isNull()) window->close();
  }
  emit exitRequested();
}

QWidget* StepNavigator::Window(Step step) const { return windows_[Index(step)].data(); }

int StepNavigator::CreationCount(Step step) const { return creations_[Index(step)]; }

bool StepNavigator::eventFilter(QObject* watched, QEvent* event) {
  // A step window closed from its caption bar ends the tool, as "退出" does: otherwise the other
  // step windows would stay alive but hidden, a tool running with nothing on the screen.
  if (event->type() == QEvent::Close && !exiting_) {
    Exit();
    if (!exiting_) {
      // The guard kept the tool running: the window stays open too.
      event->ignore();
      return true;
    }
  }
  return QObject::eventFilter(watched, event);
}

}  // namespace velmora
