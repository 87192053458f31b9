// The values of the binary-coded-decimal tokens (the radio frequencies):
// which tokens they are, what a reader accepts and what a module is handed.
#pragma once

#include <cmath>
#include <cstdint>

#include "sim/base/host_names.h"

namespace sim {

// The binary-coded-decimal tokens as a set of bits, for a quick test.
constexpr std::uint64_t bcd_token_bits()
{
    std::uint64_t bits = 0;
    for (std::uint32_t id : BCD_TOKENS) {
        if (id >= 64)
            throw "a binary-coded-decimal token beyond 63 needs a wider set";
        bits |= std::uint64_t(1) << id;
    }
    return bits;
}

// A value a binary-coded-decimal token can hold: a whole number of 32 bits.
// Readers of outside input refuse any other for those tokens.
inline bool fits_bcd(double value)
{
    return value == std::trunc(value) && value >= 0 && value <= 0xFFFFFFFF;
}

// The 32 bits a binary-coded-decimal token's value delivers: those of its
// 64-bit integer part, and 0 for a value no 64-bit integer holds (NaN,
// infinities, beyond ±2^63).
inline std::uint32_t bcd_bits(double value)
{
    if (!(value >= -0x1p63 && value < 0x1p63))
        return 0;
    return (std::uint32_t)(std::int64_t)value;
}

}  // namespace sim
