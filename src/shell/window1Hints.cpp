// The first levels teach one idea each with a hint shown at its moment:
// sending by a drag, fuel and the jump range, taking a planet, the arc and
// buying, the goals and the countdown. A hint stands beside what it talks
// about, closes with a click on it, and once the player has done the thing
// (or closed it) it is kept as done in the hints file and never shown again.
#include <algorithm>
#include <string>
#include <vector>

#include "window1.h"
#include "battle/field.h"
#include "common/sharedState.h"
#include "common/HintsSeen.h"
#include "controller/DLevels.h"
#include "controller/DReplays.h"
#include "platform/runtime/MathUtil.h"
#include "shell/tipBox.h"
#include "text/DInformer.h"
#include "ui/DMenuUpgrade.h"
#include "world/planets.h"

namespace {
// What a hint must stay off.
enum class THintAvoid { PlayerPlanets, PlayerArcs, GoalPanel };

struct THintRow {
  const char* name;  // its line in the hints file
  int level;         // the star-map slot whose battle shows it
  THintAvoid avoid;
  const char* text;
};

constexpr THintRow kHints[] = {
    {"drag", 0, THintAvoid::PlayerPlanets,
     N_("Нажмите на свою синюю планету и, не отпуская кнопку, перетащите мышь на другую планету: туда полетят её "
     "корабли.")},
    {"range", 1, THintAvoid::PlayerPlanets,
     N_("Корабли летят только к планетам внутри радиуса прыжка — круга, который виден, пока вы тянете мышь. Каждый "
     "перелёт тратит топливо: бледные корабли ещё заправляются и остаются на планете.")},
    {"capture", 2, THintAvoid::PlayerPlanets,
     N_("Планета станет вашей, когда у неё не останется защитников, а ваших кораблей рядом будет не меньше шести. "
     "Пошлите к ней больше кораблей, чем её защищает.")},
    {"arc", 3, THintAvoid::PlayerArcs,
     N_("Щёлкните по своей планете: над ней появится дуга улучшений. Щёлкните по улучшению, чтобы купить его — "
     "платят корабли этой планеты.")},
    {"goals", 4, THintAvoid::GoalPanel,
     N_("Слева вверху — цели битвы: вы победите, когда выполните их все. Если среди них есть отсчёт времени, он "
     "показывает, сколько осталось.")},
};
constexpr int kHintCount = static_cast<int>(std::size(kHints));
// A hint waits this many world ticks after the battle starts (a second).
constexpr long long kHintDelayTicks = 20;
// The text's width at the HUD's scale 1.
constexpr int kHintTextWidth = 330;
constexpr TColor kHintGrey = RGB(100, 100, 100);
constexpr TColor kHintTitle = RGB(0, 60, 170);

}  // namespace

bool TForm1::HintsOn() const { return !hintsPath.empty() && (Style().explains || settings.developerHints); }

void TForm1::LoadHints() {
  hintsSeen.Clear();
  std::string error;
  if (!hintsPath.empty() && !hintsSeen.Load(hintsPath, error) && informer)
    informer->AddError(Say("ERROR подсказки не прочитаны: {1}", error));
}

void TForm1::NoteHintDone(const std::string& name) {
  if (hintsPath.empty() || hintsSeen.Seen(name)) return;
  hintsSeen.Note(name);
  if (shownHint_ >= 0 && name == kHints[shownHint_].name) shownHint_ = -1;
  std::string error;
  if (!hintsSeen.Save(hintsPath, error) && informer) informer->AddError(Say("ERROR подсказки не сохранены: {1}", error));
}

std::string TForm1::ShownHintName() const { return shownHint_ >= 0 ? kHints[shownHint_].name : std::string(); }

