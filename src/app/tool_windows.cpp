/*
 * Builds the navigator's factory list in step order: culvert length, wing wall, cone slope, then
 * About, each lambda creating a new window bound to the given StepNavigator.
 */
#include "app/tool_windows.h"

#include "cone_slope/window/cone_slope_window.h"
#include "culvert_length/window/culvert_length_window.h"
#include "shell/about/about_dialog.h"
#include "wing_wall/window/wing_wall_window.h"

namespace velmora {

StepNavigator::Factories ToolWindows() {
  return {
      [](StepNavigator& n) -> QWidget* { return new CulvertLengthWindow(n); },
      [](StepNavigator& n) -> QWidget* { return new WingWallWindow(n); },
      [](StepNavigator& n) -> QWidget* { return new ConeSlopeWindow(n); },
      [](StepNavigator& n) -> QWidget* { return new AboutDialog(n); },
  };
}

}  // namespace velmora
