#pragma once

// ConeSlopeWindow (`qlfrm3`): the third and last step. It owns the inputs of one cone slope, the
// grade change mode (single slope or two stages, switched by "有变坡点" / "无变坡点"), the four
// result fields and the figure. "计算" reads the fields through ReadConeSlopeInputs, runs
// ConeSlopeCalc and writes the results back; the navigation buttons call the StepNavigator.

#include <QWidget>

#include <array>
#include <string_view>

#include "cone_slope/core/cone_slope_calc.h"

class QLineEdit;
class QPushButton;

namespace velmora {

class StepNavigator;
class ConeSlopeFigure;

class ConeSlopeWindow : public QWidget {
  Q_OBJECT

public:
  explicit ConeSlopeWindow(StepNavigator& navigator, QWidget* parent = nullptr);

  bool hasGradeChange() const { return hasGradeChange_; }

protected:
  // Esc presses "无变坡点": it backs out of the two-stage mode.
  void keyPressEvent(QKeyEvent* event) override;

private:
  void BuildControls();
  void SetTabOrder();
  void Connect();

  void SetGradeChange(bool hasGradeChange);
  void Command1_Click();

  QLineEdit* FieldFor(std::string_view name) const;

  StepNavigator& navigator_;
  bool hasGradeChange_ = false;

  // The in fields, in the order of kConeSlopeFields; the out fields Text8 … Text11.
  std::array<QLineEdit*, kConeSlopeFields.size()> inputs_{};
  std::array<QLineEdit*, 4> results_{};
  QPushButton* command1_ = nullptr;
  QPushButton* command2_ = nullptr;
  QPushButton* command3_ = nullptr;
  QPushButton* command4_ = nullptr;
  QPushButton* command5_ = nullptr;
  QPushButton* command6_ = nullptr;
  QPushButton* command7_ = nullptr;
  ConeSlopeFigure* figure_ = nullptr;
};

}  // namespace velmora
