#pragma once
// The window starts on the star map; the drawing and input tests need a
// battle on the screen, started as the star map's click starts one. The
// judgement is frozen so that a level without conditions is not won (and its
// achievements written) while a test ticks the window.
#include "controller/DLevels.h"
#include "shell/window1.h"
#include "text/DInformer.h"

inline void StartShellBattle(TForm1& form) {
  form.levels->battleActive = 1;
  form.levels->StartBattle(0, 1);
  informer->freezeWin = 1;
}
