/*
 * Reads a panel file into a PanelConfig. The text is parsed as an INI, then a Reader walks its
 * sections to build the windows, the virtual cockpits and the colours, recording each problem as a
 * finding of fault or note severity. read_panel_config sets the needed order: windows, then
 * virtual cockpits, then colours, which copies the [Color] tones into every window already built.
 * Windows and gauges follow the simulator's numbering rules: Window00 upward and gauge00 upward
 * with no gap, and at most 64 windows. Every finding goes through a FindingLimit keyed by its
 * section's header line, and at the end all findings are stable-sorted by line.
 */
#include "sim/render/panel_config.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <unordered_map>

#include "sim/base/file_reading.h"
#include "sim/base/text_reading.h"
#include "sim/render/bmp_file.h"
#include "sim/render/finding_limit.h"
#include "sim/render/panel_ini.h"

#ifndef PANEL_FACES_DIR
// A relative folder, so it is resolved against the working directory.
#define PANEL_FACES_DIR "panel"
#endif

namespace sim {

std::string describe(const PanelFinding& finding)
{
    return finding.file.string() + ":" + std::to_string(finding.line) + ": " + finding.message;
}

// Notes never count; only findings of fault severity do.
bool PanelConfig::has_faults() const
{
    return std::ranges::any_of(findings, [](const PanelFinding& f) { return f.severity == Severity::fault; });
}

// Walks `relative` one part at a time. An exact match is taken first, so an entry with the exact
// case wins over other case variants; otherwise the first directory entry equal ignoring case is
// used. For example, "Panel/BG.bmp" finds "panel/bg.BMP". A part with no match, or a folder that
// cannot be listed, gives no path.
std::optional<std::filesystem::path> find_file_any_case(const std::filesystem::path& folder,
                                                        const std::filesystem::path& relative)
{
    std::filesystem::path at = folder;
    for (const std::filesystem::path& part : relative) {
        std::error_code error;
        if (std::filesystem::exists(at / part, error)) {
            at /= part;
            continue;
        }
        std::optional<std::filesystem::path> found;
        // A listing error ends the scan with nothing found, so the whole lookup fails.
        for (std::filesystem::directory_iterator entry(at, error), end; !error && entry != end; entry.increment(error))
            if (equal_ignoring_case(entry->path().filename().string(), part.string())) {
                found = entry->path();
                break;
            }
        if (!found)
            return std::nullopt;
        at = *found;
    }
    return at;
}

namespace {

// The build's panel folder, then an installed panelsim's
// (<prefix>/bin/panelsim, <prefix>/share/panelsim/panel).
std::vector<std::filesystem::path> own_panel_folders()
{
    // Where /proc/self/exe cannot be read, only the build's folder is tried; /usr/bin/panelsim
    // gives /usr/share/panelsim/panel.
    std::vector<std::filesystem::path> folders{PANEL_FACES_DIR};
    std::error_code error;
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
    if (!error)
        folders.push_back(program.parent_path().parent_path() / "share/panelsim/panel");
    return folders;
}

constexpr int most_windows = 64;  // Window00 to Window63

// Panel files allow blanks around each comma-separated value.
std::vector<std::string_view> values(std::string_view text)
{
    // Each value is trimmed, so "30, 32 ,35" gives three clean parts.
    return split(text, ',', WHITE_SPACE);
}

std::optional<int> integer(std::string_view text)
{
    return whole_number<int>(trim(text, WHITE_SPACE));
}

// Needs exactly three whole numbers from 0 to 255: "30,32,35" reads, while "30,32" or "256,0,0"
// gives no colour.
std::optional<Rgb> colour(std::string_view text)
{
    const std::vector<std::string_view> parts = values(text);
    if (parts.size() != 3)
        return std::nullopt;
    Rgb c;
    std::uint8_t* channels[] = {&c.r, &c.g, &c.b};
    for (std::size_t i = 0; i < 3; ++i) {
        const std::optional<int> v = integer(parts[i]);
        if (!v || *v < 0 || *v > 255)
            return std::nullopt;
        *channels[i] = std::uint8_t(*v);
    }
    return c;
}

// Builds the config's windows from a parsed INI. It keeps references to both the config and the
// INI, so both must outlive it. Its findings are added to config.findings through the limit.
class Reader {
public:
    Reader(PanelConfig& config, const IniFile& ini) : config_(config), ini_(ini), limit_(config.findings) {}

