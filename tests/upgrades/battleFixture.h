#pragma once
// A battle field for the rule tests: fixed seed, informer in its reset state,
// every ship slot free, planets on a grid far apart, and helpers that put
// idle ships with known values at known places.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "battle/field.h"
#include "platform/runtime/Random.h"
#include "text/DInformer.h"
#include "upgrades/upgradesAll.h"
#include "upgrades/upgradesFlyTransform.h"
#include "upgrades/upgradesFlyUnion.h"
#include "world/DViewDamage.h"

class BattleTest : public ::testing::Test {
 protected:
  void SetUp() override {
    EnsureInformer();
    informer->ResetAll();
    informer->playerSide = 1;
    informer->enemyLifeFactor = 1.0f;
    informer->fuelBonus = 0;
    SetRandomSeed(4242);
    field = std::make_unique<TField>(1);
    for (TDInfTextR& m : informer->messages) m = TDInfTextR{};
    ships().ClearAll();
    for (int p = 0; p < kPlanetCount; ++p) {
      TPlanet& planet = planets()[p];
      planet.exists = 1;
      planet.posX = 100.0f + static_cast<float>(p % 7) * 200.0f;
      planet.posY = 100.0f + static_cast<float>(p / 7) * 200.0f;
      planet.side = 0;
      planet.speed = 2.0f;
      planet.shipLife = 100.0f;
      planet.shipPower = 5.0f;
      planet.shipShield = 100.0f;
      planet.defenders = planet.attackers = 0;
    }
    if (!damageMarkers) damageMarkers = new TDViewDamage();
    damageMarkers->FreeAll();
    unionScanPos.fill(0);
    transformScanPos = 0;
  }

  // An idle ship (event 1) of `side` at `planet`, (dx, dy) from its centre,
  // with no bonuses and the given base values.
  int Ship(int planet, int side, float dx = 0.0f, float dy = 0.0f, float power = 10.0f, float shield = 100.0f,
           float life = 100.0f) {
    const int i = ships().LaunchAt(planet, planets());
    EXPECT_GE(i, 0);
    TFlyer& s = ship(i);
    s.side = side;
    s.event = 1;
    s.posX = planets()[planet].posX + dx;
    s.posY = planets()[planet].posY + dy;
    s.power = power;
    s.shield = shield;
    s.life = s.lifeBase = life;
    s.speed = 2.0f;
    s.powerPlanet = s.powerKiller1 = s.powerKiller2 = 0.0f;
    s.lifePlanet = s.lifeKiller1 = s.lifeKiller2 = 0.0f;
    s.shieldPlanet = s.shieldBonus2 = s.shieldBonus3 = s.shieldBonus4 = 0.0f;
    s.speedPlanet = s.speedBonus2 = s.speedKiller1 = s.speedKiller2 = 0.0f;
    s.UpdateTotals();
    return i;
  }

  // Ships were placed by hand: recount the planets and let the per-planet
  // lists be rebuilt.
  void Settle() {
    field->RecountPlanets();
    ships().roster.MarkDirty();
  }

  int CountMessages(const std::string& text) const {
    int n = 0;
    for (const TDInfTextR& m : informer->messages)
      if (m.text == text && m.life > 0) ++n;
    return n;
  }
  const TDInfTextR& LastMessage() const { return informer->messages[0]; }

  // Alive ships of `side` at `planet`.
  int CountAt(int planet, int side) {
    int n = 0;
    for (const TFlyer& s : ships().items)
      if (s.alive && s.planet == planet && s.side == side) ++n;
    return n;
  }

  TFlyers& ships() { return *field->flyers; }
  TPlanets& planets() { return *field->planets; }
  TUpgradesAll& reg() { return *field->upgrades; }
  TFlyer& ship(int slot) { return ships()[slot]; }

  std::unique_ptr<TField> field;
};
