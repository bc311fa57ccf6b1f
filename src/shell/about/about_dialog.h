#pragma once

// AboutDialog (`frmAbout`): the tool's name, version date and contact lines, and the button that
// starts the operating system's system information program. StepNavigator creates it on "帮助"
// and discards it when it closes; the program is found in the registry and started through
// SystemAccess, which tests replace.

#include <QDialog>

#include <memory>

#include "system_info/system_access.h"

class QPushButton;

namespace velmora {

class StepNavigator;

class AboutDialog : public QDialog {
  Q_OBJECT

public:
  // Uses the host's registry and program start.
  explicit AboutDialog(StepNavigator& navigator, QWidget* parent = nullptr);
  AboutDialog(StepNavigator& navigator, std::unique_ptr<SystemAccess> system,
              QWidget* parent = nullptr);
  ~AboutDialog() override;

  // Finds the system information program and starts it, or tells the user it is unavailable.
  // The dialog stays open either way.
  void StartSysInfo();

private:
  std::unique_ptr<SystemAccess> system_;
  QPushButton* okButton_ = nullptr;          // cmdOK
  QPushButton* systemInfoButton_ = nullptr;  // cmdSysInfo
};

}  // namespace velmora
