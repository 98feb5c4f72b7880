#pragma once
// The program's command line: zemtar [--fullscreen] [--view player|developer] [--lang ru|en] [--data DIR],
// zemtar --help, zemtar --version.
#include <optional>
#include <string>

#include "common/gameSettings.h"

struct TLaunchOptions {
  bool help = false;
  bool version = false;
  bool fullscreen = false;
  // The view for this run, over the one the settings keep.
  std::optional<TGameView> view;
  // The language for this run, over the one the settings keep and the
  // environment's.
  std::optional<TLanguage> language;
  std::string dataDir;  // empty: the installed data, or the development layout
  std::string error;    // not empty when the command line is wrong
};

TLaunchOptions ParseCommandLine(int argc, const char* const* argv);
// The text --help prints, also printed after a wrong command line.
std::string UsageText();
