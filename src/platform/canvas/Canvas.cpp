#include "Canvas.h"

#include <cairo.h>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <map>
#include <mutex>
#include <unordered_map>
#include <utility>
#include <vector>

namespace {
struct FaceKey {
  std::string family;
  bool bold;
  bool operator<(const FaceKey& o) const { return family != o.family ? family < o.family : bold < o.bold; }
};

// Faces asked for by the game, mapped onto the fonts installed with it.
FaceKey ResolveFace(const std::string& name, bool bold) {
  if (name == "Arial Black") return {"DejaVu Sans", true};
  if (name.empty() || name == "MS Sans Serif") return {"DejaVu Sans", bold};
  return {name, bold};
}

std::map<FaceKey, cairo_font_face_t*>& FaceCache() {
  static std::map<FaceKey, cairo_font_face_t*> cache;
  return cache;
}

cairo_font_face_t* Face(const std::string& name, bool bold) {
  const FaceKey key = ResolveFace(name, bold);
  auto& cache = FaceCache();
  auto it = cache.find(key);
  if (it != cache.end()) return it->second;
  cairo_font_face_t* face = cairo_toy_font_face_create(key.family.c_str(), CAIRO_FONT_SLANT_NORMAL,
                                                       key.bold ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
  cache.emplace(key, face);
  return face;
}

// The fourth byte of a pixel word (blue, green, red, unused in memory
// order on the little-endian machines the game runs on).
constexpr std::uint32_t kUnusedByte = 0xFF000000u;
static_assert(std::endian::native == std::endian::little, "pixel words assume little-endian bytes");

double PixelSize(int pointSize) { return std::abs(pointSize) * 96.0 / 72.0; }

// A font has no glyph for a control character and would draw its
// missing-glyph box instead; a text is drawn on one line, so every control
// character (C0, DEL and the two-byte C1 range) stands as a space. Drawing
// and measuring both go through here, so widths match what is drawn.
bool IsControlAt(const std::string& text, std::size_t i) {
  const auto b = static_cast<unsigned char>(text[i]);
  if (b < 0x20 || b == 0x7F) return true;
  return b == 0xC2 && i + 1 < text.size() && static_cast<unsigned char>(text[i + 1]) >= 0x80 &&
         static_cast<unsigned char>(text[i + 1]) <= 0x9F;
}

// The text itself when it holds no control character (the usual case, with
// no copy), else `line` made from it.
const std::string& OneLine(const std::string& text, std::string& line) {
  std::size_t i = 0;
  while (i < text.size() && !IsControlAt(text, i)) ++i;
  if (i == text.size()) return text;
  line.assign(text, 0, i);
  for (; i < text.size(); ++i) {
    if (IsControlAt(text, i)) {
      line += ' ';
      if (text[i] == '\xC2') ++i;  // a C1 control takes two bytes
    } else {
      line += text[i];
    }
  }
  return line;
}
}  // namespace

void PreloadFonts() {
  for (const char* name : {"MS Sans Serif", "Arial Black"}) {
    for (bool bold : {false, true}) {
      cairo_font_face_t* face = Face(name, bold);
      // Resolving the face once through fontconfig here keeps the first
      // frame from paying for it.
      cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_RGB24, 1, 1);
      cairo_t* cr = cairo_create(s);
      cairo_set_font_face(cr, face);
      cairo_text_extents_t ext;
      cairo_text_extents(cr, "Ая", &ext);
      cairo_destroy(cr);
      cairo_surface_destroy(s);
    }
  }
}

// ---------------------------------------------------------------- TCanvas

TCanvas::TCanvas(TBitmap& owner) : owner_(owner) {}

void TCanvas::SetScale(double scale) { scale_ = scale > 0 ? scale : 1.0; }

int TCanvas::Px(int v) const { return static_cast<int>(std::lround(v * scale_)); }

namespace {
// Runs one drawing call on pixels: the canvas's scale is 1 meanwhile (and
// its fonts grow by the scale), so that calls made inside it are not
// scaled twice.
class TPixelScope {
 public:
  TPixelScope(double& scale, double& fontScale) : scale_(scale), fontScale_(fontScale), saved_(scale) {
    fontScale_ = saved_;
    scale_ = 1.0;
  }
  ~TPixelScope() {
    scale_ = saved_;
    fontScale_ = 1.0;
  }
  TPixelScope(const TPixelScope&) = delete;
  TPixelScope& operator=(const TPixelScope&) = delete;
  double Saved() const { return saved_; }

 private:
  double& scale_;
  double& fontScale_;
  double saved_;
};
}  // namespace

TCanvas::~TCanvas() { Drop(); }

void TCanvas::Drop() {
  if (cr_) cairo_destroy(cr_);
  cr_ = nullptr;
  applied_ = TAppliedFont{};
  sourceKnown_ = false;
}

cairo_t* TCanvas::Context() {
  if (!cr_) {
    cr_ = cairo_create(owner_.Surface());
    cairo_set_antialias(cr_, CAIRO_ANTIALIAS_NONE);
    cairo_set_line_width(cr_, 1.0);
    cairo_set_line_cap(cr_, CAIRO_LINE_CAP_SQUARE);
    cairo_font_options_t* opts = cairo_font_options_create();
    cairo_font_options_set_antialias(opts, CAIRO_ANTIALIAS_GRAY);
    cairo_font_options_set_hint_style(opts, CAIRO_HINT_STYLE_SLIGHT);
    cairo_font_options_set_hint_metrics(opts, CAIRO_HINT_METRICS_ON);
    cairo_set_font_options(cr_, opts);
    cairo_font_options_destroy(opts);
  }
  cairo_new_path(cr_);
  return cr_;
}

void TCanvas::ApplyFont(cairo_t* cr) {
  if (!applied_.nameFace || font.bold != applied_.bold || font.name != applied_.name) {
    applied_.name = font.name;
    applied_.bold = font.bold;
    applied_.nameFace = Face(font.name, font.bold);
  }
  auto* face = static_cast<cairo_font_face_t*>(applied_.nameFace);
  const double size = PixelSize(font.size) * fontScale_;
  if (face == applied_.face && size == applied_.size) return;
  cairo_set_font_face(cr, face);
  cairo_set_font_size(cr, size);
  cairo_font_extents_t fe;
  cairo_font_extents(cr, &fe);
  applied_.face = face;
  applied_.size = size;
  applied_.ascent = fe.ascent;
  applied_.descent = fe.descent;
}

