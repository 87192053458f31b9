/*
 * Builds an event record from one element's state as its gauge's latest update left it: gauge
 * name, index, kind, hidden state, flags and change mark. Only the axes that the element's kind
 * has are filled in; the others stay empty.
 */
#include "sim/host/gauge.h"

#include "host/constants.h"

namespace sim {

ElementRecord element_record(const Gauge& gauge, int index)
{
    const ElementState& state = gauge.tree.elements()[index];
    const ENUM kind = state.element->element_type;
    ElementRecord record{
        .gauge = gauge.name(),
        .index = index,
        .kind = std::string(ElementTree::kind_name(kind)),
        .hidden = state.hidden,
        .flags = state.flags,
        .value = std::nullopt,
        .x = std::nullopt,
        .y = std::nullopt,
        .rotation = std::nullopt,
        .text = std::nullopt,
        .changed = state.changed,
    };
    // A needle or icon gets only value; a sprite gets x, y and rotation; a string gets only text.
    if (kind == ELEMENT_TYPE_NEEDLE || kind == ELEMENT_TYPE_ICON)
        record.value = state.value;
    if (kind == ELEMENT_TYPE_SLIDER || kind == ELEMENT_TYPE_MOVING_IMAGE || kind == ELEMENT_TYPE_SPRITE) {
        record.x = state.x;
        record.y = state.y;
    }
    if (kind == ELEMENT_TYPE_SPRITE)
        record.rotation = state.rotation;
    if (kind == ELEMENT_TYPE_STRING)
        record.text = state.text;
    return record;
}

}  // namespace sim
