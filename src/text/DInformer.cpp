/*
 * Holds the lines of the information panel and the counters of a battle. A posted line pushes its
 * list down and fills slot 0; drawing then slides it into place, takes one from its life and
 * clears it at 0, which frees the slot for later pushes. AddMessage also hands its words to a
 * route that may put a second line into the player's list. Draw ages goals and messages and
 * DrawPlayerPanel ages the player's messages, so a frame that skips one of them calls the matching
 * Age method instead. ResetAll starts a battle by raising battleSerial, which separates its goals
 * from older ones. SaveState and LoadState move the counters, but no lines, through a record of
 * fixed offsets.
 */
#include "DInformer.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <utility>

#include "common/DConstants.h"
#include "common/fileRanges.h"
#include "common/sharedState.h"
#include "platform/runtime/MathUtil.h"
#include "text/DColorText.h"
#include "text/DLineList.h"
#include "text/DPlayerWords.h"

TDInformer* informer = nullptr;

void EnsureInformer() {
  if (!informer) {
    informer = new TDInformer(10, 110, 50, 11);
    // The constructor leaves every unlockable slot at -1, so without this call UnlockUpgrade would
    // find no slot for a kind.
    informer->InitUpgradeSlots();
  }
}

namespace {
// Byte layout of the informer's record.
constexpr std::uint8_t kStateKind = 6;
constexpr std::int32_t kStateVersion = 1;
// SaveState and LoadState share these offsets. Moving one needs a new kStateVersion, or records
// written earlier would be read at the wrong places.
enum : int {
  kOffKind = 8,
  kOffVersion = 12,
  kOffMenuPage = 16,
  kOffPlayerSide = 20,
  kOffBattleWon = 24,
  kOffPlayerShipsBuilt = 28,
  kOffPlayerShipsLost = 32,
  kOffEnemyShipsBuilt = 36,
  kOffEnemyShipsLost = 40,
  kOffShipsJoined = 44,
  kOffPoisonBought = 48,
  kOffStarWeaponBought = 52,
  kOffRepairBought = 56,
  kOffCleanBombBought = 60,
  kOffBossesDestroyed = 64,
  kOffCapitalBought = 68,
  kOffSpareCounter = 72,
  kOffAiLevel = 76,
  kOffEnemyLifeFactor = 80,
};

// Stored by AddGoal for a maximum of 0. It keeps the percentage's divisor away from 0, and
// PlayerGoalText tests for it so that such a goal is not reported as reached.
constexpr int kNoGoalMaximum = 123456;

// A line made new for a fresh text, its strings keeping their buffers (a
// hostile file posts thousands of messages, each into a spent line).
void Renew(TDInfTextR& line, const std::string& text, const std::string& shown) {
  // Every field not named here falls back to its default, so no life, goal id or offset of the
  // slot's former line survives.
  line = TDInfTextR{.text = std::move(line.text), .shown = std::move(line.shown), .shownText = std::move(line.shownText)};
  line.text.assign(text);
  line.shown.assign(shown);
  line.shownText.clear();
}

// Two digits, with a leading "0" below 10.
std::string TwoDigits(long long v) {
  char buf[24];
  std::snprintf(buf, sizeof buf, "%02lld", v);
  return buf;
}

// A goal value as minutes and seconds ("10:00", "01:05").
std::string MinutesSeconds(int value) {
  // Widened before the sign is taken off, because negating the smallest int would overflow. With
  // the sign apart, -65 gives "-01:05".
  long long v = value;
  std::string sign;
  if (v < 0) {
    sign = "-";
    v = -v;
  }
  return sign + TwoDigits(v / 60) + ":" + TwoDigits(v % 60);
}

// Puts `first` and `second` in place of the first two "%s" of the format;
// any further "%s" stays as written.
std::string FillFormat(const std::string& format, const std::string& first, const std::string& second) {
  std::string out;
  out.reserve(format.size() + first.size() + second.size());
  int filled = 0;
  for (size_t i = 0; i < format.size(); ++i) {
    // Inserted text is not scanned again, so a "%s" inside `first` stays as it is. A lone "%" at
    // the end of the format is copied like any other character.
    if (filled < 2 && format[i] == '%' && i + 1 < format.size() && format[i + 1] == 's') {
      out += filled == 0 ? first : second;
      ++filled;
      ++i;
      continue;
    }
    out += format[i];
  }
  return out;
}
}  // namespace

