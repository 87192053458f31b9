// Draws the painted face of every window of a panel file that names one
// (file_1024= or file=), where the panel file places each gauge (the
// host's own reader and placement, so a moved gauge moves its recess), as
// the 24-bit bitmaps the simulator draws behind the gauges.
// Usage: panel_face_tool <panel.cfg> <gauges folder> <output folder>
// Writes each bitmap and, last, faces.txt naming them one a line.
#include <algorithm>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "art/dib.h"
#include "art/panel_face.h"
#include "sim/host/host.h"
#include "sim/render/panel.h"
#include "sim/render/panel_config.h"

namespace {

art::FaceWindow face_window(const sim::PanelWindow& window, bool first, const sim::Host& host)
{
    art::FaceWindow face{.kind = first ? art::FaceKind::main_panel : art::FaceKind::pedestal_and_systems,
                         .width = window.width,
                         .height = window.height,
                         .gauges = {}};
    for (const sim::PanelGauge& placement : window.gauges) {
        const sim::PlacedRect r = sim::placed_rect(placement, host);
        face.gauges.push_back(
            {.module = placement.module, .place = {double(r.x), double(r.y), double(r.width), double(r.height)}});
    }
    return face;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 4) {
        std::fprintf(stderr, "usage: %s <panel.cfg> <gauges folder> <output folder>\n", argv[0]);
        return 2;
    }
    try {
        sim::PanelConfig config = sim::read_panel_config(argv[1]);
        sim::Host host({.gauges_dir = argv[2], .sound_library = false});
        sim::prepare_panel(config, host);
        // The faces not drawn yet are findings too; any other fault would
        // put a recess where the simulator shows no gauge.
        for (const sim::PanelFinding& finding : config.findings)
            if (finding.severity == sim::Severity::fault && finding.kind != "background")
                throw std::runtime_error(sim::describe(finding));
        std::vector<std::filesystem::path> names;
        for (const sim::PanelWindow& window : config.windows) {
            const sim::PanelKey* key = sim::background_key(window.keys, window.width);
            std::string name = key ? key->value : "";
            std::ranges::replace(name, '\\', '/');
            names.push_back(std::filesystem::path(name).filename());
        }
        const std::filesystem::path out = argv[3];
        std::filesystem::create_directories(out);
        std::string list;
        for (std::size_t i = 0; i < config.windows.size(); ++i) {
            const sim::PanelWindow& window = config.windows[i];
            if (names[i].empty())
                continue;
            const art::Image face = art::draw_panel_face(face_window(window, i == 0, host));
            const std::vector<std::uint8_t> bytes = art::bmp_file(art::encode_dib(face));
            const std::filesystem::path file = out / names[i];
            std::ofstream stream(file, std::ios::binary);
            stream.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
            if (!stream.flush())
                throw std::runtime_error("cannot write " + file.string());
            list += file.filename().string() + "\n";
        }
        std::ofstream list_file(out / "faces.txt");
        if (!(list_file << list) || !list_file.flush())
            throw std::runtime_error("cannot write " + (out / "faces.txt").string());
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s: %s\n", argv[0], e.what());
        return 1;
    }
    return 0;
}