void TCanvas::Source(cairo_t* cr, TColor colour) {
  if (sourceKnown_ && colour == source_) return;
  cairo_set_source_rgb(cr, GetRValue(colour) / 255.0, GetGValue(colour) / 255.0, GetBValue(colour) / 255.0);
  sourceKnown_ = true;
  source_ = colour;
}

namespace {
// Small ellipses are stamped: what the cairo path draws for a box of a given
// size is the same wherever the box lies inside the bitmap, as every corner
// sits on whole pixels, so it is drawn once into a scratch bitmap and its
// pixels are recorded as untouched, brush or pen, and kept as the runs of
// brush or pen pixels along its rows.
constexpr int kStampMaxSide = 15;  // largest x2 - x1 - 1 and y2 - y1 - 1 stamped
// Circles (as wide as high: the planets, the player view's discs) are
// stamped up to this size too; a few hundred sizes at most are ever kept.
constexpr int kCircleStampMaxSide = 127;
constexpr int kStampMargin = 3;    // scratch pixels around the box
constexpr TColor kStampBack = RGB(10, 20, 30);
constexpr TColor kStampBrush = RGB(200, 100, 50);
constexpr TColor kStampPen = RGB(50, 220, 120);

enum : std::uint8_t { kUntouched = 0, kBrushPixel = 1, kPenPixel = 2 };

// Pixels of one colour along a row of a stamp.
struct TStampRun {
  int row = 0, column = 0, length = 0;
  std::uint8_t kind = kUntouched;  // kBrushPixel or kPenPixel
};

struct TEllipseStamp {
  bool made = false;
  bool usable = false;  // false: something unexpected was drawn; use the path
  int columns = 0, rows = 0;
  std::vector<TStampRun> runs;  // row by row, left to right
};

TEllipseStamp MakeStamp(int w, int h, bool filled) {
  TEllipseStamp st;
  st.made = true;
  st.columns = w + 1 + 2 * kStampMargin;
  st.rows = h + 1 + 2 * kStampMargin;
  TBitmap scratch(st.columns, st.rows);
  TCanvas& c = scratch.Canvas();
  c.brush.color = kStampBack;
  c.brush.style = TBrushStyle::Solid;
  c.FillClip();
  c.brush.color = kStampBrush;
  c.brush.style = filled ? TBrushStyle::Solid : TBrushStyle::Clear;
  c.pen.color = kStampPen;
  c.EllipsePath(kStampMargin, kStampMargin, kStampMargin + w + 1, kStampMargin + h + 1);
  st.usable = true;
  cairo_surface_flush(scratch.Surface());
  for (int y = 0; y < st.rows; ++y) {
    for (int x = 0; x < st.columns; ++x) {
      const std::uint8_t* at = scratch.ScanLine(y) + x * 4;
      const TColor p = RGB(at[2], at[1], at[0]);
      const bool border = x == 0 || y == 0 || x == st.columns - 1 || y == st.rows - 1;
      std::uint8_t cell = kUntouched;
      if (p == kStampPen) {
        cell = kPenPixel;
      } else if (p == kStampBrush) {
        cell = kBrushPixel;
      } else if (p != kStampBack) {
        st.usable = false;
      }
      if (border && cell != kUntouched) st.usable = false;
      if (cell == kUntouched) continue;
      TStampRun* last = st.runs.empty() ? nullptr : &st.runs.back();
      if (last && last->row == y && last->kind == cell && last->column + last->length == x) {
        last->length += 1;
      } else {
        st.runs.push_back(TStampRun{y, x, 1, cell});
      }
    }
  }
  return st;
}

// Coordinates far outside a bitmap are brought within kFarPixels of it
// before any arithmetic on them: sums and differences of such values never
// overflow, and cairo (whose fixed-point coordinates reach only a few
// million pixels) still draws what is visible.
constexpr int kFarPixels = 1 << 22;

// Whether the box x1..x2, y1..y2 (x1 <= x2, y1 <= y2) can touch the bitmap.
bool BoxNearBitmap(int x1, int y1, int x2, int y2, const TBitmap& bmp) {
  return x2 >= 0 && y2 >= 0 && x1 <= bmp.Width() && y1 <= bmp.Height();
}

void LimitBox(int& x1, int& y1, int& x2, int& y2) {
  x1 = std::max(x1, -kFarPixels);
  y1 = std::max(y1, -kFarPixels);
  x2 = std::min(x2, kFarPixels);
  y2 = std::min(y2, kFarPixels);
}

// The stamp of a box of w x h, made on first use and kept for the run (a
// stamp depends on nothing but its size and whether it is filled).
const TEllipseStamp& Stamp(int w, int h, bool filled) {
  static std::vector<TEllipseStamp> stamps((kStampMaxSide + 1) * (kStampMaxSide + 1) * 2);
  static std::vector<TEllipseStamp> circles((kCircleStampMaxSide + 1) * 2);
  TEllipseStamp& st = w > kStampMaxSide || h > kStampMaxSide
                          ? circles[static_cast<std::size_t>(w * 2 + (filled ? 1 : 0))]
                          : stamps[static_cast<std::size_t>(((w * (kStampMaxSide + 1)) + h) * 2 + (filled ? 1 : 0))];
  if (!st.made) st = MakeStamp(w, h, filled);
  return st;
}
}  // namespace

