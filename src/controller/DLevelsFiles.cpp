// The level controller's file procedures: save files, level files and the
// star map.
//
// Every reader takes the whole file into memory first and only then touches
// the game, so that a file that cannot be opened or read changes nothing.
// Counts taken from a header are never trusted: a section stops at the end
// of the file, and every slot number found in a record is checked before
// it is used.
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <mutex>
#include <string>
#include <system_error>
#include <vector>

#include "DLevels.h"
#include "DReplays.h"
#include "ai/DArtInt.h"
#include "battle/field.h"
#include "common/DConstants.h"
#include "common/sharedState.h"
#include "platform/runtime/DurableFile.h"
#include "platform/runtime/Errors.h"
#include "text/DInformer.h"
#include "upgrades/upgradesAll.h"

namespace {

// Header words.
constexpr int kHdrShipHigh = 12;
constexpr int kHdrPlanetHigh = 16;
constexpr int kHdrUpgradeHigh = 20;
constexpr int kHdrCounterRecHigh = 24;
constexpr int kHdrMapLevelHigh = 28;
constexpr int kHdrHasBattle = 32;
constexpr int kHdrLevelIndex = 48;

// Ship record words read before the ship is taken.
constexpr int kShipRecPlanet = 56;
constexpr int kShipRecTargetPlanet = 60;
constexpr int kShipRecSlot = 100;

constexpr int kInformerRecordKind = 6;
constexpr int kLevelTimerKind = 17;
constexpr int kBattleMenuPage = 4;
constexpr int kMapMenuPage = 1;

// More records than the largest save holds (a header, 401 counter records,
// 51 planets, 10001 ships, 201451 upgrades and the informer record), with
// room to spare.
constexpr long kMaxFileRecords = 1L << 18;

void AddWarning(const TWords& text);

// Number of records a High value announces (none when negative), as a
// 64-bit count so that the largest value cannot overflow.
std::int64_t CountOf(std::int32_t high) { return high < 0 ? 0 : static_cast<std::int64_t>(high) + 1; }

// The records of one file, read in full, handed out one by one. Past the
// end it hands out the end-of-file record, as the record file itself does.
class TRecordCursor {
 public:
  explicit TRecordCursor(const std::string& path) : path_(path) {
    OpenRecFileRead(path);
    // No save or level file holds more records than kMaxFileRecords; the
    // rest of a larger file is not read (and reported), so that no file
    // makes a load slow or exhausts the memory.
    const long inFile = RecFileRecordsLeft();
    records_.resize(static_cast<std::size_t>(std::min<long>(inFile, kMaxFileRecords)));
    for (TDFileRec& rec : records_) ReadFileRec(rec);
    CloseRecFile();
    if (inFile > kMaxFileRecords) AddWarning(Say("файл слишком велик, прочитано записей: {1} {2}", kMaxFileRecords, path));
    end_.SetInt(0, cRecEndSentinel);
    end_.SetInt(4, cRecEndSentinel);
  }

  bool Empty() const { return records_.empty(); }
  bool AtEnd() const { return next_ >= records_.size(); }
  const TDFileRec& Take() {
    if (AtEnd()) {
      ranShort_ = true;
      return end_;
    }
    return records_[next_++];
  }
  // A section wanted more records than the file holds: said once per file.
  void ReportShort() {
    if (reported_) return;
    reported_ = true;
    if (informer) informer->AddWarning(Say("файл короче, чем указано в его заголовке: {1}", path_));
  }
  void NoteShort() { ranShort_ = true; }
  bool RanShort() const { return ranShort_; }
  // Hands each record of a section to `each`: as many as the High value
  // announces (none when negative), stopping at the end of the file.
  template <class F>
  void TakeSection(std::int32_t high, F&& each) {
    const std::int64_t n = CountOf(high);
    for (std::int64_t i = 0; i < n; ++i) {
      if (AtEnd()) {
        NoteShort();
        return;
      }
      each(Take());
    }
  }

