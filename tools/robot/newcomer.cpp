#include "newcomer.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <set>

#include "battle/field.h"
#include "campaign/DGrants.h"
#include "controller/DBattleCommands.h"
#include "controller/DCommandRules.h"
#include "controller/DLevels.h"
#include "controller/DReplays.h"
#include "hosts/null/HeadlessGame.h"
#include "platform/runtime/DurableFile.h"
#include "text/DInformer.h"
#include "upgrades/upgradeCatalogue.h"
#include "upgrades/upgradesAll.h"

namespace {

// Fuel a ship needs to take a jump order (the pale ships have less).
constexpr int kJumpFuel = 120;
// How often the newcomer looks at the battle: every half second.
constexpr int kLookTicks = 10;
// The first levels' hint on taking a planet: at least six ships, and more
// than defend it. The newcomer sends half as many again as it sees there.
constexpr int kFewestToSend = 6;
constexpr double kOutnumber = 1.5;
// Ready ships idle at a planet with nothing in reach before the newcomer
// moves them to a planet of its own nearer the others.
constexpr int kIdleToMoveOn = 15;

// A splitmix64 step: the tries' battle seeds from the run's seed.
std::uint64_t Mix(std::uint64_t x) {
  x += 0x9e3779b97f4a7c15ULL;
  x = (x ^ (x >> 30)) * 0xbf58476d1ce4e5b9ULL;
  x = (x ^ (x >> 27)) * 0x94d049bb133111ebULL;
  return x ^ (x >> 31);
}

// What a person sees of a planet on the screen.
struct TPlanetSight {
  bool exists = false;
  bool mine = false;
  int ready = 0;     // my ships standing there with fuel for a jump
  int standing = 0;  // my ships standing there
  int others = 0;    // ships of every other side standing there
  int incoming = 0;  // my ships flying there
};

using TSight = std::array<TPlanetSight, kPlanetCount>;

TSight See(const TField& field, int me) {
  TSight sight{};
  const TPlanets& planets = *field.planets;
  for (int p = 0; p < kPlanetCount; ++p) {
    sight[static_cast<size_t>(p)].exists = planets[p].exists != 0;
    sight[static_cast<size_t>(p)].mine = planets[p].exists && planets[p].side == me;
  }
  for (const TFlyer& f : field.flyers->items) {
    if (!f.alive) continue;
    const bool flying = f.motion == kMotionFlight || f.motion == kMotionDepart || f.motion == kMotionArrive;
    const int at = flying ? f.targetPlanet : f.planet;
    if (!TPlanets::ValidIndex(at)) continue;
    TPlanetSight& s = sight[static_cast<size_t>(at)];
    if (f.side != me) {
      if (!flying) s.others += 1;
    } else if (flying) {
      s.incoming += 1;
    } else {
      s.standing += 1;
      if (f.fuel >= kJumpFuel) s.ready += 1;
    }
  }
  return sight;
}

double Distance(const TPlanets& planets, int a, int b) {
  return std::hypot(static_cast<double>(planets[b].posX) - planets[a].posX,
                    static_cast<double>(planets[b].posY) - planets[a].posY);
}

// Ships a send needs to take a planet with `others` standing there.
int ShipsToTake(int others) {
  return std::max(kFewestToSend, static_cast<int>(std::ceil(kOutnumber * others)) + 1);
}

// One battle played as a newcomer.
class TNewcomer {
 public:
  TNewcomer(TDLevels& levels, const TNewcomerOptions& options, bool buys)
      : levels_(levels),
        options_(options),
        buys_(buys),
        start_(levels.worldTick),
        nextOrder_(levels.worldTick + options.firstOrderTicks) {}

  int sends = 0, purchases = 0;
  long long firstPurchaseTick = -1;  // from the battle's start

  // Once a tick, before the world steps.
  void Tick() {
    if (!levels_.field || levels_.worldTick % kLookTicks != 0) return;
    // The victory button is there to be pressed.
    if (levels_.victoryButtonShown && informer && informer->victoryClaim != 1) Give(TReplayVerb::Victory, 0, 0);
    if (levels_.worldTick < nextOrder_) return;
    if ((buys_ && Buy()) || Attack() || MoveOn()) nextOrder_ = levels_.worldTick + options_.orderGapTicks;
  }

