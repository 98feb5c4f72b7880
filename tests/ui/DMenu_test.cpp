/*
 * Checks the menu widgets by calling them directly and reading back their fields and the pixels
 * they paint. Items are moved into a menu slot. A pointer move then hit-tests them, which sets
 * their hovered flag and the menu's hint, and a click leaves its outcome in the clicked fields.
 * Drawing depends on that state, so the drawing tests set the hint or move the pointer first, and
 * those that draw a hint or a whole menu preload the fonts before it. The icon tests alter the
 * global upgrade catalogue and restore it. The picture tests work on temporary files and compare
 * bitmap addresses to tell a shared reading from a new one.
 */
#include "ui/DMenu.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "upgrades/upgradeCatalogue.h"

namespace {

// Every button gets the caption "b", so tests tell buttons apart by id, hint or name. The name is
// what FindItem searches for.
std::unique_ptr<TMenuItemButton> Button(int x, int y, int w, int h, int id, const std::string& hint = "",
                                        const std::string& name = "") {
  return std::make_unique<TMenuItemButton>(x, y, w, h, id, "b", hint, name);
}

// The rectangle spans x 10 to 60 and y 20 to 50, and a hit needs a point strictly between the
// sides: x 11 to 59 and y 21 to 49.
TEST(MenuHitTest, ButtonBorderIsOutside) {
  TMenuItemButton b(10, 20, 50, 30, 1, "c", "h", "");
  struct Case {
    int x, y;
    bool inside;
  };
  const Case cases[] = {
      {10, 30, false}, {60, 30, false}, {35, 20, false}, {35, 50, false},  // on the four sides
      {11, 21, true},  {59, 49, true},  {35, 35, true},                    // just inside
      {9, 30, false},  {61, 30, false},                                    // outside
  };
  for (const Case& c : cases) {
    EXPECT_EQ(b.HitTest(c.x, c.y), c.inside) << c.x << "," << c.y;
    // HitTest also writes the hovered flag. One button serves all the cases, so a miss after a hit
    // has to clear the flag again.
    EXPECT_EQ(b.hovered, c.inside ? 1 : 0);
  }
}

// The distance is rounded before it is compared with the radius 20: (20, 3) gives the root of 409,
// about 20.2, which still counts, while (20, 7) gives the root of 449, about 21.2, which does not.
TEST(MenuHitTest, CircleUsesRoundedDistance) {
  TMenuItemRound r(100, 100, 20, 27, "c", "h");
  struct Case {
    int dx, dy;
    bool inside;
  };
  const Case cases[] = {
      {20, 3, true},    // 20.2 rounds to 20
      {20, 7, false},   // 21.2 rounds to 21
      {0, -20, true},   // exactly the radius
      {-14, 14, true},  // 19.8
      {15, 15, false},  // 21.2
  };
  for (const Case& c : cases) {
    EXPECT_EQ(r.HitTest(100 + c.dx, 100 + c.dy), c.inside) << c.dx << "," << c.dy;
  }
}

TEST(MenuHitTest, BaseItemIsNeverHit) {
  TMenuItem item(0, 0, 0, 0, 5, "c");
  // Set beforehand so that the zero below proves the missed test cleared it.
  item.hovered = 1;
  EXPECT_FALSE(item.HitTest(0, 0));
  EXPECT_EQ(item.hovered, 0);
  // The hint position lies 20 right of and below the item's own position, here (0, 0). The same
  // offset gives 50 for the item at (30, 30) in the overlap test.
  EXPECT_EQ(item.hintX, 20);
  EXPECT_EQ(item.hintY, 20);
}

TEST(MenuSlots, AddReusesFirstEmptySlotAndGrowsByOne) {
  TMenu menu(100, 100);
  EXPECT_EQ(menu.ItemCapacity(), 10);
  // The ten initial slots fill in order, and AddItem returns the slot used.
  for (int i = 0; i < 10; ++i) EXPECT_EQ(menu.AddItem(Button(0, 0, 5, 5, i)), i);
  EXPECT_EQ(menu.AddItem(Button(0, 0, 5, 5, 10, "", "eleventh")), 10);
  EXPECT_EQ(menu.ItemCapacity(), 11);
  // Deleting leaves a hole and does not shift the later items, so "eleventh" is still found at 10
  // afterwards. Indices outside the slots, such as -1 and 99, are ignored.
  menu.DeleteItem(3);
  menu.DeleteItem(-1);
  menu.DeleteItem(99);
  EXPECT_EQ(menu.Item(3), nullptr);
  // The hole at 3 is taken before the menu grows, so the capacity stays at 11.
  EXPECT_EQ(menu.AddItem(Button(0, 0, 5, 5, 33)), 3);
  EXPECT_EQ(menu.ItemCapacity(), 11);
  EXPECT_EQ(menu.FindItem("eleventh"), 10);
  EXPECT_EQ(menu.FindItem("none"), -1);
  menu.ClearItems();
  EXPECT_EQ(menu.FindItem("eleventh"), -1);
  EXPECT_EQ(menu.Click(1, 1), 0);
}

TEST(MenuClick, OverlappingItemsHintOfLastClickOnFirst) {
  TMenu menu(200, 200);
  menu.AddItem(Button(10, 10, 50, 50, 7, "first"));
  menu.AddItem(Button(30, 30, 50, 50, 8, "second"));
  // The point (40, 40) lies in both buttons, which span 10 to 60 and 30 to 80. A move visits both
  // and the later hint overwrites the earlier one, whereas a click reports the first item hit.
  menu.MouseMove(40, 40);
  EXPECT_EQ(menu.hint, "second");
  EXPECT_EQ(menu.hintX, 50);
  EXPECT_EQ(menu.hintY, 50);
  EXPECT_TRUE(menu.Item(0)->hovered);
  EXPECT_TRUE(menu.Item(1)->hovered);
  EXPECT_EQ(menu.Click(40, 40), 7);
  EXPECT_EQ(menu.clickedIndex, 0);
  menu.MouseMove(150, 150);
  EXPECT_EQ(menu.hint, "");
  EXPECT_FALSE(menu.Item(0)->hovered);
}

// A click that misses must not leave the previous result behind. The id falls back to 0, but tag,
// value and index fall back to -1, since 0 is a real index. The click position is recorded even on
// a miss.
TEST(MenuClick, SecondClickOnEmptySpaceResetsEverything) {
  TMenu menu(200, 200);
  menu.AddItem(Button(10, 10, 50, 50, 7));
  menu.Item(0)->tag = 42;
  menu.Item(0)->value = 3;
  EXPECT_EQ(menu.Click(20, 20), 7);
  EXPECT_EQ(menu.clickedTag, 42);
  EXPECT_EQ(menu.clickedValue, 3);
  EXPECT_EQ(menu.clickedIndex, 0);
  EXPECT_EQ(menu.Click(150, 150), 0);
  EXPECT_EQ(menu.clickedId, 0);
  EXPECT_EQ(menu.clickedTag, -1);
  EXPECT_EQ(menu.clickedValue, -1);
  EXPECT_EQ(menu.clickedIndex, -1);
  EXPECT_EQ(menu.clickX, 150);
  EXPECT_EQ(menu.clickY, 150);
}

TEST(MenuClick, CheckTogglesItsMark) {
  TMenu menu(200, 200);
  menu.AddItem(std::make_unique<TMenuItemCheck>(10, 10, 100, 15, 21, "check", "h", "HIDDEN"));
  // Looked up by name; the pointer is borrowed, as the menu owns the item.
  TMenuItem* check = menu.Item(menu.FindItem("HIDDEN"));
  EXPECT_EQ(menu.Click(20, 15), 21);
  EXPECT_EQ(check->marked, 1);
  menu.Click(20, 15);
  EXPECT_EQ(check->marked, 0);
  // (5, 5) lies outside the box that starts at (10, 10), so the mark must stay as it was.
  menu.Click(5, 5);
  EXPECT_EQ(check->marked, 0);
}

// A radio group of three buttons, 15 high, starting at y 10, 30 and 50, with ids 40 to 42. The
// group sits in slot 0 of the menu.
class RadioTest : public ::testing::Test {
 protected:
  void SetUp() override {
    auto group = std::make_unique<TMenuItemRadio>("caption", "hint", "R");
    const char* const hints[3] = {"h0", "h1", "h2"};
    for (int i = 0; i < 3; ++i) group->AddButton(Button(10, 10 + 20 * i, 100, 15, 40 + i, hints[i]));
    // Taken before the move below, which leaves the unique_ptr empty. The pointer stays valid as
    // long as the menu keeps the group.
    radio = group.get();
    menu.AddItem(std::move(group));
  }
  // A radio button shows as lit through the same hovered flag that the pointer sets, so selection
  // and hovering share one field.
  bool Lit(int i) const { return radio->Button(i)->hovered != 0; }

