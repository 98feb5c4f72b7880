#include "DMenuMain.h"

#include <array>
#include <filesystem>
#include <memory>
#include <optional>
#include <system_error>

TMenuMain* mainMenu = nullptr;

namespace {

struct TPageButton {
  int y;
  int id;
  const char* caption;
  const char* hint;
};

constexpr std::array<TPageButton, 5> kStarMapPage{{
    {30, kCmdContinue, "Продолжить", "Продолжить игру"},
    {50, kCmdSave, "Сохранить", "Сохранить"},
    {70, kCmdLoad, "Загрузить", "Загрузить"},
    {90, kCmdAchievements, "Достижения", "Просмотреть достижения"},
    {110, kCmdExit, "Выход", "Выйти из игры"},
}};

constexpr std::array<TPageButton, 5> kBattlePage{{
    {10, kCmdContinue, "Продолжить", "Продолжить игру"},
    {30, kCmdRestart, "Перезапустить", "Перезапустить битву"},
    {50, kCmdSave, "Сохранить", "Сохранить игру"},
    {70, kCmdLoad, "Загрузить", "Загрузить игру"},
    {90, kCmdLeaveBattle, "Выйти из битвы", "Покинуть битву"},
}};

std::unique_ptr<TMenuItemButton> MainButton(int y, int id, const std::string& caption, const std::string& hint) {
  return std::make_unique<TMenuItemButton>(10, y, 150, 15, id, caption, hint, "");
}

// Modification time of a file, none when it does not exist or cannot be read.
std::optional<std::filesystem::file_time_type> ModifiedAt(const std::string& path) {
  std::error_code ec;
  if (!std::filesystem::is_regular_file(path, ec) || ec) return std::nullopt;
  const auto time = std::filesystem::last_write_time(path, ec);
  if (ec) return std::nullopt;
  return time;
}

}  // namespace

TMenuMain::TMenuMain(const std::string& saveDir_) : TMenu(270, 300), saveDir(saveDir_) {
  ScanSlots();
  SetPage(kPageStarMap);
}

std::string TMenuMain::SlotPath(int n) const { return saveDir + "save" + std::to_string(n) + ".svs"; }

void TMenuMain::ScanSlots() {
  slotState.clear();
  slotHint.clear();
  for (int n = 0; n < kSaveSlots; ++n) {
    const std::string path = SlotPath(n);
    std::error_code ec;
    if (std::filesystem::is_regular_file(path, ec)) {
      slotState.emplace_back("Ok");
      slotHint.push_back("дата создания файла " + path);
    } else {
      slotState.emplace_back("No");
      slotHint.emplace_back("Сюда ещё ничего не успели сохранить");
    }
  }
}

void TMenuMain::SetPage(int p) {
  if (p == page) return;
  ClearItems();
  if (p == kPageStarMap || p == kPageBattle) BuildCommandPage(p);
  if (p == kPageLoad || p == kPageSave) BuildSlotPage(p);
  page = p;
}

void TMenuMain::BuildCommandPage(int p) {
  const auto& buttons = p == kPageStarMap ? kStarMapPage : kBattlePage;
  for (const TPageButton& b : buttons) {
    AddItem(MainButton(b.y, b.id, b.caption, b.hint));
  }
}

void TMenuMain::BuildSlotPage(int p) {
  // The slot list is read afresh every time a slot page is built, so that a
  // save made since the last look shows up on the load page at once.
  ScanSlots();
  const bool loading = p == kPageLoad;
  auto group = std::make_unique<TMenuItemRadio>("caption", "hint", loading ? "LOAD" : "SAVE");
  group->AddButton(MainButton(185, kCmdCancel, "отмена", loading ? "не загружать" : "не сохранять"));
  for (int n = 0; n < kSaveSlots; ++n) {
    const bool present = slotState[static_cast<std::size_t>(n)] == "Ok";
    const std::string& slotText = slotHint[static_cast<std::size_t>(n)];
    const int y = 15 * n + 20;
    if (loading) {
      // An empty slot on the load page acts as the cancel button.
      group->AddButton(present ? MainButton(y, kCmdLoadSlot, " загрузить ", slotText)
                               : MainButton(y, kCmdCancel, " нету сохранения ", slotText));
    } else {
      group->AddButton(present ? MainButton(y, kCmdSaveSlot, " перезаписать ",
                                            slotText + "\rпредыдущее сохранение будет потеряно")
                               : MainButton(y, kCmdSaveSlot, " нету сохранения ", slotText));
    }
  }
  AddItem(std::move(group));
}

// Slot 0 is the reference: a slot counts only when its file is newer. When
// slot 0 has no file there is no reference, and the newest existing file of
// slots 1..9 is taken (the lowest slot on equal times).
int TMenuMain::NewestSlot() const {
  int best = -1;
  std::optional<std::filesystem::file_time_type> reference = ModifiedAt(SlotPath(0));
  for (int n = 1; n < kSaveSlots; ++n) {
    const auto time = ModifiedAt(SlotPath(n));
    if (!time) continue;
    if (!reference || *time > *reference) {
      best = n;
      reference = time;
    }
  }
  return best;
}
