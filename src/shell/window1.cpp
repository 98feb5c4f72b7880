#include "window1.h"

#include <string>

#include "battle/field.h"
#include "common/sharedState.h"
#include "controller/DLevels.h"
#include "controller/DReplays.h"
#include "platform/runtime/Clock.h"
#include "platform/runtime/Errors.h"
#include "platform/runtime/Random.h"
#include "shell/netPlay.h"
#include "shell/window2.h"
#include "text/DConsole.h"
#include "text/DInformer.h"
#include "text/DText.h"
#include "ui/DMenu.h"
#include "ui/DMenuMain.h"
#include "upgrades/upgradesAll.h"

TForm1::TForm1(IWindowHost* host) : host_(host) {
  if (host_) host_->SetTitles("ZemtarR", "Zemtar");
}

TForm1::TForm1(IWindowHost* host, int paintWidth, int paintHeight) : pb1(paintWidth, paintHeight), host_(host) {
  if (host_) host_->SetTitles("ZemtarR", "Zemtar");
}

TForm1::~TForm1() = default;

void TForm1::FillCanvas(TCanvas& canvas, TColor colour) {
  canvas.brush.color = colour;
  canvas.FillClip();
}

void TForm1::FormCreate() {
  Guarded([&] {
    EnsureInformer();
    if (!form2) {
      form2 = std::make_unique<TForm2>();
      form2->FormCreate();
    }
    // Place the window on the primary monitor of a multi-monitor desktop.
    if (host_) {
      const auto monitors = host_->Monitors();
      if (monitors.size() > 1) {
        int primary = 0;
        for (size_t i = 0; i < monitors.size(); ++i)
          if (monitors[i].primary) primary = static_cast<int>(i);
        host_->MoveWindowBy(monitors[static_cast<size_t>(primary)].left, monitors[static_cast<size_t>(primary)].top);
        PlaceOnOtherMonitor(*form2, monitors, primary);
      }
    }
    screenWidth = pb1.width;
    screenHeight = pb1.height;
    worldWidth = 1500;
    worldHeight = 1500;
    Randomize();
    playerSide = 1;
    zoomSteps = 30;
    frameCount = 0;
    levels = std::make_unique<TDLevels>();
    // A star map that cannot be read is shown as an error; the window is
    // still built.
    Guarded([&] { levels->LoadStarMap(); });
    levels->UpdateMapVisibility(nullptr);
    form2->levels = levels.get();
    backBuffer = std::make_unique<TBitmap>(pb1.width, pb1.height);
    panelBitmap = std::make_unique<TBitmap>(pb1.width, pb1.height);
    spriteBitmap = std::make_unique<TBitmap>(pb1.width, pb1.height);
    BuildSprites();
    viewX = worldWidth / 20.0;
    viewY = worldHeight * 9.0 / 10.0;
    viewSpanY = worldWidth / 4.0;
    viewSpanX = worldHeight / 4.0;
    UpdateScale();
    hoverPlanet = selectedPlanet = hoverLevel = linkLevel = -1;
    editMode = editorPicking = editorOpen = 0;
    dragMode = 0;
    dragSource = 0;
    achViewerOpen = planetMenuOpen = 0;
    continueLoads = 1;
    upgradeClickPending = 0;
    console = std::make_unique<TDConsole>(110, 10, 100, 13, false, "MS Sans Serif");
    if (screenText) screenText->Add("Game begin", RGB(128, 128, 128), 100);
    timerEnabled = true;
    informer->playerSide = playerSide;
    informer->ResetBurst();
    // The view opens at the world's lower-left corner; the camera then
    // glides to the campaign's first level wherever the star map puts it.
    if (const auto& first = levels->levelDescs[0]) {
      informer->cameraMoving = 1;
      informer->cameraTargetX = first->mapX;
      informer->cameraTargetY = first->mapY;
    }
    LoadOptions();
    if (launchView) SetView(*launchView, false);
    // The first start of the real window offers the views.
    if (offersViewChoice && !settings.view) viewChoiceOpen = 1;
    // Network battles are offered where the host gives a network.
    if (mainMenu) mainMenu->SetNetworkOffered(network != nullptr);
    // What the player won before is on the star map again.
    if (keepsPlayerFiles) RestoreProgress();
  });
}

void TForm1::FormClose() {
  if (closed_) return;
  closed_ = true;
  // A network battle is left with a word to the server; a battle this game
  // created ends with the game.
  CloseNetworkSession();
  hostedServer_.reset();
  if (!keepsPlayerFiles || !levels) return;
  // The informer's panel is no longer seen: a failure goes to the user's
  // error box.
  if (!SaveProgress()) ShowErrorMessage(Format(Tr("Автосохранение не записано: {1}"), lastSaveError));
}