  TMenu menu{300, 300};
  TMenuItemRadio* radio = nullptr;
};

TEST_F(RadioTest, StartsWithNothingSelected) {
  EXPECT_EQ(radio->selected, -1);
  EXPECT_EQ(radio->value, -1);
  EXPECT_EQ(radio->id, 0);
  EXPECT_EQ(radio->ButtonCapacity(), 10);
}

TEST_F(RadioTest, ClickSelectsAndReportsIndexAsValue) {
  // (20, 35) falls in button 1, which spans y 30 to 45, so the click returns that button's id, 40
  // + 1.
  EXPECT_EQ(menu.Click(20, 35), 41);
  EXPECT_EQ(radio->selected, 1);
  EXPECT_EQ(menu.clickedValue, 1);
  // The index is the group's slot in the menu, not the button's place in the group; that place
  // arrives as clickedValue.
  EXPECT_EQ(menu.clickedIndex, 0);
}

// A move recomputes the hovered flags but has to keep the selected button's flag set. The hint
// follows the pointer alone, so a selected button that is not pointed at supplies none.
TEST_F(RadioTest, SelectionStaysLitWhilePointerMovesAway) {
  menu.Click(20, 35);
  menu.MouseMove(250, 250);
  EXPECT_TRUE(Lit(1));
  EXPECT_FALSE(Lit(0));
  EXPECT_FALSE(Lit(2));
  EXPECT_EQ(menu.hint, "");
  menu.MouseMove(20, 55);  // over button 2: both lit, hint of the pointed one
  EXPECT_TRUE(Lit(1));
  EXPECT_TRUE(Lit(2));
  EXPECT_EQ(menu.hint, "h2");
  // Clicking empty space selects nothing new.
  EXPECT_EQ(menu.Click(250, 250), 0);
  EXPECT_EQ(radio->selected, 1);
}

TEST_F(RadioTest, SelectIndexLightsOnlyThatButton) {
  menu.Click(20, 15);
  radio->SelectIndex(2);
  EXPECT_EQ(radio->selected, 2);
  EXPECT_EQ(radio->value, 2);
  EXPECT_FALSE(Lit(0));
  EXPECT_TRUE(Lit(2));
  // Index 7 is within the capacity of 10 but holds no button. It clears the selection just as an
  // index out of range does, instead of keeping the old one.
  radio->SelectIndex(7);  // an empty slot
  EXPECT_EQ(radio->selected, -1);
  EXPECT_EQ(radio->value, -1);
  EXPECT_FALSE(Lit(2));
  radio->SelectIndex(-3);
  EXPECT_EQ(radio->selected, -1);
}

TEST_F(RadioTest, AddButtonGrowsByOneWhenFull) {
  // SetUp added three buttons, so these seven fill the ten slots and the next one must land in a
  // new slot, 10.
  for (int i = 3; i < 10; ++i) radio->AddButton(Button(200, 200, 5, 5, 1));
  EXPECT_EQ(radio->AddButton(Button(200, 200, 5, 5, 1)), 10);
  EXPECT_EQ(radio->ButtonCapacity(), 11);
}

// Hints are drawn on a real bitmap.
class HintTest : public ::testing::Test {
 protected:
  void SetUp() override { PreloadFonts(); }
  // Never filled by these tests: the box test relies on a new bitmap being white.
  TBitmap bitmap{300, 300};
  TMenu menu{300, 300};
};

TEST_F(HintTest, TwelveBreaksGiveTenLinesWithTheRestInTheLast) {
  std::string hint = "l0";
  // Twelve breaks would make 13 lines, l0 to l12. Splitting stops at ten, so the first nine breaks
  // separate lines and the last line keeps the other three inside it.
  for (int i = 1; i <= 12; ++i) hint += "\rl" + std::to_string(i);
  menu.hint = hint;
  menu.hintX = 5;
  menu.hintY = 5;
  menu.DrawHint(bitmap.Canvas());
  ASSERT_EQ(menu.hintLineCount, 10);
  EXPECT_EQ(menu.hintLines[0], "l0");
  EXPECT_EQ(menu.hintLines[8], "l8");
  EXPECT_EQ(menu.hintLines[9], "l9\rl10\rl11\rl12");
  EXPECT_EQ(menu.hintCache, hint);
}

TEST_F(HintTest, OneLineAndWidestNonEmptyLine) {
  menu.hint = "short";
  menu.DrawHint(bitmap.Canvas());
  EXPECT_EQ(menu.hintLineCount, 1);
  EXPECT_EQ(menu.hintWidth, bitmap.Canvas().TextWidth("short"));
  // Two breaks in a row and a break at the end each give an empty line, so the pieces are "a", "",
  // "the widest line" and "".
  menu.hint = "a\r\rthe widest line\r";
  menu.DrawHint(bitmap.Canvas());
  EXPECT_EQ(menu.hintLineCount, 4);
  EXPECT_EQ(menu.hintLines[1], "");
  EXPECT_EQ(menu.hintLines[3], "");
  EXPECT_EQ(menu.hintWidth, bitmap.Canvas().TextWidth("the widest line"));
}

TEST_F(HintTest, SplitOnlyWhenTheHintChanges) {
  menu.hint = "a\rb";
  menu.DrawHint(bitmap.Canvas());
  // A marker written over the split result: it survives the next draw only if an unchanged hint is
  // not split again.
  menu.hintLines[0] = "kept";
  menu.DrawHint(bitmap.Canvas());
  EXPECT_EQ(menu.hintLines[0], "kept");
  menu.hint = "c\rd";
  menu.DrawHint(bitmap.Canvas());
  EXPECT_EQ(menu.hintLines[0], "c");
}

TEST_F(HintTest, GreyBoxCoversTheLines) {
  menu.hint = "one\rtwo";
  menu.hintX = 40;
  menu.hintY = 60;
  menu.DrawHint(bitmap.Canvas());
  // The box is 10 wider than the widest line and 17 high per line, so two lines from y 60 cover
  // rows 60 to 93.
  const int right = 40 + menu.hintWidth + 10;  // exclusive
  const int bottom = 60 + 17 * 2;               // exclusive
  TCanvas& c = bitmap.Canvas();
  EXPECT_EQ(c.Pixel(right - 1, 61), clGray);
  EXPECT_EQ(c.Pixel(40, bottom - 1), clGray);
  EXPECT_EQ(c.Pixel(right, 61), clWhite);
  EXPECT_EQ(c.Pixel(40, bottom), clWhite);
  EXPECT_EQ(c.Pixel(39, 61), clWhite);
}

TEST(MenuDraw, BackgroundHoveredButtonAndBrushAfterwards) {
  PreloadFonts();
  TBitmap bitmap(200, 100);
  // Smaller than the bitmap, so that the edge of the menu's background can be seen against the
  // white around it.
  TMenu menu(150, 80);
  menu.AddItem(Button(10, 10, 60, 30, 1));
  menu.AddItem(Button(80, 10, 60, 30, 2));
  // (100, 30) is inside the second button only, which spans x 80 to 140.
  menu.MouseMove(100, 30);
  TCanvas& c = bitmap.Canvas();
  menu.Draw(c);
  EXPECT_EQ(c.Pixel(149, 79), clNavy);     // inside the background
  EXPECT_EQ(c.Pixel(150, 79), clWhite);    // outside the menu's rectangle
  EXPECT_EQ(c.Pixel(130, 35), clGreen);    // hovered button filled green
  EXPECT_EQ(c.Pixel(80, 35), clWhite);     // with a white frame
  EXPECT_EQ(c.Pixel(50, 35), clNavy);      // the other one is not filled
  EXPECT_EQ(c.Pixel(10, 35), clNavy);      // and has a navy frame on navy
  // Draw must hand the canvas back with a solid navy brush and a plain font, whatever the buttons
  // set in between.
  EXPECT_EQ(c.brush.color, clNavy);
  EXPECT_EQ(c.brush.style, TBrushStyle::Solid);
  EXPECT_FALSE(c.font.bold);
}

// An icon sheet with the cell of index 13 (column 3, row 1) holding a black
// square in its top-left quarter; everything else white.
class IconTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The catalogue is global, so a full copy is kept and put back in TearDown; otherwise the
    // changed icon indices would reach later tests.
    saved = UpgradeCatalogue;
    // Ten cells of 40 pixels make a row of the sheet: 13 is column 3, row 1, with its corner at
    // (120, 40).
    UpgradeCatalogue[5].iconIndex = 13;
    // 95 would be row 9, but the sheet is 80 high and has only rows 0 and 1.
    UpgradeCatalogue[6].iconIndex = 95;  // beyond the sheet
    TCanvas& s = sheet.Canvas();
    s.brush.color = clBlack;
    s.FillRect(120, 40, 140, 60);
    TCanvas& c = target.Canvas();
    // Neither black nor white, so both a darkened pixel and an untouched one can be recognised.
    c.brush.color = RGB(0, 200, 255);
    c.FillRect(0, 0, 100, 100);
  }
  void TearDown() override { UpgradeCatalogue = saved; }

  decltype(UpgradeCatalogue) saved;
  TBitmap sheet{400, 80};
  TBitmap target{100, 100};
};

