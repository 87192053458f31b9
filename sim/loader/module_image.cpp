/*
 * Checks, once a module is loaded, that every pointer the host will follow into it lands in the
 * library's mapped memory with the right access. ModuleImage keeps the library's memory ranges and
 * answers whether a span is readable, writable or code, or holds a bounded text. Checker uses
 * those answers to walk the linkage, gauge header, element tree and mouse list, and it keeps only
 * the first problem it meets. check_gauge_pointers drives the walk in that order and stops each
 * stage at its first failure.
 */
#include "sim/loader/module_image.h"

#include <algorithm>
#include <cstring>

#include "host/constants.h"
#include "sim/base/text.h"

namespace sim {

// Types outside this switch fall back to the header's size, so for those elements only the common
// header is checked.
std::size_t element_record_size(ENUM element_type)
{
    switch (element_type) {
    case ELEMENT_TYPE_STATIC_IMAGE: return sizeof(ELEMENT_STATIC_IMAGE);
    case ELEMENT_TYPE_NEEDLE: return sizeof(ELEMENT_NEEDLE);
    case ELEMENT_TYPE_STRING: return sizeof(ELEMENT_STRING);
    case ELEMENT_TYPE_SLIDER: return sizeof(ELEMENT_SLIDER);
    case ELEMENT_TYPE_ICON: return sizeof(ELEMENT_ICON);
    case ELEMENT_TYPE_MOVING_IMAGE: return sizeof(ELEMENT_MOVING_IMAGE);
    case ELEMENT_TYPE_SPRITE: return sizeof(ELEMENT_SPRITE);
    default: return sizeof(ELEMENT_HEADER);
    }
}

ModuleImage::ModuleImage(void* library) : segments_(system::library_memory(library)) {}

// Returns the first segment that holds the whole span from address to address+size. The test is
// size <= end - at, after at >= start and at < end have held, so a huge size cannot wrap around.
// With start 0x1000, end 0x2000 and address 0x1ff0, a size of 16 passes and 17 fails. A span
// crossing into an adjacent segment counts as outside.
const system::MemoryRange* ModuleImage::segment_of(const void* address, std::size_t size) const
{
    const auto at = reinterpret_cast<std::uintptr_t>(address);
    for (const system::MemoryRange& segment : segments_)
        if (at >= segment.start && at < segment.end && size <= segment.end - at)
            return &segment;
    return nullptr;
}

bool ModuleImage::readable(const void* address, std::size_t size) const
{
    return segment_of(address, size) != nullptr;
}

bool ModuleImage::writable(const void* address, std::size_t size) const
{
    const system::MemoryRange* segment = segment_of(address, size);
    return segment && segment->write;
}

// Only the first byte is tested: a routine is judged by the segment its entry lies in.
bool ModuleImage::code(const void* address) const
{
    const system::MemoryRange* segment = segment_of(address, 1);
    return segment && segment->execute;
}

bool ModuleImage::text(const char* address, std::size_t longest) const
{
    const system::MemoryRange* segment = segment_of(address, 1);
    if (!segment)
        return false;
    // The terminator is sought within longest+1 bytes or up to the segment's end, whichever is
    // smaller, so the scan never reads past the segment. A text of exactly longest characters
    // passes, and one character more fails. So does a text that runs to the segment's end without
    // a zero.
    const std::size_t room = std::min<std::size_t>(longest + 1, segment->end - reinterpret_cast<std::uintptr_t>(address));
    return std::memchr(address, 0, room) != nullptr;
}

namespace {

// The deepest tree of the panel has 13 elements and the longest mouse list
// a few dozen records; these bounds only stop runaway lists.
constexpr std::size_t MAX_ELEMENTS = 256;
constexpr int MAX_MOUSE_RECORDS = 64;
// Longest gauge name or tooltip accepted by Checker::text.
constexpr std::size_t MAX_NAME = 255;
// 1048576; box fields beyond this in either sign are rejected.
constexpr std::int32_t MAX_COORDINATE = 1 << 20;

// Each check returns false on failure and stores only the first message in problem, so checks can
// be chained with && and the report names the earliest failure.
class Checker {
public:
    Checker(const ModuleImage& image) : image_(image) {}

    std::string problem;

