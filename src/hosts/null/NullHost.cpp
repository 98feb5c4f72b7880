/*
 * Calls the window's timer handler back to back with no waiting, checking for a close before each
 * tick.
 */
#include "NullHost.h"

#include "shell/window1.h"

void RunHeadlessTicks(TForm1& form, TNullHost& host, int ticks) {
  for (int i = 0; i < ticks && !host.closed; ++i) form.Timer1Timer();
}
