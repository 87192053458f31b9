// One picture of every window of a panel, side by side in WindowNN order:
// a frame of the film and the report's pictures.
#pragma once

#include <vector>

#include "sim/render/panel_config.h"
#include "sim/render/render.h"
#include "sim/render/window_cache.h"

namespace sim {

class Host;

struct FrameSize {
    int width = 0, height = 0;
};
FrameSize panel_frame_size(const PanelConfig& config);

// The windows as compose_window draws them, on the panel background.
Picture compose_panel_frame(const PanelConfig& config, Host& host, Renderer& renderer, Lighting lighting);
// The same drawn over a picture of panel_frame_size, frame after frame:
// `windows` keeps what each window shows (empty the first time) and only
// what changed since is drawn again.
void draw_panel_frame(Picture& frame, const PanelConfig& config, Host& host, Renderer& renderer, Lighting lighting,
                      std::vector<WindowCache>& windows);

}  // namespace sim
