/*
 * Hit-tests and paints menus whose items live in slot lists, where a deleted item leaves an empty
 * slot for a later one. Pointer moves and clicks walk the slots through the virtual HitTest, which
 * both answers and stores `hovered`; drawing then works from that stored state, so the highlight
 * shows what earlier walks left. The hint of a hit item is copied into the menu, split into lines
 * when its text changes, and painted last. Pictures come from a mutex-guarded cache that hands the
 * same bitmap to every menu asking for an unchanged file.
 */
#include "DMenu.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <mutex>
#include <utility>

#include <sys/stat.h>

#include "platform/canvas/TextWrap.h"
#include "platform/runtime/MathUtil.h"
#include "upgrades/upgradeCatalogue.h"

namespace {

constexpr int kCell = 40;

// Menu texts are drawn over whatever the item has already painted, as text
// drawn with a clear brush is; the canvas's own setting comes back after.
class TTransparentText {
 public:
  // The old setting is read in the initialiser list, before the body overwrites it.
  explicit TTransparentText(TCanvas& canvas) : canvas_(canvas), saved_(canvas.transparentText) {
    canvas_.transparentText = true;
  }
  ~TTransparentText() { canvas_.transparentText = saved_; }
  TTransparentText(const TTransparentText&) = delete;
  TTransparentText& operator=(const TTransparentText&) = delete;

 private:
  TCanvas& canvas_;
  bool saved_;
};

// Finds the slot for a new element of a growable slot list: the first empty
// one, or a new last slot.
template <typename T>
int TakeSlot(std::vector<std::unique_ptr<T>>& slots) {
  // Reusing a gap shifts nothing, so indices already handed out stay valid: {A, empty, B} gives 1,
  // {A, B} grows and gives 2. The slot is still empty on return, so the caller must fill it before
  // asking again.
  for (std::size_t i = 0; i < slots.size(); ++i) {
    if (!slots[i]) return static_cast<int>(i);
  }
  slots.emplace_back();
  return static_cast<int>(slots.size()) - 1;
}

}  // namespace

// ---------------------------------------------------------------- TMenuItem

TMenuItem::TMenuItem(int x_, int y_, int selected_, int value_, int id_, const std::string& caption_)
    : x(x_), y(y_), selected(selected_), value(value_), caption(caption_), hintX(x_ + 20), hintY(y_ + 20), id(id_) {}

bool TMenuItem::HitTest(int, int) {
  hovered = 0;
  return false;
}

void TMenuItem::Draw(TCanvas&) {}

void TMenuItem::Click(int, int) {}

void TMenuItem::SelectIndex(int) {}

void TMenuItem::DrawIcon(TCanvas& canvas, TBitmap& picture) const {
  if (tag < 1 || tag > kCatalogueHigh) return;
  const int index = UpgradeCatalogue[static_cast<std::size_t>(tag)].iconIndex;
  if (index < 0) return;
  // The sheet has ten cells to a row: index 23 is column 3, row 2, which is the source square from
  // (120, 80) to (160, 120).
  AndCopyCell(canvas, picture, index % 10, index / 10, TRect{x - 20, y - 20, x + 20, y + 20});
}

void AndCopyCell(TCanvas& canvas, TBitmap& picture, int column, int row, const TRect& dest) {
  if (column < 0 || row < 0) return;
  // The whole cell must fit. A sheet 100 pixels high has rows 0 and 1 only, since row 2 would need
  // 120.
  if ((column + 1) * kCell > picture.Width() || (row + 1) * kCell > picture.Height()) return;
  const TCopyMode saved = canvas.copyMode;
  canvas.copyMode = TCopyMode::And;
  const TRect src{column * kCell, row * kCell, column * kCell + kCell, row * kCell + kCell};
  canvas.CopyRect(dest, picture.Canvas(), src);
  canvas.copyMode = saved;
}

void DrawSheetCell(TCanvas& canvas, TBitmap& picture, bool small, int row, int x, int y) {
  // Only the destination shrinks for `small`; the source cell stays 40 x 40, so the copy scales
  // it. With x = 100 the small cell covers 90 to 110.
  const int half = small ? 10 : 20;
  AndCopyCell(canvas, picture, 0, row, TRect{x - half, y - half, x + half, y + half});
}

