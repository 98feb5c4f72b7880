/*
 * Draws and runs a panel for tuning a battle while it is in progress. One table supplies the
 * buttons, and a click's id goes through two switches: PlanetCommand changes the selected planet
 * of the running field, and TMenuPlanet::Command then changes the AI level and life factor kept in
 * the informer. An id unknown to a switch falls through it without effect, so each id can be
 * offered to both. DrawParams reads the same planet and informer values afresh on each call, so a
 * change shows at the next drawing.
 */
#include "DMenuPlanet.h"

#include <array>
#include <cstdio>
#include <memory>

#include "battle/field.h"
#include "campaign/DLevelsState.h"
#include "platform/i18n/Words.h"
#include "text/DInformer.h"
#include "upgrades/upgradesAll.h"

TMenuPlanet* planetMenu = nullptr;

std::string FloatText(double v) {
  char buf[64];
  // Drops trailing zeros, so 1.0 gives "1" and 0.5 gives "0.5". Fifteen digits also expose float
  // rounding: 0.1f widened to double reads 0.100000001490116.
  std::snprintf(buf, sizeof buf, "%.15g", v);
  return buf;
}

namespace {

struct TPlanetButton {
  int x, y, w, h, id;
  const char* caption;
  const char* hint;
};

// Captions stay untranslated here because the table is constexpr; the constructor passes them
// through Tr. Keep the array size equal to the number of rows: a size too large would leave rows
// with null captions.
constexpr std::array<TPlanetButton, 21> kButtons{{
    {10, 50, 150, 20, kCmdAiLevelUp, N_("Следующий уровень"), N_("Следующий уровень АИ ")},
    {10, 70, 150, 20, kCmdAiLevelDown, N_("Предыдущий уровень"), N_("Предыдущий уровень АИ ")},
    {170, 50, 100, 20, kCmdRestartAi, "Restart AI", N_("перезапустить АИ с новыми настройками ")},
    {170, 70, 100, 20, kCmdAiOff, "AI Off", N_("выключить АИ ")},
    {100, 110, 20, 20, kCmdLifeHalf, "/2", N_("Разделить на 2")},
    {120, 110, 20, 20, kCmdLifeMinus1, "-1", "-1"},
    {140, 110, 20, 20, kCmdLifePlus1, "+1", "+1"},
    {160, 110, 20, 20, kCmdLifeTimes2, "*2", N_("Умножить на 2")},
    {150, 260, 150, 20, kCmdSideDown, N_("Предыдущая раса"), "-1"},
    {150, 280, 150, 20, kCmdSideUp, N_("Следующая раса"), "+1"},
    {150, 320, 20, 20, kCmdSpeedDown, "-1r", "-1r"},
    {170, 320, 20, 20, kCmdSpeedUp, "+1r", "+1r"},
    {50, 350, 20, 20, kCmdShipAdd5, "+5", "+5"},
    {70, 350, 20, 20, kCmdShipAdd1, "+1", "+1"},
    {90, 350, 20, 20, kCmdShipRemove1, "-1", "-1"},
    {110, 350, 20, 20, kCmdShipRemove5, "-5", "-5"},
    {370, 190, 150, 20, kCmdBossBase, N_("Базовый Босс"), N_("Обычный Босс")},
    {370, 210, 150, 20, kCmdBossFat, N_("Жирный Босс"), N_("Босс с очень большим количеством жизней")},
    {370, 230, 150, 20, kCmdBossTravel, N_("Босс-Путешественник"), N_("путешествует между планетами")},
    {370, 250, 150, 20, kCmdBossCarrier, N_("Босс-Носитель"), N_("Путешествует. Выпускает несколько мощных кораблей")},
    {370, 270, 150, 20, kCmdBossDestroyer, N_("Уничтожитель"), N_("Самый сильный Босс. но жизни не так уж и много")},
}};

// " " + a value, built by appending: g++ 12 warns falsely about
// "literal" + temporary.
std::string Spaced(const std::string& value) {
  std::string s = " ";
  s += value;
  return s;
}

// The boss upgrade kinds behind the five boss buttons.
constexpr std::array<int, 5> kBossKinds{71, 74, 75, 76, 77};

// Limits for the plus and minus buttons; a press at a limit changes nothing.
constexpr int kMaxSide = 9;
constexpr float kMaxSpeed = 9.0f, kMinSpeed = 1.0f;
constexpr int kMaxAiLevel = 200;
// The idle event of a ship in orbit.
constexpr int kIdleEvent = 1;

// Ends the idle ship of the side in the lowest slot, wherever it is.
void KillOneIdleShip(TFlyers& ships, int side) {
  for (TFlyer& f : ships.items) {
    // Both tests matter: ships of other sides and ships busy with another event are passed over.
    // With no match the call does nothing.
    if (f.side == side && f.event == kIdleEvent) {
      f.Kill();
      return;
    }
  }
}

// Needs a valid planet index and a live field; Command checks both before calling. The planet is
// held by reference, so changes act on the battle itself.
void PlanetCommand(int id, int planet, TField& field) {
  TPlanet& p = (*field.planets)[planet];
  switch (id) {
    case kCmdSideUp:
      if (p.side < kMaxSide) p.side += 1;
      break;
    case kCmdSideDown:
      if (p.side > 0) p.side -= 1;
      break;
    case kCmdSpeedUp:
      if (p.speed < kMaxSpeed) p.speed += 1.0f;
      break;
    case kCmdSpeedDown:
      if (p.speed > kMinSpeed) p.speed -= 1.0f;
      break;
    case kCmdShipAdd1:
    case kCmdShipAdd5:
      // One launch per pass: the +5 button makes five separate calls for the same planet.
      for (int i = id == kCmdShipAdd5 ? 5 : 1; i > 0; --i) field.flyers->LaunchAt(planet, *field.planets);
      break;
    case kCmdShipRemove1:
    case kCmdShipRemove5:
      // Ships are chosen by the planet's current side, so after a side change the buttons remove
      // ships of the new side. Repeated calls reach different ships only as long as Kill leaves a
      // ship no longer matching the idle test.
      for (int i = id == kCmdShipRemove5 ? 5 : 1; i > 0; --i) KillOneIdleShip(*field.flyers, p.side);
      break;
    case kCmdBossBase:
    case kCmdBossFat:
    case kCmdBossTravel:
    case kCmdBossCarrier:
    case kCmdBossDestroyer:
      // The subtraction requires the five boss ids to be consecutive and in the order of
      // `kBossKinds`: the third gives index 2, kind 75.
      field.upgrades->CreateUpgrade(kBossKinds[static_cast<std::size_t>(id - kCmdBossBase)], -1, planet);
      break;
    default:
      break;
  }
}

}  // namespace

