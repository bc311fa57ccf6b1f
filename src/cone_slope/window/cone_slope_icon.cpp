#include "cone_slope/window/cone_slope_icon.h"

#include <QPainter>

#include "shell/ui/window_icon.h"

namespace velmora {
namespace {

void DrawConeSlopeIcon(QPainter& painter) {
  // The quarter ellipse of the toe with its band of pitching, the apex in the top left corner.
  painter.setPen(Qt::NoPen);
  painter.setBrush(QColor(0x80, 0x80, 0x80));
  painter.drawPie(QRectF(-28, -31, 56, 62), -90 * 16, 90 * 16);
  painter.setBrush(QColor(0xe0, 0xa0, 0x30));
  painter.drawPie(QRectF(-22, -25, 44, 50), -90 * 16, 90 * 16);

  // Slope lines running down from the apex.
  painter.setPen(QPen(QColor(0x80, 0x40, 0x00), 1.5));
  painter.drawLine(QPointF(3, 3), QPointF(19, 11));
  painter.drawLine(QPointF(3, 3), QPointF(10, 21));

  // The abutment along the top and the left edge.
  painter.setPen(Qt::NoPen);
  painter.setBrush(QColor(0x80, 0x00, 0x00));
  painter.drawRect(0, 0, 32, 3);
  painter.drawRect(0, 0, 3, 32);
}

}  // namespace

QIcon PaintConeSlopeIcon() { return PaintWindowIcon(DrawConeSlopeIcon); }

}  // namespace velmora
