/*
 * Builds the editor's widgets once, then moves one condition at a time between a level descriptor
 * and the editing state: `editValue`, `editLevel`, the kind radio and the hidden check.
 * LoadCondition copies descriptor to editor; Command changes the state and StoreCondition writes
 * it back within the same call. LoadCondition must therefore run for a descriptor before any other
 * command is applied to it, or the values of the level shown earlier would be stored into it. The
 * read-outs are computed from the editing state, not from the descriptor.
 */
#include "DMenuEAch.h"

#include <memory>
#include <string>

#include "campaign/DAchievements.h"
#include "campaign/DLevel.h"
#include "common/sharedState.h"
#include "platform/i18n/Words.h"
#include "platform/runtime/GameFolders.h"
#include "text/DInformer.h"
#include "upgrades/upgradeCatalogue.h"

TMenuEAch* conditionEditor = nullptr;

namespace {
constexpr int kEditorWidth = 500;
constexpr int kEditorHeight = 450;
constexpr int kKindIconCell = 40;
// Kind radio indices whose threshold is read differently: an upgrade kind
// (counter kind 8) and a time in seconds (kinds 11 and 12).
constexpr int kUpgradeKindIndex = 7;
// Radio indices are one less than the kinds they stand for: index 10 is kind 11.
constexpr int kTimeKindIndexA = 10;
constexpr int kTimeKindIndexB = 11;

std::unique_ptr<TMenuItemButton> Button(int x, int y, int w, int h, int id, const std::string& caption,
                                        const std::string& hint) {
  return std::make_unique<TMenuItemButton>(x, y, w, h, id, caption, hint, "");
}
}  // namespace

TMenuEAch::TMenuEAch(const std::string& picturePath) : TMenu(kEditorWidth, kEditorHeight) {
  // The kind captions need the counter-kind names, which the start-up fills
  // before the menus; an editor made on its own fills them itself.
  if (CounterKindNames[1].empty()) FillCounterKindNames();

  // The slots AddItem returns for both radio groups and the check are kept, since the accessors
  // below find these items again by slot.
  auto conditions = std::make_unique<TMenuItemRadio>("caption", "hint", "NAch");
  for (int i = 0; i < kEAchConditionButtons; ++i)
    conditions->AddButton(
        Button(10, 10 + 13 * i, 100, 15, kCmdEAchCondition, Format(Tr("Достижение {1}"), i + 1), Tr("Нету")));
  conditionSlot_ = AddItem(std::move(conditions));

  AddItem(Button(10, 320, 100, 45, kCmdEAchOk, "OK", "OK"));
  AddItem(Button(10, 210, 30, 15, kCmdEAchPlus1, "+1", "+1"));
  AddItem(Button(10, 230, 30, 15, kCmdEAchMinus1, "-1", "-1"));
  AddItem(Button(40, 210, 30, 15, kCmdEAchPlus10, "+10", "+10"));
  AddItem(Button(40, 230, 30, 15, kCmdEAchMinus10, "-10", "-10"));
  AddItem(Button(70, 210, 30, 15, kCmdEAchPlus100, "+100", "+100"));
  AddItem(Button(70, 230, 30, 15, kCmdEAchMinus100, "-100", "-100"));
  AddItem(Button(10, 270, 100, 15, kCmdEAchPickLevel, Tr("Выбрать планету"), Tr("Выбрать планету")));
  hiddenSlot_ = AddItem(std::make_unique<TMenuItemCheck>(10, 250, 100, 15, kCmdEAchHidden, Tr("Скрытый уровень"),
                                                         Tr("Скрытый уровень"), "HIDDEN"));
  AddItem(Button(360, 3, 40, 15, kCmdEAchReset, Tr("Сброс"), Tr("Сброс")));

  auto kinds = std::make_unique<TMenuItemRadio>("caption", "hint", "achs");
  // Counting starts at 1 because the button at index n - 1 stands for kind n; LoadCondition and
  // StoreCondition depend on that offset. Kind 1 gets the caption number "01" and lies at y = 42.
  for (int n = 1; n <= kEAchKindButtons; ++n) {
    const std::string caption =
        std::string(n < 10 ? "0" : "") + std::to_string(n) + " " + Tr(CounterKindNames[static_cast<size_t>(n)]);
    kinds->AddButton(Button(110, 25 + 17 * n, 300, 15, kCmdEAchCondition, caption, " - "));
  }
  kindSlot_ = AddItem(std::move(kinds));

  iconsLoaded = LoadMenuPicture(kindIcons, ShippedFile(picturePath));
}

TMenuItemRadio* TMenuEAch::ConditionRadio() const { return static_cast<TMenuItemRadio*>(Item(conditionSlot_)); }
TMenuItemRadio* TMenuEAch::KindRadio() const { return static_cast<TMenuItemRadio*>(Item(kindSlot_)); }
TMenuItemCheck* TMenuEAch::HiddenCheck() const { return static_cast<TMenuItemCheck*>(Item(hiddenSlot_)); }

