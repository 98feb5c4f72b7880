// The keyboard: the digit prompts on the planet under the pointer, the
// switches, ship creation, key consumption, the edit mode's arrow moves and
// its overlay.
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <vector>

#include "platform/runtime/Errors.h"

#include "keysFixture.h"
#include "shell/window1Keys.h"
#include "text/DConsole.h"
#include "text/DText.h"
#include "ui/DMenu.h"
#include "ui/DMenuPlanet.h"
#include "upgrades/upgradesAll.h"

namespace {

using Keys = KeysFixture;

struct PromptCase {
  const char* what;
  // The key and shift state that open the prompt. Most letters have another meaning when no planet
  // is hovered, so the table relies on the pointer resting on A.
  int openKey;
  TShiftState shift;
  // The kPrompt constant that informer->promptKind must hold between the opening key and the
  // answer.
  int kind;
  const char* promptText;
  int answerKey;
  const char* answerText;  // nullptr: no message besides "---"
  // Runs right after the answer key. It gets the fixture as an argument, so the lambdas in the
  // table capture nothing and read the planets of the battle set up for their own case.
  std::function<void(KeysFixture&)> check;
};

}  // namespace

// Table test of the two-key prompts: the first key asks, the second answers. A refused answer
// (radius 0, side Z, count 6, boss 7) closes the prompt just as an accepted one does, so the
// closing checks are the same for every row.
TEST_F(Keys, EachPromptOpensOnTheHoveredPlanetAndItsDigitApplies) {
  const PromptCase cases[] = {
      {"radius 5 gives 6", 'R', 0, kPromptRadius, "установите радиус планеты 1-0 ", '5', "радиус установлен",
       [](KeysFixture& t) { EXPECT_FLOAT_EQ(t.planets()[0].speed, 6.0f); }},
      {"radius 0 changes nothing", 'R', 0, kPromptRadius, "установите радиус планеты 1-0 ", '0', nullptr,
       [](KeysFixture& t) { EXPECT_FLOAT_EQ(t.planets()[0].speed, 3.0f); }},
      {"side 7", 'F', 0, kPromptSide, "Выберите сторону планеты 0-9 (1=игрок)", '7', " сторона планеты 7",
       [](KeysFixture& t) { EXPECT_EQ(t.planets()[0].side, 7); }},
      {"side ignores a letter", 'F', 0, kPromptSide, "Выберите сторону планеты 0-9 (1=игрок)", 'Z', nullptr,
       [](KeysFixture& t) { EXPECT_EQ(t.planets()[0].side, 2); }},
      {"planet count 2 gives 20", 'I', 0, kPromptPlanetCount,
       "Пересоздание планет. выберите количество планет 1(10) 2(20) 3(30) 4(40) 5(50)", '2', " создание планет 20",
       [](KeysFixture& t) {
         // The digit counts tens: 2 gives 20 planets, in slots 0 to 19. Slots 19 and 20 are the
         // two sides of that limit.
         EXPECT_EQ(t.planets().count, 20);
         EXPECT_EQ(t.planets()[19].exists, 1);
         EXPECT_EQ(t.planets()[20].exists, 0);
       }},
      {"planet count 6 is refused", 'I', 0, kPromptPlanetCount,
       "Пересоздание планет. выберите количество планет 1(10) 2(20) 3(30) 4(40) 5(50)", '6', nullptr,
       [](KeysFixture& t) { EXPECT_FLOAT_EQ(t.planets()[0].posX, 100.0f); }},
      {"base boss", 'B', 0, kPromptBoss, "Создание босса (0 - базовый босс, 1 BossFat, 2 Travel,3 carrier)", '0',
       "базовый босс создан", [](KeysFixture& t) { EXPECT_GE(t.field().upgrades->FindKindOfPlanet(71, 0), 0); }},
      {"fat boss", 'B', 0, kPromptBoss, "Создание босса (0 - базовый босс, 1 BossFat, 2 Travel,3 carrier)", '1',
       nullptr, [](KeysFixture& t) { EXPECT_GE(t.field().upgrades->FindKindOfPlanet(74, 0), 0); }},
      {"carrier boss", 'B', 0, kPromptBoss, "Создание босса (0 - базовый босс, 1 BossFat, 2 Travel,3 carrier)",
       '3', nullptr, [](KeysFixture& t) { EXPECT_GE(t.field().upgrades->FindKindOfPlanet(76, 0), 0); }},
      {"boss 7 makes none", 'B', 0, kPromptBoss, "Создание босса (0 - базовый босс, 1 BossFat, 2 Travel,3 carrier)",
       '7', nullptr,
       [](KeysFixture& t) {
         // A negative answer from FindKindOfPlanet is read as absent. 71, 74 and 76 are the kinds
         // the rows above expect on planet 0 after answers 0, 1 and 3.
         for (int kind : {71, 74, 75, 76, 77}) EXPECT_LT(t.field().upgrades->FindKindOfPlanet(kind, 0), 0) << kind;
       }},
      {"life factor 3 gives 5", 'K', ssCtrl, kPromptLifeFactor, "Установка множителя жизни кораблей противника (1-0)",
       '3', " Множитель 5", [](KeysFixture&) { EXPECT_FLOAT_EQ(informer->enemyLifeFactor, 5.0f); }},
      {"life factor 0 doubles", 'K', ssCtrl, kPromptLifeFactor,
       "Установка множителя жизни кораблей противника (1-0)", '0', " Множитель 2",
       [](KeysFixture&) { EXPECT_FLOAT_EQ(informer->enemyLifeFactor, 2.0f); }},
      {"life factor letter keeps it", 'K', ssCtrl, kPromptLifeFactor,
       "Установка множителя жизни кораблей противника (1-0)", 'Q', " Множитель 1",
       [](KeysFixture& t) {
         // A letter leaves the factor at the fixture's 1.0, yet the answer message is still posted
         // with the unchanged value.
         EXPECT_FLOAT_EQ(informer->enemyLifeFactor, 1.0f);
         // Q builds the test menu when it is handled as an ordinary key, so a menu here would mean
         // that the answer was handled twice.
         EXPECT_FALSE(t.form->testMenu) << "the answer ends the handling before the Q row";
       }},
  };
  for (const PromptCase& c : cases) {
    // A new window and battle for each row, because answers change side, radius, upgrades and even
    // the planets themselves. gtest's own SetUp and TearDown still surround the loop, so each of
    // them runs twice in a row, at the loop's start and at its end.
    SetUp();
    PointAtA();
    // Press returns the key code as the handler left it: 0 means consumed, the original code means
    // passed on.
    EXPECT_EQ(Press(c.openKey, c.shift), 0) << c.what << ": the opening key is consumed";
    EXPECT_EQ(informer->promptActive, 1) << c.what;
    EXPECT_EQ(informer->promptKind, c.kind) << c.what;
    EXPECT_TRUE(HasMessage(c.promptText)) << c.what;
    // Drops the question's text, so that the message checks below can be met only by what the
    // answer posts.
    ClearMessages();
    Press(c.answerKey);
    c.check(*this);
    EXPECT_EQ(informer->promptActive, 0) << c.what;
    EXPECT_EQ(informer->promptKind, 0) << c.what;
    EXPECT_TRUE(HasMessage("---")) << c.what;
    // With a null answerText just the closing "---" is looked for.
    if (c.answerText) {
      EXPECT_TRUE(HasMessage(c.answerText)) << c.what;
    }
    TearDown();
  }
}

