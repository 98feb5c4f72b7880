#pragma once
// The upgrade registry: owns every upgrade of the running battle in 201451
// slots, creates upgrades by kind, runs them once per tick and serves the
// requests they raise.
//
// Lookups must answer with the lowest matching slot and the tick must visit
// slots in increasing order, yet a battle holds tens of thousands of
// upgrades spread over 201451 slots. The registry therefore keeps a bit set
// of the occupied slots (the tick and the free-slot search walk it) and
// three indexes of slot numbers: by ship, by kind and by (kind, planet).
// Each index list is unordered and a lookup scans it for the lowest slot,
// so adding and removing cost O(1) and a lookup costs the number of
// upgrades concerned. An index entry is keyed by the kind, ship and planet
// the upgrade had when it was last indexed; lookups always check the live
// fields. The tick re-indexes every upgrade it visits; code that changes
// `kind`, `flyerIndex` or `planetIndex` of an upgrade outside that upgrade's
// own Act calls Reindex.
#include <bit>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/i18n/Language.h"
#include "platform/i18n/Words.h"
#include "upgradeBase.h"

constexpr int kUpgradeSlots = 201451;

using TUpgradeMaker = std::function<std::unique_ptr<TUpgradeBase>()>;

struct TDFileRec;
class TFnv64;
class TFlyers;
class TPlanets;

class TUpgradesAll {
 public:
  TUpgradesAll();
  ~TUpgradesAll();
  TUpgradesAll(const TUpgradesAll&) = delete;
  TUpgradesAll& operator=(const TUpgradesAll&) = delete;

  // Creation and lookup; slots are -1 when none.
  int CreateUpgrade(int kind, int flyerIndex, int planetIndex);
  int FindOrCreateForFlyer(int kind, int flyerIndex, int planetIndex);
  int FindOrCreateForPlanet(int kind, int flyerIndex, int planetIndex);
  int AddAssault(int flyerIndex);
  int FindKind(int kind) const;
  int FindKindOfFlyer(int kind, int flyerIndex) const;
  int FindKindOfPlanet(int kind, int planetIndex) const;
  int FindCondition(int kind, int planetIndex, int param) const;
  bool FlyerHasBoss(int flyerIndex) const;
  int CountMinusOne() const;
  TUpgradeBase* At(int slot) const;

  // Removal.
  void RemoveAt(int slot);
  void RemoveFlyerUpgrades(int flyerIndex);
  void RemoveKind(int kind);
  void FinishKindOfFlyer(int kind, int flyerIndex, TFlyers& ships, TPlanets& planets);
  void Clear();

  // Running.
  void Tick(TFlyers& ships, TPlanets& planets);
  void CreateStartUpgrades(TFlyers& ships, TPlanets& planets);
  // The ten kinds offered for a planet (-1 for an empty position). A kind
  // the planet already holds is left out (bought once a planet), unless
  // `leaveOutHeld` is off: what the arc would offer a planet holding none.
  std::vector<int> MenuOffer(int planetIndex, int side, bool leaveOutHeld = true) const;

  // Request services (the tick calls them for the request codes).
  void ServeRequest(int slot, TFlyers& ships, TPlanets& planets);
  void CreditKill(int victim, TFlyers& ships);
  void GrantToOneShip(int slot, int kind, TFlyers& ships, const TPlanets& planets);
  void DestroyPlanetWorks(int planetIndex);
  void CleanPlanet(int planetIndex);
  void Teleport(int planetIndex, TFlyers& ships, const TPlanets& planets);

  // Files: the caller opens and closes the record file.
  void SaveAll() const;
  // Adds the slot and saved fields of every upgrade to a replay's hash of
  // the battle.
  void Hash(TFnv64& h) const;
  void LoadAll();
  // One upgrade record: creates its upgrade and loads it; returns the slot
  // or -1 when the record was skipped. A record naming a ship outside
  // -1..10000 or a planet outside -1..50 gives a detached upgrade
  // (flyerIndex and planetIndex -1) that keeps its constructor values, and
  // " !" is appended to debugText.
  int LoadRecord(const TDFileRec& rec);

  // Brings the indexes of one slot in line with its upgrade's kind, ship
  // and planet after they were changed from outside.
  void Reindex(int slot);
  // Makes this registry build `kind` with `creator` instead of the factory
  // (nullptr restores the factory). Lets rules be exercised before their
  // class is built, and lets tools stub a kind out.
  void SetKindCreator(int kind, TUpgradeMaker creator);

