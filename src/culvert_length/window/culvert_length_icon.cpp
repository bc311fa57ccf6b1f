#include "culvert_length/window/culvert_length_icon.h"

#include <QPainter>
#include <QPolygonF>

#include "shell/ui/window_icon.h"

namespace velmora {
namespace {

void DrawCulvertLengthIcon(QPainter& painter) {
  // The round pipe needs smooth edges even at 16 px.
  painter.setRenderHint(QPainter::Antialiasing);

  const QColor earth(168, 108, 52);
  const QColor earthEdge(110, 66, 28);
  const QColor road(48, 48, 48);
  const QColor pipe(40, 96, 200);
  const QColor pipeEdge(16, 48, 128);
  const QColor water(120, 190, 250);

  // Embankment: a trapezoid with the road on its crown.
  painter.setPen(QPen(earthEdge, 1.2));
  painter.setBrush(earth);
  painter.drawPolygon(QPolygonF({QPointF(1, 29), QPointF(10, 9), QPointF(22, 9), QPointF(31, 29)}));
  painter.setPen(Qt::NoPen);
  painter.setBrush(road);
  painter.drawRect(QRectF(9, 6.5, 14, 3));

  // The culvert: a thick ring through the foot of the fill, water in its lower part.
  painter.setPen(QPen(pipeEdge, 1.2));
  painter.setBrush(pipe);
  painter.drawEllipse(QPointF(16, 21.5), 8, 8);
  painter.setBrush(Qt::white);
  painter.setPen(Qt::NoPen);
  painter.drawEllipse(QPointF(16, 21.5), 5, 5);
  painter.setBrush(water);
  painter.drawChord(QRectF(11, 16.5, 10, 10), -20 * 16, -140 * 16);

  // Ground line under everything.
  painter.setPen(QPen(earthEdge, 2));
  painter.drawLine(QPointF(0, 30.5), QPointF(32, 30.5));
}

}  // namespace

QIcon PaintCulvertLengthIcon() { return PaintWindowIcon(DrawCulvertLengthIcon); }

}  // namespace velmora
