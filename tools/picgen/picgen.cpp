// Draws the game's three icon sheets:
//   menu.bmp    - 10 x 8 cells of 40 x 40, the icon of upgrade kind k in cell k
//   menuAch.bmp - one 40 x 40 icon per counter kind k in pixel rows 40 k
//   AchV.bmp    - one 40 x 40 icon per achievement row r in pixel rows 40 r
// and, with --icons DIR, the game's desktop icon as DIR/hicolor/NxN/apps/zemtar.png.
// Usage: picgen OUTPUT_DIR [--png] [--icons DIR]
//   (--png also writes PNG copies of the sheets to look at)
#include <cairo.h>

#include <array>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "Pictograms.h"
#include "platform/canvas/Canvas.h"

using namespace picgen;

namespace {

// Side of a sheet cell in pixels. It equals the box the pictograms are drawn in, so a picture goes
// into its cell without scaling.
constexpr int kCell = 40;
constexpr double kPi = 3.14159265358979323846;

// ------------------------------------------------------------- compositions

Picture Scaled(double x, double y, double s, Picture p) {
  // The closure captures by value and so holds its own copy of the picture, which may then be
  // drawn long after this call has returned. Composed pictures are built first and only run when
  // DrawCell calls them.
  return [=](cairo_t* cr) { Place(cr, x, y, s, p); };
}

// Draws b over a in the same context. A line cap or dash that a leaves set also applies to b,
// unless a was wrapped by Scaled, whose restore drops it. Both arguments must hold a function:
// calling an empty std::function throws.
Picture Both(Picture a, Picture b) {
  return [=](cairo_t* cr) {
    a(cr);
    b(cr);
  };
}

// Nests the two-picture form, so the drawing order is a, b, c, with c on top.
Picture Both(Picture a, Picture b, Picture c) { return Both(Both(a, b), c); }

// The text is copied into the closure, so a temporary string may be passed. Label adds a white
// halo, which keeps the text readable on top of a picture.
Picture Text(const std::string& text, double x, double y, double size, Ink ink = kBlack) {
  return [=](cairo_t* cr) { Label(cr, text, x, y, size, ink); };
}

void SpeedLines(cairo_t* cr, double x, double y, double length) {
  for (int i = 0; i < 3; ++i) {
    cairo_move_to(cr, x, y + 6 * i);
    // Only the middle line is shortened, by 3: a length of 12 gives lines of 12, 9 and 12.
    cairo_line_to(cr, x + length - 3 * (i % 2), y + 6 * i);
  }
  cairo_set_source_rgb(cr, 0.1, 0.1, 0.1);
  cairo_set_line_width(cr, 2);
  cairo_stroke(cr);
}

void Waves(cairo_t* cr) {
  for (int i = 0; i < 3; ++i) {
    const double y = 25 + 6 * i;
    cairo_move_to(cr, 1, y);
    // Each pass adds one full wave 10 units long, a crest and then a trough, and ends where the
    // next one begins. The fourth ends at x 41, one unit outside the box, where the cell's clip
    // cuts it off.
    for (int k = 0; k < 4; ++k) {
      const double x = 1 + 10 * k;
      cairo_curve_to(cr, x + 2.5, y - 4, x + 5, y - 4, x + 5, y);
      cairo_curve_to(cr, x + 5, y + 4, x + 7.5, y + 4, x + 10, y);
    }
  }
  cairo_set_source_rgb(cr, kDarkBlue.r, kDarkBlue.g, kDarkBlue.b);
  cairo_set_line_width(cr, 2);
  cairo_stroke(cr);
}

void LatinCross(cairo_t* cr) {
  cairo_rectangle(cr, 16, 3, 8, 34);
  cairo_rectangle(cr, 7, 11, 26, 8);
  cairo_set_source_rgb(cr, kGold.r, kGold.g, kGold.b);
  cairo_fill_preserve(cr);
  cairo_set_source_rgb(cr, 0.1, 0.1, 0.1);
  cairo_set_line_width(cr, 1.6);
  cairo_stroke(cr);
  // Filling the upright once more paints out the edges of the crossbar that run across it,
  // together with the inner half of the upright's own outline.
  cairo_rectangle(cr, 16, 3, 8, 34);
  cairo_set_source_rgb(cr, kGold.r, kGold.g, kGold.b);
  cairo_fill(cr);
}

void Sparkles(cairo_t* cr) {
  Star(cr, 8, 8, 7, 2, 4, kGold);
  Star(cr, 33, 10, 5, 1.6, 4, kGold);
  Star(cr, 32, 32, 6, 2, 4, kGold);
}

void Dome(cairo_t* cr) {
  cairo_new_path(cr);
  cairo_arc(cr, 20, 24, 17, kPi, 2 * kPi);
  cairo_set_source_rgb(cr, kDarkBlue.r, kDarkBlue.g, kDarkBlue.b);
  cairo_set_line_width(cr, 3);
  cairo_stroke(cr);
  cairo_new_path(cr);
  // The inner arc is trimmed by 0.3 radians at both ends and reuses the blue set above. Neither
  // arc is filled, so a planet drawn before the dome stays visible.
  cairo_arc(cr, 20, 24, 13, kPi + 0.3, 2 * kPi - 0.3);
  cairo_set_line_width(cr, 1.2);
  cairo_stroke(cr);
}

// Victory conditions share a small flag in the top-left corner.
Picture Victory(Picture subject) { return Both(Scaled(13, 13, 0.68, subject), Scaled(0, 0, 0.5, [](cairo_t* cr) { Flag(cr); })); }

const Picture kFactory = [](cairo_t* cr) { Factory(cr); };
// The lambda is needed because Ship takes an ink with a default value: a std::function that is
// called with only a context cannot supply defaults for a function it holds directly.
const Picture kShip = [](cairo_t* cr) { Ship(cr); };
const Picture kEnemyShip = [](cairo_t* cr) { Ship(cr, kDarkRed); };
const Picture kPlanet = [](cairo_t* cr) { Planet(cr); };
const Picture kGun = [](cairo_t* cr) { Gun(cr); };
const Picture kX = [](cairo_t* cr) { XMark(cr); };
const Picture kBomb = [](cairo_t* cr) { Bomb(cr); };
const Picture kBoss = [](cairo_t* cr) { Boss(cr); };
const Picture kVirus = [](cairo_t* cr) { Virus(cr); };
const Picture kCrown = [](cairo_t* cr) { Crown(cr); };
const Picture kWrench = [](cairo_t* cr) { Wrench(cr); };
const Picture kClock = [](cairo_t* cr) { Clock(cr); };
const Picture kEye = [](cairo_t* cr) { Eye(cr); };
const Picture kSkull = [](cairo_t* cr) { Skull(cr, kDarkGreen); };

// A ship with a red cross beside it: ships shot down.
Picture Shot(Picture ship) { return Both(Scaled(0, 0, 0.85, ship), Scaled(19, 19, 0.52, kX)); }

// The number stands over the left part of the roof, centred on x 11 with its baseline at y 14.
Picture FactoryNumber(const std::string& n) { return Both(kFactory, Text(n, 11, 14, 14, kDarkRed)); }

// Three arrows meet at the tail of one ship, which is placed last and covers x 14 to about 39.
const Picture kMerge = [](cairo_t* cr) {
  Arrow(cr, 2, 3, 15, 14);
  Arrow(cr, 2, 37, 15, 26);
  Arrow(cr, 1, 20, 13, 20);
  Place(cr, 14, 8, 0.62, kShip);
};

// This and other pictures built with Both copy their parts while the program starts up, so the
// constants they use must be defined above them in this file.
const Picture kPlanetCapture = Both(Scaled(0, 10, 0.75, kPlanet), Scaled(17, 0, 0.6, [](cairo_t* cr) { Flag(cr); }));

const Picture kStarWeapon = [](cairo_t* cr) {
  Place(cr, 0, 14, 0.65, kPlanet);
  // The line starts on the planet and ends under the star, which is drawn last and hides its end.
  cairo_move_to(cr, 16, 20);
  cairo_line_to(cr, 30, 8);
  cairo_set_source_rgb(cr, kRed.r, kRed.g, kRed.b);
  cairo_set_line_width(cr, 3);
  cairo_stroke(cr);
  Star(cr, 31, 8, 9, 3.5, 5, kGold);
};

const Picture kCleanPlanet = Both(Scaled(4, 8, 0.8, kPlanet), [](cairo_t* cr) { Sparkles(cr); });

Picture ShipWithPlus(const std::string& amount, int stars) {
  return [=](cairo_t* cr) {
    Place(cr, 6, -2, 0.7, kShip);
    for (int i = 0; i < stars; ++i) Star(cr, 6 + 11 * i, 6, 6, 2.4, 5, kGold);
    // The test counts characters including the sign: "+50" has three and gets size 14, "+100" has
    // four and gets size 12. The stars stand at x 6, 17 and so on, 11 apart.
    Label(cr, amount, 20, 37, amount.size() > 3 ? 12 : 14, kDarkGreen);
  };
}

// Shrinking the base to 0.8 frees the lower right edge of the box for the sign.
Picture Sum(Picture base) { return Both(Scaled(0, 0, 0.8, base), Text("Σ", 32, 38, 15, kDarkRed)); }

Picture Unknown() {
  return [](cairo_t* cr) { Question(cr); };
}

// ----------------------------------------------------------- the upgrades

std::array<Picture, 77> UpgradeIcons() {
  // The index is the upgrade kind and decides the cell in the sheet. Entry 0 stays empty; kinds 1
  // to 76 are set below. A new kind needs a larger array here, and the menu sheet has room for
  // kinds up to 79.
  std::array<Picture, 77> icon{};
  icon[1] = [](cairo_t* cr) { Crosshair(cr); };
  icon[2] = kPlanetCapture;
  icon[3] = Both(Scaled(0, 12, 0.7, kPlanet), Scaled(12, 0, 0.7, kWrench));
  icon[4] = FactoryNumber("1");
  icon[5] = Both(kGun, Text("1", 9, 15, 15, kDarkRed));
  icon[6] = Both(kGun, Text("2", 9, 15, 15, kDarkRed));
  icon[7] = [](cairo_t* cr) { Engine(cr); };
  icon[8] = [](cairo_t* cr) {
    Place(cr, 8, 0, 0.6, [](cairo_t* c) { Trophy(c); });
    // Three planets 13 apart at scale 0.38, each in a box about 15 wide; the first starts at -1
    // because the planet does not fill its box.
    for (int i = 0; i < 3; ++i) Place(cr, 13 * i - 1, 25, 0.38, kPlanet);
  };
  icon[9] = [](cairo_t* cr) {
    Place(cr, 12, 0, 0.55, kShip);
    Place(cr, 12, 18, 0.55, kShip);
    SpeedLines(cr, 0, 14, 12);
  };
  icon[10] = [](cairo_t* cr) {
    Place(cr, 8, 4, 0.8, kShip);
    SpeedLines(cr, 0, 14, 10);
  };
  icon[11] = [](cairo_t* cr) {
    Shield(cr);
    Place(cr, 9, 6, 0.35, kEnemyShip);
    Place(cr, 17, 16, 0.35, kEnemyShip);
  };
  icon[12] = [](cairo_t* cr) {
    Shield(cr);
    Place(cr, 11, 10, 0.45, kEnemyShip);
  };
  icon[13] = FactoryNumber("2");
  icon[14] = FactoryNumber("3");
  icon[15] = Both(Scaled(8, 14, 0.65, kPlanet), Scaled(5, -1, 0.75, kEye));
  icon[16] = Both(kMerge, Text("10", 29, 38, 11, kDarkRed));
  icon[17] = kClock;
  icon[18] = Both([](cairo_t* cr) { Waves(cr); }, Scaled(8, 0, 0.6, kEnemyShip));
  icon[19] = [](cairo_t* cr) {
    Place(cr, 0, 16, 0.6, kPlanet);
    Arrow(cr, 16, 22, 27, 13, kDarkGreen, 3);
    Place(cr, 20, 0, 0.5, kShip);
  };
  icon[20] = [](cairo_t* cr) {
    Star(cr, 20, 21, 19, 8, 5, kGold);
    Place(cr, 10, 11, 0.5, kShip);
  };
  icon[21] = kCrown;
  // The plus is inside the picture that Victory shrinks, so its size of 20 comes out as 13.6, and
  // its place moves to about (35, 39).
  icon[22] = Victory(Both(kShip, Text("+", 32, 38, 20, kDarkGreen)));
  icon[23] = Victory(Shot(kShip));
  icon[24] = Victory(Both(kEnemyShip, Text("+", 32, 38, 20, kDarkGreen)));
  icon[25] = Victory(Shot(kEnemyShip));
  icon[26] = [](cairo_t* cr) { Hourglass(cr); };
  icon[27] = Both([](cairo_t* cr) { Burst(cr, kRed); }, Scaled(10, 10, 0.5, [](cairo_t* cr) { Skull(cr); }));
  icon[28] = kSkull;
  icon[29] = Both([](cairo_t* cr) { Canister(cr); }, Text("1", 19, 34, 15));
  icon[30] = Both([](cairo_t* cr) { Canister(cr); }, Text("2", 19, 34, 15));
  icon[31] = Both([](cairo_t* cr) { Canister(cr); }, Text("3", 19, 34, 15));
  icon[32] = [](cairo_t* cr) { Speedometer(cr); };
  icon[33] = Victory(kEye);
  icon[34] = [](cairo_t* cr) {
    Label(cr, "MAX", 20, 11, 11, kDarkRed);
    cairo_rectangle(cr, 2, 14, 36, 4);
    cairo_set_source_rgb(cr, kDarkRed.r, kDarkRed.g, kDarkRed.b);
    cairo_fill(cr);
    Place(cr, 0, 20, 0.45, kShip);
    Place(cr, 13, 20, 0.45, kShip);
    Place(cr, 26, 20, 0.45, kShip);
  };
  icon[35] = Victory(kPlanet);
  icon[36] = [](cairo_t* cr) {
    RedCross(cr);
    Label(cr, "ALL", 20, 38, 10);
  };
  icon[37] = Both([](cairo_t* cr) { CircleArrow(cr); }, Scaled(12, 11, 0.45, [](cairo_t* cr) { Flag(cr); }));
  icon[38] = [](cairo_t* cr) {
    // This triangle is drawn directly, with the same fill-then-stroke order as the outlined
    // pictograms; the eye goes on top.
    cairo_move_to(cr, 20, 2);
    cairo_line_to(cr, 38, 36);
    cairo_line_to(cr, 2, 36);
    cairo_close_path(cr);
    cairo_set_source_rgb(cr, kGold.r, kGold.g, kGold.b);
    cairo_fill_preserve(cr);
    cairo_set_source_rgb(cr, 0.1, 0.1, 0.1);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    Place(cr, 10, 13, 0.5, kEye);
  };
  icon[39] = Both(Scaled(0, -4, 0.9, [](cairo_t* cr) { Cloud(cr); }), Scaled(12, 14, 0.65, [](cairo_t* cr) { Lightning(cr); }));
  icon[40] = [](cairo_t* cr) {
    Arrow(cr, 4, 8, 34, 32, kDarkRed, 3);
    Arrow(cr, 4, 32, 34, 8, kDarkRed, 3);
    Place(cr, 1, 13, 0.35, kEnemyShip);
  };
  icon[41] = [](cairo_t* cr) { RayGun(cr); };
  icon[42] = [](cairo_t* cr) {
    Place(cr, 0, 10, 0.75, kGun);
    for (int i = 0; i < 3; ++i) {
      cairo_new_sub_path(cr);
      // The shots rise 2.4 for every 3.5 to the right, which matches the barrel's tilt of 0.6
      // radians (the tangent is about 0.68). If the angle in Gun changes, these centres have to
      // follow.
      cairo_arc(cr, 29.5 + 3.5 * i, 15 - 2.4 * i, 1.8, 0, 2 * kPi);
    }
    cairo_set_source_rgb(cr, kRed.r, kRed.g, kRed.b);
    cairo_fill(cr);
  };
  icon[43] = Both(kFactory, kX);
  icon[44] = [](cairo_t* cr) { DoubleGun(cr); };
  icon[45] = Both([](cairo_t* cr) { Flask(cr); }, Scaled(20, 0, 0.45, kVirus));
  icon[46] = Both(Scaled(0, 12, 0.7, kShip), Scaled(19, 0, 0.5, kVirus));
  // Ship, viruses and text are stacked in one closure; Place restores the context each time, so
  // the text is still positioned in the full box.
  icon[47] = [](cairo_t* cr) {
    Ship(cr, kDarkGreen);
    Place(cr, 13, 9, 0.25, kVirus);
    Place(cr, 22, 15, 0.22, kVirus);
    Label(cr, "!", 34, 12, 13, kRed);
  };
  icon[48] = Both(Scaled(3, 0, 0.9, kBomb), Text("ALL", 20, 39, 10, kDarkRed));
  icon[49] = Both(Scaled(0, 0, 0.8, kBomb), Scaled(21, 17, 0.5, [](cairo_t* cr) { Shield(cr, kDarkGreen); }),
                  Text("ALL", 14, 39, 9, kDarkRed));
  icon[50] = Both([](cairo_t* cr) { Burst(cr); }, Scaled(8, 8, 0.6, kShip));
  icon[51] = Both(Scaled(0, 0, 0.75, [](cairo_t* cr) { Burst(cr); }), Scaled(4, 4, 0.45, kShip),
                  Scaled(21, 19, 0.5, [](cairo_t* cr) { Shield(cr, kDarkGreen); }));
  icon[52] = Both(Scaled(0, 12, 0.7, kPlanet), Scaled(18, 0, 0.6, [](cairo_t* cr) { Flame(cr); }));
  icon[53] = Both(Scaled(0, 12, 0.7, kPlanet), Scaled(14, 0, 0.65, [](cairo_t* cr) { Cloud(cr, kDarkGreen); }));
  icon[54] = Both(Scaled(0, 12, 0.7, kPlanet), Scaled(17, 0, 0.55, kBomb), [](cairo_t* cr) {
    Star(cr, 7, 7, 6, 2, 4, kGold);
    Star(cr, 34, 33, 6, 2, 4, kGold);
  });
  icon[55] = Both(kShip, Text("50", 27, 38, 12, kDarkRed));
  icon[56] = Victory(kMerge);
  icon[57] = Both(Scaled(0, 14, 0.65, kPlanet), Scaled(14, 0, 0.65, kGun));
  icon[58] = Both(Scaled(0, 14, 0.65, kPlanet), Scaled(14, 0, 0.65, [](cairo_t* cr) { DoubleGun(cr); }),
                  Text("2", 8, 12, 14, kDarkRed));
  icon[59] = kStarWeapon;
  icon[60] = Both(Scaled(8, 12, 0.6, kPlanet), [](cairo_t* cr) { Dome(cr); });
  icon[61] = [](cairo_t* cr) {
    Portal(cr);
    Arrow(cr, 0, 2, 17, 17, kDarkGreen, 3);
  };
  icon[62] = [](cairo_t* cr) {
    Portal(cr);
    Arrow(cr, 20, 20, 39, 38, kDarkRed, 3);
  };
  icon[63] = ShipWithPlus("+50", 0);
  icon[64] = ShipWithPlus("+100", 0);
  icon[65] = ShipWithPlus("+50", 1);
  icon[66] = ShipWithPlus("+50", 2);
  icon[67] = Both(Scaled(8, 8, 0.8, kFactory), Scaled(0, 0, 0.55, [](cairo_t* cr) { Lightning(cr); }));
  // Copies the entry set just above, so kind 67 must be assigned first; an empty entry copied here
  // would throw when drawn.
  icon[68] = Both(icon[67], Text("2", 33, 14, 14, kDarkRed));
  icon[69] = Both([](cairo_t* cr) { LatinCross(cr); }, Text("+", 32, 38, 18, kDarkGreen));
  icon[70] = Both(Scaled(0, 10, 0.75, kShip), Scaled(22, 0, 0.45, [](cairo_t* cr) { LatinCross(cr); }));
  icon[71] = kBoss;
  icon[72] = [](cairo_t* cr) {
    Place(cr, 0, 0, 0.5, [](cairo_t* c) { Crosshair(c); });
    Place(cr, 20, 0, 0.5, [](cairo_t* c) { Crosshair(c); });
    Place(cr, 10, 19, 0.5, [](cairo_t* c) { Crosshair(c); });
  };
  icon[73] = Both([](cairo_t* cr) { Tombstone(cr); }, Scaled(13, 21, 0.35, kShip));
  icon[74] = Both(Scaled(0, 0, 0.75, kBoss), Scaled(20, 19, 0.5, [](cairo_t* cr) { Heart(cr); }));
  icon[75] = [](cairo_t* cr) {
    Place(cr, 0, 24, 0.38, kPlanet);
    Place(cr, 25, 24, 0.38, kPlanet);
    Arrow(cr, 14, 31, 27, 31, kBlack, 2);
    Place(cr, 9, 0, 0.55, kBoss);
  };
  icon[76] = [](cairo_t* cr) {
    Place(cr, 4, 0, 0.75, kBoss);
    Place(cr, 0, 27, 0.3, kShip);
    Place(cr, 14, 29, 0.3, kShip);
    Place(cr, 28, 27, 0.3, kShip);
  };
  return icon;
}

// ------------------------------------------------------ the counter kinds

std::array<Picture, 61> CounterIcons() {
  std::array<Picture, 61> icon{};
  // Kinds without a picture of their own, such as 18 to 25, keep this question mark, so a gap
  // shows up in the sheet instead of being blank.
  for (auto& p : icon) p = Unknown();
  // A function that draws nothing, unlike an empty Picture: it can be called, and it leaves the
  // row of kind 0 without a question mark.
  icon[0] = [](cairo_t*) {};
  icon[1] = [](cairo_t* cr) { Trophy(cr); };
  icon[2] = Both(Scaled(3, 0, 0.85, [](cairo_t* cr) { Medal(cr); }), Text("MAX", 20, 39, 9, kDarkRed));
  icon[3] = kFactory;
  icon[4] = Shot(kShip);
  icon[5] = [](cairo_t* cr) { Medal(cr); };
  icon[6] = kEnemyShip;
  icon[7] = Shot(kEnemyShip);
  icon[8] = [](cairo_t* cr) { Key(cr); };
  icon[9] = Both(Scaled(4, 0, 0.8, kShip), Text("MIN", 20, 39, 10, kDarkRed));
  icon[10] = Both(Scaled(4, 0, 0.8, kX), Text("MIN", 20, 39, 10, kDarkRed));
  icon[11] = kClock;
  icon[12] = [](cairo_t* cr) { Hourglass(cr); };
  icon[13] = kEye;
  icon[14] = kPlanetCapture;
  icon[15] = kMerge;
  icon[16] = Both(kGun, Text("MAX", 12, 12, 9, kDarkRed));
  icon[17] = kBoss;
  icon[26] = [](cairo_t* cr) {
    Label(cr, "X", 5, 25, 12);
    Label(cr, "X", 35, 25, 12);
    cairo_move_to(cr, 10, 20.5);
    cairo_line_to(cr, 30, 20.5);
    cairo_set_source_rgb(cr, 0.1, 0.1, 0.1);
    cairo_set_line_width(cr, 2);
    // A single dash value means 3 on and 3 off. The temporary array lives until the call is over,
    // and cairo keeps its own copy of the pattern.
    cairo_set_dash(cr, std::array<double, 1>{3}.data(), 1, 0);
    cairo_stroke(cr);
    // Turns dashes off again, so that a picture drawn later in the same context gets solid lines.
    cairo_set_dash(cr, nullptr, 0, 0);
  };
  icon[30] = kSkull;
  icon[31] = kPlanetCapture;
  icon[32] = kWrench;
  icon[33] = kCleanPlanet;
  icon[34] = kBoss;
  icon[35] = kCrown;
  icon[36] = kStarWeapon;
  // Sum copies its argument at this point, so the entries used here (3, 4, 7 and 16) must already
  // be set; any earlier they would still be the question mark.
  icon[45] = Sum(icon[3]);
  icon[46] = Sum(icon[7]);
  icon[47] = Sum(kClock);
  icon[48] = Sum(kEye);
  icon[50] = Sum(kMerge);
  icon[51] = Sum(icon[16]);
  icon[53] = Sum(kSkull);
  icon[54] = Sum(kPlanetCapture);
  icon[55] = Sum(kWrench);
  icon[56] = Sum(kCleanPlanet);
  icon[57] = Sum(kBoss);
  icon[58] = Sum(kCrown);
  icon[60] = Sum(icon[4]);
  return icon;
}

// ------------------------------------------------------- the achievements

// The viewer shows these icons at half size, so each is a medal: a ring in
// the colour of its tier around a white disc with a bold subject, and no
// small numbers (the title and text say how many).
enum class Tier { Bronze, Silver, Gold, Purple, Diamond, Single };

Ink TierInk(Tier tier) {
  switch (tier) {
    case Tier::Bronze: return {0.63, 0.32, 0.12};
    case Tier::Silver: return {0.75, 0.77, 0.8};
    case Tier::Gold: return {0.94, 0.75, 0.0};
    case Tier::Purple: return {0.47, 0.12, 0.63};
    case Tier::Diamond: return {0.16, 0.75, 0.86};
    case Tier::Single: return {0.12, 0.55, 0.24};
  }
  // Reached only if the value is not one of the enumerators, since the switch returns for all six.
  return kGrey;
}

// The tier's colour is looked up when the badge is built and kept in the closure. Drawing goes
// from back to front: the coloured disc with its outline, the white disc, and then the subject.
Picture Badge(Tier tier, Picture subject) {
  const Ink ring = TierInk(tier);
  return [=](cairo_t* cr) {
    cairo_new_path(cr);
    cairo_arc(cr, 20, 20, 18.6, 0, 2 * kPi);
    cairo_set_source_rgb(cr, ring.r, ring.g, ring.b);
    cairo_fill_preserve(cr);
    cairo_set_source_rgb(cr, 0.1, 0.1, 0.1);
    cairo_set_line_width(cr, 1.4);
    cairo_stroke(cr);
    cairo_new_path(cr);
    // Radius 14 inside 18.6 leaves a coloured ring 4.6 wide.
    cairo_arc(cr, 20, 20, 14, 0, 2 * kPi);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_fill(cr);
    cairo_save(cr);
    cairo_arc(cr, 20, 20, 14, 0, 2 * kPi);
    // The subject's box at scale 0.7 runs from 6 to 34, the square around the white disc, so its
    // corners would lie on the ring. The clip cuts them off, and the restore below lifts it again.
    cairo_clip(cr);
    Place(cr, 6, 6, 0.7, subject);
    cairo_restore(cr);
  };
}

// Tiers of a series of achievements with one subject, lowest first.
constexpr std::array<Tier, 5> kSeries{Tier::Bronze, Tier::Silver, Tier::Gold, Tier::Purple, Tier::Diamond};

std::vector<Picture> AchievementIcons() {
  // One row more than there are achievements, as row 0 is left blank. Achievements 0 to 51 are all
  // set below, so no question mark remains.
  std::vector<Picture> row(53, Unknown());
  row[0] = [](cairo_t*) {};
  // Achievement a goes to row a + 1. The index is not checked, so the vector must grow when
  // achievements are added.
  auto set = [&](int a, Tier tier, Picture p) { row[static_cast<std::size_t>(a + 1)] = Badge(tier, std::move(p)); };
  // Achievements first..first + n - 1 share a subject and rise in tier.
  auto series = [&](int first, int n, const Picture& p) {
    // n may be at most 5, the number of tiers in kSeries. For example, series(6, 3, ...) fills
    // rows 7, 8 and 9 with Bronze, Silver and Gold.
    for (int i = 0; i < n; ++i) set(first + i, kSeries[static_cast<std::size_t>(i)], p);
  };
  const Picture kills = Shot(kEnemyShip);
  const Picture magnifier = [](cairo_t* cr) { Magnifier(cr); };
  const Picture trophy = [](cairo_t* cr) { Trophy(cr); };
  const Picture key = [](cairo_t* cr) { Key(cr); };
  const Picture strong = [](cairo_t* cr) { DoubleGun(cr); };
  const Picture medal = [](cairo_t* cr) { Medal(cr); };
  const Picture grave = [](cairo_t* cr) { Tombstone(cr); };
  set(0, Tier::Single, [](cairo_t* cr) { Person(cr); });
  series(1, 4, kills);
  set(5, Tier::Single, [](cairo_t* cr) { Canister(cr); });
  series(6, 3, magnifier);
  set(9, Tier::Gold, kSkull);
  set(10, Tier::Single, kGun);
  series(11, 3, kPlanetCapture);
  // The only series that uses all five tiers.
  series(14, 5, trophy);
  series(19, 4, key);
  set(23, Tier::Gold, [](cairo_t* cr) { Speedometer(cr); });
  set(24, Tier::Gold, [](cairo_t* cr) { Shield(cr); });
  set(25, Tier::Silver, kStarWeapon);
  series(26, 4, kFactory);
  series(30, 3, strong);
  series(33, 3, medal);
  series(36, 2, kMerge);
  set(38, Tier::Gold, kClock);
  set(39, Tier::Single, [](cairo_t* cr) { Bulb(cr); });
  set(40, Tier::Single, Both(Scaled(8, 8, 0.8, kFactory), Scaled(0, 0, 0.55, [](cairo_t* cr) { Lightning(cr); })));
  set(41, Tier::Single, kWrench);
  series(42, 2, kCleanPlanet);
  set(44, Tier::Gold, kVirus);
  set(45, Tier::Gold, kBoss);
  set(46, Tier::Gold, kCrown);
  series(47, 4, grave);
  set(51, Tier::Purple, kStarWeapon);
  return row;
}

// ------------------------------------------------------------------ sheets

void DrawCell(TBitmap& sheet, int column, int row, const Picture& picture) {
  // An empty Picture leaves its cell as it was. This tests only the outermost function, not the
  // parts inside a composed one.
  if (!picture) return;
  // A new context for each cell means that line caps, clips and transforms left by one picture
  // cannot reach the next.
  cairo_t* cr = cairo_create(sheet.Surface());
  // The clip is given in sheet pixels, before the origin moves to the cell. Column 7 of row 4
  // covers x 280 to 320 and y 160 to 200, and strokes that leave the box cannot spill into
  // neighbouring cells.
  cairo_rectangle(cr, column * kCell, row * kCell, kCell, kCell);
  cairo_clip(cr);
  cairo_translate(cr, column * kCell, row * kCell);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  picture(cr);
  cairo_destroy(cr);
  // Completes any pending drawing, so that code reading the bitmap's pixels outside cairo sees the
  // finished cell.
  cairo_surface_flush(sheet.Surface());
}

bool Write(const TBitmap& sheet, const std::filesystem::path& dir, const std::string& name, bool png) {
  const std::filesystem::path path = dir / name;
  // The bitmap is the result that counts: if it cannot be written, the function reports the path
  // and makes no preview.
  if (!sheet.SaveToFile(path.string())) {
    std::fprintf(stderr, "picgen: cannot write %s\n", path.string().c_str());
    return false;
  }
  if (png) {
    // A PNG copy three times larger with the cell grid, for looking at; a
    // one-column sheet is wrapped into rows of ten cells.
    const std::filesystem::path preview = dir / (path.stem().string() + ".png");
    constexpr int kZoom = 3;
    const int cells = (sheet.Width() / kCell) * (sheet.Height() / kCell);
    // Rounds up, so a last row that is only partly filled still gets space: 61 cells give 7 rows,
    // 53 give 6 and 80 give 8.
    const int columns = 10, rows = (cells + columns - 1) / columns;
    cairo_surface_t* big = cairo_image_surface_create(CAIRO_FORMAT_RGB24, columns * kCell * kZoom, rows * kCell * kZoom);
    cairo_t* cr = cairo_create(big);
    // A new RGB24 surface is black, so it is painted white for the places after the last cell.
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_paint(cr);
    cairo_scale(cr, kZoom, kZoom);
    const int sheetColumns = sheet.Width() / kCell;
    for (int i = 0; i < cells; ++i) {
      // Source and target cell differ only when the sheet is not ten columns wide. Cell 12 of a
      // one-column sheet is read at (0, 480) and drawn at (80, 40).
      const int sx = (i % sheetColumns) * kCell, sy = (i / sheetColumns) * kCell;
      const int dx = (i % columns) * kCell, dy = (i / columns) * kCell;
      cairo_save(cr);
      cairo_rectangle(cr, dx, dy, kCell, kCell);
      // cairo_paint below would draw the whole sheet; the clip lets only this cell through.
      cairo_clip(cr);
      // The offset places the sheet's origin so that the source cell falls on the target; for cell
      // 12 above it is (80, -440).
      cairo_set_source_surface(cr, sheet.Surface(), dx - sx, dy - sy);
      // Keeps the enlarged pixels sharp instead of blending them. The filter belongs to the
      // current source, so it must be set again after each cairo_set_source_surface.
      cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_NEAREST);
      cairo_paint(cr);
      cairo_restore(cr);
    }
    cairo_set_source_rgb(cr, 0.7, 0.85, 1.0);
    // One device pixel, since the context is scaled by kZoom. The loops below include the end
    // value to draw the right and bottom borders too.
    cairo_set_line_width(cr, 1.0 / kZoom);
    for (int x = 0; x <= columns * kCell; x += kCell) {
      cairo_move_to(cr, x, 0);
      cairo_line_to(cr, x, rows * kCell);
    }
    for (int y = 0; y <= rows * kCell; y += kCell) {
      cairo_move_to(cr, 0, y);
      cairo_line_to(cr, columns * kCell, y);
    }
    cairo_stroke(cr);
    cairo_destroy(cr);
    cairo_surface_write_to_png(big, preview.string().c_str());
    cairo_surface_destroy(big);
  }
  return true;
}

