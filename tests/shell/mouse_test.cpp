// Mouse commands driven headless: selection, the drag that sends ships, the
// upgrade purchase on the arc, the top and main menu clicks and the camera
// pan.
#include <gtest/gtest.h>

#include "shellBattle.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "battle/field.h"
#include "common/sharedState.h"
#include "controller/DLevels.h"
#include "hosts/null/NullHost.h"
#include "shell/startup.h"
#include "shell/window1.h"
#include "text/DInformer.h"
#include "ui/DMenu.h"
#include "ui/DMenuMain.h"
#include "ui/DMenuUpgrade.h"
#include "upgrades/upgradeCatalogue.h"
#include "upgrades/upgradesAll.h"

namespace {

constexpr int kA = 0, kB = 1;

class MouseTest : public ::testing::Test {
 protected:
  void SetUp() override {
    InitGameUnits();
    form = std::make_unique<TForm1>(&host);
    form->FormCreate();
    StartShellBattle(*form);
    informer->cameraMoving = 0;  // the view is placed here, not panned
    ASSERT_EQ(screenWidth, 500);
    // One world unit per pixel: a world point is its screen point.
    form->viewX = 250;
    form->viewY = 250;
    form->scale = 1.0;
    ships().ClearAll();
    for (TDInfTextR& m : informer->messages) m = TDInfTextR{};
    // Every planet far outside the view, then two of them in it.
    for (int i = 0; i < kPlanetCount; ++i) {
      planets()[i].posX = -5000.0f - 100.0f * i;
      planets()[i].posY = -5000.0f;
    }
    Planet(kA, 100, 100, 1, 1.5f);
    Planet(kB, 250, 100, 1, 1.0f);
  }
  void TearDown() override {
    form.reset();
    ShutdownGameUnits();
  }

  TField& field() { return *form->levels->field; }
  TFlyers& ships() { return *field().flyers; }
  TPlanets& planets() { return *field().planets; }

  void Planet(int i, float x, float y, int side, float speed) {
    TPlanet& p = planets()[i];
    p.posX = x;
    p.posY = y;
    p.side = side;
    p.speed = speed;
    p.exists = 1;
  }
  // An idle ship in orbit of a planet.
  TFlyer& Ship(int slot, int planet, int side, int fuel) { return OrbitingShip(*form, slot, planet, side, fuel); }
  void Drag(TMouseButton b, int x0, int y0, int x1, int y1) {
    form->pb1MouseMove(0, x0, y0);
    form->pb1MouseDown(b, 0, x0, y0);
    form->pb1MouseMove(0, x1, y1);
    form->pb1MouseUp(b, 0, x1, y1);
  }
  int Messages(const std::string& text) {
    return static_cast<int>(std::count_if(informer->messages.begin(), informer->messages.end(),
                                          [&](const TDInfTextR& m) { return m.text == text && m.life > 0; }));
  }
  bool HasMessageContaining(const std::string& part) {
    return std::any_of(informer->messages.begin(), informer->messages.end(),
                       [&](const TDInfTextR& m) { return m.text.find(part) != std::string::npos; });
  }

  TNullHost host;
  std::unique_ptr<TForm1> form;
};

}  // namespace

TEST_F(MouseTest, ClicksSelectClearAndAPressOnAPlanetReleasedElsewhereChangesNothing) {
  struct Case {
    const char* what;
    int before;
    int x0, y0, x1, y1;
    int after;
  };
  const Case cases[] = {
      {"click on A selects A", -1, 100, 100, 102, 98, kA},
      {"click on B replaces A", kA, 250, 100, 250, 100, kB},
      {"click on empty space clears", kB, 400, 400, 401, 400, -1},
      {"press on A, release on empty space", kB, 100, 100, 400, 400, kB},
  };
  Ship(0, kA, 1, 200);
  for (const Case& c : cases) {
    form->selectedPlanet = c.before;
    form->upgradeClickPending = 0;
    upgradeMenu->hint.clear();
    Drag(mbLeft, c.x0, c.y0, c.x1, c.y1);
    EXPECT_EQ(form->selectedPlanet, c.after) << c.what;
    EXPECT_EQ(form->dragMode, 0) << c.what;
    EXPECT_EQ(ships()[0].event, 1) << c.what << ": nothing was sent";
  }
}

