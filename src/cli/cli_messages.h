#pragma once

// The texts velmora-calc shows a person, in English and in Chinese: usage errors, input errors,
// warnings and the reasons written into the message column. The calculators' own messages
// ("请选择洞口类型，设计：Tavrel") are the cores' and are written as they are in both.

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "numeric/arithmetic_fault.h"

namespace velmora {

enum class Language { En, Zh };

// "en" or "zh".
std::optional<Language> LanguageFromName(std::string_view name);

// The language of the locale: the first of LC_ALL, LC_MESSAGES and LANG that is set decides;
// zh_… (or zh) is Chinese, anything else English.
Language LanguageFromEnvironment();

namespace messages {

// Picks the text for `language`.
constexpr std::string_view Say(Language language, std::string_view en, std::string_view zh) {
  return language == Language::Zh ? zh : en;
}

// "DivisionByZero" … in English, as the windows name them in Chinese ("除数为零" …).
std::string_view FaultKind(ArithmeticFault::Kind kind, Language language);

// A row whose cell count differs from the header's; `extraCells` is the CSV of any extra cells.
std::string RowShape(Language language, std::size_t cells, std::size_t headerCells,
                     std::string_view extraCells);

// A choice cell holding none of the column's spellings.
std::string ChoiceValue(Language language, std::string_view column, std::string_view value,
                        std::span<const std::string_view> spellings);

std::string InputColumnTwice(Language language, std::string_view column);
std::string_view EmptyInput(Language language);
std::string_view UnterminatedQuote(Language language);
std::string_view TextAfterQuote(Language language);

// "HS, hs" or "HS、hs".
std::string NameList(Language language, std::span<const std::string_view> names);

// A header cell that resembles inputs: the warning, and the error under --strict.
std::string ResemblesWarning(Language language, std::string_view column,
                             std::string_view calculator, std::span<const std::string_view> names);
std::string ResemblesError(Language language, std::string_view column,
                           std::span<const std::string_view> names);
// An unknown column under --strict.
std::string UnknownColumnError(Language language, std::string_view column,
                               std::string_view calculator);

// A number column empty in some rows and filled in others.
std::string MixedEmptyWarning(Language language, std::string_view column, std::size_t emptyRows,
                              std::size_t rows, std::size_t firstEmptyLine,
                              std::string_view defaultText);

std::string NoKnownColumnWarning(Language language, std::string_view input,
                                 std::string_view calculator);

// Bytes not valid in the encoding the input is read in.
std::string InvalidBytes(Language language, std::string_view encoding, std::size_t offset,
                         std::string_view bytes, bool neitherEncoding);

std::string_view Warning(Language language);  // "warning: "
std::string_view TryHelp(Language language);  // the line after a usage error
std::string_view StandardInput(Language language);
std::string_view StandardOutput(Language language);
std::string CannotRead(Language language, std::string_view name, std::string_view reason);
std::string CannotCreateBeside(Language language, std::string_view name, std::string_view reason);
std::string CannotWrite(Language language, std::string_view name, std::string_view reason);
std::string_view XlsxNotAvailable(Language language);
std::string_view Gb18030NotAvailable(Language language);

}  // namespace messages
}  // namespace velmora
