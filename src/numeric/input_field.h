#pragma once

#include <span>
#include <string_view>

namespace velmora {

// One numeric input of a calculator: its record field and the text it starts with. The window and
// the batch tool share these tables, so a schedule column with no value reads exactly like an
// untouched field. Which window control shows an input is the window's business: its own table.
struct InputField {
  std::string_view name;         // record field, also the batch tool's column name
  std::string_view defaultText;  // the field's text when its window opens
};

// The default text of the input `name`; empty when the table has no such input.
constexpr std::string_view DefaultTextOf(std::span<const InputField> table, std::string_view name) {
  for (const InputField& field : table) {
    if (field.name == name) return field.defaultText;
  }
  return {};
}

}  // namespace velmora
