// Level files, save files and the star map: record layouts, round trips of
// a running battle, and damaged files. Every test runs in a fresh working
// directory with a ../_levels/ folder beside it, as the game does.
#include <gtest/gtest.h>

#include <unistd.h>

#include <climits>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "battle/field.h"
#include "common/DConstants.h"
#include "common/sharedState.h"
#include "controller/DLevels.h"
#include "platform/runtime/DurableFile.h"
#include "platform/runtime/Errors.h"
#include "platform/runtime/Random.h"
#include "text/DInformer.h"
#include "text/DText.h"
#include "upgrades/upgradeCatalogue.h"
#include "upgrades/upgradesAll.h"

namespace fs = std::filesystem;

namespace {

// Reads a whole record file into memory. The open, read and close calls take no handle, so one
// current file is shared by them all, and it must be closed here before another helper or a save
// opens the next. An empty file gives an empty vector.
std::vector<TDFileRec> ReadRecords(const std::string& path) {
  std::vector<TDFileRec> out;
  OpenRecFileRead(path);
  while (!RecFileEof()) {
    out.emplace_back();
    ReadFileRec(out.back());
  }
  CloseRecFile();
  return out;
}

// Writes the records as they stand, with no header or count added, so a test can build short,
// surplus or senseless files that SaveGame would not produce. The folder is made first because a
// test may call this before any save has created it.
void WriteRecords(const std::string& path, const std::vector<TDFileRec>& recs) {
  fs::create_directories(fs::path(path).parent_path());
  OpenRecFileWrite(path);
  for (const auto& r : recs) WriteFileRec(r);
  CloseRecFile();
}

// Fixture that gives each test its own directory tree and resets the globals the code under test
// shares: the informer, its message list, screenText, the random seed and the working directory.
// What SetUp changes for the process, TearDown has to put back where later tests depend on it.
class FilesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    EnsureInformer();
    FillUpgradeCatalogue();
    // screenText is a global that another fixture may already have made. It is created here only
    // when missing, and ownScreenText_ remembers that, so TearDown deletes just what this test
    // allocated.
    if (!screenText) {
      screenText = new TDText(0, 100, 5, 19, true, "Arial Black");
      ownScreenText_ = true;
    }
    informer->ResetAll();
    informer->playerSide = 1;
    informer->aiLevel = 3;
    informer->enemyLifeFactor = 1.0f;
    informer->battleLost = 0;
    informer->menuPage = 1;
    for (auto& m : informer->messages) m.text.clear();
    // The old length is kept because the list belongs to the shared informer. It is widened to
    // 4000 entries for the test and cut back in TearDown; the texts are cleared first, so
    // HasMessage can't match a line from an earlier test.
    savedMessages_ = informer->messages.size();
    informer->messages.resize(4000);
    // A fixed seed makes the random fields the same on each run, so a failure can be repeated.
    SetRandomSeed(21);

    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    // The process id and the test name keep the directories of parallel runs apart. Leftovers
    // under the same name are removed before use.
    root_ = fs::temp_directory_path() /
            ("zemtar_files_" + std::to_string(::getpid()) + "_" + info->name());
    fs::remove_all(root_);
    fs::create_directories(root_ / "play");
    fs::create_directories(root_ / "_levels");
    oldCwd_ = fs::current_path();
    // Level paths are relative ("../_levels/..."), so the working directory has to be play/ for
    // them to land in the _levels folder beside it, inside root_.
    fs::current_path(root_ / "play");
  }
  void TearDown() override {
    // The order matters: the levels go while the informer, screenText and the directory are still
    // there, and the working directory is moved out of root_ before that tree is deleted.
    levels.reset();
    fs::current_path(oldCwd_);
    fs::remove_all(root_);
    informer->messages.resize(savedMessages_);
    if (ownScreenText_) {
      delete screenText;
      screenText = nullptr;
    }
  }

  static bool HasMessage(const std::string& text) {
    for (const auto& m : informer->messages)
      if (m.text == text) return true;
    return false;
  }
  // rfind with start position 0 can match at the very beginning only, so this is a prefix test. It
  // serves messages whose tail varies, such as one that goes on to give counts.
  static bool HasMessageStarting(const std::string& text) {
    for (const auto& m : informer->messages)
      if (m.text.rfind(text, 0) == 0) return true;
    return false;
  }
  static void ClearMessages() {
    for (auto& m : informer->messages) m.text.clear();
  }

  // Fills the star map with distinct descriptors.
  void FillStarMap() {
    // Each slot gets its own coordinates so that swapped or shifted records show up: slot 7 has
    // mapX 70 and mapY 993, slot 110 has 1100 and 890.
    for (int i = 0; i < kLevelSlots; ++i) {
      auto d = std::make_unique<TDLevel>(i);
      d->mapX = 10 * i;
      d->mapY = 1000 - i;
      levels->levelDescs[static_cast<size_t>(i)] = std::move(d);
    }
  }

  // A battle on a new random field (no level file), with its fleets taken
  // through the event steps so that they stand idle in orbit.
  void StartRandomBattle(int level) {
    // battleActive is set before StartBattle, as in the tests that call StartBattle directly. The
    // level must have no file in _levels yet, or the field would be built from that file instead
    // of at random.
    levels->battleActive = 1;
    levels->StartBattle(level, 1);
    TField& f = *levels->field;
    for (int t = 0; t < 3; ++t) {
      f.MoveShips();
      f.upgrades->Tick(*f.flyers, *f.planets);
      f.ProcessEvents();
    }
  }

  // Fetches the field anew at each call. A reference taken from it must not be used after
  // StartBattle has put another field in place.
  TField& field() { return *levels->field; }

  // Built with the fixture object, that is before SetUp runs: the TDLevels constructor can't count
  // on the informer set-up or the working directory chosen there.
  std::unique_ptr<TDLevels> levels = std::make_unique<TDLevels>();
  fs::path root_;

 private:
  fs::path oldCwd_;
  bool ownScreenText_ = false;
  size_t savedMessages_ = 0;
};

// ---------------------------------------------------------------------------
// Star map

