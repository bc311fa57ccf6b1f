/*
 * Turns the argument list into ParsedArguments and builds the help text. ParseArguments makes
 * three passes before validating. The first applies every --lang so that later errors are in the
 * chosen language, the second lets -h, --help or --version win over everything else, and the third
 * reads options and positional arguments in order and stops at the first usage error. The
 * calculator name, the number of inputs and the combinations of format, output and encodings are
 * then checked, and only then is the action Run. HelpText puts column lists generated from each
 * calculator's ColumnsOf between a fixed head and tail, laid out for help2man.
 */
#include "cli/cli_options.h"

#include <algorithm>
#include <vector>

#include "cli/column_names.h"
#include "cli/display_width.h"
#include "cli/xlsx_writer.h"

namespace velmora {
namespace {

// Carries default options. A caller that knows the language must set options.language itself, as
// the --lang error below does.
ParsedArguments Usage(std::string error) {
  ParsedArguments parsed;
  parsed.action = ParsedArguments::Action::UsageError;
  parsed.error = std::move(error);
  return parsed;
}

// Joins the command-line names with commas and "or" (" 或 " in Chinese) before the last, for the
// no-calculator and unknown-calculator errors.
std::string CalculatorList(Language language) {
  const bool zh = language == Language::Zh;
  std::string list;
  const auto names = CalculatorNames();
  for (std::size_t i = 0; i < names.size(); ++i) {
    if (i != 0) list += i + 1 == names.size() ? (zh ? " 或 " : " or ") : (zh ? "、" : ", ");
    list += names[i];
  }
  return list;
}

}  // namespace

ParsedArguments ParseArguments(std::span<const std::string_view> args, Language language) {
  using messages::Say;
  // --lang first, wherever it stands, so that every error is in its language.
  for (std::size_t i = 0; i < args.size(); ++i) {
    if (args[i] == "--") break;
    std::optional<std::string_view> value;
    // 7 is the length of "--lang=".
    if (args[i].starts_with("--lang=")) value = args[i].substr(7);
    if (args[i] == "--lang" && i + 1 < args.size()) value = args[i + 1];
    if (!value) continue;
    const std::optional<Language> chosen = LanguageFromName(*value);
    if (!chosen) {
      ParsedArguments parsed = Usage(
          std::string(Say(language, "unknown language '", "未知的语言“")) + std::string(*value) +
          std::string(Say(language, "' (use zh or en)", "”（可用 zh 或 en）")));
      parsed.options.language = language;
      return parsed;
    }
    language = *chosen;
  }

  ParsedArguments parsed;
  parsed.options.language = language;
  // Returns a copy of `parsed` marked as a usage error, with the message in the language settled
  // above.
  const auto usage = [&](std::string en, std::string zh) {
    parsed.action = ParsedArguments::Action::UsageError;
    parsed.error = language == Language::Zh ? std::move(zh) : std::move(en);
    return parsed;
  };

  // Help and version count anywhere before "--", even after a bad option or calculator, so
  // "velmora-calc nonsense --help" prints the help; whichever comes first decides.
  for (const std::string_view arg : args) {
    if (arg == "--") break;
    if (arg == "-h" || arg == "--help" || arg == "--version") {
      parsed.action =
          arg == "--version" ? ParsedArguments::Action::Version : ParsedArguments::Action::Help;
      return parsed;
    }
  }

  std::vector<std::string_view> positional;
  bool optionsEnded = false;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string_view arg = args[i];
    // A lone "-" names standard input and is positional, as is everything after "--".
    if (optionsEnded || arg == "-" || !arg.starts_with('-')) {
      positional.push_back(arg);
      continue;
    }
    if (arg == "--") {
      optionsEnded = true;
      continue;
    }
    std::string_view name = arg;
    std::optional<std::string_view> value;
    // Long options may carry their value after "=". A short option longer than two characters is
    // split after the second, so "-oout.csv" is -o with out.csv. Any short option other than -o
    // then falls through as unknown.
    if (arg.starts_with("--")) {
      if (const std::size_t equals = arg.find('='); equals != std::string_view::npos) {
        name = arg.substr(0, equals);
        value = arg.substr(equals + 1);
      }
    } else if (arg.size() > 2) {  // -oFILE
      name = arg.substr(0, 2);
      value = arg.substr(2);
    }
    const std::string option(name);
    // --strict is the only flag; "--strict=yes" is refused rather than ignored.
    if (name == "--strict") {
      if (value) {
        return usage("option '--strict' takes no value", "选项“--strict”不带值");
      }
      parsed.options.strict = true;
      continue;
    }
    if (name != "-o" && name != "--output" && name != "--format" && name != "--encoding" &&
        name != "--output-encoding" && name != "--keep" && name != "--lang") {
      return usage("unknown option '" + std::string(arg) + "'",
                   "未知的选项“" + std::string(arg) + "”");
    }
    // Without an attached value the next argument is taken whatever it looks like, so "-o -"
    // selects standard output.
    if (!value) {
      if (i + 1 == args.size()) {
        return usage("option '" + option + "' needs a value", "选项“" + option + "”需要一个值");
      }
      value = args[++i];
    }
    const std::string text(*value);
    // Applied in the first pass; taking the value here stops it from being read as a positional
    // argument.
    if (name == "--lang") continue;  // read above
    if (name == "--format") {
      if (text == "csv") {
        parsed.options.format = OutputFormat::Csv;
      } else if (text == "json") {
        parsed.options.format = OutputFormat::Json;
      } else if (text == "xlsx") {
        parsed.options.format = OutputFormat::Xlsx;
      } else {
        return usage("unknown format '" + text + "' (use csv, json or xlsx)",
                     "未知的格式“" + text + "”（可用 csv、json 或 xlsx）");
      }
    } else if (name == "--encoding" || name == "--output-encoding") {
      const std::optional<TextEncoding> encoding = TextEncodingFromName(text);
      if (!encoding) {
        return usage("unknown encoding '" + text + "' (use utf-8 or gb18030)",
                     "未知的编码“" + text + "”（可用 utf-8 或 gb18030）");
      }
      (name == "--encoding" ? parsed.options.encoding : parsed.options.outputEncoding) = encoding;
    } else if (name == "--keep") {
      // Splits on commas and drops empty pieces, so "No,,note," keeps No and note. Each --keep
      // adds to the list rather than replacing it.
      std::string_view list = *value;
      while (!list.empty()) {
        const std::size_t comma = list.find(',');
        const std::string_view column = list.substr(0, comma);
        if (!column.empty()) parsed.options.keep.emplace_back(column);
        list = comma == std::string_view::npos ? std::string_view() : list.substr(comma + 1);
      }
    } else {
      // Only -o and --output reach here. An empty name such as "--output=" is refused, while "-"
      // is kept as text and means standard output later.
      if (value->empty()) {
        return usage("option '" + option + "' needs a file name",
                     "选项“" + option + "”需要一个文件名");
      }
      parsed.options.output = text;
    }
  }

