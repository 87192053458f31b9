#include "radar/weather_echoes.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "art/colour.h"

namespace radar_art {
namespace {

// Display levels from weak to extreme returns.
constexpr std::array<art::Colour, 4> level_colours = {
    art::rgb(30, 200, 60),    // green
    art::rgb(235, 222, 40),   // yellow
    art::rgb(232, 40, 34),    // red
    art::rgb(222, 52, 218),   // magenta
};
// Share of the returns at or above each level.
constexpr std::array<double, 4> level_shares = {1.0, 0.34, 0.12, 0.035};

std::uint32_t hash(std::uint32_t x, std::uint32_t y, std::uint32_t salt)
{
    std::uint32_t h = x * 0x8da6b343u ^ y * 0xd8163841u ^ salt * 0xcb1ab31fu;
    h ^= h >> 13;
    h *= 0x5bd1e995u;
    h ^= h >> 15;
    h *= 0x27d4eb2du;
    h ^= h >> 16;
    return h;
}

double fade(double t) { return t * t * t * (t * (t * 6 - 15) + 10); }

// Smooth value noise in 0..1 whose lattice wraps every `cells` cells down
// the strip.
struct Octave {
    double cell;  // pixels per lattice cell
    int cells;    // lattice cells per period
    std::uint32_t salt;

    double value(int i, int j) const
    {
        int wrapped = ((j % cells) + cells) % cells;
        return hash(std::uint32_t(i), std::uint32_t(wrapped), salt) / 4294967296.0;
    }

    double at(double x, double y) const
    {
        double u = x / cell, v = y / cell;
        int i = int(std::floor(u)), j = int(std::floor(v));
        double fu = fade(u - i), fv = fade(v - j);
        double top = value(i, j) + (value(i + 1, j) - value(i, j)) * fu;
        double bottom = value(i, j + 1) + (value(i + 1, j + 1) - value(i, j + 1)) * fu;
        return top + (bottom - top) * fv;
    }
};

class Field {
public:
    explicit Field(const EchoField& f)
    {
        int cells = std::max(1, int(std::lround(f.period / f.cell_size)));
        double weight = 1;
        for (int k = 0; k < 5; ++k) {
            octaves_.push_back({double(f.period) / cells, cells, f.seed * 16 + std::uint32_t(k)});
            weights_.push_back(weight);
            cells *= 2;
            weight *= 0.5;
        }
        for (double w : weights_)
            total_ += w;
    }

    double at(double x, double y) const
    {
        double sum = 0;
        for (std::size_t k = 0; k < octaves_.size(); ++k)
            sum += weights_[k] * octaves_[k].at(x, y);
        return sum / total_;
    }

    // A fine octave alone: texture inside a level.
    double grain(double x, double y) const { return octaves_[octaves_.size() - 2].at(x, y); }

private:
    std::vector<Octave> octaves_;
    std::vector<double> weights_;
    double total_ = 0;
};

// Field values at which each level begins, so that `coverage` of the strip
// shows returns and the stronger levels take their shares of those.
std::array<double, 4> thresholds(const Field& field, int width, int height, double coverage)
{
    std::vector<double> samples;
    for (int y = 0; y < height; y += 2)
        for (int x = 0; x < width; x += 2)
            samples.push_back(field.at(x + 0.5, y + 0.5));
    std::sort(samples.begin(), samples.end());
    std::array<double, 4> t{};
    for (std::size_t level = 0; level < t.size(); ++level) {
        double share = coverage * level_shares[level];
        auto index = std::size_t((1 - share) * double(samples.size() - 1));
        t[level] = samples[index];
    }
    return t;
}

int level_of(double value, const std::array<double, 4>& t)
{
    int level = -1;
    for (int i = 0; i < 4; ++i)
        if (value >= t[i])
            level = i;
    return level;
}

}  // namespace

void paint_echoes(art::Canvas& c, const EchoField& f)
{
    const Field field(f);
    const int width = c.width(), height = c.height();
    // Laid out over one period; the rows beyond it repeat the top.
    const auto t = thresholds(field, width, std::min(height, f.period), f.coverage);

    cairo_surface_t* surface = cairo_get_target(c.cr());
    cairo_surface_flush(surface);
    unsigned char* data = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);

    // Four samples a pixel soften the level edges.
    constexpr double offsets[2] = {0.25, 0.75};
    for (int y = 0; y < height; ++y) {
        auto* row = reinterpret_cast<std::uint32_t*>(data + std::size_t(y) * stride);
        for (int x = 0; x < width; ++x) {
            double r = 0, g = 0, b = 0;
            int covered = 0;
            for (double dy : offsets)
                for (double dx : offsets) {
                    // Rows a period apart take the very same samples.
                    double sy = y + dy < f.period ? y + dy : y + dy - f.period;
                    double value = field.at(x + dx, sy);
                    int level = level_of(value, t);
                    if (level < 0)
                        continue;
                    double light = 0.92 + 0.1 * field.grain(x + dx, sy);
                    art::Colour colour = art::shade(level_colours[level], light);
                    r += colour.r;
                    g += colour.g;
                    b += colour.b;
                    ++covered;
                }
            if (covered == 0) {
                row[x] = 0;
                continue;
            }
            // Premultiplied: the sums already carry the coverage.
            auto channel = [](double v) { return std::uint32_t(std::lround(std::clamp(v / 4, 0.0, 1.0) * 255)); };
            std::uint32_t alpha = std::uint32_t(covered * 255 / 4);
            row[x] = alpha << 24 | channel(r) << 16 | channel(g) << 8 | channel(b);
        }
    }
    cairo_surface_mark_dirty(surface);
}

}  // namespace radar_art
