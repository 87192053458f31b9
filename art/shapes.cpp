/*
 * Small cairo drawing helpers over a Canvas. Most of them bracket their work with cairo_save and
 * cairo_restore, so the source, line width, operator and fill rule they set do not leak into later
 * drawing. rounded_rect_path only adds a path, and the fills, frames and gradient fills build on
 * it. fill_gradient and stroke_gradient instead act on whatever path the caller has already built
 * on the raw context.
 */
#include "art/shapes.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace art {
namespace {

void set(cairo_t* cr, Colour colour) { cairo_set_source_rgba(cr, colour.r, colour.g, colour.b, colour.a); }

}  // namespace

void rounded_rect_path(cairo_t* cr, Rect r, double radius)
{
    // Clamps the radius to half the shorter side: a 10 by 4 rect asked for radius 5 gets 2, which
    // makes its ends semicircles.
    radius = std::min({radius, r.width / 2, r.height / 2});
    constexpr double pi = std::numbers::pi;
    cairo_new_sub_path(cr);
    // Corners are traced clockwise in screen terms from the top right; because the new sub-path
    // starts at the first arc, the lines between the arcs are added by cairo_arc itself.
    cairo_arc(cr, r.x + r.width - radius, r.y + radius, radius, -pi / 2, 0);
    cairo_arc(cr, r.x + r.width - radius, r.y + r.height - radius, radius, 0, pi / 2);
    cairo_arc(cr, r.x + radius, r.y + r.height - radius, radius, pi / 2, pi);
    cairo_arc(cr, r.x + radius, r.y + radius, radius, pi, 3 * pi / 2);
    cairo_close_path(cr);
}

// Radius 0 makes each arc a single point, giving square corners.
void fill(Canvas& c, Rect r, Colour colour) { fill_rounded(c, r, 0, colour); }

void fill_rounded(Canvas& c, Rect r, double radius, Colour colour)
{
    cairo_t* cr = c.cr();
    cairo_save(cr);
    rounded_rect_path(cr, r, radius);
    set(cr, colour);
    cairo_fill(cr);
    cairo_restore(cr);
}

void frame_rounded(Canvas& c, Rect r, double radius, double line_width, Colour colour)
{
    cairo_t* cr = c.cr();
    cairo_save(cr);
    rounded_rect_path(cr, r, radius);
    rounded_rect_path(cr, r.inset(line_width), std::max(0.0, radius - line_width));
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    set(cr, colour);
    cairo_fill(cr);
    cairo_restore(cr);
}

namespace {

// Takes ownership of the gradient and destroys it after use. There is no save or restore here, so
// the source stays set on the caller's context, and the fill or stroke consumes the current path.
void paint_gradient(cairo_t* cr, cairo_pattern_t* gradient, Colour from, Colour to, bool stroke)
{
    cairo_pattern_add_color_stop_rgba(gradient, 0, from.r, from.g, from.b, from.a);
    cairo_pattern_add_color_stop_rgba(gradient, 1, to.r, to.g, to.b, to.a);
    cairo_set_source(cr, gradient);
    stroke ? cairo_stroke(cr) : cairo_fill(cr);
    cairo_pattern_destroy(gradient);
}

}  // namespace

void fill_gradient(cairo_t* cr, cairo_pattern_t* gradient, Colour from, Colour to)
{
    paint_gradient(cr, gradient, from, to, false);
}

void stroke_gradient(cairo_t* cr, cairo_pattern_t* gradient, Colour from, Colour to)
{
    paint_gradient(cr, gradient, from, to, true);
}

