/*
 * Tests format_value and format_string for bounded writing: a table of format cases runs at its
 * own capacity and at several smaller ones, and every buffer is followed by guard bytes that must
 * still hold the guard value afterwards, so a write past the terminating zero shows up. expand
 * builds long expected texts from a short repeat notation, and expect_bounded cuts that text to
 * the capacity before comparing the return value, the text, the zero and the untouched tail. The
 * format_string tests use a 16-byte guard-filled buffer under an ELEMENT_STRING whose
 * max_string_length bounds what may be written.
 */
#include <gtest/gtest.h>

#include <stdio.h>
#include <string.h>

#include <ostream>
#include <string>
#include <vector>

#include "frame/format.h"
#include "tests/frame/format_cases.h"

// GoogleTest uses this to name a parameter row; the value shows at 17 significant digits, enough
// to tell any two doubles apart, and in hex float form.
void PrintTo(const FormatCase& c, std::ostream* os)
{
    char value[80];
    snprintf(value, sizeof value, "%.17g (%a)", c.value, c.value);
    // Bytes outside printable ASCII (the degree sign of code page 1252) as
    // \xNN, so test names stay plain text.
    *os << '"';
    for (const char* p = c.format; *p; ++p) {
        const unsigned char byte = (unsigned char)*p;
        if (byte >= 0x20 && byte < 0x7f) {
            *os << *p;
        } else {
            char escaped[8];
            snprintf(escaped, sizeof escaped, "\\x%02x", byte);
            *os << escaped;
        }
    }
    *os << "\" with " << value << " into " << c.capacity << " bytes";
}

namespace {

// Expands "{N:c}" into N copies of c.
std::string expand(const char* text)
{
    std::string result;
    for (const char* p = text; *p; ++p) {
        unsigned long count = 0;
        char* end = nullptr;
        // Needs digits, ':', one character and '}'; "{3:x}" gives "xxx", "{:x}" gives nothing
        // because no digits means count 0, and anything else copies '{' literally.
        if (*p == '{' && (count = strtoul(p + 1, &end, 10), *end == ':') && end[1] && end[2] == '}') {
            result.append(count, end[1]);
            // Points at the '}' so the loop's increment steps past it.
            p = end + 2;
        } else {
            result += *p;
        }
    }
    return result;
}

const char guard = '\xA5';
const size_t guard_bytes = 32;

struct Formatted {
    size_t returned;
    std::vector<char> buffer;  // capacity bytes, then the guard bytes
};

Formatted format_into(size_t capacity, const char* format, double value)
{
    // The guard value fills both the writable area and the 32 bytes after it, so untouched bytes
    // can be told from written ones.
    Formatted result{0, std::vector<char>(capacity + guard_bytes, guard)};
    result.returned = format_value(result.buffer.data(), capacity, format, value);
    return result;
}

// The text written for the case at this capacity must be its expected text
// cut to capacity - 1 characters, and nothing past the zero may change.
void expect_bounded(const FormatCase& c, size_t capacity)
{
    SCOPED_TRACE(testing::Message() << "capacity " << capacity);
    std::string expected = expand(c.expected);
    // Capacity 0 means nothing at all is written; otherwise the text is cut to leave one byte for
    // the zero. Expected "12345" at capacity 3 becomes "12": returned 2, zero at byte 2, guards
    // from byte 3 on.
    if (capacity == 0)
        expected.clear();
    else if (expected.size() > capacity - 1)
        expected.resize(capacity - 1);

    Formatted formatted = format_into(capacity, c.format, c.value);
    // The return value is the length actually written, not the length the whole text would need.
    ASSERT_EQ(formatted.returned, expected.size());
    size_t touched = capacity == 0 ? 0 : expected.size() + 1;
    if (capacity > 0) {
        EXPECT_EQ(std::string(formatted.buffer.data(), expected.size()), expected);
        EXPECT_EQ(formatted.buffer[expected.size()], '\0');
    }
    for (size_t i = touched; i < formatted.buffer.size(); ++i)
        ASSERT_EQ(formatted.buffer[i], guard) << "byte " << i << " overwritten";
}

class FormatCaseTest : public testing::TestWithParam<FormatCase> {};

TEST_P(FormatCaseTest, GivesTheExpectedTextWithinItsCapacity)
{
    expect_bounded(GetParam(), GetParam().capacity);
}

TEST_P(FormatCaseTest, CutsTheTextAtEverySmallerCapacity)
{
    // length cuts the last character and length + 1 is the smallest capacity holding everything;
    // capacities above the case's own are skipped.
    const FormatCase& c = GetParam();
    size_t length = expand(c.expected).size();
    for (size_t capacity : {size_t{0}, size_t{1}, size_t{2}, size_t{5}, length, length + 1})
        if (capacity <= c.capacity)
            expect_bounded(c, capacity);
}

INSTANTIATE_TEST_SUITE_P(Table, FormatCaseTest, testing::ValuesIn(format_cases));

// A null buffer yields 0 whatever capacity is claimed.
TEST(FormatValue, WritesNothingWithoutABuffer)
{
    EXPECT_EQ(format_value(nullptr, 0, "%300.0f", 5), 0u);
    EXPECT_EQ(format_value(nullptr, 16, "%300.0f", 5), 0u);
}

// The buffer is pre-filled with the guard so any byte format_string writes can be seen.
struct StringElement {
    ELEMENT_STRING element{};
    char buffer[16];

    StringElement(UINT16 max_string_length)
    {
        memset(buffer, guard, sizeof buffer);
        element.string = buffer;
        element.max_string_length = max_string_length;
    }
};

TEST(FormatString, WritesAtMostTheBufferLessItsZero)
{
    StringElement string(8);
    // With room for 8, only 7 characters and the zero land: "TEST" and the first three of the
    // 200-wide padding; bytes 8 to 15 keep the guard.
    format_string(&string.element, "TEST%200.0f", 5);
    EXPECT_STREQ(string.buffer, "TEST   ");
    for (size_t i = 8; i < sizeof string.buffer; ++i)
        EXPECT_EQ(string.buffer[i], guard) << "byte " << i;
}

TEST(FormatString, WritesTheWholeTextWhenItFits)
{
    StringElement string(8);
    // The code page 1252 degree sign passes through as one byte, so the five-byte text fits in 8.
    format_string(&string.element, "%03.0f\xB0/", 5);
    EXPECT_STREQ(string.buffer, "005\xB0/");
}

TEST(FormatString, WritesNothingIntoAnEmptyBuffer)
{
    // A zero length means not even the terminating zero is written.
    StringElement string(0);
    format_string(&string.element, "%03.0f", 5);
    for (size_t i = 0; i < sizeof string.buffer; ++i)
        EXPECT_EQ(string.buffer[i], guard) << "byte " << i;
}

TEST(FormatString, LeavesAnElementWithoutBufferAlone)
{
    StringElement string(8);
    string.element.string = nullptr;
    // The whole element is compared bytewise, so no field may change.
    ELEMENT_STRING before = string.element;
    format_string(&string.element, "%03.0f", 5);
    EXPECT_EQ(memcmp(&before, &string.element, sizeof before), 0);
}

}  // namespace