TEST_F(IconTest, AndCopyKeepsWhiteTransparent) {
  TMenuItem item(50, 50, 0, 0, 0, "");
  item.tag = 5;
  TCanvas& c = target.Canvas();
  // The 40 pixel cell is centred on the item at (50, 50) and covers 30 to 69, so its black quarter
  // lands on 30 to 49. Combining with AND turns the canvas black under black and keeps it under
  // white. The copy mode must be back to plain copying afterwards.
  item.DrawIcon(c, sheet);
  EXPECT_EQ(c.Pixel(30, 30), clBlack);             // dark cell pixels darken
  EXPECT_EQ(c.Pixel(49, 49), clBlack);
  EXPECT_EQ(c.Pixel(50, 50), RGB(0, 200, 255));    // white leaves the canvas
  EXPECT_EQ(c.Pixel(29, 29), RGB(0, 200, 255));    // outside the square
  EXPECT_EQ(c.copyMode, TCopyMode::Copy);
}

TEST_F(IconTest, TagsOutsideTheCatalogueOrSheetDrawNothing) {
  TCanvas& c = target.Canvas();
  // The first three tags have no catalogue entry. Tag 6 has one, but its icon index points past
  // the sheet.
  for (int tag : {0, -1, 101, 6}) {
    TMenuItem item(50, 50, 0, 0, 0, "");
    item.tag = tag;
    item.DrawIcon(c, sheet);
  }
  for (int y = 0; y < 100; y += 3)
    for (int x = 0; x < 100; x += 3) ASSERT_EQ(c.Pixel(x, y), RGB(0, 200, 255)) << x << "," << y;
}

