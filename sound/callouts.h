// The words each voice callout file speaks.
#pragma once

#include <optional>
#include <string_view>

namespace sound {

// "gvv1" -> "vee one"; nothing for a file that is no voice callout.
std::optional<std::string_view> spoken_words(std::string_view file_stem);

}  // namespace sound
