// Mouse and keyboard input.
#include "campaign/DLevels.h"
#include "shell/globals.h"
#include "window1.h"
#include "world/field.h"

void TForm1::pb1MouseMove(TShiftState, int x, int y) {
  mouseX = x;
  mouseY = y;
  if (levels && levels->battleActive && levels->field)
    hoverPlanet = levels->field->planets->PlanetAt(x, y, scale, viewX, viewY);
}

void TForm1::pb1MouseDown(TMouseButton, TShiftState, int, int) {}
void TForm1::pb1MouseUp(TMouseButton, TShiftState, int, int) {}
void TForm1::FormKeyDown(int&, TShiftState) {}
