/*
 * Reads a design file and writes its calculation sheet without a window, printing any problem to
 * stderr and returning exit status 2. It also picks the offscreen platform unless the environment
 * or the command line already names one.
 */
#include "shell/sheet/sheet_command.h"

#include <QDir>
#include <QTextStream>

#include <string_view>

#include "shell/document/design_file.h"
#include "shell/sheet/calculation_sheet.h"

namespace velmora {
namespace {

constexpr int kSheetFailed = 2;

int Fail(const QString& problem) {
  QTextStream(stderr) << "velmora: " << problem << Qt::endl;
  return kSheetFailed;
}

}  // namespace

void ChooseSheetPlatform(int argc, char** argv) {
  if (qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) return;
  for (int i = 1; i < argc; ++i) {
    std::string_view arg = argv[i];
    // One dash is dropped from "--" arguments, so "--platform", "-platform" and either one
    // followed by "=value" all count as naming a platform.
    if (arg.starts_with("--")) arg.remove_prefix(1);
    if (arg == "-platform" || arg.starts_with("-platform=")) return;
  }
  qputenv("QT_QPA_PLATFORM", "offscreen");
}

int MakeCalculationSheet(const QString& design, const QString& output) {
  const DesignReadResult read = ReadDesignFile(design);
  if (!read.design) {
    return Fail(
        QStringLiteral("无法打开 %1：%2").arg(QDir::toNativeSeparators(design), read.problem));
  }
  const QString problem = WriteCalculationSheet(*read.design, output);
  if (!problem.isEmpty()) return Fail(problem);
  return 0;
}

}  // namespace velmora
