/*
 * Implements the shared reading helpers as views into the caller's text, so each result lives only
 * as long as that text.
 */
#include "sim/base/text_reading.h"

#include <algorithm>
#include <cctype>
#include <cmath>

namespace sim {

std::string_view trim_front(std::string_view text, std::string_view blanks)
{
    const std::size_t first = text.find_first_not_of(blanks);
    // Text made only of blanks becomes the empty view at its end.
    return first == std::string_view::npos ? text.substr(text.size()) : text.substr(first);
}

std::string_view trim_back(std::string_view text, std::string_view blanks)
{
    const std::size_t last = text.find_last_not_of(blanks);
    return text.substr(0, last == std::string_view::npos ? 0 : last + 1);
}

std::string_view trim(std::string_view text, std::string_view blanks)
{
    return trim_back(trim_front(text, blanks), blanks);
}

std::vector<std::string_view> split(std::string_view text, char separator, std::string_view blanks)
{
    std::vector<std::string_view> parts;
    for (std::size_t from = 0;;) {
        const std::size_t at = text.find(separator, from);
        // "a,,b" gives "a", "" and "b", and a separator at the end adds a final empty part.
        parts.push_back(trim(text.substr(from, at == std::string_view::npos ? std::string_view::npos : at - from), blanks));
        if (at == std::string_view::npos)
            return parts;
        from = at + 1;
    }
}

std::optional<long> loose_whole_number(std::string_view text)
{
    text = trim_front(text, WHITE_SPACE);
    // One '+' is dropped and the rest goes to whole_number, which accepts a '-' itself, so "+-5"
    // has to be refused here.
    if (text.starts_with('+')) {
        text.remove_prefix(1);
        if (text.starts_with('-'))
            return std::nullopt;
    }
    return whole_number<long>(text);
}

std::optional<double> decimal_number(std::string_view text)
{
    double value = 0;
    const char* end = text.data() + text.size();
    // from_chars takes no '+' and no hexadecimal here and reads "inf" and "nan", which isfinite
    // then rejects; an out-of-range number fails with an error.
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    if (error != std::errc{} || stop != end || !std::isfinite(value))
        return std::nullopt;
    return value;
}

bool equal_ignoring_case(std::string_view a, std::string_view b)
{
    return std::ranges::equal(a, b, [](char x, char y) { return std::tolower((unsigned char)x) == std::tolower((unsigned char)y); });
}

bool ends_with_ignoring_case(std::string_view text, std::string_view suffix)
{
    return text.size() >= suffix.size() && equal_ignoring_case(text.substr(text.size() - suffix.size()), suffix);
}

std::string_view without_byte_order_mark(std::string_view text)
{
    constexpr std::string_view mark = "\xEF\xBB\xBF";
    return text.starts_with(mark) ? text.substr(mark.size()) : text;
}

bool LineReader::next()
{
    if (!std::getline(in_, line_))
        return false;
    ++number_;
    // text_ views line_, so it holds only until the next call; getline removes only '\n', so a
    // '\r' before it stays in the text.
    text_ = number_ == 1 ? without_byte_order_mark(line_) : std::string_view(line_);
    return true;
}

}  // namespace sim