// Starting from the fixture's 1.0, the answer 9 gives 0.5 and then 0.25. It works on the current
// factor, unlike the answer 3, which sets 5 outright. Both values are exact in binary, so the
// texts can be compared literally.
TEST_F(Keys, NineInTheLifePromptHalvesEachTime) {
  PointAtA();
  for (const char* expected : {" Множитель 0.5", " Множитель 0.25"}) {
    // The prompt has to be opened again for each 9, since an answer closes it.
    Press('K', ssCtrl);
    Press('9');
    EXPECT_TRUE(HasMessage(expected)) << expected;
  }
  EXPECT_FLOAT_EQ(informer->enemyLifeFactor, 0.25f);
  ClearMessages();
  PointAtNothing();
  // On a planet B asks for a boss; with none under the pointer it posts the current life factor
  // instead.
  Press('B');
  EXPECT_TRUE(HasMessage("-- 0.25"));
}

// K has two meanings: the life factor prompt, which needs a hovered planet and Ctrl with no other
// modifier, and the console switch, which takes every other combination in the table.
TEST_F(Keys, CtrlKMustBeCtrlAloneAndKAloneTogglesTheConsole) {
  struct Case {
    const char* what;
    bool onPlanet;
    TShiftState shift;
    bool prompt;
    bool consoleToggled;
  };
  const Case cases[] = {
      {"Ctrl+K on a planet", true, ssCtrl, true, false},
      {"Ctrl+Shift+K on a planet", true, ssCtrl | ssShift, false, true},
      {"Ctrl+Alt+K on a planet", true, ssCtrl | ssAlt, false, true},
      {"K on a planet", true, 0, false, true},
      {"Ctrl+K with no planet", false, ssCtrl, false, true},
  };
  for (const Case& c : cases) {
    // All rows share one window and nobody answers the prompt of the first row. Left open, it
    // would fail the zero checks of the rows after it.
    informer->promptActive = 0;
    informer->promptKind = 0;
    if (c.onPlanet) PointAtA(); else PointAtNothing();
    // The console's state carries over from row to row, so the test compares it with the value
    // before the press and not with a fixed one.
    const auto before = form->console->visible;
    const int left = Press('K', c.shift);
    EXPECT_EQ(informer->promptActive, c.prompt ? 1 : 0) << c.what;
    EXPECT_EQ(informer->promptKind, c.prompt ? kPromptLifeFactor : 0) << c.what;
    EXPECT_EQ(form->console->visible != before, c.consoleToggled) << c.what;
    // Opening the prompt consumes the key; switching the console leaves it as 'K'.
    EXPECT_EQ(left, c.prompt ? 0 : 'K') << c.what;
  }
}

