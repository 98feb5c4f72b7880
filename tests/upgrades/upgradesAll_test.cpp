/*
 * Drives the upgrade registry through creation, lookup, removal, the tick, requests, the start of
 * a battle, the menu offer and files. A typical test registers probes for the kinds it needs,
 * creates upgrades, sets a delay, param or request on one of them and calls Tick, then reads the
 * outcome from the lookups, the ships and the information panel. Slot numbers tie the steps
 * together: creation returns one, and the lowest slot comes first in reuse, lookup and running
 * order, so the expected values depend on the order of the create calls. The informer and
 * debugText outlive a test, which is why the fixture resets them.
 */
#include "upgrades/upgradesAll.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdio>
#include <filesystem>
#include <string>

#include "common/DConstants.h"
#include "common/sharedState.h"
#include "platform/i18n/Language.h"
#include "platform/runtime/Random.h"
#include "probeUpgrade.h"
#include "text/DInformer.h"
#include "upgrades/upgradeCatalogue.h"
#include "upgrades/upgradesFactory.h"
#include "world/flyers.h"
#include "world/planets.h"

namespace {

// Builds the Russian text of the message, for example "ERROR (1 32) апгрейд не создан" for slot 1
// and kind 32. The slot is the one the upgrade would have taken.
std::string NoClassError(int slot, int kind) {
  return "ERROR (" + std::to_string(slot) + " " + std::to_string(kind) + ") апгрейд не создан";
}
// The space at the end belongs to the message, as the tests compare the whole text.
const std::string kFullError = "ERROR нету возможности создать новые апгрейды ";

// Menu entries are numbered from 1 to 40, so the search leaves out element 0.
bool Unlocked(int kind) {
  for (int i = 1; i <= 40; ++i)
    if (informer->unlocked[static_cast<size_t>(i)] == kind) return true;
  return false;
}

class RegistryTest : public ::testing::Test {
 protected:
  // Side 1 is the player in all these tests; the teleport and the menu offer depend on it.
  void SetUp() override {
    EnsureInformer();
    informer->InitUpgradeSlots();
    informer->playerSide = 1;
    debugText.clear();
  }

  // A ship idle (event 1) in orbit of a planet.
  void Idle(int ship, int planet, int side) {
    ships[ship].alive = 1;
    ships[ship].event = 1;
    ships[ship].planet = planet;
    ships[ship].side = side;
  }

