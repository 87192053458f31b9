// The report of a flight: one self-contained HTML page with the panel at
// key moments, plots of the main tokens against time with the callouts and
// key events marked, and the named variables. Memory stays bounded however
// long the flight: token samples thin out as they grow, and moments,
// pictures and changes are kept up to a limit and then only counted.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "sim/core/events.h"
#include "sim/render/render.h"

namespace sim {

class TokenStore;
class NamedRegistry;

// A token drawn in a plot, as value × scale.
struct PlottedToken {
    std::uint32_t id;
    const char* label;
    double scale = 1;
};

struct Plot {
    const char* title;
    const char* unit;
    std::vector<PlottedToken> lines;
};

// The plots of the main tokens of a flight.
const std::vector<Plot>& flight_plots();

class Report {
public:
    static constexpr std::size_t MAX_SAMPLES = 1200;
    static constexpr std::size_t MAX_MOMENTS = 400;
    static constexpr std::size_t MAX_PICTURES = 18;

    enum class MomentKind { callout, sound, key, named };
    struct Moment {
        int cycle;
        MomentKind kind;
        std::string gauge;
        std::string what;  // the callout's words, the sound call and file, the key event
    };
    struct Sample {
        int cycle;
        std::vector<double> values;  // one per plotted token, in flight_plots() order
    };
    struct Snapshot {
        int cycle;
        std::string caption;
        std::string png_base64;
    };
    struct NamedValue {
        std::string gauge, name;
        std::uint32_t value;
    };

    explicit Report(std::string title, int first_cycle = 1);

    void hear(const Event& event);
    // After every cycle: token samples and the named variables' values.
    void after_cycle(int cycle, const TokenStore& tokens, const NamedRegistry& named);
    // Whether the cycle just flown holds a moment worth a picture.
    bool wants_picture(int cycle) const;
    void add_picture(int cycle, const Picture& frame, std::string caption = "");

    // The page, the flight ending with last_cycle; throws RenderError when
    // it cannot be written.
    void write(const std::filesystem::path& file, int last_cycle,
               const std::vector<std::string>& notes = {}) const;

    const std::vector<Sample>& samples() const { return samples_; }
    const std::vector<Moment>& moments() const { return moments_; }
    const std::vector<Snapshot>& pictures() const { return pictures_; }
    std::size_t moments_left_out() const { return moments_left_out_; }

private:
    std::string title_;
    int first_cycle_;
    int stride_ = 1;
    std::vector<Sample> samples_;
    std::vector<Moment> moments_;
    std::size_t moments_left_out_ = 0;
    std::size_t callouts_ = 0;
    std::optional<int> last_callout_cycle_;
    std::vector<Snapshot> pictures_;
    std::vector<NamedValue> named_now_;
    std::vector<Moment> named_changes_;
    std::size_t named_changes_left_out_ = 0;

    friend class ReportPage;
};

}  // namespace sim
