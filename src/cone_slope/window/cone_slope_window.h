#pragma once

// ConeSlopeWindow (`qlfrm3`): the third and last step. It owns the inputs of one cone slope, the
// grade change mode (single slope or two stages, switched by "有变坡点" / "无变坡点"), the four
// result fields and the figure. "计算" reads the fields through ReadConeSlopeInputs, runs
// ConeSlopeCalc and writes the results back; the navigation buttons call the StepNavigator.

#include <QWidget>

#include <array>
#include <string_view>

#include "cone_slope/core/cone_slope_calc.h"
#include "shell/document/design_step_view.h"

class QAbstractButton;
class QLineEdit;
class QPushButton;

namespace velmora {

class StepNavigator;
class ConeSlopeFigure;

class ConeSlopeWindow : public QWidget, public DesignStepView {
  Q_OBJECT

public:
  explicit ConeSlopeWindow(StepNavigator& navigator, QWidget* parent = nullptr);

  bool hasGradeChange() const { return hasGradeChange_; }

  // DesignStepView: the window's state in a design file.
  DesignStep designStep() const override { return DesignStep::ConeSlope; }
  std::vector<std::pair<QString, QLineEdit*>> designFields() const override;
  std::vector<QAbstractButton*> choiceControls() const override;
  void snapshotChoices(StepValues& values) const override;
  void restoreChoices(const StepValues& values) override;

protected:
  // Esc presses "无变坡点": it backs out of the two-stage mode.
  void keyPressEvent(QKeyEvent* event) override;

private:
  void BuildControls();
  void SetTabOrder();
  void ConnectHandlers();

  void SetGradeChange(bool hasGradeChange);  // Command6_Click, Command7_Click
  void Calculate();                          // Command1_Click

  QLineEdit* FieldFor(std::string_view name) const;

  StepNavigator& navigator_;
  bool hasGradeChange_ = false;

  // The in fields, in the order of kConeSlopeFields.
  std::array<QLineEdit*, kConeSlopeFields.size()> inputs_{};
  QLineEdit* fillVolumeResult_ = nullptr;        // Text8
  QLineEdit* pitchingVolumeResult_ = nullptr;    // Text9
  QLineEdit* foundationVolumeResult_ = nullptr;  // Text10
  QLineEdit* surfaceAreaResult_ = nullptr;       // Text11
  QPushButton* calculateButton_ = nullptr;       // Command1
  QPushButton* helpButton_ = nullptr;            // Command2
  QPushButton* previousButton_ = nullptr;        // Command3
  QPushButton* nextButton_ = nullptr;            // Command4
  QPushButton* exitButton_ = nullptr;            // Command5
  QPushButton* gradeChangeButton_ = nullptr;     // Command6 "有变坡点"
  QPushButton* singleSlopeButton_ = nullptr;     // Command7 "无变坡点"
  ConeSlopeFigure* figure_ = nullptr;
};

}  // namespace velmora
