// The report's pictures and its HTML page.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <map>

#include "sim/film/report.h"
#include "sim/film/svg_plot.h"

namespace sim {

namespace {

// Pictures in the page are at most this wide.
constexpr int PICTURE_WIDTH = 1024;

std::string base64(const std::string& bytes)
{
    static constexpr char DIGITS[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    out.reserve((bytes.size() + 2) / 3 * 4);
    for (std::size_t i = 0; i < bytes.size(); i += 3) {
        const std::size_t n = std::min<std::size_t>(3, bytes.size() - i);
        std::uint32_t group = 0;
        for (std::size_t k = 0; k < 3; ++k)
            group = group << 8 | (k < n ? std::uint8_t(bytes[i + k]) : 0);
        for (std::size_t k = 0; k < 4; ++k)
            out += k <= n ? DIGITS[group >> (18 - 6 * k) & 63] : '=';
    }
    return out;
}

std::string short_number(double value)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.6g", value);
    return text;
}

cairo_status_t append_bytes(void* closure, const unsigned char* data, unsigned int length)
{
    static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
    return CAIRO_STATUS_SUCCESS;
}

// The frame scaled down to PICTURE_WIDTH, as PNG bytes.
std::string png_bytes(const Picture& frame)
{
    const double scale = std::min(1.0, double(PICTURE_WIDTH) / frame.width());
    const Picture small(std::max(1, int(std::lround(frame.width() * scale))),
                        std::max(1, int(std::lround(frame.height() * scale))));
    cairo_t* cr = cairo_create(small.surface());
    cairo_scale(cr, scale, scale);
    cairo_set_source_surface(cr, frame.surface(), 0, 0);
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
    cairo_paint(cr);
    cairo_destroy(cr);
    std::string bytes;
    if (cairo_surface_write_to_png_stream(small.surface(), append_bytes, &bytes) != CAIRO_STATUS_SUCCESS)
        throw RenderError("cannot encode a report picture");
    return bytes;
}

const char* const STYLE = R"(
body { font-family: "DejaVu Sans", "Liberation Sans", sans-serif; margin: 24px auto; max-width: 1040px; color: #1c1e21; background: #f6f7f8; }
h1 { font-size: 26px; } h2 { font-size: 20px; margin-top: 32px; border-bottom: 1px solid #ccd; }
figure { margin: 12px 0; } figure img { width: 100%; border: 1px solid #889; }
figcaption { font-size: 14px; color: #334; }
table { border-collapse: collapse; font-size: 13px; } td, th { padding: 2px 10px; border-bottom: 1px solid #dde; text-align: left; }
.plot { width: 100%; margin: 6px 0; }
.note { color: #556; font-size: 13px; }
)";

}  // namespace

void Report::add_picture(int cycle, const Picture& frame, std::string caption)
{
    if (pictures_.size() >= MAX_PICTURES)
        return;
    if (caption.empty()) {
        for (const Moment& moment : moments_)
            if (moment.cycle == cycle && moment.kind != MomentKind::sound)
                caption += (caption.empty() ? "" : "; ") +
                           (moment.kind == MomentKind::callout ? "\u201c" + moment.what + "\u201d" : moment.what);
        if (caption.empty())
            caption = pictures_.empty() ? "start" : "panel";
    }
    pictures_.push_back({cycle, std::move(caption), base64(png_bytes(frame))});
}

void Report::write(const std::filesystem::path& file, int last_cycle, const std::vector<std::string>& notes) const
{
    auto seconds = [&](int cycle) { return std::max(cycle - first_cycle_, 0) / 18.0; };
    const double end = seconds(last_cycle + 1);
    std::string page = "<!DOCTYPE html>\n<html lang=\"en\"><head><meta charset=\"utf-8\">\n<title>" +
                       escape_html(title_) + "</title>\n<style>" + STYLE + "</style></head><body>\n";
    page += "<h1>" + escape_html(title_) + "</h1>\n<p>" + clock_time(end) + " of flight (" +
            std::to_string(last_cycle - first_cycle_ + 1) + " cycles of 1/18 s), " + std::to_string(callouts_) +
            " callouts, " + std::to_string(moments_.size() + moments_left_out_) + " sounds played and key events.</p>\n";
    for (const std::string& note : notes)
        page += "<p class=\"note\">" + escape_html(note) + "</p>\n";

    page += "<h2>The panel at key moments</h2>\n";
    for (const Snapshot& picture : pictures_)
        page += "<figure><img alt=\"" + escape_html(picture.caption) + "\" src=\"data:image/png;base64," +
                picture.png_base64 + "\"><figcaption>" + clock_time(seconds(picture.cycle)) + " \u2014 " +
                escape_html(picture.caption) + "</figcaption></figure>\n";

    page += "<h2>Main tokens against time</h2>\n<p class=\"note\">Dashed lines: the callouts named above the "
            "plots; ticks at the foot: key events (hover for names).</p>\n";
    std::vector<PlotMark> marks;
    for (const Moment& moment : moments_)
        if (moment.kind == MomentKind::callout || moment.kind == MomentKind::key)
            marks.push_back({seconds(moment.cycle), moment.what, moment.kind == MomentKind::callout});
    page += svg_timeline(marks, end);
    std::vector<double> times;
    for (const Sample& sample : samples_)
        times.push_back(seconds(sample.cycle));
    std::string constant;
    std::size_t column = 0;
    for (const Plot& plot : flight_plots()) {
        PlotData data{plot.title, plot.unit, times, {}, marks, end};
        bool varies = false;
        for (const PlottedToken& token : plot.lines) {
            PlotLine line{token.label, {}};
            for (const Sample& sample : samples_)
                line.values.push_back(sample.values[column]);
            if (!line.values.empty() && std::ranges::minmax(line.values).min != std::ranges::minmax(line.values).max)
                varies = true;
            else
                constant += std::string(constant.empty() ? "" : ", ") + token.label + " " +
                            (line.values.empty() ? "-" : short_number(line.values.front()));
            data.lines.push_back(std::move(line));
            ++column;
        }
        if (varies)
            page += svg_plot(data);
    }
    if (!constant.empty())
        page += "<p class=\"note\">Constant through the flight: " + escape_html(constant) + ".</p>\n";

    page += "<h2>Callouts, sounds played and key events</h2>\n<table><tr><th>time</th><th>gauge</th><th>what</th></tr>\n";
    for (const Moment& moment : moments_)
        page += "<tr><td>" + clock_time(seconds(moment.cycle)) + "</td><td>" + escape_html(moment.gauge) + "</td><td>" +
                (moment.kind == MomentKind::callout ? "<b>\u201c" + escape_html(moment.what) + "\u201d</b>"
                                                    : escape_html(moment.what)) +
                "</td></tr>\n";
    page += "</table>\n";
    if (moments_left_out_)
        page += "<p class=\"note\">" + std::to_string(moments_left_out_) + " more sounds and key events not listed.</p>\n";

    page += "<h2>Named variables</h2>\n<table><tr><th>gauge</th><th>name</th><th>value at the end</th></tr>\n";
    for (const NamedValue& named : named_now_)
        page += "<tr><td>" + escape_html(named.gauge) + "</td><td>" + escape_html(named.name) + "</td><td>" +
                std::to_string(named.value) + "</td></tr>\n";
    page += "</table>\n<h3>Changes</h3>\n<table><tr><th>time</th><th>gauge</th><th>change</th></tr>\n";
    for (const Moment& change : named_changes_)
        page += "<tr><td>" + clock_time(seconds(change.cycle)) + "</td><td>" + escape_html(change.gauge) +
                "</td><td>" + escape_html(change.what) + "</td></tr>\n";
    page += "</table>\n";
    if (named_changes_left_out_)
        page += "<p class=\"note\">" + std::to_string(named_changes_left_out_) + " more changes not listed.</p>\n";
    page += "</body></html>\n";

    std::ofstream out(file, std::ios::binary);
    out << page;
    if (!out)
        throw RenderError(file.string() + ": cannot write the report");
}

}  // namespace sim
