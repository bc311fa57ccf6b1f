#include "wing_wall/window/wing_wall_window.h"

#include "shell/ui/step_navigator.h"

namespace velmora {

WingWallWindow::WingWallWindow(StepNavigator& navigator, QWidget* parent) : QWidget(parent), navigator_(navigator) {
  setObjectName(QStringLiteral("qlfrm1"));
  setWindowTitle(QStringLiteral("涵洞八字翼墙计算"));
}

}  // namespace velmora
