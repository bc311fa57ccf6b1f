/*
 * Records a core's computation as lines and resolves the braced symbols in its formulas against a
 * stack of bindings. Each binding carries the part depth it was made at: BeginPart raises the
 * depth, and EndPart drops the bindings made at that depth while keeping their lines. Lookup
 * searches newest first, so a symbol bound again shows its latest value. PutNumbers puts those
 * values into a formula's text.
 */
#include "numeric/derivation.h"

#include <stdexcept>

#include "numeric/format_number_text.h"

namespace velmora {

// Bound at depth 0, so no EndPart removes it and any formula can name {π}.
Derivation::Derivation() { Bind("π", kPi); }

void Derivation::Given(std::initializer_list<std::pair<std::string_view, Num>> symbols) {
  for (const auto& [symbol, value] : symbols) Bind(symbol, value);
}

void Derivation::Bind(std::string_view symbol, Num value) {
  bindings_.push_back({std::string(symbol), value.value(), depth_});
}

void Derivation::Branch(std::string_view text) {
  Line line;
  line.kind = Line::Kind::Branch;
  line.text = text;
  lines_.push_back(std::move(line));
}

void Derivation::FaultAt(std::string_view symbol, ArithmeticFault::Kind kind) {
  Line line;
  line.kind = Line::Kind::Fault;
  line.symbol = symbol;
  line.fault = kind;
  lines_.push_back(std::move(line));
}

void Derivation::BeginPart(std::string_view title) {
  Line line;
  line.kind = Line::Kind::Part;
  line.text = title;
  lines_.push_back(std::move(line));
  ++depth_;
}

// Drops only the current depth's bindings, so the caller's symbols show again.
void Derivation::EndPart() {
  while (!bindings_.empty() && bindings_.back().depth == depth_) bindings_.pop_back();
  --depth_;
}

const Derivation::Line* Derivation::fault() const {
  // Only the last line counts: a fault line is appended as the derivation's last line.
  if (!lines_.empty() && lines_.back().kind == Line::Kind::Fault) return &lines_.back();
  return nullptr;
}

std::optional<double> Derivation::Lookup(std::string_view symbol) const {
  // Newest first: a symbol bound inside a part hides the caller's binding of the same name.
  for (auto it = bindings_.rbegin(); it != bindings_.rend(); ++it) {
    if (it->symbol == symbol) return it->value;
  }
  return std::nullopt;
}

std::string Derivation::NumberText(double value) {
  std::string text = FormatNumberText(value);
  // Text that starts with a space loses it; any other text, such as "-0.2", becomes "(-0.2)".
  if (!text.empty() && text.front() == ' ') return text.substr(1);
  return "(" + text + ")";
}

std::string Derivation::StripBraces(std::string_view formula) {
  std::string out;
  out.reserve(formula.size());
  for (const char c : formula) {
    if (c != '{' && c != '}') out.push_back(c);
  }
  return out;
}

std::string Derivation::PutNumbers(std::string_view formula) const {
  std::string out;
  std::size_t at = 0;
  while (at < formula.size()) {
    const std::size_t open = formula.find('{', at);
    if (open == std::string_view::npos) {
      out.append(formula.substr(at));
      break;
    }
    const std::size_t close = formula.find('}', open);
    if (close == std::string_view::npos) throw std::logic_error("unclosed symbol in a formula");
    out.append(formula.substr(at, open - at));
    const std::string_view symbol = formula.substr(open + 1, close - open - 1);
    const std::optional<double> value = Lookup(symbol);
    // A symbol without a value is a slip in the core's formula text, not in the user's input.
    if (!value) throw std::logic_error("formula names an unbound symbol: " + std::string(symbol));
    out += NumberText(*value);
    // Scanning resumes past the closing brace, so the text between symbols is copied unchanged.
    at = close + 1;
  }
  return out;
}

}  // namespace velmora
