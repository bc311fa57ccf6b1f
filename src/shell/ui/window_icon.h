#pragma once

// PaintWindowIcon: the set-up every window icon shares. Each icon unit keeps only its own drawing
// on a 32-unit grid; this paints it at the two sizes a title bar and a task bar ask for.

#include <QIcon>
#include <QPainter>
#include <QPixmap>

namespace velmora {

// Draws one icon's picture on a 32 × 32 grid, on a transparent ground.
using IconDrawing = void (*)(QPainter& painter);

// The icon at 32 × 32 and 16 × 16. Both sizes are drawn from the grid rather than one scaled from
// the other, so the small one stays sharp; antialiasing stays off unless the drawing turns it on,
// because flat colours read better than blurred edges at 16 px.
inline QIcon PaintWindowIcon(IconDrawing draw) {
  QIcon icon;
  for (const int size : {32, 16}) {
    QPixmap pixmap(size, size);
    pixmap.fill(Qt::transparent);
    {
      QPainter painter(&pixmap);
      painter.scale(size / 32.0, size / 32.0);
      draw(painter);
    }
    icon.addPixmap(pixmap);
  }
  return icon;
}

}  // namespace velmora
