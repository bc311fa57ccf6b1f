#pragma once

// Every message box of the tool goes through here: modal, captioned with the application title,
// a single OK button for a message, Qt's standard buttons (in Chinese) for a question. The
// calculators' messages and the hints carry no icon; the fault report (fault_report.h) is the one
// box with an icon.

#include <QMessageBox>
#include <QString>

class QWidget;

namespace velmora {

// The caption of every message box.
inline const QString kAppTitle = QStringLiteral("velmora");

// Shows `text` and returns when the user has pressed OK.
void ShowMessage(QWidget* parent, const QString& text,
                 QMessageBox::Icon icon = QMessageBox::NoIcon);

// Asks `text` with the standard `buttons` (Yes, No, Save, Discard, Cancel) and returns the one
// pressed; closing the box counts as Cancel where it is offered, else as `defaultButton`.
QMessageBox::StandardButton AskQuestion(QWidget* parent, const QString& text,
                                        QMessageBox::StandardButtons buttons,
                                        QMessageBox::StandardButton defaultButton);

}  // namespace velmora
