/*
 * Plays one battle without a window and turns it into a report, either to measure what it costs or
 * to record or check a replay. ParseSimOptions fills the options. RunSimulation then moves the
 * field itself, step by step within a tick, while RunControlledBattle lets the headless game make
 * whole ticks and reads the outcome from the replay recorder. Both fill a TSimReport, which
 * FormatReport prints and SimExitStatus turns into a process status. The battle is reached through
 * the opened game and through globals such as informer and topMenu, so its figures are copied into
 * the report before the game closes.
 */
#include "simulator.h"

#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <map>
#include <memory>
#include <sstream>
#include <utility>

#include "scriptedPlayer.h"
#include "ai/DArtInt.h"
#include "battle/field.h"
#include "campaign/DGAchs.h"
#include "common/ReplayFile.h"
#include "controller/DCommandRules.h"
#include "controller/DLevels.h"
#include "controller/DReplays.h"
#include "hosts/null/HeadlessGame.h"
#include "platform/runtime/Clock.h"
#include "platform/runtime/Hash.h"
#include "platform/runtime/Random.h"
#include "shell/window1.h"
#include "text/DInformer.h"
#include "ui/DMenuTop.h"
#include "upgrades/upgradeCatalogue.h"
#include "upgrades/upgradesAll.h"
#include "platform/runtime/ParseNumber.h"

namespace {
// Takes the samples by value, so sorting them leaves the caller's list in tick order. Of 100
// samples the median is the one at index 50 and p95 the one at index 95; an even count takes the
// upper of its two middle samples. No samples give the default costs.
TSimCost Summarise(std::vector<double> ms) {
  TSimCost c;
  if (ms.empty()) return c;
  std::sort(ms.begin(), ms.end());
  c.median = ms[ms.size() / 2];
  c.p95 = ms[std::min(ms.size() - 1, static_cast<size_t>(ms.size() * 0.95))];
  c.max = ms.back();
  return c;
}

// Battle time of a tick count as minutes:seconds.
std::string Clock(int ticks) {
  // At 20 ticks a second a minute is 1200 ticks: 1530 ticks give 1530 / 1200 = 1 minute and 76 %
  // 60 = 16 seconds, printed as "1:16".
  char buf[32];
  std::snprintf(buf, sizeof buf, "%d:%02d", ticks / 1200, ticks / 20 % 60);
  return buf;
}

// One tick of the level controller, as the window runs it after the world
// has moved. Presses the victory button as soon as it shows. Returns true
// when the battle is decided; the field is then still there to be counted.
bool StepLevelController(TDLevels& levels, int tick, TSimReport& report) {
  // A loss is looked for before CheckVictory runs, so a battle already marked lost is not put to
  // the victory check.
  if (informer->battleLost) {  // the controller would leave the battle now
    report.decidedTick = tick;
    return true;
  }
  levels.CheckVictory();
  if (levels.returnCountdown > 0) {  // the victory has been processed
    report.won = true;
    report.decidedTick = tick;
    return true;
  }
  // Pressing the button is no more than setting the claim. This call still returns false, so the
  // win is noticed at the earliest on the next tick, when CheckVictory has run again. A claim
  // already made is not made twice.
  if (topMenu && topMenu->hasVictoryButton && informer->victoryClaim != 1 && !informer->battleWon) {
    informer->victoryClaim = 1;
    report.claimed = true;
  }
  return false;
}

double Ms(std::chrono::steady_clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

// The process's resident memory now, in MB (0 where /proc is missing).
double ResidentMb() {
  // The second number in statm is the resident size in pages, hence the product with the page
  // size. If two numbers cannot be read, the result is 0 as well.
  std::FILE* f = std::fopen("/proc/self/statm", "r");
  if (!f) return 0;
  long pages = 0, resident = 0;
  const bool read = std::fscanf(f, "%ld %ld", &pages, &resident) == 2;
  std::fclose(f);
  return read ? static_cast<double>(resident) * static_cast<double>(::sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0) : 0;
}

// Returns text instead of setting a precision on the report's stream, so the other numbers written
// there keep their own format.
std::string Fixed(double v, int digits) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.*f", digits, v);
  return buf;
}
}  // namespace

