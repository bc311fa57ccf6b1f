#pragma once

// CulvertLengthWindow (`qlfrm`), the first step of the tool. It owns the cross-section fields of
// one culvert crossing, the portal-type and gradient-relation check-box pairs, the cap stone
// option pair and the figure. Its three calculate buttons bind the fields to the cores
// CulvertLengthCalc, WideningCalc and SuperelevationAdjust; its navigation buttons call the
// StepNavigator that created it (main() through the navigator's factory).

#include <QWidget>

#include <array>

#include "culvert_length/core/culvert_length_calc.h"
#include "culvert_length/core/superelevation_adjust.h"

class QCheckBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace velmora {

class StepNavigator;

class CulvertLengthWindow : public QWidget {
  Q_OBJECT

public:
  explicit CulvertLengthWindow(StepNavigator& navigator, QWidget* parent = nullptr);

  // The window-level choices that the check-box pairs set.
  PortalAlignment portalAlignment() const { return portalAlignment_; }
  GradientRelation gradientRelation() const { return gradientRelation_; }

protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  void BuildControls();
  void ConnectHandlers();

  // Handlers, named by control and event.
  void Form_Load();
  void Check1_Click();
  void Check2_Click();
  void Check3_Click();
  void Check4_Click();
  void Option1_Click(int index);
  void Text9_Change();
  void Text23_Change();
  void Text5_Change();
  void Text5_GotFocus();
  void Command1_Click();
  void Command2_Click();
  void Command3_Click();
  void Command4_Click();
  void Command5_Click();
  void Command6_Click();

  // Command3 can run only while there is a superelevation to apply.
  void EnableCommand3ForSuperelevation();

  StepNavigator& navigator_;
  PortalAlignment portalAlignment_ = PortalAlignment::None;
  GradientRelation gradientRelation_ = GradientRelation::None;

  // Controls by their number in the control name; index 0 is unused.
  std::array<QLineEdit*, 26> text_{};
  std::array<QCheckBox*, 5> check_{};
  std::array<QRadioButton*, 3> option1_{};
  std::array<QPushButton*, 7> command_{};
};

}  // namespace velmora
