#include "DCommandRules.h"

#include <algorithm>

#include "DBattleCommands.h"
#include "battle/field.h"
#include "controller/DLevels.h"
#include "text/DInformer.h"
#include "upgrades/upgradesAll.h"

namespace {

using TRuleCheck = TRefusal (*)(const TDLevels&, const TReplayCommand&, int side, std::string& why);

std::string Planet(int p) { return "planet " + std::to_string(p); }

// "'side'": a verb as the file writes it, quoted (built by appending: g++ 12
// warns falsely about "literal" + temporary).
std::string Quoted(TReplayVerb verb) {
  std::string s = "'";
  s += ReplayVerbName(verb);
  s += "'";
  return s;
}

bool InBattle(const TField& field, int p) { return TPlanets::ValidIndex(p) && (*field.planets)[p].exists; }

// A planet of the battle for a designer's command (the reader has checked
// the slot's range; a switched-off planet is still the designer's).
TRefusal PlanetSlot(const TDLevels&, const TReplayCommand& c, int, std::string& why) {
  if (TPlanets::ValidIndex(c.args[0])) return TRefusal::None;
  why = "no " + Planet(c.args[0]);
  return TRefusal::NoPlanet;
}

TRefusal TwoPlanets(const TDLevels& levels, const TReplayCommand& c, int, std::string& why) {
  const TField& field = *levels.field;
  for (const int p : {c.args[0], c.args[1]})
    if (!InBattle(field, p)) {
      why = Planet(p) + " is not in the battle";
      return TRefusal::NoPlanet;
    }
  if (c.args[0] == c.args[1]) {
    why = "a send from " + Planet(c.args[0]) + " to itself";
    return TRefusal::SamePlanet;
  }
  return TRefusal::None;
}

// The left drag: from a planet of the side's, or one where its ships are
// (an attack called off), to a planet within the source's jump range; only
// the side's own ships fly.
TRefusal SendAllowed(const TDLevels& levels, const TReplayCommand& c, int side, std::string& why) {
  if (const TRefusal r = TwoPlanets(levels, c, side, why); r != TRefusal::None) return r;
  const TField& field = *levels.field;
  const int from = c.args[0], to = c.args[1];
  if (!WithinJumpRange(field, from, to)) {
    why = Planet(to) + " is beyond the jump range of " + Planet(from);
    return TRefusal::OutOfRange;
  }
  if ((*field.planets)[from].side == side) return TRefusal::None;
  for (const TFlyer& f : field.flyers->InUse())
    if (f.alive && f.planet == from && f.side == side) return TRefusal::None;
  why = Planet(from) + " is side " + std::to_string((*field.planets)[from].side) + "'s and holds no ship of side " +
        std::to_string(side) + "'s";
  return TRefusal::NoShips;
}

// The upgrade arc: the kinds the planet's arc offers to the side now (its
// own planets climb the rows of the unlocked kinds, once a planet and the
// fleets once a battle; another side's planet shows the actions against
// it). A button the planet cannot pay for may be pressed as in the window:
// the purchase then only says how many ships are missing.
// The left drag with a part chosen: as a send, with a part of 1 to 100 %.
TRefusal SendPartAllowed(const TDLevels& levels, const TReplayCommand& c, int side, std::string& why) {
  if (c.args[2] < 1 || c.args[2] > 100) {
    why = "a part of " + std::to_string(c.args[2]) + " % is not 1 to 100 %";
    return TRefusal::BadArgument;
  }
  return SendAllowed(levels, c, side, why);
}

TRefusal BuyAllowed(const TDLevels& levels, const TReplayCommand& c, int side, std::string& why) {
  const TField& field = *levels.field;
  const int planet = c.args[0], kind = c.args[1];
  if (!InBattle(field, planet)) {
    why = Planet(planet) + " is not in the battle";
    return TRefusal::NoPlanet;
  }
  const int owner = (*field.planets)[planet].side;
  // MenuOffer shows the rows to a player's own planet and the actions to
  // any other.
  const std::vector<int> offer = field.upgrades->MenuOffer(planet, owner == side ? side : -1);
  if (std::find(offer.begin(), offer.end(), kind) == offer.end()) {
    why = "kind " + std::to_string(kind) + " is not offered at " + Planet(planet) + " (side " + std::to_string(owner) +
          "'s) now";
    return TRefusal::NotOffered;
  }
  return TRefusal::None;
}

TRefusal VictoryShown(const TDLevels& levels, const TReplayCommand&, int, std::string& why) {
  if (levels.victoryButtonShown) return TRefusal::None;
  why = "the victory button is not shown";
  return TRefusal::NoVictoryButton;
}

// The server's word on a seat: only for a side that has one.
TRefusal SeatSide(const TDLevels& levels, const TReplayCommand&, int side, std::string& why) {
  const std::vector<int>& seats = levels.netBattle.seatSides;
  if (std::find(seats.begin(), seats.end(), side) != seats.end()) return TRefusal::None;
  why = "side " + std::to_string(side) + " is no player's";
  return TRefusal::NoSeat;
}

struct TVerbRule {
  TReplayVerb verb;
  TCommandGiver giver;
  TRuleCheck check;  // null: nothing more to check
};

// Every verb a replay may hold, who gives it and what it must meet. A verb
// missing here is refused.
constexpr TVerbRule kVerbRules[] = {
    {TReplayVerb::Send, TCommandGiver::Player, SendAllowed},
    {TReplayVerb::SendPart, TCommandGiver::Player, SendPartAllowed},
    {TReplayVerb::Buy, TCommandGiver::Player, BuyAllowed},
    {TReplayVerb::Victory, TCommandGiver::Player, VictoryShown},
    {TReplayVerb::Pause, TCommandGiver::Viewer, nullptr},
    {TReplayVerb::Continue, TCommandGiver::Viewer, nullptr},
    {TReplayVerb::Speed, TCommandGiver::Viewer, nullptr},
    {TReplayVerb::SendAll, TCommandGiver::Designer, TwoPlanets},
    {TReplayVerb::Freeze, TCommandGiver::Designer, nullptr},
    {TReplayVerb::Ship, TCommandGiver::Designer, PlanetSlot},
    {TReplayVerb::Kill, TCommandGiver::Designer, PlanetSlot},
    {TReplayVerb::Exists, TCommandGiver::Designer, PlanetSlot},
    {TReplayVerb::Upgrade, TCommandGiver::Designer, PlanetSlot},
    {TReplayVerb::Radius, TCommandGiver::Designer, PlanetSlot},
    {TReplayVerb::Side, TCommandGiver::Designer, PlanetSlot},
    {TReplayVerb::Planets, TCommandGiver::Designer, nullptr},
    {TReplayVerb::LifeFactor, TCommandGiver::Designer, nullptr},
    {TReplayVerb::PlanetMenu, TCommandGiver::Designer, nullptr},
    {TReplayVerb::Move, TCommandGiver::Designer, PlanetSlot},
    {TReplayVerb::Computer, TCommandGiver::Server, SeatSide},
    {TReplayVerb::Human, TCommandGiver::Server, SeatSide},
};

const TVerbRule* Rule(TReplayVerb verb) {
  for (const TVerbRule& r : kVerbRules)
    if (r.verb == verb) return &r;
  return nullptr;
}

}  // namespace

