#pragma once
// A headless window with a running battle (its judgement frozen), one world
// unit per pixel, and a planet A at the paint-box point (100, 100) that the
// pointer can rest on.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "battle/field.h"
#include "common/sharedState.h"
#include "controller/DLevels.h"
#include "hosts/null/NullHost.h"
#include "shell/shellBattle.h"
#include "shell/startup.h"
#include "shell/window1.h"
#include "text/DInformer.h"

class KeysFixture : public ::testing::Test {
 public:
  static constexpr int kA = 0;
  static constexpr int kAx = 100, kAy = 100;
  // A paint-box point far from every planet.
  static constexpr int kEmptyX = 400, kEmptyY = 400;

  void SetUp() override {
    InitGameUnits();
    form = std::make_unique<TForm1>(&host);
    form->FormCreate();
    StartShellBattle(*form);
    informer->cameraMoving = 0;
    informer->enemyLifeFactor = 1.0f;
    form->viewX = 250;
    form->viewY = 250;
    form->scale = 1.0;
    ships().ClearAll();
    for (int i = 0; i < kPlanetCount; ++i) {
      planets()[i].posX = -5000.0f - 100.0f * i;
      planets()[i].posY = -5000.0f;
    }
    TPlanet& a = planets()[kA];
    a.posX = kAx;
    a.posY = kAy;
    a.side = 2;
    a.speed = 3.0f;
    a.exists = 1;
    ClearMessages();
  }
  void TearDown() override {
    form.reset();
    ShutdownGameUnits();
  }

  TField& field() { return *form->levels->field; }
  TFlyers& ships() { return *field().flyers; }
  TPlanets& planets() { return *field().planets; }

  void PointAtA() { form->pb1MouseMove(0, kAx, kAy); }
  void PointAtNothing() { form->pb1MouseMove(0, kEmptyX, kEmptyY); }
  // Presses a key and answers the key code the handler left.
  int Press(int key, TShiftState shift = 0) {
    form->FormKeyDown(key, shift);
    return key;
  }
  static void ClearMessages() {
    for (TDInfTextR& m : informer->messages) m = TDInfTextR{};
  }
  static bool HasMessage(const std::string& text) {
    return std::any_of(informer->messages.begin(), informer->messages.end(),
                       [&](const TDInfTextR& m) { return m.text == text && m.life > 0; });
  }
  // Ships alive in orbit of a planet.
  int ShipsAt(int planet, int side) {
    return static_cast<int>(std::count_if(ships().items.begin(), ships().items.end(), [&](const TFlyer& f) {
      return f.alive && f.event != 0 && f.planet == planet && f.side == side;
    }));
  }

  TNullHost host;
  std::unique_ptr<TForm1> form;
};
