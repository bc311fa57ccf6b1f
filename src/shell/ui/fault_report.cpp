/*
 * Builds the report text for each ArithmeticFault kind and shows it, or the message of any other
 * exception, in a warning box through ShowMessage; RunHandler calls these two when a handler
 * throws.
 */
#include "shell/ui/fault_report.h"

#include "shell/ui/message_box.h"

namespace velmora {

QString FaultReportText(ArithmeticFault::Kind kind) {
  QString name;
  switch (kind) {
    case ArithmeticFault::Kind::DivisionByZero:
      name = QStringLiteral("除数为零");
      break;
    case ArithmeticFault::Kind::Overflow:
      name = QStringLiteral("溢出");
      break;
    case ArithmeticFault::Kind::InvalidArgument:
      name = QStringLiteral("无效的过程调用或参数");
      break;
  }
  // The kind's name fills the template's %1, so every fault report has the same wording around it.
  return QStringLiteral("计算错误：%1\n\n本次计算已停止，请检查输入的数据。").arg(name);
}

void ShowFaultReport(QWidget* window, ArithmeticFault::Kind kind) {
  ShowMessage(window, FaultReportText(kind), QMessageBox::Warning);
}

void ShowUnexpectedFailure(QWidget* window, const char* what) {
  ShowMessage(window, QStringLiteral("内部错误：%1").arg(QString::fromUtf8(what)),
              QMessageBox::Warning);
}

}  // namespace velmora