void TCanvas::Ellipse(int x1, int y1, int x2, int y2) {
  if (scale_ != 1.0) {
    const int a = Px(x1), b = Px(y1), c = Px(x2), d = Px(y2);
    const TPixelScope pixels(scale_, fontScale_);
    Ellipse(a, b, c, d);
    return;
  }
  if (x2 < x1) std::swap(x1, x2);
  if (y2 < y1) std::swap(y1, y2);
  // Boxes far outside the bitmap draw nothing; huge ones are cut down to a
  // size cairo computes with (both matter only for points far off-screen).
  if (!BoxNearBitmap(x1, y1, x2, y2, owner_)) return;
  LimitBox(x1, y1, x2, y2);
  const int w = x2 - x1 - 1, h = y2 - y1 - 1;
  if (w < 0 || h < 0) return;
  if ((w > kStampMaxSide || h > kStampMaxSide) && (w != h || w > kCircleStampMaxSide)) {
    EllipsePath(x1, y1, x2, y2);
    return;
  }
  TBitmap& bmp = owner_;
  const int left = x1 - kStampMargin, top = y1 - kStampMargin;
  const TEllipseStamp& st = Stamp(w, h, brush.style == TBrushStyle::Solid);
  // Cairo strokes a path cut by the bitmap's edge differently, so only
  // ellipses wholly inside are stamped.
  const bool inside = left >= 0 && top >= 0 && left + st.columns <= bmp.Width() && top + st.rows <= bmp.Height();
  if (!st.usable || !inside) {
    EllipsePath(x1, y1, x2, y2);
    return;
  }
  if (cr_) cairo_surface_flush(bmp.Surface());
  const std::uint8_t colours[3][3] = {
      {0, 0, 0},
      {static_cast<std::uint8_t>(GetBValue(brush.color)), static_cast<std::uint8_t>(GetGValue(brush.color)),
       static_cast<std::uint8_t>(GetRValue(brush.color))},
      {static_cast<std::uint8_t>(GetBValue(pen.color)), static_cast<std::uint8_t>(GetGValue(pen.color)),
       static_cast<std::uint8_t>(GetRValue(pen.color))}};
  // Held in locals: the pixels are written through byte pointers, which
  // could alias the stamp's and the bitmap's fields for the compiler.
  std::uint8_t* const origin = bmp.ScanLine(top) + left * 4;
  const std::ptrdiff_t stride = bmp.Stride();
  const TStampRun* const runsEnd = st.runs.data() + st.runs.size();
  for (const TStampRun* run = st.runs.data(); run != runsEnd; ++run) {
    const std::uint8_t b = colours[run->kind][0], g = colours[run->kind][1], r = colours[run->kind][2];
    std::uint8_t* p = origin + run->row * stride + run->column * 4;
    for (std::uint8_t* const end = p + 4 * run->length; p != end; p += 4) {
      p[0] = b;
      p[1] = g;
      p[2] = r;
    }
  }
  bmp.MarkDirty();
}

void TCanvas::EllipsePath(int x1, int y1, int x2, int y2) {
  if (scale_ != 1.0) {
    const int a = Px(x1), b = Px(y1), c = Px(x2), d = Px(y2);
    const TPixelScope pixels(scale_, fontScale_);
    EllipsePath(a, b, c, d);
    return;
  }
  if (x2 < x1) std::swap(x1, x2);
  if (y2 < y1) std::swap(y1, y2);
  if (!BoxNearBitmap(x1, y1, x2, y2, owner_)) return;
  LimitBox(x1, y1, x2, y2);
  const double w = x2 - x1 - 1;
  const double h = y2 - y1 - 1;
  if (w < 0 || h < 0) return;
  cairo_t* cr = Context();
  const double cx = x1 + 0.5 + w / 2.0;
  const double cy = y1 + 0.5 + h / 2.0;
  auto path = [&](double rx, double ry) {
    cairo_new_path(cr);
    if (rx <= 0 || ry <= 0) {
      cairo_rectangle(cr, cx - rx - 0.5, cy - ry - 0.5, rx * 2 + 1, ry * 2 + 1);
      return;
    }
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, rx, ry);
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    cairo_restore(cr);
  };
  if (brush.style == TBrushStyle::Solid) {
    path(w / 2.0 + 0.5, h / 2.0 + 0.5);
    Source(cr, brush.color);
    cairo_fill(cr);
  }
  if (w == 0 && h == 0) {
    SetPixel(x1, y1, pen.color);
    return;
  }
  path(w / 2.0, h / 2.0);
  Source(cr, pen.color);
  cairo_set_line_width(cr, 1.0);
  cairo_stroke(cr);
}

void TCanvas::Line(int x1, int y1, int x2, int y2) {
  MoveTo(x1, y1);
  LineTo(x2, y2);
}

void TCanvas::MoveTo(int x, int y) {
  penX_ = x;
  penY_ = y;
}

namespace {
// Lines are walked pixel by pixel, so the part of a line far outside the
// bitmap is cut off first: a walk never leaves this margin around the
// bitmap, however far away the end points lie.
constexpr int kLineMargin = 1024;

// Cuts the segment (x0, y0)-(x1, y1) to the box lo..hi on both axes
// (Liang-Barsky). False when no part of it lies in the box.
bool ClipSegment(double& x0, double& y0, double& x1, double& y1, double loX, double loY, double hiX, double hiY) {
  const double dx = x1 - x0, dy = y1 - y0;
  double t0 = 0, t1 = 1;
  const double p[4] = {-dx, dx, -dy, dy};
  const double q[4] = {x0 - loX, hiX - x0, y0 - loY, hiY - y0};
  for (int i = 0; i < 4; ++i) {
    if (p[i] == 0) {
      if (q[i] < 0) return false;
      continue;
    }
    const double t = q[i] / p[i];
    if (p[i] < 0) {
      if (t > t1) return false;
      t0 = std::max(t0, t);
    } else {
      if (t < t0) return false;
      t1 = std::min(t1, t);
    }
  }
  const double sx = x0, sy = y0;
  x0 = sx + t0 * dx;
  y0 = sy + t0 * dy;
  x1 = sx + t1 * dx;
  y1 = sy + t1 * dy;
  return true;
}
}  // namespace

