/*
 * Checks the upgrade menu: ten round buttons on an arc, filled with the upgrade kinds offered at a
 * planet. FillOffer takes a ready list, while Fill asks the registry for one; both put a kind into
 * each button's tag, and the catalogue supplies the caption and hint. Clicks are then read from
 * clickedTag and clickedValue, and drawing is checked pixel by pixel. The catalogue is global, so
 * the fixture replaces a few entries and restores them after each test.
 */
#include "ui/DMenuUpgrade.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "text/DInformer.h"
#include "upgrades/upgradeCatalogue.h"
#include "upgrades/upgradesAll.h"
#include "world/planets.h"

namespace {

// No sheet can be loaded from this path, so the tests that use it run without icons.
const char* const kNoSheet = "no-such-folder/menu.bmp";

// The catalogue entries the tests rely on, put back afterwards.
class UpgradeMenuTest : public ::testing::Test {
 protected:
  void SetUp() override {
    EnsureInformer();
    // The copy has to be taken before the entries below are changed, or TearDown would put the
    // test's own texts back.
    saved = UpgradeCatalogue;
    // The second number is the count of ships named in the hint: 20 is printed as a requirement,
    // while the 0 and -1 used below both read as none required.
    SetUpgradeDescriptor(4, 20, 4, "FlyCreate", "Фабрика по созданию кораблей");
    SetUpgradeDescriptor(11, 0, 11, "Защита", "Увеличение защиты кораблей");
    SetUpgradeDescriptor(3, 4, 3, "Ремонтная база", "Корабли на орбите планеты\rремонтируются");
    SetUpgradeDescriptor(1, -1, 1, "FlyAssault", "Стрельба из всех орудий");
  }
  void TearDown() override { UpgradeCatalogue = saved; }

  TMenuItemRound& At(TMenuUpgrade& menu, int n) { return *menu.Slot(n); }

