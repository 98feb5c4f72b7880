// The damage markers: shot lines, damage texts with their reuse, the pool
// limit and the per-tick update.
#include "world/DViewDamage.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <tuple>
#include <vector>

#include "battle/field.h"
#include "platform/runtime/Random.h"
#include "text/DInformer.h"

namespace {

// Exercises the damage-marker pool against a small real field. Each test launches ships, puts them
// at fixed points around planet 0 at (500, 500), adds markers and then reads the records directly.
// AddHit takes two records, a line and then a text, while AddMarker adds a single one of the kind
// given. Update is the only clock: it ages records, moves them and drops ships that are no longer
// idle. Record numbers in the expectations rely on a new marker taking the lowest free record.
class DamageMarkersTest : public ::testing::Test {
 protected:
  void SetUp() override {
    EnsureInformer();
    SetRandomSeed(99);
    field = std::make_unique<TField>(1);
    ships().ClearAll();
    TPlanet& p = planets()[0];
    p.posX = 500.0f;
    p.posY = 500.0f;
  }

  // An idle ship at (x, y), at planet 0 or in flight.
  int ShipAt(float x, float y, bool inFlight = false) {
    // A launch leaves the ship at event 3 with a position of its own, so event, planet and
    // position are overwritten to make it count as idle (1) or in flight (4).
    const int i = ships().LaunchAt(0, planets());
    TFlyer& s = ships()[i];
    s.event = inFlight ? 4 : 1;
    s.planet = inFlight ? -1 : 0;
    s.posX = x;
    s.posY = y;
    return i;
  }

  const TDViewDamageR& M(int i) const { return markers.markers[static_cast<std::size_t>(i)]; }
  TFlyers& ships() { return *field->flyers; }
  TPlanets& planets() { return *field->planets; }