void TCanvas::LineTo(int x, int y) {
  if (scale_ != 1.0) {
    // The pen keeps its place in the canvas's units.
    const int fromX = Px(penX_), fromY = Px(penY_), toX = Px(x), toY = Px(y);
    {
      const TPixelScope pixels(scale_, fontScale_);
      penX_ = fromX;
      penY_ = fromY;
      LineTo(toX, toY);
    }
    penX_ = x;
    penY_ = y;
    return;
  }
  int x0 = penX_, y0 = penY_;
  penX_ = x;
  penY_ = y;
  if (x0 == x && y0 == y) return;
  TBitmap& bmp = owner_;
  const int w = bmp.Width(), h = bmp.Height();
  // A line that leaves the margin is walked only over its part inside it;
  // the cut ends lie outside the bitmap, where nothing is drawn anyway.
  const auto outside = [&](int px, int py) {
    return px < -kLineMargin || py < -kLineMargin || px > w + kLineMargin || py > h + kLineMargin;
  };
  if (outside(x0, y0) || outside(x, y)) {
    double ax = x0, ay = y0, bx = x, by = y;
    if (!ClipSegment(ax, ay, bx, by, -kLineMargin, -kLineMargin, w + kLineMargin, h + kLineMargin)) return;
    x0 = static_cast<int>(std::lround(ax));
    y0 = static_cast<int>(std::lround(ay));
    x = static_cast<int>(std::lround(bx));
    y = static_cast<int>(std::lround(by));
    if (x0 == x && y0 == y) return;
  }
  // Lines are rasterised here rather than by cairo: a Bresenham walk that
  // leaves out the end point, so joined lines never double a pixel and every
  // pixel falls exactly on the grid.
  if (cr_) cairo_surface_flush(bmp.Surface());
  const int dx = std::abs(x - x0), sx = x0 < x ? 1 : -1;
  const int dy = -std::abs(y - y0), sy = y0 < y ? 1 : -1;
  int err = dx + dy;
  int cx = x0, cy = y0;
  const std::uint8_t b = static_cast<std::uint8_t>(GetBValue(pen.color));
  const std::uint8_t g = static_cast<std::uint8_t>(GetGValue(pen.color));
  const std::uint8_t r = static_cast<std::uint8_t>(GetRValue(pen.color));
  if (dx == 0 || dy == 0) {
    // A level or upright line (the grid's) is the walk's own pixels from
    // the start up to the end point, cut to the bitmap at once.
    const int along = dy == 0 ? w : h;
    const int from = dy == 0 ? x0 : y0, to = dy == 0 ? x : y;
    const int across = dy == 0 ? y0 : x0;
    if (across < 0 || across >= (dy == 0 ? h : w)) return;
    const int lo = to > from ? from : to + 1, hi = to > from ? to - 1 : from;
    const int first = std::max(lo, 0), last = std::min(hi, along - 1);
    if (first > last) return;
    std::uint8_t* p = dy == 0 ? bmp.ScanLine(across) + first * 4 : bmp.ScanLine(first) + across * 4;
    const std::ptrdiff_t step = dy == 0 ? 4 : bmp.Stride();
    for (int i = first; i <= last; ++i, p += step) {
      p[0] = b;
      p[1] = g;
      p[2] = r;
    }
    bmp.MarkDirty();
    return;
  }
  while (!(cx == x && cy == y)) {
    if (cx >= 0 && cy >= 0 && cx < w && cy < h) {
      std::uint8_t* p = bmp.ScanLine(cy) + cx * 4;
      p[0] = b;
      p[1] = g;
      p[2] = r;
    }
    const int e2 = 2 * err;
    if (e2 >= dy) {
      err += dy;
      cx += sx;
    }
    if (e2 <= dx) {
      err += dx;
      cy += sy;
    }
  }
  bmp.MarkDirty();
}

void TCanvas::Rectangle(int x1, int y1, int x2, int y2) {
  if (scale_ != 1.0) {
    const int a = Px(x1), b = Px(y1), c = Px(x2), d = Px(y2);
    const TPixelScope pixels(scale_, fontScale_);
    Rectangle(a, b, c, d);
    return;
  }
  if (x2 < x1) std::swap(x1, x2);
  if (y2 < y1) std::swap(y1, y2);
  if (!BoxNearBitmap(x1, y1, x2, y2, owner_)) return;
  LimitBox(x1, y1, x2, y2);
  if (x2 - x1 < 1 || y2 - y1 < 1) return;
  if (brush.style == TBrushStyle::Solid) FillRect(x1 + 1, y1 + 1, x2 - 1, y2 - 1);
  cairo_t* cr = Context();
  cairo_rectangle(cr, x1 + 0.5, y1 + 0.5, x2 - x1 - 1, y2 - y1 - 1);
  Source(cr, pen.color);
  cairo_set_line_width(cr, 1.0);
  cairo_stroke(cr);
}

void TCanvas::FillRect(int x1, int y1, int x2, int y2) {
  if (scale_ != 1.0) {
    const int a = Px(x1), b = Px(y1), c = Px(x2), d = Px(y2);
    const TPixelScope pixels(scale_, fontScale_);
    FillRect(a, b, c, d);
    return;
  }
  if (x2 < x1) std::swap(x1, x2);
  if (y2 < y1) std::swap(y1, y2);
  if (!BoxNearBitmap(x1, y1, x2, y2, owner_)) return;
  LimitBox(x1, y1, x2, y2);
  if (x2 == x1 || y2 == y1) return;
  cairo_t* cr = Context();
  cairo_rectangle(cr, x1, y1, x2 - x1, y2 - y1);
  Source(cr, brush.color);
  cairo_fill(cr);
}

void TCanvas::FillClip() {
  const TPixelScope pixels(scale_, fontScale_);
  FillRect(0, 0, owner_.Width(), owner_.Height());
}

