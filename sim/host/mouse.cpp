/*
 * Turns a gauge pixel into a child mouse area and paces left-button presses into clicks.
 * mouse_areas walks a MOUSERECT list into boxes in gauge pixels, and hit_test picks the first box
 * that holds the point. Mouse keeps presses in a deque whose front is under way. tick, called once
 * a cycle, advances the front, drops it when its hold runs out and starts the next press in that
 * same cycle, so a cycle yields at most one click. release and release_gauge take presses away
 * from the back or by gauge.
 */
#include "sim/host/mouse.h"

#include "host/constants.h"

namespace sim {

namespace {
// A list longer than this is not a real mouse list (a missing end record).
constexpr int MAX_MOUSE_RECORDS = 64;

bool contains(const PIXBOX& box, PIXPOINT point)
{
    // Half-open box: with x 10 and size_x 5, columns 10 to 14 are inside and 15 is not.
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
        // Each parent record shifts the origin by its offset, and shifts add up: parents at (5,5)
        // then (2,3) put later children at (7,8). Records of other types neither move the origin
        // nor give an area.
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

int Mouse::press(std::string gauge, MouseHit hit, int hold_cycles)
{
    const int ahead = int(presses_.size());
    // ahead counts the press under way too. At 17 entries (one under way and 16 waiting) a new
    // press is refused.
    if (ahead > MAX_WAITING)
        return -1;
    presses_.push_back({std::move(gauge), hit.area, hit.relative, hold_cycles < 1 ? 1 : hold_cycles});
    return ahead;
}

std::optional<Click> Mouse::tick()
{
    if (presses_.empty())
        return std::nullopt;
    // held_cycles starts at -1, so the first tick makes it 0 and clicks. With hold 7 on a
    // MOUSE_DOWN_REPEAT area, clicks come at 0, 3 and 6, and the eighth tick pops the press.
    if (++presses_.front().held_cycles >= presses_.front().hold_cycles) {
        // Released: the next press, if any, starts in this cycle.
        presses_.pop_front();
        if (presses_.empty())
            return std::nullopt;
        ++presses_.front().held_cycles;
    }
    const Press& press = presses_.front();
    const bool first = press.held_cycles == 0;
    const bool repeats = (press.area->mouse_flags & MOUSE_DOWN_REPEAT) != 0;
    if (first || (repeats && press.held_cycles % MOUSE_REPEAT_CYCLES == 0))
        return Click{press.gauge, press.area, press.relative};
    return std::nullopt;
}

void Mouse::release()
{
    if (presses_.empty())
        return;
    // A press no cycle has seen yet still gets one click before it ends. Otherwise the newest
    // press is the one under way and goes at once.
    if (presses_.back().held_cycles < 0)
        presses_.back().hold_cycles = 1;
    else
        presses_.pop_back();  // only the first is ever under way
}

void Mouse::release_gauge(const std::string& gauge)
{
    std::erase_if(presses_, [&](const Press& press) { return press.gauge == gauge; });
}

}  // namespace sim
