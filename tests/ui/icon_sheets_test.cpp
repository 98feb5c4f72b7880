// The icon sheets drawn at build time by tools/picgen into _pics/.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/canvas/Canvas.h"

namespace {

namespace fs = std::filesystem;

fs::path PicturesDir() { return fs::path(ZEMTAR_SOURCE_DIR) / "_pics"; }

// A failed ASSERT leaves only this helper, not the calling test, so callers check the sheet's size
// before they read cells.
void Load(TBitmap& sheet, const std::string& name) {
  const fs::path path = PicturesDir() / name;
  ASSERT_TRUE(sheet.LoadFromFile(path.string())) << path << " is missing: build the pictures target";
}

// The pixels of one 40 x 40 cell.
std::vector<TColor> Cell(TBitmap& sheet, int column, int row) {
  // Pixels are stored row by row, 1600 per cell, so the same index means the same position in two
  // cells.
  std::vector<TColor> out;
  for (int y = 0; y < 40; ++y) {
    for (int x = 0; x < 40; ++x) out.push_back(sheet.Canvas().Pixel(column * 40 + x, row * 40 + y));
  }
  return out;
}

// Sum of the three channel differences, from 0 for equal colours to 765 between black and white.
int Distance(TColor a, TColor b) {
  return std::abs(GetRValue(a) - GetRValue(b)) + std::abs(GetGValue(a) - GetGValue(b)) +
         std::abs(GetBValue(a) - GetBValue(b));
}

int InkedPixels(const std::vector<TColor>& cell) {
  int n = 0;
  // Near-white shades do not count as ink: RGB(240, 240, 240) is 45 away from white, RGB(230, 230,
  // 230) is 75.
  for (TColor c : cell) n += Distance(c, clWhite) > 60;
  return n;
}

// Pixels that differ plainly in colour between two cells.
int Differences(const std::vector<TColor>& a, const std::vector<TColor>& b) {
  int n = 0;
  // The size of a bounds both vectors, so the two cells must be equally large.
  for (std::size_t i = 0; i < a.size(); ++i) n += Distance(a[i], b[i]) > 150;
  return n;
}

// Every cell in `cells` carries a picture of its own: well inked, not
// filled solid, and clearly unlike every other one.
void ExpectDistinctPictures(const std::vector<std::vector<TColor>>& cells, int first) {
  // Each pair is compared once, with the earlier cells only. The limits are out of 1600 pixels,
  // and first serves just to number the cells in messages.
  for (std::size_t i = 0; i < cells.size(); ++i) {
    const int inked = InkedPixels(cells[i]);
    EXPECT_GT(inked, 150) << "cell " << first + static_cast<int>(i);
    EXPECT_LT(inked, 1400) << "cell " << first + static_cast<int>(i);
    for (std::size_t j = 0; j < i; ++j) {
      EXPECT_GE(Differences(cells[i], cells[j]), 12)
          << "cells " << first + static_cast<int>(j) << " and " << first + static_cast<int>(i);
    }
  }
}

TEST(IconSheets, UpgradeIconForEveryKind) {
  TBitmap sheet;
  Load(sheet, "menu.bmp");
  ASSERT_EQ(sheet.Width(), 400);
  ASSERT_EQ(sheet.Height(), 320);
  std::vector<std::vector<TColor>> cells;
  // Ten kinds to a row, so kind 76 is in column 6 of row 7.
  for (int kind = 1; kind <= 76; ++kind) cells.push_back(Cell(sheet, kind % 10, kind / 10));
  ExpectDistinctPictures(cells, 1);
  // The 80 cells include four without a kind, and these must stay blank.
  for (int unused : {0, 77, 78, 79}) EXPECT_EQ(InkedPixels(Cell(sheet, unused % 10, unused / 10)), 0) << unused;
}

TEST(IconSheets, CounterKindIconsInRows) {
  TBitmap sheet;
  Load(sheet, "menuAch.bmp");
  ASSERT_EQ(sheet.Width(), 40);
  // The kind is the row number, so kind 60 needs a 61st row.
  ASSERT_GE(sheet.Height(), 61 * 40);
  std::vector<std::vector<TColor>> cells;
  for (int kind = 1; kind <= 17; ++kind) cells.push_back(Cell(sheet, 0, kind));
  ExpectDistinctPictures(cells, 1);
  // These later kinds are only checked for ink, not compared with one another.
  for (int kind : {30, 32, 35, 45, 60}) EXPECT_GT(InkedPixels(Cell(sheet, 0, kind)), 150) << kind;
}

TEST(IconSheets, AchievementIconForEveryRow) {
  TBitmap sheet;
  Load(sheet, "AchV.bmp");
  ASSERT_EQ(sheet.Width(), 40);
  ASSERT_GE(sheet.Height(), 53 * 40);
  std::vector<std::vector<TColor>> cells;
  // Achievement pictures start at row 1, so 52 of them need 53 rows; row 0 is not examined.
  for (int row = 1; row <= 52; ++row) cells.push_back(Cell(sheet, 0, row));
  ExpectDistinctPictures(cells, 1);
}

}  // namespace
