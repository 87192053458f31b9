// Line plots against time as inline SVG, with vertical marks.
#pragma once

#include <string>
#include <vector>

namespace sim {

struct PlotLine {
    std::string label;
    std::vector<double> values;  // one per time
};

struct PlotMark {
    double seconds;
    std::string label;
    bool strong;  // a full-height line, labelled in the timeline; otherwise a tick at the foot
};

struct PlotData {
    std::string title, unit;
    std::vector<double> seconds;
    std::vector<PlotLine> lines;
    std::vector<PlotMark> marks;
    double end_seconds = 1;
};

std::string svg_plot(const PlotData& plot);
// The strong marks' labels on the plots' time axis, in as many rows as
// they need not to overlap.
std::string svg_timeline(const std::vector<PlotMark>& marks, double end_seconds);

// A stretch of a step plot: from `seconds` on, the value went between low
// and high and ended at last (all three equal for a single change).
struct StepStretch {
    double seconds;
    double low, high, last;
};

// A small step plot of one value over the flight, at `start` before its
// first stretch.
std::string svg_steps(double start, const std::vector<StepStretch>& stretches, double end_seconds);

// Text safe inside HTML and SVG elements and attributes.
std::string escape_html(const std::string& text);
// 75 s -> "1:15"
std::string clock_time(double seconds);

}  // namespace sim
