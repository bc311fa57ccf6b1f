#pragma once

#include <string_view>

namespace velmora {

// One numeric input of a calculator: its record field, the window control that holds it, and the
// text the control starts with. The window and the batch tool share these tables, so a schedule
// column with no value reads exactly like an untouched field.
struct InputField {
  std::string_view name;         // record field, also the batch tool's column name
  std::string_view control;      // objectName of the window's text field
  std::string_view defaultText;  // the field's text when its window opens
};

}  // namespace velmora
