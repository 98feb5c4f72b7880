#include "DLevels.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>

#include "DBattleCommands.h"
#include "DCommandRules.h"
#include "DReplays.h"
#include "ai/DArtInt.h"
#include "battle/field.h"
#include "campaign/DGAchs.h"
#include "campaign/DGrants.h"
#include "campaign/DStartFleets.h"
#include "common/DConstants.h"
#include "common/GameVersion.h"
#include "common/sharedState.h"
#include "platform/canvas/Color.h"
#include "platform/runtime/Clock.h"
#include "platform/runtime/Errors.h"
#include "platform/runtime/GameFolders.h"
#include "platform/runtime/MathUtil.h"
#include "platform/runtime/Random.h"
#include "sound/DSoundArray.h"
#include "text/DInformer.h"
#include "text/DText.h"
#include "ui/DMenuTop.h"
#include "upgrades/upgradeCatalogue.h"
#include "upgrades/upgradesAll.h"

namespace {

// The side the computer opponent plays.
constexpr int kComputerSide = 2;
// The level-wide battle clock every battle starts with.
constexpr int kLevelTimerKind = 17;
// The main menu's page of a running battle and of the star map.
constexpr int kBattleMenuPage = 4;
constexpr int kMapMenuPage = 1;
// The three fuel tanks a won level may grant; each later battle applies them
// at once.
constexpr int kFirstFuelKind = 29;
constexpr int kLastFuelKind = 31;

// Which upgrade measures a condition kind, and the mode it is made with;
// kinds without an upgrade are never tested.
struct TVictoryKindUpgrade {
  int conditionKind;
  int upgradeKind;
  int mode;
};
constexpr TVictoryKindUpgrade kVictoryKindUpgrade[] = {
    {3, 22, 0}, {4, 23, 0}, {6, 24, 0}, {7, 25, 0}, {11, 26, 0},
    {12, 26, 1}, {13, 33, 0}, {14, 35, 0}, {15, 56, 0},
};

const TVictoryKindUpgrade* VictoryKindUpgrade(int conditionKind) {
  for (const TVictoryKindUpgrade& v : kVictoryKindUpgrade)
    if (v.conditionKind == conditionKind) return &v;
  return nullptr;
}

// A float as the debug listing writes it: shortest general form.
std::string FloatText(double v) {
  char buf[40];
  std::snprintf(buf, sizeof buf, "%.15g", v);
  return buf;
}

}  // namespace

TDLevels::TDLevels() : replays(std::make_unique<TDReplays>()) {}

TDLevels::~TDLevels() { DiscardBattle(); }

void TDLevels::DiscardBattle() {
  // A recorded battle that is replaced or closed ends as left.
  replays->Finish(*this, TReplayOutcome::Left);
  // The opponents play on the field: they go first.
  computerPlayer.reset();
  computerStarted = 0;
  netComputers.clear();
  netBattle = TReplay{};
  netEnd = TNetEnd{};
  if (informer) informer->otherPlayerSides = 0;
  field.reset();
  battleEnded = 0;
  planetTally = TPlanetTally{};
}

void TDLevels::StartBattle(int level, int playerSide, const std::vector<int>* unlocked) {
  DiscardBattle();
  currentLevel = level;
  worldTick = 0;
  const std::string path = LevelFileName(level);
  if (FileExists(path)) {
    if (informer) informer->AddInfo(Say("загрузка уровня"));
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
    if (informer) informer->AddInfo(Say("создание нового уровня"));
    field = std::make_unique<TField>(playerSide);
    GiveStartFleets(*field, playerSide, kComputerSide);
  }
  FinishBattleStart(unlocked);
}

void TDLevels::FinishBattleStart(const std::vector<int>* unlocked) {
  field->upgrades->CreateStartUpgrades(*field->flyers, *field->planets);
  ApplyUnlockedUpgrades(unlocked);
  PrepareBattleState();
  if (informer) informer->menuPage = kBattleMenuPage;
  victoryPrepared = 0;
  if (screenText) screenText->Add(Tr("Битва началась ... "), RGB(255, 0, 0), 100);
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
  // A button left from another battle must not be pressed in this one.
  SetVictoryButton(false);
  for (TDLevelsVictory& entry : victoryTable) entry.upgradeSlot = -1;
}

