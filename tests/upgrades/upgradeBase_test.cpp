/*
 * Checks one upgrade by itself, with no registry around it: the values it starts with, the bytes
 * SaveTo writes, what LoadFrom takes back or corrects, and which ships ReleaseOrbitingShips lets
 * go. Records stay in memory as a TDFileRec, filled by SaveTo or by hand and then read with
 * LoadFrom, so no file is opened. The byte layout test is the reference for the offsets the other
 * tests poke: 8 for the record kind, 12 and 16 for the ship and planet, 60 for the name length.
 */
#include "upgrades/upgradeBase.h"

#include <gtest/gtest.h>

#include <climits>
#include <set>

#include "common/DConstants.h"
#include "platform/runtime/Utf8.h"
#include "probeUpgrade.h"
#include "text/DInformer.h"
#include "world/flyers.h"
#include "world/planets.h"

namespace {

// A bare instance points at ship 0 and planet 0, which are real slots, and not at -1 for detached.
// Code that builds one itself has to set both indexes.
TEST(UpgradeBase, NewInstanceDefaults) {
  const TUpgradeBase u;
  EXPECT_EQ(u.flyerIndex, 0);
  EXPECT_EQ(u.planetIndex, 0);
  EXPECT_EQ(u.visible, 0);
  EXPECT_EQ(u.active, 0);
  EXPECT_EQ(u.kind, 0);
  EXPECT_EQ(u.delay, 0);
  EXPECT_EQ(u.stage, 20);
  EXPECT_EQ(u.counter, 0);
  EXPECT_EQ(u.shortName, "none");
  EXPECT_STREQ(u.caption, "none");
  EXPECT_EQ(u.finished, 0);
  EXPECT_EQ(u.request, 0);
  EXPECT_EQ(u.param, -1);
  EXPECT_EQ(u.param2, -1);
  EXPECT_GT(u.serial, 0);
  TUpgradeBase v;
  EXPECT_EQ(v.GetValue(1), -1);
  EXPECT_EQ(v.GetValue(2), -1);
  v.SetParam(12);
  v.SetParam2(-3);
  EXPECT_EQ(v.param, 12);
  EXPECT_EQ(v.param2, -3);
}

// Integers are stored low byte first and negatives in two's complement: a delay of 300 is 0x012C
// and becomes 2C 01 00 00, a stage of -2 becomes FE FF FF FF.
TEST(UpgradeBase, RecordBytes) {
  TUpgradeBase u;
  u.flyerIndex = 0x01020304;
  u.planetIndex = -1;
  u.visible = 1;
  u.active = 1;
  u.kind = 26;
  u.delay = 300;
  u.stage = -2;
  u.counter = 0x7F000001;
  u.finished = 1;
  u.request = 62;
  u.param = 1000;
  u.param2 = 2;
  u.shortName = "VictoryTimer";
  TDFileRec rec;
  rec.bytes.fill(0xEE);  // SaveTo starts from a zero record
  u.SaveTo(rec);

  TDFileRec want;
  // Bytes that are not put here are compared as well, so the gaps between fields, such as 9 to 11
  // and 56 to 59, must come out zero too.
  auto put = [&](int at, std::initializer_list<int> bytes) {
    for (int b : bytes) want.bytes[static_cast<size_t>(at++)] = static_cast<std::uint8_t>(b);
  };
  put(8, {3});
  put(12, {0x04, 0x03, 0x02, 0x01});
  put(16, {0xFF, 0xFF, 0xFF, 0xFF});
  put(20, {1, 1});
  put(24, {26, 0, 0, 0});
  put(28, {0x2C, 0x01, 0, 0});
  put(32, {0xFE, 0xFF, 0xFF, 0xFF});
  put(36, {0x01, 0, 0, 0x7F});
  put(40, {1});
  put(44, {62, 0, 0, 0});
  put(48, {0xE8, 0x03, 0, 0});
  put(52, {2, 0, 0, 0});
  // The name is a length byte followed by the characters, 12 for VictoryTimer.
  put(60, {12, 'V', 'i', 'c', 't', 'o', 'r', 'y', 'T', 'i', 'm', 'e', 'r'});
  for (int i = 0; i < kRecSize; ++i) EXPECT_EQ(rec.bytes[static_cast<size_t>(i)], want.bytes[static_cast<size_t>(i)]) << "byte " << i;
}

TEST(UpgradeBase, LoadTakesTheSavedFieldsANewSerialAndRestores) {
  EnsureInformer();
  TProbeUpgrade saved;
  saved.flyerIndex = 10000;
  saved.planetIndex = 50;
  saved.visible = 1;
  saved.active = 0;
  saved.kind = 90;
  saved.delay = -4;
  saved.stage = 3;
  saved.counter = 44;
  saved.finished = 1;
  saved.request = 9;
  saved.param = 7;
  saved.param2 = 8;
  saved.shortName = "ABCDEFGHIJKLMNOPQRST";  // 20 characters
  TDFileRec rec;
  saved.SaveTo(rec);
  // The name field keeps 16 characters, so the 20 letters are stored as A to P.
  EXPECT_EQ(rec.GetByte(60), 16);

  TProbeUpgrade loaded;
  const std::int32_t serialBefore = loaded.serial;
  loaded.LoadFrom(rec);
  EXPECT_EQ(loaded.flyerIndex, 10000);
  EXPECT_EQ(loaded.planetIndex, 50);
  EXPECT_EQ(loaded.visible, 1);
  EXPECT_EQ(loaded.active, 0);
  EXPECT_EQ(loaded.kind, 90);
  EXPECT_EQ(loaded.delay, -4);
  EXPECT_EQ(loaded.counter, 44);
  EXPECT_EQ(loaded.finished, 1);
  EXPECT_EQ(loaded.request, 9);
  EXPECT_EQ(loaded.param, 7);
  EXPECT_EQ(loaded.param2, 8);
  EXPECT_EQ(loaded.shortName, "ABCDEFGHIJKLMNOP");
  EXPECT_EQ(loaded.caption, "Проба");  // not kept in files
  // Restore ran last: the probe's Restore resets the stage.
  EXPECT_EQ(loaded.restores, 1);
  EXPECT_EQ(loaded.stage, 0);
  // A serial names one living object, so loading gives neither the old number of the target nor
  // that of the upgrade that was saved.
  EXPECT_NE(loaded.serial, serialBefore);
  EXPECT_NE(loaded.serial, saved.serial);
}

// Each Cyrillic letter takes two bytes in UTF-8, so a cut at 16 bytes would leave 8 letters. The
// limit has to count characters and leave 16.
TEST(UpgradeBase, ShortNameIsCutInCharacters) {
  TUpgradeBase u;
  u.shortName = "ЗахватПланетыВсехСторон";  // 23 Cyrillic characters
  TDFileRec rec;
  u.SaveTo(rec);
  TUpgradeBase back;
  back.LoadFrom(rec);
  EXPECT_EQ(back.shortName, Utf8Left(u.shortName, 16));
  EXPECT_EQ(Utf8Length(back.shortName), 16u);

  // A length byte longer than the record can hold reads only what is there.
  rec.SetByte(60, 255);
  back.LoadFrom(rec);
  EXPECT_LE(Utf8Length(back.shortName), 16u);
}

// SaveTo writes 3 at byte 8. Another value there only raises the message; the fields are read all
// the same.
TEST(UpgradeBase, WrongKindByteIsReportedAndStillRead) {
  EnsureInformer();
  TUpgradeBase u;
  u.counter = 5;
  TDFileRec rec;
  u.SaveTo(rec);
  rec.SetByte(8, 1);
  TUpgradeBase back;
  back.LoadFrom(rec);
  EXPECT_EQ(LastMessage(), "loadError Upgrades");
  EXPECT_EQ(back.counter, 5);
}

// The last valid indexes are 10000 for ships and 50 for planets. One step beyond, or below -1,
// loads as -1, while 0 still counts as attached.
TEST(UpgradeBase, IndexesThatCannotExistLoadDetached) {
  struct Case {
    int flyer, planet, wantFlyer, wantPlanet;
  };
  const Case cases[] = {
      {-1, -1, -1, -1},          {0, 0, 0, 0},           {10000, 50, 10000, 50},
      {10001, 51, -1, -1},       {-2, -2, -1, -1},       {INT_MIN, INT_MAX, -1, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.flyer << " " << c.planet);
    TDFileRec rec;
    rec.SetByte(8, 3);
    rec.SetInt(12, c.flyer);
    rec.SetInt(16, c.planet);
    TUpgradeBase u;
    u.LoadFrom(rec);
    EXPECT_EQ(u.flyerIndex, c.wantFlyer);
    EXPECT_EQ(u.planetIndex, c.wantPlanet);
    EXPECT_EQ(u.HasShip(), c.wantFlyer >= 0);
    EXPECT_EQ(u.HasPlanet(), c.wantPlanet >= 0);
  }
}

TEST(UpgradeBase, ReleaseOrbitingShipsTouchesOnlyIdleShipsOfThePlanet) {
  const TPlanets planets;
  TFlyers ships(planets);
  struct Ship {
    int slot, event, planet, wantEvent;
  };
  const Ship setup[] = {
      {0, 1, 4, 7},   // idle at the planet
      {1, 1, 4, 7},   // another side is released too (side is not looked at)
      {2, 4, 4, 4},   // in flight
      {3, 3, 4, 3},   // just launched
      {4, 1, 5, 1},   // other planet
      {5, 1, -1, 1},  // between planets
  };
  ships[1].side = 7;
  for (const Ship& s : setup) {
    ships[s.slot].event = s.event;
    ships[s.slot].planet = s.planet;
  }
  // Ship 5 is idle with planet -1, so a plain comparison of planets would match it here. The call
  // with -1 has to release nobody.
  TUpgradeBase::ReleaseOrbitingShips(-1, ships);
  for (const Ship& s : setup) EXPECT_EQ(ships[s.slot].event, s.event) << s.slot;
  TUpgradeBase::ReleaseOrbitingShips(4, ships);
  for (const Ship& s : setup) EXPECT_EQ(ships[s.slot].event, s.wantEvent) << s.slot;
}

}  // namespace