TEST_F(MouseTest, LeftDragSendsWithinExactlyHundredTimesTheSpeed) {
  // A's speed 1.5 gives a range of 150 world units.
  struct Case {
    float bx;
    bool sent;
  };
  for (const Case c : {Case{250.0f, true}, Case{250.1f, false}}) {
    ships().ClearAll();
    Planet(kB, c.bx, 100, 1, 1.0f);
    Ship(3, kA, 1, 200);
    Drag(mbLeft, 100, 100, 250, 100);
    EXPECT_EQ(ships()[3].event, c.sent ? 5 : 1) << c.bx;
    if (c.sent) {
      EXPECT_EQ(ships()[3].targetPlanet, kB);
      EXPECT_FLOAT_EQ(ships()[3].targetOrbit, 3 * 1.0f + 4);
    }
    // A refused order says why, once, and shows the source's range.
    EXPECT_EQ(Messages("Слишком далеко: цель вне радиуса прыжка"), c.sent ? 0 : 1) << c.bx;
    EXPECT_EQ(form->refusedRangeFrames > 0, !c.sent) << c.bx;
    if (!c.sent) {
      EXPECT_EQ(form->refusedRangePlanet, kA);
    }
  }
  EXPECT_EQ(Messages("мало топлива"), 0);
  // A right drag ignores the range: nothing is refused.
  form->refusedRangeFrames = 0;
  Drag(mbRight, 100, 100, 250, 100);
  EXPECT_EQ(form->refusedRangeFrames, 0);
}

TEST_F(MouseTest, LeftDragSendsOnlyThePlayersFueledShipsAndWarnsOncePerRelease) {
  Ship(0, kA, 1, 119);
  Ship(1, kA, 1, 50);
  Ship(2, kA, 1, 120);
  Ship(3, kA, 2, 200);  // another side's ship at the player's planet stays
  Ship(4, kB, 1, 200);  // a ship elsewhere stays
  Drag(mbLeft, 100, 100, 250, 100);
  EXPECT_EQ(ships()[0].event, 1);
  EXPECT_EQ(ships()[1].event, 1);
  EXPECT_EQ(ships()[2].event, 5);
  EXPECT_EQ(ships()[3].event, 1);
  EXPECT_EQ(ships()[4].event, 1);
  EXPECT_EQ(Messages("мало топлива"), 1);
  Drag(mbLeft, 100, 100, 250, 100);
  EXPECT_EQ(Messages("мало топлива"), 2);
}

TEST_F(MouseTest, RightDragSendsAnySidesShipsWhateverFuelAndRange) {
  Planet(kA, 100, 100, 2, 0.1f);  // an enemy planet with a range of 10
  Ship(0, kA, 2, 10);
  Ship(1, kA, 3, 200);
  Drag(mbRight, 100, 100, 250, 100);
  EXPECT_EQ(ships()[0].event, 5);
  EXPECT_EQ(ships()[1].event, 5);
  EXPECT_EQ(Messages("мало топлива"), 0);
  // A middle-button drag only ends the drag.
  Ship(2, kA, 2, 200);
  Drag(mbMiddle, 100, 100, 250, 100);
  EXPECT_EQ(ships()[2].event, 1);
  EXPECT_EQ(form->dragMode, 0);
}

namespace {
// The arc button n of the upgrade menu over planet A at (100, 100): the
// menu's point (140, 100) lies on the planet.
struct ArcPoint {
  int x, y;
};
ArcPoint ArcButton(int n) {
  const TMenuItemRound* item = upgradeMenu->Slot(n);
  return {100 - 140 + item->x, 100 - 100 + item->y};
}
}  // namespace

TEST_F(MouseTest, DeferredPurchaseOfAFreeKindOnAPlanetWithoutShips) {
  const int freeKind = 28;  // the poison: the arc of another side's planet offers it
  ASSERT_EQ(UpgradeCatalogue[freeKind].shipCost, 0);
  informer->UnlockUpgrade(freeKind);
  planets()[kA].side = 2;  // any side's planet may be bought for
  form->selectedPlanet = kA;
  form->dragSource = kA;
  upgradeMenu->shownPlanet = -1;
  upgradeMenu->FillOffer(kA, {freeKind});
  const ArcPoint p = ArcButton(0);
  form->pb1MouseMove(0, p.x, p.y);
  form->DrawPlanetPanels();  // the frame refreshes the arc's hover
  ASSERT_FALSE(upgradeMenu->hint.empty());

  form->pb1MouseDown(mbLeft, 0, p.x, p.y);
  EXPECT_EQ(form->upgradeClickPending, 1);
  EXPECT_EQ(form->dragMode, 0) << "a press on the arc starts no drag";
  EXPECT_EQ(form->dragSource, kA);
  form->pb1MouseUp(mbLeft, 0, p.x, p.y);
  EXPECT_EQ(form->selectedPlanet, kA) << "the release over the arc keeps the selection";
  EXPECT_LT(field().upgrades->FindKindOfPlanet(freeKind, kA), 0) << "bought only in the next frame";

  form->DrawPlanetPanels();
  EXPECT_EQ(form->upgradeClickPending, 0);
  EXPECT_GE(field().upgrades->FindKindOfPlanet(freeKind, kA), 0);
  EXPECT_TRUE(HasMessageContaining(" добавлен "));
  // The menu is refilled for the planet in the next frame.
  EXPECT_EQ(upgradeMenu->shownPlanet, -1);
  form->DrawPlanetPanels();
  EXPECT_EQ(upgradeMenu->shownPlanet, kA);
}

