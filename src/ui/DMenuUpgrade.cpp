/*
 * Lays ten round buttons on an arc, gives them the upgrade kinds offered for one planet at a time,
 * and paints those that carry a kind. A button's tag holds its kind, with -1 for empty, and
 * pointing, drawing and the emptiness test go by that tag. Fill asks the registry for the offer
 * and passes it to FillOffer, which remembers the planet in shownPlanet. A changed offer for the
 * same planet therefore appears only after shownPlanet has been set to another value.
 */
#include "DMenuUpgrade.h"

#include <cmath>
#include <memory>

#include "common/sharedState.h"
#include "platform/i18n/Words.h"
#include "platform/runtime/GameFolders.h"
#include "platform/runtime/MathUtil.h"
#include "text/DPlayerWords.h"
#include "upgrades/upgradeCatalogue.h"
#include "upgrades/upgradesAll.h"
#include "world/planets.h"

TMenuUpgrade* upgradeMenu = nullptr;

TMenuUpgrade::TMenuUpgrade(const std::string& picturePath) : TMenu(310, 245) {
  backColour = clWhite;
  iconsLoaded = LoadMenuPicture(pictures, ShippedFile(picturePath));
  if (!iconsLoaded) {
    // Without the sheet the buttons still work; the 1 x 1 blank picture has
    // no cells, so no icon is drawn.
    debugText += " noPic " + picturePath + " ";
  }
  // The buttons sit on an arc of radius 155 around (130, 200), from 217
  // degrees down in steps of 15, so that they ring the planet's upper side
  // when the menu's point (140, 100) is laid on the planet.
  for (int n = 0; n < kUpgradeMenuSlots; ++n) {
    // Sine gives x and cosine gives y, so 180 degrees is the top of the arc. Slot 0 at 217 degrees
    // lands on (37, 76) and slot 9 at 82 degrees on (283, 222).
    const double a = (217.0 - 15.0 * n) * kPi / 180.0;
    const int x = nint(130 + 155 * std::sin(a));
    const int y = nint(200 + 155 * std::cos(a));
    auto item = std::make_unique<TMenuItemRound>(x, y, 20, kCmdBuyUpgrade, std::to_string(n), "hint" + std::to_string(n));
    item->frameColour = clBlack;
    item->hoverColour = clRed;
    item->textColour = RGB(175, 144, 144);
    AddItem(std::move(item));
  }
}

TMenuItemRound* TMenuUpgrade::Slot(int n) const { return dynamic_cast<TMenuItemRound*>(Item(n)); }

const TMenuItemRound* TMenuUpgrade::PointedOffer() const {
  for (int n = 0; n < kUpgradeMenuSlots; ++n)
    if (const TMenuItemRound* item = Slot(n); item && item->hovered) return item->tag == -1 ? nullptr : item;
  return nullptr;
}

bool TMenuUpgrade::Empty() const {
  for (int n = 0; n < kUpgradeMenuSlots; ++n)
    if (const TMenuItemRound* item = Slot(n); item && item->tag != -1) return false;
  return true;
}

void TMenuUpgrade::Fill(int planet, const TUpgradesAll& registry, const TPlanets& planets) {
  // The index is checked before planets[planet] is read. FillOffer repeats the first two tests
  // because it can also be called directly.
  if (planet == -1 || planet == shownPlanet || !TPlanets::ValidIndex(planet)) return;
  FillOffer(planet, registry.MenuOffer(planet, planets[planet].side));
}

void TMenuUpgrade::FillOffer(int planet, const std::vector<int>& offer) {
  if (planet == -1 || planet == shownPlanet) return;
  shownPlanet = planet;
  for (int n = 0; n < kUpgradeMenuSlots; ++n) {
    TMenuItemRound* item = Slot(n);
    if (!item) continue;
    // An offer of {3, 9} puts kind 3 in slot 0 and kind 9 in slot 1, and slots 2 to 9 become
    // empty.
    int kind = n < static_cast<int>(offer.size()) ? offer[static_cast<std::size_t>(n)] : -1;
    // A kind the catalogue does not hold is treated as an empty slot.
    if (kind < 1 || kind > kCatalogueHigh) kind = -1;
    item->value = n;
    item->tag = kind;
    if (kind == -1) {
      item->caption.clear();
      item->hint = std::to_string(n);
    } else {
      const TUpgradeDescriptor& entry = UpgradeCatalogue[static_cast<std::size_t>(kind)];
      item->caption = playerNames ? PlayerUpgradeName(kind) : Tr(entry.name);
      // Costs of 0 and -1 read the same to the player: kind 3 asks for 4 ships, while kinds 11 (0)
      // and 1 (-1) say that none are needed.
      item->hint = Tr(entry.description) + "\r" +
                   (entry.shipCost > 0 ? Format(TrN("Требуется кораблей {1}", "Требуется кораблей {1}", entry.shipCost),
                                                entry.shipCost)
                                       : std::string(Tr("Кораблей не требуется")));
    }
    item->hintX = 20;
    item->hintY = 110;
  }
}

void TMenuUpgrade::DrawUpgrades(TCanvas& canvas) {
  canvas.brush.color = backColour;
  canvas.brush.style = TBrushStyle::Solid;
  canvas.FillRect(0, 0, width, height);
  canvas.brush.style = TBrushStyle::Clear;
  for (const auto& item : items) {
    if (!item || item->tag == -1) continue;
    if (auto* round = dynamic_cast<TMenuItemRound*>(item.get())) round->captionWhenHovered = !tipsOutside;
    item->DrawIcon(canvas, *pictures);
    item->Draw(canvas);
  }
  if (!tipsOutside && !hint.empty()) DrawHint(canvas);
}

void TMenuUpgrade::DrawIconAt(TCanvas& canvas, int kind, int x, int y) {
  if (kind < 1 || kind > kCatalogueHigh) return;
  // The sheet is counted ten cells to a row, so icon 27 is column 7 of row 2.
  const int index = UpgradeCatalogue[static_cast<std::size_t>(kind)].iconIndex;
  if (index < 0) return;
  AndCopyCell(canvas, *pictures, index % 10, index / 10, TRect{x - 20, y - 20, x + 20, y + 20});
}
