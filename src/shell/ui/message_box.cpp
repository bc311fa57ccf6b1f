#include "shell/ui/message_box.h"

#include <QWidget>

namespace velmora {

void ShowMessage(QWidget* parent, const QString& text, QMessageBox::Icon icon) {
  QMessageBox box(icon, kAppTitle, text, QMessageBox::Ok, parent);
  box.setObjectName(QStringLiteral("velmoraMessageBox"));
  box.setWindowModality(Qt::ApplicationModal);
  box.exec();
}

}  // namespace velmora
