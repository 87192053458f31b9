// Filled and stroked shapes. Strokes of odd width on whole-pixel
// coordinates blur across two pixels; put such lines on pixel centres.
#pragma once

#include "art/canvas.h"
#include "art/colour.h"
#include "art/geometry.h"

namespace art {

void rounded_rect_path(cairo_t* cr, Rect r, double radius);

void fill(Canvas& c, Rect r, Colour colour);
void fill_rounded(Canvas& c, Rect r, double radius, Colour colour);
// The line lies inside r: its outer edge is r's edge.
void frame_rounded(Canvas& c, Rect r, double radius, double line_width, Colour colour);
// Top-to-bottom gradient, for faces that catch the light from above.
void fill_rounded_gradient(Canvas& c, Rect r, double radius, Colour top, Colour bottom);

void disc(Canvas& c, Point centre, double radius, Colour colour);
void ring(Canvas& c, Point centre, double radius, double line_width, Colour colour);
void line(Canvas& c, Point from, Point to, double width, Colour colour);

// Fills (or strokes) the current path with a two-colour gradient and
// destroys the pattern.
void fill_gradient(cairo_t* cr, cairo_pattern_t* gradient, Colour from, Colour to);
void stroke_gradient(cairo_t* cr, cairo_pattern_t* gradient, Colour from, Colour to);

// Makes pixels transparent again (a hole in what was painted).
void clear(Canvas& c, Rect r);

struct ArrowShape {
    double shaft_width = 2;
    double head_width = 6;
    double head_length = 5;
};
// A filled arrow from tail to tip.
void arrow(Canvas& c, Point tail, Point tip, ArrowShape shape, Colour colour);

// An upright plus sign: two bars of the given thickness through the centre.
void cross(Canvas& c, Point centre, double arm_length, double thickness, Colour colour);

}  // namespace art
