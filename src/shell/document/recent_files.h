#pragma once

// The "最近打开的文件" list: up to eight design files, the latest first, kept in the user's
// settings (QSettings "velmora", key "recentFiles") so that every copy of the tool shares it.

#include <QString>
#include <QStringList>

namespace velmora {

inline constexpr int kMaxRecentFiles = 8;

QStringList RecentFiles();

// Puts `path` (made absolute) at the head of the list, dropping its older entry and the ninth.
void AddRecentFile(const QString& path);

void RemoveRecentFile(const QString& path);

}  // namespace velmora