namespace {
// A text's glyphs laid out from the origin in one face and pixel size, and
// its advance as cairo_text_extents gives it. Laying a text out (its
// characters to glyphs, each glyph's metrics) costs more than drawing a
// short one, and a frame draws the same few hundred texts again and again.
struct TLaidText {
  std::vector<cairo_glyph_t> glyphs;
  double advance = 0.0;
};

struct TLaidKey {
  cairo_font_face_t* face;
  double size;  // pixels: a canvas's scale (the player view's HUD) makes another key
  std::string text;
  bool operator==(const TLaidKey&) const = default;
};

struct TLaidKeyHash {
  std::size_t operator()(const TLaidKey& k) const {
    return std::hash<std::string>{}(k.text) ^ (std::hash<double>{}(k.size) * 31u) ^
           (std::hash<const void*>{}(k.face) * 131u);
  }
};

// The texts laid out so far, shared by every canvas (all use the same font
// options and cairo's identity transformation, and the faces live for the
// whole run, so a face's address names it). A layout never goes stale.
// The cache holds kLaidTexts texts; the one kept longest goes for each new
// one, so that texts that change every frame (clocks, counts) cannot make
// it grow without end.
constexpr std::size_t kLaidTexts = 4096;
// The room made at once for the lookup key's text (longer texts grow it).
constexpr std::size_t kProbeText = 256;
// The least room a kept key's text takes: more than a string holds in
// itself, so that every kept text has a block of its own, and a text that
// takes a kept text's place frees as many blocks as it takes.
constexpr std::size_t kKeptKeyRoom = 16;

struct TLaidTexts {
  using TMap = std::unordered_map<TLaidKey, TLaidText, TLaidKeyHash>;
  TMap map;
  // The kept texts in the order they came, as a ring: `next` is the oldest
  // once the ring is full. Room for every text is made at once, so the map
  // never rehashes and these iterators stay valid.
  std::vector<TMap::iterator> order;
  std::size_t next = 0;
  // The key a lookup is made with, its text copied in each time: its
  // buffer, kept for the whole run, spares every lookup a string of its
  // own (texts are looked up many times a frame).
  TLaidKey probe{nullptr, 0.0, {}};
  // The cache starts full of places that no text matches (no face, a
  // negative size), each with the blocks a kept text has: the first
  // kLaidTexts texts take their places as later texts take the oldest
  // text's, so that laying out a new text never leaves more blocks taken
  // than before (libFuzzer runs an input again, slowly, to look for a leak
  // when it took more blocks than it freed).
  TLaidTexts() {
    map.reserve(kLaidTexts + 1);
    order.reserve(kLaidTexts);
    probe.text.reserve(kProbeText);
    for (std::size_t i = 0; i < kLaidTexts; ++i) {
      TLaidKey place{nullptr, -1.0 - static_cast<double>(i), {}};
      place.text.reserve(kKeptKeyRoom);
      TLaidText none;
      none.glyphs.reserve(1);
      order.push_back(map.emplace(std::move(place), std::move(none)).first);
    }
  }
};

TLaidTexts& LaidTexts() {
  static TLaidTexts texts;
  return texts;
}

// The layout of `text` in the font applied to cr, made now if it is not
// kept; nullptr when cairo cannot lay it out (a text that is not UTF-8).
const TLaidText* LaidOut(cairo_t* cr, cairo_font_face_t* face, double size, const std::string& text) {
  TLaidTexts& kept = LaidTexts();
  auto& texts = kept.map;
  TLaidKey& key = kept.probe;
  key.face = face;
  key.size = size;
  key.text.assign(text);
  if (const auto it = texts.find(key); it != texts.end()) return &it->second;
  cairo_scaled_font_t* font = cairo_get_scaled_font(cr);
  cairo_glyph_t* glyphs = nullptr;
  int count = 0;
  if (cairo_scaled_font_text_to_glyphs(font, 0, 0, text.data(), static_cast<int>(text.size()), &glyphs, &count,
                                       nullptr, nullptr, nullptr) != CAIRO_STATUS_SUCCESS)
    return nullptr;
  TLaidText laid;
  laid.glyphs.reserve(static_cast<std::size_t>(std::max(count, 1)));
  laid.glyphs.assign(glyphs, glyphs + count);
  cairo_glyph_free(glyphs);
  cairo_text_extents_t extents{};
  if (count > 0) cairo_scaled_font_glyph_extents(font, laid.glyphs.data(), count, &extents);
  laid.advance = extents.x_advance;
  TLaidKey stored{face, size, {}};
  stored.text.reserve(std::max(text.size(), kKeptKeyRoom));
  stored.text.assign(text);
  const auto placed = texts.emplace(std::move(stored), std::move(laid)).first;
  texts.erase(kept.order[kept.next]);
  kept.order[kept.next] = placed;
  kept.next = (kept.next + 1) % kLaidTexts;
  return &placed->second;
}

std::function<void(const TDrawnText&)>& TextWatch() {
  static std::function<void(const TDrawnText&)> watch;
  return watch;
}
}  // namespace

void SetTextWatch(std::function<void(const TDrawnText&)> watch) { TextWatch() = std::move(watch); }

void TCanvas::TextOut(int x, int y, const std::string& shown) { DrawText(x, y, shown, true); }

void TCanvas::TextOutPath(int x, int y, const std::string& shown) { DrawText(x, y, shown, false); }

void TCanvas::DrawText(int x, int y, const std::string& shown, bool cached) {
  if (shown.empty()) return;
  if (scale_ != 1.0) {
    const int a = Px(x), b = Px(y);
    const TPixelScope pixels(scale_, fontScale_);
    DrawText(a, b, shown, cached);
    return;
  }
  std::string scratch;
  const std::string& text = OneLine(shown, scratch);
  cairo_t* cr = Context();
  ApplyFont(cr);
  const TLaidText* laid =
      cached ? LaidOut(cr, static_cast<cairo_font_face_t*>(applied_.face), applied_.size, text) : nullptr;
  if (cached && !laid) return;
  // The watch sees every text asked for, also those that fall off the
  // bitmap and so draw nothing: a text that runs out of the window is what
  // the fit checks look for.
  if (TextWatch()) {
    double advance = 0.0;
    if (laid) {
      advance = laid->advance;
    } else {
      cairo_text_extents_t te;
      cairo_text_extents(cr, text.c_str(), &te);
      advance = te.x_advance;
    }
    const TRect box{x, y, x + static_cast<int>(std::ceil(advance)),
                    y + static_cast<int>(std::ceil(applied_.ascent + applied_.descent))};
    TextWatch()(TDrawnText{text, box, &owner_});
  }
  if (laid) {
    // A text wholly off the bitmap (a damage marker beside the view) draws
    // nothing; no glyph reaches further than the font's size beyond its box.
    const double reach = applied_.size;
    if (x + laid->advance + reach < 0 || x - reach > owner_.Width() ||
        y + applied_.ascent + applied_.descent + reach < 0 || y - reach > owner_.Height())
      return;
  }
  if (!transparentText) {
    double advance = 0.0;
    if (laid) {
      advance = laid->advance;
    } else {
      cairo_text_extents_t te;
      cairo_text_extents(cr, text.c_str(), &te);
      advance = te.x_advance;
    }
    cairo_rectangle(cr, x, y, std::ceil(advance), std::ceil(applied_.ascent + applied_.descent));
    Source(cr, brush.color);
    cairo_fill(cr);
  }
  const double baseline = y + std::round(applied_.ascent);
  Source(cr, font.color);
  if (laid) {
    // The layout moved to (x, baseline), as cairo_show_text lays the text
    // out from the current point.
    constexpr std::size_t kOnStack = 64;
    cairo_glyph_t onStack[kOnStack];
    std::vector<cairo_glyph_t> onHeap;
    const std::size_t count = laid->glyphs.size();
    cairo_glyph_t* placed = onStack;
    if (count > kOnStack) {
      onHeap.resize(count);
      placed = onHeap.data();
    }
    for (std::size_t i = 0; i < count; ++i) {
      placed[i] = laid->glyphs[i];
      placed[i].x += x;
      placed[i].y += baseline;
    }
    cairo_show_glyphs(cr, placed, static_cast<int>(count));
  } else {
    cairo_move_to(cr, x, baseline);
    cairo_show_text(cr, text.c_str());
  }
  cairo_new_path(cr);
}

