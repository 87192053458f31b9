/*
 * Checks a panel's gauge placements against the host and draws its windows. prepare_panel runs
 * Preparer over every placement: it finds the module file, loads the gauge into the host, checks
 * the gauge's name, bitmap, size and position, rewrites the placement's module to the host's name
 * for it, and drops what cannot be drawn, recording capped findings. The drawing functions look
 * gauges up by that rewritten name, so they throw RenderError for a placement that was not
 * prepared. A window is drawn clipped to its size: the background first, then each gauge scaled to
 * its placed extent.
 */
#include "sim/render/panel.h"

#include <algorithm>
#include <cctype>
#include <map>
#include <memory>
#include <set>
#include <cmath>
#include <cstdio>

#include "sim/host/gauge_bitmaps.h"
#include "sim/host/host.h"
#include "sim/base/nearest_name.h"
#include "sim/base/text.h"
#include "sim/render/window_cache.h"
#include "sim/render/window_face.h"
#include "sim/base/text_reading.h"
#include "sim/render/finding_limit.h"

namespace sim {

// Width and height both given: used as they are. Width alone: the height keeps the bitmap's
// proportions, e.g. a 200x100 bitmap at width 50 becomes 50x25. A height alone is ignored.
Extent placed_extent(const PanelGauge& placement, BitmapSize bitmap)
{
    if (placement.width && placement.height)
        return {double(*placement.width), double(*placement.height)};
    if (placement.width)
        return {double(*placement.width), std::round(*placement.width * double(bitmap.height) / bitmap.width)};
    return {double(bitmap.width), double(bitmap.height)};
}

// Names that would reach outside the folders are refused. The panel file's folder is searched
// before the gauges folder, so a module in both is taken from the panel's.
std::optional<std::filesystem::path> find_module_file(const PanelConfig& config,
                                                      const std::filesystem::path& gauges_dir,
                                                      const std::string& module)
{
    if (module_outside(module))
        return std::nullopt;
    const std::filesystem::path file = module + ".gau";
    // The regular-file check means a directory named like the module does not count as found.
    if (std::optional<std::filesystem::path> found = find_file_any_case(config.file.parent_path(), file))
        if (std::filesystem::is_regular_file(*found))
            return found;
    if (std::optional<std::filesystem::path> found = find_file_any_case(gauges_dir, file))
        if (std::filesystem::is_regular_file(*found))
            return found;
    return std::nullopt;
}

bool module_outside(std::string_view module)
{
    // A leading slash of either kind counts, even where the platform would not call the path
    // absolute.
    if (module.starts_with('/') || module.starts_with('\\') || std::filesystem::path(module).is_absolute())
        return true;
    // A drive prefix such as "C:".
    if (module.size() >= 2 && std::isalpha((unsigned char)module[0]) && module[1] == ':')
        return true;
    // Splits on both slash kinds and rejects any segment that is exactly "..", e.g. "a\..\b". A
    // name such as "..x" passes.
    for (std::size_t start = 0; start <= module.size();) {
        const std::size_t end = std::min(module.find_first_of("/\\", start), module.size());
        if (module.substr(start, end - start) == "..")
            return true;
        // After the last segment, end + 1 passes the size and the loop ends.
        start = end + 1;
    }
    return false;
}

std::string module_outside_message(const std::string& module)
{
    return "module " + module + " lies outside the panel's folder and the gauges folder, the only places the "
           "simulator looks (a sub-folder of them is fine): it is not loaded and the simulator shows nothing here";
}

namespace {

// The name the host knows a module file by: its path under the folder it
// was found in, without .gau, so that every spelling of it loads it once.
std::string host_name(const std::filesystem::path& file, const PanelConfig& config, const Host& host)
{
    // A path under the gauges folder is named relative to it. Otherwise, when the result is empty
    // or starts with "..", it is named relative to the panel's folder.
    std::filesystem::path relative = file.lexically_relative(host.gauges_dir());
    if (relative.empty() || *relative.begin() == "..")
        relative = file.lexically_relative(config.file.parent_path());
    // For example, gauges/sub/Foo.gau becomes "sub/Foo", with forward slashes whatever the
    // platform.
    return relative.replace_extension().generic_string();
}

class Preparer {
public:
    Preparer(PanelConfig& config, Host& host) : config_(config), host_(host), limit_(config.findings) {}

