#pragma once
// Runs the game in an SDL window until it is closed; returns the process
// exit code.
int RunSdlApp();
