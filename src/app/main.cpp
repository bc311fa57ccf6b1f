// velmora: the desktop tool. Reads the command line first (--help and --version need no
// display), then builds the step navigator with the four windows and starts on the culvert
// length window; "退出" (or closing a step window) ends the event loop. The design document
// joins the step windows as they are created and may keep the tool from ending while a file has
// unsaved changes; it opens the design file named on the command line. With --sheet it writes a
// design's calculation sheet instead, without a window.

#include <QApplication>
#include <QFile>
#include <iostream>
#include <string_view>
#include <vector>

#include "app/command_line.h"
#include "app/tool_windows.h"
#include "shell/document/design_document.h"
#include "shell/document/design_startup.h"
#include "shell/document/recovery_store.h"
#include "shell/sheet/sheet_command.h"
#include "shell/sheet/sheet_dialogs.h"
#include "shell/ui/application_look.h"
#include "shell/ui/step_navigator.h"

int main(int argc, char** argv) {
  const std::vector<std::string_view> args(argv + (argc > 0 ? 1 : 0), argv + argc);
  const velmora::CommandLine commandLine = velmora::ParseCommandLine(args);
  if (const auto status = velmora::AnswerWithoutWindows(commandLine, std::cout, std::cerr)) {
    return *status;
  }

  if (commandLine.sheetDesign) {
    velmora::ChooseSheetPlatform(argc, argv);
    const QApplication app(argc, argv);
    return velmora::MakeCalculationSheet(QFile::decodeName(commandLine.sheetDesign->c_str()),
                                         QFile::decodeName(commandLine.sheetOutput->c_str()));
  }

  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("velmora"));
  // Ties the windows to velmora.desktop, whose icon a Wayland shell shows for them.
  QGuiApplication::setDesktopFileName(QStringLiteral("velmora"));
  velmora::ApplyToolLook();

  using velmora::StepNavigator;
  velmora::DesignDocument document;
  velmora::EnableSheetCommands(document);
  velmora::RecoveryStore recovery;
  StepNavigator navigator(document.Wrap(velmora::ToolWindows()));
  navigator.SetExitGuard([&document] { return document.MayDiscardChanges(); });
  QObject::connect(&navigator, &StepNavigator::exitRequested, &app, &QApplication::quit,
                   Qt::QueuedConnection);
  navigator.Start();
  velmora::StartDesignSession(
      document, recovery,
      commandLine.designFile ? QFile::decodeName(commandLine.designFile->c_str()) : QString());
  return QApplication::exec();
}
