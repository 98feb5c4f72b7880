/*
 * Drives one boss ship from an upgrade that acts as a small state machine. While `stage` is 0,
 * each action tries to obtain and equip a ship; once that works, later actions run Attack and then
 * Behave, the hooks that derived bosses override. By default Attack leads through Shoot to
 * FindTarget, and Behave leads to Regenerate. The steps fetch the ship anew through BossShip, so a
 * dead ship makes them do nothing.
 */
#include "upgradesFlyBossBase.h"

#include <string>

#include "platform/runtime/MathUtil.h"
#include "platform/runtime/Random.h"
#include "sound/DSoundArray.h"
#include "upgradeRules.h"
#include "world/DViewDamage.h"
#include "world/flyers.h"
#include "world/planets.h"

namespace {
constexpr int kActionDelay = 6;
constexpr float kShotDamage = 150.0f;
constexpr float kFireRange = 20.0f;
constexpr float kSearchStart = 1000.0f;
constexpr int kCandidates = 11;
constexpr float kRegeneration = 30.0f;
constexpr TColor kShotColour = 0;
}  // namespace

TUpgradeFlyBossBase::TUpgradeFlyBossBase() {
  Setup();
  upgrade_rules::Info(Say("Boss Base Создан"));
}

// Skips the announcement, so a derived class using this constructor logs only its own message.
TUpgradeFlyBossBase::TUpgradeFlyBossBase(TQuiet) { Setup(); }

// Runs before any derived constructor body, which can then overwrite `kind` and the names.
void TUpgradeFlyBossBase::Setup() {
  kind = 71;
  delay = kActionDelay;
  stage = 0;
  target = -1;
  targetSide = upgrade_rules::PlayerSide();
  shortName = "FlyBossBase";
  caption = "Основа для боссов";
}

TFlyer* TUpgradeFlyBossBase::BossShip(TFlyers& ships) const {
  if (!HasShip()) return nullptr;
  TFlyer& s = ships[flyerIndex];
  return s.alive ? &s : nullptr;
}

void TUpgradeFlyBossBase::Act(TFlyers& ships, TPlanets& planets) {
  delay = kActionDelay;
  if (stage == 0) {
    // `stage` moves on only after success, so a failed launch is retried six ticks later. The
    // first action never attacks.
    if (FirstAction(ships, planets)) stage = 1;
    return;
  }
  // A ship that died in this tick is cleaned up with its upgrades by the
  // next event step; until then the boss leaves it alone.
  TFlyer* s = BossShip(ships);
  if (!s) return;
  Attack(ships, planets);
  if (rnd(20) == 7) {
    const int share = nint(static_cast<double>(s->life) * 100.0 / static_cast<double>(s->lifeMax));
    // `counter` keeps the last reported percentage, so an unchanged share is not logged again.
    // With 2650 life of 5300 the share is 50.
    if (share != counter) {
      counter = share;
      upgrade_rules::Info("BossBase : " + std::to_string(share) + " % ");
    }
  }
  Behave(ships, planets);
}

bool TUpgradeFlyBossBase::FirstAction(TFlyers& ships, TPlanets& planets) {
  // A slot that holds no ship (a file whose boss ship is missing) counts as
  // none: the boss launches a ship of its own rather than adopt whatever
  // takes that slot later.
  if (flyerIndex != -1 && (!HasShip() || ships[flyerIndex].event == 0)) flyerIndex = -1;
  if (flyerIndex == -1) {
    // A full store reports itself; the boss tries again at its next action.
    const int slot = ships.LaunchAt(planetIndex, planets);
    if (slot < 0) return false;
    flyerIndex = slot;
  }
  TFlyer* s = BossShip(ships);
  if (!s) return false;  // dying: goes with its ship at the next event step
  Equip(ships);
  // Searches for idle ships look for event 1, so with 7 the boss is passed over by them, including
  // the transform's merge.
  s->event = 7;
  ships.NoteInUse(flyerIndex);
  s->boss = 1;
  // The totals must follow Equip and precede the next line, which fills life up to the recomputed
  // maximum.
  s->UpdateTotals();
  s->life = s->lifeMax;
  return true;
}

void TUpgradeFlyBossBase::Restore() { stage = 0; }

std::int32_t TUpgradeFlyBossBase::GetValue(std::int32_t which) { return which == 1 ? target : 0; }

void TUpgradeFlyBossBase::SetValue(std::int32_t which, std::int32_t) {
  if (which == 1) target = -1;
}

int TUpgradeFlyBossBase::FindTarget(TFlyers& ships, TPlanets&) {
  const TFlyer* boss = BossShip(ships);
  if (!boss) return -1;
  float best = kSearchStart;
  int chosen = -1;
  int candidates = 0;
  for (const int i : ships.roster.At(planetIndex, ships)) {
    if (i == flyerIndex) continue;
    const TFlyer& e = ships[i];
    if (e.planet != planetIndex || e.event != 1 || e.side != targetSide) continue;
    const float d = upgrade_rules::ShipDistance(*boss, e);
    // A distance of exactly 20 still counts, and on a tie the earlier slot wins. Distances of 18,
    // 12 and 15 in slot order choose the second ship after two improvements.
    if (d > kFireRange || !(d < best)) continue;
    best = d;
    chosen = i;
    if (++candidates >= kCandidates) break;
  }
  return chosen;
}

void TUpgradeFlyBossBase::Shoot(TFlyers& ships, TPlanets& planets) {
  // Searched afresh for each shot, so `target` becomes -1 as soon as nobody is in range.
  target = FindTarget(ships, planets);
  if (target < 0) return;
  TFlyer& t = ships[target];
  t.life -= kShotDamage;
  if (damageMarkers) damageMarkers->AddHit(ships, planets, kShotColour, static_cast<int>(kShotDamage), flyerIndex, target);
  // A ship left with exactly 0 survives the shot: 400 life goes to 250, 100 and then -50, so the
  // third hit destroys it.
  if (t.life < 0.0f) t.Destroyed();
}

void TUpgradeFlyBossBase::Behave(TFlyers& ships, TPlanets& planets) { Regenerate(ships, planets, kRegeneration); }

void TUpgradeFlyBossBase::Attack(TFlyers& ships, TPlanets& planets) { Shoot(ships, planets); }

void TUpgradeFlyBossBase::Equip(TFlyers& ships) { EquipWith(ships, 300.0f, 5000.0f); }

void TUpgradeFlyBossBase::Regenerate(TFlyers& ships, const TPlanets& planets, float amount) {
  TFlyer* s = BossShip(ships);
  if (!s || !TPlanets::ValidIndex(planetIndex)) return;
  // The planet tested is the upgrade's own, not the one the ship is at. The sound below plays only
  // when life was really added.
  if (planets[planetIndex].attackers > 0 || !(s->lifeMax > s->life)) return;
  s->life += amount;
  if (soundList) soundList->Play("../_DSounds/regeneration.wav");
}

void TUpgradeFlyBossBase::EquipWith(TFlyers& ships, float power, float life) {
  TFlyer* s = BossShip(ships);
  if (!s) return;
  s->AddPower(power);
  s->AddLifeBase(life);
  s->SetSpeed(1.0f);
}