TDInformer::TDInformer(int left_, int top_, int capacity, int lineHeight_)
    : messageCapacity(std::max(1, capacity)), lineHeight(lineHeight_), left(left_), top(top_) {
  // The lists need their slots before ResetAll runs below, since its Clear posts a message into
  // slot 0. The capacity is at least 1 for the same reason.
  messages.resize(static_cast<size_t>(messageCapacity));
  playerMessages.resize(static_cast<size_t>(messageCapacity));
  goals.resize(static_cast<size_t>(goalCapacity));
  unlocked.fill(-1);
  unlockable.fill(-1);
  shadowOn = 1;
  menuPage = 1;
  aiLevel = 3;
  battleLost = 0;
  // Raises battleSerial from 0 to 1. When EnsureInformer is the caller, the global `informer` is
  // still null while this runs, so code reached from here must not rely on it.
  ResetAll();
  enemyLifeFactor = 1.0f;
}

// Each message since the last ResetBurst lives 3 frames longer than its life asks, so lines posted
// together do not expire together: three AddInfo calls from a burst of 0 get 203, 206 and 209. The
// player's copy takes the plain life.
void TDInformer::AddMessage(const TWords& text, TColor colour, int life) {
  burst += 3;
  textlist::PushDown(messages, lineHeight);
  TDInfTextR& line = messages[0];
  Renew(line, text.source, text.shown);
  line.colour = colour;
  // The offset is subtracted from the resting height when drawing, so a new line enters one line
  // higher and slides down, while the pushed lines start from where they stood.
  line.scrollOffset = lineHeight;
  line.life = life + burst;
  std::string shown;
  TColor shownColour = colour;
  if (RouteForPlayer(text, shown, shownColour)) AddPlayerMessage(shown, shownColour, life);
}

void TDInformer::AddPlayerMessage(const std::string& text, TColor colour, int life) {
  textlist::PushDown(playerMessages, lineHeight);
  TDInfTextR& line = playerMessages[0];
  Renew(line, text, text);
  // Both strings get the same words: `shown` is what the panel draws, and `text` must be filled
  // because an empty one marks the slot as free for the next push.
  line.colour = colour;
  line.scrollOffset = lineHeight;
  // At least 1, so that the line is drawn in one frame even when the caller asks for no life.
  line.life = std::max(life, 1);
}

// The last argument is the life in frames. Warnings and errors share a colour, but an error stays
// 100 frames longer.
void TDInformer::AddInfo(const TWords& text) { AddMessage(text, clGreen, 200); }
void TDInformer::AddWarning(const TWords& text) { AddMessage(text, clRed, 200); }
void TDInformer::AddError(const TWords& text) { AddMessage(text, clRed, 300); }

// Posts a goal as the newest line. A goal with an id other than 0 does not age and stays until
// newer goals push it off the list; one with id 0 loses life in Draw like a message. A `kind` of 0
// shows plain numbers and 1 shows minutes and seconds.
void TDInformer::AddGoal(int maximum, int goalId, const std::string& format, int life, int kind,
                         std::uint8_t inverted) {
  textlist::PushDown(goals, lineHeight / 9);
  TDInfTextR& line = goals[0];
  line = TDInfTextR{};
  // The format is kept untranslated, so that RetranslateGoals can fill it in again in another
  // language.
  line.text = format;
  // Stands as the drawn text for kinds other than 0 and 1, for which UpdateGoal returns before it
  // fills anything in.
  line.shownText = format;
  line.maximum = maximum == 0 ? kNoGoalMaximum : maximum;
  line.current = 0;
  line.percent = 0;
  line.life = life;
  line.goalId = goalId;
  line.kind = kind;
  line.inverted = inverted;
  line.scrollOffset = lineHeight;
  line.battle = battleSerial;
  // Fills in the numbers before the first drawing. It looks the line up by id, so the fields above
  // must be set first.
  UpdateGoal(goalId, 0);
}