// An open prompt takes its digit only while a planet is hovered. Otherwise the digit keeps its
// ordinary meaning, which for 1 is to send the camera to (1000, 1000), and the prompt stays open.
TEST_F(Keys, ADigitWithNoPlanetUnderThePointerLeavesThePromptWaiting) {
  PointAtA();
  Press('R');
  PointAtNothing();
  Press('1');
  EXPECT_EQ(informer->promptActive, 1);
  EXPECT_EQ(informer->promptKind, kPromptRadius);
  // The fixture sets cameraMoving to 0, so 1 can only come from the digit's ordinary meaning.
  EXPECT_EQ(informer->cameraMoving, 1);
  EXPECT_EQ(informer->cameraTargetX, 1000);
  EXPECT_EQ(informer->cameraTargetY, 1000);
  EXPECT_FLOAT_EQ(planets()[kA].speed, 3.0f);
  // Back on the planet the next digit answers it.
  PointAtA();
  // No frame has run since the camera was sent off, so the view has not moved and A is still at
  // its old screen point. The radius is the digit plus one: 9 gives 10, as 5 gives 6 in the table
  // above.
  Press('9');
  EXPECT_FLOAT_EQ(planets()[kA].speed, 10.0f);
  EXPECT_EQ(informer->promptActive, 0);
}

TEST_F(Keys, PlanetKeysHAndPAreConsumedAndAct) {
  PointAtA();
  EXPECT_EQ(Press('H'), 0);
  EXPECT_EQ(planets()[kA].exists, 0);
  // The second H acts on a planet whose exists is already 0, so the switch can be turned back from
  // the keyboard.
  EXPECT_EQ(Press('H'), 0);
  EXPECT_EQ(planets()[kA].exists, 1);
  EXPECT_EQ(Press('P'), 0);
  // P leaves an upgrade of kind 28 on the hovered planet.
  EXPECT_GE(field().upgrades->FindKindOfPlanet(28, kA), 0);
  EXPECT_TRUE(HasMessage("Яд развеян"));
  // A key with no planet row is not consumed.
  EXPECT_EQ(Press('U'), 'U');
}

