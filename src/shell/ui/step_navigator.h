#pragma once

// StepNavigator owns the tool's four windows: the three step windows (culvert length, wing wall,
// cone slope) and the About dialog. It creates each on its first showing (the window's
// constructor runs its load handler), hides and shows the step windows as the user moves between
// them without ever discarding one, and ends the tool. The windows call it from their navigation
// buttons; main() builds it with one factory per window and calls Start().

#include <QObject>
#include <QPointer>
#include <QWidget>

#include <array>
#include <cstddef>
#include <functional>
#include <utility>

namespace velmora {

// The step windows in the order "下一步" visits them, then the About dialog, which stays last.
enum class Step { CulvertLength = 0, WingWall = 1, ConeSlope = 2, About = 3 };
inline constexpr std::size_t kWindowCount = static_cast<std::size_t>(Step::About) + 1;
inline constexpr Step kLastStep = static_cast<Step>(static_cast<int>(Step::About) - 1);

class StepNavigator : public QObject {
  Q_OBJECT

public:
  // Creates a window, its controls and its load handler run; the navigator takes ownership.
  using WindowFactory = std::function<QWidget*(StepNavigator&)>;
  using Factories = std::array<WindowFactory, kWindowCount>;  // indexed by Step

  explicit StepNavigator(Factories factories, QObject* parent = nullptr);
  ~StepNavigator() override;

  // Creates the culvert length window and shows it, centred on the screen.
  void Start();

  // Creates the window if it is absent, then shows it, its focused button with the focus frame,
  // and brings it to the front.
  QWidget* Present(Step step);

  // Hide `from`, then present `to`.
  void Next(Step from, Step to);
  void Previous(Step from, Step to);

  // Presents the About dialog beside the step window, which stays usable.
  void Help();

  // Ends the tool: every window closes, hidden ones and the About dialog included. The exit
  // guard, when set, is asked first and may keep the tool running (unsaved work, 取消).
  void Exit();

  // Asked before the tool ends; returns whether it may end.
  using ExitGuard = std::function<bool()>;
  void SetExitGuard(ExitGuard guard) { exitGuard_ = std::move(guard); }

  // The window when it exists, else nullptr.
  QWidget* Window(Step step) const;

  // How many times the window was created (its load handler ran): for the navigation tests.
  int CreationCount(Step step) const;

signals:
  // Emitted once by Exit(), after every window has closed; main() quits the event loop on it.
  void exitRequested();

protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  static std::size_t Index(Step step) { return static_cast<std::size_t>(step); }

  Factories factories_;
  std::array<QPointer<QWidget>, kWindowCount> windows_;
  std::array<int, kWindowCount> creations_{};
  bool exiting_ = false;
  ExitGuard exitGuard_;
};

}  // namespace velmora