TEST_F(IconTest, SheetCellSmallAndLarge) {
  // Row 1 of column 0: a black bar over its upper half.
  TCanvas& s = sheet.Canvas();
  s.brush.color = clBlack;
  s.FillRect(0, 40, 40, 60);
  TCanvas& c = target.Canvas();
  // The small form shrinks the cell to 20 x 20 around (30, 30), covering 20 to 39, so the bar
  // fills rows 20 to 29. The large form below keeps 40 x 40 around (70, 70), with the bar in rows
  // 50 to 69.
  DrawSheetCell(c, sheet, true, 1, 30, 30);
  EXPECT_EQ(c.Pixel(20, 20), clBlack);
  EXPECT_EQ(c.Pixel(39, 29), clBlack);
  EXPECT_EQ(c.Pixel(39, 30), RGB(0, 200, 255));
  EXPECT_EQ(c.Pixel(40, 20), RGB(0, 200, 255));
  DrawSheetCell(c, sheet, false, 1, 70, 70);
  EXPECT_EQ(c.Pixel(50, 50), clBlack);
  EXPECT_EQ(c.Pixel(89, 69), clBlack);
  EXPECT_EQ(c.Pixel(89, 70), RGB(0, 200, 255));
  DrawSheetCell(c, sheet, false, 2, 70, 70);  // beyond the sheet
  EXPECT_EQ(c.Pixel(70, 80), RGB(0, 200, 255));
}

