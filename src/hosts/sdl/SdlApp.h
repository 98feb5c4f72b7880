#pragma once
#include "hosts/sdl/CommandLine.h"

// Runs the game in an SDL window until it is closed; returns the process
// exit code.
int RunSdlApp(const TLaunchOptions& options);
