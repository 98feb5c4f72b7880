// Whole frames at 1920 x 1080 held to the pixels they had when they were
// first drawn: a crowded battle (sprites, circles and dots, shields, shot
// lines and damage texts, a planet panel, the upgrade arc, the information
// panel, the console, the menus) in the developer view and in the player
// view, with and without the main menu, near and far out. The battle is
// laid out here by hand and the world never steps, so only the drawing
// decides the pictures. Each frame is kept as a hash of its colours, of the
// back buffer and of the paint box (the timing read-out on it shows 0 on
// the test's still clock).
//
// A drawing change that is meant to change the picture makes new hashes:
// run the suite with ZEMTAR_FRAME_DUMP=DIR to get each frame as a BMP
// picture (and the hashes it now has) to look at before taking them. The
// hashes are those of the libraries of Debian 12 (cairo 1.16, pixman 0.42,
// FreeType 2.12, DejaVu fonts 2.37), which draw the text.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <string>

#include "ai/DArtInt.h"
#include "battle/field.h"
#include "controller/DLevels.h"
#include "hosts/null/NullHost.h"
#include "platform/runtime/Clock.h"
#include "platform/runtime/Hash.h"
#include "platform/runtime/Random.h"
#include "shell/shellBattle.h"
#include "shell/startup.h"
#include "shell/window1.h"
#include "text/DInformer.h"
#include "upgrades/upgradesAll.h"
#include "world/DViewDamage.h"
#include "world/flyers.h"
#include "world/planets.h"

