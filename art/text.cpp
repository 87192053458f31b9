/*
 * Draws single lines of text with cairo in one of five font choices. use applies a TextStyle's
 * family, weight, size and colour to the context. legend centres the ink box of the text on a
 * point, or on a rect's centre. right_aligned ends the text's advance at a baseline point. Both
 * save and restore the context and drop the current point that show_text leaves.
 */
#include "art/text.h"

#include <string>

namespace art {
namespace {

struct FontChoice {
    const char* family;
    cairo_font_weight_t weight;
};

FontChoice font_of(Face face)
{
    switch (face) {
    case Face::sans: return {"Liberation Sans", CAIRO_FONT_WEIGHT_NORMAL};
    case Face::sans_bold: return {"Liberation Sans", CAIRO_FONT_WEIGHT_BOLD};
    case Face::narrow: return {"Liberation Sans Narrow", CAIRO_FONT_WEIGHT_NORMAL};
    case Face::narrow_bold: return {"Liberation Sans Narrow", CAIRO_FONT_WEIGHT_BOLD};
    case Face::seven_segment: return {"DSEG7 Classic", CAIRO_FONT_WEIGHT_NORMAL};
    }
    // Reached only by a Face value outside the listed cases.
    return {"Liberation Sans", CAIRO_FONT_WEIGHT_NORMAL};
}

void use(cairo_t* cr, const TextStyle& style)
{
    FontChoice font = font_of(style.face);
    cairo_select_font_face(cr, font.family, CAIRO_FONT_SLANT_NORMAL, font.weight);
    cairo_set_font_size(cr, style.size);
    cairo_set_source_rgba(cr, style.colour.r, style.colour.g, style.colour.b, style.colour.a);
}

}  // namespace

void legend(Canvas& c, std::string_view text, Point centre, TextStyle style)
{
    cairo_t* cr = c.cr();
    std::string s(text);
    cairo_save(cr);
    use(cr, style);
    cairo_text_extents_t ink;
    cairo_text_extents(cr, s.c_str(), &ink);
    // Uses the ink box rather than the advance: with x_bearing 1 and width 10 at centre x 50, the
    // pen goes to 44 and the ink spans 45 to 55. y_bearing is negative above the baseline, so the
    // vertical term moves the baseline down.
    cairo_move_to(cr, centre.x - ink.x_bearing - ink.width / 2, centre.y - ink.y_bearing - ink.height / 2);
    cairo_show_text(cr, s.c_str());
    cairo_new_path(cr);  // show_text leaves a current point behind
    cairo_restore(cr);
}

void legend(Canvas& c, std::string_view text, Rect box, TextStyle style) { legend(c, text, box.centre(), style); }

void right_aligned(Canvas& c, std::string_view text, Point baseline_end, TextStyle style)
{
    cairo_t* cr = c.cr();
    std::string s(text);
    cairo_save(cr);
    use(cr, style);
    cairo_text_extents_t extents;
    cairo_text_extents(cr, s.c_str(), &extents);
    // x_advance includes the trailing side bearing, so the pen stops exactly at baseline_end and
    // readouts of differing widths share a right edge.
    cairo_move_to(cr, baseline_end.x - extents.x_advance, baseline_end.y);
    cairo_show_text(cr, s.c_str());
    cairo_new_path(cr);  // show_text leaves a current point behind
    cairo_restore(cr);
}

}  // namespace art
