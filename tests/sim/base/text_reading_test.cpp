// The text helpers the readers share: each case is a reader's rule that
// must hold (blanks, signs, overflow, byte-order marks).
#include "sim/base/text_reading.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace {

using sim::WHITE_SPACE;

// Each case gives the text, the set of blank characters to strip, and what trim_front, trim_back
// and trim must return. Only characters in that set go: a carriage return survives when the set is
// just space and tab, an empty set removes nothing, and a byte outside ASCII stays even with
// WHITE_SPACE.
TEST(TextReading, TrimsOnlyTheBlanksNamed)
{
    struct Case {
        std::string_view text, blanks, front, back, both;
    };
    const Case cases[] = {
        {" \tx y\r\n", WHITE_SPACE, "x y\r\n", " \tx y", "x y"},
        {"\v\fx\f\v", WHITE_SPACE, "x\f\v", "\v\fx", "x"},
        {" \rx\r ", " \t", "\rx\r ", " \rx\r", "\rx\r"},
        {"   ", " ", "", "", ""},
        {"", " ", "", "", ""},
        {"x", "", "x", "x", "x"},
        {"\xA0x\xA0", WHITE_SPACE, "\xA0x\xA0", "\xA0x\xA0", "\xA0x\xA0"},
    };
    // Each message prints the input in quotes, so a failing row shows its leading and trailing
    // blanks.
    for (const Case& c : cases) {
        EXPECT_EQ(sim::trim_front(c.text, c.blanks), c.front) << '"' << c.text << '"';
        EXPECT_EQ(sim::trim_back(c.text, c.blanks), c.back) << '"' << c.text << '"';
        EXPECT_EQ(sim::trim(c.text, c.blanks), c.both) << '"' << c.text << '"';
    }
}