namespace {

constexpr int kWidth = 1920, kHeight = 1080;
constexpr int kPlanetsInUse = 44;

struct TFrameCase {
  const char* name;
  TGameView view;
  bool paused;      // the main menu over the battle
  bool far;         // zoomed far out: every ship a plain circle, no markers
  std::uint64_t backBuffer, paintBox;
};

// The colours of every pixel, row by row (the unused fourth byte is not part
// of the picture).
std::uint64_t FrameHash(const TBitmap& bmp) {
  TFnv64 h;
  h.AddInt(bmp.Width());
  h.AddInt(bmp.Height());
  for (int y = 0; y < bmp.Height(); ++y) {
    const std::uint8_t* row = bmp.ScanLine(y);
    for (int x = 0; x < bmp.Width(); ++x) h.Add(row + 4 * x, 3);
  }
  return h.Value();
}

// Planets on a loose grid over the middle of the world, of every side and
// size, some never visited (their foreign ships stay hidden), some not in
// use, one far outside the view.
void LayPlanets(TPlanets& planets) {
  for (int i = 0; i < kPlanetCount; ++i) {
    TPlanet& p = planets[i];
    p.exists = i < kPlanetsInUse ? 1 : 0;
    p.posX = 420.0f + 83.0f * static_cast<float>(i % 9) + 7.0f * static_cast<float>(i % 4);
    p.posY = 560.0f + 79.0f * static_cast<float>(i / 9 % 5) + 5.0f * static_cast<float>(i % 3);
    p.side = i % 7 == 6 ? 0 : 1 + i % 5;
    p.speed = 1.0f + 0.25f * static_cast<float>(i % 6);
    p.shipLife = 60.0f + 10.0f * static_cast<float>(i % 5);
    p.shipPower = 5.0f + static_cast<float>(i % 4);
    p.visited = i % 4 == 3 ? 0 : 1;
    p.defenders = 20 + 13 * i;
    p.attackers = i % 3 == 0 ? 7 * i : 0;
  }
  planets[kPlanetsInUse - 1].posX = 1450.0f;  // beyond the view's right edge
  planets[kPlanetsInUse - 1].posY = 90.0f;
}

// Every ship slot in use: orbiting their planets or in flight between two,
// sides 1 to 3 by the thousand (so that each side passes the crowd limits)
// and a few others, with every fuel strength, rank and a strong shield here
// and there.
void LayShips(TFlyers& ships, const TPlanets& planets) {
  for (int i = 0; i < kFlyerCount; ++i) {
    TFlyer& f = ships[i];
    const int home = (i * 7) % kPlanetsInUse;
    const TPlanet& p = planets[home];
    const TPlanet& q = planets[(home + 5) % kPlanetsInUse];
    f.alive = 1;
    f.event = 1;
    f.side = i % 11 == 10 ? 4 + i % 4 : 1 + i % 3;
    f.fuelMax = 170;
    f.fuel = i % 5 == 0 ? 60 : (i % 5 == 1 ? 120 : 170);
    f.rank = i % 3;
    f.shieldTotal = i % 17 == 0 ? 250.0f : 100.0f;
    const float a = 0.37f * static_cast<float>(i);
    if (i % 4 == 0) {
      const float t = static_cast<float>(i % 97) / 97.0f;
      f.planet = -1;
      f.motion = kMotionFlight;
      f.posX = p.posX + (q.posX - p.posX) * t + 6.0f * std::sin(a);
      f.posY = p.posY + (q.posY - p.posY) * t + 6.0f * std::cos(a);
    } else {
      const float r = 14.0f + static_cast<float>(i % 23);
      f.planet = home;
      f.motion = kMotionOrbit;
      f.posX = p.posX + r * std::sin(a);
      f.posY = p.posY + r * std::cos(a);
    }
  }
}

// Shot lines and damage texts around the first planets, and words of
// events.
void LayMarkers(const TFlyers& ships, const TPlanets& planets) {
  damageMarkers->FreeAll();
  for (int i = 0; i < 240; ++i) {
    const int target = 1 + 13 * i, source = 2 + 29 * i;
    const TColor colour = i % 2 ? RGB(200, 0, 0) : RGB(0, 0, 200);
    if (i % 3 == 0) {
      damageMarkers->AddHit(ships, planets, colour, 1 + i % 40, source, target);
    } else if (i % 3 == 1) {
      damageMarkers->AddMarker(ships, planets, colour, 0, source, target, 1, "", "");
    } else {
      damageMarkers->AddMarker(ships, planets, RGB(0, 120, 0), 0, -1, target, 2, i % 2 ? "щит" : "ремонт",
                               i % 4 ? "" : " +5");
    }
  }
}

void LayPanel() {
  informer->AddInfo("Планета захвачена");
  informer->AddWarning("Слишком далеко");
  informer->AddMessage("Флот в пути: 1250 кораблей", RGB(0, 0, 160), 200);
  informer->AddGoal(20, 1, "захвачено планет : %s / %s ", 100, 0, 0);
  informer->UpdateGoal(1, 7);
  informer->AddGoal(30, 2, "посещено планет : %s / %s ", 100, 0, 0);
  informer->UpdateGoal(2, 30);
  informer->battleTime = 754;
  // The upgrade arc offers what the campaign has opened.
  const int opened[] = {3, 4, 5, 6, 13, 21, 14};
  for (std::size_t n = 0; n < std::size(opened); ++n) informer->unlocked[1 + n] = opened[n];
}

class FrameGolden : public ::testing::TestWithParam<TFrameCase> {
 protected:
  void SetUp() override {
    // A still clock: the timing read-out and the console's time stay 0.
    SetClockSource([] { return EncodeDateTime(2026, 12, 1, 12, 0, 0, 0); });
    InitGameUnits();
  }
  void TearDown() override {
    ShutdownGameUnits();
    SetClockSource({});
  }
  TNullHost host;
};

TEST_P(FrameGolden, DrawsTheFrameItDrewBefore) {
  const TFrameCase& c = GetParam();
  SetRandomSeed(3);
  TForm1 form(&host);
  form.clientWidth = kWidth;
  form.clientHeight = kHeight;
  form.FormCreate();
  form.FormResize();
  form.settings.view = c.view;
  form.ApplyView();
  form.settings.diagnostics = true;
  StartShellBattle(form);
  TDLevels& levels = *form.levels;
  levels.computerPlayer.reset();
  levels.computerStarted = 0;
  levels.field = std::make_unique<TField>(1);
  TField& field = *levels.field;
  LayPlanets(*field.planets);
  LayShips(*field.flyers, *field.planets);
  LayMarkers(*field.flyers, *field.planets);
  LayPanel();
  informer->cameraMoving = 0;
  form.viewX = 760;
  form.viewY = 740;
  form.viewSpanX = form.viewSpanY = c.far ? 1100 : 600;
  form.zoomSteps = c.far ? 15 : 25;
  form.UpdateScale();
  // A planet pointed at shows its panel; the player's selected planet its
  // upgrade arc.
  const TPlanet& pointed = (*field.planets)[10];
  form.pb1MouseMove(0, form.ScreenX(pointed.posX), form.ScreenY(pointed.posY));
  form.selectedPlanet = 15;
  if (c.paused) {
    form.paused = 1;
  } else {
    form.quietPaused = 1;  // the world holds still without the menu
  }
  form.Timer1Timer();
  form.Timer1Timer();  // the markers have moved on a step

  const std::uint64_t back = FrameHash(*form.backBuffer), box = FrameHash(form.pb1.surface);
  if (const char* dir = std::getenv("ZEMTAR_FRAME_DUMP")) {
    form.backBuffer->SaveToFile(std::string(dir) + "/" + c.name + ".bmp");
    std::printf("%s: back buffer 0x%016llxULL, paint box 0x%016llxULL\n", c.name,
                static_cast<unsigned long long>(back), static_cast<unsigned long long>(box));
  }
  EXPECT_EQ(back, c.backBuffer) << c.name << ": the back buffer's pixels changed";
  EXPECT_EQ(box, c.paintBox) << c.name << ": the paint box's pixels changed";
}

INSTANTIATE_TEST_SUITE_P(
    Frames, FrameGolden,
    ::testing::Values(TFrameCase{"developer", TGameView::Developer, false, false,
                                 0x703ba4d728562b19ULL, 0x12e22740c8033705ULL},
                      TFrameCase{"developer_menu", TGameView::Developer, true, false,
                                 0xa04c86a3f89025bfULL, 0x6e09282dcbe35a8fULL},
                      TFrameCase{"developer_far", TGameView::Developer, false, true,
                                 0x0d77ff660ac0be5bULL, 0x0c8fa217298de479ULL},
                      TFrameCase{"player", TGameView::Player, false, false,
                                 0xc2d06e4b1a31ae4cULL, 0xd51e0ff66c6ca8dcULL},
                      TFrameCase{"player_menu", TGameView::Player, true, false,
                                 0x190022db0e2b5c92ULL, 0xd5b4e25e0e5fbc56ULL}),
    [](const ::testing::TestParamInfo<TFrameCase>& info) { return std::string(info.param.name); });

}  // namespace
