#include "shell/ui/figure_canvas.h"

#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>

#include <cmath>

namespace velmora {

FigureCanvas::FigureCanvas(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("OLE1"));
  setAttribute(Qt::WA_OpaquePaintEvent);
}

void FigureCanvas::paintEvent(QPaintEvent* /*event*/) {
  QPainter painter(this);
  painter.fillRect(rect(), Qt::white);
  painter.setPen(QPen(QColor(160, 160, 160), 1));
  painter.drawRect(rect().adjusted(0, 0, -1, -1));

  const QSizeF logical = logicalSize();
  if (logical.isEmpty() || width() < 4 || height() < 4) return;
  const double scale = std::min((width() - 4) / logical.width(), (height() - 4) / logical.height());
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setRenderHint(QPainter::TextAntialiasing);
  painter.translate((width() - logical.width() * scale) / 2, (height() - logical.height() * scale) / 2);
  painter.scale(scale, scale);
  drawFigure(painter);
}

namespace figure {
namespace {

const QColor kInk(30, 30, 30);
const QColor kDimension(20, 70, 170);

void ArrowHead(QPainter& painter, QPointF tip, QPointF from) {
  const QPointF direction = tip - from;
  const double length = std::hypot(direction.x(), direction.y());
  if (length <= 0) return;
  const QPointF unit = direction / length;
  const QPointF normal(-unit.y(), unit.x());
  const double headLength = 9;
  const double headWidth = 3.5;
  const QPointF base = tip - unit * headLength;
  const QPolygonF head({tip, base + normal * headWidth, base - normal * headWidth});
  painter.save();
  painter.setBrush(painter.pen().color());
  painter.drawPolygon(head);
  painter.restore();
}

QFont LabelFont(double size, bool italic) {
  QFont font(QStringLiteral("Noto Serif CJK SC"));
  font.setStyleHint(QFont::Serif);
  font.setPointSizeF(size);
  font.setItalic(italic);
  return font;
}

void DrawCentredText(QPainter& painter, QPointF at, const QString& text, const QFont& font) {
  painter.save();
  painter.setFont(font);
  const QRectF box(at.x() - 200, at.y() - 50, 400, 100);
  painter.drawText(box, Qt::AlignCenter, text);
  painter.restore();
}

}  // namespace

void UseOutlinePen(QPainter& painter, double width) {
  painter.setPen(QPen(kInk, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  painter.setBrush(Qt::NoBrush);
}

void UseThinPen(QPainter& painter) {
  painter.setPen(QPen(QColor(120, 120, 120), 1, Qt::DashDotLine));
  painter.setBrush(Qt::NoBrush);
}

void UseDimensionPen(QPainter& painter) {
  painter.setPen(QPen(kDimension, 1));
  painter.setBrush(Qt::NoBrush);
}

void DrawBody(QPainter& painter, const QPolygonF& outline, Qt::BrushStyle hatch) {
  painter.save();
  painter.setPen(Qt::NoPen);
  painter.setBrush(QColor(246, 241, 228));
  painter.drawPolygon(outline);
  painter.setBrush(QBrush(QColor(190, 175, 140), hatch));
  painter.drawPolygon(outline);
  painter.restore();
  painter.save();
  UseOutlinePen(painter);
  painter.drawPolygon(outline);
  painter.restore();
}

void DrawDimension(QPainter& painter, QPointF a, QPointF b, const QString& symbol, double offset) {
  painter.save();
  UseDimensionPen(painter);
  painter.drawLine(a, b);
  ArrowHead(painter, a, b);
  ArrowHead(painter, b, a);
  const QPointF direction = b - a;
  const double length = std::hypot(direction.x(), direction.y());
  QPointF normal(0, -1);
  if (length > 0) normal = QPointF(direction.y(), -direction.x()) / length;
  if (normal.y() > 0 || (normal.y() == 0 && normal.x() > 0)) normal = -normal;
  painter.setPen(kDimension);
  DrawCentredText(painter, (a + b) / 2 + normal * offset, symbol, LabelFont(14, true));
  painter.restore();
}

void DrawArrow(QPainter& painter, QPointF from, QPointF to) {
  painter.drawLine(from, to);
  ArrowHead(painter, to, from);
}

void DrawSymbol(QPainter& painter, QPointF at, const QString& symbol, double size) {
  painter.save();
  painter.setPen(kInk);
  DrawCentredText(painter, at, symbol, LabelFont(size * 0.7, true));
  painter.restore();
}

void DrawCaption(QPainter& painter, QPointF at, const QString& caption, double size) {
  painter.save();
  painter.setPen(kInk);
  DrawCentredText(painter, at, caption, LabelFont(size * 0.7, false));
  painter.restore();
}

}  // namespace figure
}  // namespace velmora
