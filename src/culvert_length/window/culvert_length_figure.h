#pragma once

#include "shell/ui/figure_canvas.h"

namespace velmora {

// The figure of the culvert length window (`OLE1`): the longitudinal section of the culvert under
// the embankment, with the symbols of the input fields (BK = BS + BX, the two slope tiers and the
// step h, the cap stones with a and t, H, hs, hx, hfs, hfx, the gradient i0) and the two lengths
// LS and LX that "涵长计算" finds.
class CulvertLengthFigure : public FigureCanvas {
public:
  explicit CulvertLengthFigure(QWidget* parent);

protected:
  QSizeF logicalSize() const override;
  void drawFigure(QPainter& painter) const override;
};

}  // namespace velmora
