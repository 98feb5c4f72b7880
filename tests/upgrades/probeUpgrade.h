#pragma once
// A test-only upgrade: counts its calls, logs the order of its Act calls and
// runs whatever the test hooks into Act and Finish.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "text/DInformer.h"
#include "upgrades/upgradeBase.h"
#include "upgrades/upgradesAll.h"

class TProbeUpgrade : public TUpgradeBase {
 public:
  using THook = std::function<void(TProbeUpgrade&)>;

  explicit TProbeUpgrade(std::vector<const TUpgradeBase*>* log = nullptr) : actLog(log) {
    delay = 1;
    stage = 0;
    shortName = "Probe";
    caption = "Проба";
  }

  void Act(TFlyers&, TPlanets&) override {
    ++acts;
    if (actLog) actLog->push_back(this);
    if (onAct) onAct(*this);
  }
  void Finish(TFlyers&, TPlanets&) override {
    ++finishes;
    if (onFinish) onFinish(*this);
  }
  void Restore() override {
    ++restores;
    stage = 0;
  }

  std::vector<const TUpgradeBase*>* actLog;
  THook onAct;
  THook onFinish;
  int acts = 0;
  int finishes = 0;
  int restores = 0;
};

// Makes `reg` build a probe for each kind; `hooks` may hold an Act hook per
// kind, copied into every probe of that kind when it is built.
struct TProbeKinds {
  std::vector<const TUpgradeBase*> actLog;
  std::vector<std::pair<int, TProbeUpgrade::THook>> actHooks;

  void Use(TUpgradesAll& reg, std::initializer_list<int> kinds) {
    for (const int kind : kinds)
      reg.SetKindCreator(kind, [this, kind]() -> std::unique_ptr<TUpgradeBase> {
        auto p = std::make_unique<TProbeUpgrade>(&actLog);
        for (const auto& [k, hook] : actHooks)
          if (k == kind) p->onAct = hook;
        return p;
      });
  }
};

inline TProbeUpgrade* Probe(const TUpgradesAll& reg, int slot) { return dynamic_cast<TProbeUpgrade*>(reg.At(slot)); }

// The newest message of the information panel.
inline std::string LastMessage() { return informer->messages[0].text; }