    // The gauge to draw for a placement, or nothing (with a finding).
    bool keep(const PanelWindow& window, PanelGauge& placement)
    {
        // The checks run from cheapest to costliest, and the first failure drops the placement.
        if (module_outside(placement.module))
            return drop(window, placement, "module-outside", [&] { return module_outside_message(placement.module); });
        const std::optional<std::filesystem::path> file = find_module_file(config_, host_.gauges_dir(), placement.module);
        if (!file)
            return drop(window, placement, "missing-module", [&] {
                return "module " + placement.module + ".gau is neither in the panel's folder nor in " +
                       host_.gauges_dir().string() + " (the simulator shows nothing here)" +
                       did_you_mean(placement.module, module_names());
            });
        const std::string name = host_name(*file, config_, host_);
        Gauge* gauge = host_.find(name);
        if (!gauge) {
            // Once a module fails to load, later placements of it are dropped silently, without
            // another attempt or another finding.
            if (failed_.contains(name))
                return false;
            try {
                gauge = &host_.load(name, *file);
            } catch (const ModuleError& error) {
                failed_.insert(name);
                return drop(window, placement, "missing-module", [&] { return std::string(error.what()); });
            }
            // The parameter is handed over only by the placement that loaded the gauge; later
            // placements sharing the module do not pass theirs.
            if (placement.parameter)
                host_.hand_parameter(*gauge, *placement.parameter);
        }
        // From here on the placement carries the host's name, which placed() later looks up.
        placement.module = name;
        const char* held = gauge->header().gauge_name;
        // The name is compared ignoring case, and a module whose header has no gauge name never
        // matches.
        if (!held || !equal_ignoring_case(placement.gauge, held))
            return drop(window, placement, "missing-gauge", [&] {
                return "module " + name + " holds gauge \"" + (held ? held : "") + "\", not \"" + placement.gauge +
                       "\"; the simulator shows nothing here";
            });
        const std::optional<BitmapSize> bitmap = gauge_bitmap_size(*gauge);
        if (!bitmap)
            return drop(window, placement, "background", [&] {
                return "module " + name + " holds no background bitmap " +
                       hex(std::uint32_t(gauge->tree.root()->resource_id)) + "; it runs but is not drawn";
            });
        const Extent extent = placed_extent(placement, *bitmap);
        // Written as a negation so that a NaN extent is dropped too.
        if (!(extent.width <= largest_placed_side && extent.height <= largest_placed_side))
            return drop(window, placement, "outside-window", [&] {
                return name + " would be " + size_text(extent) + " pixels, larger than can be drawn; it runs but is not drawn";
            });
        // Dropped only when nothing overlaps: the gauge starts at or past the right or bottom
        // edge, or ends at or before 0.
        if (placement.x >= window.width || placement.y >= window.height || placement.x + extent.width <= 0 ||
            placement.y + extent.height <= 0)
            return drop(window, placement, "outside-window", [&] {
                return name + " at (" + std::to_string(placement.x) + ", " + std::to_string(placement.y) + ") size " +
                       size_text(extent) + " lies wholly outside its " + std::to_string(window.width) + "x" +
                       std::to_string(window.height) + " window; nothing of it shows";
            });
        // Cut off: found when the panel is first prepared, the same again after.
        if ((placement.x < 0 || placement.y < 0 || placement.x + extent.width > window.width ||
             placement.y + extent.height > window.height) &&
            !config_.prepared)
            limit_.add(window.line, {config_.file, placement.line, "outside-window", Severity::fault,
                                     name + " at (" + std::to_string(placement.x) + ", " + std::to_string(placement.y) +
                                         ") size " + size_text(extent) + " reaches past its " +
                                         std::to_string(window.width) + "x" + std::to_string(window.height) +
                                         " window and is cut off there"});
        // A partly visible gauge is kept; only its first preparation records the cut-off finding.
        return true;
    }

    void close() { limit_.close(config_.file); }

private:
    const std::vector<std::string>& module_names()
    {
        // The gauges folder is listed once, only when a missing-module message is actually built.
        // An error while listing silently ends the list.
        if (module_names_.empty()) {
            std::error_code error;
            for (std::filesystem::directory_iterator entry(host_.gauges_dir(), error), end; !error && entry != end;
                 entry.increment(error))
                if (entry->path().extension() == ".gau")
                    module_names_.push_back(entry->path().stem().string());
        }
        return module_names_;
    }

