// zemtar-robot --newcomer: the first hour measured, one run of the first
// levels a seed, and the table of docs/campaign/.
#include <algorithm>
#include <cstdio>
#include <sstream>

#include "campaign/DLevelsState.h"
#include "newcomer.h"
#include "numberList.h"
#include "platform/runtime/DurableFile.h"

namespace fs = std::filesystem;

namespace {

// Turns the command line into one set of options and a list of seeds, plays the levels once for
// each seed, and reports all the runs in a single text table. NewcomerMain parses and checks
// everything before the first battle, then calls PlayAsNewcomer seed by seed and collects the
// results. Table formats them with Clock and Spread, working in world ticks until the moment a
// time is printed. The same text goes to the screen and, if asked for, to a file, and the exit
// status is drawn from the runs afterwards.
const char* const kNewcomerUsage =
    "Usage: zemtar-robot --newcomer [options]\n"
    "Plays the first levels in order as a newcomer would (no search, no designer's command: at\n"
    "most one order every few seconds, sends of ready ships at planets they outnumber, purchases\n"
    "the upgrade arc offers), trying a lost level again, and measures the game time from the\n"
    "start of the first level to the first purchase and to each victory.\n\n"
    "  --levels LIST      the levels, in the order played (default 1-10)\n"
    "  --seeds LIST       one run a seed (default 1-5)\n"
    "  --campaign DIR     main.lvl and the level files (default ../levels)\n"
    "  --level-minutes M  game time a level is given, lost tries included (default 20)\n"
    "  --gap SEC          the least game time between two orders (default 3)\n"
    "  --buys-from LEVEL  no purchase before this level (default: from the first offer)\n"
    "  --table FILE       also write the table to FILE\n"
    "  --replays DIR      write every battle as a replay into DIR\n"
    "  --help             this text\n"
    "Exit status: 0 when every run won every level, 4 when not, 2 for a bad option, 1 for an error.\n";

// World ticks last 50 ms, so 20 make a second; the option parsing and the printed times both
// convert with this.
constexpr int kTicksPerSecond = 20;

// Negative ticks mean "never happened" and print as a dash. Part seconds are dropped and minutes
// never roll over into hours: 24000 ticks are 1200 s, printed "20:00".
std::string Clock(long long ticks) {
  if (ticks < 0) return "-";
  char text[32];
  const long long s = ticks / kTicksPerSecond;
  std::snprintf(text, sizeof text, "%lld:%02lld", s / 60, s % 60);
  return text;
}

// "m:ss (m:ss-m:ss)": the median and the spread of the runs that got there,
// and how many did when not all.
std::string Spread(std::vector<long long> ticks, size_t runs) {
  // Leaving here on an empty list is what makes front(), back() and the n / 2 - 1 index below
  // valid.
  if (ticks.empty()) return "none";
  std::sort(ticks.begin(), ticks.end());
  const size_t n = ticks.size();
  // An even count takes the mean of the two middle values: 1200 and 1500 ticks give 1350, which
  // Clock shows as 1:07.
  const long long median = n % 2 ? ticks[n / 2] : (ticks[n / 2 - 1] + ticks[n / 2]) / 2;
  std::string s = Clock(median) + " (" + Clock(ticks.front()) + "-" + Clock(ticks.back()) + ")";
  if (n < runs) s += ", " + std::to_string(n) + " of " + std::to_string(runs) + " runs";
  return s;
}

std::string Table(const std::vector<TNewcomerRun>& runs, const TNewcomerOptions& o, const std::string& how) {
  std::ostringstream out;
  out << "zemtar-robot --newcomer " << how << "\n";
  out << "game time in m:ss; a level is given " << Clock(o.levelTicks) << ", its lost tries included\n\n";
  out << "seed level try result  time  sends buys first-buy  unlocked\n";
  char row[256];
  for (const TNewcomerRun& r : runs) {
    for (const TNewcomerTry& t : r.tries) {
      // The strings made by Clock and JoinNumbers live until the end of this whole statement, so
      // their c_str() pointers hold while snprintf reads them.
      std::snprintf(row, sizeof row, "%4llu %5d %3d %-6s %6s %5d %4d %9s  %s\n", static_cast<unsigned long long>(r.seed),
                    t.level, t.attempt, t.won ? "won" : t.lost ? "lost" : "time", Clock(t.ticks).c_str(), t.sends,
                    t.purchases, Clock(t.firstPurchaseTick).c_str(), JoinNumbers(t.unlocked).c_str());
      out << row;
    }
    for (const TNewcomerLevel& l : r.levels) {
      if (l.open) continue;
      std::snprintf(row, sizeof row, "%4llu %5d  closed: a level it needs was not won\n",
                    static_cast<unsigned long long>(r.seed), l.level);
      out << row;
    }
    if (!r.error.empty()) out << r.seed << "  error: " << r.error << "\n";
  }
  out << "\nthe run's game time from the start of level " << (o.levels.empty() ? 1 : o.levels.front())
      << " to the first purchase and to each victory\n";
  out << "seed first-buy";
  for (const int level : o.levels) {
    char name[16];
    std::snprintf(name, sizeof name, "L%d", level);
    std::snprintf(row, sizeof row, " %7s", name);
    out << row;
  }
  out << "\n";
  // The cells follow each run's own level list while the header followed o.levels, so the columns
  // line up only if a run lists its levels in the order of the options.
  for (const TNewcomerRun& r : runs) {
    std::snprintf(row, sizeof row, "%4llu %9s", static_cast<unsigned long long>(r.seed), Clock(r.firstPurchaseTick).c_str());
    out << row;
    for (const TNewcomerLevel& l : r.levels) {
      std::snprintf(row, sizeof row, " %7s", l.won ? Clock(l.wonAtTick).c_str() : l.open ? "no" : "closed");
      out << row;
    }
    out << "\n";
  }
  out << "\nmedian (least-most) over the runs\n";
  std::vector<long long> firstBuys;
  // Runs without a purchase carry -1, which would sort first and pass for the earliest purchase;
  // Spread reports them through the smaller count instead.
  for (const TNewcomerRun& r : runs)
    if (r.firstPurchaseTick >= 0) firstBuys.push_back(r.firstPurchaseTick);
  out << "first purchase: " << Spread(firstBuys, runs.size()) << "\n";
  for (size_t i = 0; i < o.levels.size(); ++i) {
    std::vector<long long> wonAt, inLevel;
    int tries = 0;
    for (const TNewcomerRun& r : runs) {
      // Levels are matched by position, not by number, and a run may hold fewer entries than were
      // asked for.
      if (i >= r.levels.size()) continue;
      // Counted before the test for a win, so the total includes the tries of runs that never won
      // the level.
      tries += r.levels[i].tries;
      if (!r.levels[i].won) continue;
      // Two different clocks: wonAtTick counts from the start of the run, ticks only the time
      // spent in this level over all its tries.
      wonAt.push_back(r.levels[i].wonAtTick);
      inLevel.push_back(r.levels[i].ticks);
    }
    out << "level " << o.levels[i];
    if (wonAt.empty())
      out << " not won";
    else
      out << " won at " << Spread(wonAt, runs.size()) << "; in the level " << Spread(inLevel, runs.size());
    out << "; " << tries << " tries\n";
  }
  return out.str();
}

}  // namespace

