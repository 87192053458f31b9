#include "sound/callouts.h"

namespace sound {

namespace {

// Written by the build from the list the voices are spoken from.
constexpr Callout CALLOUTS[] = {
#include "callout_words.inc"
};

}  // namespace

std::span<const Callout> callouts()
{
    return CALLOUTS;
}

std::optional<std::string_view> spoken_words(std::string_view file_stem)
{
    for (const Callout& callout : CALLOUTS)
        if (callout.file_stem == file_stem)
            return callout.words;
    return std::nullopt;
}

}  // namespace sound
