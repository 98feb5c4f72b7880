#pragma once
// The 2D canvas the game draws with: bitmaps with direct row access and a
// canvas with pen, brush and font state, drawn by cairo. Shapes are crisp
// (no antialiasing, 1-pixel lines on pixel centres); text is antialiased.
//
// Pixel layout: 32 bits per pixel, bytes blue, green, red, unused (cairo's
// RGB24 on a little-endian machine). Rows are `Stride()` bytes apart.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "Color.h"

typedef struct _cairo cairo_t;
typedef struct _cairo_surface cairo_surface_t;

enum class TBrushStyle { Solid, Clear };
enum class TCopyMode { Copy, And };

struct TPen {
  TColor color = clBlack;
};

struct TBrush {
  TColor color = clWhite;
  TBrushStyle style = TBrushStyle::Solid;
};

struct TFont {
  std::string name = "MS Sans Serif";
  int size = 8;  // points at 96 dpi: pixel height = size * 96 / 72
  TColor color = clBlack;
  bool bold = false;
};

struct TRect {
  int left = 0, top = 0, right = 0, bottom = 0;
};

class TBitmap;

// A text as TextOut drew it: its words, the box it covers in the pixels of
// the bitmap it was drawn on, and that bitmap.
struct TDrawnText {
  std::string text;
  TRect box;
  const TBitmap* bitmap = nullptr;
};
// Watches every text drawn from now on (the checks of the translations and
// of what fits where); an empty watch (the default) watches nothing.
void SetTextWatch(std::function<void(const TDrawnText&)> watch);

class TCanvas {
 public:
  explicit TCanvas(TBitmap& owner);
  ~TCanvas();
  TCanvas(const TCanvas&) = delete;
  TCanvas& operator=(const TCanvas&) = delete;

  TPen pen;
  TBrush brush;
  TFont font;
  // Text background: transparent (true) leaves the pixels behind the glyphs;
  // opaque (false) fills the text box with the brush colour first.
  bool transparentText = false;
  TCopyMode copyMode = TCopyMode::Copy;

  // Ellipse inscribed in the box x1..x2-1, y1..y2-1: outline in the pen
  // colour, filled with the brush unless the brush is clear. Small ones
  // (crowds of ships draw thousands a frame) and circles up to 128 pixels
  // across (planets) are stamped from a cached copy of what EllipsePath
  // draws for the same box.
  void Ellipse(int x1, int y1, int x2, int y2);
  // The same ellipse always drawn as a cairo path.
  void EllipsePath(int x1, int y1, int x2, int y2);
  // Straight line from (x1, y1) to (x2, y2), end point excluded.
  void Line(int x1, int y1, int x2, int y2);
  void MoveTo(int x, int y);
  void LineTo(int x, int y);
  // Rectangle outline in the pen colour over x1..x2-1, y1..y2-1, filled
  // inside with the brush unless it is clear.
  void Rectangle(int x1, int y1, int x2, int y2);
  // Fills x1..x2-1, y1..y2-1 with the brush colour (whatever its style).
  void FillRect(int x1, int y1, int x2, int y2);
  // Fills the whole clip rectangle (the bitmap) with the brush colour.
  void FillClip();
  // Text with its top-left at (x, y) in the font colour, on one line:
  // control characters ("\r", "\n", ...) are drawn as spaces. The glyphs
  // of a text are laid out once for its font and size and kept.
  void TextOut(int x, int y, const std::string& text);
  // The same text always laid out by cairo from its characters.
  void TextOutPath(int x, int y, const std::string& text);
  // Width of the text as TextOut draws it.
  int TextWidth(const std::string& text);
  int TextHeight(const std::string& text);
  // Copies the rectangle `src` of another canvas onto `dest` of this one,
  // stretching when the sizes differ; honours copyMode (And combines
  // bitwise, so white in the source leaves this canvas unchanged).
  void CopyRect(const TRect& dest, TCanvas& source, const TRect& src);

