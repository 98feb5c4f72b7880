#pragma once
// The upgrade menu: the arc of ten circular buttons drawn over the upper side
// of the selected planet, one per upgrade kind offered there. It also owns
// the upgrade icon sheet and draws single icons for the battle overlays and
// the star map.
#include <string>
#include <vector>

#include "DMenu.h"

class TUpgradesAll;
class TPlanets;

// Command of every arc button.
constexpr int kCmdBuyUpgrade = 27;
constexpr int kUpgradeMenuSlots = 10;

class TMenuUpgrade : public TMenu {
 public:
  // Loads the icon sheet from `picturePath`; without it the menu works and
  // draws no icons.
  explicit TMenuUpgrade(const std::string& picturePath = "../_pics/menu.bmp");

  // Refills the ten buttons with the kinds the registry offers for the
  // planet and its owner; nothing when the planet is -1 or already shown.
  void Fill(int planet, const TUpgradesAll& registry, const TPlanets& planets);
  // The refill itself, from the ten offered kinds (-1 = none; a shorter list
  // leaves the remaining buttons empty).
  void FillOffer(int planet, const std::vector<int>& offer);
  // The menu with the icons and buttons of the offered kinds and the hint.
  void DrawUpgrades(TCanvas& canvas);
  // The 40 x 40 icon of a kind centred on (x, y); kinds outside 1..100 draw
  // nothing.
  void DrawIconAt(TCanvas& canvas, int kind, int x, int y);

  TMenuItemRound* Slot(int n) const;
  // No slot offers a kind.
  bool Empty() const;

  int shownPlanet = -1;
  // The arc names the upgrades in the player's words (the player view)
  // rather than by their catalogue names.
  bool playerNames = false;
  // The pointed button's name and tooltip are not drawn with the arc: its
  // owner shows them in a box of their own beside it (the player view).
  bool tipsOutside = false;
  // The slot a click would act on (the first one pointed at) when it offers
  // a kind; nullptr when the pointer is on no slot or on an empty one.
  const TMenuItemRound* PointedOffer() const;
  // Shared with every other menu made from the same unchanged file: read only.
  std::shared_ptr<TBitmap> pictures;
  bool iconsLoaded = false;
};

extern TMenuUpgrade* upgradeMenu;
