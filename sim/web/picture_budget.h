// How much of its window pictures the cockpit keeps, and how large a panel
// it serves at all.
#pragma once

#include <cstddef>
#include <cstdint>

#include "sim/render/panel_config.h"

namespace sim::web {

// The memory the kept window pictures share: each window's picture in each
// lighting, its gauges' underlays and its latest PNG. Our own panel's two
// 1024 x 768 windows in both lightings take under 40 MiB of it.
inline constexpr std::size_t PICTURE_BUDGET_BYTES = std::size_t(256) << 20;

// The pixels a served panel's windows may have together: those of one
// window at its largest.
inline constexpr std::uint64_t PANEL_PIXEL_BUDGET = std::uint64_t(largest_window_side) * largest_window_side;

// What a window's kept picture takes before its PNG: 4 bytes a pixel, and at
// most as much again in the underlays of the gauges it keeps (gauges with
// underlays overlap no other, so theirs lie side by side in the window).
std::size_t kept_picture_bytes(const PanelWindow& window);

// Throws InputError, naming the panel file, its windows' pixels in all and
// the budget, for a panel beyond PANEL_PIXEL_BUDGET.
void check_panel_pixels(const PanelConfig& config);

}  // namespace sim::web
