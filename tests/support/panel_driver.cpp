/*
 * Produces random outside actions for the panel tests to apply to loaded gauges. The constructor
 * gathers token ids from the host's name table and from every gauge element's source variables,
 * then keeps each id once. Each act call draws from Choices: one chance in twenty of a press, one
 * of a named write, and otherwise a token gets a value from next_token_value. overruns then
 * gathers the text overruns each gauge's tree recorded.
 */
#include "tests/support/panel_driver.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <limits>

#include "host/constants.h"
#include "sim/base/host_names.h"
#include "sim/host/gauge_bitmaps.h"
#include "sim/host/token_store.h"

namespace drive {

namespace {

// Edge values of floating point and of integer conversion; kind 0 of next_token_value picks one
// uniformly.
constexpr double awkward_values[] = {
    std::numeric_limits<double>::quiet_NaN(),
    -std::numeric_limits<double>::quiet_NaN(),
    std::numeric_limits<double>::infinity(),
    -std::numeric_limits<double>::infinity(),
    1e308,
    -1e308,
    std::numeric_limits<double>::max(),
    4294967296.5,
    -4294967296.5,
    2147483648.0,
    -2147483649.0,
    std::numeric_limits<double>::denorm_min(),
    -std::numeric_limits<double>::denorm_min(),
    std::numeric_limits<double>::min() / 2,
    -0.0,
    0.0,
    1e-300,
    9.2233720368547758e18,
    1e20,
    -1e20,
};

// The source variables of every element in the gauge's tree.
void element_tokens(const sim::Gauge& gauge, std::vector<std::uint32_t>& ids)
{
    for (const sim::ElementState& state : gauge.tree.elements()) {
        ELEMENT_HEADER* e = state.element;
        // Elements of other types add no ids.
        switch (e->element_type) {
        case ELEMENT_TYPE_NEEDLE: ids.push_back(reinterpret_cast<ELEMENT_NEEDLE*>(e)->source_var.id); break;
        case ELEMENT_TYPE_ICON: ids.push_back(reinterpret_cast<ELEMENT_ICON*>(e)->source_var.id); break;
        case ELEMENT_TYPE_STRING:
            for (const MODULE_VAR& var : reinterpret_cast<ELEMENT_STRING*>(e)->source_var)
                ids.push_back(var.id);
            break;
        case ELEMENT_TYPE_SLIDER: {
            auto* slider = reinterpret_cast<ELEMENT_SLIDER*>(e);
            ids.insert(ids.end(), {(std::uint32_t)slider->source_var_x.id, (std::uint32_t)slider->source_var_y.id});
            break;
        }
        case ELEMENT_TYPE_MOVING_IMAGE: {
            auto* moving = reinterpret_cast<ELEMENT_MOVING_IMAGE*>(e);
            ids.insert(ids.end(), {(std::uint32_t)moving->source_var_x.id, (std::uint32_t)moving->source_var_y.id});
            break;
        }
        case ELEMENT_TYPE_SPRITE: {
            auto* sprite = reinterpret_cast<ELEMENT_SPRITE*>(e);
            ids.insert(ids.end(), {(std::uint32_t)sprite->source_var_x.id, (std::uint32_t)sprite->source_var_y.id,
                                   (std::uint32_t)sprite->source_var_0.id});
            break;
        }
        default: break;
        }
    }
}

}  // namespace

double next_token_value(Choices& choices, std::uint32_t token, double current)
{
    // Of the 16 kinds, a BCD token takes any 16-bit pattern for kinds 0 to 7, half its draws. For
    // other tokens, kinds 0, 1 and 2 each come one time in sixteen and the random walk the other
    // thirteen.
    const std::uint32_t kind = choices.below(16);
    if (sim::TokenStore::is_bcd(token) && kind < 8)
        return choices.below(0x10000);
    if (kind == 0)
        return awkward_values[choices.below(std::size(awkward_values))];
    if (kind == 1)
        return std::bit_cast<double>((std::uint64_t)choices.below(0xFFFFFFFFu) << 32 | choices.below(0xFFFFFFFFu));
    if (kind == 2)
        return (double)choices.below(0xFFFFFFFFu) - 2147483648.0;
    // After an awkward or far value, the walk restarts from zero instead of staying stuck at NaN
    // or infinity.
    if (!std::isfinite(current) || std::abs(current) > 1e9)
        current = 0;
    static constexpr double steps[] = {0.01, 1, 100, 10000};
    // The step lies in [-step/2, step/2): for example, current 10, fraction 0.75 and step 100 give
    // 35.
    return current + (choices.fraction() - 0.5) * steps[choices.below(std::size(steps))];
}

PanelDriver::PanelDriver(sim::Host& host, Choices& choices) : host_(host), choices_(choices)
{
    for (const HostName& token : TOKEN_NAMES)
        tokens_.push_back(token.id);
    for (const auto& gauge : host.gauges())
        element_tokens(*gauge, tokens_);
    // Zero ids are dropped, and sorting followed by unique leaves each id once, so every token is
    // equally likely in act.
    std::erase(tokens_, 0u);
    std::ranges::sort(tokens_);
    tokens_.erase(std::unique(tokens_.begin(), tokens_.end()), tokens_.end());
}

void PanelDriver::act()
{
    const std::uint32_t what = choices_.below(20);
    if (what == 0)
        press();
    else if (what == 1)
        write_named();
    else {
        // tokens_ must not be empty here, since below needs a count above zero.
        const std::uint32_t token = tokens_[choices_.below((std::uint32_t)tokens_.size())];
        host_.set_token(token, next_token_value(choices_, token, host_.tokens().get(token)));
    }
}

void PanelDriver::press()
{
    const auto& gauges = host_.gauges();
    if (gauges.empty())
        return;
    sim::Gauge& gauge = *gauges[choices_.below((std::uint32_t)gauges.size())];
    // A gauge without a known bitmap size is treated as 64 by 64 pixels.
    const auto size = sim::gauge_bitmap_size(gauge).value_or(sim::BitmapSize{64, 64});
    // Anywhere on the gauge and a little around it.
    const PIXPOINT point{(SINT32)choices_.below((std::uint32_t)size.width + 20) - 10,
                         (SINT32)choices_.below((std::uint32_t)size.height + 20) - 10};
    // The press is held for 1 to 30 cycles.
    host_.press(gauge, point, (int)choices_.below(30) + 1);
}

void PanelDriver::write_named()
{
    const auto& all = host_.named().all();
    if (all.empty())
        return;
    const std::string name = all[choices_.below((std::uint32_t)all.size())].name;
    static constexpr std::uint32_t values[] = {0, 1, 2, 3, 0x7FFFFFFF, 0x80000000, 0xFFFFFFFF};
    // Half the writes take an edge value from the table. The other half take any value below
    // 0xFFFFFFFF.
    const std::uint32_t value =
        choices_.below(2) ? values[choices_.below(std::size(values))] : choices_.below(0xFFFFFFFFu);
    host_.write_named(name, value);
}

// Each gauge with a non-empty overrun adds one line of its name and overrun text, in the host's
// gauge order.
std::string PanelDriver::overruns() const
{
    std::string found;
    for (const auto& gauge : host_.gauges())
        if (!gauge->tree.overrun().empty())
            found += gauge->name() + ": " + gauge->tree.overrun() + "\n";
    return found;
}

}  // namespace drive
