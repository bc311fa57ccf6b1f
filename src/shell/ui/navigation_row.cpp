/*
 * Wires each button present in a step window's navigation row to the StepNavigator, so that every
 * click runs under RunHandler of that window.
 */
#include "shell/ui/navigation_row.h"

#include <QPushButton>

#include "shell/ui/fault_report.h"
#include "shell/ui/step_navigator.h"

namespace velmora {
namespace {

// A null button is skipped; the window is the connection's context, so the connection ends with
// the window.
void OnClick(QPushButton* button, QWidget* window, auto action) {
  if (button == nullptr) return;
  QObject::connect(button, &QPushButton::clicked, window,
                   [window, action] { RunHandler(window, action); });
}

}  // namespace

void ConnectNavigationRow(QWidget* window, StepNavigator& navigator, Step step,
                          const NavigationRow& row) {
  StepNavigator* steps = &navigator;
  OnClick(row.help, window, [steps] { steps->Help(); });
  if (step != Step::CulvertLength) {
    // Neighbouring steps follow the enum's order: the step before is the value one below `step`.
    const Step before = static_cast<Step>(static_cast<int>(step) - 1);
    OnClick(row.previous, window, [steps, step, before] { steps->Previous(step, before); });
  }
  // The last step's "下一步" stays for the row's sake and does nothing.
  if (step != kLastStep) {
    const Step after = static_cast<Step>(static_cast<int>(step) + 1);
    OnClick(row.next, window, [steps, step, after] { steps->Next(step, after); });
  }
  OnClick(row.exit, window, [steps] { steps->Exit(); });
}

}  // namespace velmora