TEST_F(FilesTest, LevelFileNamesCarryTheNumberInThreeDigits) {
  // The number in the name is the slot plus one, padded with zeros: slot 0 gives 001, slot 9 gives
  // 010, and the last slot, 110, gives 111.
  EXPECT_EQ(LevelFileName(0), "../_levels/lvl001.lvl");
  EXPECT_EQ(LevelFileName(9), "../_levels/lvl010.lvl");
  EXPECT_EQ(LevelFileName(99), "../_levels/lvl100.lvl");
  EXPECT_EQ(LevelFileName(110), "../_levels/lvl111.lvl");
}

TEST_F(FilesTest, StarMapRoundTripsEveryDescriptor) {
  FillStarMap();
  auto& d7 = *levels->levelDescs[7];
  // Slot 7 gets values that differ from the defaults, with -1 in some condition places, so that
  // each of the three five-element arrays can be told from the others after the round trip.
  d7.hidden = 1;
  d7.condLevel = {3, -1, 5, -1, 2};
  d7.condKind = {5, -1, 8, -1, 13};
  d7.condValue = {1, 0, 29, 0, 4};
  d7.number = 77;
  levels->SaveStarMap();
  EXPECT_TRUE(HasMessage("звёздная карта сохранена"));
  const auto recs = ReadRecords(kStarMapPath);
  ASSERT_EQ(recs.size(), 111u);

  // The kind-5 layout of descriptor 7.
  const TDFileRec& r = recs[7];
  // The three arrays of five ints take 20 bytes each and start at 24, 44 and 64, which puts number
  // at 84. Element 2 of condLevel is thus at 24 + 8 = 32 and element 4 of condKind at 44 + 16 =
  // 60.
  EXPECT_EQ(r.GetByte(8), 5);
  EXPECT_EQ(r.GetInt(12), 70);
  EXPECT_EQ(r.GetInt(16), 993);
  EXPECT_EQ(r.GetByte(20), 1);
  EXPECT_EQ(r.GetInt(24 + 4 * 2), 5);
  EXPECT_EQ(r.GetInt(44 + 4 * 4), 13);
  EXPECT_EQ(r.GetInt(64 + 4 * 2), 29);
  EXPECT_EQ(r.GetInt(84), 77);

  TDLevels loaded;
  loaded.LoadStarMap();
  for (int i = 0; i < kLevelSlots; ++i) {
    const auto& d = loaded.levelDescs[static_cast<size_t>(i)];
    ASSERT_TRUE(d) << i;
    EXPECT_EQ(d->mapX, 10 * i);
    // visible is 1 for a slot read from the file; a slot filled with defaults has 0, as the next
    // test checks.
    EXPECT_EQ(d->visible, 1);
  }
  const TDLevel& l7 = *loaded.levelDescs[7];
  EXPECT_EQ(l7.hidden, 1);
  EXPECT_EQ(l7.condLevel, d7.condLevel);
  EXPECT_EQ(l7.condKind, d7.condKind);
  EXPECT_EQ(l7.condValue, d7.condValue);
  EXPECT_EQ(l7.number, 77);
  EXPECT_FALSE(HasMessageStarting("звёздная карта неполна"));
  EXPECT_TRUE(HasMessage("звёздная карта загружена"));
}

TEST_F(FilesTest, StarMapOfAnyLengthFillsAll111Slots) {
  struct Case {
    int records;  // -1: no file at all
    int read;
    bool incomplete;
  };
  // The cases are a missing file, an empty one, a short one, an exact one and one with 19 records
  // too many. Surplus records are ignored without complaint; anything below 111 is reported as
  // incomplete, and the rest of the slots get default descriptors.
  for (const Case c : {Case{-1, 0, true}, Case{0, 0, true}, Case{3, 3, true}, Case{111, 111, false},
                       Case{130, 111, false}}) {
    fs::remove(kStarMapPath);
    if (c.records >= 0) {
      std::vector<TDFileRec> recs(static_cast<size_t>(c.records));
      for (int i = 0; i < c.records; ++i) {
        TDLevel d(i);
        d.mapX = 500 + i;
        d.WriteMapRecord(recs[static_cast<size_t>(i)]);
      }
      WriteRecords(kStarMapPath, recs);
    }
    ClearMessages();
    TDLevels loaded;
    loaded.LoadStarMap();
    int fromFile = 0;
    for (int i = 0; i < kLevelSlots; ++i) {
      const auto& d = loaded.levelDescs[static_cast<size_t>(i)];
      ASSERT_TRUE(d) << c.records << " slot " << i;
      // The offset of 500 tells file data from defaults: with 3 records, slots 0 to 2 have mapX
      // 500 to 502, while slot 3 onwards has mapX 0, its own index as number, and visible 0.
      if (i < c.read) {
        EXPECT_EQ(d->mapX, 500 + i);
        EXPECT_EQ(d->visible, 1);
        ++fromFile;
      } else {
        EXPECT_EQ(d->mapX, 0);
        EXPECT_EQ(d->number, i);
        EXPECT_EQ(d->visible, 0);
      }
    }
    EXPECT_EQ(fromFile, c.read);
    EXPECT_EQ(HasMessageStarting("звёздная карта неполна"), c.incomplete) << c.records;
    // Even without a file, loading must leave an object that is ready to use: no battle running
    // and a counter store in place.
    EXPECT_FALSE(loaded.battleActive);
    ASSERT_TRUE(loaded.counters);
  }
}

TEST_F(FilesTest, AnUnreadableStarMapIsShownAndTheMapIsMadeOfDefaults) {
  if (::geteuid() == 0) GTEST_SKIP() << "file permissions do not bind the superuser";
  FillStarMap();
  levels->SaveStarMap();
  fs::permissions(kStarMapPath, fs::perms::none);
  std::vector<std::string> errors;
  // The sink holds a reference to the local vector, so it is taken out again right after the load,
  // before errors can go out of scope.
  SetErrorSink([&errors](const std::string& text) { errors.push_back(text); });
  TDLevels loaded;
  loaded.LoadStarMap();
  SetErrorSink(nullptr);
  fs::permissions(kStarMapPath, fs::perms::owner_all);
  // An existing file that can't be opened gives exactly one shown error, and loading still goes on
  // to fill each slot with a default.
  EXPECT_EQ(errors.size(), 1u);
  for (const auto& d : loaded.levelDescs) ASSERT_TRUE(d);
  EXPECT_TRUE(HasMessageStarting("звёздная карта неполна"));
}

