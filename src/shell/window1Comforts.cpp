// What a player expects besides the battle's own commands: moving the view
// with the arrow keys and the middle button, going back to their planets,
// the keys of the options, the help overlay and the red jump range of an
// order that was too far.
#include <algorithm>
#include <cmath>
#include <string>

#include "battle/field.h"
#include "common/sharedState.h"
#include "controller/DLevels.h"
#include "platform/runtime/MathUtil.h"
#include "text/DInformer.h"
#include "ui/DMenu.h"
#include "window1.h"
#include "window1Keys.h"

namespace {
// An arrow key moves the view by this part of the visible span.
constexpr double kArrowPanPart = 1.0 / 20.0;
// The mini-map's square in the frame's top-left corner.
constexpr int kMiniMapSize = 100;
constexpr TColor kRefusedRangeColour = RGB(255, 0, 0);

constexpr TColor kHelpBack = RGB(255, 255, 240);
}  // namespace

bool TForm1::PlayerKey(int& key, TShiftState shift) {
  const auto take = [&key] {
    key = 0;
    return true;
  };
  if (key == vkF1) {
    helpOpen = 1;
    return take();
  }
  // The designer's test menu, once built by Q, would stay over the main
  // menu for the rest of the run and answer its clicks too: Esc closes it
  // (Q builds it again).
  if (key == vkEscape && testMenu) {
    testMenu.reset();
    return take();
  }
  if (key == vkF3) {
    ToggleDiagnostics();
    return take();
  }
  if (key == vkF11 || (key == vkReturn && (shift & ssAlt))) {
    ToggleFullscreen();
    return take();
  }
  if (key == vkPlus || key == vkMinus) {
    StepGameSpeed(key == vkPlus ? 1 : -1);
    return take();
  }
  if (key == vkHome) {
    CentreOnPlayer();
    return take();
  }
  if (Style().fleetOrders && key == vkTab) {
    StepFleetPercent(0);
    return take();
  }
  if (Style().quietPause && InBattle() && (key == vkPause || key == vkEscape)) {
    quietPaused = quietPaused ? 0 : 1;
    return take();
  }
  // The menu's pause takes over from the quiet one.
  if (quietPaused && key == vkSpace) quietPaused = 0;
  // In the edit mode the arrows move what is under the pointer.
  const bool editArrows = editMode && settings.designerKeys;
  // Over a star-map level that has replays, up and down choose among them.
  if (!editArrows && (key == vkUp || key == vkDown) && !InBattle() && !levelReplays.empty()) {
    const int n = static_cast<int>(levelReplays.size());
    selectedReplay = ((selectedReplay + (key == vkUp ? -1 : 1)) % n + n) % n;
    return take();
  }
  if (!editArrows && (key == vkLeft || key == vkRight || key == vkUp || key == vkDown)) {
    const double stepX = viewSpanX * kArrowPanPart, stepY = viewSpanY * kArrowPanPart;
    PanView(key == vkLeft ? -stepX : key == vkRight ? stepX : 0, key == vkUp ? -stepY : key == vkDown ? stepY : 0);
    return take();
  }
  return false;
}

void TForm1::PanView(double dx, double dy) {
  // The player takes the camera: a glide under way stops.
  if (informer) informer->cameraMoving = 0;
  viewX += dx;
  viewY += dy;
  ClampView();
}

// The mini-map's frame is drawn over the pixels 0..99.
bool TForm1::OnMiniMap(int x, int y) { return x >= 0 && y >= 0 && x < kMiniMapSize && y < kMiniMapSize; }

