// Battles of several players: a network battle as every player's game runs
// it, and its replay. Every game starts the same world from the same start,
// applies the same commands at the same ticks and steps the same computer
// opponents, so that they stay equal bit for bit; only the side a game shows
// and commands (the viewer) differs.
#include <algorithm>
#include <array>

#include "DBattleCommands.h"
#include "DLevels.h"
#include "DCommandRules.h"
#include "DReplays.h"
#include "ai/DArtInt.h"
#include "battle/field.h"
#include "campaign/DStartFleets.h"
#include "common/DConstants.h"
#include "platform/i18n/Format.h"
#include "platform/runtime/Clock.h"
#include "platform/runtime/Random.h"
#include "text/DInformer.h"
#include "upgrades/upgradeCatalogue.h"
#include "upgrades/upgradesAll.h"

namespace {
// The side whose rules are the player's in the world of every game: the
// first seat's. The other seats are players too (TDInformer::IsPlayerSide).
constexpr int kWorldPlayerSide = 1;
}  // namespace

int TDLevels::LocalSide() const {
  if (netBattle.Network()) return netBattle.viewer;
  return informer ? informer->playerSide : 1;
}

std::vector<int> TDLevels::NetworkSides() const {
  std::vector<int> sides = netBattle.seatSides;
  for (const auto& [side, mode] : netBattle.computers) sides.push_back(side);
  std::sort(sides.begin(), sides.end());
  sides.erase(std::unique(sides.begin(), sides.end()), sides.end());
  return sides;
}

bool TDLevels::StartNetworkBattle(const TReplay& header, bool record, std::string& error) {
  if (!header.Network()) {
    error = "not a battle of several players";
    return false;
  }
  const int level = header.level - 1;
  if (header.level > 0) {
    if (level >= kLevelSlots) {
      error = "level " + std::to_string(header.level) + " is not on the star map";
      return false;
    }
    const std::uint64_t hash = HashFileBytes(LevelFileName(level));
    if (hash != header.levelFileHash) {
      error = hash == 0 ? "the file of level " + std::to_string(header.level) + " (" + LevelFileName(level) + ") is missing"
                        : "the file of level " + std::to_string(header.level) + " (" + LevelFileName(level) +
                              ") is not the one of this battle";
      return false;
    }
  }
  DiscardBattle();
  SetGameClock(MsToDateTime(header.clockMs));
  SetRandomSeed(header.seed);
  battleActive = 1;
  if (header.level > 0) {
    StartBattle(level, kWorldPlayerSide, &header.unlocked);
  } else {
    // A generated map: planets drawn from the seed, every one neutral, and
    // a home for each side below.
    currentLevel = -1;
    worldTick = 0;
    if (informer) informer->AddInfo(Say("создание новой карты"));
    field = std::make_unique<TField>(kWorldPlayerSide);
    field->RegeneratePlanets(header.planets);
    for (TPlanet& p : field->planets->items) p.side = 0;
  }
  if (!field) {
    battleActive = 0;
    error = "the battle could not be started";
    return false;
  }
  netBattle = header;
  netBattle.commands.clear();
  if (informer) {
    informer->playerSide = kWorldPlayerSide;
    informer->otherPlayerSides = 0;
    for (const int side : header.seatSides)
      if (side != kWorldPlayerSide) informer->otherPlayerSides |= 1u << static_cast<unsigned>(side);
  }
  GiveHomes(*field, NetworkSides());
  if (header.level == 0) FinishBattleStart(&header.unlocked);
  for (const auto& [side, mode] : header.computers) SetSideComputer(side, mode);
  if (record) {
    replays->BeginRecording(header);
  } else {
    replays->BeginPlayback(header);
  }
  return true;
}

void TDLevels::SetSideComputer(int side, int mode) {
  if (!field) return;
  netComputers[side] = std::make_unique<TDArtInt>(mode, side, field.get());
}

void TDLevels::ReleaseSideComputer(int side) { netComputers.erase(side); }

bool TDLevels::SideAlive(int side) const {
  if (!field) return false;
  for (const TPlanet& p : field->planets->items)
    if (p.exists && p.side == side) return true;
  for (const TFlyer& f : field->flyers->items)
    if (f.alive && f.side == side) return true;
  return false;
}