// The ranges and defaults in this text are typed by hand, so a limit changed in ParseSimOptions
// has to be changed here too.
std::string SimUsage() {
  return "Usage: zemtar-sim [options]\n"
         "Plays a battle headless (no window, no sound) on a simulated clock of 50 ms per tick\n"
         "and reports how it went and what it cost.\n\n"
         "  --seed N        random seed (default 1); the same options and seed play the same battle\n"
         "  --ticks N       ticks to run (default 1000)\n"
         "  --planets N     regenerate the field with N planets in use (1..50)\n"
         "  --fill N        launch N extra ships, round-robin over the planets in use, for their owners\n"
         "  --ai SIDE=MODE  a computer opponent of that mode (0..19) for that side (0..11);\n"
         "                  repeatable, the player's side 1 included; default: 2=3\n"
         "  --level N       start level N (1..111) from its file ../_levels/lvlNNN.lvl through the\n"
         "                  level controller; the level's opponent plays side 2 and the run ends\n"
         "                  when the battle is won (the victory button is pressed as soon as it\n"
         "                  shows) or lost; give the player's side an opponent with --ai 1=MODE\n"
         "  --script        with --level: the scripted player plays side 1 through the level\n"
         "                  controller, with sends and purchases, as a player in the window would\n"
         "  --record FILE   with --script: write the battle's replay to FILE\n"
         "  --unlock K,K..  with --script: upgrade kinds (1..100) the campaign has unlocked, so the\n"
         "                  scripted player can buy them\n"
         "  --replay FILE   play the replay FILE back headless; the report tells how it ended and the\n"
         "                  hash of the battle then, beside what the file recorded\n"
         "  --verify        with --replay: exit 0 only when the outcome, end tick and hash are the\n"
         "                  recorded ones (3 when not). Any playback stops at a command the window\n"
         "                  would not have taken then, says where and why, and exits 3\n"
         "  --expect OUTCOME  with --verify: the replay must also end so (won, lost or left)\n"
         "  --proof         with --replay: the replay is its level's proof: named lvlNNN.replay for\n"
         "                  its level, no designer's command, the unlocked kinds those the star map\n"
         "                  grants before the level opens, and won (implies --verify --expect won;\n"
         "                  exits 1 for a file that is no proof)\n"
         "  --hash-every N  with --script or --replay: print the battle's hash every N ticks\n"
         "  --draw WxH      also draw every frame off-screen at that size, to measure drawing\n"
         "  --memory        report the resident memory at the start, the middle and the end of the run\n"
         "  --json          print the report as one JSON object\n"
         "  --no-timing     leave out the timing and memory figures (reports then compare byte for byte)\n"
         "  --help          this text\n";
}

