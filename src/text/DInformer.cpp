// Minimal panel: replaced by the full implementation.
#include "DInformer.h"

TDInformer* informer = nullptr;

void EnsureInformer() {
  if (!informer) {
    informer = new TDInformer(10, 110, 50, 11);
    informer->InitUpgradeSlots();
  }
}

TDInformer::TDInformer(int left_, int top_, int capacity, int lineHeight_)
    : messageCapacity(capacity), lineHeight(lineHeight_), left(left_), top(top_) {
  messages.resize(static_cast<size_t>(messageCapacity));
  goals.resize(static_cast<size_t>(goalCapacity));
  unlocked.fill(-1);
  unlockable.fill(-1);
  ResetAll();
  enemyLifeFactor = 1.0f;
}

void TDInformer::AddMessage(const std::string& text, TColor colour, int life) {
  burst += 3;
  for (size_t i = messages.size() - 1; i > 0; --i) messages[i] = messages[i - 1];
  messages[0] = TDInfTextR{};
  messages[0].text = text;
  messages[0].colour = colour;
  messages[0].life = life + burst;
  messages[0].scrollOffset = lineHeight;
}
void TDInformer::AddInfo(const std::string& text) { AddMessage(text, clGreen, 200); }
void TDInformer::AddWarning(const std::string& text) { AddMessage(text, clRed, 200); }
void TDInformer::AddError(const std::string& text) { AddMessage(text, clRed, 300); }
void TDInformer::AddGoal(int, int, const std::string&, int, int, std::uint8_t) {}
void TDInformer::UpdateGoal(int, int) {}
void TDInformer::Draw(TCanvas&) {}
void TDInformer::ResetBurst() { burst = 0; }
void TDInformer::ResetAll() {
  Clear();
  battleWon = 0;
  playerShipsBuilt = playerShipsLost = enemyShipsBuilt = enemyShipsLost = shipsJoined = 0;
  poisonBought = starWeaponBought = repairBought = cleanBombBought = bossesDestroyed = capitalBought = 0;
  spareCounter = 0;
  maxShipPower = 0;
  battleTime = 0;
  freezeWin = 0;
  victoryClaim = -1;
  cameraMoving = 0;
  cameraTargetX = cameraTargetY = 0;
  bonusModernWeapon = bonusFastShoot = bonusDoubleGuns = bonusLastBomb = bonusSmartBomb = 0;
  fabricBonus = 0;
}
void TDInformer::Clear() {
  fuelBonus = 0;
  AddMessage("Очищено", clRed, 500);
}
void TDInformer::InitUpgradeSlots() {
  static constexpr int kTable[40] = {4,  3,  11, 21, 63, 64, -1, 41, 67, 57, 13, 7,  -1, 61,
                                     65, 66, -1, 42, 68, 58, 14, 36, 55, 62, 60, 54, 9,  27,
                                     45, 59, 28, 43, 38, 62, 39, 40, 53, 37, 52, -1};
  unlocked.fill(-1);
  unlockable[0] = -1;
  for (int i = 1; i <= 40; ++i) unlockable[static_cast<size_t>(i)] = kTable[i - 1];
}
void TDInformer::UnlockUpgrade(int kind) {
  for (int i = 1; i <= 40; ++i)
    if (unlockable[static_cast<size_t>(i)] == kind) unlocked[static_cast<size_t>(i)] = kind;
}
void TDInformer::LockUpgrade(int kind) {
  for (int i = 1; i <= 40; ++i)
    if (unlocked[static_cast<size_t>(i)] == kind) unlocked[static_cast<size_t>(i)] = -1;
}
void TDInformer::SaveState(TDFileRec&) const {}
void TDInformer::LoadState(const TDFileRec&) {}
TColor TDInformer::FadeColour(TColor colour, int) { return colour; }
TColor TDInformer::GoalColour(int) { return clRed; }