bool TDLevels::NetworkCommandAllowed(const TReplayCommand& c, std::string& why) const {
  if (!NetworkBattle()) {
    why = "no network battle";
    return false;
  }
  if (ReplayServerVerb(c.verb)) {
    const auto& seats = netBattle.seatSides;
    if (std::find(seats.begin(), seats.end(), c.side) == seats.end()) {
      why = "side " + std::to_string(c.side) + " is no player's";
      return false;
    }
    return true;
  }
  // A player's sends and purchases; the victory button has no place in a
  // battle decided by conquest or time.
  if (CommandGiver(c.verb) != TCommandGiver::Player || c.verb == TReplayVerb::Victory) {
    why = Format("'{1}' is not a player's command in a network battle", ReplayVerbName(c.verb));
    return false;
  }
  if (!ReplayArgsInRange(c, why)) return false;
  if (netComputers.count(c.side)) {
    why = "the computer leads side " + std::to_string(c.side);
    return false;
  }
  // Then as the window of that side's player would have taken it.
  const TCommandVerdict verdict = CheckCommand(*this, c, c.side, false);
  if (!verdict.legal) {
    why = verdict.why;
    return false;
  }
  return true;
}

bool TDLevels::ApplyNetworkCommand(const TReplayCommand& command, std::string& why) {
  if (!NetworkCommandAllowed(command, why)) return false;
  TReplayCommand c = command;
  c.tick = worldTick;
  replays->Record(c);
  ApplyBattleCommand(*this, c, c.side);
  return true;
}

void TDLevels::StepNetworkBattle() {
  if (netEnd.ended || !field) return;
  for (auto& [side, computer] : netComputers) computer->Tick();
  std::array<int, 32> planets{}, ships{};
  for (const TPlanet& p : field->planets->items)
    if (p.exists && p.side >= 0 && p.side < 32) planets[static_cast<size_t>(p.side)] += 1;
  for (const TFlyer& f : field->flyers->items)
    if (f.alive && f.side >= 0 && f.side < 32) ships[static_cast<size_t>(f.side)] += 1;
  int alive = 0, last = 0;
  const std::vector<int> sides = NetworkSides();
  for (const int side : sides) {
    const auto s = static_cast<size_t>(side);
    if (planets[s] + ships[s] > 0) {
      ++alive;
      last = side;
    }
  }
  const bool timeUp = netBattle.tickLimit > 0 && worldTick + 1 >= netBattle.tickLimit;
  if (alive > 1 && !timeUp) return;
  int winner = alive == 1 ? last : 0;
  if (alive > 1) {
    // The time is up: the side with the most planets, then the most ships;
    // a tie leaves nobody the winner.
    int bestPlanets = -1, bestShips = -1;
    for (const int side : sides) {
      const auto s = static_cast<size_t>(side);
      if (planets[s] > bestPlanets || (planets[s] == bestPlanets && ships[s] > bestShips)) {
        bestPlanets = planets[s];
        bestShips = ships[s];
        winner = side;
      } else if (planets[s] == bestPlanets && ships[s] == bestShips) {
        winner = 0;
      }
    }
  }
  netEnd = TNetEnd{true, winner, worldTick + 1};
  if (informer) {
    if (winner == 0)
      informer->AddWarning(Say("Битва окончена: ничья"));
    else
      informer->AddInfo(Say("Битва окончена: победила сторона {1}", winner));
  }
}

void TDLevels::NoteNetworkResult(bool watched) {
  TBattleResult r;
  r.network = true;
  r.watched = watched;
  r.side = netBattle.viewer;
  r.winner = netEnd.winner;
  r.won = r.side != 0 && r.winner == r.side;
  // As the battle's clock showed it, as for a battle of the campaign.
  r.seconds = informer ? informer->battleTime : static_cast<int>(netEnd.tick * kWorldTickMs / 1000);
  if (informer && r.side >= 0 && r.side < 32) {
    r.shipsBuilt = informer->sideShipsBuilt[static_cast<std::size_t>(r.side)];
    r.shipsLost = informer->sideShipsLost[static_cast<std::size_t>(r.side)];
  }
  r.planetsTaken = planetTally.taken;
  r.planetsLost = planetTally.lost;
  r.replayPath = replays->lastSaved;
  lastResult = r;
  resultSerial += 1;
}
