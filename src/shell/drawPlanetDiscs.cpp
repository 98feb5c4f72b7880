// The planets of the player view: a disc filled in its owner's colour,
// sized by the ship factories it carries, and the count of ships standing
// there on it, drawn after the ships so that none covers it.
#include <algorithm>
#include <string>

#include "battle/field.h"
#include "common/sharedState.h"
#include "controller/DLevels.h"
#include "platform/runtime/MathUtil.h"
#include "text/DInformer.h"
#include "upgrades/upgradesAll.h"
#include "window1.h"

namespace {
// The ship factories and what each adds to a planet's production.
struct TFactoryWeight {
  int kind;
  int weight;
};
constexpr TFactoryWeight kFactories[] = {{4, 1}, {13, 2}, {14, 3}};

// World radius of a disc: a planet that builds nothing, and the growth per
// step of production.
constexpr double kBaseRadius = 9.0;
constexpr double kRadiusPerWeight = 3.0;
constexpr int kMinRadiusPx = 8;

constexpr TColor kNeutralFill = RGB(176, 176, 176);
constexpr TColor kSelectedRing = RGB(255, 150, 0);
constexpr TColor kHoverRing = RGB(40, 40, 40);
constexpr TColor kCountText = RGB(0, 0, 0);
constexpr TColor kAttackersBack = RGB(200, 30, 30);
constexpr TColor kGroupRing = RGB(0, 160, 200);

// A side's colour brought 40 % toward white, so that the ships of that side
// (tinted with the full colour) and the black count stay readable on it.
TColor Lighter(TColor c) {
  auto ch = [](int v) { return v + (255 - v) * 2 / 5; };
  return RGB(ch(GetRValue(c)), ch(GetGValue(c)), ch(GetBValue(c)));
}

void Disc(TCanvas& c, int x, int y, int r) { c.Ellipse(x - r, y - r, x + r + 1, y + r + 1); }
}  // namespace

TColor TForm1::PlanetFill(int side) { return side == 0 ? kNeutralFill : Lighter(SideColor(side)); }

int TForm1::PlanetProduction(int planet) const {
  if (!InBattle() || !TPlanets::ValidIndex(planet)) return 0;
  const TUpgradesAll& registry = *levels->field->upgrades;
  int weight = 0;
  for (const TFactoryWeight& f : kFactories)
    if (registry.FindKindOfPlanet(f.kind, planet) >= 0) weight += f.weight;
  return weight;
}

int TForm1::PlanetDiscRadius(int planet) const {
  const double world = kBaseRadius + kRadiusPerWeight * PlanetProduction(planet);
  return std::max(kMinRadiusPx, ScreenLength(world * scale));
}

bool TForm1::PlanetCountVisible(int planet) const {
  if (!InBattle() || !TPlanets::ValidIndex(planet)) return false;
  const TPlanet& p = (*levels->field->planets)[planet];
  // As for the ships standing there: the player's own (in a network battle
  // the side this game's player leads), or a planet reached.
  return p.side == levels->LocalSide() || p.visited;
}

void TForm1::DrawPlanetDiscs() {
  TCanvas& c = backBuffer->Canvas();
  DrawGrid(c);
  TCanvas& mini = ClearMiniMap();
  const TPlanets& planets = *levels->field->planets;
  for (int i = 0; i < kPlanetCount; ++i) {
    const TPlanet& p = planets[i];
    if (!p.exists) continue;  // a slot not in use is not a planet to the player
    MiniMapDot(mini, p);
    const int sx = ScreenX(p.posX), sy = ScreenY(p.posY);
    const int r = PlanetDiscRadius(i);
    if (sx + r + 6 < 0 || sy + r + 6 < 0 || sx - r - 6 > screenWidth || sy - r - 6 > screenHeight) continue;
    c.brush.style = TBrushStyle::Solid;
    c.brush.color = PlanetFill(p.side);
    c.pen.color = p.side == 0 ? RGB(110, 110, 110) : SideColor(p.side);
    Disc(c, sx, sy, r);
    Disc(c, sx, sy, r - 1);
    c.brush.style = TBrushStyle::Clear;
    if (InSendGroup(i)) {
      c.pen.color = kGroupRing;
      for (int k = 6; k <= 8; ++k) Disc(c, sx, sy, r + k);
    }
    if (i == selectedPlanet) {
      c.pen.color = kSelectedRing;
      for (int k = 3; k <= 5; ++k) Disc(c, sx, sy, r + k);
    } else if (i == hoverPlanet) {
      c.pen.color = kHoverRing;
      for (int k = 2; k <= 3; ++k) Disc(c, sx, sy, r + k);
    }
  }
  c.brush.style = TBrushStyle::Solid;
  c.pen.color = clBlack;
  MiniMapViewMark(mini);
}

void TForm1::DrawPlanetCounts() {
  if (!InBattle()) return;
  TCanvas& c = backBuffer->Canvas();
  const TFont saved = c.font;
  const bool wasTransparent = c.transparentText;
  c.transparentText = true;
  c.font.name = "MS Sans Serif";
  c.font.bold = true;
  c.font.size = std::max(8, nint(8 * HudScale()));
  const int textHeight = c.TextHeight("0");
  const TPlanets& planets = *levels->field->planets;
  for (int i = 0; i < kPlanetCount; ++i) {
    const TPlanet& p = planets[i];
    if (!p.exists) continue;
    const int sx = ScreenX(p.posX), sy = ScreenY(p.posY);
    if (sx < -40 || sy < -40 || sx > screenWidth + 40 || sy > screenHeight + 40) continue;
    const bool visible = PlanetCountVisible(i);
    const std::string count = visible ? std::to_string(std::max(p.defenders, 0)) : "?";
    const int w = c.TextWidth(count);
    // A label in the disc's own colour, so that a ship passing under it
    // does not break the digits.
    c.brush.style = TBrushStyle::Solid;
    c.brush.color = PlanetFill(p.side);
    c.FillRect(sx - w / 2 - 2, sy - textHeight / 2, sx - w / 2 + w + 2, sy - textHeight / 2 + textHeight);
    c.font.color = kCountText;
    c.TextOut(sx - w / 2, sy - textHeight / 2, count);
    if (visible && p.attackers > 0) {
      // The ships of other sides at the planet: a red badge below right.
      const std::string siege = std::to_string(p.attackers);
      const int aw = c.TextWidth(siege);
      const int r = PlanetDiscRadius(i);
      const int ax = sx + r * 2 / 3, ay = sy + r * 2 / 3;
      c.brush.color = kAttackersBack;
      c.FillRect(ax - 2, ay, ax + aw + 2, ay + textHeight);
      c.font.color = clWhite;
      c.TextOut(ax, ay, siege);
    }
  }
  c.brush.style = TBrushStyle::Solid;
  c.font = saved;
  c.transparentText = wasTransparent;
}
