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
class QRectF;

namespace velmora {

class FigureCanvas : public QWidget {
public:
  // Whether the figure is a stop in its window's tab order. A stop shows a dotted frame while it
  // has the focus, so that the focus never seems lost, and ignores the keys: there is nothing in
  // a figure to operate.
  enum class TabStop { No, Yes };

  explicit FigureCanvas(QWidget* parent, TabStop tabStop = TabStop::No);

  // The figure alone, scaled into `target` with its aspect kept, on any painter: the calculation
  // sheet draws it onto its pages as vectors.
  void PaintFigure(QPainter& painter, const QRectF& target) const;
  QSizeF figureSize() const { return logicalSize(); }

protected:
  // The drawing's own coordinate space: x to the right, y downwards.
  virtual QSizeF logicalSize() const = 0;
  virtual void drawFigure(QPainter& painter) const = 0;

  void paintEvent(QPaintEvent* event) override;

private:
  const TabStop tabStop_;
};

// Pens and marks shared by the figures; all sizes are in the figure's logical units.
namespace figure {

void UseOutlinePen(QPainter& painter, double width = 2.0);
void UseThinPen(QPainter& painter);  // centre lines, hidden edges: dashed grey
// Dimension and extension lines: thin blue; a figure may make an arrow bolder.
void UseDimensionPen(QPainter& painter, double width = 1.0);

// A filled, hatched body (earth fill, masonry) with its outline.
void DrawBody(QPainter& painter, const QPolygonF& outline, Qt::BrushStyle hatch = Qt::BDiagPattern);

// A dimension line from a to b with arrow heads at both ends and its symbol beside its middle,
// `offset` logical units away on the upper (for a vertical line, the left) side.
void DrawDimension(QPainter& painter, QPointF a, QPointF b, const QString& symbol,
                   double offset = 14);

// A dimension's symbol at `at`, for a figure too crowded for DrawDimension's own placement (draw
// the line with an empty symbol, then the symbol where there is room).
void DrawDimensionSymbol(QPainter& painter, QPointF at, const QString& symbol);

// An extension line that carries a dimension away from the outline; a dense figure may thin it.
void DrawExtension(QPainter& painter, QPointF from, QPointF to, double width = 1.0);

// An arrow from `from` to `to` with an arrow head at `to`.
void DrawArrow(QPainter& painter, QPointF from, QPointF to);

// A symbol or a slope ratio ("1:m") centred at `at`, in the figure's label font.
void DrawSymbol(QPainter& painter, QPointF at, const QString& symbol, double size = 20);

// A slope ratio ("1:m") written along the slope from a to b, `offset` units off it on its upper
// side, so that it reads left to right whichever way the slope falls.
void DrawSlopeMark(QPainter& painter, QPointF a, QPointF b, const QString& ratio,
                   double offset = 13);

// Natural ground from `left` to `right` at height y: a grey line with short ticks below it.
void DrawGround(QPainter& painter, double left, double right, double y);

// Plain annotation text (a caption such as "纵断面"), centred at `at`.
void DrawCaption(QPainter& painter, QPointF at, const QString& caption, double size = 18);

}  // namespace figure
}  // namespace velmora