// F over a planet asks for its side; over empty space it switches freezeWin and is passed on
// unconsumed.
TEST_F(Keys, FWithoutAPlanetFlipsFreezeWinAndMakesNoShip) {
  informer->freezeWin = 0;
  PointAtNothing();
  EXPECT_EQ(Press('F'), 'F');
  EXPECT_EQ(informer->freezeWin, 1);
  EXPECT_TRUE(HasMessage("FreezeWin. не учитываем условия победы на уровне on"));
  // CountMinusOne is the number of ships less one, so -1 means an empty list.
  EXPECT_EQ(ships().CountMinusOne(), -1);
  Press('F');
  EXPECT_EQ(informer->freezeWin, 0);
  EXPECT_TRUE(HasMessage("FreezeWin. не учитываем условия победы на уровне off"));
  informer->freezeWin = 1;
}

TEST_F(Keys, SwitchesFlipWithTheirTexts) {
  struct Case {
    int key;
    // Reads the switch as 0 or 1. Each row must start at 0, go to 1 on the first press and return
    // to 0 on the second, which is why the S row, whose shadow starts switched on, reads it
    // inverted.
    std::function<int()> state;
    const char* onText;
    const char* offText;
  };
  const Case cases[] = {
      {'U', [&] { return int(form->showUpgradeMarks); }, "bshowPUps on", "bshowPUps off"},
      {'Y', [&] { return int(form->showUpgradeMarks2); }, "bshowPUps2 on", "bshowPUps2 off"},
      {'N', [&] { return int(form->showHeat); }, "showHeat on", "showHeat off"},
      {'L', [&] { return int(form->showPaths); }, "LinkFly", "LinkFly"},
      {'E', [&] { return int(form->editMode); }, "editmode on", "editmode off"},
      {vkSpace, [&] { return int(form->paused); }, "paused", "paused"},
      {'S', [&] { return 1 - int(informer->shadowOn); }, nullptr, nullptr},
  };
  PointAtNothing();
  for (const Case& c : cases) {
    ClearMessages();
    Press(c.key);
    EXPECT_EQ(c.state(), 1) << c.key;
    if (c.onText) {
      EXPECT_TRUE(HasMessage(c.onText)) << c.key;
    }
    // L and the space bar post the same text both ways. Without this the message of the first
    // press would satisfy the check of the second.
    ClearMessages();
    Press(c.key);
    EXPECT_EQ(c.state(), 0) << c.key;
    if (c.offText) {
      EXPECT_TRUE(HasMessage(c.offText)) << c.key;
    }
  }
}

TEST_F(Keys, LeavingEditModeResetsTheStarMapPointerState) {
  Press('E');
  // Values unlike the resting ones, so that the reset can be seen. The two level indices rest at
  // -1, because 0 is a real level slot.
  form->editorPicking = 1;
  form->editorOpen = 1;
  form->hoverLevel = 5;
  form->linkLevel = 6;
  Press('E');
  EXPECT_TRUE(HasMessage("editmode состояние сброшено"));
  EXPECT_EQ(form->editorPicking, 0);
  EXPECT_EQ(form->editorOpen, 0);
  EXPECT_EQ(form->hoverLevel, -1);
  EXPECT_EQ(form->linkLevel, -1);
}

