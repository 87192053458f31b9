// Which sounds GaugeStopSound stops: those started with its argument as
// their file path or as their name (the second argument of GaugePlaySound).
// Letter case does not count, as in Windows paths; a null or empty argument
// names no sound. Shared by the library and the host's sound track.
#pragma once

namespace gauge_sound {

constexpr char lower_ascii(char c)
{
    return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c;
}

constexpr bool same_text_any_case(const char* a, const char* b)
{
    for (; *a && *b; ++a, ++b)
        if (lower_ascii(*a) != lower_ascii(*b))
            return false;
    return *a == *b;
}

constexpr bool stop_names_sound(const char* argument, const char* path, const char* name)
{
    if (!argument || !*argument)
        return false;
    return (path && same_text_any_case(argument, path)) || (name && same_text_any_case(argument, name));
}

}  // namespace gauge_sound
