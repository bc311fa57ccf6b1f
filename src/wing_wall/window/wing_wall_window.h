#pragma once

#include <QWidget>

namespace velmora {

class StepNavigator;

// Placeholder until the window is built.
class WingWallWindow : public QWidget {
  Q_OBJECT

public:
  explicit WingWallWindow(StepNavigator& navigator, QWidget* parent = nullptr);

private:
  StepNavigator& navigator_;
};

}  // namespace velmora