    static std::string size_text(Extent extent)
    {
        char text[64];
        // Rounds each side to whole pixels for the message.
        std::snprintf(text, sizeof text, "%.0fx%.0f", extent.width, extent.height);
        return text;
    }

    // Leaves a placement out with a finding (the message made only when it
    // is written). A panel prepared again (a restarted cockpit) kept only
    // gauges it could load: leaving one out now is an error.
    template <typename Message>
    bool drop(const PanelWindow& window, const PanelGauge& placement, const std::string& kind, Message message)
    {
        // When re-preparing, dropping a placement throws instead of recording a finding.
        if (config_.prepared)
            throw PanelConfigError(config_.file.string() + ":" + std::to_string(placement.line) + ": " + message());
        // The message is built only when the limit admits the finding.
        if (limit_.admit(window.line, kind, placement.line, Severity::fault))
            config_.findings.push_back({config_.file, placement.line, kind, Severity::fault, message()});
        return false;
    }

    PanelConfig& config_;
    Host& host_;
    FindingLimit limit_;
    // Host names of modules whose load threw.
    std::set<std::string> failed_;
    std::vector<std::string> module_names_;
};

}  // namespace

void prepare_panel(PanelConfig& config, Host& host)
{
    Preparer preparer(config, host);
    // keep may rewrite a placement's module even when the placement stays.
    for (PanelWindow& window : config.windows)
        std::erase_if(window.gauges, [&](PanelGauge& placement) { return !preparer.keep(window, placement); });
    preparer.close();
    config.prepared = true;
    // Stable, so findings on one line keep the order they were added in; summaries from close()
    // come after the others on their line.
    std::ranges::stable_sort(config.findings, {}, &PanelFinding::line);
}

void print_faults(const PanelConfig& config, std::ostream& err)
{
    for (const PanelFinding& finding : config.findings)
        if (finding.severity == Severity::fault)
            err << "panelsim: " << describe(finding) << "\n";
    // Faults are printed first, then a panel with no drawable window throws.
    if (config.windows.empty() && !config.unsized_windows.empty())
        throw PanelConfigError(config.file.string() + ": no window of this file can be drawn: none has a usable size");
    if (config.windows.empty())
        throw PanelConfigError(config.file.string() + ": the simulator creates no window from this file"
                               " ([Window Titles] names no Window00 with its [Window00] section)");
}

namespace {

struct Placed {
    const Gauge* gauge;
    BitmapSize bitmap;
    Extent extent;
};

Placed placed(const PanelGauge& placement, const Host& host)
{
    const Gauge* gauge = host.find(placement.module);
    // Looks the gauge up by the host name that keep() wrote into the placement.
    const std::optional<BitmapSize> bitmap = gauge ? gauge_bitmap_size(*gauge) : std::nullopt;
    if (!bitmap)
        throw RenderError(placement.module + ": not prepared for the panel");
    return {gauge, *bitmap, placed_extent(placement, *bitmap)};
}

}  // namespace

Tones tones_of(const PanelColors& colors)
{
    const auto factors = [](const std::optional<Rgb>& colour, ToneFactors otherwise) {
        // For example, a colour of 255,224,179 becomes factors 1, about 0.878 and about 0.70.
        return colour ? ToneFactors{colour->r / 255.0, colour->g / 255.0, colour->b / 255.0} : otherwise;
    };
    const Tones defaults;
    return {.plain = factors(colors.day, defaults.plain),
            .dimmed = factors(colors.night, defaults.dimmed),
            .lit = factors(colors.luminous, defaults.lit)};
}

Lighting lit_by(const PanelWindow& window, Lighting lighting)
{
    lighting.tones = tones_of(window.colors);
    return lighting;
}

PlacedRect placed_rect(const PanelGauge& placement, const Host& host)
{
    const Extent extent = placed(placement, host).extent;
    return {placement.x, placement.y, int(std::ceil(extent.width)), int(std::ceil(extent.height))};
}

void draw_placed(cairo_t* cr, const PanelGauge& placement, const Host& host, Renderer& renderer, Lighting lighting,
                 ElementRange range)
{
    const Placed p = placed(placement, host);
    cairo_save(cr);
    cairo_translate(cr, placement.x, placement.y);
    // Maps bitmap pixels onto the placed extent, e.g. a 200-wide bitmap placed 50 wide scales by
    // 0.25.
    cairo_scale(cr, p.extent.width / p.bitmap.width, p.extent.height / p.bitmap.height);
    // Restoring before rethrowing keeps cr's saves and restores balanced for the caller.
    try {
        renderer.draw(cr, *p.gauge, lighting, range);
    } catch (...) {
        cairo_restore(cr);
        throw;
    }
    cairo_restore(cr);
}

void paint_panel_background(cairo_t* cr)
{
    cairo_set_source_rgb(cr, panel_background.r / 255.0, panel_background.g / 255.0, panel_background.b / 255.0);
    cairo_paint(cr);
}

void draw_window_background(cairo_t* cr, const PanelWindow& window, const Host& host, Renderer& renderer,
                            Lighting lighting)
{
    lighting = lit_by(window, lighting);
    // Without a background bitmap, the window's own colour is used, or the panel default if it has
    // none.
    if (!window.background) {
        if (!window.background_color)
            return paint_panel_background(cr);
        const Rgb c = *window.background_color;
        cairo_set_source_rgb(cr, c.r / 255.0, c.g / 255.0, c.b / 255.0);
        cairo_paint(cr);
        return;
    }
    WindowFace& face = renderer.face(window.background);
    cairo_save(cr);
    // Stretches the face to the window's size, whatever the face's own size.
    cairo_scale(cr, double(window.width) / face.width(), double(window.height) / face.height());
    face.draw(cr, lighting, attitude_of(host.tokens()));
    cairo_restore(cr);
}

void draw_window(cairo_t* cr, const PanelWindow& window, Host& host, Renderer& renderer, Lighting lighting)
{
    lighting = lit_by(window, lighting);
    cairo_save(cr);
    // Clipping cuts off gauges that reach past the window.
    cairo_rectangle(cr, 0, 0, window.width, window.height);
    cairo_clip(cr);
    try {
        draw_window_background(cr, window, host, renderer, lighting);
        for (const PanelGauge& placement : window.gauges)
            draw_placed(cr, placement, host, renderer, lighting);
    } catch (...) {
        cairo_restore(cr);
        throw;
    }
    cairo_restore(cr);
}

Picture compose_window(const PanelWindow& window, Host& host, Renderer& renderer, Lighting lighting)
{
    check_window_size(window);
    Picture picture(window.width, window.height);
    // cr is destroyed on both paths; the picture keeps the surface.
    cairo_t* cr = cairo_create(picture.surface());
    try {
        draw_window(cr, window, host, renderer, lighting);
    } catch (...) {
        cairo_destroy(cr);
        throw;
    }
    cairo_destroy(cr);
    return picture;
}

PanelWindow gallery_window(Host& host, const std::vector<std::string>& modules, int width)
{
    // The height starts at 0 and is set once all pieces are laid out.
    PanelWindow window{.width = width, .height = 0};
    int x = 0, y = 0, row_height = 0, number = 0;
    for (const std::string& name : modules) {
        // Loads modules not yet in the host; a load failure propagates. A module without a
        // background bitmap is skipped.
        Gauge& gauge = host.find(name) ? *host.find(name) : host.load(name);
        const std::optional<BitmapSize> size = gauge_bitmap_size(gauge);
        if (!size)
            continue;
        // Each gauge appears twice, at full and at half size, at least 1 pixel per side, e.g.
        // 101x51 and 50x25.
        for (int half = 0; half < 2; ++half) {
            const int w = half ? std::max(1, size->width / 2) : size->width;
            const int h = half ? std::max(1, size->height / 2) : size->height;
            // Wraps to a new row when the piece would pass the width. A piece wider than the
            // window still sits alone at x 0 and reaches past it.
            if (x + w > window.width) {
                x = 0;
                y += row_height;
                row_height = 0;
            }
            window.gauges.push_back({.number = number++, .module = name, .gauge = name, .x = x, .y = y, .width = w, .height = h});
            x += w;
            row_height = std::max(row_height, h);
        }
    }
    // At least 1 pixel high, even when no gauge was placed.
    window.height = std::max(1, y + row_height);
    return window;
}

std::filesystem::path window_picture_path(const std::filesystem::path& out, const PanelConfig& config,
                                          std::size_t index)
{
    // The first window uses `out` unchanged. The others add their window number, e.g. "p.png" with
    // window 3 gives "p_03.png".
    if (index == 0)
        return out;
    char suffix[16];
    std::snprintf(suffix, sizeof suffix, "_%02d", config.windows[index].number);
    std::filesystem::path path = out;
    path.replace_filename(out.stem().string() + suffix + out.extension().string());
    return path;
}

}  // namespace sim
