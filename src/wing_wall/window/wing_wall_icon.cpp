#include "wing_wall/window/wing_wall_icon.h"

#include <QPainter>
#include <QPolygonF>

#include "shell/ui/window_icon.h"

namespace velmora {
namespace {

void DrawWingWallIcon(QPainter& painter) {
  // Ground and the stream bed widening from the culvert mouth at the top.
  painter.setPen(Qt::NoPen);
  painter.setBrush(QColor(0x6a, 0xa8, 0x4f));
  painter.drawRect(0, 4, 32, 28);
  painter.setBrush(QColor(0x3c, 0x8d, 0xd8));
  painter.drawPolygon(QPolygonF({{11, 4}, {21, 4}, {31, 31}, {1, 31}}));

  // The culvert head (end wall) across the top.
  painter.setBrush(QColor(0x5a, 0x5a, 0x5a));
  painter.drawRect(2, 0, 28, 6);
  painter.setBrush(QColor(0x20, 0x20, 0x20));
  painter.drawRect(12, 2, 8, 4);

  // The two wing walls in plan: the splayed "八".
  const QPen edge(QColor(0x20, 0x20, 0x20), 1.5);
  painter.setPen(edge);
  painter.setBrush(QColor(0xb0, 0xb0, 0xb0));
  painter.drawPolygon(QPolygonF({{8, 6}, {13, 6}, {5, 30}, {0, 30}}));
  painter.drawPolygon(QPolygonF({{19, 6}, {24, 6}, {32, 30}, {27, 30}}));
}

}  // namespace

QIcon PaintWingWallIcon() { return PaintWindowIcon(DrawWingWallIcon); }

}  // namespace velmora