    // A finding about the section whose header is at line `section`.
    void fault(int section, int line, std::string kind, std::string message)
    {
        limit_.add(section, {config_.file, line, std::move(kind), Severity::fault, std::move(message)});
    }
    void note(int section, int line, std::string kind, std::string message)
    {
        limit_.add(section, {config_.file, line, std::move(kind), Severity::note, std::move(message)});
    }

    // Windows are created for Window00, Window01, ... while each number has a title, stopping at
    // the first missing number or after 64. A title without a section gets a fault, but the count
    // still moves on. Titles past the stop, untitled or misnamed sections and duplicate idents are
    // then reported.
    void windows()
    {
        const PanelSection* titles = ini_.section("Window Titles");
        // Zero stands for "no section" when no [Window Titles] exists.
        const int titles_line = titles ? titles->line : 0;
        std::map<int, const PanelKey*> titled;
        if (titles)
            for (const PanelKey& key : titles->keys) {
                if (const std::optional<int> n = canonical_number(key.key, "Window"))
                    titled[*n] = &key;
                else if (looks_numbered(key.key, "Window"))
                    fault(titles_line, key.line, "syntax",
                          key.key + " is not a window title the simulator reads; titles are Window00, Window01, ...");
            }
        std::vector<PanelWindow> created;
        int next = 0;
        // Titles 0, 1 and 3 create Window00 and Window01 and stop at next = 2; skipped_titles then
        // reports Window03.
        while (next < most_windows && titled.contains(next)) {
            const PanelKey& title = *titled.at(next);
            const PanelSection* section = ini_.section(numbered_name("Window", next));
            if (!section)
                fault(titles_line, title.line, "window-without-section",
                      title.key + "=" + title.value + " has no [" + numbered_name("Window", next) +
                          "] section; the simulator finds nothing to build that window from");
            else
                created.push_back(window(*section, next, title.value));
            ++next;
        }
        skipped_titles(titled, next, titles_line);
        // A file with no sections at all gets no note.
        if (!titles && !ini_.sections.empty())
            note(0, 1, "untitled-window", "no [Window Titles] section: the simulator creates no window");
        for (const PanelSection& section : ini_.sections) {
            if (const std::optional<int> n = canonical_number(section.name, "Window")) {
                if (!titled.contains(*n))
                    fault(section.line, section.line, "untitled-window",
                          "[" + section.name + "] has no title line in [Window Titles]; the simulator never creates it");
            } else if (looks_numbered(section.name, "Window")) {
                fault(section.line, section.line, "syntax",
                      "[" + section.name + "] is not a window section the simulator reads (write [WindowNN], "
                      "two digits, no space); its gauges are not loaded");
            } else if (looks_numbered(section.name, "Vcockpit") && !canonical_number(section.name, "Vcockpit")) {
                fault(section.line, section.line, "syntax",
                      "[" + section.name + "] is not a virtual cockpit section the simulator reads (write [VcockpitNN])");
            }
        }
        duplicate_idents(created);
        for (PanelWindow& window : created)
            (window.sized_by == SizedBy::nothing ? config_.unsized_windows : config_.windows).push_back(std::move(window));
    }

    // Cockpits need no title line; every canonical [VcockpitNN] is read, and one with no usable
    // size is dropped after window() has reported it.
    void virtual_cockpits()
    {
        for (const PanelSection& section : ini_.sections)
            if (const std::optional<int> n = canonical_number(section.name, "Vcockpit"))
                if (PanelWindow cockpit = window(section, *n, {}); cockpit.sized_by != SizedBy::nothing)
                    config_.virtual_cockpits.push_back(std::move(cockpit));
        // INI order need not follow the numbers, so the cockpits are sorted by number.
        std::ranges::sort(config_.virtual_cockpits, {}, &PanelWindow::number);
    }

    void colors()
    {
        const PanelSection* section = ini_.section("Color");
        if (!section)
            return;
        // An unreadable colour leaves its slot empty with a fault, so the default factors apply.
        for (auto [name, slot] : {std::pair{"Day", &config_.colors.day}, std::pair{"Night", &config_.colors.night},
                                  std::pair{"Luminous", &config_.colors.luminous}})
            if (const PanelKey* key = find_key(*section, name)) {
                *slot = colour(key->value);
                if (!*slot)
                    fault(section->line, key->line, "syntax", key->key + " must be r,g,b from 0 to 255, not \"" + key->value + "\"");
            }
        // Copies the colours into the windows already built, so this must run after windows() and
        // virtual_cockpits().
        for (auto* windows : {&config_.windows, &config_.unsized_windows, &config_.virtual_cockpits})
            for (PanelWindow& window : *windows)
                window.colors = config_.colors;
    }

