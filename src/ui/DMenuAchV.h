#pragma once
// The achievement viewer: a paged panel that shows the campaign's whole-game
// statistics (page 1) and the game achievements, ten per page (pages 2..7),
// each with its title, text, icon and either the note that it is earned or
// a progress bar toward its threshold. It replaces the main menu on screen
// while it is open; the window draws it at (70, 60).
#include <array>
#include <cstdint>
#include <string>

#include "DMenu.h"

class TDLevelsState;
class TAchievements;

// Commands of the viewer's items.
constexpr int kCmdAchViewerOk = 31;
constexpr int kCmdAchViewerReverse = 36;
constexpr int kCmdAchViewerPage = 15;

constexpr int kAchViewerWidth = 550;
constexpr int kAchViewerHeight = 430;
constexpr int kAchViewerPages = 10;
constexpr int kAchViewerPerPage = 10;
constexpr int kAchViewerStatLines = 19;
// Side of one icon cell of the achievement picture.
constexpr int kAchIconCell = 40;

// What one achievement slot of a page shows; computed from the table, the
// stored value and the viewer's `reverseView`.
struct TAchViewEntry {
  bool shown = false;  // false: the slot stays empty
  bool shownEarned = false;
  int x = 0, y = 0;  // top-left of the title
  std::string title;
  std::string text;
  int iconRow = 0;
  int threshold = 0;
  int value = 0;
  // The progress line of an unearned achievement: a percentage only for
  // thresholds of 2 or more (never for achievement 17), and a bar only
  // while the progress lies strictly between 0.3 % and 10 %.
  bool hasPercent = false;
  std::string percentText;
  int barRight = -1;  // right end (excluded) of the bar, -1 when none
};

class TMenuAchV : public TMenu {
 public:
  // Builds the items and loads the icon picture from `picturePath`; without
  // the picture the viewer works and draws no icons.
  explicit TMenuAchV(const std::string& picturePath = "../_pics/AchV.bmp");

  using TMenu::Draw;
  // The whole panel for the controller's counters and star map; once per
  // frame while the viewer is shown.
  void Draw(TCanvas& canvas, const TDLevelsState& levels);
  // The statistics page from the counter table (null: no counters).
  void DrawStatistics(TCanvas& canvas, const TAchievements* counters);
  // Achievement `a` in the page slot 0..9; entries that are not
  // achievements draw nothing.
  void DrawAchievement(TCanvas& canvas, int slot, int a);
  // The icon of `row` shrunk to 20 x 20 around (x, y) and its red frame.
  void DrawAchIcon(TCanvas& canvas, int x, int row, int y);
  // "Достижение открыто " or the progress frame, bar and percentage.
  void DrawProgress(TCanvas& canvas, int x, int threshold, int v, int a, bool shownEarned, int y);

  // The 19 statistics lines from a counter table (null: no counters).
  void RebuildStatLines(const TAchievements* counters);
  // What page slot `slot` shows for achievement `a`.
  TAchViewEntry Entry(int slot, int a) const;
  // The page the radio group selects: its index + 1, 1 when none.
  int SelectedPage() const;
  // Selects page p (1..10) as a click on its radio button would.
  void ShowPage(int p);

  // A click in viewer pixels: the menu's click, and the viewer's own
  // command 36 (swap the look of earned and unearned achievements). Returns
  // the command; the window closes the viewer on kCmdAchViewerOk.
  int ClickAt(int x, int y);

  int page = 1;
  std::uint8_t reverseView = 0;
  std::array<std::string, kAchViewerStatLines> statLines;
  // Shared with every other menu made from the same unchanged file: read only.
  std::shared_ptr<TBitmap> achPictures;
  bool picturesLoaded = false;
};

// " " + hundredths / 100 written as the shortest decimal text + "% (" + v
// + ")", e.g. " 30% (600)" or " 33.33% (1)".
std::string AchProgressText(int hundredths, int v);

extern TMenuAchV* achievementViewer;
