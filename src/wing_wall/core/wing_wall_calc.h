#pragma once

// WingWallCalc: wall body volume, foundation volume and top face area of one splayed wing wall
// at a culvert portal. Pure; run by "计算" of the wing wall window and by the batch tool.

#include <array>
#include <string_view>

#include "numeric/input_field.h"

namespace velmora {

class Derivation;

enum class WingWallSide { Forward = 0, Reverse = 1 };
enum class EndWallType { None = 0, Stepped = 1, Sloped = 2 };
enum class PortalType { None = 0, Square = 1, Skewed = 2 };
enum class MissingChoice { None, EndWallType, PortalType };

struct WingWallInputs {
  double a = 0;
  double m0 = 0;
  double H = 0;
  double h = 0;
  double m = 0;
  double splayAngle = 0;
  double e = 0;
  double d = 0;
  double n = 0;
  double i0 = 0;
  double skewAngle = 0;
  double flowSpreadAngle = 0;
  WingWallSide wingWallSide = WingWallSide::Forward;
  EndWallType endWallType = EndWallType::None;
  PortalType portalType = PortalType::None;
};

// The numbers are computed also when a choice is missing; the window shows them, then the message.
struct WingWallResults {
  double wallBodyVolume = 0;
  double foundationVolume = 0;
  double topFaceArea = 0;
  MissingChoice missingChoice = MissingChoice::None;
};

inline constexpr std::string_view kEndWallTypeMessage = "请选择洞口翼墙类型，设计：Tavrel";
inline constexpr std::string_view kPortalTypeChoiceMessage =
    "请选择洞口正做与斜做类型，设计：Tavrel";

// The message for a missing choice, or an empty text when every choice is made.
std::string_view WingWallMessage(MissingChoice missing);

inline constexpr std::array<InputField, 12> kWingWallFields{{
    {"a", "0.4"},
    {"m0", "1.5"},
    {"H", "4"},
    {"h", "0.4"},
    {"m", "1.5"},
    {"splayAngle", "30"},
    {"e", "0.1"},
    {"d", "0.4"},
    {"n", "5"},
    {"i0", "0.03"},
    {"skewAngle", "50"},
    {"flowSpreadAngle", "10"},
}};

// The choices of a freshly opened window: a forward wing wall, a stepped end wall, a square portal.
inline constexpr WingWallSide kDefaultWingWallSide = WingWallSide::Forward;
inline constexpr EndWallType kDefaultEndWallType = EndWallType::Stepped;
inline constexpr PortalType kDefaultPortalType = PortalType::Square;

// With a Derivation, records the angles, the crossing and side, A, K, E1, φ, E2, V, F, T and
// the corrections in the order computed.
WingWallResults WingWallCalc(const WingWallInputs& in);
WingWallResults WingWallCalc(const WingWallInputs& in, Derivation& derivation);

// Reads all twelve numeric inputs in the window's order; the choices come from the caller.
template <typename ReadField>
WingWallInputs ReadWingWallInputs(ReadField&& read, WingWallSide side, EndWallType endWall,
                                  PortalType portal) {
  WingWallInputs in;
  in.a = read("a");
  in.m0 = read("m0");
  in.H = read("H");
  in.h = read("h");
  in.m = read("m");
  in.splayAngle = read("splayAngle");
  in.e = read("e");
  in.d = read("d");
  in.n = read("n");
  in.i0 = read("i0");
  in.skewAngle = read("skewAngle");
  in.flowSpreadAngle = read("flowSpreadAngle");
  in.wingWallSide = side;
  in.endWallType = endWall;
  in.portalType = portal;
  return in;
}

}  // namespace velmora
