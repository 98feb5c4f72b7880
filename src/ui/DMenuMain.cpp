#include "DMenuMain.h"

#include <array>
#include <chrono>
#include <ctime>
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

// The options row goes below the rows each page had before it.
constexpr std::array<TPageButton, 6> kStarMapPage{{
    {30, kCmdContinue, "Продолжить", "Продолжить игру"},
    {50, kCmdSave, "Сохранить", "Сохранить"},
    {70, kCmdLoad, "Загрузить", "Загрузить"},
    {90, kCmdAchievements, "Достижения", "Просмотреть достижения"},
    {110, kCmdExit, "Выход", "Выйти из игры"},
    {130, kCmdOptions, "Настройки", "Звук, экран, подсказки"},
}};

constexpr std::array<TPageButton, 6> kBattlePage{{
    {10, kCmdContinue, "Продолжить", "Продолжить игру"},
    {30, kCmdRestart, "Перезапустить", "Перезапустить битву"},
    {50, kCmdSave, "Сохранить", "Сохранить игру"},
    {70, kCmdLoad, "Загрузить", "Загрузить игру"},
    {90, kCmdLeaveBattle, "Выйти из битвы", "Покинуть битву"},
    {110, kCmdOptions, "Настройки", "Звук, экран, подсказки"},
}};

// Slot buttons are wider than the command buttons: they carry the slot's
// number and its file's date.
constexpr int kSlotButtonWidth = 250;
constexpr int kOptionWidth = 190;

std::unique_ptr<TMenuItemButton> MainButton(int y, int id, const std::string& caption, const std::string& hint) {
  return std::make_unique<TMenuItemButton>(10, y, 150, 15, id, caption, hint, "");
}

std::unique_ptr<TMenuItemButton> SlotButton(int y, int id, const std::string& caption, const std::string& hint) {
  return std::make_unique<TMenuItemButton>(10, y, kSlotButtonWidth, 15, id, caption, hint, "");
}

// "N  DD.MM.YY HH:MM  word": the slot's number, its date when it has a
// file, and what the button does.
std::string SlotCaption(int n, const std::string& date, const std::string& word) {
  std::string caption = std::to_string(n) + "  ";
  if (!date.empty()) caption += date + " ";
  return caption + word;
}

std::unique_ptr<TMenuItemCheck> OptionCheck(int y, int id, bool on, const std::string& caption,
                                            const std::string& hint) {
  auto item = std::make_unique<TMenuItemCheck>(10, y, kOptionWidth, 15, id, caption, hint, "");
  item->marked = on ? 1 : 0;
  return item;
}

const char* OnOffWord(bool on) { return on ? ": вкл" : ": выкл"; }

// Modification time of a file, none when it does not exist or cannot be read.
std::optional<std::filesystem::file_time_type> ModifiedAt(const std::string& path) {
  std::error_code ec;
  if (!std::filesystem::is_regular_file(path, ec) || ec) return std::nullopt;
  const auto time = std::filesystem::last_write_time(path, ec);
  if (ec) return std::nullopt;
  return time;
}

}  // namespace

std::string FileDateText(const std::string& path) {
  const auto time = ModifiedAt(path);
  if (!time) return "";
  const auto system = std::chrono::time_point_cast<std::chrono::system_clock::duration>(
      std::chrono::file_clock::to_sys(*time));
  const std::time_t t = std::chrono::system_clock::to_time_t(system);
  std::tm local{};
  if (!localtime_r(&t, &local)) return "";
  char text[32];
  std::strftime(text, sizeof text, "%d.%m.%y %H:%M", &local);
  return text;
}

TMenuMain::TMenuMain(const std::string& saveDir_) : TMenu(270, 300), saveDir(saveDir_) {
  ScanSlots();
  SetPage(kPageStarMap);
}

std::string TMenuMain::SlotPath(int n) const { return saveDir + "save" + std::to_string(n) + ".svs"; }

std::string TMenuMain::BeforeLoadPath() const { return saveDir + "save-before-load.svs"; }

