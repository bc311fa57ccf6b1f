#include "culvert_length/window/culvert_length_figure.h"

#include <QPainter>
#include <QPolygonF>

#include <cmath>

namespace velmora {
namespace {

// A typical crossing in metres, x along the culvert axis from the road centre line (upstream to
// the left), y up from the culvert bottom at the centre line. The gradient is exaggerated a
// little so that the fall towards the outlet shows.
constexpr double kH = 3.6;       // road crown above the culvert bottom at the centre line
constexpr double kBS = 2.6;      // centre line to the upstream road edge
constexpr double kBX = 2.6;      // centre line to the downstream road edge
constexpr double kStep = 0.6;    // height of the upper slope tier (the step h)
constexpr double kUpperM = 1.0;  // upper tier 1:m
constexpr double kLowerM = 1.5;  // lower tier 1:m
constexpr double kPortal = 1.5;  // hs = hx, portal structure above the culvert bottom
constexpr double kCapT = 0.3;    // cap stone thickness t
constexpr double kCapA = 0.35;   // cap stone allowance a
constexpr double kI0 = 0.04;     // culvert gradient
constexpr double kClear = 0.8;   // clear height of the barrel
constexpr double kTopSlab = 0.15;
constexpr double kBottomSlab = 0.15;
constexpr double kCapOverhang = 0.08;  // cap stone beyond the wall face
constexpr double kWall = 0.5;          // head wall thickness

constexpr double kScale = 56;     // logical units per metre
constexpr double kOriginX = 430;  // the centre line
constexpr double kOriginY = 272;  // the culvert bottom at the centre line

QPointF P(double x, double y) { return {kOriginX + kScale * x, kOriginY - kScale * y}; }

double Bottom(double x) { return -kI0 * x; }

// Where the lower slope tier comes down onto the top of the cap stone; `side` is −1 upstream and
// +1 downstream. The cap stone's outer edge (the portal) lies a further a out.
double SlopeMeetsCapStone(double side) {
  const double changeX = side * (kBS + kUpperM * kStep);
  const double changeY = kH - kStep;
  double x = changeX;
  for (int i = 0; i < 50; ++i) {
    const double portalX = x + side * kCapA;
    const double capTop = Bottom(portalX) + kPortal + kCapT;
    x = changeX + side * kLowerM * (changeY - capTop);
  }
  return x;
}

struct Portal {
  double side;       // −1 upstream, +1 downstream
  double slopeX;     // the slope line meets the cap stone here
  double faceX;      // outer edge of the cap stone: the end of LS or LX
  double base;       // culvert bottom at the portal
  double capBottom;  // top of the portal structure (hs, hx)
  double capTop;
  double innerX;  // inner face of the head wall and the cap stone
  double wallX;   // outer face of the head wall
};

Portal MakePortal(double side) {
  Portal p{};
  p.side = side;
  p.slopeX = SlopeMeetsCapStone(side);
  p.faceX = p.slopeX + side * kCapA;
  p.base = Bottom(p.faceX);
  p.capBottom = p.base + kPortal;
  p.capTop = p.capBottom + kCapT;
  p.wallX = p.faceX - side * kCapOverhang;
  p.innerX = p.wallX - side * kWall;
  return p;
}

double BarrelTop(double x) { return Bottom(x) + kClear + kTopSlab; }

// Extension lines thinner than the dimension lines: many of them run close together here.
void ExtensionLine(QPainter& painter, QPointF from, QPointF to) {
  figure::DrawExtension(painter, from, to, 0.6);
}

// The symbol goes where the caller puts it: DrawDimension puts it on the upper or left side,
// which would cross the drawing on the downstream side.
void Dimension(QPainter& painter, QPointF a, QPointF b, const QString& symbol, QPointF labelAt) {
  figure::DrawDimension(painter, a, b, QString());
  figure::DrawDimensionSymbol(painter, labelAt, symbol);
}

// A dimension too short for arrow heads between its ends: the arrows come in from outside.
void ShortDimension(QPainter& painter, QPointF a, QPointF b, const QString& symbol,
                    QPointF labelAt) {
  painter.save();
  figure::UseDimensionPen(painter);
  const QPointF along = (b - a) / std::hypot(b.x() - a.x(), b.y() - a.y());
  painter.drawLine(a, b);
  figure::DrawArrow(painter, a - along * 14, a);
  figure::DrawArrow(painter, b + along * 14, b);
  painter.restore();
  figure::DrawDimensionSymbol(painter, labelAt, symbol);
}

void DrawPortalStructure(QPainter& painter, const Portal& p) {
  // Head wall from the barrel's top slab up to the top of the portal structure.
  const QPolygonF wall({P(p.wallX, BarrelTop(p.wallX)), P(p.wallX, p.capBottom),
                        P(p.innerX, p.capBottom), P(p.innerX, BarrelTop(p.innerX))});
  figure::DrawBody(painter, wall, Qt::DiagCrossPattern);
  // Cap stone on top of it.
  const QPolygonF cap({P(p.faceX, p.capBottom), P(p.faceX, p.capTop), P(p.innerX, p.capTop),
                       P(p.innerX, p.capBottom)});
  painter.save();
  figure::UseOutlinePen(painter, 1.6);
  painter.setBrush(QColor(205, 205, 212));
  painter.drawPolygon(cap);
  painter.restore();
}

void DrawPortalDimensions(QPainter& painter, const Portal& p, const QString& height,
                          const QString& fill) {
  const double side = p.side;
  const double column = p.faceX + side * 0.45;  // the chain hs / t / hfs beside the portal
  const double label = column + side * 0.3;
  ExtensionLine(painter, P(p.faceX + side * 0.05, p.base), P(column + side * 0.1, p.base));
  ExtensionLine(painter, P(p.faceX + side * 0.05, p.capBottom),
                P(column + side * 0.1, p.capBottom));
  ExtensionLine(painter, P(p.faceX + side * 0.05, p.capTop), P(column + side * 0.1, p.capTop));
  ExtensionLine(painter, P(side * (kBS + 0.1), kH), P(column + side * 0.1, kH));
  Dimension(painter, P(column, p.base), P(column, p.capBottom), height,
            P(label, (p.base + p.capBottom) / 2));
  ShortDimension(painter, P(column, p.capBottom), P(column, p.capTop), QStringLiteral("t"),
                 P(label, (p.capBottom + p.capTop) / 2));
  Dimension(painter, P(column, p.capTop), P(column, kH), fill, P(label, (p.capTop + kH) / 2));

  // a: from the portal to where the slope comes down on the cap stone, just above the stone.
  const double aLevel = p.capTop + 0.3;
  ExtensionLine(painter, P(p.faceX, p.capTop + 0.03), P(p.faceX, aLevel + 0.1));
  ExtensionLine(painter, P(p.slopeX, p.capTop + 0.03), P(p.slopeX, aLevel + 0.1));
  ShortDimension(painter, P(p.faceX, aLevel), P(p.slopeX, aLevel), QStringLiteral("a"),
                 P((p.faceX + p.slopeX) / 2 + side * 0.02, aLevel + 0.26));
}

}  // namespace

CulvertLengthFigure::CulvertLengthFigure(QWidget* parent) : FigureCanvas(parent) {}

QSizeF CulvertLengthFigure::logicalSize() const { return {900, 360}; }

void CulvertLengthFigure::drawFigure(QPainter& painter) const {
  const Portal up = MakePortal(-1);
  const Portal down = MakePortal(+1);
  const double changeY = kH - kStep;
  const double upChangeX = -(kBS + kUpperM * kStep);
  const double downChangeX = kBX + kUpperM * kStep;

  // Embankment fill: road crown, the two slope tiers on each side, down onto the cap stones and
  // the head walls, resting on the barrel.
  const QPolygonF fill({P(-kBS, kH), P(kBX, kH), P(downChangeX, changeY),
                        P(down.slopeX, down.capTop), P(down.innerX, down.capTop),
                        P(down.innerX, BarrelTop(down.innerX)), P(up.innerX, BarrelTop(up.innerX)),
                        P(up.innerX, up.capTop), P(up.slopeX, up.capTop), P(upChangeX, changeY)});
  figure::DrawBody(painter, fill, Qt::BDiagPattern);

  // Barrel: top and bottom slab in section, the waterway between them.
  const double barrelLeft = up.wallX;
  const double barrelRight = down.wallX;
  const QPolygonF barrel(
      {P(barrelLeft, Bottom(barrelLeft) - kBottomSlab), P(barrelLeft, BarrelTop(barrelLeft)),
       P(barrelRight, BarrelTop(barrelRight)), P(barrelRight, Bottom(barrelRight) - kBottomSlab)});
  figure::DrawBody(painter, barrel, Qt::DiagCrossPattern);
  const QPolygonF waterway(
      {P(barrelLeft, Bottom(barrelLeft)), P(barrelLeft, Bottom(barrelLeft) + kClear),
       P(barrelRight, Bottom(barrelRight) + kClear), P(barrelRight, Bottom(barrelRight))});
  painter.save();
  figure::UseOutlinePen(painter, 1.4);
  painter.setBrush(Qt::white);
  painter.drawPolygon(waterway);
  painter.restore();

  // The slope lines carried on past the cap stones (where the cap stone's outer edge would lie on
  // the slope line).
  painter.save();
  figure::UseThinPen(painter);
  painter.setPen(QPen(QColor(120, 120, 120), 0.9, Qt::DashLine));
  for (const Portal* p : {&up, &down}) {
    const double endY = p->capBottom - 0.4;
    const double endX = p->slopeX + p->side * kLowerM * (p->capTop - endY);
    painter.drawLine(P(p->slopeX, p->capTop), P(endX, endY));
  }
  painter.restore();

  DrawPortalStructure(painter, up);
  DrawPortalStructure(painter, down);

  // Road pavement on the crown.
  painter.save();
  figure::UseOutlinePen(painter, 3.5);
  painter.drawLine(P(-kBS, kH), P(kBX, kH));
  painter.restore();

  // Road centre line.
  painter.save();
  figure::UseThinPen(painter);
  painter.drawLine(P(0, kH + 1.15), P(0, Bottom(0) - kBottomSlab - 0.75));
  painter.restore();

  // Widths above the crown: BS and BX meet at the centre line, BK spans both.
  ExtensionLine(painter, P(-kBS, kH + 0.05), P(-kBS, kH + 0.95));
  ExtensionLine(painter, P(kBX, kH + 0.05), P(kBX, kH + 0.95));
  Dimension(painter, P(-kBS, kH + 0.35), P(0, kH + 0.35), QStringLiteral("BS"),
            P(-kBS / 2, kH + 0.58));
  Dimension(painter, P(0, kH + 0.35), P(kBX, kH + 0.35), QStringLiteral("BX"),
            P(kBX / 2, kH + 0.58));
  Dimension(painter, P(-kBS, kH + 0.85), P(kBX, kH + 0.85), QStringLiteral("BK"),
            P(-0.8, kH + 1.08));

  // H at the centre line, from the culvert bottom to the crown.
  const double hColumn = 0.45;
  Dimension(painter, P(hColumn, Bottom(hColumn)), P(hColumn, kH), QStringLiteral("H"),
            P(hColumn + 0.25, (kH + BarrelTop(hColumn)) / 2));

  // The step h: the upper tier, from the road edge down to the change of slope.
  const double stepColumn = upChangeX - 0.3;
  ExtensionLine(painter, P(upChangeX - 0.05, changeY), P(stepColumn - 0.1, changeY));
  Dimension(painter, P(stepColumn, changeY), P(stepColumn, kH), QStringLiteral("h"),
            P(stepColumn - 0.22, (changeY + kH) / 2));

  DrawPortalDimensions(painter, up, QStringLiteral("hs"), QStringLiteral("hfs"));
  DrawPortalDimensions(painter, down, QStringLiteral("hx"), QStringLiteral("hfx"));

  // Slope ratios: each lower tier outside its middle, the upper tier on the side that has room
  // (the step h stands beside the upstream one).
  for (const Portal* p : {&up, &down}) {
    const double changeX = p->side * (kBS + kUpperM * kStep);
    const QPointF middle((changeX + p->slopeX) / 2, (changeY + p->capTop) / 2);
    figure::DrawSymbol(painter, P(middle.x() + p->side * 0.34, middle.y() + 0.48),
                       QStringLiteral("1:m"), 20);
  }
  figure::DrawSymbol(painter, P(downChangeX + 0.25, kH - 0.3), QStringLiteral("1:m"), 20);

  // The culvert gradient: an arrow along the bottom, falling towards the outlet.
  painter.save();
  figure::UseDimensionPen(painter, 1.4);
  const double arrowFrom = 1.6;
  const double arrowTo = 3.6;
  figure::DrawArrow(painter, P(arrowFrom, Bottom(arrowFrom) + 0.25),
                    P(arrowTo, Bottom(arrowTo) + 0.25));
  painter.restore();
  figure::DrawSymbol(painter,
                     P((arrowFrom + arrowTo) / 2, Bottom((arrowFrom + arrowTo) / 2) + 0.58),
                     QStringLiteral("i0"), 20);

  // LS and LX along the axis, from the centre line to the outer edges of the cap stones.
  const double lengthLevel = Bottom(down.faceX) - kBottomSlab - 0.55;
  ExtensionLine(painter, P(up.faceX, up.base - 0.05), P(up.faceX, lengthLevel - 0.1));
  ExtensionLine(painter, P(down.faceX, down.base - 0.05), P(down.faceX, lengthLevel - 0.1));
  Dimension(painter, P(up.faceX, lengthLevel), P(0, lengthLevel), QStringLiteral("LS"),
            P(up.faceX / 2, lengthLevel + 0.24));
  Dimension(painter, P(0, lengthLevel), P(down.faceX, lengthLevel), QStringLiteral("LX"),
            P(down.faceX / 2, lengthLevel + 0.24));

  figure::DrawCaption(painter, P(up.faceX - 0.6, lengthLevel + 0.05), QStringLiteral("上游"), 18);
  figure::DrawCaption(painter, P(down.faceX + 0.6, lengthLevel + 0.05), QStringLiteral("下游"), 18);
}

}  // namespace velmora