// With no prompt open the digits 2 to 5 are debug keys, each writing to its own place: 2 to
// screenText, 3 to the console, 4 and 5 to the informer's messages.
TEST_F(Keys, DebugPrintoutKeys) {
  PointAtNothing();
  Press('2');
  ASSERT_FALSE(screenText->lines.empty());
  EXPECT_TRUE(std::any_of(screenText->lines.begin(), screenText->lines.end(),
                          [](const TDTextR& l) { return l.text == " green " && l.colour == RGB(0, 128, 0); }));
  Press('3');
  const auto& lines = form->console->lines;
  EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [](const TDTextR& l) { return l.text == " sizeOf 104"; }));
  EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [](const TDTextR& l) { return l.text == " sizeOf 12"; }));
  Press('4');
  // New messages enter at index 0 and push the older ones up.
  EXPECT_EQ(informer->messages[0].text, "текст");
  EXPECT_EQ(informer->messages[0].colour, RGB(255, 0, 0));

  // One ship in flight (no planet), one in orbit: only the first is listed.
  TFlyer& flying = ships()[7];
  flying.alive = 1;
  flying.event = 1;
  flying.planet = -1;
  flying.targetPlanet = 12;
  flying.motion = kMotionFlight;
  TFlyer& orbiting = ships()[8];
  orbiting.alive = 1;
  orbiting.event = 1;
  orbiting.planet = kA;
  // The text posted by 4 would otherwise be pushed to index 4, which has to stay empty for the
  // last check.
  ClearMessages();
  Press('5');
  // The messages read backwards: the heading was posted first and now stands at 3, followed by the
  // ship's slot 7, its target 12 and its motion at 0.
  EXPECT_EQ(informer->messages[3].text, "ищем корабль");
  EXPECT_EQ(informer->messages[2].text, " > 7");
  EXPECT_EQ(informer->messages[1].text, " > 12");
  EXPECT_EQ(informer->messages[0].text, " > " + std::to_string(kMotionFlight));
  // Exactly four messages were posted. A listing of the orbiting ship 8 would have pushed older
  // ones into this place.
  EXPECT_EQ(informer->messages[4].life, 0);
}

TEST_F(Keys, ShipKeysMakeShipsForThePlayerOrThePlanetOwner) {
  struct Case {
    int key;
    int playerShips, ownerShips;
  };
  // D makes one ship and C five for side 1, the player; V makes five for the planet's owner, which
  // the fixture sets to side 2.
  const Case cases[] = {{'D', 1, 0}, {'C', 5, 0}, {'V', 0, 5}};
  for (const Case& c : cases) {
    // Ships of the previous row would add to the counts, since all rows use planet A.
    ships().ClearAll();
    PointAtA();
    Press(c.key);
    EXPECT_EQ(ShipsAt(kA, 1), c.playerShips) << c.key;
    EXPECT_EQ(ShipsAt(kA, 2), c.ownerShips) << c.key;
  }
  // Without a planet under the pointer nothing is made.
  ships().ClearAll();
  PointAtNothing();
  Press('C');
  EXPECT_EQ(ships().CountMinusOne(), -1);
}

TEST_F(Keys, DeleteKillsTheShipsOfTheHoveredPlanet) {
  PointAtA();
  Press('V');
  // Makes sure there is something to kill; without ships the zero below would prove nothing.
  ASSERT_EQ(ShipsAt(kA, 2), 5);
  Press(vkDelete);
  EXPECT_EQ(ShipsAt(kA, 2), 0);
  EXPECT_EQ(informer->messages[0].text, "корабли демонтированы ");
  EXPECT_EQ(informer->messages[0].colour, RGB(128, 0, 0));
}

TEST_F(Keys, ArrowsMoveTheHoveredPlanetAndItsOrbitOnlyInEditMode) {
  PointAtA();
  Press('V');
  // The fixture cleared the ships, so the first one V makes is expected in slot 0; the assertion
  // below confirms that it orbits A.
  const int ship = 0;
  ASSERT_EQ(ships()[ship].planet, kA);
  // Taken before the first move, because the last check measures the ship's total shift from here.
  const float shipCx = ships()[ship].centerX;
  Press(vkRight);
  EXPECT_FLOAT_EQ(planets()[kA].posX, 100.0f) << "no move outside the edit mode";
  Press('E');
  struct Step {
    int key;
    float x, y;
  };
  // 5 world units per press, 50 after Shift, 5 again after a second Shift.
  const Step steps[] = {{vkRight, 105, 100}, {vkDown, 105, 105}, {vkShift, 105, 105}, {vkLeft, 55, 105},
                        {vkUp, 55, 55},      {vkShift, 55, 55},  {vkUp, 55, 50}};
  for (const Step& s : steps) {
    // The pointer follows the planet, as a designer's would.
    form->hoverPlanet = kA;
    Press(s.key);
    EXPECT_FLOAT_EQ(planets()[kA].posX, s.x) << s.key;
    EXPECT_FLOAT_EQ(planets()[kA].posY, s.y) << s.key;
  }
  // Two presses of Shift cancel out: editStep is 1 again, the state in which a press moves 5
  // units.
  EXPECT_EQ(form->editStep, 1);
  // The orbit centre moves with its planet: 5 right and 50 left make -45, the same as the planet's
  // 100 to 55. The presses up and down do not touch centerX.
  EXPECT_FLOAT_EQ(ships()[ship].centerX, shipCx - 45.0f);
}

