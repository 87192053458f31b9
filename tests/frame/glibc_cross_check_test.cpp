// Checks the formatter's digits against the C library's own formatting for
// random values and formats. The C library rounds exact halves to even in
// the default rounding mode, so for a value exactly halfway at the printed
// precision the reference is formatted rounding away from zero instead.
#include <gtest/gtest.h>

#include <fenv.h>
#include <math.h>
#include <stdio.h>
#include <string.h>

#include <random>
#include <string>

#include "frame/format.h"

namespace {

// Whether the exact decimal value has a 5 right after the last printed digit
// and nothing but zeros after that.
bool is_exact_half(double value, int precision)
{
    static char exact[2048];
    // Every double has at most 1074 fraction digits.
    snprintf(exact, sizeof exact, "%.*f", precision + 1080, fabs(value));
    const char* tail = strchr(exact, '.') + 1 + precision;
    if (*tail != '5')
        return false;
    return strspn(tail + 1, "0") == strlen(tail + 1);
}

struct RandomFormat {
    std::string text;
    int precision;
};

RandomFormat random_format(std::mt19937_64& random)
{
    std::string format = random() % 4 == 0 ? "W:" : "";
    format += '%';
    for (char flag : {'-', '+', ' ', '0', '#'})
        if (random() % 4 == 0)
            format += flag;
    if (random() % 3 != 0)
        format += std::to_string(random() % 40);
    int precision = 6;
    switch (random() % 8) {
    case 0:
        break;  // no precision: 6
    case 1:
        format += '.';
        precision = 0;
        break;
    case 2:
        precision = 300 + (int)(random() % 800);
        format += '.' + std::to_string(precision);
        break;
    default:
        precision = (int)(random() % 21);
        format += '.' + std::to_string(precision);
    }
    format += random() % 5 == 0 ? 'F' : 'f';
    if (random() % 4 == 0)
        format += "/kt";
    return {format, precision};
}

double random_double(std::mt19937_64& random)
{
    switch (random() % 4) {
    case 0: {  // any finite bit pattern
        double value;
        do {
            uint64_t bits = random();
            memcpy(&value, &bits, sizeof value);
        } while (!isfinite(value));
        return value;
    }
    case 1:  // panel magnitudes, full 53-bit mantissas
        return std::uniform_real_distribution<double>(-100000.0, 100000.0)(random);
    case 2:  // few fraction bits, so halves are common
        return (double)(int64_t)(random() % 2000001 - 1000000) / (double)(1 << (random() % 12));
    default:  // small, large and subnormal scales
        return ldexp(std::uniform_real_distribution<double>(-1.0, 1.0)(random),
                     (int)(random() % 2098) - 1074);
    }
}

TEST(FormatAgainstCLibrary, GivesTheSameTextAwayFromExactHalves)
{
    std::mt19937_64 random(20240611);
    static char expected[4096];
    static char actual[4096];
    int halves = 0;
    for (int i = 0; i < 40000; ++i) {
        RandomFormat format = random_format(random);
        double value = random_double(random);
        size_t capacity = 1 + random() % sizeof actual;
        bool half = is_exact_half(value, format.precision);
        if (half) {
            fesetround(value < 0 ? FE_DOWNWARD : FE_UPWARD);
            ++halves;
        }
        int full = snprintf(expected, capacity, format.text.c_str(), value);
        fesetround(FE_TONEAREST);
        size_t written = format_value(actual, capacity, format.text.c_str(), value);
        ASSERT_EQ(std::string(actual), std::string(expected))
            << format.text << " with " << value << " (" << std::hexfloat << value << ")";
        ASSERT_EQ(written, std::min((size_t)full, capacity - 1));
    }
    // The sample must hold exact halves, or it would not exercise rounding.
    EXPECT_GT(halves, 100);
}

}  // namespace
