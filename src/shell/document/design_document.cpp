/*
 * Ties the three step windows into one document. Wrap attaches each window as its factory makes
 * it, and Attach connects that window's fields and choice buttons to MarkChanged and adds the
 * shared actions and menu. Values restored before a window exists wait in pending_ until Attach
 * applies them; Snapshot reads live windows, or else those pending values. SetState is the one
 * place file_ and modified_ change: it refreshes captions, emits documentStateChanged and, on a
 * clean state, removes the recovery file. MarkChanged starts a single-shot timer that writes a
 * recovery snapshot.
 */
#include "shell/document/design_document.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QMenu>

#include <utility>

#include "shell/document/culvert_info_dialog.h"
#include "shell/document/design_file.h"
#include "shell/document/design_step_view.h"
#include "shell/document/recent_files.h"
#include "shell/document/recovery_store.h"
#include "shell/ui/message_box.h"

namespace velmora {
namespace {

// The delay between the first unsaved change and the recovery write; further edits inside it do
// not restart the timer.
constexpr int kRecoveryDelayMs = 2000;

std::size_t Index(DesignStep step) { return static_cast<std::size_t>(step); }

// Gives null for null and for any widget that is not a DesignStepView.
DesignStepView* ViewOf(QWidget* window) { return dynamic_cast<DesignStepView*>(window); }

QString ChooseWithDialog(QWidget* parent, DesignDocument::FileQuestion question,
                         const QString& suggested) {
  if (question == DesignDocument::FileQuestion::Open) {
    return QFileDialog::getOpenFileName(parent, QStringLiteral("打开"), suggested,
                                        DesignDocument::kFileFilter);
  }
  return QFileDialog::getSaveFileName(parent, QStringLiteral("另存为"), suggested,
                                      DesignDocument::kFileFilter);
}

QString Native(const QString& path) { return QDir::toNativeSeparators(path); }

}  // namespace

const QString DesignDocument::kFileFilter = QStringLiteral("velmora 涵洞设计 (*.velmora)");

DesignDocument::DesignDocument(QObject* parent)
    : QObject(parent), culvert_(LoadStateDesign().culvert), chooseFile_(ChooseWithDialog) {
  recoveryTimer_.setSingleShot(true);
  recoveryTimer_.setInterval(kRecoveryDelayMs);
  connect(&recoveryTimer_, &QTimer::timeout, this, &DesignDocument::WriteRecovery);
  BuildActions();
}

DesignDocument::~DesignDocument() = default;

StepNavigator::Factories DesignDocument::Wrap(StepNavigator::Factories factories) {
  for (std::size_t i = 0; i < kDesignSteps.size(); ++i) {
    // Each factory is moved into its wrapper, which attaches whatever window the factory returns;
    // an empty factory yields a null window.
    factories[i] = [this, make = std::move(factories[i])](StepNavigator& navigator) -> QWidget* {
      QWidget* window = make ? make(navigator) : nullptr;
      if (window != nullptr) Attach(window);
      return window;
    };
  }
  return factories;
}

void DesignDocument::BuildActions() {
  auto action = [this](const char* text, const QKeySequence& keys, auto slot) {
    auto* a = new QAction(QString::fromUtf8(text), this);
    a->setShortcut(keys);
    connect(a, &QAction::triggered, this, slot);
    return a;
  };
  new_ = action("新建", QKeySequence(QStringLiteral("Ctrl+N")), [this] { NewDesign(); });
  open_ = action("打开...", QKeySequence(QStringLiteral("Ctrl+O")), [this] { Open(); });
  save_ = action("保存", QKeySequence(QStringLiteral("Ctrl+S")), [this] { Save(); });
  saveAs_ = action("另存为...", QKeySequence(QStringLiteral("Ctrl+Shift+S")), [this] { SaveAs(); });
  culvertInfo_ = action("涵洞信息...", QKeySequence(), [this] { EditCulvertInfo(); });
  printSheet_ = action("打印计算书...", QKeySequence(QStringLiteral("Ctrl+P")), [] {});
  exportSheet_ = action("导出计算书...", QKeySequence(QStringLiteral("Ctrl+E")), [] {});
  printSheet_->setEnabled(false);
  exportSheet_->setEnabled(false);

  menu_ = std::make_unique<QMenu>();
  menu_->setObjectName(QStringLiteral("designMenu"));
  menu_->addAction(new_);
  menu_->addAction(open_);
  menu_->addAction(save_);
  menu_->addAction(saveAs_);
  recentMenu_ = menu_->addMenu(QStringLiteral("最近打开的文件"));
  recentMenu_->setObjectName(QStringLiteral("recentFilesMenu"));
  connect(recentMenu_, &QMenu::aboutToShow, this, &DesignDocument::RebuildRecentMenu);
  // Filled now so the submenu has entries before it is first shown; aboutToShow then rebuilds it
  // from RecentFiles() each time it opens.
  RebuildRecentMenu();
  menu_->addSeparator();
  menu_->addAction(culvertInfo_);
  menu_->addSeparator();
  menu_->addAction(printSheet_);
  menu_->addAction(exportSheet_);
}

void DesignDocument::RebuildRecentMenu() {
  recentMenu_->clear();
  const QStringList files = RecentFiles();
  if (files.isEmpty()) {
    recentMenu_->addAction(QStringLiteral("（无）"))->setEnabled(false);
    return;
  }
  for (int i = 0; i < files.size(); ++i) {
    const QString path = files[i];
    QAction* entry =
        recentMenu_->addAction(QStringLiteral("&%1 %2").arg(i + 1).arg(QFileInfo(path).fileName()));
    entry->setToolTip(Native(path));
    entry->setStatusTip(Native(path));
    entry->setData(path);
    // The path is captured by value, so each entry opens its own file even after the list is
    // rebuilt.
    connect(entry, &QAction::triggered, this, [this, path] { OpenRecent(path); });
  }
}

void DesignDocument::Attach(QWidget* window) {
  DesignStepView* view = ViewOf(window);
  if (view == nullptr) return;
  const std::size_t index = Index(view->designStep());
  // Windows are stored by their design step, so attaching a second view of the same step replaces
  // the first in windows_.
  windows_[index] = window;
  captions_[index] = window->windowTitle();
  // Values opened before this window existed are applied once and then dropped, so that Snapshot
  // reads the window from then on.
  if (pending_[index]) {
    RestoreStep(*view, *pending_[index]);
    pending_[index].reset();
  }
  for (const auto& [name, field] : view->designFields()) {
    connect(field, &QLineEdit::textChanged, this, &DesignDocument::MarkChanged);
    // The filter on each field lets eventFilter put the design commands below that field's own
    // edit menu.
    field->installEventFilter(this);
  }
  for (QAbstractButton* control : view->choiceControls())
    connect(control, &QAbstractButton::clicked, this, &DesignDocument::MarkChanged);
  // Adding the actions to the window is what makes their shortcuts work while it has focus.
  window->addActions({new_, open_, save_, saveAs_, culvertInfo_, printSheet_, exportSheet_});
  window->installEventFilter(this);
  UpdateCaptions();
}

bool DesignDocument::eventFilter(QObject* watched, QEvent* event) {
  // A right click on the window's background, its frame, its figure or any control that has no
  // menu of its own comes up here; the text fields keep their edit menus.
  if (event->type() == QEvent::ContextMenu) {
    const QPoint at = static_cast<QContextMenuEvent*>(event)->globalPos();
    // A text field keeps its edit commands; the design commands follow below a separator.
    if (auto* field = qobject_cast<QLineEdit*>(watched)) {
      // A new menu is made for each right click and deleted when exec returns. The shared actions
      // are added to it, not moved, so menu_ keeps them.
      const std::unique_ptr<QMenu> menu(field->createStandardContextMenu());
      menu->addSeparator();
      menu->addActions(menu_->actions());
      menu->exec(at);
      return true;
    }
    auto* window = qobject_cast<QWidget*>(watched);
    // Only attached windows get the design menu; every other watched object falls through to the
    // base filter.
    for (const QPointer<QWidget>& attached : windows_) {
      if (attached == window && window != nullptr) {
        menu_->exec(at);
        return true;
      }
    }
  }
  return QObject::eventFilter(watched, event);
}

Design DesignDocument::Snapshot() const {
  // Starting from the load state means a step with neither a window nor pending values still
  // yields every name with its default.
  Design design = LoadStateDesign();
  design.culvert = culvert_;
  for (DesignStep step : kDesignSteps) {
    const std::size_t index = Index(step);
    if (DesignStepView* view = ViewOf(windows_[index])) {
      design.step(step) = SnapshotStep(*view);
    } else if (pending_[index]) {
      design.step(step) = *pending_[index];
    }
  }
  return design;
}

void DesignDocument::Restore(const Design& design) {
  culvert_ = design.culvert;
  for (DesignStep step : kDesignSteps) {
    const std::size_t index = Index(step);
    if (DesignStepView* view = ViewOf(windows_[index])) {
      RestoreStep(*view, design.step(step));
    } else {
      // A step without a window keeps the whole StepValues until Attach, and this replaces any
      // earlier pending values.
      pending_[index] = design.step(step);
    }
  }
}

void DesignDocument::SetState(const QString& file, bool modified) {
  // Computed before the assignment, so documentStateChanged fires only when the file or the mark
  // actually changes; the captions are refreshed either way.
  const bool changed = file != file_ || modified != modified_;
  file_ = file;
  modified_ = modified;
  if (!modified_) {
    // Nothing unsaved is left to recover.
    recoveryTimer_.stop();
    if (recovery_ != nullptr) recovery_->Remove();
  }
  UpdateCaptions();
  if (changed) emit documentStateChanged();
}

void DesignDocument::UpdateCaptions() {
  for (std::size_t i = 0; i < windows_.size(); ++i) {
    QWidget* window = windows_[i];
    if (window == nullptr) continue;
    if (file_.isEmpty()) {
      // Without a file, a window shows its own caption and no unsaved mark, even while the design
      // is modified.
      window->setWindowModified(false);
      window->setWindowTitle(captions_[i]);
    } else {
      // "[*]" is where Qt shows the unsaved mark "*" while the window is modified.
      window->setWindowTitle(QFileInfo(file_).fileName() + QStringLiteral("[*] - ") + captions_[i]);
      window->setWindowModified(modified_);
    }
  }
}

void DesignDocument::MarkChanged() {
  // SetState runs only on the first change after a save, so documentStateChanged is not emitted on
  // every keystroke.
  if (!modified_) SetState(file_, true);
  // The timer starts only when it is idle, so even a steady stream of edits is written within 2 s
  // of the first one.
  if (recovery_ != nullptr && !recoveryTimer_.isActive()) recoveryTimer_.start();
}

void DesignDocument::UseRecovery(RecoveryStore* store) {
  recovery_ = store;
  // A store set while the design is already modified gets the current snapshot at once.
  if (recovery_ != nullptr && modified_) WriteRecovery();
}

void DesignDocument::WriteRecovery() {
  if (recovery_ == nullptr || !modified_) return;
  recovery_->Write(SerializeDesign(Snapshot(), file_));
}

QWidget* DesignDocument::CommandWindow() const {
  // Uses the active attached window as the dialog parent, otherwise any visible attached window;
  // returns null when neither exists.
  QWidget* active = QApplication::activeWindow();
  for (const QPointer<QWidget>& window : windows_) {
    if (window != nullptr && window == active) return window;
  }
  for (const QPointer<QWidget>& window : windows_) {
    if (window != nullptr && window->isVisible()) return window;
  }
  return nullptr;
}

QString DesignDocument::DisplayName() const { return QFileInfo(file_).fileName(); }

bool DesignDocument::MayDiscardChanges(Leaving leaving) {
  if (!modified_) return true;
  // Ending the tool with unsaved typing and no file returns true without asking.
  if (file_.isEmpty() && leaving == Leaving::EndTool) return true;
  const QString name = file_.isEmpty() ? QStringLiteral("未命名设计") : DisplayName();
  const QMessageBox::StandardButton answer = AskQuestion(
      CommandWindow(), QStringLiteral("是否保存对 %1 的修改？").arg(name),
      QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel, QMessageBox::Save);
  // Returns whether the save went through, so cancelling Save As also cancels the leaving.
  if (answer == QMessageBox::Save) return Save();
  return answer == QMessageBox::Discard;
}

bool DesignDocument::NewDesign() {
  if (!MayDiscardChanges(Leaving::ReplaceDesign)) return false;
  Restore(LoadStateDesign());
  SetState(QString(), false);
  return true;
}

bool DesignDocument::Open() {
  if (!MayDiscardChanges(Leaving::ReplaceDesign)) return false;
  // Suggests the current file's folder; with no file, the dialog chooses its own starting place.
  const QString suggested = file_.isEmpty() ? QString() : QFileInfo(file_).absolutePath();
  const QString path = chooseFile_(CommandWindow(), FileQuestion::Open, suggested);
  if (path.isEmpty()) return false;
  return LoadFile(path);
}

bool DesignDocument::OpenRecent(const QString& path) {
  // A missing file is removed from the list before any question is asked, so the current design is
  // left untouched.
  if (!QFileInfo::exists(path)) {
    RemoveRecentFile(path);
    ShowMessage(CommandWindow(),
                QStringLiteral("文件 %1 不存在，已从最近打开的文件中移除。").arg(Native(path)));
    return false;
  }
  if (!MayDiscardChanges(Leaving::ReplaceDesign)) return false;
  return LoadFile(path);
}

bool DesignDocument::LoadFile(const QString& path) {
  const DesignReadResult read = ReadDesignFile(path);
  if (!read.design) {
    ShowMessage(CommandWindow(),
                QStringLiteral("无法打开 %1：\n%2").arg(Native(path), read.problem));
    return false;
  }
  Restore(*read.design);
  // Stores the absolute path, so captions and later saves do not depend on the working directory.
  SetState(QFileInfo(path).absoluteFilePath(), false);
  AddRecentFile(path);
  return true;
}

void DesignDocument::LoadRecovered(const Design& design, const QString& openFile) {
  Restore(design);
  // The design is marked modified so the caption shows the mark and closing asks first. The
  // recovery file is then rewritten at once so it matches what was loaded.
  SetState(openFile, true);
  if (recovery_ != nullptr) WriteRecovery();
}

bool DesignDocument::Save() {
  if (file_.isEmpty()) return SaveAs();
  return SaveTo(file_);
}

bool DesignDocument::SaveAs() {
  QString suggested = file_;
  if (suggested.isEmpty()) {
    // The name is the trimmed station, else the trimmed culvert number, else 涵洞设计. For example,
    // station " K15+000 " suggests K15+000 plus the design suffix, in the home folder.
    const QString name = !culvert_.station.trimmed().isEmpty() ? culvert_.station.trimmed()
                         : !culvert_.culvertNumber.trimmed().isEmpty()
                             ? culvert_.culvertNumber.trimmed()
                             : QStringLiteral("涵洞设计");
    suggested = QDir::home().filePath(name + QStringLiteral(".") + kDesignFileSuffix);
  }
  QString path = chooseFile_(CommandWindow(), FileQuestion::Save, suggested);
  if (path.isEmpty()) return false;
  // The suffix is compared without regard to case. A name ending in another suffix gets the design
  // suffix appended after it.
  if (QFileInfo(path).suffix().compare(kDesignFileSuffix, Qt::CaseInsensitive) != 0)
    path += QStringLiteral(".") + kDesignFileSuffix;
  return SaveTo(path);
}

bool DesignDocument::SaveTo(const QString& path) {
  const QString problem = WriteDesignFile(path, Snapshot());
  if (!problem.isEmpty()) {
    ShowMessage(CommandWindow(), QStringLiteral("无法保存 %1：\n%2").arg(Native(path), problem));
    return false;
  }
  // The mark is cleared and the file recorded only after a successful write; after a failure the
  // state stays as it was.
  SetState(QFileInfo(path).absoluteFilePath(), false);
  AddRecentFile(path);
  return true;
}

bool DesignDocument::EditCulvertInfo() {
  CulvertInfoDialog dialog(culvert_, CommandWindow());
  if (dialog.exec() != QDialog::Accepted) return false;
  const CulvertInfo info = dialog.info();
  // Accepting the dialog with nothing changed does not mark the design modified.
  if (info == culvert_) return true;
  culvert_ = info;
  MarkChanged();
  return true;
}

}  // namespace velmora