void TDInformer::UpdateGoal(int goalId, int value) {
  // The search runs from the newest line, so a goal posted again under the same id is the one
  // updated. An unknown id changes nothing.
  const auto it = std::find_if(goals.begin(), goals.end(), [&](const TDInfTextR& g) { return g.goalId == goalId; });
  if (it == goals.end()) return;
  TDInfTextR& g = *it;
  g.current = value;
  // The percentage is kept within 0..100 so that odd values (a negative
  // count or maximum) still give a colour of the red-to-green scale.
  const double ratio = g.maximum != 0 ? static_cast<double>(g.current) * 100.0 / g.maximum : 0.0;
  g.percent = std::clamp(nint(ratio), 0, 100);

  // An inverted goal starts full and runs down: 30 of 120 is 25 percent, which counts as a
  // progress of 75.
  const int progress = g.inverted ? 100 - g.percent : g.percent;
  const TColor currentColour = GoalColour(progress);
  // The maximum stays red until the progress is full, then takes the same green as the current
  // value.
  const TColor maximumColour = progress >= 100 ? currentColour : clRed;
  std::string currentText, maximumText;
  if (g.kind == 0) {
    currentText = std::to_string(g.current);
    maximumText = std::to_string(g.maximum);
  } else if (g.kind == 1) {
    currentText = MinutesSeconds(g.current);
    maximumText = MinutesSeconds(g.maximum);
  } else {
    return;
  }
  g.shownText = FillFormat(Tr(g.text), ColorTag(currentText, currentColour), ColorTag(maximumText, maximumColour)) + " ";
}

// The current value is passed back unchanged, so only the words differ. Id 0 is left out because
// blank slots carry it too.
void TDInformer::RetranslateGoals() {
  for (const TDInfTextR& g : goals)
    if (g.goalId != 0) UpdateGoal(g.goalId, g.current);
}

// A step of 0 leaves the offsets alone: Draw counts live lines only, so closing a gap does not
// move a line on the screen.
void TDInformer::CompactMessages() { textlist::CompactStep(messages, 0); }

void TDInformer::Draw(TCanvas& canvas) {
  CompactMessages();
  const bool wasTransparent = canvas.transparentText;
  const TColor savedColour = canvas.font.color;
  const int savedSize = canvas.font.size;
  const std::string savedName = canvas.font.name;
  canvas.transparentText = true;
  canvas.font.size = std::max(1, lineHeight - 4);
  canvas.font.name = "MS Sans Serif";

  auto age = [](TDInfTextR& line) {
    // Goals with an id keep their life. The text is cleared along with the life because a push
    // looks for an empty text, not for a life of 0.
    if (line.goalId == 0) line.life -= 1;
    if (line.life <= 0) {
      line.text.clear();
      line.shown.clear();
      line.life = 0;
    }
  };

  int line = 0;
  for (TDInfTextR& g : goals) {
    if (g.life < 1) continue;
    ++line;
    canvas.font.color = GoalColour(g.percent);
    textlist::RelaxSlide(g.scrollOffset);
    // With a line height of 11 and a top of 110 the first goal rests at 121. A fresh offset of 11
    // draws it at 113, 116, 119, 122, 123 and then 121, so it overshoots slightly before settling.
    const int y = line * lineHeight + top - g.scrollOffset;
    DrawColoredText(canvas, left, y, std::to_string(line) + " " + (g.shownText.empty() ? Tr(g.text) : g.shownText));
    age(g);
  }

  ++line;  // one blank line between goals and messages
  for (TDInfTextR& m : messages) {
    if (m.life < 1) continue;
    ++line;
    textlist::RelaxSlide(m.scrollOffset);
    const int y = line * lineHeight + top - m.scrollOffset;
    // The shadow goes first so that the text covers it, and it fades by the same life so that both
    // disappear together.
    if (shadowOn) {
      canvas.font.color = FadeColour(clSilver, m.life);
      canvas.TextOut(left + 1, y + 1, m.shown);
    }
    canvas.font.color = FadeColour(m.colour, m.life);
    canvas.TextOut(left, y, m.shown);
    // Ageing comes after drawing, so a line with a life of 1 is still seen once.
    age(m);
  }

  canvas.font.color = savedColour;
  canvas.font.size = savedSize;
  canvas.font.name = savedName;
  canvas.transparentText = wasTransparent;
}

