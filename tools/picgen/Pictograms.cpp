/*
 * Draws each picture as a short run of cairo calls: shapes are added to the context's current
 * path, then FillOutline, StrokeIn or a plain cairo_fill paints that path and clears it. Later
 * shapes cover earlier ones, so the order of calls inside a picture decides what lies in front.
 * Path, ink, line width and line cap live in the shared cairo context and carry over from call to
 * call. Place wraps a picture in a save and restore, which lets it be drawn smaller inside another
 * one.
 */
#include "Pictograms.h"

#include <cmath>
#include <initializer_list>

namespace picgen {

namespace {

constexpr double kPi = 3.14159265358979323846;

// The ink stays set until something changes it; several pictures rely on this to fill more shapes
// without calling Use again.
void Use(cairo_t* cr, Ink ink) { cairo_set_source_rgb(cr, ink.r, ink.g, ink.b); }

// Fills the current path with `fill` and outlines it in black.
void FillOutline(cairo_t* cr, Ink fill, double width = 1.5, Ink outline = kBlack) {
  // The fill has to come first: a stroke is centred on the path, so an outline of width 1.5
  // reaches 0.75 into the shape, and a later fill would hide that half. The preserving fill keeps
  // the path for the stroke, which then clears it.
  Use(cr, fill);
  cairo_fill_preserve(cr);
  Use(cr, outline);
  cairo_set_line_width(cr, width);
  cairo_stroke(cr);
}

// Strokes every subpath collected so far, not just the latest one, using whatever line cap was set
// last.
void StrokeIn(cairo_t* cr, Ink ink, double width) {
  Use(cr, ink);
  cairo_set_line_width(cr, width);
  cairo_stroke(cr);
}

void Circle(cairo_t* cr, double cx, double cy, double r) {
  // cairo_arc draws a line from the current point to the start of the arc. The fresh subpath
  // prevents that, so several circles can be collected in one path and painted together.
  cairo_new_sub_path(cr);
  cairo_arc(cr, cx, cy, r, 0, 2 * kPi);
}

// Scales a unit circle while the path is being built, then restores the transform before the
// caller strokes it; stroking under the uneven scale would make the outline thicker one way than
// the other. Neither radius may be zero, as cairo rejects a scale of zero and puts the context in
// an error state.
void Ellipse(cairo_t* cr, double cx, double cy, double rx, double ry) {
  cairo_save(cr);
  cairo_translate(cr, cx, cy);
  cairo_scale(cr, rx, ry);
  cairo_new_sub_path(cr);
  cairo_arc(cr, 0, 0, 1, 0, 2 * kPi);
  cairo_restore(cr);
}

// Takes x, y pairs and needs at least one pair, since the first is read without a check; an odd
// value at the end is ignored. It does not clear the path, so two polygons can share one fill, as
// the eyes in Boss do.
void Poly(cairo_t* cr, std::initializer_list<double> xy) {
  const double* p = xy.begin();
  cairo_move_to(cr, p[0], p[1]);
  for (std::size_t i = 2; i + 1 < xy.size(); i += 2) cairo_line_to(cr, p[i], p[i + 1]);
  cairo_close_path(cr);
}

// The stroke paints the whole current path, so paint any pending shape before calling this.
void Segment(cairo_t* cr, double x1, double y1, double x2, double y2, Ink ink, double width) {
  cairo_move_to(cr, x1, y1);
  cairo_line_to(cr, x2, y2);
  StrokeIn(cr, ink, width);
}

}  // namespace

// A point (px, py) of the picture lands at (x + s * px, y + s * py): with x 20, y 0 and s 0.5 the
// box covers 20 to 40 across and 0 to 20 down. Line widths shrink by the same factor. The restore
// also drops a line cap the picture has set. s must not be zero.
void Place(cairo_t* cr, double x, double y, double s, const Picture& picture) {
  cairo_save(cr);
  cairo_translate(cr, x, y);
  cairo_scale(cr, s, s);
  picture(cr);
  cairo_restore(cr);
}

void Label(cairo_t* cr, const std::string& text, double x, double y, double size, Ink ink) {
  cairo_save(cr);
  cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
  cairo_set_font_size(cr, size);
  cairo_text_extents_t te;
  cairo_text_extents(cr, text.c_str(), &te);
  // Half the advance width to the left of x centres the text; y is used as the baseline, so most
  // glyphs stand above it.
  cairo_move_to(cr, x - te.x_advance / 2, y);
  cairo_text_path(cr, text.c_str());
  Use(cr, kWhite);
  cairo_set_line_width(cr, 2.5);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  // The halo is stroked before the glyphs are filled, so the fill covers its inner half and 1.25
  // units remain visible around each letter. The halo's width does not depend on the font size.
  cairo_stroke_preserve(cr);
  Use(cr, ink);
  cairo_fill(cr);
  cairo_restore(cr);
}

void Factory(cairo_t* cr) {
  // Chimney with smoke, then the hall with a saw-tooth roof.
  cairo_rectangle(cr, 27, 5, 6, 16);
  FillOutline(cr, kBrown);
  Circle(cr, 31, 3, 2.2);
  Circle(cr, 36, 1.5, 1.8);
  Use(cr, kGrey);
  cairo_fill(cr);
  // The chimney ends at y 21, just above the flat roof at y 22; the hall is drawn afterwards so
  // that its outline closes the joint.
  Poly(cr, {3, 37, 3, 16, 11, 22, 11, 16, 19, 22, 19, 16, 27, 22, 37, 22, 37, 37});
  FillOutline(cr, kLightGrey, 1.8);
  for (int i = 0; i < 3; ++i) {
    cairo_rectangle(cr, 6 + 10 * i, 26, 5, 4);
    Use(cr, kDarkBlue);
    cairo_fill(cr);
  }
  // The door overlaps a corner of the third window, which spans x 26 to 31, and is drawn last to
  // lie on top.
  cairo_rectangle(cr, 30, 29, 5, 8);
  Use(cr, kBlack);
  cairo_fill(cr);
}

namespace {

// A tapered cannon barrel along the x axis of the current transform.
void Barrel(cairo_t* cr) {
  // The origin is the point the barrel turns about: the muzzle band ends at x 27 and the knob at
  // the rear sits at x -5. Callers translate to the mounting point and then rotate.
  Poly(cr, {-4, -5, 24, -3.2, 24, 3.2, -4, 5});
  FillOutline(cr, kGrey, 1.6);
  cairo_rectangle(cr, 22, -4.8, 5, 9.6);
  FillOutline(cr, kBlack, 1);
  Circle(cr, -5, 0, 3.5);
  FillOutline(cr, kBlack, 1);
}

void Wheel(cairo_t* cr, double cx, double cy) {
  Circle(cr, cx, cy, 8.5);
  FillOutline(cr, kBrown, 1.8);
  // Each segment runs right through the centre, so four of them at 45 degree steps give eight
  // spokes. The hub is drawn afterwards to cover the crossing.
  for (int i = 0; i < 4; ++i) {
    const double a = i * kPi / 4;
    Segment(cr, cx - 7 * std::cos(a), cy - 7 * std::sin(a), cx + 7 * std::cos(a), cy + 7 * std::sin(a), kBlack, 1.3);
  }
  Circle(cr, cx, cy, 2.2);
  Use(cr, kBlack);
  cairo_fill(cr);
}

}  // namespace

void Gun(cairo_t* cr) {
  // A field cannon: a barrel raised up-right over a spoked wheel.
  cairo_save(cr);
  cairo_translate(cr, 12, 25);
  // With y pointing down, a negative angle turns the barrel upwards. The muzzle, 27 units along,
  // ends near (34, 10): 12 + 27 * cos 0.6 and 25 - 27 * sin 0.6.
  cairo_rotate(cr, -0.6);
  Barrel(cr);
  cairo_restore(cr);
  Wheel(cr, 15, 29);
}

void DoubleGun(cairo_t* cr) {
  for (int i = 0; i < 2; ++i) {
    cairo_save(cr);
    // The second barrel is 7 to the right and 6 lower, and overlaps the first; the wheel comes
    // after both and outside their rotation.
    cairo_translate(cr, 9 + 7 * i, 21 + 6 * i);
    cairo_rotate(cr, -0.6);
    Barrel(cr);
    cairo_restore(cr);
  }
  Wheel(cr, 16, 30);
}

void RayGun(cairo_t* cr) {
  // A pistol with rings on the barrel and a beam.
  Poly(cr, {4, 14, 26, 14, 26, 22, 14, 22, 12, 34, 5, 34, 7, 22, 4, 22});
  FillOutline(cr, kGrey, 1.6);
  for (int i = 0; i < 3; ++i) {
    cairo_rectangle(cr, 15 + 4 * i, 12, 2, 12);
    Use(cr, kBlack);
    cairo_fill(cr);
  }
  Segment(cr, 27, 18, 39, 18, kRed, 3);
  // Star clears the current path when it starts, so the beam has to be stroked before this call.
  Star(cr, 31, 18, 5, 2, 4, kOrange);
}

void Shield(cairo_t* cr, Ink ink) {
  cairo_move_to(cr, 20, 3);
  cairo_line_to(cr, 35, 8);
  // The two curves mirror each other about x 20 (control points 35 and 5, 29 and 11), so a change
  // to one side needs the same change on the other.
  cairo_curve_to(cr, 35, 24, 29, 32, 20, 38);
  cairo_curve_to(cr, 11, 32, 5, 24, 5, 8);
  cairo_close_path(cr);
  FillOutline(cr, ink, 2);
  cairo_move_to(cr, 20, 8);
  cairo_line_to(cr, 20, 33);
  cairo_move_to(cr, 9, 15);
  cairo_line_to(cr, 31, 15);
  StrokeIn(cr, kWhite, 2);
}

void Wrench(cairo_t* cr) {
  // An open-end spanner: a handle to the lower left, a jaw opening up-right.
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  // A grey line of width 5 on a black one of width 8 leaves a black edge of 1.5 on both sides,
  // with round ends. The round cap stays set in the context after this function returns.
  Segment(cr, 7, 33, 22, 18, kBlack, 8);
  Segment(cr, 7, 33, 22, 18, kGrey, 5);
  Circle(cr, 25, 15, 11);
  FillOutline(cr, kGrey, 2);
  cairo_save(cr);
  cairo_translate(cr, 25, 15);
  cairo_rotate(cr, kPi / 4);
  // The jaw is cut by painting white over the head. The slot is 13 long, which takes it past the
  // outer edge of the ring at 11 + 1, so the rim is really open there; the three lines below
  // redraw the slot's sides and floor but not its mouth.
  cairo_rectangle(cr, -4.5, -13, 9, 13);
  Use(cr, kWhite);
  cairo_fill(cr);
  // The jaw's inner edges.
  Segment(cr, -4.5, -13, -4.5, 0, kBlack, 1.6);
  Segment(cr, 4.5, -13, 4.5, 0, kBlack, 1.6);
  Segment(cr, -4.5, 0, 4.5, 0, kBlack, 1.6);
  cairo_restore(cr);
  Circle(cr, 7, 33, 1.6);
  Use(cr, kWhite);
  cairo_fill(cr);
}

void Engine(cairo_t* cr) {
  // A rocket engine: body, bell nozzle and an exhaust flame downward.
  cairo_rectangle(cr, 13, 2, 14, 11);
  FillOutline(cr, kGrey);
  Poly(cr, {14, 13, 26, 13, 31, 22, 9, 22});
  FillOutline(cr, kBlack);
  cairo_move_to(cr, 9, 23);
  cairo_curve_to(cr, 10, 30, 16, 33, 20, 39);
  cairo_curve_to(cr, 24, 33, 30, 30, 31, 23);
  cairo_close_path(cr);
  // The flame is as wide as the nozzle, x 9 to 31, and starts one unit under it. The gold core
  // follows without an outline.
  FillOutline(cr, kOrange, 1.2, kDarkRed);
  cairo_move_to(cr, 15, 23);
  cairo_curve_to(cr, 16, 27, 19, 30, 20, 33);
  cairo_curve_to(cr, 21, 30, 24, 27, 25, 23);
  cairo_close_path(cr);
  Use(cr, kGold);
  cairo_fill(cr);
}

void Flame(cairo_t* cr) {
  cairo_move_to(cr, 20, 2);
  cairo_curve_to(cr, 26, 10, 34, 16, 32, 26);
  cairo_curve_to(cr, 31, 34, 25, 38, 20, 38);
  cairo_curve_to(cr, 12, 38, 7, 32, 8, 25);
  cairo_curve_to(cr, 9, 18, 14, 16, 14, 9);
  cairo_curve_to(cr, 17, 12, 18, 14, 18, 17);
  cairo_curve_to(cr, 20, 12, 21, 7, 20, 2);
  // The last curve already returns to the starting point; closing makes cairo join the two ends
  // there instead of capping them.
  cairo_close_path(cr);
  FillOutline(cr, kOrange, 1.5, kDarkRed);
  cairo_move_to(cr, 20, 20);
  cairo_curve_to(cr, 25, 26, 26, 30, 24, 34);
  cairo_curve_to(cr, 22, 37, 17, 37, 15, 34);
  cairo_curve_to(cr, 13, 30, 16, 26, 20, 20);
  cairo_close_path(cr);
  Use(cr, kGold);
  cairo_fill(cr);
}

void Skull(cairo_t* cr, Ink ink) {
  Circle(cr, 20, 16, 13);
  FillOutline(cr, kLightGrey, 1.8, ink);
  cairo_rectangle(cr, 12, 24, 16, 11);
  FillOutline(cr, kLightGrey, 1.8, ink);
  // Head and jaw were outlined separately, so their edges cross inside the skull. These slightly
  // smaller fills paint those edges out and leave the outer contour: radius 11.5 stays within the
  // outline's inner edge at 12.1, and the second rectangle starts at y 22 to wipe the jaw's top
  // edge at y 24.
  Circle(cr, 20, 16, 11.5);
  Use(cr, kLightGrey);
  cairo_fill(cr);
  cairo_rectangle(cr, 13, 22, 14, 12);
  cairo_fill(cr);
  Ellipse(cr, 14.5, 17, 4, 4.5);
  Ellipse(cr, 25.5, 17, 4, 4.5);
  Use(cr, ink);
  cairo_fill(cr);
  Poly(cr, {20, 21, 22.5, 26, 17.5, 26});
  cairo_fill(cr);
  for (int i = 0; i < 4; ++i) Segment(cr, 15 + 3.4 * i, 29, 15 + 3.4 * i, 35, ink, 1.4);
}

void Bomb(cairo_t* cr) {
  Circle(cr, 17, 25, 12.5);
  FillOutline(cr, kBlack);
  Ellipse(cr, 12.5, 20, 3, 2);
  Use(cr, kGrey);
  cairo_fill(cr);
  cairo_save(cr);
  cairo_translate(cr, 26, 14);
  cairo_rotate(cr, kPi / 4);
  cairo_rectangle(cr, -3.5, -3, 7, 6);
  FillOutline(cr, kGrey, 1.2);
  cairo_restore(cr);
  cairo_move_to(cr, 28, 11);
  cairo_curve_to(cr, 31, 7, 33, 9, 34, 5);
  StrokeIn(cr, kBrown, 1.6);
  // The spark sits on the end of the fuse at (34, 5) and hides it.
  Star(cr, 35, 4, 5, 2, 6, kOrange);
}

void Planet(cairo_t* cr, Ink ink) {
  Circle(cr, 20, 20, 16);
  FillOutline(cr, ink, 2);
  cairo_move_to(cr, 6, 16);
  cairo_curve_to(cr, 14, 20, 26, 12, 34, 15);
  cairo_move_to(cr, 5, 24);
  cairo_curve_to(cr, 16, 28, 24, 21, 35, 25);
  StrokeIn(cr, kWhite, 1.5);
}

void RingedPlanet(cairo_t* cr) {
  cairo_save(cr);
  cairo_translate(cr, 20, 20);
  cairo_rotate(cr, -0.35);
  // The whole ring goes down first, the planet then covers its middle, and the front half is drawn
  // again on top. Both passes need the same centre, tilt and radii, or the halves will not meet.
  Ellipse(cr, 0, 0, 19, 6);
  StrokeIn(cr, kBlack, 2.2);
  cairo_restore(cr);
  Circle(cr, 20, 20, 11);
  FillOutline(cr, kGold, 1.8);
  // The front half of the ring passes over the planet.
  cairo_save(cr);
  cairo_translate(cr, 20, 20);
  cairo_rotate(cr, -0.35);
  cairo_scale(cr, 19, 6);
  cairo_new_path(cr);
  // Angles from 0 to pi give the lower half, because y points down. The restore comes before the
  // stroke so that the line keeps an even width despite the 19 by 6 scale.
  cairo_arc(cr, 0, 0, 1, 0, kPi);
  cairo_restore(cr);
  StrokeIn(cr, kBlack, 2.2);
}

void Ship(cairo_t* cr, Ink ink) {
  // A dart-shaped space ship heading right, with an exhaust.
  Poly(cr, {8, 20, 2, 16, 2, 24});
  Use(cr, kOrange);
  cairo_fill(cr);
  // The hull is symmetrical about y 20 and points right; callers that want another heading rotate
  // the context.
  Poly(cr, {38, 20, 8, 7, 14, 20, 8, 33});
  FillOutline(cr, ink, 1.8);
  Ellipse(cr, 25, 20, 4, 2.5);
  Use(cr, kWhite);
  cairo_fill(cr);
}

void Star(cairo_t* cr, double cx, double cy, double outer, double inner, int points, Ink fill) {
  // Clears any path the caller has pending, so shapes collected earlier must be painted first.
  cairo_new_path(cr);
  for (int i = 0; i < 2 * points; ++i) {
    // Starts straight up and alternates between the two radii every pi / points: 5 points give 10
    // corners, 36 degrees apart, the first at (cx, cy - outer). With points 0 nothing is drawn.
    const double a = -kPi / 2 + i * kPi / points;
    const double r = (i % 2 == 0) ? outer : inner;
    const double x = cx + r * std::cos(a), y = cy + r * std::sin(a);
    if (i == 0) {
      cairo_move_to(cr, x, y);
    } else {
      cairo_line_to(cr, x, y);
    }
  }
  cairo_close_path(cr);
  FillOutline(cr, fill, 1.0);
}

void Clock(cairo_t* cr) {
  Circle(cr, 20, 20, 16);
  FillOutline(cr, kWhite, 3);
  for (int i = 0; i < 12; ++i) {
    const double a = i * kPi / 6;
    // Every third mark starts nearer the centre, at 10.5 instead of 12.5, and is twice as thick.
    const double r1 = (i % 3 == 0) ? 10.5 : 12.5;
    Segment(cr, 20 + r1 * std::cos(a), 20 + r1 * std::sin(a), 20 + 14 * std::cos(a), 20 + 14 * std::sin(a), kBlack,
            i % 3 == 0 ? 2 : 1);
  }
  // Set only after the marks, which keep their blunt ends when the clock starts with cairo's
  // default cap.
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  Segment(cr, 20, 20, 20, 9, kBlack, 2.5);
  Segment(cr, 20, 20, 28, 24, kDarkRed, 2);
}

void Hourglass(cairo_t* cr) {
  cairo_rectangle(cr, 7, 3, 26, 4);
  FillOutline(cr, kBrown);
  cairo_rectangle(cr, 7, 33, 26, 4);
  FillOutline(cr, kBrown);
  Poly(cr, {10, 7, 30, 7, 21.5, 20, 30, 33, 10, 33, 18.5, 20});
  FillOutline(cr, kWhite, 1.8);
  Poly(cr, {14, 11, 26, 11, 20, 18});
  Use(cr, kGold);
  cairo_fill(cr);
  // Filled with the gold still set for the upper sand; cairo_fill clears the path but not the ink.
  Poly(cr, {20, 24, 28, 32, 12, 32});
  cairo_fill(cr);
}

void Flag(cairo_t* cr, Ink ink) {
  cairo_rectangle(cr, 8, 3, 3, 35);
  FillOutline(cr, kBrown, 1);
  cairo_move_to(cr, 11, 5);
  cairo_curve_to(cr, 20, 1, 26, 9, 36, 5);
  cairo_line_to(cr, 36, 20);
  // The lower edge is the upper one moved down by 15 and drawn backwards, which keeps the waving
  // cloth equally high everywhere.
  cairo_curve_to(cr, 26, 24, 20, 16, 11, 20);
  cairo_close_path(cr);
  FillOutline(cr, ink, 1.5);
}

void Crown(cairo_t* cr) {
  Poly(cr, {5, 32, 4, 12, 13, 21, 20, 7, 27, 21, 36, 12, 35, 32});
  FillOutline(cr, kGold, 1.8);
  cairo_rectangle(cr, 5, 31, 30, 5);
  FillOutline(cr, kGold, 1.8);
  Circle(cr, 4, 11, 2.2);
  Circle(cr, 20, 6, 2.2);
  Circle(cr, 36, 11, 2.2);
  // The three jewels are in one path, so a single call fills and outlines them.
  FillOutline(cr, kRed, 1);
  Circle(cr, 20, 26, 2.5);
  Use(cr, kDarkRed);
  cairo_fill(cr);
}

void Canister(cairo_t* cr) {
  // A fuel can with a spout and a drop.
  Poly(cr, {7, 10, 24, 10, 31, 17, 31, 38, 7, 38});
  FillOutline(cr, kDarkRed, 1.8);
  cairo_rectangle(cr, 10, 4, 10, 6);
  FillOutline(cr, kGrey, 1.5);
  Segment(cr, 27, 12, 33, 5, kBlack, 3);
  cairo_move_to(cr, 11, 21);
  cairo_line_to(cr, 27, 35);
  cairo_move_to(cr, 27, 21);
  cairo_line_to(cr, 11, 35);
  StrokeIn(cr, kWhite, 1.5);
}

void Virus(cairo_t* cr, Ink ink) {
  for (int i = 0; i < 8; ++i) {
    const double a = i * kPi / 4;
    // Spikes start at radius 9, inside the body of radius 10 that is drawn after the loop and
    // hides their inner ends. The knobs reach 16 + 2.6 plus half a line, about 19.1, so they just
    // fit the box.
    Segment(cr, 20 + 9 * std::cos(a), 20 + 9 * std::sin(a), 20 + 15 * std::cos(a), 20 + 15 * std::sin(a), kBlack, 2);
    Circle(cr, 20 + 16 * std::cos(a), 20 + 16 * std::sin(a), 2.6);
    FillOutline(cr, ink, 1);
  }
  Circle(cr, 20, 20, 10);
  FillOutline(cr, ink, 1.8);
  Circle(cr, 17, 17, 2.2);
  Circle(cr, 23.5, 22, 1.8);
  Circle(cr, 17.5, 24, 1.4);
  Use(cr, kWhite);
  cairo_fill(cr);
}

void Eye(cairo_t* cr) {
  cairo_move_to(cr, 2, 20);
  cairo_curve_to(cr, 10, 8, 30, 8, 38, 20);
  cairo_curve_to(cr, 30, 32, 10, 32, 2, 20);
  cairo_close_path(cr);
  FillOutline(cr, kWhite, 2.2);
  Circle(cr, 20, 20, 7.5);
  FillOutline(cr, kDarkBlue, 1.2);
  Circle(cr, 20, 20, 3.2);
  Use(cr, kBlack);
  cairo_fill(cr);
  Circle(cr, 18, 18, 1.3);
  Use(cr, kWhite);
  cairo_fill(cr);
}

void Lightning(cairo_t* cr) {
  Poly(cr, {24, 2, 8, 22, 18, 22, 13, 38, 32, 15, 21, 15});
  FillOutline(cr, kGold, 1.8);
}

void Portal(cairo_t* cr) {
  Ellipse(cr, 20, 20, 17, 17);
  FillOutline(cr, kPurple, 1.8);
  Ellipse(cr, 20, 20, 12, 12);
  FillOutline(cr, Ink{0.72, 0.5, 0.82}, 1.2);
  Ellipse(cr, 20, 20, 7, 7);
  FillOutline(cr, kWhite, 1.2);
}

void Crosshair(cairo_t* cr, Ink ink) {
  Circle(cr, 20, 20, 14);
  StrokeIn(cr, ink, 2.5);
  Circle(cr, 20, 20, 6);
  StrokeIn(cr, ink, 1.6);
  // The four arms cross the outer ring and stop 8 units from the centre, clear of the inner ring.
  // The rings are not filled, so a drawing underneath shows through.
  Segment(cr, 20, 1, 20, 12, kBlack, 2.2);
  Segment(cr, 20, 28, 20, 39, kBlack, 2.2);
  Segment(cr, 1, 20, 12, 20, kBlack, 2.2);
  Segment(cr, 28, 20, 39, 20, kBlack, 2.2);
  Circle(cr, 20, 20, 1.8);
  Use(cr, kBlack);
  cairo_fill(cr);
}

void RedCross(cairo_t* cr) {
  Poly(cr, {15, 4, 25, 4, 25, 15, 36, 15, 36, 25, 25, 25, 25, 36, 15, 36, 15, 25, 4, 25, 4, 15, 15, 15});
  FillOutline(cr, kRed, 1.8);
}

void Heart(cairo_t* cr) {
  cairo_move_to(cr, 20, 36);
  cairo_curve_to(cr, 6, 26, 2, 18, 4, 11);
  cairo_curve_to(cr, 6, 4, 16, 3, 20, 11);
  cairo_curve_to(cr, 24, 3, 34, 4, 36, 11);
  cairo_curve_to(cr, 38, 18, 34, 26, 20, 36);
  cairo_close_path(cr);
  FillOutline(cr, kRed, 1.8, kDarkRed);
}

void Cloud(cairo_t* cr, Ink ink) {
  cairo_new_path(cr);
  Circle(cr, 12, 22, 7);
  Circle(cr, 20, 16, 9);
  Circle(cr, 29, 21, 7.5);
  cairo_rectangle(cr, 12, 20, 17, 9);
  Use(cr, kBlack);
  cairo_set_line_width(cr, 3.5);
  // The opposite order to FillOutline: the thick stroke comes first and the fill then hides every
  // line inside the cloud where puffs and base overlap, leaving 1.75 units of edge outside. The
  // arcs and the rectangle run in the same direction, so overlaps fill solid.
  cairo_stroke_preserve(cr);
  Use(cr, ink);
  cairo_fill(cr);
}

void CircleArrow(cairo_t* cr) {
  cairo_new_path(cr);
  // The sweep is a full turn less 0.35 + 0.6, which leaves a gap of about 54 degrees at the top
  // for the arrow head.
  cairo_arc(cr, 20, 20, 13, -kPi / 2 + 0.35, 1.5 * kPi - 0.6);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
  StrokeIn(cr, kDarkRed, 4.5);
  // Arrow head at the end of the arc.
  const double a = 1.5 * kPi - 0.6;
  const double ex = 20 + 13 * std::cos(a), ey = 20 + 13 * std::sin(a);
  Poly(cr, {ex + 7, ey, ex - 3, ey - 7, ex - 3, ey + 7});
  FillOutline(cr, kDarkRed, 1);
}

void Burst(cairo_t* cr, Ink ink) {
  Star(cr, 20, 20, 19, 9, 10, ink);
  Star(cr, 20, 20, 10, 5, 8, kGold);
}

void Trophy(cairo_t* cr) {
  cairo_move_to(cr, 9, 4);
  cairo_line_to(cr, 31, 4);
  cairo_curve_to(cr, 31, 18, 26, 24, 20, 24);
  cairo_curve_to(cr, 14, 24, 9, 18, 9, 4);
  cairo_close_path(cr);
  FillOutline(cr, kGold, 1.8);
  cairo_new_path(cr);
  cairo_arc(cr, 9, 11, 5, kPi / 2, 3 * kPi / 2);
  cairo_new_sub_path(cr);
  // Running from pi / 2 down to -pi / 2 passes through 0 and so gives the right half circle, the
  // mirror of the left handle.
  cairo_arc_negative(cr, 31, 11, 5, kPi / 2, -kPi / 2);
  StrokeIn(cr, kBlack, 2);
  cairo_rectangle(cr, 18, 24, 4, 7);
  FillOutline(cr, kGold, 1.2);
  cairo_rectangle(cr, 11, 31, 18, 6);
  FillOutline(cr, kBrown, 1.5);
}

void XMark(cairo_t* cr) {
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  // Both white strokes go down before either red one; otherwise the second bar's halo would cut
  // through the first red bar at the crossing. The halo shows 1.25 units on each side.
  Segment(cr, 5, 5, 35, 35, kWhite, 7);
  Segment(cr, 35, 5, 5, 35, kWhite, 7);
  Segment(cr, 5, 5, 35, 35, kRed, 4.5);
  Segment(cr, 35, 5, 5, 35, kRed, 4.5);
}

void Person(cairo_t* cr) {
  Circle(cr, 20, 10, 7);
  FillOutline(cr, kGold, 1.8);
  cairo_move_to(cr, 6, 38);
  cairo_curve_to(cr, 6, 22, 34, 22, 34, 38);
  cairo_close_path(cr);
  FillOutline(cr, kDarkBlue, 1.8);
}

void Magnifier(cairo_t* cr) {
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  // The handle starts inside the lens, which is drawn over it and hides the inner end.
  Segment(cr, 24, 24, 36, 36, kBrown, 6);
  Circle(cr, 16, 16, 12);
  FillOutline(cr, kWhite, 3);
}

void Key(cairo_t* cr) {
  Circle(cr, 12, 20, 9);
  FillOutline(cr, kGold, 1.8);
  Circle(cr, 10, 20, 3);
  Use(cr, kWhite);
  cairo_fill(cr);
  // The shaft starts at x 20, inside the bow that ends at x 21, so the two parts join without a
  // gap.
  cairo_rectangle(cr, 20, 17, 17, 6);
  FillOutline(cr, kGold, 1.5);
  cairo_rectangle(cr, 29, 23, 3, 6);
  cairo_rectangle(cr, 34, 23, 3, 8);
  FillOutline(cr, kGold, 1.2);
}

void Bulb(cairo_t* cr) {
  cairo_move_to(cr, 14, 28);
  cairo_curve_to(cr, 14, 22, 7, 20, 7, 14);
  cairo_curve_to(cr, 7, 6, 13, 2, 20, 2);
  cairo_curve_to(cr, 27, 2, 33, 6, 33, 14);
  cairo_curve_to(cr, 33, 20, 26, 22, 26, 28);
  cairo_close_path(cr);
  FillOutline(cr, kGold, 1.8);
  cairo_rectangle(cr, 14, 28, 12, 8);
  FillOutline(cr, kGrey, 1.5);
  Segment(cr, 14, 32, 26, 32, kBlack, 1);
  cairo_move_to(cr, 16, 22);
  cairo_line_to(cr, 18, 14);
  cairo_line_to(cr, 20, 18);
  cairo_line_to(cr, 22, 14);
  cairo_line_to(cr, 24, 22);
  StrokeIn(cr, kDarkRed, 1.5);
}

void Tombstone(cairo_t* cr) {
  cairo_move_to(cr, 8, 36);
  cairo_line_to(cr, 8, 16);
  // No new subpath here: the arc starts exactly at (8, 16), where the line ended, and carries the
  // outline over to (32, 16).
  cairo_arc(cr, 20, 16, 12, kPi, 2 * kPi);
  cairo_line_to(cr, 32, 36);
  cairo_close_path(cr);
  FillOutline(cr, kGrey, 2);
  Segment(cr, 20, 11, 20, 27, kBlack, 2.5);
  Segment(cr, 14, 16, 26, 16, kBlack, 2.5);
  cairo_rectangle(cr, 3, 35, 34, 3);
  FillOutline(cr, kBrown, 1);
}

void Flask(cairo_t* cr) {
  Poly(cr, {15, 3, 25, 3, 25, 15, 36, 36, 4, 36, 15, 15});
  FillOutline(cr, kWhite, 2);
  Poly(cr, {11, 24, 29, 24, 34, 34, 6, 34});
  Use(cr, kDarkGreen);
  cairo_fill(cr);
  Circle(cr, 16, 29, 2);
  Circle(cr, 23, 27, 1.5);
  Use(cr, kWhite);
  cairo_fill(cr);
}

void Speedometer(cairo_t* cr) {
  cairo_new_path(cr);
  cairo_arc(cr, 20, 26, 17, kPi, 2 * kPi);
  cairo_close_path(cr);
  FillOutline(cr, kWhite, 2.5);
  for (int i = 0; i <= 6; ++i) {
    // The angles run from pi to 2 pi, left to right over the top, in steps of 30 degrees; the last
    // two of the seven marks are red. The needle below stands at 45 degrees, just before the red
    // part.
    const double a = kPi + i * kPi / 6;
    Segment(cr, 20 + 12 * std::cos(a), 26 + 12 * std::sin(a), 20 + 16 * std::cos(a), 26 + 16 * std::sin(a),
            i >= 5 ? kRed : kBlack, 2);
  }
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  Segment(cr, 20, 26, 31, 15, kDarkRed, 2.5);
  Circle(cr, 20, 26, 2.5);
  Use(cr, kBlack);
  cairo_fill(cr);
}

void Chevrons(cairo_t* cr, int count) {
  for (int i = 0; i < count; ++i) {
    // Each tip is 7 above its ends, level with the ends of the next chevron. Four fit the box, the
    // top tip being at y 2; a fifth would reach y -5. A count of zero or less draws nothing.
    const double y = 30 - 7 * i;
    cairo_move_to(cr, 8, y);
    cairo_line_to(cr, 20, y - 7);
    cairo_line_to(cr, 32, y);
    StrokeIn(cr, kGold, 4);
  }
}

void Arrow(cairo_t* cr, double x1, double y1, double x2, double y2, Ink ink, double width) {
  const double a = std::atan2(y2 - y1, x2 - x1);
  const double head = 3 * width;
  // The shaft stops at the base of the head so that its blunt end does not show beside the tip.
  // For width 2.5 from (1, 20) to (13, 20) the head is 7.5 long: its base is at x 5.5 and its
  // corners are at y 15.5 and 24.5. The two ends should be more than 3 * width apart, or the shaft
  // runs backwards.
  const double bx = x2 - head * std::cos(a), by = y2 - head * std::sin(a);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
  Segment(cr, x1, y1, bx, by, ink, width);
  const double px = std::cos(a + kPi / 2) * head * 0.6, py = std::sin(a + kPi / 2) * head * 0.6;
  Poly(cr, {x2, y2, bx + px, by + py, bx - px, by - py});
  Use(cr, ink);
  cairo_fill(cr);
}

void Question(cairo_t* cr) {
  Circle(cr, 20, 20, 17);
  FillOutline(cr, kLightGrey, 2);
  Label(cr, "?", 20, 30, 26);
}

void Boss(cairo_t* cr) {
  // A horned, spiked warship: the look of every boss.
  Poly(cr, {3, 12, 12, 15, 9, 5, 18, 13, 20, 3, 22, 13, 31, 5, 28, 15, 37, 12, 32, 22, 37, 32, 20, 37, 3, 32, 8, 22});
  FillOutline(cr, kDarkRed, 1.8);
  // The eyes mirror each other about x 20, as the hull does, and share one fill.
  Poly(cr, {12, 21, 18, 23, 13, 26});
  Poly(cr, {28, 21, 22, 23, 27, 26});
  Use(cr, kGold);
  cairo_fill(cr);
  Segment(cr, 14, 31, 26, 31, kBlack, 2);
}

void Medal(cairo_t* cr) {
  Poly(cr, {10, 2, 17, 2, 22, 18, 15, 18});
  FillOutline(cr, kDarkBlue, 1.2);
  Poly(cr, {30, 2, 23, 2, 18, 18, 25, 18});
  FillOutline(cr, kRed, 1.2);
  // The disc is drawn last of the large shapes to cover the lower ends of the crossed ribbons.
  Circle(cr, 20, 27, 10);
  FillOutline(cr, kGold, 1.8);
  Star(cr, 20, 27, 7, 3, 5, kOrange);
}

}  // namespace picgen
