// The ship store: 10001 ship slots made once with the field.
#include "flyers.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <type_traits>

#include "planets.h"
#include "common/DConstants.h"
#include "platform/runtime/Hash.h"
#include "platform/runtime/Random.h"
#include "text/DInformer.h"

// `items` gets its full size before Attach stores the address of its first slot, so a later resize
// would leave the roster with a dangling pointer.
TFlyers::TFlyers(const TPlanets& planets) : items(kFlyerCount) {
  roster.Attach(items.data(), kFlyerCount);
  roster.MarkDirty();
  MakeSlots(planets);
}

// Every input a launch depends on has to be in this snapshot, or a renewal could copy slots made
// from other values. Without an informer its fields keep their defaults and the `informer` flag
// tells the two cases apart.
TFlyers::TRenewalStart TFlyers::RenewalStart(const TPlanets& planets) {
  TRenewalStart start;
  start.random = BattleRandomState();
  static_assert(TPlanetRoster::kPlanets == kPlanetCount);
  for (int i = 0; i < kPlanetCount; ++i) {
    const TPlanet& p = planets[i];
    start.planets[static_cast<std::size_t>(i)] = {p.side, p.shipLife, p.posX, p.posY};
  }
  if (informer) {
    start.informer = true;
    start.playerSide = informer->playerSide;
    start.otherPlayerSides = informer->otherPlayerSides;
    start.fuelBonus = informer->fuelBonus;
    start.enemyLifeFactor = informer->enemyLifeFactor;
    start.bonusModernWeapon = informer->bonusModernWeapon;
    start.bonusFastShoot = informer->bonusFastShoot;
  }
  return start;
}

void TFlyers::Renew(const TPlanets& planets) { RenewSlots(planets, false); }

void TFlyers::RenewCleared(const TPlanets& planets) { RenewSlots(planets, true); }

void TFlyers::RenewSlots(const TPlanets& planets, bool cleared) {
  // While the lists are dirty, Joined returns at once, so the launches of a renewal insert
  // nothing; the next read rebuilds them from the renewed slots.
  roster.MarkDirty();
  // Taken before MakeSlots, whose launches advance the generator.
  const TRenewalStart start = RenewalStart(planets);
  if (kept_ && kept_->start == start) {
    const bool toCleared = cleared && kept_->hasCleared;
    const THeld want = toCleared ? THeld::kCleared : THeld::kPlain;
    const TFlyer* const from = toCleared ? kept_->cleared.data() : kept_->slots.data();
    // The slots no battle has touched since the last renewal hold already
    // what this one copies.
    const int count = held_ == want ? roster.TouchedEnd() : kFlyerCount;
    // If the last battle reached slot 299 at most, TouchedEnd is 300 and only 300 slots are
    // copied; when the store holds the other kind of slots, all 10001 are.
    CopySlots(items.data(), from, count);
#ifndef NDEBUG
    // A bytewise comparison works here, padding included, because the slots were filled by memcpy
    // from the same array.
    if (std::memcmp(static_cast<const void*>(items.data() + count), from + count,
                    sizeof(TFlyer) * static_cast<std::size_t>(kFlyerCount - count)) != 0) {
      std::fprintf(stderr, "ship slot above %d written since the last renewal\n", count);
      std::abort();
    }
#endif
    held_ = want;
    roster.SetTouchedEnd(0);
    if (cleared && !toCleared) KeepCleared();
    // Later draws then continue as if the launches had been made again.
    SetBattleRandomState(kept_->after);
    freeHint_ = 0;
    roster.SetInUseEnd(0);
    return;
  }
  MakeSlots(planets);
  if (!kept_) {
    kept_ = std::make_unique<TKeptRenewal>();
    kept_->slots.resize(kFlyerCount);
  }
  kept_->start = start;
  kept_->hasCleared = false;
  CopySlots(kept_->slots.data(), items.data(), kFlyerCount);
  held_ = THeld::kPlain;
  // The launches in MakeSlots reported their slots and raised this mark, so it is reset only after
  // them.
  roster.SetTouchedEnd(0);
  kept_->after = BattleRandomState();
  // The cleared slots are kept only once a start comes again, so that
  // renewals from ever new starts copy no more than they did.
  if (cleared) ClearAll();
}

// ClearAll leaves `held_` at kNone here, since `hasCleared` is still false; the lines after the
// copy set the final state.
void TFlyers::KeepCleared() {
  ClearAll();
  kept_->cleared.resize(kFlyerCount);
  CopySlots(kept_->cleared.data(), items.data(), kFlyerCount);
  kept_->hasCleared = true;
  held_ = THeld::kCleared;
  roster.SetTouchedEnd(0);
}