// ---------------------------------------------------------- TMenuItemButton

TMenuItemButton::TMenuItemButton(int x_, int y_, int width_, int height_, int id_, const std::string& caption_,
                                 const std::string& hint_, const std::string& name_)
    : TMenuItem(x_, y_, 0, 0, id_, caption_), width(width_), height(height_) {
  hint = hint_;
  name = name_;
}

bool TMenuItemButton::HitTest(int px, int py) {
  // Both comparisons are strict: a button at x = 10 of width 100 is hit from 11 to 109. Buttons
  // that merely touch therefore cannot both be hit.
  const bool hit = x < px && px < x + width && y < py && py < y + height;
  hovered = hit ? 1 : 0;
  return hit;
}

void TMenuItemButton::Draw(TCanvas& canvas) {
  const TTransparentText text(canvas);
  // The brush is restored whole because the hovered branch changes its colour as well as its
  // style. Pen and font colours stay changed and bold ends up off, so whatever draws next must set
  // its own.
  const TBrush savedBrush = canvas.brush;
  canvas.font.bold = true;
  if (hovered) {
    canvas.pen.color = clWhite;
    canvas.font.color = clWhite;
    canvas.brush.color = clGreen;
    canvas.brush.style = TBrushStyle::Solid;
  } else {
    canvas.pen.color = clNavy;
    canvas.font.color = clYellow;
    canvas.brush.style = TBrushStyle::Clear;
  }
  // Comes after both branches so that a mark overrides the text colour whether or not the button
  // is hovered.
  if (marked) canvas.font.color = clLime;
  canvas.Rectangle(x, y, x + width, y + height);
  canvas.TextOut(x + 1, y + 1, caption);
  canvas.font.bold = false;
  canvas.brush = savedBrush;
}

// ----------------------------------------------------------- TMenuItemRound

TMenuItemRound::TMenuItemRound(int x_, int y_, int radius_, int id_, const std::string& caption_,
                               const std::string& hint_)
    : TMenuItem(x_, y_, 0, 0, id_, caption_), radius(radius_) {
  hint = hint_;
}

bool TMenuItemRound::HitTest(int px, int py) {
  const double distance = std::hypot(static_cast<double>(px - x), static_cast<double>(py - y));
  // The distance is rounded before comparing: with radius 20, a point 20.4 away still hits and one
  // 20.6 away does not.
  const bool hit = radius >= nint(distance);
  hovered = hit ? 1 : 0;
  return hit;
}

void TMenuItemRound::Draw(TCanvas& canvas) {
  const TBrushStyle savedStyle = canvas.brush.style;
  canvas.brush.style = TBrushStyle::Clear;
  // The box x - r .. x + r inclusive keeps the circle centred on (x, y).
  canvas.pen.color = hovered ? hoverColour : frameColour;
  canvas.Ellipse(x - radius, y - radius, x + radius + 1, y + radius + 1);
  if (hovered) {
    // A second ring one pixel further in thickens the outline while hovered.
    const int inner = radius - 1;
    canvas.Ellipse(x - inner, y - inner, x + inner + 1, y + inner + 1);
  }
  if (hovered && captionWhenHovered) {
    const TTransparentText text(canvas);
    const bool savedBold = canvas.font.bold;
    canvas.font.bold = true;
    canvas.font.color = clBlack;
    // The black copy goes first, one pixel right and down, so the coloured copy over it leaves a
    // shadow.
    canvas.TextOut(hintX + 31, hintY - 19, caption);
    canvas.font.color = textColour;
    canvas.TextOut(hintX + 30, hintY - 20, caption);
    canvas.font.bold = savedBold;
  }
  canvas.brush.style = savedStyle;
}

// ----------------------------------------------------------- TMenuItemRadio

TMenuItemRadio::TMenuItemRadio(const std::string& caption_, const std::string& hint_, const std::string& name_)
    : TMenuItem(0, 0, -1, -1, 0, caption_), buttons(10) {
  hint = hint_;
  name = name_;
  frameColour = 0;
  hoverColour = 0;
  textColour = 0;
}