// Options not named keep what the caller put in `out`. A repeated option overrides its earlier
// value, except --ai and --unlock, which add up. Help does not end the parsing, so a bad option
// after it still fails. Rules about combinations wait until the loop is over, which makes them
// independent of the order given. On false, `error` says why and `out` may be partly filled.
bool ParseSimOptions(const std::vector<std::string>& args, TSimOptions& out, bool& help, std::string& error) {
  help = false;
  bool aiGiven = false;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    // Moves the loop's own index on, so the next round starts after the value. The next argument
    // is taken whatever it looks like: "--record --json" records to a file named "--json".
    auto value = [&](std::string& v) {
      if (i + 1 >= args.size()) {
        error = a + " needs a value";
        return false;
      }
      v = args[++i];
      return true;
    };
    std::string v;
    long long n = 0;
    if (a == "--help" || a == "-h") {
      help = true;
    } else if (a == "--json") {
      out.json = true;
    } else if (a == "--no-timing") {
      out.timing = false;
    } else if (a == "--seed") {
      if (!value(v)) return false;
      // The comma operator stores the message first and then yields false, so the one statement
      // both explains and refuses.
      if (!ParseLong(v, 0, 9223372036854775807LL, n)) return error = "--seed wants a whole number, not '" + v + "'", false;
      out.seed = static_cast<std::uint64_t>(n);
    } else if (a == "--ticks") {
      if (!value(v)) return false;
      if (!ParseLong(v, 0, 100000000, n)) return error = "--ticks wants a number 0..100000000, not '" + v + "'", false;
      out.ticks = static_cast<int>(n);
    } else if (a == "--planets") {
      if (!value(v)) return false;
      if (!ParseLong(v, 1, 50, n)) return error = "--planets wants a number 1..50, not '" + v + "'", false;
      out.planets = static_cast<int>(n);
    } else if (a == "--fill") {
      if (!value(v)) return false;
      if (!ParseLong(v, 0, 10001, n)) return error = "--fill wants a number 0..10001, not '" + v + "'", false;
      out.fill = static_cast<int>(n);
    } else if (a == "--ai") {
      if (!value(v)) return false;
      const auto eq = v.find('=');
      long long side = 0, mode = 0;
      if (eq == std::string::npos || !ParseLong(v.substr(0, eq), 0, 11, side) ||
          !ParseLong(v.substr(eq + 1), 0, 19, mode))
        return error = "--ai wants SIDE=MODE with SIDE 0..11 and MODE 0..19, not '" + v + "'", false;
      // The first --ai throws away any opponents already in `out`, and later ones join it. aiGiven
      // also lets the checks below tell an opponent asked for from a default one.
      if (!aiGiven) out.ai.clear();
      aiGiven = true;
      out.ai.emplace_back(static_cast<int>(side), static_cast<int>(mode));
    } else if (a == "--level") {
      if (!value(v)) return false;
      if (!ParseLong(v, 1, kLevelSlots, n)) return error = "--level wants a level number 1..111, not '" + v + "'", false;
      out.level = static_cast<int>(n);
    } else if (a == "--script") {
      out.script = true;
    } else if (a == "--verify") {
      out.verify = true;
    } else if (a == "--proof") {
      out.proof = true;
    } else if (a == "--expect") {
      if (!value(v)) return false;
      if (v != "won" && v != "lost" && v != "left") return error = "--expect wants won, lost or left, not '" + v + "'", false;
      out.expect = v;
    } else if (a == "--memory") {
      out.memory = true;
    } else if (a == "--record") {
      if (!value(v)) return false;
      out.recordPath = v;
    } else if (a == "--replay") {
      if (!value(v)) return false;
      out.replayPath = v;
    } else if (a == "--unlock") {
      if (!value(v)) return false;
      std::stringstream list(v);
      std::string item;
      while (std::getline(list, item, ',')) {
        if (!ParseLong(item, 1, kCatalogueHigh, n)) return error = "--unlock wants kinds 1..100 split by commas, not '" + v + "'", false;
        // Kinds from several --unlock options pile up: "1,2" and then "5" unlock 1, 2 and 5.
        out.unlock.push_back(static_cast<int>(n));
      }
    } else if (a == "--hash-every") {
      if (!value(v)) return false;
      if (!ParseLong(v, 1, 100000000, n)) return error = "--hash-every wants a number 1..100000000, not '" + v + "'", false;
      out.hashEvery = static_cast<int>(n);
    } else if (a == "--draw") {
      if (!value(v)) return false;
      // "800x600" is split at the first 'x' into width 800 and height 600; without an 'x' the test
      // stops before substr is used.
      const auto x = v.find('x');
      long long w = 0, h = 0;
      if (x == std::string::npos || !ParseLong(v.substr(0, x), 50, 8000, w) || !ParseLong(v.substr(x + 1), 50, 8000, h))
        return error = "--draw wants WxH, each 50..8000, not '" + v + "'", false;
      out.draw = true;
      out.drawWidth = static_cast<int>(w);
      out.drawHeight = static_cast<int>(h);
    } else {
      error = "unknown option '" + a + "'";
      return false;
    }
  }
  // A replay brings its own level and seed, so options that would shape the battle are refused
  // instead of being ignored.
  if (!out.replayPath.empty()) {
    if (out.script || out.level > 0 || aiGiven || out.planets > 0 || out.fill > 0 || !out.recordPath.empty())
      return error = "--replay plays the replay alone; it takes no --level, --script, --ai, --planets, --fill or --record",
             false;
    // Has to come before the next check: it switches verify on, so "--proof --expect won" passes
    // although --verify was not written.
    if (out.proof) {
      if (!out.expect.empty() && out.expect != "won") return error = "a proof is won: --proof takes no --expect " + out.expect, false;
      out.verify = true;
      out.expect = "won";
    }
    if (!out.expect.empty() && !out.verify) return error = "--expect goes with --verify", false;
    return true;
  }
  if (out.verify || out.proof || !out.expect.empty())
    return error = "--verify, --expect and --proof go with --replay", false;
  if (out.script && out.level <= 0) return error = "--script plays a level: give --level N", false;
  if (!out.recordPath.empty() && !out.script) return error = "--record records the scripted player: give --script", false;
  if (!out.unlock.empty() && !out.script) return error = "--unlock goes with --script", false;
  if (out.script) {
    if (aiGiven || out.planets > 0 || out.fill > 0)
      return error = "--script plays the level as it is: no --ai, --planets or --fill", false;
    // Drops any default opponent, since on this path side 2 belongs to the level and side 1 to the
    // script.
    out.ai.clear();
    return true;
  }
  // A level has its own opponent on side 2, so the default is dropped and a second one there is
  // refused. "--level 5 --ai 1=3" sets a computer in the player's place, while "--ai 2=3" is an
  // error.
  if (out.level > 0) {
    if (!aiGiven) out.ai.clear();
    for (const auto& [side, mode] : out.ai)
      if (side == 2) return error = "--level plays side 2 with the level's own opponent; --ai 2=MODE is not allowed", false;
    if (out.planets > 0) return error = "--planets cannot change a level's field", false;
  } else if (!aiGiven) {
    // A plain battle with no --ai gets one opponent, mode 3 on side 2.
    out.ai = {{2, 3}};
  }
  return true;
}

