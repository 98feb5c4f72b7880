#include "DMenuAchV.h"

#include <array>
#include <cstdio>
#include <memory>

#include "campaign/DAchievements.h"
#include "campaign/DGAchs.h"
#include "campaign/DLevelsState.h"
#include "common/DConstants.h"
#include "platform/i18n/Words.h"
#include "platform/runtime/GameFolders.h"
#include "platform/runtime/MathUtil.h"
#include "text/DInformer.h"

TMenuAchV* achievementViewer = nullptr;

namespace {

constexpr TColor kTitleEarned = clWhite;
constexpr TColor kTextEarned = clYellow;
constexpr TColor kUnearned = RGB(128, 128, 128);
constexpr TColor kOpenedNote = RGB(0, 128, 0);
constexpr TColor kProgressRed = RGB(153, 0, 0);
constexpr TColor kStatColour = clYellow;
constexpr int kProgressWidth = 200, kProgressHeight = 10;
// The achievement whose percentage is never shown (its threshold counts
// levels, not a quantity the player adds up).
constexpr int kNoPercentAch = 17;

std::string Number(int v) { return std::to_string(v); }

// Built by appending: g++ 12 warns falsely about "literal" + temporary.
std::string Joined(const std::string& head, const std::string& tail) {
  std::string s = head;
  s += tail;
  return s;
}

// Progress in hundredths of a percent, in floating point so that large
// values cannot overflow.
int ProgressHundredths(int v, int threshold) { return nint(static_cast<double>(v) * 10000.0 / threshold); }

// Right end (excluded) of the progress bar of a frame at x, -1 when there is
// none: the bar shows only while the progress lies strictly between 0.3 %
// and 10 %, and is empty below 2 %.
int ProgressBarRight(int x, int p) {
  if (p <= 30 || p >= 1000) return -1;
  // One pixel stands for half a percent, so the 200-pixel frame would be full at 100 %. At p = 500
  // (5 %) the end is x - 2 + 10 = x + 8; at p = 200 it is x + 2, which leaves no width and gives
  // -1.
  const int right = nint(x - 2 + p / 50.0);
  return right > x + 2 ? right : -1;
}

// What the statistics page reads of the counters, gathered in one pass over
// their slots (the page is drawn every frame, and the counters have 2001
// slots): the value of the first whole-game counter of each kind below
// kStatKinds, and how many counters of every level count the upgrades
// unlocked and the star weapons made.
constexpr int kStatKinds = 61;
struct TStatCounters {
  std::array<const TAchievement*, kStatKinds> wholeGame{};
  int unlocks = 0;
  int starWeapons = 0;

  explicit TStatCounters(const TAchievements* counters) {
    if (!counters) return;
    for (const auto& c : counters->items) {
      if (!c) continue;
      if (c->kind == 8) ++unlocks;
      if (c->kind == 36) ++starWeapons;
      if (c->levelSlot != -1 || c->kind < 0 || c->kind >= kStatKinds) continue;
      const TAchievement*& first = wholeGame[static_cast<std::size_t>(c->kind)];
      if (!first) first = c.get();
    }
  }
};

// A statistics line: the format filled with the counter's value when the
// whole-game counter exists, otherwise the fixed text.
std::string CounterLine(const TStatCounters& counters, int kind, const char* format, const std::string& otherwise) {
  const TAchievement* c = counters.wholeGame[static_cast<std::size_t>(kind)];
  if (!c) return otherwise;
  return Format(Tr(format), c->value);
}

// Keeps the canvas's pen, brush, font and text mode as they were before the
// viewer drew, so the scratch bitmap is shared with other menus unchanged.
class TCanvasState {
 public:
  explicit TCanvasState(TCanvas& canvas)
      : canvas_(canvas), pen_(canvas.pen), font_(canvas.font), transparent_(canvas.transparentText) {}
  ~TCanvasState() {
    canvas_.pen = pen_;
    canvas_.font = font_;
    canvas_.transparentText = transparent_;
  }
  TCanvasState(const TCanvasState&) = delete;
  TCanvasState& operator=(const TCanvasState&) = delete;

 private:
  TCanvas& canvas_;
  TPen pen_;
  TFont font_;
  bool transparent_;
};

}  // namespace

std::string AchProgressText(int hundredths, int v) {
  // The shortest text of the quotient, as the run time writes a float.
  char buf[40];
  // This format drops trailing zeros: 150 hundredths and a value of 3 become " 1.5% (3)", and 1000
  // hundredths give 10 rather than 10.00.
  std::snprintf(buf, sizeof buf, "%.15g", static_cast<double>(hundredths) / 100.0);
  std::string text = " ";
  text += buf;
  text += "% (";
  text += Number(v);
  text += ")";
  return text;
}