void TForm1::CentreOnPlayer() {
  if (!informer || !levels) return;
  double tx = 0, ty = 0;
  if (InBattle()) {
    const TPlanets& planets = *levels->field->planets;
    int n = 0;
    for (const TPlanet& p : planets.items) {
      if (!p.exists || p.side != playerSide) continue;
      tx += p.posX;
      ty += p.posY;
      ++n;
    }
    if (n == 0) {
      informer->AddInfo(Say("У вас нет планет"));
      return;
    }
    tx /= n;
    ty /= n;
  } else {
    // On the star map: the first level open and not yet won, else the
    // first level.
    const TDLevel* target = nullptr;
    for (const auto& d : levels->levelDescs)
      if (d && d->open && !d->won) {
        target = d.get();
        break;
      }
    if (!target) target = levels->levelDescs[0].get();
    if (!target) return;
    tx = target->mapX;
    ty = target->mapY;
  }
  // The glide ends inside the camera's limits.
  const double mx = viewSpanX / 10.0, my = viewSpanY / 10.0;
  tx = std::clamp(tx, mx, std::max(mx, worldWidth - mx));
  ty = std::clamp(ty, my, std::max(my, worldHeight - my));
  informer->cameraMoving = 1;
  informer->cameraTargetX = nint(tx);
  informer->cameraTargetY = nint(ty);
}

void TForm1::DrawRefusedRange() {
  if (refusedRangeFrames <= 0) return;
  refusedRangeFrames -= 1;
  if (!InBattle() || !TPlanets::ValidIndex(refusedRangePlanet)) return;
  const TPlanet& p = (*levels->field->planets)[refusedRangePlanet];
  const int range = nint(p.speed * 100.0 * screenHeight / viewSpanY);
  const int sx = ScreenX(p.posX), sy = ScreenY(p.posY);
  TCanvas& c = backBuffer->Canvas();
  c.brush.style = TBrushStyle::Clear;
  c.pen.color = kRefusedRangeColour;
  for (int r = range; r <= range + 2; ++r) c.Ellipse(sx - r, sy - r, sx + r, sy + r);
  c.brush.style = TBrushStyle::Solid;
}

std::vector<TForm1::THelpLine> TForm1::HelpLines(bool designerKeys, bool playerView) {
  std::vector<THelpLine> lines = {
      {N_("Справка. Любая клавиша или щелчок закрывают её."), true},
      {"", false},
      {N_("Мышь"), true},
      {N_("Тянуть левой кнопкой от своей планеты к другой —")},
      {N_("   послать корабли (в пределах радиуса прыжка)")},
      {N_("Щелчок по своей планете — выбрать её: над ней дуга апгрейдов")},
      {N_("Щелчок по апгрейду на дуге — купить за корабли планеты")},
      {N_("Колесо — приблизить или отдалить")},
      {N_("Тянуть средней кнопкой — сдвинуть вид")},
      {N_("Щелчок по мини-карте — к своим планетам")},
      {N_("Звёздная карта: щелчок по зелёному уровню — битва")},
      {N_("«Меню» наверху — пауза и главное меню")},
      {"", false},
      {N_("Клавиши"), true},
      {N_("Пробел — пауза")},
      {N_("Стрелки — сдвинуть вид")},
      {N_("Home — к своим планетам (на карте — к следующему уровню)")},
      {N_("+ и - — скорость игры x1, x2, x4")},
      {N_("F1 — эта справка")},
      {"", false},
      {N_("Настройки"), true},
      {N_("F11 или Alt+Enter — полный экран")},
      {N_("F3 — отладочные сведения")},
      {N_("Меню → «Настройки» — звук, экран, клавиши разработчика")},
  };
  if (playerView) {
    // The right drag is the designer's; the player view sends parts and groups.
    std::erase_if(lines, [](const THelpLine& l) { return l.text.rfind("Тянуть правой кнопкой", 0) == 0; });
    const std::vector<THelpLine> fleet = {
        {N_("Вид игрока"), true, true},
        {N_("Tab или колесо во время перетаскивания —")},
        {N_("   послать 25, 50 или 100 % кораблей планеты")},
        {N_("Ctrl+щелчок по своей планете — добавить её в группу;")},
        {N_("   тянуть от планеты группы — послать со всех")},
        {N_("Щелчок без Ctrl — сбросить группу")},
        {N_("Esc или Pause — пауза без меню")},
        {N_("Меню → «Настройки» → «Вид» — сменить вид")},
    };
    lines.insert(lines.end(), fleet.begin(), fleet.end());
  }
  // The lines are chosen by their own words and shown in the language in
  // force.
  const auto shown = [](std::vector<THelpLine> chosen) {
    for (THelpLine& l : chosen) l.text = Tr(l.text);
    return chosen;
  };
  if (!designerKeys) return shown(lines);
  const std::vector<THelpLine> designer = {
      {N_("Клавиши разработчика"), true, true},
      {N_("Тянуть правой кнопкой — послать все корабли планеты,")},
      {N_("   любой стороны, без топлива и радиуса")},
      {N_("E — режим редактирования; в нём стрелки")},
      {N_("   двигают планету или уровень под указателем,")},
      {N_("   Shift — шаг x10")},
      {N_("Над планетой в битве:")},
      {N_("   B — босс, F — сторона, I — пересоздать планеты")},
      {N_("   R — радиус, Ctrl+K — множитель жизни врагов")},
      {N_("   H — убрать или вернуть планету, P — яд")},
      {N_("   Delete — убрать корабли планеты")},
      {N_("D, C — свои корабли (1 или 5) у планеты")},
      {N_("F, V — корабли хозяина планеты (1 или 5)")},
      {N_("F без планеты — не учитывать условия победы")},
      {N_("B — показать множитель жизни врагов")},
      {N_("Ctrl+W — параметры планеты")},
      {N_("Ctrl+D — достижения")},
      {N_("T — записать уровень в его файл")},
      {N_("F2 — сохранить игру в saves/test.svs")},
      {N_("U, Y — таблица апгрейдов")},
      {N_("L — пути кораблей, N — тепловая карта")},
      {N_("S — тени, K — консоль, J — отладка битвы")},
      {N_("Q — тестовое меню, Esc — закрыть его")},
      {N_("D над уровнем карты — поднять его счётчики")},
      {N_("1 — вид к точке (1000, 1000)")},
      {N_("2, 3, 4, 5 — проверочные надписи")},
  };
  lines.insert(lines.end(), designer.begin(), designer.end());
  return shown(lines);
}

