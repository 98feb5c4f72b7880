// The main menu's save slots: continue with the newest save, save to a slot,
// load a slot. File errors travel up to the handler's guard, which shows
// them; the game in memory is left as it was.
//
// The player's progress is kept by the game itself in the progress slot
// (slot 0): after every victory, on leaving a battle and when the window
// closes. Slot 0 is the slot the continue command compares the others with,
// so it suits a save the game makes on its own: a save the player makes
// afterwards in slots 1..9 is newer and is the one continued. The save page
// does not offer slot 0 to the player, so the game never overwrites a save
// of theirs; a slot-0 file the game did not write (one the player saved
// there before the game kept their progress) is moved to a free slot first.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <system_error>

#include "common/DConstants.h"
#include "common/gameSettings.h"
#include "controller/DLevels.h"
#include "platform/runtime/DurableFile.h"
#include "platform/runtime/Errors.h"
#include "text/DInformer.h"
#include "text/DPlayerWords.h"
#include "ui/DMenuMain.h"
#include "window1.h"

namespace fs = std::filesystem;

namespace {
bool ValidSlot(int n) { return n >= 0 && n < kSaveSlots; }

// Beside the saves, a note that the progress slot's file is the game's own.
constexpr const char* kMarkerName = "autosave.cfg";
constexpr const char* kMarkerFirstLine = "zemtar-autosave 1";

std::string MarkerPath(const TMenuMain& menu) { return menu.saveDir + kMarkerName; }

bool ProgressSlotIsOurs(const TMenuMain& menu) {
  std::ifstream in(MarkerPath(menu));
  std::string line;
  return in && std::getline(in, line) && line.rfind(kMarkerFirstLine, 0) == 0;
}

// Moves a slot-0 file the game did not write out of the way: to the first
// free slot 1..9, else beside the slots under a name of its own. Throws
// EInOutError when it cannot, so that nothing is written over it.
void MovePlayersSlotZero(const TMenuMain& menu) {
  const std::string from = menu.SlotPath(kProgressSlot);
  std::string to;
  TWords moved;
  for (int n = 1; n < kSaveSlots && to.empty(); ++n) {
    if (FileExists(menu.SlotPath(n))) continue;
    to = menu.SlotPath(n);
    moved = Say("Ваше сохранение из слота 0 перенесено в слот {1}: слот 0 теперь автосохранение, игра пишет его сама", n);
  }
  for (int k = 1; to.empty(); ++k) {
    // Built by appending: g++ 12 warns falsely about "literal" + temporary.
    std::string candidate = menu.saveDir + "save0-old";
    if (k > 1) {
      candidate += '-';
      candidate += std::to_string(k);
    }
    candidate += ".svs";
    if (FileExists(candidate)) continue;
    to = candidate;
    moved = Say("Ваше сохранение из слота 0 перенесено в файл {1}: слот 0 теперь автосохранение, игра пишет его сама",
                candidate);
  }
  std::error_code ec;
  fs::rename(from, to, ec);
  if (ec) throw EInOutError("Cannot move file \"" + from + "\" to \"" + to + "\": " + ec.message());
  if (informer)
    informer->AddWarning(moved);
}
}  // namespace

int TForm1::ResumeSlot() const {
  if (!mainMenu) return -1;
  const int newest = mainMenu->NewestSlot();
  if (newest > 0) return newest;
  return FileExists(mainMenu->SlotPath(kProgressSlot)) ? kProgressSlot : -1;
}

void TForm1::ContinueNewestSave() {
  if (!continueLoads || !mainMenu) return;
  const int n = ResumeSlot();
  if (n < 0) return;
  informer->AddInfo(Say("сохранение номер {1}", n));
  LoadFromSlot(n);
  continueLoads = 0;
}

void TForm1::SaveToSlot(int n) {
  if (!ValidSlot(n) || !mainMenu) return;
  levels->SaveGame(mainMenu->SlotPath(n));
  mainMenu->ScanSlots();
}

void TForm1::LoadFromSlot(int n) {
  if (!ValidSlot(n) || !mainMenu) return;
  levels->LoadGame(mainMenu->SlotPath(n), playerSide);
  // The planets and the arc of the old field are gone.
  ForgetBattleSelection();
}

bool TForm1::RequestLoad(const std::string& path) {
  if (!mainMenu || !levels) return false;
  std::vector<int> missing;
  std::string error;
  // A file that cannot be read as a save is refused by the load itself.
  if (levels->WinsMissingFrom(path, missing, error) && !missing.empty()) {
    loadGuardOpen = 1;
    cardHover = -1;
    pendingLoadPath_ = path;
    pendingLoadLost_ = missing;
    return false;
  }
  levels->LoadGame(path, playerSide);
  ForgetBattleSelection();
  return true;
}

