#pragma once

#include <string_view>
#include <variant>

namespace velmora {

// A calculator's own message, such as "请选择洞口类型，设计：Tavrel": returned instead of results.
struct CalcMessage {
  std::string_view text;
};

// What a core returns: its results, or its message. Arithmetic faults are thrown, not returned.
template <typename Results>
using CalcOutcome = std::variant<Results, CalcMessage>;

}  // namespace velmora
