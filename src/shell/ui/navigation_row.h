#pragma once

// The navigation row of a step window: help, back, next and exit, wired to the StepNavigator.

class QPushButton;
class QWidget;

namespace velmora {

class StepNavigator;
enum class Step;

struct NavigationRow {
  QPushButton* help = nullptr;
  QPushButton* previous = nullptr;  // none on the first step
  QPushButton* next = nullptr;      // on the last step a button with nowhere to go
  QPushButton* exit = nullptr;
};

// "帮助" presents the About dialog, "上一步" and "下一步" hide `window` for the step before or
// after `step`, "退出" ends the tool. Each runs under RunHandler of `window`.
void ConnectNavigationRow(QWidget* window, StepNavigator& navigator, Step step,
                          const NavigationRow& row);

}  // namespace velmora