void fill_rounded_gradient(Canvas& c, Rect r, double radius, Colour top, Colour bottom)
{
    cairo_t* cr = c.cr();
    cairo_save(cr);
    rounded_rect_path(cr, r, radius);
    // Only y varies along the gradient line, so colour changes from r's top edge to its bottom
    // edge and is constant across.
    cairo_pattern_t* gradient = cairo_pattern_create_linear(0, r.y, 0, r.y + r.height);
    cairo_pattern_add_color_stop_rgba(gradient, 0, top.r, top.g, top.b, top.a);
    cairo_pattern_add_color_stop_rgba(gradient, 1, bottom.r, bottom.g, bottom.b, bottom.a);
    cairo_set_source(cr, gradient);
    cairo_fill(cr);
    cairo_pattern_destroy(gradient);
    cairo_restore(cr);
}

void disc(Canvas& c, Point centre, double radius, Colour colour)
{
    cairo_t* cr = c.cr();
    cairo_save(cr);
    cairo_new_path(cr);  // an arc would join any current point
    cairo_arc(cr, centre.x, centre.y, radius, 0, 2 * std::numbers::pi);
    set(cr, colour);
    cairo_fill(cr);
    cairo_restore(cr);
}

void ring(Canvas& c, Point centre, double radius, double line_width, Colour colour)
{
    cairo_t* cr = c.cr();
    cairo_save(cr);
    cairo_new_path(cr);  // an arc would join any current point
    cairo_arc(cr, centre.x, centre.y, radius, 0, 2 * std::numbers::pi);
    cairo_set_line_width(cr, line_width);
    set(cr, colour);
    cairo_stroke(cr);
    cairo_restore(cr);
}

void line(Canvas& c, Point from, Point to, double width, Colour colour)
{
    cairo_t* cr = c.cr();
    cairo_save(cr);
    cairo_move_to(cr, from.x, from.y);
    cairo_line_to(cr, to.x, to.y);
    cairo_set_line_width(cr, width);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
    set(cr, colour);
    cairo_stroke(cr);
    cairo_restore(cr);
}

void clear(Canvas& c, Rect r)
{
    cairo_t* cr = c.cr();
    cairo_save(cr);
    // CLEAR ignores the source and leaves the rectangle fully transparent.
    cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
    cairo_rectangle(cr, r.x, r.y, r.width, r.height);
    cairo_fill(cr);
    cairo_restore(cr);
}

void arrow(Canvas& c, Point tail, Point tip, ArrowShape shape, Colour colour)
{
    double dx = tip.x - tail.x, dy = tip.y - tail.y;
    double length = std::hypot(dx, dy);
    // A zero-length arrow has no direction for atan2, so nothing is drawn.
    if (length == 0)
        return;
    cairo_t* cr = c.cr();
    cairo_save(cr);
    // Drawn along +x from the tail, then turned into place.
    cairo_translate(cr, tail.x, tail.y);
    cairo_rotate(cr, std::atan2(dy, dx));
    // Tail (0,0) to tip (10,0) with the default shape gives neck 5, shaft edges at y ±1 and barbs
    // at ±3; a head longer than the arrow sets neck to 0, so the head starts at the tail.
    double neck = std::max(0.0, length - shape.head_length);
    double s = shape.shaft_width / 2, h = shape.head_width / 2;
    cairo_move_to(cr, 0, -s);
    cairo_line_to(cr, neck, -s);
    cairo_line_to(cr, neck, -h);
    cairo_line_to(cr, length, 0);
    cairo_line_to(cr, neck, h);
    cairo_line_to(cr, neck, s);
    cairo_line_to(cr, 0, s);
    cairo_close_path(cr);
    set(cr, colour);
    cairo_fill(cr);
    cairo_restore(cr);
}

void cross(Canvas& c, Point centre, double arm_length, double thickness, Colour colour)
{
    double half = thickness / 2;
    // arm_length is measured from the centre, so each bar is 2 * arm_length long.
    fill(c, {centre.x - arm_length, centre.y - half, 2 * arm_length, thickness}, colour);
    fill(c, {centre.x - half, centre.y - arm_length, thickness, 2 * arm_length}, colour);
}

}  // namespace art
