#pragma once
// The main window: start-up, the 50 ms frame tick, the camera, the battle
// drawing and the input handlers. It knows nothing of the windowing system:
// a host delivers the events and presents the paint box's bitmap.
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "platform/canvas/Canvas.h"
#include "platform/runtime/Errors.h"
#include "shell/windowHost.h"

class TDLevels;
class TDConsole;
class TMenu;
class TForm2;

enum TMouseButton { mbLeft, mbRight, mbMiddle };

// Shift state bits of key and mouse events.
using TShiftState = unsigned;
constexpr TShiftState ssShift = 1u;
constexpr TShiftState ssAlt = 2u;
constexpr TShiftState ssCtrl = 4u;
constexpr TShiftState ssLeft = 8u;
constexpr TShiftState ssRight = 16u;
constexpr TShiftState ssMiddle = 32u;

// A paint box: a position and size inside the window and the bitmap the
// host shows for it.
struct TPaintBox {
  int left = 0, top = 0;
  int width = 500, height = 500;
  TBitmap surface{500, 500};
  TCanvas& Canvas() { return surface.Canvas(); }
  void SetSize(int w, int h) {
    width = w;
    height = h;
    surface.SetSize(w, h);
  }
};

// A text of a screen at its top-left corner; `iconKind` >= 0 draws that
// counter kind's icon beside it.
struct TPlacedText {
  int x = 0, y = 0;
  std::string text;
  int iconKind = -1;
  int iconX = 0, iconY = 0;
};

class TForm1 {
 public:
  explicit TForm1(IWindowHost* host);
  ~TForm1();
  TForm1(const TForm1&) = delete;
  TForm1& operator=(const TForm1&) = delete;

  // --- components ---
  int clientWidth = 705 - 16, clientHeight = 578 - 39;  // set by the host before FormResize
  TPaintBox pb1;
  TBitmap image2{100, 100};  // the mini-map canvas
  std::string label1 = "Label1";
  std::string l1 = "--------------", l2 = "--------------", l3 = "--------------";
  bool timerEnabled = false;

  // --- state of the frame tick ---
  int frameCount = 0;
  std::unique_ptr<TDLevels> levels;
  std::unique_ptr<TBitmap> backBuffer;
  std::unique_ptr<TBitmap> panelBitmap;
  std::unique_ptr<TBitmap> spriteBitmap;
  std::unique_ptr<TDConsole> console;
  // The statistics window, made by the window's creation when the program
  // has not made it before.
  std::unique_ptr<TForm2> form2;
  int playerSide = 1;
  std::uint8_t paused = 0;
  int statCount = 0;

  // --- camera ---
  double viewX = 75, viewY = 1350;
  double viewSpanX = 375, viewSpanY = 375;
  double scale = 1.0;
  int zoomSteps = 30;
  int mouseX = 0, mouseY = 0;

  // --- input and overlay state ---
  int hoverPlanet = -1;
  int selectedPlanet = -1;
  int hoverLevel = -1;
  int linkLevel = -1;
  std::uint8_t editMode = 0;
  std::uint8_t editorPicking = 0;
  std::uint8_t editorOpen = 0;
  int dragMode = 0;
  int dragSource = 0;
  std::uint8_t achViewerOpen = 0;
  std::uint8_t planetMenuOpen = 0;
  std::unique_ptr<TMenu> testMenu;
  std::uint8_t upgradeClickPending = 0;
  std::uint8_t continueLoads = 1;
  int editStep = 1;
  std::uint8_t showUpgradeMarks = 0;
  std::uint8_t showUpgradeMarks2 = 0;
  std::uint8_t showHeat = 0;
  std::uint8_t showPaths = 0;

  // --- handlers (the host calls these) ---
  void FormCreate();
  void Timer1Timer();
  void FormResize();
  void FormMouseWheel(int wheelDelta);
  void FormKeyDown(int& key, TShiftState shift);
  void pb1MouseDown(TMouseButton button, TShiftState shift, int x, int y);
  void pb1MouseUp(TMouseButton button, TShiftState shift, int x, int y);
  void pb1MouseMove(TShiftState shift, int x, int y);

  // --- camera ---
  void UpdateScale();
  void ClampView();
  void ZoomAt(int mx, int my);
  // World to screen, rounded; points far off the screen are held within
  // kFarOffScreen pixels of it.
  int ScreenX(double wx) const;
  int ScreenY(double wy) const;
  static constexpr int kFarOffScreen = 1 << 24;
  // A length in pixels for drawing, held to the same bound.
  static int ScreenLength(double pixels);