namespace {
// The player panel's sizes at scale 1.
constexpr int kPanelFont = 9;
constexpr int kPanelPad = 6;
constexpr int kBarWidth = 36;
constexpr TColor kPanelBack = RGB(250, 250, 244);
constexpr TColor kPanelFrame = RGB(150, 150, 150);
constexpr TColor kPanelText = RGB(20, 20, 20);
constexpr TColor kGoalDone = RGB(0, 110, 0);
constexpr TColor kBarBack = RGB(215, 215, 215);

int Scaled(double v, double scale) { return nint(v * scale); }

// Relative luminance of a colour, for the contrast of text on the panel.
double Luminance(TColor c) {
  // Undoes the sRGB curve of one channel, giving 0 for black and 1 for full intensity, so that the
  // weighted sum is a true measure of light.
  auto lin = [](int v) {
    const double s = v / 255.0;
    return s <= 0.03928 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
  };
  return 0.2126 * lin(GetRValue(c)) + 0.7152 * lin(GetGValue(c)) + 0.0722 * lin(GetBValue(c));
}

// A message colour darkened until it reads on the panel's light box
// (contrast 4.5 : 1 at least).
TColor Readable(TColor c) {
  // Each pass cuts all three channels to three quarters, which roughly keeps the hue. Pure red has
  // a contrast of about 3.8 on this box, so one pass makes it (191, 0, 0) with about 6.2.
  const double back = Luminance(kPanelBack);
  for (int i = 0; i < 8 && (back + 0.05) / (Luminance(c) + 0.05) < 4.5; ++i)
    c = RGB(GetRValue(c) * 3 / 4, GetGValue(c) * 3 / 4, GetBValue(c) * 3 / 4);
  return c;
}

void AgeLine(TDInfTextR& line) {
  if (line.goalId == 0) line.life -= 1;
  if (line.life <= 0) {
    line.text.clear();
    line.shown.clear();
    line.life = 0;
  }
}
}  // namespace

// The pointers lead into `goals`, so they are to be used before the next AddGoal, which moves or
// refills the slots.
std::vector<const TDInfTextR*> TDInformer::BattleGoals() const {
  std::vector<const TDInfTextR*> list;
  for (const TDInfTextR& g : goals)
    if (g.life >= 1 && g.battle == battleSerial) list.push_back(&g);
  return list;
}

// Tries a whole sentence from PlayerGoalLine first. When that comes back empty, or the kind is
// neither 0 nor 1, the player's format is used, with numbers filled in for kinds 0 and 1 only.
std::string TDInformer::PlayerGoalText(const TDInfTextR& g) {
  if (g.kind == 0 || g.kind == 1) {
    const auto shown = [&g](int v) { return g.kind == 1 ? MinutesSeconds(v) : std::to_string(v); };
    TPlayerGoalState state;
    state.inverted = g.inverted != 0;
    state.reached = g.maximum != kNoGoalMaximum && g.current >= g.maximum;
    state.target = shown(g.maximum);
    // Kept from going below 0: 12 of 10 leaves "0", not "-2".
    state.left = shown(std::max(0, g.maximum - g.current));
    if (std::string line = PlayerGoalLine(g.text, state); !line.empty()) return line;
  }
  const std::string format = PlayerGoalFormat(g.text);
  if (g.kind == 1) return Format(format, MinutesSeconds(g.current), MinutesSeconds(g.maximum));
  if (g.kind == 0) return Format(format, g.current, g.maximum);
  return format;
}

void TDInformer::AgeMessages() {
  CompactMessages();
  for (TDInfTextR& m : messages) {
    if (m.life < 1) continue;
    textlist::RelaxSlide(m.scrollOffset);
    AgeLine(m);
  }
}

