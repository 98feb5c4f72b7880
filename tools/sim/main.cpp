/*
 * Turns the command line into one headless battle: a script or a replay goes through the level
 * controller, anything else through the plain simulation. The report goes to standard output, the
 * reason for a failure to standard error.
 */
#include <cstdio>
#include <string>
#include <vector>

#include "simulator.h"

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  TSimOptions options;
  bool help = false;
  std::string error;
  if (!ParseSimOptions(args, options, help, error)) {
    std::fprintf(stderr, "zemtar-sim: %s\n\n%s", error.c_str(), SimUsage().c_str());
    return 2;
  }
  if (help) {
    std::fputs(SimUsage().c_str(), stdout);
    return 0;
  }
  const bool controlled = options.script || !options.replayPath.empty();
  const TSimReport report = controlled ? RunControlledBattle(options) : RunSimulation(options);
  // A run with an error prints no report; SimExitStatus supplies its message.
  if (report.error.empty()) std::fputs(FormatReport(report, options.json).c_str(), stdout);
  std::string why;
  const int status = SimExitStatus(options, report, why);
  if (status != 0) std::fprintf(stderr, "zemtar-sim: %s\n", why.c_str());
  return status;
}
