// A panel window's painted face: the bitmap the simulator draws behind the
// window's gauges. Painted metal with a little texture and wear, a recessed
// bezel with screw heads where each gauge sits, small placards. The main
// window carries a glareshield along its top holding the autopilot row and
// leaves everything above it see-through (pure black, where the simulator
// shows the view out); any other window is a pedestal-and-systems face.
// No other pixel is pure black.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "art/geometry.h"
#include "art/image.h"

namespace art {

struct FaceGauge {
    std::string module;
    Rect place;  // window pixels, as the panel file places the gauge
};

enum class FaceKind { main_panel, pedestal_and_systems };

struct FaceWindow {
    FaceKind kind = FaceKind::main_panel;
    int width = 0, height = 0;
    std::vector<FaceGauge> gauges;
};

// The glareshield's band on a main panel: it holds the autopilot row and
// every gauge starting above the row's lower edge. Nothing when the window
// has no autopilot row.
struct Band {
    double top = 0, bottom = 0;
};
std::optional<Band> glareshield_of(const FaceWindow& window);

Image draw_panel_face(const FaceWindow& window);

}  // namespace art
