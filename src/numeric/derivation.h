#pragma once

// Derivation: how a core computed its results, for the calculation sheet. A core that is handed a
// Derivation records the case it took and every named intermediate quantity as it computes it:
// the symbol, the formula in symbols, the same formula with the numbers put in, and the value.
// The recorded value is the very Num the core goes on with, so the sheet can never show another
// number than the window.
//
//   const Num BSu = Let(d, "BSu", "{BS} + {上m} × {上层厚度}",
//                       [&] { return BS + mUpper * upperTierHeight; });
//
// A formula names its operands in braces; the numbers are the values bound to those symbols
// (inputs given with Given(), quantities recorded earlier, or constants such as π). A fault
// raised while a quantity is computed ends the derivation with that quantity and is rethrown.

#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "numeric/arithmetic_fault.h"
#include "numeric/checked_number.h"

namespace velmora {

class Derivation {
public:
  struct Line {
    enum class Kind {
      Quantity,  // symbol = formula = numbers = value
      Branch,    // the case or branch taken, in words
      Part,      // a sub-computation starts (its title in `text`)
      Fault,     // the quantity `symbol` could not be computed
    };
    Kind kind = Kind::Quantity;
    std::string symbol;
    std::string formula;  // with symbols, braces removed
    std::string numbers;  // with the values put in
    double value = 0;
    std::string text;  // Branch and Part lines
    std::optional<ArithmeticFault::Kind> fault;
  };

  Derivation();

  // Binds input symbols to their values without a line of their own.
  void Given(std::initializer_list<std::pair<std::string_view, Num>> symbols);
  void Bind(std::string_view symbol, Num value);
  void Branch(std::string_view text);
  // Ends the derivation with a fault raised outside Record() (a table lookup, not a formula).
  void FaultAt(std::string_view symbol, ArithmeticFault::Kind kind);

  // A sub-computation with symbols of its own (a helper called more than once, each time with
  // other arguments): its symbols hide the caller's until EndPart().
  void BeginPart(std::string_view title);
  void EndPart();

  template <typename Compute>
  Num Record(std::string_view symbol, std::string_view formula, Compute&& compute) {
    Line line;
    line.symbol = symbol;
    line.formula = StripBraces(formula);
    line.numbers = PutNumbers(formula);
    try {
      const Num value = std::forward<Compute>(compute)();
      line.value = value.value();
      lines_.push_back(std::move(line));
      Bind(symbol, value);
      return value;
    } catch (const ArithmeticFault& fault) {
      line.kind = Line::Kind::Fault;
      line.fault = fault.kind();
      lines_.push_back(std::move(line));
      throw;
    }
  }

  const std::vector<Line>& lines() const { return lines_; }
  // The line of the fault that ended the derivation, if one did.
  const Line* fault() const;

  // The value most recently bound to `symbol` in the current part or the ones around it.
  std::optional<double> Lookup(std::string_view symbol) const;

  // A value as the formulas with numbers show it: the windows' 15 significant digits, negative
  // values in parentheses so that "1.5 × (-0.2)" reads right.
  static std::string NumberText(double value);

private:
  static std::string StripBraces(std::string_view formula);
  std::string PutNumbers(std::string_view formula) const;

  struct Binding {
    std::string symbol;
    double value;
    int depth;
  };
  std::vector<Line> lines_;
  std::vector<Binding> bindings_;
  int depth_ = 0;
};

// A core body is a template over its recorder: NoDerivation for the plain call, which records
// nothing and compiles to the formulas alone, or a Derivation* (never null) when asked. Both
// instantiations run the same lines, so the recorded values are the computed ones.
struct NoDerivation {};

template <typename Recorder>
inline constexpr bool kRecording = std::is_same_v<Recorder, Derivation*>;

// Evaluates `compute`, and with a derivation records it as `symbol` = `formula`.
template <typename Compute>
inline Num Let(NoDerivation, std::string_view, std::string_view, Compute&& compute) {
  return std::forward<Compute>(compute)();
}
template <typename Compute>
inline Num Let(Derivation* d, std::string_view symbol, std::string_view formula,
               Compute&& compute) {
  return d->Record(symbol, formula, std::forward<Compute>(compute));
}

inline void Note(NoDerivation, std::string_view) {}
inline void Note(Derivation* d, std::string_view branch) { d->Branch(branch); }

using Givens = std::initializer_list<std::pair<std::string_view, Num>>;
inline void Given(NoDerivation, Givens) {}
inline void Given(Derivation* d, Givens symbols) { d->Given(symbols); }

}  // namespace velmora
