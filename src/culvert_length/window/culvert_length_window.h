#pragma once

// CulvertLengthWindow (`qlfrm`), the first step of the tool. It owns the cross-section fields of
// one culvert crossing, the portal-type and gradient-relation check-box pairs, the cap stone
// option pair and the figure. Its three calculate buttons bind the fields to the cores
// CulvertLengthCalc, WideningCalc and SuperelevationAdjust; its navigation buttons call the
// StepNavigator that created it (main() through the navigator's factory).

#include <QWidget>

#include "culvert_length/core/culvert_length_calc.h"
#include "culvert_length/core/superelevation_adjust.h"
#include "shell/document/design_step_view.h"
#include "shell/ui/check_box_pair.h"

class QAbstractButton;
class QCheckBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace velmora {

class StepNavigator;

class CulvertLengthWindow : public QWidget, public DesignStepView {
  Q_OBJECT

public:
  explicit CulvertLengthWindow(StepNavigator& navigator, QWidget* parent = nullptr);

  // The window-level choices that the check-box pairs set.
  PortalAlignment portalAlignment() const { return portalTypeBoxes_.choice(); }
  GradientRelation gradientRelation() const { return gradientRelationBoxes_.choice(); }

  // DesignStepView: the window's state in a design file.
  DesignStep designStep() const override { return DesignStep::CulvertLength; }
  std::vector<std::pair<QString, QLineEdit*>> designFields() const override;
  std::vector<QAbstractButton*> choiceControls() const override;
  void snapshotChoices(StepValues& values) const override;
  void restoreChoices(const StepValues& values) override;

protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  void BuildControls();
  void ConnectHandlers();
  void Load();  // Form_Load

  void SetCapStoneOnSlopeLine(bool onSlopeLine);  // Option1_Click
  void EnablePortalTypesForSkew();                // Text9_Change
  void EnableAdjustSuperelevation();              // Text23_Change, Text5_Change
  void ShowLowEdgeHeightHint();                   // Text5_GotFocus
  void CalculateLengths();                        // Command1_Click
  void CalculateWidening();                       // Command2_Click
  void AdjustSuperelevation();                    // Command3_Click

  StepNavigator& navigator_;
  CheckBoxPair<PortalAlignment> portalTypeBoxes_;
  CheckBoxPair<GradientRelation> gradientRelationBoxes_;

  // The fields a handler reads or writes beyond the cores' input tables.
  QLineEdit* bsField_ = nullptr;              // Text1
  QLineEdit* bxField_ = nullptr;              // Text2
  QLineEdit* hsField_ = nullptr;              // Text5, also the low edge height
  QLineEdit* skewAngleField_ = nullptr;       // Text9
  QLineEdit* lsResult_ = nullptr;             // Text10
  QLineEdit* lxResult_ = nullptr;             // Text11
  QLineEdit* tField_ = nullptr;               // Text12, cap stone drop
  QLineEdit* aField_ = nullptr;               // Text13, cap stone outset
  QLineEdit* hxField_ = nullptr;              // Text14
  QLineEdit* wideningWidthField_ = nullptr;   // Text22
  QLineEdit* superelevationField_ = nullptr;  // Text23

  QCheckBox* parallelPortalBox_ = nullptr;                 // Check1
  QCheckBox* skewedPortalBox_ = nullptr;                   // Check2
  QCheckBox* gradientWithSuperelevationBox_ = nullptr;     // Check3
  QCheckBox* gradientAgainstSuperelevationBox_ = nullptr;  // Check4
  QRadioButton* capStoneOnSlopeLineOption_ = nullptr;      // Option1(1)
  QRadioButton* capStoneOffSlopeLineOption_ = nullptr;     // Option1(2)

  QPushButton* calculateLengthsButton_ = nullptr;      // Command1
  QPushButton* calculateWideningButton_ = nullptr;     // Command2
  QPushButton* adjustSuperelevationButton_ = nullptr;  // Command3
  QPushButton* exitButton_ = nullptr;                  // Command4
  QPushButton* helpButton_ = nullptr;                  // Command5
  QPushButton* nextButton_ = nullptr;                  // Command6
};

}  // namespace velmora
