#include "sim/render/turned_image.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>
#include <utility>

#include "sim/render/render.h"

namespace sim {

// An image whose placement and the context's transform together are a
// whole-pixel translation is copied exactly.
cairo_filter_t filter_for(cairo_t* cr, const cairo_matrix_t& placement)
{
    cairo_matrix_t total;
    cairo_matrix_t current;
    cairo_get_matrix(cr, &current);
    cairo_matrix_multiply(&total, &placement, &current);
    const bool whole = total.xx == 1 && total.yy == 1 && total.xy == 0 && total.yx == 0 &&
                       total.x0 == std::floor(total.x0) && total.y0 == std::floor(total.y0);
    return whole ? CAIRO_FILTER_NEAREST : CAIRO_FILTER_BILINEAR;
}

namespace {

using Box = CoverageScratch::Box;

// cairo's 24.8 fixed-point form of a device coordinate (nearest, ties to
// even).
std::int64_t fixed(double v)
{
    return std::int64_t(std::nearbyint(v * 256));
}

std::int64_t fixed_floor(std::int64_t f)
{
    return f >= 0 ? f / 256 : -((-f + 255) / 256);
}

// The whole-pixel box cairo gives a filled `width` x `height` rectangle
// placed by `device`: its corners as cairo_rectangle makes them (a move and
// three relative lines, each rounded to fixed point), rounded outward.
Box fill_box(const cairo_matrix_t& device, double width, double height)
{
    std::int64_t x[4], y[4];
    x[0] = fixed(device.x0);
    y[0] = fixed(device.y0);
    const double dx[3] = {device.xx * width, device.xy * height, -(device.xx * width)};
    const double dy[3] = {device.yx * width, device.yy * height, -(device.yx * width)};
    for (int i = 0; i < 3; ++i) {
        x[i + 1] = x[i] + fixed(dx[i]);
        y[i + 1] = y[i] + fixed(dy[i]);
    }
    const auto [left, right] = std::minmax({x[0], x[1], x[2], x[3]});
    const auto [top, bottom] = std::minmax({y[0], y[1], y[2], y[3]});
    return {int(fixed_floor(left)), int(fixed_floor(top)), int(-fixed_floor(-right)), int(-fixed_floor(-bottom))};
}

void fill_plain(cairo_t* cr, cairo_pattern_t* pattern, const cairo_matrix_t& placement, int width, int height)
{
    cairo_set_source(cr, pattern);
    cairo_new_path(cr);
    cairo_save(cr);
    cairo_transform(cr, &placement);
    cairo_rectangle(cr, 0, 0, width, height);
    cairo_restore(cr);
    cairo_fill(cr);
}

// A turned image filled as cairo_fill does, in one composite: cairo fills a
// turned rectangle row by row, a composite per run of each row, which costs
// far more than the pixels. Here the rectangle's coverage is filled into an
// alpha scratch by the same rasterizer under the same clip, then the image
// is composited through it once, clipped to the box cairo's fill would
// composite, with the pattern matrix cairo would use. Every pixel comes out
// as cairo_fill makes it. Where an opaque mask drawn over it afterwards
// hides the image, or the image samples only transparent pixels (for
// needles and thin pointers most of their turned rectangle), the coverage
// is cleared, so those pixels cost nothing.
// False when the target or transform is not one this holds for.
bool fill_turned(cairo_t* cr, cairo_surface_t* image, cairo_pattern_t* pattern, const cairo_matrix_t& placement,
                 CoverageScratch& scratch, Mask over)
{
    const int width = cairo_image_surface_get_width(image), height = cairo_image_surface_get_height(image);
    cairo_surface_t* target = cairo_get_target(cr);
    if (cairo_surface_get_type(target) != CAIRO_SURFACE_TYPE_IMAGE)
        return false;
    double offset_x, offset_y, scale_x, scale_y;
    cairo_surface_get_device_offset(target, &offset_x, &offset_y);
    cairo_surface_get_device_scale(target, &scale_x, &scale_y);
    if (offset_x != 0 || offset_y != 0 || scale_x != 1 || scale_y != 1)
        return false;
    cairo_matrix_t ctm;
    cairo_get_matrix(cr, &ctm);
    if (ctm.xy != 0 || ctm.yx != 0)
        return false;
    cairo_matrix_t device;
    cairo_matrix_multiply(&device, &placement, &ctm);
    const Box box = fill_box(device, width, height);
    const int surface_width = cairo_image_surface_get_width(target);
    const int surface_height = cairo_image_surface_get_height(target);
    const Box drawn = {std::max(box.left, 0), std::max(box.top, 0), std::min(box.right, surface_width),
                       std::min(box.bottom, surface_height)};
    if (drawn.left >= drawn.right || drawn.top >= drawn.bottom)
        return true;

    // The device-to-user matrix cairo keeps, read back exactly.
    cairo_matrix_t inverse_ctm;
    double x = 0, y = 0;
    cairo_device_to_user(cr, &x, &y);
    double xx = 1, yx = 0, xy = 0, yy = 1;
    cairo_device_to_user_distance(cr, &xx, &yx);
    cairo_device_to_user_distance(cr, &xy, &yy);
    cairo_matrix_init(&inverse_ctm, xx, yx, xy, yy, x, y);

    cairo_surface_t* coverage = scratch.surface(surface_width, surface_height);
    cairo_save(cr);
    cairo_identity_matrix(cr);
    cairo_rectangle_list_t* clip = cairo_copy_clip_rectangle_list(cr);
    if (clip->status != CAIRO_STATUS_SUCCESS) {
        cairo_rectangle_list_destroy(clip);
        cairo_restore(cr);
        return false;
    }
    cairo_t* m = cairo_create(coverage);
    for (int i = 0; i < clip->num_rectangles; ++i) {
        const cairo_rectangle_t& r = clip->rectangles[i];
        cairo_rectangle(m, r.x, r.y, r.width, r.height);
    }
    cairo_rectangle_list_destroy(clip);
    cairo_clip(m);
    cairo_set_matrix(m, &device);
    cairo_rectangle(m, 0, 0, width, height);
    cairo_fill(m);
    const std::vector<Box>& clear = scratch.clear_boxes(image);
    if (!clear.empty()) {
        // A pixel whose centre lies in a clear box samples only transparent
        // pixels of the image.
        cairo_new_path(m);
        for (const Box& b : clear)
            cairo_rectangle(m, b.left, b.top, b.right - b.left, b.bottom - b.top);
        cairo_set_antialias(m, CAIRO_ANTIALIAS_NONE);
        cairo_set_operator(m, CAIRO_OPERATOR_CLEAR);
        cairo_fill(m);
        cairo_set_antialias(m, CAIRO_ANTIALIAS_DEFAULT);
    }
    if (over.surface) {
        // Opaque mask pixels hide the image whatever it draws there.
        cairo_identity_matrix(m);
        cairo_set_operator(m, CAIRO_OPERATOR_DEST_OUT);
        cairo_new_path(m);
        cairo_set_source_surface(m, over.surface, ctm.x0 + over.at.x, ctm.y0 + over.at.y);
        cairo_rectangle(m, drawn.left, drawn.top, drawn.right - drawn.left, drawn.bottom - drawn.top);
        cairo_fill(m);
    }
    cairo_destroy(m);

    cairo_matrix_t pattern_matrix, final_matrix;
    cairo_pattern_get_matrix(pattern, &pattern_matrix);
    cairo_matrix_multiply(&final_matrix, &inverse_ctm, &pattern_matrix);
    cairo_pattern_set_matrix(pattern, &final_matrix);
    cairo_new_path(cr);
    cairo_rectangle(cr, box.left, box.top, box.right - box.left, box.bottom - box.top);
    cairo_clip(cr);
    cairo_set_source(cr, pattern);
    cairo_mask_surface(cr, coverage, 0, 0);
    cairo_restore(cr);
    cairo_pattern_set_matrix(pattern, &pattern_matrix);
    scratch.clear(drawn.left, drawn.top, drawn.right, drawn.bottom);
    return true;
}

// cairo keeps device coordinates in 24.8 fixed point, within ±2^23 pixels,
// and wraps beyond. An image with a corner beyond half of that (or not a
// number) lies far outside any picture the host makes, however a module
// placed it, and is not drawn.
bool within_reach(cairo_t* cr, const cairo_matrix_t& placement, int width, int height)
{
    constexpr double reach = 1 << 22;
    cairo_matrix_t ctm, device;
    cairo_get_matrix(cr, &ctm);
    cairo_matrix_multiply(&device, &placement, &ctm);
    for (const auto& [u, v] : {std::pair{0, 0}, std::pair{width, 0}, std::pair{0, height}, std::pair{width, height}}) {
        const double x = device.xx * u + device.xy * v + device.x0;
        const double y = device.yx * u + device.yy * v + device.y0;
        if (!(std::abs(x) <= reach && std::abs(y) <= reach))
            return false;
    }
    return true;
}

}  // namespace

void fill_with(cairo_t* cr, cairo_surface_t* image, const cairo_matrix_t& placement, CoverageScratch* scratch,
               Mask over)
{
    if (!within_reach(cr, placement, cairo_image_surface_get_width(image), cairo_image_surface_get_height(image)))
        return;
    cairo_matrix_t inverse = placement;
    if (cairo_matrix_invert(&inverse) != CAIRO_STATUS_SUCCESS)
        return;
    cairo_pattern_t* pattern = cairo_pattern_create_for_surface(image);
    cairo_pattern_set_matrix(pattern, &inverse);
    cairo_pattern_set_filter(pattern, filter_for(cr, placement));
    const int width = cairo_image_surface_get_width(image), height = cairo_image_surface_get_height(image);
    const bool turned = placement.xy != 0 || placement.yx != 0;
    if (!(turned && scratch && fill_turned(cr, image, pattern, placement, *scratch, over)))
        fill_plain(cr, pattern, placement, width, height);
    cairo_pattern_destroy(pattern);
}

cairo_surface_t* CoverageScratch::surface(int width, int height)
{
    if (!surface_ || cairo_image_surface_get_width(surface_.get()) < width ||
        cairo_image_surface_get_height(surface_.get()) < height) {
        if (surface_) {
            width = std::max(width, cairo_image_surface_get_width(surface_.get()));
            height = std::max(height, cairo_image_surface_get_height(surface_.get()));
        }
        surface_.reset(cairo_image_surface_create(CAIRO_FORMAT_A8, width, height));
        if (cairo_surface_status(surface_.get()) != CAIRO_STATUS_SUCCESS)
            throw RenderError("cannot make a " + std::to_string(width) + "x" + std::to_string(height) + " coverage scratch");
    }
    return surface_.get();
}

void CoverageScratch::clear(int left, int top, int right, int bottom)
{
    cairo_surface_flush(surface_.get());
    unsigned char* data = cairo_image_surface_get_data(surface_.get());
    const int stride = cairo_image_surface_get_stride(surface_.get());
    for (int y = top; y < bottom; ++y)
        std::memset(data + std::size_t(y) * stride + left, 0, std::size_t(right - left));
    cairo_surface_mark_dirty(surface_.get());
}

const std::vector<CoverageScratch::Box>& CoverageScratch::clear_boxes(cairo_surface_t* image)
{
    static const cairo_user_data_key_t kept_boxes{};
    if (const void* kept = cairo_surface_get_user_data(image, &kept_boxes))
        return *static_cast<const std::vector<Box>*>(kept);
    auto found = std::make_unique<std::vector<Box>>();
    std::vector<Box>& boxes = *found;
    cairo_surface_flush(image);
    const unsigned char* data = cairo_image_surface_get_data(image);
    const int stride = cairo_image_surface_get_stride(image);
    const int width = cairo_image_surface_get_width(image), height = cairo_image_surface_get_height(image);
    auto opaque = [&](int x, int y) {
        return (reinterpret_cast<const std::uint32_t*>(data + std::size_t(y) * stride)[x] >> 24) != 0;
    };
    // Cells with no pixel that is not transparent within the margin.
    constexpr int cell = 8;
    const int columns = (width + cell - 1) / cell, rows = (height + cell - 1) / cell;
    std::vector<char> seen(std::size_t(columns) * rows, 0);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            if (opaque(x, y))
                for (int r = std::max(0, (y - margin) / cell); r <= std::min(rows - 1, (y + margin) / cell); ++r)
                    for (int c = std::max(0, (x - margin) / cell); c <= std::min(columns - 1, (x + margin) / cell); ++c)
                        seen[std::size_t(r) * columns + c] = 1;
    int clear_cells = 0;
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < columns; ++c) {
            if (seen[std::size_t(r) * columns + c])
                continue;
            ++clear_cells;
            const int top = r * cell, bottom = std::min(height, top + cell);
            const int right = std::min(width, (c + 1) * cell);
            if (!boxes.empty() && boxes.back().top == top && boxes.back().right == c * cell)
                boxes.back().right = right;
            else
                boxes.push_back({c * cell, top, right, bottom});
        }
    // Clearing costs more than it saves when little is clear.
    if (clear_cells * 4 < columns * rows)
        boxes.clear();
    const auto free_boxes = [](void* kept) { delete static_cast<std::vector<Box>*>(kept); };
    if (cairo_surface_set_user_data(image, &kept_boxes, found.get(), free_boxes) != CAIRO_STATUS_SUCCESS) {
        static const std::vector<Box> none;  // nothing cleared: slower, same pixels
        return none;
    }
    return *found.release();
}

}  // namespace sim
