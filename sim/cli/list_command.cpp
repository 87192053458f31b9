// panelsim list: what the modules in a folder hold.
#include <algorithm>

#include "host/constants.h"
#include "sim/cli/command_table.h"
#include "sim/cli/commands.h"
#include "sim/core/host.h"
#include "sim/core/text.h"

namespace sim {

int list_command(const std::filesystem::path& gauges_dir, std::ostream& out, std::ostream& err)
{
    std::error_code error;
    if (!std::filesystem::is_directory(gauges_dir, error)) {
        err << "panelsim: " << gauges_dir.string() << ": no such gauges directory\n";
        return 2;
    }
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(gauges_dir))
        if (entry.path().extension() == ".gau")
            names.push_back(entry.path().stem().string());
    std::ranges::sort(names);

    int status = 0;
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

namespace {

int list_from_command_line(const Invocation& invocation, std::ostream& out, std::ostream& err)
{
    return list_command(invocation.gauges_dir(), out, err);
}

}  // namespace

Command list_command_row()
{
    return {
        .name = "list",
        .summary = "what each module holds: gauge name, tooltip, elements, mouse areas",
        .options = {GAUGES_OPTION},
        .help = "For each module in the gauges folder: its gauge name, tooltip, elements and\n"
                "mouse areas.\n",
        .run = list_from_command_line,
    };
}

}  // namespace sim
