/*
 * Answers the command line with an error, the usage text or the version, or else runs the game;
 * the error is tested first, so it wins over a help request.
 */
#include <cstdio>

#include "hosts/sdl/CommandLine.h"
#include "hosts/sdl/SdlApp.h"

int main(int argc, char** argv) {
  const TLaunchOptions options = ParseCommandLine(argc, argv);
  if (!options.error.empty()) {
    std::fprintf(stderr, "zemtar: %s\n\n%s", options.error.c_str(), UsageText().c_str());
    return 2;
  }
  if (options.help) {
    std::fputs(UsageText().c_str(), stdout);
    return 0;
  }
  if (options.version) {
    std::printf("zemtar %s\n", ZEMTAR_VERSION);
    return 0;
  }
  return RunSdlApp(options);
}