TCard TForm1::LoadGuardCard() const {
  TCard card;
  card.title = Tr("Загрузить более старую игру?");
  std::vector<int> numbers;
  for (const int slot : pendingLoadLost_) numbers.push_back(slot + 1);
  if (numbers.size() == 1)
    card.lines.push_back(Format(Tr("В этом сохранении нет победы на уровне {1}: она будет потеряна."), numbers[0]));
  else
    card.lines.push_back(
        Format(Tr("В этом сохранении нет побед на уровнях {1}: они будут потеряны."), NumberListText(numbers)));
  card.lines.push_back(Tr("Нынешняя игра сохранится как «до загрузки»:"));
  card.lines.push_back(Tr("её можно вернуть со страницы загрузки."));
  card.buttons.push_back({Tr("Загрузить"), Tr("Загрузить сохранение, нынешняя игра — в «до загрузки»"), kLoadGuardLoad});
  card.buttons.push_back({Tr("Отмена"), Tr("Остаться в нынешней игре"), kLoadGuardCancel});
  return card;
}

void TForm1::LoadGuardCommand(int command) {
  loadGuardOpen = 0;
  cardHover = -1;
  const std::string path = pendingLoadPath_;
  pendingLoadPath_.clear();
  pendingLoadLost_.clear();
  if (command != kLoadGuardLoad || !mainMenu) return;
  const std::string before = mainMenu->BeforeLoadPath();
  // Going back to "до загрузки" keeps the present game in its place: the
  // file to load is put aside first.
  const std::string source = path == before ? before + ".loading" : path;
  try {
    if (source != path) {
      std::ifstream in(path, std::ios::binary);
      if (!in) throw EInOutError("Cannot open file \"" + path + "\"");
      const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
      WriteFileDurably(source, bytes);
    }
    // Written whole before anything is loaded: a failure loads nothing.
    const bool decided = levels->returnCountdown > 0 || (informer && (informer->battleWon || informer->battleLost));
    const int page = informer ? informer->menuPage : 0;
    levels->SaveGame(before, !decided);
    if (informer) informer->menuPage = page;
  } catch (const EInOutError& e) {
    if (informer) informer->AddError(Say("ERROR игра не сохранена перед загрузкой, загрузка отменена: {1}", std::string(e.what())));
    return;
  }
  levels->LoadGame(source, playerSide);
  ForgetBattleSelection();
  if (source != path) {
    std::error_code ignored;
    fs::remove(source, ignored);
  }
  mainMenu->ScanSlots();
  // The page is built afresh: "до загрузки" is on it now.
  mainMenu->page = -1;
  continueLoads = 0;
  paused = 0;
}

bool TForm1::SaveProgress() {
  if (!mainMenu || !levels) return false;
  try {
    const std::string path = mainMenu->SlotPath(kProgressSlot);
    if (FileExists(path) && !ProgressSlotIsOurs(*mainMenu)) MovePlayersSlotZero(*mainMenu);
    // A battle already won or lost is over: loading it again would judge it
    // a second time. Its result is in the counters.
    const bool decided = levels->returnCountdown > 0 || (informer && (informer->battleWon || informer->battleLost));
    // A network battle is the other players' too: it cannot be taken up
    // alone, and a generated map is no level a save can name. The campaign
    // is kept, the battle not.
    const bool shared = levels->NetworkBattle();
    // Saving sets the menu page as a save from the menu does; the player's
    // page stays.
    const int page = informer ? informer->menuPage : 0;
    levels->SaveGame(path, !decided && !shared);
    if (informer) informer->menuPage = page;
    if (!ProgressSlotIsOurs(*mainMenu)) WriteFileDurably(MarkerPath(*mainMenu), std::string(kMarkerFirstLine) + "\n");
    mainMenu->ScanSlots();
    lastSaveError.clear();
    return true;
  } catch (const EInOutError& e) {
    lastSaveError = e.what();
    if (informer) informer->AddError(Say("ERROR автосохранение не записано: {1}", lastSaveError));
    return false;
  }
}

void TForm1::RestoreProgress() {
  const int n = ResumeSlot();
  if (n < 0) return;
  Guarded([&] {
    if (!levels->LoadCampaign(mainMenu->SlotPath(n))) return;
    informer->AddInfo(Say("Прогресс восстановлен (слот {1}); «Продолжить» в меню вернёт игру", n));
    // The star map glides to the next level to play instead of the first.
    CentreOnPlayer();
  });
}
