/*
 * Flattens a gauge's element list into drawing order: each element comes before its children,
 * depth first, so a parent's index is always lower than its children's. install links
 * previous_element pointers and gives every string element a host-owned buffer flanked by guard
 * bands. update refreshes each element's source variables from the TokenStore, calls its
 * callbacks, keeps the results and the hidden state derived from the flags, and marks what
 * changed. kill detaches the buffers and the links. After each text callback the guard bands are
 * checked, and the first overrun found is kept as a message.
 */
#include "sim/host/element_tree.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstring>

#include "host/constants.h"

namespace sim {

namespace {

// The deepest tree of the panel has 13 elements; a cycle or a runaway list
// in a broken module must not hang the host.
constexpr std::size_t MAX_ELEMENTS = 256;

// Kept out of the update loop: only call records ask for it.
[[gnu::noinline, gnu::cold]] void call_hook(const ElementTree::CallbackHook& hook, int index, const char* axis)
{
    hook(index, axis);
}

// The axis's source variable refreshed from the tokens, then its callback
// asked where it has one: the axis's result.
template <typename Element, typename Callback>
double axis(Element* element, MODULE_VAR& source, Callback callback, int index, const char* name,
            const TokenStore& tokens, const ElementTree::CallbackHook& hook)
{
    // The source variable is refreshed before the callback runs, so the callback reads this
    // cycle's token value; without a callback, that refreshed value is the result.
    tokens.deliver(source);
    if (!callback)
        return source.var_value.n;
    if (hook) [[unlikely]]
        call_hook(hook, index, name);
    return callback(element);
}

// A new result for one axis: whether it changed, bit for bit (a NaN that
// stays is no change).
bool take(double& kept, double result)
{
    // Comparing bits makes a NaN that stays the same count as no change, where == would report a
    // change every cycle; +0.0 and -0.0 count as different.
    const bool changed = std::bit_cast<std::uint64_t>(kept) != std::bit_cast<std::uint64_t>(result);
    kept = result;
    return changed;
}

// Sliders, moving images and sprites have an x and a y axis of the same
// names.
template <typename Element>
bool update_xy(Element* e, ElementState& state, int index, const TokenStore& tokens,
               const ElementTree::CallbackHook& hook)
{
    // Both axes are always evaluated, x before y, because |= does not short-circuit.
    bool changed = take(state.x, axis(e, e->source_var_x, e->source_var_x_cb, index, "x", tokens, hook));
    changed |= take(state.y, axis(e, e->source_var_y, e->source_var_y_cb, index, "y", tokens, hook));
    return changed;
}

}  // namespace

ElementTree::ElementTree(ELEMENT_HEADER* root)
{
    collect(root, -1);
}

void ElementTree::collect(ELEMENT_HEADER* element, int parent)
{
    // A null child ends that branch; the cap of 256 stops a cyclic or unterminated child list from
    // growing the tree forever.
    if (!element || elements_.size() >= MAX_ELEMENTS)
        return;
    elements_.push_back({.element = element, .parent = parent});
    // The index is taken after the push, so the children recorded next name this element as their
    // parent.
    const int self = (int)elements_.size() - 1;
    // next_element is a null-terminated array of children; a null array means the element is a
    // leaf.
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
    fresh_ = true;
    ELEMENT_HEADER* previous = nullptr;
    for (ElementState& state : elements_) {
        // previous_element follows drawing order, so the root's link is null.
        state.element->previous_element = previous;
        previous = state.element;
        if (state.element->element_type == ELEMENT_TYPE_STRING) {
            auto* string = reinterpret_cast<ELEMENT_STRING*>(state.element);
            // A buffer of 16 + max + 16 bytes is filled with the guard byte, then its middle is
            // zeroed; with max 8, that is 40 bytes, with bytes 16 to 23 set to zero.
            state.text_buffer.assign(GUARD + string->max_string_length + GUARD, GUARD_BYTE);
            std::fill_n(state.text_buffer.begin() + GUARD, string->max_string_length, '\0');
            // A string of length zero gets no pointer; otherwise the module writes into the middle
            // of the host's buffer.
            string->string = string->max_string_length ? state.text_buffer.data() + GUARD : nullptr;
        }
    }
}

void ElementTree::kill()
{
    for (ElementState& state : elements_) {
        if (state.element->element_type == ELEMENT_TYPE_STRING)
            reinterpret_cast<ELEMENT_STRING*>(state.element)->string = nullptr;
        // The module's pointer is nulled before the buffer is emptied, so the module never points
        // into an emptied buffer.
        state.text_buffer.clear();
        state.element->previous_element = nullptr;
    }
}

// Flattened: one call per gauge instead of one per element.
[[gnu::flatten]] void ElementTree::update(const TokenStore& tokens, const CallbackHook& before_callback)
{
    const int count = (int)elements_.size();
    // First pass: run every callback. Flags are only read in the second pass, because a later
    // callback may change an earlier element's flags.
    for (int i = 0; i < count; ++i)
        update_element(elements_[i], i, tokens, before_callback);
    // Callbacks may change any element's flags: read them once all ran.
    // Parents come before their children: their subtree bits are known.
    for (ElementState& state : elements_) {
        const FLAGS flags = state.element->image_flags;
        // A parent's index is lower than its child's, so the parent's hides_subtree is already set
        // for this update.
        const bool parent_hides = state.parent >= 0 && elements_[state.parent].hides_subtree;
        state.hides_subtree = (flags & IMAGE_HIDDEN_TREE) != 0 || parent_hides;
        const bool hidden = (flags & IMAGE_HIDDEN) != 0 || state.hides_subtree;
        // Ors in the result change recorded by update_element, so a change of flags or of
        // visibility also marks the element changed.
        state.changed = state.changed | (hidden != state.hidden) | (flags != state.flags);
        state.hidden = hidden;
        state.flags = flags;
    }
    fresh_ = false;
    ++updates_;
}

void ElementTree::update_element(ElementState& state, int index, const TokenStore& tokens, const CallbackHook& hook)
{
    bool changed = false;
    switch (state.element->element_type) {
    case ELEMENT_TYPE_NEEDLE: {
        auto* e = reinterpret_cast<ELEMENT_NEEDLE*>(state.element);
        changed = take(state.value, axis(e, e->source_var, e->source_var_cb, index, "value", tokens, hook));
        break;
    }
    case ELEMENT_TYPE_ICON: {
        auto* e = reinterpret_cast<ELEMENT_ICON*>(state.element);
        changed = take(state.value, axis(e, e->source_var, e->source_var_cb, index, "value", tokens, hook));
        break;
    }
    case ELEMENT_TYPE_SLIDER:
        changed = update_xy(reinterpret_cast<ELEMENT_SLIDER*>(state.element), state, index, tokens, hook);
        break;
    case ELEMENT_TYPE_MOVING_IMAGE:
        changed = update_xy(reinterpret_cast<ELEMENT_MOVING_IMAGE*>(state.element), state, index, tokens, hook);
        break;
    case ELEMENT_TYPE_SPRITE: {
        auto* e = reinterpret_cast<ELEMENT_SPRITE*>(state.element);
        changed = update_xy(e, state, index, tokens, hook);
        changed |= take(state.rotation, axis(e, e->source_var_0, e->source_var_0_cb, index, "rotation", tokens, hook));
        break;
    }
    case ELEMENT_TYPE_STRING:
        update_text(state, index, tokens, hook);
        break;
    default:
        break;
    }
    // fresh_ marks every element changed on the first update after construction or install.
    state.changed = fresh_ | changed | state.text_changed;
}

void ElementTree::update_text(ElementState& state, int index, const TokenStore& tokens, const CallbackHook& hook)
{
    auto* e = reinterpret_cast<ELEMENT_STRING*>(state.element);
    // Each string has three source variables; each is refreshed and its callback run in order 0,
    // 1, 2.
    for (int i = 0; i < 3; ++i) {
        tokens.deliver(e->source_var[i]);
        if (e->source_var_cb[i]) {
            if (hook) [[unlikely]]
                call_hook(hook, index, "text");
            e->source_var_cb[i](e);
            // Checking after each callback lets an overrun be traced to callback i.
            if (!guards_intact(state.text_buffer)) [[unlikely]]
                restore_guards(state, index, i);
        }
    }
    const std::vector<char>& buffer = state.text_buffer;
    // A buffer of at most 32 bytes holds no text. strnlen is bounded by the text length, so a full
    // buffer with no terminator yields exactly max bytes and never reads into the trailing guard.
    const std::string_view text = buffer.size() <= 2 * GUARD
                                      ? std::string_view()
                                      : std::string_view(buffer.data() + GUARD,
                                                         strnlen(buffer.data() + GUARD, buffer.size() - 2 * GUARD));
    // text_changed feeds into changed in update_element.
    state.text_changed = text != state.text;
    if (state.text_changed)
        state.text.assign(text);
}

bool ElementTree::guards_intact(const std::vector<char>& buffer)
{
    static constexpr auto band = [] {
        std::array<char, GUARD> filled{};
        filled.fill(GUARD_BYTE);
        return filled;
    }();
    // A buffer shorter than both bands (an element that is not a string or is not installed)
    // counts as intact.
    return buffer.size() < 2 * GUARD || (std::memcmp(buffer.data(), band.data(), GUARD) == 0 &&
                                         std::memcmp(buffer.data() + buffer.size() - GUARD, band.data(), GUARD) == 0);
}

[[gnu::noinline, gnu::cold]] void ElementTree::restore_guards(ElementState& state, int index, int callback)
{
    std::vector<char>& buffer = state.text_buffer;
    const std::size_t text = buffer.size() - 2 * GUARD;
    // Visits only the guard bytes: after index GUARD-1 it jumps past the text. With 8 bytes of
    // text it visits 0 to 15, then 24 to 39.
    for (std::size_t at = 0; at < buffer.size(); at = at + 1 == GUARD ? GUARD + text : at + 1) {
        if (buffer[at] == GUARD_BYTE)
            continue;
        // Only the first overrun is named; later ones are repaired silently.
        if (overrun_.empty())
            overrun_ = "element " + std::to_string(index) + ": text callback " + std::to_string(callback) +
                       " wrote outside its text buffer of " + std::to_string(text) + " bytes";
        buffer[at] = GUARD_BYTE;
    }
}

bool ElementTree::hidden(int index) const
{
    // Reads the live flags, not the snapshot taken at the latest update, so it reflects flag
    // changes made since then.
    const FLAGS own = elements_[index].element->image_flags;
    if (own & (IMAGE_HIDDEN | IMAGE_HIDDEN_TREE))
        return true;
    for (int i = elements_[index].parent; i >= 0; i = elements_[i].parent)
        if (elements_[i].element->image_flags & IMAGE_HIDDEN_TREE)
            return true;
    return false;
}

}  // namespace sim
