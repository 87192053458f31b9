// A file a user hands the host: the scenario, panel configuration, token
// file or flight reader (READER picks one) either reads it or throws its own
// error naming the file and line; anything else (another exception, a
// sanitizer finding, a hang) is a finding. A flight read is also measured
// and sampled as flying it starts to.
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "sim/flight/flight.h"
#include "sim/flight/scenario.h"
#include "sim/render/panel_config.h"
#include "sim/flight/token_file.h"

namespace {

// The process's own input file, removed when the run ends.
struct InputFile {
    std::filesystem::path path =
        std::filesystem::temp_directory_path() / ("fuzz_reader_" + std::to_string(getpid()) + ".txt");
    ~InputFile()
    {
        std::error_code ignored;
        std::filesystem::remove(path, ignored);
    }
};

template <class Read>
void use(const Read&)
{
}

[[maybe_unused]] void use(const sim::Flight& flight)
{
    const int cycles = flight.cycles();
    for (const int n : {1, cycles / 2 + 1, cycles})
        for (std::size_t c = 0; c < flight.columns.size(); ++c)
            (void)flight.sample(c, flight.time_of_cycle(n));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const InputFile file;
    std::ofstream(file.path, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), (std::streamsize)size);
    try {
        use(READER(file.path));
    } catch (const READER_ERROR&) {
    }
    return 0;
}