// Writes a picture `width` x 10 filled with `colour` to `path`.
static void WriteFilledPicture(const std::string& path, int width, TColor colour) {
  TBitmap picture(width, 10);
  picture.Canvas().brush.color = colour;
  picture.Canvas().FillRect(0, 0, width, 10);
  // The ASSERT macros need a function returning void, which is why success is not returned. A
  // failure leaves this helper only.
  ASSERT_TRUE(picture.SaveToFile(path));
}

// The menus of every game made anew in a process share one reading of a
// picture while its file is unchanged; a file written since is read anew,
// and a menu made before keeps the picture it was given.
TEST(MenuPicture, AnUnchangedFileIsSharedAndAWrittenOneReadAnew) {
  // The process id in the name keeps test processes running side by side from writing to the same
  // file.
  const std::string path = (std::filesystem::temp_directory_path() /
                            ("menu_picture_" + std::to_string(::getpid()) + ".bmp"))
                               .string();
  auto write = [&](int width, TColor colour) { WriteFilledPicture(path, width, colour); };
  write(20, clRed);
  std::shared_ptr<TBitmap> first, second, third;
  ASSERT_TRUE(LoadMenuPicture(first, path));
  ASSERT_TRUE(LoadMenuPicture(second, path));
  EXPECT_EQ(first.get(), second.get()) << "an unchanged file is not read again";
  EXPECT_EQ(first->Canvas().Pixel(5, 5), clRed);

  // The width changes along with the colour, so the new reading can be told by its size as well as
  // its pixels.
  write(30, clBlue);
  ASSERT_TRUE(LoadMenuPicture(third, path));
  EXPECT_NE(third.get(), first.get());
  EXPECT_EQ(third->Width(), 30);
  EXPECT_EQ(third->Canvas().Pixel(5, 5), clBlue);
  EXPECT_EQ(first->Width(), 20) << "the menu made before keeps its picture";
  EXPECT_EQ(first->Canvas().Pixel(5, 5), clRed);

  // A file that is no picture (or no longer there): false, and a blank one.
  std::ofstream(path, std::ios::binary | std::ios::trunc) << "not a picture at all";
  // Even when loading fails the pointer is set, to a bitmap one pixel wide, so a menu has
  // something to draw from.
  std::shared_ptr<TBitmap> broken;
  EXPECT_FALSE(LoadMenuPicture(broken, path));
  ASSERT_NE(broken, nullptr);
  EXPECT_EQ(broken->Width(), 1);
  std::filesystem::remove(path);
  std::shared_ptr<TBitmap> missing;
  EXPECT_FALSE(LoadMenuPicture(missing, path));
  ASSERT_NE(missing, nullptr);
  EXPECT_EQ(missing->Width(), 1);
}