TEST_F(MouseTest, PurchasePaysWithTheOwnersShipsOrWarns) {
  const int kind = 3;  // the repair base
  const int cost = UpgradeCatalogue[kind].shipCost;
  ASSERT_GT(cost, 0);
  informer->UnlockUpgrade(kind);
  form->selectedPlanet = kA;
  upgradeMenu->shownPlanet = -1;
  upgradeMenu->FillOffer(kA, {-1, kind});
  const ArcPoint p = ArcButton(1);
  for (int i = 0; i < cost - 1; ++i) Ship(i, kA, 1, 200);
  Ship(50, kA, 2, 200);  // an enemy at the planet does not pay

  form->pb1MouseMove(0, p.x, p.y);
  form->DrawPlanetPanels();
  form->pb1MouseDown(mbLeft, 0, p.x, p.y);
  form->DrawPlanetPanels();
  EXPECT_LT(field().upgrades->FindKindOfPlanet(kind, kA), 0);
  EXPECT_TRUE(HasMessageContaining(" мало кораблей "));
  EXPECT_EQ(Messages("Не хватает кораблей: 1"), 1) << "the player is told how many ships are missing";
  EXPECT_EQ(informer->repairBought, 0);

  Ship(cost - 1, kA, 1, 200);
  upgradeMenu->shownPlanet = -1;
  upgradeMenu->FillOffer(kA, {-1, kind});
  form->pb1MouseDown(mbLeft, 0, p.x, p.y);
  form->DrawPlanetPanels();
  EXPECT_GE(field().upgrades->FindKindOfPlanet(kind, kA), 0);
  EXPECT_EQ(informer->repairBought, 1);
  EXPECT_EQ(field().CountPayable(kA), 0);
  for (int i = 0; i < cost; ++i) EXPECT_EQ(ships()[i].motion, kMotionSink) << i;
  EXPECT_EQ(ships()[50].motion, kMotionOrbit);
  // The message names the kind: " апгрейд " + name, cut to 29, " ", kind.
  const std::string expected = " апгрейд " + UpgradeCatalogue[kind].name + " " + std::to_string(kind) + " добавлен ";
  EXPECT_EQ(Messages(expected), 1);
}

TEST_F(MouseTest, PurchaseTextCutsALongNameTo29Characters) {
  const int kind = 17;  // "LevelTimer": use a long name of our own
  const std::string saved = UpgradeCatalogue[kind].name;
  const int savedCost = UpgradeCatalogue[kind].shipCost;
  UpgradeCatalogue[kind].name = "Абвгдеёжзийклмнопрстуфх";  // 23 characters
  UpgradeCatalogue[kind].shipCost = 5;
  // The arc offers only what the campaign has unlocked: the kind takes the
  // first place of the layout for this test.
  informer->unlockable[1] = kind;
  informer->UnlockUpgrade(kind);
  form->selectedPlanet = kA;
  upgradeMenu->shownPlanet = -1;
  upgradeMenu->FillOffer(kA, {kind});
  const ArcPoint p = ArcButton(0);
  form->pb1MouseMove(0, p.x, p.y);
  form->DrawPlanetPanels();
  form->pb1MouseDown(mbLeft, 0, p.x, p.y);
  form->DrawPlanetPanels();
  // " апгрейд " is 9 characters, so 20 of the name remain.
  EXPECT_EQ(Messages(" апгрейд Абвгдеёжзийклмнопрст 17 мало кораблей "), 1);
  EXPECT_EQ(Messages("Не хватает кораблей: 5"), 1);
  UpgradeCatalogue[kind].name = saved;
  UpgradeCatalogue[kind].shipCost = savedCost;
  informer->InitUpgradeSlots();
}

