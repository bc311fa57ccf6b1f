#pragma once

// WingWallWindow (`qlfrm1`): the second step. It owns the inputs of one splayed wing wall, the
// end wall and portal choices (kept in step with two pairs of check boxes), the three result
// fields and the figure. "计算" reads the fields through ReadWingWallInputs, runs WingWallCalc and
// writes the results back; the navigation buttons call the StepNavigator that created it.

#include <QWidget>

#include <array>

#include "wing_wall/core/wing_wall_calc.h"

class QButtonGroup;
class QCheckBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace velmora {

class StepNavigator;
class WingWallFigure;

class WingWallWindow : public QWidget {
  Q_OBJECT

public:
  explicit WingWallWindow(StepNavigator& navigator, QWidget* parent = nullptr);

  EndWallType endWallType() const { return endWallType_; }
  PortalType portalType() const { return portalType_; }

private:
  void BuildControls();
  void SetTabOrder();
  void Connect();
  void Form_Load();

  void Command1_Click();
  void EndWallBoxClick(QCheckBox* box, bool checked);
  void PortalBoxClick(QCheckBox* box, bool checked);
  void Text10_Change();
  void Text11_Change();

  QLineEdit* FieldFor(std::string_view name) const;

  StepNavigator& navigator_;
  EndWallType endWallType_ = EndWallType::None;
  PortalType portalType_ = PortalType::None;

  // Text1 … Text12, in the order of kWingWallFields.
  std::array<QLineEdit*, kWingWallFields.size()> inputs_{};
  QLineEdit* text13_ = nullptr;
  QLineEdit* text14_ = nullptr;
  QLineEdit* text15_ = nullptr;
  QButtonGroup* sideGroup_ = nullptr;
  QRadioButton* forward_ = nullptr;  // Option1(1)
  QRadioButton* reverse_ = nullptr;  // Option1(2)
  QCheckBox* check1_ = nullptr;
  QCheckBox* check2_ = nullptr;
  QCheckBox* check3_ = nullptr;
  QCheckBox* check4_ = nullptr;
  QPushButton* command1_ = nullptr;
  QPushButton* command2_ = nullptr;
  QPushButton* command3_ = nullptr;
  QPushButton* command4_ = nullptr;
  QPushButton* command5_ = nullptr;
  WingWallFigure* figure_ = nullptr;
};

}  // namespace velmora
