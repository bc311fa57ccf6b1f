/*
 * Builds the texts shown to a person in English or Chinese. Each function takes the Language, then
 * either picks between two fixed strings with Say or assembles a sentence from the caller's names
 * and counts. Word order, punctuation and list separators are chosen per language.
 * LanguageFromName and LanguageFromEnvironment settle the Language itself, from a --lang value and
 * from the locale variables.
 */
#include "cli/cli_messages.h"

#include <cstdlib>

namespace velmora {

// Only the exact lowercase forms are accepted; "ZH" or "zh_CN" give nullopt, which ParseArguments
// reports as an unknown language.
std::optional<Language> LanguageFromName(std::string_view name) {
  if (name == "en") return Language::En;
  if (name == "zh") return Language::Zh;
  return std::nullopt;
}

// The first variable that is set and not empty decides, even when it is not Chinese: LC_ALL=C with
// LANG=zh_CN.UTF-8 gives English. Any value beginning with "zh" counts as Chinese.
Language LanguageFromEnvironment() {
  for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* value = std::getenv(variable);
    if (value == nullptr || *value == '\0') continue;
    const std::string_view locale(value);
    return locale.starts_with("zh") ? Language::Zh : Language::En;
  }
  return Language::En;
}

namespace messages {

std::string_view FaultKind(ArithmeticFault::Kind kind, Language language) {
  // English reuses the names from ArithmeticFaultKindName; only the Chinese texts are kept here.
  if (language == Language::En) return ArithmeticFaultKindName(kind);
  switch (kind) {
    case ArithmeticFault::Kind::DivisionByZero:
      return "除数为零";
    case ArithmeticFault::Kind::Overflow:
      return "溢出";
    case ArithmeticFault::Kind::InvalidArgument:
      return "无效的过程调用或参数";
  }
  // Reached only for a value outside the three enumerators, which then reads as the
  // invalid-argument text.
  return "无效的过程调用或参数";
}

// Example: 7 cells against a header of 5 with extras "x,y" gives "row has 7 cells, the header has
// 5; extra cells: x,y". A short row passes an empty `extraCells` and gets no second part.
std::string RowShape(Language language, std::size_t cells, std::size_t headerCells,
                     std::string_view extraCells) {
  std::string text;
  if (language == Language::Zh) {
    text = "该行有 " + std::to_string(cells) + " 个单元格，表头有 " + std::to_string(headerCells) +
           " 个";
    if (!extraCells.empty()) text.append("；多出的单元格：").append(extraCells);
  } else {
    text = "row has " + std::to_string(cells) + " cells, the header has " +
           std::to_string(headerCells);
    if (!extraCells.empty()) text.append("; extra cells: ").append(extraCells);
  }
  return text;
}

// An empty span gives an empty string, and a single name stands alone with no separator.
std::string NameList(Language language, std::span<const std::string_view> names) {
  std::string list;
  for (std::size_t i = 0; i < names.size(); ++i) {
    if (i != 0) list += Say(language, ", ", "、");
    list += names[i];
  }
  return list;
}

// English puts "or" before the last spelling: {"0","None","1"} gives "(takes 0, None or 1)", and
// two spellings give "a or b". Chinese joins them all with NameList and has no such last word.
std::string ChoiceValue(Language language, std::string_view column, std::string_view value,
                        std::span<const std::string_view> spellings) {
  std::string text(column);
  if (language == Language::Zh) {
    text.append("：无法识别的值“").append(value).append("”（可取 ");
    text.append(NameList(language, spellings)).append("）");
    return text;
  }
  text.append(": unrecognised value \"").append(value).append("\" (takes ");
  for (std::size_t i = 0; i < spellings.size(); ++i) {
    if (i != 0) text.append(i + 1 == spellings.size() ? " or " : ", ");
    text.append(spellings[i]);
  }
  text.append(")");
  return text;
}

// Names only the column; the caller decides that the header is unusable.
std::string InputColumnTwice(Language language, std::string_view column) {
  return language == Language::Zh
             ? "表头两次给出输入列 " + std::string(column)
             : "the header names the input column " + std::string(column) + " twice";
}

std::string_view EmptyInput(Language language) {
  return Say(language, "no header row: the input is empty", "没有表头行：输入为空");
}

std::string_view UnterminatedQuote(Language language) {
  return Say(language, "unterminated quoted cell", "引号括起的单元格缺少结束引号");
}

std::string_view TextAfterQuote(Language language) {
  return Say(language, "text after the closing quote of a cell", "单元格的结束引号后还有文字");
}

// `names` are the inputs the column was found to resemble, listed with NameList in the language's
// separator.
std::string ResemblesWarning(Language language, std::string_view column,
                             std::string_view calculator, std::span<const std::string_view> names) {
  if (language == Language::Zh) {
    return "列“" + std::string(column) + "”不是 " + std::string(calculator) + " 的输入，但与 " +
           NameList(language, names) + " 相近；该列原样输出，不参与计算";
  }
  return "column \"" + std::string(column) + "\" is not an input of " + std::string(calculator) +
         " but resembles " + NameList(language, names) +
         "; it is passed through and not used in the calculation";
}

// Unlike the warning, the strict error does not name the calculator.
std::string ResemblesError(Language language, std::string_view column,
                           std::span<const std::string_view> names) {
  if (language == Language::Zh) {
    return "列“" + std::string(column) + "”与输入 " + NameList(language, names) +
           " 相近（--strict 下不接受）";
  }
  return "column \"" + std::string(column) + "\" resembles the input " + NameList(language, names) +
         " (not accepted with --strict)";
}

// Used under --strict for a column that resembles nothing; the text points to --keep as the way to
// accept it.
std::string UnknownColumnError(Language language, std::string_view column,
                               std::string_view calculator) {
  if (language == Language::Zh) {
    return "列“" + std::string(column) + "”不是 " + std::string(calculator) +
           " 的列（--strict 下只接受用 --keep 列出的其他列）";
  }
  return "column \"" + std::string(column) + "\" is not a column of " + std::string(calculator) +
         " (with --strict, other columns must be listed with --keep)";
}

// Note the argument order, `emptyRows` before `rows`: the English sentence names the empty count
// first, while the Chinese names the total first.
std::string MixedEmptyWarning(Language language, std::string_view column, std::size_t emptyRows,
                              std::size_t rows, std::size_t firstEmptyLine,
                              std::string_view defaultText) {
  if (language == Language::Zh) {
    return "列 " + std::string(column) + " 在 " + std::to_string(rows) + " 行中有 " +
           std::to_string(emptyRows) + " 行为空（第一处在第 " + std::to_string(firstEmptyLine) +
           " 行）；空单元格按 0 计算，不取默认值 " + std::string(defaultText);
  }
  return "column " + std::string(column) + " is empty in " + std::to_string(emptyRows) + " of " +
         std::to_string(rows) + " rows (first on line " + std::to_string(firstEmptyLine) +
         "); an empty cell reads 0, not the default " + std::string(defaultText);
}

// Printed by RunCli as a warning when the header gives the calculator no input at all.
std::string NoKnownColumnWarning(Language language, std::string_view input,
                                 std::string_view calculator) {
  if (language == Language::Zh) {
    return std::string(input) + " 的表头没有 " + std::string(calculator) +
           " 的输入列；每行都按默认输入计算";
  }
  return "the header of " + std::string(input) + " names no input column of " +
         std::string(calculator) + "; every row takes the default inputs";
}

// When `neitherEncoding` is set, the text names both UTF-8 and GB18030 instead of `encoding`;
// `offset` is reported as given.
std::string InvalidBytes(Language language, std::string_view encoding, std::size_t offset,
                         std::string_view bytes, bool neitherEncoding) {
  if (language == Language::Zh) {
    return "字节偏移 " + std::to_string(offset) + " 处" +
           (neitherEncoding ? std::string("既不是有效的 UTF-8 也不是有效的 GB18030")
                            : "不是有效的 " + std::string(encoding)) +
           "（字节 " + std::string(bytes) + "）";
  }
  return "byte offset " + std::to_string(offset) + ": " +
         (neitherEncoding ? std::string("neither valid UTF-8 nor valid GB18030")
                          : "not valid " + std::string(encoding)) +
         " (bytes " + std::string(bytes) + ")";
}

std::string_view Warning(Language language) { return Say(language, "warning: ", "警告："); }

std::string_view TryHelp(Language language) {
  return Say(language, "Try 'velmora-calc --help' for more information.",
             "请用 'velmora-calc --help' 查看用法。");
}

std::string_view StandardInput(Language language) {
  return Say(language, "standard input", "标准输入");
}

std::string_view StandardOutput(Language language) {
  return Say(language, "standard output", "标准输出");
}

// The reason and its separator are added only when `reason` is not empty, so RunCli can pass ""
// for standard input.
std::string CannotRead(Language language, std::string_view name, std::string_view reason) {
  std::string text = std::string(Say(language, "cannot read ", "无法读取 ")) + std::string(name);
  if (!reason.empty()) text.append(Say(language, ": ", "：")).append(reason);
  return text;
}

// Reported when the file beside OUTPUT cannot be opened, before any row is read.
std::string CannotCreateBeside(Language language, std::string_view name, std::string_view reason) {
  if (language == Language::Zh) {
    return "无法在 " + std::string(name) + " 旁创建文件：" + std::string(reason);
  }
  return "cannot create a file beside " + std::string(name) + ": " + std::string(reason);
}

// Same shape as CannotRead; RunCli passes an empty reason when only the stream state shows the
// failure.
std::string CannotWrite(Language language, std::string_view name, std::string_view reason) {
  std::string text = std::string(Say(language, "cannot write ", "无法写入 ")) + std::string(name);
  if (!reason.empty()) text.append(Say(language, ": ", "：")).append(reason);
  return text;
}

// Both texts name libxlsxwriter, the library xlsx output depends on.
std::string_view XlsxNotAvailable(Language language) {
  return Say(language, "xlsx output is not available in this build (built without libxlsxwriter)",
             "此版本不能输出 xlsx（构建时没有 libxlsxwriter）");
}

std::string_view Gb18030NotAvailable(Language language) {
  return Say(language, "GB18030 is not available in this build (no text converter)",
             "此版本不支持 GB18030（没有编码转换）");
}

}  // namespace messages
}  // namespace velmora