TEST_F(Keys, ArrowsMoveTheHoveredStarMapLevel) {
  form->levels->LeaveBattle();
  // Gives every slot a description, so that the level under the pointer has coordinates to move.
  for (int i = 0; i < kLevelSlots; ++i) form->levels->levelDescs[static_cast<size_t>(i)] = std::make_unique<TDLevel>(i);
  TDLevel& d = *form->levels->levelDescs[3];
  d.mapX = 200;
  d.mapY = 300;
  Press('E');
  form->hoverLevel = 3;
  Press(vkLeft);
  // The steps are those of the planets: 200 - 5 = 195 here, then 300 - 50 = 250 after Shift.
  EXPECT_EQ(d.mapX, 195);
  Press(vkShift);
  form->hoverLevel = 3;
  Press(vkUp);
  EXPECT_EQ(d.mapY, 250);
  EXPECT_EQ(d.mapX, 195);
  // An empty slot under the pointer is left alone.
  form->levels->levelDescs[4].reset();
  form->hoverLevel = 4;
  // No expectation follows: the press only has to return although the slot holds a null pointer.
  Press(vkDown);
}

TEST_F(Keys, DRaisesTheHoveredLevelsCounters) {
  // One counter of level 9 starts above 100, to show that D does not bring it down.
  form->levels->counters->NewCounter(9, 4, 250);
  form->hoverLevel = 9;
  Press('D');
  // ValueOr answers its last argument for a counter that is not there, so 100 means that D created
  // the counter. Kind 5 is outside the set and still answers -1.
  for (int kind : {3, 6, 7}) EXPECT_EQ(form->levels->counters->ValueOr(9, kind, -1), 100) << kind;
  EXPECT_EQ(form->levels->counters->ValueOr(9, 4, -1), 250);
  EXPECT_EQ(form->levels->counters->ValueOr(9, 5, -1), -1);
}

TEST_F(Keys, CtrlDOpensTheViewerAndCtrlWThePlanetMenuInBattleOnly) {
  PointAtA();
  EXPECT_EQ(Press('W', ssCtrl), 'W');
  EXPECT_EQ(form->planetMenuOpen, 1);
  EXPECT_EQ(planetMenu->selectedPlanet, kA);
  EXPECT_TRUE(HasMessage("ctrlW"));
  PointAtNothing();
  // Ctrl+W over empty space closes the menu and clears its planet, so the same key both opens and
  // closes it.
  Press('W', ssCtrl);
  EXPECT_EQ(form->planetMenuOpen, 0);
  EXPECT_EQ(planetMenu->selectedPlanet, -1);

  // Ctrl+D ends the handling: the D rows (ship creation) do not run.
  PointAtA();
  Press('D', ssCtrl);
  EXPECT_EQ(form->paused, 1);
  EXPECT_EQ(form->achViewerOpen, 1);
  EXPECT_TRUE(HasMessage("ctrlD"));
  EXPECT_EQ(ShipsAt(kA, 1), 0);

  form->levels->LeaveBattle();
  // The menu was already closed, so a 0 here shows that the key does not open it outside a battle.
  Press('W', ssCtrl);
  EXPECT_EQ(form->planetMenuOpen, 0);
}