// For a frame in which DrawPlayerPanel does not run. Both in one frame would take two from each
// life and slide the lines twice.
void TDInformer::AgePlayerMessages() {
  textlist::CompactStep(playerMessages, 0);
  for (TDInfTextR& m : playerMessages) {
    if (m.life < 1) continue;
    textlist::RelaxSlide(m.scrollOffset);
    AgeLine(m);
  }
}

void TDInformer::DrawPlayerPanel(TCanvas& canvas, int x, int y, double scale) {
  textlist::CompactStep(playerMessages, 0);
  const bool wasTransparent = canvas.transparentText;
  const TFont savedFont = canvas.font;
  canvas.transparentText = true;
  canvas.font.name = "MS Sans Serif";
  canvas.font.size = std::max(1, Scaled(kPanelFont, scale));
  canvas.font.bold = false;
  // Measured after the font is set, since the height depends on it. This local hides the member of
  // the same name, which belongs to the other panel.
  const int lineHeight = canvas.TextHeight("Ая") + Scaled(3, scale);
  const int pad = Scaled(kPanelPad, scale);
  const int bar = Scaled(kBarWidth, scale);

  // The lines first, to size the box.
  struct TShown {
    std::string text;
    TColor colour;
    bool bold;
    int percent;  // a goal's progress, -1 for other lines
  };
  std::vector<TShown> lines;
  // Emptied first, so that a frame without lines does not leave the box of an earlier one behind.
  playerPanelBox = TRect{};
  const auto battleGoals = BattleGoals();
  if (!battleGoals.empty()) {
    lines.push_back({Tr("Цели битвы"), kPanelText, true, -1});
    // In the order they were set, which is the order they are judged in.
    for (auto it = battleGoals.rbegin(); it != battleGoals.rend(); ++it) {
      const TDInfTextR& g = **it;
      // The battle's clock is a countdown to the player either way: its bar
      // is the time left.
      const bool timeLeft = g.inverted || g.kind == 1;
      // A clock at 100 of 400 seconds is 25 percent run, so its bar shows 75.
      const int progress = timeLeft ? 100 - g.percent : g.percent;
      lines.push_back({PlayerGoalText(g), progress >= 100 ? kGoalDone : kPanelText, false, progress});
    }
  }
  bool firstMessage = true;
  for (const TDInfTextR& m : playerMessages) {
    if (m.life < 1) continue;
    // One blank line parts the goals from the messages; without goals the messages start at the
    // top of the box.
    if (firstMessage && !lines.empty()) lines.push_back({"", kPanelText, false, -1});
    firstMessage = false;
    // Darkened before fading. In the other order the darkening would undo the fade, which works by
    // lightening the colour.
    lines.push_back({m.shown, FadeColour(Readable(m.colour), m.life), false, -1});
  }
  if (!lines.empty()) {
    int width = 0;
    for (const TShown& l : lines) {
      // Each line is measured in the weight it is drawn in, since bold text can be wider, and a
      // goal also needs room for its bar and the gap after it.
      canvas.font.bold = l.bold;
      width = std::max(width, canvas.TextWidth(l.text) + (l.percent >= 0 ? bar + pad : 0));
    }
    canvas.font.bold = false;
    canvas.brush.style = TBrushStyle::Solid;
    canvas.brush.color = kPanelBack;
    canvas.pen.color = kPanelFrame;
    playerPanelBox = {x, y, x + width + 2 * pad, y + static_cast<int>(lines.size()) * lineHeight + 2 * pad};
    canvas.Rectangle(playerPanelBox.left, playerPanelBox.top, playerPanelBox.right, playerPanelBox.bottom);
    int ly = y + pad;
    for (const TShown& l : lines) {
      int tx = x + pad;
      if (l.percent >= 0) {
        // The goal's progress as a bar before its words.
        const int bh = std::max(3, lineHeight / 3), by = ly + (lineHeight - bh) / 2;
        canvas.brush.color = kBarBack;
        canvas.FillRect(tx, by, tx + bar, by + bh);
        canvas.brush.color = GoalColour(l.percent);
        // Multiplying before dividing keeps the whole-number result exact enough: a bar of 36 at
        // 25 percent fills 9 pixels.
        canvas.FillRect(tx, by, tx + bar * std::clamp(l.percent, 0, 100) / 100, by + bh);
        tx += bar + pad;
      }
      canvas.font.bold = l.bold;
      canvas.font.color = l.colour;
      canvas.TextOut(tx, ly, l.text);
      ly += lineHeight;
    }
    // The brush was not saved on entry, so it is left white here, while the font and the text
    // transparency get their former values back below.
    canvas.brush.color = clWhite;
  }
  for (TDInfTextR& m : playerMessages) {
    if (m.life < 1) continue;
    textlist::RelaxSlide(m.scrollOffset);
    AgeLine(m);
  }
  canvas.font = savedFont;
  canvas.transparentText = wasTransparent;
}

