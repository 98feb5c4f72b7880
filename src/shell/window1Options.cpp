// The player's options: read from the settings file at start-up, changed on
// the main menu's options page and by their keys, applied to the sound and
// the window, and written back after every change.
#include <algorithm>
#include <string>

#include "common/DConstants.h"
#include "common/gameSettings.h"
#include "controller/DLevels.h"
#include "platform/i18n/Language.h"
#include "platform/runtime/Errors.h"
#include "shell/startup.h"
#include "sound/AudioBackend.h"
#include "text/DInformer.h"
#include "ui/DMenuMain.h"
#include "window1.h"

namespace {
constexpr int kVolumeStep = 10;


void ApplySound(const TGameSettings& s) { AudioBackend().SetVolume(s.mute ? 0 : s.volume); }
}  // namespace

TWords TForm1::FullscreenRefused() const {
  const std::string why = host_ ? host_->FullscreenRefusal() : std::string();
  return why.empty() ? Say("Полный экран недоступен") : Say("Полный экран недоступен: {1}", Say(why.c_str()));
}

void TForm1::LoadOptions() {
  if (keepsPlayerFiles) {
    const bool existed = FileExists(kSettingsPath);
    const TSettingsRead read = LoadSettings(kSettingsPath);
    settings = read.settings;
    // No file yet is a first start, not a fault: nothing is said. A file
    // that is there but damaged is worth a warning.
    if (informer && existed)
      for (const TWords& notice : read.notices) informer->AddWarning(notice);
    // A first start writes the defaults, so that there is a file to edit.
    if (!existed) StoreOptions();
  }
  ApplyOptions();
}

void TForm1::ApplyOptions() {
  ApplySound(settings);
  SetWorldSpeed(settings.gameSpeed);
  if (settings.fullscreen && host_ && !host_->SetFullscreen(true)) {
    settings.fullscreen = false;
    if (informer) informer->AddWarning(FullscreenRefused());
  }
  ApplyView();
}

void TForm1::StoreOptions() {
  if (mainMenu) mainMenu->ShowOptions(settings);
  if (!keepsPlayerFiles) return;
  try {
    SaveSettings(kSettingsPath, settings);
  } catch (const EInOutError& e) {
    // The option holds for this run; the file keeps what it had.
    if (informer) informer->AddError(Say("ERROR настройки не записаны: {1}", std::string(e.what())));
  }
}

void TForm1::SetLanguage(TLanguage language) {
  if (!UseLanguage(language)) {
    // The catalogue is missing: the game goes on in its own words.
    if (informer)
      informer->AddWarning(Say("Перевод «{1}» не найден в {2}", LanguageName(language), CatalogueFolderInUse()));
    RetranslateGameUnits(editorOpen == 0);
    ApplyView();
    return;
  }
  settings.language = language;
  RetranslateGameUnits(editorOpen == 0);
  // The menus made again take the view's ways.
  ApplyView();
  StoreOptions();
}

void TForm1::ToggleFullscreen() {
  const bool want = !settings.fullscreen;
  if (!host_ || !host_->SetFullscreen(want)) {
    if (informer) informer->AddWarning(FullscreenRefused());
    return;
  }
  settings.fullscreen = want;
  StoreOptions();
}

void TForm1::ToggleDiagnostics() {
  settings.diagnostics = !settings.diagnostics;
  if (informer) informer->AddInfo(settings.diagnostics ? Say("Отладочные сведения: вкл") : Say("Отладочные сведения: выкл"));
  StoreOptions();
}

namespace {
// The game speed one step up (+1) or down (-1) among x1, x2, x4.
int NextGameSpeed(int speed, int step) {
  static constexpr int kSpeeds[] = {1, 2, 4};
  int i = 0;
  while (i < 2 && kSpeeds[i] < speed) ++i;
  i = std::clamp(i + step, 0, 2);
  return kSpeeds[i];
}
}  // namespace

void TForm1::SetGameSpeed(int speed) {
  settings.gameSpeed = speed;
  SetWorldSpeed(speed);
  if (informer) informer->AddInfo(Say("Скорость игры x{1}", worldTicksPerFrame));
  StoreOptions();
}

void TForm1::StepGameSpeed(int step) {
  // A replay being watched changes its own speed and leaves the option.
  if (watchSpeed_) {
    SetWorldSpeed(NextGameSpeed(worldTicksPerFrame, step));
    if (informer) informer->AddInfo(Say("Скорость просмотра x{1}", worldTicksPerFrame));
    return;
  }
  const int next = NextGameSpeed(settings.gameSpeed, step);
  if (next != settings.gameSpeed) SetGameSpeed(next);
}

void TForm1::OptionsCommand(int command) {
  switch (command) {
    case kCmdGameSpeed:
      // The row goes round: x1, x2, x4, x1.
      SetGameSpeed(settings.gameSpeed >= 4 ? 1 : NextGameSpeed(settings.gameSpeed, 1));
      return;
    case kCmdVolumeDown:
      settings.volume = std::max(0, settings.volume - kVolumeStep);
      break;
    case kCmdVolumeUp:
      settings.volume = std::min(100, settings.volume + kVolumeStep);
      break;
    case kCmdMute:
      settings.mute = !settings.mute;
      break;
    case kCmdFullscreen:
      ToggleFullscreen();
      return;
    case kCmdDiagnostics:
      ToggleDiagnostics();
      return;
    case kCmdDesignerKeys:
      settings.designerKeys = !settings.designerKeys;
      // Without its keys nobody could leave the edit mode or answer a
      // prompt: both end with them.
      if (!settings.designerKeys) {
        if (editMode) {
          editMode = 0;
          editorPicking = 0;
          editorOpen = 0;
          hoverLevel = linkLevel = -1;
        }
        if (informer) {
          informer->promptActive = 0;
          informer->promptKind = 0;
        }
      }
      break;
    case kCmdView:
      SetView(View() == TGameView::Player ? TGameView::Developer : TGameView::Player);
      return;
    case kCmdLanguage:
      SetLanguage(NextLanguage(LanguageInUse()));
      return;
    case kCmdOptionsBack:
      if (informer) informer->menuPage = InBattle() ? kPageBattle : kPageStarMap;
      return;
    default:
      return;
  }
  ApplySound(settings);
  StoreOptions();
}
