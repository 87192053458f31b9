// What every module carries: the records the frame exports, the state the
// frame keeps for the module, and the parts a module adds to the frame.
#pragma once

#include "host/gauges.h"

// The module's one gauge header; every module defines it.
extern GAUGEHDR gauge_header;

// The two records the host binds the module through.
extern "C" GAUGESLINKAGE Linkage;
extern "C" GAUGESIMPORT ImportTable;

// Set by the first PANEL_SERVICE_PRE_DRAW; only a new load clears it.
extern UINT32 first_draw_done;

// A module-level 32-bit integer published under a name.
struct NamedVariable {
    void* variable;  // SINT32 or UINT32
    const char* name;
    bool reset_by_first_draw;
};

// What a module adds to its frame's gauge callback. Modules of the
// standard frame without tokens or named variables leave it empty.
struct ModuleParts {
    MODULE_VAR* token_table;
    UINT32 token_count;
    const NamedVariable* named_variables;
    UINT32 named_count;
    void (*first_draw)(void);  // after the frame's own first-draw resets
    void (*per_update)(void);  // the gauge's own work at PANEL_SERVICE_PRE_UPDATE
};

// Defined by every module whose frame reads it (all but the
// first-draw-only and header-routine frames).
extern const ModuleParts module_parts;

template <typename T, UINT32 N>
constexpr UINT32 count_of(T (&)[N])
{
    return N;
}

// The parts of a module with a token table, named variables and, where it
// has them, its own update and first-draw work.
template <UINT32 T, UINT32 N>
constexpr ModuleParts parts_of(MODULE_VAR (&tokens)[T], const NamedVariable (&named)[N],
                               void (*per_update)(void) = nullptr, void (*first_draw)(void) = nullptr)
{
    return {.token_table = tokens, .token_count = T, .named_variables = named, .named_count = N,
            .first_draw = first_draw, .per_update = per_update};
}

template <UINT32 T>
constexpr ModuleParts parts_of(MODULE_VAR (&tokens)[T])
{
    return {.token_table = tokens, .token_count = T};
}

// The host's operation table, read from the import table at each call.
inline PANELS* panels()
{
    return ImportTable.PANELSentry.fnptr;
}