void TForm1::Timer1Timer() {
  Guarded([&] {
    const TDateTime t0 = Now();
    TDateTime tMove = t0, tWorld = t0, tPlanets = t0, tShips = t0;
    informer->ResetBurst();
    // The battle takes the designer's commands only while their keys are on.
    levels->allowDesignerCommands = settings.designerKeys;
    frameCount += 1;
    label1 = std::to_string(frameCount);
    FillCanvas(backBuffer->Canvas(), RGB(243, 243, 243));
    if (!InBattle()) quietPaused = 0;
    EndWatchSpeed();
    // A network battle steps as the server's ticks come, paused or not.
    NetworkFrame();
    if (InBattle() && !InNetworkBattle()) {
      NotePauseChange();
      NoteSpeedChange();
      if (!Halted() && !helpOpen) {
        // The world ticks of this frame; a battle that ends in one of them
        // (lost, or left by a replay) stops the rest.
        for (int i = 0; i < worldTicksPerFrame && InBattle(); ++i) levels->StepWorld(&tMove);
        tWorld = Now();
      } else {
        levels->PausedTick();
      }
      WatchForResult();
    }
    // A battle has ended or been left: the star map comes back, where the
    // camera was kept for it.
    if (wasInBattle_ && !InBattle()) ReturnToStarMapView();
    wasInBattle_ = InBattle();
    if (InBattle()) {
      DrawPlanets();
      tPlanets = Now();
      DrawShips();
      if (Style().planetDiscs) DrawPlanetCounts();
      tShips = Now();
      DrawDamageMarkers();
      DrawPlanetPanels();
      DrawMiniMap();
      DrawBattleClock();
      DrawReplayBanner();
      DrawQuietPause();
      DrawNetworkBanner();
    } else {
      DrawStarMap();
      // The designer's label and level editor over the star map.
      DrawEditOverlay();
    }
    if (screenText) screenText->Draw(backBuffer->Canvas());
    DrawTestMenu();
    const TDateTime tShow = Now();
    if (!debugText.empty()) console->AddLong(debugText);
    debugText.clear();
    if (cosmeticRnd(20) == 5) console->Add(std::to_string(frameCount), RGB(0, 0, 128), 40);
    if (settings.diagnostics) console->Draw(backBuffer->Canvas());
    if (Style().playerPanel) {
      // Below the mini-map in the top-left corner.
      informer->DrawPlayerPanel(backBuffer->Canvas(), 6, 108, HudScale());
      informer->AgeMessages();
    } else {
      informer->Draw(backBuffer->Canvas());
      informer->AgePlayerMessages();
    }
    UpdateHints();
    DrawHint();
    DrawUpgradeList();
    DrawMenusLayer();
    if (!InBattle())
      DrawStarMapTip();
    else
      DrawArcTip();
    DrawCards();
    if (helpOpen) DrawHelp();
    TCanvas& out = pb1.Canvas();
    out.copyMode = TCopyMode::Copy;
    out.CopyRect(TRect{0, 0, backBuffer->Width(), backBuffer->Height()}, backBuffer->Canvas(),
                 TRect{0, 0, backBuffer->Width(), backBuffer->Height()});
    const TDateTime tEnd = Now();
    // Over the help, nothing.
    if (settings.diagnostics && !helpOpen) {
      out.brush.color = clWhite;
      out.brush.style = TBrushStyle::Clear;
      out.font.color = clBlack;
      out.transparentText = true;
      out.TextOut(10, screenHeight - 100, "MOV  " + std::to_string(SpanMs(tMove - t0)));
      out.TextOut(10, screenHeight - 80, "UPs   " + std::to_string(SpanMs(tWorld - tMove)));
      out.TextOut(10, screenHeight - 60, "DTP  " + std::to_string(SpanMs(tPlanets - tWorld)));
      out.TextOut(10, screenHeight - 40, "FLY   " + std::to_string(SpanMs(tShips - tPlanets)));
      out.TextOut(10, screenHeight - 20, "SHW  " + std::to_string(SpanMs(tShow - tShips)) + ".");
      out.brush.style = TBrushStyle::Solid;
    }
    statCount += 1;
    if (statCount > 30) {
      statCount = 0;
      console->Add(Format(Tr("Время {1}"), SpanMs(tEnd - t0)), RGB(0, 128, 0), 100);
    }
    // A victory was recorded or a battle left: the progress goes to disk.
    if (levels->progressChanged) {
      levels->progressChanged = 0;
      if (keepsPlayerFiles) SaveProgress();
    }
  });
}

void TForm1::FormResize() {
  if (clientWidth < 1) clientWidth = 1;
  if (clientHeight < 1) clientHeight = 1;
  screenWidth = clientWidth;
  screenHeight = clientHeight;
  if (panelBitmap) panelBitmap->SetSize(screenWidth, screenHeight);
  pb1.SetSize(screenWidth, screenHeight);
  if (backBuffer) backBuffer->SetSize(screenWidth, screenHeight);
  if (Style().scaleFollowsWindow) UpdateScale();
}
