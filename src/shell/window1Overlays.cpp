// Battle overlays and the menu layer: come with the battle interface.
#include "window1.h"

void TForm1::DrawDamageMarkers() {}
void TForm1::DrawPlanetPanels() {}
void TForm1::DrawPlanetPanel(int) {}
void TForm1::DrawDragRange() {}
void TForm1::DrawBattleClock() {}
void TForm1::DrawUpgradeList() {}
void TForm1::DrawMenusLayer() {}
void TForm1::DrawTestMenu() {}
void TForm1::UpgradeMenuAtPlanet(int) {}