TEST_F(Keys, QBuildsTheTestMenuOnce) {
  Press('Q');
  ASSERT_TRUE(form->testMenu);
  const TMenu* first = form->testMenu.get();
  EXPECT_EQ(first->width, 300);
  int ids = 0;
  // The menu's item list has empty slots, so just the filled ones are counted.
  for (const auto& item : first->items)
    if (item) ids += 1;
  EXPECT_EQ(ids, 7);
  Press('Q');
  // The same address means that the second Q kept the menu and did not build another in its place.
  EXPECT_EQ(form->testMenu.get(), first);
  // Its radio group's third button reports 8 and the check button 15.
  form->pb1MouseUp(mbLeft, 0, 270 + 60, 160 + 60 + 7);
  EXPECT_TRUE(HasMessage("Нажата кнопка 8"));
  form->pb1MouseUp(mbLeft, 0, 270 + 25, 160 + 117);
  EXPECT_TRUE(HasMessage("Нажата кнопка 15"));
}

// Esc closes the test menu: it answers no click after that, and Q builds a
// new one. Without a test menu Esc does nothing.
TEST_F(Keys, EscClosesTheTestMenu) {
  EXPECT_EQ(Press(27), 27) << "Esc means nothing while no test menu is shown";
  Press('Q');
  ASSERT_TRUE(form->testMenu);
  EXPECT_EQ(Press(27), 0);
  EXPECT_FALSE(form->testMenu);
  // The point that reports button 8 while the menu is shown; now the click must post nothing of
  // the kind.
  form->pb1MouseUp(mbLeft, 0, 270 + 60, 160 + 60 + 7);
  EXPECT_FALSE(HasMessage("Нажата кнопка 8"));
  Press('Q');
  EXPECT_TRUE(form->testMenu);
}

namespace {
// Pixels of the edit-mode label's box that look red and that are white.
std::pair<int, int> LabelInk(TBitmap& frame) {
  int red = 0, white = 0;
  for (int y = screenHeight - 14; y < screenHeight; ++y)
    for (int x = 2; x < 140; ++x) {
      const TColor c = frame.Canvas().Pixel(x, y);
      // The bounds are loose, to accept red that is blended with its background; white is compared
      // exactly below.
      if (GetRValue(c) > 200 && GetGValue(c) < 90 && GetBValue(c) < 90) ++red;
      if (c == clWhite) ++white;
    }
  return {red, white};
}
}  // namespace

TEST_F(Keys, EditOverlayLabelIsDrawnOnTheStarMapInEditModeOnly) {
  form->levels->LeaveBattle();
  form->Timer1Timer();
  // The back buffer changes only when a frame is drawn, so each reading follows its own
  // Timer1Timer.
  const auto without = LabelInk(*form->backBuffer);
  EXPECT_EQ(without.first, 0);
  Press('E');
  form->Timer1Timer();
  const auto with = LabelInk(*form->backBuffer);
  EXPECT_GT(with.first, 20);
  EXPECT_GT(with.second, 100);
  // In battle the label's white box is not drawn.
  StartShellBattle(*form);
  form->Timer1Timer();
  // The edit mode is still on here. White in this area need not come from the label, so the count
  // is compared with half of the earlier one and not with zero.
  EXPECT_LT(LabelInk(*form->backBuffer).second, with.second / 2);
}

namespace {
// The editor's navy laid over the light frame darkens red and green to 0
// and keeps some blue.
bool EditorShade(TColor c) { return GetRValue(c) == 0 && GetGValue(c) == 0 && GetBValue(c) > 60; }
}  // namespace

