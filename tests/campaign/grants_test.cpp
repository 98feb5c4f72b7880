// What the star map grants before a level opens: the grants of every level
// that must be won first, however far back, and nothing from levels that
// need not be.
#include <gtest/gtest.h>

#include "campaign/DGrants.h"
#include "campaign/DLevelsState.h"

namespace {

class Grants : public ::testing::Test {
 protected:
  void SetUp() override {
    for (int i = 0; i < kLevelSlots; ++i) map.levelDescs[static_cast<size_t>(i)] = std::make_unique<TDLevel>(i);
  }
  void Cond(int slot, int j, int level, int kind, int value) {
    TDLevel& d = *map.levelDescs[static_cast<size_t>(slot)];
    d.condLevel[static_cast<size_t>(j)] = level;
    d.condKind[static_cast<size_t>(j)] = kind;
    d.condValue[static_cast<size_t>(j)] = value;
  }
  void Grant(int slot, int j, int kind) { Cond(slot, j, slot, kGrantConditionKind, kind); }
  void Needs(int slot, int j, int before) { Cond(slot, j, before, 5, 1); }
  TDLevelsState map;
};

TEST_F(Grants, TheLevelsThatMustBeWonFirstAndTheirGrants) {
  // 0 -> 1 -> 2 -> 4 and 0 -> 3 -> 4; 5 hangs off 2 (a secret opened in
  // its battle); 6 comes after 4.
  Grant(0, 0, 4);
  Needs(1, 0, 0);
  Grant(1, 1, 29);
  Needs(2, 0, 1);
  Grant(2, 1, 13);
  Needs(3, 0, 0);
  Grant(3, 1, 63);
  Needs(4, 0, 2);
  Needs(4, 1, 3);
  Cond(4, 2, 4, 14, 6);  // its own goal
  Grant(4, 3, 68);
  Cond(5, 0, 2, 7, 40);
  Grant(5, 1, 59);
  Needs(6, 0, 4);
  Grant(6, 1, 13);  // granted again, later
  Grant(7, 0, 101);  // beyond the catalogue: no grant

  EXPECT_EQ(LevelsBeforeOpening(map.levelDescs, 4), (std::vector<int>{0, 1, 2, 3}));
  EXPECT_EQ(GrantsBeforeOpening(map.levelDescs, 4), (std::vector<int>{4, 13, 29, 63}));
  EXPECT_EQ(GrantsBeforeOpening(map.levelDescs, 5), (std::vector<int>{4, 13, 29}));
  EXPECT_EQ(GrantsBeforeOpening(map.levelDescs, 6), (std::vector<int>{4, 13, 29, 63, 68}));
  EXPECT_EQ(GrantsBeforeOpening(map.levelDescs, 0), std::vector<int>{});
  EXPECT_EQ(LevelGrant(map.levelDescs, 4), 68);
  EXPECT_EQ(LevelGrant(map.levelDescs, 7), -1);
  EXPECT_EQ(LevelGrant(map.levelDescs, 111), -1);
  EXPECT_EQ(LevelsGranting(map.levelDescs, 13), (std::vector<int>{2, 6}));
  EXPECT_EQ(LevelsGranting(map.levelDescs, 101), std::vector<int>{});

  // A star map whose conditions go round in a circle still ends.
  Needs(0, 1, 4);
  EXPECT_EQ(LevelsBeforeOpening(map.levelDescs, 4), (std::vector<int>{0, 1, 2, 3}));
}

}  // namespace
