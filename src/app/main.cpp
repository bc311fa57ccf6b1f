// velmora: the desktop tool. Builds the step navigator with the four windows and starts on the
// culvert length window; "退出" (or closing a step window) ends the event loop. With --sheet it
// makes a design's calculation sheet instead, without a window.

#include <QApplication>

#include "cone_slope/window/cone_slope_window.h"
#include "culvert_length/window/culvert_length_window.h"
#include "shell/about/about_dialog.h"
#include "shell/sheet/sheet_command.h"
#include "shell/ui/step_navigator.h"
#include "wing_wall/window/wing_wall_window.h"

int main(int argc, char** argv) {
  velmora::ChooseSheetPlatform(argc, argv);
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("velmora"));
  if (velmora::AsksForSheet(argc, argv)) return velmora::RunSheetCommand(QApplication::arguments());

  using velmora::StepNavigator;
  StepNavigator navigator({
      [](StepNavigator& n) -> QWidget* { return new velmora::CulvertLengthWindow(n); },
      [](StepNavigator& n) -> QWidget* { return new velmora::WingWallWindow(n); },
      [](StepNavigator& n) -> QWidget* { return new velmora::ConeSlopeWindow(n); },
      [](StepNavigator& n) -> QWidget* { return new velmora::AboutDialog(n); },
  });
  QObject::connect(&navigator, &StepNavigator::exitRequested, &app, &QApplication::quit,
                   Qt::QueuedConnection);
  navigator.Start();
  return QApplication::exec();
}