  // Members are constructed in the order of declaration and ships is built from planets, so
  // planets has to stay first.
  TPlanets planets;
  TFlyers ships{planets};
  TUpgradesAll reg;
  // The creators that Use puts into reg keep a pointer to this object, and each probe logs into
  // it. Hooks are looked up when a probe is built, so they must be added before the upgrade is
  // created.
  TProbeKinds probes;
};

// ---------------------------------------------------------------------------
// Creation and the factory

TEST_F(RegistryTest, CreationSetsTheAttachmentAndTakesTheLowestEmptySlot) {
  probes.Use(reg, {90});
  // CountMinusOne gives the number of living upgrades less one, so -1 means an empty registry. It
  // is not the highest slot: once slot 1 is removed below it gives 1, although slot 2 is still in
  // use.
  EXPECT_EQ(reg.CountMinusOne(), -1);
  EXPECT_EQ(reg.CreateUpgrade(90, 3, 4), 0);
  EXPECT_EQ(reg.CreateUpgrade(90, -1, -1), 1);
  EXPECT_EQ(reg.CreateUpgrade(90, 5, -1), 2);
  const TUpgradeBase* u = reg.At(0);
  ASSERT_NE(u, nullptr);
  EXPECT_EQ(u->kind, 90);
  EXPECT_EQ(u->flyerIndex, 3);
  EXPECT_EQ(u->planetIndex, 4);
  EXPECT_EQ(u->visible, 1);
  EXPECT_EQ(u->active, 1);
  EXPECT_EQ(reg.CountMinusOne(), 2);

  // Removal leaves a hole and moves nothing. The next creation fills slot 1, and the one after it
  // goes to slot 3.
  reg.RemoveAt(1);
  reg.RemoveAt(-1);      // nothing
  reg.RemoveAt(1);       // already empty
  reg.RemoveAt(999999);  // beyond the registry
  EXPECT_EQ(reg.At(1), nullptr);
  EXPECT_EQ(reg.CountMinusOne(), 1);
  EXPECT_EQ(reg.CreateUpgrade(90, 0, 0), 1);
  EXPECT_EQ(reg.CreateUpgrade(90, 0, 0), 3);
  EXPECT_EQ(reg.At(-1), nullptr);
  EXPECT_EQ(reg.At(kUpgradeSlots), nullptr);
}

// Three upgrades are made and the middle one removed, so the slot in the message must be 1, the
// one creation would have filled. A failed creation leaves that slot empty and the count
// unchanged.
TEST_F(RegistryTest, KindsWithoutAClassReportTheSlotAndTheKind) {
  probes.Use(reg, {90});
  reg.CreateUpgrade(90, -1, -1);
  reg.CreateUpgrade(90, -1, -1);
  reg.CreateUpgrade(90, -1, -1);
  reg.RemoveAt(1);
  for (const int kind : {32, 69, 70, 72, 0, 78, 100, 1000, -5, INT_MAX, INT_MIN}) {
    SCOPED_TRACE(kind);
    EXPECT_EQ(reg.CreateUpgrade(kind, 0, 0), -1);
    EXPECT_EQ(LastMessage(), NoClassError(1, kind));
    // A new message lives for 300 plus the current burst, so the burst is taken off before
    // comparing.
    EXPECT_EQ(informer->messages[0].life - informer->burst, 300);
  }
  EXPECT_EQ(reg.CountMinusOne(), 1);
  EXPECT_EQ(reg.At(1), nullptr);

  // The same error again (made once for a run of them) still follows the
  // language in force.
  reg.CreateUpgrade(32, 0, 0);
  reg.CreateUpgrade(32, 0, 0);
  EXPECT_EQ(informer->messages[0].shown, NoClassError(1, 32));
  // A message carries two strings: text stays Russian, while shown is translated when the message
  // is added. Going back to Russian before the checks therefore leaves the English shown as it is,
  // and only the next message is Russian again.
  SetCatalogueFolder(ZEMTAR_LOCALE_DIR);
  ASSERT_TRUE(UseLanguage(TLanguage::English));
  reg.CreateUpgrade(32, 0, 0);
  UseLanguage(TLanguage::Russian);
  EXPECT_EQ(informer->messages[0].text, NoClassError(1, 32));
  EXPECT_EQ(informer->messages[0].shown, "ERROR (1 32) upgrade not created");
  reg.CreateUpgrade(32, 0, 0);
  EXPECT_EQ(informer->messages[0].shown, NoClassError(1, 32));
}

// The table runs from 1 to 77 with gaps at 32, 69, 70 and 72. A kind without a class gives an
// empty string and not null, so the result can go straight into std::string. Two kinds may share a
// class, as 4 and 14 do.
TEST_F(RegistryTest, FactoryKnowsEveryKindOfTheTable) {
  for (int kind = 1; kind <= 77; ++kind) {
    const bool noClass = kind == 32 || kind == 69 || kind == 70 || kind == 72;
    EXPECT_EQ(std::string(UpgradeClassName(kind)).empty(), noClass) << kind;
  }
  EXPECT_STREQ(UpgradeClassName(4), "TUpgradeFlyCreate");
  EXPECT_STREQ(UpgradeClassName(14), "TUpgradeFlyCreate");
  EXPECT_STREQ(UpgradeClassName(30), "TUpgradeLevelFuel1");
  EXPECT_STREQ(UpgradeClassName(77), "TUpgradeFlyBossDestroyer");
  EXPECT_STREQ(UpgradeClassName(0), "");
  EXPECT_STREQ(UpgradeClassName(78), "");
}

// No probes are registered, so these kinds go through the registry's own factory. Each one is put
// on the menu first and must be gone from it after a single CreateUpgrade call.
TEST_F(RegistryTest, KindsBoughtOnceAreLockedEvenWhenCreationFails) {
  for (const int kind : {21, 27, 63, 64, 65, 66}) {
    SCOPED_TRACE(kind);
    informer->UnlockUpgrade(kind);
    ASSERT_TRUE(Unlocked(kind));
    reg.CreateUpgrade(kind, -1, 3);  // created or not
    EXPECT_FALSE(Unlocked(kind));
  }
  // Other kinds stay unlocked.
  informer->UnlockUpgrade(4);
  reg.CreateUpgrade(4, -1, 3);
  EXPECT_TRUE(Unlocked(4));
}

TEST_F(RegistryTest, FullRegistryReportsOncePerAttempt) {
  reg.SetKindCreator(90, [] { return std::make_unique<TUpgradeBase>(); });
  for (int i = 0; i < kUpgradeSlots; ++i) ASSERT_EQ(reg.CreateUpgrade(90, -1, -1), i);
  EXPECT_EQ(reg.CountMinusOne(), kUpgradeSlots - 1);
  // Messages are kept newest first. With this marker pushed down to index 3 by three failed
  // creations, each attempt is shown to add exactly one message.
  informer->AddInfo("marker");

  // Kind 21 is locked although there is no free slot, so the lock must not wait for the creation
  // to succeed.
  informer->UnlockUpgrade(21);
  EXPECT_EQ(reg.CreateUpgrade(21, -1, 0), -1);
  EXPECT_FALSE(Unlocked(21));
  EXPECT_EQ(reg.CreateUpgrade(90, -1, -1), -1);
  // Kind 32 has no class, yet the message is the one about the full registry: the search for a
  // free slot comes before the factory.
  EXPECT_EQ(reg.CreateUpgrade(32, -1, -1), -1);
  EXPECT_EQ(informer->messages[0].text, kFullError);
  EXPECT_EQ(informer->messages[1].text, kFullError);
  EXPECT_EQ(informer->messages[2].text, kFullError);
  EXPECT_EQ(informer->messages[3].text, "marker");

  // The highest slot is reused once it is free.
  reg.RemoveAt(kUpgradeSlots - 1);
  EXPECT_EQ(reg.CreateUpgrade(90, -1, -1), kUpgradeSlots - 1);
  // Clear also resets the search for a free slot, so creation starts again at 0.
  reg.Clear();
  EXPECT_EQ(reg.CountMinusOne(), -1);
  EXPECT_EQ(reg.CreateUpgrade(90, -1, -1), 0);
}

// ---------------------------------------------------------------------------
// Lookups

TEST_F(RegistryTest, LookupsGiveTheLowestMatchingSlot) {
  // The elements of a braced list are evaluated from left to right, so the five calls below fill
  // slots 0 to 4 in the order of the columns.
  probes.Use(reg, {1, 71, 74, 90, 91});
  // slots:                           0             1             2              3              4
  const int s[] = {reg.CreateUpgrade(91, 7, 2), reg.CreateUpgrade(90, 7, -1), reg.CreateUpgrade(90, 8, 2),
                   reg.CreateUpgrade(90, 7, 2), reg.CreateUpgrade(91, -1, 2)};
  reg.At(s[2])->SetParam(5);
  reg.At(s[3])->SetParam(5);
  EXPECT_EQ(reg.FindKind(90), 1);
  EXPECT_EQ(reg.FindKind(92), -1);
  EXPECT_EQ(reg.FindKindOfFlyer(90, 7), 1);
  EXPECT_EQ(reg.FindKindOfFlyer(90, 8), 2);
  // In the lookups -1 is a value like any other and finds upgrades without a ship, here slot 4, or
  // without a planet, here slot 1.
  EXPECT_EQ(reg.FindKindOfFlyer(91, -1), 4);
  EXPECT_EQ(reg.FindKindOfFlyer(91, 9), -1);
  EXPECT_EQ(reg.FindKindOfPlanet(90, 2), 2);
  EXPECT_EQ(reg.FindKindOfPlanet(90, -1), 1);
  EXPECT_EQ(reg.FindKindOfPlanet(91, 2), 0);
  // FindCondition needs kind, planet and param to match. Slots 2 and 3 both fit with param 5 and
  // the lower wins; with param -1 nothing fits, because slot 1 has that param but no planet.
  EXPECT_EQ(reg.FindCondition(90, 2, 5), 2);
  EXPECT_EQ(reg.FindCondition(90, 2, -1), -1);
  EXPECT_EQ(reg.FindCondition(91, 2, -1), 0);

  // With slots 1 and 2 gone, the next match up, slot 3, has to take their place in each lookup.
  reg.RemoveAt(1);
  reg.RemoveAt(2);
  EXPECT_EQ(reg.FindKind(90), 3);
  EXPECT_EQ(reg.FindKindOfFlyer(90, 7), 3);
  EXPECT_EQ(reg.FindCondition(90, 2, 5), 3);
  // A new upgrade in a lower slot is found first.
  EXPECT_EQ(reg.CreateUpgrade(90, 7, 2), 1);
  EXPECT_EQ(reg.FindKindOfFlyer(90, 7), 1);

  // The find-or-create pair.
  EXPECT_EQ(reg.FindOrCreateForFlyer(90, 7, 0), 1);
  // The pair searches by kind and one attachment only; the other argument is used just for a new
  // upgrade. Ship 7 was found in slot 1 despite planet 0 in the call, while ship 9 has none and
  // gets slot 2 with planet 0.
  EXPECT_EQ(reg.FindOrCreateForFlyer(90, 9, 0), 2);
  EXPECT_EQ(reg.At(2)->planetIndex, 0);
  EXPECT_EQ(reg.FindOrCreateForPlanet(91, -1, 2), 0);
  // No upgrade of kind 91 is without a planet, so one is created. Slots 0 to 4 are taken, which
  // makes it slot 5.
  EXPECT_EQ(reg.FindOrCreateForPlanet(91, -1, -1), 5);

  // The combat rule is added once per ship.
  const int assault = reg.AddAssault(12);
  EXPECT_EQ(reg.At(assault)->kind, 1);
  EXPECT_EQ(reg.At(assault)->planetIndex, -1);
  EXPECT_EQ(reg.AddAssault(12), assault);

  // Only kind 71 makes a boss.
  reg.CreateUpgrade(74, 20, -1);
  EXPECT_FALSE(reg.FlyerHasBoss(20));
  reg.CreateUpgrade(71, 20, -1);
  EXPECT_TRUE(reg.FlyerHasBoss(20));
  EXPECT_FALSE(reg.FlyerHasBoss(21));
}

// An upgrade may rewrite its own ship and planet in Act, and Tick brings the indexes up to date
// afterwards. Code outside Tick that changes these fields has to call Reindex for the slot itself,
// after the change.
TEST_F(RegistryTest, LookupsFollowAttachmentsChangedByTheUpgradeItself) {
  probes.actHooks.push_back({90, [](TProbeUpgrade& u) {
                               u.flyerIndex = 44;
                               u.planetIndex = 6;
                             }});
  probes.Use(reg, {90, 91});
  const int mover = reg.CreateUpgrade(90, 3, 1);
  reg.Tick(ships, planets);
  EXPECT_EQ(reg.FindKindOfFlyer(90, 3), -1);
  EXPECT_EQ(reg.FindKindOfFlyer(90, 44), mover);
  EXPECT_EQ(reg.FindKindOfPlanet(90, 6), mover);
  // Removal goes by the new ship as well: it must reach the upgrade through 44, not through the
  // ship it was created for.
  reg.RemoveFlyerUpgrades(44);
  EXPECT_EQ(reg.At(mover), nullptr);

  // Changed from outside, then Reindex.
  const int other = reg.CreateUpgrade(91, 3, 1);
  reg.At(other)->kind = 71;
  reg.At(other)->flyerIndex = 9;
  reg.Reindex(other);
  EXPECT_TRUE(reg.FlyerHasBoss(9));
  EXPECT_EQ(reg.FindKind(91), -1);
}

// The indexes against a plain scan of the slots, over a long random run of
// creations, removals and re-attachments.
TEST_F(RegistryTest, IndexesAgreeWithAPlainScan) {
  probes.Use(reg, {1, 2, 71, 90, 91});
  // The fixed seed makes the run repeat exactly, so a failure can be reproduced.
  SetRandomSeed(12345);
  // Kind 200 gets no probe, yet a re-attachment below can still give it to a living upgrade. The
  // lists of ships and planets also hold values outside the ranges 0 to 10000 and 0 to 50, and
  // lookups by those must agree with the slots too.
  const int kinds[] = {1, 2, 71, 90, 91, 200};
  const int flyers[] = {-1, 0, 1, 2, 10000, 10001, -9};
  const int planetsList[] = {-1, 0, 1, 50, 51, -3};
  auto pick = [](const auto& a) { return a[static_cast<size_t>(rnd(static_cast<int>(std::size(a))))]; };
  int highest = 0;

  for (int step = 0; step < 3000; ++step) {
    // Of ten draws, five create, two remove one slot and one clears a ship. Draw 8 removes a whole
    // kind only one time in five, as that empties much of the registry; otherwise it re-attaches,
    // as draw 9 does.
    const int op = rnd(10);
    if (op < 5) {
      const int slot = reg.CreateUpgrade(pick(kinds), pick(flyers), pick(planetsList));
      if (slot >= 0) {
        // The param is written without a Reindex, so FindCondition has to read the value from the
        // upgrade itself.
        reg.At(slot)->param = rnd(3);
        // No slot above this one was ever filled, so random picks and the plain scan can stop here
        // and not walk the whole registry.
        highest = std::max(highest, slot);
      }
    } else if (op < 7) {
      reg.RemoveAt(rnd(highest + 1));
    } else if (op == 7) {
      reg.RemoveFlyerUpgrades(pick(flyers));
    } else if (op == 8 && rnd(5) == 0) {
      reg.RemoveKind(pick(kinds));
    } else {
      const int slot = rnd(highest + 1);
      if (TUpgradeBase* u = reg.At(slot)) {
        u->flyerIndex = pick(flyers);
        u->planetIndex = pick(planetsList);
        if (rnd(4) == 0) u->kind = pick(kinds);
        reg.Reindex(slot);
      }
    }
    if (step % 50 != 0) continue;

    int count = 0;
    for (int s = 0; s <= highest; ++s) count += reg.At(s) != nullptr;
    ASSERT_EQ(reg.CountMinusOne(), count - 1);
    for (const int kind : kinds) {
      // The reference for the lookups: the lowest slot with this kind that also passes `match`, or
      // -1.
      auto scan = [&](auto match) {
        for (int s = 0; s <= highest; ++s)
          if (const TUpgradeBase* u = reg.At(s); u && u->kind == kind && match(*u)) return s;
        return -1;
      };
      ASSERT_EQ(reg.FindKind(kind), scan([](const TUpgradeBase&) { return true; }));
      for (const int f : flyers)
        ASSERT_EQ(reg.FindKindOfFlyer(kind, f), scan([f](const TUpgradeBase& u) { return u.flyerIndex == f; }))
            << kind << " " << f;
      for (const int p : planetsList) {
        ASSERT_EQ(reg.FindKindOfPlanet(kind, p), scan([p](const TUpgradeBase& u) { return u.planetIndex == p; }));
        for (int param = 0; param < 3; ++param)
          ASSERT_EQ(reg.FindCondition(kind, p, param),
                    scan([p, param](const TUpgradeBase& u) { return u.planetIndex == p && u.param == param; }));
      }
    }
  }
}

// ---------------------------------------------------------------------------
// Removal

TEST_F(RegistryTest, RemovalsTakeExactlyTheirUpgrades) {
  probes.Use(reg, {90, 91});
  const int a = reg.CreateUpgrade(90, 5, -1);
  const int b = reg.CreateUpgrade(91, 5, 2);
  const int c = reg.CreateUpgrade(90, 6, -1);
  const int d = reg.CreateUpgrade(90, -1, 2);
  const int e = reg.CreateUpgrade(91, -1, -1);

  // Upgrades without a ship carry -1 as well, so without this rule the call would take d and e
  // with it.
  reg.RemoveFlyerUpgrades(-1);  // does nothing
  EXPECT_EQ(reg.CountMinusOne(), 4);
  reg.RemoveFlyerUpgrades(5);
  EXPECT_EQ(reg.At(a), nullptr);
  EXPECT_EQ(reg.At(b), nullptr);
  EXPECT_NE(reg.At(c), nullptr);

  // RemoveKind ignores attachments: c sits on a ship and d on a planet, and both go.
  reg.RemoveKind(90);
  EXPECT_EQ(reg.At(c), nullptr);
  EXPECT_EQ(reg.At(d), nullptr);
  EXPECT_NE(reg.At(e), nullptr);
  EXPECT_EQ(reg.CountMinusOne(), 0);
  // None of these finished anything.
  EXPECT_EQ(Probe(reg, e)->finishes, 0);
}

// Finish runs in the order of slots, not of age: c is created last but lies in slot 0, so it
// finishes before b in slot 2.
TEST_F(RegistryTest, FinishKindOfFlyerFinishesInSlotOrderAndRemoves) {
  std::vector<int> finishedSerials;
  probes.Use(reg, {90, 91});
  const int a = reg.CreateUpgrade(90, 5, -1);
  const int other = reg.CreateUpgrade(90, 6, -1);
  const int b = reg.CreateUpgrade(90, 5, -1);
  const int keep = reg.CreateUpgrade(91, 5, -1);
  reg.RemoveAt(a);
  const int c = reg.CreateUpgrade(90, 5, -1);  // back in slot 0, below b
  ASSERT_LT(c, b);
  for (const int s : {c, b})
    Probe(reg, s)->onFinish = [&finishedSerials](TProbeUpgrade& u) { finishedSerials.push_back(u.serial); };
  // The serials are read before the call, because the upgrades are gone afterwards.
  const std::vector<int> expected = {reg.At(c)->serial, reg.At(b)->serial};

  reg.FinishKindOfFlyer(90, 5, ships, planets);
  EXPECT_EQ(finishedSerials, expected);
  EXPECT_EQ(reg.At(b), nullptr);
  EXPECT_EQ(reg.At(c), nullptr);
  EXPECT_NE(reg.At(other), nullptr);
  EXPECT_NE(reg.At(keep), nullptr);
  EXPECT_EQ(Probe(reg, other)->finishes, 0);
}

// ---------------------------------------------------------------------------
// The tick

TEST_F(RegistryTest, TickCountsDelaysDownAndSkipsInactiveUpgrades) {
  probes.Use(reg, {90});
  const int waiting = reg.CreateUpgrade(90, -1, -1);
  const int idle = reg.CreateUpgrade(90, -1, -1);
  // A delay of 3 is counted to 2 and 1 without an Act; the third tick brings it to 0 and the
  // upgrade acts.
  reg.At(waiting)->delay = 3;
  reg.At(idle)->active = 0;
  reg.Tick(ships, planets);
  reg.Tick(ships, planets);
  EXPECT_EQ(Probe(reg, waiting)->acts, 0);
  EXPECT_EQ(reg.At(waiting)->delay, 1);
  reg.Tick(ships, planets);
  EXPECT_EQ(Probe(reg, waiting)->acts, 1);
  // Act does not reload the delay of the probe: it stays at or below 0 and
  // acts every tick from now on.
  reg.Tick(ships, planets);
  EXPECT_EQ(Probe(reg, waiting)->acts, 2);
  EXPECT_EQ(Probe(reg, idle)->acts, 0);
  // An inactive upgrade is left out completely: its delay does not run down either.
  EXPECT_EQ(reg.At(idle)->delay, 1);

  // A delay at the bottom of the range does not wrap round.
  reg.At(waiting)->delay = INT_MIN;
  reg.Tick(ships, planets);
  EXPECT_EQ(reg.At(waiting)->delay, INT_MIN);
  EXPECT_EQ(Probe(reg, waiting)->acts, 3);
}

// Tick walks the slots upwards once and looks at each when it gets there. A child above the
// spawner is still met in the same pass, and with a probe's delay of 1 it acts at once; a child
// below has been passed and waits for the next tick.
TEST_F(RegistryTest, UpgradeCreatedAboveRunsThisTickBelowFromTheNext) {
  TUpgradesAll* r = &reg;
  // Kind 90 spawns one kind 91 on its first Act.
  probes.actHooks.push_back({90, [r](TProbeUpgrade& u) {
                               if (u.acts == 1) r->CreateUpgrade(91, -1, -1);
                             }});
  probes.Use(reg, {90, 91});

  // Spawner in slot 0: its child takes slot 1, above it.
  const int spawner = reg.CreateUpgrade(90, -1, -1);
  reg.Tick(ships, planets);
  ASSERT_NE(reg.At(1), nullptr);
  EXPECT_EQ(probes.actLog, (std::vector<const TUpgradeBase*>{reg.At(spawner), reg.At(1)}));

  // Spawner in slot 3 with slot 2 free: its child lands below it.
  reg.Clear();
  // The log holds plain pointers to upgrades that Clear has destroyed, and new ones may get the
  // same addresses. It has to be emptied before the next comparison.
  probes.actLog.clear();
  for (int i = 0; i < 3; ++i) reg.CreateUpgrade(91, -1, -1);
  const int late = reg.CreateUpgrade(90, -1, -1);
  ASSERT_EQ(late, 3);
  reg.RemoveAt(2);
  reg.Tick(ships, planets);
  ASSERT_NE(reg.At(2), nullptr);
  EXPECT_EQ(probes.actLog, (std::vector<const TUpgradeBase*>{reg.At(0), reg.At(1), reg.At(3)}));
  EXPECT_EQ(Probe(reg, 2)->acts, 0);
  probes.actLog.clear();
  reg.Tick(ships, planets);
  EXPECT_EQ(probes.actLog, (std::vector<const TUpgradeBase*>{reg.At(0), reg.At(1), reg.At(2), reg.At(3)}));
}

// Fixes the order within one tick: Act, then the request, then Finish, then the slot is freed. The
// hook asks for kind 16 on planet 8 in the same Act that sets finished, so the request would be
// lost if the upgrade were freed first.
TEST_F(RegistryTest, FinishedUpgradeIsFreedInTheSameTickAfterItsRequest) {
  probes.actHooks.push_back({90, [](TProbeUpgrade& u) {
                               u.param = 8;
                               u.request = 34;
                               u.finished = 1;
                             }});
  int finishesSeen = 0;
  bool unionExistedAtFinish = false;
  probes.Use(reg, {90, 16});
  const int crowd = reg.CreateUpgrade(90, -1, -1);
  TUpgradesAll* r = &reg;
  // Looks for the new upgrade from inside Finish, the only moment that tells whether the request
  // was served before it.
  Probe(reg, crowd)->onFinish = [&, r](TProbeUpgrade&) {
    ++finishesSeen;
    unionExistedAtFinish = r->FindKindOfPlanet(16, 8) >= 0;
  };
  reg.Tick(ships, planets);
  EXPECT_EQ(finishesSeen, 1);
  EXPECT_TRUE(unionExistedAtFinish);
  EXPECT_EQ(reg.FindKind(90), -1);
  EXPECT_EQ(reg.CountMinusOne(), 0);
}

// A request is good for one tick. A number the registry does not know, such as 999, is set back to
// 0 with no other effect, so it cannot stay pending.
TEST_F(RegistryTest, ServedAndUnknownRequestsAreReset) {
  probes.Use(reg, {90, 16});
  const int u = reg.CreateUpgrade(90, -1, -1);
  reg.At(u)->delay = 100;  // the request is served even without an Act
  reg.At(u)->request = 999;
  reg.Tick(ships, planets);
  EXPECT_EQ(reg.At(u)->request, 0);
  EXPECT_EQ(reg.CountMinusOne(), 0);
  reg.At(u)->request = 34;
  reg.At(u)->param = 3;
  reg.Tick(ships, planets);
  EXPECT_EQ(reg.At(u)->request, 0);
  EXPECT_GE(reg.FindKindOfPlanet(16, 3), 0);
}

// ---------------------------------------------------------------------------
// Requests

// Requests that create one upgrade from the requester's param and planet.
TEST_F(RegistryTest, CreatingRequests) {
  // Request 34 reads the requester's param as a planet. Requests 45 and 46 read it as a ship and
  // take the planet from the requester.
  struct Case {
    int request, param, planet;
    int wantKind, wantFlyer, wantPlanet;
  };
  const Case cases[] = {
      {34, 8, 2, 16, -1, 8},     // a ship union on the crowded planet
      {45, 130, 2, 46, 130, 2},  // a plague carrier on that ship
      {46, 131, 4, 47, 131, 4},  // an infection of that ship
  };
  probes.Use(reg, {90, 16, 46, 47});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.request);
    reg.Clear();
    const int u = reg.CreateUpgrade(90, -1, c.planet);
    reg.At(u)->param = c.param;
    reg.At(u)->request = c.request;
    reg.Tick(ships, planets);
    const int made = reg.FindKind(c.wantKind);
    ASSERT_GE(made, 0);
    EXPECT_EQ(reg.At(made)->flyerIndex, c.wantFlyer);
    EXPECT_EQ(reg.At(made)->planetIndex, c.wantPlanet);
    EXPECT_EQ(reg.CountMinusOne(), 1);

