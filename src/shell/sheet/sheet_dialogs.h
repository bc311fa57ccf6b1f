#pragma once

// The step windows' "打印计算书..." and "导出计算书..." commands: Qt's print preview with its
// print dialog, and a save dialog for PDF or ODT. Problems are shown through the shell's message
// box.

class QAction;
class QWidget;

namespace velmora {

struct Design;
class DesignDocument;

void PrintCalculationSheet(QWidget* parent, const Design& design);
void ExportCalculationSheet(QWidget* parent, const Design& design);

// Lets `action`'s shortcut reach it while a text field has the focus. On X11 a QLineEdit claims
// Ctrl+E (end of line, as in Emacs) before any shortcut sees it.
void KeepShortcutFromTextFields(QAction* action);

// Enables the document's "打印计算书..." (Ctrl+P) and "导出计算书..." (Ctrl+E) and connects them
// to the two functions above, over the design as the windows hold it at that moment.
void EnableSheetCommands(DesignDocument& document);

}  // namespace velmora
