#pragma once
// Small pictograms for the game's icon sheets, drawn with cairo in a 40 x 40
// box (origin top-left). Dark ink on white: the game combines the icons with
// its canvas by bitwise AND, so white stays transparent.
#include <cairo.h>

#include <functional>
#include <string>

namespace picgen {

struct Ink {
  double r, g, b;
};

constexpr Ink kBlack{0.08, 0.08, 0.08};
constexpr Ink kDarkRed{0.62, 0.05, 0.05};
constexpr Ink kRed{0.85, 0.1, 0.1};
constexpr Ink kDarkBlue{0.08, 0.2, 0.6};
constexpr Ink kDarkGreen{0.05, 0.42, 0.12};
constexpr Ink kGrey{0.5, 0.5, 0.5};
constexpr Ink kLightGrey{0.78, 0.78, 0.78};
constexpr Ink kOrange{0.9, 0.45, 0.0};
constexpr Ink kGold{0.85, 0.65, 0.05};
constexpr Ink kPurple{0.45, 0.12, 0.55};
constexpr Ink kBrown{0.45, 0.28, 0.1};
constexpr Ink kTeal{0.0, 0.45, 0.5};
constexpr Ink kWhite{1, 1, 1};

using Picture = std::function<void(cairo_t*)>;

// Draws `picture` shrunk by `s` with its box's top-left at (x, y).
void Place(cairo_t* cr, double x, double y, double s, const Picture& picture);

// Text centred on x with its baseline at y, with a thin white halo.
void Label(cairo_t* cr, const std::string& text, double x, double y, double size, Ink ink = kBlack);

void Factory(cairo_t* cr);
void Gun(cairo_t* cr);
void DoubleGun(cairo_t* cr);
void RayGun(cairo_t* cr);
void Shield(cairo_t* cr, Ink ink = kDarkBlue);
void Wrench(cairo_t* cr);
void Engine(cairo_t* cr);
void Flame(cairo_t* cr);
void Skull(cairo_t* cr, Ink ink = kBlack);
void Bomb(cairo_t* cr);
void Planet(cairo_t* cr, Ink ink = kTeal);
void RingedPlanet(cairo_t* cr);
void Ship(cairo_t* cr, Ink ink = kDarkBlue);
void Star(cairo_t* cr, double cx, double cy, double outer, double inner, int points, Ink fill);
void Clock(cairo_t* cr);
void Hourglass(cairo_t* cr);
void Flag(cairo_t* cr, Ink ink = kDarkRed);
void Crown(cairo_t* cr);
void Canister(cairo_t* cr);
void Virus(cairo_t* cr, Ink ink = kPurple);
void Eye(cairo_t* cr);
void Lightning(cairo_t* cr);
void Portal(cairo_t* cr);
void Crosshair(cairo_t* cr, Ink ink = kRed);
void RedCross(cairo_t* cr);
void Heart(cairo_t* cr);
void Cloud(cairo_t* cr, Ink ink = kGrey);
void CircleArrow(cairo_t* cr);
void Burst(cairo_t* cr, Ink ink = kOrange);
void Trophy(cairo_t* cr);
void XMark(cairo_t* cr);
void Person(cairo_t* cr);
void Magnifier(cairo_t* cr);
void Key(cairo_t* cr);
void Bulb(cairo_t* cr);
void Tombstone(cairo_t* cr);
void Flask(cairo_t* cr);
void Speedometer(cairo_t* cr);
void Chevrons(cairo_t* cr, int count);
void Arrow(cairo_t* cr, double x1, double y1, double x2, double y2, Ink ink = kBlack, double width = 2.5);
void Question(cairo_t* cr);
void Boss(cairo_t* cr);
void Medal(cairo_t* cr);

}  // namespace picgen
