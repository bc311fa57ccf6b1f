#pragma once

// The tool's four windows in the navigator's step order: the three step windows and the About
// dialog. The one list the program and the tests that walk the whole tool share.

#include "shell/ui/step_navigator.h"

namespace velmora {

StepNavigator::Factories ToolWindows();

}  // namespace velmora