int TMenuItemRadio::AddButton(std::unique_ptr<TMenuItemButton> button) {
  const int slot = TakeSlot(buttons);
  buttons[static_cast<std::size_t>(slot)] = std::move(button);
  return slot;
}

TMenuItemButton* TMenuItemRadio::Button(int slot) const {
  // Null also stands for an empty slot, so `selected` can be passed straight in even when it is
  // -1.
  if (slot < 0 || slot >= ButtonCapacity()) return nullptr;
  return buttons[static_cast<std::size_t>(slot)].get();
}

bool TMenuItemRadio::HitTest(int px, int py) {
  id = 0;
  hint.clear();
  hintX = 0;
  hintY = 0;
  // The menu sees the group as one item, so the group takes on the id and hint of the button hit.
  // The walk does not stop at a hit, because each button's `hovered` has to be refreshed.
  for (const auto& button : buttons) {
    if (button && button->HitTest(px, py)) {
      id = button->id;
      hint = button->hint;
      hintX = button->hintX;
      hintY = button->hintY;
    }
  }
  // Must follow the walk, which clears the flag of buttons not under the pointer; this keeps the
  // selected one lit.
  if (TMenuItemButton* chosen = Button(selected)) chosen->hovered = 1;
  // The answer is read from the id, so a button needs a non-zero id to count as hit.
  hovered = id != 0 ? 1 : 0;
  return id != 0;
}

void TMenuItemRadio::Draw(TCanvas& canvas) {
  for (const auto& button : buttons) {
    if (button) button->Draw(canvas);
  }
}

void TMenuItemRadio::Click(int px, int py) {
  for (std::size_t i = 0; i < buttons.size(); ++i) {
    TMenuItemButton* button = buttons[i].get();
    if (!button) continue;
    button->hovered = 0;
    // A successful HitTest also lights the button, so the new choice shows at once. The slot
    // becomes both `selected` and `value`: a hit in the third slot gives 2.
    if (button->HitTest(px, py)) {
      selected = value = static_cast<int>(i);
      id = button->id;
      return;
    }
  }
}

void TMenuItemRadio::SelectIndex(int index) {
  // Cleared first, so an index outside the list or an empty slot leaves the group with nothing
  // selected. `id` is not touched.
  selected = value = -1;
  for (const auto& button : buttons) {
    if (button) button->hovered = 0;
  }
  if (TMenuItemButton* chosen = Button(index)) {
    chosen->hovered = 1;
    selected = value = index;
  }
}

// ----------------------------------------------------------- TMenuItemCheck

void TMenuItemCheck::Click(int px, int py) {
  // Tests the point itself, so a direct call with a point outside the button leaves the mark
  // alone.
  if (HitTest(px, py)) marked = marked ? 0 : 1;
}

// -------------------------------------------------------------------- TMenu

TMenu::TMenu(int width_, int height_) : items(10), width(width_), height(height_) {}

int TMenu::AddItem(std::unique_ptr<TMenuItem> item) {
  const int slot = TakeSlot(items);
  items[static_cast<std::size_t>(slot)] = std::move(item);
  return slot;
}

void TMenu::DeleteItem(int slot) {
  if (slot < 0 || slot >= ItemCapacity()) return;
  // The menu holds no pointer to the hovered item, only copies of its hint and position, so the
  // match is made on those, and before the item is freed.
  auto& item = items[static_cast<std::size_t>(slot)];
  // A tooltip shown for the item goes with it (the victory button goes while
  // the pointer may rest on it).
  if (item && !hint.empty() && item->hint == hint && item->hintX == hintX && item->hintY == hintY) hint.clear();
  item.reset();
}

void TMenu::ClearItems() {
  // Slots are emptied, not removed: the capacity stays and AddItem fills again from slot 0.
  for (auto& item : items) item.reset();
  // The tooltip belonged to an item that is gone (a menu page is rebuilt
  // this way); the next pointer move finds the new one.
  hint.clear();
}

