/*
 * Turns key event ids and sound file paths into short readable words. A fixed table gives words
 * for the key events the panel sends. For other ids, the host's event name is used when there is
 * one, and otherwise the id in hex. A sound path is cut to its file stem, which is then looked up
 * as a spoken callout.
 */
#include "sim/film/event_words.h"

#include "sim/base/host_names.h"
#include "sim/base/text.h"
#include "sound/callouts.h"

namespace sim {

namespace {

struct KeyWords {
    std::uint32_t id;
    const char* words;
};

// One row per key event the panel sends.
constexpr KeyWords KEY_WORDS[] = {
    {0x1002c, "AP master"},
    {0x10044, "throttles idle"},
    {0x10064, "COM MHz down"},
    {0x10065, "COM MHz up"},
    {0x10066, "COM kHz down"},
    {0x10067, "COM kHz up"},
    {0x10068, "NAV 1 MHz down"},
    {0x10069, "NAV 1 MHz up"},
    {0x1006a, "NAV 1 kHz down"},
    {0x1006b, "NAV 1 kHz up"},
    {0x1006c, "NAV 2 MHz down"},
    {0x1006d, "NAV 2 MHz up"},
    {0x1006e, "NAV 2 kHz down"},
    {0x1006f, "NAV 2 kHz up"},
    {0x10070, "ADF 100s up"},
    {0x10071, "ADF 10s up"},
    {0x10072, "ADF 1s up"},
    {0x1007e, "course down"},
    {0x1007f, "course up"},
    {0x10082, "ADF 100s down"},
    {0x10083, "ADF 10s down"},
    {0x10084, "ADF 1s down"},
    {0x100bc, "AP approach hold"},
    {0x100c1, "AP NAV hold"},
    {0x100d8, "parking brake"},
    {0x100ff, "autopilot off"},
    {0x10106, "AP heading hold"},
    {0x10107, "AP altitude hold"},
    {0x10144, "autothrottle arm"},
    {0x10145, "TO-GA"},
    {0x10157, "heading bug right"},
    {0x10158, "heading bug left"},
    {0x10163, "AP speed hold"},
    {0x10164, "altitude up"},
    {0x10165, "altitude down"},
    {0x10166, "vertical speed up"},
    {0x10167, "vertical speed down"},
    {0x10168, "speed up"},
    {0x10169, "speed down"},
    {0x10174, "crew call: radar"},
    {0x10176, "crew call: panel"},
    {0x10177, "crew call: pushback"},
    {0x10210, "spoilers out"},
    {0x1021f, "gear up"},
    {0x10220, "gear down"},
    {0x1022e, "speed hold off"},
    {0x102c1, "battery"},
    {0x102f0, "flight director"},
    {0x102fc, "engine 1 start"},
    {0x102fd, "engine 2 start"},
    {0x10311, "decision height up"},
    {0x10312, "decision height down"},
    {0x103be, "engine 1 fuel valve"},
    {0x103bf, "engine 2 fuel valve"},
};

const char* words_of(std::uint32_t id)
{
    // Scans the table in order; the first row with the id wins, and an id that is not in the table
    // gives null.
    for (const KeyWords& row : KEY_WORDS)
        if (row.id == id)
            return row.words;
    return nullptr;
}

}  // namespace

std::string sound_file_stem(const std::string& path)
{
    // Both backslash and slash count as separators, so C:\sounds\gear.wav and sounds/gear.wav both
    // give gear.
    const std::size_t slash = path.find_last_of("\\/");
    std::string stem = path.substr(slash == std::string::npos ? 0 : slash + 1);
    // Only a lowercase .wav ending is removed; a stem with any other ending keeps it.
    if (stem.ends_with(".wav"))
        stem.resize(stem.size() - 4);
    return stem;
}

std::optional<std::string_view> callout_words(const std::string& path)
{
    return sound::spoken_words(sound_file_stem(path));
}

bool has_key_event_words(std::uint32_t id)
{
    return words_of(id) != nullptr;
}

std::string key_event_words(std::uint32_t id)
{
    if (const char* words = words_of(id))
        return words;
    // Used only when the table has no row for the id. An empty name from key_event_name means the
    // id is unknown, and the text falls through to the hex form.
    if (const std::string_view name = key_event_name(id); !name.empty())
        return std::string(name);
    return "key event " + hex(id);
}

}  // namespace sim
