// A file a user hands the host: the scenario, panel configuration or token
// file reader (READER picks one) either reads it or throws its own error
// naming the file and line; anything else (another exception, a sanitizer
// finding, a hang) is a finding.
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "sim/flight/scenario.h"
#include "sim/render/panel_config.h"
#include "sim/render/tokens.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const std::filesystem::path file =
        std::filesystem::temp_directory_path() / ("fuzz_reader_" + std::to_string(getpid()) + ".txt");
    std::ofstream(file, std::ios::binary | std::ios::trunc).write(reinterpret_cast<const char*>(data), (std::streamsize)size);
    try {
        READER(file);
    } catch (const READER_ERROR&) {
    }
    return 0;
}
