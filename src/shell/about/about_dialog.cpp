#include "shell/about/about_dialog.h"

#include "shell/ui/step_navigator.h"

namespace velmora {

AboutDialog::AboutDialog(StepNavigator& navigator, QWidget* parent) : QWidget(parent), navigator_(navigator) {
  setObjectName(QStringLiteral("frmAbout"));
  setWindowTitle(QStringLiteral("关于我的应用程序"));
}

}  // namespace velmora
