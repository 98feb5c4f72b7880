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
  if (!report.error.empty()) {
    std::fprintf(stderr, "zemtar-sim: %s\n", report.error.c_str());
    return 1;
  }
  std::fputs(FormatReport(report, options.json).c_str(), stdout);
  if (!report.refusal.empty()) {
    std::fprintf(stderr, "zemtar-sim: the replay stops at %s\n", report.refusal.c_str());
    return 3;
  }
  if (options.verify && !report.matches) {
    std::fprintf(stderr, "zemtar-sim: the replay ended %s at tick %lld, not %s at tick %lld as recorded%s\n",
                 report.endOutcome.c_str(), report.endTick, report.recordedOutcome.c_str(), report.recordedTick,
                 report.endHash != report.recordedHash ? " (the battle's hash differs)" : "");
    return 3;
  }
  return 0;
}
