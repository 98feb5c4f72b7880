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
#include "platform/runtime/Hash.h"
#include "platform/runtime/ParseNumber.h"
#include "robot.h"

namespace fs = std::filesystem;

namespace {

// Turns the command line into one search per pair of level and seed, and runs the searches in
// forked processes, at most `--jobs` at once. A child runs ProveLevel, writes its replay itself if
// replays are wanted, and sends two lines of text back through a pipe. The parent reaps the
// children, prints a line for each as it ends and keeps them in a map, from which it counts the
// wins and builds the tables. The searches run inside a scratch folder, so paths are made absolute
// before the change of folder or used after the return from it.
const char* const kUsage =
    "Usage: zemtar-robot [options]\n"
    "Searches each chosen campaign level for a winning sequence of the player's commands and\n"
    "writes the win as a replay (levels/replays/lvlNNN.replay by default).\n\n"
    "  --levels LIST   levels to prove: numbers and ranges, e.g. 1-20,35 (default 1-111)\n"
    "  --seed N        the robot's seed (default 1): the same seed finds the same proofs\n"
    "  --seeds LIST    search every level under each of these seeds (e.g. 1-5); the first\n"
    "                  one's wins go to --out and --summary, the others' wins to\n"
    "                  --seeds-out DIR/seedN/; a level counts as won when every seed wins it\n"
    "  --seeds-out DIR where the other seeds' wins go (default: ../docs/campaign/seeds)\n"
    "  --seeds-table FILE  every level and seed, one a line: won, tick of the win, the\n"
    "                  battle's seed and its hash at the end\n"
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
    "                  robot still wins; reports the highest multiplier won (1: none), and\n"
    "                  whether the level as shipped was won with the same budget; writes no\n"
    "                  replay\n"
    "  --unlock K,..   the upgrade kinds offered, instead of the prerequisite levels' grants;\n"
    "                  writes its wins only to a folder given with --out (they are no proofs)\n"
    "  --newcomer      instead of searching, plays the first levels as a newcomer would and\n"
    "                  measures the first hour (`--newcomer --help` lists its options)\n"
    "  --help          this text\n"
    "Exit status: 0 when every level was won (under every seed), 4 when some were not, 2 for\n"
    "a bad option.\n";

// Simulated world ticks a second of one core buys, measured on the campaign
// (4000-9000 a second in a Release build).
constexpr long long kTicksPerSecond = 5000;

// A scratch working directory whose ../_levels holds copies of the
// campaign's files: the robot reads the levels from where it is told, and
// nothing the game might write lands among them.
bool MakeScratch(const fs::path& campaign, fs::path& root, std::string& error) {
  // mkdtemp fills in the X's in place and returns a pointer into this same array, so the template
  // must be a writable local and the result has to be copied into `root` before the function ends.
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

// One search: a level under one of the robot's seeds.
struct TJob {
  int level = 0;
  std::uint64_t seed = 1;
  // The order decides how `lines` is walked, and so the order of the written tables: by level,
  // then by seed, as in (2,1), (2,5), (3,1). Two jobs with equal level and seed are one key.
  bool operator<(const TJob& o) const { return level != o.level ? level < o.level : seed < o.seed; }
};

// What is kept of one finished search. Both strings bring their own newline, so they can be
// printed or appended to a table as they are.
struct TLine {
  std::string text;  // the line of the summary
  std::string row;   // the line of the seeds' table
  bool won = false;
};

// The column titles have to be kept in step by hand with the widths of the snprintf formats in
// main that make the lines below them.
const char* const kSummaryHead =
    "level won  tick  time  cmds sends buys  rollouts  sim-ticks   cpu-s  unlocked\n";
const char* const kSeedsHead =
    "level  seed won  tick  time  cmds sends buys  rollouts  sim-ticks   cpu-s          battle-seed              hash\n";

// Used both where main creates the folders and where a search process writes into them, so the two
// agree: seed 5 gives "seed5".
std::string SeedFolder(std::uint64_t seed) { return "seed" + std::to_string(seed); }

// A search process's last act: its summary's line and its table's line to
// the pipe.
[[noreturn]] void Report(int fd, const std::string& text, const std::string& row) {
  // The reader splits at the first newline, so `text` must hold exactly one, at its end, and `row`
  // follows it.
  const std::string both = text + row;
  const bool sent = write(fd, both.data(), both.size()) == static_cast<ssize_t>(both.size());
  close(fd);
  // _exit skips the exit handlers and the flushing of stdio buffers, which in a forked child are
  // copies of the parent's.
  _exit(sent ? 0 : 1);
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  // The newcomer's measure of the first hour, with options of its own.
  if (std::find(args.begin(), args.end(), "--newcomer") != args.end()) return NewcomerMain(args);
  std::vector<int> levels;
  std::vector<std::uint64_t> seeds;
  TRobotOptions options;
  double budget = 60;
  int jobs = 1;
  fs::path campaign = "../levels";
  std::string out = "../levels/replays";
  bool outGiven = false;
  std::string summary;
  std::string seedsOut = "../docs/campaign/seeds";
  std::string seedsTable;
  bool margin = false;
  // Returns the exit status 2, so that a check can print its message and leave main in a single
  // `return bad(...)`. Its uses all come before the scratch folder is made, so they leave nothing
  // to remove.
  auto bad = [](const std::string& what) {
    std::fprintf(stderr, "zemtar-robot: %s\n\n%s", what.c_str(), kUsage);
    return 2;
  };
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    // Takes the next argument, whatever it looks like, and moves `i` past it. `a` was bound before
    // that and still names the option, which the messages built from it rely on.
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
    } else if (a == "--seed" || a == "--seeds") {
      // A later --seed or --seeds replaces an earlier one instead of adding to it. Both go through
      // the list parser, and the size check is what keeps --seed to a single number.
      seeds.clear();
      if (!value(v) || !ParseNumberList(v, 0, 1LL << 62, seeds) || (a == "--seed" && seeds.size() != 1))
        return bad(a + " wants whole numbers" + (a == "--seeds" ? " and ranges like 1-5" : ""));
    } else if (a == "--seeds-out") {
      if (!value(v)) return bad("--seeds-out needs a folder");
      seedsOut = v;
    } else if (a == "--seeds-table") {
      if (!value(v)) return bad("--seeds-table needs a file");
      seedsTable = v;
    } else if (a == "--budget") {
      if (!value(v)) return bad("--budget needs a value");
      budget = std::strtod(v.c_str(), &end);
      // The range is written as a negated "inside" test so that "nan", which strtod accepts, is
      // refused too: its comparisons are false.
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
      // Kept apart from the list, because the flag alone says that the prerequisite levels' grants
      // are replaced; it also stops the wins from being written unless --out names a folder.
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
  if (seeds.empty()) seeds.push_back(options.seed);
  // A seed named twice would give two searches the same key in `lines` and the same replay file.
  // With 3,1,3 the search at i = 2 finds the 3 at index 0 and refuses the list.
  for (size_t i = 1; i < seeds.size(); ++i)
    if (std::find(seeds.begin(), seeds.begin() + static_cast<long>(i), seeds[i]) != seeds.begin() + static_cast<long>(i))
      return bad("--seeds names seed " + std::to_string(seeds[i]) + " twice");
  // The budget becomes a count of ticks here, so the default 60 seconds is 300000 ticks on any
  // machine.
  options.budgetTicks = static_cast<long long>(budget * kTicksPerSecond);
  // A restricted win, or one with other upgrades than the level's
  // prerequisites grant, is written only to a folder named with --out: it is
  // not a proof of the level (a restricted one shows how two sends win it).
  const bool writes = out != "-" && ((!options.restricted && !options.unlockGiven) || outGiven) &&
                      options.lifeScale == 1.0 && !margin;

  std::error_code ec;
  // These must be absolute before the working folder changes to the scratch one, since the search
  // processes write their replays from there. When nothing is to be written the two output paths
  // stay empty and go unused.
  const fs::path campaignDir = fs::absolute(campaign, ec);
  const fs::path outDir = writes ? fs::absolute(out, ec) : fs::path();
  const fs::path seedsDir = writes ? fs::absolute(seedsOut, ec) : fs::path();
  if (!fs::exists(campaignDir / "main.lvl")) return bad("no star map " + (campaignDir / "main.lvl").string());
  if (writes) {
    fs::create_directories(outDir, ec);
    if (ec) return bad("cannot make " + outDir.string() + ": " + ec.message());
    // Starts at 1 because the first seed's wins go straight to `outDir`; only the others get a
    // folder of their own.
    for (size_t i = 1; i < seeds.size(); ++i) {
      fs::create_directories(seedsDir / SeedFolder(seeds[i]), ec);
      if (ec) return bad("cannot make " + (seedsDir / SeedFolder(seeds[i])).string() + ": " + ec.message());
    }
  }
  // Every level under every seed, the levels in order.
  std::vector<TJob> jobList;
  for (const int level : levels)
    for (const std::uint64_t seed : seeds) jobList.push_back({level, seed});
  fs::path root;
  std::string error;
  if (!MakeScratch(campaignDir, root, error)) {
    std::fprintf(stderr, "zemtar-robot: %s\n", error.c_str());
    return 1;
  }
  const fs::path back = fs::current_path();
  fs::current_path(root / "run");

  // One process a search: every level starts from fresh global state, and
  // `jobs` of them run at once. Each reports through a pipe its summary's
  // line and then its line of the seeds' table.
  std::map<pid_t, std::pair<TJob, int>> running;  // pid -> search, pipe
  std::map<TJob, TLine> lines;
  const bool severalSeeds = seeds.size() > 1;
  size_t next = 0;
  std::fputs(severalSeeds ? kSeedsHead : kSummaryHead, stdout);
  std::fflush(stdout);
  auto collect = [&] {
    int status = 0;
    // The child is reaped before its pipe is read, so a report has to fit in the pipe's own
    // buffer, or the child would block in write and never exit. The 512 and 256 byte arrays it is
    // built from keep it under 768 bytes.
    const pid_t pid = wait(&status);
    if (pid < 0) return false;
    const auto it = running.find(pid);
    if (it == running.end()) return true;
    const auto [job, fd] = it->second;
    running.erase(it);
    std::string text;
    char buf[4096];
    ssize_t n;
    while ((n = read(fd, buf, sizeof buf)) > 0) text.append(buf, static_cast<size_t>(n));
    close(fd);
    TLine line;
    const size_t cut = text.find('\n');
    // With no newline in the pipe the process ended before it could report. The lines made up here
    // lack the " yes" tested below, so the search counts as not won and the others go on.
    if (cut == std::string::npos) {
      char died[128];
      std::snprintf(died, sizeof died, "%3d  failed (the search process died)\n", job.level);
      line.text = died;
      std::snprintf(died, sizeof died, "%3d %5llu  failed (the search process died)\n", job.level,
                    static_cast<unsigned long long>(job.seed));
      line.row = died;
    } else {
      line.text = text.substr(0, cut + 1);
      line.row = text.substr(cut + 1);
    }
    // Reads the verdict from the summary's line: three digits of level, a space, then four
    // characters that are " yes" for a win. A change to the start of that format must be made here
    // too; the table's row has the seed at this place and would not do.
    line.won = line.text.size() > 8 && line.text.compare(4, 4, " yes") == 0;
    std::fputs((severalSeeds ? line.row : line.text).c_str(), stdout);
    std::fflush(stdout);
    lines[job] = line;
    return true;
  };
  // Fills the free places first and waits only when all are taken or no search is left to start.
  // With 2 jobs and 3 searches, two start, one is collected, the third starts, and two more
  // collects end the loop.
  while (next < jobList.size() || !running.empty()) {
    if (next < jobList.size() && static_cast<int>(running.size()) < jobs) {
      const TJob job = jobList[next++];
      int fds[2];
      if (pipe(fds) != 0) break;
      // Output still buffered at the fork would be copied into the child and could appear twice.
      std::fflush(nullptr);
      const pid_t pid = fork();
      if (pid == 0) {
        close(fds[0]);
        TRobotOptions o = options;
        o.level = job.level;
        o.seed = job.seed;
        const auto seed = static_cast<unsigned long long>(job.seed);
        char text[512];
        char row[256];
        if (margin) {
          // As shipped first (with the margin's budget: a win rate at a
          // small budget), then x2 and, when x2 was won, x4.
          double best = 1;
          std::string tried;
          for (const double scale : {1.0, 2.0, 4.0}) {
            o.lifeScale = scale;
            const TRobotResult r = ProveLevel(o);
            char step[64];
            std::snprintf(step, sizeof step, " x%g:%s", scale, r.won ? "won" : "no");
            tried += step;
            // Losing at the shipped life does not end the test: only the steps at 2 and 4 can stop
            // it or raise `best`. Won at 2 and lost at 4 gives a margin of 2.
            if (scale == 1.0) continue;
            if (!r.won) break;
            best = scale;
          }
          std::snprintf(text, sizeof text, "%3d  yes margin %g  %s\n", job.level, best, tried.c_str());
          std::snprintf(row, sizeof row, "%3d %5llu  yes margin %g  %s\n", job.level, seed, best, tried.c_str());
          Report(fds[1], text, row);
        }
        const TRobotResult r = ProveLevel(o);
        std::string writeError;
        if (r.won && writes) {
          char name[32];
          std::snprintf(name, sizeof name, "lvl%03d.replay", job.level);
          const fs::path folder = job.seed == seeds.front() ? outDir : seedsDir / SeedFolder(job.seed);
          WriteFileDurably((folder / name).string(), r.replayText, writeError);
        }
        if (!r.error.empty()) {
          std::snprintf(text, sizeof text, "%3d  error: %s\n", job.level, r.error.c_str());
          std::snprintf(row, sizeof row, "%3d %5llu  error: %s\n", job.level, seed, r.error.c_str());
          Report(fds[1], text, row);
        }
        // The clock counts 20 ticks a second, 1200 a minute: a win at tick 3050 is 3050 / 1200 = 2
        // minutes and 152 % 60 = 32 seconds, shown as 2:32.
        const long long minutes = r.won ? r.winTick / 1200 : 0LL;
        const long long seconds = r.won ? r.winTick / 20 % 60 : 0LL;
        std::snprintf(text, sizeof text, "%3d %4s %5lld %2lld:%02lld %5d %5d %4d %9lld %10lld %7.1f  %s%s%s\n",
                      job.level, r.won ? "yes" : "no", r.winTick, minutes, seconds, r.commands, r.sends, r.purchases,
                      r.rollouts, r.simulatedTicks, r.cpuSeconds, JoinNumbers(r.unlocked).c_str(),
                      writeError.empty() ? "" : "  write failed: ", writeError.c_str());
        if (r.builtByClock >= 0) {
          // The addition overwrites the newline and brings its own, so the report keeps a single
          // one for the split in `collect`. The note below is joined on in the same way.
          const size_t at = std::strlen(text) - 1;  // before the newline
          std::snprintf(text + at, sizeof text - at, "  (built by the clock: %d)\n", r.builtByClock);
        }
        if (!r.note.empty()) {
          const size_t at = std::strlen(text) - 1;  // before the newline
          std::snprintf(text + at, sizeof text - at, "  (%s)\n", r.note.c_str());
        }
        std::snprintf(row, sizeof row, "%3d %5llu %4s %5lld %2lld:%02lld %5d %5d %4d %9lld %10lld %7.1f %20llu %17s\n",
                      job.level, seed, r.won ? "yes" : "no", r.winTick, minutes, seconds, r.commands, r.sends,
                      r.purchases, r.rollouts, r.simulatedTicks, r.cpuSeconds,
                      static_cast<unsigned long long>(r.battleSeed), r.won ? HashText(r.worldHash).c_str() : "-");
        Report(fds[1], text, row);
      }
      // The parent must drop its write end: while any copy is open, the read in `collect` would
      // never meet the end of the pipe. Closing it before the next fork also keeps it out of later
      // children.
      close(fds[1]);
      if (pid < 0) {
        close(fds[0]);
        break;
      }
      running[pid] = {job, fds[0]};
      continue;
    }
    if (!collect()) break;
  }
  // Leaves the scratch tree before it is removed, and makes relative --summary and --seeds-table
  // paths count from the folder the robot was started in.
  fs::current_path(back);
  fs::remove_all(root, ec);
  // A level counts as won when every seed won it.
  int won = 0;
  for (const int level : levels) {
    bool all = true;
    for (const std::uint64_t seed : seeds) {
      // A search with no line counts as not won, just like a lost one.
      const auto it = lines.find({level, seed});
      all = all && it != lines.end() && it->second.won;
    }
    won += all ? 1 : 0;
  }
  if (severalSeeds)
    std::printf("won %d of %zu levels under all %zu seeds\n", won, levels.size(), seeds.size());
  else
    std::printf("won %d of %zu levels\n", won, levels.size());
  // Walks the map, so a table's order does not depend on which search ended first. Without `rows`
  // it takes only the first seed named, not the lowest: for --seeds 4,1 the summary holds seed 4's
  // lines.
  auto writeTable = [&](const std::string& path, std::string table, bool rows) {
    for (const auto& [job, line] : lines)
      if (rows || job.seed == seeds.front()) table += rows ? line.row : line.text;
    std::string writeError;
    if (!WriteFileDurably(path, table, writeError)) std::fprintf(stderr, "zemtar-robot: %s\n", writeError.c_str());
  };
  if (!summary.empty()) writeTable(summary, kSummaryHead, false);
  if (!seedsTable.empty()) writeTable(seedsTable, kSeedsHead, true);
  return won == static_cast<int>(levels.size()) ? 0 : 4;
}
