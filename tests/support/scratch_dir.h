// Scratch folders for tests that write files: under the system's temporary
// folder, in one folder of this process alone (other checkouts may run the
// same tests at the same time), removed when the tests end.
#pragma once

#include <unistd.h>

#include <filesystem>
#include <string>
#include <system_error>

namespace test {

// This process's folder, made on first use.
inline const std::filesystem::path& process_scratch_dir()
{
    struct Made {
        std::filesystem::path dir =
            std::filesystem::temp_directory_path() / ("panel_tests_" + std::to_string(getpid()));
        Made()
        {
            std::filesystem::remove_all(dir);  // left by an earlier process of the same id
            std::filesystem::create_directories(dir);
        }
        ~Made()
        {
            std::error_code ignored;
            std::filesystem::remove_all(dir, ignored);
        }
    };
    static const Made made;
    return made.dir;
}

// A fresh, empty folder `name` in this process's folder.
inline std::filesystem::path scratch_dir(const std::string& name)
{
    const std::filesystem::path dir = process_scratch_dir() / name;
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir;
}

}  // namespace test
