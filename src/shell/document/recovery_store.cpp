#include "shell/document/recovery_store.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QUuid>

#include <utility>

#include "shell/document/design_file.h"

namespace velmora {
namespace {

const QString kRecoverySuffix = QStringLiteral(".velmora-recovery");
const QString kLockSuffix = QStringLiteral(".lock");

}  // namespace

RecoveryStore::RecoveryStore(QString folder)
    : folder_(std::move(folder)), id_(QUuid::createUuid().toString(QUuid::WithoutBraces)) {
  if (!QDir().mkpath(folder_)) return;
  ownLock_ = std::make_unique<QLockFile>(QDir(folder_).filePath(id_ + kLockSuffix));
  // Only a dead owner makes a lock stale, never its age: a copy may run for days.
  ownLock_->setStaleLockTime(0);
  active_ = ownLock_->tryLock(0);
}

RecoveryStore::~RecoveryStore() {
  if (active_) Remove();
  // The orphan taken but not dealt with stays for the next start; its lock is released.
}

QString RecoveryStore::DefaultFolder() {
  return QDir(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation))
      .filePath(QStringLiteral("recovery"));
}

QString RecoveryStore::ownFile() const { return QDir(folder_).filePath(id_ + kRecoverySuffix); }

std::optional<QString> RecoveryStore::TakeOrphan() {
  if (!active_) return std::nullopt;
  const QFileInfoList files =
      QDir(folder_).entryInfoList({QStringLiteral("*") + kRecoverySuffix}, QDir::Files, QDir::Time);
  for (const QFileInfo& file : files) {
    if (file.absoluteFilePath() == QFileInfo(ownFile()).absoluteFilePath()) continue;
    const QString id = file.fileName().chopped(kRecoverySuffix.size());
    auto lock = std::make_unique<QLockFile>(QDir(folder_).filePath(id + kLockSuffix));
    lock->setStaleLockTime(0);
    // Held by a running copy: its file, not ours to take.
    if (!lock->tryLock(0)) continue;
    orphan_ = file.absoluteFilePath();
    orphanLock_ = std::move(lock);
    return orphan_;
  }
  return std::nullopt;
}

void RecoveryStore::DeleteOrphan() {
  if (orphan_.isEmpty()) return;
  QFile::remove(orphan_);
  orphan_.clear();
  orphanLock_.reset();  // unlocking removes the lock file
}

bool RecoveryStore::Write(const QByteArray& bytes) {
  if (!active_) return false;
  return WriteFileAtomically(ownFile(), bytes).isEmpty();
}

void RecoveryStore::Remove() {
  if (active_) QFile::remove(ownFile());
}

}  // namespace velmora
