#pragma once

// CulvertInfoDialog ("涵洞信息"): the culvert's identification for the calculation sheet, one
// field per entry of CulvertInfoEntries() named by its file key. The document opens it and
// takes its info when the designer presses 确定.

#include <QDialog>

#include <vector>

#include "shell/document/design.h"

class QLineEdit;

namespace velmora {

class CulvertInfoDialog : public QDialog {
  Q_OBJECT

public:
  explicit CulvertInfoDialog(const CulvertInfo& info, QWidget* parent = nullptr);

  CulvertInfo info() const;

private:
  std::vector<QLineEdit*> fields_;  // in the order of CulvertInfoEntries()
};

}  // namespace velmora