    // A param that names no ship or planet creates nothing.
    reg.RemoveAt(made);
    // The first values past the ranges: planets end at 50 and ships at 10000.
    reg.At(u)->param = c.request == 34 ? 51 : 10001;
    reg.At(u)->request = c.request;
    reg.Tick(ships, planets);
    EXPECT_EQ(reg.FindKind(c.wantKind), -1);
  }
}

// Request 9 gives kind 10 to one ship per Act: the lowest that is idle at the rule's planet,
// belongs to the planet's side and does not carry kind 10 yet.
TEST_F(RegistryTest, GrantToOneShipPicksTheLowestQualifyingShipOrRetriesIn200) {
  probes.actHooks.push_back({9, [](TProbeUpgrade& u) {
                               u.request = 9;
                               u.delay = 1;
                             }});
  probes.Use(reg, {9, 10, 12, 90});
  planets[3].side = 2;
  Idle(4, 3, 1);   // wrong side
  Idle(5, 3, 2);
  ships[5].event = 4;  // in flight
  Idle(6, 2, 2);   // other planet
  Idle(7, 3, 2);   // already has the ship speed rule
  Idle(9, 3, 2);   // the one
  Idle(12, 3, 2);  // next in line
  reg.CreateUpgrade(10, 7, -1);
  const int rule = reg.CreateUpgrade(9, -1, 3);

  reg.Tick(ships, planets);
  const int granted = reg.FindKindOfFlyer(10, 9);
  ASSERT_GE(granted, 0);
  EXPECT_EQ(reg.At(granted)->planetIndex, -1);
  EXPECT_EQ(reg.FindKindOfFlyer(10, 12), -1);
  // The hook set this 1 in Act. A successful grant leaves it alone, so the rule tries again on the
  // next tick.
  EXPECT_EQ(reg.At(rule)->delay, 1);

  reg.Tick(ships, planets);
  EXPECT_GE(reg.FindKindOfFlyer(10, 12), 0);

  reg.Tick(ships, planets);  // nobody left
  // The request is served after Act, so the 200 of a failed grant replaces the 1 from the hook.
  EXPECT_EQ(reg.At(rule)->delay, 200);
  EXPECT_EQ(reg.CountMinusOne(), 3);
  // 199 ticks take the delay from 200 to 1 without an Act, and the next one acts. The three Acts
  // counted so far are those of the first three ticks.
  for (int i = 0; i < 199; ++i) reg.Tick(ships, planets);
  EXPECT_EQ(Probe(reg, rule)->acts, 3);
  reg.Tick(ships, planets);
  EXPECT_EQ(Probe(reg, rule)->acts, 4);

  // The shield request grants kind 12 the same way.
  reg.At(rule)->request = 11;
  // With a delay of 50 the probe does not act in this tick, so its hook cannot replace request 11
  // by 9. Ship 7 is now the lowest that fits, as it carries kind 10 but not 12.
  reg.At(rule)->delay = 50;
  reg.Tick(ships, planets);
  EXPECT_GE(reg.FindKindOfFlyer(12, 7), 0);
}

