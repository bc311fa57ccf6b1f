#pragma once

// DesignDocument: the design the three step windows hold, as one document with a file. It owns
// the commands (新建, 打开..., 保存, 另存为..., 最近打开的文件, 涵洞信息..., and the calculation
// sheet's 打印计算书... / 导出计算书..., disabled until something enables them), puts them on
// each step window as shortcuts and as the context menu of its background, frame and figure
// (and below the edit commands of its text fields),
// marks the design changed on every edit and choice, shows the file and that mark in the
// captions, asks before unsaved changes to a file are dropped, and keeps the recovery file.
// main() attaches the windows through Wrap(); the windows implement DesignStepView.

#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimer>

#include <array>
#include <functional>
#include <memory>
#include <optional>

#include "shell/document/design.h"
#include "shell/ui/step_navigator.h"

class QAction;
class QMenu;
class QWidget;

namespace velmora {

class RecoveryStore;

class DesignDocument : public QObject {
  Q_OBJECT

public:
  explicit DesignDocument(QObject* parent = nullptr);
  ~DesignDocument() override;

  // The factories with each step window attached to this document as it is created.
  StepNavigator::Factories Wrap(StepNavigator::Factories factories);

  // Attaches a step window (a DesignStepView): values opened before it existed go into it, and
  // it gets the commands, the change tracking and its caption.
  void Attach(QWidget* window);

  // The windows' state; a window not yet created counts with its load state or what was opened.
  Design Snapshot() const;

  QString filePath() const { return file_; }
  bool isModified() const { return modified_; }

  // The commands. Each returns whether it went through.
  bool NewDesign();
  bool Open();
  bool Save();
  bool SaveAs();
  bool EditCulvertInfo();
  bool OpenRecent(const QString& path);

  // Reads `path` and puts it into the windows; a bad file gives the message and changes
  // nothing. No unsaved-changes question: the callers ask first.
  bool LoadFile(const QString& path);

  // Puts a recovered design into the windows, marked unsaved, with the file it belonged to.
  void LoadRecovered(const Design& design, const QString& openFile);

  // The unsaved-changes question, where it applies: true when the caller may go on and drop the
  // changes. Ending the tool asks only for a design with a file (with none, it ends as it always
  // has); replacing the design (新建, 打开...) asks for unsaved typing even without a file, since
  // nothing else would keep it.
  enum class Leaving { EndTool, ReplaceDesign };
  bool MayDiscardChanges(Leaving leaving = Leaving::EndTool);

  // Keeps the design in `store`'s recovery file at most 2 s after each change.
  void UseRecovery(RecoveryStore* store);

  // The calculation sheet's commands: disabled; enable them and connect `triggered`.
  QAction* printSheetAction() const { return printSheet_; }
  QAction* exportSheetAction() const { return exportSheet_; }

  // The menu the step windows show; built once.
  QMenu* menu() const { return menu_.get(); }

  // How a file name is asked for: QFileDialog by default; the tests answer it themselves.
  enum class FileQuestion { Open, Save };
  using FileChooser =
      std::function<QString(QWidget* parent, FileQuestion question, const QString& suggested)>;
  void SetFileChooser(FileChooser chooser) { chooseFile_ = std::move(chooser); }

  static const QString kFileFilter;

signals:
  // The file or the unsaved mark changed.
  void documentStateChanged();

protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  void BuildActions();
  void RebuildRecentMenu();
  void Restore(const Design& design);
  void SetState(const QString& file, bool modified);
  void UpdateCaptions();
  void MarkChanged();
  void WriteRecovery();
  bool SaveTo(const QString& path);
  QWidget* CommandWindow() const;
  QString DisplayName() const;

  std::array<QPointer<QWidget>, 3> windows_;
  std::array<QString, 3> captions_;
  std::array<std::optional<StepValues>, 3> pending_;
  CulvertInfo culvert_;
  QString file_;
  bool modified_ = false;

  RecoveryStore* recovery_ = nullptr;
  QTimer recoveryTimer_;

  std::unique_ptr<QMenu> menu_;
  QMenu* recentMenu_ = nullptr;
  QAction* new_ = nullptr;
  QAction* open_ = nullptr;
  QAction* save_ = nullptr;
  QAction* saveAs_ = nullptr;
  QAction* culvertInfo_ = nullptr;
  QAction* printSheet_ = nullptr;
  QAction* exportSheet_ = nullptr;
  FileChooser chooseFile_;
};

}  // namespace velmora
