// panelsim list: what the modules in a folder hold; with gauge names, each
// of them in words.
#include "host/constants.h"
#include "sim/cli/command_table.h"
#include "sim/cli/commands.h"
#include "sim/cli/gauge_profile.h"
#include "sim/cli/profile_text.h"
#include "sim/host/host.h"
#include "sim/base/json_text.h"
#include "sim/base/text.h"
#include "sim/host/token_store.h"

namespace sim {

namespace {

void list_one(const GaugeProfile& gauge, std::ostream& out)
{
    // The module name leads. The gauge's own name is added in parentheses only when it differs
    // from the module name.
    out << gauge.deliverable;
    if (gauge.gauge_name != gauge.deliverable)
        out << " (gauge " << gauge.gauge_name << ")";
    out << (gauge.tooltip ? ", tooltip \"" + *gauge.tooltip + "\"" : ", no tooltip") << "\n";
    out << "  elements, in drawing order:\n";
    for (const ElementProfile& element : gauge.elements) {
        // Any resource other than 0xffffffff is printed as a bitmap id in hex. Other elements show
        // only their index, kind and position.
        const bool bitmap = element.resource != 0xffffffffu;
        out << "    " << element.index << " " << element.kind << (bitmap ? " bitmap " + hex(element.resource) : "")
            << " at (" << element.position.x << ", " << element.position.y << ")"
            << (element.tokens.empty() ? "" : ", follows " + token_list(element.tokens)) << "\n";
    }
    // With no areas, only "no click areas" is printed, and the loop below runs zero times.
    if (gauge.areas.empty())
        out << "  no click areas\n";
    else
        out << "  click areas (x, y, width, height):\n";
    for (const AreaProfile& area : gauge.areas)
        out << "    " << area_text(area) << "\n";
    out << "  tokens read: " << (gauge.tokens.empty() ? "none" : token_list(gauge.tokens)) << "\n";
    // This line is left out entirely when there are no running key events. The other sections
    // print "none" instead.
    if (!gauge.running_keys.empty())
        out << "  key events while running: " << key_list(gauge.running_keys) << "\n";
    out << "  named variables: " << (gauge.named.empty() ? "none" : joined(gauge.named)) << "\n";
    out << "  sound files: " << (gauge.sound_files.empty() ? "none" : joined(gauge.sound_files)) << "\n";
}

// The resource is written in decimal here, while the text listing uses hex.
std::string element_json(const ElementProfile& element)
{
    return "{\"index\":" + std::to_string(element.index) + ",\"parent\":" + std::to_string(element.parent) +
           ",\"kind\":" + json_string(element.kind) + ",\"resource\":" + std::to_string(element.resource) +
           ",\"x\":" + std::to_string(element.position.x) + ",\"y\":" + std::to_string(element.position.y) +
           ",\"flags\":" + std::to_string(element.flags) + ",\"tokens\":" + tokens_json(element.tokens) + "}";
}

// Builds the full JSON profile of one gauge. Its shape differs from list_all's JSON, which gives
// only counts.
std::string gauge_json(const GaugeProfile& gauge)
{
    std::string text = "{\"module\":" + json_string(gauge.deliverable) + ",\"gauge\":" + json_string(gauge.gauge_name) +
                       ",\"tooltip\":" + (gauge.tooltip ? json_string(*gauge.tooltip) : "null") + ",\"elements\":[";
    for (std::size_t i = 0; i < gauge.elements.size(); ++i)
        text += (i ? "," : "") + element_json(gauge.elements[i]);
    text += "],\"areas\":[";
    for (std::size_t i = 0; i < gauge.areas.size(); ++i)
        text += (i ? "," : "") + area_json(gauge.areas[i]);
    return text + "],\"tokens\":" + tokens_json(gauge.tokens) + ",\"running_keys\":" + keys_json(gauge.running_keys) +
           ",\"named\":" + strings_json(gauge.named) + ",\"sound_files\":" + strings_json(gauge.sound_files) + "}";
}

// One line per module: its name, tooltip and what it holds.
void list_all(const std::filesystem::path& gauges_dir, bool json, std::ostream& out)
{
    // Fails before making a host when the folder holds no modules, so an empty folder exits with 2
    // and prints nothing to `out`.
    const std::vector<std::string> names = gauge_names(gauges_dir);
    if (names.empty())
        throw ModuleError(gauges_dir.string() + ": no .gau modules in this folder");
    // One host serves every module: each module is loaded into it in turn.
    Host host({.gauges_dir = gauges_dir});
    if (json)
        out << "[";
    for (std::size_t i = 0; i < names.size(); ++i) {
        Gauge& gauge = host.load(names[i]);
        const std::optional<std::string> tooltip = Host::tooltip(gauge);
        std::size_t areas = 0;
        // Walks the mouse rectangle list until its end marker, a null list, or 64 counted areas.
        // Only child rectangles add to the count. For example, a parent entry followed by three
        // child entries and the end marker counts 3.
        for (MOUSERECT* list = gauge.header().mouse_rect; list && list->rect_type != MOUSE_RECT_EOL && areas < 64; ++list)
            areas += list->rect_type == MOUSE_RECT_CHILD;
        const std::size_t elements = gauge.tree.elements().size();
        if (json) {
            // Entries after the first are preceded by ",\n", so the array has one module per line.
            out << (i ? ",\n" : "") << "{\"module\":" << json_string(names[i])
                << ",\"gauge\":" << json_string(gauge.header().gauge_name)
                << ",\"tooltip\":" << (tooltip ? json_string(*tooltip) : "null") << ",\"elements\":" << elements
                << ",\"areas\":" << areas << "}";
            // Skips the text line below for this module.
            continue;
        }
        out << names[i] << "  " << (tooltip ? "\"" + *tooltip + "\"" : "(no tooltip)") << "  " << elements
            << (elements == 1 ? " element, " : " elements, ") << areas << (areas == 1 ? " click area" : " click areas")
            << "\n";
    }
    if (json)
        out << "]\n";
}

int list_from_command_line(const Invocation& invocation, std::ostream& out, std::ostream& err)
{
    // --json applies both with and without gauge names.
    const bool json = invocation.flag("--json");
    try {
        // With no gauge names, lists every module in the folder.
        if (invocation.operands.empty()) {
            list_all(invocation.gauges_dir(), json, out);
            return 0;
        }
        // Every name is checked before anything is printed. An unknown name fails with exit 2
        // before the opening "[" or any profile has been written.
        for (const std::string& name : invocation.operands)
            check_gauge_exists(invocation.gauges_dir(), name);
        if (json)
            out << "[";
        for (std::size_t i = 0; i < invocation.operands.size(); ++i) {
            // Each gauge is profiled separately by profile_gauge, not in list_all's shared host.
            const GaugeProfile gauge = profile_gauge(invocation.gauges_dir(), invocation.operands[i]);
            if (json)
                out << (i ? ",\n" : "") << gauge_json(gauge);
            else
                list_one(gauge, out);
        }
        if (json)
            out << "]\n";
        return 0;
    } catch (const ModuleError& error) {
        err << "panelsim list: " << error.what() << "\n";
        return 2;
    }
}

}  // namespace

// Always prints the text form of the whole folder, with the same error handling as
// list_from_command_line.
int list_command(const std::filesystem::path& gauges_dir, std::ostream& out, std::ostream& err)
{
    try {
        list_all(gauges_dir, false, out);
        return 0;
    } catch (const ModuleError& error) {
        err << "panelsim list: " << error.what() << "\n";
        return 2;
    }
}

Command list_command_row()
{
    // The table row for "list". Its run entry is list_from_command_line, which receives the parsed
    // invocation.
    return {
        .name = "list",
        .summary = "the modules of the gauges folder; with GAUGE, one gauge in words",
        .operands = "[GAUGE...]",
        .max_operands = -1,
        .options = {GAUGES_OPTION, JSON_OPTION},
        .help = "Without a gauge: one line per module, with its tooltip and how many elements\n"
                "and click areas it has. With gauge names: each gauge in words, found by\n"
                "loading it into a throw-away host, running two cycles and pressing each click\n"
                "area once: its elements and the tokens they follow, its click areas with\n"
                "cursor, flags and the key events and sounds a press sends, the tokens it\n"
                "reads, its named variables and the sound files its module names.\n",
        .run = list_from_command_line,
    };
}

}  // namespace sim
