#pragma once
// The fixed store of all 10001 ship slots of a field, allocated once.
#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "flyer.h"
#include "planetRoster.h"
#include "platform/runtime/Random.h"

constexpr int kFlyerCount = 10001;
constexpr int kFlyerHigh = kFlyerCount - 1;

class TPlanets;
class TFnv64;

class TFlyers {
 public:
  explicit TFlyers(const TPlanets& planets);
  // Makes every slot as a new store makes it, in place: a field that ends
  // hands its store to the next one, so that a battle start does not take
  // and clear the slots' memory again. The slots a renewal makes depend
  // only on the battle generator's state and the planets' and informer's
  // values a launch reads: a renewal from the same ones as the last copies
  // the slots that one made and leaves the generator where it left it.
  void Renew(const TPlanets& planets);
  // Renew followed by ClearAll, as a loaded battle starts its store: the
  // cleared slots of the last renewal are kept as well, so that a renewal
  // from the same start copies them and makes no pass over the slots.
  void RenewCleared(const TPlanets& planets);
  // The ships point at the store's roster, so the store stays where it is.
  TFlyers(const TFlyers&) = delete;
  TFlyers& operator=(const TFlyers&) = delete;

  std::vector<TFlyer> items;  // kFlyerCount slots, never resized
  // The ship slots around each planet, for the per-planet rules.
  TPlanetRoster roster;

  // A slot handed out for writing may be put in use by whoever holds it, so
  // it counts as in use for the bound below (InUseEnd); the const access
  // and InUse() do not raise it.
  TFlyer& operator[](int i) {
    NoteInUse(i);
    return items[static_cast<std::size_t>(i)];
  }
  const TFlyer& operator[](int i) const { return items[static_cast<std::size_t>(i)]; }
  // Every slot in order, as plain pointers: the passes over all 10001 slots
  // then cost no call per slot where the build does not inline (the
  // instrumented fuzz build). Handing out every slot for writing lifts the
  // bound to the whole store.
  TFlyer* begin() {
    NoteInUse(kFlyerHigh);
    return items.data();
  }
  TFlyer* end() {
    NoteInUse(kFlyerHigh);
    return items.data() + kFlyerCount;
  }
  const TFlyer* begin() const { return items.data(); }
  const TFlyer* end() const { return items.data() + kFlyerCount; }
  static bool ValidIndex(int i) { return i >= 0 && i < kFlyerCount; }

  // One past the highest slot that may be in use (alive, or with an event
  // pending): every slot from here up is free, so the passes that only act
  // on ships in use stop here. Raised by whatever puts a slot in use (Launch,
  // Kill, PlaceAt, ReadFrom report their ship; a slot taken for writing
  // through operator[], begin() or end() counts as in use; code that writes
  // a free slot's `event` or `alive` through `items` calls NoteInUse);
  // lowered only when every slot is freed (ClearAll, the renewals). A battle
  // of a few hundred ships thus walks a few hundred slots, not 10001.
  int InUseEnd() const { return roster.InUseEnd(); }
  void NoteInUse(int slot) { roster.InUse(slot); }
  // The slots below InUseEnd, as plain pointers (see begin()).
  std::span<TFlyer> InUse() { return {items.data(), static_cast<std::size_t>(InUseEnd())}; }
  std::span<const TFlyer> InUse() const { return {items.data(), static_cast<std::size_t>(InUseEnd())}; }
  // Whether every slot from InUseEnd up is indeed free (for checks).
  bool InUseEndHolds() const;

  void ClearAll();
  // New ship at `planet` in the lowest free slot; -1 when planet < 0 or the
  // store is full (with the warning).
  int LaunchAt(int planet, const TPlanets& planets);
  int CountMinusOne() const;
  void WriteAll() const;
  // Adds the slot and state of every ship in use to a replay's hash of the
  // battle.
  void Hash(TFnv64& h) const;

  // LaunchAt starts its search at a hint below which every slot is in use.
  // Filling slots keeps that true; whoever frees a slot (event 0) outside
  // the field's event step and ClearAll must report it here.
  void NoteFree(int slot) {
    if (slot >= 0 && slot < freeHint_) freeHint_ = slot;
  }
  // Sets the hint to a slot known to have no free slot below it (the event
  // step finds the lowest free slot on its pass).
  void ResetFreeHint(int lowestFree) { freeHint_ = lowestFree < 0 ? 0 : lowestFree; }

 private:
  int freeHint_ = 0;
  // Every slot launched at a random planet and freed.
  void MakeSlots(const TPlanets& planets);
  // What a renewal starts from: the generator's state and what a launch
  // reads of the planets and the informer.
  struct TRenewalStart {
    TRandomState random;
    struct TPlanetPart {
      int side = 0;
      float shipLife = 0, posX = 0, posY = 0;
      bool operator==(const TPlanetPart&) const = default;
    };
    std::array<TPlanetPart, TPlanetRoster::kPlanets> planets{};
    bool informer = false;
    int playerSide = 0, fuelBonus = 0;
    std::uint32_t otherPlayerSides = 0;
    float enemyLifeFactor = 0;
    int bonusModernWeapon = 0, bonusFastShoot = 0;
    bool operator==(const TRenewalStart&) const = default;
  };
  static TRenewalStart RenewalStart(const TPlanets& planets);
  // The last renewal: where it started, the slots it made and the state it
  // left the generator in.
  struct TKeptRenewal {
    TRenewalStart start;
    std::vector<TFlyer> slots;
    TRandomState after;
    // The slots once ClearAll has run over them, made at the first cleared
    // renewal that finds `start` again and forgotten when `start` changes.
    std::vector<TFlyer> cleared;
    bool hasCleared = false;
  };
  // Renews the store, cleared or not.
  void RenewSlots(const TPlanets& planets, bool cleared);
  // Clears the slots just renewed and keeps them as the kept renewal's
  // cleared ones.
  void KeepCleared();
  // Copies the first `count` slots of `from` over those of `to` (both
  // kFlyerCount long) as one block: an instrumented build copies a vector
  // through a slow overlap-safe move.
  static void CopySlots(TFlyer* to, const TFlyer* from, int count);
  // Which of the kept renewal's slot arrays the slots from the roster's
  // TouchedEnd up are equal to, so that a renewal from the same start copies
  // only the slots below it: set at each renewal, and turned from the plain
  // slots into the cleared ones by ClearAll.
  enum class THeld { kNone, kPlain, kCleared };
  THeld held_ = THeld::kNone;
  std::unique_ptr<TKeptRenewal> kept_;
};
