/*
 * Decides at start whether to give back an orphaned recovery file or open the design file named on
 * the command line. The recovery store is attached to the document on every path that loads, and
 * always before the load, so edits made from then on are recorded.
 */
#include "shell/document/design_startup.h"

#include <QApplication>
#include <QFile>

#include "shell/document/design_document.h"
#include "shell/document/design_file.h"
#include "shell/document/recovery_store.h"
#include "shell/ui/message_box.h"

namespace velmora {

void StartDesignSession(DesignDocument& document, RecoveryStore& recovery,
                        const QString& designFile) {
  if (const std::optional<QString> orphan = recovery.TakeOrphan()) {
    QFile file(*orphan);
    // An orphan that cannot be opened gives an empty result, which is handled like one the crash
    // left unreadable.
    const DesignReadResult read = file.open(QIODevice::ReadOnly)
                                      ? ParseDesign(file.read(kDesignFileMaxBytes + 1))
                                      : DesignReadResult{};
    file.close();
    if (read.design) {
      const QMessageBox::StandardButton answer =
          AskQuestion(QApplication::activeWindow(),
                      QStringLiteral("上次运行未正常结束，是否恢复未保存的输入？"),
                      QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes);
      if (answer == QMessageBox::Yes) {
        document.UseRecovery(&recovery);
        // Once the orphan is taken back, `designFile` is not opened; the recovered design and the
        // file it records stand in its place.
        document.LoadRecovered(*read.design, read.openFile);
        recovery.DeleteOrphan();
        return;
      }
    }
    // Declined, or unreadable (cut off by the crash): nothing in it to offer.
    recovery.DeleteOrphan();
  }
  document.UseRecovery(&recovery);
  if (!designFile.isEmpty()) document.LoadFile(designFile);
}

}  // namespace velmora