    void close() { limit_.close(config_.file); }

private:
    // Titled windows the simulator does not create: those after a missing
    // number, or past the 64 it creates at most.
    void skipped_titles(const std::map<int, const PanelKey*>& titled, int next, int titles_line)
    {
        // A stop at 64 leaves title 64 onward uncreated; otherwise `next` is the missing number,
        // which has no title, so the listing starts just after it.
        const bool past_the_last = next == most_windows;
        std::string names;
        int first_line = 0;
        for (auto key = titled.lower_bound(past_the_last ? next : next + 1); key != titled.end(); ++key) {
            const PanelKey& title = *key->second;
            // The map is ordered by number, so the finding sits on the line of the lowest-numbered
            // skipped title.
            names += (names.empty() ? "" : ", ") + title.key + " (" + title.value + ", line " + std::to_string(title.line) + ")";
            first_line = first_line ? first_line : title.line;
        }
        if (names.empty())
            return;
        if (past_the_last)
            fault(titles_line, first_line, "too-many-windows",
                  "the simulator creates at most " + std::to_string(most_windows) + " windows, " +
                      numbered_name("Window", 0) + " to " + numbered_name("Window", most_windows - 1) +
                      ": it does not create " + names);
        else
            fault(titles_line, first_line, "numbering-break",
                  "window titles stop at " + numbered_name("Window", next) +
                      ", which is missing: the simulator does not create " + names);
    }

    // The window a section makes; one that nothing sizes comes back
    // SizedBy::nothing with a finding (or the size_mm finding made already).
    PanelWindow window(const PanelSection& section, int number, std::string title)
    {
        PanelWindow window{.number = number, .title = std::move(title), .line = section.line};
        std::optional<int> width, height;
        // Set when size_mm was refused, so a second size finding is not made.
        bool size_refused = false;  // reported already
        // A repeated gauge number keeps the last key of that number.
        std::map<int, const PanelKey*> gauge_keys;
        for (const PanelKey& key : section.keys) {
            if (const std::optional<int> n = canonical_number(key.key, "gauge")) {
                gauge_keys[*n] = &key;
                continue;
            }
            if (looks_numbered(key.key, "gauge")) {
                fault(section.line, key.line, "syntax",
                      key.key + " is not a gauge key the simulator reads (gauge00, gauge01, ...); the line is not loaded");
                continue;
            }
            // Every key other than gaugeNN lines, including unknown ones, is kept on the window.
            window.keys.push_back(key);
            if (equal_ignoring_case(key.key, "size_mm")) {
                const std::vector<std::string_view> parts = values(key.value);
                // More than two values leave the width unset, which the check below refuses.
                if (parts.size() <= 2) {
                    width = integer(parts[0]);
                    height = parts.size() == 2 ? integer(parts[1]) : std::nullopt;
                }
                const auto usable = [](std::optional<int> side) { return side && *side > 0 && *side <= largest_window_side; };
                if (!usable(width) || (parts.size() == 2 && !usable(height))) {
                    fault(section.line, key.line, "syntax",
                          "size_mm must be one or two whole numbers from 1 to " + std::to_string(largest_window_side) +
                              ", not \"" + key.value + "\"");
                    // Both sides are cleared, so the background bitmap's size can still size the
                    // window.
                    width = height = std::nullopt;
                    size_refused = true;
                }
            } else if (equal_ignoring_case(key.key, "ident")) {
                window.ident = key.value;
            } else if (equal_ignoring_case(key.key, "background_color")) {
                window.background_color = colour(key.value);
                if (!window.background_color)
                    fault(section.line, key.line, "syntax", "background_color must be r,g,b from 0 to 255, not \"" + key.value + "\"");
            }
        }
        // Given the width so that a size_mm width of 1024 picks file_1024.
        background(section, window, width);
        if (width && !height) {
            // A missing height follows the bitmap's shape: width 800 on a 1024x768 bitmap gives
            // 800*768/1024 = 600. With no bitmap the window is square. The clamp keeps a huge
            // result inside int but still above the limit, so the check below refuses it.
            const double shaped = window.background ? double(*width) * window.background->height / window.background->width : *width;
            height = int(std::clamp(std::round(shaped), 1.0, double(largest_window_side + 1)));
        }
        if (!width && window.background) {
            width = window.background->width;
            height = window.background->height;
            window.sized_by = SizedBy::background;
        }
        // A background larger than the limit also lands here, not only a missing size.
        if (!width || *width > largest_window_side || *height > largest_window_side) {
            // When size_mm was refused and there is no bitmap, the size_mm fault already says
            // enough.
            if (!size_refused || window.background)
                fault(section.line, section.line, "background",
                      "[" + section.name + "] has no usable size: neither size_mm nor a background bitmap of at most " +
                          std::to_string(largest_window_side) + " pixels a side gives one; it is not drawn");
            window.sized_by = SizedBy::nothing;
            // Gauges are still read, so their line findings are made for an undrawn window too.
            gauges(section, gauge_keys, window);
            return window;
        }
        window.width = *width;
        window.height = *height;
        // A note, not a fault: the window is drawn, only the bitmap is stretched.
        if (window.background && (window.width > window.background->width || window.height > window.background->height))
            note(section.line, section.line, "background",
                 "[" + section.name + "] is " + std::to_string(window.width) + "x" + std::to_string(window.height) +
                     ", larger than its " + std::to_string(window.background->width) + "x" +
                     std::to_string(window.background->height) + " background bitmap, which is stretched to fill it");
        gauges(section, gauge_keys, window);
        return window;
    }