void TMenuEAch::LoadCondition(TDLevel& d) {
  TMenuItemRadio& conditions = *ConditionRadio();
  // Levels are told apart by number alone, so reloading the same level keeps the condition the
  // designer had selected.
  if (d.number != shownLevel) {
    shownLevel = d.number;
    conditions.SelectIndex(0);
  }
  // Read after the possible reset above, so that a new level shows condition 0 and not the index
  // left from the previous one.
  const int j = conditions.value;
  if (j >= 0 && j < kLevelConditions) {
    const auto k = static_cast<size_t>(j);
    editValue = d.condValue[k];
    editLevel = d.condLevel[k];
    // A kind outside 1..25 lights no button; the next store then writes 0.
    KindRadio()->SelectIndex(d.condKind[k] - 1);
    if (informer) informer->AddInfo(std::to_string(d.condKind[k] - 1));
  }
  // The flag belongs to the whole level, so it is refreshed even when no condition is selected.
  HiddenCheck()->marked = d.hidden ? 1 : 0;
}

void TMenuEAch::StoreCondition(TDLevel& d) {
  const int j = ConditionRadio()->value;
  if (j < 0 || j >= kLevelConditions) return;
  const auto k = static_cast<size_t>(j);
  d.condValue[k] = editValue;
  d.condLevel[k] = editLevel;
  // The inverse of the load: button index 7 is stored as kind 8.
  d.condKind[k] = KindRadio()->value + 1;
  d.hidden = HiddenCheck()->marked ? 1 : 0;
}

void TMenuEAch::Command(int id, TDLevel& d) {
  if (clickedIndex < 0) return;
  // Tested by slot because both radio groups send the same command id. Storing here instead would
  // overwrite the newly chosen condition with the values of the one just left.
  if (clickedIndex == conditionSlot_) {
    // Choosing another condition shows it.
    LoadCondition(d);
    return;
  }
  switch (id) {
    case kCmdEAchPlus1: editValue += 1; break;
    case kCmdEAchMinus1: editValue -= 1; break;
    case kCmdEAchPlus10: editValue += 10; break;
    case kCmdEAchMinus10: editValue -= 10; break;
    case kCmdEAchPlus100: editValue += 100; break;
    case kCmdEAchMinus100: editValue -= 100; break;
    // Clears the threshold and unlinks the level; the kind and the hidden flag stay as they are.
    case kCmdEAchReset:
      debugText += " + ";
      editValue = 0;
      editLevel = -1;
      break;
    default: break;  // the hidden check has toggled itself; a kind click selected its kind
  }
  // Every change takes effect at once.
  StoreCondition(d);
}

std::string TMenuEAch::ValueText() const {
  const int kindIndex = KindRadio()->value;
  if (kindIndex == kUpgradeKindIndex) {
    // Keeps the catalogue index within 1..kCatalogueHigh, since the +/- buttons can take the
    // threshold to zero, below it or past the end.
    if (editValue <= 0 || editValue > kCatalogueHigh) return Format(Tr("{1} за пределами "), editValue);
    return std::to_string(editValue) + " " + Tr(UpgradeCatalogue[static_cast<size_t>(editValue)].name);
  }
  if (kindIndex == kTimeKindIndexA || kindIndex == kTimeKindIndexB)
    return std::to_string(editValue / 60) + "m " + std::to_string(editValue % 60) + "s ";
  // Seconds are split into minutes and a remainder: 125 reads "2m 5s ".
  return std::to_string(editValue);
}

std::string TMenuEAch::LevelText() const {
  // Levels are stored from 0 and shown from 1, so 4 reads "5"; a negative value means no linked
  // level.
  return editLevel < 0 ? std::string(Tr("не выбрана")) : std::to_string(editLevel + 1);
}

void TMenuEAch::DrawEditor(TCanvas& canvas) {
  // The menu goes first so that the read-outs land on top of it.
  Draw(canvas);
  const bool savedTransparent = canvas.transparentText;
  canvas.transparentText = true;
  canvas.font.color = clYellow;
  canvas.TextOut(10, 110, ValueText());
  canvas.TextOut(10, 130, LevelText());
  canvas.transparentText = savedTransparent;
}

void TMenuEAch::DrawKindIcon(TCanvas& canvas, int x, int kind, int y) {
  // The row must fit whole: a sheet 1000 pixels high holds rows 0..24, as row 25 would need 1040.
  // `iconsLoaded` is tested first because the height is read through the picture pointer.
  if (!iconsLoaded || kind < 0 || (kind + 1) * kKindIconCell > kindIcons->Height()) return;
  DrawSheetCell(canvas, *kindIcons, true, kind, x, y);
}