// Request 43 works on the requester's planet and takes limited numbers from the lowest slots up:
// three upgrades of kind 4 and one of each other kind it covers. Kinds 13 and 14 are not covered,
// and nor is another planet.
TEST_F(RegistryTest, DestroyPlanetWorksRemovesFactoriesAndWorks) {
  probes.Use(reg, {4, 7, 9, 11, 13, 14, 28, 43, 45, 52, 53, 57, 58, 59, 60});
  std::vector<int> factories;
  for (int i = 0; i < 4; ++i) factories.push_back(reg.CreateUpgrade(4, -1, 3));
  const int otherPlanet = reg.CreateUpgrade(4, -1, 5);
  const int f13 = reg.CreateUpgrade(13, -1, 3);
  const int f14 = reg.CreateUpgrade(14, -1, 3);
  for (const int kind : {7, 9, 11, 28, 45, 52, 53, 57, 58, 59, 60}) reg.CreateUpgrade(kind, -1, 3);
  const int secondPoison = reg.CreateUpgrade(28, -1, 3);
  const int bomb = reg.CreateUpgrade(43, -1, 3);
  reg.At(bomb)->request = 43;
  reg.Tick(ships, planets);

  EXPECT_EQ(reg.FindKindOfPlanet(4, 3), factories[3]);  // the fourth stays
  for (int i = 0; i < 3; ++i) EXPECT_EQ(reg.At(factories[static_cast<size_t>(i)]), nullptr);
  EXPECT_NE(reg.At(otherPlanet), nullptr);
  EXPECT_NE(reg.At(f13), nullptr);
  EXPECT_NE(reg.At(f14), nullptr);
  for (const int kind : {7, 9, 11, 45, 52, 53, 57, 58, 59, 60}) EXPECT_EQ(reg.FindKindOfPlanet(kind, 3), -1) << kind;
  // Only one upgrade of kind 28 is taken, so the later one is what the lookup finds now.
  EXPECT_EQ(reg.FindKindOfPlanet(28, 3), secondPoison);
  EXPECT_EQ(LastMessage(), "фабрики на планете уничтожены");
}

