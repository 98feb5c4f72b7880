/*
 * Paints four ship counters from the informer onto a paint box and manages the window's placement.
 * The creation step and the timer both start from the same grey fill, so old digits never show
 * under new ones. A timer tick ends by disabling and hiding the window, with or without an
 * informer.
 */
#include "window2.h"

#include <string>

#include "text/DInformer.h"

namespace {
constexpr TColor kCountGreen = RGB(0, 128, 0);
constexpr TColor kCountRed = RGB(255, 0, 0);
}  // namespace

void TForm2::clearCanvas(TCanvas& canvas, TColor colour) {
  canvas.brush.color = colour;
  canvas.brush.style = TBrushStyle::Solid;
  canvas.FillClip();
}

void TForm2::FormCreate() { clearCanvas(pb1.Canvas(), RGB(243, 243, 243)); }

void TForm2::SetBounds(int newLeft, int newTop, int newWidth, int newHeight) {
  left = newLeft;
  top = newTop;
  // A monitor 3 pixels wide gives a quarter of 0, which becomes 1 here, so the paint box is never
  // sized to zero or less.
  width = newWidth < 1 ? 1 : newWidth;
  height = newHeight < 1 ? 1 : newHeight;
  pb1.SetSize(width, height);
}

void TForm2::Timer1Timer() {
  TCanvas& canvas = pb1.Canvas();
  clearCanvas(canvas, RGB(243, 243, 243));
  if (informer) {
    // Text boxes are filled with the background colour, like the clear.
    canvas.transparentText = false;
    canvas.font.color = kCountGreen;
    canvas.TextOut(1, 221, Format(Tr("создано {1}"), informer->playerShipsBuilt));
    canvas.font.color = kCountRed;
    canvas.TextOut(1, 235, Format(Tr("вражеских {1}"), informer->enemyShipsBuilt));
    canvas.font.color = kCountGreen;
    canvas.TextOut(1, 250, Format(Tr("сбито {1}"), informer->playerShipsLost));
    canvas.font.color = kCountRed;
    canvas.TextOut(1, 265, Format(Tr("вражеских {1}"), informer->enemyShipsLost));
  }
  enabled = false;
  Hide();
}

void PlaceOnOtherMonitor(TForm2& form, const std::vector<TMonitorInfo>& monitors, int primary) {
  if (monitors.size() < 2) return;
  // With primary 0 this takes monitor 1, otherwise monitor 0; a third is never used.
  const TMonitorInfo& other = monitors[primary == 0 ? 1 : 0];
  const int w = other.width / 4;
  // For a 1920x1080 monitor at left 1920, top 0: w is 480, left 3360, top 270, height 540.
  form.SetBounds(other.left + other.width - w, other.top + other.height / 4, w, other.height / 2);
  form.Hide();
}
