// Every module through the host: the input picks a module, then a sequence
// of token values of every awkward kind, named-variable writes, presses and
// holds anywhere on the gauge, and cycles. String elements write into their
// real buffers between guard bands, checked after every callback.
#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "sim/host/host.h"
#include "tests/fuzz/fuzz_input.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    constexpr int MAX_CYCLES = 400;
    FuzzedDataProvider input(data, size);
    const auto& names = fuzz::deliverables();
    const std::string& name = names[input.ConsumeIntegral<std::uint8_t>() % names.size()];

    sim::Host host({.gauges_dir = PANEL_GAUGES_DIR});
    host.load(name);
    host.start();
    fuzz::InputChoices choices(input);
    drive::PanelDriver driver(host, choices);
    for (int cycle = 0; cycle < MAX_CYCLES && input.remaining_bytes() > 0; ++cycle) {
        for (std::uint32_t n = choices.below(4); n > 0; --n)
            driver.act();
        host.run_cycles((int)choices.below(3) + 1);
        if (const std::string overruns = driver.overruns(); !overruns.empty()) {
            std::fprintf(stderr, "%s", overruns.c_str());
            std::abort();
        }
    }
    return 0;
}