  if (positional.empty()) {
    return usage("no calculator given (use " + CalculatorList(language) + ")",
                 "没有给出计算（可用 " + CalculatorList(language) + "）");
  }
  // The first positional argument is always the calculator, wherever it stands among the options.
  const std::optional<Calculator> calculator = CalculatorFromName(positional[0]);
  if (!calculator) {
    const std::string given(positional[0]);
    return usage("unknown calculator '" + given + "' (use " + CalculatorList(language) + ")",
                 "未知的计算“" + given + "”（可用 " + CalculatorList(language) + "）");
  }
  // The message quotes the second and third positional arguments, the two candidates for INPUT.
  if (positional.size() > 2) {
    const std::string first(positional[1]);
    const std::string second(positional[2]);
    return usage("one input file at most, got '" + first + "' and '" + second + "'",
                 "最多一个输入文件，却给了“" + first + "”和“" + second + "”");
  }
  parsed.options.calculator = *calculator;
  if (positional.size() == 2) {
    // An empty name, such as "" on a shell line, is refused here rather than left for the file
    // read to report.
    if (positional[1].empty()) return usage("the input file name is empty", "输入文件名为空");
    parsed.options.input = std::string(positional[1]);
  }

  const CliOptions& options = parsed.options;
  // Build support is checked first, then a real file. A workbook never goes to standard output,
  // and RunCli relies on this when it asks the pending file for its path.
  if (options.format == OutputFormat::Xlsx) {
    if (!XlsxAvailable()) {
      const std::string_view text = messages::XlsxNotAvailable(language);
      // The same text goes to both languages because XlsxNotAvailable has already chosen it.
      return usage(std::string(text), std::string(text));
    }
    if (!options.output || *options.output == "-") {
      return usage(
          "--format xlsx needs -o FILE.xlsx (a workbook is not written to standard output)",
          "--format xlsx 需要 -o 文件.xlsx（工作簿不写到标准输出）");
    }
  }
  // The comparison is false when --output-encoding is absent. Only gb18030 with json or xlsx is
  // refused; utf-8 with them passes.
  if (options.outputEncoding == TextEncoding::Gb18030 && options.format != OutputFormat::Csv) {
    return usage("--output-encoding gb18030 applies to csv only (json and xlsx are always UTF-8)",
                 "--output-encoding gb18030 只用于 csv（json 和 xlsx 总是 UTF-8）");
  }
  // GB18030 in either direction needs the text converter.
  if ((options.encoding == TextEncoding::Gb18030 ||
       options.outputEncoding == TextEncoding::Gb18030) &&
      !Gb18030Available()) {
    const std::string_view text = messages::Gb18030NotAvailable(language);
    return usage(std::string(text), std::string(text));
  }
  // Reached only after every check above has passed.
  parsed.action = ParsedArguments::Action::Run;
  return parsed;
}

