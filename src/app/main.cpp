// velmora: the desktop tool. Builds the step navigator with the four windows and starts on the
// culvert length window; "退出" (or closing a step window) ends the event loop. The design
// document joins the step windows as they are created; it may keep the tool from ending while a
// file has unsaved changes.

#include <QApplication>

#include "cone_slope/window/cone_slope_window.h"
#include "culvert_length/window/culvert_length_window.h"
#include "shell/about/about_dialog.h"
#include "shell/document/design_document.h"
#include "shell/document/design_startup.h"
#include "shell/document/recovery_store.h"
#include "shell/ui/step_navigator.h"
#include "wing_wall/window/wing_wall_window.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("velmora"));

  using velmora::StepNavigator;
  velmora::DesignDocument document;
  velmora::RecoveryStore recovery;
  StepNavigator navigator(document.Wrap({
      [](StepNavigator& n) -> QWidget* { return new velmora::CulvertLengthWindow(n); },
      [](StepNavigator& n) -> QWidget* { return new velmora::WingWallWindow(n); },
      [](StepNavigator& n) -> QWidget* { return new velmora::ConeSlopeWindow(n); },
      [](StepNavigator& n) -> QWidget* { return new velmora::AboutDialog(n); },
  }));
  navigator.SetExitGuard([&document] { return document.MayDiscardChanges(); });
  QObject::connect(&navigator, &StepNavigator::exitRequested, &app, &QApplication::quit,
                   Qt::QueuedConnection);
  navigator.Start();
  velmora::StartDesignSession(document, recovery, QApplication::arguments().mid(1));
  return QApplication::exec();
}
