/*
 * Keeps the recent-files list in the tool's own settings file. Reading trims empty entries and
 * caps the list at kMaxRecentFiles, and each change rewrites the whole list.
 */
#include "shell/document/recent_files.h"

#include <QFileInfo>
#include <QSettings>

namespace velmora {
namespace {

const QString kKey = QStringLiteral("recentFiles");

// The tool's own settings file (~/.config/velmora.conf on Linux), whatever the organisation and
// application names of the process.
QSettings ToolSettings() {
  return QSettings(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("velmora"));
}

void Store(const QStringList& files) { ToolSettings().setValue(kKey, files); }

}  // namespace

QStringList RecentFiles() {
  QStringList files = ToolSettings().value(kKey).toStringList();
  files.removeAll(QString());
  if (files.size() > kMaxRecentFiles) files.resize(kMaxRecentFiles);
  return files;
}

void AddRecentFile(const QString& path) {
  const QString absolute = QFileInfo(path).absoluteFilePath();
  QStringList files = RecentFiles();
  // Dropping the absolute path first keeps each file in the list once. For example, reopening the
  // third entry moves it to the head without making the list longer.
  files.removeAll(absolute);
  files.prepend(absolute);
  if (files.size() > kMaxRecentFiles) files.resize(kMaxRecentFiles);
  Store(files);
}

void RemoveRecentFile(const QString& path) {
  QStringList files = RecentFiles();
  files.removeAll(path);
  // Both the given form and the absolute form are dropped, so either spelling of a path removes
  // its entry.
  files.removeAll(QFileInfo(path).absoluteFilePath());
  Store(files);
}

}  // namespace velmora
