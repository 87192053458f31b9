// One air-data gauge in the host: set tokens, press, fly some updates and
// read what its elements showed, which key events went out and what its
// named variables hold.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "tests/support/support.h"

namespace air_data_test {

using test::NaN;
using test::same;
using test::Tokens;

// A needle table row: the point the needle points at for a value.
struct Row {
    PIXPOINT point;
    double value;
};

// Mouse areas as the gauge declares them.
struct Area {
    PIXBOX box;
    CURSOR_TYPE cursor;
    FLAGS32 flags;
};

inline PIXPOINT middle(PIXBOX b)
{
    return {b.x + b.size_x / 2, b.y + b.size_y / 2};
}

inline std::vector<PIXPOINT> corners(PIXBOX b)
{
    const int right = b.x + b.size_x - 1, bottom = b.y + b.size_y - 1;
    return {{b.x, b.y}, {right, b.y}, {b.x, bottom}, {right, bottom}};
}

// Keeps what the latest cycles showed, so a case reads several elements.
class AirDataGauge : public test::OneGauge {
public:
    using OneGauge::OneGauge;

    // Runs the cycles and returns the key events they sent.
    std::vector<sim::KeyEventRecord> fly(int cycles = 1)
    {
        flown_ = OneGauge::fly(cycles);
        return flown_.keys;
    }

    const sim::ElementRecord& last(int index) const { return flown_.last(index); }
    double value(int index) const { return last(index).value.value(); }
    std::uint32_t named(const char* name) { return host().named().read(name).value(); }

private:
    test::Flown flown_;
};

// The gauge's elements in drawing order, following each element's one child.
inline std::vector<const ELEMENT_HEADER*> element_chain(const sim::Gauge& gauge)
{
    std::vector<const ELEMENT_HEADER*> chain;
    for (const ELEMENT_HEADER* e = *gauge.header().elements_list; e;
         e = e->next_element ? e->next_element[0] : nullptr)
        chain.push_back(e);
    return chain;
}

inline void expect_face(const ELEMENT_HEADER* element, ID bitmap)
{
    EXPECT_EQ(element->element_type, ELEMENT_TYPE_STATIC_IMAGE);
    EXPECT_EQ(element->resource_id, bitmap);
    EXPECT_EQ(element->position.x, 0);
    EXPECT_EQ(element->position.y, 0);
    EXPECT_EQ(element->image_flags, 0x83);
}

inline void expect_needle(const ELEMENT_HEADER* element, ID bitmap, PIXPOINT centre, PIXPOINT pivot, ID token,
                          const std::vector<Row>& rows, FLAGS flags)
{
    ASSERT_EQ(element->element_type, ELEMENT_TYPE_NEEDLE);
    const auto* needle = reinterpret_cast<const ELEMENT_NEEDLE*>(element);
    EXPECT_EQ(element->resource_id, bitmap);
    EXPECT_EQ(element->position.x, centre.x);
    EXPECT_EQ(element->position.y, centre.y);
    EXPECT_EQ(element->ofs.x, pivot.x);
    EXPECT_EQ(element->ofs.y, pivot.y);
    EXPECT_EQ(element->image_flags, flags);
    EXPECT_EQ(needle->source_var.id, token);
    EXPECT_EQ(needle->max_degrees_per_tick, 0);
    ASSERT_EQ(needle->nonlinearity_table_size, rows.size());
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const NONLINEARITY& row = needle->nonlinearity_table[i];
        EXPECT_EQ(row.pt.x, rows[i].point.x) << "row " << i + 1;
        EXPECT_EQ(row.pt.y, rows[i].point.y) << "row " << i + 1;
        EXPECT_EQ(row.value, rows[i].value) << "row " << i + 1;
        EXPECT_EQ(row.degrees, 0) << "row " << i + 1;
    }
}

// Parent, tooltip, the child areas, end of parent, end of list.
inline void expect_mouse_list(const sim::Gauge& gauge, const char* tooltip, const std::vector<Area>& areas)
{
    const MOUSERECT* list = gauge.header().mouse_rect;
    EXPECT_EQ(list[0].rect_type, MOUSE_RECT_PARENT);
    EXPECT_EQ(list[1].rect_type, MOUSE_RECT_USER);
    EXPECT_STREQ(list[1].mouse_function.tooltip_text, tooltip);
    for (std::size_t i = 0; i < areas.size(); ++i) {
        const MOUSERECT& child = list[2 + i];
        SCOPED_TRACE("area " + std::to_string(i + 1));
        EXPECT_EQ(child.rect_type, MOUSE_RECT_CHILD);
        EXPECT_EQ(child.relative_box.x, areas[i].box.x);
        EXPECT_EQ(child.relative_box.y, areas[i].box.y);
        EXPECT_EQ(child.relative_box.size_x, areas[i].box.size_x);
        EXPECT_EQ(child.relative_box.size_y, areas[i].box.size_y);
        EXPECT_EQ(child.cursor, areas[i].cursor);
        EXPECT_EQ(child.mouse_flags, areas[i].flags);
        EXPECT_EQ(child.event_id, 0);
    }
    EXPECT_EQ(list[2 + areas.size()].rect_type, MOUSE_RECT_END_PARENT);
    EXPECT_EQ(list[3 + areas.size()].rect_type, MOUSE_RECT_EOL);
}

// Calls of one kind ("lookup_var", ...) among calls as text, their arguments only.
inline std::vector<std::string> calls_of(const std::vector<std::string>& calls, const std::string& op)
{
    std::vector<std::string> found;
    for (const std::string& call : calls)
        if (call.rfind(op + " ", 0) == 0)
            found.push_back(call.substr(op.size() + 1));
    return found;
}

}  // namespace air_data_test
