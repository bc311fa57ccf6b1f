#include "shell/about/about_dialog.h"

#include <QLabel>
#include <QPalette>
#include <QPushButton>

#include <exception>
#include <utility>

#include "shell/about/about_icon.h"
#include "shell/ui/controls.h"
#include "shell/ui/fault_report.h"
#include "shell/ui/message_box.h"
#include "shell/ui/twips.h"
#include "system_info/sys_info_program.h"

namespace velmora {
namespace {

// The product's description and contact lines.
const QString kDescription = QStringLiteral("公路涵洞涵长、翼墙及锥坡工程量计算");
const QString kContactAddress = QStringLiteral("示例市示例区示例路1号");
const QString kContactName = QStringLiteral("velmora");
const QString kContactTelephone = QStringLiteral("000-0000000");
const QString kContactPostcode = QStringLiteral("000000");

const QString kSysInfoUnavailable = QStringLiteral("此时系统信息不可用");

QLabel* AddBlackLabel(QWidget* parent, const QString& name, const QRect& geometry,
                      const QString& text) {
  QLabel* label = AddLabel(parent, name, geometry, text);
  // A pixel in from the box's left edge: a leading "A" reaches left of its advance.
  label->setIndent(1);
  QPalette palette = label->palette();
  palette.setColor(QPalette::WindowText, Qt::black);
  label->setPalette(palette);
  return label;
}

// One stroke of the etched separator: a horizontal line from x1 to x2 (twips; the end point
// itself is not drawn) at y, `thickness` pixels thick, in `colour`.
void AddLine(QWidget* parent, const QString& name, int x1, int x2, int y, int thickness,
             const QColor& colour) {
  auto* line = new QWidget(parent);
  line->setObjectName(name);
  const int left = TwipsToPixels(x1);
  line->setGeometry(left, TwipsToPixels(y), TwipsToPixels(x2) - left, thickness);
  QPalette palette = line->palette();
  palette.setColor(QPalette::Window, colour);
  line->setPalette(palette);
  line->setAutoFillBackground(true);
}

}  // namespace

AboutDialog::AboutDialog(StepNavigator& navigator, QWidget* parent)
    : AboutDialog(navigator, MakeSystemAccess(), parent) {}

AboutDialog::AboutDialog([[maybe_unused]] StepNavigator& navigator,
                         std::unique_ptr<SystemAccess> system, QWidget* parent)
    : QDialog(parent), system_(std::move(system)) {
  setObjectName(QStringLiteral("frmAbout"));
  setWindowTitle(QStringLiteral("关于我的应用程序"));
  setWindowIcon(PaintAboutIcon());
  // A fixed dialog with a close button only, kept out of the task bar. Without an owner only a
  // tool window stays out of the task bar on Windows; it stays visible when the tool is in the
  // background (on macOS once WA_MacAlwaysShowToolWindow is set).
  setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                 Qt::WindowCloseButtonHint);
  setAttribute(Qt::WA_MacAlwaysShowToolWindow);
  setModal(false);
  setSizeGripEnabled(false);
  // 45 twips taller than the classic form: its last line (top 3360, 225 high) ends at 3585, and
  // the CJK font's taller line would otherwise be cut by the dialog's bottom edge.
  setFixedSize(TwipsSize(5730, 3600));

  AddBlackLabel(this, QStringLiteral("lblTitle"), Twips(1200, 360, 3885, 480),
                QStringLiteral("版本2004-2-15"));
  QLabel* description = AddBlackLabel(this, QStringLiteral("lblDescription"),
                                      Twips(1080, 1125, 3885, 1170), kDescription);
  // Its box reaches below the next label: the text starts at the top.
  description->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  AddBlackLabel(this, QStringLiteral("lblVersion(1)"), Twips(1080, 1560, 3885, 225),
                QStringLiteral("涵长计算应用程序"));

  // Etched separator: a grey stroke with a white one below and to the right of it.
  AddLine(this, QStringLiteral("Line1(1)"), 90, 5654, 2445, 1, QColor(128, 128, 128));
  AddLine(this, QStringLiteral("Line1(0)"), 105, 5654, 2460, 2, QColor(255, 255, 255));

  AddBlackLabel(this, QStringLiteral("lblDisclaimer(0)"), Twips(600, 2625, 3510, 225),
                QStringLiteral("ADD:") + kContactAddress);
  AddBlackLabel(this, QStringLiteral("lblDisclaimer(3)"), Twips(600, 2880, 1695, 225),
                QStringLiteral("NAME：") + kContactName);
  AddBlackLabel(this, QStringLiteral("lblDisclaimer(1)"), Twips(600, 3120, 1695, 225),
                QStringLiteral("TEL：") + kContactTelephone);
  AddBlackLabel(this, QStringLiteral("lblDisclaimer(2)"), Twips(600, 3360, 1695, 225),
                QStringLiteral("POST：") + kContactPostcode);

  okButton_ = AddButton(this, QStringLiteral("cmdOK"), Twips(4125, 2625, 1500, 345),
                        QStringLiteral("确定"));
  systemInfoButton_ = AddButton(this, QStringLiteral("cmdSysInfo"), Twips(4140, 3075, 1485, 345),
                                QStringLiteral("系统信息(&S)..."));
  // Enter presses 确定 (or the button that has the focus, as in any dialog); Esc closes.
  okButton_->setAutoDefault(true);
  systemInfoButton_->setAutoDefault(true);
  okButton_->setDefault(true);
  setTabOrder(okButton_, systemInfoButton_);
  okButton_->setFocus();

  connect(okButton_, &QPushButton::clicked, this, [this] { RunHandler(this, [&] { close(); }); });
  connect(systemInfoButton_, &QPushButton::clicked, this,
          [this] { RunHandler(this, [&] { StartSysInfo(); }); });
}

AboutDialog::~AboutDialog() = default;

void AboutDialog::StartSysInfo() {
  bool started = false;
  try {
    started = StartSysInfoProgram(*system_);
  } catch (const std::exception&) {
    // Whatever goes wrong on the way, the user learns only that the information is unavailable.
    started = false;
  }
  if (!started) ShowMessage(this, kSysInfoUnavailable);
}

}  // namespace velmora
