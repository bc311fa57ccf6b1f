#include "shell/sheet/sheet_dialogs.h"

#include <QAction>
#include <QApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QPrintPreviewDialog>
#include <QPrinter>

#include "shell/document/design.h"
#include "shell/document/design_document.h"
#include "shell/sheet/calculation_sheet.h"
#include "shell/ui/message_box.h"

namespace velmora {

void PrintCalculationSheet(QWidget* parent, const Design& design) {
  // Screen resolution: the figures keep their windows' proportions (see the sheet).
  QPrinter printer(QPrinter::ScreenResolution);
  printer.setFullPage(true);
  printer.setDocName(QStringLiteral("涵洞计算书"));
  QPrintPreviewDialog preview(&printer, parent);
  preview.setWindowTitle(QStringLiteral("打印计算书"));
  QObject::connect(&preview, &QPrintPreviewDialog::paintRequested, &preview,
                   [&design](QPrinter* target) { PaintCalculationSheet(design, *target); });
  preview.exec();
}

void ExportCalculationSheet(QWidget* parent, const Design& design) {
  const QString pdf = QStringLiteral("PDF 文件 (*.pdf)");
  const QString odt = QStringLiteral("ODT 文档 (*.odt)");
  QString filter = pdf;
  QString path = QFileDialog::getSaveFileName(parent, QStringLiteral("导出计算书"), QString(),
                                              pdf + QStringLiteral(";;") + odt, &filter);
  if (path.isEmpty()) return;
  const QString suffix = filter == odt ? QStringLiteral("odt") : QStringLiteral("pdf");
  if (QFileInfo(path).suffix().toLower() != suffix) path += QLatin1Char('.') + suffix;
  const QString problem = WriteCalculationSheet(design, path);
  if (!problem.isEmpty()) ShowMessage(parent, problem, QMessageBox::Warning);
}

void EnableSheetCommands(DesignDocument& document) {
  QAction* print = document.printSheetAction();
  QAction* exportSheet = document.exportSheetAction();
  print->setEnabled(true);
  exportSheet->setEnabled(true);
  QObject::connect(print, &QAction::triggered, &document, [&document] {
    PrintCalculationSheet(QApplication::activeWindow(), document.Snapshot());
  });
  QObject::connect(exportSheet, &QAction::triggered, &document, [&document] {
    ExportCalculationSheet(QApplication::activeWindow(), document.Snapshot());
  });
}

}  // namespace velmora
