#pragma once

// RecoveryStore: this running copy's recovery file, and the files that copies which did not end
// cleanly left behind. Each copy has an id; it holds "<id>.lock" (a QLockFile) for as long as
// it runs and writes "<id>.velmora-recovery" atomically. A recovery file whose lock nobody holds
// (the lock is missing or its process is gone) is an orphan: at most one copy can take its
// lock, so two copies never take or delete each other's files.

#include <QByteArray>
#include <QLockFile>
#include <QString>

#include <memory>
#include <optional>

namespace velmora {

class RecoveryStore {
public:
  // `folder` defaults to "recovery" in the user's data folder (QStandardPaths::AppDataLocation).
  explicit RecoveryStore(QString folder = DefaultFolder());
  // A clean end: this copy's recovery file and lock go.
  ~RecoveryStore();
  RecoveryStore(const RecoveryStore&) = delete;
  RecoveryStore& operator=(const RecoveryStore&) = delete;

  static QString DefaultFolder();

  // Whether this copy holds its lock (the folder could be made and written).
  bool active() const { return active_; }
  QString ownFile() const;

  // The newest orphan, its lock now held by this copy; none when there is none.
  std::optional<QString> TakeOrphan();
  // Deletes the orphan taken and releases its lock.
  void DeleteOrphan();

  // Replaces this copy's recovery file; false when it could not be written.
  bool Write(const QByteArray& bytes);
  // Removes this copy's recovery file (no unsaved work left).
  void Remove();

private:
  QString folder_;
  QString id_;
  std::unique_ptr<QLockFile> ownLock_;
  bool active_ = false;
  QString orphan_;
  std::unique_ptr<QLockFile> orphanLock_;
};

}  // namespace velmora
