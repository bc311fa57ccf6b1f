/*
 * Builds each box on the stack, application modal and captioned with kAppTitle, runs it with exec
 * and reads the result once it has closed.
 */
#include "shell/ui/message_box.h"

#include <QAbstractButton>
#include <QWidget>

#include <utility>

namespace velmora {

void ShowMessage(QWidget* parent, const QString& text, QMessageBox::Icon icon) {
  QMessageBox box(icon, kAppTitle, text, QMessageBox::Ok, parent);
  box.setObjectName(QStringLiteral("velmoraMessageBox"));
  box.setWindowModality(Qt::ApplicationModal);
  box.exec();
}

QMessageBox::StandardButton AskQuestion(QWidget* parent, const QString& text,
                                        QMessageBox::StandardButtons buttons,
                                        QMessageBox::StandardButton defaultButton) {
  QMessageBox box(QMessageBox::NoIcon, kAppTitle, text, buttons, parent);
  box.setObjectName(QStringLiteral("velmoraQuestionBox"));
  box.setWindowModality(Qt::ApplicationModal);
  box.setDefaultButton(defaultButton);
  // The standard buttons keep their roles; their captions are the designer's language whatever
  // Qt translations are installed.
  const std::pair<QMessageBox::StandardButton, const char*> captions[] = {
      {QMessageBox::Yes, "是"},
      {QMessageBox::No, "否"},
      {QMessageBox::Save, "保存"},
      {QMessageBox::Discard, "不保存"},
      {QMessageBox::Cancel, "取消"}};
  // button() gives null for a standard button the box was not asked for, so only the buttons
  // offered are relabelled.
  for (const auto& [button, caption] : captions) {
    if (QAbstractButton* control = box.button(button)) control->setText(QString::fromUtf8(caption));
  }
  // Without Cancel, Escape presses the default button: Yes|No with default No makes Escape return
  // No.
  if (box.button(QMessageBox::Cancel) == nullptr) box.setEscapeButton(box.button(defaultButton));
  box.exec();
  QAbstractButton* pressed = box.clickedButton();
  // No button was clicked, as when the box is closed another way: Cancel if it was offered,
  // otherwise the default.
  if (pressed == nullptr)
    return buttons.testFlag(QMessageBox::Cancel) ? QMessageBox::Cancel : defaultButton;
  return box.standardButton(pressed);
}

}  // namespace velmora
