#pragma once

// Building blocks shared by the step windows: controls created at their designed position with
// their control name as objectName, and the two conversions between a text field and a number.

#include <QString>

#include <optional>
#include <span>
#include <string_view>

#include "numeric/input_field.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QRect;
class QWidget;

namespace velmora {

// Makes `window` a step window: its control name, caption and client size (in twips), a sizable
// frame with minimize and close buttons but no maximize button.
void ConfigureStepWindow(QWidget* window, const QString& name, const QString& caption,
                         int widthTwips, int heightTwips);

// A field created with `text` shown by SetFieldText.
QLineEdit* AddTextField(QWidget* parent, const QString& name, const QRect& geometry,
                        const QString& text, const QString& toolTip = {});

// Every text the program puts into a field goes through here: defaults, results, rewritten
// inputs, cleared results, texts restored from elsewhere. The field shows the text from its
// first character with the caret before it, as a classic text box does; QLineEdit::setText would
// leave the caret at the end and scroll a long number to its last digits. The user's own editing
// is not touched.
void SetFieldText(QLineEdit* field, const QString& text);

QLabel* AddLabel(QWidget* parent, const QString& name, const QRect& geometry, const QString& text);
// Enter and keypad Enter press the button while it has the focus, as Space does.
QPushButton* AddButton(QWidget* parent, const QString& name, const QRect& geometry,
                       const QString& text);
QCheckBox* AddCheckBox(QWidget* parent, const QString& name, const QRect& geometry,
                       const QString& text);
QRadioButton* AddOptionButton(QWidget* parent, const QString& name, const QRect& geometry,
                              const QString& text);

// A caption keeps its designed left edge and row; where the designed box would cut it off in the
// desktop's font, the control grows to the right and evenly up and down. Only for captions with
// free room to their right: a label that must end at its field uses AddFieldLabel instead.
void FitCaptionBox(QWidget* control);

// The same, wrapped around the Add… call that creates the control; keeps the control's type.
template <typename Control>
Control* FitCaption(Control* control) {
  FitCaptionBox(control);
  return control;
}

// Places a label so that it ends right at the left edge of its field, on the field's row.
QLabel* AddFieldLabel(QWidget* parent, const QString& name, const QLineEdit* field, int widthTwips,
                      const QString& text);

// The number a field's text stands for (ParseLeadingNumber); may throw ArithmeticFault.
double ReadNumber(const QLineEdit* field);

// Which text field of a window shows an input of a core: the window's own table, one row per row
// of the core's input table, in the same order.
struct FieldControl {
  std::string_view name;     // the core's record field
  std::string_view control;  // objectName of the window's text field
};

// Whether `controls` names the inputs of `inputs`, all of them, in their order. Each window
// checks its tables with it at compile time, so a core that gains an input cannot leave the
// window behind.
constexpr bool MatchesInputs(std::span<const FieldControl> controls,
                             std::span<const InputField> inputs) {
  if (controls.size() != inputs.size()) return false;
  for (std::size_t i = 0; i < controls.size(); ++i) {
    if (controls[i].name != inputs[i].name) return false;
  }
  return true;
}

// The text the window field `control` opens with: the core's default for the input `controls`
// shows there; nothing when no input of the table is shown there.
std::optional<QString> InputDefaultText(std::span<const FieldControl> controls,
                                        std::span<const InputField> inputs,
                                        std::string_view control);

// The window's text field that `controls` names for the record field `name`; a name or control
// missing from the window is a programming error (std::logic_error).
QLineEdit* FindInputField(const QWidget* window, std::span<const FieldControl> controls,
                          std::string_view name);

// The `read(name)` that a core's Read…Inputs asks: the number in the field `controls` names.
inline auto FieldReader(const QWidget* window, std::span<const FieldControl> controls) {
  return [window, controls](std::string_view name) {
    return ReadNumber(FindInputField(window, controls, name));
  };
}

// Replaces the field's whole text with FormatNumberText of the value (through SetFieldText).
void WriteNumber(QLineEdit* field, double value);

QString ToQString(std::string_view utf8);

}  // namespace velmora
