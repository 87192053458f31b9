// The module, gauge-name and bitmap readers with damaged .gau files
// (truncated, wrong versions, bad resource sections, lying sizes): each
// reads the bytes or throws ResourceError naming what is wrong.
#include <cstdint>
#include <span>

#include "sim/loader/elf_image.h"
#include "sim/loader/linux_gauges.h"
#include "sim/loader/module_facts.h"
#include "sim/loader/resources.h"
#include "sim/loader/windows_gauges.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::span<const std::uint8_t> bytes(data, size);
    auto attempt = [](auto read) {
        try {
            read();
        } catch (const sim::ResourceError&) {
        }
    };
    attempt([&] { sim::check_loadable_module(bytes, "fuzz.gau"); });
    attempt([&] { sim::read_module_resources(bytes, "fuzz.gau"); });
    attempt([&] { sim::read_windows_module_resources(bytes, "fuzz.gau"); });
    attempt([&] { sim::read_windows_gauges(bytes, "fuzz.gau"); });
    attempt([&] { sim::read_linux_gauges(bytes, "fuzz.gau"); });
    attempt([&] { sim::read_module_facts(bytes, "fuzz.gau"); });
    attempt([&] { sim::decode_dib(bytes, 0x100, "fuzz bitmap"); });
    return 0;
}