TEST_F(MouseTest, EmptyArcSlotBuysNothing) {
  form->selectedPlanet = kA;
  upgradeMenu->shownPlanet = -1;
  upgradeMenu->FillOffer(kA, {});
  const ArcPoint p = ArcButton(4);
  form->pb1MouseMove(0, p.x, p.y);
  form->DrawPlanetPanels();
  EXPECT_EQ(upgradeMenu->hint, "4");
  form->pb1MouseDown(mbLeft, 0, p.x, p.y);
  EXPECT_EQ(form->upgradeClickPending, 1);
  const int before = field().upgrades->CountMinusOne();
  form->DrawPlanetPanels();
  EXPECT_EQ(field().upgrades->CountMinusOne(), before);
  EXPECT_FALSE(HasMessageContaining("апгрейд"));
}

TEST_F(MouseTest, TopMenuPausesAndResumesAndTheMainMenuTakesTheClicks) {
  // The menu button of the top menu is at (1, 1) .. (151, 39) of the menu,
  // laid at (150, 0).
  Ship(0, kA, 1, 200);
  form->pb1MouseDown(mbLeft, 0, 200, 20);
  form->pb1MouseUp(mbLeft, 0, 200, 20);
  EXPECT_EQ(form->paused, 1);
  form->Timer1Timer();  // the menu layer builds the page
  informer->menuPage = kPageBattle;
  form->Timer1Timer();
  ASSERT_EQ(mainMenu->page, kPageBattle);
  // "Сохранить" on the battle page: (10, 50) .. (160, 65), laid at (270, 160).
  form->pb1MouseDown(mbLeft, 0, 300, 217);
  form->pb1MouseUp(mbLeft, 0, 300, 217);
  EXPECT_EQ(informer->menuPage, kPageSave);
  EXPECT_EQ(Messages("сохранение"), 1);
  EXPECT_NE(debugText.find(" comN 3"), std::string::npos);
  EXPECT_EQ(form->dragMode, 0) << "the release ends the drag also over a menu";
  // A drag while paused sends nothing.
  Drag(mbLeft, 100, 100, 250, 100);
  EXPECT_EQ(ships()[0].event, 1);
  // The menu button again resumes.
  form->pb1MouseDown(mbLeft, 0, 200, 20);
  form->pb1MouseUp(mbLeft, 0, 200, 20);
  EXPECT_EQ(form->paused, 0);
}

TEST_F(MouseTest, AMenuHintGoesWithItsPage) {
  // The main menu is laid at (270, 160); its buttons span x 10 .. 160.
  auto clickAt = [&](int x, int y) {
    form->pb1MouseMove(0, x, y);
    form->pb1MouseDown(mbLeft, 0, x, y);
    form->pb1MouseUp(mbLeft, 0, x, y);
  };
  clickAt(200, 20);  // the top menu's button opens the menu
  informer->menuPage = kPageBattle;
  form->Timer1Timer();
  ASSERT_EQ(mainMenu->page, kPageBattle);
  // "Сохранить" (y 50 .. 65) opens the save slots; the pointer stays put.
  clickAt(300, 217);
  EXPECT_EQ(mainMenu->hint, "Сохранить игру");
  form->Timer1Timer();
  ASSERT_EQ(mainMenu->page, kPageSave);
  EXPECT_EQ(mainMenu->hint, "");

  // "Выйти из битвы" (y 90 .. 105) leaves; the menu opened again on the
  // star map must not show the battle page's hint over "Выход".
  informer->menuPage = kPageBattle;
  form->Timer1Timer();
  clickAt(300, 257);
  EXPECT_EQ(mainMenu->hint, "Покинуть битву");
  ASSERT_EQ(form->levels->battleActive, 0);
  form->Timer1Timer();
  clickAt(200, 20);
  ASSERT_EQ(form->paused, 1);
  form->Timer1Timer();
  ASSERT_EQ(mainMenu->page, kPageStarMap);
  EXPECT_EQ(mainMenu->hint, "");
}

TEST_F(MouseTest, MainMenuCommands) {
  struct Case {
    int command;
    int pausedAfter;
    int pageAfter;
  };
  const Case cases[] = {
      {kCmdContinue, 0, kPageBattle}, {kCmdCancel, 1, kPageStarMap}, {kCmdLoad, 1, kPageLoad},
      {kCmdSaveSlot, 0, kPageBattle}, {kCmdLoadSlot, 0, kPageBattle}, {kCmdAchievements, 1, kPageBattle},
  };
  for (const Case& c : cases) {
    form->paused = 1;
    form->continueLoads = 1;
    informer->menuPage = kPageBattle;
    form->MainMenuCommand(c.command);
    EXPECT_EQ(form->paused, c.pausedAfter) << c.command;
    EXPECT_EQ(informer->menuPage, c.pageAfter) << c.command;
  }
  form->MainMenuCommand(kCmdExit);
  EXPECT_TRUE(host.closed);
}

