/*
 * Runs the step windows' print and export commands for the calculation sheet. Printing opens Qt's
 * modal print preview, which asks PaintCalculationSheet to paint every page. Exporting asks for a
 * path, makes its suffix match the chosen filter, and hands it to WriteCalculationSheet, showing
 * any problem in a message box. EnableSheetCommands connects the document's two actions so that
 * each run works on a snapshot of the design taken when it is triggered.
 */
#include "shell/sheet/sheet_dialogs.h"

#include <QAction>
#include <QApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLineEdit>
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
  // The preview may ask for painting more than once, and each request repaints the whole sheet.
  // Capturing `design` by reference holds only because exec() is modal inside this function.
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
  // The suffix is compared in lowercase, so "a.PDF" under the PDF filter is kept as it is. "计算书"
  // under the ODT filter becomes "计算书.odt".
  if (QFileInfo(path).suffix().toLower() != suffix) path += QLatin1Char('.') + suffix;
  const QString problem = WriteCalculationSheet(design, path);
  if (!problem.isEmpty()) ShowMessage(parent, problem, QMessageBox::Warning);
}

namespace {

// "导出计算书..." would otherwise never fire while a field has the focus, which is nearly always.
// The field is told not to want the key; End still moves to the end of the line.
class ShortcutKeeper : public QObject {
public:
  ShortcutKeeper(QAction* action, QObject* parent) : QObject(parent), action_(action) {}

  bool eventFilter(QObject* watched, QEvent* event) override {
    // This acts only for a QLineEdit while the action is enabled. Ignoring the override tells Qt
    // the field does not want the key, so the shortcut fires, and returning true keeps the event
    // from the field.
    if (event->type() == QEvent::ShortcutOverride && qobject_cast<QLineEdit*>(watched) != nullptr &&
        action_->isEnabled()) {
      const auto* key = static_cast<QKeyEvent*>(event);
      if (QKeySequence(key->keyCombination()) == action_->shortcut()) {
        event->ignore();
        return true;
      }
    }
    return false;
  }

private:
  QAction* action_;
};

}  // namespace

void KeepShortcutFromTextFields(QAction* action) {
  // The filter is installed on the whole application so that it sees every text field's events.
  // Its parent is the action, so it is deleted with the action.
  qApp->installEventFilter(new ShortcutKeeper(action, action));
}

void EnableSheetCommands(DesignDocument& document) {
  QAction* print = document.printSheetAction();
  QAction* exportSheet = document.exportSheetAction();
  print->setEnabled(true);
  exportSheet->setEnabled(true);
  QObject::connect(print, &QAction::triggered, &document, [&document] {
    PrintCalculationSheet(QApplication::activeWindow(), document.Snapshot());
  });
  KeepShortcutFromTextFields(exportSheet);
  QObject::connect(exportSheet, &QAction::triggered, &document, [&document] {
    ExportCalculationSheet(QApplication::activeWindow(), document.Snapshot());
  });
}

}  // namespace velmora
