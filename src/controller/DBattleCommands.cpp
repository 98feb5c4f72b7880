#include "DBattleCommands.h"

#include <cmath>
#include <string>

#include "ai/DArtInt.h"
#include "battle/field.h"
#include "common/DConstants.h"
#include "controller/DLevels.h"
#include "platform/canvas/Color.h"
#include "platform/runtime/Utf8.h"
#include "text/DInformer.h"
#include "ui/DMenuPlanet.h"
#include "upgrades/upgradeCatalogue.h"
#include "upgrades/upgradesAll.h"

static_assert(kReplayPlanetSlots == kPlanetCount, "the replay reader checks planet slots against the field's");
static_assert(kReplayUpgradeKinds == kCatalogueHigh, "the replay reader checks kinds against the catalogue's");
static_assert(kReplayLevels == kLevelSlots, "the replay reader checks levels against the star map's");

namespace {

// Fuel a ship needs to take a jump order.
constexpr int kJumpFuel = 120;
constexpr int kPoisonKind = 28;
constexpr int kBaseBossKind = 71;
constexpr TColor kMaroon = RGB(128, 0, 0);

}  // namespace

bool WithinJumpRange(const TField& field, int from, int to) {
  const TPlanets& planets = *field.planets;
  const TPlanet& a = planets[from];
  const TPlanet& b = planets[to];
  const double dx = static_cast<double>(b.posX) - a.posX;
  const double dy = static_cast<double>(b.posY) - a.posY;
  return static_cast<double>(a.speed) * 100.0 >= std::sqrt(dx * dx + dy * dy);
}

namespace {

// The left drag: each of the side's ships orbiting `from` with fuel enough
// flies to `to`, when `to` lies within the jump range of `from`; at most
// `limit` of them (the lowest slots first). The short fuel is told when the
// side is the one this game's player commands.
void Send(TField& field, int side, bool told, int from, int to, int limit = kFlyerCount) {
  if (!WithinJumpRange(field, from, to)) return;
  const TPlanet& b = (*field.planets)[to];
  bool warned = !told;
  int sent = 0;
  for (TFlyer& f : field.flyers->InUse()) {
    if (sent >= limit) break;
    if (!f.alive || f.planet != from || f.side != side) continue;
    if (f.fuel >= kJumpFuel) {
      f.OrderFlight(to, 3 * b.speed + 4, b.posX, b.posY);
      ++sent;
    } else if (!warned) {
      if (informer) {
        informer->AddWarning(Say("мало топлива"));
        informer->shortOfFuelTold += 1;
      }
      warned = true;
    }
  }
}

// A part of the player's ships at `from`: `percent` of them, rounded up,
// counted among all the player's ships standing there (those short of fuel
// too, as the count on the planet shows them); the ones with fuel enough
// go.
void SendPart(TField& field, int side, bool told, int from, int to, int percent) {
  int standing = 0;
  for (const TFlyer& f : field.flyers->InUse())
    if (f.alive && f.planet == from && f.side == side) ++standing;
  Send(field, side, told, from, to, (standing * percent + 99) / 100);
}

// The right drag: every ship at `from`, of any side, flies to `to`.
void SendAll(TField& field, int from, int to) {
  const TPlanet& b = (*field.planets)[to];
  for (TFlyer& f : field.flyers->InUse())
    if (f.alive && f.planet == from) f.OrderFlight(to, 3 * b.speed + 4, b.posX, b.posY);
}

// A purchase on the upgrade arc, paid with the planet's ships.
void Buy(TField& field, int planet, int kind) {
  const TUpgradeDescriptor& entry = UpgradeCatalogue[static_cast<size_t>(kind)];
  // The name padded to a column, then the kind: the designer's panel lines
  // the purchases up. The routes read the kind out of the game's own words.
  const auto line = [kind](const std::string& word, const std::string& name) {
    return Utf8Left(Utf8Left(word + name, 29) + " ", 30) + std::to_string(kind);
  };
  const std::string text = line(" апгрейд ", entry.name);
  const std::string shownText = line(Tr(" апгрейд "), Tr(entry.name));
  if (entry.shipCost > field.CountPayable(planet)) {
    if (informer) {
      informer->AddWarning(TWords(text + " мало кораблей ", Format(Tr("{1} мало кораблей "), shownText)));
      const int missing = entry.shipCost - field.CountPayable(planet);
      informer->AddWarning(SayN("Не хватает кораблей: {1}", "Не хватает кораблей: {1}", missing, missing));
    }
    return;
  }
  // The upgrade is made before the ships are paid, so that a full registry
  // (which reports its own error) costs the player nothing.
  if (field.upgrades->CreateUpgrade(kind, -1, planet) < 0) return;
  field.SpendShips(planet, entry.shipCost);
  if (!informer) return;
  switch (kind) {
    case 28: informer->poisonBought += 1; break;
    case 59: informer->starWeaponBought += 1; break;
    case 3: informer->repairBought += 1; break;
    case 54: informer->cleanBombBought += 1; break;
    case 21: informer->capitalBought += 1; break;
    default: break;
  }
  informer->AddInfo(TWords(text + " добавлен ", Format(Tr("{1} добавлен "), shownText)));
}

void Info(const TWords& text) {
  if (informer) informer->AddInfo(text);
}

}  // namespace

