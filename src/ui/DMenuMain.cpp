#include "DMenuMain.h"

#include <array>
#include <chrono>
#include <ctime>
#include <filesystem>
#include <memory>
#include <optional>
#include <system_error>

#include "platform/i18n/Language.h"
#include "platform/i18n/Words.h"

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
    {30, kCmdContinue, N_("Продолжить"), N_("Продолжить игру")},
    {50, kCmdSave, N_("Сохранить"), N_("Сохранить")},
    {70, kCmdLoad, N_("Загрузить"), N_("Загрузить")},
    {90, kCmdAchievements, N_("Достижения"), N_("Просмотреть достижения")},
    {110, kCmdExit, N_("Выход"), N_("Выйти из игры")},
    {130, kCmdOptions, N_("Настройки"), N_("Звук, экран, подсказки")},
}};

constexpr std::array<TPageButton, 6> kBattlePage{{
    {10, kCmdContinue, N_("Продолжить"), N_("Продолжить игру")},
    {30, kCmdRestart, N_("Перезапустить"), N_("Перезапустить битву")},
    {50, kCmdSave, N_("Сохранить"), N_("Сохранить игру")},
    {70, kCmdLoad, N_("Загрузить"), N_("Загрузить игру")},
    {90, kCmdLeaveBattle, N_("Выйти из битвы"), N_("Покинуть битву")},
    {110, kCmdOptions, N_("Настройки"), N_("Звук, экран, подсказки")},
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

// "Без звука: вкл": the option's name and its state.
std::string OnOff(const char* name, bool on) { return Format(on ? Tr("{1}: вкл") : Tr("{1}: выкл"), Tr(name)); }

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
  const std::string empty = Tr("Сюда ещё ничего не успели сохранить");
  for (int n = 0; n < kSaveSlots; ++n) {
    const std::string path = SlotPath(n);
    std::error_code ec;
    // An empty slot (the most common) is told by one look at the folder.
    if (std::filesystem::is_regular_file(path, ec)) {
      slotDate.push_back(FileDateText(path));
      slotState.emplace_back("Ok");
      slotHint.push_back(Format(Tr("дата создания файла {1}"), path));
    } else {
      slotDate.emplace_back();
      slotState.emplace_back("No");
      slotHint.push_back(empty);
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

void TMenuMain::Rebuild() {
  const int shown = page;
  page = -1;
  SetPage(shown);
}

void TMenuMain::ShowOptions(const TGameSettings& settings) {
  options = settings;
  if (page != kPageOptions) return;
  page = -1;
  SetPage(kPageOptions);
}

void TMenuMain::BuildOptionsPage() {
  const TGameSettings& o = options;
  AddItem(std::make_unique<TMenuItemButton>(10, 10, 110, 15, 0, Format(Tr("Громкость {1}%"), o.volume),
                                            Tr("Громкость звуков"), ""));
  AddItem(std::make_unique<TMenuItemButton>(130, 10, 30, 15, kCmdVolumeDown, " - ", Tr("Тише"), ""));
  AddItem(std::make_unique<TMenuItemButton>(170, 10, 30, 15, kCmdVolumeUp, " + ", Tr("Громче"), ""));
  AddItem(OptionCheck(30, kCmdMute, o.mute, OnOff(N_("Без звука"), o.mute), Tr("Выключить все звуки")));
  AddItem(OptionCheck(50, kCmdFullscreen, o.fullscreen, OnOff(N_("Полный экран"), o.fullscreen),
                      Tr("Окно на весь экран и обратно\rтакже F11 или Alt+Enter")));
  AddItem(std::make_unique<TMenuItemButton>(10, 70, kOptionWidth, 15, kCmdGameSpeed,
                                            Format(Tr("Скорость игры x{1}"), o.gameSpeed),
                                            Tr("x1, x2 или x4: ходов мира за кадр\rтакже + и -"), ""));
  AddItem(OptionCheck(90, kCmdDiagnostics, o.diagnostics, OnOff(N_("Отладочные сведения"), o.diagnostics),
                      Tr("Время кадра, номера кадров и консоль\rтакже F3")));
  AddItem(OptionCheck(110, kCmdDesignerKeys, o.designerKeys, OnOff(N_("Клавиши разработчика"), o.designerKeys),
                      Tr("Клавиши редактора уровней и отладки\rсписок по F1")));
  AddItem(MainButton(140, kCmdOptionsBack, Tr("Назад"), Tr("Вернуться в меню")));
  // Below the rows the page had before it, so that they keep their places.
  const bool player = o.View() == TGameView::Player;
  AddItem(std::make_unique<TMenuItemButton>(10, 170, kOptionWidth, 15, kCmdView,
                                            player ? Tr("Вид: игрока") : Tr("Вид: разработчика"),
                                            Tr("Вид игрока: планеты с числом кораблей,\rпонятные сообщения, итог боя\r"
                                               "Вид разработчика: экран редактора уровней"),
                                            ""));
  // The language's row is read in both languages, so that a player who
  // reads neither the one in force can still find it.
  AddItem(std::make_unique<TMenuItemButton>(10, 190, kOptionWidth, 15, kCmdLanguage, LanguageChoiceCaption(),
                                            Tr("Язык всех текстов игры\rРусский или English"), ""));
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
    AddItem(MainButton(b.y, b.id, Tr(b.caption), Tr(b.hint)));
  }
  if (p == kPageStarMap && networkOffered)
    AddItem(MainButton(150, kCmdNetwork, Tr("Сетевая игра"), Tr("Битва с другими игроками по сети")));
}

void TMenuMain::BuildSlotPage(int p) {
  // The slot list is read afresh every time a slot page is built, so that a
  // save made since the last look shows up on the load page at once.
  ScanSlots();
  const bool loading = p == kPageLoad;
  auto group = std::make_unique<TMenuItemRadio>("caption", "hint", loading ? "LOAD" : "SAVE");
  group->AddButton(MainButton(185, kCmdCancel, Tr("отмена"), loading ? Tr("не загружать") : Tr("не сохранять")));
  for (int n = 0; n < kSaveSlots; ++n) {
    const auto i = static_cast<std::size_t>(n);
    const bool present = slotState[i] == "Ok";
    const std::string& slotText = slotHint[i];
    const std::string& date = slotDate[i];
    const int y = 15 * n + 20;
    if (n == kProgressSlot) {
      // The game writes this slot by itself; the player loads it but saves
      // elsewhere, so that the game never overwrites a save of theirs.
      const std::string about = Tr("\rавтосохранение: игра пишет его сама после побед,\rпри выходе из битвы и при закрытии");
      if (loading)
        group->AddButton(present ? SlotButton(y, kCmdLoadSlot, SlotCaption(n, date, Tr(" автосохранение ")), slotText + about)
                                 : SlotButton(y, kCmdCancel, SlotCaption(n, "", Tr(" нету сохранения ")), slotText + about));
      else
        group->AddButton(SlotButton(y, kCmdProgressSlot, SlotCaption(n, date, Tr(" автосохранение ")),
                                    Tr("Сюда сохраняет сама игра: выберите другой слот") + about));
      continue;
    }
    if (loading) {
      // An empty slot on the load page acts as the cancel button.
      group->AddButton(present ? SlotButton(y, kCmdLoadSlot, SlotCaption(n, date, Tr(" загрузить ")), slotText)
                               : SlotButton(y, kCmdCancel, SlotCaption(n, "", Tr(" нету сохранения ")), slotText));
    } else {
      group->AddButton(present ? SlotButton(y, kCmdSaveSlot, SlotCaption(n, date, Tr(" перезаписать ")),
                                            slotText + Tr("\rпредыдущее сохранение будет потеряно"))
                               : SlotButton(y, kCmdSaveSlot, SlotCaption(n, "", Tr(" нету сохранения ")), slotText));
    }
  }
  // Below the slots, once a load has kept the game it replaced.
  if (loading) {
    const std::string before = BeforeLoadPath();
    if (const std::string date = FileDateText(before); !date.empty())
      group->AddButton(SlotButton(15 * kSaveSlots + 20, kCmdLoadBeforeLoad, Format(Tr("до загрузки  {1}  вернуть"), date),
                                  Tr("Игра, какой она была перед последней загрузкой,\rкоторая отменила победы")));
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
