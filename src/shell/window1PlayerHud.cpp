// The player view's own parts of the HUD and of the orders: the clock at
// the top right with the game speed and the part of a fleet sent, the quiet
// pause, and sending a part of a planet's ships or from several planets.
#include <algorithm>
#include <string>

#include "battle/field.h"
#include "common/sharedState.h"
#include "controller/DLevels.h"
#include "platform/runtime/MathUtil.h"
#include "text/DInformer.h"
#include "window1.h"

namespace {
// Turns the chosen fleet share and planet selection into values an order can use, and draws two
// HUD boxes on the back buffer. StepFleetPercent keeps fleetPercent on one of the listed parts,
// and the clock box shows that value when the style has fleet orders. SendSources builds on
// InSendGroup to turn the sendGroup bits into a list of planets. Both drawing methods measure
// their texts first, draw the box, then the texts, and put the canvas state back for whatever is
// drawn next.
constexpr int kFleetParts[] = {25, 50, 100};
constexpr TColor kHudBack = RGB(250, 250, 244);
constexpr TColor kHudFrame = RGB(150, 150, 150);
constexpr TColor kHudText = RGB(20, 20, 20);
constexpr TColor kPauseText = RGB(150, 0, 0);

std::string TwoDigits(int v) {
  std::string s = v < 10 ? "0" : "";
  s += std::to_string(v);
  return s;
}
}  // namespace

// The scan takes the first part not below fleetPercent, so a value between two parts counts as the
// higher one. Step 0 cycles, so 100 wraps to 25; any other step stops at the ends, so +1 at 100
// stays 100.
void TForm1::StepFleetPercent(int step) {
  int i = 0;
  while (i < 2 && kFleetParts[i] < fleetPercent) ++i;
  if (step == 0)
    i = (i + 1) % 3;
  else
    i = std::clamp(i + step, 0, 2);
  fleetPercent = kFleetParts[i];
}

bool TForm1::InSendGroup(int planet) const {
  // The range test must come first: shifting by a negative count or by the full width is
  // undefined.
  return planet >= 0 && planet < 64 && ((sendGroup >> planet) & 1u) != 0;
}

std::vector<int> TForm1::SendSources(int source) const {
  // A planet outside the group sends alone, even while others are selected; one inside brings the
  // whole group, in index order.
  if (!InSendGroup(source)) return {source};
  std::vector<int> list;
  for (int p = 0; p < kPlanetCount; ++p)
    if (InSendGroup(p)) list.push_back(p);
  return list;
}

void TForm1::DrawPlayerClock() {
  const double s = HudScale();
  TCanvas& c = backBuffer->Canvas();
  const TFont saved = c.font;
  const bool wasTransparent = c.transparentText;
  c.transparentText = true;
  c.font.name = "MS Sans Serif";
  c.SetScale(s);
  // Layout is in unscaled units: 1600 pixels at scale 2 give a width of 800.
  const int w = nint(screenWidth / s);
  const int t = std::max(informer->battleTime, 0);
  // 125 seconds read "2:05" and 3725 read "1:02:05"; minutes are padded only after an hour.
  std::string clock = (t >= 3600 ? std::to_string(t / 3600) + ":" + TwoDigits(t % 3600 / 60) : std::to_string(t / 60)) +
                      ":" + TwoDigits(t % 60);
  std::vector<std::string> lines;
  if (worldTicksPerFrame > 1) lines.push_back(Format(Tr("Скорость x{1}"), worldTicksPerFrame));
  if (Style().fleetOrders) lines.push_back(Format(Tr("Флот: {1} % (Tab)"), fleetPercent));
  c.font.size = 14;
  c.font.bold = true;
  const int clockHeight = c.TextHeight(clock);
  int width = c.TextWidth(clock);
  // Text sizes depend on the current font, so the small lines are measured only after this switch.
  c.font.size = 8;
  c.font.bold = false;
  const int lineHeight = c.TextHeight("Ая") + 1;
  for (const std::string& line : lines) width = std::max(width, c.TextWidth(line));
  const int left = w - width - 16, top = 4;
  c.brush.style = TBrushStyle::Solid;
  c.brush.color = kHudBack;
  c.pen.color = kHudFrame;
  c.Rectangle(left, top, w - 4, top + clockHeight + 8 + lineHeight * static_cast<int>(lines.size()));
  c.font.color = kHudText;
  c.font.size = 14;
  c.font.bold = true;
  c.TextOut(left + 6, top + 3, clock);
  c.font.size = 8;
  c.font.bold = false;
  int y = top + 5 + clockHeight;
  for (const std::string& line : lines) {
    c.TextOut(left + 6, y, line);
    y += lineHeight;
  }
  c.SetScale(1.0);
  c.brush.color = clWhite;
  c.font = saved;
  // Comes after the brush change, because setting a brush colour makes text boxes opaque again.
  c.transparentText = wasTransparent;
}

void TForm1::DrawQuietPause() {
  if (!quietPaused) return;
  const double s = HudScale();
  TCanvas& c = backBuffer->Canvas();
  const TFont saved = c.font;
  const bool wasTransparent = c.transparentText;
  c.transparentText = true;
  c.SetScale(s);
  const int w = nint(screenWidth / s);
  c.font.name = "MS Sans Serif";
  c.font.size = 20;
  c.font.bold = true;
  const std::string title = Tr("Пауза");
  const int tw = c.TextWidth(title), th = c.TextHeight(title);
  c.font.size = 8;
  c.font.bold = false;
  const std::string hint = Tr("Esc или Pause — продолжить, Пробел — меню");
  const int hw = c.TextWidth(hint), hh = c.TextHeight(hint);
  // The wider text sets the box, with 12 units of margin on each side.
  const int boxW = std::max(tw, hw) + 24, top = 50;
  const int left = (w - boxW) / 2;
  c.brush.style = TBrushStyle::Solid;
  c.brush.color = kHudBack;
  c.pen.color = kHudFrame;
  c.Rectangle(left, top, left + boxW, top + th + hh + 14);
  c.font.size = 20;
  c.font.bold = true;
  c.font.color = kPauseText;
  c.TextOut((w - tw) / 2, top + 4, title);
  c.font.size = 8;
  c.font.bold = false;
  c.font.color = kHudText;
  c.TextOut((w - hw) / 2, top + 6 + th, hint);
  c.SetScale(1.0);
  c.brush.color = clWhite;
  c.font = saved;
  c.transparentText = wasTransparent;
}
