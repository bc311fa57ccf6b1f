#pragma once

#include <QWidget>

namespace velmora {

class StepNavigator;

// Placeholder until the window is built.
class AboutDialog : public QWidget {
  Q_OBJECT

public:
  explicit AboutDialog(StepNavigator& navigator, QWidget* parent = nullptr);

private:
  StepNavigator& navigator_;
};

}  // namespace velmora
