// The player view: planets as filled discs with their ship counts, the
// result card after a won and a lost battle, sends of a part of a fleet and
// from several planets (recorded and played back), the HUD's scale, and
// menus that nothing shows through.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "campaign/DLevel.h"
#include "campaign/campaignFixture.h"
#include "controller/DBattleCommands.h"
#include "controller/DReplays.h"
#include "shell/cardClick.h"
#include "shell/keysFixture.h"
#include "shell/window1Keys.h"
#include "text/DText.h"
#include "ui/DMenuMain.h"
#include "ui/DMenuTop.h"
#include "upgrades/upgradesAll.h"
#include "world/flyers.h"

namespace {

void UsePlayerView(TForm1& form) {
  form.settings.view = TGameView::Player;
  form.ApplyView();
}

// ---------------------------------------------------------------- planets

// Reads a short text of dark glyphs back from a box of the frame: the dark
// pixels are compared, aligned at their top-left, with each candidate drawn
// in the same font, and the candidate that differs least is the answer.
std::string ReadBack(TBitmap& frame, int cx, int cy, int half, const TFont& font,
                     const std::vector<std::string>& candidates) {
  auto mask = [](TBitmap& bmp, int x0, int y0, int x1, int y1, int& left, int& top) {
    std::vector<std::pair<int, int>> dark;
    left = top = 1 << 20;
    for (int y = std::max(0, y0); y < std::min(bmp.Height(), y1); ++y)
      for (int x = std::max(0, x0); x < std::min(bmp.Width(), x1); ++x) {
        const TColor p = bmp.Canvas().Pixel(x, y);
        if (GetRValue(p) + GetGValue(p) + GetBValue(p) < 200) {
          dark.emplace_back(x, y);
          left = std::min(left, x);
          top = std::min(top, y);
        }
      }
    for (auto& [x, y] : dark) {
      x -= left;
      y -= top;
    }
    std::sort(dark.begin(), dark.end());
    return dark;
  };
  int fl = 0, ft = 0;
  const auto seen = mask(frame, cx - half, cy - half, cx + half, cy + half, fl, ft);
  std::string best;
  std::size_t bestDiff = static_cast<std::size_t>(-1);
  for (const std::string& text : candidates) {
    TBitmap sample(4 * half, 4 * half);
    TCanvas& c = sample.Canvas();
    c.brush.color = clWhite;
    c.FillClip();
    c.font = font;
    c.font.color = clBlack;
    c.transparentText = true;
    c.TextOut(4, 4, text);
    int l = 0, t = 0;
    const auto drawn = mask(sample, 0, 0, 4 * half, 4 * half, l, t);
    std::vector<std::pair<int, int>> only;
    std::set_symmetric_difference(seen.begin(), seen.end(), drawn.begin(), drawn.end(), std::back_inserter(only));
    if (only.size() < bestDiff) {
      bestDiff = only.size();
      best = text;
    }
  }
  return best;
}

class PlayerPlanets : public KeysFixture {
 protected:
  void SetUp() override {
    KeysFixture::SetUp();
    UsePlayerView(*form);
    form->viewX = kAx;
    form->viewY = kAy;
    form->scale = 3.0;
  }
  // The frame's field: planets, ships and the counts over them.
  void DrawField() {
    form->backBuffer->Canvas().brush.color = RGB(243, 243, 243);
    form->backBuffer->Canvas().FillClip();
    form->DrawPlanets();
    form->DrawShips();
    form->DrawPlanetCounts();
  }
  int Cx() const { return form->ScreenX(kAx); }
  int Cy() const { return form->ScreenY(kAy); }
  TFont CountFont() const {
    TFont f;
    f.name = "MS Sans Serif";
    f.bold = true;
    f.size = 8;
    return f;
  }
  static std::vector<std::string> Numbers() {
    std::vector<std::string> list{"?"};
    for (int n = 0; n <= 120; ++n) list.push_back(std::to_string(n));
    return list;
  }
};

TEST_F(PlayerPlanets, APlanetShowsItsOwnersFillAndItsCount) {
  TPlanet& a = planets()[kA];
  a.side = 1;
  a.defenders = 17;
  DrawField();
  TBitmap& frame = *form->backBuffer;
  const int r = form->PlanetDiscRadius(kA);
  ASSERT_GE(r, 15);
  // The fill, beside the count's label, inside the rim.
  EXPECT_EQ(frame.Canvas().Pixel(Cx(), Cy() + r - 4), TForm1::PlanetFill(1));
  EXPECT_EQ(frame.Canvas().Pixel(Cx() - r + 4, Cy()), TForm1::PlanetFill(1));
  EXPECT_EQ(ReadBack(frame, Cx(), Cy(), 12, CountFont(), Numbers()), "17");
  a.defenders = 71;
  DrawField();
  EXPECT_EQ(ReadBack(frame, Cx(), Cy(), 12, CountFont(), Numbers()), "71");

  // The neutral side's planet is grey; each side its own fill.
  EXPECT_NE(TForm1::PlanetFill(1), TForm1::PlanetFill(2));
  a.side = 0;
  DrawField();
  EXPECT_EQ(frame.Canvas().Pixel(Cx(), Cy() + r - 4), TForm1::PlanetFill(0));
  EXPECT_EQ(GetRValue(TForm1::PlanetFill(0)), GetBValue(TForm1::PlanetFill(0)));
}

TEST_F(PlayerPlanets, TheCountIsHiddenWhereTheShipsAreAndTheSelectionStandsOut) {
  TPlanet& a = planets()[kA];
  a.side = 2;
  a.visited = 0;
  a.defenders = 23;
  DrawField();
  TBitmap& frame = *form->backBuffer;
  EXPECT_EQ(ReadBack(frame, Cx(), Cy(), 12, CountFont(), Numbers()), "?") << "an enemy planet never reached";
  a.visited = 1;
  DrawField();
  EXPECT_EQ(ReadBack(frame, Cx(), Cy(), 12, CountFont(), Numbers()), "23");

  const int r = form->PlanetDiscRadius(kA);
  const TColor plain = frame.Canvas().Pixel(Cx() + r + 4, Cy());
  form->selectedPlanet = kA;
  DrawField();
  EXPECT_NE(frame.Canvas().Pixel(Cx() + r + 4, Cy()), plain) << "a ring round the selected planet";
  form->selectedPlanet = -1;
  form->hoverPlanet = kA;
  DrawField();
  EXPECT_NE(frame.Canvas().Pixel(Cx() + r + 2, Cy()), plain) << "and round the hovered one";
}

// In a network battle the game's own player may lead another side than 1:
// the counts seen are that side's, not side 1's.
TEST_F(PlayerPlanets, InANetworkBattleTheCountsSeenAreThoseOfTheSideThisGameLeads) {
  form->levels->netBattle.seatSides = {1, 2};
  form->levels->netBattle.viewer = 2;
  TPlanet& a = planets()[kA];
  a.visited = 0;
  a.defenders = 23;
  a.side = 2;
  DrawField();
  TBitmap& frame = *form->backBuffer;
  EXPECT_EQ(ReadBack(frame, Cx(), Cy(), 12, CountFont(), Numbers()), "23") << "this game's own planet";
  a.side = 1;
  DrawField();
  EXPECT_EQ(ReadBack(frame, Cx(), Cy(), 12, CountFont(), Numbers()), "?") << "the other player's, never reached";
  form->levels->netBattle = TReplay{};
}

TEST_F(PlayerPlanets, ADiscGrowsWithWhatThePlanetProduces) {
  const int bare = form->PlanetDiscRadius(kA);
  ASSERT_GE(field().upgrades->CreateUpgrade(13, -1, kA), 0);
  const int factory = form->PlanetDiscRadius(kA);
  EXPECT_GT(factory, bare);
}

// ---------------------------------------------------------------- result card

class ResultCard : public ::testing::Test {
 protected:
  void SetUp() override {
    InitGameUnits();
    form = std::make_unique<TForm1>(&host);
    form->FormCreate();
    informer->cameraMoving = 0;
  }
  void TearDown() override {
    form.reset();
    ShutdownGameUnits();
  }
  // A recorded battle on a generated field (the scratch folder has no level
  // files), judged but not yet allowed to be won.
  void Start() {
    // A fixed battle seed: what the opponent does in the test's seconds is
    // the same every run.
    const std::uint64_t seed = 11;
    form->levels->StartRecordedBattle(0, 1, &seed);
    informer->freezeWin = 1;
  }
  TPlanets& planets() { return *form->levels->field->planets; }
  int Press(int key, TShiftState shift = 0) {
    form->FormKeyDown(key, shift);
    return key;
  }
  bool CardHas(const std::string& line) {
    const TCard card = form->ResultCard();
    return std::find(card.lines.begin(), card.lines.end(), line) != card.lines.end();
  }
  std::vector<std::string> Buttons() {
    std::vector<std::string> out;
    for (const TCardButton& b : form->ResultCard().buttons) out.push_back(b.caption);
    return out;
  }
  // Takes a planet that was not the player's: the rules' own capture is a
  // change of owner, which the battle counts.
  int TakeAPlanet() {
    for (int i = 0; i < kPlanetCount; ++i)
      if (planets()[i].exists && planets()[i].side != 1) {
        planets()[i].side = 1;
        return i;
      }
    return -1;
  }
  void ClickButton(const std::string& caption) { ClickCardButton(*form, caption); }