int TMenu::FindItem(const std::string& name) const {
  for (std::size_t i = 0; i < items.size(); ++i) {
    if (items[i] && items[i]->name == name) return static_cast<int>(i);
  }
  return -1;
}

TMenuItem* TMenu::Item(int slot) const {
  // FindItem's -1 lands here too, so Item(FindItem(name)) gives null for an unknown name.
  if (slot < 0 || slot >= ItemCapacity()) return nullptr;
  return items[static_cast<std::size_t>(slot)].get();
}

void TMenu::MouseMove(int x, int y) {
  hint.clear();
  // No early exit: an item the pointer has left must be tested to lose its highlight. Where items
  // overlap, the last one wins, which is also the one painted on top.
  for (const auto& item : items) {
    if (item && item->HitTest(x, y)) {
      hint = item->hint;
      hintX = item->hintX;
      hintY = item->hintY;
    }
  }
}

int TMenu::Click(int x, int y) {
  // Reset first, so a click that hits nothing reports id 0 and -1 for the rest, not the previous
  // click's result.
  clickedId = 0;
  clickedValue = -1;
  clickedTag = -1;
  clickedIndex = -1;
  clickX = x;
  clickY = y;
  for (std::size_t i = 0; i < items.size(); ++i) {
    TMenuItem* item = items[i].get();
    if (!item || !item->HitTest(x, y)) continue;
    // Runs before the fields are read because it may change them: a radio group sets `value` and
    // `id` here. The item must still exist when its Click returns.
    item->Click(x, y);
    clickedValue = item->value;
    clickedTag = item->tag;
    clickedIndex = static_cast<int>(i);
    clickedId = item->id;
    break;
  }
  return clickedId;
}

void TMenu::Draw(TCanvas& canvas) {
  canvas.brush.color = backColour;
  canvas.FillRect(0, 0, width, height);
  // Items start with a clear brush, so their outlines do not fill unless they ask for it.
  canvas.brush.style = TBrushStyle::Clear;
  for (const auto& item : items) {
    if (item) item->Draw(canvas);
  }
  // Painted after the items so that none of them covers the tooltip.
  if (!hint.empty()) DrawHint(canvas);
  // Setting a brush colour makes the brush solid again.
  canvas.brush.color = backColour;
  canvas.brush.style = TBrushStyle::Solid;
}

void TMenu::SplitHint(TCanvas& canvas) {
  hintCache = hint;
  for (auto& line : hintLines) line.clear();
  hintWidth = 0;
  std::string rest = hint;
  int count = 0;
  // At most nine cuts are made; the tenth line takes whatever remains, including further
  // separators. "a\rb" gives two lines.
  for (std::size_t cut; count < kMaxHintLines - 1 && (cut = rest.find('\r')) != std::string::npos;) {
    hintLines[static_cast<std::size_t>(count++)] = rest.substr(0, cut);
    rest.erase(0, cut + 1);
  }
  hintLines[static_cast<std::size_t>(count++)] = rest;
  if (hintsInside) {
    // Each line cut to the menu's width, as many lines as there is room for.
    std::array<std::string, 2 * kMaxHintLines> cut;
    int n = 0;
    // The 10 taken off the width matches the margin DrawHint adds to the box. Pieces beyond the 20
    // that fit in the array are dropped.
    for (int i = 0; i < count; ++i)
      for (std::string& piece : WrapWords(canvas, hintLines[static_cast<std::size_t>(i)], std::max(1, width - 10)))
        if (n < static_cast<int>(cut.size())) cut[static_cast<std::size_t>(n++)] = std::move(piece);
    hintLines = std::move(cut);
    count = std::max(n, 1);
  }
  hintLineCount = count;
  for (int i = 0; i < count; ++i) {
    const std::string& line = hintLines[static_cast<std::size_t>(i)];
    if (!line.empty()) hintWidth = std::max(hintWidth, canvas.TextWidth(line));
  }
}

