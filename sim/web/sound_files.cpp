/*
 * Scans one directory once, at construction, and keeps each regular .wav file with a plain name in
 * a map keyed by its lower-cased name. find and url_of lower-case their argument before the
 * lookup, so any case matches and files added later are never seen.
 */
#include "sim/web/sound_files.h"

#include <algorithm>
#include <cctype>

namespace sim::web {

namespace {

// Goes through unsigned char because std::tolower is undefined for negative values other than EOF.
std::string lower(std::string text)
{
    std::ranges::transform(text, text.begin(), [](unsigned char c) { return (char)std::tolower(c); });
    return text;
}

// Plain file names only: nothing a request names can climb out of the
// sounds directory.
bool plain_file_name(const std::string& name)
{
    return !name.empty() && name.front() != '.' &&
           std::ranges::all_of(name, [](unsigned char c) { return std::isalnum(c) || c == '_' || c == '-' || c == '.'; });
}

}  // namespace

SoundFiles::SoundFiles(const std::optional<std::filesystem::path>& directory)
{
    std::error_code error;
    if (!directory || !std::filesystem::is_directory(*directory, error))
        return;
    for (const auto& entry : std::filesystem::directory_iterator(*directory, error)) {
        const std::string name = lower(entry.path().filename().string());
        if (entry.is_regular_file(error) && name.ends_with(".wav") && plain_file_name(name))
            files_[name] = entry.path();
    }
}

std::optional<std::filesystem::path> SoundFiles::find(const std::string& name) const
{
    const auto found = files_.find(lower(name));
    if (found == files_.end())
        return std::nullopt;
    return found->second;
}

std::optional<std::string> SoundFiles::url_of(const std::string& module_path) const
{
    // With no slash or backslash, npos + 1 wraps to 0 and the whole path is the name:
    // "sound\\Switch.WAV" gives "/sound/switch.wav".
    const std::string file = lower(module_path.substr(module_path.find_last_of("\\/") + 1));
    if (!files_.contains(file))
        return std::nullopt;
    return "/sound/" + file;
}

}  // namespace sim::web
