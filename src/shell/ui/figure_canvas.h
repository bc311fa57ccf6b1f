#pragma once

// FigureCanvas: the base of the three geometry figures (the control `OLE1` of each step window).
// A subclass draws in its own fixed logical coordinates (`logicalSize()`), which the canvas maps
// into the widget keeping the aspect ratio, so every figure scales cleanly with the window and
// the screen. The helpers below give the figures one visual language: solid outlines for the
// structure, thin blue dimension lines with arrow heads, italic symbols that match the labels of
// the input fields.

#include <QPointF>
#include <QSizeF>
#include <QString>
#include <QWidget>

class QPainter;
class QPolygonF;

namespace velmora {

class FigureCanvas : public QWidget {
public:
  explicit FigureCanvas(QWidget* parent);

protected:
  // The drawing's own coordinate space: x to the right, y downwards.
  virtual QSizeF logicalSize() const = 0;
  virtual void drawFigure(QPainter& painter) const = 0;

  void paintEvent(QPaintEvent* event) override;
};

// Pens and marks shared by the figures; all sizes are in the figure's logical units.
namespace figure {

void UseOutlinePen(QPainter& painter, double width = 2.0);
void UseThinPen(QPainter& painter);       // centre lines, hidden edges: dashed grey
void UseDimensionPen(QPainter& painter);  // dimension and extension lines: thin blue

// A filled, hatched body (earth fill, masonry) with its outline.
void DrawBody(QPainter& painter, const QPolygonF& outline, Qt::BrushStyle hatch = Qt::BDiagPattern);

// A dimension line from a to b with arrow heads at both ends and its symbol beside its middle,
// `offset` logical units away on the upper (for a vertical line, the left) side.
void DrawDimension(QPainter& painter, QPointF a, QPointF b, const QString& symbol, double offset = 14);

// An arrow from `from` to `to` with an arrow head at `to`.
void DrawArrow(QPainter& painter, QPointF from, QPointF to);

// A symbol or a slope ratio ("1:m") centred at `at`, in the figure's label font.
void DrawSymbol(QPainter& painter, QPointF at, const QString& symbol, double size = 20);

// Plain annotation text (a caption such as "纵断面"), centred at `at`.
void DrawCaption(QPainter& painter, QPointF at, const QString& caption, double size = 18);

}  // namespace figure
}  // namespace velmora
