#pragma once

// The Chinese names of the batch tool's columns. Every input, choice and result column of a
// calculator takes its Chinese name beside its record field name: the window's label without
// "=" (上m, 夹角, 加宽值, 一个墙身体积) or, where the window has no label for it, a short name
// (洞口与路线 for the portal check boxes). A column whose label is its engineering symbol (BS,
// HS, i0, LS) has that one name only.

#include <string_view>

#include "cli/calculator_binding.h"

namespace velmora {

// The Chinese name of `name` (an input, choice or result of `calculator`), or empty.
std::string_view ChineseColumnName(Calculator calculator, std::string_view name);

inline constexpr std::string_view kMessageColumn = "message";
inline constexpr std::string_view kMessageColumnChinese = "信息";

}  // namespace velmora
