// The star map explained to a player: each level's number on its disc and,
// for the level under the pointer, a tooltip in plain words (its state,
// which levels open a closed one, its goals and reward, its best score and
// its replays), kept inside the window and drawn over everything else.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "window1.h"
#include "campaign/DAchievements.h"
#include "campaign/DGrants.h"
#include "campaign/DLevel.h"
#include "common/sharedState.h"
#include "controller/DLevels.h"
#include "platform/runtime/MathUtil.h"
#include "shell/tipBox.h"
#include "text/DInformer.h"
#include "text/DPlayerWords.h"

namespace {
constexpr TColor kTipGrey = RGB(90, 90, 90);
constexpr TColor kTipGreen = RGB(0, 110, 0);
constexpr TColor kTipRed = RGB(170, 0, 0);
constexpr TColor kTipBlue = RGB(0, 60, 170);
constexpr int kBestScoreCounter = 2;
constexpr int kWonCounter = 5;

// Null for a slot outside 0 to kLevelSlots - 1 as well as for an empty one, so callers pass a
// hover index of -1 or a raw condition's level without checking the range first.
const TDLevel* Desc(const TDLevels& levels, int slot) {
  return slot >= 0 && slot < kLevelSlots ? levels.levelDescs[static_cast<std::size_t>(slot)].get() : nullptr;
}
}  // namespace

// Returns zero-based slots, sorted and without repeats, of the levels whose conditions on this one
// are still unmet.
std::vector<int> TForm1::LevelOpeners(int level) const {
  std::vector<int> openers;
  const TDLevel* d = Desc(*levels, level);
  if (!d) return openers;
  for (int k = 0; k < kLevelConditions; ++k) {
    const auto kk = static_cast<std::size_t>(k);
    const int other = d->condLevel[kk];
    // A condition on the level itself names no other level to win, a grant condition is a reward
    // rather than a lock, and an index without a level has nothing to show.
    if (other == level || d->condKind[kk] == kGrantConditionKind || !Desc(*levels, other)) continue;
    // Met conditions drop out, so the list shrinks as the player advances; without counters every
    // condition counts as unmet.
    if (levels->counters && d->ConditionMet(*levels->counters, k)) continue;
    if (std::find(openers.begin(), openers.end(), other) == openers.end()) openers.push_back(other);
  }
  std::sort(openers.begin(), openers.end());
  return openers;
}

std::string TForm1::LevelOpenersText(int level) const {
  const TDLevel* d = Desc(*levels, level);
  if (!d || d->open) return {};
  // A secret level keeps its way hidden until it is seen.
  if (d->hidden && !d->visible) return Tr("Секретный уровень: путь к нему пока не найден");
  std::vector<int> numbers;
  for (const int slot : LevelOpeners(level)) numbers.push_back(slot + 1);
  if (numbers.empty()) return Tr("Уровень пока закрыт");
  if (numbers.size() == 1) return Format(Tr("Откроется после победы на уровне {1}"), numbers[0]);
  return Format(Tr("Откроется после побед на уровнях {1}"), NumberListText(numbers));
}