 private:
  int Me() const { return informer ? informer->playerSide : 1; }

  // Every command goes through the window's own check first.
  bool Give(TReplayVerb verb, int a, int b) {
    const TReplayCommand command{levels_.worldTick, verb, {a, b, 0}};
    if (!CheckCommand(levels_, command, Me(), false).legal) return false;
    return levels_.Command(verb, a, b);
  }

  // What the arc of a planet of mine offers, the first the planet pays for.
  bool Buy() {
    const TField& field = *levels_.field;
    for (int p = 0; p < kPlanetCount; ++p) {
      const TPlanet& planet = (*field.planets)[p];
      if (!planet.exists || planet.side != Me()) continue;
      const int payable = field.CountPayable(p);
      for (const int kind : field.upgrades->MenuOffer(p, Me())) {
        if (kind < 1 || kind > kCatalogueHigh) continue;
        if (UpgradeCatalogue[static_cast<size_t>(kind)].shipCost > payable) continue;
        if (!Give(TReplayVerb::Buy, p, kind)) continue;
        purchases += 1;
        if (firstPurchaseTick < 0) firstPurchaseTick = levels_.worldTick - start_;
        return true;
      }
    }
    return false;
  }

  // A planet of mine not under attack (a person keeps ships where a fight
  // goes on).
  static bool FreeToLeave(const TPlanetSight& s) { return s.mine && s.others * 2 <= s.standing; }

  // The nearest planet not mine, within the jump range, that the ready
  // ships of one planet of mine can take (with those already on the way).
  bool Attack() {
    const TPlanets& planets = *levels_.field->planets;
    const TSight sight = See(*levels_.field, Me());
    int from = -1, to = -1;
    double nearest = 0;
    for (int p = 0; p < kPlanetCount; ++p) {
      const TPlanetSight& a = sight[static_cast<size_t>(p)];
      if (!FreeToLeave(a) || a.ready < kFewestToSend) continue;
      for (int q = 0; q < kPlanetCount; ++q) {
        const TPlanetSight& b = sight[static_cast<size_t>(q)];
        if (q == p || !b.exists || b.mine || !WithinJumpRange(*levels_.field, p, q)) continue;
        const int need = ShipsToTake(b.others);
        if (b.incoming >= need || a.ready + b.incoming < need) continue;
        const double d = Distance(planets, p, q);
        if (to < 0 || d < nearest) from = p, to = q, nearest = d;
      }
    }
    if (to < 0 || !Give(TReplayVerb::Send, from, to)) return false;
    sends += 1;
    return true;
  }

  // Nothing to take in reach: the most ready ships idle at a planet of mine
  // go to a planet of mine in range that stands nearer the others.
  bool MoveOn() {
    const TPlanets& planets = *levels_.field->planets;
    const TSight sight = See(*levels_.field, Me());
    auto toOthers = [&](int p) {
      double d = 1e18;
      for (int q = 0; q < kPlanetCount; ++q)
        if (sight[static_cast<size_t>(q)].exists && !sight[static_cast<size_t>(q)].mine)
          d = std::min(d, Distance(planets, p, q));
      return d;
    };
    int from = -1;
    for (int p = 0; p < kPlanetCount; ++p) {
      const TPlanetSight& a = sight[static_cast<size_t>(p)];
      if (FreeToLeave(a) && a.ready >= kIdleToMoveOn && (from < 0 || a.ready > sight[static_cast<size_t>(from)].ready))
        from = p;
    }
    if (from < 0) return false;
    int to = -1;
    double best = toOthers(from);
    for (int q = 0; q < kPlanetCount; ++q) {
      if (q == from || !sight[static_cast<size_t>(q)].mine || !WithinJumpRange(*levels_.field, from, q)) continue;
      const double d = toOthers(q);
      if (d < best) to = q, best = d;
    }
    if (to < 0 || !Give(TReplayVerb::Send, from, to)) return false;
    sends += 1;
    return true;
  }