 private:
  std::string path_;
  std::vector<TDFileRec> records_;
  std::size_t next_ = 0;
  TDFileRec end_;
  bool ranShort_ = false;
  bool reported_ = false;
};

void AddInfo(const TWords& text) {
  if (informer) informer->AddInfo(text);
}
void AddWarning(const TWords& text) {
  if (informer) informer->AddWarning(text);
}

// Planet records go into the slots 0, 1, 2, ...; records beyond the last
// slot are read past so that the following sections stay in step. A file
// that ends inside the planets gives end-of-file records for the remaining
// slots (the planet is then not in use), as the record file does.
void ReadPlanets(TRecordCursor& in, std::int32_t planetHigh, TPlanets& planets) {
  const std::int64_t n = CountOf(planetHigh);
  for (std::int64_t i = 0; i < n; ++i) {
    if (i >= kPlanetCount && in.AtEnd()) {
      in.NoteShort();
      break;
    }
    const TDFileRec& rec = in.Take();
    if (i < kPlanetCount) planets[static_cast<int>(i)].ReadFrom(rec);
  }
  AddInfo(Say("планеты загружены"));
}

// Upgrade records until the announced count or the end of the file.
void ReadUpgrades(TRecordCursor& in, std::int32_t upgradeHigh, TUpgradesAll& registry) {
  in.TakeSection(upgradeHigh, [&](const TDFileRec& rec) { registry.LoadRecord(rec); });
  AddInfo(Say("апгрейды загружены"));
}

// The slot a ship record names, or -1 (reported) outside the store.
int ShipSlotOf(const TDFileRec& rec) {
  const std::int32_t slot = rec.GetInt(kShipRecSlot);
  if (TFlyers::ValidIndex(slot)) return slot;
  AddWarning("loadError Fly slot " + std::to_string(slot));
  return -1;
}

void WriteHeader(std::int32_t shipHigh, std::int32_t planetHigh, std::int32_t upgradeHigh, std::int32_t counterRecHigh,
                 std::int32_t mapLevelHigh, std::int32_t hasBattle, std::int32_t levelIndex) {
  TDFileRec rec;
  rec.SetInt(kHdrShipHigh, shipHigh);
  rec.SetInt(kHdrPlanetHigh, planetHigh);
  rec.SetInt(kHdrUpgradeHigh, upgradeHigh);
  rec.SetInt(kHdrCounterRecHigh, counterRecHigh);
  rec.SetInt(kHdrMapLevelHigh, mapLevelHigh);
  rec.SetInt(kHdrHasBattle, hasBattle);
  rec.SetInt(kHdrLevelIndex, levelIndex);
  WriteFileRec(rec);
}

void WriteInformer() {
  TDFileRec rec;
  if (informer) informer->SaveState(rec);
  WriteFileRec(rec);
}

// The informer records that close a level or save file; the menu page of
// the game is kept whatever the file says.
void ReadInformer(TRecordCursor& in, bool checkKind) {
  if (!informer) return;
  const int page = informer->menuPage;
  for (int i = 0; i < TDInformer::StateRecordCount(); ++i) {
    const TDFileRec& rec = in.Take();
    if (checkKind && rec.Kind() != kInformerRecordKind) informer->AddInfo("loadError Informer");
    informer->LoadState(rec);
  }
  informer->menuPage = page;
}

// A save's header names a battle of a star-map level, or no battle (level
// -1 or a level).
bool SaveHeaderValid(const TDFileRec& header) {
  const std::int32_t levelIndex = header.GetInt(kHdrLevelIndex);
  const std::int32_t lowest = header.GetInt(kHdrHasBattle) > 0 ? 0 : -1;
  return levelIndex >= lowest && levelIndex < kLevelSlots;
}

void RejectFile(const std::string& path) {
  AddWarning(Say(" {1} неверный файл(поврежден или не является сохранением игрового уровня)", path));
}

}  // namespace

void TDLevels::SaveStarMap() {
  int present = 0;
  for (const auto& d : levelDescs)
    if (d) ++present;
  // An empty table would truncate the star map on disk: there is nothing to
  // write, and the file keeps the map it holds.
  if (present == 0) {
    AddWarning(Say("звёздная карта пуста и не сохранена"));
    return;
  }
  OpenRecFileWrite(kStarMapPath);
  TDFileRec rec;
  for (const auto& d : levelDescs) {
    if (!d) continue;
    d->WriteMapRecord(rec);
    WriteFileRec(rec);
  }
  // Said only once the file is in place.
  CloseRecFile();
  AddWarning(Say("звёздная карта сохранена"));
}