TEST_F(FilesTest, AnEmptyStarMapIsNeverWrittenOverTheFile) {
  FillStarMap();
  levels->SaveStarMap();
  // This object has had no descriptors put into it by FillStarMap or LoadStarMap. Saving it must
  // leave the full map on disk alone, so the file still has its 111 records.
  TDLevels empty;
  empty.SaveStarMap();
  EXPECT_EQ(ReadRecords(kStarMapPath).size(), 111u);
}

// ---------------------------------------------------------------------------
// Save files

TEST_F(FilesTest, SaveOnTheStarMapHoldsCountersAndInformerOnly) {
  FillStarMap();
  struct Case {
    int counters;
    int records;
  };
  // Five counters go into one record, rounded up: 0 counters need no record, 5 need one, 6 need
  // two.
  for (const Case c : {Case{0, 0}, Case{5, 1}, Case{6, 2}}) {
    levels->counters = std::make_unique<TAchievements>();
    for (int i = 0; i < c.counters; ++i) levels->counters->NewCounter(i, 3 + i, 100 + i);
    // A value other than the expected one is set first, so the check shows that SaveGame itself
    // switches to page 1 when no battle is running.
    informer->menuPage = 2;
    levels->SaveGame("saves/save1.svs");
    EXPECT_EQ(informer->menuPage, 1);
    const auto recs = ReadRecords("saves/save1.svs");
    // One header, then the counter records, then one informer record.
    ASSERT_EQ(recs.size(), static_cast<size_t>(1 + c.records + 1)) << c.counters;
    const TDFileRec& h = recs[0];
    EXPECT_EQ(h.GetInt(12), 0);
    EXPECT_EQ(h.GetInt(16), 0);
    EXPECT_EQ(h.GetInt(20), 0);
    // Counts in the header are stored minus one, so no counter records is -1 and two records is 1.
    // The 110 at offset 28 stands for the 111 star map slots in the same way.
    EXPECT_EQ(h.GetInt(24), c.records - 1);
    EXPECT_EQ(h.GetInt(28), 110);
    EXPECT_EQ(h.GetInt(32), 0);
    // The level number is -1 while no battle is running, and the flag at offset 32 is 0.
    EXPECT_EQ(h.GetInt(48), -1);
    // Byte 8 is where the other records carry their kind; in the header it stays 0 along with the
    // rest of the first 12 bytes.
    for (int b = 0; b < 12; ++b) EXPECT_EQ(h.GetByte(b), 0);
    if (c.counters == 6) {
      // The second record holds the sixth counter and four unused triples.
      const TDFileRec& second = recs[2];
      EXPECT_EQ(second.GetByte(8), 4);
      // A counter is a triple of 12 bytes, with the second argument of NewCounter stored first:
      // the sixth counter, made with (5, 8, 105), appears as 8, 5, 105. Triple k starts at 12 + 12
      // * k, and -1 at its start marks it as unused.
      EXPECT_EQ(second.GetInt(12), 8);
      EXPECT_EQ(second.GetInt(16), 5);
      EXPECT_EQ(second.GetInt(20), 105);
      for (int k = 1; k < 5; ++k) EXPECT_EQ(second.GetInt(12 + 12 * k), -1);
    }
    EXPECT_EQ(recs.back().GetByte(8), 6);

    // Loading it brings the counters back and starts no battle.
    TDLevels other;
    other.LoadGame("saves/save1.svs", 1);
    EXPECT_FALSE(other.battleActive);
    EXPECT_FALSE(other.field);
    EXPECT_EQ(other.currentLevel, -1);
    EXPECT_EQ(other.counters->CountMinusOne() + 1, c.counters);
    if (c.counters == 6) {
      EXPECT_EQ(other.counters->ValueOr(5, 8, 0), 105);
    }
    EXPECT_EQ(informer->menuPage, 1);
  }
}

TEST_F(FilesTest, SaveCreatesTheSaveFolder) {
  FillStarMap();
  ASSERT_FALSE(fs::exists("saves"));
  // SaveGame has to make the missing folder itself; the working directory is fresh, as the check
  // above makes sure.
  levels->SaveGame("saves/save4.svs");
  EXPECT_TRUE(FileExists("saves/save4.svs"));
}

TEST_F(FilesTest, InformerValuesOutOfRangeAreForcedOnLoading) {
  FillStarMap();
  struct Case {
    float lifeFactor;
    int aiLevel;
    float wantFactor;
    int wantAi;
  };
  // A value out of range is replaced by a fixed default, not by the nearest limit: 20000 becomes
  // 1.0 and 25 becomes 0. The last case shows that 3.5 and 19 pass unchanged.
  for (const Case c : {Case{0.5f, 25, 1.0f, 0}, Case{20000.0f, -3, 1.0f, 0}, Case{3.5f, 19, 3.5f, 19}}) {
    informer->enemyLifeFactor = c.lifeFactor;
    informer->aiLevel = c.aiLevel;
    levels->SaveGame("saves/save2.svs");
    // Saving writes the value as it is; the range is enforced on loading. The informer record is
    // the last in the file.
    EXPECT_EQ(ReadRecords("saves/save2.svs").back().GetFloat(80), c.lifeFactor);
    // Both fields are set to 7, which no case expects, so a load that left them untouched would
    // fail the test.
    informer->enemyLifeFactor = 7.0f;
    informer->aiLevel = 7;
    TDLevels other;
    other.LoadGame("saves/save2.svs", 1);
    EXPECT_EQ(informer->enemyLifeFactor, c.wantFactor);
    EXPECT_EQ(informer->aiLevel, c.wantAi);
  }
}

