// The battle world: the movement pass, the event step that turns what
// happened to each ship into upgrade changes and planet counts, and the
// planet bookkeeping around them.
#include "field.h"

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <limits>
#include <system_error>
#include <utility>
#include <vector>

#include "common/DConstants.h"
#include "platform/runtime/Hash.h"
#include "platform/runtime/MathUtil.h"
#include "text/DInformer.h"
#include "upgrades/upgradeCatalogue.h"
#include "upgrades/upgradesAll.h"

namespace {
// Upgrade kinds the event step creates.
constexpr int kKindAssault = 1;
constexpr int kKindPlanetBonus = 19;
constexpr int kKindLastBomb = 50;
constexpr int kKindSmartBomb = 51;
}  // namespace

std::uint64_t TField::StateHash() const {
  TFnv64 h;
  planets->Hash(h);
  flyers->Hash(h);
  upgrades->Hash(h);
  return h.Value();
}

namespace {
// The registry's slot arrays take some ten megabytes and the ship store two
// and a half, which a new battle would allocate and clear again. A field
// that ends hands both to the next one: an emptied registry behaves as a
// new one, and a renewed store is made as a new one is.
std::unique_ptr<TUpgradesAll>& SpareRegistry() {
  static std::unique_ptr<TUpgradesAll> spare;
  return spare;
}
std::unique_ptr<TFlyers>& SpareFlyers() {
  static std::unique_ptr<TFlyers> spare;
  return spare;
}
}  // namespace

TField::TField(int playerSide_, TFieldShips ships) : playerSide(playerSide_) {
  if (informer) informer->ResetAll();
  planets = std::make_unique<TPlanets>();
  const bool cleared = ships == TFieldShips::kCleared;
  if (SpareFlyers()) {
    flyers = std::move(SpareFlyers());
    if (cleared)
      flyers->RenewCleared(*planets);
    else
      flyers->Renew(*planets);
  } else {
    flyers = std::make_unique<TFlyers>(*planets);
    if (cleared) flyers->ClearAll();
  }
  upgrades = SpareRegistry() ? std::move(SpareRegistry()) : std::make_unique<TUpgradesAll>();
}

TField::~TField() {
  if (informer) informer->Clear();
  // The upgrades go first, as before: they are freed while the ships and
  // planets they name still exist.
  // Emptied, and every kind back with the factory (a test may have given
  // this battle's registry a creator of its own): it is then as a new one.
  if (upgrades) {
    upgrades->Clear();
    for (int kind = 0; kind <= kCatalogueHigh; ++kind) upgrades->SetKindCreator(kind, nullptr);
    if (!SpareRegistry()) SpareRegistry() = std::move(upgrades);
  }
  upgrades.reset();
  if (flyers && !SpareFlyers()) SpareFlyers() = std::move(flyers);
  flyers.reset();
  planets.reset();
}

void TField::MoveShips() {
  // A free slot is passed over here: a build that does not inline Step
  // (the instrumented fuzz build) then makes no call for it.
  for (TFlyer& f : flyers->InUse())
    if (f.alive) f.Step();
}

void TField::ProcessEvents() {
  TFlyers& ships = *flyers;
  TFlyer* const slots = ships.InUse().data();
#ifndef NDEBUG
  // A slot put in use without raising the bound would be passed over here.
  if (!ships.InUseEndHolds()) {
    std::fprintf(stderr, "ship slot in use above the bound %d\n", ships.InUseEnd());
    std::abort();
  }
#endif
  int lowestFree = -1;
  // Up to the store's bound on its slots in use, read again after each
  // event handled: an upgrade made here may put a higher slot in use.
  int inUseEnd = ships.InUseEnd();
  for (int i = 0; i < inUseEnd; ++i) {
    TFlyer& f = slots[i];
    // Most slots hold no ship, or a ship with nothing pending (idle or in
    // flight).
    if (f.event == 0) {
      if (lowestFree < 0) lowestFree = i;
      continue;
    }
    if (f.event == 1 || f.event == 4) continue;
    switch (f.event) {
      case 2:  // died: clean up and free the slot
        upgrades->RemoveFlyerUpgrades(i);
        f.attackers.Clear();
        f.event = 0;
        AdjustPlanetCount(i, false);
        break;
      case 3:  // just launched
        if (upgrades->FlyerHasBoss(i)) {
          f.boss = 1;
        } else {
          upgrades->AddAssault(i);
          if (f.planet >= 0) AdjustPlanetCount(i, true);
        }
        f.event = 7;
        CountBuilt(i, true);
        break;
      case 5:  // leaves its planet
        f.event = 4;
        AdjustPlanetCount(i, false);
        break;
      case 6:  // arrived
        f.event = 7;
        AdjustPlanetCount(i, true);
        break;
      case 7:  // takes its planet's bonus afresh
        if (upgrades->CreateUpgrade(kKindPlanetBonus, i, f.planet) < 0 && informer)
          informer->AddWarning("ERROR field planetupgrade");
        f.event = 1;
        f.UpdateTotals();
        break;
      case 8:  // its side has just taken the planet: attacker turns defender
        if (TPlanets::ValidIndex(f.planet)) (*planets)[f.planet].attackers -= 1;
        AdjustPlanetCount(i, true);
        f.event = 7;
        break;
      case 11:  // a merged ship of a player gets another gun
        if (informer && informer->IsPlayerSide(f.side)) upgrades->CreateUpgrade(kKindAssault, i, -1);
        f.event = 1;
        break;
      case -2:  // told to explode; the bomb ends the ship
        upgrades->RemoveFlyerUpgrades(i);
        upgrades->CreateUpgrade(kKindSmartBomb, i, -1);
        break;
      case -1:  // exploding death under the player's bomb technology
        upgrades->RemoveFlyerUpgrades(i);
        if (informer && informer->bonusSmartBomb)
          upgrades->CreateUpgrade(kKindSmartBomb, i, -1);
        else if (informer && informer->bonusLastBomb)
          upgrades->CreateUpgrade(kKindLastBomb, i, -1);
        else
          f.event = 2;
        f.attackers.Clear();
        break;
      default:
        break;
    }
    if (lowestFree < 0 && f.event == 0) lowestFree = i;
    inUseEnd = ships.InUseEnd();
  }
  // Nothing in the pass fills a slot below one it has already seen free;
  // the slot at the bound is free when none below it is.
  ships.ResetFreeHint(lowestFree < 0 ? ships.InUseEnd() : lowestFree);
  RecountPlanets();
}

