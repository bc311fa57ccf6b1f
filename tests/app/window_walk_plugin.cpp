// A Qt generic plugin that a test loads into the real, unchanged velmora
// (QT_QPA_GENERIC_PLUGINS=velmorawalk): once the event loop runs, it walks the tool through its
// three step windows and the About dialog by clicking their buttons, as a designer would, and
// ends with "退出". A window or button that is not where the walk expects it, or a message box on
// the way, ends the program with status 3 and a line on standard error.

#include <QApplication>
#include <QGenericPlugin>
#include <QPushButton>
#include <QTimer>

#include <array>
#include <cstdio>

namespace {

struct Click {
  const char* window;
  const char* button;
};

constexpr std::array<Click, 10> kWalk{{
    {"qlfrm", "Command1"},   // 涵长计算
    {"qlfrm", "Command5"},   // 帮助
    {"frmAbout", "cmdOK"},   // 确定
    {"qlfrm", "Command6"},   // 下一步
    {"qlfrm1", "Command1"},  // 计算
    {"qlfrm1", "Command5"},  // 下一步
    {"qlfrm3", "Command1"},  // 计算
    {"qlfrm3", "Command2"},  // 帮助
    {"qlfrm3", "Command3"},  // 上一步
    {"qlfrm1", "Command4"},  // 退出, with the About dialog still open
}};

// Time for each click's windows to show before the next one.
constexpr int kStepMilliseconds = 100;

class WindowWalk : public QObject {
public:
  WindowWalk() { QTimer::singleShot(kStepMilliseconds, this, &WindowWalk::Step); }

private:
  void Step() {
    if (QWidget* modal = QApplication::activeModalWidget()) {
      return Fail("a modal window is open: " + modal->objectName());
    }
    const Click& click = kWalk[next_];
    QWidget* window = nullptr;
    for (QWidget* candidate : QApplication::topLevelWidgets()) {
      if (candidate->isVisible() && candidate->objectName() == QLatin1String(click.window)) {
        window = candidate;
      }
    }
    if (window == nullptr) return Fail(QStringLiteral("%1 is not shown").arg(click.window));
    auto* button = window->findChild<QPushButton*>(QLatin1String(click.button));
    if (button == nullptr || !button->isVisible() || !button->isEnabled()) {
      return Fail(QStringLiteral("no button %1 to press on %2").arg(click.button, click.window));
    }
    std::printf("%s.%s\n", click.window, click.button);
    std::fflush(stdout);
    ++next_;
    if (next_ < kWalk.size()) QTimer::singleShot(kStepMilliseconds, this, &WindowWalk::Step);
    button->click();
  }

  static void Fail(const QString& what) {
    std::fprintf(stderr, "window walk: %s\n", qPrintable(what));
    QCoreApplication::exit(3);
  }

  std::size_t next_ = 0;
};

}  // namespace

class WindowWalkPlugin : public QGenericPlugin {
  Q_OBJECT
  Q_PLUGIN_METADATA(IID QGenericPluginFactoryInterface_iid FILE "window_walk_plugin.json")

public:
  QObject* create(const QString& key, const QString& /*plugin parameters*/) override {
    return key.compare(QLatin1String("velmorawalk"), Qt::CaseInsensitive) == 0 ? new WindowWalk
                                                                               : nullptr;
  }
};

#include "window_walk_plugin.moc"