// Request 54 takes one upgrade of each of the kinds 28, 45, 52 and 53 from the planet. Upgrades of
// kinds 46 and 47 go only if they name both this planet and a ship.
TEST_F(RegistryTest, CleanPlanetRemovesPoisonsAndShipInfections) {
  probes.Use(reg, {28, 45, 46, 47, 52, 53, 54});
  for (const int kind : {28, 45, 52, 53}) reg.CreateUpgrade(kind, -1, 3);
  const int secondFire = reg.CreateUpgrade(52, -1, 3);
  const int carrier = reg.CreateUpgrade(46, 5, 3);
  // Ship 0 is a real ship, so a test for an attached ship must accept 0 and refuse only -1.
  const int infected = reg.CreateUpgrade(47, 0, 3);
  const int unattached = reg.CreateUpgrade(47, -1, 3);
  const int elsewhere = reg.CreateUpgrade(46, 6, 4);
  const int poisonElsewhere = reg.CreateUpgrade(28, -1, 4);
  const int bomb = reg.CreateUpgrade(54, -1, 3);
  reg.At(bomb)->request = 54;
  reg.Tick(ships, planets);

  for (const int kind : {28, 45, 53}) EXPECT_EQ(reg.FindKindOfPlanet(kind, 3), -1) << kind;
  EXPECT_EQ(reg.FindKindOfPlanet(52, 3), secondFire);
  EXPECT_EQ(reg.At(carrier), nullptr);
  EXPECT_EQ(reg.At(infected), nullptr);
  EXPECT_NE(reg.At(unattached), nullptr);
  EXPECT_NE(reg.At(elsewhere), nullptr);
  EXPECT_NE(reg.At(poisonElsewhere), nullptr);
}