// The desktop icon: a ringed planet on a pale disc of sky, a ship of the
// player's and one of the enemy's, and two stars; drawn in the 40 x 40 box
// of the pictograms and scaled to `size` pixels, on a transparent ground.
bool WriteIcon(const std::filesystem::path& root, int size) {
  const std::filesystem::path dir = root / "hicolor" / (std::to_string(size) + "x" + std::to_string(size)) / "apps";
  std::error_code ec;
  // With an error_code the call does not throw. If the directory is missing afterwards, the PNG
  // write at the end fails and reports the path.
  std::filesystem::create_directories(dir, ec);
  // An ARGB32 surface starts fully transparent, and everything outside the disc stays that way.
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, size, size);
  cairo_t* cr = cairo_create(surface);
  // The 40.0 forces floating-point division: size 48 gives a scale of 1.2, where integers would
  // give 1.
  cairo_scale(cr, size / 40.0, size / 40.0);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  // The small circle is off centre, up and to the left, which puts the lightest part of the sky
  // there. The outer radius of 20 reaches beyond the disc's 19.2, so the gradient covers all of
  // it.
  cairo_pattern_t* sky = cairo_pattern_create_radial(16, 14, 2, 20, 20, 20);
  cairo_pattern_add_color_stop_rgb(sky, 0, 0.93, 0.96, 1.0);
  cairo_pattern_add_color_stop_rgb(sky, 1, 0.62, 0.74, 0.92);
  cairo_arc(cr, 20, 20, 19.2, 0, 2 * kPi);
  cairo_set_source(cr, sky);
  cairo_fill_preserve(cr);
  // The context holds its own reference to the pattern, so this one can be released here.
  cairo_pattern_destroy(sky);
  cairo_set_source_rgb(cr, kDarkBlue.r, kDarkBlue.g, kDarkBlue.b);
  cairo_set_line_width(cr, 1.2);
  cairo_stroke(cr);
  Place(cr, 7, 9, 0.72, [](cairo_t* c) { RingedPlanet(c); });
  Place(cr, 3, 2, 0.42, kShip);
  cairo_save(cr);
  cairo_translate(cr, 37, 37);
  // Half a turn about (37, 37) makes the enemy face left, and its box extends up and left from
  // that point to about (20, 20). The hull is symmetrical, so it does not look upside down.
  cairo_rotate(cr, kPi);
  Place(cr, 0, 0, 0.42, kEnemyShip);
  cairo_restore(cr);
  Star(cr, 31, 9, 3.6, 1.4, 5, kGold);
  Star(cr, 8, 30, 2.6, 1.0, 5, kGold);
  cairo_destroy(cr);
  const std::filesystem::path path = dir / "zemtar.png";
  // The result is stored so that the surface is released on failure as well.
  const bool ok = cairo_surface_write_to_png(surface, path.string().c_str()) == CAIRO_STATUS_SUCCESS;
  cairo_surface_destroy(surface);
  if (!ok) std::fprintf(stderr, "picgen: cannot write %s\n", path.string().c_str());
  return ok;
}

}  // namespace

