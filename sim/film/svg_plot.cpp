/*
 * Builds SVG text for the report: a line plot with grid, marks and legend, a small step plot, and
 * a timeline of callout labels. All three map seconds onto x by clamping to [0, end], with end at
 * least 1 s. svg_plot and svg_timeline share the width and margins, so their time axes line up.
 * User text passes through escape_html. Numbers are printed by number (up to six significant
 * digits) and coordinates by coordinate (one decimal).
 */
#include "sim/film/svg_plot.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace sim {

namespace {

constexpr double WIDTH = 960, HEIGHT = 210;
constexpr double LEFT = 64, RIGHT = 170, TOP = 26, BOTTOM = 26;
// Picked by line index, wrapping around: a seventh line reuses the first colour.
constexpr const char* COLOURS[] = {"#1f77b4", "#d62728", "#2ca02c", "#9467bd", "#8c564b", "#e377c2"};

std::string number(double value)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.6g", value);
    return text;
}

std::string coordinate(double value)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", value);
    return text;
}

// A round step giving about `count` intervals over span.
double tick_step(double span, int count)
{
    // Worked examples. For span 37 and count 4, raw is 9.25, power is 1, and 1, 2 and 5 are all
    // below raw, so the step is 10. For span 100 and count 4, raw is 25, power is 10, and 50 is
    // the first multiple reaching 25.
    const double raw = span / count;
    const double power = std::pow(10.0, std::floor(std::log10(raw)));
    for (double factor : {1.0, 2.0, 5.0})
        if (raw <= factor * power)
            return factor * power;
    return 10 * power;
}

}  // namespace

std::string escape_html(const std::string& text)
{
    std::string out;
    for (char c : text) {
        switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '"': out += "&quot;"; break;
        case '\'': out += "&#39;"; break;
        default: out += c;
        }
    }
    return out;
}

std::string clock_time(double seconds)
{
    // Rounds to whole seconds, so 59.6 s prints "1:00". Negative times print "0:00".
    const long whole = std::lround(std::max(seconds, 0.0));
    char text[32];
    std::snprintf(text, sizeof text, "%ld:%02ld", whole / 60, whole % 60);
    return text;
}