// Without this the extra life that AddMessage adds would keep growing with every message.
void TDInformer::ResetBurst() { burst = 0; }

// Clears what one battle counts. The side, the AI level, the enemy life factor, the menu page and
// the upgrade slots stay, and so do the goal lines, which BattleGoals then leaves out by their
// older serial.
void TDInformer::ResetAll() {
  Clear();
  // A new battle: the goal lines posted so far belong to earlier ones.
  battleSerial += 1;
  battleWon = 0;
  playerShipsBuilt = playerShipsLost = enemyShipsBuilt = enemyShipsLost = shipsJoined = 0;
  sideShipsBuilt.fill(0);
  sideShipsLost.fill(0);
  poisonBought = starWeaponBought = repairBought = cleanBombBought = bossesDestroyed = capitalBought = 0;
  spareCounter = 0;
  shortOfFuelTold = 0;
  maxShipPower = 0;
  battleTime = 0;
  freezeWin = 0;
  victoryClaim = -1;
  cameraMoving = 0;
  cameraTargetX = cameraTargetY = 0;
  bonusModernWeapon = bonusFastShoot = bonusDoubleGuns = bonusLastBomb = bonusSmartBomb = 0;
  fabricBonus = 0;
}

// Removes no lines: it drops the fuel bonus and announces the clearing as a message of its own.
void TDInformer::Clear() {
  fuelBonus = 0;
  AddMessage(Say("Очищено"), clRed, 500);
}

const std::array<int, 40>& UnlockableKinds() {
  // The entry at index i belongs to slot i + 1. A kind may stand more than once: 62 is in slots 24
  // and 34.
  static constexpr std::array<int, 40> kUnlockable = {4,  3,  11, 21, 63, 64, -1, 41, 67, 57,  //
                                                      13, 7,  -1, 61, 65, 66, -1, 42, 68, 58,  //
                                                      14, 36, 55, 62, 60, 54, 9,  27, 45, 59,  //
                                                      28, 43, 38, 62, 39, 40, 53, 37, 52, -1};
  return kUnlockable;
}

void TDInformer::InitUpgradeSlots() {
  unlocked.fill(-1);
  unlockable[0] = -1;
  for (int i = 1; i <= 40; ++i) unlockable[static_cast<size_t>(i)] = UnlockableKinds()[static_cast<size_t>(i - 1)];
}

// An unlocked slot holds the kind itself, not a flag. The loop runs on after a match, so kind 62
// opens both of its slots; a kind outside the table opens none.
void TDInformer::UnlockUpgrade(int kind) {
  for (int i = 1; i <= 40; ++i)
    if (unlockable[static_cast<size_t>(i)] == kind) unlocked[static_cast<size_t>(i)] = kind;
}

// Leaves `unlockable` as it is, so the same kind can be unlocked again later.
void TDInformer::LockUpgrade(int kind) {
  for (int i = 1; i <= 40; ++i)
    if (unlocked[static_cast<size_t>(i)] == kind) unlocked[static_cast<size_t>(i)] = -1;
}