// Kind 61 marks where a teleport starts and 62 where it ends. Without a start nothing moves and no
// message is added, so the marker stays the newest one.
TEST_F(RegistryTest, TeleportWithoutAStartPointDoesNothing) {
  probes.Use(reg, {62});
  Idle(3, 7, 1);
  informer->AddInfo("marker");
  const int end = reg.CreateUpgrade(62, -1, 9);
  reg.At(end)->request = 62;
  reg.Tick(ships, planets);
  EXPECT_EQ(LastMessage(), "marker");
  EXPECT_EQ(ships[3].planet, 7);
  EXPECT_EQ(ships[3].event, 1);
}

// The ships taken are those idle at the start's planet, 7, that belong to the player's side. Of
// the three here only ship 3 qualifies, and the start upgrade is removed, so each teleport needs a
// new one.
TEST_F(RegistryTest, TeleportMovesThePlayersIdleShipsAndUsesUpTheStart) {
  probes.Use(reg, {61, 62});
  Idle(3, 7, 1);
  Idle(4, 7, 2);  // another side
  Idle(5, 7, 1);
  ships[5].event = 5;  // leaving already
  reg.CreateUpgrade(61, -1, 7);
  const int end = reg.CreateUpgrade(62, -1, 9);
  reg.At(end)->request = 62;
  reg.Tick(ships, planets);
  EXPECT_EQ(reg.FindKind(61), -1);
  EXPECT_EQ(LastMessage(), "перемещение кораблей завершено");
  EXPECT_EQ(ships[4].planet, 7);
  EXPECT_EQ(ships[4].event, 1);
  EXPECT_EQ(ships[5].event, 5);

  TFlyer placed;
  placed.PlaceAt(9, planets);
  if (placed.planet != 9) GTEST_SKIP() << "needs the ship code's PlaceAt";
  EXPECT_EQ(ships[3].planet, 9);
  EXPECT_EQ(ships[3].event, 7);
}

// Request 1 reports a kill, with the victim's ship in the requester's param. Each entry in the
// victim's ring of attackers is worth one kill, provided that ship is alive and still at the
// victim's planet.
TEST_F(RegistryTest, CreditKillCountsEveryRingEntryOfAttackersStillThere) {
  probes.Use(reg, {1, 5, 6, 19});
  Idle(20, 4, 2);  // the victim
  Idle(30, 4, 1);
  Idle(31, 5, 1);  // moved on to another planet
  Idle(32, 4, 1);
  ships[32].alive = 0;  // died meanwhile
  ships[30].kills = 8;
  ships[31].kills = 9;
  ships[32].kills = 9;
  // Ship 30 fills seven entries, 31 and 32 one each, and the last is the empty mark -1. So ship 30
  // goes from 8 to 15, while 31 on another planet and 32, which is dead, stay at 9.
  for (int i = 0; i < 10; ++i) ships[20].attackers.Add(i < 7 ? 30 : (i == 7 ? 31 : (i == 8 ? 32 : -1)));
  const int victimRule = reg.CreateUpgrade(1, 20, -1);
  const int victimBonus = reg.CreateUpgrade(19, 20, 4);
  const int gun = reg.CreateUpgrade(1, 30, -1);
  reg.At(gun)->param = 20;
  reg.At(gun)->request = 1;
  reg.Tick(ships, planets);

  // The victim's upgrades are gone (the veteran rule took the lowest freed slot).
  EXPECT_EQ(reg.FindKindOfFlyer(1, 20), -1);
  EXPECT_EQ(reg.FindKindOfFlyer(19, 20), -1);
  // The victim's upgrades are removed before the new rule is created, so the rule lands in the
  // slot the first of them left.
  EXPECT_EQ(reg.FindKindOfFlyer(5, 30), victimRule);
  EXPECT_GT(victimBonus, victimRule);
  EXPECT_EQ(ships[30].kills, 15);
  EXPECT_EQ(ships[31].kills, 9);
  EXPECT_EQ(ships[32].kills, 9);
  EXPECT_EQ(reg.FindKindOfFlyer(5, 31), -1);
  const int veteran = reg.FindKindOfFlyer(5, 30);
  ASSERT_GE(veteran, 0);
  EXPECT_EQ(reg.At(veteran)->planetIndex, -1);
  EXPECT_EQ(ships[30].rank, -1);
  // The ship that reported the kill keeps its upgrade; only the request is cleared.
  EXPECT_NE(reg.At(gun), nullptr);
  EXPECT_EQ(reg.At(gun)->request, 0);
}

