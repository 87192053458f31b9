// A gauge's element tree as the host keeps it: the elements in drawing
// order, their text buffers and the latest callback results.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "host/records.h"
#include "sim/host/token_store.h"

namespace sim {

struct ElementState {
    ELEMENT_HEADER* element;
    int parent;  // index in drawing order, -1 for the root
    // Strings only: a guard band, the text of max_string_length bytes handed
    // to the module, another guard band.
    std::vector<char> text_buffer = {};
    // The latest callback results (or source values where there is no
    // callback), by axis.
    double value = 0, x = 0, y = 0, rotation = 0;
    std::string text = {};
    // As they stood after the latest update.
    bool hidden = false;
    FLAGS flags = 0;
    bool changed = true;  // the latest update changed a result above
    bool text_changed = false;
    bool hides_subtree = false;  // its own or an ancestor's subtree bit
};

class ElementTree {
public:
    // Called before each element callback: element index and axis
    // ("value", "x", "y", "rotation" or "text").
    using CallbackHook = std::function<void(int index, std::string_view axis)>;

    explicit ElementTree(ELEMENT_HEADER* root);

    // Links each element to the one before it and gives every string its
    // text buffer of max_string_length bytes.
    void install();
    void kill();
    // For each element in drawing order: refresh its own source variables
    // from the tokens, then call its callbacks, x then y then rotation;
    // then note what changed.
    void update(const TokenStore& tokens, const CallbackHook& before_callback);
    // Updates since the tree was made.
    int updates() const { return updates_; }

    const std::vector<ElementState>& elements() const { return elements_; }
    ELEMENT_HEADER* root() const { return elements_.front().element; }
    // Hidden by its own hidden bits or by an ancestor's subtree bit.
    bool hidden(int index) const;

    // Bytes of guard band on each side of a string's text.
    static constexpr std::size_t GUARD = 16;
    static constexpr char GUARD_BYTE = '\xA5';
    // The first string callback found writing outside its text, checked
    // after every callback, or empty; the guard is restored each time.
    const std::string& overrun() const { return overrun_; }

    static std::string_view kind_name(ENUM element_type);

private:
    void collect(ELEMENT_HEADER* element, int parent);
    void update_element(ElementState& state, int index, const TokenStore& tokens, const CallbackHook& hook);
    void update_text(ElementState& state, int index, const TokenStore& tokens, const CallbackHook& hook);

    // A string's guard bands as installed (or no bands at all).
    static bool guards_intact(const std::vector<char>& buffer);
    // Names the first overrun and fills the bands again.
    void restore_guards(ElementState& state, int index, int callback);

    std::vector<ElementState> elements_;
    int updates_ = 0;
    bool fresh_ = true;  // not updated since made or installed
    std::string overrun_;
};

}  // namespace sim