// split keeps empty parts. An empty text gives one empty part, a lone separator gives two, and a
// trailing separator adds an empty last part. The blanks argument trims each part after the split,
// as the two " a , b " rows show.
TEST(TextReading, SplitsOnEverySeparator)
{
    struct Case {
        std::string_view text;
        char separator;
        std::string_view blanks;
        std::vector<std::string_view> parts;
    };
    const Case cases[] = {
        {"a,b", ',', "", {"a", "b"}},
        {"", ',', "", {""}},
        {",", ',', "", {"", ""}},
        {"a,,b,", ',', "", {"a", "", "b", ""}},
        {" a , b ", ',', "", {" a ", " b "}},
        {" a , b ", ',', WHITE_SPACE, {"a", "b"}},
        {"x\n\ny\n", '\n', "", {"x", "", "y", ""}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(sim::split(c.text, c.separator, c.blanks), c.parts) << '"' << c.text << '"';
}

// whole_number takes only the whole text as digits with an optional minus sign. A plus sign,
// blanks, a point, a hex prefix or trailing letters give nothing, and so does a value that does
// not fit: for int, 2147483647 is read but 2147483648 is one past the maximum.
TEST(TextReading, WholeNumbersAreTheWholeTextAndFit)
{
    struct Case {
        std::string_view text;
        std::optional<int> value;
    };
    const Case cases[] = {
        {"5", 5},          {"-5", -5},          {"0", 0},          {"007", 7},
        {"+5", {}},        {" 5", {}},          {"5 ", {}},        {"", {}},
        {"-", {}},         {"1.5", {}},         {"0x10", {}},      {"5a", {}},
        {"2147483647", 2147483647},             {"2147483648", {}}, {"-2147483649", {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(sim::whole_number<int>(c.text), c.value) << '"' << c.text << '"';

    // In base 16 both letter cases are digits and no prefix is taken. Seventeen hex digits need
    // more than 64 bits, and a minus sign is refused for the unsigned type.
    EXPECT_EQ(sim::whole_number<std::uint64_t>("ff", 16), 255u);
    EXPECT_EQ(sim::whole_number<std::uint64_t>("1A2b", 16), 0x1A2Bu);
    EXPECT_EQ(sim::whole_number<std::uint64_t>("FFFFFFFFFFFFFFFF", 16), std::numeric_limits<std::uint64_t>::max());
    EXPECT_EQ(sim::whole_number<std::uint64_t>("10000000000000000", 16), std::nullopt);
    EXPECT_EQ(sim::whole_number<std::uint64_t>("-1", 16), std::nullopt);
    EXPECT_EQ(sim::whole_number<std::uint64_t>("", 16), std::nullopt);
    // The most negative int64 is one further from zero than the maximum, so its digits alone would
    // not fit the positive range, yet it must still be read.
    EXPECT_EQ(sim::whole_number<std::int64_t>("-9223372036854775808"), std::numeric_limits<std::int64_t>::min());
}

// loose_whole_number allows leading blanks and one plus sign, as strtol does. It still refuses
// trailing text, a sign with no digits, a second sign, a hex prefix, an exponent and a value too
// large for long.
TEST(TextReading, LooseWholeNumbersReadAsStrtolDoes)
{
    struct Case {
        std::string_view text;
        std::optional<long> value;
    };
    const Case cases[] = {
        {"8018", 8018}, {" 80", 80},  {"\t+7", 7},  {"+5", 5},     {"-5", -5},
        {"+-5", {}},    {"++5", {}},  {"+", {}},    {"", {}},      {" ", {}},
        {"5 ", {}},     {"0x10", {}}, {"1e3", {}},  {"99999999999999999999", {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(sim::loose_whole_number(c.text), c.value) << '"' << c.text << '"';
}

// decimal_number takes an exponent and a trailing point. It refuses a plus sign, blanks,
// infinities and NaN, 1e999 (which would overflow to infinity), a hex form and a comma as the
// decimal mark.
TEST(TextReading, DecimalNumbersAreFiniteAndWhole)
{
    struct Case {
        std::string_view text;
        std::optional<double> value;
    };
    const Case cases[] = {
        {"12", 12.0},   {"-0.5", -0.5}, {"1e3", 1000.0}, {"3.", 3.0},
        {"+1", {}},     {" 1", {}},     {"1 ", {}},      {"", {}},
        {"inf", {}},    {"-inf", {}},   {"nan", {}},     {"1e999", {}},
        {"0x10", {}},   {"1,5", {}},    {".", {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(sim::decimal_number(c.text), c.value) << '"' << c.text << '"';
}

// The suffix check needs the whole suffix, dot included, so "wav" alone does not end with ".wav",
// and "sound.wave" ends in ".wave".
TEST(TextReading, ComparesAsciiLettersWithoutCase)
{
    EXPECT_TRUE(sim::equal_ignoring_case("Window00", "WINDOW00"));
    EXPECT_TRUE(sim::equal_ignoring_case("", ""));
    EXPECT_FALSE(sim::equal_ignoring_case("gauge0", "gauge00"));
    EXPECT_FALSE(sim::equal_ignoring_case("\xE9", "\xC9"));  // é and É in Windows-1252: not ASCII

    EXPECT_TRUE(sim::ends_with_ignoring_case("GVRotate.WAV", ".wav"));
    EXPECT_TRUE(sim::ends_with_ignoring_case(".wav", ".WAV"));
    EXPECT_FALSE(sim::ends_with_ignoring_case("wav", ".wav"));
    EXPECT_FALSE(sim::ends_with_ignoring_case("sound.wave", ".wav"));
}

// The mark is dropped only when all three bytes lead the text. Two of them, or the mark after
// other text, leave the text as it is.
TEST(TextReading, DropsOnlyALeadingByteOrderMark)
{
    EXPECT_EQ(sim::without_byte_order_mark("\xEF\xBB\xBF[Window00]"), "[Window00]");
    EXPECT_EQ(sim::without_byte_order_mark("\xEF\xBB\xBF"), "");
    EXPECT_EQ(sim::without_byte_order_mark("\xEF\xBB"), "\xEF\xBB");
    EXPECT_EQ(sim::without_byte_order_mark("x\xEF\xBB\xBF"), "x\xEF\xBB\xBF");
}

// LineReader splits on line feeds only, so the carriage return stays in the first line. It drops
// the mark from the first line only, and it counts lines from 1, with number() at 0 before the
// first read.
TEST(TextReading, ReadsLinesCountedFromOne)
{
    std::istringstream in("\xEF\xBB\xBFtime,AIRSPEED\r\n\n\xEF\xBB\xBF"
                          "0,1");
    sim::LineReader lines(in);
    EXPECT_EQ(lines.number(), 0);
    std::vector<std::pair<int, std::string>> read;
    while (lines.next())
        read.emplace_back(lines.number(), std::string(lines.text()));
    const std::vector<std::pair<int, std::string>> expected = {
        {1, "time,AIRSPEED\r"}, {2, ""}, {3, "\xEF\xBB\xBF" "0,1"}};
    EXPECT_EQ(read, expected);
    EXPECT_EQ(lines.number(), 3) << "the last line's number stays after the end";

    // An empty stream yields no line, and the count stays at 0.
    std::istringstream empty("");
    sim::LineReader none(empty);
    EXPECT_FALSE(none.next());
    EXPECT_EQ(none.number(), 0);
}

}  // namespace