// One kill can add several points, so a limit may be jumped over and not met exactly. Going from 8
// to 18 passes ten and gives kind 5; going on to 28 passes 25 and gives kind 6, without a second
// kind 5.
TEST_F(RegistryTest, CreditKillPassesTenAndTwentyFiveOnce) {
  probes.Use(reg, {5, 6});
  Idle(30, 4, 1);
  ships[30].kills = 8;
  ships[30].rank = 2;
  // The victim is put on planet 4 beside ship 30, as hits from another planet would not count.
  // With ten entries the attacker gains ten kills.
  auto victimHitTenTimes = [&](int victim) {
    Idle(victim, 4, 2);
    for (int i = 0; i < 10; ++i) ships[victim].attackers.Add(30);
  };
  victimHitTenTimes(20);
  reg.CreditKill(20, ships);
  EXPECT_EQ(ships[30].kills, 18);
  // Gaining the veteran rule also sets the rank to -1, whatever it was before, here 2.
  EXPECT_EQ(ships[30].rank, -1);
  EXPECT_GE(reg.FindKindOfFlyer(5, 30), 0);
  EXPECT_EQ(reg.FindKindOfFlyer(6, 30), -1);

  victimHitTenTimes(21);
  reg.CreditKill(21, ships);
  EXPECT_EQ(ships[30].kills, 28);
  EXPECT_GE(reg.FindKindOfFlyer(6, 30), 0);
  EXPECT_EQ(reg.CountMinusOne(), 1);

  // A ship that already carries the rule gets no second one.
  Idle(40, 4, 1);
  ships[40].kills = 9;
  reg.CreateUpgrade(5, 40, -1);
  Idle(22, 4, 2);
  ships[22].attackers.Add(40);
  // This takes ship 40 from 9 to 10, but it has kind 5 already. The count of 2 stands for three
  // upgrades: kinds 5 and 6 on ship 30 and kind 5 on ship 40.
  reg.CreditKill(22, ships);
  EXPECT_EQ(ships[40].kills, 10);
  EXPECT_EQ(reg.CountMinusOne(), 2);

  // A victim that is no ship slot changes nothing.
  reg.CreditKill(-1, ships);
  reg.CreditKill(10001, ships);
  EXPECT_EQ(reg.CountMinusOne(), 2);
}

// ---------------------------------------------------------------------------
// Start of battle and the menu offer

TEST_F(RegistryTest, CreateStartUpgradesOnce) {
  probes.Use(reg, {2, 8, 15, 34, 73});
  // Makes the odd planets capturable. Only those are to get an upgrade of kind 2.
  for (int p = 0; p < kPlanetCount; ++p) planets[p].capturable = p % 2;
  reg.CreateStartUpgrades(ships, planets);
  EXPECT_EQ(LastMessage(), "апгрейды для планет созданы (initUpgradesPlanets)");
  // The four upgrades without a planet are created first and so take slots 0 to 3, in this order.
  const int order[] = {8, 15, 34, 73};
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(reg.At(i)->kind, order[i]);
    EXPECT_EQ(reg.At(i)->planetIndex, -1);
    EXPECT_EQ(reg.At(i)->flyerIndex, -1);
  }
  for (int p = 0; p < kPlanetCount; ++p) EXPECT_EQ(reg.FindKindOfPlanet(2, p) >= 0, p % 2 == 1) << p;
  const int count = reg.CountMinusOne();
  // Four general upgrades and one for each of the 25 odd planets make 29, and CountMinusOne gives
  // one less.
  EXPECT_EQ(count, 3 + 25);
  reg.CreateStartUpgrades(ships, planets);
  EXPECT_EQ(reg.CountMinusOne(), count);
}

// The unlocked list is read as four rows of ten starting at entry 1, so entry 24 is row 3,
// position 3 when positions count from 0. The player's planets are offered, at each position, the
// first fitting kind from rows 1 to 3; planets of other sides are offered row 4. A position with
// nothing to offer gives -1.
TEST_F(RegistryTest, MenuOfferForThePlayersAndOtherSidesPlanets) {
  probes.Use(reg, {4, 13, 61});
  auto& u = informer->unlocked;
  u.fill(-1);
  u[1] = 4;
  u[11] = 13;
  u[21] = 14;
  u[22] = 36;  // rows 1 and 2 empty at position 1
  u[3] = 3;
  u[24] = 62;  // position 3 reaches the teleport end point through row 3
  u[31] = 28;
  u[34] = 62;
  u[40] = 52;

  using V = std::vector<int>;
  EXPECT_EQ(reg.MenuOffer(5, 1), (V{4, 36, 3, -1, -1, -1, -1, -1, -1, -1}));
  EXPECT_EQ(reg.MenuOffer(5, 2), (V{28, -1, -1, -1, -1, -1, -1, -1, -1, 52}));

  // A kind the planet already holds is passed over and the next row steps in: 4 gives way to 13,
  // and 13 to 14.
  reg.CreateUpgrade(4, -1, 5);
  EXPECT_EQ(reg.MenuOffer(5, 1)[0], 13);
  EXPECT_EQ(reg.MenuOffer(6, 1)[0], 4);  // another planet is not affected
  reg.CreateUpgrade(13, -1, 5);
  EXPECT_EQ(reg.MenuOffer(5, 1)[0], 14);
  // Without leaving out what the planet holds: the offer of a bare planet.
  EXPECT_EQ(reg.MenuOffer(5, 1, false), reg.MenuOffer(6, 1));

  // The end point, 62, is offered only while a start point exists. That start may be on any
  // planet, here 9, and it opens the offer for both sides.
  reg.CreateUpgrade(61, -1, 9);
  EXPECT_EQ(reg.MenuOffer(5, 1)[3], 62);
  EXPECT_EQ(reg.MenuOffer(5, 2)[3], 62);
  // Row 4 is never shown to the player's planets.
  EXPECT_EQ(reg.MenuOffer(5, 1)[9], -1);
}

// ---------------------------------------------------------------------------
// Files

class RegistryFileTest : public RegistryTest {
 protected:
  void SetUp() override {
    RegistryTest::SetUp();
    // The name of the running test is part of the file name, so tests of this fixture do not write
    // over each other's files.
    path = (std::filesystem::temp_directory_path() /
            ("zemtar_upgrades_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
             ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".svs"))
               .string();
  }
  void TearDown() override { std::remove(path.c_str()); }

  // Writes records straight to the file without the registry, so a test can supply some that
  // SaveAll would not write. The record functions take no file argument and work on the one that
  // is open, so they have to stay between open and close.
  void WriteRecords(const std::vector<TDFileRec>& records) const {
    OpenRecFileWrite(path);
    for (const auto& r : records) WriteFileRec(r);
    CloseRecFile();
  }
  // LoadAll reads from the record file that is open at the time, so it must be opened first. Tests
  // that saved from `reg` call Clear before this.
  void Load() {
    OpenRecFileRead(path);
    reg.LoadAll();
    CloseRecFile();
  }

  std::string path;
};

