#pragma once

#include <cstdint>
#include <string_view>

namespace platform {
// Whether anyone hears library calls (the argument text costs a strlen).
bool observing_library_calls();
void notify_library_call(std::string_view call, std::string_view argument, bool succeeded);
void notify_library_unloaded(std::string_view library);
void notify_play_sound(std::string_view path, std::uint32_t flags);
}  // namespace platform
