// Dial scales standing on a needle's table: a value's angle is the one the
// host turns the needle to, the direction from the needle's centre to the
// table's points taken in value order, linear between them, each step the
// short way round.
#pragma once

#include <algorithm>
#include <cmath>
#include <numbers>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "art/canvas.h"
#include "art/colour.h"
#include "art/shapes.h"
#include "art/text.h"
#include "host/records.h"

namespace air_data_art {

class TableDial {
public:
    TableDial(PIXPOINT centre, std::span<const NONLINEARITY> table) : centre_{double(centre.x), double(centre.y)}
    {
        for (const NONLINEARITY& row : table)
            rows_.push_back({row.value, std::atan2(row.pt.y - centre_.y, row.pt.x - centre_.x) * 180 /
                                            std::numbers::pi});
        std::ranges::stable_sort(rows_, {}, &Row::value);
        for (std::size_t i = 1; i < rows_.size(); ++i) {
            while (rows_[i].angle - rows_[i - 1].angle > 180)
                rows_[i].angle -= 360;
            while (rows_[i].angle - rows_[i - 1].angle <= -180)
                rows_[i].angle += 360;
        }
    }

    art::Point centre() const { return centre_; }

    // Degrees clockwise from pointing right, as the needle turns on screen.
    double angle_of(double value) const
    {
        if (value <= rows_.front().value)
            return rows_.front().angle;
        std::size_t i = 1;
        while (i + 1 < rows_.size() && value > rows_[i].value)
            ++i;
        const Row& from = rows_[i - 1];
        const Row& to = rows_[i];
        const double t = std::min(1.0, (value - from.value) / (to.value - from.value));
        return from.angle + t * (to.angle - from.angle);
    }

    art::Point at(double value, double radius) const
    {
        const double a = angle_of(value) * std::numbers::pi / 180;
        return {centre_.x + radius * std::cos(a), centre_.y + radius * std::sin(a)};
    }

private:
    struct Row {
        double value, angle;
    };
    art::Point centre_;
    std::vector<Row> rows_;
};

struct TickStyle {
    double outer_radius = 100;
    double length = 8;
    double width = 1.5;
    art::Colour colour = art::colours::marking_white;
};

inline void ticks(art::Canvas& c, const TableDial& dial, const std::vector<double>& values, TickStyle style)
{
    for (double value : values)
        art::line(c, dial.at(value, style.outer_radius - style.length), dial.at(value, style.outer_radius),
                  style.width, style.colour);
}

// Values from `from` to `to` in steps, both ends included.
inline std::vector<double> every(double step, double from, double to)
{
    std::vector<double> values;
    const int count = int(std::floor((to - from) / step + 1e-9));
    for (int i = 0; i <= count; ++i)
        values.push_back(from + i * step);
    return values;
}

inline void numbers(art::Canvas& c, const TableDial& dial, const std::vector<std::pair<double, std::string>>& labels,
                    double radius, art::TextStyle style)
{
    for (const auto& [value, text] : labels)
        art::legend(c, text, dial.at(value, radius), style);
}

inline void polygon(art::Canvas& c, const std::vector<art::Point>& corners, art::Colour colour)
{
    cairo_t* cr = c.cr();
    cairo_save(cr);
    for (const art::Point& p : corners)
        cairo_line_to(cr, p.x, p.y);
    cairo_close_path(cr);
    cairo_set_source_rgba(cr, colour.r, colour.g, colour.b, colour.a);
    cairo_fill(cr);
    cairo_restore(cr);
}

// A needle's body, pointing right: (distance along the needle, half width)
// pairs from its tail to its tip, mirrored about the axis, white with a
// dark edge so it stands out over white marks.
inline void needle_body(art::Canvas& c, double axis, const std::vector<art::Point>& half_widths)
{
    cairo_t* cr = c.cr();
    cairo_save(cr);
    for (const art::Point& p : half_widths)
        cairo_line_to(cr, p.x, axis - p.y);
    for (auto p = half_widths.rbegin(); p != half_widths.rend(); ++p)
        cairo_line_to(cr, p->x, axis + p->y);
    cairo_close_path(cr);
    cairo_set_source_rgb(cr, 246 / 255.0, 246 / 255.0, 242 / 255.0);
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, 0.8);
    cairo_set_source_rgb(cr, 58 / 255.0, 60 / 255.0, 64 / 255.0);
    cairo_stroke(cr);
    cairo_restore(cr);
}

// A reference marker's triangle at the far end of its bitmap, pointing in
// at the scale along the axis, with a darker edge.
inline void rim_triangle(art::Canvas& c, double tip_x, double base_x, double axis, double half_base, art::Colour colour)
{
    polygon(c, {{tip_x, axis}, {base_x + 1, axis - half_base - 1}, {base_x + 1, axis + half_base + 1}},
            art::shade(colour, 0.55));
    polygon(c, {{tip_x + 2, axis}, {base_x, axis - half_base}, {base_x, axis + half_base}}, colour);
}

// A small triangle pointing up: the colour mark on a setting knob.
inline void knob_mark(art::Canvas& c, art::Point centre, double size, art::Colour colour)
{
    polygon(c, {{centre.x, centre.y - size}, {centre.x - 0.9 * size, centre.y + 0.7 * size},
                {centre.x + 0.9 * size, centre.y + 0.7 * size}},
            colour);
}

// The middle of the box around both halves of a knob: where it is drawn.
inline art::Point middle_of(PIXBOX half, PIXBOX other_half)
{
    const double left = std::min(half.x, other_half.x);
    const double right = std::max(half.x + half.size_x, other_half.x + other_half.size_x);
    const double top = std::min(half.y, other_half.y);
    const double bottom = std::max(half.y + half.size_y, other_half.y + other_half.size_y);
    return {(left + right) / 2, (top + bottom) / 2};
}

// The square instrument case with rounded corners and slotted screws.
inline void instrument_case(art::Canvas& c, const std::vector<art::Point>& screws)
{
    const art::Colour grey = art::shade(art::colours::panel_grey, 0.75);
    art::fill_rounded(c, c.bounds(), 14, grey);
    art::frame_rounded(c, c.bounds(), 14, 1.5, art::shade(grey, 1.3));
    for (const art::Point& screw : screws) {
        art::disc(c, screw, 6, art::shade(grey, 0.6));
        art::disc(c, screw, 5, art::shade(grey, 1.2));
        art::line(c, {screw.x - 3.5, screw.y + 3.5}, {screw.x + 3.5, screw.y - 3.5}, 1.4, art::shade(grey, 0.5));
    }
}

}  // namespace air_data_art
