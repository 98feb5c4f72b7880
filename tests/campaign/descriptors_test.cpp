// The star map's descriptors: the conditions that open a level, the derived
// won/visible/open flags, the star-map record and the enemy life factor
// looked up in a level's file.
#include <gtest/gtest.h>

#include <memory>

#include "campaign/DLevel.h"
#include "campaignFixture.h"
#include "common/DConstants.h"

namespace {

class DescriptorsTest : public CampaignTest {
 protected:
  void Update(bool withTable = true) { levels->UpdateMapVisibility(withTable ? levels->counters.get() : nullptr); }
  TAchievements& c() { return *levels->counters; }
};

TEST_F(DescriptorsTest, CreatedEmpty) {
  const TDLevel d(17);
  EXPECT_EQ(d.number, 17);
  EXPECT_EQ(d.lifeFactorCache, -1);
  for (int j = 0; j < kLevelConditions; ++j) {
    EXPECT_EQ(d.condLevel[static_cast<size_t>(j)], -1);
    EXPECT_EQ(d.condKind[static_cast<size_t>(j)], -1);
    EXPECT_EQ(d.condValue[static_cast<size_t>(j)], 0);
  }
  EXPECT_FALSE(d.visible || d.open || d.hidden || d.won);
}

TEST_F(DescriptorsTest, ConditionMet) {
  TDLevel& d = desc(9);
  Cond(9, 0, 3, 7, 50);   // another level's counter
  Cond(9, 1, 9, 7, 999);  // its own level: met
  Cond(9, 2, 4, 8, 29);   // a grant never counts
  Cond(9, 3, 200, 7, 1);  // beyond the star map: no counter, not met
  // condition 4 empty: met
  c().NewCounter(200, 7, 5);
  EXPECT_EQ(d.ConditionMet(c(), 0), 0);
  c().NewCounter(3, 7, 49);
  EXPECT_EQ(d.ConditionMet(c(), 0), 0);
  c().RaiseTo(3, 7, 50);
  EXPECT_EQ(d.ConditionMet(c(), 0), 1);
  EXPECT_EQ(d.ConditionMet(c(), 1), 1);
  EXPECT_EQ(d.ConditionMet(c(), 2), 0);
  EXPECT_EQ(d.ConditionMet(c(), 4), 1);
}

TEST_F(DescriptorsTest, EmptyConditionsOpenWithAnyTableOnly) {
  Cond(1, 0, 0, 7, 1);  // linked to slot 0
  Cond(2, 0, 1, 7, 1);  // linked to slot 1
  Update(false);
  EXPECT_TRUE(desc(0).open && desc(0).visible);
  EXPECT_TRUE(desc(1).visible);
  EXPECT_FALSE(desc(1).open);
  EXPECT_FALSE(desc(2).visible);
  EXPECT_FALSE(desc(50).open || desc(50).visible);
  Update(true);  // empty table: every all-empty descriptor opens
  EXPECT_TRUE(desc(50).open);
  EXPECT_FALSE(desc(1).open);
  EXPECT_FALSE(desc(2).visible);
}

TEST_F(DescriptorsTest, PrerequisiteOpensAtItsThreshold) {
  Cond(5, 0, 3, 7, 50);
  c().NewCounter(3, 7, 49);
  Update();
  EXPECT_FALSE(desc(5).open);
  c().RaiseTo(3, 7, 50);
  Update();
  EXPECT_TRUE(desc(5).open);
}

TEST_F(DescriptorsTest, GrantCountsOnceTheOthersAreMet) {
  c().NewCounter(3, 7, 10);
  Cond(5, 0, 5, 8, 29);
  for (int j = 1; j < 5; ++j) Cond(5, j, 3, 7, 10);
  Cond(6, 0, 6, 8, 29);
  Cond(6, 1, 6, 8, 30);
  for (int j = 2; j < 5; ++j) Cond(6, j, 3, 7, 10);
  Update();
  EXPECT_TRUE(desc(5).open);   // 4 + 1
  EXPECT_FALSE(desc(6).open);  // 3 + 1
}

TEST_F(DescriptorsTest, SecretLevelStaysOutOfSightUntilOpen) {
  desc(8).hidden = 1;
  Cond(8, 0, 0, 7, 5);  // linked to slot 0, which is open
  c().NewCounter(0, 7, 4);
  Update();
  EXPECT_FALSE(desc(8).open);
  EXPECT_FALSE(desc(8).visible);
  c().RaiseTo(0, 7, 5);
  Update();
  EXPECT_TRUE(desc(8).open);
  EXPECT_FALSE(desc(8).visible);
}

TEST_F(DescriptorsTest, WonAndShownByScores) {
  c().NewCounter(4, 5, 100);
  Cond(9, 0, 4, 2, 10);  // level 4 has a kind-2 counter of 10: shown
  Cond(9, 1, 4, 7, 1);   // but not open
  c().NewCounter(4, 2, 10);
  Update();
  EXPECT_TRUE(desc(4).won);
  EXPECT_TRUE(desc(9).visible);
  EXPECT_FALSE(desc(9).open);
  EXPECT_FALSE(desc(3).won);
}

TEST_F(DescriptorsTest, SlotZeroIsAlwaysOpenAndNeverHidden) {
  desc(0).hidden = 1;
  Cond(0, 0, 5, 7, 1000);
  Update();
  EXPECT_TRUE(desc(0).open);
  EXPECT_TRUE(desc(0).visible);
  EXPECT_FALSE(desc(0).hidden);
}

TEST_F(DescriptorsTest, LinkBeyondTheMapIsReportedAndSkipped) {
  Cond(7, 0, 111, 7, 1);
  Update(false);
  EXPECT_TRUE(HasMessage("ERROR verifyVisible DLevels "));
  EXPECT_FALSE(desc(7).visible);
}

TEST_F(DescriptorsTest, MapRecordRoundTrip) {
  TDLevel d(12);
  d.mapX = -40;
  d.mapY = 1234;
  d.hidden = 1;
  d.visible = d.open = d.won = 1;  // derived, not stored
  for (int j = 0; j < kLevelConditions; ++j) {
    d.condLevel[static_cast<size_t>(j)] = j * 3;
    d.condKind[static_cast<size_t>(j)] = 30 + j;
    d.condValue[static_cast<size_t>(j)] = -j;
  }
  TDFileRec rec;
  d.WriteMapRecord(rec);
  EXPECT_EQ(rec.Kind(), 5);
  EXPECT_EQ(rec.GetInt(84), 12);
  EXPECT_EQ(rec.GetInt(44 + 8), 32);
  TDLevel back(3);
  back.ReadMapRecord(rec);
  EXPECT_EQ(back.number, 12);
  EXPECT_EQ(back.mapX, -40);
  EXPECT_EQ(back.mapY, 1234);
  EXPECT_TRUE(back.hidden);
  EXPECT_FALSE(back.visible || back.open || back.won);
  EXPECT_EQ(back.condLevel, d.condLevel);
  EXPECT_EQ(back.condKind, d.condKind);
  EXPECT_EQ(back.condValue, d.condValue);
  // A number outside the star map keeps the slot's own.
  rec.SetInt(84, 5000);
  back.ReadMapRecord(rec);
  EXPECT_EQ(back.number, 12);
}

// Writes level slot 0's file with one informer record storing `factor`.
void WriteLevelFile(float factor, bool withInformer = true) {
  OpenRecFileWrite(LevelFileName(0));
  TDFileRec rec;
  rec.SetByte(8, 1);  // some other record first
  WriteFileRec(rec);
  if (withInformer) {
    rec.Clear();
    rec.SetByte(8, 6);
    rec.SetInt(12, 1);
    rec.SetFloat(80, factor);
    WriteFileRec(rec);
  }
  CloseRecFile();
}

TEST_F(DescriptorsTest, LifeFactorFromTheLevelFile) {
  const struct {
    float stored;
    int expected;
  } cases[] = {{0.5f, 1}, {2.5f, 2}, {3.5f, 4}, {7.4f, 7}, {20000.0f, 1}, {-3.0f, 1}};
  for (const auto& k : cases) {
    WriteLevelFile(k.stored);
    TDLevel d(0);
    EXPECT_EQ(d.LevelLifeFactor(), k.expected) << k.stored;
  }
  WriteLevelFile(0.0f, false);
  TDLevel none(0);
  EXPECT_EQ(none.LevelLifeFactor(), -1000);
}

TEST_F(DescriptorsTest, LifeFactorWithoutAFileIsLookedUpAgain) {
  TDLevel d(0);
  EXPECT_EQ(d.LevelLifeFactor(), -1);
  WriteLevelFile(5.0f);
  EXPECT_EQ(d.LevelLifeFactor(), 5);
  WriteLevelFile(9.0f);
  EXPECT_EQ(d.LevelLifeFactor(), 5);  // cached once found
}

}  // namespace