void TDInformer::SaveState(TDFileRec& rec) const {
  rec.Clear();
  rec.SetByte(kOffKind, kStateKind);
  rec.SetInt(kOffVersion, kStateVersion);
  rec.SetInt(kOffMenuPage, menuPage);
  rec.SetInt(kOffPlayerSide, playerSide);
  rec.SetByte(kOffBattleWon, battleWon);
  rec.SetInt(kOffPlayerShipsBuilt, playerShipsBuilt);
  rec.SetInt(kOffPlayerShipsLost, playerShipsLost);
  rec.SetInt(kOffEnemyShipsBuilt, enemyShipsBuilt);
  rec.SetInt(kOffEnemyShipsLost, enemyShipsLost);
  rec.SetInt(kOffShipsJoined, shipsJoined);
  rec.SetInt(kOffPoisonBought, poisonBought);
  rec.SetInt(kOffStarWeaponBought, starWeaponBought);
  rec.SetInt(kOffRepairBought, repairBought);
  rec.SetInt(kOffCleanBombBought, cleanBombBought);
  rec.SetInt(kOffBossesDestroyed, bossesDestroyed);
  rec.SetInt(kOffCapitalBought, capitalBought);
  rec.SetInt(kOffSpareCounter, spareCounter);
  rec.SetInt(kOffAiLevel, aiLevel);
  rec.SetFloat(kOffEnemyLifeFactor, enemyLifeFactor);
}

// A record of another version leaves the saved values as they are, yet battleLost is still cleared
// and the two range checks at the end still run.
void TDInformer::LoadState(const TDFileRec& rec) {
  battleLost = 0;
  if (rec.GetInt(kOffVersion) == kStateVersion) {
    menuPage = rec.GetInt(kOffMenuPage);
    // The side indexes the side colour table: a side outside 0..11 keeps the
    // side the game had, and the record is reported.
    const std::int32_t side = rec.GetInt(kOffPlayerSide);
    if (side >= 0 && side < kSideCount)
      playerSide = side;
    else
      AddError("loadError Informer playerSide " + std::to_string(side));
    battleWon = rec.GetFlag(kOffBattleWon);
    // The battle's counts go on counting: they are kept far from the
    // 32-bit limit (common/fileRanges.h).
    const auto count = [&](int offset) { return rec.GetIntIn(offset, 0, fileRange::kCount); };
    playerShipsBuilt = count(kOffPlayerShipsBuilt);
    playerShipsLost = count(kOffPlayerShipsLost);
    enemyShipsBuilt = count(kOffEnemyShipsBuilt);
    enemyShipsLost = count(kOffEnemyShipsLost);
    shipsJoined = count(kOffShipsJoined);
    poisonBought = count(kOffPoisonBought);
    starWeaponBought = count(kOffStarWeaponBought);
    repairBought = count(kOffRepairBought);
    cleanBombBought = count(kOffCleanBombBought);
    bossesDestroyed = count(kOffBossesDestroyed);
    capitalBought = count(kOffCapitalBought);
    spareCounter = count(kOffSpareCounter);
    // Taken as read, because the checks after this block also cover values that did not come from
    // the record.
    aiLevel = rec.GetInt(kOffAiLevel);
    enemyLifeFactor = rec.GetFloat(kOffEnemyLifeFactor);
  }
  // Written as "inside the range" so that a not-a-number is replaced too.
  if (!(enemyLifeFactor >= 1.0f && enemyLifeFactor <= 10000.0f)) enemyLifeFactor = 1.0f;
  // A level outside 0..19 becomes 0, not the nearest bound: 25 gives 0, not 19.
  if (aiLevel < 0 || aiLevel > 19) aiLevel = 0;
}

TColor TDInformer::FadeColour(TColor colour, int life) {
  if (life >= 100) return colour;
  // The step grows as life runs out: 4 at a life of 99, 40 at 9, 200 at 1 and 400 at 0, where
  // every channel reaches 255 and the text is white. Raising a negative life to 0 keeps the
  // divisor at 1 or more.
  const int step = nint(400.0 / (std::max(life, 0) + 1));
  auto channel = [step](int c) { return std::min(c + step, 255); };
  return RGB(channel(GetRValue(colour)), channel(GetGValue(colour)), channel(GetBValue(colour)));
}

TColor TDInformer::GoalColour(int percent) {
  // 0 gives pure red, 40 gives (153, 102, 0) and 100 pure green; the clamp keeps both channels
  // within 0..255.
  const double p = std::clamp(percent, 0, 100);
  return RGB(nint(255.0 - 2.55 * p), nint(2.55 * p), 0);
}
