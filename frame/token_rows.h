// A module's token table read by the names of its rows. Beside the table, a
// scoped enum names the rows in the table's order and ends in `count`:
//
//     enum class Token : UINT32 { airspeed, tick, count };
//     static constinit MODULE_VAR tokens[] = {
//         {.id = AIRSPEED},  // the picture scrolls above scroll_speed
//         {.id = TICK18},    // timing the test phases
//     };
//     static MODULE_VAR& tick = token_row(tokens, Token::tick);
//
// A table with a row more or fewer than its enum names fails to compile
// where a row is read.
#pragma once

#include "frame/module.h"

template <typename Row, UINT32 N>
constexpr MODULE_VAR& token_row(MODULE_VAR (&table)[N], Row row)
{
    static_assert(N == (UINT32)Row::count, "a token table has one row for each name of its enum");
    return table[(UINT32)row];
}