    bool fail(const std::string& where, const std::string& what)
    {
        if (problem.empty())
            problem = where + ": " + what;
        return false;
    }
    // Null always fails here, unlike in routine. Records the host writes into must lie in writable
    // segments, and the others only in readable ones.
    bool record(const void* address, std::size_t size, bool written, const std::string& where)
    {
        if (!address)
            return fail(where, "is a null pointer");
        if (written ? image_.writable(address, size) : image_.readable(address, size))
            return true;
        return fail(where, "at " + hex((std::uintptr_t)address) + " (" + std::to_string(size) + " bytes) lies outside the module's " +
                               (written ? "writable " : "") + "memory");
    }
    // A null routine passes, since these callbacks are optional; header tests the gauge callback
    // for null itself.
    bool routine(const void* address, const std::string& where)
    {
        if (!address || image_.code(address))
            return true;
        return fail(where, "at " + hex((std::uintptr_t)address) + " is not code of the module");
    }
    bool text(const char* address, const std::string& where)
    {
        if (address && image_.text(address, MAX_NAME))
            return true;
        return fail(where, "at " + hex((std::uintptr_t)address) + " is not a text inside the module");
    }

    bool header(const GAUGEHDR* header, const std::string& where)
    {
        // The header record is checked before any of its fields is read, so a bad header pointer
        // is reported rather than followed.
        if (!record(header, sizeof *header, false, where))
            return false;
        if (!text(header->gauge_name, where + ": gauge name"))
            return false;
        if (!header->gauge_callback)
            return fail(where, "has no gauge callback");
        return routine((const void*)header->gauge_callback, where + ": gauge callback") &&
               routine((const void*)header->query_routine, where + ": query routine") &&
               routine((const void*)header->install_routine, where + ": install routine") &&
               routine((const void*)header->initialize_routine, where + ": initialise routine") &&
               routine((const void*)header->update_routine, where + ": update routine") &&
               routine((const void*)header->generate_routine, where + ": generate routine") &&
               routine((const void*)header->draw_routine, where + ": draw routine") &&
               routine((const void*)header->kill_routine, where + ": kill routine");
    }

    bool elements(ELEMENT_HEADER** list, const std::string& gauge)
    {
        // list is the slot holding the root pointer: the slot is checked first, then the root it
        // holds.
        if (!record(list, sizeof *list, false, gauge + ": element list"))
            return false;
        if (!*list)
            return fail(gauge, "gauge header has no element tree");
        std::size_t count = 0;
        return element(*list, gauge, count);
    }

    bool element(ELEMENT_HEADER* element, const std::string& gauge, std::size_t& count)
    {
        // count is shared by the whole recursion, so MAX_ELEMENTS bounds the tree's total rather
        // than each level. It also numbers elements in preorder: the root is 0 and its first child
        // 1.
        if (count >= MAX_ELEMENTS)
            return fail(gauge, "element tree has more than " + std::to_string(MAX_ELEMENTS) + " elements");
        const std::string where = gauge + ": element " + std::to_string(count++);
        // The header is checked before element_type is read from it, and then the full record for
        // that type, so per-type fields are read only when they lie inside the module.
        if (!record(element, sizeof *element, true, where) || !record(element, element_record_size(element->element_type), true, where) ||
            !callbacks(element, where))
            return false;
        if (!element->next_element)
            return true;
        // next_element is a null-terminated array of child pointers. Each slot is checked before
        // it is read, and the index bound reports an array with no terminator.
        for (std::size_t i = 0;; ++i) {
            ELEMENT_HEADER** child = element->next_element + i;
            if (i >= MAX_ELEMENTS)
                return fail(where, "child list has no end");
            if (!record(child, sizeof *child, false, where + ": child list"))
                return false;
            if (!*child)
                return true;
            if (!this->element(*child, gauge, count))
                return false;
        }
    }