void TDLevels::LoadLosses() {
  losses.Clear();
  lossesChanged += 1;
  std::string error;
  if (!lossesPath.empty() && !losses.Load(lossesPath, error) && informer)
    informer->AddError(Say("ERROR число поражений не прочитано: {1}", error));
}

void TDLevels::NoteLoss() {
  if (currentLevel < 0 || currentLevel >= kLevelSlots || lossesPath.empty()) return;
  losses.Note(currentLevel);
  lossesChanged += 1;
  std::string error;
  if (!losses.Save(lossesPath, error) && informer) informer->AddError(Say("ERROR число поражений не сохранено: {1}", error));
}

std::string TDLevels::OfferedProof(int level) const {
  if (level < 0 || level >= kLevelSlots || losses.Lost(level) < kLossesForProof) return {};
  char name[32];
  std::snprintf(name, sizeof name, "/lvl%03d.replay", level + 1);
  const std::string path = ShippedFile(proofDir + name);
  std::error_code ec;
  if (!std::filesystem::is_regular_file(path, ec)) return {};
  // Only a replay of this very level, and no designer's, is offered.
  TReplay replay;
  std::string error;
  if (!ReadReplayFile(path, replay, error) || replay.level != level + 1 || IsDesignerReplay(replay)) return {};
  return path;
}

std::vector<int> TDLevels::UnlockedKinds() const {
  std::vector<int> kinds;
  if (counters)
    for (const auto& c : counters->items)
      if (c && c->kind == kGrantConditionKind) kinds.push_back(c->value);
  return kinds;
}

void TDLevels::ApplyUnlockedUpgrades(const std::vector<int>* unlocked) {
  if (informer) informer->InitUpgradeSlots();
  // Every upgrade a won level granted is offered again; the fuel tanks also
  // work at once, level-wide.
  for (const int kind : unlocked ? *unlocked : UnlockedKinds()) {
    if (informer) informer->UnlockUpgrade(kind);
    if (kind >= kFirstFuelKind && kind <= kLastFuelKind) {
      ApplyLevelUpgrade(kind);
      if (informer) informer->AddInfo(Say("Топливо{1}", kind - kFirstFuelKind + 1));
    }
  }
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
  battleEnded = 0;
  replays->Finish(*this, TReplayOutcome::Left);
  computerPlayer.reset();
  computerStarted = 0;
  netComputers.clear();
  netBattle = TReplay{};
  netEnd = TNetEnd{};
  if (informer) informer->otherPlayerSides = 0;
  battleActive = 0;
  returnCountdown = 0;
  FocusViewOnLevel();
  if (informer) informer->menuPage = kMapMenuPage;
  currentLevel = -1;
  field.reset();
  progressChanged = 1;
}

void TDLevels::FocusViewOnLevel() {
  if (currentLevel < 0 || currentLevel >= kLevelSlots || !informer) return;
  const auto& d = levelDescs[static_cast<size_t>(currentLevel)];
  if (!d) return;
  informer->cameraMoving = 1;
  informer->cameraTargetX = d->mapX;
  informer->cameraTargetY = d->mapY;
}

