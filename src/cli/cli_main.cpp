/*
 * Runs the whole command line. ParseArguments decides between help, version, a usage error and a
 * run. A run reads the whole input into memory, decodes it with DecodeInput and hands the text to
 * RunBatch. The output goes either to `out` or to a ReplacingOutputFile, which is committed only
 * after both the batch and the stream succeed. Output that is not UTF-8 passes through an
 * EncodingStreamBuf wrapped around the sink's buffer. Each failure goes through Fail and gives
 * status 2. The batch's warnings are printed only after a successful write, and the status is then
 * 0 or 1 by whether any row carried a message.
 */
#include "cli/cli_main.h"

#include <algorithm>
#include <optional>
#include <stdexcept>
#include <string>

#include "cli/batch_run.h"
#include "cli/cli_messages.h"
#include "cli/cli_options.h"
#include "cli/input_decoding.h"
#include "cli/platform_io.h"
#include "cli/text_encoding.h"
#include "cli/xlsx_writer.h"
#include "velmora_version.h"

namespace velmora {
namespace {

// Prefix of every line this file writes to `err`; --version also prints it.
constexpr std::string_view kProgram = "velmora-calc";

// Appends everything `buffer` still holds to `text`, straight into the string's memory, and
// returns false when the buffer failed. `expected` sizes the first read.
bool AppendAll(std::streambuf& buffer, std::string& text, std::size_t expected) {
  // The first chunk is one byte more than the expected size. When the size is right, the first
  // read comes back short and ends the loop with no second read: expected 100000 gives chunk
  // 100001, sgetn returns 100000, and the function returns. An unknown size starts at 64 KiB.
  std::size_t chunk = std::max<std::size_t>(expected + 1, std::size_t{1} << 16);
  try {
    for (;;) {
      const std::size_t used = text.size();
      // The string is grown first and read into directly, then trimmed to what arrived; a negative
      // count from sgetn counts as nothing read.
      text.resize(used + chunk);
      const std::streamsize got =
          buffer.sgetn(text.data() + used, static_cast<std::streamsize>(chunk));
      text.resize(used + static_cast<std::size_t>(std::max<std::streamsize>(got, 0)));
      // A short read means the buffer has nothing more to give.
      if (got < static_cast<std::streamsize>(chunk)) return true;
      // Each later chunk is as large as the text already held, so capacity roughly doubles: 64,
      // 64, 128, 256 KiB and on for input of unknown size.
      chunk = std::max(chunk, text.size());  // grow geometrically
    }
  } catch (const std::exception&) {
    // An allocation failure in resize, or anything the buffer throws, becomes a read failure
    // instead of escaping RunCli.
    return false;
  }
}

std::optional<std::string> ReadStream(std::istream& in) {
  std::streambuf* buffer = in.rdbuf();
  if (buffer == nullptr) return std::nullopt;
  // A stream that can seek tells its size, which saves regrowing the text.
  std::size_t expected = 0;
  // A buffer that cannot seek answers -1 here, and expected stays 0.
  const auto here = buffer->pubseekoff(0, std::ios::cur, std::ios::in);
  if (here != std::streampos(-1)) {
    const auto end = buffer->pubseekoff(0, std::ios::end, std::ios::in);
    if (end != std::streampos(-1) && end >= here) expected = static_cast<std::size_t>(end - here);
    // Reading must start where the stream stood, so the position is put back after measuring the
    // end.
    buffer->pubseekpos(here, std::ios::in);
  }
  std::string text;
  if (!AppendAll(*buffer, text, expected)) return std::nullopt;
  return text;
}

// The usage- and input-error path: one prefixed line and status 2.
int Fail(std::ostream& err, std::string_view message) {
  err << kProgram << ": " << message << '\n';
  return 2;
}

}  // namespace

int RunCli(std::span<const std::string_view> args, std::istream& in, std::ostream& out,
           std::ostream& err) {
  // The locale's language is only the default; --lang overrides it, and the result is in
  // options.language even for usage errors.
  const ParsedArguments parsed = ParseArguments(args, LanguageFromEnvironment());
  const Language language = parsed.options.language;
  if (parsed.action == ParsedArguments::Action::Help) {
    out << HelpText(language);
    out.flush();
    return 0;
  }
  if (parsed.action == ParsedArguments::Action::Version) {
    out << kProgram << ' ' << kVersion << '\n';
    out.flush();
    return 0;
  }
  if (parsed.action == ParsedArguments::Action::UsageError) {
    // Usage errors add the --help hint as a second line, which Fail would not print.
    err << kProgram << ": " << parsed.error << '\n' << messages::TryHelp(language) << '\n';
    return 2;
  }
  const CliOptions& options = parsed.options;

  const bool fromStdin = options.input == "-";
  const std::string inputName =
      fromStdin ? std::string(messages::StandardInput(language)) : options.input;
  std::string problem;
  // Only ReadWholeFile fills `problem`; for standard input the reason passed on is empty.
  const std::optional<std::string> input =
      fromStdin ? ReadStream(in) : ReadWholeFile(options.input, problem);
  if (!input) {
    return Fail(err, messages::CannotRead(language, inputName, fromStdin ? "" : problem));
  }
  const DecodedInput decoded = DecodeInput(*input, options.encoding, language, inputName);
  if (!decoded.error.empty()) return Fail(err, decoded.error);
  // `text` views either the raw bytes, when already UTF-8, or the converted copy, so `input` and
  // `decoded` must outlive RunBatch.
  const std::string_view text =
      decoded.encoding == TextEncoding::Utf8 ? std::string_view(*input) : decoded.converted;

  const bool toStdout = !options.output || *options.output == "-";
  std::optional<ReplacingOutputFile> pending;
  if (!toStdout) {
    // The destination is opened before any row is computed, so an unwritable location fails with
    // status 2 up front.
    pending.emplace(*options.output);
    if (!pending->opened()) {
      return Fail(err,
                  messages::CannotCreateBeside(language, *options.output, pending->openProblem()));
    }
  }
  std::ostream& sink = toStdout ? out : pending->stream();

  BatchSettings settings;
  settings.format = options.format;
  settings.language = language;
  settings.strict = options.strict;
  settings.keep = options.keep;
  // Only csv may change encoding: an explicit --output-encoding wins, else the input's detected
  // encoding; json and xlsx stay UTF-8.
  const TextEncoding outputEncoding = options.format == OutputFormat::Csv
                                          ? options.outputEncoding.value_or(decoded.encoding)
                                          : TextEncoding::Utf8;
  // A byte order mark marks UTF-8; in a GB18030 file it would show as stray characters.
  settings.byteOrderMark = outputEncoding == TextEncoding::Utf8;
  // `pending` is engaged here because ParseArguments refuses xlsx unless -o names a file other
  // than "-".
  if (options.format == OutputFormat::Xlsx) settings.xlsxPath = pending->ClosedPath();

  BatchSummary summary;
  try {
    if (outputEncoding == TextEncoding::Utf8) {
      summary = RunBatch(options.calculator, settings, text, sink);
    } else {
      // RunBatch writes UTF-8 and the encoder converts it into the sink's buffer. A Finish failure
      // sets badbit so that the write check below reports it.
      EncodingStreamBuf encoder(*sink.rdbuf(), outputEncoding);
      std::ostream encoded(&encoder);
      summary = RunBatch(options.calculator, settings, text, encoded);
      if (!encoder.Finish()) sink.setstate(std::ios::badbit);
    }
  } catch (const BatchInputError& error) {
    // A line of 0 means the error has none, giving "name: what" instead of "name:12: what".
    const std::string where =
        inputName + (error.line() != 0 ? ":" + std::to_string(error.line()) : std::string());
    return Fail(err, where + ": " + error.what());
  } catch (const XlsxError& error) {
    return Fail(err, messages::CannotWrite(language, *options.output, error.what()));
  }

  // A file's stream state is checked before Commit, so a failed write returns before OUTPUT is
  // replaced.
  if (toStdout) {
    out.flush();
    if (!out)
      return Fail(err, messages::CannotWrite(language, messages::StandardOutput(language), ""));
  } else if (!sink) {
    return Fail(err, messages::CannotWrite(language, *options.output, ""));
  } else if (std::string reason; !pending->Commit(reason)) {
    return Fail(err, messages::CannotWrite(language, *options.output, reason));
  }

  // The enum value indexes CalculatorNames, which lists the names in enum order.
  const std::string_view calculatorName =
      CalculatorNames()[static_cast<std::size_t>(options.calculator)];
  for (const std::string& warning : summary.warnings) {
    err << kProgram << ": " << messages::Warning(language) << warning << '\n';
  }
  if (summary.knownColumns == 0) {
    err << kProgram << ": " << messages::Warning(language)
        << messages::NoKnownColumnWarning(language, inputName, calculatorName) << '\n';
  }
  // Status 1 says that at least one row has a message, though every row was written.
  return summary.rowsWithMessage == 0 ? 0 : 1;
}

}  // namespace velmora
