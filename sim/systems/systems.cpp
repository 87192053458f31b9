/*
 * Turns queued key events into token writes and advances the slow systems each step. Systems::step
 * drains pending_ and hands each key to apply_key_event, which finds its KeyRule and reads and
 * writes tokens through the Read and Write callbacks, using BCD digit arithmetic for frequencies.
 * A gear rule also sets gear_target_, which each later step walks the three legs toward. Any
 * starter still on once its N2 passes the cutout is switched off.
 */
#include "sim/systems/systems.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "host/tokens.h"
#include "sim/base/cycle.h"
#include "sim/base/host_names.h"
#include "sim/base/text.h"
#include "sim/base/bcd.h"
#include "sim/systems/key_rules.h"

namespace sim {

namespace {

// A gear leg's position when down.
constexpr double LEG_DOWN = 16384;
constexpr TOKEN_VARIABLE GEAR_LEGS[] = {GEAR_POS_NOSE, GEAR_POS_LEFT, GEAR_POS_RIGHT};

struct Starter {
    TOKEN_VARIABLE starter, n2;
};
constexpr Starter STARTERS[] = {{GENERAL_ENGINE1_STARTER, TURB_ENGINE_1_CORRECTED_N2},
                                {GENERAL_ENGINE2_STARTER, TURB_ENGINE_2_CORRECTED_N2}};

// Position 0 is the lowest nibble: digit(0x1850, 2) is 8.
unsigned digit(std::uint32_t bcd, int position) { return (bcd >> (4 * position)) & 0xF; }

// Clears the nibble, then ORs in the value cut to four bits, so the other digits are untouched.
std::uint32_t with_digit(std::uint32_t bcd, int position, unsigned value)
{
    return (bcd & ~(0xFu << (4 * position))) | ((value & 0xF) << (4 * position));
}

// Takes the remainder twice so values below low wrap too: wrap(-1, 0, 10) is 9, and wrap(137, 118,
// 19) is 118.
int wrap(int value, int low, int count) { return low + ((value - low) % count + count) % count; }

// Radio frequencies: BCD digits tens, units (MHz without the leading 1),
// tenths and hundredths.
std::uint32_t whole_mhz(std::uint32_t bcd, int step, int low, int high)
{
    const int mhz = 100 + 10 * (int)digit(bcd, 3) + (int)digit(bcd, 2);
    // COM at 136 stepping up gives 137, which wraps to 118; tuned is then 18, so digits 3 and 2
    // become 1 and 8.
    const int tuned = wrap(mhz + step, low, high - low + 1) - 100;
    return with_digit(with_digit(bcd, 3, tuned / 10), 2, tuned % 10);
}

std::uint32_t with_hundredths(std::uint32_t bcd, int hundredths)
{
    return with_digit(with_digit(bcd, 1, hundredths / 10), 0, hundredths % 10);
}

// 25 kHz channels, shown in two decimals: channel n shows floor(2.5 n).
std::uint32_t com_channel(std::uint32_t bcd, int step)
{
    const int shown = 10 * (int)digit(bcd, 1) + (int)digit(bcd, 0);
    // Rounding recovers the channel from its truncated display: .07 gives 2.8, which is channel 3,
    // and .97 gives 38.8, which is channel 39.
    const int channel = (int)std::lround(shown / 2.5);
    // There are forty channels per MHz; the int cast truncates, so channel 4 shows .10 and channel
    // 40 wraps to .00 without touching the MHz digits.
    return with_hundredths(bcd, (int)(wrap(channel + step, 0, 40) * 2.5));
}

std::uint32_t nav_channel(std::uint32_t bcd, int step)
{
    const int shown = 10 * (int)digit(bcd, 1) + (int)digit(bcd, 0);
    const int channel = (int)std::lround(shown / 5.0);
    return with_hundredths(bcd, wrap(channel + step, 0, 20) * 5);
}

std::uint32_t bcd_of(const Systems::Read& read, std::uint32_t id) { return bcd_bits(read(id)); }

}  // namespace

std::optional<SystemsNote> apply_key_event(std::uint32_t key, const Systems::Read& read, const Systems::Write& write)
{
    const KeyRule* rule = find_key_rule(key);
    if (!rule)
        return SystemsNote{key, "", "unknown key event; nothing changes"};
    const std::uint32_t token = rule->token;
    const double value = read(token);
    const int step = (int)rule->step;
    switch (rule->action) {
    case KeyAction::toggle:
        write(token, value == 0 ? 1 : 0);
        break;
    case KeyAction::set:
        // An id of 0 marks an unused slot of a set row and is skipped.
        for (std::uint32_t id : {rule->token, rule->token2, rule->token3})
            if (id)
                write(id, rule->step);
        break;
    case KeyAction::step_wrap: {
        const double span = rule->high - rule->low;
        // fmod keeps the sign of its first argument, so a negative remainder is moved up by the
        // span: 0 − 1 gives −1, which is written as 359.
        double next = std::fmod(value + rule->step - rule->low, span);
        write(token, rule->low + (next < 0 ? next + span : next));
        break;
    }
    case KeyAction::step_clamp:
        write(token, std::clamp(value + rule->step, rule->low, rule->high));
        break;
    case KeyAction::com_whole:
        write(token, whole_mhz(bcd_of(read, token), step, 118, 136));
        break;
    case KeyAction::nav_whole:
        write(token, whole_mhz(bcd_of(read, token), step, 108, 117));
        break;
    case KeyAction::com_fraction:
        write(token, com_channel(bcd_of(read, token), step));
        break;
    case KeyAction::nav_fraction:
        write(token, nav_channel(bcd_of(read, token), step));
        break;
    case KeyAction::adf_hundreds: {
        // The thousands digit lives in bits 11..8 of the extended token.
        const std::uint32_t adf = bcd_of(read, token), extended = bcd_of(read, rule->token2);
        // Thousands and hundreds form one count 1..17, stepped by step / 100: 17 + 1 wraps to 1,
        // which splits into hundreds 1 and thousands 0.
        const int hundreds = wrap(10 * (int)digit(extended, 2) + (int)digit(adf, 2) + step / 100, 1, 17);
        write(token, with_digit(adf, 2, hundreds % 10));
        write(rule->token2, with_digit(extended, 2, hundreds / 10));
        break;
    }
    case KeyAction::adf_digit: {
        // A step of ±10 picks the tens digit and anything else the units; the sign alone sets the
        // direction, so each press moves the digit by one.
        const int position = std::abs(step) == 10 ? 1 : 0;  // steps in kHz
        const std::uint32_t adf = bcd_of(read, token);
        write(token, with_digit(adf, position, wrap((int)digit(adf, position) + (step > 0 ? 1 : -1), 0, 10)));
        break;
    }
    case KeyAction::gear:
        write(token, rule->step);
        break;
    case KeyAction::crew_call:
        return SystemsNote{key, std::string(rule->name), std::string(rule->effect)};
    }
    return std::nullopt;
}

std::vector<SystemsNote> Systems::step(const Read& read, const Write& write)
{
    std::vector<SystemsNote> notes;
    // std::exchange empties pending_ before the keys are applied, so each queued key is handled
    // once, in queue order.
    for (std::uint32_t key : std::exchange(pending_, {})) {
        if (std::optional<SystemsNote> note = apply_key_event(key, read, write))
            notes.push_back(std::move(*note));
        if (const KeyRule* rule = find_key_rule(key); rule && rule->action == KeyAction::gear)
            gear_target_ = rule->step * LEG_DOWN;
    }
    if (gear_target_) {
        // The distance per call makes a leg cross 0 to 16384 in GEAR_TRAVEL_SECONDS ×
        // CYCLES_PER_SECOND calls; min and max stop it at the target without overshooting.
        const double travel = LEG_DOWN / (GEAR_TRAVEL_SECONDS * CYCLES_PER_SECOND);
        bool moving = false;
        for (TOKEN_VARIABLE leg : GEAR_LEGS) {
            const double at = read(leg);
            const double next = at < *gear_target_ ? std::min(at + travel, *gear_target_)
                                                   : std::max(at - travel, *gear_target_);
            if (next != at)
                write(leg, next);
            // The target is kept until every leg has reached it, then dropped so later steps skip
            // the gear.
            moving = moving || next != *gear_target_;
        }
        if (!moving)
            gear_target_.reset();
    }
    for (const Starter& starter : STARTERS)
        if (read(starter.starter) != 0 && read(starter.n2) > STARTER_CUTOUT_N2)
            write(starter.starter, 0);
    return notes;
}

}  // namespace sim
