#pragma once
// Creation and release of the program-wide singletons, in the order the game
// starts them: before the main window exists and after it has closed.
// `withLogFile` off: no log file is made (headless runs), and the computer
// opponent's lines go nowhere.
void InitGameUnits(bool withLogFile = true);
void ShutdownGameUnits();
// Back to what InitGameUnits leaves, once the main window has gone: what no
// game changes is kept (the fonts, the audio device, the upgrade catalogue,
// the counter kinds' names, the achievement table) and the damage markers'
// pool is emptied in place; every other unit is made anew. The achievements
// (gameAchs) are left to the caller.
void ResetGameUnits(bool withLogFile = true);
// The two halves of ResetGameUnits, for a caller that lets the units it
// released stay away for a while (a headless game put away between two
// fuzz inputs): between them the changing units are all missing.
void ReleaseChangingGameUnits();
void RemakeChangingGameUnits(bool withLogFile = true);
// After the language changed: the goal lines are filled in again and the
// menus whose texts were made when they were built are made again in the language now in force, keeping what they show
// (the main menu's page, the victory button, the planet chosen, the
// achievements' page). The level achievement editor is made again only
// with `withEditor` (it is not while it is open: it would lose its state).
void RetranslateGameUnits(bool withEditor);
