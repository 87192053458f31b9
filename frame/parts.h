// Steps of the gauge callback that work on the module's own parts.
#pragma once

void register_named_variables(void);
void unregister_named_variables(void);
void refresh_token_table(void);
void run_per_update_work(void);
// Sets first_draw_done; true only on the first call of this load.
bool claim_first_draw(void);
// The first-draw resets of the named variables, then the gauge's own.
void run_first_draw_initialisations(void);
