#pragma once
// A small battle field for the world tests: a fixed seed, an informer in its
// reset state, every ship slot free and a few planets at known places.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "battle/field.h"
#include "platform/runtime/Random.h"
#include "text/DInformer.h"

class WorldTest : public ::testing::Test {
 protected:
  void SetUp() override {
    EnsureInformer();
    SetRandomSeed(12345);
    field = std::make_unique<TField>(1);
    ResetInformer();
    field->flyers->ClearAll();
    PlacePlanet(0, 500, 500, 1, 2.0f);
    PlacePlanet(1, 800, 500, 2, 3.0f);
    PlacePlanet(2, 200, 900, 3, 2.5f);
  }

  static void ResetInformer() {
    informer->ResetAll();
    informer->playerSide = 1;
    informer->enemyLifeFactor = 1.0f;
    informer->fuelBonus = 0;
  }

  void PlacePlanet(int slot, float x, float y, int side, float speed) {
    TPlanet& p = planets()[slot];
    p.posX = x;
    p.posY = y;
    p.side = side;
    p.speed = speed;
    p.shipLife = 100.0f;
    p.visited = 0;
  }

  // A ship launched at `planet` and taken through the two event steps that
  // make it an idle ship in orbit (event 1).
  int IdleShipAt(int planet) {
    const int slot = ships().LaunchAt(planet, planets());
    field->ProcessEvents();
    field->ProcessEvents();
    return slot;
  }

  // One battle tick of the world: movement, then the event step.
  void Tick() {
    field->MoveShips();
    field->ProcessEvents();
  }

  // Lines of the information panel with this text.
  static int CountMessages(const std::string& text) {
    int n = 0;
    for (const TDInfTextR& m : informer->messages)
      if (m.text == text) ++n;
    return n;
  }
  static const TDInfTextR* FindMessage(const std::string& text) {
    for (const TDInfTextR& m : informer->messages)
      if (m.text == text) return &m;
    return nullptr;
  }
  static int CountAllMessages() {
    int n = 0;
    for (const TDInfTextR& m : informer->messages)
      if (!m.text.empty()) ++n;
    return n;
  }

  TFlyers& ships() { return *field->flyers; }
  TPlanets& planets() { return *field->planets; }
  TFlyer& ship(int slot) { return ships()[slot]; }

  std::unique_ptr<TField> field;
};
