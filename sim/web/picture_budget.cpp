/*
 * Sizes the memory one window's kept picture needs. Refuses a panel whose windows together have
 * more pixels than the budget, naming the file, the window count and both totals.
 */
#include "sim/web/picture_budget.h"

#include <string>

#include "sim/base/input_error.h"

namespace sim::web {

std::size_t kept_picture_bytes(const PanelWindow& window)
{
    // Example: a 1024 x 768 window takes 2 * 4 * 786432 = 6291456 bytes, its 4-byte pixels plus as
    // much again for gauge underlays.
    return 2 * std::size_t(4) * std::size_t(window.width) * std::size_t(window.height);
}

void check_panel_pixels(const PanelConfig& config)
{
    std::uint64_t pixels = 0;
    for (const PanelWindow& window : config.windows)
        pixels += std::uint64_t(window.width) * std::uint64_t(window.height);
    if (pixels > PANEL_PIXEL_BUDGET)
        throw InputError(config.file.string() + ": the panel's " + std::to_string(config.windows.size()) +
                         " windows have " + std::to_string(pixels) + " pixels in all; panelsim serve takes at most " +
                         std::to_string(PANEL_PIXEL_BUDGET) + " (" + std::to_string(largest_window_side) + " x " +
                         std::to_string(largest_window_side) + ")");
}

}  // namespace sim::web