TMenuAchV::TMenuAchV(const std::string& picturePath) : TMenu(kAchViewerWidth, kAchViewerHeight) {
  AddItem(std::make_unique<TMenuItemButton>(450, 410, 100, 20, kCmdAchViewerOk, "     Ok", Tr("Завершить просмотр"), ""));
  AddItem(std::make_unique<TMenuItemButton>(10, 410, 100, 20, kCmdAchViewerReverse, "ReversView",
                                            Tr("изменить просмотр достижений"), ""));
  auto pages = std::make_unique<TMenuItemRadio>("caption", "hint", "Page");
  for (int i = 0; i < kAchViewerPages; ++i) {
    pages->AddButton(
        std::make_unique<TMenuItemButton>(10 + 30 * i, 2, 25, 15, kCmdAchViewerPage, Joined("p", Number(i + 1)), "", ""));
  }
  AddItem(std::move(pages));
  picturesLoaded = LoadMenuPicture(achPictures, ShippedFile(picturePath));
}

int TMenuAchV::SelectedPage() const {
  const auto* pages = dynamic_cast<const TMenuItemRadio*>(Item(FindItem("Page")));
  // Nothing selected counts as page 1, which is also the state after construction; selected index
  // 3 is page 4.
  if (!pages || pages->selected < 0) return 1;
  return pages->selected + 1;
}

void TMenuAchV::ShowPage(int p) {
  if (TMenuItem* pages = Item(FindItem("Page"))) pages->SelectIndex(p - 1);
  // The page is read back instead of taken from p, because a number without a button clears the
  // selection and so ends on page 1.
  page = SelectedPage();
}

int TMenuAchV::ClickAt(int x, int y) {
  const int command = Click(x, y);
  if (command == kCmdAchViewerReverse) {
    reverseView = reverseView ? 0 : 1;
    if (informer) informer->AddInfo(Joined("reversView ", OnOffText(reverseView != 0)));
  }
  // Click has already updated the radio group, so this picks up a new page at once.
  page = SelectedPage();
  return command;
}

void TMenuAchV::Draw(TCanvas& canvas, const TDLevelsState& levels) {
  TMenu::Draw(canvas);
  {
    const TCanvasState keep(canvas);
    canvas.transparentText = true;
    page = SelectedPage();
    canvas.font.color = kStatColour;
    canvas.TextOut(10, 20, Format(Tr(" Страница {1}"), page));
    if (page == 1) {
      DrawStatistics(canvas, levels.counters.get());
    } else if (page >= 2 && page <= 7) {
      for (int slot = 0; slot < kAchViewerPerPage; ++slot) DrawAchievement(canvas, slot, 10 * (page - 2) + slot);
    }
    // Pages 8 to 10 carry only their title line.
  }
  canvas.brush.color = backColour;
  canvas.brush.style = TBrushStyle::Solid;
}

void TMenuAchV::RebuildStatLines(const TAchievements* table) {
  const TStatCounters counters(table);
  const int unlocks = counters.unlocks;
  const int starWeapons = counters.starWeapons;
  const std::string dashes = "--------";
  statLines[0] = CounterLine(counters, 1, N_("Количество битв : {1}"), Tr("Количество битв : ниодной"));
  statLines[1] = CounterLine(counters, 2, N_("Количество очков : {1}"), Tr("Количество очков : нету"));
  statLines[2] = Format(Tr("Апгрейдов доступно : {1}"), unlocks);
  statLines[3] = Format(Tr("Звёздных пушек создано : {1}"), starWeapons);
  statLines[4] = CounterLine(counters, 45, N_("Кораблей создано : {1}"), dashes);
  statLines[5] = CounterLine(counters, 46, N_("Вражеских кораблей сбито : {1}"), dashes);
  statLines[6] = CounterLine(counters, 50, N_("Кораблей объединено : {1}"), dashes);
  statLines[7] = CounterLine(counters, 51, N_("Самый сильный корабль : {1}"), dashes);
  statLines[8] = CounterLine(counters, 53, N_("Отравленных планет : {1}"), dashes);
  statLines[9] = CounterLine(counters, 54, N_("Захвачено планет : {1}"), dashes);
  statLines[10] = CounterLine(counters, 55, N_("Ремонтных баз : {1}"), dashes);
  statLines[11] = CounterLine(counters, 56, N_("Очищающих бомб сброшено : {1}"), dashes);
  statLines[12] = CounterLine(counters, 57, N_("Боссов уничтожено : {1}"), dashes);
  statLines[13] = CounterLine(counters, 58, N_("Столиц основано : {1}"), dashes);
  statLines[14] = CounterLine(counters, 59, N_("Заражено вражеских кораблей : {1}"), dashes);
  statLines[15] = CounterLine(counters, 60, N_("Сбито кораблей : {1}"), Joined("|", dashes));
  for (int i = 16; i < kAchViewerStatLines; ++i) statLines[static_cast<std::size_t>(i)].clear();
}