namespace {
// The star map as it was last read cleanly into a map with no levels yet:
// the file's bytes, and the levels made of its records (slot 0 on, as read,
// before any game changed them). Every game made anew in a process (a
// headless game's reset) reads the same file, and copies these instead of
// reading the records again; a file whose bytes differ is read as usual and
// its reading kept in their place.
struct TKeptStarMap {
  std::mutex mutex;
  bool kept = false;
  std::string bytes;
  std::vector<TDLevel> levels;
};

TKeptStarMap& KeptStarMap() {
  // Never destroyed: a game of a static object may start late.
  static auto* kept = new TKeptStarMap;
  return *kept;
}

// The whole file; false when it cannot be read.
bool ReadStarMapBytes(const std::string& path, std::string& bytes) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return !in.bad();
}
}  // namespace

void TDLevels::LoadStarMap() {
  int read = 0;
  bool noLevelsYet = true;
  for (const auto& d : levelDescs) noLevelsYet = noLevelsYet && !d;
  std::string bytes;
  const bool keepable = noLevelsYet && FileExists(kStarMapPath) && ReadStarMapBytes(kStarMapPath, bytes);
  bool copied = false;
  if (keepable) {
    TKeptStarMap& kept = KeptStarMap();
    const std::lock_guard<std::mutex> hold(kept.mutex);
    if (kept.kept && kept.bytes == bytes) {
      for (const TDLevel& level : kept.levels)
        levelDescs[static_cast<std::size_t>(read++)] = std::make_unique<TDLevel>(level);
      copied = true;
    }
  }
  if (!copied && FileExists(kStarMapPath)) {
    // The game starts also when the star map cannot be read: the error is
    // shown and the map is made of default levels.
    bool clean = true;
    std::vector<TDFileRec> records;
    try {
      OpenRecFileRead(kStarMapPath);
      while (!RecFileEof() && static_cast<int>(records.size()) < kLevelSlots) {
        records.emplace_back();
        ReadFileRec(records.back());
      }
      CloseRecFile();
    } catch (const EInOutError& e) {
      ShowErrorMessage(e.what());
      records.clear();
      clean = false;
    }
    // Each record takes the first free slot; the slots fill in order, so
    // the search goes on from the one taken last.
    int slot = 0;
    for (const TDFileRec& rec : records) {
      while (slot < kLevelSlots && levelDescs[static_cast<std::size_t>(slot)]) ++slot;
      if (slot >= kLevelSlots) break;
      auto d = std::make_unique<TDLevel>(slot);
      d->ReadMapRecord(rec);
      d->visible = 1;
      levelDescs[static_cast<std::size_t>(slot)] = std::move(d);
      ++read;
    }
    if (keepable && clean) {
      TKeptStarMap& kept = KeptStarMap();
      const std::lock_guard<std::mutex> hold(kept.mutex);
      kept.kept = true;
      kept.bytes = std::move(bytes);
      kept.levels.clear();
      for (int i = 0; i < read; ++i) kept.levels.push_back(*levelDescs[static_cast<std::size_t>(i)]);
    }
  }
  // The star map walks all 111 slots: a missing or short file leaves the
  // rest as plain default levels, and the designer is told.
  bool filled = false;
  for (int slot = 0; slot < kLevelSlots; ++slot) {
    auto& d = levelDescs[static_cast<std::size_t>(slot)];
    if (d) continue;
    d = std::make_unique<TDLevel>(slot);
    filled = true;
  }
  if (filled) AddWarning(Say("звёздная карта неполна: {1} уровней из 111, остальные созданы пустыми", read));
  AddInfo(Say("звёздная карта загружена"));
  battleActive = 0;
  counters = std::make_unique<TAchievements>();
}