// Runs a battle by making each part of a tick itself, in a fixed order: ships, upgrades, events,
// opponents, level controller, bookkeeping, drawing, clock. That lets it time the world apart from
// the rest and count ships between two steps. A failure comes back in report.error with the other
// figures incomplete.
TSimReport RunSimulation(const TSimOptions& options) {
  TSimReport report;
  report.level = options.level;
  if (options.level > 0 && !std::filesystem::exists(LevelFileName(options.level - 1))) {
    report.error = "no level file " + LevelFileName(options.level - 1);
    return report;
  }
  report.seed = options.seed;
  report.timing = options.timing;
  report.drew = options.draw;

  // Simulated time: every tick is 50 ms, from a fixed start, on the wall
  // clock and on the game clock the rules read. A headless run never
  // touches the player's campaign.
  THeadlessOptions gameOptions;
  gameOptions.width = options.drawWidth;
  gameOptions.height = options.drawHeight;
  gameOptions.seed = options.seed;
  THeadlessGame game;
  if (!game.Open(gameOptions, report.error)) return report;
  {
    TForm1* form = &game.Form();
    TDLevels& levels = *form->levels;
    const bool levelRun = options.level > 0;
    if (levelRun) {
      // StartBattle counts levels from 0, so option 1 becomes 0. Any other run starts from slot 0
      // too, and --planets can then replace that field.
      levels.battleActive = 1;
      levels.StartBattle(options.level - 1, form->playerSide);
    } else {
      levels.battleActive = 1;
      levels.StartBattle(0, form->playerSide);
      // The simulator runs its own opponents; the level controller only draws.
      informer->freezeWin = 1;
    }
    if (!levels.field) {
      report.error = "the battle could not be started";
      return report;
    }
    TField& field = *levels.field;
    if (options.planets > 0) {
      // New planets need their start upgrades made again. Both steps come before the planets in
      // use are listed, so that --fill launches from the new field.
      field.RegeneratePlanets(options.planets);
      field.upgrades->CreateStartUpgrades(*field.flyers, *field.planets);
    }
    std::vector<int> inUse;
    for (int p = 0; p < kPlanetCount; ++p)
      if ((*field.planets)[p].exists) inUse.push_back(p);
    // With planets 3, 7 and 9 in use, five ships leave from 3, 7, 9, 3 and 7. The test for an
    // empty list keeps the remainder from dividing by zero, and a negative result from LaunchAt
    // ends the filling early.
    for (int i = 0; i < options.fill && !inUse.empty(); ++i)
      if (field.flyers->LaunchAt(inUse[static_cast<size_t>(i) % inUse.size()], *field.planets) < 0) break;

    // The opponents keep a pointer to the field. They belong to this block, so they are destroyed
    // before game.Close() runs below it.
    std::vector<std::unique_ptr<TDArtInt>> opponents;
    for (const auto& [side, mode] : options.ai) opponents.push_back(std::make_unique<TDArtInt>(mode, side, &field));

    // Keyed by side, so the report lists the sides in rising order; a side gets its zeroed entry
    // when it is first counted.
    std::map<int, TSimSide> sides;
    // Taken after the filling, so the extra ships count as alive from the start and their deaths
    // are seen as losses.
    std::vector<std::uint8_t> wasAlive(kFlyerCount, 0);
    for (int s = 0; s < kFlyerCount; ++s) wasAlive[static_cast<size_t>(s)] = std::as_const(*field.flyers)[s].alive;
    std::vector<double> worldMs, drawMs;
    worldMs.reserve(static_cast<size_t>(options.ticks));

    auto sampleMemory = [&](int tick) {
      if (!options.memory) return;
      int alive = 0;
      for (int s = 0; s < kFlyerCount; ++s) alive += std::as_const(*field.flyers)[s].alive ? 1 : 0;
      report.memory.push_back({tick, ResidentMb(), alive});
    };
    sampleMemory(0);
    for (int t = 0; t < options.ticks; ++t) {
      // With 1000 ticks the middle sample falls at tick 500. With one tick the middle would be
      // tick 0, which has been sampled already, so t > 0 leaves it out. A battle decided before
      // the middle has no such sample.
      if (t == options.ticks / 2 && t > 0) sampleMemory(t);
      // The timed span runs to the end of ProcessEvents. The count of launches lies inside it,
      // because it has to stand between the moves and the event step; opponents, controller and
      // drawing are outside.
      const auto w0 = std::chrono::steady_clock::now();
      field.MoveShips();
      field.upgrades->Tick(*field.flyers, *field.planets);
      // A ship launched this tick still carries event 3 until the event step.
      // (The counting passes read the ships through a pointer of their own,
      // which the report's bookkeeping cannot change, so that it is not
      // fetched again for every slot.)
      const TFlyer* const ships = field.flyers->items.data();
      for (int s = 0; s < kFlyerCount; ++s)
        if (ships[s].event == 3) sides[ships[s].side].built += 1;
      field.ProcessEvents();
      const auto w1 = std::chrono::steady_clock::now();
      worldMs.push_back(Ms(w1 - w0));
      for (auto& o : opponents) o->Tick();
      // On the deciding tick the loop ends here, before the loss count, the drawing and the clock.
      // A battle decided at t = 99 has run 100 ticks, hence t + 1.
      if (levelRun && StepLevelController(levels, t, report)) {
        report.ticks = t + 1;
        break;
      }
      std::uint8_t* const alive = wasAlive.data();
      // A loss is a slot that was alive after the previous tick and is not now. The side is read
      // from the slot itself, which is still there after the ship has gone.
      for (int s = 0; s < kFlyerCount; ++s) {
        if (alive[s] && !ships[s].alive) sides[ships[s].side].lost += 1;
        alive[s] = ships[s].alive;
      }
      if (options.draw) {
        form->paused = 1;  // draw only: the world has already advanced
        const auto d0 = std::chrono::steady_clock::now();
        form->Timer1Timer();
        drawMs.push_back(Ms(std::chrono::steady_clock::now() - d0));
      }
      // The clocks move last, so the opponents, the controller and the drawing of one tick all
      // work at the same simulated time.
      game.AdvanceClock(kWorldTickMs);
      AdvanceGameClock();
      report.ticks = t + 1;
    }

    sampleMemory(report.ticks);
    for (int s = 0; s < kFlyerCount; ++s) {
      const TFlyer& f = std::as_const(*field.flyers)[s];
      if (f.alive) sides[f.side].ships += 1;
    }
    // An owner is counted at its first planet, while its own count is still 0. lastOwner is used
    // only when there turns out to be one owner, where it is that owner.
    int owners = 0, lastOwner = -1, planetsInUse = 0;
    for (int p = 0; p < kPlanetCount; ++p) {
      const TPlanet& pl = (*field.planets)[p];
      if (!pl.exists) continue;
      ++planetsInUse;
      TSimSide& side = sides[pl.side];
      if (side.planets == 0) {
        ++owners;
        lastOwner = pl.side;
      }
      side.planets += 1;
    }
    for (auto& [side, s] : sides) {
      s.side = side;
      if (s.ships || s.planets || s.built || s.lost) report.sides.push_back(s);
    }
    // How the battle stood: the side with the most planets, and whether the
    // player's ships are gone.
    const TSimSide* leader = nullptr;
    // Most planets lead, then most ships. With 5 planets each, 60 ships on side 2 beat 40 on side
    // 1. On a full tie the lower side stays, since the list is in rising order and an equal side
    // does not replace the leader.
    for (const auto& s : report.sides)
      if (!leader || s.planets > leader->planets || (s.planets == leader->planets && s.ships > leader->ships))
        leader = &s;
    if (owners == 1 && planetsInUse > 0)
      report.outcome = "side " + std::to_string(lastOwner) + " holds every planet";
    else if (leader)
      report.outcome = "undecided; side " + std::to_string(leader->side) + " leads with " +
                       std::to_string(leader->planets) + " planets and " + std::to_string(leader->ships) + " ships";
    else
      report.outcome = "empty field";
    if (informer->battleLost) report.outcome += "; the player has lost";
    // For a level, a decided battle replaces the text built above, while an undecided one only
    // gets the level's number in front. The time text is made in either case but used just for a
    // decided battle.
    if (levelRun) {
      const std::string when = " at tick " + std::to_string(report.decidedTick) + " (" + Clock(report.decidedTick) + ")";
      if (report.won)
        report.outcome = "level " + std::to_string(options.level) + " won" + when +
                         (report.claimed ? " by the victory button" : "");
      else if (report.decidedTick >= 0)
        report.outcome = "level " + std::to_string(options.level) + " lost" + when;
      else
        report.outcome = "level " + std::to_string(options.level) + " " + report.outcome;
    }
    report.world = Summarise(worldMs);
    report.draw = Summarise(drawMs);
  }
  game.Close();
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  // Linux gives this peak in kilobytes, hence the division by 1024. It is the peak of the whole
  // process, so a second battle in the same process cannot report less than the first.
  report.peakRssMb = usage.ru_maxrss / 1024.0;
  return report;
}

