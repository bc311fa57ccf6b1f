#include "shell/document/design_step_view.h"

#include <QLineEdit>
#include <QSignalBlocker>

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
    field->setText(values.texts.value(name));
    // A long text shows from its first character, as one typed and left would not.
    field->setCursorPosition(0);
  }
  view.restoreChoices(values);
}

}  // namespace velmora