  TColor Pixel(int x, int y) const;
  void SetPixel(int x, int y, TColor c);

  // Draws in units of `scale` pixels: the positions and sizes given to the
  // shapes, the text and the destination of CopyRect are multiplied by it,
  // so are font sizes, and TextWidth and TextHeight answer in those units
  // again. Lines stay one pixel wide; Pixel, SetPixel and FillClip work on
  // pixels. 1 (the default) draws pixel for pixel.
  void SetScale(double scale);
  double Scale() const { return scale_; }

  TBitmap& Owner() { return owner_; }

 private:
  cairo_t* Context();
  void ApplyFont(cairo_t* cr);
  // Sets cairo's source to a colour unless it holds that colour already.
  void Source(cairo_t* cr, TColor colour);
  // TextOut's drawing, the glyphs from the cache or laid out by cairo.
  void DrawText(int x, int y, const std::string& shown, bool cached);
  void Drop();
  friend class TBitmap;
  // A position or size in pixels at the present scale.
  int Px(int v) const;
  TBitmap& owner_;
  cairo_t* cr_ = nullptr;
  int penX_ = 0, penY_ = 0;
  double scale_ = 1.0;
  // The font's size is multiplied by this while a scaled text is drawn or
  // measured.
  double fontScale_ = 1.0;
  // What cr_ holds, so that an unchanged font or colour is not set again
  // (each setting makes cairo find a scaled font or build a pattern): the
  // face and pixel size last applied with that font's ascent and descent,
  // the face of the font name and weight last asked for, and the source
  // colour. Set as cr_ is changed, forgotten with cr_ (Drop).
  struct TAppliedFont {
    void* face = nullptr;  // cairo_font_face_t
    double size = 0.0;
    double ascent = 0.0, descent = 0.0;
    std::string name;
    bool bold = false;
    void* nameFace = nullptr;  // the face of name and bold
  };
  TAppliedFont applied_;
  bool sourceKnown_ = false;
  TColor source_ = 0;
};

class TBitmap {
 public:
  TBitmap();
  TBitmap(int width, int height);
  ~TBitmap();
  TBitmap(const TBitmap&) = delete;
  TBitmap& operator=(const TBitmap&) = delete;

  // Resizes; the new pixels are white.
  void SetSize(int width, int height);
  int Width() const { return width_; }
  int Height() const { return height_; }
  int Stride() const { return stride_; }
  // Start of pixel row y (blue, green, red, unused per pixel).
  std::uint8_t* ScanLine(int y) { return data_ + static_cast<std::size_t>(stride_) * y; }
  const std::uint8_t* ScanLine(int y) const { return data_ + static_cast<std::size_t>(stride_) * y; }
  TCanvas& Canvas() { return *canvas_; }
  // Loads a BMP picture (24 or 32 bits, uncompressed); false when missing
  // or unreadable, and the bitmap is then left as it was.
  bool LoadFromFile(const std::string& path);
  // Writes a 24-bit BMP; false on failure.
  bool SaveToFile(const std::string& path) const;
  // Becomes a copy of another bitmap: its size and its pixels.
  void CopyFrom(const TBitmap& other);

  cairo_surface_t* Surface() const { return surface_; }
  // Tells cairo that pixels were written directly through ScanLine.
  void MarkDirty();

 private:
  // The new pixels are white unless `white` is off (they are then written
  // over at once).
  void Allocate(int width, int height, bool white = true);
  void Release();
  int width_ = 0, height_ = 0, stride_ = 0;
  cairo_surface_t* surface_ = nullptr;
  std::uint8_t* data_ = nullptr;  // the surface's pixels, kept for ScanLine
  std::unique_ptr<TCanvas> canvas_;
};

// Loads every face the game uses once, at start-up; later lookups are
// cached. "MS Sans Serif" is served by DejaVu Sans and "Arial Black" by
// DejaVu Sans Bold.
void PreloadFonts();
