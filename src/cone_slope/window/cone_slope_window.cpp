#include "cone_slope/window/cone_slope_window.h"

#include "shell/ui/step_navigator.h"

namespace velmora {

ConeSlopeWindow::ConeSlopeWindow(StepNavigator& navigator, QWidget* parent) : QWidget(parent), navigator_(navigator) {
  setObjectName(QStringLiteral("qlfrm3"));
  setWindowTitle(QStringLiteral("锥坡工程量计算"));
}

}  // namespace velmora
