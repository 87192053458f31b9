// panelsim lint: what the simulator would silently do with a panel file.
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <map>
#include <numeric>
#include <optional>
#include <unordered_map>

#include "sim/cli/command_table.h"
#include "sim/cli/overlap_count.h"
#include "sim/host/gauge_bitmaps.h"
#include "sim/base/json_text.h"
#include "sim/base/nearest_name.h"
#include "sim/base/text_reading.h"
#include "sim/loader/module_facts.h"
#include "sim/loader/resources.h"
#include "sim/render/finding_limit.h"
#include "sim/render/panel.h"
#include "sim/render/panel_ini.h"
#include "sim/base/text.h"

namespace sim {

namespace {

// What a module file says of itself: its gauges, each with its background
// size and whether it has click areas.
struct ModuleFacts {
    // One gauge the module file lists; size is absent when the file gives it no background.
    struct Held {
        std::string name;
        std::optional<BitmapSize> size;
        bool clickable = false;
    };
    std::vector<Held> gauges;
    // Non-empty when reading failed; gauges then stays empty, since the read throws before
    // anything is added.
    std::string problem;  // the module cannot be read
};

// Read from the file, never by loading the module: lint runs no module code.
ModuleFacts module_facts(const std::filesystem::path& file)
{
    // Only ResourceError is turned into a problem; other exceptions pass through to the caller.
    ModuleFacts facts;
    try {
        for (const GaugeFacts& g : read_module_facts(file))
            facts.gauges.push_back({g.name,
                                    g.background ? std::optional<BitmapSize>({g.background->width, g.background->height})
                                                 : std::nullopt,
                                    g.clickable});
    } catch (const ResourceError& error) {
        facts.problem = error.what();
    }
    return facts;
}

// The result for one gauge line: found is false whenever a fault stopped the check, and extent is
// set only when the module gives the gauge a background size.
struct Checked {
    const PanelGauge* gauge = nullptr;
    bool found = false;
    std::optional<Extent> extent = {};
    bool clickable = false;
};

class Linter {
public:
    // limit_ is initialised from config_.findings, which works only because config_ is declared
    // before it; every finding lands in the caller's PanelConfig, which must outlive the Linter.
    Linter(PanelConfig& config, std::filesystem::path gauges_dir) : config_(config), gauges_dir_(std::move(gauges_dir)) {}

    // One Checked per gauge line in the window's order; overlapping click areas are looked for
    // only in drawn windows.
    std::vector<Checked> check(const PanelWindow& window, bool drawn)
    {
        std::vector<Checked> checked;
        for (const PanelGauge& gauge : window.gauges)
            checked.push_back(check(window, gauge, drawn));
        if (drawn)
            overlaps(window, checked);
        return checked;
    }

    // Called once after every window is checked; the stable sort by line keeps findings on one
    // line in the order they were added.
    void finish()
    {
        limit_.close(config_.file);
        std::ranges::stable_sort(config_.findings, {}, &PanelFinding::line);
    }

private:
    // Goes through limit_ keyed by the window's line, so the cap on findings of one kind applies
    // per window section.
    void finding(const PanelWindow& window, const PanelGauge& g, std::string kind, Severity severity, std::string message)
    {
        limit_.add(window.line, {config_.file, g.line, std::move(kind), severity, std::move(message)});
    }

    // Reads each module file once, keyed by its lexically normal path so "dir/./a.gau" and
    // "dir/a.gau" share an entry. The returned reference stays valid because std::map never moves
    // its elements on insertion.
    const ModuleFacts& facts(const std::filesystem::path& file)
    {
        const std::string key = file.lexically_normal().string();
        if (auto found = modules_.find(key); found != modules_.end())
            return found->second;
        return modules_[key] = module_facts(file);
    }

