#pragma once

#include <QWidget>

namespace velmora {

class StepNavigator;

// Placeholder until the window is built.
class CulvertLengthWindow : public QWidget {
  Q_OBJECT

public:
  explicit CulvertLengthWindow(StepNavigator& navigator, QWidget* parent = nullptr);

private:
  StepNavigator& navigator_;
};

}  // namespace velmora