void TMenu::DrawHint(TCanvas& canvas) {
  if (hint.empty()) return;
  // Only a new text causes a new split; the menu width, font and `hintsInside` in force at that
  // moment stay built into the cached lines.
  if (hint != hintCache) SplitHint(canvas);
  // Local copies, so that moving the box leaves the members as the item gave them; DeleteItem
  // compares those.
  int hintX = this->hintX, hintY = this->hintY;
  if (hintsInside) {
    // In a menu 200 wide, an 80-pixel hint at x = 150 moves to 110 and its box ends at 200. The
    // outer max comes last, so a box too wide for the menu starts at 0.
    hintX = std::max(0, std::min(hintX, width - hintWidth - 10));
    hintY = std::max(0, std::min(hintY, height - 17 * hintLineCount));
  }
  canvas.brush.color = clGray;
  canvas.brush.style = TBrushStyle::Solid;
  canvas.FillRect(hintX, hintY, hintX + hintWidth + 10, hintY + 17 * hintLineCount);
  canvas.brush.style = TBrushStyle::Clear;
  const TTransparentText text(canvas);
  for (int i = 0; i < hintLineCount; ++i) {
    const std::string& line = hintLines[static_cast<std::size_t>(i)];
    canvas.font.color = clBlack;
    // Lines step by 15 while the box grows by 17 a line, so two lines sit at offsets 2 and 17 in a
    // box 34 high.
    canvas.TextOut(hintX + 3, hintY + 15 * i + 3, line);
    canvas.font.color = clWhite;
    canvas.TextOut(hintX + 2, hintY + 15 * i + 2, line);
  }
}

namespace {
// A picture as it was read: the file's identity, size and time then.
struct TReadPicture {
  ino_t inode = 0;
  off_t size = 0;
  timespec time{};
  std::shared_ptr<TBitmap> bitmap;
  bool Describes(const struct stat& file) const {
    // An entry without a bitmap never matches, which sends a newly inserted one to be loaded.
    return bitmap && inode == file.st_ino && size == file.st_size && time.tv_sec == file.st_mtim.tv_sec &&
           time.tv_nsec == file.st_mtim.tv_nsec;
  }
};

// The readings, by path; an entry is refreshed when its file's identity,
// size or time change. Never destroyed: menus of static objects may read
// pictures late.
struct TReadPictures {
  std::mutex mutex;
  std::map<std::string, TReadPicture> byPath;
};
TReadPictures& ReadPictures() {
  // A function-local static is initialised once even if several threads arrive together, so the
  // mutex exists before anyone locks it.
  static auto* read = new TReadPictures;
  return *read;
}
}  // namespace

bool LoadMenuPicture(std::shared_ptr<TBitmap>& into, const std::string& path) {
  struct stat file{};
  // Without file details there is nothing to compare later, so this path bypasses the cache.
  if (::stat(path.c_str(), &file) != 0) {
    into = std::make_shared<TBitmap>();
    return into->LoadFromFile(path);
  }
  TReadPictures& pictures = ReadPictures();
  // Held through the decoding too: a second thread asking for the same path waits and then finds
  // the finished reading.
  const std::lock_guard<std::mutex> hold(pictures.mutex);
  TReadPicture& known = pictures.byPath[path];
  if (!known.Describes(file)) {
    // Decoded into a new bitmap, so menus still holding the previous reading keep it unchanged.
    auto bitmap = std::make_shared<TBitmap>();
    if (!bitmap->LoadFromFile(path)) {
      // Drops the new or outdated entry. `known` dangles from here on, so this branch must return
      // without using it.
      pictures.byPath.erase(path);
      into = std::make_shared<TBitmap>();
      return false;
    }
    // These details were taken before the load, so a file changed during it will differ at the
    // next call and be read again.
    known.inode = file.st_ino;
    known.size = file.st_size;
    known.time = file.st_mtim;
    known.bitmap = std::move(bitmap);
  }
  into = known.bitmap;
  return true;
}

void ForgetMenuPicture(const std::string& path) {
  TReadPictures& pictures = ReadPictures();
  const std::lock_guard<std::mutex> hold(pictures.mutex);
  // Releases only the cache's share; menus holding the bitmap keep it alive. An unknown path does
  // nothing.
  pictures.byPath.erase(path);
}
