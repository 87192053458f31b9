// Caution light: CAUTION lights while either engine's N1 is below 5.
#include "airframe/warning_light.h"
#include "frame/token_rows.h"

enum class Token : UINT32 { engine1_n1, engine2_n1, count };
static constinit MODULE_VAR tokens[] = {
    {.id = TURB_ENGINE_1_CORRECTED_N1},  // engine 1 N1
    {.id = TURB_ENGINE_2_CORRECTED_N1},  // engine 2 N1
};

// Strict, so exactly 5 (and NaN) leaves the lamp dark.
static bool warning_rule(void)
{
    return 5 > token_row(tokens, Token::engine1_n1).var_value.n ||
           5 > token_row(tokens, Token::engine2_n1).var_value.n;
}

static constexpr WarningLight warning_light = {
    .gauge_name = "caution_light",
    .tooltip = "Caution Light",
    .background_bitmap = caution_light_bitmaps.background.id,
    .lamp_bitmap = caution_light_bitmaps.icon.id,
    .lamp_token = 0,
    .token_table = tokens,
    .token_count = count_of(tokens),
};

#include "airframe/warning_light_gauge.inc"