void TDLevels::FocusViewOnPlayer() {
  if (!field || !informer) return;
  const TFlyers& ships = *field->flyers;
  const TPlanets& planets = *field->planets;
  // The camera goes to the planet of the player's ship in the highest slot:
  // the search runs down from the top and stops at the first one.
  for (const TFlyer* f = ships.begin() + ships.InUseEnd(); f != ships.begin();) {
    --f;
    if (f->event == 0 || f->side != informer->playerSide || !TPlanets::ValidIndex(f->planet)) continue;
    informer->cameraMoving = 1;
    informer->cameraTargetX = nint(planets[f->planet].posX);
    informer->cameraTargetY = nint(planets[f->planet].posY);
    return;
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
  // Entries left over from an earlier build (a level save rebuilds the table
  // after removing its upgrades) must not be tested.
  for (TDLevelsVictory& entry : victoryTable) entry = TDLevelsVictory{};
  int n = -1;
  for (int i = 0; i < kLevelSlots; ++i) {
    const auto& d = levelDescs[static_cast<size_t>(i)];
    if (!d) continue;
    for (int j = 0; j < kLevelConditions; ++j) {
      const size_t k = static_cast<size_t>(j);
      if (d->condLevel[k] != currentLevel) continue;
      n += 1;
      // A full table drops the condition and goes on with the next level.
      if (n > kVictoryEntries - 1) break;
      TDLevelsVictory& entry = victoryTable[static_cast<size_t>(n)];
      entry.kind = d->condKind[k];
      entry.goal = d->condValue[k];
      // Conditions of another, secret level lead to it: they need not hold.
      entry.optional = (d->hidden && i != currentLevel) ? 1 : 0;
      entry.upgradeSlot = -1;
      if (const TVictoryKindUpgrade* v = VictoryKindUpgrade(entry.kind))
        entry.upgradeSlot = EnsureVictoryUpgrade(v->upgradeKind, entry.goal, v->mode);
    }
  }
  if (n > kVictoryEntries - 1 && informer) informer->AddWarning(Say("ERROR больше 50 vic."));
}

void TDLevels::EvaluateVictory() {
  bool ok = true;
  bool secretsMet = true;
  RunComputerPlayer();
  const TDInformer& inf = *informer;
  for (const TDLevelsVictory& entry : victoryTable) {
    if (entry.upgradeSlot == -1) continue;
    if (!ok) break;
    TUpgradeBase* upgrade = field->upgrades->At(entry.upgradeSlot);
    auto value = [&] { return upgrade ? upgrade->GetValue(1) : 0; };
    switch (entry.kind) {
      case 3: ok = entry.goal <= inf.playerShipsBuilt; break;
      case 4: ok = entry.goal <= inf.playerShipsLost; break;
      case 6: ok = entry.goal <= inf.enemyShipsBuilt; break;
      case 7: ok = entry.goal <= inf.enemyShipsLost; break;
      case 15: ok = entry.goal <= inf.shipsJoined; break;
      case 11: ok = value() <= entry.goal; break;
      case 12:
        // The countdown has run out: the next tick leaves the battle lost.
        if (value() > entry.goal) {
          ok = false;
          informer->battleLost = 1;
        }
        break;
      case 13:
      case 14: ok = value() >= entry.goal; break;
      default: break;
    }
    if (entry.optional) {
      if (!ok) secretsMet = false;
      ok = true;
    }
  }
  if (ok) SetVictoryButton(true);
  // The player may claim the victory without the secret level's conditions.
  if (informer->victoryClaim == 1) secretsMet = true;
  if (ok && secretsMet) informer->battleWon = 1;
}

void TDLevels::ProcessVictory() {
  // A replay's victory is shown, never recorded into the campaign.
  const bool watched = replays->Playing();
  // The path written by this battle's end only.
  replays->lastSaved.clear();
  replays->Finish(*this, TReplayOutcome::Won);
  if (watched) {
    NoteResult(true, true, 0, {});
    CelebrateVictory();
    SetVictoryButton(false);
    return;
  }
  std::vector<int> grantedKinds;
  TDInformer& inf = *informer;
  TAchievements& c = *counters;
  for (const TDLevelsVictory& entry : victoryTable) {
    if (entry.upgradeSlot == -1) continue;
    if (entry.kind != 11 && entry.kind != 12 && entry.kind != 13) continue;
    TUpgradeBase* upgrade = field ? field->upgrades->At(entry.upgradeSlot) : nullptr;
    if (upgrade) c.LowerTo(currentLevel, entry.kind, upgrade->GetValue(1));
  }
  const bool levelKnown = currentLevel >= 0 && currentLevel < kLevelSlots;
  const TDLevel* own = levelKnown ? levelDescs[static_cast<size_t>(currentLevel)].get() : nullptr;
  if (own) {
    for (int j = 0; j < kLevelConditions; ++j) {
      const size_t k = static_cast<size_t>(j);
      const int granted = own->condValue[k];
      if (own->condKind[k] != kGrantConditionKind || granted < 1) continue;
      c.RaiseTo(currentLevel, kGrantConditionKind, granted);
      grantedKinds.push_back(granted);
      // The kind comes from the star map file: only a catalogued kind has
      // texts to show.
      if (granted <= kCatalogueHigh) {
        const TUpgradeDescriptor& u = UpgradeCatalogue[static_cast<size_t>(granted)];
        inf.AddInfo(" " + u.description);
        inf.AddWarning(" " + u.name);
      }
      inf.AddWarning(Say("Вы получили доступ к апгрейду!"));
    }
  }
  const int playerPlanets = field ? field->planets->CountPlayerPlanets() : 0;
  const std::pair<int, int> totals[] = {
      {3, inf.playerShipsBuilt},
      {4, inf.playerShipsLost},
      {6, inf.enemyShipsBuilt},
      {7, inf.enemyShipsLost},
      {15, inf.shipsJoined},
      {30, inf.poisonBought},
      {31, playerPlanets},
      {16, nint(static_cast<double>(inf.maxShipPower) * 10.0)},
      {32, inf.repairBought},
      {34, inf.bossesDestroyed},
      {35, inf.capitalBought},
      {36, inf.starWeaponBought},
      {37, inf.spareCounter},
  };
  for (const auto& [kind, value] : totals) c.RaiseTo(currentLevel, kind, value);
  const int points = c.ScoreLevel(currentLevel);
  c.CountVictory();
  UpdateMapVisibility(counters.get());
  // The achievements live in their own file: failing to write it is shown
  // but must not stop the victory, which would otherwise be recorded again
  // in every later tick.
  if (gameAchs) {
    try {
      gameAchs->Evaluate(*this);
    } catch (const EInOutError& e) {
      ShowErrorMessage(e.what());
    }
  }
  NoteResult(true, false, points, grantedKinds);
  CelebrateVictory();
  SetVictoryButton(false);
  progressChanged = 1;
}

void TDLevels::NoteResult(bool won, bool watched, int points, const std::vector<int>& granted) {
  TBattleResult r;
  r.won = won;
  r.watched = watched;
  r.level = currentLevel;
  if (informer) {
    r.seconds = informer->battleTime;
    r.shipsBuilt = informer->playerShipsBuilt;
    r.shipsLost = informer->playerShipsLost;
  }
  r.planetsTaken = planetTally.taken;
  r.planetsLost = planetTally.lost;
  r.points = points;
  r.granted = granted;
  r.replayPath = replays->lastSaved;
  r.nextLevel = won ? NextLevelToPlay() : -1;
  lastResult = r;
  resultSerial += 1;
}

int TDLevels::NextLevelToPlay() const {
  for (int i = 0; i < kLevelSlots; ++i) {
    const auto& d = levelDescs[static_cast<size_t>(i)];
    if (d && d->open && !d->won) return i;
  }
  return -1;
}

void TDLevels::TallyPlanets() {
  if (!field || !informer) return;
  const TPlanets& planets = *field->planets;
  // In a network battle, the side this game's player leads.
  const int player = LocalSide();
  if (planetTally.sides.size() != static_cast<size_t>(kPlanetCount)) {
    planetTally.sides.resize(static_cast<size_t>(kPlanetCount));
    for (int i = 0; i < kPlanetCount; ++i) planetTally.sides[static_cast<size_t>(i)] = planets[i].side;
    return;
  }
  for (int i = 0; i < kPlanetCount; ++i) {
    int& was = planetTally.sides[static_cast<size_t>(i)];
    const TPlanet& p = planets[i];
    if (p.side == was) continue;
    // A planet switched off is no planet of anyone's; the designer's keys
    // that hand planets around count as the rules' captures do.
    if (p.exists && p.side == player) {
      planetTally.taken += 1;
      informer->AddPlayerMessage(Tr("Планета захвачена"), RGB(0, 128, 0));
    } else if (p.exists && was == player) {
      planetTally.lost += 1;
      informer->AddPlayerMessage(Tr("Планета потеряна"), RGB(255, 0, 0));
    }
    was = p.side;
  }
}

void TDLevels::CelebrateVictory() {
  if (keepsEndedBattle) {
    // The window's result card takes the place of the notices and of the
    // timed return.
    battleEnded = 1;
    if (soundList) soundList->Play("../_DSounds/secret.wav");
    if (informer) informer->AddInfo(Say("ПОБЕДА !!!"));
    return;
  }
  returnCountdown = kReturnTicks;
  if (soundList) soundList->Play("../_DSounds/secret.wav");
  if (informer) informer->AddInfo(Say("ПОБЕДА !!!"));
  if (screenText) {
    screenText->Add(Tr(" ПОБЕДА ! "), RGB(0, 128, 0), 200);
    screenText->Add(Tr(" ПОБЕДА ! "), RGB(255, 255, 0), 100);
    screenText->Add(Tr(" ПОБЕДА ! "), RGB(0, 128, 0), 50);
  }
}

void TDLevels::SetVictoryButton(bool shown) {
  victoryButtonShown = shown;
  if (!topMenu) return;
  if (shown)
    topMenu->ShowVictoryButton();
  else
    topMenu->HideVictoryButton();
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
    const bool watched = replays->Watching();
    if (!watched) NoteLoss();
    replays->lastSaved.clear();
    replays->Finish(*this, TReplayOutcome::Lost);
    NoteResult(false, watched, 0, {});
    if (keepsEndedBattle) {
      battleEnded = 1;
      informer->AddPlayerMessage(Tr("Поражение"), RGB(255, 0, 0));
      return;
    }
    LeaveBattle();
    return;
  }
  // Judging needs a battle; the window calls this only while one runs.
  if (!field) return;
  const bool won = informer->battleWon != 0;
  if (!victoryPrepared) PrepareVictoryTable();
  if (!won)
    EvaluateVictory();
  else
    ProcessVictory();
}