TEST_F(FilesTest, RecordLayoutsOfARunningBattle) {
  FillStarMap();
  StartRandomBattle(4);
  TField& f = field();
  // A planet, a ship and an upgrade with known values.
  TPlanet& p = (*f.planets)[3];
  p.capturable = 1;
  p.exists = 1;
  p.shipShield = 150.5f;
  p.shipPower = 2.25f;
  p.speed = 3.5f;
  p.posX = 123.0f;
  p.posY = 456.0f;
  p.side = 5;
  p.visited = 1;
  p.index = 3;
  int shipSlot = -1;
  // Finds the lowest used slot, since event 0 marks a free one. Ship records are written in slot
  // order, so this ship becomes the first ship record.
  for (int i = 0; i < kFlyerCount && shipSlot < 0; ++i)
    if ((*f.flyers)[i].event != 0) shipSlot = i;
  ASSERT_GE(shipSlot, 0);
  TFlyer& s = (*f.flyers)[shipSlot];
  s.centerX = 10.5f;  // rounds to 10 (halves to even)
  s.centerY = 11.5f;  // rounds to 12
  s.life = 77.0f;
  s.orbitBase = 7.5f;
  s.kills = 4;
  // (A planet's upgrade: the level timer is held once per battle.)
  const int upSlot = f.upgrades->CreateUpgrade(16, -1, 3);
  ASSERT_GE(upSlot, 0);
  TUpgradeBase& u = *f.upgrades->At(upSlot);
  // Twenty letters, four more than the record has room for.
  u.shortName = "abcdefghijklmnopqrst";
  u.param = 12;
  u.param2 = 34;
  u.counter = 56;

  levels->SaveGame("saves/save3.svs");
  // With a battle running, saving leaves the informer on page 4 instead of page 1.
  EXPECT_EQ(informer->menuPage, 4);
  const auto recs = ReadRecords("saves/save3.svs");
  const TDFileRec& h = recs[0];
  // These are counts of used entries minus one, not the highest slot in use, and the header stores
  // them in that form.
  const int shipHigh = f.flyers->CountMinusOne();
  const int upgradeHigh = f.upgrades->CountMinusOne();
  EXPECT_EQ(h.GetInt(12), shipHigh);
  EXPECT_EQ(h.GetInt(16), 50);
  EXPECT_EQ(h.GetInt(20), upgradeHigh);
  EXPECT_EQ(h.GetInt(24), -1);
  EXPECT_EQ(h.GetInt(32), 1);
  EXPECT_EQ(h.GetInt(48), 4);
  // The header, 51 planets, shipHigh + 1 ships, upgradeHigh + 1 upgrades and the informer record.
  // There are no counter records, as the -1 at offset 24 says.
  ASSERT_EQ(recs.size(), static_cast<size_t>(1 + 51 + shipHigh + 1 + upgradeHigh + 1 + 1));

  // Planet records follow the header in index order, so planet 3 is record 4. Byte 8 tells the
  // kinds apart: 1 ship, 2 planet, 3 upgrade, 4 counters, 5 star map, 6 informer.
  const TDFileRec& pr = recs[1 + 3];
  EXPECT_EQ(pr.GetByte(8), 2);
  EXPECT_EQ(pr.GetByte(12), 1);
  EXPECT_EQ(pr.GetByte(13), 1);
  EXPECT_EQ(pr.GetFloat(16), 150.5f);
  EXPECT_EQ(pr.GetFloat(20), 2.25f);
  EXPECT_EQ(pr.GetFloat(24), 3.5f);
  EXPECT_EQ(pr.GetFloat(28), 123.0f);
  EXPECT_EQ(pr.GetFloat(32), 456.0f);
  EXPECT_EQ(pr.GetInt(36), 5);
  EXPECT_EQ(pr.GetByte(40), 1);
  EXPECT_EQ(pr.GetInt(44), 3);

  const TDFileRec& sr = recs[1 + 51];  // the lowest ship slot comes first
  // The first two ints hold the rounded centre, while offset 48 keeps the exact 10.5. Loading has
  // to use the exact one, as the check on centerX after LoadGame shows.
  EXPECT_EQ(sr.GetInt(0), 10);
  EXPECT_EQ(sr.GetInt(4), 12);
  EXPECT_EQ(sr.GetByte(8), 1);
  EXPECT_EQ(sr.GetByte(12), s.alive);
  EXPECT_EQ(sr.GetFloat(16), 77.0f);
  EXPECT_EQ(sr.GetFloat(48), 10.5f);
  EXPECT_EQ(sr.GetInt(56), s.planet);
  EXPECT_EQ(sr.GetInt(68), 4);
  EXPECT_EQ(sr.GetInt(72), s.side);
  EXPECT_EQ(sr.GetFloat(84), 7.5f);
  EXPECT_EQ(sr.GetInt(96), s.event);
  // The slot is stored in the record because ships are written without the gaps between them;
  // loading uses it to put each ship back in its place.
  EXPECT_EQ(sr.GetInt(100), shipSlot);

  const TDFileRec* ur = nullptr;
  // The upgrade records start after the header, planets and ships, and the last record is the
  // informer, hence i + 1. The battle makes upgrades of its own, so the search goes by kind
  // (offset 24) and planet (offset 16).
  for (size_t i = 1 + 51 + static_cast<size_t>(shipHigh) + 1; i + 1 < recs.size(); ++i)
    if (recs[i].GetInt(24) == 16 && recs[i].GetInt(16) == 3) ur = &recs[i];
  ASSERT_NE(ur, nullptr);
  EXPECT_EQ(ur->GetByte(8), 3);
  EXPECT_EQ(ur->GetInt(12), -1);
  EXPECT_EQ(ur->GetInt(48), 12);
  EXPECT_EQ(ur->GetInt(52), 34);
  EXPECT_EQ(ur->GetInt(36), 56);
  // The name is a length byte followed by its characters. The length is cut to 16 together with
  // the text, leaving "a" to "p".
  EXPECT_EQ(ur->GetByte(60), 16);
  EXPECT_EQ(ur->GetShortString(60, 16), "abcdefghijklmnop");

  const TDFileRec& ir = recs.back();
  EXPECT_EQ(ir.GetByte(8), 6);
  EXPECT_EQ(ir.GetInt(12), 1);
  EXPECT_EQ(ir.GetInt(16), 4);
  EXPECT_EQ(ir.GetInt(20), 1);

  // Taken back: orbitBase is always 2.0 and the name keeps 16 characters.
  TDLevels other;
  other.LoadGame("saves/save3.svs", 1);
  ASSERT_TRUE(other.field);
  EXPECT_EQ((*other.field->flyers)[shipSlot].orbitBase, 2.0f);
  EXPECT_EQ((*other.field->flyers)[shipSlot].centerX, 10.5f);
  bool found = false;
  const TUpgradesAll& reg = *other.field->upgrades;
  // Loading may place the upgrade in another slot than before and the campaign adds more, so the
  // search runs a little past the saved count and skips empty slots.
  for (int slot = 0; slot <= upgradeHigh + 5; ++slot) {
    const TUpgradeBase* lu = reg.At(slot);
    if (!lu || lu->kind != 16 || lu->planetIndex != 3) continue;
    found = true;
    EXPECT_EQ(lu->shortName, "abcdefghijklmnop");
    EXPECT_EQ(lu->param2, 34);
  }
  EXPECT_TRUE(found);
}

