// The gauge callback forms. A module names one of these in its header.
//
//   standard frame (with or without token table and named variables):
//       standard_frame; module_parts says which tokens and names it has
//   frame without sound binding:  frame_without_sound_binding
//   first-draw-only frame:        first_draw_only_frame
//   header-routine frame:         header_routine_frame plus the seven
//                                 header routines below in the header
#pragma once

#include "frame/module.h"

void HOSTCALL standard_frame(GAUGEHDR* header, SINT32 service_id, UINT32 extra_data);
void HOSTCALL frame_without_sound_binding(GAUGEHDR* header, SINT32 service_id, UINT32 extra_data);
void HOSTCALL first_draw_only_frame(GAUGEHDR* header, SINT32 service_id, UINT32 extra_data);
void HOSTCALL header_routine_frame(GAUGEHDR* header, SINT32 service_id, UINT32 extra_data);

void HOSTCALL header_query(void);
void HOSTCALL header_install(void* resource_file_handle);
void HOSTCALL header_initialize(void);
void HOSTCALL header_update(void);
void HOSTCALL header_generate(UINT32 phase);
void HOSTCALL header_draw(void);
void HOSTCALL header_kill(void);

// The gauge header every module fills: version 800, default size 100,
// user data 0, every other field zero.
constexpr GAUGEHDR gauge_header_of(const char* gauge_name, ELEMENT_HEADER** elements_list,
                                   MOUSERECT* mouse_rect, GAUGE_CALLBACK gauge_callback)
{
    return GAUGEHDR{
        .gauge_header_version = GAUGE_HEADER_VERSION,
        .gauge_name = gauge_name,
        .elements_list = elements_list,
        .size_x_mm = 100,
        .mouse_rect = mouse_rect,
        .gauge_callback = gauge_callback,
        .user_data = 0,
    };
}

// The header-routine frame's header: the same, plus its seven routines.
constexpr GAUGEHDR gauge_header_with_routines(const char* gauge_name, ELEMENT_HEADER** elements_list,
                                              MOUSERECT* mouse_rect)
{
    return GAUGEHDR{
        .gauge_header_version = GAUGE_HEADER_VERSION,
        .gauge_name = gauge_name,
        .elements_list = elements_list,
        .query_routine = header_query,
        .install_routine = header_install,
        .initialize_routine = header_initialize,
        .update_routine = header_update,
        .generate_routine = header_generate,
        .draw_routine = header_draw,
        .kill_routine = header_kill,
        .size_x_mm = 100,
        .mouse_rect = mouse_rect,
        .gauge_callback = header_routine_frame,
        .user_data = 0,
    };
}
