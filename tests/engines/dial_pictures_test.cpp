// Pictures of the dials: each face has a scale mark on the direction of
// every table point of its needles, each needle bitmap points right along
// its pivot's row, and a needle held at either end of its dial lies on
// that end's mark.
#include <cmath>

#include "sim/render/render.h"
#include "tests/engines/dials.h"

namespace {

using namespace engines_test;

const std::vector<std::string> gauges = {"engine_cluster", "fuel_quantity_center", "fuel_quantity_left",
                                         "fuel_quantity_right"};

bool bright(std::uint8_t r, std::uint8_t g, std::uint8_t b)
{
    return r > 180 && g > 180 && b > 180;
}
bool bright(const sim::Rgb& p)
{
    return bright(p.r, p.g, p.b);
}
bool bright(const sim::Pixel& p)
{
    return p.a == 255 && bright(p.r, p.g, p.b);
}

const sim::Rgb& at(const sim::ModuleBitmap& bitmap, int x, int y)
{
    return bitmap.pixels.at(std::size_t(y) * bitmap.width + x);
}

// Whole pixels one pixel apart along the ray from the needle's centre
// through a table point, from `from` to `to` pixels out.
std::vector<PIXPOINT> ray(PIXPOINT centre, PIXPOINT through, double from, double to)
{
    const double dx = through.x - centre.x, dy = through.y - centre.y;
    const double length = std::hypot(dx, dy);
    std::vector<PIXPOINT> pixels;
    for (double r = from; r <= to; r += 1)
        pixels.push_back(
            {PIXEL(std::floor(centre.x + r * dx / length)), PIXEL(std::floor(centre.y + r * dy / length))});
    return pixels;
}

double distance(PIXPOINT a, PIXPOINT b)
{
    return std::hypot(double(b.x - a.x), double(b.y - a.y));
}

const sim::ModuleBitmap& face_of(const sim::Gauge& gauge)
{
    return *gauge.resources.find(gauge.tree.elements().front().element->resource_id);
}

TEST(DialPictures, EveryTablePointHasAScaleMarkOnItsDirection)
{
    for (const std::string& name : gauges) {
        Dials dials({name});
        const sim::Gauge& gauge = dials.gauge(name);
        const sim::ModuleBitmap& face = face_of(gauge);
        for (const Needle& n : needles(gauge))
            for (UINT32 row = 0; row < n.record->nonlinearity_table_size; ++row) {
                const PIXPOINT centre = n.record->header.position;
                const PIXPOINT point = n.record->nonlinearity_table[row].pt;
                SCOPED_TRACE(name + " element " + std::to_string(n.index) + " row " + std::to_string(row));
                // A mark: a run of at least five bright pixels near the point.
                const double d = distance(centre, point);
                int run = 0, longest = 0;
                for (PIXPOINT p : ray(centre, point, d - 8, d + 16)) {
                    run = bright(at(face, p.x, p.y)) ? run + 1 : 0;
                    longest = std::max(longest, run);
                }
                EXPECT_GE(longest, 5);
            }
    }
}

TEST(DialPictures, NeedlesPointRightAlongTheirPivotRow)
{
    for (const std::string& name : gauges) {
        Dials dials({name});
        const sim::Gauge& gauge = dials.gauge(name);
        for (const Needle& n : needles(gauge)) {
            SCOPED_TRACE(name + " element " + std::to_string(n.index));
            const sim::ModuleBitmap& bitmap = *gauge.resources.find(n.record->header.resource_id);
            const PIXPOINT pivot = n.record->header.ofs;
            const int reach = bitmap.width - pivot.x;
            for (int x = pivot.x + reach / 4; x < pivot.x + reach * 3 / 4; ++x) {
                EXPECT_TRUE(bright(at(bitmap, x, pivot.y)) || bright(at(bitmap, x, pivot.y - 1))) << "x " << x;
                EXPECT_TRUE(bitmap.transparent(x, 0) && bitmap.transparent(x, bitmap.height - 1)) << "x " << x;
            }
        }
    }
}

// Held below and above its dial, every needle lies along its first and
// last table point's direction: bright where the face is not.
TEST(DialPictures, NeedleHeldAtEitherEndLiesOnThatEndsMark)
{
    for (const std::string& name : gauges) {
        for (UINT32 end : {0u, 1u}) {
            Dials dials({name});
            const sim::Gauge& gauge = dials.gauge(name);
            for (const Needle& n : needles(gauge))
                dials.set({{std::uint32_t(n.record->source_var.id), end == 0 ? -1e6 : 1e6}});
            dials.fly(2);
            sim::Renderer renderer;
            const sim::Picture picture = renderer.render(gauge, {});
            const sim::ModuleBitmap& face = face_of(gauge);
            for (const Needle& n : needles(gauge)) {
                SCOPED_TRACE(name + " element " + std::to_string(n.index) + (end == 0 ? " below" : " above"));
                const PIXPOINT centre = n.record->header.position;
                const PIXPOINT point = n.record->nonlinearity_table[end].pt;
                const double d = distance(centre, point);
                int samples = 0, covered = 0;
                for (PIXPOINT p : ray(centre, point, d * 0.45, d * 0.9)) {
                    if (bright(at(face, p.x, p.y)))
                        continue;
                    ++samples;
                    covered += bright(picture.pixel(p.x, p.y));
                }
                ASSERT_GT(samples, 5);
                EXPECT_GE(covered, samples * 8 / 10) << covered << " of " << samples;
            }
        }
    }
}

}  // namespace
