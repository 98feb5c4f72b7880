#include "robot.h"

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>

#include "battle/field.h"
#include "campaign/DGAchs.h"
#include "campaign/DGrants.h"
#include "campaign/DLevel.h"
#include "controller/DLevels.h"
#include "controller/DReplays.h"
#include "hosts/null/HeadlessGame.h"
#include "text/DInformer.h"
#include "ui/DMenuTop.h"
#include "upgrades/upgradeCatalogue.h"
#include "upgrades/upgradesAll.h"

namespace {

constexpr int kJumpFuel = 120;
constexpr int kGameTicksPerSecond = 20;
constexpr int kBuiltGoal = 3;       // the victory condition "ships built"
constexpr int kCountdownGoal = 12;  // the victory condition "countdown", in seconds
constexpr int kOpponentSide = 2;
// Ship factories, best first: what the simple policy buys.
constexpr std::array<int, 3> kFactories = {4, 13, 14};
// Ready fleets: free, once a battle; the policy takes them with the factories
// where the level counts the ships built.
constexpr std::array<int, 4> kFleets = {63, 64, 65, 66};
// Ticks between two decisions of the search, and most candidates a decision.
constexpr int kDecisionTicks = 100;
constexpr size_t kCandidates = 9;
// How far a rollout looks ahead when no earlier win bounds it.
constexpr int kHorizon = 1600;

double CpuSeconds() {
  rusage self{}, children{};
  getrusage(RUSAGE_SELF, &self);
  getrusage(RUSAGE_CHILDREN, &children);
  auto s = [](const rusage& u) {
    return u.ru_utime.tv_sec + u.ru_stime.tv_sec + (u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
  };
  return s(self) + s(children);
}

// The robot's own generator (splitmix64): never the battle's.
struct TRobotRandom {
  std::uint64_t state;
  std::uint64_t Next() {
    std::uint64_t z = (state += 0x9e3779b97f4a7c15ULL);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
    return z ^ (z >> 31);
  }
};

// How the battle stands for the player, per planet.
struct TPlanetView {
  bool exists = false;
  int side = 0;
  int ready = 0;     // the player's ships in orbit with fuel for a jump
  int mine = 0;      // the player's ships there
  int others = 0;    // ships of every other side there
  int incoming = 0;  // the player's ships flying there
};

struct TView {
  int me = 1;
  std::array<TPlanetView, kPlanetCount> planets{};
  int myPlanets = 0, enemyPlanets = 0, myShips = 0, enemyShips = 0;
};

TView Look(const TField& field) {
  TView v;
  v.me = informer ? informer->playerSide : 1;
  const TPlanets& planets = *field.planets;
  for (int p = 0; p < kPlanetCount; ++p) {
    TPlanetView& pv = v.planets[static_cast<size_t>(p)];
    pv.exists = planets[p].exists != 0;
    pv.side = planets[p].side;
    if (!pv.exists) continue;
    if (pv.side == v.me) ++v.myPlanets;
    if (pv.side == kOpponentSide) ++v.enemyPlanets;
  }
  for (const TFlyer& f : field.flyers->items) {
    if (!f.alive) continue;
    const bool mine = f.side == v.me;
    if (mine) ++v.myShips;
    if (f.side == kOpponentSide) ++v.enemyShips;
    const bool flying = f.motion == kMotionFlight || f.motion == kMotionDepart || f.motion == kMotionArrive;
    if (flying) {
      if (mine && TPlanets::ValidIndex(f.targetPlanet)) v.planets[static_cast<size_t>(f.targetPlanet)].incoming += 1;
      continue;
    }
    if (!TPlanets::ValidIndex(f.planet)) continue;
    TPlanetView& pv = v.planets[static_cast<size_t>(f.planet)];
    if (mine) {
      pv.mine += 1;
      if (f.fuel >= kJumpFuel) pv.ready += 1;
    } else {
      pv.others += 1;
    }
  }
  return v;
}

bool InRange(const TPlanets& planets, int from, int to) {
  const TPlanet& a = planets[from];
  const TPlanet& b = planets[to];
  const double dx = static_cast<double>(b.posX) - a.posX;
  const double dy = static_cast<double>(b.posY) - a.posY;
  return static_cast<double>(a.speed) * 100.0 >= std::sqrt(dx * dx + dy * dy);
}

double Distance(const TPlanets& planets, int from, int to) {
  const double dx = static_cast<double>(planets[to].posX) - planets[from].posX;
  const double dy = static_cast<double>(planets[to].posY) - planets[from].posY;
  return std::sqrt(dx * dx + dy * dy);
}

// A command the robot may give.
struct TMove {
  TReplayVerb verb = TReplayVerb::Victory;  // Victory stands for "nothing"
  int a = -1, b = -1;
  bool None() const { return a < 0; }
};

// Whether the battle's level asks for ships built: only there does the
// policy take the ready fleets at once (elsewhere they stay among the
// search's candidates).
bool CountsBuilt(const TDLevels& levels) {
  const int self = levels.currentLevel;
  if (self < 0 || self >= kLevelSlots) return false;
  const TDLevel* d = levels.levelDescs[static_cast<size_t>(self)].get();
  if (!d) return false;
  for (size_t j = 0; j < static_cast<size_t>(kLevelConditions); ++j)
    if (d->condLevel[j] == self && d->condKind[j] == kBuiltGoal) return true;
  return false;
}

// The policy that plays between decisions and in rollouts: press the
// victory button, buy factories, and send ready ships at the planets they
// can take, the nearest first; ships with nothing in reach gather toward
// the front.
struct TPolicy {
  int period = 20;
  int reserve = 10;     // ready ships a planet waits for before it attacks
  double ratio = 1.3;   // ships sent per ship defending the target
  bool buyFactories = true;
  int keep = 6;         // ships left after a purchase
};

class TPlayer {
 public:
  TPlayer(TDLevels& levels, const TRobotOptions& options)
      : levels_(levels), options_(options), countsBuilt_(CountsBuilt(levels)) {}

  int sends = 0, purchases = 0;
  long long clockTick = -1;  // when the level's countdown runs out (measuring)
  int builtByClock = -1;     // ships built by then

  bool Give(const TMove& m) {
    if (m.None()) return false;
    if (options_.restricted && (m.verb == TReplayVerb::Buy || sends >= 2)) return false;
    if (!levels_.Command(m.verb, m.a, m.b)) return false;
    if (m.verb == TReplayVerb::Buy) ++purchases;
    if (m.verb == TReplayVerb::Send) ++sends;
    return true;
  }

  void PressVictory() {
    if (topMenu && topMenu->hasVictoryButton && informer && informer->victoryClaim != 1)
      levels_.Command(TReplayVerb::Victory);
  }

  // The policy's look at the battle, every `period` ticks.
  void Act(const TPolicy& policy) {
    if (!levels_.field) return;
    if (options_.builtByClock) {
      if (clockTick < 0)
        for (const TDLevelsVictory& entry : levels_.victoryTable)
          if (entry.kind == kCountdownGoal && entry.goal > 0 && !entry.optional)
            clockTick = static_cast<long long>(entry.goal) * kGameTicksPerSecond;
      if (levels_.worldTick == clockTick && informer) builtByClock = informer->playerShipsBuilt;
    }
    PressVictory();
    if (options_.restricted || levels_.worldTick % policy.period != 0) return;
    TField& field = *levels_.field;
    const TPlanets& planets = *field.planets;
    TView v = Look(field);
    for (int p = 0; p < kPlanetCount; ++p) {
      TPlanetView& from = v.planets[static_cast<size_t>(p)];
      if (!from.exists || from.side != v.me) continue;
      if (policy.buyFactories) {
        const auto offer = field.upgrades->MenuOffer(p, v.me);
        for (const int kind : kFactories) {
          if (std::find(offer.begin(), offer.end(), kind) == offer.end()) continue;
          if (field.upgrades->FindKindOfPlanet(kind, p) >= 0) continue;
          const int cost = UpgradeCatalogue[static_cast<size_t>(kind)].shipCost;
          if (cost + policy.keep > field.CountPayable(p)) break;
          if (Give({TReplayVerb::Buy, p, kind})) from = Look(field).planets[static_cast<size_t>(p)];
          break;
        }
        for (const int kind : kFleets) {
          if (!countsBuilt_) break;
          if (std::find(offer.begin(), offer.end(), kind) == offer.end()) continue;
          if (UpgradeCatalogue[static_cast<size_t>(kind)].shipCost > field.CountPayable(p)) continue;
          if (Give({TReplayVerb::Buy, p, kind})) break;
        }
      }
      if (from.ready < policy.reserve) continue;
      // Under attack: stay.
      if (from.others > from.mine / 2) continue;
      int target = -1;
      double best = 0;
      for (int q = 0; q < kPlanetCount; ++q) {
        const TPlanetView& to = v.planets[static_cast<size_t>(q)];
        if (q == p || !to.exists || to.side == v.me || !InRange(planets, p, q)) continue;
        const double need = policy.ratio * to.others - to.incoming;
        if (from.ready < need) continue;
        const double d = Distance(planets, p, q) + 4.0 * to.others;
        if (target < 0 || d < best) {
          target = q;
          best = d;
        }
      }
      if (target < 0 && from.ready >= 3 * policy.reserve) {
        // Nothing it can take: the front. The own planet in range nearest
        // to a planet of another side.
        double bestFront = 1e18;
        for (int q = 0; q < kPlanetCount; ++q) {
          const TPlanetView& to = v.planets[static_cast<size_t>(q)];
          if (q == p || !to.exists || to.side != v.me || !InRange(planets, p, q)) continue;
          double front = 1e18;
          for (int r = 0; r < kPlanetCount; ++r) {
            const TPlanetView& e = v.planets[static_cast<size_t>(r)];
            if (e.exists && e.side != v.me) front = std::min(front, Distance(planets, q, r));
          }
          double here = 1e18;
          for (int r = 0; r < kPlanetCount; ++r) {
            const TPlanetView& e = v.planets[static_cast<size_t>(r)];
            if (e.exists && e.side != v.me) here = std::min(here, Distance(planets, p, r));
          }
          if (front < here && front < bestFront) {
            bestFront = front;
            target = q;
          }
        }
      }
      if (target >= 0 && Give({TReplayVerb::Send, p, target})) {
        v.planets[static_cast<size_t>(target)].incoming += from.ready;
        from.ready = 0;
      }
    }
  }

  // Other commands worth trying now, best guesses first.
  std::vector<TMove> Candidates(TRobotRandom& random) const {
    std::vector<std::pair<double, TMove>> moves;
    if (!levels_.field) return {};
    TField& field = *levels_.field;
    const TPlanets& planets = *field.planets;
    const TView v = Look(field);
    for (int p = 0; p < kPlanetCount; ++p) {
      const TPlanetView& from = v.planets[static_cast<size_t>(p)];
      if (!from.exists || from.side != v.me) continue;
      if (from.ready >= 3) {
        for (int q = 0; q < kPlanetCount; ++q) {
          const TPlanetView& to = v.planets[static_cast<size_t>(q)];
          if (q == p || !to.exists || !InRange(planets, p, q)) continue;
          double value;
          if (to.side != v.me) {
            value = from.ready - 1.2 * to.others + to.incoming - Distance(planets, p, q) / 40.0;
          } else {
            if (to.others == 0) continue;  // reinforce only where a fight goes on
            value = to.others - to.mine - Distance(planets, p, q) / 40.0;
          }
          moves.push_back({value, {TReplayVerb::Send, p, q}});
        }
      }
      if (options_.restricted) continue;
      const int payable = field.CountPayable(p);
      for (const int kind : field.upgrades->MenuOffer(p, v.me)) {
        if (kind < 1 || kind > kCatalogueHigh) continue;
        const int cost = UpgradeCatalogue[static_cast<size_t>(kind)].shipCost;
        if (cost > payable || field.upgrades->FindKindOfPlanet(kind, p) >= 0) continue;
        moves.push_back({static_cast<double>(payable - cost) / 2.0, {TReplayVerb::Buy, p, kind}});
      }
    }
    // Equal guesses in the seed's order.
    std::vector<std::pair<std::pair<double, std::uint64_t>, TMove>> ordered;
    for (const auto& [value, move] : moves) ordered.push_back({{-value, random.Next()}, move});
    std::sort(ordered.begin(), ordered.end(),
              [](const auto& x, const auto& y) { return x.first < y.first; });
    std::vector<TMove> out;
    for (const auto& o : ordered) {
      if (out.size() + 1 >= kCandidates) break;
      out.push_back(o.second);
    }
    return out;
  }

 private:
  TDLevels& levels_;
  const TRobotOptions& options_;
  const bool countsBuilt_;
};

// How near the battle is to the level's victory: the share of each goal
// that must hold, summed.
double GoalProgress(const TDLevels& levels) {
  if (!levels.field || !informer) return 0;
  const TDInformer& inf = *informer;
  double sum = 0;
  for (const TDLevelsVictory& entry : levels.victoryTable) {
    if (entry.upgradeSlot == -1 || entry.optional || entry.goal <= 0) continue;
    TUpgradeBase* upgrade = levels.field->upgrades->At(entry.upgradeSlot);
    const double value = upgrade ? upgrade->GetValue(1) : 0;
    double have = -1;
    switch (entry.kind) {
      case 3: have = inf.playerShipsBuilt; break;
      case 6: have = inf.enemyShipsBuilt; break;
      case 7: have = inf.enemyShipsLost; break;
      case 15: have = inf.shipsJoined; break;
      case 13:
      case 14: have = value; break;
      default: break;
    }
    if (have >= 0) sum += std::min(1.0, have / entry.goal);
  }
  return sum;
}

bool Decided(const TDLevels& levels) {
  return !levels.battleActive || !levels.field || !levels.replays->Recording() || levels.returnCountdown > 0;
}

// What a rollout reports to the search.
struct TOutcome {
  double score = 0;
  long long ticks = 0;    // world ticks simulated
  long long winTick = -1;
  int sends = 0, purchases = 0;
  long long rollouts = 0;  // rollouts behind this outcome (0 counts as one)
  int builtByClock = -1;
};

double Score(const TDLevels& levels) {
  if (levels.replays->replay.outcome == TReplayOutcome::Won && !levels.replays->Recording())
    return 1e6 - static_cast<double>(levels.replays->replay.endTick);
  if (!levels.battleActive || !levels.field) return -1e6 + static_cast<double>(levels.worldTick);
  if (levels.returnCountdown > 0) return 1e6 - static_cast<double>(levels.worldTick);
  const TView v = Look(*levels.field);
  return 1000.0 * GoalProgress(levels) + 30.0 * (v.myPlanets - v.enemyPlanets) + v.myShips - v.enemyShips;
}

// Plays the policy until `until` or the battle is decided.
long long PlayOn(TDLevels& levels, TPlayer& player, const TPolicy& policy, long long until) {
  long long ticks = 0;
  while (!Decided(levels) && levels.worldTick < until) {
    player.Act(policy);
    levels.StepWorld();
    ++ticks;
  }
  return ticks;
}

// Runs `body` in a child process (a copy of the battle) and returns its
// outcome and, when the child won, its replay.
template <typename Body>
bool Fork(Body body, TOutcome& out, std::string& replayText) {
  int fds[2];
  if (pipe(fds) != 0) return false;
  std::fflush(nullptr);
  const pid_t pid = fork();
  if (pid < 0) {
    close(fds[0]);
    close(fds[1]);
    return false;
  }
  if (pid == 0) {
    close(fds[0]);
    std::string text;
    const TOutcome o = body(text);
    std::string message(sizeof o, '\0');
    std::memcpy(message.data(), &o, sizeof o);
    message += text;
    size_t done = 0;
    while (done < message.size()) {
      const ssize_t n = write(fds[1], message.data() + done, message.size() - done);
      if (n <= 0) break;
      done += static_cast<size_t>(n);
    }
    close(fds[1]);
    _exit(0);
  }
  close(fds[1]);
  std::string message;
  char buf[65536];
  for (;;) {
    const ssize_t n = read(fds[0], buf, sizeof buf);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    message.append(buf, static_cast<size_t>(n));
  }
  close(fds[0]);
  int status = 0;
  waitpid(pid, &status, 0);
  if (message.size() < sizeof out) return false;
  std::memcpy(&out, message.data(), sizeof out);
  replayText = message.substr(sizeof out);
  return true;
}

// A finished recording as text, when it was won.
std::string WonReplay(const TDLevels& levels) {
  const TReplay& r = levels.replays->replay;
  if (levels.replays->Recording() || r.outcome != TReplayOutcome::Won) return {};
  return FormatReplay(r);
}

// The two-drag check: when the sends are tried, and how many targets a
// planet offers. The first drag once the ships at a planet of the player's
// are mostly ready to jump, and a little later; the second once the first
// ships have landed, from any planet then held. A leaf plays on without
// commands for a minute and a half (a person won the first levels in about
// one).
constexpr std::array<int, 4> kFirstSendAfter = {0, 20, 50, 100};
constexpr int kLatestFirstSend = 1200;
constexpr std::array<int, 3> kSecondSendAfter = {150, 300, 550};
constexpr size_t kTargetsPerPlanet = 3;
// The victory goal "planets held".
constexpr int kHoldPlanetsGoal = 14;
constexpr int kTwoDragHorizon = 1800;

// Sends to try in the two-drag check: from every planet of the player's
// with a ship ready, to the nearest planets in range it does not hold.
std::vector<TMove> DragCandidates(const TDLevels& levels) {
  std::vector<TMove> out;
  if (!levels.field) return out;
  const TPlanets& planets = *levels.field->planets;
  const TView v = Look(*levels.field);
  for (int p = 0; p < kPlanetCount; ++p) {
    const TPlanetView& from = v.planets[static_cast<size_t>(p)];
    if (!from.exists || from.side != v.me || from.ready < 1) continue;
    std::vector<std::pair<double, int>> targets;
    for (int q = 0; q < kPlanetCount; ++q) {
      const TPlanetView& to = v.planets[static_cast<size_t>(q)];
      if (q != p && to.exists && to.side != v.me && InRange(planets, p, q))
        targets.push_back({Distance(planets, p, q), q});
    }
    std::sort(targets.begin(), targets.end());
    for (size_t i = 0; i < targets.size() && i < kTargetsPerPlanet; ++i)
      out.push_back({TReplayVerb::Send, p, targets[i].second});
  }
  return out;
}

// The margin's handicap: every ship of the other sides, those at the start
// and those built later, has `scale` times the life the level gives it.
void ScaleEnemyLife(TField& field, double scale) {
  if (!informer || scale == 1.0) return;
  informer->enemyLifeFactor = static_cast<float>(informer->enemyLifeFactor * scale);
  for (TFlyer& f : field.flyers->items) {
    if (!f.alive || f.IsPlayers()) continue;
    f.lifeBase = static_cast<float>(f.lifeBase * scale);
    f.life = static_cast<float>(f.life * scale);
    f.RecalcLife();
  }
}

}  // namespace

TRobotResult ProveLevel(const TRobotOptions& options) {
  TRobotResult result;
  const double cpu0 = CpuSeconds();
  if (options.level < 1 || options.level > kLevelSlots) {
    result.error = "no level " + std::to_string(options.level);
    return result;
  }
  TRobotRandom random{options.seed * 1000003ULL + static_cast<std::uint64_t>(options.level)};
  // The battle's seed: from the robot's seed and the level, within 0..2^63-1.
  const std::uint64_t battleSeed = random.Next() >> 1;
  result.battleSeed = battleSeed;

  // The headless game keeps a fixed clock, so nothing depends on when the
  // robot runs, and never touches the player's campaign.
  THeadlessGame game;
  if (!game.Open(THeadlessOptions{}, result.error)) return result;
  {
    TDLevels& levels = game.Levels();
    // What every player has when the level opens: the grants of the levels
    // that must be won first.
    result.unlocked = options.unlockGiven ? options.unlock : GrantsBeforeOpening(levels.levelDescs, options.level - 1);
    if (game.StartLevel(options.level, battleSeed, &result.unlocked, result.error)) {
      ScaleEnemyLife(*levels.field, options.lifeScale);
      TPlayer player(levels, options);
      long long bestWin = -1;
      int bestCommands = 0;
      auto consider = [&](const TOutcome& o, const std::string& text) {
        result.rollouts += std::max<long long>(1, o.rollouts);
        result.simulatedTicks += o.ticks;
        result.builtByClock = std::max(result.builtByClock, o.builtByClock);
        if (o.winTick < 0 || text.empty()) return;
        const int commands = o.sends + o.purchases;
        if (bestWin < 0 || o.winTick < bestWin || (o.winTick == bestWin && commands < bestCommands)) {
          bestWin = o.winTick;
          bestCommands = commands;
          result.replayText = text;
          result.won = true;
          result.winTick = o.winTick;
          result.sends = o.sends;
          result.purchases = o.purchases;
          result.commands = commands;
        }
      };
      // The budget is counted in simulated world ticks only, so that what
      // the robot finds never depends on how fast the machine is.
      auto overBudget = [&] { return result.simulatedTicks >= options.budgetTicks; };
      auto rollout = [&](const TMove& move, const TPolicy& policy, long long until) {
        return [&levels, &player, move, policy, until](std::string& text) {
          TOutcome o;
          const long long start = levels.worldTick;
          player.Give(move);
          PlayOn(levels, player, policy, until);
          o.ticks = levels.worldTick - start;
          o.score = Score(levels);
          text = WonReplay(levels);
          if (!text.empty()) o.winTick = levels.replays->replay.endTick;
          o.sends = player.sends;
          o.purchases = player.purchases;
          o.builtByClock = player.builtByClock;
          return o;
        };
      };

      // The two-drag check: every first send (at a few moments) with every
      // second one (at a few moments after it), each pair played on without
      // another command; the first win found answers it.
      const TPolicy idle;  // in restricted play it only presses the victory button
      auto leaf = [&levels, &player, &options, &idle](const TMove& second) {
        return [&levels, &player, &options, &idle, second](std::string& text) {
          TOutcome o;
          const long long start = levels.worldTick;
          player.Give(second);
          PlayOn(levels, player, idle, std::min<long long>(options.maxTicks, start + kTwoDragHorizon));
          o.ticks = levels.worldTick - start;
          o.rollouts = 1;
          text = WonReplay(levels);
          if (!text.empty()) o.winTick = levels.replays->replay.endTick;
          o.sends = player.sends;
          return o;
        };
      };
      auto afterFirst = [&levels, &player, &idle, &leaf](const TMove& first, long long budget) {
        return [&levels, &player, &idle, &leaf, first, budget](std::string& text) {
          TOutcome total;
          const long long start = levels.worldTick;
          player.Give(first);
          for (size_t k = 0; k < kSecondSendAfter.size(); ++k) {
            if (total.winTick >= 0 || total.ticks >= budget || Decided(levels)) break;
            total.ticks += PlayOn(levels, player, idle, start + kSecondSendAfter[k]);
            if (Decided(levels)) break;
            std::vector<TMove> seconds = DragCandidates(levels);
            if (k == 0) seconds.insert(seconds.begin(), TMove{});  // the first send alone
            for (const TMove& second : seconds) {
              if (total.winTick >= 0 || total.ticks >= budget) break;
              TOutcome o;
              std::string won;
              if (!Fork(leaf(second), o, won)) continue;
              total.ticks += o.ticks;
              total.rollouts += 1;
              if (o.winTick >= 0 && !won.empty()) {
                total.winTick = o.winTick;
                total.sends = o.sends;
                text = won;
              }
            }
          }
          // Won by the first send alone, on the way.
          if (total.winTick < 0) {
            text = WonReplay(levels);
            if (!text.empty()) {
              total.winTick = levels.replays->replay.endTick;
              total.sends = player.sends;
            }
          }
          return total;
        };
      };
      // Each send lands on one planet, so two sends can at most add two
      // planets to those held at the start: a level that asks to hold more
      // is not won so, and needs no search.
      if (options.restricted) {
        int holdGoal = 0;
        // The level's own conditions on the star map (those of a secret
        // level naming this one only open the secret).
        const int self = options.level - 1;
        for (int i = 0; i < kLevelSlots; ++i) {
          const TDLevel* d = levels.levelDescs[static_cast<size_t>(i)].get();
          if (!d || (d->hidden && i != self)) continue;
          for (size_t k = 0; k < static_cast<size_t>(kLevelConditions); ++k)
            if (d->condLevel[k] == self && d->condKind[k] == kHoldPlanetsGoal)
              holdGoal = std::max(holdGoal, static_cast<int>(d->condValue[k]));
        }
        const int held = Look(*levels.field).myPlanets;
        if (holdGoal > held + 2) {
          result.beyondTwoSends = true;
          result.note = "asks to hold " + std::to_string(holdGoal) + " planets, holds " + std::to_string(held);
        }
      }
      if (options.restricted && !result.beyondTwoSends) {
        // No send at all: waiting out the whole battle.
        TOutcome none;
        std::string noneText;
        if (Fork(
                [&levels, &player, &options, &idle](std::string& text) {
                  TOutcome o;
                  const long long start = levels.worldTick;
                  PlayOn(levels, player, idle, options.maxTicks);
                  o.ticks = levels.worldTick - start;
                  text = WonReplay(levels);
                  if (!text.empty()) o.winTick = levels.replays->replay.endTick;
                  return o;
                },
                none, noneText))
          consider(none, noneText);
        // The first moment a planet of the player's has most of its ships
        // ready to jump; the first drag is tried then and a little later
        // (planets move, and with them what lies in range).
        while (!Decided(levels) && levels.worldTick < kLatestFirstSend) {
          const TView v = Look(*levels.field);
          bool ready = false;
          for (const TPlanetView& pv : v.planets)
            if (pv.exists && pv.side == v.me && pv.ready >= 3 && 4 * pv.ready >= 3 * pv.mine) ready = true;
          if (ready) break;
          result.simulatedTicks += PlayOn(levels, player, idle, levels.worldTick + 10);
        }
        const long long firstReady = levels.worldTick;
        for (const int after : kFirstSendAfter) {
          if (result.won || overBudget()) break;
          result.simulatedTicks += PlayOn(levels, player, idle, firstReady + after);
          if (Decided(levels)) break;
          for (const TMove& first : DragCandidates(levels)) {
            if (result.won || overBudget()) break;
            TOutcome o;
            std::string text;
            if (!Fork(afterFirst(first, options.budgetTicks - result.simulatedTicks), o, text)) continue;
            consider(o, text);
          }
        }
      }

      // First, the policy in a few variants, each played to the end.
      std::vector<TPolicy> variants;
      if (!options.restricted)
        for (const int reserve : {10, 5, 20})
          for (const double ratio : {1.3, 2.0})
            for (const bool buy : {true, false}) {
              TPolicy p;
              p.reserve = reserve;
              p.ratio = ratio;
              p.buyFactories = buy;
              variants.push_back(p);
            }
      TPolicy policy;
      double bestVariant = -1e18;
      for (const TPolicy& p : variants) {
        if (overBudget()) break;
        TOutcome o;
        std::string text;
        if (!Fork(rollout(TMove{}, p, options.maxTicks), o, text)) continue;
        consider(o, text);
        if (o.score > bestVariant) {
          bestVariant = o.score;
          policy = p;
        }
      }
      result.bestScore = bestVariant;

      // Then the search: at every decision point each candidate command is
      // given in a copy of the battle, which plays on with the policy; the
      // best one is given in the battle itself.
      while (!options.restricted && !Decided(levels) && levels.worldTick < options.maxTicks && !overBudget()) {
        if (bestWin >= 0 && levels.worldTick >= bestWin) break;
        long long until = std::min<long long>(options.maxTicks, levels.worldTick + kHorizon);
        if (bestWin >= 0) until = std::min(until, bestWin);
        std::vector<TMove> moves = player.Candidates(random);
        moves.insert(moves.begin(), TMove{});
        TMove chosen;
        double best = -1e18;
        for (const TMove& m : moves) {
          if (overBudget()) break;
          TOutcome o;
          std::string text;
          if (!Fork(rollout(m, policy, until), o, text)) continue;
          consider(o, text);
          if (o.score > best) {
            best = o.score;
            chosen = m;
          }
        }
        result.bestScore = std::max(result.bestScore, best);
        player.Give(chosen);
        const long long step = std::min<long long>(kDecisionTicks, options.maxTicks - levels.worldTick);
        result.simulatedTicks += PlayOn(levels, player, policy, levels.worldTick + step);
      }
      result.builtByClock = std::max(result.builtByClock, player.builtByClock);
      // The battle itself may have been won on the way.
      const std::string text = WonReplay(levels);
      if (!text.empty()) {
        TOutcome o;
        o.winTick = levels.replays->replay.endTick;
        o.sends = player.sends;
        o.purchases = player.purchases;
        consider(o, text);
      }
      levels.replays->Finish(levels, TReplayOutcome::Left);
      // A win of the level as shipped, with what every player has, must be
      // a proof the game takes: checked as zemtar-sim --proof checks it.
      const bool asShipped = !options.unlockGiven && options.lifeScale == 1.0 && !options.restricted;
      TReplay won;
      std::string why;
      char name[32];
      std::snprintf(name, sizeof name, "lvl%03d.replay", options.level);
      if (result.won && (!ParseReplay(result.replayText, won, why) || (asShipped && !levels.CheckProof(name, won, why)))) {
        result.error = "the win found is no proof: " + why;
        result.won = false;
        result.replayText.clear();
      }
      if (result.won) result.worldHash = won.finalHash;
    }
  }
  game.Close();
  result.cpuSeconds = CpuSeconds() - cpu0;
  return result;
}