TEST_F(FilesTest, SaveAndLoadReproduceARunningBattle) {
  FillStarMap();
  levels->counters->NewCounter(2, 5, 1);
  StartRandomBattle(6);
  TField& f = field();
  informer->playerShipsBuilt = 31;
  informer->enemyShipsBuilt = 29;
  informer->enemyShipsLost = 4;
  informer->aiLevel = 9;
  informer->enemyLifeFactor = 2.5f;
  (*f.planets)[10].exists = 0;
  // One ship moved to a slot far up the store.
  int first = -1;
  for (int i = 0; i < kFlyerCount && first < 0; ++i)
    if ((*f.flyers)[i].event == 1) first = i;
  // The move copies the whole ship, corrects its slot number and frees the old place by clearing
  // event and alive. With slot 9000 in use and thousands of free slots below it, the save must go
  // by stored slots and not by position.
  ASSERT_GE(first, 0);
  (*f.flyers)[9000] = (*f.flyers)[first];
  (*f.flyers)[9000].slot = 9000;
  (*f.flyers)[9000].life = 33.0f;
  (*f.flyers)[first].event = 0;
  (*f.flyers)[first].alive = 0;
  levels->SaveGame("saves/save5.svs");

  struct ShipView {
    int event, side, planet;
    float life;
  };
  // Plain copies of what the load should reproduce. Upgrades are listed in slot order with the
  // empty slots left out, which is the order they are expected to come back in.
  std::vector<ShipView> before;
  for (const TFlyer& s : f.flyers->items) before.push_back({s.event, s.side, s.planet, s.life});
  std::vector<TPlanet> planetsBefore(f.planets->items.begin(), f.planets->items.end());
  std::vector<std::pair<int, int>> upgradesBefore;
  for (int slot = 0; slot < kUpgradeSlots; ++slot)
    if (const TUpgradeBase* u = f.upgrades->At(slot)) upgradesBefore.emplace_back(u->kind, u->flyerIndex);

  // The informer is shared by both TDLevels objects, so it is changed here; otherwise the saved
  // values would still be present and the checks below would prove nothing.
  informer->aiLevel = 0;
  informer->enemyLifeFactor = 1.0f;
  TDLevels other;
  // Signs of a battle that was just ending. Loading must clear them, or they would carry over into
  // the loaded battle.
  other.victoryPrepared = 1;
  other.returnCountdown = 30;
  other.LoadGame("saves/save5.svs", 1);
  ASSERT_TRUE(other.field);
  EXPECT_TRUE(other.battleActive);
  EXPECT_EQ(other.currentLevel, 6);
  EXPECT_FALSE(other.victoryPrepared);
  EXPECT_EQ(other.returnCountdown, 0);
  EXPECT_EQ(informer->menuPage, 4);
  EXPECT_EQ(other.counters->ValueOr(2, 5, 0), 1);
  EXPECT_TRUE(HasMessage("загрузка сохранения"));
  EXPECT_TRUE(HasMessage("inf загружен"));
  EXPECT_EQ(informer->aiLevel, 9);
  EXPECT_EQ(informer->enemyLifeFactor, 2.5f);
  EXPECT_EQ(informer->enemyShipsLost, 4);

  const TField& g = *other.field;
  for (int i = 0; i < kPlanetCount; ++i) {
    const TPlanet& a = planetsBefore[static_cast<size_t>(i)];
    const TPlanet& b = (*g.planets)[i];
    EXPECT_EQ(b.posX, a.posX) << i;
    EXPECT_EQ(b.side, a.side) << i;
    EXPECT_EQ(b.exists, a.exists) << i;
    EXPECT_EQ(b.speed, a.speed) << i;
    // shipLife is compared with a fixed 100, not with the saved planet.
    EXPECT_EQ(b.shipLife, 100.0f);
  }
  int ships = 0;
  for (int i = 0; i < kFlyerCount; ++i) {
    const ShipView& a = before[static_cast<size_t>(i)];
    const TFlyer& b = (*g.flyers)[i];
    if (a.event == 0) {
      EXPECT_EQ(b.event, 0) << i;
      continue;
    }
    ++ships;
    // A ship saved with event 1 comes back with event 3, to be taken up by the next ProcessEvents;
    // other events are kept as they were.
    EXPECT_EQ(b.event, a.event == 1 ? 3 : a.event) << i;
    EXPECT_EQ(b.side, a.side) << i;
    EXPECT_EQ(b.planet, a.planet) << i;
    EXPECT_EQ(b.life, a.life) << i;
    EXPECT_EQ(b.slot, i);
  }
  // Makes sure the loop really compared ships: a new field starts with 25 for each side, so about
  // 50 are expected.
  EXPECT_GT(ships, 40);
  EXPECT_EQ((*g.flyers)[9000].life, 33.0f);
  // The upgrades come back in slot order, then the campaign adds its own.
  for (size_t i = 0; i < upgradesBefore.size(); ++i) {
    // i is the position in the list, not the old slot, because loaded upgrades are packed from
    // slot 0 with no gaps.
    const TUpgradeBase* u = g.upgrades->At(static_cast<int>(i));
    ASSERT_NE(u, nullptr) << i;
    EXPECT_EQ(u->kind, upgradesBefore[i].first) << i;
    EXPECT_EQ(u->flyerIndex, upgradesBefore[i].second) << i;
  }
  // Defenders are counted afresh.
  int defenders = 0;
  for (const TPlanet& p : g.planets->items) defenders += p.defenders;
  EXPECT_GT(defenders, 0);

  // Taking the ships up again does not count them as built a second time.
  other.field->ProcessEvents();
  // The totals were set by hand to 31 and 29 before saving, so counting the fleets again would be
  // seen at once.
  EXPECT_EQ(informer->playerShipsBuilt, 31);
  EXPECT_EQ(informer->enemyShipsBuilt, 29);
}