int NewcomerMain(const std::vector<std::string>& args) {
  TNewcomerOptions options;
  options.campaign = "../levels";
  std::vector<int> seeds;
  std::string table;
  // Hands back the exit status for a bad option, so callers can report and leave in one return
  // statement.
  auto bad = [](const std::string& what) {
    std::fprintf(stderr, "zemtar-robot --newcomer: %s\n\n%s", what.c_str(), kNewcomerUsage);
    return 2;
  };
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    std::string v;
    // Takes the next argument as the option's value and moves i past it, so it must be called just
    // once per option. It returns false when the line ends there, and the || in the callers then
    // skips parsing.
    auto value = [&] {
      if (i + 1 >= args.size()) return false;
      v = args[++i];
      return true;
    };
    long long n = 0;
    if (a == "--newcomer") {
      continue;
    } else if (a == "--help" || a == "-h") {
      std::fputs(kNewcomerUsage, stdout);
      return 0;
    } else if (a == "--levels") {
      if (!value() || !ParseNumberList(v, 1, kLevelSlots, options.levels)) return bad("--levels wants numbers 1..111 and ranges");
    } else if (a == "--seeds") {
      if (!value() || !ParseNumberList(v, 1, 1000000, seeds)) return bad("--seeds wants numbers 1..1000000 and ranges");
    } else if (a == "--campaign") {
      if (!value()) return bad("--campaign needs a folder");
      options.campaign = v;
    } else if (a == "--level-minutes") {
      if (!value() || !ParseLong(v, 1, 600, n)) return bad("--level-minutes wants 1..600");
      // Minutes to ticks: 20 becomes 20 * 60 * 20 = 24000, the default in TNewcomerOptions.
      options.levelTicks = n * 60 * kTicksPerSecond;
    } else if (a == "--gap") {
      if (!value() || !ParseLong(v, 0, 600, n)) return bad("--gap wants seconds 0..600");
      options.orderGapTicks = static_cast<int>(n * kTicksPerSecond);
    } else if (a == "--buys-from") {
      // The lower bound of 1 keeps 0 free to mean that the option was not given.
      if (!value() || !ParseLong(v, 1, kLevelSlots, n)) return bad("--buys-from wants a level 1..111");
      options.buysFrom = static_cast<int>(n);
    } else if (a == "--table") {
      if (!value()) return bad("--table needs a file");
      table = v;
    } else if (a == "--replays") {
      if (!value()) return bad("--replays needs a folder");
      options.replayDir = v;
    } else {
      return bad("unknown option '" + a + "'");
    }
  }
  // Defaults are filled in only after parsing because ParseNumberList appends: with 1-10 already
  // in place, "--levels 3" would play eleven levels.
  if (options.levels.empty())
    for (int l = 1; l <= 10; ++l) options.levels.push_back(l);
  if (seeds.empty()) seeds = {1, 2, 3, 4, 5};
  std::error_code ec;
  options.campaign = fs::absolute(options.campaign, ec);
  if (!fs::exists(options.campaign / "main.lvl")) return bad("no star map " + (options.campaign / "main.lvl").string());
  if (!options.replayDir.empty()) {
    options.replayDir = fs::absolute(options.replayDir, ec);
    // A folder that already exists is no error here; ec is set only when the folder cannot be
    // made.
    fs::create_directories(options.replayDir, ec);
    if (ec) return bad("cannot make " + options.replayDir.string() + ": " + ec.message());
  }

  // The runs one after the other: each opens a headless game of its own.
  std::vector<TNewcomerRun> runs;
  for (const int seed : seeds) {
    // Each run gets its own copy of the options, differing only in the seed.
    TNewcomerOptions o = options;
    o.seed = static_cast<std::uint64_t>(seed);
    runs.push_back(PlayAsNewcomer(o));
  }

  // Rebuilt from the values in effect, so defaults are spelled out too. The time given to a level
  // is not repeated here, since Table prints it on its second line.
  std::string how = "--levels ";
  how += JoinNumbers(options.levels);
  how += " --seeds ";
  how += JoinNumbers(seeds);
  // The division is exact: the gap is either the default 60 ticks or whole seconds times 20.
  how += " --gap " + std::to_string(options.orderGapTicks / kTicksPerSecond);
  if (options.buysFrom > 0) how += " --buys-from " + std::to_string(options.buysFrom);
  const std::string text = Table(runs, options, how);
  // Printed before the file is written, so a failed write still leaves the results of the runs on
  // the screen.
  std::fputs(text.c_str(), stdout);
  if (!table.empty()) {
    std::string error;
    if (!WriteFileDurably(table, text, error)) {
      std::fprintf(stderr, "zemtar-robot --newcomer: %s\n", error.c_str());
      return 1;
    }
  }
  bool all = true;
  for (const TNewcomerRun& r : runs) {
    // An error in any run outranks levels not won: the status is 1 even if an earlier run has
    // already cleared the flag.
    if (!r.error.empty()) return 1;
    for (const TNewcomerLevel& l : r.levels) all = all && l.won;
  }
  return all ? 0 : 4;
}
