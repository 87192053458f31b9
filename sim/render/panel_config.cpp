#include "sim/render/panel_config.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <fstream>
#include <map>

namespace sim {

namespace {

std::string_view trim(std::string_view text)
{
    const auto space = [](char c) { return std::isspace((unsigned char)c) != 0; };
    while (!text.empty() && space(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && space(text.back()))
        text.remove_suffix(1);
    return text;
}

bool same_name(std::string_view a, std::string_view b)
{
    return std::ranges::equal(a, b, [](char x, char y) { return std::tolower((unsigned char)x) == std::tolower((unsigned char)y); });
}

bool starts_with_name(std::string_view text, std::string_view prefix)
{
    return text.size() >= prefix.size() && same_name(text.substr(0, prefix.size()), prefix);
}

std::optional<int> integer(std::string_view text)
{
    text = trim(text);
    int value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return value;
}

// NN of a name such as Window07 or gauge12; nullopt when what follows the
// prefix is not a plain number.
std::optional<int> numbered(std::string_view name, std::string_view prefix)
{
    if (!starts_with_name(name, prefix) || name.size() == prefix.size())
        return std::nullopt;
    const std::string_view digits = name.substr(prefix.size());
    if (!std::ranges::all_of(digits, [](char c) { return std::isdigit((unsigned char)c) != 0; }))
        return std::nullopt;
    return integer(digits);
}

std::vector<std::string_view> split(std::string_view text, char separator)
{
    std::vector<std::string_view> parts;
    for (std::size_t start = 0;;) {
        const std::size_t end = text.find(separator, start);
        parts.push_back(trim(text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start)));
        if (end == std::string_view::npos)
            return parts;
        start = end + 1;
    }
}

class Reader {
public:
    explicit Reader(std::filesystem::path file) : file_(std::move(file)) {}

    [[noreturn]] void fail(int line, const std::string& problem) const
    {
        throw PanelConfigError(file_.string() + ":" + std::to_string(line) + ": " + problem);
    }

    void size(PanelWindow& window, std::string_view value, int line) const
    {
        const std::vector<std::string_view> parts = split(value, ',');
        std::optional<int> width, height;
        if (parts.size() == 2) {
            width = integer(parts[0]);
            height = integer(parts[1]);
        }
        if (!width || !height || *width <= 0 || *height <= 0)
            fail(line, "size_mm must be width,height in whole numbers above 0, not \"" + std::string(value) + "\"");
        window.width = *width;
        window.height = *height;
    }

    PanelGauge gauge(int number, std::string_view key, std::string_view value, int line) const
    {
        const std::string what(key);
        const std::vector<std::string_view> parts = split(value, ',');
        if (parts.size() < 3 || parts.size() > 5)
            fail(line, what + " must be module!gauge, x, y[, width[, height]]");
        const std::size_t bang = parts[0].find('!');
        PanelGauge gauge{.number = number, .line = line};
        if (bang != std::string_view::npos) {
            gauge.module = trim(parts[0].substr(0, bang));
            gauge.gauge = trim(parts[0].substr(bang + 1));
        }
        if (gauge.module.empty() || gauge.gauge.empty())
            fail(line, what + " must name module!gauge, not \"" + std::string(parts[0]) + "\"");
        const std::optional<int> x = integer(parts[1]), y = integer(parts[2]);
        if (!x || !y)
            fail(line, what + ": the position must be two whole numbers x, y");
        gauge.x = *x;
        gauge.y = *y;
        for (std::size_t i = 3; i < parts.size(); ++i) {
            const std::optional<int> extent = integer(parts[i]);
            if (!extent || *extent <= 0)
                fail(line, what + ": the " + (i == 3 ? "width" : "height") + " must be a whole number above 0");
            (i == 3 ? gauge.width : gauge.height) = *extent;
        }
        return gauge;
    }

private:
    std::filesystem::path file_;
};

}  // namespace

PanelConfig read_panel_config(const std::filesystem::path& file)
{
    std::ifstream in(file);
    if (!in)
        throw PanelConfigError(file.string() + ": cannot read the panel file");
    const Reader reader(file);
    PanelConfig config{.file = file};
    bool in_section = false;
    constexpr std::size_t no_window = std::size_t(-1);
    std::size_t window = no_window;  // index of the window being read, if any
    bool in_titles = false;
    std::map<int, std::string> titles;

    std::string text;
    for (int line = 1; std::getline(in, text); ++line) {
        std::string_view content = text;
        if (const std::size_t comment = content.find("//"); comment != std::string_view::npos)
            content = content.substr(0, comment);
        content = trim(content);
        if (content.empty() || content.front() == ';')
            continue;

        if (content.front() == '[') {
            if (content.back() != ']')
                reader.fail(line, "a section name needs its closing ]");
            const std::string_view name = trim(content.substr(1, content.size() - 2));
            if (name.empty())
                reader.fail(line, "empty section name []");
            in_section = true;
            in_titles = same_name(name, "Window Titles");
            window = no_window;
            if (const std::optional<int> number = numbered(name, "window")) {
                for (const PanelWindow& other : config.windows)
                    if (other.number == *number)
                        reader.fail(line, "[" + std::string(name) + "] appears twice (first at line " +
                                              std::to_string(other.line) + ")");
                config.windows.push_back({.number = *number, .line = line});
                window = config.windows.size() - 1;
            }
            continue;
        }

        const std::size_t equals = content.find('=');
        if (equals == std::string_view::npos)
            reader.fail(line, "expected [section] or key=value, not \"" + std::string(content) + "\"");
        const std::string_view key = trim(content.substr(0, equals));
        const std::string_view value = trim(content.substr(equals + 1));
        if (key.empty())
            reader.fail(line, "a key is missing before =");
        if (!in_section)
            reader.fail(line, "\"" + std::string(key) + "\" comes before any [section]");
        if (in_titles)
            if (const std::optional<int> number = numbered(key, "window"))
                titles[*number] = value;
        if (window == no_window)
            continue;
        PanelWindow& current = config.windows[window];
        if (same_name(key, "size_mm")) {
            reader.size(current, value, line);
        } else if (starts_with_name(key, "gauge")) {
            const std::optional<int> number = numbered(key, "gauge");
            if (!number)
                reader.fail(line, "\"" + std::string(key) + "\": gauges are numbered gauge00, gauge01, ...");
            for (const PanelGauge& other : current.gauges)
                if (other.number == *number)
                    reader.fail(line, std::string(key) + " appears twice in this window (first at line " +
                                          std::to_string(other.line) + ")");
            current.gauges.push_back(reader.gauge(*number, key, value, line));
        }
    }

    if (config.windows.empty())
        throw PanelConfigError(file.string() + ": no [WindowNN] section");
    for (PanelWindow& w : config.windows) {
        if (w.width == 0)
            reader.fail(w.line, "[Window" + std::string(w.number < 10 ? "0" : "") + std::to_string(w.number) +
                                    "] has no size_mm=width,height");
        std::ranges::sort(w.gauges, {}, &PanelGauge::number);
        if (auto title = titles.find(w.number); title != titles.end())
            w.title = title->second;
    }
    std::ranges::sort(config.windows, {}, &PanelWindow::number);
    return config;
}

}  // namespace sim