void TForm1::DrawHelp() {
  const std::vector<THelpLine> lines = HelpLines(settings.designerKeys, Style().fleetOrders);
  TCanvas& c = backBuffer->Canvas();
  const int left = 10, top = 10;
  const int right = std::max(left + 1, screenWidth - 10), bottom = std::max(top + 1, screenHeight - 10);
  const bool wasTransparent = c.transparentText;
  const bool wasBold = c.font.bold;
  const int wasSize = c.font.size;
  // The columns side by side, in the largest font that lets them fit the
  // paint box (the smallest one when none does).
  struct TLayout {
    int size = 0, lineHeight = 0;
    std::vector<int> columnWidths;
    int width = 0, height = 0;
  };
  auto measure = [&](int size) {
    TLayout l;
    l.size = size;
    l.lineHeight = size * 96 / 72 + 3;
    int rows = 0, widest = 0, columnRows = 0;
    for (const THelpLine& line : lines) {
      if (line.newColumn) {
        l.columnWidths.push_back(widest);
        widest = 0;
        columnRows = 2;  // a new column starts below the title
      }
      c.font.size = size;
      c.font.bold = line.heading;
      widest = std::max(widest, c.TextWidth(line.text));
      rows = std::max(rows, ++columnRows);
    }
    l.columnWidths.push_back(widest);
    for (const int w : l.columnWidths) l.width += w + 30;
    l.height = rows * l.lineHeight + 16;
    return l;
  };
  TLayout layout;
  // The player view's help grows with the window, as the rest of its HUD.
  const double hud = HudScale();
  for (const int base : {8, 7, 6}) {
    layout = measure(std::max(1, nint(base * hud)));
    if (layout.width <= right - left && layout.height <= bottom - top) break;
  }
  c.brush.style = TBrushStyle::Solid;
  c.brush.color = kHelpBack;
  c.pen.color = clBlack;
  c.Rectangle(left, top, right, bottom);
  c.transparentText = true;
  c.font.color = clBlack;
  c.font.size = layout.size;
  int x = left + 10, y = top + 8;
  std::size_t column = 0;
  for (const THelpLine& line : lines) {
    if (line.newColumn) {
      x += layout.columnWidths[column++] + 30;
      y = top + 8 + 2 * layout.lineHeight;
    }
    c.font.bold = line.heading;
    c.TextOut(x, y, line.text);
    y += layout.lineHeight;
  }
  c.font.size = wasSize;
  c.font.bold = wasBold;
  c.transparentText = wasTransparent;
}
