#include "shell/about/about_icon.h"

#include <QPainter>

#include "shell/ui/window_icon.h"

namespace velmora {
namespace {

void DrawAboutIcon(QPainter& painter) {
  // Embankment with the culvert's arch opening at its foot.
  painter.setPen(Qt::NoPen);
  painter.setBrush(QColor(0x8a, 0x8a, 0x8a));
  painter.drawRect(0, 22, 32, 10);
  painter.setBrush(QColor(0x20, 0x20, 0x20));
  painter.drawChord(10, 24, 12, 16, 0, 180 * 16);

  // The information disc with its "i".
  painter.setBrush(QColor(0x1e, 0x5a, 0xc8));
  painter.drawEllipse(6, 0, 20, 20);
  painter.setBrush(Qt::white);
  painter.drawRect(14, 3, 4, 3);
  painter.drawRect(14, 8, 4, 9);
}

}  // namespace

QIcon PaintAboutIcon() { return PaintWindowIcon(DrawAboutIcon); }

}  // namespace velmora