// Plays a replay back when a path is given, and otherwise starts the level and records it. Unlike
// RunSimulation it does not touch the parts of a tick: game.Step makes the whole tick, and the
// recorder's state says when the battle is over. Failures come back in report.error.
TSimReport RunControlledBattle(const TSimOptions& options) {
  TSimReport report;
  report.controlled = true;
  report.timing = options.timing;
  report.replayPath = options.replayPath;
  const bool playback = !options.replayPath.empty();
  TReplay replay;
  std::string error;
  if (playback) {
    if (!ReadReplayFile(options.replayPath, replay, error)) {
      report.error = error;
      return report;
    }
    // What the file claims is copied before the battle starts, so the report can set it beside
    // what the playback really reached.
    report.level = replay.level;
    report.seed = replay.seed;
    report.recordedOutcome = std::string(ReplayOutcomeName(replay.outcome));
    report.recordedTick = replay.endTick;
    report.recordedHash = replay.finalHash;
    report.designer = IsDesignerReplay(replay);
  } else {
    report.level = options.level;
    report.seed = options.seed;
    if (!std::filesystem::exists(LevelFileName(options.level - 1))) {
      report.error = "no level file " + LevelFileName(options.level - 1);
      return report;
    }
  }

  // The wall clock is simulated too, so that nothing outside the rules
  // depends on when the run happens; a headless run never touches the
  // player's campaign, nor writes into replays/ (a recording goes where
  // --record says).
  THeadlessGame game;
  if (!game.Open(THeadlessOptions{}, report.error)) return report;
  {
    TDLevels& levels = game.Levels();
    // A proof is judged before it is played, against the star map.
    const bool proofRefused = playback && options.proof && !levels.CheckProof(options.replayPath, replay, error);
    if (proofRefused) error = "not a proof of level " + std::to_string(replay.level) + ": " + error;
    // A refused proof is not started at all, and `error` then keeps the reason put together above.
    // StartLevel takes the level counted from 1, unlike StartBattle.
    const bool started = !proofRefused && (playback ? game.StartReplay(replay, error)
                                                    : game.StartLevel(options.level, options.seed, &options.unlock, error));
    if (!started) {
      report.error = error;
    } else {
      TScriptedPlayer player;
      // Playback may run one tick past the recorded end. For an end at tick 900 the limit is 901,
      // so tick 900 is still played and hashed, and a battle that would go on longer is stopped
      // there.
      const long long limit = playback ? replay.endTick + 1 : options.ticks;
      auto active = [&] { return playback ? levels.replays->Playing() : levels.replays->Recording(); };
      const auto t0 = std::chrono::steady_clock::now();
      while (levels.battleActive && levels.field && active() && levels.worldTick < limit) {
        // The hash is taken before the step, so the one for tick 100 shows the battle as tick 100
        // finds it; with N = 100 the ticks are 0, 100, 200 and so on. Testing for > 0 first avoids
        // a remainder by zero.
        if (options.hashEvery > 0 && levels.worldTick % options.hashEvery == 0)
          report.hashes.emplace_back(levels.worldTick, levels.field->StateHash());
        // The script acts before the step, so its commands are given ahead of the tick about to be
        // played.
        if (options.script) player.Act(levels);
        game.Step(1);
      }
      const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
      report.ticks = static_cast<int>(levels.worldTick);
      report.ticksPerSecond = seconds > 0 ? levels.worldTick / seconds : 0;
      // Still undecided at the limit: the battle is left there (a replay
      // takes its hashes up to that tick too).
      if (!playback && levels.replays->Recording() && options.hashEvery > 0 && levels.field &&
          levels.worldTick % options.hashEvery == 0)
        report.hashes.emplace_back(levels.worldTick, levels.field->StateHash());
      // Comes after the last hash and before the result and the recorded replay are read below, so
      // that they are read from a closed recording or playback.
      levels.replays->Finish(levels, TReplayOutcome::Left);
      // The field may be gone by now, in which case the report lists no sides. Ships built and
      // lost are not counted on this path and stay at their defaults.
      if (levels.field) {
        std::map<int, TSimSide> sides;
        for (int s = 0; s < kFlyerCount; ++s) {
          const TFlyer& f = std::as_const(*levels.field->flyers)[s];
          if (f.alive) sides[f.side].ships += 1;
        }
        for (int p = 0; p < kPlanetCount; ++p) {
          const TPlanet& pl = (*levels.field->planets)[p];
          if (pl.exists) sides[pl.side].planets += 1;
        }
        for (auto& [side, s] : sides) {
          s.side = side;
          report.sides.push_back(s);
        }
      }
      // A playback is judged by the recorder's result. A fresh recording has nothing to be
      // compared with, so it counts as matching and its end is read from the replay just made.
      if (playback) {
        const TDReplays::TResult& r = levels.replays->result;
        report.endOutcome = std::string(ReplayOutcomeName(r.outcome));
        report.endTick = r.tick;
        report.endHash = r.hash;
        report.matches = r.matches;
        report.refusal = r.refusal;
      } else {
        const TReplay& recorded = levels.replays->replay;
        report.endOutcome = std::string(ReplayOutcomeName(recorded.outcome));
        report.endTick = recorded.endTick;
        report.endHash = recorded.finalHash;
        report.matches = true;
        if (!options.recordPath.empty()) {
          // If writing fails, the battle's outcome is still reported, but the error makes
          // SimExitStatus return 1.
          if (WriteFileDurably(options.recordPath, FormatReplay(recorded), error))
            report.recordedTo = options.recordPath;
          else
            report.error = error;
        }
      }
      report.outcome = "level " + std::to_string(report.level) + " " + report.endOutcome + " at tick " +
                       std::to_string(report.endTick) + " (" + Clock(static_cast<int>(report.endTick)) + ")";
    }
  }
  game.Close();
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  report.peakRssMb = usage.ru_maxrss / 1024.0;
  return report;
}

