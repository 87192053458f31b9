// What the readers of panel files, flights, expected callouts and command
// lines share: trimming, splitting, numbers read strictly, names compared
// without regard to case, lines without a byte-order mark. Each reader
// names the blanks it allows, so each keeps its own rules.
#pragma once

#include <charconv>
#include <istream>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

namespace sim {

// What std::isspace counts as blanks in the "C" locale.
inline constexpr std::string_view WHITE_SPACE = " \t\n\v\f\r";

std::string_view trim_front(std::string_view text, std::string_view blanks);
std::string_view trim_back(std::string_view text, std::string_view blanks);
std::string_view trim(std::string_view text, std::string_view blanks);

// The parts between separators, each trimmed of the blanks given; an empty
// text is one empty part.
std::vector<std::string_view> split(std::string_view text, char separator, std::string_view blanks = {});

// The whole text as one number in the given base: no blanks, no '+', no
// base prefix; nullopt for anything else or a number T cannot hold.
template <class T>
std::optional<T> whole_number(std::string_view text, int base = 10)
{
    T value{};
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value, base);
    if (text.empty() || error != std::errc{} || stop != end)
        return std::nullopt;
    return value;
}

// A number as strtol reads one from a whole argument: blanks and one '+'
// may come before it.
std::optional<long> loose_whole_number(std::string_view text);

// The whole text as a finite decimal number ("12", "-0.5", "1e3"); no
// blanks, no '+', no hexadecimal, no inf or nan.
std::optional<double> decimal_number(std::string_view text);

bool equal_ignoring_case(std::string_view a, std::string_view b);
bool ends_with_ignoring_case(std::string_view text, std::string_view suffix);

// The text without the UTF-8 byte-order mark Windows editors start a file with.
std::string_view without_byte_order_mark(std::string_view text);

// A stream's lines one by one, counted from 1, each without its '\n' and
// the first without a byte-order mark.
class LineReader {
public:
    explicit LineReader(std::istream& in) : in_(in) {}

    bool next();
    std::string_view text() const { return text_; }
    // The number of the line read last; 0 before the first.
    int number() const { return number_; }

private:
    std::istream& in_;
    std::string line_;
    std::string_view text_;
    int number_ = 0;
};

}  // namespace sim