void TDLevels::StepWorld(TDateTime* movedAt) {
  // A battle kept after its end stands still under the result card.
  if (!battleActive || !field || battleEnded) return;
  // A decided network battle stands as it ended.
  if (netEnd.ended) return;
  if (replays->Playing()) replays->PlayDue(*this);
  if (replays->Held() || !field) return;
  field->MoveShips();
  if (movedAt) *movedAt = Now();
  // While the victory's return runs, ships still move but no upgrade acts.
  if (!(returnCountdown > 0)) field->upgrades->Tick(*field->flyers, *field->planets);
  field->ProcessEvents();
  TallyPlanets();
  if (netBattle.Network())
    StepNetworkBattle();
  else
    CheckVictory();
  AdvanceGameClock();
  worldTick += 1;
  // A network battle decided in this tick ends its replay after it.
  if (netBattle.Network() && netEnd.ended && netEnd.tick == worldTick) {
    const int viewer = netBattle.viewer;
    const bool watched = replays->Playing();
    // The path written by this battle's end only.
    replays->lastSaved.clear();
    replays->Finish(*this, viewer != 0 && netEnd.winner == viewer ? TReplayOutcome::Won : TReplayOutcome::Lost);
    NoteNetworkResult(watched);
  }
}

void TDLevels::PausedTick() {
  if (battleActive && returnCountdown > 0) CheckVictory();
}