void TDLevels::SaveGame(const std::string& path, bool withBattle_) {
  SaveStarMap();
  // The save folder may not exist yet on a fresh installation; a folder
  // that cannot be made is reported with its own reason.
  MakeFolders(std::filesystem::path(path).parent_path().string());
  OpenRecFileWrite(path);
  const bool withBattle = withBattle_ && field != nullptr;
  const std::int32_t shipHigh = withBattle ? field->flyers->CountMinusOne() : 0;
  const std::int32_t planetHigh = withBattle ? TPlanets::HighIndex() : 0;
  const std::int32_t upgradeHigh = withBattle ? field->upgrades->CountMinusOne() : 0;
  int present = 0;
  for (const auto& d : levelDescs)
    if (d) ++present;
  debugText += " fly " + std::to_string(shipHigh);
  WriteHeader(shipHigh, planetHigh, upgradeHigh, counters->CounterRecordHigh(), present - 1, withBattle ? 1 : 0,
              withBattle ? currentLevel : -1);
  counters->SaveCounterRecords();
  if (withBattle) {
    field->planets->WriteAll();
    field->flyers->WriteAll();
    field->upgrades->SaveAll();
  }
  WriteInformer();
  CloseRecFile();
  if (informer) informer->menuPage = battleActive ? kBattleMenuPage : kMapMenuPage;
}

void TDLevels::LoadGame(const std::string& path, int playerSide) {
  // The file is read and its header checked before anything of the present
  // game is given up.
  TRecordCursor in(path);
  const TDFileRec header = in.Take();
  const std::int32_t hasBattle = header.GetInt(kHdrHasBattle);
  const std::int32_t levelIndex = header.GetInt(kHdrLevelIndex);
  if (in.Empty() || !SaveHeaderValid(header)) {
    RejectFile(path);
    return;
  }

  DiscardBattle();
  counters = std::make_unique<TAchievements>();
  if (informer) informer->Clear();
  victoryPrepared = 0;
  SetVictoryButton(false);
  for (TDLevelsVictory& entry : victoryTable) entry.upgradeSlot = -1;
  returnCountdown = 0;
  AddInfo(Say("загрузка сохранения"));
  battleActive = 0;
  if (informer) informer->menuPage = kMapMenuPage;
  currentLevel = levelIndex;

  // Once the table is full the remaining counter records are only stepped
  // over: each would search the whole table for a free slot.
  int counted = 0;
  in.TakeSection(header.GetInt(kHdrCounterRecHigh), [&](const TDFileRec& rec) {
    if (counted < kCounterSlots) counted += counters->LoadCounterRecord(rec);
  });
  AddInfo(Say("достижения загружены"));
  UpdateMapVisibility(counters.get());

  if (hasBattle > 0) {
    battleActive = 1;
    if (informer) informer->menuPage = kBattleMenuPage;
    field = std::make_unique<TField>(playerSide, TFieldShips::kCleared);
    TFlyers& ships = *field->flyers;
    ReadPlanets(in, header.GetInt(kHdrPlanetHigh), *field->planets);
    field->planets->RecountExisting();
    // A ship that stood in the battle is taken up again by the event step
    // (event 3) and would be counted as built a second time: the counters
    // read below are lowered by those ships, and the event step brings them
    // back to the saved values.
    int rebuiltPlayers = 0;
    int rebuiltOthers = 0;
    in.TakeSection(header.GetInt(kHdrShipHigh), [&](const TDFileRec& rec) {
      const int slot = ShipSlotOf(rec);
      if (slot < 0) return;
      TFlyer& f = ships[slot];
      f.ReadFrom(rec);
      if (f.event == 1) {
        f.event = 3;
        if (f.side == field->playerSide)
          ++rebuiltPlayers;
        else
          ++rebuiltOthers;
      }
    });
    ships.roster.MarkDirty();
    AddInfo(Say("корабли загружены"));
    field->upgrades->Clear();
    ReadUpgrades(in, header.GetInt(kHdrUpgradeHigh), *field->upgrades);
    ApplyUnlockedUpgrades();
    field->RecountPlanets();
    ReadInformer(in, true);
    if (informer) {
      informer->playerShipsBuilt -= rebuiltPlayers;
      informer->enemyShipsBuilt -= rebuiltOthers;
    }
  } else {
    ReadInformer(in, true);
  }
  AddInfo(Say("inf загружен"));
  if (in.RanShort()) in.ReportShort();
  FocusViewOnPlayer();
}

bool TDLevels::LoadCampaign(const std::string& path) {
  TRecordCursor in(path);
  const TDFileRec header = in.Take();
  if (in.Empty() || !SaveHeaderValid(header)) {
    RejectFile(path);
    return false;
  }
  auto table = std::make_unique<TAchievements>();
  in.TakeSection(header.GetInt(kHdrCounterRecHigh), [&](const TDFileRec& rec) { table->LoadCounterRecord(rec); });
  counters = std::move(table);
  UpdateMapVisibility(counters.get());
  if (in.RanShort()) in.ReportShort();
  return true;
}

