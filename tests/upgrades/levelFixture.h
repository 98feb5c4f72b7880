#pragma once
// A small battle for the level-wide rules: planets on a grid 120 apart, all in
// use and neutral, an empty ship store, and helpers to put ships at planets,
// recount them and read the messages an action posted.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/runtime/Random.h"
#include "text/DInformer.h"
#include "world/flyers.h"
#include "world/planets.h"

class LevelBattle : public ::testing::Test {
 protected:
  static constexpr int kPlayer = 1;
  static constexpr int kEnemy = 2;

  LevelBattle() : planets(), ships(planets) {}

  void SetUp() override {
    EnsureInformer();
    informer->playerSide = kPlayer;
    informer->ResetAll();
    informer->battleLost = 0;
    SetRandomSeed(7);
    for (int p = 0; p < kPlanetCount; ++p) {
      TPlanet& planet = planets[p];
      planet.exists = 1;
      planet.side = 0;
      planet.visited = 0;
      planet.posX = static_cast<float>(100 + 120 * (p % 10));
      planet.posY = static_cast<float>(100 + 120 * (p / 10));
      planet.speed = 2.0f;
      planet.defenders = planet.attackers = 0;
    }
    for (TFlyer& ship : ships.items) {
      ship.alive = 0;
      ship.event = 0;
      ship.planet = -1;
    }
    ClearMessages();
  }

  // A live idle ship of `side` orbiting planet `p`, in the lowest free slot.
  int AddShip(int p, int side) {
    for (int i = 0; i < kFlyerCount; ++i) {
      TFlyer& ship = ships[i];
      if (ship.event != 0) continue;
      ship.Launch(p, i, planets);
      ship.side = side;
      ship.event = 1;
      ship.alive = 1;
      ship.life = 100.0f;
      ship.planet = p;
      ship.posX = planets[p].posX;
      ship.posY = planets[p].posY;
      return i;
    }
    return -1;
  }
  void AddShips(int p, int side, int n) {
    for (int k = 0; k < n; ++k) AddShip(p, side);
  }

  // The planet counts as the field's recount makes them.
  void Recount() {
    for (TPlanet& planet : planets.items) planet.defenders = planet.attackers = 0;
    for (const TFlyer& ship : ships.items) {
      if (!ship.alive || !(ship.life > 0) || ship.planet < 0) continue;
      TPlanet& planet = planets[ship.planet];
      if (ship.side == planet.side)
        ++planet.defenders;
      else
        ++planet.attackers;
    }
  }

  int CountShips(int p, int side) const {
    int n = 0;
    for (const TFlyer& ship : ships.items)
      if (ship.alive && ship.planet == p && ship.side == side) ++n;
    return n;
  }

  // Empties the message list and starts a new tick.
  static void ClearMessages() {
    informer->ResetBurst();
    for (TDInfTextR& line : informer->messages) line = TDInfTextR{};
  }
  // Texts of the live messages, oldest first.
  static std::vector<std::string> Posted() {
    std::vector<std::string> texts;
    for (auto it = informer->messages.rbegin(); it != informer->messages.rend(); ++it)
      if (it->life > 0) texts.push_back(it->text);
    return texts;
  }
  static void ClearGoals() {
    for (TDInfTextR& line : informer->goals) line = TDInfTextR{};
  }
  // The newest goal line with this id, or nullptr.
  static const TDInfTextR* Goal(int goalId) {
    for (const TDInfTextR& line : informer->goals)
      if (line.life > 0 && line.goalId == goalId) return &line;
    return nullptr;
  }
  static int GoalCount(int goalId) {
    int n = 0;
    for (const TDInfTextR& line : informer->goals)
      if (line.life > 0 && line.goalId == goalId) ++n;
    return n;
  }

  TPlanets planets;
  TFlyers ships;
};