// A reading forgotten (a fuzz input's picture, when the input ends) is not
// handed to the next menu: the file is read again. A second name linked to
// the same file (the fuzz harness writes one input under three names) is
// read on its own, and both are read anew once the file is written through
// either name.
TEST(MenuPicture, AForgottenReadingAndALinkedNameAreReadAnew) {
  const std::filesystem::path base = std::filesystem::temp_directory_path();
  const std::string path = (base / ("menu_forget_" + std::to_string(::getpid()) + ".bmp")).string();
  const std::string linked = (base / ("menu_linked_" + std::to_string(::getpid()) + ".bmp")).string();
  auto write = [&](int width, TColor colour) { WriteFilledPicture(path, width, colour); };
  write(20, clRed);
  std::shared_ptr<TBitmap> first, again, shared;
  ASSERT_TRUE(LoadMenuPicture(first, path));
  // Forgetting affects later loads only. The bitmap lives on through `first`, which also keeps its
  // address from being reused and so makes the comparison below meaningful.
  ForgetMenuPicture(path);
  ASSERT_TRUE(LoadMenuPicture(again, path));
  EXPECT_NE(again.get(), first.get()) << "a forgotten reading is read again";
  EXPECT_EQ(again->Canvas().Pixel(5, 5), clRed);
  ASSERT_TRUE(LoadMenuPicture(shared, path));
  EXPECT_EQ(shared.get(), again.get()) << "and kept again from then on";

  // create_hard_link throws if the name already exists, so a leftover is removed first; remove
  // accepts a name that is absent.
  std::filesystem::remove(linked);
  std::filesystem::create_hard_link(path, linked);
  std::shared_ptr<TBitmap> viaLink, viaLinkAgain;
  ASSERT_TRUE(LoadMenuPicture(viaLink, linked));
  EXPECT_NE(viaLink.get(), again.get()) << "each name is read on its own";
  EXPECT_EQ(viaLink->Canvas().Pixel(5, 5), clRed);
  ASSERT_TRUE(LoadMenuPicture(viaLinkAgain, linked));
  EXPECT_EQ(viaLinkAgain.get(), viaLink.get());

  // The write must go into the existing file. Replacing it with a new one would leave the linked
  // name on the old red picture, and the loop would find width 20 there.
  write(30, clBlue);  // in place, through the first name
  for (const std::string& name : {path, linked}) {
    std::shared_ptr<TBitmap> now;
    ASSERT_TRUE(LoadMenuPicture(now, name));
    EXPECT_EQ(now->Width(), 30) << name;
    EXPECT_EQ(now->Canvas().Pixel(5, 5), clBlue) << name;
  }
  // Readings are kept per name, so each name has to be forgotten separately.
  ForgetMenuPicture(path);
  ForgetMenuPicture(linked);
  std::filesystem::remove(path);
  std::filesystem::remove(linked);
}

}  // namespace
