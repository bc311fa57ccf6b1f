#include "wing_wall/window/wing_wall_window.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPushButton>
#include <QRadioButton>

#include <string>
#include <vector>

#include "shell/ui/controls.h"
#include "shell/ui/fault_report.h"
#include "shell/ui/message_box.h"
#include "shell/ui/step_navigator.h"
#include "shell/ui/twips.h"
#include "wing_wall/window/wing_wall_figure.h"
#include "wing_wall/window/wing_wall_icon.h"

namespace velmora {
namespace {

struct FieldPlace {
  const char* control;
  const char* label;
  const char* caption;
  QRect labelRect;
  QRect fieldRect;
};

// The twelve inputs in two rows, each field with its symbol label to its left.
const std::array<FieldPlace, 12> kInputPlaces{{
    {"Text1", "Label1(0)", "a=", Twips(360, 960, 255, 255), Twips(720, 960, 615, 270)},
    {"Text2", "Label1(1)", "m0=", Twips(1440, 960, 255, 255), Twips(1800, 960, 615, 270)},
    {"Text3", "Label1(2)", "H=", Twips(2520, 960, 255, 255), Twips(2760, 960, 615, 270)},
    {"Text4", "Label1(3)", "h=", Twips(3480, 960, 255, 255), Twips(3840, 960, 735, 270)},
    {"Text5", "Label1(4)", "m=", Twips(4680, 960, 255, 255), Twips(5040, 960, 735, 270)},
    {"Text6", "Label1(5)", "八字张角=", Twips(6000, 960, 975, 255), Twips(6960, 960, 615, 270)},
    {"Text7", "Label1(6)", "e=", Twips(360, 1440, 255, 255), Twips(720, 1440, 615, 270)},
    {"Text8", "Label1(7)", "d=", Twips(1440, 1440, 255, 255), Twips(1800, 1440, 615, 270)},
    {"Text9", "Label1(8)", "n=", Twips(2520, 1440, 255, 255), Twips(2760, 1440, 615, 270)},
    {"Text10", "Label2", "i0=", Twips(3480, 1440, 255, 255), Twips(3840, 1440, 735, 270)},
    {"Text11", "Label1(9)", "交角=", Twips(4560, 1440, 495, 255), Twips(5040, 1440, 735, 270)},
    {"Text12", "Label1(10)", "水流扩散角=", Twips(5880, 1440, 1215, 255),
     Twips(6960, 1440, 615, 270)},
}};

// The splay angle field stands out in the grey of a classic scroll bar.
const QColor kSplayFieldBackground(0xd4, 0xd0, 0xc8);

QString DefaultText(const char* control) {
  for (const InputField& field : kWingWallFields) {
    if (field.control == control) return ToQString(field.defaultText);
  }
  return {};
}

}  // namespace

WingWallWindow::WingWallWindow(StepNavigator& navigator, QWidget* parent)
    : QWidget(parent), navigator_(navigator) {
  ConfigureStepWindow(this, QStringLiteral("qlfrm1"), QStringLiteral("涵洞八字翼墙计算"), 8295,
                      8655);
  setWindowIcon(PaintWingWallIcon());
  BuildControls();
  SetTabOrder();
  Connect();
  Form_Load();
}

void WingWallWindow::BuildControls() {
  // Labels first, so that a caption reaching under its field stays behind it.
  for (const FieldPlace& place : kInputPlaces) {
    FitCaption(AddLabel(this, QString::fromLatin1(place.label), place.labelRect,
                        QString::fromUtf8(place.caption)));
  }
  FitCaption(AddLabel(this, QStringLiteral("Label3(0)"), Twips(2520, 3120, 1455, 255),
                      QStringLiteral("一个墙身体积：")));
  FitCaption(AddLabel(this, QStringLiteral("Label3(2)"), Twips(2400, 3480, 1455, 255),
                      QStringLiteral("一个墙基础体积：")));
  FitCaption(AddLabel(this, QStringLiteral("Label3(1)"), Twips(2160, 3840, 1695, 255),
                      QStringLiteral("一个翼墙顶面面积：")));

  for (std::size_t i = 0; i < kInputPlaces.size(); ++i) {
    const FieldPlace& place = kInputPlaces[i];
    inputs_[i] = AddTextField(this, QString::fromLatin1(place.control), place.fieldRect,
                              DefaultText(place.control));
  }
  QLineEdit* splay = FieldFor("splayAngle");
  QPalette palette = splay->palette();
  palette.setColor(QPalette::Base, kSplayFieldBackground);
  splay->setPalette(palette);

  forward_ = FitCaption(AddOptionButton(this, QStringLiteral("Option1(1)"),
                                        Twips(1680, 1920, 1095, 180), QStringLiteral("正翼墙")));
  reverse_ = FitCaption(AddOptionButton(this, QStringLiteral("Option1(2)"),
                                        Twips(4680, 1920, 1095, 180), QStringLiteral("反翼墙")));
  // One exclusive group, so that selecting either clears the other also while both are hidden.
  sideGroup_ = new QButtonGroup(this);
  sideGroup_->addButton(forward_, 1);
  sideGroup_->addButton(reverse_, 2);

  check1_ = FitCaption(AddCheckBox(this, QStringLiteral("Check1"), Twips(1680, 2280, 1335, 255),
                                   QStringLiteral("台阶式端墙")));
  check2_ = FitCaption(AddCheckBox(this, QStringLiteral("Check2"), Twips(4680, 2280, 1575, 180),
                                   QStringLiteral("斜坡式端墙")));
  check3_ = FitCaption(AddCheckBox(this, QStringLiteral("Check3"), Twips(1680, 2760, 1455, 180),
                                   QStringLiteral("洞口正做")));
  check4_ = FitCaption(AddCheckBox(this, QStringLiteral("Check4"), Twips(4680, 2760, 1095, 180),
                                   QStringLiteral("洞口斜做")));

  text13_ = AddTextField(this, QStringLiteral("Text13"), Twips(3960, 3120, 855, 270),
                         QStringLiteral("0"));
  text14_ = AddTextField(this, QStringLiteral("Text14"), Twips(3960, 3480, 855, 270),
                         QStringLiteral("0"));
  text15_ = AddTextField(this, QStringLiteral("Text15"), Twips(3960, 3840, 855, 270),
                         QStringLiteral("0"));

  command1_ = AddButton(this, QStringLiteral("Command1"), Twips(480, 4200, 1335, 375),
                        QStringLiteral("计算"));
  command3_ = AddButton(this, QStringLiteral("Command3"), Twips(2040, 4200, 1095, 375),
                        QStringLiteral("帮助"));
  command2_ = AddButton(this, QStringLiteral("Command2"), Twips(3600, 4200, 1215, 375),
                        QStringLiteral("上一步"));
  command5_ = AddButton(this, QStringLiteral("Command5"), Twips(5040, 4200, 1215, 375),
                        QStringLiteral("下一步"));
  command4_ = AddButton(this, QStringLiteral("Command4"), Twips(6600, 4200, 1215, 375),
                        QStringLiteral("退出"));

  figure_ = new WingWallFigure(this);
  figure_->setGeometry(Twips(0, 4680, 8415, 3735));
}

void WingWallWindow::SetTabOrder() {
  std::vector<QWidget*> order{command1_, command2_, command3_, command4_};
  order.insert(order.end(), inputs_.begin(), inputs_.end());
  order.insert(order.end(), {forward_, reverse_, check1_, check2_, text13_, text14_, text15_,
                             check3_, check4_, figure_, command5_});
  for (std::size_t i = 1; i < order.size(); ++i) QWidget::setTabOrder(order[i - 1], order[i]);
}

void WingWallWindow::Connect() {
  connect(command1_, &QPushButton::clicked, this, [this] { Command1_Click(); });
  connect(command2_, &QPushButton::clicked, this, [this] {
    RunHandler(this, [&] { navigator_.Previous(Step::WingWall, Step::CulvertLength); });
  });
  connect(command3_, &QPushButton::clicked, this,
          [this] { RunHandler(this, [&] { navigator_.Help(); }); });
  connect(command4_, &QPushButton::clicked, this,
          [this] { RunHandler(this, [&] { navigator_.Exit(); }); });
  connect(command5_, &QPushButton::clicked, this,
          [this] { RunHandler(this, [&] { navigator_.Next(Step::WingWall, Step::ConeSlope); }); });

  // Only a click moves a pair's state; unchecking the partner from code is part of that click.
  for (QCheckBox* box : {check1_, check2_}) {
    connect(box, &QCheckBox::clicked, this,
            [this, box](bool checked) { EndWallBoxClick(box, checked); });
  }
  for (QCheckBox* box : {check3_, check4_}) {
    connect(box, &QCheckBox::clicked, this,
            [this, box](bool checked) { PortalBoxClick(box, checked); });
  }

  connect(FieldFor("i0"), &QLineEdit::textChanged, this, [this] { Text10_Change(); });
  connect(FieldFor("skewAngle"), &QLineEdit::textChanged, this, [this] { Text11_Change(); });
}

void WingWallWindow::Form_Load() {
  RunHandler(this, [&] {
    forward_->setChecked(true);
    endWallType_ = EndWallType::None;
    portalType_ = PortalType::None;
    // Checked from code, each box takes the path of a user's click.
    check1_->setChecked(true);
    EndWallBoxClick(check1_, true);
    check3_->setChecked(true);
    PortalBoxClick(check3_, true);
  });
}

void WingWallWindow::EndWallBoxClick(QCheckBox* box, bool checked) {
  RunHandler(this, [&] {
    QCheckBox* partner = box == check1_ ? check2_ : check1_;
    if (checked) {
      endWallType_ = box == check1_ ? EndWallType::Stepped : EndWallType::Sloped;
      partner->setChecked(false);
    } else {
      endWallType_ = EndWallType::None;
    }
  });
}

void WingWallWindow::PortalBoxClick(QCheckBox* box, bool checked) {
  RunHandler(this, [&] {
    QCheckBox* partner = box == check3_ ? check4_ : check3_;
    if (checked) {
      portalType_ = box == check3_ ? PortalType::Square : PortalType::Skewed;
      partner->setChecked(false);
    } else {
      portalType_ = PortalType::None;
    }
  });
}

void WingWallWindow::Text10_Change() {
  RunHandler(this, [&] {
    // With no gradient both portal kinds give the same wall, so the choice is put away.
    const bool sloping = ReadNumber(FieldFor("i0")) != 0;
    check3_->setVisible(sloping);
    check4_->setVisible(sloping);
  });
}

void WingWallWindow::Text11_Change() {
  RunHandler(this, [&] {
    // A square crossing uses the splay angle alone: side, end wall and flow spread do not apply.
    const bool skewed = ReadNumber(FieldFor("skewAngle")) != 0;
    forward_->setVisible(skewed);
    reverse_->setVisible(skewed);
    check1_->setVisible(skewed);
    check2_->setVisible(skewed);
    FieldFor("flowSpreadAngle")->setVisible(skewed);
  });
}

void WingWallWindow::Command1_Click() {
  RunHandler(this, [&] {
    const WingWallSide side = reverse_->isChecked() ? WingWallSide::Reverse : WingWallSide::Forward;
    const WingWallInputs inputs =
        ReadWingWallInputs(FieldReader(this, kWingWallFields), side, endWallType_, portalType_);
    const WingWallResults results = WingWallCalc(inputs);
    WriteNumber(text13_, results.wallBodyVolume);
    WriteNumber(text14_, results.foundationVolume);
    WriteNumber(text15_, results.topFaceArea);

    const std::string_view message = WingWallMessage(results.missingChoice);
    if (!message.empty()) {
      // The numbers stay on view behind the message, then go: without the choice they are no
      // answer.
      ShowMessage(this, ToQString(message));
      text13_->clear();
      text14_->clear();
      text15_->clear();
    }
  });
}

QLineEdit* WingWallWindow::FieldFor(std::string_view name) const {
  return FindInputField(this, kWingWallFields, name);
}

}  // namespace velmora