    void background(const PanelSection& section, PanelWindow& window, std::optional<int> width)
    {
        const PanelKey* file = background_key(section.keys, width);
        if (!file || file->value.empty())
            return;
        std::string name = file->value;
        // Slashes let find_file_any_case split the name into folders.
        std::ranges::replace(name, '\\', '/');
        std::optional<std::filesystem::path> found = find_file_any_case(config_.file.parent_path(), name);
        // panelsim's own panel folder holds the faces the build draws for
        // the project's panel file, which names them beside itself.
        if (!found && name.find('/') == std::string::npos)
            for (const std::filesystem::path& folder : own_panel_folders())
                if ((found = find_file_any_case(folder, name))) {
                    note(section.line, file->line, "background",
                         "background bitmap " + file->value + " is not in the panel's folder: panelsim draws the one in " +
                             folder.string() + ", the simulator would show none");
                    break;
                }
        if (!found) {
            fault(section.line, file->line, "background",
                  "background bitmap " + file->value + " is not in the panel's folder; the window shows none");
            return;
        }
        try {
            // Only ResourceError and FileError become findings; any other exception leaves
            // read_panel_config.
            window.background = std::make_shared<const ModuleBitmap>(read_bmp_file(*found));
        } catch (const ResourceError& error) {
            fault(section.line, file->line, "background",
                  "background bitmap " + file->value + " is not a BMP the simulator reads (" + error.what() + ")");
        } catch (const FileError& error) {
            fault(section.line, file->line, "background",
                  "background bitmap " + file->value + " cannot be read (" + error.what() + "); the window shows none");
        }
    }

    // Reads gauge00, gauge01, ... while each number has a key. A refused line still counts toward
    // the numbering, since the loop tests only that the key exists. With gauge00, gauge01 and
    // gauge03, next stops at 2 and gauge03 is reported as not loaded.
    void gauges(const PanelSection& section, const std::map<int, const PanelKey*>& keys, PanelWindow& window)
    {
        int next = 0;
        for (; keys.contains(next); ++next)
            if (std::optional<PanelGauge> gauge = this->gauge(section, next, *keys.at(next)))
                window.gauges.push_back(std::move(*gauge));
        std::string hidden;
        int first_line = 0;
        for (const auto& [number, key] : keys)
            if (number > next) {
                hidden += (hidden.empty() ? "" : ", ") + key->key + " (" + std::string(values(key->value)[0]) +
                          ", line " + std::to_string(key->line) + ")";
                first_line = first_line ? first_line : key->line;
            }
        if (!hidden.empty())
            fault(section.line, first_line, "numbering-break",
                  "[" + section.name + "]: gauge numbers stop at " + numbered_name("gauge", next) +
                      ", which is missing: the simulator does not load " + hidden);
    }