TEST_F(MouseTest, TestMenuReportsItsCommandsAndRadioGroups) {
  form->testMenu = std::make_unique<TMenu>(400, 400);
  form->testMenu->AddItem(std::make_unique<TMenuItemButton>(10, 10, 100, 20, 24, "go", "", ""));
  auto radio = std::make_unique<TMenuItemRadio>("группа", "", "");
  radio->AddButton(std::make_unique<TMenuItemButton>(10, 50, 100, 20, 7, "a", "", ""));
  radio->SelectIndex(0);
  form->testMenu->AddItem(std::move(radio));
  form->paused = 1;
  form->pb1MouseUp(mbLeft, 0, 270 + 20, 160 + 15);
  EXPECT_EQ(Messages("Нажата кнопка 24"), 1);
  EXPECT_EQ(Messages("сработало "), 1);
  EXPECT_EQ(Messages("радиокнопка группа 0"), 1);
  // The menu is drawn each frame without disturbing the tick.
  form->Timer1Timer();
}

TEST_F(MouseTest, CameraPanApproachesInDeceleratingStepsAndSnaps) {
  informer->cameraMoving = 1;
  informer->cameraTargetX = 900;
  informer->cameraTargetY = 650;
  form->viewX = 100;
  form->viewY = 50;
  double last = 1e9;
  bool lastNear = false;
  int steps = 0;
  double firstStep = 0;
  while (informer->cameraMoving && steps < 200) {
    const double x0 = form->viewX, y0 = form->viewY;
    const double remaining = std::hypot(900 - x0, 650 - y0);
    form->StepCameraPan();
    const double step = std::hypot(form->viewX - x0, form->viewY - y0);
    if (steps == 0) firstStep = step;
    if (informer->cameraMoving) {
      // An eighth of the rest, doubled once it is below 5: the steps
      // shrink, with one jump where the doubling starts.
      const bool nearEnd = remaining / 8 < 5;
      EXPECT_NEAR(step, nearEnd ? remaining / 4 : remaining / 8, 1e-9);
      if (nearEnd == lastNear) {
        EXPECT_LE(step, last + 1e-9) << steps;
      }
      lastNear = nearEnd;
    }
    last = step;
    ++steps;
  }
  EXPECT_NEAR(firstStep, 1000.0 / 8, 1e-9);
  EXPECT_FALSE(informer->cameraMoving);
  EXPECT_EQ(form->viewX, 900);
  EXPECT_EQ(form->viewY, 650);
  EXPECT_LT(steps, 200);
  EXPECT_GT(steps, 20);
  // The pan runs at the start of the menu layer.
  informer->cameraMoving = 1;
  informer->cameraTargetX = 980;
  form->DrawMenusLayer();
  EXPECT_NEAR(form->viewX, 900 + 80.0 / 8, 1e-9);
}

TEST_F(MouseTest, RestartMakesANewBattleAndLeavingEndsIt) {
  form->selectedPlanet = kA;
  upgradeMenu->shownPlanet = kA;
  const TField* old = form->levels->field.get();
  form->paused = 1;
  form->MainMenuCommand(kCmdRestart);
  EXPECT_EQ(form->paused, 0);
  EXPECT_EQ(form->continueLoads, 0);
  ASSERT_TRUE(form->levels->field);
  EXPECT_NE(form->levels->field.get(), old);
  EXPECT_EQ(form->levels->battleActive, 1);
  EXPECT_EQ(form->selectedPlanet, -1);
  EXPECT_EQ(upgradeMenu->shownPlanet, -1);
  EXPECT_EQ(Messages("load(Restart)"), 1);

  form->paused = 1;
  form->MainMenuCommand(kCmdLeaveBattle);
  EXPECT_EQ(form->levels->battleActive, 0);
  EXPECT_EQ(informer->menuPage, kPageStarMap);
  EXPECT_EQ(form->paused, 0);
  // Without a battle the mouse and the tick leave the field alone.
  form->pb1MouseMove(0, 100, 100);
  form->pb1MouseDown(mbLeft, 0, 100, 100);
  form->pb1MouseUp(mbLeft, 0, 100, 100);
  form->Timer1Timer();
  EXPECT_EQ(form->hoverPlanet, -1);
}
