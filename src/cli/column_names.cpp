/*
 * Looks up the Chinese name of a calculator's column by scanning a constant table keyed by both
 * calculator and record field name. The same field name can carry different Chinese names under
 * different calculators (skewAngle is 夹角 for CulvertLength but 交角 for WingWall and ConeSlope), so
 * both parts of the key must match. Every returned view points at a string literal and so stays
 * valid for the whole run; a pair missing from the table yields an empty view.
 */
#include "cli/column_names.h"

#include <array>

namespace velmora {
namespace {

// One table row: a calculator, a field name as the column is keyed, and the Chinese label shown
// beside it.
struct ChineseName {
  Calculator calculator;
  std::string_view name;
  std::string_view chinese;
};

using C = Calculator;

// 37 is the exact count of rows below (9 + 5 + 8 + 9 + 6); adding a row means raising it, since
// more initializers than the array size fail to compile.
constexpr std::array<ChineseName, 37> kChineseNames{{
    {C::CulvertLength, "mUpper", "上m"},
    {C::CulvertLength, "mLower", "下m"},
    {C::CulvertLength, "skewAngle", "夹角"},
    {C::CulvertLength, "roadGrade", "路基纵坡"},
    {C::CulvertLength, "upperTierHeight", "上层坡度m时厚度"},
    {C::CulvertLength, "bermWidthUpstream", "左护坡道垂直中线方向总宽度"},
    {C::CulvertLength, "bermWidthDownstream", "右护坡道垂直中线方向总宽度"},
    {C::CulvertLength, "portalAlignment", "洞口与路线"},
    {C::CulvertLength, "capStoneOnSlopeLine", "帽石位于边坡延线上"},

    {C::Widening, "zeroWideningStation", "加宽为0时桩号"},
    {C::Widening, "fullWideningStation", "全加宽时桩号"},
    {C::Widening, "culvertStation", "涵洞桩号"},
    {C::Widening, "fullWideningWidth", "全加宽时宽度"},
    {C::Widening, "wideningWidth", "加宽值"},

    // The window reads the low edge height from the field labelled "HS=" and writes the
    // adjusted values over BS, BX, HS and HX; as columns they need names of their own.
    {C::Superelevation, "wideningWidth", "加宽值"},
    {C::Superelevation, "superelevation", "超高横坡值"},
    {C::Superelevation, "lowEdgeHeight", "低侧高差"},
    {C::Superelevation, "gradientRelation", "涵底纵坡与超高"},
    {C::Superelevation, "newBS", "调整后BS"},
    {C::Superelevation, "newBX", "调整后BX"},
    {C::Superelevation, "newHS", "调整后HS"},
    {C::Superelevation, "newHX", "调整后HX"},

    {C::WingWall, "splayAngle", "八字张角"},
    {C::WingWall, "skewAngle", "交角"},
    {C::WingWall, "flowSpreadAngle", "水流扩散角"},
    {C::WingWall, "wingWallSide", "翼墙"},
    {C::WingWall, "endWallType", "端墙"},
    {C::WingWall, "portalType", "洞口做法"},
    {C::WingWall, "wallBodyVolume", "一个墙身体积"},
    {C::WingWall, "foundationVolume", "一个墙基础体积"},
    {C::WingWall, "topFaceArea", "一个翼墙顶面面积"},

    {C::ConeSlope, "skewAngle", "交角"},
    {C::ConeSlope, "hasGradeChange", "有变坡点"},
    {C::ConeSlope, "fillVolume", "锥坡填土体积"},
    {C::ConeSlope, "pitchingVolume", "锥坡片石护坡体积"},
    {C::ConeSlope, "foundationVolume", "锥坡基础体积"},
    {C::ConeSlope, "surfaceArea", "锥坡表面积"},
}};

}  // namespace

// A linear scan of the 37 rows where the first match wins, so a repeated calculator and name pair
// would shadow any later row.
std::string_view ChineseColumnName(Calculator calculator, std::string_view name) {
  for (const ChineseName& entry : kChineseNames) {
    if (entry.calculator == calculator && entry.name == name) return entry.chinese;
  }
  // An empty view stands for "no Chinese name", as for columns named only by their engineering
  // symbol, such as BS or HS.
  return {};
}

}  // namespace velmora
