// Short words for what happens on the panel, as the film's subtitles and the
// report name it: "AP master", "gear down".
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace sim {

// The words for a key event; an event without words of its own is named by
// its host name, or by its number.
std::string key_event_words(std::uint32_t id);
// Whether the table holds words for the key event.
bool has_key_event_words(std::uint32_t id);

// "sound\gvv1.wav" -> "gvv1"
std::string sound_file_stem(const std::string& path);
// The words a voice callout speaks ("vee one"); nothing for another sound.
std::optional<std::string_view> callout_words(const std::string& path);

}  // namespace sim
