#pragma once

// WingWallWindow (`qlfrm1`): the second step. It owns the inputs of one splayed wing wall, the
// end wall and portal choices (kept in step with two pairs of check boxes), the three result
// fields and the figure. "计算" reads the fields through ReadWingWallInputs, runs WingWallCalc and
// writes the results back; the navigation buttons call the StepNavigator that created it.

#include <QWidget>

#include <array>
#include <string_view>

#include "shell/document/design_step_view.h"
#include "shell/ui/check_box_pair.h"
#include "wing_wall/core/wing_wall_calc.h"

class QAbstractButton;
class QButtonGroup;
class QCheckBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace velmora {

class StepNavigator;
class WingWallFigure;

class WingWallWindow : public QWidget, public DesignStepView {
  Q_OBJECT

public:
  explicit WingWallWindow(StepNavigator& navigator, QWidget* parent = nullptr);

  EndWallType endWallType() const { return endWallTypeBoxes_.choice(); }
  PortalType portalType() const { return portalTypeBoxes_.choice(); }

  // DesignStepView: the window's state in a design file.
  DesignStep designStep() const override { return DesignStep::WingWall; }
  std::vector<std::pair<QString, QLineEdit*>> designFields() const override;
  std::vector<QAbstractButton*> choiceControls() const override;
  void snapshotChoices(StepValues& values) const override;
  void restoreChoices(const StepValues& values) override;

private:
  void BuildControls();
  void SetTabOrder();
  void ConnectHandlers();
  void Load();  // Form_Load

  void Calculate();                   // Command1_Click
  void ShowPortalTypesForGradient();  // Text10_Change
  void ShowSkewChoicesForSkew();      // Text11_Change

  QLineEdit* FieldFor(std::string_view name) const;

  StepNavigator& navigator_;
  CheckBoxPair<EndWallType> endWallTypeBoxes_;
  CheckBoxPair<PortalType> portalTypeBoxes_;

  // Text1 … Text12, in the order of kWingWallFields.
  std::array<QLineEdit*, kWingWallFields.size()> inputs_{};
  QLineEdit* wallBodyVolumeResult_ = nullptr;    // Text13
  QLineEdit* foundationVolumeResult_ = nullptr;  // Text14
  QLineEdit* topFaceAreaResult_ = nullptr;       // Text15
  QButtonGroup* sideGroup_ = nullptr;
  QRadioButton* forwardWingOption_ = nullptr;  // Option1(1)
  QRadioButton* reverseWingOption_ = nullptr;  // Option1(2)
  QCheckBox* steppedEndWallBox_ = nullptr;     // Check1
  QCheckBox* slopedEndWallBox_ = nullptr;      // Check2
  QCheckBox* squarePortalBox_ = nullptr;       // Check3
  QCheckBox* skewedPortalBox_ = nullptr;       // Check4
  QPushButton* calculateButton_ = nullptr;     // Command1
  QPushButton* previousButton_ = nullptr;      // Command2
  QPushButton* helpButton_ = nullptr;          // Command3
  QPushButton* exitButton_ = nullptr;          // Command4
  QPushButton* nextButton_ = nullptr;          // Command5
  WingWallFigure* figure_ = nullptr;
};

}  // namespace velmora