  TDLevels& levels_;
  const TNewcomerOptions& options_;
  const bool buys_;
  const long long start_;
  long long nextOrder_;
};

bool Decided(const TDLevels& levels) {
  return !levels.battleActive || !levels.field || !levels.replays->Recording() || levels.returnCountdown > 0;
}

}  // namespace

TNewcomerRun PlayAsNewcomer(const TNewcomerOptions& options) {
  TNewcomerRun run;
  run.seed = options.seed;
  THeadlessGame game;
  THeadlessOptions open;
  open.campaign = options.campaign;
  if (!game.Open(open, run.error)) return run;
  std::set<int> won;     // star-map slots
  std::set<int> played;  // star-map slots of the run
  for (const int level : options.levels) played.insert(level - 1);
  std::vector<int> granted;
  bool fresh = true;
  for (const int level : options.levels) {
    const int slot = level - 1;
    TNewcomerLevel result;
    result.level = level;
    for (const int before : LevelsBeforeOpening(game.Levels().levelDescs, slot))
      if (played.count(before) && !won.count(before)) result.open = false;
    // What the star map has granted by now: the victories of this run, and
    // those of the levels it needs that the run did not play.
    std::vector<int> unlocked = granted;
    for (const int kind : GrantsBeforeOpening(game.Levels().levelDescs, slot)) unlocked.push_back(kind);
    std::sort(unlocked.begin(), unlocked.end());
    unlocked.erase(std::unique(unlocked.begin(), unlocked.end()), unlocked.end());
    const bool buys = options.buysFrom == 0 || level >= options.buysFrom;
    while (result.open && !result.won && result.ticks < options.levelTicks) {
      if (!fresh) game.Reset();
      fresh = false;
      TNewcomerTry t;
      t.level = level;
      t.attempt = result.tries + 1;
      t.battleSeed = Mix(Mix(options.seed) ^ (static_cast<std::uint64_t>(level) << 16) ^
                         static_cast<std::uint64_t>(t.attempt)) >> 1;
      t.unlocked = unlocked;
      if (!game.StartLevel(level, t.battleSeed, &unlocked, run.error)) {
        game.Close();
        return run;
      }
      TDLevels& levels = game.Levels();
      levels.allowDesignerCommands = false;
      TNewcomer player(levels, options, buys);
      const long long start = levels.worldTick;
      while (!Decided(levels) && result.ticks + (levels.worldTick - start) < options.levelTicks) {
        player.Tick();
        levels.StepWorld();
      }
      t.ticks = levels.worldTick - start;
      const bool finished = !levels.replays->Recording();
      t.won = finished && levels.replays->replay.outcome == TReplayOutcome::Won;
      t.lost = finished && levels.replays->replay.outcome == TReplayOutcome::Lost;
      t.sends = player.sends;
      t.purchases = player.purchases;
      t.firstPurchaseTick = player.firstPurchaseTick;
      if (run.firstPurchaseTick < 0 && t.firstPurchaseTick >= 0)
        run.firstPurchaseTick = run.ticks + t.firstPurchaseTick;
      run.ticks += t.ticks;
      result.ticks += t.ticks;
      result.tries += 1;
      if (t.won) {
        result.won = true;
        result.wonAtTick = run.ticks;
        won.insert(slot);
        if (const int kind = LevelGrant(levels.levelDescs, slot); kind > 0) granted.push_back(kind);
      }
      if (levels.replays->Recording()) levels.replays->Finish(levels, TReplayOutcome::Left);
      if (!options.replayDir.empty()) {
        char name[64];
        std::snprintf(name, sizeof name, "lvl%03d_s%llu_t%d.replay", level,
                      static_cast<unsigned long long>(options.seed), t.attempt);
        WriteFileDurably((options.replayDir / name).string(), FormatReplay(levels.replays->replay), t.writeError);
      }
      run.tries.push_back(t);
    }
    run.levels.push_back(result);
  }
  game.Close();
  return run;
}
