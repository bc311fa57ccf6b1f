#include "cone_slope/window/cone_slope_figure.h"

#include <QLineF>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>

#include <cmath>
#include <numbers>

namespace velmora {
namespace {

// The plan on the left with the long axis running down, the two sections stacked on the right.
// A schematic: the proportions follow the default slope (m = 1.5, n = 1), the thin layers (t, d,
// e, b0) are drawn wide enough to carry their dimensions.
constexpr double kWidth = 740;
constexpr double kHeight = 430;
constexpr double kHeightPx = 118;  // H in every view
constexpr double kThickness = 20;  // t, normal to the slope
constexpr double kDepth = 26;      // d
constexpr double kOffset = 24;     // e
constexpr double kStrip = 56;      // b0
constexpr double kRatioM = 1.5;
constexpr double kRatioN = 1.0;

// The abutment or end wall the cone leans against, cut: a narrow masonry band.
void DrawStructure(QPainter& painter, double face, double top, double bottom) {
  figure::DrawBody(painter,
                   QPolygonF({{face - 12, top}, {face, top}, {face, bottom}, {face - 12, bottom}}),
                   Qt::CrossPattern);
}

// One section through the cone along a semi-axis: the fill under the pitching layer, the
// pitching of normal thickness t on the slope 1:ratio, the foundation strip of width b0 and depth
// d whose outer edge lies e beyond the toe.
void DrawSection(QPainter& painter, double face, double ground, double ratio, const QString& slope,
                 const QString& caption) {
  const double apexY = ground - kHeightPx;
  const QPointF apex(face, apexY);
  const QPointF toe(face + ratio * kHeightPx, ground);
  const QPointF foot(face, ground);

  // The inner face of the pitching: the slope moved t into the fill.
  const QLineF surface(apex, toe);
  const QPointF inward = QPointF(-surface.dy(), surface.dx()) / surface.length();
  const QLineF inner(apex + inward * kThickness, toe + inward * kThickness);
  QPointF innerAtFace;
  QPointF innerAtGround;
  inner.intersects(QLineF(foot, apex), &innerAtFace);
  inner.intersects(QLineF(foot, toe), &innerAtGround);

  const double stripRight = toe.x() + kOffset;
  const double stripLeft = stripRight - kStrip;
  const double bottom = ground + kDepth;

  figure::DrawGround(painter, stripRight, stripRight + 50, ground);
  DrawStructure(painter, face, apexY - 12, bottom + 6);
  figure::DrawBody(
      painter,
      QPolygonF(
          {{stripLeft, ground}, {stripRight, ground}, {stripRight, bottom}, {stripLeft, bottom}}),
      Qt::DiagCrossPattern);
  figure::DrawBody(painter, QPolygonF({innerAtFace, innerAtGround, foot}), Qt::FDiagPattern);
  figure::DrawBody(painter, QPolygonF({apex, toe, innerAtGround, innerAtFace}), Qt::CrossPattern);

  figure::DrawSlopeMark(painter, apex, toe, slope, 13);

  // H on the left of the structure.
  const double leftX = face - 34;
  figure::DrawExtension(painter, {face - 16, apexY}, {leftX - 6, apexY});
  figure::DrawExtension(painter, {face - 16, ground}, {leftX - 6, ground});
  figure::DrawDimension(painter, {leftX, apexY}, {leftX, ground}, QStringLiteral("H"), 12);

  // t across the pitching, a third of the way down the slope.
  const QPointF across = apex + (toe - apex) * 0.38;
  figure::DrawDimension(painter, across + inward * kThickness, across, QStringLiteral("t"), -12);

  // e from the toe to the strip's outer edge, above the ground.
  const double eY = ground - 20;
  figure::DrawExtension(painter, {toe.x(), ground - 3}, {toe.x(), eY - 6});
  figure::DrawExtension(painter, {stripRight, ground - 3}, {stripRight, eY - 6});
  figure::DrawDimension(painter, {toe.x(), eY}, {stripRight, eY}, QStringLiteral("e"), 13);

  // d beside the strip, b0 under it.
  const double dX = stripRight + 18;
  figure::DrawExtension(painter, {stripRight + 3, bottom}, {dX + 6, bottom});
  figure::DrawDimension(painter, {dX, ground}, {dX, bottom}, QStringLiteral("d"), -12);
  const double b0Y = bottom + 14;
  figure::DrawExtension(painter, {stripLeft, bottom + 3}, {stripLeft, b0Y + 6});
  figure::DrawExtension(painter, {stripRight, bottom + 3}, {stripRight, b0Y + 6});
  figure::DrawDimension(painter, {stripLeft, b0Y}, {stripRight, b0Y}, QStringLiteral("b0"), -12);

  figure::DrawCaption(painter, {face + 120, bottom + 44}, caption);
}

// A point of the ellipse with semi-axes rx (to the right) and ry (downwards) about `centre`.
QPointF OnEllipse(QPointF centre, double rx, double ry, double angle) {
  return centre + QPointF(rx * std::cos(angle), ry * std::sin(angle));
}

QPainterPath QuarterEllipse(QPointF centre, double rx, double ry) {
  QPainterPath path;
  path.moveTo(centre + QPointF(rx, 0));
  path.arcTo(QRectF(centre.x() - rx, centre.y() - ry, 2 * rx, 2 * ry), 0, -90);
  return path;
}

// The cone in plan: the apex in the corner between the abutment (top) and the end wall (left),
// the toe a quarter ellipse with a = mH down the long axis and b = nH across, slope lines running
// down from the apex, and the foundation strip outside the toe.
void DrawPlan(QPainter& painter) {
  const QPointF apex(100, 58);
  const double scale = 1.62;  // the plan is drawn larger than the sections
  const double a = kRatioM * kHeightPx * scale;
  const double b = kRatioN * kHeightPx * scale;
  const double outer = kOffset;
  const double inner = kOffset - kStrip;

  // Foundation strip: between the ellipses e beyond the toe and b0 inside that.
  QPainterPath strip = QuarterEllipse(apex, b + outer, a + outer);
  strip.lineTo(apex + QPointF(0, a + inner));
  strip.arcTo(
      QRectF(apex.x() - (b + inner), apex.y() - (a + inner), 2 * (b + inner), 2 * (a + inner)), -90,
      90);
  strip.closeSubpath();
  painter.save();
  painter.setPen(QPen(QColor(90, 90, 90), 1, Qt::DashLine));
  painter.setBrush(QBrush(QColor(190, 175, 140), Qt::DiagCrossPattern));
  painter.drawPath(strip);
  painter.restore();

  // The cone surface down to the toe.
  QPainterPath cone = QuarterEllipse(apex, b, a);
  cone.lineTo(apex);
  cone.closeSubpath();
  painter.save();
  painter.setPen(Qt::NoPen);
  painter.setBrush(QColor(246, 241, 228));
  painter.drawPath(cone);
  // Slope lines, long and short in turn, from the toe up towards the apex.
  painter.setPen(QPen(QColor(110, 90, 60), 1));
  const int lines = 14;
  for (int i = 1; i < lines; ++i) {
    const double angle = (std::numbers::pi / 2) * i / lines;
    const QPointF atToe = OnEllipse(apex, b, a, angle);
    const double reach = i % 2 == 1 ? 0.55 : 0.25;
    painter.drawLine(atToe, atToe + (apex - atToe) * reach);
  }
  painter.restore();
  painter.save();
  figure::UseOutlinePen(painter);
  painter.drawPath(QuarterEllipse(apex, b, a));
  painter.restore();

  // The abutment along the top and the end wall along the left.
  figure::DrawBody(painter,
                   QPolygonF({{apex.x() - 12, apex.y() - 12},
                              {apex.x() + b + outer + 16, apex.y() - 12},
                              {apex.x() + b + outer + 16, apex.y()},
                              {apex.x() - 12, apex.y()}}),
                   Qt::CrossPattern);
  figure::DrawBody(painter,
                   QPolygonF({{apex.x() - 12, apex.y()},
                              {apex.x(), apex.y()},
                              {apex.x(), apex.y() + a + outer + 16},
                              {apex.x() - 12, apex.y() + a + outer + 16}}),
                   Qt::CrossPattern);

  // a down the long axis on the left, b across on top.
  const double aX = apex.x() - 36;
  figure::DrawExtension(painter, {apex.x() - 16, apex.y() + a}, {aX - 6, apex.y() + a});
  figure::DrawDimension(painter, {aX, apex.y()}, {aX, apex.y() + a}, QStringLiteral("a=mH"), 30);
  const double bY = apex.y() - 32;
  figure::DrawExtension(painter, {apex.x() + b, apex.y() - 16}, {apex.x() + b, bY - 6});
  figure::DrawExtension(painter, {apex.x(), apex.y() - 16}, {apex.x(), bY - 6});
  figure::DrawDimension(painter, {apex.x(), bY}, {apex.x() + b, bY}, QStringLiteral("b=nH"), 11);

  figure::DrawCaption(painter, {apex.x() + b / 2 + 10, 416}, QStringLiteral("平面"));
}

}  // namespace

ConeSlopeFigure::ConeSlopeFigure(QWidget* parent) : FigureCanvas(parent, TabStop::Yes) {}

QSizeF ConeSlopeFigure::logicalSize() const { return {kWidth, kHeight}; }

void ConeSlopeFigure::drawFigure(QPainter& painter) const {
  DrawPlan(painter);
  DrawSection(painter, 425, 142, kRatioM, QStringLiteral("1:m"), QStringLiteral("沿长轴断面"));
  DrawSection(painter, 425, 340, kRatioN, QStringLiteral("1:n"), QStringLiteral("沿短轴断面"));
}

}  // namespace velmora