    Checked check(const PanelWindow& window, const PanelGauge& g, bool drawn)
    {
        Checked result{.gauge = &g, .found = false, .extent = {}, .clickable = false};
        // The checks run in this order and each fault returns early with found false: a name
        // leaving the folders, no file, an unreadable file, no such gauge; only then is the size
        // looked at.
        if (module_outside(g.module)) {
            finding(window, g, "module-outside", Severity::fault, module_outside_message(g.module));
            return result;
        }
        const std::optional<std::filesystem::path> file = find_module_file(config_, gauges_dir_, g.module);
        if (!file) {
            finding(window, g, "missing-module", Severity::fault,
                    "module " + g.module + ".gau is neither in the panel's folder nor in " + gauges_dir_.string() +
                        ": the simulator shows nothing here");
            return result;
        }
        const ModuleFacts& module = facts(*file);
        if (!module.problem.empty()) {
            finding(window, g, "missing-module", Severity::fault, module.problem + ": the simulator shows nothing here");
            return result;
        }
        const ModuleFacts::Held* held = held_gauge(module, g.gauge);
        if (!held) {
            // Asks admit first and pushes the finding itself, so the name list with its
            // nearest-name search is built only for findings that will be kept.
            if (limit_.admit(window.line, "missing-gauge", g.line, Severity::fault))
                config_.findings.push_back({config_.file, g.line, "missing-gauge", Severity::fault, missing_gauge(module, g)});
            return result;
        }
        result.found = true;
        result.clickable = held->clickable;
        // Without a background size the gauge has no extent and is not tested against the window.
        // Example: at x 600 with extent width 300 in an 800-wide window, 600 + 300 is 900, past
        // 800, giving outside-window; a negative x or y fails as well.
        if (held->size) {
            result.extent = placed_extent(g, *held->size);
            if (drawn && (g.x < 0 || g.y < 0 || g.x + result.extent->width > window.width ||
                          g.y + result.extent->height > window.height))
                finding(window, g, "outside-window", Severity::fault,
                        g.module + "!" + g.gauge + " at (" + std::to_string(g.x) + ", " + std::to_string(g.y) + ") size " +
                            std::to_string(std::llround(result.extent->width)) + "x" +
                            std::to_string(std::llround(result.extent->height)) + " reaches past its " +
                            std::to_string(window.width) + "x" + std::to_string(window.height) +
                            " window: the pilot sees it cut off");
        }
        return result;
    }

    // The module's gauge of that name (the first, ignoring case).
    const ModuleFacts::Held* held_gauge(const ModuleFacts& module, const std::string& name)
    {
        // Builds a lower-cased name index per module on first use, keyed by the ModuleFacts
        // address in modules_, which stays put because map entries are never erased or moved;
        // try_emplace keeps the first of any names differing only by case.
        auto [index, added] = held_by_name_.try_emplace(&module);
        if (added)
            for (const ModuleFacts::Held& h : module.gauges)
                index->second.try_emplace(lower_case(h.name), &h);
        const auto found = index->second.find(lower_case(name));
        return found != index->second.end() ? found->second : nullptr;
    }

    // The names the module has, the nearest to the one asked for first.
    static std::string missing_gauge(const ModuleFacts& module, const PanelGauge& g)
    {
        // Stable-partitions so only names equal to the nearest come first and the rest keep module
        // order: with Alt and Airspeed, asking for Airspd lists Airspeed first if nearest picks
        // it. With no nearest name the module's order is kept.
        std::vector<std::string> names;
        for (const ModuleFacts::Held& h : module.gauges)
            names.push_back(h.name);
        const std::string near = nearest(g.gauge, names).value_or("");
        std::stable_partition(names.begin(), names.end(), [&](const std::string& n) { return n == near; });
        std::string list;
        for (const std::string& n : names)
            list += (list.empty() ? "" : ", ") + n;
        return "module " + g.module + " has no gauge " + g.gauge + " (it has " + (list.empty() ? "none" : list) +
               "): the simulator shows nothing here";
    }

    // Gauges later in the list lie on top and take the clicks where they
    // overlap an earlier gauge that has click areas. Pairs are counted, the
    // first few of them listed.
    void overlaps(const PanelWindow& window, const std::vector<Checked>& checked)
    {
        // A gauge without extent gets a zero, uncounted box, so boxes holds one entry per Checked
        // and indexes line up with checked.
        std::vector<ListedBox> boxes;
        for (const Checked& c : checked)
            boxes.push_back(c.extent ? ListedBox{double(c.gauge->x), double(c.gauge->y), c.gauge->x + c.extent->width,
                                                 c.gauge->y + c.extent->height, c.clickable}
                                     : ListedBox{0, 0, 0, 0, false});
        // The entries of below are summed as the pair count; an upper gauge whose entry is zero is
        // skipped without testing any lower one.
        const std::vector<std::uint64_t> below = overlapped_below(boxes);
        const std::uint64_t pairs = std::accumulate(below.begin(), below.end(), std::uint64_t(0));
        // One past the limit, for the line the count of the rest is put on.
        const std::uint64_t to_list = std::min<std::uint64_t>(pairs, findings_of_a_kind + 1);
        std::uint64_t listed = 0;
        // Pairs are listed upper gauge first, each with its lower gauges in list order, until
        // to_list is reached; the rest are only counted. With findings_of_a_kind at 5 and 100
        // pairs, 6 are listed and count_more gets 94.
        for (std::size_t upper = 0; upper < checked.size() && listed < to_list; ++upper)
            for (std::size_t lower = 0; below[upper] > 0 && lower < upper && listed < to_list; ++lower)
                if (boxes[lower].counted && overlap(boxes[lower], boxes[upper])) {
                    const PanelGauge &a = *checked[lower].gauge, &b = *checked[upper].gauge;
                    finding(window, b, "overlapping-click-areas", Severity::note,
                            b.module + " lies over " + a.module + " (line " + std::to_string(a.line) +
                                ") and takes the clicks where they overlap");
                    ++listed;
                }
        if (pairs > listed)
            limit_.count_more(window.line, "overlapping-click-areas", pairs - listed);
    }