void TForm1::UpdateHints() {
  const bool battleForHints =
      HintsOn() && InBattle() && !InNetworkBattle() && !levels->replays->Watching() && !levels->battleEnded;
  if (!battleForHints) {
    shownHint_ = -1;
    return;
  }
  // Done by playing: a planet taken.
  if (levels->planetTally.taken > 0) NoteHintDone("capture");
  // A hint stays for its battle until it is done or closed.
  if (shownHint_ >= 0 && hintBattle_ != informer->battleSerial) shownHint_ = -1;
  if (shownHint_ >= 0) return;
  for (int i = 0; i < kHintCount; ++i) {
    const THintRow& h = kHints[i];
    if (hintsSeen.Seen(h.name)) continue;
    const bool itsMoment = h.level == levels->currentLevel && levels->worldTick >= kHintDelayTicks;
    // The jump range and fuel explain themselves the first time an order
    // is refused for either.
    const bool refused = std::string(h.name) == "range" && (refusedRangeFrames > 0 || ShortOfFuelSaid());
    if (itsMoment || refused) {
      shownHint_ = i;
      hintBattle_ = informer->battleSerial;
      return;
    }
  }
}

bool TForm1::ShortOfFuelSaid() const { return informer->shortOfFuelTold > 0; }

TRect TForm1::HintAvoidRect() const {
  if (shownHint_ < 0) return {};
  if (kHints[shownHint_].avoid == THintAvoid::GoalPanel) return informer->playerPanelBox;
  // The player's planets on the screen, with room for their ships, or with
  // the arc each would show.
  const bool arcs = kHints[shownHint_].avoid == THintAvoid::PlayerArcs && upgradeMenu;
  const int margin = nint(30 * std::max(scale, 0.2));
  TRect r{1 << 20, 1 << 20, -(1 << 20), -(1 << 20)};
  for (const TPlanet& p : levels->field->planets->items) {
    if (!p.exists || p.side != informer->playerSide) continue;
    const int x = ScreenX(p.posX), y = ScreenY(p.posY);
    TRect around{x - margin, y - margin, x + margin, y + margin};
    if (arcs) {
      const TMenuPlace at = ArcPlace(x, y);
      around = {std::min(around.left, at.x), std::min(around.top, at.y),
                std::max(around.right, at.x + upgradeMenu->width), std::max(around.bottom, at.y + upgradeMenu->height)};
    }
    r = {std::min(r.left, around.left), std::min(r.top, around.top), std::max(r.right, around.right),
         std::max(r.bottom, around.bottom)};
  }
  if (r.left > r.right) return {};
  return r;
}

std::vector<TTipLine> TForm1::HintLines() {
  std::vector<TTipLine> lines;
  if (shownHint_ < 0) return lines;
  const double s = HudScale();
  lines.push_back({Tr("Подсказка"), true, kHintTitle});
  for (std::string& l : WrapTipText(backBuffer->Canvas(), Tr(kHints[shownHint_].text), nint(kHintTextWidth * s), s))
    lines.push_back({std::move(l)});
  lines.push_back({Tr("Щёлкните по подсказке, чтобы закрыть её."), false, kHintGrey});
  return lines;
}

void TForm1::DrawHint() {
  hintBox_ = TRect{};
  if (shownHint_ < 0 || !InBattle() || resultOpen) return;
  const std::vector<TTipLine> lines = HintLines();
  TCanvas& c = backBuffer->Canvas();
  const TTipLayout layout = LayOutTip(lines, c, HintAvoidRect(), screenWidth, screenHeight, HudScale());
  hintBox_ = layout.box;
  DrawTip(lines, layout, c);
}

bool TForm1::HintClick(int x, int y) {
  if (shownHint_ < 0 || hintBox_.right <= hintBox_.left) return false;
  if (x < hintBox_.left || x >= hintBox_.right || y < hintBox_.top || y >= hintBox_.bottom) return false;
  NoteHintDone(kHints[shownHint_].name);
  shownHint_ = -1;
  hintBox_ = TRect{};
  return true;
}