    // Parses "[folder\\]module!gauge, x, y[, w[, h]][, parameter]". Any refused part faults the
    // line and returns no gauge.
    std::optional<PanelGauge> gauge(const PanelSection& section, int number, const PanelKey& key)
    {
        const std::vector<std::string_view> parts = values(key.value);
        auto bad = [&](const std::string& problem) {
            fault(section.line, key.line, "syntax", key.key + ": " + problem + "; the simulator does not load it");
            return std::nullopt;
        };
        if (parts.size() < 3)
            return bad("a gauge line is [folder\\]module!gauge, x, y[, w[, h]][, parameter]");
        PanelGauge gauge{.number = number, .line = key.line};
        const std::size_t bang = parts[0].find('!');
        if (bang != std::string_view::npos) {
            // Only the first '!' splits, so a '!' later in the text stays in the gauge name.
            gauge.module = trim(parts[0].substr(0, bang), WHITE_SPACE);
            gauge.gauge = trim(parts[0].substr(bang + 1), WHITE_SPACE);
        }
        if (gauge.module.empty() || gauge.gauge.empty())
            return bad("\"" + std::string(parts[0]) + "\" does not name module!gauge");
        std::ranges::replace(gauge.module, '\\', '/');
        const std::optional<int> x = integer(parts[1]), y = integer(parts[2]);
        if (!x || !y)
            return bad("the position must be two whole numbers x, y");
        gauge.x = *x;
        gauge.y = *y;
        // An empty width or height is left unset, so "m!g, 1, 2, , 40" sets only the height; zero
        // or a negative value refuses the line.
        for (std::size_t i = 3; i < std::min<std::size_t>(parts.size(), 5); ++i) {
            if (parts[i].empty())
                continue;
            const std::optional<int> extent = integer(parts[i]);
            if (!extent || *extent <= 0)
                return bad(std::string("the ") + (i == 3 ? "width" : "height") + " must be empty or a whole number above 0");
            (i == 3 ? gauge.width : gauge.height) = *extent;
        }
        if (parts.size() > 5) {
            // The parameter is the rest of the line, commas and all.
            std::size_t at = 0;
            // More than five parts means at least five commas, so each find succeeds. For "m!g, 1,
            // 2, 3, 4, a,b" the parameter is "a,b".
            for (int commas = 0; commas < 5; ++commas)
                at = key.value.find(',', at) + 1;
            gauge.parameter = std::string(trim(std::string_view(key.value).substr(at), WHITE_SPACE));
        }
        return gauge;
    }

    // Idents are compared ignoring case. The first window with an ident keeps it, and each later
    // one gets a fault naming it. Unsized windows take part, since this runs before the split.
    void duplicate_idents(const std::vector<PanelWindow>& windows)
    {
        std::unordered_map<std::string, const PanelWindow*> first;
        for (const PanelWindow& b : windows) {
            if (b.ident.empty())
                continue;
            const auto [a, added] = first.try_emplace(lower_case(b.ident), &b);
            if (!added)
                fault(b.line, b.line, "duplicate-ident",
                      numbered_name("Window", b.number) + " has ident " + b.ident + ", as " +
                          numbered_name("Window", a->second->number) + " (line " + std::to_string(a->second->line) +
                          ") has; the simulator opens only one of them for it");
        }
    }

    PanelConfig& config_;
    const IniFile& ini_;
    FindingLimit limit_;
};

}  // namespace

// file_1024 is picked when the width is exactly 1024 or no file key exists. With both keys and
// width 800, file is kept; with only file_1024 and no width, file_1024 is used.
const PanelKey* background_key(const std::vector<PanelKey>& keys, std::optional<int> width)
{
    const PanelKey* file = find_key(keys, "file");
    if (const PanelKey* wide = find_key(keys, "file_1024"); wide && (width == 1024 || !file))
        file = wide;
    return file;
}

PanelConfig read_panel_config(const std::filesystem::path& file)
{
    std::string text;
    try {
        text = read_regular_text(file, PANEL_FILE);
    } catch (const FileError& error) {
        // The error's message is "<file>: <problem>".
        std::string_view problem = error.what();
        // The prefix is removed so that the file name is not written twice in the message.
        if (const std::string named = file.string() + ": "; problem.starts_with(named))
            problem.remove_prefix(named.size());
        throw PanelConfigError(file.string() + ": cannot read the panel file (" + std::string(problem) + ")");
    }
    // A NUL byte makes the file refused outright instead of being parsed.
    if (text.find('\0') != std::string::npos)
        throw PanelConfigError(file.string() + ": not a text file");

    PanelConfig config{.file = file};
    IniFile ini = read_ini(text, file);
    // The INI's findings come first, and the Reader appends its own after them.
    config.findings = std::move(ini.findings);
    Reader reader(config, ini);
    reader.windows();
    reader.virtual_cockpits();
    reader.colors();
    reader.close();
    // Moved only after the Reader is done, since the Reader reads these sections through its
    // reference to `ini`.
    config.sections = std::move(ini.sections);
    // Stable, so findings on one line keep the order in which they were made.
    std::ranges::stable_sort(config.findings, {}, &PanelFinding::line);
    return config;
}

}  // namespace sim