TCommandGiver CommandGiver(TReplayVerb verb) {
  const TVerbRule* rule = Rule(verb);
  // An unknown verb is treated as the designer's: never part of a proof.
  return rule ? rule->giver : TCommandGiver::Designer;
}

TCommandVerdict CheckCommand(const TDLevels& levels, const TReplayCommand& c, int side, bool designerAllowed) {
  TCommandVerdict v;
  const TVerbRule* rule = Rule(c.verb);
  if (!rule) {
    v.designer = true;
    v.refusal = TRefusal::NoRule;
    v.why = Quoted(c.verb) + " is not a command the battle takes";
    return v;
  }
  v.designer = rule->giver == TCommandGiver::Designer;
  if (!levels.battleActive || !levels.field) {
    v.refusal = TRefusal::NoBattle;
    v.why = "no battle runs";
    return v;
  }
  if (v.designer && !designerAllowed) {
    v.refusal = TRefusal::DesignerOnly;
    v.why = Quoted(c.verb) + " is a designer's command";
    return v;
  }
  if (rule->check) v.refusal = rule->check(levels, c, side, v.why);
  v.legal = v.refusal == TRefusal::None;
  return v;
}

bool IsDesignerReplay(const TReplay& replay) {
  return std::any_of(replay.commands.begin(), replay.commands.end(),
                     [](const TReplayCommand& c) { return CommandGiver(c.verb) == TCommandGiver::Designer; });
}

std::string CommandPlace(const TReplay& replay, size_t index) {
  const long long tick = index < replay.commands.size() ? replay.commands[index].tick : 0;
  const std::string where = replay.firstCommandLine > 0
                                ? "line " + std::to_string(replay.firstCommandLine + static_cast<long long>(index))
                                : "command " + std::to_string(index + 1);
  return where + ", tick " + std::to_string(tick);
}
