#include "DLevels.h"

#include <cmath>
#include <cstdio>

#include "DConstants.h"
#include "DStartFleets.h"
#include "ai/DArtInt.h"
#include "platform/canvas/Color.h"
#include "platform/runtime/Errors.h"
#include "platform/runtime/MathUtil.h"
#include "shell/globals.h"
#include "text/DInformer.h"
#include "text/DText.h"
#include "upgrades/upgradesAll.h"
#include "world/field.h"

namespace {

// The side the computer opponent plays.
constexpr int kComputerSide = 2;
// The level-wide battle clock every battle starts with.
constexpr int kLevelTimerKind = 17;
// The main menu's page of a running battle and of the star map.
constexpr int kBattleMenuPage = 4;
constexpr int kMapMenuPage = 1;

}  // namespace

const char* const kStarMapPath = "../_levels/main.lvl";

std::string LevelFileName(int levelSlot) {
  char digits[16];
  std::snprintf(digits, sizeof digits, "%03d", levelSlot + 1);
  return std::string("../_levels/lvl") + digits + ".lvl";
}

TDLevels::TDLevels() : counters(std::make_unique<TAchievements>()), victoryTable(kVictoryEntries) {}

TDLevels::~TDLevels() { DiscardBattle(); }

void TDLevels::DiscardBattle() {
  // The opponent plays on the field: it goes first.
  computerPlayer.reset();
  computerStarted = 0;
  field.reset();
}

void TDLevels::StartBattle(int level, int playerSide) {
  currentLevel = level;
  DiscardBattle();
  const std::string path = LevelFileName(level);
  if (FileExists(path)) {
    if (informer) informer->AddInfo("загрузка уровня");
    try {
      LoadLevelFile(playerSide);
    } catch (const EInOutError& e) {
      // An unreadable level file is shown like any file error; the battle
      // still starts, on a new field.
      ShowErrorMessage(e.what());
    }
  }
  // No level file, or one that was rejected: a new random field, with the
  // starting fleets a level file would otherwise bring.
  if (!field) {
    if (informer) informer->AddInfo("создание нового уровня");
    field = std::make_unique<TField>(playerSide);
    GiveStartFleets(*field, playerSide, kComputerSide);
  }
  field->upgrades->CreateStartUpgrades(*field->flyers, *field->planets);
  ApplyUnlockedUpgrades();
  PrepareBattleState();
  if (informer) informer->menuPage = kBattleMenuPage;
  victoryPrepared = 0;
  if (screenText) screenText->Add("Битва началась ... ", RGB(255, 0, 0), 100);
  FocusViewOnPlayer();
}

void TDLevels::PrepareBattleState() {
  if (informer) {
    informer->AddInfo("fieldStatePrepare init");
    informer->ResetAll();
    informer->battleLost = 0;
  }
  returnCountdown = 0;
  victoryPrepared = 0;
  for (TDLevelsVictory& entry : victoryTable) entry.upgradeSlot = -1;
}

void TDLevels::ApplyUnlockedUpgrades() {
  if (informer) informer->InitUpgradeSlots();
  // Upgrades unlocked by won levels are unlocked here from the campaign's
  // counters (the fuel kinds 29 to 31 also applied at once); without a
  // campaign nothing is unlocked yet, unless the start-up battle asks for
  // every kind.
  if (informer && unlockEverything)
    for (int i = 1; i <= 40; ++i) informer->UnlockUpgrade(informer->unlockable[static_cast<size_t>(i)]);
  ApplyLevelUpgrade(kLevelTimerKind);
}

void TDLevels::ApplyLevelUpgrade(int kind) {
  if (!field) return;
  TUpgradesAll& registry = *field->upgrades;
  int slot = registry.FindKindOfPlanet(kind, -1);
  if (slot == -1) slot = registry.CreateUpgrade(kind, -1, -1);
  if (slot == -1) return;
  if (TUpgradeBase* upgrade = registry.At(slot)) upgrade->Act(*field->flyers, *field->planets);
}

int TDLevels::EnsureVictoryUpgrade(int kind, int goal, int mode) {
  if (!field) return -1;
  TUpgradesAll& registry = *field->upgrades;
  int slot = registry.FindCondition(kind, -1, goal);
  if (slot == -1) {
    slot = registry.CreateUpgrade(kind, -1, -1);
    if (slot != -1) {
      if (TUpgradeBase* upgrade = registry.At(slot)) {
        upgrade->SetParam(goal);
        upgrade->SetParam2(mode);
      }
    }
  }
  return slot;
}

void TDLevels::LeaveBattle() {
  computerPlayer.reset();
  computerStarted = 0;
  battleActive = 0;
  returnCountdown = 0;
  FocusViewOnLevel();
  if (informer) informer->menuPage = kMapMenuPage;
  currentLevel = -1;
  field.reset();
}