float LifeFactorAfterDigit(int digit, float factor) {
  switch (digit) {
    case 1: return 1.0f;
    case 2: return 2.0f;
    case 3: return 5.0f;
    case 4: return 10.0f;
    case 5: return 20.0f;
    case 9: return factor / 2.0f;
    case 0: return factor * 2.0f;
    default: return factor;
  }
}

void ApplyBattleCommand(TDLevels& levels, const TReplayCommand& c, int side) {
  if (!levels.battleActive || !levels.field) return;
  TField& field = *levels.field;
  const int a = c.args[0], b = c.args[1];
  const bool told = side == levels.LocalSide();
  // The reader checked every planet and kind; a command made in the game
  // is checked here the same way.
  const bool planetA = TPlanets::ValidIndex(a);
  switch (c.verb) {
    case TReplayVerb::Send:
      if (planetA && TPlanets::ValidIndex(b) && a != b) Send(field, side, told, a, b);
      break;
    case TReplayVerb::SendPart:
      if (planetA && TPlanets::ValidIndex(b) && a != b && c.args[2] >= 1 && c.args[2] <= 100)
        SendPart(field, side, told, a, b, c.args[2]);
      break;
    case TReplayVerb::SendAll:
      if (planetA && TPlanets::ValidIndex(b) && a != b) SendAll(field, a, b);
      break;
    case TReplayVerb::Buy:
      if (planetA && b >= 1 && b <= kCatalogueHigh) Buy(field, a, b);
      break;
    case TReplayVerb::Victory:
      if (informer) informer->victoryClaim = 1;
      break;
    case TReplayVerb::Freeze:
      if (informer) {
        informer->freezeWin = informer->freezeWin ? 0 : 1;
        Info(Say("FreezeWin. не учитываем условия победы на уровне {1}", OnOffText(informer->freezeWin)));
      }
      break;
    case TReplayVerb::Ship: {
      const int ship = field.flyers->LaunchAt(a, *field.planets);
      if (ship >= 0 && b == 1) (*field.flyers)[ship].side = side;
      break;
    }
    case TReplayVerb::Kill:
      if (!planetA) break;
      field.KillShipsAt(a);
      if (informer) informer->AddMessage(Say("корабли демонтированы "), kMaroon, 100);
      break;
    case TReplayVerb::Exists:
      if (planetA) (*field.planets)[a].exists = (*field.planets)[a].exists ? 0 : 1;
      break;
    case TReplayVerb::Upgrade:
      if (!planetA || b < 1 || b > kCatalogueHigh) break;
      field.upgrades->CreateUpgrade(b, -1, a);
      if (b == kPoisonKind) Info(Say("Яд развеян"));
      if (b == kBaseBossKind) Info(Say("базовый босс создан"));
      break;
    case TReplayVerb::Radius:
      if (!planetA) break;
      (*field.planets)[a].speed = static_cast<float>(b);
      Info(Say("радиус установлен"));
      break;
    case TReplayVerb::Side:
      if (!planetA) break;
      (*field.planets)[a].side = b;
      Info(Say(" сторона планеты {1}", b));
      break;
    case TReplayVerb::Planets:
      field.RegeneratePlanets(a);
      Info(Say(" создание планет {1}", a));
      break;
    case TReplayVerb::LifeFactor:
      if (!informer) break;
      informer->enemyLifeFactor = LifeFactorAfterDigit(a, informer->enemyLifeFactor);
      Info(Say(" Множитель {1}", FloatText(informer->enemyLifeFactor)));
      break;
    case TReplayVerb::PlanetMenu:
      if (a == kCmdRestartAi || a == kCmdAiOff) {
        // The controller makes a new opponent with the present settings on
        // its next judgement.
        levels.computerPlayer.reset();
        levels.computerStarted = 0;
        if (a == kCmdAiOff && informer) informer->aiLevel = 0;
      }
      if (planetMenu) {
        // The menu acts on its chosen planet: the recorded one, for this
        // command only.
        const int shown = planetMenu->selectedPlanet;
        planetMenu->selectedPlanet = b;
        planetMenu->Command(a, levels);
        planetMenu->selectedPlanet = shown;
      }
      break;
    case TReplayVerb::Move: {
      if (!planetA) break;
      TPlanet& p = (*field.planets)[a];
      p.posX += static_cast<float>(b);
      p.posY += static_cast<float>(c.args[2]);
      // The ships in its orbit move with it rather than circle the old place.
      for (TFlyer& f : field.flyers->InUse()) {
        if (!f.alive || f.planet != a) continue;
        if (f.motion != kMotionOrbit && f.motion != kMotionSink) continue;
        f.centerX += static_cast<float>(b);
        f.centerY += static_cast<float>(c.args[2]);
        f.posX += static_cast<float>(b);
        f.posY += static_cast<float>(c.args[2]);
      }
      break;
    }
    case TReplayVerb::Computer:
      levels.SetSideComputer(side, a);
      if (informer) informer->AddWarning(Say("Сторону {1} ведёт компьютер", side));
      break;
    case TReplayVerb::Human:
      levels.ReleaseSideComputer(side);
      if (informer) informer->AddInfo(Say("Игрок вернулся на сторону {1}", side));
      break;
    case TReplayVerb::Pause:
    case TReplayVerb::Continue:
    case TReplayVerb::Speed:
      break;
  }
}
