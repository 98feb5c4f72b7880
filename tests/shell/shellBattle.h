#pragma once
// The window starts on the star map; the drawing and input tests need a
// battle on the screen, started as the star map's click starts one. The
// judgement is frozen so that a level without conditions is not won (and its
// achievements written) while a test ticks the window.
#include "battle/field.h"
#include "controller/DLevels.h"
#include "shell/window1.h"
#include "text/DInformer.h"
#include "world/flyers.h"
#include "world/planets.h"

inline void StartShellBattle(TForm1& form) {
  form.levels->battleActive = 1;
  form.levels->StartBattle(0, 1);
  informer->freezeWin = 1;
}

// An idle ship of `side` in orbit of `planet`, with `fuel`, in ship slot
// `slot` of the form's battle.
inline TFlyer& OrbitingShip(TForm1& form, int slot, int planet, int side, int fuel) {
  TFlyer& f = (*form.levels->field->flyers)[slot];
  const TPlanet& p = (*form.levels->field->planets)[planet];
  f.alive = 1;
  f.event = 1;
  f.motion = kMotionOrbit;
  f.planet = planet;
  f.side = side;
  f.fuel = fuel;
  f.posX = p.posX;
  f.posY = p.posY;
  return f;
}
