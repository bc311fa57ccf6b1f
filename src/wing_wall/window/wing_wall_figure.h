#pragma once

#include "shell/ui/figure_canvas.h"

namespace velmora {

// The figure of the wing wall window (`OLE1`): one splayed wing wall in elevation, in
// cross-section and in plan, with the symbols of the input fields.
class WingWallFigure : public FigureCanvas {
public:
  explicit WingWallFigure(QWidget* parent);

protected:
  QSizeF logicalSize() const override;
  void drawFigure(QPainter& painter) const override;
};

}  // namespace velmora
