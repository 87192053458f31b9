// Stall warning: STALL lights while the host's stall warning is exactly 1.
#include "airframe/warning_light.h"
#include "frame/token_rows.h"

// Token::stall_warning is the index of the single row in tokens, so the enum's order must follow
// the table.
enum class Token : UINT32 { stall_warning, count };
static constinit MODULE_VAR tokens[] = {
    {.id = STALL_WARNING},  // stall warning
};

static bool warning_rule(void)
{
    // Exact comparison: any other value, fractional ones included, leaves the lamp unlit.
    return token_row(tokens, Token::stall_warning).var_value.n == 1.0;
}

static constexpr WarningLight warning_light = {
    .gauge_name = "stall_warning",
    .tooltip = "Stall warning",
    .background_bitmap = stall_warning_bitmaps.background.id,
    .lamp_bitmap = stall_warning_bitmaps.icon.id,
    .lamp_token = STALL_WARNING,
    .token_table = tokens,
    .token_count = count_of(tokens),
};

#include "airframe/warning_light_gauge.inc"
