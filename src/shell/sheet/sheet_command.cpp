#include "shell/sheet/sheet_command.h"

#include <QTextStream>

#include <cstring>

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

bool AsksForSheet(int argc, char** argv) {
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--sheet") == 0) return true;
  }
  return false;
}

void ChooseSheetPlatform(int argc, char** argv) {
  if (!AsksForSheet(argc, argv) || qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) return;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "-platform") == 0 || std::strcmp(argv[i], "--platform") == 0) return;
  }
  qputenv("QT_QPA_PLATFORM", "offscreen");
}

int RunSheetCommand(const QStringList& arguments) {
  QString design;
  QString output;
  for (qsizetype i = 1; i < arguments.size(); ++i) {
    const QString& argument = arguments[i];
    const bool hasValue = i + 1 < arguments.size();
    if (argument == QStringLiteral("--sheet") && hasValue) {
      design = arguments[++i];
    } else if ((argument == QStringLiteral("-o") || argument == QStringLiteral("--output")) &&
               hasValue) {
      output = arguments[++i];
    } else {
      return Fail(QStringLiteral("用法：velmora --sheet 设计文件.velmora -o 计算书.pdf|.odt"
                                 "（无法识别的参数“%1”）")
                      .arg(argument));
    }
  }
  if (design.isEmpty() || output.isEmpty()) {
    return Fail(QStringLiteral("用法：velmora --sheet 设计文件.velmora -o 计算书.pdf|.odt"));
  }
  const DesignReadResult read = ReadDesignFile(design);
  if (!read.design) return Fail(read.problem);
  const QString problem = WriteCalculationSheet(*read.design, output);
  if (!problem.isEmpty()) return Fail(problem);
  return 0;
}

}  // namespace velmora
