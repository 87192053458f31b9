// The soak: every module of a directory loaded together and run for many
// cycles while tokens walk at random, the mouse presses anywhere and named
// variables are written from outside. Stops at the first text overrun (and,
// in the sanitize build, at the first sanitizer finding); at the end checks
// that resident memory after the warm-up stayed flat.
//
//     soak --gauges DIR [--cycles N] [--seed S] [--every K] [--max-growth-kb KB]
#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <fstream>
#include <random>
#include <string_view>

#include "sim/host/host.h"
#include "tests/support/panel_driver.h"

namespace {

// Choices drawn from a 64-bit Mersenne Twister seeded from --seed. The same seed and gauge set
// replay the same run, which is why failures print the seed.
class RandomChoices : public drive::Choices {
public:
    explicit RandomChoices(std::uint64_t seed) : engine_(seed) {}
    // Both bounds are inclusive, so below(5) gives 0 to 4.
    std::uint32_t below(std::uint32_t count) override { return std::uniform_int_distribution<std::uint32_t>(0, count - 1)(engine_); }
    double fraction() override { return std::uniform_real_distribution<double>(0, 1)(engine_); }

private:
    std::mt19937_64 engine_;
};

// The second field of /proc/self/statm is the resident page count. With 4096-byte pages each page
// is 4 KB. If the file can't be read, both stay 0 and the result is 0.
long resident_kb()
{
    long pages = 0, resident = 0;
    std::ifstream("/proc/self/statm") >> pages >> resident;
    return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

struct Options {
    std::filesystem::path gauges;
    long cycles = 1000;
    std::uint64_t seed = 1;
    long every = 0;
    long max_growth_kb = 0;  // 0: memory is reported, not checked
};

// Succeeds only when the whole text is one number in range. "12x" fails because parsing ends
// before the x, and a value too large for out gives result_out_of_range.
bool number(std::string_view text, auto& out)
{
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), out);
    return error == std::errc{} && end == text.data() + text.size();
}

bool parse(int argc, char** argv, Options& options)
{
    // Flags are read in pairs. A last flag without a value is left out of the loop and caught by
    // the argc check below.
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string_view flag = argv[i], value = argv[i + 1];
        bool good = true;
        if (flag == "--gauges")
            options.gauges = value;
        else if (flag == "--cycles")
            good = number(value, options.cycles) && options.cycles > 0;
        else if (flag == "--seed")
            good = number(value, options.seed);
        else if (flag == "--every")
            good = number(value, options.every) && options.every >= 0;
        else if (flag == "--max-growth-kb")
            good = number(value, options.max_growth_kb) && options.max_growth_kb >= 0;
        else
            good = false;
        if (!good)
            return false;
    }
    // An odd argc means every flag got its value. For example, "soak --gauges d --cycles" has argc
    // 4 and is refused. --gauges is required.
    return argc % 2 == 1 && !options.gauges.empty();
}

}  // namespace

int main(int argc, char** argv)
{
    Options options;
    if (!parse(argc, argv, options)) {
        std::fprintf(stderr, "usage: soak --gauges DIR [--cycles N] [--seed S] [--every K] [--max-growth-kb KB]\n");
        return 2;
    }
    std::vector<std::string> names;
    // Modules are the stems of the .gau files. They are sorted so the load order, and with it a
    // seeded run, doesn't depend on directory listing order.
    for (const auto& entry : std::filesystem::directory_iterator(options.gauges))
        if (entry.path().extension() == ".gau")
            names.push_back(entry.path().stem().string());
    std::ranges::sort(names);

    sim::Host host({.gauges_dir = options.gauges});
    for (const std::string& name : names)
        host.load(name);
    host.start();
    RandomChoices choices(options.seed);
    drive::PanelDriver driver(host, choices);

    // The warm-up is a tenth of the cycles, capped at 10000: 1000 cycles give 100, and 500000 give
    // 10000. Below 10 cycles warm_up is 0 and never matches a cycle, so settled_kb stays the
    // reading taken before the loop.
    const long warm_up = std::min<long>(options.cycles / 10, 10000);
    long settled_kb = resident_kb();
    for (long cycle = 1; cycle <= options.cycles; ++cycle) {
        // Zero to four random actions before each cycle.
        for (std::uint32_t n = choices.below(5); n > 0; --n)
            driver.act();
        host.run_cycle();
        // Overruns are checked after every cycle, and the run stops at the first one with the
        // cycle and seed needed to replay it.
        if (const std::string overruns = driver.overruns(); !overruns.empty()) {
            std::fprintf(stderr, "soak: cycle %ld, seed %llu:\n%s", cycle, (unsigned long long)options.seed, overruns.c_str());
            return 1;
        }
        if (cycle == warm_up)
            settled_kb = resident_kb();
        if (options.every && cycle % options.every == 0)
            std::printf("cycle %ld: resident %ld KB\n", cycle, resident_kb());
        // Flushed each cycle so progress lines appear promptly when stdout is piped.
        std::fflush(stdout);
    }
    const long final_kb = resident_kb();
    std::printf("soak: %ld cycles of %zu gauges, %zu tokens walked, seed %llu: no finding; resident %ld KB after "
                "%ld cycles, %ld KB at the end\n",
                options.cycles, names.size(), driver.tokens().size(), (unsigned long long)options.seed, settled_kb,
                warm_up, final_kb);
    host.stop();
    // A limit of 0 skips the check. Growth is measured from the warm-up reading: settled 50000 KB,
    // final 50600 KB and a limit of 512 KB fail.
    if (options.max_growth_kb && final_kb - settled_kb > options.max_growth_kb) {
        std::fprintf(stderr, "soak: resident memory grew by %ld KB (more than %ld KB)\n", final_kb - settled_kb,
                     options.max_growth_kb);
        return 1;
    }
    return 0;
}
