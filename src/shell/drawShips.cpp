// Ship drawing: every visible ship as a tinted sprite, or as a plain circle
// or a dot when its side crowds the frame or the view is far out.
#include <array>
#include <cmath>
#include <cstdint>

#include "battle/field.h"
#include "common/sharedState.h"
#include "controller/DLevels.h"
#include "platform/runtime/MathUtil.h"
#include "shell/blendPlan.h"
#include "text/DInformer.h"
#include "upgrades/upgradesAll.h"
#include "window1.h"

namespace {
// Drawn ships of one side beyond which the rest are plain circles, and
// beyond which they are dots.
constexpr int kCrowdCircles = 1000;
constexpr int kCrowdDots = 2000;
// Below this many zoom steps every ship is a plain circle.
constexpr int kZoomForSprites = 20;
// Ships closer than this to the paint box's edge are not drawn.
constexpr int kEdgeMargin = 11;
constexpr int kKindKiller1 = 5;
constexpr int kKindKiller2 = 6;

// Sprite blends prepared during one DrawShips: one per side colour (sides
// 0..11 and one for any other), rank 0..2 and strength (35, 59, 100).
constexpr int kPlanSides = 13;
constexpr int kRanks = 3;
constexpr int kStrengths = 3;
struct TSpritePlans {
  std::array<TBlendPlan, kPlanSides * kRanks * kStrengths> plans;
  std::array<std::uint8_t, kPlanSides * kRanks * kStrengths> state{};  // 0 not made, 1 made, 2 unusable
};

void Circle(TCanvas& c, int x, int y, int r) { c.Ellipse(x - r, y - r, x + r, y + r); }
}  // namespace

void TForm1::DrawShips() {
  drawnShipsPerSide_.fill(0);
  int drawnOfOtherSides = 0;  // sides outside the counter table (damaged files)
  if (!levels || !levels->field || !backBuffer || !spriteBitmap) return;
  TField& field = *levels->field;
  TFlyers& ships = *field.flyers;
  const TPlanets& planets = *field.planets;
  TCanvas& c = backBuffer->Canvas();
  const int informerSide = informer ? informer->playerSide : playerSide;
  const bool network = levels->NetworkBattle();
  const double pathStop = std::fabs(10.0 * scale);
  // The sprite sheet does not change while the ships are drawn; plans made
  // for an earlier frame are forgotten.
  static TSpritePlans sprites;
  sprites.state.fill(0);

  TFlyer* const slots = ships.InUse().data();
  const int inUseEnd = ships.InUseEnd();  // drawing puts no slot in use
  for (int i = 0; i < inUseEnd; ++i) {
    TFlyer& f = slots[i];
    if (!f.alive) continue;
    // Ships at a planet the player has never reached stay hidden (a network
    // battle shows them all: the planets' visits are the first seat's).
    const bool atPlanet = f.planet >= 0;
    if (atPlanet && !network && f.side != informerSide && !(TPlanets::ValidIndex(f.planet) && planets[f.planet].visited))
      continue;

    const int sx = ScreenX(f.posX), sy = ScreenY(f.posY);
    if (sx < kEdgeMargin || sx > screenWidth - kEdgeMargin || sy < kEdgeMargin || sy > screenHeight - kEdgeMargin)
      continue;

    if (showPaths) {
      c.pen.color = f.side == playerSide ? clBlue : clRed;
      c.brush.color = clBlack;
      c.brush.style = TBrushStyle::Solid;
      Circle(c, sx, sy, 3);
      if (atPlanet && TPlanets::ValidIndex(f.planet)) {
        const TPlanet& p = planets[f.planet];
        const int px = ScreenX(p.posX), py = ScreenY(p.posY);
        const double a = std::atan2(static_cast<double>(py - sy), static_cast<double>(px - sx));
        c.Line(sx, sy, px - nint(std::cos(a) * pathStop), py - nint(std::sin(a) * pathStop));
      }
    }

    int& drawn = (f.side >= 0 && f.side < static_cast<int>(drawnShipsPerSide_.size()))
                     ? drawnShipsPerSide_[static_cast<std::size_t>(f.side)]
                     : drawnOfOtherSides;
    drawn += 1;
    const TColor sideColour = SideColor(f.side);
    if (drawn > kCrowdDots) {
      c.pen.color = sideColour;
      c.brush.color = clWhite;
      c.brush.style = TBrushStyle::Solid;
      Circle(c, sx, sy, 1);
      continue;
    }
    const bool simple = zoomSteps < kZoomForSprites || drawn > kCrowdCircles;

    if (f.shieldTotal > 200.0f) {
      c.pen.color = clRed;
      c.brush.color = clBlack;
      c.brush.style = TBrushStyle::Solid;
      Circle(c, sx, sy, 3);
    }
    if (simple) {
      c.pen.color = RGB(192, 192, 192);
      c.brush.color = sideColour;
      c.brush.style = TBrushStyle::Solid;
      Circle(c, sx, sy, 3);
    } else {
      // A faint ship has too little fuel to jump.
      const int intensity = f.fuel < 90 ? 35 : (f.fuel < f.fuelMax ? 59 : 100);
      if (f.rank < 0 || f.rank > 2) {
        f.rank = 0;
        if (field.upgrades->FindKindOfFlyer(kKindKiller1, i) >= 0) f.rank = 1;
        if (field.upgrades->FindKindOfFlyer(kKindKiller2, i) >= 0) f.rank = 2;
      }
      const int sideSlot = f.side >= 0 && f.side < kPlanSides - 1 ? f.side : kPlanSides - 1;
      const int strength = intensity == 35 ? 0 : (intensity == 59 ? 1 : 2);
      const auto slot = static_cast<std::size_t>((sideSlot * kRanks + f.rank) * kStrengths + strength);
      TBlendPlan& plan = sprites.plans[slot];
      if (sprites.state[slot] == 0) {
        sprites.state[slot] = MakeBlendPlan(*spriteBitmap, 0, f.rank * 10, 10, f.rank * 10 + 10, GetRValue(sideColour),
                                            GetGValue(sideColour), GetBValue(sideColour), intensity, plan)
                                  ? 1
                                  : 2;
      }
      if (sprites.state[slot] == 1) {
        LayBlendPlan(sx - 5, sy - 5, plan, *backBuffer);
      } else {
        BlendBitmap(sx - 5, sy - 5, GetRValue(sideColour), GetGValue(sideColour), GetBValue(sideColour), intensity,
                    *spriteBitmap, *backBuffer, 0, f.rank * 10, 10, f.rank * 10 + 10);
      }
    }
    c.pen.color = clWhite;
    c.brush.color = clWhite;
  }
}