int TCanvas::TextWidth(const std::string& text) {
  if (text.empty()) return 0;
  if (scale_ != 1.0) {
    const TPixelScope pixels(scale_, fontScale_);
    return static_cast<int>(std::lround(TextWidth(text) / pixels.Saved()));
  }
  cairo_t* cr = Context();
  ApplyFont(cr);
  std::string scratch;
  const TLaidText* laid =
      LaidOut(cr, static_cast<cairo_font_face_t*>(applied_.face), applied_.size, OneLine(text, scratch));
  return laid ? static_cast<int>(std::lround(laid->advance)) : 0;
}

int TCanvas::TextHeight(const std::string& text) {
  if (scale_ != 1.0) {
    const TPixelScope pixels(scale_, fontScale_);
    return static_cast<int>(std::lround(TextHeight(text) / pixels.Saved()));
  }
  ApplyFont(Context());
  return static_cast<int>(std::lround(applied_.ascent + applied_.descent));
}

namespace {
// Copies n whole pixels, the unused fourth bytes with them (nothing reads
// them: cairo takes these surfaces as opaque), 32 at a time with vector
// instructions where the processor has them. The frame's copy to the paint
// box is some two million pixels.
void CopyPixels(std::uint8_t* out, const std::uint8_t* in, int n) {
  if (n <= 0) return;
  std::size_t k = 0;
  const std::size_t bytes = static_cast<std::size_t>(n) * 4;
#if defined(__SSE2__)
  const auto from = [in](std::size_t at) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(in + at)); };
  const auto put = [out](std::size_t at, __m128i v) { _mm_storeu_si128(reinterpret_cast<__m128i*>(out + at), v); };
  for (; k + 128 <= bytes; k += 128) {
    const __m128i a = from(k), b = from(k + 16), c = from(k + 32), d = from(k + 48);
    const __m128i e = from(k + 64), f = from(k + 80), g = from(k + 96), h = from(k + 112);
    put(k, a);
    put(k + 16, b);
    put(k + 32, c);
    put(k + 48, d);
    put(k + 64, e);
    put(k + 80, f);
    put(k + 96, g);
    put(k + 112, h);
  }
  for (; k + 16 <= bytes; k += 16) put(k, from(k));
#endif
  if (k < bytes) std::memcpy(out + k, in + k, bytes - k);
}
}  // namespace

void TCanvas::CopyRect(const TRect& dest, TCanvas& source, const TRect& src) {
  if (scale_ != 1.0) {
    const TRect pixelsDest{Px(dest.left), Px(dest.top), Px(dest.right), Px(dest.bottom)};
    const TPixelScope pixels(scale_, fontScale_);
    CopyRect(pixelsDest, source, src);
    return;
  }
  const int dw = dest.right - dest.left, dh = dest.bottom - dest.top;
  const int sw = src.right - src.left, sh = src.bottom - src.top;
  if (dw <= 0 || dh <= 0 || sw <= 0 || sh <= 0) return;
  TBitmap& from = source.owner_;
  TBitmap& to = owner_;
  cairo_surface_flush(from.Surface());
  cairo_surface_flush(to.Surface());
  const bool same = (&from == &to);
  std::vector<std::uint8_t> copy;
  if (same) {
    copy.assign(from.ScanLine(0), from.ScanLine(0) + static_cast<size_t>(from.Stride()) * from.Height());
  }
  auto srcRow = [&](int y) -> const std::uint8_t* {
    return same ? copy.data() + static_cast<size_t>(from.Stride()) * y : from.ScanLine(y);
  };
  if (sw == dw && sh == dh) {
    // Unscaled (the frame's copy to the paint box, menu icons): the rows
    // and columns inside both bitmaps are found once.
    const int jFirst = std::max({0, -dest.top, -src.top});
    const int jLast = std::min({dh, to.Height() - dest.top, from.Height() - src.top});
    const int iFirst = std::max({0, -dest.left, -src.left});
    const int iLast = std::min({dw, to.Width() - dest.left, from.Width() - src.left});
    const bool andMode = copyMode == TCopyMode::And;
    for (int j = jFirst; j < jLast; ++j) {
      const std::uint8_t* in = srcRow(src.top + j) + (src.left + iFirst) * 4;
      std::uint8_t* out = to.ScanLine(dest.top + j) + (dest.left + iFirst) * 4;
      const int n = iLast - iFirst;
      if (!andMode) {
        CopyPixels(out, in, n);
        continue;
      }
      // Whole pixels as 32-bit words; the unused fourth byte of the
      // destination stays as it was.
      for (int k = 0; k < n; ++k) {
        std::uint32_t from32, to32;
        std::memcpy(&from32, in + 4 * k, 4);
        std::memcpy(&to32, out + 4 * k, 4);
        const std::uint32_t colour = from32 & to32;
        to32 = (to32 & kUnusedByte) | (colour & ~kUnusedByte);
        std::memcpy(out + 4 * k, &to32, 4);
      }
    }
    to.MarkDirty();
    return;
  }
  for (int j = 0; j < dh; ++j) {
    const int ty = dest.top + j;
    if (ty < 0 || ty >= to.Height()) continue;
    const int sy = src.top + (sh == dh ? j : j * sh / dh);
    if (sy < 0 || sy >= from.Height()) continue;
    const std::uint8_t* in = srcRow(sy);
    std::uint8_t* out = to.ScanLine(ty);
    for (int i = 0; i < dw; ++i) {
      const int tx = dest.left + i;
      if (tx < 0 || tx >= to.Width()) continue;
      const int sx = src.left + (sw == dw ? i : i * sw / dw);
      if (sx < 0 || sx >= from.Width()) continue;
      const std::uint8_t* p = in + sx * 4;
      std::uint8_t* q = out + tx * 4;
      if (copyMode == TCopyMode::And) {
        q[0] &= p[0];
        q[1] &= p[1];
        q[2] &= p[2];
      } else {
        q[0] = p[0];
        q[1] = p[1];
        q[2] = p[2];
      }
    }
  }
  to.MarkDirty();
}

