/*
 * Flattens a gauge's element tree into a depth-first list, then on each update reads every
 * element's source variables and callbacks into per-element state that holds its value, position,
 * rotation, text and hidden flags, and whether any of them changed. The constructor builds the
 * list, install chains the elements and gives each text element a buffer with guard bytes on both
 * sides, update refreshes the state, and kill removes what install set up. Because parents always
 * come before their children in the list, hidden-subtree bits pass down in a single forward pass.
 * After each text callback the guard bytes are checked, and the first overrun is kept as a
 * message.
 */
#include "sim/core/element_tree.h"

#include <algorithm>
#include <cstring>

#include "host/constants.h"

namespace sim {

namespace {

// The deepest tree of the panel has 13 elements; a cycle or a runaway list
// in a broken module must not hang the host.
constexpr std::size_t MAX_ELEMENTS = 256;

// The token is delivered into the source variable first; with no callback the delivered number is
// the result, otherwise the hook is told the element index and axis name before the callback
// computes the value.
template <typename Element, typename Callback>
double axis(Element* element, MODULE_VAR& source, Callback callback, int index, std::string_view name,
            const TokenStore& tokens, const ElementTree::CallbackHook& hook)
{
    tokens.deliver(source);
    if (!callback)
        return source.var_value.n;
    if (hook)
        hook(index, name);
    return callback(element);
}

// Sliders and moving images both have an x and a y axis of the same names.
template <typename Element>
void update_xy(Element* e, ElementState& state, int index, const TokenStore& tokens,
               const ElementTree::CallbackHook& hook)
{
    state.x = axis(e, e->source_var_x, e->source_var_x_cb, index, "x", tokens, hook);
    state.y = axis(e, e->source_var_y, e->source_var_y_cb, index, "y", tokens, hook);
}

}  // namespace

ElementTree::ElementTree(ELEMENT_HEADER* root)
{
    // -1 marks the root as having no parent.
    collect(root, -1);
}

void ElementTree::collect(ELEMENT_HEADER* element, int parent)
{
    // The limit counts collected entries, so a cycle in the child arrays stops after 256 entries
    // instead of recursing forever.
    if (!element || elements_.size() >= MAX_ELEMENTS)
        return;
    elements_.push_back({.element = element, .parent = parent});
    const int self = (int)elements_.size() - 1;
    // next_element is a null-terminated array of child pointers; depth-first recursion gives every
    // child a larger index than its parent, which update relies on.
    if (element->next_element)
        for (ELEMENT_HEADER** child = element->next_element; *child && elements_.size() < MAX_ELEMENTS; ++child)
            collect(*child, self);
}

std::string_view ElementTree::kind_name(ENUM element_type)
{
    switch (element_type) {
    case ELEMENT_TYPE_STATIC_IMAGE: return "static_image";
    case ELEMENT_TYPE_NEEDLE: return "needle";
    case ELEMENT_TYPE_STRING: return "string";
    case ELEMENT_TYPE_SLIDER: return "slider";
    case ELEMENT_TYPE_ICON: return "icon";
    case ELEMENT_TYPE_MOVING_IMAGE: return "moving_image";
    case ELEMENT_TYPE_SPRITE: return "sprite";
    default: return "unknown";
    }
}

void ElementTree::install()
{
    // fresh_ makes the next update report every element as changed.
    fresh_ = true;
    ELEMENT_HEADER* previous = nullptr;
    for (ElementState& state : elements_) {
        // Each element's previous_element points to the one before it in list order, and the first
        // element gets null.
        state.element->previous_element = previous;
        previous = state.element;
        if (state.element->element_type == ELEMENT_TYPE_STRING) {
            auto* string = reinterpret_cast<ELEMENT_STRING*>(state.element);
            // The buffer holds GUARD guard bytes, then max_string_length zeroed text bytes, then
            // GUARD more guard bytes; a zero length leaves the element's string pointer null.
            state.text_buffer.assign(GUARD + string->max_string_length + GUARD, GUARD_BYTE);
            std::fill_n(state.text_buffer.begin() + GUARD, string->max_string_length, '\0');
            string->string = string->max_string_length ? state.text_buffer.data() + GUARD : nullptr;
        }
    }
}

void ElementTree::kill()
{
    for (ElementState& state : elements_) {
        if (state.element->element_type == ELEMENT_TYPE_STRING)
            reinterpret_cast<ELEMENT_STRING*>(state.element)->string = nullptr;
        state.text_buffer.clear();
        state.element->previous_element = nullptr;
    }
}

void ElementTree::update(const TokenStore& tokens, const CallbackHook& before_callback)
{
    // Values are refreshed in the first pass and flags in the second, and a flag change is added
    // to the changed bit the first pass set.
    for (std::size_t i = 0; i < elements_.size(); ++i)
        update_element(elements_[i], (int)i, tokens, before_callback);
    for (std::size_t i = 0; i < elements_.size(); ++i) {
        ElementState& state = elements_[i];
        // Parents come before their children: their subtree bits are known.
        const FLAGS flags = state.element->image_flags;
        // hides_subtree comes from the element's own flag or its parent's bit; the parent has a
        // smaller index, so its bit was already set in this pass.
        state.hides_subtree = flags & IMAGE_HIDDEN_TREE || (state.parent >= 0 && elements_[state.parent].hides_subtree);
        const bool hidden = flags & IMAGE_HIDDEN || state.hides_subtree;
        state.changed = state.changed || hidden != state.hidden || flags != state.flags;
        state.hidden = hidden;
        state.flags = flags;
    }
    fresh_ = false;
    ++updates_;
}

namespace {

bool same(double a, double b)
{
    // A bitwise comparison, so the same NaN counts as unchanged and 0.0 and -0.0 count as
    // different.
    return std::memcmp(&a, &b, sizeof a) == 0;
}

}  // namespace

void ElementTree::update_element(ElementState& state, int index, const TokenStore& tokens, const CallbackHook& hook)
{
    const double value = state.value, x = state.x, y = state.y, rotation = state.rotation;
    // fresh_ is cleared only at the end of update, so it stays true for every element during the
    // first update after install.
    const bool first = fresh_;
    update_results(state, index, tokens, hook);
    state.changed = first || !same(value, state.value) || !same(x, state.x) || !same(y, state.y) ||
                    !same(rotation, state.rotation) || state.text_changed;
}

void ElementTree::update_results(ElementState& state, int index, const TokenStore& tokens, const CallbackHook& hook)
{
    switch (state.element->element_type) {
    case ELEMENT_TYPE_NEEDLE: {
        auto* e = reinterpret_cast<ELEMENT_NEEDLE*>(state.element);
        state.value = axis(e, e->source_var, e->source_var_cb, index, "value", tokens, hook);
        break;
    }
    case ELEMENT_TYPE_ICON: {
        auto* e = reinterpret_cast<ELEMENT_ICON*>(state.element);
        state.value = axis(e, e->source_var, e->source_var_cb, index, "value", tokens, hook);
        break;
    }
    case ELEMENT_TYPE_SLIDER:
        update_xy(reinterpret_cast<ELEMENT_SLIDER*>(state.element), state, index, tokens, hook);
        break;
    case ELEMENT_TYPE_MOVING_IMAGE:
        update_xy(reinterpret_cast<ELEMENT_MOVING_IMAGE*>(state.element), state, index, tokens, hook);
        break;
    case ELEMENT_TYPE_SPRITE: {
        auto* e = reinterpret_cast<ELEMENT_SPRITE*>(state.element);
        update_xy(e, state, index, tokens, hook);
        state.rotation = axis(e, e->source_var_0, e->source_var_0_cb, index, "rotation", tokens, hook);
        break;
    }
    case ELEMENT_TYPE_STRING: {
        auto* e = reinterpret_cast<ELEMENT_STRING*>(state.element);
        // All three source variables are delivered, and every callback that is present runs, with
        // a guard check after each.
        for (int i = 0; i < 3; ++i) {
            tokens.deliver(e->source_var[i]);
            if (e->source_var_cb[i]) {
                if (hook)
                    hook(index, "text");
                e->source_var_cb[i](e);
                check_guards(state, index, i);
            }
        }
        const std::vector<char>& buffer = state.text_buffer;
        // The text is read up to the first NUL inside the text region only, so strnlen never
        // reaches the trailing guard; a buffer with no text region gives empty text.
        const std::string_view text = buffer.size() <= 2 * GUARD
                                          ? std::string_view()
                                          : std::string_view(buffer.data() + GUARD,
                                                             strnlen(buffer.data() + GUARD, buffer.size() - 2 * GUARD));
        state.text_changed = text != state.text;
        if (state.text_changed)
            state.text.assign(text);
        break;
    }
    default:
        break;
    }
}

void ElementTree::check_guards(ElementState& state, int index, int callback)
{
    std::vector<char>& buffer = state.text_buffer;
    // A buffer shorter than its two guards, such as one cleared by kill, is not checked.
    if (buffer.size() < 2 * GUARD)
        return;
    const std::size_t text = buffer.size() - 2 * GUARD;
    // Visits the leading guard and then jumps over the text region to the trailing guard: with a
    // GUARD of 4 and 10 text bytes, it checks indices 0 to 3 and then 14 to 17.
    for (std::size_t at = 0; at < buffer.size(); at = at + 1 == GUARD ? GUARD + text : at + 1) {
        if (buffer[at] == GUARD_BYTE)
            continue;
        // Only the first overrun is kept as a message; the guard byte is restored so that later
        // writes can be caught again.
        if (overrun_.empty())
            overrun_ = "element " + std::to_string(index) + ": text callback " + std::to_string(callback) +
                       " wrote outside its text buffer of " + std::to_string(text) + " bytes";
        buffer[at] = GUARD_BYTE;
    }
}

bool ElementTree::hidden(int index) const
{
    // Read from the current flags by walking up the parents, not from the state the last update
    // stored.
    const FLAGS own = elements_[index].element->image_flags;
    if (own & (IMAGE_HIDDEN | IMAGE_HIDDEN_TREE))
        return true;
    for (int i = elements_[index].parent; i >= 0; i = elements_[i].parent)
        if (elements_[i].element->image_flags & IMAGE_HIDDEN_TREE)
            return true;
    return false;
}

std::size_t ElementTree::record_size(ENUM element_type)
{
    // Unknown element types fall back to the size of the bare header.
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

}  // namespace sim
