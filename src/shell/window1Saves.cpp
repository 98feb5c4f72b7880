// The main menu's save slots: continue with the newest save, save to a slot,
// load a slot. File errors travel up to the handler's guard, which shows
// them; the game in memory is left as it was.
#include <string>

#include "controller/DLevels.h"
#include "text/DInformer.h"
#include "ui/DMenuMain.h"
#include "window1.h"

namespace {
bool ValidSlot(int n) { return n >= 0 && n < kSaveSlots; }
}  // namespace

void TForm1::ContinueNewestSave() {
  if (!continueLoads || !mainMenu) return;
  const int n = mainMenu->NewestSlot();
  if (n <= 0) return;
  informer->AddInfo("сохранение номер " + std::to_string(n));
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
