// The bounded formatter with every capacity from 1 to 400 bytes: each
// output is a heap buffer of exactly that capacity (so the address
// sanitizer sees one byte too many), terminated, as long as the count
// returned, and the start of the text the widest buffer holds.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include "frame/format.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    constexpr std::size_t WIDEST = 400;
    if (size < sizeof(double))
        return 0;
    double value;
    std::memcpy(&value, data, sizeof value);
    const std::string format(reinterpret_cast<const char*>(data) + sizeof value, size - sizeof value);

    auto widest = std::make_unique<char[]>(WIDEST);
    const std::size_t full = format_value(widest.get(), WIDEST, format.c_str(), value);
    if (full >= WIDEST || std::strlen(widest.get()) != full)
        std::abort();
    for (std::size_t capacity = 1; capacity < WIDEST; ++capacity) {
        auto out = std::make_unique<char[]>(capacity);
        const std::size_t written = format_value(out.get(), capacity, format.c_str(), value);
        if (written != std::min(full, capacity - 1) || out[written] != '\0' ||
            std::memcmp(out.get(), widest.get(), written) != 0)
            std::abort();
    }
    return 0;
}