  decltype(UpgradeCatalogue) saved;
};

TEST_F(UpgradeMenuTest, ButtonsSitOnTheArc) {
  TMenuUpgrade menu(kNoSheet);
  // The centres are written out as numbers, so a shift of a single pixel in the menu's layout
  // fails here.
  const int xs[10] = {37, 72, 111, 152, 191, 225, 254, 274, 284, 283};
  const int ys[10] = {76, 56, 46, 47, 57, 78, 107, 142, 181, 222};
  EXPECT_EQ(menu.width, 310);
  EXPECT_EQ(menu.height, 245);
  EXPECT_EQ(menu.backColour, clWhite);
  EXPECT_EQ(menu.shownPlanet, -1);
  for (int n = 0; n < 10; ++n) {
    TMenuItemRound& item = At(menu, n);
    EXPECT_EQ(item.x, xs[n]) << n;
    EXPECT_EQ(item.y, ys[n]) << n;
    EXPECT_EQ(item.radius, 20);
    EXPECT_EQ(item.id, 27);
    EXPECT_EQ(item.caption, std::to_string(n));
    EXPECT_EQ(item.hint, "hint" + std::to_string(n));
    EXPECT_EQ(item.frameColour, clBlack);
    EXPECT_EQ(item.hoverColour, clRed);
    EXPECT_EQ(item.textColour, RGB(175, 144, 144));
  }
}

TEST_F(UpgradeMenuTest, FillPutsKindsAndEmptySlots) {
  TMenuUpgrade menu(kNoSheet);
  // Seven entries for ten slots: 150 and 0 lie outside the catalogue, -1 is an empty place, and
  // slots 7 to 9 get no entry at all.
  menu.FillOffer(7, {4, -1, 11, 3, 1, 150, 0});
  EXPECT_EQ(menu.shownPlanet, 7);
  EXPECT_EQ(At(menu, 0).tag, 4);
  EXPECT_EQ(At(menu, 0).caption, "FlyCreate");
  EXPECT_EQ(At(menu, 0).hint, "Фабрика по созданию кораблей\rТребуется кораблей 20");
  EXPECT_EQ(At(menu, 2).hint, "Увеличение защиты кораблей\rКораблей не требуется");
  // A break inside the description is kept, and the line about ships is added after it.
  EXPECT_EQ(At(menu, 3).hint, "Корабли на орбите планеты\rремонтируются\rТребуется кораблей 4");
  EXPECT_EQ(At(menu, 4).hint, "Стрельба из всех орудий\rКораблей не требуется");
  // Empty slots: -1, kinds the catalogue cannot hold, and a short offer.
  for (int n : {1, 5, 6, 7, 8, 9}) {
    EXPECT_EQ(At(menu, n).tag, -1) << n;
    EXPECT_EQ(At(menu, n).caption, "") << n;
    EXPECT_EQ(At(menu, n).hint, std::to_string(n)) << n;
  }
  for (int n = 0; n < 10; ++n) {
    // The value is the slot's own number whether or not it holds a kind, and the hints share one
    // fixed place instead of following the button.
    EXPECT_EQ(At(menu, n).value, n);
    EXPECT_EQ(At(menu, n).hintX, 20);
    EXPECT_EQ(At(menu, n).hintY, 110);
  }
}

TEST_F(UpgradeMenuTest, EmptySlotShowsItsNumberAndBuysNothing) {
  TMenuUpgrade menu(kNoSheet);
  menu.FillOffer(2, {4, -1});
  const TMenuItemRound& empty = At(menu, 1);
  // Three pixels off the centre is well inside the radius of 20, so the pointer counts as over the
  // button.
  menu.MouseMove(empty.x + 3, empty.y);
  EXPECT_EQ(menu.hint, "1");
  EXPECT_EQ(menu.hintX, 20);
  EXPECT_EQ(menu.hintY, 110);
  // An empty slot still returns the purchase command 27. The caller must look at clickedTag, where
  // -1 means there is nothing to buy.
  EXPECT_EQ(menu.Click(empty.x, empty.y), 27);
  EXPECT_EQ(menu.clickedTag, -1);
  EXPECT_EQ(menu.clickedValue, 1);
  const TMenuItemRound& full = At(menu, 0);
  menu.Click(full.x, full.y);
  EXPECT_EQ(menu.clickedTag, 4);
}

TEST_F(UpgradeMenuTest, RefillsOnlyForAnotherPlanet) {
  TMenuUpgrade menu(kNoSheet);
  menu.FillOffer(5, {4});
  // The planet is already shown, so the new list is ignored and kind 4 stays.
  menu.FillOffer(5, {11});
  EXPECT_EQ(At(menu, 0).tag, 4);
  // Planet -1 is ignored too: both the buttons and shownPlanet keep planet 5.
  menu.FillOffer(-1, {11});
  EXPECT_EQ(At(menu, 0).tag, 4);
  EXPECT_EQ(menu.shownPlanet, 5);
  menu.FillOffer(6, {11});
  EXPECT_EQ(At(menu, 0).tag, 11);
  // Clearing shownPlanet is how a refill is forced for the same planet; otherwise the offer for
  // planet 6 would stay as it was.
  menu.shownPlanet = -1;  // as after a purchase
  menu.FillOffer(6, {3});
  EXPECT_EQ(At(menu, 0).tag, 3);
}

TEST_F(UpgradeMenuTest, FillAsksTheRegistryForThePlanetsOwner) {
  TMenuUpgrade menu(kNoSheet);
  TUpgradesAll registry;
  TPlanets planets;
  planets[3].side = 1;
  menu.Fill(3, registry, planets);
  EXPECT_EQ(menu.shownPlanet, 3);
  const std::vector<int> offer = registry.MenuOffer(3, 1);
  for (int n = 0; n < 10; ++n) {
    // The expected list is padded to ten with -1, and the check below turns any kind outside 1 to
    // kCatalogueHigh into -1 as well, as the menu does.
    const int kind = n < static_cast<int>(offer.size()) ? offer[static_cast<std::size_t>(n)] : -1;
    EXPECT_EQ(At(menu, n).tag, kind >= 1 && kind <= kCatalogueHigh ? kind : -1) << n;
  }
  menu.Fill(-1, registry, planets);
  menu.Fill(51, registry, planets);  // no such planet slot
  EXPECT_EQ(menu.shownPlanet, 3);
}

// Draws a sheet whose cell for kind 4 is solid black and saves it.
std::string WriteSheet() {
  TBitmap sheet(400, 320);
  TCanvas& c = sheet.Canvas();
  c.brush.color = clBlack;
  // Cells are 40 pixels square, so column 4 starts at 160. Kind 11's cell is left unpainted, which
  // the drawing test uses as its white icon.
  c.FillRect(160, 0, 200, 40);  // index 4: column 4, row 0
  const std::string path = (std::filesystem::temp_directory_path() / "zemtar_menu_sheet_test.bmp").string();
  EXPECT_TRUE(sheet.SaveToFile(path));
  return path;
}

TEST_F(UpgradeMenuTest, DrawsIconsOnlyForOfferedKinds) {
  PreloadFonts();
  const std::string path = WriteSheet();
  TMenuUpgrade menu(path);
  // The sheet is read while the menu is constructed, so the file can go before anything is drawn.
  std::filesystem::remove(path);
  ASSERT_TRUE(menu.iconsLoaded);
  menu.FillOffer(1, {4, -1, 11});
  TBitmap panel(310, 245);
  TCanvas& c = panel.Canvas();
  // The panel starts navy, so the white corners checked below prove that DrawUpgrades paints the
  // whole background itself.
  c.brush.color = clNavy;
  c.FillClip();
  menu.DrawUpgrades(c);
  const TMenuItemRound& full = At(menu, 0);
  const TMenuItemRound& empty = At(menu, 1);
  const TMenuItemRound& white = At(menu, 2);
  EXPECT_EQ(c.Pixel(full.x - 5, full.y + 5), clBlack);  // the icon
  EXPECT_EQ(c.Pixel(full.x, full.y - 20), clBlack);     // the circle
  EXPECT_EQ(c.Pixel(empty.x, empty.y - 20), clWhite);   // an empty slot is not drawn
  EXPECT_EQ(c.Pixel(white.x - 5, white.y + 5), clWhite);  // a white cell leaves the background
  EXPECT_EQ(c.Pixel(white.x, white.y - 20), clBlack);
  EXPECT_EQ(c.Pixel(0, 0), clWhite);
  EXPECT_EQ(c.Pixel(309, 244), clWhite);

  menu.DrawIconAt(c, 4, 100, 200);
  // The icon is centred on the given point: around (100, 200) its 40 pixels run from 80 to 119
  // across and 180 to 219 down. So (81, 181) is inside and (120, 200) is just past the edge.
  EXPECT_EQ(c.Pixel(81, 181), clBlack);
  EXPECT_EQ(c.Pixel(120, 200), clWhite);
  // Kinds 0 and 101 draw nothing, and the background stays white.
  menu.DrawIconAt(c, 0, 200, 200);
  menu.DrawIconAt(c, 101, 200, 200);
  EXPECT_EQ(c.Pixel(200, 200), clWhite);
}

TEST_F(UpgradeMenuTest, MissingSheetDrawsNoIcons) {
  PreloadFonts();
  TMenuUpgrade menu(kNoSheet);
  EXPECT_FALSE(menu.iconsLoaded);
  menu.FillOffer(1, {4});
  TBitmap panel(310, 245);
  TCanvas& c = panel.Canvas();
  menu.DrawUpgrades(c);
  menu.DrawIconAt(c, 4, 100, 200);
  const TMenuItemRound& full = At(menu, 0);
  // Without a sheet the icon's place stays background, but the circle is still drawn, so the
  // button remains visible.
  EXPECT_EQ(c.Pixel(full.x - 5, full.y + 5), clWhite);
  EXPECT_EQ(c.Pixel(full.x, full.y - 20), clBlack);
  // This point lies inside the area an icon drawn at (100, 200) would cover.
  EXPECT_EQ(c.Pixel(90, 190), clWhite);
}

TEST_F(UpgradeMenuTest, HoveredButtonShowsCaptionAndHintBox) {
  PreloadFonts();
  TMenuUpgrade menu(kNoSheet);
  menu.FillOffer(1, {4});
  const TMenuItemRound& full = At(menu, 0);
  menu.MouseMove(full.x, full.y);
  TBitmap panel(310, 245);
  TCanvas& c = panel.Canvas();
  menu.DrawUpgrades(c);
  // Under the pointer the ring takes the hover colour; the same pixel is black in the tests that
  // do not move the pointer.
  EXPECT_EQ(c.Pixel(full.x, full.y - 20), clRed);
  EXPECT_EQ(c.Pixel(full.x, full.y - 19), clRed);  // the inner circle
  EXPECT_EQ(c.Pixel(21, 111), clGray);            // the hint box at (20, 110)
}

}  // namespace
