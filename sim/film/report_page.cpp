// The report's pictures and its HTML page.
#include "sim/film/report_page.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>

#include "sim/base/cycle.h"
#include "sim/film/svg_plot.h"

namespace sim {

namespace {

// Pictures in the page are at most this wide; the strip shows them small
// and a click shows one at this size, or as large as the window allows.
constexpr int PICTURE_WIDTH = 2048;

// Encodes three bytes at a time into four digits. A final group of one or two bytes is padded with
// zero bits and closed with '='. For example, the two bytes "Ma" make the group 0x4D6100, which
// gives the digits T, W, E and then '=' because n is 2, so the result is "TWE=".
std::string base64(const std::string& bytes)
{
    static constexpr char DIGITS[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    // The output is always ceil(size / 3) * 4 characters; for example, 5 bytes become 8.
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

// With "%.6g" the text has at most six significant digits and no trailing zeros, so 3.0 gives "3"
// and 0.1234567 gives "0.123457"; any double fits in 32 characters this way.
std::string short_number(double value)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.6g", value);
    return text;
}

// This is the write callback for cairo's PNG stream. The closure is the std::string handed over in
// png_bytes, each chunk is appended to it, and the callback never reports a failure.
cairo_status_t append_bytes(void* closure, const unsigned char* data, unsigned int length)
{
    static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
    return CAIRO_STATUS_SUCCESS;
}

// The frame scaled down to PICTURE_WIDTH, as PNG bytes.
std::string png_bytes(const Picture& frame)
{
    // The scale never goes above 1, so a frame narrower than PICTURE_WIDTH keeps its size, while a
    // frame 4096 wide is drawn at 0.5.
    const double scale = std::min(1.0, double(PICTURE_WIDTH) / frame.width());
    // Each side is rounded and kept at least one pixel, so a 4096×3 frame becomes 2048×2.
    const Picture small(std::max(1, int(std::lround(frame.width() * scale))),
                        std::max(1, int(std::lround(frame.height() * scale))));
    cairo_t* cr = cairo_create(small.surface());
    cairo_scale(cr, scale, scale);
    cairo_set_source_surface(cr, frame.surface(), 0, 0);
    // The GOOD filter averages source pixels while scaling down, instead of picking one per target
    // pixel.
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
    cairo_paint(cr);
    cairo_destroy(cr);
    std::string bytes;
    // An encoding failure throws, so a page never holds a broken picture.
    if (cairo_surface_write_to_png_stream(small.surface(), append_bytes, &bytes) != CAIRO_STATUS_SUCCESS)
        throw RenderError("cannot encode a report picture");
    return bytes;
}

// Zooming needs only CSS. Each shot is a label holding a hidden checkbox followed by its image.
// While the box is checked, the image is fixed in the middle of the window, capped at the window's
// size, and a huge shadow dims the page behind it.
const char* const STYLE = R"(
body { font-family: "DejaVu Sans", "Liberation Sans", sans-serif; margin: 24px auto; max-width: 1040px; color: #1c1e21; background: #f6f7f8; }
h1 { font-size: 26px; margin-bottom: 4px; } h2 { font-size: 20px; margin-top: 28px; border-bottom: 1px solid #ccd; }
h3 { font-size: 15px; margin: 14px 0 4px; }
table { border-collapse: collapse; font-size: 13px; } td, th { padding: 2px 10px; border-bottom: 1px solid #dde; text-align: left; }
td.n { text-align: right; }
.plot { width: 100%; margin: 4px 0; } .steps { width: 300px; height: 28px; display: block; }
.note { color: #556; font-size: 13px; } .bad { color: #b00020; }
.counts { font-size: 13px; line-height: 1.7; margin: 4px 0; }
.counts span { display: inline-block; background: #e8eaee; border-radius: 3px; padding: 0 6px; margin-right: 4px; }
.strip { display: flex; gap: 8px; overflow-x: auto; padding-bottom: 6px; }
.shot { flex: none; width: 200px; font-size: 12px; color: #334; cursor: zoom-in; }
.shot img { width: 100%; border: 1px solid #889; display: block; }
.shot input { display: none; }
.shot input:checked + img { position: fixed; inset: 0; margin: auto; width: auto; max-width: 98vw; max-height: 96vh;
  z-index: 10; border: 0; box-shadow: 0 0 0 100vmax rgba(20, 22, 26, 0.85); cursor: zoom-out; }
details { margin: 8px 0; } summary { cursor: pointer; font-size: 14px; color: #234; }
details input[type=search] { margin: 6px 0; width: 320px; }
)";

// Each search box hides the rows of its table that do not hold its text.
const char* const SCRIPT = R"(
for (const box of document.querySelectorAll('input[data-filter]')) {
  const rows = document.getElementById(box.dataset.filter).tBodies[0].rows;
  box.addEventListener('input', () => {
    const text = box.value.trim().toLowerCase();
    for (const row of rows) row.hidden = text !== '' && !row.textContent.toLowerCase().includes(text);
  });
}
)";

}  // namespace

// Once MAX_PICTURES are stored, later pictures are dropped without notice. With no caption given,
// one is built from the moments of the same cycle that are not sounds, joined by "; " in the order
// of moments_, with callouts in curly quotes; for example: gear down; “minimums”. With no such
// moments, the first picture is "start" and later ones are "panel".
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
    // Stored as base64 PNG, ready to go straight into a data: URL on the page.
    pictures_.push_back({cycle, std::move(caption), base64(png_bytes(frame))});
}

// The whole page is built in memory first. It is then written in binary mode so that its line ends
// are written unchanged, and a stream failure throws with the file's name.
void Report::write(const std::filesystem::path& file, int last_cycle, const std::vector<std::string>& notes) const
{
    const std::string page = ReportPage(*this, last_cycle).page(notes);
    std::ofstream out(file, std::ios::binary);
    out << page;
    if (!out)
        throw RenderError(file.string() + ": cannot write the report");
}

// Counts from the report's first cycle, and earlier cycles clamp to 0. At 18 cycles a second, a
// cycle 45 after the first is 2.5 s.
double ReportPage::seconds(int cycle) const
{
    return std::max(cycle - report_.first_cycle_, 0) / double(CYCLES_PER_SECOND);
}

std::string ReportPage::span(int first_cycle, int last_cycle) const
{
    const std::string first = clock_time(seconds(first_cycle)), last = clock_time(seconds(last_cycle));
    // When both ends show the same clock text, a single time is shown instead of a range like
    // "4:10–4:10".
    return first == last ? first : first + "\u2013" + last;
}

// The sections follow a fixed order. The style sits in the head, and the notes are escaped.
std::string ReportPage::page(const std::vector<std::string>& notes) const
{
    std::string page = "<!DOCTYPE html>\n<html lang=\"en\"><head><meta charset=\"utf-8\">\n<title>" +
                       escape_html(report_.title_) + "</title>\n<style>" + STYLE + "</style></head><body>\n";
    page += "<h1>" + escape_html(report_.title_) + "</h1>\n";
    page += summary();
    for (const std::string& note : notes)
        page += "<p class=\"note\">" + escape_html(note) + "</p>\n";
    page += pictures();
    page += plots();
    page += runs();
    page += named();
    // The script comes last so that every search box and table it looks up already exists when it
    // runs.
    page += "<script>" + std::string(SCRIPT) + "</script>\n</body></html>\n";
    return page;
}

std::string ReportPage::pictures() const
{
    std::string html = "<h2>The panel at key moments</h2>\n<p class=\"note\">Click a picture to see it at full "
                       "size, and again to close it.</p>\n<div class=\"strip\">\n";
    for (const Report::Snapshot& picture : report_.pictures_) {
        const std::string caption = clock_time(seconds(picture.cycle)) + " \u2014 " + picture.caption;
        // The checkbox must come directly before the img, because the zoom rule selects
        // "input:checked + img". The caption is escaped both in alt and in the text, and base64
        // digits need no escaping in an attribute.
        html += "<label class=\"shot\"><input type=\"checkbox\"><img alt=\"" + escape_html(caption) +
                "\" src=\"data:image/png;base64," + picture.png_base64 + "\">" + escape_html(caption) + "</label>\n";
    }
    return html + "</div>\n";
}

// Callouts and key events become marks shared by the timeline and every plot, with the flag true
// for callouts. The values of each sample form one flat row whose columns follow the lines of
// flight_plots() in order.
std::string ReportPage::plots() const
{
    std::string html = "<h2>Main tokens against time</h2>\n<p class=\"note\">Dashed lines: the callouts named above "
                       "the plots; ticks at the foot: key events (hover for names).</p>\n";
    std::vector<PlotMark> marks;
    for (const Report::Moment& moment : report_.moments_)
        if (moment.kind == Report::MomentKind::callout || moment.kind == Report::MomentKind::key)
            marks.push_back({seconds(moment.cycle), moment.what, moment.kind == Report::MomentKind::callout});
    html += svg_timeline(marks, end_seconds());
    std::vector<double> times;
    for (const Report::Sample& sample : report_.samples_)
        times.push_back(seconds(sample.cycle));
    std::string constant;
    std::size_t column = 0;
    // A plot is drawn only if at least one of its lines varies. Every flat line, even one inside a
    // drawn plot, is also named in the note with its first value, or "-" with no samples.
    for (const Plot& plot : flight_plots()) {
        PlotData data{plot.title, plot.unit, times, {}, marks, end_seconds()};
        bool varies = false;
        for (const PlottedToken& token : plot.lines) {
            PlotLine line{token.label, {}};
            for (const Report::Sample& sample : report_.samples_)
                line.values.push_back(sample.values[column]);
            // A line varies only when its min and max differ, so a line with no values counts as
            // constant.
            if (!line.values.empty() && std::ranges::minmax(line.values).min != std::ranges::minmax(line.values).max)
                varies = true;
            else
                constant += std::string(constant.empty() ? "" : ", ") + token.label + " " +
                            (line.values.empty() ? "-" : short_number(line.values.front()));
            data.lines.push_back(std::move(line));
            // The column moves on for every line, including those of plots not drawn; otherwise
            // later plots would read the columns of earlier ones.
            ++column;
        }
        if (varies)
            html += svg_plot(data);
    }
    if (!constant.empty())
        html += "<p class=\"note\">Constant through the flight: " + escape_html(constant) + ".</p>\n";
    return html;
}

}  // namespace sim