namespace {

// HelpText inserts the generated column lists between this head and kHelpTailEn.
constexpr std::string_view kHelpHeadEn =
    "Usage: velmora-calc CALCULATOR [INPUT] [-o OUTPUT] [--format csv|json|xlsx] [OPTION]...\n"
    "\n"
    "Runs one velmora calculator on every row of a CSV table, as if each row had\n"
    "been typed into the calculator's window, and writes the table back with the\n"
    "results.\n"
    "\n"
    "  CALCULATOR            culvert-length, widening, superelevation, wing-wall or\n"
    "                        cone-slope\n"
    "  INPUT                 CSV file to read; absent or \"-\": standard input\n"
    "  -o, --output OUTPUT   write to OUTPUT instead of standard output (\"-\":\n"
    "                        standard output). OUTPUT is written to a temporary file\n"
    "                        beside it and renamed when the run is complete: a\n"
    "                        failed run leaves none.\n"
    "  --format csv|json|xlsx  output format, csv by default; xlsx needs -o\n"
    "  --encoding utf-8|gb18030  read INPUT in this encoding (default: UTF-8 when\n"
    "                        the input is valid UTF-8, else GB18030, which includes\n"
    "                        GBK)\n"
    "  --output-encoding utf-8|gb18030  write csv in this encoding (default: the\n"
    "                        input's); json and xlsx are always UTF-8\n"
    "  --strict              refuse a header with a column that is not one of the\n"
    "                        calculator's (exit 2), unless it is listed with --keep\n"
    "  --keep COL,...        columns to pass through without a warning or, with\n"
    "                        --strict, an error; may be given more than once\n"
    "  --lang zh|en          language of the help, the errors, the warnings and the\n"
    "                        message column (default: Chinese under a zh_* locale in\n"
    "                        LC_ALL, LC_MESSAGES or LANG, else English)\n"
    "  -h, --help            show this text\n"
    "  --version             show the version number and exit\n"
    "\n"
    "Input:\n"
    "  CSV as RFC 4180 writes it: cells separated by commas, a cell holding a comma,\n"
    "  a quote or a line break quoted with \"...\" and a quote inside doubled (\"\").\n"
    "  UTF-8, with or without a byte order mark, or GB18030/GBK as Excel saves CSV\n"
    "  on a Chinese system; bytes that are not valid in the encoding read are an\n"
    "  error (exit 2) that gives the line and the byte offset (from 0, at the start\n"
    "  of the file). Lines end in LF or CRLF; empty lines are skipped. The first row\n"
    "  names the columns.\n"
    "\n"
    "  A column named like an input of the calculator (exactly, case included: hs\n"
    "  and HS differ), by its name or by its Chinese name (listed below after \"/\"),\n"
    "  gives that input for each row; a header may mix both. A number cell is read\n"
    "  like the window's field: blanks are dropped and the leading number counts\n"
    "  (\"2.5m\" reads 2.5, \"1 5\" reads 15, \"&H10\" reads 16), so an empty cell or\n"
    "  \"abc\" reads 0. The widening's three stations also take chainage:\n"
    "  \"K15+038.889\" (k, a full-width plus and blanks around the plus too) reads\n"
    "  15038.889. Cells are read in the window's order and only those the row's case\n"
    "  reads: a cell the case does not use has no effect, even one that would\n"
    "  overflow (1e400). A missing column takes the window's default text, given\n"
    "  below after \"=\".\n"
    "\n"
    "  A choice cell takes the name, the code or the window's Chinese word below, in\n"
    "  any letter case; an empty cell, like a missing column, takes the default\n"
    "  (marked *). Any other value makes the row a bad row whose message names the\n"
    "  column and value.\n"
    "\n"
    "  Other columns (a culvert number, a station such as K15+000, a note) are\n"
    "  passed through unchanged. A warning names each such column that looks like a\n"
    "  misspelt input (the same ignoring letter case or full-width forms, one letter\n"
    "  off, or the first three or more letters of one: Hs, skew), and each number\n"
    "  column that is empty in some rows and filled in others (an empty cell reads\n"
    "  0, not the default).\n";

// Follows the column lists; the example shows the output's column order and the message column.
constexpr std::string_view kHelpTailEn =
    "\n"
    "Output:\n"
    "  The input columns in their order, then the result columns, then \"message\";\n"
    "  the result columns and \"message\" (信息) take their Chinese names when the\n"
    "  header names any column in Chinese. An input column named like a result\n"
    "  column or the message column (a table this tool wrote before) is replaced by\n"
    "  the new one. Numbers have 15 significant digits, as the window shows them.\n"
    "  \"message\" holds the calculator's message (for example\n"
    "  \"请选择洞口类型，设计：Tavrel\"), the kind of an arithmetic fault\n"
    "  (DivisionByZero, Overflow, InvalidArgument; in Chinese as the windows name\n"
    "  them) or why the row was not computed, and is empty for a row that computed\n"
    "  cleanly. A result the calculator did not give is empty; the wing wall gives\n"
    "  its numbers and its message when a choice is missing.\n"
    "\n"
    "  A row with fewer cells than the header, or with more that are not empty, is\n"
    "  not computed: its message says so and holds any extra cells.\n"
    "\n"
    "  csv:   in the input's encoding unless --output-encoding says otherwise; lines\n"
    "         end as the input's header line ends (LF, or CRLF as RFC 4180 has it;\n"
    "         CRLF also when the input has no line end); a byte order mark in a\n"
    "         UTF-8 input is kept when the output is UTF-8. Cells holding a comma, a\n"
    "         quote or a line break are quoted.\n"
    "  json:  UTF-8, an array of objects, one per row and per line, keys in column\n"
    "         order, every value a string; no byte order mark.\n"
    "  xlsx:  a workbook of one sheet: the header bold and frozen, results (and\n"
    "         number inputs written as plain numbers) as numeric cells holding the\n"
    "         numbers the csv shows, everything else as text; at most 1048575 rows.\n"
    "\n"
    "Exit status:\n"
    "  0  every row computed without a message\n"
    "  1  at least one row has a message (every row is still written)\n"
    "  2  usage error, or an input that is no table: unreadable or missing file,\n"
    "     empty input, bytes not valid in its encoding, malformed CSV (the message\n"
    "     gives the line), an input column named twice, an unknown column with\n"
    "     --strict\n"
    "\n"
    "Examples:\n"
    "  $ cat culverts.csv\n"
    "  No,station,skewAngle,portalAlignment,HS,note\n"
    "  1,K15+000,0,,2.5,\n"
    "  2,K15+240,30,1,3.1,\"under the ramp, left\"\n"
    "  3,K15+610,15,,2.8,portal type not decided\n"
    "\n"
    "  $ velmora-calc culvert-length culverts.csv -o lengths.csv; echo $?\n"
    "  1\n"
    "\n"
    "  $ cat lengths.csv\n"
    "  No,station,skewAngle,portalAlignment,HS,note,LS,LX,message\n"
    "  1,K15+000,0,,2.5,,5.34883720930233,6.21621621621622,\n"
    "  2,K15+240,30,1,3.1,\"under the ramp, left\",7.06675927253639,8.40680964943737,\n"
    "  3,K15+610,15,,2.8,portal type not decided,,,请选择洞口类型，设计：Tavrel\n";

// The Chinese head keeps the English layout but puts the CALCULATOR and INPUT tags on lines of
// their own, as AppendEntry does for non-ASCII tags.
constexpr std::string_view kHelpHeadZh =
    "用法: velmora-calc 计算 [输入] [-o 输出] [--format csv|json|xlsx] [选项]...\n"
    "\n"
    "对 CSV 表格的每一行运行一个 velmora 计算，如同把该行输入计算窗口，然后把表格连\n"
    "同结果写回。\n"
    "\n"
    "  计算\n"
    "                        culvert-length（涵长）、widening（加宽）、\n"
    "                        superelevation（超高调整）、wing-wall（八字翼墙）或\n"
    "                        cone-slope（锥坡）\n"
    "  输入\n"
    "                        要读的 CSV 文件；省略或“-”：标准输入\n"
    "  -o, --output 输出     写到该文件而不是标准输出（“-”：标准输出）。先写到它旁边\n"
    "                        的临时文件，运行完成后再改名：运行失败不留下文件。\n"
    "  --format csv|json|xlsx  输出格式，默认 csv；xlsx 需要 -o\n"
    "  --encoding utf-8|gb18030  按此编码读输入（默认：输入是有效的 UTF-8 时按\n"
    "                        UTF-8，否则按 GB18030，GBK 包含在内）\n"
    "  --output-encoding utf-8|gb18030  按此编码写 csv（默认：与输入相同）；json 和\n"
    "                        xlsx 总是 UTF-8\n"
    "  --strict              表头有不属于该计算的列时拒绝（退出码 2），用 --keep 列\n"
    "                        出的列除外\n"
    "  --keep 列,...         原样保留而不警告（--strict 下不报错）的列；可多次给出\n"
    "  --lang zh|en          帮助、错误、警告和信息列的语言（默认：LC_ALL、\n"
    "                        LC_MESSAGES 或 LANG 为 zh_* 时用中文，否则用英文）\n"
    "  -h, --help            显示本说明\n"
    "  --version             显示版本号后退出\n"
    "\n"
    "输入:\n"
    "  RFC 4180 格式的 CSV：单元格以逗号分隔，含逗号、引号或换行的单元格用 \"...\" 括\n"
    "  起，其中的引号写两次（\"\"）。编码为 UTF-8（有无 BOM 均可），或中文系统上 Excel\n"
    "  保存 CSV 所用的 GB18030/GBK；不符合所读编码的字节是错误（退出码 2），错误信息\n"
    "  给出行号和字节偏移（从文件开头的 0 算起）。行以 LF 或 CRLF 结束；空行跳过。第\n"
    "  一行是列名。\n"
    "\n"
    "  列名与计算的某个输入相同（完全相同，区分大小写：hs 和 HS 不同），或与其中文名\n"
    "  相同（见下表“/”之后），该列就给出每行的这个输入；一个表头可以混用两种名称。数\n"
    "  值单元格按窗口文本框的规则读取：去掉空格，取开头的数（“2.5m”读作 2.5，“1 5”\n"
    "  读作 15，“&H10”读作 16），所以空单元格或“abc”读作 0。加宽计算的三个桩号也可写\n"
    "  成里程桩号：“K15+038.889”（k、全角加号、加号两边的空格也可以）读作\n"
    "  15038.889。单元格按窗口的顺序读取，只读该行的情形用到的：用不到的单元格不起作\n"
    "  用，即使它会溢出（1e400）。缺少的列取窗口的默认文本，见下表“=”之后。\n"
    "\n"
    "  选择单元格可填下表中的名称、代码或窗口上的中文词，英文不区分大小写；空单元格\n"
    "  和缺少的列一样取默认值（标 *）。其他值使该行成为错误行，信息中给出列名和值。\n"
    "\n"
    "  其他列（涵洞编号、K15+000 这样的桩号、备注）原样输出。以下情况给出警告：这样\n"
    "  的列看起来像拼错的输入（忽略大小写或全角半角后相同、差一个字母、或是某个输入\n"
    "  的前三个及以上字母：Hs、skew）；某个数值列有些行为空、有些行有值（空单元格读\n"
    "  作 0，不取默认值）。\n";

constexpr std::string_view kHelpTailZh =
    "\n"
    "输出:\n"
    "  先是输入的各列（顺序不变），再是结果列，最后是“message”；表头用中文名给出任一\n"
    "  列时，结果列和信息列也用中文名（信息）。输入中与结果列或信息列同名的列（本工\n"
    "  具以前写出的表格）由新列代替。数值为 15 位有效数字，与窗口显示的相同。信息列\n"
    "  写计算给出的提示（例如“请选择洞口类型，设计：Tavrel”）、运算错误（除数为零、\n"
    "  溢出、无效的过程调用或参数，与窗口的说法相同）或该行未计算的原因；计算正常的\n"
    "  行为空。计算没有给出的结果为空；缺少选择时，八字翼墙既给出数值也给出提示。\n"
    "\n"
    "  单元格比表头少的行、或多出非空单元格的行不计算：信息中说明原因并写出多出的单\n"
    "  元格。\n"
    "\n"
    "  csv:   编码与输入相同，除非用 --output-encoding 指定；行尾与输入表头行相同\n"
    "         （LF，或按 RFC 4180 用 CRLF；输入没有行尾时也用 CRLF）；UTF-8 输入的\n"
    "         BOM 在输出为 UTF-8 时保留。含逗号、引号或换行的单元格加引号。\n"
    "  json:  UTF-8，对象数组，每行一个对象占一行，键按列的顺序，值都是字符串；无\n"
    "         BOM。\n"
    "  xlsx:  一个工作表的工作簿：表头加粗并冻结，结果（以及写成普通数字的数值输入）\n"
    "         为数值单元格，数值与 csv 显示的相同，其余为文本；最多 1048575 行。\n"
    "\n"
    "退出码:\n"
    "  0  每行都计算完成，没有信息\n"
    "  1  至少一行有信息（每行仍都写出）\n"
    "  2  用法错误，或输入不是表格：文件无法读取或不存在、输入为空、字节不符合编码、\n"
    "     CSV 格式错误（信息给出行号）、输入列出现两次、--strict 下的未知列\n"
    "\n"
    "示例:\n"
    "  $ cat culverts.csv\n"
    "  编号,桩号,夹角,洞口与路线,HS,备注\n"
    "  1,K15+000,0,,2.5,\n"
    "  2,K15+240,30,平行,3.1,匝道下，左侧\n"
    "  3,K15+610,15,,2.8,洞口类型未定\n"
    "\n"
    "  $ velmora-calc culvert-length culverts.csv -o lengths.csv; echo $?\n"
    "  1\n"
    "\n"
    "  $ cat lengths.csv\n"
    "  编号,桩号,夹角,洞口与路线,HS,备注,LS,LX,信息\n"
    "  1,K15+000,0,,2.5,,5.34883720930233,6.21621621621622,\n"
    "  2,K15+240,30,平行,3.1,匝道下，左侧,7.06675927253639,8.40680964943737,\n"
    "  3,K15+610,15,,2.8,洞口类型未定,,,请选择洞口类型，设计：Tavrel\n";

// "name" or "name/中文名".
std::string BothNames(Calculator calculator, std::string_view name) {
  // A name with no Chinese name stays as it is, since ChineseColumnName then returns an empty
  // view.
  std::string text(name);
  const std::string_view chinese = ChineseColumnName(calculator, name);
  if (!chinese.empty()) text.append("/").append(chinese);
  return text;
}

constexpr std::size_t kHelpWidth = 79;  // columns, one spare on an 80-column terminal
// The column where descriptions start, matching the indent of the option lines in the fixed heads.
constexpr std::size_t kBodyColumn = 24;

// One entry of a list in the layout help2man turns into a tagged paragraph: the tag at column 2,
// the words filled from column 24. The tag shares its line with the words only when it is plain
// ASCII and leaves two blanks before them, because help2man measures the indent of the following
// lines against the tag line in characters, and a CJK character is one character but two
// columns; on a line of its own the tag needs no such measure.
void AppendEntry(std::string& text, std::string_view tag, std::span<const std::string> words) {
  // Example: "numbers:" is 8 bytes, and 2 + 8 + 2 = 12 fits within 24, so 14 blanks follow and the
  // words start at column 24. "数值：" fails the ASCII test, so it gets its own line and the words
  // start after 24 blanks.
  text += "  ";
  text += tag;
  // Every byte of a multi-byte UTF-8 character has the high bit set, so all-clear bytes mean plain
  // ASCII, whose byte count equals its width.
  const bool ascii = std::ranges::all_of(tag, [](char c) { return (c & 0x80) == 0; });
  if (ascii && 2 + tag.size() + 2 <= kBodyColumn) {
    text.append(kBodyColumn - 2 - tag.size(), ' ');
  } else {
    text += '\n';
    text.append(kBodyColumn, ' ');
  }
  text += FillWords(words, kBodyColumn, kHelpWidth);
}

}  // namespace

