#pragma once

#include <QRect>
#include <QSize>

namespace velmora {

// Layouts are designed in twips; at 96 dpi a logical pixel is 15 twips, and Qt scales logical
// pixels on a high-dpi screen.
constexpr int TwipsToPixels(int twips) { return (twips + 7) / 15; }

constexpr QRect Twips(int left, int top, int width, int height) {
  return QRect(TwipsToPixels(left), TwipsToPixels(top), TwipsToPixels(width),
               TwipsToPixels(height));
}

constexpr QSize TwipsSize(int width, int height) {
  return QSize(TwipsToPixels(width), TwipsToPixels(height));
}

}  // namespace velmora
