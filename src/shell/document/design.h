#pragma once

// Design: one culvert's work as the design file holds it. The 涵洞信息 (culvert information)
// and, for each step window, every text field by the name the batch tool velmora-calc uses for
// it (its exact text, results as shown), every choice by velmora-calc's name (its code, as the
// cores' enums number it) and the few window states that do not follow from texts and choices.
// Qt Core only: the windows, the design file reader/writer and the calculation sheet use it.

#include <QMap>
#include <QString>

#include <array>
#include <span>
#include <vector>

namespace velmora {

struct ChoiceColumn;

enum class DesignStep { CulvertLength = 0, WingWall = 1, ConeSlope = 2 };
inline constexpr std::array<DesignStep, 3> kDesignSteps{
    DesignStep::CulvertLength, DesignStep::WingWall, DesignStep::ConeSlope};

// The file's object name for a step: "culvertLength", "wingWall", "coneSlope".
QString StepKey(DesignStep step);

// 涵洞信息: printed at the head of the calculation sheet.
struct CulvertInfo {
  QString projectName;    // 项目名称
  QString culvertNumber;  // 涵洞编号
  QString station;        // 中心桩号, e.g. "K15+000"
  QString designer;       // 设计
  QString checker;        // 复核
  QString reviewer;       // 审核
  QString date;           // 日期, ISO 8601 ("2026-12-12") when the tool fills it in

  bool operator==(const CulvertInfo&) const = default;
};

// One 涵洞信息 entry: its file key and its caption in the dialog and on the sheet.
struct CulvertInfoEntry {
  const char* key;
  const char* caption;
  QString CulvertInfo::*member;
};
std::span<const CulvertInfoEntry> CulvertInfoEntries();

// A step window's state. Every name of the step's schema is present once read or snapshotted.
struct StepValues {
  QMap<QString, QString> texts;  // batch name → the field's exact text
  QMap<QString, int> choices;    // batch name → choice code
  QMap<QString, bool> flags;     // window state name → on

  bool operator==(const StepValues&) const = default;
};

struct Design {
  CulvertInfo culvert;
  std::array<StepValues, 3> steps;

  StepValues& step(DesignStep s) { return steps[static_cast<std::size_t>(s)]; }
  const StepValues& step(DesignStep s) const { return steps[static_cast<std::size_t>(s)]; }

  // A field's text by its batch name; empty for a name the step does not have.
  QString text(DesignStep s, const QString& name) const { return step(s).texts.value(name); }
  // A choice's code by its batch name; -1 for a name the step does not have.
  int choice(DesignStep s, const QString& name) const { return step(s).choices.value(name, -1); }

  bool operator==(const Design&) const = default;
};

// What a step holds, in the order the file lists it.
struct TextEntry {
  QString name;
  QString loadText;  // the field's text when its window opens
};
struct FlagEntry {
  QString name;
  bool loadValue;
};
struct StepSchema {
  std::vector<TextEntry> texts;
  std::vector<const ChoiceColumn*> choices;  // velmora-calc's choice columns, with their defaults
  std::vector<FlagEntry> flags;
};
const StepSchema& SchemaOf(DesignStep step);

// The state of the three windows as they open, 涵洞信息 blank but for today's date.
Design LoadStateDesign();

// The spelling the file writes for a choice code: velmora-calc's first word for it ("Parallel"),
// or "true"/"false" for a yes/no choice. Empty for a code the choice does not take.
QString ChoiceSpelling(const ChoiceColumn& choice, int code);
// Whether the choice is a yes/no one (written as a JSON boolean).
bool IsYesNoChoice(const ChoiceColumn& choice);

}  // namespace velmora
