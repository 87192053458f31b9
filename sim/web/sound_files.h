// The wav files the page may play: those found in the sounds directory at
// start, by their file names in lower case.
#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>

namespace sim::web {

class SoundFiles {
public:
    explicit SoundFiles(const std::optional<std::filesystem::path>& directory);

    // A file by its name in any case; none for names not found at start.
    std::optional<std::filesystem::path> find(const std::string& name) const;
    // Where the page fetches the sound a module asked for by its path.
    std::optional<std::string> url_of(const std::string& module_path) const;
    const std::map<std::string, std::filesystem::path>& by_name() const { return files_; }

private:
    std::map<std::string, std::filesystem::path> files_;
};

}  // namespace sim::web