    bool callbacks(ELEMENT_HEADER* element, const std::string& where)
    {
        switch (element->element_type) {
        case ELEMENT_TYPE_NEEDLE: {
            auto* e = reinterpret_cast<ELEMENT_NEEDLE*>(element);
            // The table is checked only when both its pointer and its size are nonzero. The size
            // is widened before multiplying, so a large count cannot wrap.
            if (e->nonlinearity_table && e->nonlinearity_table_size &&
                !record(e->nonlinearity_table, sizeof(NONLINEARITY) * std::size_t(e->nonlinearity_table_size), false,
                        where + ": nonlinearity table"))
                return false;
            return routine((const void*)e->source_var_cb, where + ": value callback");
        }
        case ELEMENT_TYPE_ICON:
            return routine((const void*)reinterpret_cast<ELEMENT_ICON*>(element)->source_var_cb, where + ": value callback");
        case ELEMENT_TYPE_STRING: {
            auto* e = reinterpret_cast<ELEMENT_STRING*>(element);
            // Every entry of the callback array is checked, and the first bad one stops the loop.
            for (auto callback : e->source_var_cb)
                if (!routine((const void*)callback, where + ": text callback"))
                    return false;
            return true;
        }
        case ELEMENT_TYPE_SLIDER: {
            auto* e = reinterpret_cast<ELEMENT_SLIDER*>(element);
            return routine((const void*)e->source_var_x_cb, where + ": x callback") &&
                   routine((const void*)e->source_var_y_cb, where + ": y callback");
        }
        case ELEMENT_TYPE_MOVING_IMAGE: {
            auto* e = reinterpret_cast<ELEMENT_MOVING_IMAGE*>(element);
            return routine((const void*)e->source_var_x_cb, where + ": x callback") &&
                   routine((const void*)e->source_var_y_cb, where + ": y callback");
        }
        case ELEMENT_TYPE_SPRITE: {
            auto* e = reinterpret_cast<ELEMENT_SPRITE*>(element);
            return routine((const void*)e->source_var_x_cb, where + ": x callback") &&
                   routine((const void*)e->source_var_y_cb, where + ": y callback") &&
                   routine((const void*)e->source_var_0_cb, where + ": rotation callback");
        }
        default:
            return true;
        }
    }

    bool mouse_list(const MOUSERECT* list, const std::string& gauge)
    {
        // A gauge without a mouse list passes.
        if (!list)
            return true;
        for (int i = 0;; ++i) {
            const std::string where = gauge + ": mouse record " + std::to_string(i);
            // The bound is tested before the record is read, so at most 64 records are examined
            // before an end marker must appear.
            if (i >= MAX_MOUSE_RECORDS)
                return fail(gauge, "mouse list has no end within " + std::to_string(MAX_MOUSE_RECORDS) + " records");
            if (!record(list + i, sizeof *list, false, where))
                return false;
            const MOUSERECT& rect = list[i];
            if (rect.rect_type == MOUSE_RECT_EOL)
                return true;
            const PIXBOX& box = rect.relative_box;
            // For example, a size_x of 2000000 exceeds MAX_COORDINATE and fails.
            for (auto coordinate : {box.x, box.y, box.size_x, box.size_y})
                if (coordinate < -MAX_COORDINATE || coordinate > MAX_COORDINATE)
                    return fail(where, "box coordinate " + std::to_string(coordinate) + " is out of range");
            // Tooltips are checked only on user rectangles, and only when set. Callbacks are
            // checked only on child rectangles, where a null callback passes through routine.
            if (rect.rect_type == MOUSE_RECT_USER && rect.mouse_function.tooltip_text &&
                !text(rect.mouse_function.tooltip_text, where + ": tooltip"))
                return false;
            if (rect.rect_type == MOUSE_RECT_CHILD && !routine((const void*)rect.mouse_function.callback, where + ": callback"))
                return false;
        }
    }

private:
    const ModuleImage& image_;
};

}  // namespace

std::string check_gauge_pointers(const ModuleImage& image, const GAUGESLINKAGE* linkage, const GAUGESIMPORT* import_table)
{
    Checker check(image);
    // The import table must be writable, while the linkage only needs to be readable.
    if (!check.record(linkage, sizeof *linkage, false, "Linkage record") ||
        !check.record(import_table, sizeof *import_table, true, "ImportTable record"))
        return check.problem;
    // Only the first header slot is followed.
    const GAUGEHDR* header = linkage->gauge_header_ptr[0];
    if (!header)
        return {};  // the linkage checks name this one
    if (!check.header(header, "gauge header"))
        return check.problem;
    // The name is read only after header() has proved it is a terminated text inside the module.
    const std::string gauge = "gauge " + std::string(header->gauge_name);
    // The mouse list is walked only when the element tree passes, so problem reports the tree's
    // failure alone.
    if (check.elements(header->elements_list, gauge))
        check.mouse_list(header->mouse_rect, gauge);
    return check.problem;
}

}  // namespace sim
