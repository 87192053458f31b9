// Drawing speed: one gauge, and a whole panel window, in frames per second.
//
//     build/linux/bench/bench_render [--gauges DIR] [--panel FILE] [benchmark flags]
//
// The gauges come from DIR, by default the gauges folder of the build the
// program belongs to; the panel window from FILE, by default the project's
// panels/panel.cfg. Window frames are drawn afresh (fresh) or brought up to
// date from the frame before (kept, as films are drawn).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "host/tokens.h"
#include "sim/host/gauge_bitmaps.h"
#include "sim/host/host.h"
#include "sim/render/render.h"
#include "sim/render/panel.h"
#include "sim/render/panel_config.h"
#include "sim/render/window_cache.h"

namespace {

std::filesystem::path gauges_dir;
std::filesystem::path panel_file = PANEL_SOURCE_DIR "/panels/panel.cfg";

std::vector<std::string> available_gauges()
{
    std::vector<std::string> names;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(gauges_dir, error))
        if (entry.path().extension() == ".gau")
            names.push_back(entry.path().stem().string());
    std::ranges::sort(names);
    return names;
}

void count_frames(benchmark::State& state)
{
    state.counters["fps"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
}

// The largest gauge there is, with everything it can show switched on.
void render_one_gauge(benchmark::State& state, const std::string& name)
{
    const std::vector<std::string> names = available_gauges();
    if (std::ranges::find(names, name) == names.end()) {
        state.SkipWithError((name + " is not built in " + gauges_dir.string()).c_str());
        return;
    }
    sim::Host host({.gauges_dir = gauges_dir});
    sim::Gauge& gauge = host.load(name);
    host.set_token(AIRSPEED, 250);  // the radar picture scrolls
    host.start();
    host.run_cycle();
    host.press(gauge, {20, 20}, 1);  // the radar's power button
    host.run_cycles(20);
    sim::Renderer renderer;
    for (auto _ : state)
        benchmark::DoNotOptimize(renderer.render(gauge, {}));
    count_frames(state);
}
BENCHMARK_CAPTURE(render_one_gauge, weather_radar, std::string("weather_radar"))->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(render_one_gauge, radar_call_button, std::string("radar_call_button"))
    ->Unit(benchmark::kMicrosecond);

// The yardstick beside a window benchmark: copying the window's pixels
// once, timed in the same run; frame_per_copy is a frame's time over it.
void count_frames_per_copy(benchmark::State& state, const sim::PanelWindow& window)
{
    count_frames(state);
    state.counters["gauges"] = double(window.gauges.size());
    std::vector<unsigned char> from(std::size_t(window.width) * window.height * 4, 1), to(from.size());
    const int copies = 200;
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < copies; ++i) {
        std::memcpy(to.data(), from.data(), from.size());
        benchmark::DoNotOptimize(to.data());
        benchmark::ClobberMemory();
    }
    const double copy_seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() / copies;
    state.counters["frame_per_copy"] = benchmark::Counter(copy_seconds * double(state.iterations()),
                                                          benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

// Flight values moving frame by frame, as in a film of a flight.
void move_flight_values(sim::Host& host, int frame)
{
    host.set_token(AIRSPEED, 250 + 20 * std::sin(frame * 0.01));
    host.set_token(ATTITUDE_INDICATOR_PITCH_DEGREES, 3 * std::sin(frame * 0.02));
    host.set_token(ATTITUDE_INDICATOR_BANK_DEGREES, 15 * std::sin(frame * 0.015));
    host.set_token(PLANE_HEADING_DEGREES_MAGNETIC, std::fmod(270 + 0.5 * frame, 360));
}

// How each frame of a window benchmark is drawn.
enum class Drawing { fresh, kept };

void draw_frames(benchmark::State& state, sim::Host& host, const sim::PanelWindow& window, Drawing drawing)
{
    host.start();
    host.run_cycle();
    sim::Renderer renderer;
    sim::WindowPicture kept(window);
    int frame = 0;
    double redrawn = 0;
    for (auto _ : state) {
        move_flight_values(host, frame++);
        host.run_cycle();
        const sim::Lighting lighting = sim::lighting_of(host.tokens());
        if (drawing == Drawing::fresh)
            benchmark::DoNotOptimize(sim::compose_window(window, host, renderer, lighting));
        else
            benchmark::DoNotOptimize(&kept.draw(host, renderer, lighting));
        redrawn += kept.redrawn();
    }
    count_frames_per_copy(state, window);
    if (drawing == Drawing::kept)
        state.counters["redrawn"] = redrawn / double(std::max<std::int64_t>(1, state.iterations()));
}

// Every built gauge in rows on one 1280-pixel-wide window, drawn at its
// own size and again at half size; the host runs a cycle per frame.
void render_all_gauges_window(benchmark::State& state, Drawing drawing)
{
    sim::Host host({.gauges_dir = gauges_dir});
    const sim::PanelWindow window = sim::gallery_window(host, available_gauges(), 1280);
    if (window.gauges.empty()) {
        state.SkipWithError(("no gauges in " + gauges_dir.string()).c_str());
        return;
    }
    draw_frames(state, host, window, drawing);
}
BENCHMARK_CAPTURE(render_all_gauges_window, fresh, Drawing::fresh)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(render_all_gauges_window, kept, Drawing::kept)->Unit(benchmark::kMillisecond);

// The first window of the project's panel file (panels/panel.cfg).
void render_panel_window(benchmark::State& state, Drawing drawing)
{
    sim::Host host({.gauges_dir = gauges_dir});
    sim::PanelConfig config;
    try {
        config = sim::read_panel_config(panel_file);
        sim::prepare_panel(config, host);
    } catch (const std::exception& error) {
        state.SkipWithError(error.what());
        return;
    }
    draw_frames(state, host, config.windows.front(), drawing);
}
BENCHMARK_CAPTURE(render_panel_window, fresh, Drawing::fresh)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(render_panel_window, kept, Drawing::kept)->Unit(benchmark::kMillisecond);

std::filesystem::path default_gauges_dir()
{
    std::error_code error;
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::filesystem::path("gauges") : program.parent_path().parent_path() / "gauges";
}

}  // namespace

int main(int argc, char** argv)
{
    gauges_dir = default_gauges_dir();
    std::vector<char*> rest;
    for (int i = 0; i < argc; ++i) {
        if (std::strcmp(argv[i], "--gauges") == 0 && i + 1 < argc)
            gauges_dir = argv[++i];
        else if (std::strcmp(argv[i], "--panel") == 0 && i + 1 < argc)
            panel_file = argv[++i];
        else
            rest.push_back(argv[i]);
    }
    int count = int(rest.size());
    benchmark::Initialize(&count, rest.data());
    if (benchmark::ReportUnrecognizedArguments(count, rest.data()))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
