#pragma once
// The main window: start-up, the 50 ms frame tick, the camera, the battle
// drawing and the input handlers. It knows nothing of the windowing system:
// a host delivers the events and presents the paint box's bitmap.
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "common/HintsSeen.h"
#include "common/gameSettings.h"
#include "platform/canvas/Canvas.h"
#include "platform/runtime/Errors.h"
#include "shell/card.h"
#include "shell/tipBox.h"
#include "shell/viewStyle.h"
#include "shell/windowHost.h"

class TDLevels;
class TPlanet;
class TDConsole;
class TMenu;
class TForm2;
class TNetworkPlay;
class INetworkProvider;
class INetServerRunner;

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
  TPaintBox() = default;
  // At its size from the start: its bitmap made (and whitened) only once.
  TPaintBox(int w, int h) : width(w), height(h), surface(w, h) {}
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
  // With the paint box made at once at the size it will have (a headless
  // game's), not first at its design size.
  TForm1(IWindowHost* host, int paintWidth, int paintHeight);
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
  // World ticks each frame runs (the game's speed); the game clock keeps 50
  // ms per world tick whatever this is.
  int worldTicksPerFrame = 1;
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
  // The hovered star-map level's replays, newest first, and the one a right
  // click plays.
  struct TLevelReplay {
    std::string path;
    std::string label;
  };
  std::vector<TLevelReplay> levelReplays;
  int levelReplaysOf = -1;
  // What the list was read after: the replays written and losses noted by
  // then, so that a battle just ended is in it and a proof offered at once.
  int levelReplaysStamp = -1;
  int selectedReplay = 0;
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

  // --- the player's comforts ---
  // The window reads and writes the player's own files: the progress slot
  // and the settings file. The real window sets it before FormCreate;
  // headless runs (tests, tools, benchmarks) leave it off so that they never
  // touch a player's files unless they ask.
  bool keepsPlayerFiles = false;
  // The hints the player is done with, and their file (empty: hints are not
  // kept and none is shown; the game's window sets kHintsFile).
  THintsSeen hintsSeen;
  std::string hintsPath;
  TGameSettings settings;
  // The help overlay is shown; the world waits while it is.
  std::uint8_t helpOpen = 0;
  // Frames left to show the jump range of a refused order, and its planet.
  int refusedRangeFrames = 0;
  int refusedRangePlanet = -1;
  // A drag with the middle button moves the view: where it started.
  bool viewDragging = false;
  int viewDragX = 0, viewDragY = 0;
  double viewDragStartX = 0, viewDragStartY = 0;
  // A left press on the mini-map, waiting for its release.
  bool miniMapPressed = false;
  // The press that closed the help overlay: its release does nothing else.
  bool swallowRelease = false;
  // The reason the last save of the progress slot failed.
  std::string lastSaveError;

  // --- the two views ---
  // The real window offers the choice of view on its first start, while
  // the settings hold none; headless runs never do.
  bool offersViewChoice = false;
  // The view the command line asked for: chosen at the start, as the
  // options page would.
  std::optional<TGameView> launchView;
  // The first-start card that offers the views is shown.
  std::uint8_t viewChoiceOpen = 0;
  // The result card of the battle that has just ended is shown.
  std::uint8_t resultOpen = 0;
  // A load that would take victories away waits for the player's word.
  std::uint8_t loadGuardOpen = 0;
  // The replay last played back here, for the result card's "Смотреть
  // запись" after a watched battle.
  std::string playedReplayPath;
  // The button of a card under the pointer, -1 none.
  int cardHover = -1;
  TGameView View() const { return settings.View(); }
  const TViewStyle& Style() const { return ViewStyle(View()); }
  // Chooses a view (the options page, the first-start card, the command
  // line): kept in the settings. A change also switches the diagnostics and
  // the designer's keys as the view suggests.
  // The window is given the view's size unless `sizeWindow` is off (at the
  // start, where the host opened it so already).
  void SetView(TGameView view, bool sizeWindow = true);
  // Tells what follows the view which one is in force.
  void ApplyView();
  // The first-start card: the views, each with a line saying what it is.
  static TCard ViewChoiceCard();
  // The result card of the controller's last result.
  TCard ResultCard() const;
  // The card shown now (the view choice or the result), null when none.
  bool CardShown(TCard& card) const;
  // Opens the result card when the controller has a new result (player
  // view); run by every frame. A network battle's card opens when its
  // server has ended it (OpenResultCard).
  void WatchForResult();
  void OpenResultCard();
  void ResultCommand(int command);
  // The scale of the HUD: 1 in the developer view; in the player view it
  // grows with the window, so that the HUD keeps its share of the screen.
  double HudScale() const;
  // The scale of a card: as the player view's HUD, whatever the view.
  double CardScale() const;

  // --- the player view's fleet orders and pause ---
  // The part of a planet's ships a left drag sends: 25, 50 or 100 %.
  int fleetPercent = 100;
  // The player's planets chosen to send together (bit n: planet n).
  std::uint64_t sendGroup = 0;
  // The world waits, with "Пауза" on the screen and no menu.
  std::uint8_t quietPaused = 0;
  // The button of the press that began the drag.
  TMouseButton dragButton = mbLeft;
  // Steps the part sent among 25, 50 and 100 % (+1 up, -1 down, 0 round).
  void StepFleetPercent(int step);
  bool InSendGroup(int planet) const;
  // A left drag from s to w in the player view: from the group or s, the
  // part chosen.
  void SendFleet(int s, int w);
  // The planets a left drag from `source` sends from: the group when the
  // source is in it, else the source alone; in slot order.
  std::vector<int> SendSources(int source) const;
  // The world stands still: the main menu's pause or the quiet one.
  bool Halted() const { return paused || quietPaused; }
  // The clock, the game speed and the part sent, at the top right.
  void DrawPlayerClock();
  // "Пауза" over the field while the quiet pause holds.
  void DrawQuietPause();

  // --- where the menus lie ---
  enum class TMenuSlot { Top, Main, AchViewer, PlanetMenu, Test, Network };
  // A menu's top-left corner on the paint box and its scale. The developer
  // view keeps each menu at its place at scale 1; the player view centres
  // the menus at the HUD's scale (the top strip at the top).
  struct TMenuPlace {
    int x = 0, y = 0;
    double scale = 1.0;
    // A paint-box point in the menu's own units.
    int MenuX(int px) const;
    int MenuY(int py) const;
  };
  TMenuPlace PlaceOf(TMenuSlot slot) const;
  // The upgrade arc of a planet shown at (sx, sy).
  TMenuPlace ArcPlace(int sx, int sy) const;
  // Lays a menu of w x h units, drawn by `draw` into the scratch bitmap at
  // the place's scale, onto the frame: blended at `intensity` in the
  // developer view, opaque in the player view.
  template <class Draw>
  void ShowMenu(const TMenuPlace& at, int w, int h, int intensity, Draw&& draw);

  // --- network battles ---
  // The network the host offers: ENet in the real window; none headless
  // unless a test gives one. Without it the main menu offers no network
  // battle.
  INetworkProvider* network = nullptr;
  // The "Сетевая игра" pages and the session of a network battle, while
  // either is open or runs.
  std::unique_ptr<TNetworkPlay> netPlay;

  // --- handlers (the host calls these) ---
  void FormCreate();
  // Text the player typed (letters, digits, punctuation in UTF-8), for the
  // typed fields of the network pages.
  void FormTextInput(const std::string& text);
  // Runs once when the main window closes, whichever way ("Выход", the
  // window's close button, a termination signal): keeps the player's
  // progress.
  void FormClose();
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
  // The grid over the world, and the mini-map's parts, shared by both views.
  void DrawGrid(TCanvas& c);
  TCanvas& ClearMiniMap();
  void MiniMapDot(TCanvas& mini, const TPlanet& p);
  void MiniMapViewMark(TCanvas& mini);
  // --- the player view's planets ---
  void DrawPlanetDiscs();
  // The count of ships standing at each planet, over the ships.
  void DrawPlanetCounts();
  // A disc's fill: the owner's colour made lighter, grey for the neutral side.
  static TColor PlanetFill(int side);
  // What a planet produces: its ship factories, weighted by their kind.
  int PlanetProduction(int planet) const;
  int PlanetDiscRadius(int planet) const;
  // Whether the player may see the ships standing at a planet.
  bool PlanetCountVisible(int planet) const;
  void DrawShips();
  void DrawDamageMarkers();
  void DrawPlanetPanels();
  void DrawPlanetPanel(int planet);
  // Where a planet's panel lies on the screen.
  TRect PlanetPanelBox(int planet) const;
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
  // The clock's fields stand 15 px apart; its font is small enough that
  // each field, its " :" included, fits in those 15 px.
  static TFont BattleClockFont();

  // --- input helpers ---
  // A battle is shown (the level controller runs one with a field).
  bool InBattle() const;
  // The planet under a paint-box point in battle, -1 none.
  int PlanetUnder(int x, int y) const;
  // The order of a release in battle: select, send the player's ships
  // (left button) or any side's ships (right button).
  void SendShips(TMouseButton button, int x, int y, TShiftState shift = 0);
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
  // The slot "Продолжить" resumes: the newest of the player's slots when it
  // is newer than the progress slot, else the progress slot; -1 when there
  // is no save at all.
  int ResumeSlot() const;
  // Writes the progress slot through SaveGame (after a victory, on leaving
  // a battle, on closing). A battle already decided is left out, so that it
  // is never judged a second time. Answers whether the save was written; a
  // failure is reported and the previous save stays as it was.
  bool SaveProgress();
  // Start-up: the campaign of the save "Продолжить" would resume, so that
  // the star map shows what the player has won.
  void RestoreProgress();

  // --- options ---
  // Reads the settings file (keepsPlayerFiles) and applies it.
  void LoadOptions();
  // Applies the settings to the sound and the window.
  void ApplyOptions();
  // Writes the settings file after a change; a failure is reported.
  void StoreOptions();
  // A command of the main menu's options page.
  void OptionsCommand(int command);
  void ToggleFullscreen();
  // Puts a language in force (the options page, the first-start card):
  // kept in the settings, and every menu made again in its words.
  void SetLanguage(TLanguage language);
  // The warning for a fullscreen the host refused, with its reason.
  TWords FullscreenRefused() const;
  void ToggleDiagnostics();
  // The game speed (1, 2 or 4 world ticks per frame): kept in the settings,
  // recorded in the battle's replay; StepGameSpeed moves it one step.
  void SetGameSpeed(int speed);
  void StepGameSpeed(int step);

  // --- moving the view ---
  // Moves the view by a world distance, within the camera's limits.
  void PanView(double dx, double dy);
  // Glides the view to the centre of the player's planets (in battle) or to
  // the next level to play (on the star map).
  void CentreOnPlayer();
  // The mini-map's area on the paint box (in battle).
  static bool OnMiniMap(int x, int y);

  // --- help ---
  // The help overlay: the mouse commands, the player's keys, the options
  // keys and, while they are on, the designer's keys.
  void DrawHelp();
  struct THelpLine {
    std::string text;
    bool heading = false;
    bool newColumn = false;  // the line starts the next column
  };
  static std::vector<THelpLine> HelpLines(bool designerKeys, bool playerView = false);

  // --- network battles ---
  // The network pages are open in the main menu's place.
  bool NetworkMenuOpen() const;
  // A network battle runs in the window.
  bool InNetworkBattle() const;
  void OpenNetworkMenu();
  void BuildNetworkMenu();
  void DrawNetworkMenu();
  // Lays the built network pages onto the frame, where PlaceOf puts them.
  void ShowNetworkMenu();
  void NetworkMenuClick(int x, int y);
  // A key for a typed field of the network pages; answers whether it was
  // taken.
  bool NetworkKey(int key);
  void CreateNetworkBattle();
  void JoinNetworkBattle();
  void ConnectNetwork(const std::string& host, int port, std::uint64_t ownerToken, std::uint64_t rejoinToken);
  // Once per frame: the lobby, and the network battle's ticks as they come.
  void NetworkFrame();
  // The line of the network battle and what the player waits for.
  void DrawNetworkBanner();
  // The player leaves the network battle for the star map, or for the
  // network pages (the main menu open on them) with `toNetworkPages`.
  void LeaveNetworkBattle(bool toNetworkPages = false);
  // The star map's camera, kept when a battle of several players starts
  // from it (a generated map has no level to glide back to), and brought
  // back when the star map comes back.
  void KeepStarMapView();
  void ReturnToStarMapView();
  bool StarMapViewKept() const { return starMapView_.has_value(); }
  // Ends the connection; the creator's server runs on for the others.
  void CloseNetworkSession();

  // --- replays ---
  // Plays a replay file back; a file that cannot be read or played is
  // shown as an error and nothing starts.
  bool PlayReplay(const std::string& path);
  // The player plays on from the present tick of the replay shown.
  void TakeOverReplay();
  // Reads the list of the hovered level's replays when the level changed
  // (or `force`).
  void RefreshLevelReplays(bool force = false);
  // Sets the world ticks per frame (1..16); the next frame records it.
  void SetWorldSpeed(int ticksPerFrame);
  // The star map explained (the player view): the levels whose victories
  // still open a closed one (slots, ascending), the sentence that says so,
  // the tooltip of the level under the pointer, where a level's disc lies,
  // and their drawing.
  std::vector<int> LevelOpeners(int level) const;
  std::string LevelOpenersText(int level) const;
  std::vector<TTipLine> StarMapTipLines() const;
  TRect LevelDiscRect(int level) const;
  void DrawStarMapTip();
  void DrawLevelNumber(int level, int sx, int sy, int r);
  // The first levels' hints: shown (the player view, or the developer view
  // when asked) only when the hints file is kept; loaded from it, noted as
  // done in it; chosen each frame, drawn, and closed by a click on them.
  bool HintsOn() const;
  void LoadHints();
  void NoteHintDone(const std::string& name);
  std::string ShownHintName() const;
  void UpdateHints();
  TRect HintAvoidRect() const;
  // An order of this battle left ships behind for want of fuel.
  bool ShortOfFuelSaid() const;
  std::vector<TTipLine> HintLines();
  void DrawHint();
  bool HintClick(int x, int y);
  // Where the shown hint was last drawn (empty: none).
  TRect HintBox() const { return hintBox_; }
  // Loads a save from the load page; one that lacks victories won since
  // first asks on a card (false: asked, nothing loaded yet). Confirmed, the
  // present game is written to "до загрузки" before the load.
  bool RequestLoad(const std::string& path);
  TCard LoadGuardCard() const;
  void LoadGuardCommand(int command);
  static constexpr int kLoadGuardLoad = 31;
  static constexpr int kLoadGuardCancel = 32;
  // Why the arc over a planet offers nothing, in the player's words.
  std::string EmptyArcNote(int planet) const;
  // The player view's tooltip of the upgrade arc: the pointed button's
  // name, description and price, or the empty arc's note, in a box beside
  // the arc that stays off the planet, its panel and the arc's buttons
  // (what it avoids), drawn over the rest of the battle.
  std::vector<TTipLine> ArcTipLines(int planet) const;
  TRect ArcTipAvoid(int planet) const;
  void DrawArcTip();
  // Where the arc's tooltip was last drawn (empty: none).
  TRect ArcTipBox() const { return arcTipBox_; }
  // A replay watched at its own speed is over: the game speed again.
  void EndWatchSpeed();
  // Records a pause or its end in the battle's replay.
  void NotePauseChange();
  // Records the speed in the battle's replay when it differs from the one
  // recorded last (x1 at the start), so a battle begun at x4 says so too.
  void NoteSpeedChange();
  // What a replay shows over the battle: the tick and how to take over.
  void DrawReplayBanner();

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
  void StarMapMouseDown(TMouseButton button, int x, int y);
  void StarMapMouseUp(int x, int y);

  // Runs a handler body; an input/output failure inside it stops the
  // operation and is shown to the user, and the game goes on.
  template <class F>
  void Guarded(F&& body);

  IWindowHost* host() const { return host_; }

 private:
  // Draws the card that is open and answers the pointer over it; a card
  // takes every click and key while it is shown.
  void DrawCards();
  bool CardMouseMove(int x, int y);
  bool CardMouseUp(int x, int y);
  void ViewChoiceCommand(int command);
  // The player's and the options' keys, before the designer's table;
  // answers whether the key was taken.
  bool PlayerKey(int& key, TShiftState shift);
  // Draws the jump range of a refused order in red while it lasts.
  void DrawRefusedRange();
  // The three stages of a key; each answers whether the key's handling ends.
  bool KeyInBattle(int& key, TShiftState shift);
  bool KeyOnAnyScreen(int& key, TShiftState shift);
  void KeyOtherwise(int& key, TShiftState shift);
  // The edit mode's arrow move of the hovered planet and star-map level.
  void EditMove(int dx, int dy);
  IWindowHost* host_;
  std::uint8_t pauseSeen_ = 0;
  // A replay is shown at its own speed (x1 at first, + and - change it),
  // not the game speed the options keep; back to that once it is over.
  std::uint8_t watchSpeed_ = 0;
  int resultSeen_ = 0;
  // The save the load guard asks about, and the levels it would take away.
  std::string pendingLoadPath_;
  std::vector<int> pendingLoadLost_;
  // The hint shown (a row of the hints table, -1 none) and its box.
  int shownHint_ = -1;
  int hintBattle_ = 0;  // the informer's battleSerial it was shown in
  TRect hintBox_{};
  TRect arcTipBox_{};
  struct TKeptView {
    double x = 0, y = 0, spanX = 0, spanY = 0, scale = 1;
    int zoomSteps = 0;
  };
  std::optional<TKeptView> starMapView_;
  // The last frame drew a battle (its end brings the star map back).
  bool wasInBattle_ = false;
  // The proof the result card offers (a level lost again and again), or "".
  std::string resultProof_;
  std::array<int, 20> drawnShipsPerSide_{};
  bool closed_ = false;
  // The server of a network battle this game created and left, running on
  // until its battle ends.
  std::unique_ptr<INetServerRunner> hostedServer_;
};

template <class F>
void TForm1::Guarded(F&& body) {
  try {
    body();
  } catch (const EInOutError& e) {
    ShowErrorMessage(e.what());
  }
}
