#pragma once

// CheckBoxPair: two check boxes that make one choice of three, the first box's value, the second
// box's, or none (the choice enum's zero value). Unlike two option buttons, a pair can be left
// with no box checked, and the window can tell "nothing chosen" from either value.

#include <QCheckBox>
#include <QObject>
#include <QWidget>

#include "shell/ui/fault_report.h"

namespace velmora {

template <typename Choice>
class CheckBoxPair {
public:
  // Only a user's click moves the choice: a click that checks a box chooses its value and clears
  // the partner, a click that clears it leaves no choice. Changing a box from code moves nothing,
  // so a window may show a box checked while no value counts as chosen. The handlers run under
  // RunHandler of `window`, which owns the boxes and this pair.
  void Bind(QWidget* window, QCheckBox* first, Choice firstValue, QCheckBox* second,
            Choice secondValue) {
    first_ = first;
    second_ = second;
    firstValue_ = firstValue;
    secondValue_ = secondValue;
    QObject::connect(first, &QCheckBox::clicked, window, [this, window](bool checked) {
      RunHandler(window, [&] { Click(0, checked); });
    });
    QObject::connect(second, &QCheckBox::clicked, window, [this, window](bool checked) {
      RunHandler(window, [&] { Click(1, checked); });
    });
  }

  Choice choice() const { return choice_; }

  // Sets the choice from code and shows it: the value's box checked, its partner cleared; both
  // cleared for no choice.
  void Choose(Choice value) {
    choice_ = value;
    first_->setChecked(value == firstValue_);
    second_->setChecked(value == secondValue_);
  }

private:
  void Click(int box, bool checked) {
    choice_ = checked ? (box == 0 ? firstValue_ : secondValue_) : Choice{};
    (box == 0 ? second_ : first_)->setChecked(false);
  }

  QCheckBox* first_ = nullptr;
  QCheckBox* second_ = nullptr;
  Choice firstValue_{};
  Choice secondValue_{};
  Choice choice_{};
};

}  // namespace velmora
