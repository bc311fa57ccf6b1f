/*
 * Maps a subclass's figure, drawn in its own logical coordinates, into a rectangle with one scale
 * for both axes and centres it there. paintEvent does this inside a 2-pixel margin of the widget,
 * over a white ground and a grey border; PaintFigure does it into any target on any painter. Both
 * save the painter, translate, scale, call drawFigure and restore. The Use… helpers leave their
 * pen set for the caller, while the drawing helpers that change pen, brush or font save and
 * restore the painter.
 */
#include "shell/ui/figure_canvas.h"

#include <QLineF>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <QRectF>

#include <cmath>

namespace velmora {
namespace {

// Ink for outlines, symbols and captions; kDimension colours dimension lines, their symbols and
// the canvas's focus frame.
const QColor kInk(30, 30, 30);
const QColor kDimension(20, 70, 170);

}  // namespace

FigureCanvas::FigureCanvas(QWidget* parent, TabStop tabStop) : QWidget(parent), tabStop_(tabStop) {
  setObjectName(QStringLiteral("OLE1"));
  // paintEvent fills every pixel white first, so Qt need not erase the background before each
  // paint.
  setAttribute(Qt::WA_OpaquePaintEvent);
  if (tabStop_ == TabStop::Yes) setFocusPolicy(Qt::TabFocus);
}

void FigureCanvas::paintEvent(QPaintEvent* /*event*/) {
  QPainter painter(this);
  painter.fillRect(rect(), Qt::white);
  painter.setPen(QPen(QColor(160, 160, 160), 1));
  painter.drawRect(rect().adjusted(0, 0, -1, -1));

  const QSizeF logical = logicalSize();
  // An empty logical size would divide by zero, and below 4 pixels the 2-pixel margins leave no
  // room, so the figure is skipped while the border and focus frame are still drawn.
  if (!logical.isEmpty() && width() >= 4 && height() >= 4) {
    // The figure's hints and scaling must not reach the focus frame, which is drawn in pixels.
    painter.save();
    // One scale for both axes keeps the aspect ratio, and the spare room is split evenly: a
    // 204×104 widget and a 400×100 figure give scale min(0.5, 1) = 0.5 and an offset of (2, 27).
    const double scale =
        std::min((width() - 4) / logical.width(), (height() - 4) / logical.height());
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.translate((width() - logical.width() * scale) / 2,
                      (height() - logical.height() * scale) / 2);
    painter.scale(scale, scale);
    drawFigure(painter);
    painter.restore();
  }

  // Focus given from code to a figure that is no tab stop is not the user's: no frame then.
  if (tabStop_ == TabStop::Yes && hasFocus()) {
    painter.setPen(QPen(kDimension, 1, Qt::DotLine));
    painter.drawRect(rect().adjusted(2, 2, -3, -3));
  }
}

// No margin, ground, border or focus frame here: the figure alone is fitted into target and offset
// by target's corner; an empty size or target draws nothing.
void FigureCanvas::PaintFigure(QPainter& painter, const QRectF& target) const {
  const QSizeF logical = logicalSize();
  if (logical.isEmpty() || target.isEmpty()) return;
  const double scale =
      std::min(target.width() / logical.width(), target.height() / logical.height());
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  painter.translate(target.left() + (target.width() - logical.width() * scale) / 2,
                    target.top() + (target.height() - logical.height() * scale) / 2);
  painter.scale(scale, scale);
  drawFigure(painter);
  painter.restore();
}

namespace figure {
namespace {

// A filled triangle in the pen's colour with its point at tip, 9 units long back towards from and
// 3.5 units to each side; coinciding points give no direction and draw nothing.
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

void UseDimensionPen(QPainter& painter, double width) {
  painter.setPen(QPen(kDimension, width));
  painter.setBrush(Qt::NoBrush);
}

// Three passes over one outline: a pale solid fill, the hatch in a darker tone over it, then the
// outline in the outline pen.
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
  // The normal points up, or left on a vertical line, since y grows downwards: a=(0,0), b=(100,0)
  // gives (0,−1), which is kept; b=(0,50) gives (1,0), flipped to (−1,0); a zero-length line keeps
  // (0,−1).
  QPointF normal(0, -1);
  if (length > 0) normal = QPointF(direction.y(), -direction.x()) / length;
  if (normal.y() > 0 || (normal.y() == 0 && normal.x() > 0)) normal = -normal;
  DrawDimensionSymbol(painter, (a + b) / 2 + normal * offset, symbol);
  painter.restore();
}

void DrawDimensionSymbol(QPainter& painter, QPointF at, const QString& symbol) {
  painter.save();
  painter.setPen(kDimension);
  DrawCentredText(painter, at, symbol, LabelFont(14, true));
  painter.restore();
}

void DrawExtension(QPainter& painter, QPointF from, QPointF to, double width) {
  painter.save();
  UseDimensionPen(painter, width);
  painter.drawLine(from, to);
  painter.restore();
}

void DrawArrow(QPainter& painter, QPointF from, QPointF to) {
  painter.drawLine(from, to);
  ArrowHead(painter, to, from);
}

void DrawSymbol(QPainter& painter, QPointF at, const QString& symbol, double size) {
  painter.save();
  painter.setPen(kInk);
  // The label font's point size is 0.7 of size: the default 20 gives 14, the size
  // DrawDimensionSymbol uses.
  DrawCentredText(painter, at, symbol, LabelFont(size * 0.7, true));
  painter.restore();
}

void DrawSlopeMark(QPainter& painter, QPointF a, QPointF b, const QString& ratio, double offset) {
  // Putting the points in left-to-right order and rotating by minus QLineF's anticlockwise angle
  // lays the x axis along the line, so the ratio reads left to right and (0, −offset) lies on its
  // upper side.
  QLineF line(a, b);
  if (line.dx() < 0) line = QLineF(b, a);
  painter.save();
  painter.translate(line.center());
  painter.rotate(-line.angle());
  DrawSymbol(painter, {0, -offset}, ratio, 18);
  painter.restore();
}

void DrawGround(QPainter& painter, double left, double right, double y) {
  painter.save();
  painter.setPen(QPen(QColor(120, 120, 120), 1));
  painter.drawLine(QPointF(left, y), QPointF(right, y));
  // Ticks every 12 units starting at left+6, each running 6 down and 6 to the left: from 0 to 30
  // they fall at 6 and 18.
  for (double x = left + 6; x < right; x += 12)
    painter.drawLine(QPointF(x, y), QPointF(x - 6, y + 6));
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