// Empty slots are not saved, so loading closes the gap: the upgrade of kind 26 moves from slot 2
// to slot 1. Slot numbers must not be relied on across a save.
TEST_F(RegistryFileTest, SaveAllAndLoadAllRoundTrip) {
  probes.Use(reg, {26, 90, 91});
  const int a = reg.CreateUpgrade(90, 3, 4);
  const int gap = reg.CreateUpgrade(91, -1, -1);
  const int timer = reg.CreateUpgrade(26, -1, -1);
  reg.RemoveAt(gap);
  TUpgradeBase& u = *reg.At(a);
  u.delay = 12;
  u.stage = 5;
  u.counter = 6;
  u.request = 0;
  u.param = 7;
  u.param2 = 8;
  u.active = 0;
  u.shortName = "ABCDEFGHIJKLMNOPQRST";
  // Copied now, because `u` refers to an upgrade that Clear destroys.
  const std::int32_t oldSerial = u.serial;
  reg.At(timer)->param2 = 1;

  OpenRecFileWrite(path);
  reg.SaveAll();
  CloseRecFile();
  EXPECT_EQ(debugText, "<saved>");
  // The file is nothing but records, one for each living upgrade, with no header and none for the
  // empty slot.
  EXPECT_EQ(std::filesystem::file_size(path), 2u * kRecSize);

  reg.Clear();
  Load();
  ASSERT_EQ(reg.CountMinusOne(), 1);
  const auto* back = Probe(reg, 0);
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(back->kind, 90);
  EXPECT_EQ(back->flyerIndex, 3);
  EXPECT_EQ(back->planetIndex, 4);
  EXPECT_EQ(back->visible, 1);
  EXPECT_EQ(back->active, 0);
  EXPECT_EQ(back->delay, 12);
  EXPECT_EQ(back->counter, 6);
  EXPECT_EQ(back->param, 7);
  EXPECT_EQ(back->param2, 8);
  EXPECT_EQ(back->shortName, "ABCDEFGHIJKLMNOP");
  EXPECT_EQ(back->restores, 1);
  EXPECT_EQ(back->stage, 0);
  EXPECT_NE(back->serial, oldSerial);
  EXPECT_EQ(reg.FindKindOfFlyer(90, 3), 0);
  EXPECT_EQ(reg.At(1)->kind, 26);
  EXPECT_EQ(reg.At(1)->param2, 1);
}

// A record with an index out of range still yields an upgrade of its kind. It keeps an index that
// was in range, gets -1 for one that was not, and takes nothing else from the record.
TEST_F(RegistryFileTest, LoadAllWithBadIndexesKeepsEverythingInRange) {
  probes.Use(reg, {1, 2, 5, 16, 19, 46, 47, 61, 62, 71, 90});
  struct Bad {
    int flyer, planet;
  };
  // The first five rows break one index each, so the other must survive as 2 or 3. The last row
  // breaks both.
  const Bad bad[] = {{10001, 2}, {2000000000, 2}, {-7, 2}, {3, 51}, {3, -2}, {INT_MIN, INT_MAX}};
  std::vector<TDFileRec> records;
  TProbeUpgrade source;
  source.kind = 90;
  source.delay = 77;
  source.stage = 6;
  source.counter = 9;
  // These two would ask for an upgrade on a ship that does not exist, if they were taken from the
  // record.
  source.param = 10001;
  source.request = 46;
  for (const Bad& b : bad) {
    source.flyerIndex = b.flyer;
    source.planetIndex = b.planet;
    TDFileRec rec;
    source.SaveTo(rec);
    records.push_back(rec);
  }
  // A record at the edges of the ranges loads normally.
  source.flyerIndex = 10000;
  source.planetIndex = 50;
  source.request = 0;
  TDFileRec edge;
  source.SaveTo(edge);
  records.push_back(edge);
  // A record of a kind without a class is skipped.
  TDFileRec noClass = edge;
  // Offset 24 is where a record keeps the kind.
  noClass.SetInt(24, 32);
  records.push_back(noClass);
  // A record that is not an upgrade record at all: its word 24 names no kind.
  TDFileRec planetRec;
  planetRec.SetByte(8, 2);
  planetRec.SetInt(24, 1112014848);
  records.push_back(planetRec);
  WriteRecords(records);

  Load();
  const int n = static_cast<int>(std::size(bad));
  // Six bad records and the one at the edges make seven upgrades, so the value is 6, the same as
  // n. The two records without a class add none.
  ASSERT_EQ(reg.CountMinusOne(), n);
  std::string marks;
  // Each record with a bad index leaves one mark in debugText; the others leave nothing.
  for (int i = 0; i < n; ++i) marks += " !";
  EXPECT_EQ(debugText, marks);
  for (int s = 0; s < n; ++s) {
    SCOPED_TRACE(s);
    const auto* u = Probe(reg, s);
    ASSERT_NE(u, nullptr);
    // The ship index is 3 in the rows where only the planet is bad, and -1 in the rest.
    EXPECT_EQ(u->flyerIndex, bad[s].flyer == 10001 || bad[s].flyer == 2000000000 || bad[s].flyer < -1 ? -1 : 3);
    EXPECT_EQ(u->planetIndex, bad[s].planet == 2 ? 2 : -1);
    // Constructor values: nothing of the record was taken.
    EXPECT_EQ(u->delay, 1);
    EXPECT_EQ(u->stage, 0);
    EXPECT_EQ(u->counter, 0);
    EXPECT_EQ(u->param, -1);
    EXPECT_EQ(u->request, 0);
    EXPECT_EQ(u->restores, 0);
  }
  const auto* good = Probe(reg, n);
  EXPECT_EQ(good->flyerIndex, 10000);
  EXPECT_EQ(good->planetIndex, 50);
  EXPECT_EQ(good->delay, 77);
  EXPECT_EQ(good->counter, 9);
  // Slots 0 to n are filled, so both failures name slot n + 1, the last record's message being the
  // newest. The record with kind byte 2 is turned away by its kind before that byte is checked, so
  // no "loadError Upgrades" comes between them.
  EXPECT_EQ(informer->messages[0].text, NoClassError(n + 1, 1112014848));
  EXPECT_EQ(informer->messages[1].text, NoClassError(n + 1, 32));

  // Everything that follows stays inside the ship and planet slots.
  for (int i = 0; i < 3; ++i) reg.Tick(ships, planets);
  reg.RemoveFlyerUpgrades(10000);
  reg.CreditKill(10000, ships);
  reg.CleanPlanet(-1);
  reg.DestroyPlanetWorks(-1);
  reg.Teleport(50, ships, planets);
  reg.MenuOffer(-1, 1);
  // Only the upgrade on ship 10000 has gone. The n upgrades from the bad records remain, which
  // counts as n - 1.
  EXPECT_EQ(reg.CountMinusOne(), n - 1);
}

// A file with no records is valid: loading ends at once and leaves the registry empty.
TEST_F(RegistryFileTest, LoadAllOfAnEmptyFileLoadsNothing) {
  WriteRecords({});
  Load();
  EXPECT_EQ(reg.CountMinusOne(), -1);
}

}  // namespace
