/*
 * Turns a gauge's list of mouse rectangles into child boxes in gauge pixels, finds the first box
 * under a point and paces the clicks of a held left button. Parent records shift the origin that
 * later child boxes are offset from. Mouse keeps one press at a time; each tick yields a click on
 * the first cycle and, for repeat areas, on every third held cycle after that, until the hold runs
 * out.
 */
#include "sim/core/mouse.h"

#include "host/constants.h"

namespace sim {

namespace {
// A list longer than this is not a real mouse list (a missing end record).
constexpr int MAX_MOUSE_RECORDS = 64;

bool contains(const PIXBOX& box, PIXPOINT point)
{
    // The test is half-open: a box at x 10 with size_x 5 holds x 10 to 14, but not 15.
    return point.x >= box.x && point.y >= box.y && point.x < box.x + box.size_x && point.y < box.y + box.size_y;
}
}  // namespace

std::vector<MouseArea> mouse_areas(MOUSERECT* list)
{
    std::vector<MouseArea> areas;
    if (!list)
        return areas;
    PIXPOINT origin{0, 0};
    for (int i = 0; i < MAX_MOUSE_RECORDS && list[i].rect_type != MOUSE_RECT_EOL; ++i) {
        MOUSERECT& rect = list[i];
        // A parent's offset stays in the origin for every later record, so parents add up: a
        // parent at (10,20) followed by a child at (2,3) gives a child box at (12,23).
        if (rect.rect_type == MOUSE_RECT_PARENT)
            origin = {origin.x + rect.relative_box.x, origin.y + rect.relative_box.y};
        else if (rect.rect_type == MOUSE_RECT_CHILD)
            areas.push_back({&rect, {origin.x + rect.relative_box.x, origin.y + rect.relative_box.y,
                                     rect.relative_box.size_x, rect.relative_box.size_y}});
    }
    return areas;
}

std::optional<MouseHit> hit_test(MOUSERECT* list, PIXPOINT point)
{
    for (const MouseArea& area : mouse_areas(list))
        if (contains(area.box, point))
            return MouseHit{area.area, {point.x - area.box.x, point.y - area.box.y}};
    return std::nullopt;
}

void Mouse::press(std::string gauge, MouseHit hit, int hold_cycles)
{
    gauge_ = std::move(gauge);
    area_ = hit.area;
    relative_ = hit.relative;
    // A hold below 1 becomes 1, so every press yields at least one click.
    hold_cycles_ = hold_cycles < 1 ? 1 : hold_cycles;
    held_cycles_ = -1;
}

std::optional<Click> Mouse::tick()
{
    if (!area_)
        return std::nullopt;
    ++held_cycles_;
    // With hold_cycles 4, the ticks see held counts 0 to 3, and the fifth tick sees 4 and ends the
    // press. A repeat area clicks at counts 0 and 3.
    if (held_cycles_ >= hold_cycles_) {
        area_ = nullptr;
        return std::nullopt;
    }
    const bool first = held_cycles_ == 0;
    const bool repeats = (area_->mouse_flags & MOUSE_DOWN_REPEAT) != 0;
    if (first || (repeats && held_cycles_ % MOUSE_REPEAT_CYCLES == 0))
        return Click{gauge_, area_, relative_};
    return std::nullopt;
}

void Mouse::release()
{
    // A release before any tick cuts the hold to one cycle, so that cycle still clicks. After
    // that, a release ends the press at once.
    if (area_ && held_cycles_ < 0)
        hold_cycles_ = 1;
    else
        area_ = nullptr;
}

void Mouse::release_gauge(const std::string& gauge)
{
    if (gauge_ == gauge)
        area_ = nullptr;
}

}  // namespace sim