bool TDLevels::Command(TReplayVerb verb, int a, int b, int c) {
  if (!battleActive || !field || battleEnded || replays->Watching()) return false;
  // A network battle's commands act when the server gives them back; the
  // server checks them, and this game sends none it would refuse.
  if (netBattle.Network()) {
    if (netEnd.ended || !commandSink) return false;
    const TReplayCommand command{worldTick, verb, {a, b, c}, netBattle.viewer};
    if (!CheckCommand(*this, command, netBattle.viewer, false).legal) return false;
    return commandSink(command);
  }
  const TReplayCommand command{worldTick, verb, {a, b, c}};
  const int side = informer ? informer->playerSide : field->playerSide;
  const TCommandVerdict verdict = CheckCommand(*this, command, side, allowDesignerCommands);
  // Neither recorded nor applied.
  if (!verdict.legal) return false;
  replays->Record(command);
  ApplyBattleCommand(*this, command, side);
  return true;
}

void TDLevels::BeginBattle(const TReplay& header, int playerSide) {
  // The old battle ends first: its replay is written before the clock and
  // the generator are set for the new one.
  DiscardBattle();
  SetGameClock(MsToDateTime(header.clockMs));
  SetRandomSeed(header.seed);
  battleActive = 1;
  StartBattle(header.level - 1, playerSide, &header.unlocked);
}

