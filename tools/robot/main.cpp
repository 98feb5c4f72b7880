// zemtar-robot: proves campaign levels winnable by searching for a winning
// sequence of the player's commands, and writes each win as a replay that
// `zemtar-sim --replay FILE --verify` plays back.
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "campaign/DLevelsState.h"
#include "newcomer.h"
#include "numberList.h"
#include "robot.h"

namespace fs = std::filesystem;

namespace {

const char* const kUsage =
    "Usage: zemtar-robot [options]\n"
    "Searches each chosen campaign level for a winning sequence of the player's commands and\n"
    "writes the win as a replay (levels/replays/lvlNNN.replay by default).\n\n"
    "  --levels LIST   levels to prove: numbers and ranges, e.g. 1-20,35 (default 1-111)\n"
    "  --seed N        the robot's seed (default 1): the same seed finds the same proofs\n"
    "  --budget SEC    search budget per level in seconds of one core (default 60); counted\n"
    "                  as simulated world ticks (5000 a second) so that it does not depend on\n"
    "                  the machine; the processor time taken is reported, never a reason to stop\n"
    "  --jobs N        levels searched at once, one process each (default 1)\n"
    "  --campaign DIR  the folder of main.lvl and the level files (default: ../levels, the\n"
    "                  shipped ones, from a build folder in the source tree)\n"
    "  --out DIR       where the replays go (default: ../levels/replays); '-' writes none\n"
    "  --summary FILE  also write the figures as a table, one level a line\n"
    "  --restricted    at most two sends and no purchase (the two-drag check); writes a won\n"
    "                  battle only to a folder given with --out\n"
    "  --life-scale X  the enemy's life factor multiplied by X (margin runs); writes no replay\n"
    "  --built-by-clock  also report the most ships built, over every rollout, when the\n"
    "                  level's countdown runs out (measuring a build-up goal; see levelgen)\n"
    "  --margin        per level, the enemy's life multiplied by 2, then 4, while the\n"
    "                  robot still wins; reports the highest multiplier won (1: none); writes\n"
    "                  no replay\n"
    "  --unlock K,..   the upgrade kinds offered, instead of the prerequisite levels' grants;\n"
    "                  writes its wins only to a folder given with --out (they are no proofs)\n"
    "  --newcomer      instead of searching, plays the first levels as a newcomer would and\n"
    "                  measures the first hour (`--newcomer --help` lists its options)\n"
    "  --help          this text\n"
    "Exit status: 0 when every level was won, 4 when some were not, 2 for a bad option.\n";

// Simulated world ticks a second of one core buys, measured on the campaign
// (4000-9000 a second in a Release build).
constexpr long long kTicksPerSecond = 5000;

// A scratch working directory whose ../_levels holds copies of the
// campaign's files: the robot reads the levels from where it is told, and
// nothing the game might write lands among them.
bool MakeScratch(const fs::path& campaign, fs::path& root, std::string& error) {
  char scratchTemplate[] = "/tmp/zemtar-robot.XXXXXX";
  const char* scratch = mkdtemp(scratchTemplate);
  if (!scratch) {
    error = std::string("scratch folder: ") + std::strerror(errno);
    return false;
  }
  root = scratch;
  std::error_code ec;
  fs::create_directories(root / "_levels", ec);
  fs::create_directories(root / "run", ec);
  for (const auto& entry : fs::directory_iterator(campaign, ec))
    if (entry.path().extension() == ".lvl" && entry.path().filename() != "achs.lvl")
      fs::copy_file(entry.path(), root / "_levels" / entry.path().filename(), ec);
  if (ec) {
    error = "copying " + campaign.string() + ": " + ec.message();
    return false;
  }
  return true;
}

struct TLine {
  int level = 0;
  std::string text;
  bool won = false;
};

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  // The newcomer's measure of the first hour, with options of its own.
  if (std::find(args.begin(), args.end(), "--newcomer") != args.end()) return NewcomerMain(args);
  std::vector<int> levels;
  TRobotOptions options;
  double budget = 60;
  int jobs = 1;
  fs::path campaign = "../levels";
  std::string out = "../levels/replays";
  bool outGiven = false;
  std::string summary;
  bool margin = false;
  auto bad = [](const std::string& what) {
    std::fprintf(stderr, "zemtar-robot: %s\n\n%s", what.c_str(), kUsage);
    return 2;
  };
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    auto value = [&](std::string& v) {
      if (i + 1 >= args.size()) return false;
      v = args[++i];
      return true;
    };
    std::string v;
    char* end = nullptr;
    if (a == "--help" || a == "-h") {
      std::fputs(kUsage, stdout);
      return 0;
    } else if (a == "--levels") {
      if (!value(v) || !ParseNumberList(v, 1, kLevelSlots, levels)) return bad("--levels wants numbers 1..111 and ranges like 1-20");
    } else if (a == "--seed") {
      if (!value(v)) return bad("--seed needs a value");
      const unsigned long long s = std::strtoull(v.c_str(), &end, 10);
      if (v.empty() || *end != '\0' || v[0] == '-') return bad("--seed wants a whole number");
      options.seed = s;
    } else if (a == "--budget") {
      if (!value(v)) return bad("--budget needs a value");
      budget = std::strtod(v.c_str(), &end);
      if (v.empty() || *end != '\0' || !(budget > 0 && budget <= 3600)) return bad("--budget wants seconds 0..3600");
    } else if (a == "--jobs") {
      if (!value(v)) return bad("--jobs needs a value");
      jobs = static_cast<int>(std::strtol(v.c_str(), &end, 10));
      if (v.empty() || *end != '\0' || jobs < 1 || jobs > 64) return bad("--jobs wants 1..64");
    } else if (a == "--campaign") {
      if (!value(v)) return bad("--campaign needs a folder");
      campaign = v;
    } else if (a == "--out") {
      if (!value(v)) return bad("--out needs a folder");
      out = v;
      outGiven = true;
    } else if (a == "--summary") {
      if (!value(v)) return bad("--summary needs a file");
      summary = v;
    } else if (a == "--built-by-clock") {
      options.builtByClock = true;
    } else if (a == "--margin") {
      margin = true;
    } else if (a == "--restricted") {
      options.restricted = true;
    } else if (a == "--life-scale") {
      if (!value(v)) return bad("--life-scale needs a value");
      options.lifeScale = std::strtod(v.c_str(), &end);
      if (v.empty() || *end != '\0' || !(options.lifeScale >= 0.1 && options.lifeScale <= 100))
        return bad("--life-scale wants 0.1..100");
    } else if (a == "--unlock") {
      if (!value(v)) return bad("--unlock needs kinds");
      options.unlockGiven = true;
      std::stringstream list(v);
      std::string item;
      while (std::getline(list, item, ',')) {
        const long k = std::strtol(item.c_str(), &end, 10);
        if (item.empty() || *end != '\0' || k < 1 || k > 100) return bad("--unlock wants kinds 1..100");
        options.unlock.push_back(static_cast<int>(k));
      }
    } else {
      return bad("unknown option '" + a + "'");
    }
  }
  if (levels.empty())
    for (int l = 1; l <= kLevelSlots; ++l) levels.push_back(l);
  options.budgetTicks = static_cast<long long>(budget * kTicksPerSecond);
  // A restricted win, or one with other upgrades than the level's
  // prerequisites grant, is written only to a folder named with --out: it is
  // not a proof of the level (a restricted one shows how two sends win it).
  const bool writes = out != "-" && ((!options.restricted && !options.unlockGiven) || outGiven) &&
                      options.lifeScale == 1.0 && !margin;

  std::error_code ec;
  const fs::path campaignDir = fs::absolute(campaign, ec);
  const fs::path outDir = writes ? fs::absolute(out, ec) : fs::path();
  if (!fs::exists(campaignDir / "main.lvl")) return bad("no star map " + (campaignDir / "main.lvl").string());
  if (writes) {
    fs::create_directories(outDir, ec);
    if (ec) return bad("cannot make " + outDir.string() + ": " + ec.message());
  }
  fs::path root;
  std::string error;
  if (!MakeScratch(campaignDir, root, error)) {
    std::fprintf(stderr, "zemtar-robot: %s\n", error.c_str());
    return 1;
  }
  const fs::path back = fs::current_path();
  fs::current_path(root / "run");

  // One process a level: every level starts from fresh global state, and
  // `jobs` of them run at once. Each reports one line through a pipe.
  std::map<pid_t, std::pair<int, int>> running;  // pid -> level, pipe
  std::map<int, TLine> lines;
  size_t next = 0;
  std::printf("level won  tick  time  cmds sends buys  rollouts  sim-ticks   cpu-s  unlocked\n");
  std::fflush(stdout);
  auto collect = [&] {
    int status = 0;
    const pid_t pid = wait(&status);
    if (pid < 0) return false;
    const auto it = running.find(pid);
    if (it == running.end()) return true;
    const auto [level, fd] = it->second;
    running.erase(it);
    std::string text;
    char buf[4096];
    ssize_t n;
    while ((n = read(fd, buf, sizeof buf)) > 0) text.append(buf, static_cast<size_t>(n));
    close(fd);
    TLine line;
    line.level = level;
    line.won = text.size() > 4 && text.compare(4, 4, " yes") == 0;
    line.text = text.empty() ? std::to_string(level) + "  failed (the search process died)\n" : text;
    std::fputs(line.text.c_str(), stdout);
    std::fflush(stdout);
    lines[level] = line;
    return true;
  };
  while (next < levels.size() || !running.empty()) {
    if (next < levels.size() && static_cast<int>(running.size()) < jobs) {
      const int level = levels[next++];
      int fds[2];
      if (pipe(fds) != 0) break;
      std::fflush(nullptr);
      const pid_t pid = fork();
      if (pid == 0) {
        close(fds[0]);
        TRobotOptions o = options;
        o.level = level;
        if (margin) {
          double best = 1;
          std::string tried;
          for (const double scale : {2.0, 4.0}) {
            o.lifeScale = scale;
            const TRobotResult r = ProveLevel(o);
            char step[64];
            std::snprintf(step, sizeof step, " x%g:%s", scale, r.won ? "won" : "no");
            tried += step;
            if (!r.won) break;
            best = scale;
          }
          char text[256];
          std::snprintf(text, sizeof text, "%3d  yes margin %g  %s\n", level, best, tried.c_str());
          const size_t len = std::strlen(text);
          if (write(fds[1], text, len) != static_cast<ssize_t>(len)) _exit(1);
          _exit(0);
        }
        const TRobotResult r = ProveLevel(o);
        std::string writeError;
        if (r.won && writes) {
          char name[32];
          std::snprintf(name, sizeof name, "lvl%03d.replay", level);
          WriteFileDurably((outDir / name).string(), r.replayText, writeError);
        }
        char text[512];
        if (!r.error.empty()) {
          std::snprintf(text, sizeof text, "%3d  error: %s\n", level, r.error.c_str());
        } else {
          std::snprintf(text, sizeof text, "%3d %4s %5lld %2lld:%02lld %5d %5d %4d %9lld %10lld %7.1f  %s%s%s\n",
                        level, r.won ? "yes" : "no", r.winTick,
                        r.won ? r.winTick / 1200 : 0LL, r.won ? r.winTick / 20 % 60 : 0LL, r.commands, r.sends,
                        r.purchases, r.rollouts, r.simulatedTicks, r.cpuSeconds, JoinNumbers(r.unlocked).c_str(),
                        writeError.empty() ? "" : "  write failed: ", writeError.c_str());
          if (r.builtByClock >= 0) {
            const size_t at = std::strlen(text) - 1;  // before the newline
            std::snprintf(text + at, sizeof text - at, "  (built by the clock: %d)\n", r.builtByClock);
          }
          if (!r.note.empty()) {
            const size_t at = std::strlen(text) - 1;  // before the newline
            std::snprintf(text + at, sizeof text - at, "  (%s)\n", r.note.c_str());
          }
        }
        const size_t len = std::strlen(text);
        if (write(fds[1], text, len) != static_cast<ssize_t>(len)) _exit(1);
        close(fds[1]);
        _exit(0);
      }
      close(fds[1]);
      if (pid < 0) {
        close(fds[0]);
        break;
      }
      running[pid] = {level, fds[0]};
      continue;
    }
    if (!collect()) break;
  }
  fs::current_path(back);
  fs::remove_all(root, ec);
  int won = 0;
  for (const auto& [level, line] : lines) won += line.won ? 1 : 0;
  std::printf("won %d of %zu levels\n", won, levels.size());
  if (!summary.empty()) {
    std::string table = "level won  tick  time  cmds sends buys  rollouts  sim-ticks   cpu-s  unlocked\n";
    for (const auto& [level, line] : lines) table += line.text;
    std::string writeError;
    if (!WriteFileDurably(summary, table, writeError))
      std::fprintf(stderr, "zemtar-robot: %s\n", writeError.c_str());
  }
  return won == static_cast<int>(levels.size()) ? 0 : 4;
}