// A save that fails half way (a full disk) keeps every file that was on
// disk, reports the failure and never says that anything was saved.
TEST_F(FilesTest, AFailedSaveKeepsThePreviousFilesAndClaimsNothing) {
  FillStarMap();
  StartRandomBattle(2);
  levels->SaveGame("saves/save1.svs");
  levels->SaveLevelFile();
  const std::vector<std::string> files = {kStarMapPath, "saves/save1.svs", LevelFileName(2)};
  std::vector<std::vector<TDFileRec>> before;
  for (const auto& f : files) before.push_back(ReadRecords(f));
  // Without this change a file that was wrongly replaced would hold the same records as before and
  // the comparison could not notice it.
  field().planets->items[3].posX += 11;  // the battle differs from the files

  struct Case {
    long long room;  // bytes the disk takes of each file
    bool starMapFits;
  };
  // The star map alone is 111 records.
  for (const Case c : {Case{0, false}, Case{5000, false}, Case{111 * 104 + 500, true}}) {
    for (const bool levelFile : {false, true}) {
      ClearMessages();
      SimulateFullDisk(c.room);
      std::string error;
      try {
        if (levelFile)
          levels->SaveLevelFile();
        else
          levels->SaveGame("saves/save1.svs");
      } catch (const EInOutError& e) {
        error = e.what();
      }
      // The limit is lifted before the files are examined and before the next round, since it is a
      // setting of the file layer and not of one save.
      SimulateFullDisk(-1);
      EXPECT_NE(error.find("No space left on device"), std::string::npos) << c.room << " " << error;
      for (size_t i = 0; i < files.size(); ++i) {
        const auto now = ReadRecords(files[i]);
        ASSERT_EQ(now.size(), before[i].size()) << files[i];
        for (size_t r = 0; r < now.size(); ++r) EXPECT_EQ(now[r].bytes, before[i][r].bytes) << files[i] << " " << r;
        // Writing goes to a ".tmp" file beside the target, and a failed save has to remove it as
        // well.
        EXPECT_FALSE(fs::exists(files[i] + ".tmp")) << files[i];
      }
      // The star map message is allowed when that part did fit. Its records still equal the
      // earlier ones because the descriptors were not changed.
      EXPECT_EQ(HasMessage("звёздная карта сохранена"), c.starMapFits);
      EXPECT_FALSE(HasMessage("inf сохранен. счётчики обнулены"));
      EXPECT_FALSE(HasMessageStarting("уровень сохранен"));
      // The battle goes on with its level timer.
      EXPECT_GE(field().upgrades->FindKindOfPlanet(17, -1), 0);
    }
  }
}

TEST_F(FilesTest, ASaveFolderThatCannotBeMadeIsReportedWithItsCause) {
  FillStarMap();
  { std::ofstream blocker("saves"); }  // a file where the folder should be
  std::string error;
  try {
    levels->SaveGame("saves/save1.svs");
  } catch (const EInOutError& e) {
    error = e.what();
  }
  // The text must give both the system's reason and the folder concerned.
  EXPECT_NE(error.find("Not a directory"), std::string::npos) << error;
  EXPECT_NE(error.find("saves"), std::string::npos) << error;
}

// ---------------------------------------------------------------------------
// Level files