void TMenuAchV::DrawStatistics(TCanvas& canvas, const TAchievements* counters) {
  RebuildStatLines(counters);
  canvas.font.color = kStatColour;
  for (int i = 0; i < kAchViewerStatLines; ++i) {
    canvas.TextOut(10, 40 + 23 * i, statLines[static_cast<std::size_t>(i)]);
  }
}

TAchViewEntry TMenuAchV::Entry(int slot, int a) const {
  TAchViewEntry e;
  if (a < 0 || a >= kGameAchievementEntries) return e;
  const TGAInfo& info = GameAchievementTable[static_cast<std::size_t>(a)];
  // An unfilled entry has no title; neither it nor a placeholder is shown.
  if (info.title.empty() || info.title == cGANone) return e;
  e.shown = true;
  e.value = gameAchs ? gameAchs->ValueOf(a) : 0;
  e.threshold = info.threshold;
  const bool earned = e.value >= info.threshold;
  e.shownEarned = reverseView ? !earned : earned;
  e.x = slot < 5 ? 70 : 320;
  e.y = 50 * (slot % 5) + 80;
  e.title = Tr(info.title);
  e.text = Tr(e.shownEarned ? info.earnedText : info.hintText);
  e.iconRow = info.iconRow;
  if (!e.shownEarned && info.threshold >= 2 && a != kNoPercentAch) {
    const int p = ProgressHundredths(e.value, info.threshold);
    e.hasPercent = true;
    e.percentText = AchProgressText(p, e.value);
    e.barRight = ProgressBarRight(e.x, p);
  }
  return e;
}

void TMenuAchV::DrawAchievement(TCanvas& canvas, int slot, int a) {
  const TAchViewEntry e = Entry(slot, a);
  if (!e.shown) return;
  // Set again for each entry, since DrawProgress switches bold off for an unearned one.
  canvas.font.bold = true;
  canvas.font.color = e.shownEarned ? kTitleEarned : kUnearned;
  canvas.TextOut(e.x, e.y, e.title);
  canvas.font.color = e.shownEarned ? kTextEarned : kUnearned;
  canvas.TextOut(e.x, e.y + 15, e.text);
  DrawAchIcon(canvas, e.x - 20, e.iconRow, e.y + 20);
  DrawProgress(canvas, e.x, e.threshold, e.value, a, e.shownEarned, e.y + 30);
}

void TMenuAchV::DrawAchIcon(TCanvas& canvas, int x, int row, int y) {
  // The row comes from the table; the picture may be shorter than expected.
  const bool inSheet = picturesLoaded && row >= 0 && achPictures->Width() >= kAchIconCell &&
                       (row + 1) * kAchIconCell <= achPictures->Height();
  if (inSheet) {
    const TCopyMode saved = canvas.copyMode;
    canvas.copyMode = TCopyMode::Copy;
    const TRect src{0, row * kAchIconCell, kAchIconCell, (row + 1) * kAchIconCell};
    canvas.CopyRect(TRect{x - 10, y - 10, x + 10, y + 10}, achPictures->Canvas(), src);
    canvas.copyMode = saved;
  }
  // Only the frame: a filled rectangle would cover the icon just drawn.
  const TBrush savedBrush = canvas.brush;
  canvas.brush.style = TBrushStyle::Clear;
  canvas.pen.color = clRed;
  canvas.Rectangle(x - 40, y - 20, x + 10, y + 10);
  canvas.brush = savedBrush;
}

void TMenuAchV::DrawProgress(TCanvas& canvas, int x, int threshold, int v, int a, bool shownEarned, int y) {
  if (shownEarned) {
    canvas.font.bold = true;
    canvas.font.color = kOpenedNote;
    canvas.TextOut(x, y, Tr("Достижение открыто "));
    return;
  }
  canvas.brush.style = TBrushStyle::Clear;
  canvas.pen.color = kProgressRed;
  canvas.font.color = clYellow;
  canvas.font.bold = false;
  canvas.Rectangle(x, y, x + kProgressWidth, y + kProgressHeight);
  if (threshold < 2 || a == kNoPercentAch) return;
  const int p = ProgressHundredths(v, threshold);
  const int right = ProgressBarRight(x, p);
  if (right >= 0) {
    canvas.brush.color = kProgressRed;
    canvas.brush.style = TBrushStyle::Solid;
    canvas.Rectangle(x + 2, y + 2, right, y + 8);
    canvas.brush.style = TBrushStyle::Clear;
  }
  canvas.TextOut(x, y - 1, AchProgressText(p, v));
}
