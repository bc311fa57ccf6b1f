#include "culvert_length/window/culvert_length_window.h"

#include "shell/ui/step_navigator.h"

namespace velmora {

CulvertLengthWindow::CulvertLengthWindow(StepNavigator& navigator, QWidget* parent) : QWidget(parent), navigator_(navigator) {
  setObjectName(QStringLiteral("qlfrm"));
  setWindowTitle(QStringLiteral("公路涵洞计算程序"));
}

}  // namespace velmora