bool TDLevels::WinsMissingFrom(const std::string& path, std::vector<int>& missing, std::string& error) const {
  missing.clear();
  try {
    TRecordCursor in(path);
    const TDFileRec header = in.Take();
    if (in.Empty() || !SaveHeaderValid(header)) {
      error = path + ": not a save file";
      return false;
    }
    TAchievements table;
    in.TakeSection(header.GetInt(kHdrCounterRecHigh), [&](const TDFileRec& rec) { table.LoadCounterRecord(rec); });
    const TCounterIndex index(table);
    for (int slot = 0; slot < kLevelSlots; ++slot) {
      const auto& d = levelDescs[static_cast<size_t>(slot)];
      if (d && d->won && !d->WonIn(index)) missing.push_back(slot);
    }
    return true;
  } catch (const EInOutError& e) {
    error = e.what();
    return false;
  }
}

void TDLevels::SaveLevelFile() {
  SaveStarMap();
  if (currentLevel < 0 || !field) return;
  const std::string path = LevelFileName(currentLevel);
  OpenRecFileWrite(path);
  replays->Abandon();
  // The level timer and the victory conditions belong to each battle, not
  // to the level: the next battle makes them anew.
  RemoveLevelRuntimeUpgrades();
  victoryPrepared = 0;
  try {
    WriteHeader(field->flyers->CountMinusOne(), TPlanets::HighIndex(), field->upgrades->CountMinusOne(), -1, -1, 1,
                currentLevel);
    field->planets->WriteAll();
    field->flyers->WriteAll();
    field->upgrades->SaveAll();
    if (informer) informer->ResetAll();
    WriteInformer();
    CloseRecFile();
  } catch (const EInOutError&) {
    // The level file keeps what it held; the battle goes on with a new
    // level timer (its victory table is rebuilt on the next tick).
    field->upgrades->CreateUpgrade(kLevelTimerKind, -1, -1);
    throw;
  }
  // Said only once the file is in place.
  if (informer) {
    informer->AddInfo(Say("счётчик {1}", informer->battleTime));
    informer->AddInfo(Say("inf сохранен. счётчики обнулены"));
  }
  AddInfo(Say("уровень сохранен {1}", path));
  AddWarning(Say("Перезапуск уровня!"));
  field->upgrades->CreateUpgrade(kLevelTimerKind, -1, -1);
}

void TDLevels::LoadLevelFile(int playerSide) {
  if (currentLevel < 0) return;
  const std::string path = LevelFileName(currentLevel);
  TRecordCursor in(path);
  if (informer) informer->Clear();
  AddInfo(Say("загрузка битвы"));
  const TDFileRec header = in.Take();
  if (header.GetInt(kHdrHasBattle) <= 0) {
    RejectFile(path);
  } else {
    battleActive = 1;
    DiscardBattle();
    field = std::make_unique<TField>(playerSide, TFieldShips::kCleared);
    TPlanets& planets = *field->planets;
    TFlyers& ships = *field->flyers;
    planets.count = 0;
    field->upgrades->Clear();
    ReadPlanets(in, header.GetInt(kHdrPlanetHigh), planets);
    planets.RecountExisting();
    // Every ship starts afresh at its planet; a ship that was in flight when
    // the level was saved starts at the planet it was flying to.
    in.TakeSection(header.GetInt(kHdrShipHigh), [&](const TDFileRec& rec) {
      const int slot = ShipSlotOf(rec);
      if (slot < 0) return;
      int at = rec.GetInt(kShipRecPlanet);
      if (!TPlanets::ValidIndex(at)) at = rec.GetInt(kShipRecTargetPlanet);
      if (!TPlanets::ValidIndex(at)) return;
      TFlyer& f = ships[slot];
      f.ReadFrom(rec);
      f.Launch(at, slot, planets);
      f.event = 3;
    });
    ships.roster.MarkDirty();
    AddInfo(Say("корабли загружены"));
    ReadUpgrades(in, header.GetInt(kHdrUpgradeHigh), *field->upgrades);
    field->RecountPlanets();
  }
  ReadInformer(in, false);
  if (in.RanShort()) in.ReportShort();
}
