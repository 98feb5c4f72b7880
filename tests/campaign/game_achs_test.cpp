// The game achievements: the definition table, the value store and its file,
// and the evaluation after a victory.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "campaign/DGAchs.h"
#include "campaignFixture.h"
#include "platform/runtime/Errors.h"
#include "shell/startup.h"

namespace {

class GameAchsTest : public CampaignTest {
 protected:
  // The path the tests below read and write by hand, in the scratch levels folder, to look at the
  // bytes SaveValues leaves or to plant bytes for the constructor of TGAchs to read.
  std::filesystem::path File() const { return scratch.levelsDir() / "achs.lvl"; }
  TAchievements& c() { return *levels->counters; }
  // Updates the map from the counters before evaluating, so counters and level flags a test has
  // just set are taken in without a battle being played.
  void Evaluate() {
    levels->UpdateMapVisibility(levels->counters.get());
    gameAchs->Evaluate(*levels);
  }
};

TEST_F(GameAchsTest, TableHoldsTheFiftyTwoAchievements) {
  const auto& t = GameAchievementTable;
  EXPECT_EQ(t[0].title, "Человек");
  EXPECT_EQ(t[0].threshold, 1);
  EXPECT_EQ(t[51].title, "Хитрец");
  EXPECT_EQ(t[51].threshold, 70);
  EXPECT_EQ(t[33].hintText, "");
  EXPECT_EQ(t[29].earnedText, "Создано 50000 кораблей");
  for (int a = 0; a < kGameAchievementCount; ++a) EXPECT_EQ(t[static_cast<size_t>(a)].iconRow, a + 1);
  EXPECT_EQ(t[52].title, cGANone);
  EXPECT_EQ(t[100].threshold, 0);
  EXPECT_FALSE(gameAchs->IsEarned(52));  // not an achievement
}

TEST_F(GameAchsTest, SlotsAndRaising) {
  // Achievements 0 to 50 sit 50 slots further on, so 0 is in slot 50 and 50 in slot 100. Number 51
  // falls into slot 0, and so does -1, so slot 0 does not by itself tell a real achievement from a
  // bad number.
  EXPECT_EQ(TGAchs::SlotOf(0), 50);
  EXPECT_EQ(TGAchs::SlotOf(50), 100);
  EXPECT_EQ(TGAchs::SlotOf(51), 0);
  EXPECT_EQ(TGAchs::SlotOf(-1), 0);
  gameAchs->RaiseTo(51, 7);
  EXPECT_EQ(gameAchs->values[0], 7);
  gameAchs->RaiseTo(3, 40);
  // A lower value is ignored: after 40, raising to 20 leaves 40.
  gameAchs->RaiseTo(3, 20);
  EXPECT_EQ(gameAchs->ValueOf(3), 40);
  gameAchs->SaveValues();
  // The file is the bare array with no header: 2001 slots of 4 bytes make 8004.
  ASSERT_EQ(std::filesystem::file_size(File()), 8004u);
  std::ifstream in(File(), std::ios::binary);
  unsigned char b[4];
  in.read(reinterpret_cast<char*>(b), 4);  // slot 0: achievement 51
  // The value is put together by hand, lowest byte first, so the byte order on disk is checked
  // apart from the code that loads it.
  EXPECT_EQ(b[0] | (b[1] << 8) | (b[2] << 16) | (b[3] << 24), 7);
  TGAchs again;
  EXPECT_EQ(again.values, gameAchs->values);
}

TEST_F(GameAchsTest, ShortFileLeavesTheRestAtZero) {
  {
    std::ofstream out(File(), std::ios::binary);
    // Lowest byte first, 5 0 0 0 is 5 and 1 1 0 0 is 1 + 256 = 257. The two bytes 9 9 do not fill
    // a slot, so slot 2 must stay 0 rather than take a part value.
    const unsigned char bytes[] = {5, 0, 0, 0, 1, 1, 0, 0, 9, 9};  // two values and a half
    out.write(reinterpret_cast<const char*>(bytes), sizeof bytes);
  }
  const TGAchs loaded;
  EXPECT_EQ(loaded.values[0], 5);
  EXPECT_EQ(loaded.values[1], 257);
  EXPECT_EQ(loaded.values[2], 0);
  EXPECT_EQ(loaded.values[2000], 0);
}

TEST_F(GameAchsTest, FirstVictoryOnLevelZero) {
  Start(0);
  levels->CheckVictory();
  // Two calls, yet achievement 0 ends at 1 below: one won battle is counted once.
  levels->CheckVictory();
  EXPECT_EQ(gameAchs->ValueOf(0), 1);
  EXPECT_TRUE(gameAchs->IsEarned(0));
  // Progress is stored before it reaches the threshold, so a value of 1 here does not mean earned.
  for (int a : {14, 15, 16, 17}) {
    EXPECT_EQ(gameAchs->ValueOf(a), 1) << a;
    EXPECT_FALSE(gameAchs->IsEarned(a)) << a;
  }
  EXPECT_EQ(gameAchs->ValueOf(6), 0);
  // Nothing in this test calls SaveValues, so equal values in a freshly loaded object show that
  // the victory itself wrote the file.
  const TGAchs fromFile;
  EXPECT_EQ(fromFile.values, gameAchs->values);
}

TEST_F(GameAchsTest, ShipsDestroyedInTheGame) {
  // One counter feeds several achievements with different thresholds: 600 is enough for
  // achievement 1 but not for 2, which still records the 600.
  c().NewCounter(-1, 45, 600);
  Evaluate();
  EXPECT_TRUE(gameAchs->IsEarned(1));
  EXPECT_EQ(gameAchs->ValueOf(2), 600);
  EXPECT_FALSE(gameAchs->IsEarned(2));
  EXPECT_EQ(gameAchs->ValueOf(26), 600);
  // Values never fall.
  c().items[static_cast<size_t>(c().Find(-1, 45))]->value = 10;
  // The counter now says 10, but evaluation goes by the raising rule, so the stored 600 stands.
  Evaluate();
  EXPECT_EQ(gameAchs->ValueOf(2), 600);
}

TEST_F(GameAchsTest, UnlocksSecretsAndCaptures) {
  // Six counters with unlike values: achievement 19 comes to 6, the number of them and not their
  // sum.
  for (int u : {29, 30, 31, 41, 51, 55}) c().NewCounter(u, 8, u);
  c().NewCounter(-1, 54, 600);
  c().NewCounter(-1, 53, 100);
  // These five levels are both hidden and won, so they count towards the secret levels and towards
  // the won levels checked at the end.
  for (int i = 1; i <= 5; ++i) {
    desc(i).hidden = 1;
    c().NewCounter(i, 5, 10);
  }
  Evaluate();
  EXPECT_EQ(gameAchs->ValueOf(5), 1);
  EXPECT_EQ(gameAchs->ValueOf(10), 1);
  EXPECT_EQ(gameAchs->ValueOf(39), 0);
  EXPECT_EQ(gameAchs->ValueOf(19), 6);
  EXPECT_TRUE(gameAchs->IsEarned(6));
  EXPECT_TRUE(gameAchs->IsEarned(7));   // 5 secret levels found
  EXPECT_FALSE(gameAchs->IsEarned(8));
  EXPECT_TRUE(gameAchs->IsEarned(9));
  EXPECT_TRUE(gameAchs->IsEarned(11));  // 600 planets captured
  EXPECT_TRUE(gameAchs->IsEarned(12));
  EXPECT_FALSE(gameAchs->IsEarned(13));
  EXPECT_EQ(gameAchs->ValueOf(14), 5);  // won levels
}

TEST_F(GameAchsTest, ShortestPathAndCarefulPath) {
  // Eleven won levels including level 9: the shortest path.
  for (int i = 0; i <= 10; ++i) c().NewCounter(i, 5, 10);
  Evaluate();
  EXPECT_TRUE(gameAchs->IsEarned(23));
  // Eleven wins are too few for the careful path, so what earns it below is the second group of
  // levels.
  EXPECT_FALSE(gameAchs->IsEarned(24));
  // Twenty-one won levels avoiding 18, 35, 41 and 54.
  for (int i = 11; i <= 21; ++i)
    if (i != 18) c().NewCounter(i, 5, 10);
  c().NewCounter(22, 5, 10);
  Evaluate();
  EXPECT_TRUE(gameAchs->IsEarned(24));
}

TEST_F(GameAchsTest, AFailedAchievementWriteDoesNotRepeatTheVictory) {
  // With its folder gone, achs.lvl cannot be created, so the save inside the victory fails.
  std::filesystem::remove_all(scratch.levelsDir());  // nowhere to write
  std::string shown;
  SetErrorSink([&](const std::string& text) { shown = text; });
  Start(0);
  levels->CheckVictory();
  levels->CheckVictory();
  EXPECT_FALSE(shown.empty());
  // The countdown is set although the save failed, so the error did not cut the victory short.
  EXPECT_EQ(levels->returnCountdown, 100);
  levels->CheckVictory();
  EXPECT_EQ(levels->counters->ValueOr(-1, 1, 0), 1);
  // The sink holds a reference to the local string, so it must be taken off before the test
  // returns.
  SetErrorSink(nullptr);
}

TEST(GameAchsStartUp, AnUnreadableFileIsShownAndTheGameStartsWithZeros) {
  TScratchDir scratch;
  // A folder can't be read as a file, so loading fails with an error instead of being treated like
  // an absent or short file.
  std::filesystem::create_directory(scratch.levelsDir() / "achs.lvl");  // a folder in its place
  std::string shown;
  SetErrorSink([&](const std::string& text) { shown = text; });
  EXPECT_THROW(TGAchs{}, EInOutError);
  // The start-up below fills the global gameAchs and the shutdown empties it, so the earlier
  // object is set aside here and put back at the end for the tests that follow.
  auto saved = std::move(gameAchs);
  InitGameUnits();
  EXPECT_NE(shown.find("achs.lvl"), std::string::npos);
  // The constructor threw above, yet start-up must still leave a usable object, with zeros in
  // place of the unread values.
  ASSERT_TRUE(gameAchs);
  for (const auto v : gameAchs->values) ASSERT_EQ(v, 0);
  ShutdownGameUnits();
  EXPECT_FALSE(gameAchs);
  SetErrorSink(nullptr);
  gameAchs = std::move(saved);
}

}  // namespace
