#pragma once

// The design file (*.velmora): JSON in UTF-8, pretty-printed in a fixed key order so that two
// versions of one design diff well. ParseDesign checks everything before it hands a design
// back, so a caller that gets one can apply it whole; a problem comes back as a sentence in
// Chinese for the message box. WriteDesignFile replaces the file atomically (QSaveFile).
// docs/design-file.md describes the format with a complete example.

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <optional>

#include "shell/document/design.h"

namespace velmora {

inline constexpr int kDesignFileVersion = 1;
inline constexpr qint64 kDesignFileMaxBytes = 1024 * 1024;
inline const QString kDesignFileSuffix = QStringLiteral("velmora");

// A design, or what is wrong with the bytes it was to come from.
struct DesignReadResult {
  std::optional<Design> design;
  QString problem;   // e.g. "“culvertLength”中的“BS”应为文本。"
  QString openFile;  // a recovery file's record of the design's own file; empty otherwise
};

// Reads `bytes` as a design file. A key the tool does not know is ignored; a missing key takes
// its window's load value.
DesignReadResult ParseDesign(QByteArrayView bytes);

// Reads the file at `path` (at most kDesignFileMaxBytes).
DesignReadResult ReadDesignFile(const QString& path);

// The file's bytes. `openFile`, when not empty, is recorded for crash recovery.
QByteArray SerializeDesign(const Design& design, const QString& openFile = {});

// Writes `bytes` to `path` through a temporary file beside it, flushed to disk and renamed over
// the target; the old file stays as it was when anything fails. Returns the problem, or an
// empty string.
QString WriteFileAtomically(const QString& path, const QByteArray& bytes);

inline QString WriteDesignFile(const QString& path, const Design& design) {
  return WriteFileAtomically(path, SerializeDesign(design));
}

}  // namespace velmora