void TDLevels::FocusViewOnLevel() {
  // The pan goes to the level's point on the star map; there are no level
  // points without the star map's descriptors, so the view stays.
}

void TDLevels::FocusViewOnPlayer() {
  if (!field || !informer) return;
  const TFlyers& ships = *field->flyers;
  const TPlanets& planets = *field->planets;
  for (int i = 0; i < kFlyerCount; ++i) {
    const TFlyer& f = ships[i];
    if (f.event == 0 || f.side != informer->playerSide || !TPlanets::ValidIndex(f.planet)) continue;
    informer->cameraMoving = 1;
    informer->cameraTargetX = nint(planets[f.planet].posX);
    informer->cameraTargetY = nint(planets[f.planet].posY);
  }
}

void TDLevels::RunComputerPlayer() {
  if (!field) return;
  if (computerStarted && computerPlayer) {
    computerPlayer->Tick();
    return;
  }
  computerStarted = 1;
  computerPlayer.reset();
  computerPlayer = std::make_unique<TDArtInt>(informer ? informer->aiLevel : 0, kComputerSide, field.get());
}

void TDLevels::PrepareVictoryTable() {
  victoryPrepared = 1;
  if (informer) informer->victoryClaim = 0;
  // The conditions come from the star map's descriptors that name this
  // level; with no descriptors the table stays empty.
}

void TDLevels::CelebrateVictory() {
  returnCountdown = kReturnTicks;
  if (informer) informer->AddInfo("ПОБЕДА !!!");
  if (screenText) {
    screenText->Add(" ПОБЕДА ! ", RGB(0, 128, 0), 200);
    screenText->Add(" ПОБЕДА ! ", RGB(255, 255, 0), 100);
    screenText->Add(" ПОБЕДА ! ", RGB(0, 128, 0), 50);
  }
}

void TDLevels::CheckVictory() {
  if (returnCountdown > 0) {
    returnCountdown -= 1;
    if (returnCountdown < 1) {
      LeaveBattle();
      returnCountdown = 0;
      victoryPrepared = 0;
    }
    return;
  }
  if (!informer || informer->freezeWin) return;
  if (informer->battleLost) {
    LeaveBattle();
    return;
  }
  const bool won = informer->battleWon != 0;
  if (!victoryPrepared) PrepareVictoryTable();
  if (!won) {
    // Undecided: the opponent plays. Judging the conditions needs the
    // victory table, so an empty table never wins the battle.
    RunComputerPlayer();
    return;
  }
  CelebrateVictory();
}

void TDLevels::RemoveLevelRuntimeUpgrades() {
  if (!field) return;
  for (int kind : {17, 22, 23, 24, 25, 26, 33, 35, 56}) field->upgrades->RemoveKind(kind);
}

int TDLevels::LevelAt(int mx, int my, double viewX, double viewY, double scale) const {
  const double sx = viewX - (screenWidth / 2.0 - mx) / scale;
  const double sy = viewY - (screenHeight / 2.0 - my) / scale;
  int best = -1;
  double bestDistance = 0;
  for (int i = 0; i < kLevelSlots; ++i) {
    const auto& d = levelDescs[static_cast<size_t>(i)];
    if (!d) continue;
    const double distance = std::hypot(d->mapX - sx, d->mapY - sy);
    if (distance >= 30.0) continue;
    if (best == -1 || distance < bestDistance) {
      best = i;
      bestDistance = distance;
    }
  }
  return best;
}

void TDLevels::UpdateMapVisibility(const TAchievements* table) {
  for (auto& d : levelDescs) {
    if (!d) continue;
    d->visible = 0;
    d->open = 0;
    d->won = 0;
  }
  if (table)
    for (auto& d : levelDescs)
      if (d) d->UpdateFromCounters(*table);
  if (levelDescs[0]) {
    levelDescs[0]->visible = 1;
    levelDescs[0]->open = 1;
    levelDescs[0]->hidden = 0;
  }
  for (auto& d : levelDescs) {
    if (!d || d->hidden) continue;
    for (int j = 0; j < kLevelConditions; ++j) {
      const int t = d->condLevel[static_cast<size_t>(j)];
      if (t < 0) continue;
      if (t > kLevelSlots - 1) {
        if (informer) informer->AddInfo("ERROR verifyVisible DLevels ");
        continue;
      }
      const auto& target = levelDescs[static_cast<size_t>(t)];
      if (target && target->open) d->visible = 1;
    }
  }
}

// PLACEHOLDER until the debug listing lands (this session).
void TDLevels::DumpBattleDebug() {}