TColor TCanvas::Pixel(int x, int y) const {
  if (x < 0 || y < 0 || x >= owner_.Width() || y >= owner_.Height()) return 0;
  cairo_surface_flush(owner_.Surface());
  const std::uint8_t* p = owner_.ScanLine(y) + x * 4;
  return RGB(p[2], p[1], p[0]);
}

void TCanvas::SetPixel(int x, int y, TColor c) {
  if (x < 0 || y < 0 || x >= owner_.Width() || y >= owner_.Height()) return;
  cairo_surface_flush(owner_.Surface());
  std::uint8_t* p = owner_.ScanLine(y) + x * 4;
  p[0] = static_cast<std::uint8_t>(GetBValue(c));
  p[1] = static_cast<std::uint8_t>(GetGValue(c));
  p[2] = static_cast<std::uint8_t>(GetRValue(c));
  owner_.MarkDirty();
}

// ---------------------------------------------------------------- TBitmap

TBitmap::TBitmap() : TBitmap(1, 1) {}

TBitmap::TBitmap(int width, int height) {
  canvas_ = std::make_unique<TCanvas>(*this);
  Allocate(width, height);
}

TBitmap::~TBitmap() {
  canvas_.reset();
  Release();
}

namespace {
// Surfaces of bitmaps that went, kept for the next bitmap of the same size.
// A window made anew (a game reset, a headless game opened again) makes the
// same bitmaps at the same sizes; taken fresh from the system each time,
// their pages fault in anew, which cost more than the drawing of a small
// frame. A kept surface is handed out white, as a new one is.
class TSurfacePool {
 public:
  cairo_surface_t* Take(int width, int height) {
    const std::lock_guard<std::mutex> hold(mutex_);
    for (std::size_t i = 0; i < kept_.size(); ++i) {
      cairo_surface_t* s = kept_[i];
      if (cairo_image_surface_get_width(s) != width || cairo_image_surface_get_height(s) != height) continue;
      kept_.erase(kept_.begin() + static_cast<std::ptrdiff_t>(i));
      bytes_ -= Bytes(s);
      return s;
    }
    return nullptr;
  }
  // False when the surface is not kept (still used elsewhere, or larger
  // than the pool): the caller destroys it. The oldest kept ones make room.
  bool Keep(cairo_surface_t* s) {
    if (cairo_surface_get_reference_count(s) != 1 || Bytes(s) > kMaxBytes) return false;
    const std::lock_guard<std::mutex> hold(mutex_);
    while (!kept_.empty() && (kept_.size() >= kMaxKept || bytes_ + Bytes(s) > kMaxBytes)) {
      bytes_ -= Bytes(kept_.front());
      cairo_surface_destroy(kept_.front());
      kept_.erase(kept_.begin());
    }
    kept_.push_back(s);
    bytes_ += Bytes(s);
    return true;
  }

 private:
  static constexpr std::size_t kMaxKept = 16;
  // A headless game's window and menus many times over, one frame of a
  // large screen: what a window resized leaves behind stays small.
  static constexpr std::size_t kMaxBytes = 16u << 20;
  static std::size_t Bytes(cairo_surface_t* s) {
    return static_cast<std::size_t>(cairo_image_surface_get_stride(s)) *
           static_cast<std::size_t>(cairo_image_surface_get_height(s));
  }
  std::mutex mutex_;
  std::vector<cairo_surface_t*> kept_;
  std::size_t bytes_ = 0;
};

TSurfacePool& SurfacePool() {
  // Never destroyed: bitmaps of other static objects may go after it.
  static TSurfacePool* pool = new TSurfacePool;
  return *pool;
}
}  // namespace

void TBitmap::Release() {
  if (canvas_) canvas_->Drop();
  if (surface_) {
    cairo_surface_flush(surface_);
    if (!SurfacePool().Keep(surface_)) cairo_surface_destroy(surface_);
  }
  surface_ = nullptr;
  data_ = nullptr;
}

void TBitmap::Allocate(int width, int height, bool white) {
  if (width < 1) width = 1;
  if (height < 1) height = 1;
  Release();
  surface_ = SurfacePool().Take(width, height);
  if (!surface_) surface_ = cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height);
  width_ = width;
  height_ = height;
  stride_ = cairo_image_surface_get_stride(surface_);
  data_ = cairo_image_surface_get_data(surface_);
  if (white) std::memset(data_, 0xFF, static_cast<size_t>(stride_) * height_);
  cairo_surface_mark_dirty(surface_);
}

void TBitmap::SetSize(int width, int height) {
  if (width == width_ && height == height_) return;
  Allocate(width, height);
}

void TBitmap::MarkDirty() { cairo_surface_mark_dirty(surface_); }

void TBitmap::CopyFrom(const TBitmap& other) {
  if (&other == this) return;
  if (width_ != other.width_ || height_ != other.height_) Allocate(other.width_, other.height_, false);
  cairo_surface_flush(other.surface_);
  cairo_surface_flush(surface_);
  for (int y = 0; y < height_; ++y)
    std::memcpy(ScanLine(y), other.ScanLine(y), static_cast<std::size_t>(width_) * 4);
  MarkDirty();
}

namespace {
std::uint32_t Le32(const std::uint8_t* p) {
  return static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
         (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}
void PutLe32(std::uint8_t* p, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) p[i] = static_cast<std::uint8_t>((v >> (8 * i)) & 0xFF);
}
}  // namespace

