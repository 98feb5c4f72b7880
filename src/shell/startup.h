#pragma once
// Creation and release of the program-wide singletons, in the order the game
// starts them: before the main window exists and after it has closed.
void InitGameUnits();
void ShutdownGameUnits();
