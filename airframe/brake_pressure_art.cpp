// Brake pressure: a round dial with the legends BRAKES and PSI ×1000, a
// scale 0 to 4 on each side for the needle turning on that side, and the
// needle both of them use.
//
// Every tick and number stands where the host turns the needle for that
// value: the direction from the pivot to the table's points, taken in value
// order, neighbours the short way round, linear between them. The left
// scale counts 1000 per mark, the right one 4096.
#include <algorithm>
#include <cmath>
#include <numbers>
#include <span>
#include <string>
#include <vector>

#include "airframe/brake_pressure_layout.h"
#include "art/artwork.h"
#include "art/panel.h"
#include "art/shapes.h"
#include "art/text.h"

namespace {

using namespace art;

constexpr double degree = std::numbers::pi / 180;

class NeedleScale {
public:
    NeedleScale(PIXPOINT pivot, std::span<const NONLINEARITY> table, double per_mark)
        : pivot_(point(pivot)), per_mark_(per_mark)
    {
        for (const NONLINEARITY& row : table)
            rows_.push_back({row.value, std::atan2(row.pt.y - pivot_.y, row.pt.x - pivot_.x) / degree});
        std::ranges::sort(rows_, {}, &Row::value);
        for (std::size_t i = 1; i < rows_.size(); ++i) {
            while (rows_[i].angle - rows_[i - 1].angle > 180)
                rows_[i].angle -= 360;
            while (rows_[i].angle - rows_[i - 1].angle <= -180)
                rows_[i].angle += 360;
        }
    }

    // The point `radius` out from the pivot where the needle shows `marks`.
    Point at(double marks, double radius) const
    {
        const double a = angle(marks * per_mark_) * degree;
        return {pivot_.x + radius * std::cos(a), pivot_.y + radius * std::sin(a)};
    }

private:
    struct Row {
        double value, angle;  // angle: degrees clockwise on screen from pointing right
    };

    double angle(double value) const
    {
        std::size_t i = 1;
        while (i + 1 < rows_.size() && value > rows_[i].value)
            ++i;
        const double t = std::clamp((value - rows_[i - 1].value) / (rows_[i].value - rows_[i - 1].value), 0.0, 1.0);
        return rows_[i - 1].angle + t * (rows_[i].angle - rows_[i - 1].angle);
    }

    Point pivot_;
    double per_mark_;
    std::vector<Row> rows_;
};

const NeedleScale left_scale{left_needle_centre, left_needle_table, 1000};
const NeedleScale right_scale{right_needle_centre, right_needle_table, 4096};

constexpr Point centre{151, 151};
constexpr double tick_outer = 106;
constexpr double needle_reach = 100;  // pivot to tip

void scale(Canvas& c, const NeedleScale& s)
{
    for (int quarter = 0; quarter <= 16; ++quarter) {
        const double marks = quarter / 4.0;
        const double length = quarter % 4 == 0 ? 13 : quarter % 2 == 0 ? 9 : 5;
        const double width = quarter % 4 == 0 ? 2.6 : 1.6;
        line(c, s.at(marks, tick_outer - length), s.at(marks, tick_outer), width, colours::marking_white);
    }
    for (int mark = 0; mark <= 4; ++mark)
        legend(c, std::to_string(mark), s.at(mark, 80), {.face = Face::sans_bold, .size = 17});
}

void draw_face(Canvas& c)
{
    bezel(c, centre, 139, 10);
    scale(c, left_scale);
    scale(c, right_scale);
    legend(c, "BRAKES", Point{centre.x, 72}, {.face = Face::sans_bold, .size = 15});
    legend(c, "PSI \u00D71000", Point{centre.x, 234}, {.face = Face::sans_bold, .size = 12});
    const TextStyle side{.face = Face::sans_bold, .size = 11, .colour = shade(colours::marking_white, 0.75)};
    legend(c, "L", Point{double(left_needle_centre.x), 120}, side);
    legend(c, "R", Point{double(right_needle_centre.x), 120}, side);
    cairo_new_path(c.cr());
}

// Points right from its pivot: a white blade tapering to its tip among the
// ticks, a short tail and a dark hub.
void draw_needle(Canvas& c)
{
    const Point hub = point(brake_needle_pivot);
    cairo_t* cr = c.cr();
    cairo_save(cr);
    cairo_move_to(cr, hub.x - 6, hub.y - 3);
    cairo_line_to(cr, hub.x + 12, hub.y - 2.8);
    cairo_line_to(cr, hub.x + needle_reach - 8, hub.y - 1.2);
    cairo_line_to(cr, hub.x + needle_reach, hub.y);
    cairo_line_to(cr, hub.x + needle_reach - 8, hub.y + 1.2);
    cairo_line_to(cr, hub.x + 12, hub.y + 2.8);
    cairo_line_to(cr, hub.x - 6, hub.y + 3);
    cairo_close_path(cr);
    const Colour white = colours::marking_white;
    cairo_set_source_rgb(cr, white.r, white.g, white.b);
    cairo_fill(cr);
    cairo_restore(cr);
    disc(c, hub, 7, rgb(70, 73, 78));
    disc(c, hub, 4.5, rgb(28, 29, 31));
    disc(c, {hub.x - 1.2, hub.y - 1.2}, 1.3, rgb(120, 124, 128));
}

}  // namespace

const std::vector<art::BitmapArt> module_artwork = {
    art::bitmap_art(brake_pressure_face, draw_face),
    art::bitmap_art(brake_pressure_needle, draw_needle),
};