TMenuPlanet::TMenuPlanet() : TMenu(550, 430) {
  for (const TPlanetButton& b : kButtons)
    AddItem(std::make_unique<TMenuItemButton>(b.x, b.y, b.w, b.h, b.id, Tr(b.caption), Tr(b.hint), ""));
}

void TMenuPlanet::Command(int id, TDLevelsState& levels) {
  // A planet of the running field only: the slot may be stale after the
  // battle ended or came from nowhere.
  if (selectedPlanet != -1 && levels.battleActive && levels.field && TPlanets::ValidIndex(selectedPlanet))
    PlanetCommand(id, selectedPlanet, *levels.field);
  // Comes after the planet part, so planet commands work without an informer; only the settings
  // below need one.
  if (!informer) return;
  switch (id) {
    case kCmdAiLevelUp:
      if (informer->aiLevel < kMaxAiLevel) informer->aiLevel += 1;
      break;
    case kCmdAiLevelDown:
      if (informer->aiLevel > 0) informer->aiLevel -= 1;
      break;
    case kCmdLifePlus1:
      informer->enemyLifeFactor += 1.0f;
      break;
    case kCmdLifeMinus1:
      informer->enemyLifeFactor -= 1.0f;
      break;
    case kCmdLifeTimes2:
      informer->enemyLifeFactor *= 2.0f;
      break;
    // Float division, so repeated halving goes 1, 0.5, 0.25 and does not stop at a whole number.
    case kCmdLifeHalf:
      informer->enemyLifeFactor /= 2.0f;
      break;
    default:
      break;
  }
}

void TMenuPlanet::DrawParams(TCanvas& canvas, const TDLevelsState& levels) {
  Draw(canvas);
  const bool wasTransparent = canvas.transparentText;
  canvas.transparentText = true;
  canvas.font.color = clWhite;
  canvas.pen.color = clWhite;
  // Without an informer the panel still draws, with level 0 and factor 1.
  const int aiLevel = informer ? informer->aiLevel : 0;
  const double factor = informer ? informer->enemyLifeFactor : 1.0;
  canvas.TextOut(10, 20, Tr(" Редактирование параметров "));
  canvas.TextOut(50, 40, Format(Tr(" Искуственный интеллект (0-19) {1}"), aiLevel));
  canvas.TextOut(10, 90, Tr(" Множитель жизни у кораблей"));
  canvas.TextOut(10, 110, "  " + FloatText(factor));
  canvas.TextOut(10, 250, Tr(" Параметры планеты "));
  canvas.TextOut(10, 280, Tr(" Раса "));
  canvas.TextOut(10, 310, Tr(" Радиус"));
  canvas.TextOut(10, 330, Tr(" Корабли"));
  canvas.TextOut(370, 170, Tr(" Босс "));
  // Three cases: no selection gives the red note, a selection without a running field gives only
  // its number, and a planet in a running field also gets its values.
  if (selectedPlanet == -1) {
    canvas.font.color = clRed;
    canvas.TextOut(70, 230, Tr(" Планета не выбрана"));
  } else {
    canvas.TextOut(70, 230, Format(Tr(" выбрана планета {1}"), selectedPlanet));
    // The values only while the slot names a planet of a running field.
    if (levels.battleActive && levels.field && TPlanets::ValidIndex(selectedPlanet)) {
      const TPlanet& p = (*levels.field->planets)[selectedPlanet];
      canvas.TextOut(70, 280, Spaced(std::to_string(p.side)));
      // The figure beside the radius caption is the planet's `speed`, the field the "-1r" and
      // "+1r" buttons change.
      canvas.TextOut(70, 310, Spaced(FloatText(p.speed)));
      canvas.TextOut(70, 330, Spaced(std::to_string(p.defenders)));
    }
  }
  // Only the transparency flag is restored; the font and pen colours keep what was set here, so
  // later drawing must choose its own.
  canvas.transparentText = wasTransparent;
}
