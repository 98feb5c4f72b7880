// The upgrade registry under battle load: a tick over 150,000 upgrades, and
// 1,000 ships dying in one event step (their upgrades removed).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <numeric>
#include <vector>

#include "platform/runtime/Random.h"
#include "upgrades/upgradesAll.h"
#include "world/flyers.h"
#include "world/planets.h"

namespace {

// A rule that does a little work on its ship and reloads its delay, as the
// real rules do.
class TBenchUpgrade : public TUpgradeBase {
 public:
  TBenchUpgrade() { delay = 1 + serial % 10; }
  void Act(TFlyers& ships, TPlanets&) override {
    if (HasShip()) ships[flyerIndex].fuel += 1;
    delay = 1 + serial % 10;
  }
};

std::unique_ptr<TUpgradeBase> MakeBench() { return std::make_unique<TBenchUpgrade>(); }

struct TBattle {
  TPlanets planets;
  TFlyers ships{planets};
  TUpgradesAll reg;

  TBattle() {
    SetRandomSeed(7);
    for (int kind = 1; kind <= 77; ++kind) reg.SetKindCreator(kind, MakeBench);
  }

  // Every ship carries its combat rule, its planet bonus and a few more
  // ship rules; the rest are planet and level rules. Holes are punched so
  // that the upgrades spread over more slots than they fill.
  void Fill(int total) {
    for (int ship = 0; ship < kFlyerCount; ++ship) {
      reg.CreateUpgrade(1, ship, -1);
      reg.CreateUpgrade(19, ship, rnd(kPlanetCount));
      for (int extra = 0; extra < 6; ++extra) reg.CreateUpgrade(40 + rnd(12), ship, -1);
    }
    while (reg.CountMinusOne() + 1 < total + total / 4) reg.CreateUpgrade(2 + rnd(30), -1, rnd(kPlanetCount + 1) - 1);
    while (reg.CountMinusOne() + 1 > total) reg.RemoveAt(rnd(total + total / 4));
  }

  void RecreateShip(int ship) {
    reg.CreateUpgrade(1, ship, -1);
    reg.CreateUpgrade(19, ship, rnd(kPlanetCount));
    for (int extra = 0; extra < 6; ++extra) reg.CreateUpgrade(40 + rnd(12), ship, -1);
  }
};

void BM_TickWith150kUpgrades(benchmark::State& state) {
  TBattle battle;
  battle.Fill(150000);
  for (auto _ : state) battle.reg.Tick(battle.ships, battle.planets);
  state.counters["upgrades"] = battle.reg.CountMinusOne() + 1;
}
BENCHMARK(BM_TickWith150kUpgrades)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

// The field's event step removes the upgrades of every ship that died
// (event 2); here the removal is called for 1,000 ships directly.
void BM_ThousandShipsDie(benchmark::State& state) {
  TBattle battle;
  battle.Fill(150000);
  std::vector<int> dying(kFlyerCount);
  std::iota(dying.begin(), dying.end(), 0);
  for (auto _ : state) {
    state.PauseTiming();
    for (int i = 0; i < 1000; ++i) std::swap(dying[static_cast<size_t>(i)], dying[static_cast<size_t>(i + rnd(kFlyerCount - i))]);
    state.ResumeTiming();
    for (int i = 0; i < 1000; ++i) battle.reg.RemoveFlyerUpgrades(dying[static_cast<size_t>(i)]);
    state.PauseTiming();
    for (int i = 0; i < 1000; ++i) battle.RecreateShip(dying[static_cast<size_t>(i)]);
    state.ResumeTiming();
  }
}
BENCHMARK(BM_ThousandShipsDie)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

// For comparison: the same removal done as a pass over every slot per ship.
void BM_ThousandShipsDieByFullScan(benchmark::State& state) {
  TBattle battle;
  battle.Fill(150000);
  for (auto _ : state) {
    for (int ship = 0; ship < 1000; ++ship)
      for (int s = 0; s < kUpgradeSlots; ++s)
        if (const TUpgradeBase* u = battle.reg.At(s); u && u->flyerIndex == ship) battle.reg.RemoveAt(s);
    state.PauseTiming();
    for (int ship = 0; ship < 1000; ++ship) battle.RecreateShip(ship);
    state.ResumeTiming();
  }
}
BENCHMARK(BM_ThousandShipsDieByFullScan)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