void TField::RecountPlanets() {
  TPlanets& list = *planets;
  // Counted with the planets' sides copied beside the counts, then stored.
  std::array<int, kPlanetCount> side{}, defenders{}, attackers{};
  for (int p = 0; p < kPlanetCount; ++p) side[static_cast<std::size_t>(p)] = list[p].side;
  for (const TFlyer& f : std::as_const(*flyers).InUse()) {
    if (!f.alive || !(f.life > 0.0f) || !TPlanets::ValidIndex(f.planet)) continue;
    const auto p = static_cast<std::size_t>(f.planet);
    if (f.side == side[p])
      defenders[p] += 1;
    else
      attackers[p] += 1;
  }
  for (int p = 0; p < kPlanetCount; ++p) {
    list[p].defenders = defenders[static_cast<std::size_t>(p)];
    list[p].attackers = attackers[static_cast<std::size_t>(p)];
  }
}

void TField::AdjustPlanetCount(int ship, bool arriving) {
  if (!TFlyers::ValidIndex(ship)) return;
  const TFlyer& f = (*flyers)[ship];
  if (!TPlanets::ValidIndex(f.planet)) return;
  TPlanet& p = (*planets)[f.planet];
  const int delta = arriving ? 1 : -1;
  if (f.side == p.side)
    p.defenders += delta;
  else
    p.attackers += delta;
}

void TField::CountBuilt(int ship, bool built) {
  if (!built || !informer || !TFlyers::ValidIndex(ship)) return;
  informer->NoteSideShip((*flyers)[ship].side, true);
  if ((*flyers)[ship].side == playerSide)
    informer->playerShipsBuilt += 1;
  else
    informer->enemyShipsBuilt += 1;
}

int TField::CountPayable(int planet) const {
  if (!TPlanets::ValidIndex(planet)) return 0;
  const int owner = (*planets)[planet].side;
  int n = 0;
  for (const TFlyer& f : std::as_const(*flyers).InUse())
    if (f.alive && f.planet == planet && f.side == owner && f.motion != kMotionSink) ++n;
  return n;
}

void TField::SpendShips(int planet, int count) {
  if (!TPlanets::ValidIndex(planet)) return;
  if (count <= 0) return;
  const int owner = (*planets)[planet].side;
  TFlyers& ships = *flyers;
  // The owner's alive ships at the planet, in slot order, found once:
  // paying sinks ships but changes none of what makes a ship one of these.
  // (The list holds nothing between calls; it is kept, one per thread, only
  // so that paying allocates nothing.)
  thread_local std::vector<int> payers = [] {
    std::vector<int> list;
    list.reserve(kFlyerCount);
    return list;
  }();
  payers.clear();
  for (int i = 0; i < ships.InUseEnd(); ++i) {
    const TFlyer& f = ships[i];
    if (f.alive && f.planet == planet && f.side == owner) payers.push_back(i);
  }
  for (int pass = 0; pass < count; ++pass) {
    // The weakest qualifying ship; on a tie with the rounded life of the
    // previous pick the later slot wins. The first candidate is always
    // taken, so ships of any life can pay.
    int chosen = -1;
    double best = std::numeric_limits<double>::infinity();
    for (const int i : payers) {
      const TFlyer& f = ships[i];
      if (best >= f.life && f.motion != kMotionSink) {
        chosen = i;
        best = nint(f.life);
      }
    }
    if (chosen < 0) break;  // nothing changed, so no later pass finds one
    TFlyer& f = ships[chosen];
    f.motion = kMotionSink;
    f.event = 12;
    f.attackers.Clear();
  }
}

void TField::KillShipsAt(int planet) {
  for (TFlyer& f : flyers->InUse())
    if (f.alive && f.planet == planet) f.Kill();
}

void TField::RegeneratePlanets(int count) {
  if (informer) informer->AddInfo(Say(" запуск создания планет "));
  planets->Regenerate(count);
  flyers->ClearAll();
}

void TField::DumpField(const std::string& path) {
  // The debug file lives in the save folder, which may not exist yet.
  const std::filesystem::path folder = std::filesystem::path(path).parent_path();
  if (!folder.empty()) {
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);  // a failure shows up when the file is opened
  }
  OpenRecFileWrite(path);
  planets->WriteAll();
  flyers->WriteAll();
  upgrades->SaveAll();
  CloseRecFile();
}

void TField::RestoreFieldUpgrades(const std::string& path) {
  // Every record of the dump is offered to the registry; the planet and
  // ship records name no upgrade kind and are skipped by it.
  OpenRecFileRead(path);
  upgrades->LoadAll();
  CloseRecFile();
}
