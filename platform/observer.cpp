/*
 * Keeps the one Observer that set_observer installs and hands each notification to its matching
 * callback. A callback left empty turns that notification into a no-op. observing_library_calls
 * lets callers skip building argument text when nobody listens.
 */
#include "platform/observer.h"

#include "platform/host_side.h"

namespace platform {

namespace {
Observer observer;
Observer& current()
{
    return observer;
}
}  // namespace

void set_observer(Observer observer)
{
    current() = std::move(observer);
}

bool observing_library_calls()
{
    return bool(current().library_call);
}

void notify_library_call(std::string_view call, std::string_view argument, bool succeeded)
{
    if (current().library_call)
        current().library_call(call, argument, succeeded);
}

void notify_library_unloaded(std::string_view library)
{
    if (current().library_unloaded)
        current().library_unloaded(library);
}

void notify_play_sound(std::string_view path, std::uint32_t flags)
{
    if (current().play_sound)
        current().play_sound(path, flags);
}

}  // namespace platform
