#pragma once

// The calculation sheet (涵洞计算书) of a design: A4 portrait, 20 mm margins, the 涵洞信息 and
// sign-off block, then per step its figure, inputs, choices, derivations and results, and a
// summary table. Laid out by QTextDocument; pages are painted here so that each carries the
// footer "第 N 页 共 M 页", onto a QPdfWriter or a QPrinter (the print preview), with the figures
// painted as vectors by the windows' own figure code. ODT goes through QTextDocumentWriter, with
// the figures as pictures.

#include <QString>

#include "shell/document/design.h"

class QPagedPaintDevice;

namespace velmora {

// Paints every page of the sheet onto `device` (already set to A4 by the caller or not: the sheet
// sets page size and margins itself). Returns the number of pages, 0 when painting failed.
int PaintCalculationSheet(const Design& design, QPagedPaintDevice& device);

// Writes the sheet to `path`, PDF or ODT by the file name's suffix (".pdf", ".odt"), atomically:
// the target is replaced only by a complete file. Returns the problem in Chinese, or "".
QString WriteCalculationSheet(const Design& design, const QString& path);

}  // namespace velmora
