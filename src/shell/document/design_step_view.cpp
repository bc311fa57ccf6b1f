/*
 * Copies a step window's texts and choices into StepValues and back. The texts go in first because
 * restoreChoices works out the enabled and visible states from them.
 */
#include "shell/document/design_step_view.h"

#include <QLineEdit>
#include <QSignalBlocker>

#include "shell/ui/controls.h"

namespace velmora {

StepValues SnapshotStep(const DesignStepView& view) {
  StepValues values;
  for (const auto& [name, field] : view.designFields()) values.texts.insert(name, field->text());
  view.snapshotChoices(values);
  return values;
}

void RestoreStep(DesignStepView& view, const StepValues& values) {
  for (const auto& [name, field] : view.designFields()) {
    const QSignalBlocker blocker(field);
    SetFieldText(field, values.texts.value(name));
  }
  view.restoreChoices(values);
}

}  // namespace velmora
