/*
 * Carries out the frame's steps on the module's module_parts record: named variables are
 * registered with the host and later unregistered, tokens are looked up again, and optional hooks
 * run.
 */
#include "frame/parts.h"

#include "frame/module.h"

void register_named_variables(void)
{
    for (UINT32 i = 0; i < module_parts.named_count; ++i) {
        const NamedVariable& named = module_parts.named_variables[i];
        panels()->register_var_by_name(named.variable, TYPE_UINT32, named.name);
    }
}

void unregister_named_variables(void)
{
    for (UINT32 i = 0; i < module_parts.named_count; ++i)
        panels()->unregister_var_by_name(module_parts.named_variables[i].name);
}

void refresh_token_table(void)
{
    for (UINT32 i = 0; i < module_parts.token_count; ++i)
        panels()->lookup_var(&module_parts.token_table[i]);
}

void run_per_update_work(void)
{
    // A null hook is skipped.
    if (module_parts.per_update)
        module_parts.per_update();
}

void run_first_draw_initialisations(void)
{
    for (UINT32 i = 0; i < module_parts.named_count; ++i) {
        const NamedVariable& named = module_parts.named_variables[i];
        // The variable is zeroed through a UINT32 pointer, whichever 32-bit type it holds.
        if (named.reset_by_first_draw)
            *(UINT32*)named.variable = 0;
    }
    if (module_parts.first_draw)
        module_parts.first_draw();
}
