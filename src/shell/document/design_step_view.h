#pragma once

// DesignStepView: what a step window offers its design document. The window lists its text
// fields by their file names and the controls that set its choices; it hands out its choices
// and the window states they cannot show (StepValues::choices and ::flags) and takes them back.
// SnapshotStep and RestoreStep do the rest: RestoreStep sets every text with the fields'
// signals blocked, so no field handler runs (no calculation, no message, no cleared result),
// then lets the window set its choices and the enabled and visible states that follow.

#include <QString>

#include <utility>
#include <vector>

#include "shell/document/design.h"

class QAbstractButton;
class QLineEdit;

namespace velmora {

class DesignStepView {
public:
  virtual ~DesignStepView() = default;

  virtual DesignStep designStep() const = 0;

  // Every text field of the window with its name in the design file.
  virtual std::vector<std::pair<QString, QLineEdit*>> designFields() const = 0;

  // The controls whose click changes a choice.
  virtual std::vector<QAbstractButton*> choiceControls() const = 0;

  // Writes the window's choices and flags into `values`.
  virtual void snapshotChoices(StepValues& values) const = 0;

  // Takes the choices and flags of `values` (all present) after the texts have been set: sets
  // the choice controls and the window's own state, and the enabled and visible states that
  // follow from texts and choices. Runs no calculation and shows nothing.
  virtual void restoreChoices(const StepValues& values) = 0;
};

// The window's state as the design file holds it.
StepValues SnapshotStep(const DesignStepView& view);

// Puts `values` (every name of the step's schema present) into the window.
void RestoreStep(DesignStepView& view, const StepValues& values);

}  // namespace velmora