  TScratchDir scratch;
  TNullHost host;
  std::unique_ptr<TForm1> form;
};

TEST_F(ResultCard, AWonBattleShowsItsFiguresAndStandsStill) {
  UsePlayerView(*form);
  Start();
  for (int i = 0; i < 250; ++i) form->levels->StepWorld();
  ASSERT_GE(TakeAPlanet(), 0);
  form->levels->StepWorld();
  // A level without conditions is won as soon as it is judged.
  informer->freezeWin = 0;
  for (int i = 0; i < 3; ++i) form->Timer1Timer();
  ASSERT_EQ(form->resultOpen, 1);
  const TBattleResult r = form->levels->lastResult;
  EXPECT_TRUE(r.won);
  EXPECT_EQ(r.shipsBuilt, informer->playerShipsBuilt);
  EXPECT_EQ(r.seconds, informer->battleTime);
  EXPECT_GE(r.seconds, 12);
  EXPECT_EQ(r.planetsTaken, 1);
  EXPECT_TRUE(CardHas("Построено кораблей: " + std::to_string(informer->playerShipsBuilt)));
  EXPECT_TRUE(CardHas("Потеряно кораблей: " + std::to_string(informer->playerShipsLost)));
  EXPECT_TRUE(CardHas("Захвачено планет: 1"));
  EXPECT_TRUE(CardHas("Очки: " + std::to_string(r.points)));
  EXPECT_EQ(form->ResultCard().title, "Победа");
  // The empty star map's levels are all open: the next is another one.
  ASSERT_GE(r.nextLevel, 0);
  EXPECT_NE(r.nextLevel, r.level);
  EXPECT_EQ(Buttons(), (std::vector<std::string>{"Следующий уровень", "Ещё раз", "Смотреть запись", "Звёздная карта"}));
  EXPECT_EQ(form->ResultCard().buttons[0].line, "Уровень " + std::to_string(r.nextLevel + 1));

  // The battle is kept, stopped, with no stacked notices and no timed return.
  const long long tick = form->levels->worldTick;
  for (int i = 0; i < 5; ++i) form->Timer1Timer();
  EXPECT_EQ(form->levels->worldTick, tick);
  EXPECT_TRUE(form->InBattle());
  EXPECT_EQ(form->levels->returnCountdown, 0);
  for (const auto& line : screenText->lines) EXPECT_NE(line.text, " ПОБЕДА ! ");
  // Orders are refused under the card.
  EXPECT_FALSE(form->levels->Command(TReplayVerb::Send, 0, 1));

  ClickButton("Звёздная карта");
  EXPECT_FALSE(form->InBattle());
  EXPECT_EQ(form->resultOpen, 0);
}

TEST_F(ResultCard, ALostBattleSaysSoAndOffersAnotherTry) {
  UsePlayerView(*form);
  // The level's goals: hold out no longer than 5 seconds (the countdown
  // that loses the battle when it runs out), and build more ships than
  // can be built by then.
  TDLevel& level = *form->levels->levelDescs[0];
  level.condLevel[0] = 0;
  level.condKind[0] = 12;
  level.condValue[0] = 5;
  level.condLevel[1] = 0;
  level.condKind[1] = 3;
  level.condValue[1] = 100000;
  Start();
  for (int i = 0; i < 20; ++i) form->levels->StepWorld();
  // One of the player's planets goes to the enemy.
  int lost = 0;
  for (TPlanet& p : planets().items)
    if (p.exists && p.side == 1 && lost == 0) {
      p.side = 2;
      ++lost;
    }
  ASSERT_EQ(lost, 1);
  informer->freezeWin = 0;
  for (int i = 0; i < 400 && !form->levels->battleEnded; ++i) form->levels->StepWorld();
  ASSERT_EQ(form->levels->battleEnded, 1);
  form->Timer1Timer();
  ASSERT_EQ(form->resultOpen, 1);
  const TBattleResult r = form->levels->lastResult;
  EXPECT_FALSE(r.won);
  EXPECT_EQ(r.planetsLost, 1);
  EXPECT_GT(r.seconds, 5);
  EXPECT_LE(r.seconds, 7);
  EXPECT_EQ(r.shipsLost, informer->playerShipsLost);
  EXPECT_EQ(form->ResultCard().title, "Поражение");
  EXPECT_TRUE(CardHas("Время битвы: " + std::to_string(r.seconds / 60) + ":" +
                      (r.seconds % 60 < 10 ? "0" : "") + std::to_string(r.seconds % 60)));
  EXPECT_EQ(Buttons(), (std::vector<std::string>{"Ещё раз", "Смотреть запись", "Звёздная карта"}));
  bool defeatShown = false;
  for (const auto& m : informer->playerMessages) defeatShown |= m.life > 0 && m.text == "Поражение";
  EXPECT_TRUE(defeatShown);

  ClickButton("Ещё раз");
  EXPECT_TRUE(form->InBattle());
  EXPECT_EQ(form->levels->battleEnded, 0);
  EXPECT_EQ(form->levels->worldTick, 0) << "the level again from its start";
}

TEST_F(ResultCard, TheDeveloperViewKeepsTheNoticesAndTheReturn) {
  Start();
  for (int i = 0; i < 20; ++i) form->levels->StepWorld();
  informer->freezeWin = 0;
  for (int i = 0; i < 3; ++i) form->Timer1Timer();
  EXPECT_EQ(form->resultOpen, 0);
  EXPECT_GT(form->levels->returnCountdown, 0);
  int notices = 0;
  for (const auto& line : screenText->lines) notices += line.text == " ПОБЕДА ! " && line.life > 0;
  EXPECT_EQ(notices, 3);
}

// ---------------------------------------------------------------- fleet orders

class FleetOrders : public ResultCard {
 protected:
  // The player's planet with the most ships, and another planet within its
  // jump range.
  bool PickPlanets(int& from, int& to) {
    from = -1;
    for (int i = 0; i < kPlanetCount; ++i)
      if (planets()[i].exists && planets()[i].side == 1 && (from < 0 || planets()[i].defenders > planets()[from].defenders))
        from = i;
    if (from < 0) return false;
    to = -1;
    for (int i = 0; i < kPlanetCount; ++i)
      if (i != from && planets()[i].exists && WithinJumpRange(*form->levels->field, from, i)) to = i;
    return to >= 0;
  }
  void Look(int planet) {
    form->viewX = planets()[planet].posX;
    form->viewY = planets()[planet].posY;
    form->viewSpanX = form->viewSpanY = 1500;
    form->UpdateScale();
  }
  void Drag(int from, int to, TShiftState shift = 0, TMouseButton button = mbLeft) {
    const TPlanet& a = planets()[from];
    const TPlanet& b = planets()[to];
    form->pb1MouseMove(0, form->ScreenX(a.posX), form->ScreenY(a.posY));
    form->pb1MouseDown(button, shift, form->ScreenX(a.posX), form->ScreenY(a.posY));
    form->pb1MouseMove(0, form->ScreenX(b.posX), form->ScreenY(b.posY));
    form->pb1MouseUp(button, shift, form->ScreenX(b.posX), form->ScreenY(b.posY));
  }
  void CtrlClick(int planet) { Drag(planet, planet, ssCtrl); }
  int Ordered(int to) {
    int n = 0;
    for (const TFlyer& f : form->levels->field->flyers->items) n += f.alive && f.targetPlanet == to && f.event == 5;
    return n;
  }
  const std::vector<TReplayCommand>& Commands() { return form->levels->replays->replay.commands; }
};

TEST_F(FleetOrders, APartAndAGroupAreSentAsCommandsThatReplay) {
  UsePlayerView(*form);
  // A fixed battle seed: with a seed from the clock the field now and then
  // gives the player no planet with ships to send in range.
  const std::uint64_t seed = 11;
  form->levels->StartRecordedBattle(0, 1, &seed);
  // Frozen by a command, so that the playback is frozen too.
  form->levels->Command(TReplayVerb::Freeze);
  // New ships take some 70 ticks to fuel up for a jump.
  for (int i = 0; i < 200; ++i) form->levels->StepWorld();
  int from = -1, to = -1;
  ASSERT_TRUE(PickPlanets(from, to));
  const int standing = planets()[from].defenders;
  ASSERT_GE(standing, 4);
  Look(from);

  EXPECT_EQ(Press(vkTab), 0);
  EXPECT_EQ(form->fleetPercent, 25) << "Tab goes round 100, 25, 50";
  Drag(from, to);
  ASSERT_FALSE(Commands().empty());
  EXPECT_EQ(Commands().back().verb, TReplayVerb::SendPart);
  EXPECT_EQ(Commands().back().args, (std::array<int, 3>{from, to, 25}));
  EXPECT_EQ(Ordered(to), (standing * 25 + 99) / 100);

  // The wheel while a drag is held picks the part instead of zooming.
  const double span = form->viewSpanX;
  form->pb1MouseDown(mbLeft, 0, form->ScreenX(planets()[from].posX), form->ScreenY(planets()[from].posY));
  form->FormMouseWheel(120);
  EXPECT_EQ(form->fleetPercent, 50);
  EXPECT_DOUBLE_EQ(form->viewSpanX, span);
  form->pb1MouseUp(mbLeft, 0, 2, 2000);

  // A second planet of the player's joins the first: one drag sends from
  // both, a command each.
  int second = -1;
  for (int i = 0; i < kPlanetCount; ++i)
    if (i != from && i != to && planets()[i].exists && WithinJumpRange(*form->levels->field, i, to)) second = i;
  ASSERT_GE(second, 0);
  // The designer's side key gives it to the player, as a recorded command.
  form->levels->Command(TReplayVerb::Side, second, 1);
  CtrlClick(from);
  CtrlClick(second);
  EXPECT_TRUE(form->InSendGroup(from) && form->InSendGroup(second));
  const std::size_t before = Commands().size();
  Drag(from, to);
  ASSERT_EQ(Commands().size(), before + 2);
  const long long tick = form->levels->worldTick;
  const int low = std::min(from, second), high = std::max(from, second);
  EXPECT_EQ(Commands()[before], (TReplayCommand{tick, TReplayVerb::SendPart, {low, to, 50}}));
  EXPECT_EQ(Commands()[before + 1], (TReplayCommand{tick, TReplayVerb::SendPart, {high, to, 50}}));

  // The right drag sends nothing in the player view.
  Drag(from, to, 0, mbRight);
  EXPECT_EQ(Commands().size(), before + 2);

  for (int i = 0; i < 200; ++i) form->levels->StepWorld();
  form->levels->LeaveBattle();
  const std::string path = form->levels->replays->lastSaved;
  ASSERT_FALSE(path.empty()) << form->levels->replays->lastError;
  TReplay r;
  std::string error;
  ASSERT_TRUE(ReadReplayFile(path, r, error)) << error;
  EXPECT_EQ(r.version, 2) << "the part sends need the second format";

  // Played back, the battle ends where and as it was recorded.
  ASSERT_TRUE(form->PlayReplay(path));
  for (int i = 0; i < 1000 && !form->levels->replays->result.done; ++i) form->levels->StepWorld();
  ASSERT_TRUE(form->levels->replays->result.done);
  EXPECT_TRUE(form->levels->replays->result.matches);
}

// ---------------------------------------------------------------- HUD and menus

class PlayerHud : public ResultCard {
 protected:
  void Resize(int w, int h) {
    form->clientWidth = w;
    form->clientHeight = h;
    form->FormResize();
  }
  // The main menu's box: where its colour starts and ends along the middle
  // row of its place.
  TRect MenuBox() {
    const TForm1::TMenuPlace at = form->PlaceOf(TForm1::TMenuSlot::Main);
    const int w = static_cast<int>(std::lround(mainMenu->width * at.scale));
    const int h = static_cast<int>(std::lround(mainMenu->height * at.scale));
    return TRect{at.x, at.y, at.x + w, at.y + h};
  }
};

TEST_F(PlayerHud, AtFullHdTheHudGrowsAndTheMenusAnswerWhereTheyAreDrawn) {
  Resize(1920, 1080);
  EXPECT_DOUBLE_EQ(form->HudScale(), 1.0) << "the developer view keeps its sizes";
  UsePlayerView(*form);
  EXPECT_NEAR(form->HudScale(), 1080.0 / 578.0, 1e-9);
  Resize(705, 578);
  EXPECT_DOUBLE_EQ(form->HudScale(), 1.0);
  Resize(1920, 1080);

  form->paused = 1;
  informer->menuPage = kPageStarMap;
  form->Timer1Timer();
  const TRect box = MenuBox();
  EXPECT_NEAR(box.right - box.left, 270 * 1080.0 / 578.0, 2);
  EXPECT_NEAR((box.left + box.right) / 2, 960, 2) << "centred";
  EXPECT_EQ(form->backBuffer->Canvas().Pixel(box.left + 3, box.top + 3), mainMenu->backColour);
  // "Настройки" lies at (20, 137) of the menu: the click lands there.
  const TForm1::TMenuPlace at = form->PlaceOf(TForm1::TMenuSlot::Main);
  const int x = at.x + static_cast<int>(20 * at.scale), y = at.y + static_cast<int>(137 * at.scale);
  form->pb1MouseMove(0, x, y);
  form->pb1MouseDown(mbLeft, 0, x, y);
  form->pb1MouseUp(mbLeft, 0, x, y);
  EXPECT_EQ(informer->menuPage, kPageOptions);
}

TEST_F(PlayerHud, TheCameraScaleFollowsTheWindowInThePlayerViewOnly) {
  Resize(705, 578);
  form->UpdateScale();
  const double before = form->scale;
  Resize(1410, 1156);
  EXPECT_DOUBLE_EQ(form->scale, before) << "the developer view works it out at the next zoom";
  UsePlayerView(*form);
  Resize(705, 578);
  EXPECT_DOUBLE_EQ(form->scale, before);
  Resize(1410, 1156);
  EXPECT_DOUBLE_EQ(form->scale, 2 * before) << "twice the window, twice the pixels a world unit";
  // So the first notch of the wheel zooms by one step and no more.
  const double spanBefore = form->viewSpanX;
  form->FormMouseWheel(120);
  EXPECT_NEAR(form->scale, 2 * before * spanBefore / form->viewSpanX, 1e-9);
}

// Relative luminance and contrast as the web's legibility rules count them.
double Luminance(TColor c) {
  auto lin = [](int v) {
    const double s = v / 255.0;
    return s <= 0.03928 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
  };
  return 0.2126 * lin(GetRValue(c)) + 0.7152 * lin(GetGValue(c)) + 0.0722 * lin(GetBValue(c));
}
double Contrast(TColor a, TColor b) {
  const double la = Luminance(a), lb = Luminance(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

TEST_F(PlayerHud, AnOpenMenuIsOpaqueAndItsTextReads) {
  Resize(1920, 1080);
  UsePlayerView(*form);
  Start();
  form->paused = 1;
  informer->menuPage = kPageBattle;
  // Damage numbers, the panel and the planets lie under the menu's place.
  const TRect box = MenuBox();
  auto menuPixels = [&] {
    std::vector<TColor> px;
    for (int y = box.top; y < box.bottom; y += 3)
      for (int x = box.left; x < box.right; x += 3) px.push_back(form->backBuffer->Canvas().Pixel(x, y));
    return px;
  };
  form->Timer1Timer();
  const auto first = menuPixels();
  // Another field under it: the view moved, a planet and a marker below.
  form->viewX += 400;
  form->viewY -= 300;
  for (int i = 0; i < 60; ++i) informer->AddInfo("Планетарный щит активирован");
  form->Timer1Timer();
  EXPECT_EQ(menuPixels(), first) << "something of the field shows through the menu";

  // Every caption against its box: the colour farthest from the box's.
  TCanvas& c = form->backBuffer->Canvas();
  const TForm1::TMenuPlace at = form->PlaceOf(TForm1::TMenuSlot::Main);
  int captions = 0;
  for (const auto& item : mainMenu->items) {
    const auto* b = dynamic_cast<const TMenuItemButton*>(item.get());
    if (!b) continue;
    ++captions;
    const int x0 = at.x + static_cast<int>((b->x + 2) * at.scale), x1 = at.x + static_cast<int>((b->x + b->width - 2) * at.scale);
    const int y0 = at.y + static_cast<int>((b->y + 2) * at.scale), y1 = at.y + static_cast<int>((b->y + b->height - 1) * at.scale);
    const TColor back = c.Pixel(x1 - 1, y1 - 1);
    double best = 1;
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x) best = std::max(best, Contrast(c.Pixel(x, y), back));
    EXPECT_GE(best, 4.5) << b->caption;
  }
  EXPECT_GE(captions, 5);
  // The top strip too: its yellow caption on its own colour.
  EXPECT_GE(Contrast(clYellow, topMenu->backColour), 4.5);
}

}  // namespace
