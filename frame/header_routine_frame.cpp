// The frame whose header routines hand the gauge's element tree to the host.
#include "frame/forms.h"
#include "frame/parts.h"

void HOSTCALL header_routine_frame(GAUGEHDR*, SINT32 service_id, UINT32)
{
    if (service_id == PANEL_SERVICE_PRE_DRAW)
        claim_first_draw();
}

// The root of the module's own gauge, found through its linkage record.
static ELEMENT_HEADER* own_root(void)
{
    return Linkage.gauge_header_ptr[0]->elements_list[0];
}

void HOSTCALL header_query(void)
{
    panels()->element_list_query(own_root());
}

void HOSTCALL header_install(void* resource_file_handle)
{
    panels()->element_list_install(own_root(), resource_file_handle);
}

void HOSTCALL header_initialize(void)
{
    panels()->element_list_initialize(own_root());
}

void HOSTCALL header_update(void)
{
    panels()->element_list_update(own_root());
}

void HOSTCALL header_generate(UINT32 phase)
{
    panels()->element_list_generate(own_root(), phase);
}

void HOSTCALL header_draw(void)
{
    panels()->element_list_plot(own_root());
}

void HOSTCALL header_kill(void)
{
    panels()->element_list_kill(own_root());
}