TEST_F(Keys, EditOverlayLaysTheLevelEditorUnlessALevelIsBeingPicked) {
  form->levels->LeaveBattle();
  Press('E');
  // A background point of the editor, laid at (270, 160); the console and
  // the informer's shade, drawn later, are kept off it.
  form->console->visible = 0;
  informer->shadowOn = 0;
  const int x = 270 + 150, y = 160 + 5;
  // The editor is laid only when it is open and no level is being picked.
  struct Case {
    std::uint8_t open, picking;
    bool shown;
  };
  for (const Case c : {Case{0, 0, false}, Case{1, 0, true}, Case{1, 1, false}}) {
    form->editorOpen = c.open;
    form->editorPicking = c.picking;
    form->Timer1Timer();
    EXPECT_EQ(EditorShade(form->backBuffer->Canvas().Pixel(x, y)), c.shown) << int(c.open) << int(c.picking);
  }
  // Outside the edit mode nothing of it is drawn.
  form->editorPicking = 0;
  // This order matters: leaving the edit mode sets editorOpen to 0, so the flag is raised after
  // the key. Then only the edit mode itself can keep the editor off the frame.
  Press('E');
  form->editorOpen = 1;
  form->Timer1Timer();
  EXPECT_FALSE(EditorShade(form->backBuffer->Canvas().Pixel(x, y)));
}

namespace {
// Runs a test in a fresh play/ folder with an empty ../_levels/ beside it,
// so that the files the keys write stay out of the build tree.
class TempPlayFolder {
 public:
  TempPlayFolder() {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    // Process id and test name keep test programs running at the same time out of each other's
    // folders.
    root_ = std::filesystem::temp_directory_path() /
            ("zemtar_keys_" + std::to_string(::getpid()) + "_" + info->name());
    std::filesystem::remove_all(root_);
    std::filesystem::create_directories(root_ / "play");
    std::filesystem::create_directories(root_ / "_levels");
    oldCwd_ = std::filesystem::current_path();
    // The keys write to relative paths such as saves/ and ../_levels/, so the working directory of
    // the whole process decides where the files land.
    std::filesystem::current_path(root_ / "play");
    SetErrorSink([this](const std::string& text) { errors.push_back(text); });
  }
  ~TempPlayFolder() {
    // The sink holds a pointer to this object, so it goes first. The old working directory is
    // restored before the folder is removed, so that the process does not stand in a deleted one.
    SetErrorSink(nullptr);
    std::filesystem::current_path(oldCwd_);
    std::filesystem::remove_all(root_);
  }
  // A copy would restore the directory and delete the folder a second time, and the error sink
  // would still point at the first object.
  TempPlayFolder(const TempPlayFolder&) = delete;
  TempPlayFolder& operator=(const TempPlayFolder&) = delete;

  std::vector<std::string> errors;

 private:
  std::filesystem::path root_, oldCwd_;
};
}  // namespace

TEST_F(Keys, FileKeysAndDebugButtonsWriteAndReadTheirFiles) {
  // Lives to the end of the test body, so the old directory is back before the fixture's TearDown
  // runs.
  TempPlayFolder folder;
  for (int i = 0; i < kLevelSlots; ++i)
    form->levels->levelDescs[static_cast<size_t>(i)] = std::make_unique<TDLevel>(i);

  // T writes the running battle as the level's file.
  Press('T');
  EXPECT_TRUE(std::filesystem::exists("../_levels/lvl001.lvl"));

  // The first debug button dumps the field, the second offers its records to
  // the registry again: the upgrade records come back as new upgrades.
  PointAtA();
  // Puts an upgrade on A, so that the dump has at least one upgrade record for the second button
  // to bring back.
  Press('P');
  const int upgradesBefore = field().upgrades->CountMinusOne();
  form->SpeedButton1Click();
  ASSERT_TRUE(std::filesystem::exists("saves/test.svs"));
  form->SpeedButton2Click();
  EXPECT_GT(field().upgrades->CountMinusOne(), upgradesBefore);
  // Removed so that the file found after F2 can only be the one F2 wrote.
  std::filesystem::remove("saves/test.svs");

  // F2 saves on the star map too.
  form->levels->LeaveBattle();
  // debugText and the collected errors still hold whatever the earlier steps wrote; cleared, they
  // show F2's output alone.
  debugText.clear();
  folder.errors.clear();
  Press(vkF2);
  EXPECT_NE(debugText.find("save"), std::string::npos);
  EXPECT_TRUE(std::filesystem::exists("saves/test.svs"));
  EXPECT_TRUE(folder.errors.empty());
  debugText.clear();
}
