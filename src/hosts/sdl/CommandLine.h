#pragma once
// The program's command line: zemtar [--fullscreen] [--data DIR],
// zemtar --help, zemtar --version.
#include <string>

struct TLaunchOptions {
  bool help = false;
  bool version = false;
  bool fullscreen = false;
  std::string dataDir;  // empty: the installed data, or the development layout
  std::string error;    // not empty when the command line is wrong
};

TLaunchOptions ParseCommandLine(int argc, const char* const* argv);
// The text --help prints, also printed after a wrong command line.
std::string UsageText();
