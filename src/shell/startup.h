#pragma once
// Creation and release of the program-wide singletons, in the order the game
// starts them: before the main window exists and after it has closed.
// `withLogFile` off: no log file is made (headless runs), and the computer
// opponent's lines go nowhere.
void InitGameUnits(bool withLogFile = true);
void ShutdownGameUnits();