// Builds either one line of JSON or a table for people. Measured times depend on `timing`, so that
// without them two runs of the same battle can be compared as text. The parts about the end, the
// record and the hashes appear just for a controlled run.
std::string FormatReport(const TSimReport& r, bool json) {
  std::ostringstream o;
  auto cost = [&](const TSimCost& c) {
    return "{\"median\": " + Fixed(c.median, 4) + ", \"p95\": " + Fixed(c.p95, 4) + ", \"max\": " + Fixed(c.max, 4) + "}";
  };
  if (json) {
    o << "{\"ticks\": " << r.ticks << ", \"seed\": " << r.seed;
    if (r.level > 0)
      o << ", \"level\": " << r.level << ", \"won\": " << (r.won ? "true" : "false")
        << ", \"decided_tick\": " << r.decidedTick << ", \"claimed\": " << (r.claimed ? "true" : "false");
    o << ", \"sides\": [";
    for (size_t i = 0; i < r.sides.size(); ++i) {
      const auto& s = r.sides[i];
      o << (i ? ", " : "") << "{\"side\": " << s.side << ", \"ships\": " << s.ships << ", \"planets\": " << s.planets
        << ", \"built\": " << s.built << ", \"lost\": " << s.lost << "}";
    }
    o << "], \"outcome\": \"" << r.outcome << "\"";
    if (r.controlled) {
      // Hashes are written as quoted text, because many JSON readers keep numbers as doubles and
      // would round a 64-bit value above 2^53.
      o << ", \"end\": {\"outcome\": \"" << r.endOutcome << "\", \"tick\": " << r.endTick << ", \"hash\": \""
        << HashText(r.endHash) << "\"}";
      if (!r.replayPath.empty())
        o << ", \"recorded\": {\"outcome\": \"" << r.recordedOutcome << "\", \"tick\": " << r.recordedTick
          << ", \"hash\": \"" << HashText(r.recordedHash) << "\"}, \"matches\": " << (r.matches ? "true" : "false")
          << ", \"designer\": " << (r.designer ? "true" : "false");
      if (!r.refusal.empty()) o << ", \"refused\": \"" << r.refusal << "\"";
      if (!r.hashes.empty()) {
        o << ", \"hashes\": [";
        for (size_t i = 0; i < r.hashes.size(); ++i)
          o << (i ? ", " : "") << "[" << r.hashes[i].first << ", \"" << HashText(r.hashes[i].second) << "\"]";
        o << "]";
      }
      if (r.timing) o << ", \"ticks_per_second\": " << Fixed(r.ticksPerSecond, 0);
    }
    if (r.timing) {
      o << ", \"world_ms\": " << cost(r.world);
      if (r.drew) o << ", \"draw_ms\": " << cost(r.draw);
      o << ", \"peak_rss_mb\": " << Fixed(r.peakRssMb, 1);
    }
    if (!r.memory.empty()) {
      o << ", \"memory\": [";
      for (size_t i = 0; i < r.memory.size(); ++i)
        o << (i ? ", " : "") << "{\"tick\": " << r.memory[i].tick << ", \"rss_mb\": " << Fixed(r.memory[i].rssMb, 1)
          << ", \"ships\": " << r.memory[i].ships << "}";
      o << "]";
    }
    o << "}\n";
    return o.str();
  }
  o << "ticks " << r.ticks << ", seed " << r.seed << "\n";
  o << "side  ships  planets  built  lost\n";
  for (const auto& s : r.sides) {
    char line[128];
    // The widths make each number end under the last letter of its heading, so heading and format
    // have to change together.
    std::snprintf(line, sizeof line, "%4d %6d %8d %6lld %5lld\n", s.side, s.ships, s.planets, s.built, s.lost);
    o << line;
  }
  o << "outcome: " << r.outcome << "\n";
  if (r.controlled) {
    o << "end: " << r.endOutcome << " at tick " << r.endTick << ", hash " << HashText(r.endHash) << "\n";
    if (!r.replayPath.empty())
      o << "recorded: " << r.recordedOutcome << " at tick " << r.recordedTick << ", hash " << HashText(r.recordedHash)
        << "\n"
        << "replay " << (r.matches ? "matches" : "DIFFERS") << "\n";
    if (r.designer) o << "a designer's replay (never a proof)\n";
    if (!r.refusal.empty()) o << "refused: " << r.refusal << "\n";
    for (const auto& [tick, hash] : r.hashes) o << "hash at tick " << tick << ": " << HashText(hash) << "\n";
    if (!r.recordedTo.empty()) o << "replay written to " << r.recordedTo << "\n";
    if (r.timing) o << "world ticks per second: " << Fixed(r.ticksPerSecond, 0) << "\n";
  }
  if (r.timing) {
    // A controlled run does not time its ticks one by one, so its summary would be empty; it gives
    // ticks per second above instead.
    if (!r.controlled) o << "world tick ms: median " << Fixed(r.world.median, 3) << ", p95 " << Fixed(r.world.p95, 3) << ", max "
      << Fixed(r.world.max, 3) << "\n";
    if (r.drew)
      o << "draw ms: median " << Fixed(r.draw.median, 3) << ", p95 " << Fixed(r.draw.p95, 3) << ", max "
        << Fixed(r.draw.max, 3) << "\n";
    o << "peak memory: " << Fixed(r.peakRssMb, 1) << " MB\n";
  }
  for (const TSimMemory& m : r.memory)
    o << "memory at tick " << m.tick << ": " << Fixed(m.rssMb, 1) << " MB resident, " << m.ships << " ships\n";
  return o.str();
}