    PanelConfig& config_;
    std::filesystem::path gauges_dir_;
    // Module facts by normalised path, filled by facts().
    std::map<std::string, ModuleFacts> modules_;
    FindingLimit limit_{config_.findings};
    // Per-module name index built by held_gauge, holding pointers into modules_.
    std::map<const ModuleFacts*, std::unordered_map<std::string, const ModuleFacts::Held*>> held_by_name_;
};

// An absent value becomes JSON null.
nlohmann::json optional_json(const std::optional<int>& value)
{
    return value ? nlohmann::json(*value) : nlohmann::json(nullptr);
}

// Panel file text (Windows-1252) and paths, as JSON strings.
nlohmann::json text_json(std::string_view text)
{
    return module_text_utf8(text);
}

// An empty field and a missing one both come out as null.
nlohmann::json optional_text_json(std::string_view text)
{
    return text.empty() ? nlohmann::json(nullptr) : text_json(text);
}

// A window nothing gives a size to has sized_by null.
nlohmann::json sized_by_json(SizedBy sized_by)
{
    switch (sized_by) {
    case SizedBy::size_mm: return "size_mm";
    case SizedBy::background: return "background";
    case SizedBy::nothing: break;
    }
    return nullptr;
}

// One object per gauge line in checked order; found tells whether both the module and its gauge
// were there.
nlohmann::json window_json(const PanelWindow& window, const std::vector<Checked>& checked)
{
    nlohmann::json gauges = nlohmann::json::array();
    for (const Checked& c : checked)
        gauges.push_back({{"number", c.gauge->number},
                          {"line", c.gauge->line},
                          {"module", text_json(c.gauge->module)},
                          {"gauge", text_json(c.gauge->gauge)},
                          {"x", c.gauge->x},
                          {"y", c.gauge->y},
                          {"width", optional_json(c.gauge->width)},
                          {"height", optional_json(c.gauge->height)},
                          {"parameter", c.gauge->parameter ? text_json(*c.gauge->parameter) : nlohmann::json(nullptr)},
                          {"found", c.found}});
    return {{"number", window.number},
            {"title", optional_text_json(window.title)},
            {"ident", optional_text_json(window.ident)},
            {"line", window.line},
            {"sized_by", sized_by_json(window.sized_by)},
            {"gauges", gauges}};
}

// Whether [Window Titles] names a Window00.
bool titles_first_window(const PanelConfig& config)
{
    for (const PanelSection& section : config.sections)
        if (equal_ignoring_case(section.name, "Window Titles"))
            return find_key(section, "Window00") != nullptr;
    return false;
}

// Every severity but fault is shown as note.
const char* severity_name(Severity s) { return s == Severity::fault ? "fault" : "note"; }

}  // namespace

int lint_command(const std::filesystem::path& panel, const std::filesystem::path& gauges_dir, bool json,
                 std::ostream& out)
{
    PanelConfig config = read_panel_config(panel);
    Linter linter(config, gauges_dir);
    // Every window the simulator creates, drawn or not, in number order.
    std::vector<const PanelWindow*> listed;
    // Sized and unsized windows are merged and stable-sorted by number, so windows sharing a
    // number keep sized-first order; windows[i] then belongs to listed[i], which the JSON output
    // relies on.
    for (const auto* list : {&config.windows, &config.unsized_windows})
        for (const PanelWindow& window : *list)
            listed.push_back(&window);
    std::ranges::stable_sort(listed, {}, &PanelWindow::number);
    std::vector<std::vector<Checked>> windows, cockpits;
    for (const PanelWindow* window : listed)
        windows.push_back(linter.check(*window, window->sized_by != SizedBy::nothing));
    for (const PanelWindow& cockpit : config.virtual_cockpits)
        cockpits.push_back(linter.check(cockpit, false));
    linter.finish();
    if (listed.empty() && !titles_first_window(config))
        config.findings.push_back({config.file, 1, "numbering-break", Severity::fault,
                                   "the simulator creates no window from this file: [Window Titles] names no Window00"});

    if (json) {
        nlohmann::json document{{"findings", nlohmann::json::array()},
                                {"windows", nlohmann::json::array()},
                                {"virtual_cockpits", nlohmann::json::array()}};
        // File paths go through host_path_utf8, message text through the Windows-1252 conversion.
        for (const PanelFinding& f : config.findings)
            document["findings"].push_back({{"file", host_path_utf8(f.file.string())},
                                            {"line", f.line},
                                            {"kind", f.kind},
                                            {"severity", severity_name(f.severity)},
                                            {"message", text_json(f.message)}});
        for (std::size_t i = 0; i < windows.size(); ++i)
            document["windows"].push_back(window_json(*listed[i], windows[i]));
        for (std::size_t i = 0; i < cockpits.size(); ++i)
            document["virtual_cockpits"].push_back(window_json(config.virtual_cockpits[i], cockpits[i]));
        out << document.dump(2) << "\n";
    } else {
        // Each finding gets one line, then a summary; the gauge count covers windows and virtual
        // cockpits alike, and loaded counts those found.
        std::size_t faults = 0, notes = 0, gauges = 0, loaded = 0;
        for (const PanelFinding& f : config.findings) {
            out << describe(f) << " [" << f.kind << (f.severity == Severity::note ? ", note" : "") << "]\n";
            (f.severity == Severity::fault ? faults : notes) += 1;
        }
        for (const auto& list : {windows, cockpits})
            for (const std::vector<Checked>& window : list)
                for (const Checked& c : window) {
                    ++gauges;
                    loaded += c.found;
                }
        out << config.file.string() << ": " << counted(listed.size(), "window", "windows") << ", "
            << counted(config.virtual_cockpits.size(), "virtual cockpit", "virtual cockpits") << ", " << loaded
            << " of " << counted(gauges, "gauge", "gauges") << " found; " << counted(faults, "fault", "faults") << ", "
            << counted(notes, "note", "notes") << "\n";
    }
    // Only faults set status 1; a file with notes alone exits 0.
    return config.has_faults() ? 1 : 0;
}

namespace {

int lint_from_command_line(const Invocation& invocation, std::ostream& out, std::ostream&)
{
    // min_operands and max_operands in the row below ask for exactly one operand, the panel file.
    return lint_command(invocation.operands[0], invocation.gauges_dir(), invocation.flag("--json"), out);
}

}  // namespace

Command lint_command_row()
{
    return {
        .name = "lint",
        .summary = "check a panel file (ours or another aircraft's) for what the simulator would silently do",
        .operands = "PANEL.cfg",
        .min_operands = 1,
        .max_operands = 1,
        .options = {GAUGES_OPTION, JSON_OPTION},
        .help =
            "Reads the panel file as the simulator does and lists each finding with its file\n"
            "and line. Modules are looked up in the panel file's folder, then in --gauges;\n"
            "Linux plug-ins and 32-bit Windows .gau files are read without loading or\n"
            "running them. Exit status: 0 no fault, 1 a fault, 2 the file cannot be read.\n"
            "What each finding means for the pilot:\n"
            "\n"
            "  numbering-break          windows or gauges after a missing number never appear\n"
            "  too-many-windows         windows past Window63 never appear\n"
            "  untitled-window          a [WindowNN] section without a title line never opens\n"
            "  window-without-section   a title with no [WindowNN] section: no such window\n"
            "  duplicate-ident          two windows share an ident: the pilot gets only one\n"
            "  duplicate-key            a repeated key or section: only the first is read\n"
            "  missing-module           the module file is not there: an empty spot\n"
            "  module-outside           the module name leaves the panel's and gauges folders\n"
            "                           (.., a drive, a leading \\): never loaded, empty spot\n"
            "  missing-gauge            the module has no gauge of that name: an empty spot\n"
            "  outside-window           the gauge reaches past its window: seen cut off\n"
            "  overlapping-click-areas  (note) the upper gauge takes the clicks where they overlap\n"
            "  background               the window's bitmap is missing, unreadable or smaller\n"
            "                           than the window (a note: it is stretched), or nothing\n"
            "                           gives the window a size\n"
            "  syntax                   a line the simulator cannot read: it is ignored\n"
            "\n"
            "Of one kind about one section at most 5 findings are listed, then one that\n"
            "counts the rest (\"and 4,812 more overlapping pairs\").\n"
            "\n"
            "--json prints one object: findings (file, line, kind, severity, message),\n"
            "windows and virtual_cockpits (number, title, ident, line, sized_by: size_mm,\n"
            "background or null, gauges: number, line, module, gauge, x, y, width, height,\n"
            "parameter, found); a field the line leaves empty is null. Panel file text is\n"
            "read as Windows-1252.\n",
        .run = lint_from_command_line,
    };
}

}  // namespace sim
