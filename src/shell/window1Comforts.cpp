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
      informer->AddInfo("У вас нет планет");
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

std::vector<TForm1::THelpLine> TForm1::HelpLines(bool designerKeys) {
  std::vector<THelpLine> lines = {
      {"Справка. Любая клавиша или щелчок закрывают её.", true},
      {"", false},
      {"Мышь", true},
      {"Тянуть левой кнопкой от своей планеты к другой —"},
      {"   послать корабли (в пределах радиуса прыжка)"},
      {"Щелчок по своей планете — выбрать её: над ней дуга апгрейдов"},
      {"Щелчок по апгрейду на дуге — купить за корабли планеты"},
      {"Тянуть правой кнопкой — послать все корабли планеты"},
      {"Колесо — приблизить или отдалить"},
      {"Тянуть средней кнопкой — сдвинуть вид"},
      {"Щелчок по мини-карте — к своим планетам"},
      {"Звёздная карта: щелчок по зелёному уровню — битва"},
      {"«Меню» наверху — пауза и главное меню"},
      {"", false},
      {"Клавиши", true},
      {"Пробел — пауза"},
      {"Стрелки — сдвинуть вид"},
      {"Home — к своим планетам (на карте — к следующему уровню)"},
      {"+ и - — скорость игры x1, x2, x4"},
      {"F1 — эта справка"},
      {"", false},
      {"Настройки", true},
      {"F11 или Alt+Enter — полный экран"},
      {"F3 — отладочные сведения"},
      {"Меню → «Настройки» — звук, экран, клавиши разработчика"},
  };
  if (!designerKeys) return lines;
  const std::vector<THelpLine> designer = {
      {"Клавиши разработчика", true, true},
      {"E — режим редактирования; в нём стрелки"},
      {"   двигают планету или уровень под указателем,"},
      {"   Shift — шаг x10"},
      {"Над планетой в битве:"},
      {"   B — босс, F — сторона, I — пересоздать планеты"},
      {"   R — радиус, Ctrl+K — множитель жизни врагов"},
      {"   H — убрать или вернуть планету, P — яд"},
      {"   Delete — убрать корабли планеты"},
      {"D, C — свои корабли (1 или 5) у планеты"},
      {"F, V — корабли хозяина планеты (1 или 5)"},
      {"F без планеты — не учитывать условия победы"},
      {"B — показать множитель жизни врагов"},
      {"Ctrl+W — параметры планеты"},
      {"Ctrl+D — достижения"},
      {"T — записать уровень в его файл"},
      {"F2 — сохранить игру в saves/test.svs"},
      {"U, Y — таблица апгрейдов"},
      {"L — пути кораблей, N — тепловая карта"},
      {"S — тени, K — консоль, J — отладка битвы"},
      {"Q — тестовое меню, Esc — закрыть его"},
      {"D над уровнем карты — поднять его счётчики"},
      {"1 — вид к точке (1000, 1000)"},
      {"2, 3, 4, 5 — проверочные надписи"},
  };
  lines.insert(lines.end(), designer.begin(), designer.end());
  return lines;
}

void TForm1::DrawHelp() {
  const std::vector<THelpLine> lines = HelpLines(settings.designerKeys);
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
  for (const int size : {8, 7, 6}) {
    layout = measure(size);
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
