#pragma once

// SheetContent: what the calculation sheet says about a design, before any layout. Each step's
// inputs (typed text and the number read from it), its choices in words, and each computation of
// the step run again through its core with a Derivation, from the same texts by the same reader
// as the window, so every number on the sheet is the window's number. A computation counts as
// done when the window's saved results are exactly what the core gives; otherwise it is "未计算".

#include <QString>

#include <optional>
#include <vector>

#include "numeric/arithmetic_fault.h"
#include "numeric/derivation.h"
#include "shell/document/design.h"

namespace velmora {

struct SheetInputRow {
  QString symbol;
  QString meaning;
  QString text;   // as typed
  QString value;  // as read, or the reader's fault
  QString unit;
};

struct SheetResultRow {
  QString symbol;
  QString meaning;
  double value = 0;
  QString unit;
};

// One computation of a step (the widening, the culvert length, the wing wall, …).
struct SheetComputation {
  enum class State {
    Computed,     // the derivation and the results
    NotComputed,  // "未计算", with `note` saying why when there is more to say
    Message,      // the core's message ends the derivation
    Fault,        // an arithmetic fault ends it
  };
  QString title;
  State state = State::NotComputed;
  Derivation derivation;
  std::vector<SheetResultRow> results;
  QString message;  // the core's message, or the fault sentence
  QString note;
};

struct SheetStep {
  DesignStep step;
  QString title;
  std::vector<SheetInputRow> inputs;
  QStringList choices;  // in words
  std::vector<SheetComputation> computations;
};

struct SheetSummaryRow {
  QString label;
  QString symbol;
  std::optional<double> value;  // none: not computed
  QString unit;
};

struct SheetContent {
  CulvertInfo culvert;
  std::vector<SheetStep> steps;
  std::vector<SheetSummaryRow> summary;
};

SheetContent MakeSheetContent(const Design& design);

// "除数为零", "溢出", "无效的过程调用或参数": the windows' words for a fault.
QString FaultKindWords(ArithmeticFault::Kind kind);

// A derivation line as printed: "BSu = BS + 上m × 上层厚度 = 4.25 + 1.5 × 0 = 4.25".
QString DerivationLineText(const Derivation::Line& line);

// A value in the windows' 15 significant digits, without the windows' leading blank.
QString ValueText(double value);

}  // namespace velmora