// The first reason that applies decides, from the gravest down: an error gives 1, then a refused
// command, a mismatch with the record and an unexpected outcome give 3. A refused command counts
// even without --verify. On 0 `why` is left as it was.
int SimExitStatus(const TSimOptions& options, const TSimReport& r, std::string& why) {
  if (!r.error.empty()) {
    why = r.error;
    return 1;
  }
  if (!r.refusal.empty()) {
    why = "the replay stops at " + r.refusal;
    return 3;
  }
  if (options.verify && !r.matches) {
    // Outcome and tick can both agree while the hash does not; the words in brackets are then the
    // only sign of what went wrong.
    why = "the replay ended " + r.endOutcome + " at tick " + std::to_string(r.endTick) + ", not " + r.recordedOutcome +
          " at tick " + std::to_string(r.recordedTick) + " as recorded" +
          (r.endHash != r.recordedHash ? " (the battle's hash differs)" : "");
    return 3;
  }
  // Reached when the replay matched its record. One that was recorded as lost and ends lost again
  // still fails here under --expect won.
  if (options.verify && !options.expect.empty() && r.endOutcome != options.expect) {
    why = "the replay ends " + r.endOutcome + " at tick " + std::to_string(r.endTick) + ", not " + options.expect;
    return 3;
  }
  return 0;
}