TEST_F(FilesTest, LevelSaveRestartsTheBattleAndStartsFromTheFile) {
  FillStarMap();
  StartRandomBattle(2);
  TField& f = field();
  // All of this is state that saving a level has to sort out: the build count, the win flag and
  // victoryPrepared are reset, while aiLevel and enemyLifeFactor go into the file.
  informer->playerShipsBuilt = 12;
  informer->battleWon = 1;
  informer->aiLevel = 5;
  informer->enemyLifeFactor = 3.0f;
  informer->menuPage = 4;
  levels->victoryPrepared = 1;
  ASSERT_GE(f.upgrades->FindKindOfPlanet(17, -1), 0);
  // CreateUpgrade may refuse and return a negative slot, so the later check that kind 22 is gone
  // is made only if it was created.
  const int conditionSlot = f.upgrades->CreateUpgrade(22, -1, -1);
  // A ship in flight (no planet) that has a destination, and one without.
  int flying = -1, lost = -1;
  for (int i = 0; i < kFlyerCount; ++i) {
    if ((*f.flyers)[i].event != 1) continue;
    if (flying < 0)
      flying = i;
    else if (lost < 0)
      lost = i;
  }
  // lost is filled only after flying, so this one check covers both.
  ASSERT_GE(lost, 0);
  const int home = (*f.flyers)[flying].planet;
  (*f.flyers)[flying].planet = -1;
  (*f.flyers)[flying].targetPlanet = 7;
  (*f.flyers)[lost].planet = -1;
  (*f.flyers)[lost].targetPlanet = -1;
  // If the ship had started at planet 7, finding it there after loading would not show that
  // targetPlanet was used.
  ASSERT_NE(home, 7);

  levels->SaveLevelFile();
  const std::string path = LevelFileName(2);
  ASSERT_TRUE(FileExists(path));
  EXPECT_TRUE(HasMessage("Перезапуск уровня!"));
  EXPECT_TRUE(HasMessage("уровень сохранен " + path));
  EXPECT_EQ(informer->playerShipsBuilt, 0);
  EXPECT_EQ(informer->battleWon, 0);
  EXPECT_FALSE(levels->victoryPrepared);
  // The battle goes on with a new level timer; the condition is gone.
  EXPECT_GE(f.upgrades->FindKindOfPlanet(17, -1), 0);
  if (conditionSlot >= 0) {
    EXPECT_LT(f.upgrades->FindKind(22), 0);
  }

  const auto recs = ReadRecords(path);
  const TDFileRec& h = recs[0];
  // A level file carries neither counter records nor a star map, so both counts are -1, whereas a
  // save stores 110 at offset 28.
  EXPECT_EQ(h.GetInt(24), -1);
  EXPECT_EQ(h.GetInt(28), -1);
  EXPECT_EQ(h.GetInt(32), 1);
  EXPECT_EQ(h.GetInt(48), 2);
  // The ship count is taken from the header itself to find the first upgrade. None of the listed
  // kinds may be written, among them the level timer 17 and the condition 22 made above.
  for (size_t i = 1 + 51 + static_cast<size_t>(h.GetInt(12)) + 1; i + 1 < recs.size(); ++i)
    for (const int kind : {17, 22, 23, 24, 25, 26, 33, 35, 56}) EXPECT_NE(recs[i].GetInt(24), kind);
  const TDFileRec& ir = recs.back();
  EXPECT_EQ(ir.GetInt(28), 0);   // zeroed counters
  EXPECT_EQ(ir.GetByte(24), 0);  // not won
  EXPECT_EQ(ir.GetInt(76), 5);
  EXPECT_EQ(ir.GetFloat(80), 3.0f);

  // Copied before StartBattle, because f refers to the field that is about to be replaced. A side
  // of -1 marks a slot that held no ship.
  std::vector<int> sides(kFlyerCount, -1), places(kFlyerCount, -1);
  for (int i = 0; i < kFlyerCount; ++i) {
    const TFlyer& s = (*f.flyers)[i];
    if (s.event == 0) continue;
    sides[static_cast<size_t>(i)] = s.side;
    places[static_cast<size_t>(i)] = s.planet;
  }
  std::vector<int> planetSides;
  for (const TPlanet& p : f.planets->items) planetSides.push_back(p.side);

  // The next start of the level is built from the file.
  ClearMessages();
  // Cleared so that the 5 checked below can come only from the level file.
  informer->aiLevel = 0;
  levels->StartBattle(2, 1);
  ASSERT_TRUE(levels->field);
  EXPECT_TRUE(HasMessage("загрузка уровня"));
  EXPECT_TRUE(HasMessage("загрузка битвы"));
  EXPECT_FALSE(HasMessage("создание нового уровня"));
  EXPECT_EQ(informer->aiLevel, 5);
  EXPECT_EQ(informer->menuPage, 4);
  const TField& g = *levels->field;
  for (int i = 0; i < kPlanetCount; ++i) EXPECT_EQ((*g.planets)[i].side, planetSides[static_cast<size_t>(i)]);
  for (int i = 0; i < kFlyerCount; ++i) {
    const TFlyer& s = (*g.flyers)[i];
    if (i == lost) {
      EXPECT_EQ(s.event, 0) << "a ship with no planet at all is left out";
      continue;
    }
    if (sides[static_cast<size_t>(i)] < 0) {
      EXPECT_EQ(s.event, 0) << i;
      continue;
    }
    // Each ship taken from a level file is waiting with event 3 in its old slot. The one in flight
    // is placed at its target, planet 7; the others stay at the planet they had.
    EXPECT_EQ(s.event, 3) << i;
    EXPECT_EQ(s.slot, i);
    EXPECT_EQ(s.planet, i == flying ? 7 : places[static_cast<size_t>(i)]) << i;
    // Launched anew: the owner of the planet, full life.
    EXPECT_EQ(s.side, (*g.planets)[s.planet].side) << i;
  }
  EXPECT_GE(g.upgrades->FindKindOfPlanet(17, -1), 0);
}

TEST_F(FilesTest, ARejectedLevelFileFallsBackToANewField) {
  FillStarMap();
  // A zeroed header says that the file holds no battle, which a level file must have. The informer
  // record after it is sound, so the rejection is due to the header.
  TDFileRec header;  // hasBattle 0
  TDFileRec inf;
  informer->aiLevel = 4;
  informer->SaveState(inf);
  WriteRecords(LevelFileName(8), {header, inf});
  levels->battleActive = 1;
  levels->StartBattle(8, 1);
  ASSERT_TRUE(levels->field);
  EXPECT_TRUE(HasMessage(" " + LevelFileName(8) +
                         " неверный файл(поврежден или не является сохранением игрового уровня)"));
  EXPECT_TRUE(HasMessage("создание нового уровня"));
  // The new field has its starting fleets.
  EXPECT_GE(levels->field->flyers->CountMinusOne(), 2 * 25 - 1);
}

TEST_F(FilesTest, NoLevelFileGivesANewFieldWithStartingFleets) {
  levels->battleActive = 1;
  // The directory is fresh, so level 40 has no file. The star map is not filled either, and the
  // field must still be made.
  levels->StartBattle(40, 1);
  ASSERT_TRUE(levels->field);
  EXPECT_TRUE(HasMessage("создание нового уровня"));
  EXPECT_FALSE(HasMessage("загрузка уровня"));
  int players = 0, opponents = 0;
  for (const TFlyer& s : levels->field->flyers->items) {
    if (s.event == 0) continue;
    players += s.side == 1;
    opponents += s.side == 2;
  }
  EXPECT_EQ(players, 25);
  EXPECT_EQ(opponents, 25);
}

// ---------------------------------------------------------------------------
// Damaged files

TEST_F(FilesTest, TruncatedSavesLoadWithoutFault) {
  FillStarMap();
  levels->counters->NewCounter(1, 5, 1);
  StartRandomBattle(3);
  levels->SaveGame("saves/save6.svs");
  const auto recs = ReadRecords("saves/save6.svs");
  // The numbers are whole records kept, from the header alone up to everything but the last
  // record. The header still promises the full counts, so each cut must be reported and the
  // missing parts must not stop the field from being built.
  for (size_t keep : {size_t{1}, size_t{2}, size_t{20}, size_t{53}, size_t{80}, recs.size() - 2, recs.size() - 1}) {
    std::vector<TDFileRec> part(recs.begin(), recs.begin() + static_cast<std::ptrdiff_t>(keep));
    WriteRecords("saves/cut.svs", part);
    ClearMessages();
    TDLevels other;
    other.LoadGame("saves/cut.svs", 1);
    ASSERT_TRUE(other.field) << keep;
    EXPECT_TRUE(HasMessageStarting("файл короче, чем указано в его заголовке")) << keep;
    // The field is consistent enough to run.
    other.field->MoveShips();
    // The same order of steps as in StartRandomBattle: move, tick the upgrades, then process
    // events, which takes up the ships that were loaded.
    other.field->upgrades->Tick(*other.field->flyers, *other.field->planets);
    other.field->ProcessEvents();
  }
  // A ragged tail (not a whole record) is simply the end of the file.
  {
    // Three bytes are less than one record. They are appended to the complete save, so no promised
    // record is missing and no message about a short file may appear.
    std::ofstream out("saves/save6.svs", std::ios::binary | std::ios::app);
    out << "xyz";
  }
  ClearMessages();
  TDLevels other;
  other.LoadGame("saves/save6.svs", 1);
  ASSERT_TRUE(other.field);
  EXPECT_FALSE(HasMessageStarting("файл короче"));
}

