// A copy of the tool for the crash recovery test: it starts like velmora (design document,
// recovery store, the three step windows, the start-up session), types a text into the culvert
// length window's 上m field as a designer would, reports on standard output once its recovery
// file is written, and then runs until it is killed.
//   recovery_child RECOVERY_FOLDER TEXT

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QTimer>

#include <cstdio>

#include "cone_slope/window/cone_slope_window.h"
#include "culvert_length/window/culvert_length_window.h"
#include "shell/document/design_document.h"
#include "shell/document/design_startup.h"
#include "shell/document/recovery_store.h"
#include "shell/ui/step_navigator.h"
#include "wing_wall/window/wing_wall_window.h"

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  if (argc != 3) return 2;
  using velmora::StepNavigator;
  velmora::DesignDocument document;
  velmora::RecoveryStore recovery(QString::fromLocal8Bit(argv[1]));
  StepNavigator navigator(document.Wrap({
      [](StepNavigator& n) -> QWidget* { return new velmora::CulvertLengthWindow(n); },
      [](StepNavigator& n) -> QWidget* { return new velmora::WingWallWindow(n); },
      [](StepNavigator& n) -> QWidget* { return new velmora::ConeSlopeWindow(n); },
      [](StepNavigator&) -> QWidget* { return new QWidget; },
  }));
  navigator.Start();
  velmora::StartDesignSession(document, recovery, QString());

  navigator.Window(velmora::Step::CulvertLength)
      ->findChild<QLineEdit*>(QStringLiteral("Text3"))
      ->setText(QString::fromLocal8Bit(argv[2]));
  QElapsedTimer sinceChange;
  sinceChange.start();
  QTimer poll;
  QObject::connect(&poll, &QTimer::timeout, [&] {
    if (!QFile::exists(recovery.ownFile())) return;
    poll.stop();
    std::printf("written %lld\n", static_cast<long long>(sinceChange.elapsed()));
    std::fflush(stdout);
  });
  poll.start(20);
  return QApplication::exec();
}
