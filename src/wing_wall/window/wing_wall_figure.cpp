#include "wing_wall/window/wing_wall_figure.h"

#include <QPainter>
#include <QPolygonF>

#include <cmath>
#include <numbers>

namespace velmora {
namespace {

// Three views side by side, each with its caption on one base line. The drawing is a schematic:
// the proportions follow the default wall (H = 4, h = 0.4, m0 = 1.5), the thin parts (d, e, c)
// are drawn wide enough to carry their dimensions.
constexpr double kWidth = 800;
constexpr double kHeight = 355;
constexpr double kCaptionY = 336;

// Ground level of all three views' foundations.
constexpr double kFootY = 262;  // top of the foundation = foot of the wall
constexpr double kFoundationDepth = 28;

// The wall cut square to its length at the high end: vertical face towards the stream, battered
// back, top width c, on its foundation.
void DrawEndView(QPainter& painter) {
  const double face = 70;
  const double top = 92;
  const double c = 40;
  const double batter = 40;  // run of the back face over the full height
  const double e = 20;
  const double bottom = kFootY + kFoundationDepth;

  figure::DrawGround(painter, 20, 200, kFootY);
  figure::DrawBody(painter,
                   QPolygonF({{face - e, kFootY},
                              {face + c + batter + e, kFootY},
                              {face + c + batter + e, bottom},
                              {face - e, bottom}}),
                   Qt::DiagCrossPattern);
  figure::DrawBody(
      painter,
      QPolygonF({{face, top}, {face + c, top}, {face + c + batter, kFootY}, {face, kFootY}}));

  // c over the top, H and d chained on the left.
  figure::DrawExtension(painter, {face, top - 4}, {face, top - 26});
  figure::DrawExtension(painter, {face + c, top - 4}, {face + c, top - 26});
  figure::DrawDimension(painter, {face, top - 20}, {face + c, top - 20}, QStringLiteral("c"), 11);
  const double dimX = face - e - 22;
  figure::DrawExtension(painter, {face - 4, top}, {dimX - 6, top});
  figure::DrawExtension(painter, {face - e - 4, bottom}, {dimX - 6, bottom});
  figure::DrawDimension(painter, {dimX, top}, {dimX, kFootY}, QStringLiteral("H"), 12);
  figure::DrawDimension(painter, {dimX, kFootY}, {dimX, bottom}, QStringLiteral("d"), 12);

  figure::DrawCaption(painter, {110, kCaptionY}, QStringLiteral("立面"));
}

// The wall along its length: H at the culvert's end wall, the top falling at 1:m0 to h at the
// low end, the foundation reaching e beyond it.
void DrawLongitudinalSection(QPainter& painter) {
  const double root = 270;  // the wall meets the culvert's end wall here
  const double tip = 470;
  const double top = 92;
  const double lowTop = kFootY - 30;  // the low end, height h
  const double e = 24;
  const double bottom = kFootY + kFoundationDepth;

  // The culvert's end wall, cut, behind the wall's high end.
  painter.save();
  figure::UseThinPen(painter);
  painter.drawLine(QPointF(root, 60), QPointF(root, bottom + 14));
  painter.restore();
  figure::DrawCaption(painter, {root - 20, 66}, QStringLiteral("端墙"), 16);

  figure::DrawGround(painter, tip + e, 540, kFootY);
  figure::DrawBody(
      painter,
      QPolygonF({{root - e, kFootY}, {tip + e, kFootY}, {tip + e, bottom}, {root - e, bottom}}),
      Qt::DiagCrossPattern);
  figure::DrawBody(painter, QPolygonF({{root, top}, {tip, lowTop}, {tip, kFootY}, {root, kFootY}}));

  figure::DrawSlopeMark(painter, {root, top}, {tip, lowTop}, QStringLiteral("1:m0"));

  // H on the left, h and d chained on the right, e at both foundation ends below.
  const double leftX = root - e - 22;
  figure::DrawExtension(painter, {root - 4, top}, {leftX - 6, top});
  figure::DrawExtension(painter, {root - e - 4, kFootY}, {leftX - 6, kFootY});
  figure::DrawDimension(painter, {leftX, top}, {leftX, kFootY}, QStringLiteral("H"), 12);
  const double rightX = tip + e + 24;
  figure::DrawExtension(painter, {tip + 4, lowTop}, {rightX + 6, lowTop});
  figure::DrawExtension(painter, {tip + e + 4, bottom}, {rightX + 6, bottom});
  figure::DrawDimension(painter, {rightX, lowTop}, {rightX, kFootY}, QStringLiteral("h"), -12);
  figure::DrawDimension(painter, {rightX, kFootY}, {rightX, bottom}, QStringLiteral("d"), -12);
  const double belowY = bottom + 14;
  figure::DrawExtension(painter, {tip, kFootY + 4}, {tip, belowY + 6});
  figure::DrawExtension(painter, {tip + e, bottom + 4}, {tip + e, belowY + 6});
  figure::DrawDimension(painter, {tip, belowY}, {tip + e, belowY}, QStringLiteral("e"), -12);

  figure::DrawCaption(painter, {(root + tip) / 2, kCaptionY}, QStringLiteral("断面"));
}

// The portal in plan: the end wall across the culvert, the two wing walls splayed at β from the
// culvert axis, each with its top of width a, the foot of its battered back running out at 1:n
// and its foundation edge e in front of the face.
void DrawPlan(QPainter& painter) {
  const double axisX = 654;
  const double mouth = 18;  // half the culvert's width
  const double endWallTop = 44;
  const double endWallBottom = 62;
  const double betaDegrees = 25;
  const double beta = betaDegrees * std::numbers::pi / 180;
  const double length = 160;
  const double a = 26;
  const double e = 18;

  const QPointF along(std::sin(beta), std::cos(beta));    // down the wall, away from the culvert
  const QPointF across(std::cos(beta), -std::sin(beta));  // from the face towards the back

  // Culvert barrel (hidden behind the end wall) and its axis.
  painter.save();
  figure::UseThinPen(painter);
  painter.drawLine(QPointF(axisX, 14), QPointF(axisX, 290));
  painter.setPen(QPen(QColor(120, 120, 120), 1, Qt::DashLine));
  painter.drawLine(QPointF(axisX - mouth, 14), QPointF(axisX - mouth, endWallTop));
  painter.drawLine(QPointF(axisX + mouth, 14), QPointF(axisX + mouth, endWallTop));
  painter.restore();

  for (int side : {-1, 1}) {
    const QPointF dir(side * along.x(), along.y());
    const QPointF back(side * across.x(), across.y());
    const QPointF root(axisX + side * mouth, endWallBottom);
    const QPointF tip = root + dir * length;
    const QPointF tipBack = tip + back * a;
    // The back's foot lies further out the higher the wall: wide at the root, close at the tip.
    const QPointF footRoot = root + back * (a + 30) + dir * ((a + 30) * std::tan(beta));
    const QPointF footTip = tipBack + back * 4;
    figure::DrawBody(painter, QPolygonF({root, tip, tipBack, root + back * a}));
    painter.save();
    painter.setPen(QPen(QColor(30, 30, 30), 1, Qt::DashLine));
    painter.drawLine(footRoot, footTip);
    painter.drawLine(tipBack, footTip);
    painter.setPen(QPen(QColor(120, 120, 120), 1, Qt::DotLine));
    const QPointF edgeTip = tip - back * e + dir * e;
    painter.drawPolyline(QPolygonF({root - back * e, edgeTip, footTip + dir * e}));
    painter.restore();

    if (side != 1) continue;
    figure::DrawSlopeMark(painter, footRoot, footTip, QStringLiteral("1:n"), 12);

    // e and a chained across the tip of the wall.
    const double reach = 24;
    figure::DrawExtension(painter, tip - back * e + dir * (e + 4),
                          tip - back * e + dir * (reach + 6));
    figure::DrawExtension(painter, tip + dir * 4, tip + dir * (reach + 6));
    figure::DrawExtension(painter, tipBack + dir * 4, tipBack + dir * (reach + 6));
    figure::DrawDimension(painter, tip - back * e + dir * reach, tip + dir * reach,
                          QStringLiteral("e"), -12);
    figure::DrawDimension(painter, tip + dir * reach, tipBack + dir * reach, QStringLiteral("a"),
                          -12);

    // β between the culvert axis direction and the wall face.
    const double radius = 70;
    painter.save();
    figure::UseDimensionPen(painter);
    painter.drawLine(root, root + QPointF(0, radius + 20));
    painter.drawArc(QRectF(root.x() - radius, root.y() - radius, 2 * radius, 2 * radius), -90 * 16,
                    static_cast<int>(betaDegrees * 16));
    painter.restore();
    figure::DrawSymbol(painter,
                       root + QPointF(std::sin(beta / 2), std::cos(beta / 2)) * (radius + 14),
                       QStringLiteral("β"), 18);
  }
  figure::DrawBody(painter, QPolygonF({{axisX - mouth - 40, endWallTop},
                                       {axisX + mouth + 40, endWallTop},
                                       {axisX + mouth + 40, endWallBottom},
                                       {axisX - mouth - 40, endWallBottom}}));

  figure::DrawCaption(painter, {axisX, kCaptionY}, QStringLiteral("平面"));
}

}  // namespace

WingWallFigure::WingWallFigure(QWidget* parent) : FigureCanvas(parent, TabStop::Yes) {}

QSizeF WingWallFigure::logicalSize() const { return {kWidth, kHeight}; }

void WingWallFigure::drawFigure(QPainter& painter) const {
  DrawEndView(painter);
  DrawLongitudinalSection(painter);
  DrawPlan(painter);
}

}  // namespace velmora