std::string HelpText(Language language) {
  const bool zh = language == Language::Zh;
  std::string text(zh ? kHelpHeadZh : kHelpHeadEn);
  // Walks the enum by index, relying on CalculatorNames to hold one name per enumerator in enum
  // order.
  for (std::size_t c = 0; c < CalculatorNames().size(); ++c) {
    const auto calculator = static_cast<Calculator>(c);
    const CalculatorColumns columns = ColumnsOf(calculator);
    // A heading of its own per calculator: help2man makes it a subsection.
    const std::string name(CalculatorNames()[c]);
    text += zh ? "\n" + name + " 的列:\n" : "\nColumns of " + name + ":\n";
    std::vector<std::string> words;
    for (const InputField& field : columns.fields) {
      // Each number entry reads "name=default" or "name/中文名=default", with the window's default
      // text.
      words.push_back(BothNames(calculator, field.name) + "=" + std::string(field.defaultText));
    }
    AppendEntry(text, zh ? "数值：" : "numbers:", words);
    for (const ChoiceColumn* choice : columns.choices) {
      // Spellings grouped by code: "0/None*, 1/Parallel/平行, 2/Skewed/斜交".
      std::vector<std::string> groups;
      std::vector<int> codes;
      for (const ChoiceValue& value : choice->values) {
        // Groups keep the order in which each code first appears, found by a linear search over
        // `codes`. Spellings of one code join with "/" in table order even when they are not
        // adjacent.
        std::size_t g = 0;
        while (g < codes.size() && codes[g] != value.code) ++g;
        if (g == codes.size()) {
          codes.push_back(value.code);
          groups.emplace_back();
        }
        if (!groups[g].empty()) groups[g] += '/';
        groups[g] += value.text;
      }
      for (std::size_t g = 0; g < groups.size(); ++g) {
        // The default code's group gets the '*' that the help's input section explains, and every
        // group except the last gets a trailing comma.
        if (codes[g] == choice->defaultCode) groups[g] += '*';
        if (g + 1 < groups.size()) groups[g] += ',';
      }
      // The tag is the choice's names plus a colon; when it includes a Chinese name it is not
      // ASCII and goes on its own line.
      AppendEntry(text, BothNames(calculator, choice->name) + ":", groups);
    }
    words.clear();
    for (const std::string_view result : columns.results) {
      words.push_back(BothNames(calculator, result));
    }
    AppendEntry(text, zh ? "结果：" : "results:", words);
  }
  // The tail follows the last calculator's results entry.
  text += zh ? kHelpTailZh : kHelpTailEn;
  return text;
}

}  // namespace velmora