void TDLevels::StartRecordedBattle(int level, int playerSide, const std::uint64_t* seed) {
  DiscardBattle();
  if (level < 0 || level >= kLevelSlots) {
    // No star-map level: nothing a replay could start from.
    battleActive = 1;
    StartBattle(level, playerSide);
    return;
  }
  TReplay header;
  header.gameVersion = kGameVersion;
  header.level = level + 1;
  header.seed = seed ? *seed : FreshSeed();
  header.clockMs = DateTimeToMs(GameNow());
  header.levelFileHash = HashFileBytes(LevelFileName(level));
  header.unlocked = UnlockedKinds();
  BeginBattle(header, playerSide);
  if (field) replays->BeginRecording(header);
}

bool TDLevels::StartPlayback(const TReplay& replay, int playerSide, std::string& error) {
  // A battle of several players starts as every game of it did.
  if (replay.Network()) return StartNetworkBattle(replay, false, error);
  const int level = replay.level - 1;
  if (level < 0 || level >= kLevelSlots) {
    error = "level " + std::to_string(replay.level) + " is not on the star map";
    return false;
  }
  // A battle offers only what won levels grant: a kind no level grants
  // could never have been bought.
  for (const int kind : replay.unlocked)
    if (LevelsGranting(levelDescs, kind).empty()) {
      error = "the unlocked line names kind " + std::to_string(kind) + ", which no level of the star map grants";
      return false;
    }
  if (HashFileBytes(LevelFileName(level)) != replay.levelFileHash) {
    // A missing file says so rather than that it differs (a battle made
    // without a file, as in tests, records the hash of none and plays).
    error = "the file of level " + std::to_string(replay.level) + " (" + LevelFileName(level) +
            (std::filesystem::exists(LevelFileName(level)) ? ") is not the one this replay was recorded with"
                                                            : ") is missing");
    return false;
  }
  BeginBattle(replay, playerSide);
  if (!field) {
    error = "the battle of level " + std::to_string(replay.level) + " could not be started";
    return false;
  }
  replays->BeginPlayback(replay);
  return true;
}

namespace {
// Built by appending: g++ 12 warns falsely about "literal" + temporary.
std::string KindList(const std::vector<int>& kinds) {
  std::string s;
  for (const int k : kinds) {
    if (!s.empty()) s += ' ';
    s += std::to_string(k);
  }
  return s.empty() ? "none" : s;
}

std::string LevelList(const std::vector<int>& slots) {
  std::string s;
  for (const int slot : slots) {
    if (!s.empty()) s += ", ";
    s += std::to_string(slot + 1);
  }
  return s;
}
}  // namespace