void TMenuMain::ScanSlots() {
  slotState.clear();
  slotHint.clear();
  slotDate.clear();
  for (int n = 0; n < kSaveSlots; ++n) {
    const std::string path = SlotPath(n);
    slotDate.push_back(FileDateText(path));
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
  if (p == kPageOptions) BuildOptionsPage();
  page = p;
}

void TMenuMain::ShowOptions(const TGameSettings& settings) {
  options = settings;
  if (page != kPageOptions) return;
  page = -1;
  SetPage(kPageOptions);
}

void TMenuMain::BuildOptionsPage() {
  const TGameSettings& o = options;
  AddItem(std::make_unique<TMenuItemButton>(10, 10, 110, 15, 0, "Громкость " + std::to_string(o.volume) + "%",
                                            "Громкость звуков", ""));
  AddItem(std::make_unique<TMenuItemButton>(130, 10, 30, 15, kCmdVolumeDown, " - ", "Тише", ""));
  AddItem(std::make_unique<TMenuItemButton>(170, 10, 30, 15, kCmdVolumeUp, " + ", "Громче", ""));
  AddItem(OptionCheck(30, kCmdMute, o.mute, std::string("Без звука") + OnOffWord(o.mute), "Выключить все звуки"));
  AddItem(OptionCheck(50, kCmdFullscreen, o.fullscreen, std::string("Полный экран") + OnOffWord(o.fullscreen),
                      "Окно на весь экран и обратно\rтакже F11 или Alt+Enter"));
  AddItem(std::make_unique<TMenuItemButton>(10, 70, kOptionWidth, 15, kCmdGameSpeed,
                                            "Скорость игры x" + std::to_string(o.gameSpeed),
                                            "x1, x2 или x4: ходов мира за кадр\rтакже + и -", ""));
  AddItem(OptionCheck(90, kCmdDiagnostics, o.diagnostics, std::string("Отладочные сведения") + OnOffWord(o.diagnostics),
                      "Время кадра, номера кадров и консоль\rтакже F3"));
  AddItem(OptionCheck(110, kCmdDesignerKeys, o.designerKeys,
                      std::string("Клавиши разработчика") + OnOffWord(o.designerKeys),
                      "Клавиши редактора уровней и отладки\rсписок по F1"));
  AddItem(MainButton(140, kCmdOptionsBack, "Назад", "Вернуться в меню"));
  // Below the rows the page had before it, so that they keep their places.
  const bool player = o.View() == TGameView::Player;
  AddItem(std::make_unique<TMenuItemButton>(10, 170, kOptionWidth, 15, kCmdView,
                                            std::string("Вид: ") + (player ? "игрока" : "разработчика"),
                                            "Вид игрока: планеты с числом кораблей,\rпонятные сообщения, итог боя\r"
                                            "Вид разработчика: экран редактора уровней",
                                            ""));
}

void TMenuMain::SetNetworkOffered(bool offered) {
  networkOffered = offered;
  if (page != kPageStarMap) return;
  page = -1;
  SetPage(kPageStarMap);
}

void TMenuMain::BuildCommandPage(int p) {
  const auto& buttons = p == kPageStarMap ? kStarMapPage : kBattlePage;
  for (const TPageButton& b : buttons) {
    AddItem(MainButton(b.y, b.id, b.caption, b.hint));
  }
  if (p == kPageStarMap && networkOffered)
    AddItem(MainButton(150, kCmdNetwork, "Сетевая игра", "Битва с другими игроками по сети"));
}

void TMenuMain::BuildSlotPage(int p) {
  // The slot list is read afresh every time a slot page is built, so that a
  // save made since the last look shows up on the load page at once.
  ScanSlots();
  const bool loading = p == kPageLoad;
  auto group = std::make_unique<TMenuItemRadio>("caption", "hint", loading ? "LOAD" : "SAVE");
  group->AddButton(MainButton(185, kCmdCancel, "отмена", loading ? "не загружать" : "не сохранять"));
  for (int n = 0; n < kSaveSlots; ++n) {
    const auto i = static_cast<std::size_t>(n);
    const bool present = slotState[i] == "Ok";
    const std::string& slotText = slotHint[i];
    const std::string& date = slotDate[i];
    const int y = 15 * n + 20;
    if (n == kProgressSlot) {
      // The game writes this slot by itself; the player loads it but saves
      // elsewhere, so that the game never overwrites a save of theirs.
      const std::string about = "\rавтосохранение: игра пишет его сама после побед,\rпри выходе из битвы и при закрытии";
      if (loading)
        group->AddButton(present ? SlotButton(y, kCmdLoadSlot, SlotCaption(n, date, " автосохранение "), slotText + about)
                                 : SlotButton(y, kCmdCancel, SlotCaption(n, "", " нету сохранения "), slotText + about));
      else
        group->AddButton(SlotButton(y, kCmdProgressSlot, SlotCaption(n, date, " автосохранение "),
                                    "Сюда сохраняет сама игра: выберите другой слот" + about));
      continue;
    }
    if (loading) {
      // An empty slot on the load page acts as the cancel button.
      group->AddButton(present ? SlotButton(y, kCmdLoadSlot, SlotCaption(n, date, " загрузить "), slotText)
                               : SlotButton(y, kCmdCancel, SlotCaption(n, "", " нету сохранения "), slotText));
    } else {
      group->AddButton(present ? SlotButton(y, kCmdSaveSlot, SlotCaption(n, date, " перезаписать "),
                                            slotText + "\rпредыдущее сохранение будет потеряно")
                               : SlotButton(y, kCmdSaveSlot, SlotCaption(n, "", " нету сохранения "), slotText));
    }
  }
  // Below the slots, once a load has kept the game it replaced.
  if (loading) {
    const std::string before = BeforeLoadPath();
    if (const std::string date = FileDateText(before); !date.empty())
      group->AddButton(SlotButton(15 * kSaveSlots + 20, kCmdLoadBeforeLoad, "до загрузки  " + date + "  вернуть",
                                  "Игра, какой она была перед последней загрузкой,\rкоторая отменила победы"));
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
