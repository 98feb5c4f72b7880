// Ship drawing: comes with the ships.
#include "window1.h"

void TForm1::DrawShips() {}