TEST_F(FilesTest, AbsurdHeaderCountsAndIndicesStayInRange) {
  TDFileRec header;
  // The header stores counts minus one, so INT_MAX would overflow an int if one were simply added.
  // The negative values stand for none at all.
  header.SetInt(12, INT_MAX);  // ships
  header.SetInt(16, 60);       // ten planet records too many
  header.SetInt(20, -7);       // no upgrades
  header.SetInt(24, -3);       // no counters
  header.SetInt(32, 1);
  header.SetInt(48, 0);
  std::vector<TDFileRec> recs{header};
  // 61 records match the count of 60 in the header. The last ten wrap round to indices 0 to 9 with
  // side 9, so if they were applied, those planets would lose side 3. They must still be read past
  // to reach the ships.
  for (int i = 0; i < 61; ++i) {
    TPlanet p;
    p.Reset(i % 51);
    p.side = i < 51 ? 3 : 9;  // the surplus records would give side 9
    recs.emplace_back();
    p.WriteTo(recs.back());
  }
  struct Bad {
    int slot, planet;
  };
  // Three slots lie outside the ship store; the other two are valid slots with impossible planets.
  // The ships in 12 and 13 are therefore kept but lose their planet, which becomes -1.
  for (const Bad b : {Bad{-1, 0}, Bad{10001, 0}, Bad{20000000, 0}, Bad{12, 99}, Bad{13, -5}}) {
    TFlyer s;
    s.event = 1;
    s.alive = 1;
    s.slot = b.slot;
    s.planet = b.planet;
    s.targetPlanet = -1;
    recs.emplace_back();
    s.WriteTo(recs.back());
  }
  WriteRecords("saves/bad.svs", recs);
  WriteRecords(LevelFileName(0), recs);

  TDLevels other;
  other.LoadGame("saves/bad.svs", 1);
  ASSERT_TRUE(other.field);
  for (int i = 0; i < kPlanetCount; ++i) EXPECT_EQ((*other.field->planets)[i].side, 3);
  // Only the records with a valid slot became ships.
  EXPECT_EQ(other.field->flyers->CountMinusOne(), 1);
  EXPECT_NE((*other.field->flyers)[12].event, 0);
  EXPECT_EQ((*other.field->flyers)[12].planet, -1);
  EXPECT_TRUE(HasMessage("loadError Fly slot 10001"));

  // In a level file the ships without a planet slot are left out.
  TDLevels level;
  // LoadLevelFile takes the file name from currentLevel, which StartBattle would otherwise have
  // set. Slot 0 matches the file written above.
  level.currentLevel = 0;
  level.LoadLevelFile(1);
  ASSERT_TRUE(level.field);
  // -1 means no ships: with neither a valid planet nor a target, slots 12 and 13 are dropped here
  // although a save keeps them.
  EXPECT_EQ(level.field->flyers->CountMinusOne(), -1);
}

TEST_F(FilesTest, UnreadableFilesLeaveTheGameAsItWas) {
  FillStarMap();
  levels->counters->NewCounter(3, 5, 1);
  StartRandomBattle(1);
  // The address is kept as well as the ship count, so that a field rebuilt with equal contents
  // would also be noticed.
  const TField* before = levels->field.get();
  const int ships = before->flyers->CountMinusOne();

  // Missing: the file error reaches the caller, nothing is given up.
  EXPECT_THROW(levels->LoadGame("saves/save9.svs", 1), EInOutError);
  // Empty, or naming a level outside the star map: rejected.
  WriteRecords("saves/empty.svs", {});
  // A file without even a header is turned down with a message instead of an exception. The same
  // goes for level 500, as slots run from 0 to 110; both must be decided before the running battle
  // is released.
  levels->LoadGame("saves/empty.svs", 1);
  TDFileRec header;
  header.SetInt(32, 1);
  header.SetInt(48, 500);
  WriteRecords("saves/level500.svs", {header});
  levels->LoadGame("saves/level500.svs", 1);

  EXPECT_EQ(levels->field.get(), before);
  EXPECT_EQ(levels->field->flyers->CountMinusOne(), ships);
  EXPECT_EQ(levels->counters->ValueOr(3, 5, 0), 1);
  EXPECT_EQ(levels->currentLevel, 1);
  EXPECT_TRUE(HasMessage(" saves/empty.svs неверный файл(поврежден или не является сохранением игрового уровня)"));
}

// ---------------------------------------------------------------------------
// Debug dump

TEST_F(FilesTest, FieldDumpRestoresTheUpgrades) {
  StartRandomBattle(0);
  TField& f = field();
  const int upgrades = f.upgrades->CountMinusOne() + 1;
  ASSERT_GT(upgrades, 10);
  f.DumpField("saves/test.svs");
  const auto recs = ReadRecords("saves/test.svs");
  // A dump has no header and no informer record: 51 planets come first, then the ships, then the
  // upgrades. Planet 0 is therefore record 0 and the first ship record 51.
  ASSERT_EQ(recs.size(), static_cast<size_t>(51 + f.flyers->CountMinusOne() + 1 + upgrades));
  EXPECT_EQ(recs[0].GetByte(8), 2);
  EXPECT_EQ(recs[51].GetByte(8), 1);
  EXPECT_EQ(recs.back().GetByte(8), 3);

  // The store is emptied first, so the count afterwards can come only from the file. Planets and
  // ships precede the upgrades there and have to be passed over by their kind or number.
  f.upgrades->Clear();
  f.RestoreFieldUpgrades("saves/test.svs");
  EXPECT_EQ(f.upgrades->CountMinusOne() + 1, upgrades);
}

}  // namespace
