#pragma once

// Near misses among a table's header cells: a column meant as an input but spelt a little
// differently would pass through unused while every row silently computes with the default.
// Used by the batch run to warn (or, with --strict, to refuse the table).

#include <span>
#include <string_view>
#include <vector>

namespace velmora {

// The names among `inputNames` that `cell` (a header cell that is no input) resembles: equal when
// letter case and full-width forms are ignored ("Hs", "ＢＳ", "BS" with an ideographic blank), one
// edit away (a letter missing, extra, changed or two swapped; names of three or more characters
// only, so that "No" is not taken for "n"), or a prefix of at least three characters ("skew").
std::vector<std::string_view> ResembledInputs(std::string_view cell,
                                              std::span<const std::string_view> inputNames);

}  // namespace velmora