std::string svg_plot(const PlotData& plot)
{
    // Only finite values set the range. NaN and infinities are left out here and in the polylines.
    double low = INFINITY, high = -INFINITY;
    for (const PlotLine& line : plot.lines)
        for (double v : line.values)
            if (std::isfinite(v)) {
                low = std::min(low, v);
                high = std::max(high, v);
            }
    // With no finite value at all, the axis runs from 0 to 1.
    if (!std::isfinite(low)) {
        low = 0;
        high = 1;
    }
    // A flat line is widened by 1 each way, so y_of never divides by a zero range.
    if (high - low < 1e-9) {
        low -= 1;
        high += 1;
    }
    // The axis is stretched out to whole steps. For values from 3.2 to 40.5 the step is 10, so the
    // axis runs from 0 to 50.
    const double y_step = tick_step(high - low, 4);
    low = std::floor(low / y_step) * y_step;
    high = std::ceil(high / y_step) * y_step;
    const double end = std::max(plot.end_seconds, 1.0);
    const double inner_w = WIDTH - LEFT - RIGHT, inner_h = HEIGHT - TOP - BOTTOM;
    auto x_of = [&](double s) { return LEFT + inner_w * std::clamp(s / end, 0.0, 1.0); };
    // SVG y grows downward, so `high` maps to TOP and `low` to the bottom of the plot box.
    auto y_of = [&](double v) { return TOP + inner_h * (1 - (v - low) / (high - low)); };

    std::string svg = "<svg class=\"plot\" viewBox=\"0 0 " + number(WIDTH) + " " + number(HEIGHT) +
                      "\" xmlns=\"http://www.w3.org/2000/svg\" role=\"img\" font-family=\"sans-serif\">\n";
    svg += "<title>" + escape_html(plot.title) + "</title>\n";
    svg += "<text x=\"" + number(LEFT) + "\" y=\"16\" font-size=\"14\" font-weight=\"bold\">" + escape_html(plot.title) + " (" +
           escape_html(plot.unit) + ")</text>\n";
    svg += "<rect x=\"" + number(LEFT) + "\" y=\"" + number(TOP) + "\" width=\"" + number(inner_w) + "\" height=\"" +
           number(inner_h) + "\" fill=\"#fff\" stroke=\"#99a\"/>\n";
    // The half-step slack keeps the top tick despite sums drifting in floating point. A label
    // within a millionth of a step of zero prints as 0 instead of a leftover such as 1e-17.
    for (double v = low; v <= high + y_step / 2; v += y_step) {
        const std::string y = coordinate(y_of(v));
        svg += "<line x1=\"" + number(LEFT) + "\" x2=\"" + number(LEFT + inner_w) + "\" y1=\"" + y + "\" y2=\"" + y +
               "\" stroke=\"#e4e6ea\"/><text x=\"" + number(LEFT - 6) + "\" y=\"" + y +
               "\" font-size=\"11\" text-anchor=\"end\" dominant-baseline=\"middle\">" + number(std::abs(v) < y_step / 1e6 ? 0 : v) + "</text>\n";
    }
    // Steps of a minute or more are rounded up to whole minutes, so labels read m:00. For end 1800
    // s, tick_step gives 500, and 500 / 60 rounds up to 9, giving 540 s.
    const double x_step = tick_step(end, 8) < 60 ? tick_step(end, 8) : std::ceil(tick_step(end, 8) / 60) * 60;
    for (double s = 0; s <= end + 1e-9; s += x_step) {
        const std::string x = coordinate(x_of(s));
        svg += "<line x1=\"" + x + "\" x2=\"" + x + "\" y1=\"" + number(TOP) + "\" y2=\"" + number(TOP + inner_h) +
               "\" stroke=\"#e4e6ea\"/><text x=\"" + x + "\" y=\"" + number(HEIGHT - 8) + "\" font-size=\"11\" text-anchor=\"middle\">" +
               clock_time(s) + "</text>\n";
    }
    for (const PlotMark& mark : plot.marks) {
        const std::string x = coordinate(x_of(mark.seconds));
        const std::string title = "<title>" + clock_time(mark.seconds) + " " + escape_html(mark.label) + "</title>";
        // A strong mark is a dashed full-height line. Other marks are an 8-unit tick at the foot.
        // Both carry a title that shows as a tooltip.
        if (mark.strong)
            svg += "<g>" + title + "<line x1=\"" + x + "\" x2=\"" + x + "\" y1=\"" + number(TOP) + "\" y2=\"" +
                   number(TOP + inner_h) + "\" stroke=\"#e67e00\" stroke-dasharray=\"4 3\"/></g>\n";
        else
            svg += "<g>" + title + "<line x1=\"" + x + "\" x2=\"" + x + "\" y1=\"" + number(TOP + inner_h - 8) +
                   "\" y2=\"" + number(TOP + inner_h) + "\" stroke=\"#555\" stroke-width=\"1.5\"/></g>\n";
    }
    for (std::size_t l = 0; l < plot.lines.size(); ++l) {
        const PlotLine& line = plot.lines[l];
        const char* colour = COLOURS[l % std::size(COLOURS)];
        svg += "<polyline fill=\"none\" stroke=\"" + std::string(colour) + "\" stroke-width=\"1.5\" points=\"";
        // Values pair with plot.seconds by index, up to the shorter of the two. Skipped non-finite
        // values leave no point, so the polyline joins their neighbours straight across.
        for (std::size_t i = 0; i < line.values.size() && i < plot.seconds.size(); ++i)
            if (std::isfinite(line.values[i]))
                svg += coordinate(x_of(plot.seconds[i])) + "," + coordinate(y_of(line.values[i])) + " ";
        // Legend entries sit in the right margin, 16 units apart, in the line's colour.
        svg += "\"/>\n<text x=\"" + number(WIDTH - RIGHT + 10) + "\" y=\"" + number(TOP + 12 + 16 * double(l)) +
               "\" fill=\"" + colour + "\" font-size=\"12\">" + escape_html(line.label) + "</text>\n";
    }
    svg += "</svg>\n";
    return svg;
}