void TFlyers::CopySlots(TFlyer* to, const TFlyer* from, int count) {
  static_assert(std::is_trivially_copyable_v<TFlyer>);
  std::memcpy(static_cast<void*>(to), from, sizeof(TFlyer) * static_cast<std::size_t>(count));
}

void TFlyers::MakeSlots(const TPlanets& planets) {
  // Every slot starts with plausible values of some planet, then is freed.
  const TFlyer fresh;
  TFlyer* const slots = items.data();
  for (int i = 0; i < kFlyerCount; ++i) {
    TFlyer& f = slots[i];
    f = fresh;
    // The assignment above reset the pointer to null, so it is set again before Launch reports to
    // it.
    f.roster = &roster;
    f.Launch(rnd(kPlanetCount), i, planets);
    f.alive = 0;
    f.event = 0;
  }
  freeHint_ = 0;
  roster.SetInUseEnd(0);
}

// Writes through `items` directly, so the pass does not raise the in-use bound. It draws no random
// numbers, and fields such as `planet` keep their values.
void TFlyers::ClearAll() {
  TFlyer* const slots = items.data();
  for (int i = 0; i < kFlyerCount; ++i) {
    TFlyer& f = slots[i];
    f.alive = 0;
    f.event = 0;
    f.life = 0.0f;
    f.centerX = 0.0f;
    f.centerY = 0.0f;
  }
  freeHint_ = 0;
  roster.SetInUseEnd(0);
  // Cleared renewed slots are the kept cleared ones; cleared slots stay so.
  if (held_ == THeld::kPlain) held_ = kept_ && kept_->hasCleared ? THeld::kCleared : THeld::kNone;
}

bool TFlyers::InUseEndHolds() const {
  for (int i = InUseEnd(); i < kFlyerCount; ++i)
    if (items[static_cast<std::size_t>(i)].alive || items[static_cast<std::size_t>(i)].event != 0) return false;
  return true;
}

// An invalid planet returns -1 without a warning. With the hint at 5 and slots 5 and 6 taken, the
// ship goes to slot 7 and the hint becomes 8.
int TFlyers::LaunchAt(int planet, const TPlanets& planets) {
  if (!TPlanets::ValidIndex(planet)) return -1;
  for (int i = freeHint_; i < kFlyerCount; ++i) {
    TFlyer& f = (*this)[i];
    // A pending event, not `alive`, marks a slot as taken.
    if (f.event != 0) continue;
    f.Launch(planet, i, planets);
    freeHint_ = i + 1;
    return i;
  }
  // Further calls skip the search and warn again until NoteFree or ResetFreeHint lowers the hint.
  freeHint_ = kFlyerCount;
  if (informer) informer->AddWarning(Say("предел количества кораблей достигнут"));
  return -1;
}

// An empty store gives -1.
int TFlyers::CountMinusOne() const {
  int used = 0;
  for (const TFlyer& f : InUse())
    if (f.event != 0) ++used;
  return used - 1;
}

void TFlyers::WriteAll() const {
  TDFileRec rec;
  for (const TFlyer& f : InUse()) {
    if (f.event == 0) continue;
    // The one record is reused, so it is cleared to keep the previous ship's values out.
    rec.Clear();
    f.WriteTo(rec);
    WriteFileRec(rec);
  }
}

// Slots without an event add nothing, so the result does not depend on how high the in-use bound
// stands. The order of the fields is part of the hash.
void TFlyers::Hash(TFnv64& h) const {
  for (const TFlyer& f : InUse()) {
    if (f.event == 0) continue;
    h.AddInt(f.slot);
    h.AddInt(f.event);
    h.AddInt(f.motion);
    h.AddInt(f.alive);
    h.AddInt(f.side);
    h.AddInt(f.planet);
    h.AddInt(f.targetPlanet);
    h.AddInt(f.fuel);
    h.AddInt(f.kills);
    // Not `rank`: the drawing caches the sprite's row there, so it depends
    // on which frames were drawn.
    h.AddInt(f.boss);
    for (const float v : {f.posX, f.posY, f.angle, f.life, f.lifeMax, f.powerTotal, f.shieldTotal, f.speedTotal,
                          f.orbitRadius, f.centerX, f.centerY, f.targetX, f.targetY})
      h.AddFloat(v);
  }
}
