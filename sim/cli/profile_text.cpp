/*
 * Formats the pieces of a gauge profile as readable text and as JSON. Every list form goes through
 * `listed`: the text lists join with ", " and add no brackets, and the JSON lists join with ","
 * inside "[" and "]". Ids are turned into names with TokenStore::name_of and key_event_name. When
 * the name is empty, the text falls back to the bare number.
 */
#include "sim/cli/profile_text.h"

#include "sim/base/json_text.h"
#include "sim/base/text.h"
#include "sim/host/token_store.h"
#include "sim/base/host_names.h"

namespace sim {

namespace {

// Writes `open`, then each item converted by `text`, with `separator` only between items, then
// `close`. Two items give open + text(a) + separator + text(b) + close. No items give just open +
// close, so "[]" for JSON and "" for the text lists.
template <typename Item, typename Text>
std::string listed(const std::vector<Item>& items, const char* separator, const char* open, const char* close,
                   Text text)
{
    std::string out = open;
    for (std::size_t i = 0; i < items.size(); ++i)
        out += (i ? separator : "") + text(items[i]);
    return out + close;
}

}  // namespace

std::string token_text(std::uint32_t id)
{
    const std::string_view name = TokenStore::name_of(id);
    // A token with no known name prints as "token 61" rather than with an empty name before the
    // parentheses.
    return name.empty() ? "token " + std::to_string(id) : std::string(name) + " (" + std::to_string(id) + ")";
}

std::string key_text(std::uint32_t id)
{
    const std::string name(key_event_name(id));
    // Key ids are always shown in hex. An unnamed key gives only the hex number.
    return name.empty() ? hex(id) : name + " (" + hex(id) + ")";
}

std::string token_list(const std::vector<std::uint32_t>& ids)
{
    return listed(ids, ", ", "", "", token_text);
}

std::string key_list(const std::vector<std::uint32_t>& ids)
{
    return listed(ids, ", ", "", "", key_text);
}

std::string joined(const std::vector<std::string>& items)
{
    return listed(items, ", ", "", "", [](const std::string& item) { return item; });
}

std::string area_text(const AreaProfile& area)
{
    // Box, cursor and flags come first for every area. What follows depends on the area's state.
    std::string text = "(" + std::to_string(area.box.x) + ", " + std::to_string(area.box.y) + ", " +
                       std::to_string(area.box.size_x) + ", " + std::to_string(area.box.size_y) + ") cursor " +
                       cursor_name(area.cursor) + ", " + mouse_flags_text(area.flags);
    // An event id or help id of 0 is left out of the text entirely.
    if (area.event_id)
        text += ", names " + key_text(area.event_id);
    if (area.help_id)
        text += ", help " + std::to_string(area.help_id);
    // Reachability is tested before the callback. An area that is covered is described only as
    // covered, even if it has a callback, and its keys and sounds are not shown.
    if (!area.reachable)
        return text + ": covered by other areas, never pressed";
    if (!area.has_callback)
        return text + ": no callback";
    // Keys and sounds are reported only for reachable areas that have a callback.
    text += area.keys.empty() ? ": sends no key event" : ": sends " + key_list(area.keys);
    if (!area.sounds.empty())
        text += ", plays " + joined(area.sounds);
    return text;
}

std::string tokens_json(const std::vector<std::uint32_t>& ids)
{
    // Token ids stay numbers in JSON, and the name is included even when it is empty.
    return listed(ids, ",", "[", "]", [](std::uint32_t id) {
        return "{\"id\":" + std::to_string(id) + ",\"name\":" + json_string(TokenStore::name_of(id)) + "}";
    });
}

std::string keys_json(const std::vector<std::uint32_t>& ids)
{
    return listed(ids, ",", "[", "]", [](std::uint32_t id) {
        // Key ids become hex strings in JSON, which matches the text form.
        return "{\"id\":" + json_string(hex(id)) + ",\"name\":" + json_string(key_event_name(id)) + "}";
    });
}

std::string strings_json(const std::vector<std::string>& items)
{
    return listed(items, ",", "[", "]", [](const std::string& item) { return json_string(item); });
}

std::string area_json(const AreaProfile& area)
{
    // Unlike area_text, every field is written whatever the area's state. An event_id of 0 becomes
    // null, while a help_id of 0 stays 0.
    return "{\"x\":" + std::to_string(area.box.x) + ",\"y\":" + std::to_string(area.box.y) +
           ",\"width\":" + std::to_string(area.box.size_x) + ",\"height\":" + std::to_string(area.box.size_y) +
           ",\"cursor\":" + json_string(cursor_name(area.cursor)) + ",\"flags\":" + std::to_string(area.flags) +
           ",\"event_id\":" + (area.event_id ? json_string(hex(area.event_id)) : "null") +
           ",\"help_id\":" + std::to_string(area.help_id) + ",\"callback\":" + (area.has_callback ? "true" : "false") +
           ",\"reachable\":" + (area.reachable ? "true" : "false") + ",\"keys\":" + keys_json(area.keys) +
           ",\"sounds\":" + strings_json(area.sounds) + "}";
}

}  // namespace sim
