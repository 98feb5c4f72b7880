// The player view's panel: which messages reach it and in what words, the
// running battle's goals in plain words, and what it draws.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "text/DInformer.h"
#include "text/DPlayerWords.h"
#include "text/PixelProbe.h"

namespace {

// A game closed by a static object's destructor (a tool's or benchmark's
// game) still posts messages as its field goes: what the router keeps of
// the last message must outlive every such object (ASan tells when not).
struct TPostsWhenTheProcessEnds {
  ~TPostsWhenTheProcessEnds() {
    std::string shown;
    TColor colour = 0;
    RouteForPlayer("Очищено", shown, colour);
  }
} postsWhenTheProcessEnds;

class PlayerPanel : public ::testing::Test {
 protected:
  void SetUp() override { PreloadFonts(); }
  std::vector<std::string> Shown() const {
    std::vector<std::string> out;
    for (const auto& m : inf.playerMessages)
      if (m.life >= 1) out.push_back(m.text);
    return out;
  }
  TDInformer inf{10, 110, 50, 11};
};

// The developer's own messages never reach the player's panel: every row of
// the table that keeps a message back, and the debug lines a player saw in
// the designer's panel, word for word. They still reach the developer's.
TEST_F(PlayerPanel, NoDebugMessageReachesThePlayer) {
  int count = 0;
  const TMessageRoute* routes = MessageRoutes(count);
  std::vector<std::string> posted;
  for (int i = 0; i < count; ++i) {
    const TMessageRoute& r = routes[i];
    if (r.toPlayer) continue;
    posted.push_back(std::string(r.prefix) + (r.exact ? "" : "12") + r.suffix);
  }
  for (const char* seen : {"fieldStatePrepare init", "апгрейды для планет созданы (initUpgradesPlanets)",
                           "инициализировано 147 LevelTimer", "Очищено", "paused", "save", "load",
                           "numLevel 0 / Achs -1", "время 3", "прошло времени 40", "ERROR больше 50 vic.",
                           "Boss Fat", "a message nobody listed"})
    posted.emplace_back(seen);
  ASSERT_GT(posted.size(), 60u);
  for (const std::string& text : posted) {
    inf.AddInfo(text);
    EXPECT_TRUE(Shown().empty()) << "\"" << text << "\" reached the player's panel as \"" << Shown().front() << "\"";
    inf.playerMessages.assign(inf.playerMessages.size(), TDInfTextR{});
  }
  EXPECT_EQ(inf.messages[0].text, "a message nobody listed") << "the developer's panel gets everything";
}

// A run of the same message is routed as each one alone would be, and the
// next other message as itself.
TEST_F(PlayerPanel, TheSameMessageAgainIsRoutedTheSame) {
  for (const char* text : {"Планета захвачена", "Планета захвачена", "Очищено", "Очищено", "Планета захвачена"}) {
    std::string shown, again;
    TColor colour = 0, colourAgain = 0;
    const bool routed = RouteForPlayer(text, shown, colour);
    EXPECT_EQ(FindMessageRoute(text), FindMessageRoute(std::string(text) + "")) << text;
    EXPECT_EQ(RouteForPlayer(text, again, colourAgain), routed) << text;
    EXPECT_EQ(again, shown) << text;
    EXPECT_EQ(colourAgain, colour) << text;
  }
  EXPECT_NE(FindMessageRoute("Планета захвачена"), FindMessageRoute("Очищено"));
}

TEST_F(PlayerPanel, WhatThePlayerActsOnReachesThemInPlainWords) {
  struct Case {
    const char* posted;
    const char* shown;
  };
  const Case cases[] = {
      {" апгрейд Ремонтная база 3 добавлен ", "Куплено: Ремонтная база"},
      {" апгрейд FlyCreate2          13 добавлен ", "Куплено: Фабрика кораблей II"},
      {" апгрейд PlanetCapital       21 мало кораблей ", "Не куплено «Столица»: мало кораблей"},
      {"Не хватает кораблей: 7", "Не хватает кораблей: 7"},
      {"Слишком далеко: цель вне радиуса прыжка", "Слишком далеко: цель вне радиуса прыжка"},
      {"мало топлива", "Мало топлива: часть кораблей осталась на планете"},
      {"ПОБЕДА !!!", "Победа!"},
      {"кораблей игрока нету. поражение", "Поражение: у вас не осталось кораблей"},
      {"получено очков 340", "Очки за битву: 340"},
      {"Revolution!", "Революция!"},
      {"Boss Fat Создан", "Появился босс"},
      {"3.....", "Звёздное разрушение через 3"},
      {"ERROR настройки не записаны: No space left on device", "Настройки не записаны: No space left on device"},
      {"просмотр записи боя replays/lvl001_20261215_135326.replay", "Просмотр записи боя"},
  };
  for (const Case& c : cases) {
    inf.AddInfo(c.posted);
    ASSERT_FALSE(Shown().empty()) << c.posted;
    EXPECT_EQ(Shown().front(), c.shown) << c.posted;
    EXPECT_EQ(inf.messages[0].text, c.posted) << "the developer's panel keeps the posted words";
  }
  for (const std::string& shown : Shown()) {
    EXPECT_EQ(shown.find("ERROR"), std::string::npos) << shown;
    EXPECT_EQ(shown.find("Fly"), std::string::npos) << shown;
  }
  // A message only for the player's panel.
  inf.AddPlayerMessage("Планета захвачена", RGB(0, 128, 0));
  EXPECT_EQ(Shown().front(), "Планета захвачена");
  EXPECT_NE(inf.messages[0].text, "Планета захвачена");
}

TEST_F(PlayerPanel, OnlyTheRunningBattlesGoalsInPlainWords) {
  inf.AddGoal(5, 101, "захвачено планет : %s / %s ", 100, 0, 0);
  inf.UpdateGoal(101, 3);
  ASSERT_EQ(inf.BattleGoals().size(), 1u);
  EXPECT_EQ(TDInformer::PlayerGoalText(*inf.BattleGoals()[0]), "Больше всего планет одновременно: 3 из 5");

  // The next battle: its own goals only; the developer's list keeps both.
  inf.ResetAll();
  EXPECT_TRUE(inf.BattleGoals().empty());
  inf.AddGoal(300, 102, "ВРЕМЯ : %s / %s ", 100, 1, 1);
  inf.UpdateGoal(102, 65);
  inf.AddGoal(10, 103, "a goal nobody worded : %s / %s ", 100, 0, 0);
  const auto goals = inf.BattleGoals();
  ASSERT_EQ(goals.size(), 2u);
  EXPECT_EQ(TDInformer::PlayerGoalText(*goals[1]), "До поражения осталось: 03:55");
  EXPECT_EQ(TDInformer::PlayerGoalText(*goals[0]), "a goal nobody worded : 0 / 10");
  int live = 0;
  for (const auto& g : inf.goals) live += g.life >= 1;
  EXPECT_EQ(live, 3);
}

// Each goal line's words say what its rule counts: the most planets held
// at once, a target reached as "выполнено" (never "19 из 5"), the battle's
// clock as the time left.
TEST_F(PlayerPanel, GoalLinesSayWhatTheyCount) {
  struct Case {
    const char* format;
    int kind, inverted, maximum, current;
    const char* shown;
  };
  const Case cases[] = {
      {"захвачено планет : %s / %s ", 0, 0, 5, 3, "Больше всего планет одновременно: 3 из 5"},
      {"захвачено планет : %s / %s ", 0, 0, 5, 6, "Владеть планетами одновременно: 5 — выполнено"},
      {"уничтожено вражеских кораблей : %s / %s ", 0, 0, 5, 4, "Уничтожить кораблей противника: 4 из 5"},
      {"уничтожено вражеских кораблей : %s / %s ", 0, 0, 5, 19, "Уничтожить кораблей противника: 5 — выполнено"},
      {"создано кораблей : %s / %s ", 0, 0, 10, 10, "Построить кораблей: 10 — выполнено"},
      // Losses are a limit the panel shows, never a goal done.
      {"потеряно кораблей : %s / %s ", 0, 1, 5, 7, "Потеряно ваших кораблей: 7 из 5"},
      // The clock: time left to win in, or before the battle is lost.
      {"ВРЕМЯ : %s / %s ", 1, 0, 120, 30, "Время на победу: осталось 01:30"},
      {"ВРЕМЯ : %s / %s ", 1, 0, 120, 121, "Время на победу вышло"},
      {"ВРЕМЯ : %s / %s ", 1, 1, 120, 125, "До поражения осталось: 00:00"},
  };
  int id = 200;
  for (const Case& c : cases) {
    inf.ResetAll();
    inf.AddGoal(c.maximum, ++id, c.format, 100, c.kind, static_cast<std::uint8_t>(c.inverted));
    inf.UpdateGoal(id, c.current);
    ASSERT_EQ(inf.BattleGoals().size(), 1u);
    EXPECT_EQ(TDInformer::PlayerGoalText(*inf.BattleGoals()[0]), c.shown) << c.format << c.current;
    // The developer's panel keeps the described line.
    EXPECT_NE(inf.BattleGoals()[0]->shownText.find(" / "), std::string::npos);
  }
}

// The panel is an opaque box as tall as its lines, and it grows with the
// HUD's scale.
TEST_F(PlayerPanel, DrawsAnOpaqueBoxThatGrowsWithTheScale) {
  inf.AddGoal(10, 7, "создано кораблей : %s / %s ", 100, 0, 0);
  inf.AddPlayerMessage("Планета захвачена", RGB(0, 128, 0));
  auto boxHeight = [&](double scale) {
    TBitmap bmp(900, 700);
    FillWhite(bmp);
    bmp.Canvas().brush.color = RGB(0, 0, 0);
    bmp.Canvas().FillClip();
    inf.DrawPlayerPanel(bmp.Canvas(), 10, 10, scale);
    int bottom = 10;
    while (bottom < 699 && bmp.Canvas().Pixel(12, bottom + 1) != RGB(0, 0, 0)) ++bottom;
    return bottom - 10;
  };
  const int one = boxHeight(1.0), two = boxHeight(1.87);
  EXPECT_GT(one, 30);
  EXPECT_NEAR(two, one * 1.87, one * 0.15);
}

}  // namespace
