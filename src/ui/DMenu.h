#pragma once
// Canvas-drawn menus. A menu owns a list of items and knows nothing about its
// place on the screen: its owner draws it into a scratch bitmap, lays that
// onto the frame at some offset and passes pointer positions relative to the
// menu's top-left corner. Items report an integer command (`id`) when
// clicked and may carry a tooltip hint of several lines ("\r" separated).
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/canvas/Canvas.h"

class TMenuItem {
 public:
  TMenuItem(int x, int y, int selected, int value, int id, const std::string& caption);
  virtual ~TMenuItem() = default;
  TMenuItem(const TMenuItem&) = delete;
  TMenuItem& operator=(const TMenuItem&) = delete;

  // Runs for every hover and click walk of the menu with the pointer in menu
  // pixels; answers whether the point is on the item and keeps the answer in
  // `hovered`. Default: not hit (clears `hovered`, answers false).
  virtual bool HitTest(int px, int py);
  // Runs when the menu draws itself, once per frame the menu is shown.
  // Default: draws nothing.
  virtual void Draw(TCanvas& canvas);
  // Runs when the menu's click lands on this item (the first item hit).
  // Default: does nothing.
  virtual void Click(int px, int py);
  // Runs when the owner chooses a sub-item by index (radio groups).
  // Default: does nothing.
  virtual void SelectIndex(int index);

  // Draws the icon of upgrade kind `tag` (1..100) from the icon sheet
  // centred on (x, y), combined with the canvas by bitwise AND so that white
  // leaves the canvas unchanged. Other tags draw nothing.
  void DrawIcon(TCanvas& canvas, TBitmap& picture) const;

  int x = 0, y = 0;
  int selected = 0;
  int value = 0;
  std::string caption;
  std::string hint;
  int hintX = 0, hintY = 0;
  int id = 0;
  int tag = 0;
  std::uint8_t hovered = 0;
  std::uint8_t marked = 0;
  TColor frameColour = clYellow;
  TColor hoverColour = clWhite;
  TColor textColour = clBlack;
  std::string name;
};

// A rectangular button; (x, y) is its top-left corner.
class TMenuItemButton : public TMenuItem {
 public:
  TMenuItemButton(int x, int y, int width, int height, int id, const std::string& caption,
                  const std::string& hint, const std::string& name);
  bool HitTest(int px, int py) override;
  void Draw(TCanvas& canvas) override;

  int width = 0, height = 0;
};

// A circular button; (x, y) is its centre.
class TMenuItemRound : public TMenuItem {
 public:
  TMenuItemRound(int x, int y, int radius, int id, const std::string& caption, const std::string& hint);
  bool HitTest(int px, int py) override;
  void Draw(TCanvas& canvas) override;

  int radius = 0;
  // The caption is drawn beside the item while it is pointed at; off, its
  // owner shows it elsewhere.
  bool captionWhenHovered = true;
};

// A group of buttons of which one is selected; `selected` and `value` hold
// the selected index (-1 none), `id` the command of the last button hit.
class TMenuItemRadio : public TMenuItem {
 public:
  TMenuItemRadio(const std::string& caption, const std::string& hint, const std::string& name);
  bool HitTest(int px, int py) override;
  void Draw(TCanvas& canvas) override;
  void Click(int px, int py) override;
  void SelectIndex(int index) override;

  // Puts the button into the first empty slot (or a new one); the group owns
  // it. Returns the slot.
  int AddButton(std::unique_ptr<TMenuItemButton> button);
  int ButtonCapacity() const { return static_cast<int>(buttons.size()); }
  TMenuItemButton* Button(int slot) const;

  std::vector<std::unique_ptr<TMenuItemButton>> buttons;
};

// A button that toggles its check mark when clicked.
class TMenuItemCheck : public TMenuItemButton {
 public:
  using TMenuItemButton::TMenuItemButton;
  void Click(int px, int py) override;
};

constexpr int kMaxHintLines = 10;

class TMenu {
 public:
  TMenu(int width, int height);
  virtual ~TMenu() = default;
  TMenu(const TMenu&) = delete;
  TMenu& operator=(const TMenu&) = delete;

  // Puts the item into the first empty slot or grows the list by one; the
  // menu owns the item. Returns its slot.
  int AddItem(std::unique_ptr<TMenuItem> item);
  // Frees the item of a slot; a slot outside the list does nothing.
  void DeleteItem(int slot);
  // Frees every item and drops the tooltip shown for one of them.
  void ClearItems();
  // First slot whose item has this name, -1 when none.
  int FindItem(const std::string& name) const;
  TMenuItem* Item(int slot) const;
  int ItemCapacity() const { return static_cast<int>(items.size()); }

  // Hover: every item is hit-tested; the last one hit gives the hint.
  void MouseMove(int x, int y);
  // The first item hit receives the click; returns its id (0 when none).
  int Click(int x, int y);
  void Draw(TCanvas& canvas);
  // The tooltip box of the item under the pointer (when there is a hint).
  void DrawHint(TCanvas& canvas);

  std::vector<std::unique_ptr<TMenuItem>> items;
  int clickedId = 0;
  int clickX = 0, clickY = 0;
  int clickedValue = -1;
  int clickedTag = -1;
  int clickedIndex = -1;
  std::string hint;
  int hintX = 0, hintY = 0;
  int width = 0, height = 0;
  // The tooltip split into lines, kept until `hint` changes.
  int hintLineCount = 0;
  std::array<std::string, 2 * kMaxHintLines> hintLines;
  std::string hintCache;
  int hintWidth = 0;
  TColor backColour = clNavy;
  // The tooltip is kept inside the menu (the player view): moved left and
  // up as far as it needs, and its lines cut at spaces where the menu is
  // narrower than they are. Off, it stands where its item puts it.
  bool hintsInside = false;

 private:
  void SplitHint(TCanvas& canvas);
};

// Copies the 40 x 40 cell in column 0, row `row` of a sheet centred on
// (x, y), at 20 x 20 when `small` else at 40 x 40, combined by bitwise AND.
// Loads a menu's picture as TBitmap::LoadFromFile does; false when it cannot
// be read, and `into` then holds a blank 1 x 1 picture. A file read before
// and unchanged since (the same file, size and time) is not read again: the
// menus get that reading itself, shared, so no menu may draw onto its
// picture. Every game made anew in a process (a headless game's reset)
// makes its menus anew, and decoding, then copying, their pictures was most
// of the cost.
bool LoadMenuPicture(std::shared_ptr<TBitmap>& into, const std::string& path);
// Drops the reading of `path` kept for the menus made later (it is read
// again then). For a caller whose picture files change every time (a fuzz
// input's), so that what one reading allocated is freed when the menus
// holding it go.
void ForgetMenuPicture(const std::string& path);

void DrawSheetCell(TCanvas& canvas, TBitmap& picture, bool small, int row, int x, int y);

// Copies a 40 x 40 cell of a sheet onto `dest` by bitwise AND, restoring the
// canvas's copy mode afterwards. Cells outside the sheet draw nothing.
void AndCopyCell(TCanvas& canvas, TBitmap& picture, int column, int row, const TRect& dest);
