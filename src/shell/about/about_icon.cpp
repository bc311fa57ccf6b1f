#include "shell/about/about_icon.h"

#include <QPainter>
#include <QPixmap>

namespace velmora {
namespace {

// Drawn on a 32-unit grid and scaled, without antialiasing, so both sizes keep a few flat colours.
QPixmap Paint(int size) {
  QPixmap pixmap(size, size);
  pixmap.fill(Qt::transparent);
  QPainter painter(&pixmap);
  painter.scale(size / 32.0, size / 32.0);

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
  return pixmap;
}

}  // namespace

QIcon PaintAboutIcon() {
  QIcon icon;
  icon.addPixmap(Paint(32));
  icon.addPixmap(Paint(16));
  return icon;
}

}  // namespace velmora