std::vector<TTipLine> TForm1::StarMapTipLines() const {
  std::vector<TTipLine> lines;
  const TDLevel* d = Desc(*levels, hoverLevel);
  if (!d) return lines;
  lines.push_back({Format(Tr("Уровень {1}"), hoverLevel + 1), true});
  if (d->won)
    lines.push_back({Tr("Пройден. Щёлкните, чтобы сыграть снова"), false, kTipGreen});
  else if (d->open)
    lines.push_back({Tr("Открыт. Щёлкните, чтобы начать битву"), false, kTipGreen});
  else
    lines.push_back({LevelOpenersText(hoverLevel), false, kTipRed});

  if (d->open || d->won) {
    // The goals: the conditions of every level that name this one.
    std::vector<std::string> goals;
    for (const auto& other : levels->levelDescs) {
      if (!other) continue;
      for (int k = 0; k < kLevelConditions; ++k) {
        const auto kk = static_cast<std::size_t>(k);
        // The victory itself (the won counter) is every level's goal.
        if (other->condLevel[kk] != hoverLevel || other->condKind[kk] == kGrantConditionKind ||
            other->condKind[kk] == kWonCounter)
          continue;
        std::string goal = PlayerLevelGoal(other->condKind[kk], other->condValue[kk]);
        if (goal.empty())
          goal = Format(Tr("{1}: {2}"), Tr(CounterKindName(other->condKind[kk])), other->condValue[kk]);
        if (std::find(goals.begin(), goals.end(), goal) == goals.end()) goals.push_back(goal);
      }
    }
    if (goals.empty()) goals.push_back(Tr("Захватить все планеты противника"));
    lines.push_back({Tr("Цели битвы:"), true});
    for (const std::string& g : goals) lines.push_back({"  " + g});
  }
  if (d->open || d->visible || d->won)
    if (const int kind = LevelGrant(levels->levelDescs, hoverLevel); kind > 0)
      lines.push_back({Format(Tr("Награда за победу: {1}"), PlayerUpgradeName(kind)), false, kTipBlue});
  if (levels->counters)
    if (const int slot = levels->counters->Find(hoverLevel, kBestScoreCounter); slot >= 0) {
      lines.push_back({Format(Tr("Лучший счёт: {1}"),
                              static_cast<int>(levels->counters->items[static_cast<std::size_t>(slot)]->value)),
                       false, kTipGrey});
    }
  if (levelReplaysOf == hoverLevel && !levelReplays.empty()) {
    lines.push_back({Tr("Записи боёв (стрелки вверх и вниз — выбор, правая кнопка — смотреть):"), true});
    const int shown = static_cast<int>(std::min<std::size_t>(levelReplays.size(), kReplaysKept));
    for (int i = 0; i < shown; ++i) {
      const bool chosen = i == selectedReplay;
      lines.push_back({(chosen ? "• " : "   ") + levelReplays[static_cast<std::size_t>(i)].label, chosen,
                       chosen ? kTipBlue : RGB(20, 20, 20)});
    }
  }
  return lines;
}

// A square around the disc's centre, with a half-side of 30 scaled units but at least 2 pixels:
// scale 0.5 gives 15. A missing level gives an empty rectangle.
TRect TForm1::LevelDiscRect(int level) const {
  const TDLevel* d = Desc(*levels, level);
  if (!d) return {};
  const int r = std::max(2, nint(30 * scale)), sx = ScreenX(d->mapX), sy = ScreenY(d->mapY);
  return {sx - r, sy - r, sx + r, sy + r};
}

void TForm1::DrawStarMapTip() {
  if (!Style().explains || InBattle() || paused || editMode || hoverLevel < 0) return;
  const std::vector<TTipLine> lines = StarMapTipLines();
  if (lines.empty()) return;
  TCanvas& c = backBuffer->Canvas();
  DrawTip(lines, LayOutTip(lines, c, LevelDiscRect(hoverLevel), screenWidth, screenHeight, HudScale()), c);
}

void TForm1::DrawLevelNumber(int level, int sx, int sy, int r) {
  TCanvas& c = backBuffer->Canvas();
  const TFont saved = c.font;
  const bool wasTransparent = c.transparentText;
  c.transparentText = true;
  c.font.name = "MS Sans Serif";
  c.font.bold = true;
  c.font.color = RGB(30, 30, 30);
  // The size follows the radius within limits: r = 20 gives 9, while r = 10 is raised to 7.
  c.font.size = std::clamp(nint(r * 0.45), 7, 16);
  const std::string number = std::to_string(level + 1);
  // Measured only after the font is set, since both placements depend on it. On a large disc the
  // smaller x wins: with sx = 100, scale 1 and w = 10, centring gives 95 but the icon's limit
  // gives 88, so 88 is used; at scale 2 the limit is 108 and the number stays centred.
  const int w = c.TextWidth(number), h = c.TextHeight(number);
  // Above the centre's dot and left of the grant's icon (a 40-pixel cell
  // centred 20 scaled units up and right) on a disc big enough to hold it,
  // else beside the disc.
  if (r >= 14)
    c.TextOut(std::min(sx - w / 2, sx + nint(20 * scale) - 22 - w), sy - r / 2 - h / 2 - 2, number);
  else
    c.TextOut(sx + r + 2, sy - h / 2, number);
  // The back buffer's canvas is shared, so later drawing must find its font and text mode
  // unchanged.
  c.font = saved;
  c.transparentText = wasTransparent;
}
