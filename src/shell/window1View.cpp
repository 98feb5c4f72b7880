// The camera: the world point at the centre of the paint box, the visible
// span, the scale, and the wheel zoom toward the cursor.
#include <algorithm>
#include <cstdio>
#include <string>

#include "common/sharedState.h"
#include "platform/runtime/MathUtil.h"
#include "text/DInformer.h"
#include "window1.h"

namespace {
std::string Fixed52(double v) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%5.2f", v);
  return buf;
}
std::string General(double v) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.15g", v);
  return buf;
}
}  // namespace

void TForm1::UpdateScale() { scale = (screenWidth / viewSpanX + screenHeight / viewSpanY) / 2.0; }

void TForm1::ClampView() {
  const double mx = viewSpanX / 10.0;
  const double my = viewSpanY / 10.0;
  if (viewX - mx < 0) viewX = mx;
  if (viewY - my < 0) viewY = my;
  if (viewX + mx > worldWidth) viewX = worldWidth - mx;
  if (viewY + my > worldHeight) viewY = worldHeight - my;
  l3 = "п| " + Fixed52(viewX) + "| " + Fixed52(viewY) + "| " + Fixed52(mx) + "| " + Fixed52(my);
}

void TForm1::ZoomAt(int mx, int my) {
  viewX -= (screenWidth / 2.0 - mx) * viewSpanX / screenWidth * 0.2;
  viewY -= (screenHeight / 2.0 - my) * viewSpanY / screenHeight * 0.2;
  ClampView();
}

void TForm1::FormMouseWheel(int wheelDelta) {
  // While a left drag from a planet is held, the wheel picks the part of
  // its ships to send (player view) instead of zooming.
  if (Style().fleetOrders && dragMode == 2 && dragButton == mbLeft && InBattle() && dragSource >= 0) {
    if (wheelDelta != 0) StepFleetPercent(wheelDelta > 0 ? 1 : -1);
    return;
  }
  if (informer) informer->cameraMoving = 0;
  if (wheelDelta < 0 && viewSpanX < 1100) {
    zoomSteps -= 1;
    viewSpanX *= 1.1;
    viewSpanY *= 1.1;
  }
  if (wheelDelta > 0 && viewSpanX > 100) {
    zoomSteps += 1;
    viewSpanX /= 1.1;
    viewSpanY /= 1.1;
  }
  if (zoomSteps < 1) zoomSteps = 1;
  l2 = " wW " + std::to_string(nint(viewSpanX));
  UpdateScale();
  ZoomAt(mouseX, mouseY);
  l1 = "scale " + std::to_string(zoomSteps) + " zoom " + General(scale);
  ClampView();
}

// A point far off the screen stays within kFarOffScreen pixels of it, so
// that the drawing can add radii and offsets to any screen point without
// overflowing (whatever position a planet or a level has).
int TForm1::ScreenX(double wx) const {
  return std::clamp(nint((wx - viewX) * scale + screenWidth / 2.0), -kFarOffScreen, kFarOffScreen);
}
int TForm1::ScreenY(double wy) const {
  return std::clamp(nint((wy - viewY) * scale + screenHeight / 2.0), -kFarOffScreen, kFarOffScreen);
}
int TForm1::ScreenLength(double pixels) { return std::clamp(nint(pixels), -kFarOffScreen, kFarOffScreen); }
