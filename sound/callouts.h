// The words each voice callout file speaks.
#pragma once

#include <optional>
#include <span>
#include <string_view>

namespace sound {

struct Callout {
    std::string_view file_stem, words;
};

// Every voice callout, in the order of the list they are spoken from.
std::span<const Callout> callouts();

// "gvv1" -> "vee one"; nothing for a file that is no voice callout.
std::optional<std::string_view> spoken_words(std::string_view file_stem);

}  // namespace sound