// Returns 0 on success, 1 when a file cannot be written and 2 for wrong arguments. All options are
// read before anything is created, so a mistyped one leaves the disk untouched.
int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: picgen OUTPUT_DIR [--png] [--icons DIR]\n");
    return 2;
  }
  const std::filesystem::path dir = argv[1];
  bool png = false;
  std::filesystem::path icons;
  for (int i = 2; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--png") {
      png = true;
    } else if (arg == "--icons" && i + 1 < argc) {
      // Advancing i takes the directory along, so the loop does not read it as an option. An
      // --icons with nothing after it ends in the unknown option branch.
      icons = argv[++i];
    } else {
      std::fprintf(stderr, "picgen: unknown option %s\n", arg.c_str());
      return 2;
    }
  }
  std::error_code ec;
  std::filesystem::create_directories(dir, ec);
  if (!icons.empty()) {
    // The first icon that fails ends the program before any sheet is drawn.
    for (const int size : {48, 64, 128, 256})
      if (!WriteIcon(icons, size)) return 1;
  }

  TBitmap menu(10 * kCell, 8 * kCell);
  const auto upgrades = UpgradeIcons();
  // Starts at 1 because kind 0 has no picture. The kind gives the cell row by row: 76 goes to
  // column 6, row 7.
  for (int kind = 1; kind < static_cast<int>(upgrades.size()); ++kind) {
    DrawCell(menu, kind % 10, kind / 10, upgrades[static_cast<std::size_t>(kind)]);
  }

  const auto counters = CounterIcons();
  // The height follows the array, one cell for each kind: 61 entries make a bitmap 2440 pixels
  // high.
  TBitmap kinds(kCell, static_cast<int>(counters.size()) * kCell);
  for (std::size_t k = 0; k < counters.size(); ++k) DrawCell(kinds, 0, static_cast<int>(k), counters[k]);

  const auto achievements = AchievementIcons();
  // Sized the same way from the vector: 53 rows, 2120 pixels.
  TBitmap ach(kCell, static_cast<int>(achievements.size()) * kCell);
  for (std::size_t r = 0; r < achievements.size(); ++r) DrawCell(ach, 0, static_cast<int>(r), achievements[r]);

  // The && stops at the first sheet that fails, so later ones are not written and the exit code
  // becomes 1.
  const bool ok = Write(menu, dir, "menu.bmp", png) && Write(kinds, dir, "menuAch.bmp", png) &&
                  Write(ach, dir, "AchV.bmp", png);
  return ok ? 0 : 1;
}
