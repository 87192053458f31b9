// Trace text: numbers and strings written exactly as the printf-based
// writer wrote them, so that traces stay byte for byte the same.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "sim/base/json_text.h"

namespace {

// The writer's numbers as printf wrote them: whole numbers plain, others
// by the fewest %g digits that read back as the same double.
std::string printf_number(double value)
{
    if (std::isnan(value))
        return "\"nan\"";
    if (std::isinf(value))
        return value > 0 ? "\"inf\"" : "\"-inf\"";
    char text[40];
    if (value == std::trunc(value) && std::fabs(value) < 1e15) {
        std::snprintf(text, sizeof text, "%.0f", value);
        return std::strcmp(text, "-0") == 0 ? "0" : text;
    }
    for (int precision = 1; precision < 17; ++precision) {
        std::snprintf(text, sizeof text, "%.*g", precision, value);
        if (std::strtod(text, nullptr) == value)
            return text;
    }
    std::snprintf(text, sizeof text, "%.17g", value);
    return text;
}

std::vector<double> awkward_numbers()
{
    std::vector<double> values = {0.0, -0.0, 1e15, -1e15, 999999999999999.0, 1e15 + 0.5, 1e-5, 1e-4, 0.0001234,
                                  123456.5, 1e16, 1e21, 1e300, 5e-324, 2.2250738585072014e-308,
                                  std::numeric_limits<double>::max(), std::numeric_limits<double>::quiet_NaN(),
                                  -std::numeric_limits<double>::infinity()};
    // Powers of two and their neighbours: the gap below is half the gap above.
    for (int exponent = -1074; exponent <= 1023; ++exponent) {
        const double power = std::ldexp(1.0, exponent);
        for (double value : {power, std::nextafter(power, 0.0), std::nextafter(power, INFINITY)})
            values.insert(values.end(), {value, -value});
    }
    std::mt19937_64 random(20261215);
    std::uniform_real_distribution<double> wide(-1e6, 1e6);
    std::uniform_int_distribution<int> hundredths(-3600000, 3600000);
    for (int i = 0; i < 20000; ++i) {
        std::uint64_t bits = random();
        double any;
        std::memcpy(&any, &bits, sizeof any);
        values.insert(values.end(), {any, wide(random), hundredths(random) / 100.0, hundredths(random) / 3.0,
                                     std::sin(i / 10.0) * 5});
    }
    return values;
}

TEST(TraceText, NumbersAreWrittenAsPrintfWroteThem)
{
    int wrong = 0;
    for (double value : awkward_numbers()) {
        const std::string expected = printf_number(value);
        if (sim::json_number(value) != expected && ++wrong <= 10)
            ADD_FAILURE() << expected << " written as " << sim::json_number(value);
        std::string appended = "x";
        sim::append_json_number(appended, value);
        if (appended != "x" + expected && ++wrong <= 10)
            ADD_FAILURE() << expected << " appended as " << appended;
    }
    EXPECT_EQ(wrong, 0);
}

TEST(TraceText, StringsEscapeQuotesControlsAndBytesBeyondAscii)
{
    const struct {
        std::string text;
        const char* json;
    } cases[] = {
        {"", R"("")"},
        {"plain text ~", R"("plain text ~")"},
        {"say \"hi\"\\", R"("say \"hi\"\\")"},
        {"a\nb\tc", R"("a\nb\tc")"},
        {std::string("\x01\x1f\x7f", 3), R"("\u0001\u001f)" "\x7f\""},
        {std::string("\0z", 2), R"("\u0000z")"},
        {"\x80\xe9\xff", R"("\u20ac\u00e9\u00ff")"},
        {"ALT\xb0 12", R"("ALT\u00b0 12")"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(sim::json_string(c.text), c.json);
        std::string appended = "{";
        sim::append_json_string(appended, c.text);
        EXPECT_EQ(appended, "{" + std::string(c.json));
    }
}

// Module and panel file text is Windows-1252: each byte names its
// character in the escapes of the trace and in the UTF-8 the JSON libraries
// take, the same character both ways.
TEST(TraceText, BytesNameTheirWindows1252Characters)
{
    const struct {
        unsigned char byte;
        char32_t code;
    } cases[] = {
        {0x41, U'A'}, {0x7F, 0x7F}, {0x80, 0x20AC}, {0x8A, 0x0160}, {0x93, 0x201C}, {0x96, 0x2013}, {0x99, 0x2122},
        {0x9F, 0x0178}, {0xA0, 0xA0}, {0xB0, 0xB0}, {0xE9, 0xE9}, {0xFF, 0xFF},
        // Unassigned in the code page: kept as their own code.
        {0x81, 0x81}, {0x8D, 0x8D}, {0x8F, 0x8F}, {0x90, 0x90}, {0x9D, 0x9D},
    };
    for (const auto& c : cases)
        EXPECT_EQ(sim::windows_1252_char(c.byte), c.code) << std::hex << int(c.byte);

    // The escapes and the UTF-8 read back as the same text, for every byte.
    for (int byte = 0; byte < 256; ++byte) {
        const std::string text(1, char(byte));
        EXPECT_EQ(nlohmann::json::parse(sim::json_string(text)).get<std::string>(), sim::module_text_utf8(text))
            << std::hex << byte;
    }
    EXPECT_EQ(sim::module_text_utf8("Caf\xe9 \x80\x93"), "Caf\u00e9 \u20ac\u201c");
}

}  // namespace

// Paths of this machine are UTF-8 already; only bytes that are not UTF-8
// are read as Windows-1252, so a path never breaks a JSON document.
TEST(TraceText, HostPathsKeepTheirUtf8)
{
    const struct {
        const char* path;
        const char* utf8;
    } cases[] = {
        {"/home/pilot/panel.cfg", "/home/pilot/panel.cfg"},
        {"/home/jos\xc3\xa9/panel.cfg", "/home/jos\xc3\xa9/panel.cfg"},
        {"/home/jos\xe9/panel.cfg", "/home/jos\xc3\xa9/panel.cfg"},
        {"/tmp/\xe2\x82\xac", "/tmp/\xe2\x82\xac"},
        {"/tmp/\xc0\xaf", "/tmp/\xc3\x80\xc2\xaf"},          // an overlong '/' is not UTF-8
        {"/tmp/\xed\xa0\x80", "/tmp/\xc3\xad\xc2\xa0\xe2\x82\xac"},  // nor is a surrogate
        {"/tmp/\xc3", "/tmp/\xc3\x83"},                      // cut short
    };
    for (const auto& c : cases)
        EXPECT_EQ(sim::host_path_utf8(c.path), c.utf8) << c.path;
}
