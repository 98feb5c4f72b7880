#pragma once
// The upgrade registry: owns every upgrade of the running battle in 201451
// slots, creates upgrades by kind, runs them once per tick and serves the
// requests they raise.
#include <cstdint>
#include <memory>
#include <vector>

#include "upgradeBase.h"

constexpr int kUpgradeSlots = 201451;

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
  // The ten kinds offered for a planet (-1 for an empty position).
  std::vector<int> MenuOffer(int planetIndex, int side) const;

  // Files.
  void SaveAll() const;
  void LoadAll();
};