bool TDLevels::CheckProof(const std::string& path, const TReplay& replay, std::string& error) const {
  const int level = replay.level - 1;
  char name[32];
  std::snprintf(name, sizeof name, "lvl%03d.replay", replay.level);
  const std::string file = std::filesystem::path(path).filename().string();
  if (file != name) {
    error = "the replay is of level " + std::to_string(replay.level) + ", so its proof is named " + name + ", not " +
            file;
    return false;
  }
  for (size_t i = 0; i < replay.commands.size(); ++i)
    if (CommandGiver(replay.commands[i].verb) == TCommandGiver::Designer) {
      error = "a designer's replay is no proof: " + CommandPlace(replay, i) + " is the designer's '" +
              std::string(ReplayVerbName(replay.commands[i].verb)) + "'";
      return false;
    }
  if (replay.outcome != TReplayOutcome::Won) {
    error = "the replay records a battle " + std::string(ReplayOutcomeName(replay.outcome)) + ", not won";
    return false;
  }
  if (level < 0 || level >= kLevelSlots) {
    error = "level " + std::to_string(replay.level) + " is not on the star map";
    return false;
  }
  // What every player has when the level opens, from the star map; the
  // file must say the same.
  const std::vector<int> granted = GrantsBeforeOpening(levelDescs, level);
  if (replay.unlocked == granted) return true;
  const std::string head = "the unlocked line (" + KindList(replay.unlocked) + ") is not what the campaign grants before level " +
                           std::to_string(replay.level) + " opens (" + KindList(granted) + "): ";
  const std::vector<int> before = LevelsBeforeOpening(levelDescs, level);
  for (const int kind : replay.unlocked) {
    if (std::find(granted.begin(), granted.end(), kind) != granted.end()) continue;
    const std::vector<int> givers = LevelsGranting(levelDescs, kind);
    error = head + (givers.empty() ? "no level grants kind " + std::to_string(kind)
                                   : "kind " + std::to_string(kind) + " is granted by level " + LevelList(givers) +
                                         ", which need not be won before it");
    return false;
  }
  for (const int kind : granted)
    if (std::find(replay.unlocked.begin(), replay.unlocked.end(), kind) == replay.unlocked.end()) {
      std::vector<int> givers;
      for (const int slot : before)
        if (LevelGrant(levelDescs, slot) == kind) givers.push_back(slot);
      error = head + "kind " + std::to_string(kind) + ", granted by level " + LevelList(givers) + ", is missing";
      return false;
    }
  error = head + "the same kinds in another order or twice";
  return false;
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
  if (table) {
    const TCounterIndex index(*table);
    for (auto& d : levelDescs)
      if (d) d->UpdateFromCounters(index);
  }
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

void TDLevels::DumpBattleDebug() {
  if (!battleActive || !field || !informer) return;
  TDInformer& inf = *informer;
  const TFlyers& ships = *field->flyers;
  std::string radii;
  int bosses = 0;
  for (int i = 0; i < kFlyerCount; ++i) {
    const TFlyer& f = ships[i];
    if (f.event == 0 || !f.boss) continue;
    if (bosses > 0) radii += " ";
    radii += FloatText(f.orbitRadius);
    ++bosses;
  }
  if (bosses > 0) {
    inf.AddInfo(Say("радиусы {1}", radii));
    inf.AddInfo(Say("количество босов {1}", bosses));
  }
  if (computerStarted)
    inf.AddInfo(Say("AI запущен"));
  else
    inf.AddWarning(Say("AI не запущен"));
  std::string events;
  int busy = 0;
  for (int i = 0; i < kFlyerCount; ++i) {
    const int e = ships[i].event;
    if (e == 0 || e == 1) continue;
    if (busy > 0) events += " ";
    events += std::to_string(e);
    ++busy;
  }
  if (busy > 0) {
    inf.AddInfo(Say("статусы {1}", events));
    inf.AddInfo(Say("количество кораблей {1}", busy));
  }
  std::string lives;
  double bestLife = 0;
  for (int i = 0; i < kFlyerCount; ++i) {
    const TFlyer& f = ships[i];
    lives += ' ';
    lives += FloatText(f.lifeMax);
    lives += '(';
    lives += FloatText(f.life);
    lives += ')';
    if (f.event == 1 && f.side == inf.playerSide && f.lifeMax > bestLife) bestLife = f.lifeMax;
  }
  inf.AddInfo(Say("жизнь {1}", lives));
  if (bestLife > 0) inf.AddInfo(Say("максимум жизни {1}", nint(bestLife)));
}