namespace {
// A file's bytes as ReadWholeFile gives them.
struct TFileBytes {
  std::unique_ptr<std::uint8_t[]> bytes;
  std::size_t size = 0;
  const std::uint8_t* data() const { return bytes.get(); }
};

// The whole file, at most `limit` bytes and one more (so that a longer one
// is known to be too long); empty when it cannot be read. Read straight
// into a buffer of the file's size, left unfilled until read into (zeroing
// it first took as long as the reading).
TFileBytes ReadWholeFile(const std::string& path, std::size_t limit) {
  TFileBytes data;
  std::FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) return data;
  std::size_t capacity = 65536;
  if (std::fseek(f, 0, SEEK_END) == 0) {
    const long end = std::ftell(f);
    if (end >= 0) capacity = std::min(static_cast<std::size_t>(end), limit) + 1;
    std::rewind(f);
  }
  data.bytes = std::make_unique_for_overwrite<std::uint8_t[]>(capacity);
  for (;;) {
    const std::size_t n = std::fread(data.bytes.get() + data.size, 1, capacity - data.size, f);
    data.size += n;
    if (n == 0 || data.size > limit) break;
    if (data.size == capacity) {
      // Longer than it said (it grew meanwhile): a buffer twice the size.
      const std::size_t grown = std::min(capacity * 2, limit + 1);
      auto bigger = std::make_unique_for_overwrite<std::uint8_t[]>(grown);
      std::memcpy(bigger.get(), data.bytes.get(), data.size);
      data.bytes = std::move(bigger);
      capacity = grown;
    }
  }
  std::fclose(f);
  return data;
}

// One row of a BMP picture into a row of the bitmap (blue, green, red,
// unused = 0xFF), from `bytesPerPixel` 3 or 4. Four pixels at a time are
// taken by whole four-byte reads and written by four four-byte writes (a
// row is most of a menu picture's reading: a pixel at a time, the loop's
// own work was most of it); the rest of the row byte by byte. No read goes
// past the row's last pixel.
void ConvertBmpRow(const std::uint8_t* in, std::uint8_t* out, int width, int bytesPerPixel) {
  int x = 0;
  if constexpr (std::endian::native == std::endian::little) {
    // (Through scalars: a local array would be a stack object of its own
    // to the address sanitizer, checked at every use.)
    const auto load = [](const std::uint8_t* p) {
      std::uint32_t v;
      std::memcpy(&v, p, 4);
      return v;
    };
    const auto store = [](std::uint8_t* p, std::uint32_t v) { std::memcpy(p, &v, 4); };
    constexpr std::uint32_t kOpaque = 0xFF000000u;
    if (bytesPerPixel == 3) {
      for (; x + 4 <= width; x += 4, in += 12, out += 16) {
        const std::uint32_t a = load(in), b = load(in + 4), c = load(in + 8);
        store(out, a | kOpaque);
        store(out + 4, (a >> 24) | (b << 8) | kOpaque);
        store(out + 8, (b >> 16) | (c << 16) | kOpaque);
        store(out + 12, (c >> 8) | kOpaque);
      }
    } else {
      for (; x + 4 <= width; x += 4, in += 16, out += 16) {
        store(out, load(in) | kOpaque);
        store(out + 4, load(in + 4) | kOpaque);
        store(out + 8, load(in + 8) | kOpaque);
        store(out + 12, load(in + 12) | kOpaque);
      }
    }
  }
  for (; x < width; ++x, in += bytesPerPixel, out += 4) {
    out[0] = in[0];
    out[1] = in[1];
    out[2] = in[2];
    out[3] = 0xFF;
  }
}
}  // namespace

bool TBitmap::LoadFromFile(const std::string& path) {
  // No picture of the game is this big.
  const TFileBytes file = ReadWholeFile(path, 256u << 20);
  const std::uint8_t* const data = file.data();
  if (file.size < 54 || data[0] != 'B' || data[1] != 'M') return false;
  const std::uint32_t offset = Le32(&data[10]);
  const std::uint32_t headerSize = Le32(&data[14]);
  if (headerSize < 40) return false;
  const auto w = static_cast<std::int32_t>(Le32(&data[18]));
  const auto hRaw = static_cast<std::int32_t>(Le32(&data[22]));
  const int bpp = data[28] | (data[29] << 8);
  const std::uint32_t compression = Le32(&data[30]);
  if (w <= 0 || hRaw == 0 || w > 16384 || hRaw > 16384 || hRaw < -16384) return false;
  if ((bpp != 24 && bpp != 32) || compression != 0) return false;
  const bool bottomUp = hRaw > 0;
  const int h = bottomUp ? hRaw : -hRaw;
  const size_t rowBytes = ((static_cast<size_t>(w) * (bpp / 8)) + 3) & ~static_cast<size_t>(3);
  if (offset > file.size || rowBytes * h > file.size - offset) return false;
  Allocate(w, h, false);
  for (int y = 0; y < h; ++y)
    ConvertBmpRow(&data[offset + rowBytes * static_cast<size_t>(bottomUp ? h - 1 - y : y)], ScanLine(y), w, bpp / 8);
  MarkDirty();
  return true;
}

bool TBitmap::SaveToFile(const std::string& path) const {
  cairo_surface_flush(surface_);
  const size_t rowBytes = (static_cast<size_t>(width_) * 3 + 3) & ~static_cast<size_t>(3);
  std::vector<std::uint8_t> out(54 + rowBytes * height_, 0);
  out[0] = 'B';
  out[1] = 'M';
  PutLe32(&out[2], static_cast<std::uint32_t>(out.size()));
  PutLe32(&out[10], 54);
  PutLe32(&out[14], 40);
  PutLe32(&out[18], static_cast<std::uint32_t>(width_));
  PutLe32(&out[22], static_cast<std::uint32_t>(height_));
  out[26] = 1;
  out[28] = 24;
  PutLe32(&out[34], static_cast<std::uint32_t>(rowBytes * height_));
  for (int y = 0; y < height_; ++y) {
    const std::uint8_t* in = ScanLine(height_ - 1 - y);
    std::uint8_t* row = &out[54 + rowBytes * static_cast<size_t>(y)];
    for (int x = 0; x < width_; ++x) {
      row[x * 3 + 0] = in[x * 4 + 0];
      row[x * 3 + 1] = in[x * 4 + 1];
      row[x * 3 + 2] = in[x * 4 + 2];
    }
  }
  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return false;
  const bool ok = std::fwrite(out.data(), 1, out.size(), f) == out.size();
  return std::fclose(f) == 0 && ok;
}