  // --- drawing ---
  static void FillCanvas(TCanvas& canvas, TColor colour);
  void BlendBitmap(int x, int y, int tintR, int tintG, int tintB, int intensity, TBitmap& source, TBitmap& dest,
                   int srcLeft, int srcTop, int srcRight, int srcBottom);
  void BuildSprites();
  void DrawPlanets();
  void DrawShips();
  void DrawDamageMarkers();
  void DrawPlanetPanels();
  void DrawPlanetPanel(int planet);
  void DrawDragRange();
  void DrawMiniMap();
  void DrawBattleClock();
  void DrawUpgradeList();
  void DrawMenusLayer();
  void DrawTestMenu();
  void UpgradeMenuAtPlanet(int planet);
  // The campaign's star map, drawn by the tick when no battle runs.
  void DrawStarMap();
  // The heat view of the star map: each level's enemy life factor.
  void DrawHeatMap();
  // What the star map writes for the hovered level: its counters, its
  // number and the count of counters, then (when it is open) the conditions
  // it sets for the levels linked to it. Empty with no level hovered.
  std::vector<TPlacedText> StarMapHoverTexts() const;
  // One step of the smooth camera pan toward the informer's target (the
  // start of the menu layer).
  void StepCameraPan();
  // The texts of the battle clock at `seconds`: hours and minutes each
  // followed by " :", then the seconds, two digits at least.
  static std::array<std::string, 3> BattleClockTexts(int seconds);

  // --- input helpers ---
  // A battle is shown (the level controller runs one with a field).
  bool InBattle() const;
  // The planet under a paint-box point in battle, -1 none.
  int PlanetUnder(int x, int y) const;
  // The order of a release in battle: select, send the player's ships
  // (left button) or any side's ships (right button).
  void SendShips(TMouseButton button, int x, int y);
  void MainMenuCommand(int command);
  // Drops the hover, selection, drag and arc of a field that was replaced
  // or left.
  void ForgetBattleSelection();
  void TestMenuCommand(int command);
  // --- save slots of the main menu ---
  // While continueLoads is set, loads the newest save slot (newer than
  // slot 0) and clears continueLoads; otherwise nothing.
  void ContinueNewestSave();
  // Writes the game into save slot n (0..9); the slot list is read again.
  void SaveToSlot(int n);
  // Replaces the game by save slot n (0..9).
  void LoadFromSlot(int n);

  // --- keyboard and edit mode ---
  // The designer's label and the level achievement editor over the star map.
  void DrawEditOverlay();
  // The planet parameter menu onto the frame while it is open.
  void DrawPlanetMenu();
  // A release while the planet menu is open: its click and command.
  void PlanetMenuClick(int x, int y);
  // A new ship at the planet under the pointer; for the player's side when
  // asked, else the planet owner's.
  void CreateShipAtPointer(bool forPlayer);
  void CreateShipsAtPointer(bool forPlayer);
  void BuildTestMenu();
  // The hidden debug buttons: the field's dump to "saves/test.svs" and the
  // upgrades read back from it.
  void SpeedButton1Click();
  void SpeedButton2Click();
  // The star map's share of the mouse handlers: the level under the
  // pointer, the press that starts an open level, and the release that
  // drives the level achievement editor.
  void StarMapMouseMove(int x, int y);
  void StarMapMouseDown(int x, int y);
  void StarMapMouseUp(int x, int y);

  // Runs a handler body; an input/output failure inside it stops the
  // operation and is shown to the user, and the game goes on.
  template <class F>
  void Guarded(F&& body);

  IWindowHost* host() const { return host_; }

 private:
  // The three stages of a key; each answers whether the key's handling ends.
  bool KeyInBattle(int& key, TShiftState shift);
  bool KeyOnAnyScreen(int& key, TShiftState shift);
  void KeyOtherwise(int& key, TShiftState shift);
  // The edit mode's arrow move of the hovered planet and star-map level.
  void EditMove(int dx, int dy);
  IWindowHost* host_;
  std::array<int, 20> drawnShipsPerSide_{};
};

template <class F>
void TForm1::Guarded(F&& body) {
  try {
    body();
  } catch (const EInOutError& e) {
    ShowErrorMessage(e.what());
  }
}