  std::unique_ptr<TField> field;
  TDViewDamage markers;
};

TEST_F(DamageMarkersTest, AHitLeavesALineAndATextDriftingAwayFromThePlanet) {
  const int shooter = ShipAt(510.0f, 500.0f);
  const int target = ShipAt(500.0f, 520.0f);
  markers.AddHit(ships(), planets(), clRed, 6, shooter, target);
  ASSERT_EQ(markers.LiveCount(), 2);
  EXPECT_EQ(M(0).kind, 1);
  EXPECT_EQ(M(0).life, 10);
  EXPECT_FLOAT_EQ(M(0).x1, 500.0f);
  EXPECT_FLOAT_EQ(M(0).y1, 520.0f);
  EXPECT_FLOAT_EQ(M(0).x2, 510.0f);
  EXPECT_EQ(M(1).kind, 2);
  EXPECT_EQ(M(1).life, 70);
  EXPECT_EQ(M(1).amount, 6);
  // The angle runs from planet to ship as atan2(dy, dx), here atan2(520 - 500, 500 - 500), a
  // quarter turn. The text is therefore pushed out along y only: 520 + 5 = 525.
  EXPECT_NEAR(M(1).angle, std::atan2(20.0, 0.0), 1e-6);
  EXPECT_NEAR(M(1).x1, 500.0f, 1e-4);
  EXPECT_NEAR(M(1).y1, 525.0f, 1e-4);  // 5 units out from the ship

  // The line's ends follow idle ships; the text drifts 0.7 per tick.
  ships()[target].posX = 501.0f;
  markers.Update(ships(), planets());
  EXPECT_FLOAT_EQ(M(0).x1, 501.0f);
  EXPECT_NEAR(M(1).y1, 525.7f, 1e-4);
  ships()[shooter].event = 5;  // departing: no longer followed
  markers.Update(ships(), planets());
  // The two ends are let go separately: losing the shooter must not stop the line from following
  // its target.
  EXPECT_EQ(M(0).source, -1);
  EXPECT_EQ(M(0).target, target);
  // With the two updates above this makes ten: the line goes from 10 to 0 and is freed in that
  // same tick, while the text is at 70 - 10 = 60.
  for (int t = 0; t < 8; ++t) markers.Update(ships(), planets());
  EXPECT_EQ(M(0).life, -1);  // the line lived 10 ticks
  EXPECT_EQ(M(0).target, -1);
  EXPECT_EQ(M(1).life, 60);
}

TEST_F(DamageMarkersTest, AShotAtAShipInFlightLeavesALineButNoText) {
  const int shooter = ShipAt(510.0f, 500.0f);
  const int target = ShipAt(700.0f, 700.0f, true);
  markers.AddHit(ships(), planets(), clRed, 6, shooter, target);
  EXPECT_EQ(M(0).kind, 1);
  EXPECT_EQ(M(1).kind, 2);
  // The text record is still taken, but with life 0 and no ship, so no later hit can add to it and
  // the next Update frees it.
  EXPECT_EQ(M(1).life, 0);
  EXPECT_EQ(M(1).target, -1);
  EXPECT_EQ(markers.FindTextMarker(target), -1);
  markers.Update(ships(), planets());
  EXPECT_EQ(M(1).life, -1);
  EXPECT_EQ(M(0).life, 9);
}

TEST_F(DamageMarkersTest, NothingForNoTarget) {
  const int shooter = ShipAt(510.0f, 500.0f);
  markers.AddHit(ships(), planets(), clRed, 6, shooter, -1);
  markers.AddMarker(ships(), planets(), clRed, 0, shooter, -1, 2, "Joined ", "");
  EXPECT_EQ(markers.LiveCount(), 0);
}

TEST_F(DamageMarkersTest, FurtherHitsAddUpOnOneTextUntilTheFortiethReuse) {
  const int shooter = ShipAt(510.0f, 500.0f);
  const int target = ShipAt(500.0f, 520.0f);
  markers.AddMarker(ships(), planets(), clRed, 3, shooter, target, 2, "", "");
  const int text = markers.FindTextMarker(target);
  ASSERT_EQ(text, 0);
  markers.Update(ships(), planets());
  // Taken after one tick of drift, when the text has left its starting height of 525, so a reuse
  // that put it back at the ship would show.
  const float y = M(text).y1;
  for (int hit = 1; hit <= 39; ++hit) markers.AddMarker(ships(), planets(), clRed, 3, shooter, target, 2, "", "");
  // The marker that created the text does not count as a reuse, hence 39 hits but 40 amounts of 3.
  EXPECT_EQ(M(text).hits, 39);
  EXPECT_EQ(M(text).amount, 40 * 3);
  EXPECT_EQ(M(text).life, 70);       // restarted
  EXPECT_FLOAT_EQ(M(text).y1, y);    // but stays where it is
  EXPECT_EQ(markers.LiveCount(), 1);

  // The fortieth reuse lets the old text go and starts a new one with only
  // this hit's damage, at the ship.
  markers.AddMarker(ships(), planets(), clRed, 7, shooter, target, 2, "", "");
  // The old record is only detached from the ship, not freed: it keeps its total of 120, and the
  // new text has to go into record 1.
  EXPECT_EQ(M(text).target, -1);
  EXPECT_EQ(M(text).hits, 0);
  EXPECT_EQ(M(text).amount, 120);
  const int fresh = markers.FindTextMarker(target);
  ASSERT_EQ(fresh, 1);
  EXPECT_EQ(M(fresh).amount, 7);
  EXPECT_NEAR(M(fresh).y1, 525.0f, 1e-4);
}

TEST_F(DamageMarkersTest, ATextCloseToItsEndIsNotReusedAndWordsAreCut) {
  const int target = ShipAt(500.0f, 520.0f);
  markers.AddMarker(ships(), planets(), clGreen, 0, -1, target, 2, "ПятьдесятДваСимволаИлиБольше", "");
  EXPECT_EQ(M(0).text1, "ПятьдесятДваСимволаИ");  // 20 characters
  // 70 - 64 leaves 6, the last life at which a text is still found for reuse; one more tick makes
  // it 5 and it no longer is.
  for (int t = 0; t < 64; ++t) markers.Update(ships(), planets());
  EXPECT_EQ(M(0).life, 6);
  EXPECT_EQ(markers.FindTextMarker(target), 0);
  markers.Update(ships(), planets());
  EXPECT_EQ(markers.FindTextMarker(target), -1);
  markers.AddMarker(ships(), planets(), clGreen, 4, -1, target, 2, "", "");
  // Record 0 is still running out its last ticks, so the new text takes record 1.
  EXPECT_EQ(markers.FindTextMarker(target), 1);
  // A text stops following its ship once the ship is busy.
  ships()[target].event = 5;
  markers.Update(ships(), planets());
  EXPECT_EQ(markers.FindTextMarker(target), -1);
}

TEST_F(DamageMarkersTest, AFullPoolDropsNewMarkersUntilOneExpires) {
  const int a = ShipAt(510.0f, 500.0f);
  // Each marker gets a ship of its own, since a second text for the same ship would be merged and
  // the pool would not fill. Even records become lines and odd ones texts, 500 of each.
  for (int i = 0; i < TDViewDamage::kCapacity; ++i) {
    const int t = ShipAt(500.0f, 520.0f);
    markers.AddMarker(ships(), planets(), clRed, 1, a, t, i % 2 == 0 ? 1 : 2, "", "");
  }
  EXPECT_EQ(markers.LiveCount(), 1000);
  EXPECT_EQ(markers.FindFree(), -1);
  const int late = ShipAt(500.0f, 520.0f);
  markers.AddHit(ships(), planets(), clRed, 5, a, late);
  EXPECT_EQ(markers.FindTextMarker(late), -1);
  EXPECT_EQ(markers.LiveCount(), 1000);

  for (int t = 0; t < 10; ++t) markers.Update(ships(), planets());
  EXPECT_EQ(markers.LiveCount(), 500);  // the lines expired
  EXPECT_EQ(markers.FindFree(), 0);
  // Only even records are free now: the line takes 0, record 1 still holds a text, so the new text
  // lands in 2.
  markers.AddHit(ships(), planets(), clRed, 5, a, late);
  EXPECT_EQ(M(0).kind, 1);
  EXPECT_EQ(markers.FindTextMarker(late), 2);
  markers.FreeAll();
  EXPECT_EQ(markers.LiveCount(), 0);
  EXPECT_EQ(markers.FindTextMarker(late), -1);
}

// A game reset to its start keeps its pool and renews it: it must then go
// on as a new pool does.
TEST_F(DamageMarkersTest, ARenewedPoolGoesOnAsANewOne) {
  // Ties references to the fields, so two records compare field by field and exactly, floats
  // included.
  auto values = [](const TDViewDamageR& m) {
    return std::tie(m.life, m.hits, m.kind, m.colour, m.target, m.source, m.x1, m.y1, m.x2, m.y2, m.angle, m.amount,
                    m.text1, m.text2);
  };
  const int a = ShipAt(510.0f, 500.0f);
  std::vector<int> targets;
  for (int i = 0; i < 12; ++i) targets.push_back(ShipAt(500.0f + static_cast<float>(i), 520.0f, i % 5 == 4));
  // Worn: hits, words, a reused text, ageing, a freed record.
  for (int i = 0; i < 30; ++i)
    markers.AddHit(ships(), planets(), clRed, 1 + i, a, targets[static_cast<std::size_t>(i % 12)]);
  markers.AddMarker(ships(), planets(), clBlue, 0, -1, targets[3], 2, "щит", "ремонт");
  markers.Update(ships(), planets());
  // Record 3 is the text of the second hit, as the first two hits took records 0 to 3; freeing it
  // leaves a gap among used records.
  markers.FreeMarker(3);
  markers.Renew();
  TDViewDamage fresh;
  for (std::size_t i = 0; i < fresh.markers.size(); ++i)
    ASSERT_EQ(values(markers.markers[i]), values(fresh.markers[i])) << "record " << i;

  for (TDViewDamage* pool : {&markers, &fresh})
    for (int i = 0; i < 20; ++i) {
      // Both pools get the same calls on the same unchanged ships. Seven targets over 20 hits
      // bring reuse, and targets[4] is in flight, so the case without a text is covered too.
      pool->AddHit(ships(), planets(), clRed, 2, a, targets[static_cast<std::size_t>(i % 7)]);
      if (i % 6 == 5) pool->Update(ships(), planets());
    }
  EXPECT_EQ(markers.LiveCount(), fresh.LiveCount());
  // The next free record is compared as well, because equal fields alone would not show a search
  // that starts from a different place.
  EXPECT_EQ(markers.FindFree(), fresh.FindFree());
  for (const int t : targets) EXPECT_EQ(markers.FindTextMarker(t), fresh.FindTextMarker(t)) << "ship " << t;
  for (std::size_t i = 0; i < fresh.markers.size(); ++i)
    ASSERT_EQ(values(markers.markers[i]), values(fresh.markers[i])) << "record " << i;
}

}  // namespace
