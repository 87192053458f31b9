// panelsim lint: what the simulator would silently do with a panel file.
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <map>
#include <optional>

#include "sim/cli/command_table.h"
#include "sim/host/gauge_bitmaps.h"
#include "sim/base/nearest_name.h"
#include "sim/base/text_reading.h"
#include "sim/loader/module_facts.h"
#include "sim/loader/resources.h"
#include "sim/render/panel.h"
#include "sim/base/text.h"

namespace sim {

namespace {

// What a module file says of itself: its gauges, each with its background
// size and whether it has click areas.
struct ModuleFacts {
    struct Held {
        std::string name;
        std::optional<BitmapSize> size;
        bool clickable = false;
    };
    std::vector<Held> gauges;
    std::string problem;  // the module cannot be read
};

// Read from the file, never by loading the module: lint runs no module code.
ModuleFacts module_facts(const std::filesystem::path& file)
{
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

struct Checked {
    const PanelGauge* gauge = nullptr;
    bool found = false;
    std::optional<Extent> extent = {};
    bool clickable = false;
};

class Linter {
public:
    Linter(PanelConfig& config, std::filesystem::path gauges_dir) : config_(config), gauges_dir_(std::move(gauges_dir)) {}

    std::vector<Checked> check(const PanelWindow& window, bool drawn)
    {
        std::vector<Checked> checked;
        for (const PanelGauge& gauge : window.gauges)
            checked.push_back(check(window, gauge, drawn));
        if (drawn)
            overlaps(checked);
        return checked;
    }

    void finish() { std::ranges::stable_sort(config_.findings, {}, &PanelFinding::line); }

private:
    void finding(const PanelGauge& g, std::string kind, Severity severity, std::string message)
    {
        config_.findings.push_back({config_.file, g.line, std::move(kind), severity, std::move(message)});
    }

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
        const std::optional<std::filesystem::path> file = find_module_file(config_, gauges_dir_, g.module);
        if (!file) {
            finding(g, "missing-module", Severity::fault,
                    "module " + g.module + ".gau is neither in the panel's folder nor in " + gauges_dir_.string() +
                        ": the simulator shows nothing here");
            return result;
        }
        const ModuleFacts& module = facts(*file);
        if (!module.problem.empty()) {
            finding(g, "missing-module", Severity::fault, module.problem + ": the simulator shows nothing here");
            return result;
        }
        const auto held = std::ranges::find_if(module.gauges, [&](const ModuleFacts::Held& h) {
            return equal_ignoring_case(h.name, g.gauge);
        });
        if (held == module.gauges.end()) {
            std::vector<std::string> names;
            for (const ModuleFacts::Held& h : module.gauges)
                names.push_back(h.name);
            std::ranges::stable_sort(names, {}, [&](const std::string& n) { return n != nearest(g.gauge, names).value_or(""); });
            std::string list;
            for (const std::string& n : names)
                list += (list.empty() ? "" : ", ") + n;
            finding(g, "missing-gauge", Severity::fault,
                    "module " + g.module + " has no gauge " + g.gauge + " (it has " + (list.empty() ? "none" : list) +
                        "): the simulator shows nothing here");
            return result;
        }
        result.found = true;
        result.clickable = held->clickable;
        if (held->size) {
            result.extent = placed_extent(g, *held->size);
            if (drawn && (g.x < 0 || g.y < 0 || g.x + result.extent->width > window.width ||
                          g.y + result.extent->height > window.height))
                finding(g, "outside-window", Severity::fault,
                        g.module + "!" + g.gauge + " at (" + std::to_string(g.x) + ", " + std::to_string(g.y) + ") size " +
                            std::to_string(std::llround(result.extent->width)) + "x" +
                            std::to_string(std::llround(result.extent->height)) + " reaches past its " +
                            std::to_string(window.width) + "x" + std::to_string(window.height) +
                            " window: the pilot sees it cut off");
        }
        return result;
    }

    // Gauges later in the list lie on top and take the clicks where they
    // overlap an earlier gauge that has click areas.
    void overlaps(const std::vector<Checked>& checked)
    {
        for (std::size_t upper = 0; upper < checked.size(); ++upper)
            for (std::size_t lower = 0; lower < upper; ++lower) {
                const Checked &a = checked[lower], &b = checked[upper];
                if (!a.extent || !b.extent || !a.clickable)
                    continue;
                const double left = std::max<double>(a.gauge->x, b.gauge->x);
                const double right = std::min(a.gauge->x + a.extent->width, b.gauge->x + b.extent->width);
                const double top = std::max<double>(a.gauge->y, b.gauge->y);
                const double bottom = std::min(a.gauge->y + a.extent->height, b.gauge->y + b.extent->height);
                if (left < right && top < bottom)
                    finding(*b.gauge, "overlapping-click-areas", Severity::note,
                            b.gauge->module + " lies over " + a.gauge->module + " (line " + std::to_string(a.gauge->line) +
                                ") and takes the clicks where they overlap");
            }
    }

    PanelConfig& config_;
    std::filesystem::path gauges_dir_;
    std::map<std::string, ModuleFacts> modules_;
};

nlohmann::json optional_json(const std::optional<int>& value)
{
    return value ? nlohmann::json(*value) : nlohmann::json(nullptr);
}

nlohmann::json window_json(const PanelWindow& window, const std::vector<Checked>& checked)
{
    nlohmann::json gauges = nlohmann::json::array();
    for (const Checked& c : checked)
        gauges.push_back({{"number", c.gauge->number},
                          {"line", c.gauge->line},
                          {"module", c.gauge->module},
                          {"gauge", c.gauge->gauge},
                          {"x", c.gauge->x},
                          {"y", c.gauge->y},
                          {"width", optional_json(c.gauge->width)},
                          {"height", optional_json(c.gauge->height)},
                          {"parameter", c.gauge->parameter ? nlohmann::json(*c.gauge->parameter) : nlohmann::json(nullptr)},
                          {"found", c.found}});
    return {{"number", window.number},
            {"title", window.title.empty() ? nlohmann::json(nullptr) : nlohmann::json(window.title)},
            {"ident", window.ident.empty() ? nlohmann::json(nullptr) : nlohmann::json(window.ident)},
            {"line", window.line},
            {"gauges", gauges}};
}

const char* severity_name(Severity s) { return s == Severity::fault ? "fault" : "note"; }

}  // namespace

int lint_command(const std::filesystem::path& panel, const std::filesystem::path& gauges_dir, bool json,
                 std::ostream& out, std::ostream& err)
{
    PanelConfig config;
    try {
        config = read_panel_config(panel);
    } catch (const PanelConfigError& error) {
        err << "panelsim: " << error.what() << "\n";
        return 2;
    }
    Linter linter(config, gauges_dir);
    std::vector<std::vector<Checked>> windows, cockpits;
    for (const PanelWindow& window : config.windows)
        windows.push_back(linter.check(window, true));
    for (const PanelWindow& cockpit : config.virtual_cockpits)
        cockpits.push_back(linter.check(cockpit, false));
    linter.finish();
    if (config.windows.empty())
        config.findings.push_back({config.file, 1, "numbering-break", Severity::fault,
                                   "the simulator creates no window from this file: [Window Titles] names no Window00"});

    if (json) {
        nlohmann::json document{{"findings", nlohmann::json::array()},
                                {"windows", nlohmann::json::array()},
                                {"virtual_cockpits", nlohmann::json::array()}};
        for (const PanelFinding& f : config.findings)
            document["findings"].push_back({{"file", f.file.string()},
                                            {"line", f.line},
                                            {"kind", f.kind},
                                            {"severity", severity_name(f.severity)},
                                            {"message", f.message}});
        for (std::size_t i = 0; i < windows.size(); ++i)
            document["windows"].push_back(window_json(config.windows[i], windows[i]));
        for (std::size_t i = 0; i < cockpits.size(); ++i)
            document["virtual_cockpits"].push_back(window_json(config.virtual_cockpits[i], cockpits[i]));
        out << document.dump(2) << "\n";
    } else {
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
        out << config.file.string() << ": " << counted(config.windows.size(), "window", "windows") << ", "
            << counted(config.virtual_cockpits.size(), "virtual cockpit", "virtual cockpits") << ", " << loaded
            << " of " << counted(gauges, "gauge", "gauges") << " found; " << counted(faults, "fault", "faults") << ", "
            << counted(notes, "note", "notes") << "\n";
    }
    return config.has_faults() ? 1 : 0;
}

namespace {

int lint_from_command_line(const Invocation& invocation, std::ostream& out, std::ostream& err)
{
    return lint_command(invocation.operands[0], invocation.gauges_dir(), invocation.flag("--json"), out, err);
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
            "  untitled-window          a [WindowNN] section without a title line never opens\n"
            "  window-without-section   a title with no [WindowNN] section: no such window\n"
            "  duplicate-ident          two windows share an ident: the pilot gets only one\n"
            "  duplicate-key            a repeated key or section: only the first is read\n"
            "  missing-module           the module file is not there: an empty spot\n"
            "  missing-gauge            the module has no gauge of that name: an empty spot\n"
            "  outside-window           the gauge reaches past its window: seen cut off\n"
            "  overlapping-click-areas  (note) the upper gauge takes the clicks where they overlap\n"
            "  background               the window's bitmap is missing, unreadable or smaller\n"
            "                           than the window (a note: it is stretched)\n"
            "  syntax                   a line the simulator cannot read: it is ignored\n"
            "\n"
            "--json prints one object: findings (file, line, kind, severity, message),\n"
            "windows and virtual_cockpits (number, title, ident, line, gauges: number,\n"
            "line, module, gauge, x, y, width, height, parameter, found); a field the line\n"
            "leaves empty is null.\n",
        .run = lint_from_command_line,
    };
}

}  // namespace sim