std::string svg_steps(double start, const std::vector<StepStretch>& stretches, double end_seconds)
{
    constexpr double W = 300, H = 28, PAD = 3;
    // The range includes `start`, so the starting level is inside the drawing.
    double low = start, high = start;
    for (const StepStretch& stretch : stretches) {
        low = std::min(low, stretch.low);
        high = std::max(high, stretch.high);
    }
    const double end = std::max(end_seconds, 1.0);
    auto x_of = [&](double s) { return coordinate(W * std::clamp(s / end, 0.0, 1.0)); };
    // A value that never changes lies along the middle.
    auto y_of = [&](double v) {
        return coordinate(high > low ? PAD + (H - 2 * PAD) * (1 - (v - low) / (high - low)) : H / 2);
    };
    // For start 0, one stretch {10, 0, 5, 3} and end 20, the path is "M0,y(0) H150.0 V y(0) V y(5)
    // V y(3) H300.0". Each stretch is a run at the old level, then a vertical sweep over its
    // range, settling at `last`.
    std::string path = "M0," + y_of(start);
    for (const StepStretch& stretch : stretches) {
        path += " H" + x_of(stretch.seconds);
        if (stretch.low != stretch.high)
            path += " V" + y_of(stretch.low) + " V" + y_of(stretch.high);
        path += " V" + y_of(stretch.last);
    }
    path += " H" + coordinate(W);
    return "<svg class=\"steps\" viewBox=\"0 0 " + number(W) + " " + number(H) +
           "\" xmlns=\"http://www.w3.org/2000/svg\" role=\"img\"><title>" + number(low) + " to " + number(high) +
           "</title><path d=\"" + path + "\" fill=\"none\" stroke=\"#1f77b4\" stroke-width=\"1.2\"/></svg>";
}

std::string svg_timeline(const std::vector<PlotMark>& marks, double end_seconds)
{
    // CHAR_WIDTH estimates how wide a character of the 11-unit text is, to judge where a label
    // ends.
    constexpr double ROW = 15, CHAR_WIDTH = 6.2;
    const double end = std::max(end_seconds, 1.0);
    const double inner_w = WIDTH - LEFT - RIGHT;
    auto x_of = [&](double s) { return LEFT + inner_w * std::clamp(s / end, 0.0, 1.0); };

    // Each label goes to the first row where it clears the one before it.
    std::vector<double> row_ends;
    std::string labels;
    for (const PlotMark& mark : marks) {
        if (!mark.strong)
            continue;
        const double x = x_of(mark.seconds);
        const std::string text = clock_time(mark.seconds) + " " + mark.label;
        std::size_t row = 0;
        // Marks are placed in the order given. Each takes the first row whose last label ends at
        // or before x. With 10-character labels at x 100 and 120, the first row ends at 100 + 62 +
        // 8 = 170, so the second label goes to row 1.
        while (row < row_ends.size() && row_ends[row] > x)
            ++row;
        if (row == row_ends.size())
            row_ends.push_back(0);
        row_ends[row] = x + CHAR_WIDTH * double(text.size()) + 8;
        const std::string y = number(22 + ROW * double(row));
        labels += "<circle cx=\"" + coordinate(x) + "\" cy=\"" + number(18 + ROW * double(row)) +
                  "\" r=\"2.5\" fill=\"#e67e00\"/><text x=\"" + coordinate(x + 4) + "\" y=\"" + y +
                  "\" fill=\"#b35f00\" font-size=\"11\">" + escape_html(text) + "</text>\n";
    }
    // Each row used adds ROW to the height.
    const double height = 30 + ROW * double(row_ends.size());
    return "<svg class=\"plot\" viewBox=\"0 0 " + number(WIDTH) + " " + number(height) +
           "\" xmlns=\"http://www.w3.org/2000/svg\" role=\"img\" font-family=\"sans-serif\">\n<title>Callouts</title>\n"
           "<text x=\"4\" y=\"22\" font-size=\"14\" font-weight=\"bold\">Callouts</text>\n" +
           labels + "</svg>\n";
}

}  // namespace sim
