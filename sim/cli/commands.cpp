/*
 * Runs the run and list commands. run_command reads a scenario and loads its modules into a Host.
 * It hooks the host's event and after-cycle callbacks to print key events and sounds, append JSON
 * lines to an optional trace and write PNG pictures, then flies the scenario and reports unmet
 * checks. list_command loads each .gau module of a folder and prints its header, elements and
 * mouse areas. print_event formats the event lines for both run's and fly's printouts.
 */
#include "sim/cli/commands.h"

#include <algorithm>
#include <fstream>

#include "host/constants.h"
#include "host/names.h"
#include "sim/core/gauge_bitmaps.h"
#include "sim/core/host.h"
#include "sim/core/json.h"
#include "sim/render/render.h"
#include "sim/flight/scenario.h"
#include "sim/core/text.h"

namespace sim {

namespace {

std::string key_event_name(std::uint32_t id)
{
    // Linear search of the host's key event names; an unknown id gives an empty name, leaving only
    // the hex id on the line.
    for (const HostName& key : KEY_EVENT_NAMES)
        if (key.id == id)
            return key.name;
    return "";
}

void print_event(std::ostream& out, const Event& event)
{
    // Only key events and sounds print; every other event kind is skipped here, though run still
    // writes it to the trace.
    if (auto* key = std::get_if<KeyEventRecord>(&event.body)) {
        out << "cycle " << event.cycle << "  key    " << key->gauge << "  " << hex(key->id) << " "
            << key_event_name(key->id) << "  value " << key->value << "\n";
    } else if (auto* sound = std::get_if<SoundRecord>(&event.body)) {
        out << "cycle " << event.cycle << "  sound  " << sound->gauge << "  " << describe_sound(*sound) << "\n";
    }
}

}  // namespace

int run_command(const RunOptions& options, std::ostream& out, std::ostream& err)
{
    try {
        const Scenario scenario = read_scenario(options.scenario);
        std::ofstream trace;
        // The trace is opened before the modules load, so an unwritable file is refused as bad
        // input (exit status 2) before any cycle is flown.
        if (options.trace) {
            trace.open(*options.trace);
            if (!trace) {
                err << "panelsim: " << options.trace->string() << ": cannot write the trace\n";
                return 2;
            }
        }
        Host host({.gauges_dir = options.gauges_dir,
                   .sound_library = scenario.sound_library,
                   .record_calls = options.calls});
        prepare_scenario(scenario, host);
        Renderer renderer;
        if (options.png_dir) {
            // Checked here because the test below takes host.cycle() modulo png_every, and 0 must
            // never reach it.
            if (options.png_every < 1) {
                err << "panelsim: --every must be at least 1\n";
                return 2;
            }
            std::error_code error;
            std::filesystem::create_directories(*options.png_dir, error);
            if (error) {
                err << "panelsim: " << options.png_dir->string() << ": cannot make the picture directory\n";
                return 2;
            }
            // Every gauge must hold a background bitmap to draw on; the check runs before the
            // first cycle, so a refusal leaves no pictures behind.
            for (const auto& gauge : host.gauges())
                if (!gauge_bitmap_size(*gauge)) {
                    err << "panelsim: " << gauge->name() << ": the module holds no background bitmap to draw on\n";
                    return 2;
                }
            // Draws only on cycles that are multiples of png_every. With png_every 18, cycles 18
            // and 36 each give one picture per gauge, e.g. <gauge>_36.png, drawn under the
            // lighting read from the host's tokens.
            host.after_cycle = [&] {
                if (host.cycle() % options.png_every != 0)
                    return;
                for (const auto& gauge : host.gauges())
                    renderer.render(*gauge, lighting_of(host.tokens()))
                        .write_png(*options.png_dir / (gauge->name() + "_" + std::to_string(host.cycle()) + ".png"));
            };
        }
        // Every event goes to the trace when one is open, but print_event prints only key events
        // and sounds.
        host.on_event = [&](const Event& event) {
            if (trace.is_open())
                trace << to_json(event) << "\n";
            print_event(out, event);
        };
        const std::vector<std::string> failures = fly_scenario(scenario, host);
        for (const std::string& failure : failures)
            err << "panelsim: " << failure << "\n";
        return failures.empty() ? 0 : 1;
    } catch (const ScenarioError& error) {
        err << "panelsim: " << error.what() << "\n";
        return 2;
    } catch (const ModuleError& error) {
        err << "panelsim: " << error.what() << "\n";
        return 2;
    } catch (const std::exception& error) {
        err << "panelsim: " << error.what() << "\n";
        return 1;
    }
}

int list_command(const std::filesystem::path& gauges_dir, std::ostream& out, std::ostream& err)
{
    std::error_code error;
    if (!std::filesystem::is_directory(gauges_dir, error)) {
        err << "panelsim: " << gauges_dir.string() << ": no such gauges directory\n";
        return 2;
    }
    std::vector<std::string> names;
    // Only files ending in .gau count; names are sorted so the listing order does not depend on
    // the directory's own order.
    for (const auto& entry : std::filesystem::directory_iterator(gauges_dir))
        if (entry.path().extension() == ".gau")
            names.push_back(entry.path().stem().string());
    std::ranges::sort(names);

    int status = 0;
    // One host loads every module in turn. A module that fails is reported and sets exit status 2,
    // and the rest are still listed.
    Host host({.gauges_dir = gauges_dir});
    for (const std::string& name : names) {
        try {
            Gauge& gauge = host.load(name);
            out << gauge.header().gauge_name << "\n";
            if (std::optional<std::string> tooltip = Host::tooltip(gauge))
                out << "  tooltip \"" << *tooltip << "\"\n";
            const auto& elements = gauge.tree.elements();
            for (std::size_t i = 0; i < elements.size(); ++i) {
                const ELEMENT_HEADER* element = elements[i].element;
                out << "  element " << i << " " << ElementTree::kind_name(element->element_type) << " resource "
                    << hex((std::uint32_t)element->resource_id) << " at (" << element->position.x << ", "
                    << element->position.y << ") flags " << hex((std::uint32_t)element->image_flags) << "\n";
            }
            MOUSERECT* list = gauge.header().mouse_rect;
            // The list ends at MOUSE_RECT_EOL, after at most 64 entries; a null list prints no
            // areas. Only child rectangles are printed.
            for (int i = 0; list && i < 64 && list[i].rect_type != MOUSE_RECT_EOL; ++i) {
                const MOUSERECT& rect = list[i];
                if (rect.rect_type != MOUSE_RECT_CHILD)
                    continue;
                const PIXBOX& box = rect.relative_box;
                out << "  area (" << box.x << ", " << box.y << ", " << box.size_x << ", " << box.size_y << ") cursor "
                    << rect.cursor << " flags " << hex(rect.mouse_flags) << "\n";
            }
        } catch (const ModuleError& failure) {
            err << "panelsim: " << failure.what() << "\n";
            status = 2;
        }
    }
    return status;
}

}  // namespace sim
