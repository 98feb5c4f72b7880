/*
 * Checks the global UpgradeCatalogue and the serial numbers handed to upgrades. The catalogue
 * tests refill the table before and after each run, then compare entries by kind or overwrite some
 * through SetUpgradeDescriptor to see where texts are cut. The serial tests rely on a counter
 * shared by the whole process, so one of them runs in a child process and the other compares only
 * neighbouring values.
 */
#include "upgrades/upgradeCatalogue.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <set>

#include "platform/runtime/Utf8.h"
#include "upgrades/upgradeBase.h"

namespace {

class CatalogueTest : public ::testing::Test {
 protected:
  void SetUp() override { FillUpgradeCatalogue(); }
  // The catalogue is global and one test overwrites entries 98 and 99, so it is filled again for
  // whatever runs next.
  void TearDown() override { FillUpgradeCatalogue(); }
};

TEST_F(CatalogueTest, EntryZeroIsEmptyAndKindsBeyond76AreUnknown) {
  const TUpgradeDescriptor& zero = UpgradeCatalogue[0];
  EXPECT_EQ(zero.name, "");
  EXPECT_EQ(zero.description, "");
  EXPECT_EQ(zero.shipCost, 0);
  EXPECT_EQ(zero.iconIndex, 0);
  // An unknown entry is told apart from the empty entry 0 by its texts and its cost of -1; both
  // have icon 0.
  for (int kind = 77; kind <= 100; ++kind) {
    SCOPED_TRACE(kind);
    const TUpgradeDescriptor& d = UpgradeCatalogue[static_cast<size_t>(kind)];
    EXPECT_EQ(d.name, "unknown");
    EXPECT_EQ(d.description, "unknown");
    EXPECT_EQ(d.shipCost, -1);
    EXPECT_EQ(d.iconIndex, 0);
  }
}

TEST_F(CatalogueTest, EveryTableKindIsFilledWithItsOwnIcon) {
  for (int kind = 1; kind <= 76; ++kind) {
    SCOPED_TRACE(kind);
    const TUpgradeDescriptor& d = UpgradeCatalogue[static_cast<size_t>(kind)];
    EXPECT_NE(d.name, "unknown");
    EXPECT_FALSE(d.name.empty());
    EXPECT_LE(Utf8Length(d.name), 20u);
    EXPECT_EQ(d.iconIndex, kind);
  }
}

TEST_F(CatalogueTest, RowsAreQuotedExactly) {
  struct Row {
    int kind;
    const char* name;
    const char* description;
    int shipCost;
  };
  // Spelling, double spaces and the carriage return are compared as they stand, so a changed text
  // has to be changed here as well.
  const Row rows[] = {
      {1, "FlyAssault", "Стрельба из всех орудий", -1},
      {3, "Ремонтная база", "Корабли на орбите планеты\rремонтируются", 4},
      {8, "VictoryAllPlanets", "Для победы  нужно\rзахватить все планеты", -1},
      {14, "FlyCreate3", "Фабрика по созданию кораблей", 80},
      {20, "BonusFlyes", "cUpTBonusFlyes", -1},
      {27, "StarDestroyer", "Уничтожить всё живое в секторе", 100},
      {43, "PlanetDestroyFabric", "Уничтожение фабрик на планете", 0},
      {49, "LevelSmartBomb", "Корабль при разрушении взрывается. Взрыв не затрагивает союзные корабли", 1},
      {60, "PlanetDefance", "Включение плаетарного щита", 1},
      {74, "ЖирныйБосс", "Босс с очень большим количеством жизни", 0},
      {75, "Босс-путешественник", "Босс перемещающийся от планеты к планете", 0},
      {76, "Босс-авианосец", "Босс завоёвывающий планеты", 0},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.kind);
    const TUpgradeDescriptor& d = UpgradeCatalogue[static_cast<size_t>(r.kind)];
    EXPECT_EQ(d.name, r.name);
    EXPECT_EQ(d.description, r.description);
    EXPECT_EQ(d.shipCost, r.shipCost);
  }
  // The line break of a description is one carriage return character.
  EXPECT_NE(UpgradeCatalogue[3].description.find('\r'), std::string::npos);
}

TEST_F(CatalogueTest, LongTextsAreCutInCharactersNotBytes) {
  std::string name;
  // 25 letters make 50 bytes. A cut at 20 bytes would leave 10 letters, where 20 are expected.
  for (int i = 0; i < 25; ++i) name += "Щ";  // two bytes each
  std::string description;
  for (int i = 0; i < 300; ++i) description += "ж";
  SetUpgradeDescriptor(99, 7, 9, name, description);
  const TUpgradeDescriptor& d = UpgradeCatalogue[99];
  EXPECT_EQ(Utf8Length(d.name), 20u);
  EXPECT_EQ(d.name, Utf8Left(name, 20));
  EXPECT_EQ(Utf8Length(d.description), 255u);
  EXPECT_EQ(d.shipCost, 7);
  EXPECT_EQ(d.iconIndex, 9);

  // A name exactly at the limit of 20 characters has to pass unshortened.
  SetUpgradeDescriptor(98, 0, 98, "ExactlyTwentyChars!!", "x");
  EXPECT_EQ(UpgradeCatalogue[98].name, "ExactlyTwentyChars!!");

  // Kinds outside the catalogue are ignored.
  SetUpgradeDescriptor(101, 1, 1, "x", "y");
  SetUpgradeDescriptor(-1, 1, 1, "x", "y");
}

// Serials are counted from program start, so the first one is checked in a
// fresh process.
TEST(UpgradeSerialDeathTest, FirstSerialOfTheRunIsOne) {
  // This style runs the test binary again for the child instead of just forking, so serials used
  // up by earlier tests do not count there.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        const TUpgradeBase first;
        const TUpgradeBase second;
        std::exit(first.serial == 1 && second.serial == 2 ? 0 : 1);
      },
      ::testing::ExitedWithCode(0), "");
}

TEST(UpgradeSerial, NeverReused) {
  std::set<std::int32_t> seen;
  std::int32_t previous = 0;
  for (int i = 0; i < 100; ++i) {
    // Each object is destroyed at the end of its round, so a serial given back on destruction
    // would turn up again in the next one.
    const auto u = std::make_unique<TUpgradeBase>();
    EXPECT_GT(u->serial, previous);
    EXPECT_TRUE(seen.insert(u->serial).second);
    previous = u->serial;
  }
  // A direct call draws from the same counter as the constructor.
  EXPECT_GT(NextUpgradeSerial(), previous);
}

}  // namespace
