#pragma once

// How wide text is on a terminal, and filling words into lines by that width, for the help text:
// a Chinese character takes two columns but three bytes, so counting bytes wraps Chinese lines
// early and counting characters lets them run over.

#include <cstddef>
#include <span>
#include <string>
#include <string_view>

namespace velmora {

// The columns a UTF-8 text takes: two for an East Asian wide or full-width character (CJK
// ideographs and punctuation, kana, Hangul, full-width forms), one for any other character and
// for each byte that is not part of a well-formed sequence.
std::size_t DisplayWidth(std::string_view utf8);

// `words` separated by one blank, in lines of at most `width` columns; the first word goes where
// the caller's line stands at column `indent`, every further line starts with `indent` blanks.
// A word wider than a line stands alone on its line. Ends with a line break.
std::string FillWords(std::span<const std::string> words, std::size_t indent, std::size_t width);

}  // namespace velmora