 private:
  // Kinds 0..kKindHigh have buckets of their own; every other kind shares
  // the last one. The same holds for ships (0..10000) and planets (-1..50).
  static constexpr int kKindHigh = 100;
  static constexpr int kKindBuckets = kKindHigh + 2;
  static constexpr int kFlyerBuckets = 10001 + 1;
  static constexpr int kPlanetBuckets = 52 + 1;

  struct TSlotKeys {
    int kindBucket = 0;
    int flyerBucket = 0;
    int kindPlanetBucket = 0;
    int posKind = -1;
    int posFlyer = -1;
    int posKindPlanet = -1;
    std::int32_t kind = 0;
    std::int32_t flyerIndex = 0;
    std::int32_t planetIndex = 0;
    std::uint32_t generation = 0;  // bumped whenever the slot is filled
  };

  // Occupied slots as a two-level bit set.
  class TSlotBits {
   public:
    explicit TSlotBits(int size);
    void Set(int i);
    void Reset(int i);
    bool Test(int i) const;
    // The lowest set slot at or above `from`; -1 when none. The tick asks
    // for every upgrade it visits, so the common case (another upgrade in
    // the same word) is answered here.
    int NextSet(int from) const {
      const auto at = static_cast<unsigned>(from);
      if (at < static_cast<unsigned>(size_)) {
        const std::uint64_t here = words_[at / 64] & (~std::uint64_t{0} << (at % 64));
        if (here) return static_cast<int>((at & ~63u) + static_cast<unsigned>(std::countr_zero(here)));
      }
      return NextSetInLaterWords(from);
    }
    int FirstClear() const;       // -1 when every slot is set
    void ClearAll();

   private:
    int size_;
    std::vector<std::uint64_t> words_;
    std::vector<std::uint64_t> nonEmpty_;  // bit w: words_[w] has a set bit
    std::vector<std::uint64_t> notFull_;   // bit w: words_[w] has a clear bit
    std::uint64_t WordMask(int w) const;
    void Refresh(int w);
    int NextSetInLaterWords(int from) const;
  };

  static int KindBucket(int kind);
  static int FlyerBucket(int flyerIndex);
  static int PlanetBucket(int planetIndex);
  static void EraseFrom(std::vector<int>& list, int pos, std::vector<TSlotKeys>& keys, int TSlotKeys::*posField);

  void Index(int slot);
  void Unindex(int slot);
  // Whether the slot's index entries are keyed by the upgrade's present
  // kind, ship and planet.
  static bool IndexedAsIs(const TUpgradeBase& u, const TSlotKeys& k) {
    return u.kind == k.kind && u.flyerIndex == k.flyerIndex && u.planetIndex == k.planetIndex;
  }
  bool Holds(int slot, std::uint32_t generation) const;
  // The rest of the tick's visit of slot `s` once its delay has run out or
  // it has a request or has finished: Act, the request, Finish.
  void RunDue(int s, TUpgradeBase& u, TFlyers& ships, TPlanets& planets);
  std::unique_ptr<TUpgradeBase> Build(int kind) const;
  template <class Pred>
  int Lowest(const std::vector<int>& list, Pred pred) const;

  // The tick fetches the upgrade this many slots ahead of the one it runs
  // (the upgrades live apart on the heap); `slots_` has as many empty
  // entries past the last slot, so that the fetch needs no bound.
  static constexpr int kFetchAhead = 8;
  std::vector<std::unique_ptr<TUpgradeBase>> slots_;
  std::vector<TSlotKeys> keys_;
  TSlotBits occupied_;
  int count_ = 0;
  std::vector<std::vector<int>> byKind_;
  std::vector<std::vector<int>> byFlyer_;
  std::vector<std::vector<int>> byKindPlanet_;
  std::vector<TUpgradeMaker> creators_;  // per kind 0..kKindHigh; empty = factory
  // The error for a kind that is not made, formatted once for a run of
  // records naming the same kind at the same free slot (a hostile file
  // repeats its records thousands of times); made again when the slot, the
  // kind or the language in force differs from the last one's.
  struct TNotMadeError {
    int slot = -1;
    int kind = 0;
    TLanguage language{};
    TWords words;
  };
  TNotMadeError notMade_;
  const TWords& NotMadeError(int slot, int kind);
};
