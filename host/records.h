// The host's records, field by field in the host's order. On the 32-bit
// target they are packed to 4 bytes; host/layout_checks.h pins every offset.
#pragma once

#include "host/types.h"

#if defined(_WIN32) && !defined(_WIN64)
#pragma pack(push, 4)
#endif

// GAUGEHDR points at ELEMENT_HEADER and MOUSERECT, ELEMENT_HEADER points back at GAUGEHDR, and
// GAUGE_CALLBACK takes a GAUGEHDR*, so all three are declared before any is defined.
struct GAUGEHDR;
struct ELEMENT_HEADER;
struct MOUSERECT;

// Every routine pointer here carries HOSTCALL, so on 32-bit Windows the called routine pops its
// own arguments. A routine stored here without that convention would leave the caller's stack off
// by its argument bytes on each call. standard_frame has this GAUGE_CALLBACK shape.
typedef void(HOSTCALL* GAUGE_CALLBACK)(GAUGEHDR* header, SINT32 service_id, UINT32 extra_data);
typedef void(HOSTCALL* HEADER_ROUTINE)(void);
typedef void(HOSTCALL* HEADER_INSTALL_ROUTINE)(void* resource_file_handle);
typedef void(HOSTCALL* HEADER_GENERATE_ROUTINE)(UINT32 phase);
typedef void(HOSTCALL* MODULE_ROUTINE)(void);
typedef BOOL32(HOSTCALL* MOUSE_FUNCTION)(PIXPOINT* relative_point, FLAGS32 mouse_flags);

// ---------------------------------------------------------------- module

struct GAUGESLINKAGE {
    // The six 4-byte words from ModuleID to ModuleVersion put gauge_header_ptr at offset 24 on the
    // 32-bit target, the GAUGESLINKAGE32_GAUGE_HEADER_PTR of host/layout32.h. Adding or widening a
    // field here moves it.
    ID ModuleID;
    MODULE_ROUTINE ModuleInit;
    MODULE_ROUTINE ModuleDeinit;
    FLAGS32 ModuleFlags;
    UINT32 ModulePriority;
    UINT32 ModuleVersion;
    GAUGEHDR* gauge_header_ptr[2];  // the one header, then null
};

// Declared ahead because GAUGESIMPORT_ENTRY points at PANELS before the operation table is defined
// further down.
struct PANELS;

struct GAUGESIMPORT_ENTRY {
    ID fnID;
    // Typed as the operation table itself, so PANELSentry.fnptr reaches the PANELS operations with
    // no cast.
    PANELS* fnptr;
};

struct GAUGESIMPORT {
    GAUGESIMPORT_ENTRY PANELSentry;
    GAUGESIMPORT_ENTRY nullentry;
};

// On the 32-bit target gauge_name sits at offset 4, elements_list at 8 and mouse_rect at 80, the
// offsets host/layout32.h records. Eleven 4-byte words up to reserved1, the two sizes, the two
// floats, two more pointers, the 8-byte position and reserved4 make the 80.
struct GAUGEHDR {
    UINT32 gauge_header_version;
    const char* gauge_name;
    ELEMENT_HEADER** elements_list;
    HEADER_ROUTINE query_routine;
    HEADER_INSTALL_ROUTINE install_routine;
    HEADER_ROUTINE initialize_routine;
    HEADER_ROUTINE update_routine;
    HEADER_GENERATE_ROUTINE generate_routine;
    HEADER_ROUTINE draw_routine;
    HEADER_ROUTINE kill_routine;
    void* reserved1;
    UINT32 size_x_mm;
    UINT32 size_y_mm;
    FLOAT32 x_adjust;
    FLOAT32 y_adjust;
    void* reserved2;
    void* reserved3;
    PIXPOINT position;
    void* reserved4;
    MOUSERECT* mouse_rect;
    GAUGE_CALLBACK gauge_callback;
    UINT32 user_data;
    const char* parameters;
    const char* usage;
    SINT32 reserved5;
    void* reserved6;
    PIXPOINT size;
    // pack(4) lets this array of doubles start at offset 116, four bytes past an 8-byte boundary.
    // With the default alignment of doubles it would start at 120 and shift every field after it.
    FLOAT64 user_area[10];
    FLAGS32 flags;
    void* reserved7;
    UINT8 guid[16];
    UINT32 key_id;
    void* later_callbacks[5];
    PIXPOINT original_position;
};

// ---------------------------------------------------------------- variables

struct MODULE_VAR {
    ID id;  // token number, 0 for none
    void* var_ptr;
    ENUM var_type;
    // Under pack(4) var_value starts at offset 12, right after the three 4-byte fields, not at 16.
    // This makes the record 28 bytes on the 32-bit target, the rows that token_row in
    // frame/token_rows.h hands out.
    UNIVERSAL_VAR var_value;
    UNIVERSAL_VAR var_old;
};

// TableDial in instruments/air_data_dial_art.h reads these rows. The direction from the needle's
// centre to pt gives the angle for value, the rows are sorted by value, and degrees is not read
// there.
struct NONLINEARITY {
    PIXPOINT pt;
    FLOAT64 value;
    FLOAT64 degrees;
};

struct FAILURE_RECORD {
    ENUM key;
    ENUM action;
    void* reserved;
};

// ---------------------------------------------------------------- elements

struct ELEMENT_HEADER {
    ENUM element_type;
    // The second 4-byte field, at offset 4 on the 32-bit target: the ELEMENT_HEADER32_RESOURCE_ID
    // that a reader of the module's file follows.
    ID resource_id;
    PIXPOINT position;
    PIXPOINT previous_position;
    PIXPOINT ofs;
    GAUGEHDR* gauge_header;
    ELEMENT_HEADER* previous_element;
    // Same type as GAUGEHDR::elements_list, one more level of indirection than previous_element.
    ELEMENT_HEADER** next_element;
    FAILURE_RECORD* failure_systems;
    FLAGS image_flags;
    FLAGS aircraft_special_instrumentation;
    FLAGS reserved;
};

// Each of the seven element records below opens with an ELEMENT_HEADER named header, so an
// element's address is also its header's, the form that elements_list, previous_element and
// next_element hold.
struct ELEMENT_STATIC_IMAGE;
struct ELEMENT_NEEDLE;
struct ELEMENT_STRING;
struct ELEMENT_SLIDER;
struct ELEMENT_ICON;
struct ELEMENT_MOVING_IMAGE;
struct ELEMENT_SPRITE;

typedef FLOAT64(HOSTCALL* NEEDLE_CALLBACK)(ELEMENT_NEEDLE*);
typedef FLOAT64(HOSTCALL* STRING_CALLBACK)(ELEMENT_STRING*);
typedef FLOAT64(HOSTCALL* SLIDER_CALLBACK)(ELEMENT_SLIDER*);
typedef FLOAT64(HOSTCALL* ICON_CALLBACK)(ELEMENT_ICON*);
typedef FLOAT64(HOSTCALL* MOVING_IMAGE_CALLBACK)(ELEMENT_MOVING_IMAGE*);
typedef FLOAT64(HOSTCALL* SPRITE_CALLBACK)(ELEMENT_SPRITE*);

struct ELEMENT_STATIC_IMAGE {
    ELEMENT_HEADER header;
    IMAGE_SET image_data;
    void* save_buffer;
    void* hdc;
    void* hbmp;
    void* reserved1;
    void* reserved2;
};

struct ELEMENT_NEEDLE {
    ELEMENT_HEADER header;
    MODULE_VAR source_var;
    NEEDLE_CALLBACK source_var_cb;
    void* display_value_fn;
    void* angle_fn;
    void* lag_fn;
    PIXPOINT reference;
    NONLINEARITY* nonlinearity_table;
    // The count of rows behind nonlinearity_table, since the pointer carries no length of its own.
    UINT32 nonlinearity_table_size;
    SINT32 max_degrees_per_tick;
    FLOAT64 readout_goal;
    FLOAT64 theta_goal;
    FLOAT64 theta;
    PIXPOINT reference_old;
    PIXPOINT o0, o1, o2, o3;
    IMAGE_SET needle_data;
    void* texture_data;
    UINT32 texture_handle;
    void* save_buffer;
    PIXPOINT save_position;
    void* update_cb;
    PIXPOINT save_size;
};

struct ELEMENT_STRING {
    ELEMENT_HEADER header;
    // Three slots each of source variable, saved value and callback. A text line built from
    // TextLine sets a token only in source_var[0].
    MODULE_VAR source_var[3];
    FLOAT64 save_var[3];
    STRING_CALLBACK source_var_cb[3];
    void* source_fn;
    char* string;  // the host's text buffer
    char* string_old;
    PIXPOINT img_size;  // the text box
    void* string_data;
    void* save_buffer;
    // Colours pack red into the low byte, as rgb() in host/types.h builds them: rgb(255, 128, 0)
    // is 0x0080FF.
    COLORREF32 fg_color;
    COLORREF32 bg_color;
    COLORREF32 hilite_color;
    void* hdc;
    void* hfont;
    void* reserved1;
    void* hbmp;
    void* reserved2;
    void* hbrush;
    void* reserved3;
    // The font name is held inside the record, so a name must fit in 31 characters plus the
    // terminating zero, while TextLine carries only a pointer to it.
    char font_name[32];
    SINT32 font_weight;
    UINT8 font_charset;
    UINT32 draw_text_flags;
    UINT16 max_string_length;
    UINT16 char_width;
    SINT16 sel_str;
    SINT16 sel_end;
    void* seq;
    SINT32 save_global_seq;
    SINT32 char_height;
    void* update_cb;
    BOOL32 use_user_color;
    COLORREF32 user_color;
};

struct ELEMENT_SLIDER {
    ELEMENT_HEADER header;
    MODULE_VAR source_var_x;
    SLIDER_CALLBACK source_var_x_cb;
    FLOAT64 scale_x;
    void* lag_fn_x;
    MODULE_VAR source_var_y;
    SLIDER_CALLBACK source_var_y_cb;
    FLOAT64 scale_y;
    void* lag_fn_y;
    IMAGE_SET slider_data;
    void* save_buffer;
    void* update_x_cb;
    void* update_y_cb;
    FLOAT64 previous_x;
    FLOAT64 previous_y;
};

struct ELEMENT_ICON {
    ELEMENT_HEADER header;
    MODULE_VAR source_var;
    ICON_CALLBACK source_var_cb;
    SINT32 switch_type;
    SINT32 switch_count;
    FLOAT64 scale;
    SINT32 offset;
    SINT32 num_icons;
    SINT32 cur_icon;
    SINT32 dst_icon;
    void* picon_data;
    void* save_buffer;
    void* update_cb;
    void* reserved1;
};

struct ELEMENT_MOVING_IMAGE {
    ELEMENT_HEADER header;
    MODULE_VAR source_var_x;
    MOVING_IMAGE_CALLBACK source_var_x_cb;
    FLOAT64 min_x;
    FLOAT64 max_x;
    void* lag_x;
    MODULE_VAR source_var_y;
    MOVING_IMAGE_CALLBACK source_var_y_cb;
    FLOAT64 min_y;
    FLOAT64 max_y;
    void* lag_y;
    FLOAT64 scale_x;
    FLOAT64 scale_y;
    FLOAT64 offset_x;
    FLOAT64 offset_y;
    PIXPOINT save_position;
    IMAGE_SET image_data;
    IMAGE_SET local_mask_data;
    void* mask_data;
    void* save_buffer;
    void* update_x_cb;
    void* update_y_cb;
    FLOAT64 previous_x;
    FLOAT64 previous_y;
};

struct ELEMENT_SPRITE {
    ELEMENT_HEADER header;
    MODULE_VAR source_var_x;
    SPRITE_CALLBACK source_var_x_cb;
    FLOAT64 scale_x;
    MODULE_VAR source_var_y;
    SPRITE_CALLBACK source_var_y_cb;
    FLOAT64 scale_y;
    MODULE_VAR source_var_0;  // rotation
    SPRITE_CALLBACK source_var_0_cb;
    FLOAT64 scale_0;
    FLOAT32 texture_scale_x;
    FLOAT32 texture_scale_y;
    PIXPOINT reference;
    PIXPOINT reference_old;
    PIXPOINT o0, o1, o2, o3;
    PIXPOINT os0, os1, os2, os3;
    IMAGE_SET sprite_data;
    void* texture_data;
    UINT32 texture_handle;
    IMAGE_SET local_mask_data;
    void* mask_data;
    void* save_buffer;
    void* update_x_cb;
    void* update_y_cb;
    void* update_0_cb;
    FLOAT64 previous_x;
    FLOAT64 previous_y;
    FLOAT64 previous_0;
};

// ---------------------------------------------------------------- mouse

// A child area's callback, or the tooltip record's text.
union MOUSE_ACTION {
    MOUSE_FUNCTION callback;
    const char* tooltip_text;
};

// On the 32-bit target a MOUSERECT is 44 bytes: eight 4-byte fields and the 16-byte relative_box.
struct MOUSERECT {
    ENUM rect_type;
    PIXBOX relative_box;
    ENUM cursor;
    ID help_id;
    // Takes flag sets such as knob_repeat from instruments/air_data_elements.h.
    FLAGS32 mouse_flags;
    ID event_id;
    MOUSE_ACTION mouse_function;
    const void* api_data;
};

// ---------------------------------------------------------------- PANELS

typedef void(HOSTCALL* ELEMENT_LIST_OP)(ELEMENT_HEADER* root);
typedef void(HOSTCALL* ELEMENT_LIST_INSTALL_OP)(ELEMENT_HEADER* root, void* resource_file_handle);
typedef void(HOSTCALL* ELEMENT_LIST_GENERATE_OP)(ELEMENT_HEADER* root, UINT32 phase);
typedef ERR(HOSTCALL* TRIGGER_KEY_EVENT_OP)(ID32 event_id, UINT32 value);
typedef void(HOSTCALL* REGISTER_VAR_BY_NAME_OP)(void* var, ENUM var_type, const char* name);
typedef void(HOSTCALL* LOOKUP_VAR_OP)(MODULE_VAR* var);
typedef void(HOSTCALL* UNREGISTER_VAR_BY_NAME_OP)(const char* name);

// The host's operation table. It starts with the six words of a linkage
// record; the slots the panel never calls are kept as plain pointers.
struct PANELS {
    // These six fields mirror GAUGESLINKAGE word for word, so both records agree over their first
    // 24 bytes on the 32-bit target.
    ID ModuleID;
    MODULE_ROUTINE ModuleInit;
    MODULE_ROUTINE ModuleDeinit;
    FLAGS32 ModuleFlags;
    UINT32 ModulePriority;
    UINT32 ModuleVersion;
    // Eighteen 4-byte slots after the 24 bytes of linkage words put element_list_query at offset
    // 96 on the 32-bit target. Changing this count moves every operation below it, and the panel
    // would call the wrong host routine.
    void* reserved_and_window_queries[18];
    ELEMENT_LIST_OP element_list_query;
    ELEMENT_LIST_INSTALL_OP element_list_install;
    ELEMENT_LIST_OP element_list_initialize;
    ELEMENT_LIST_OP element_list_update;
    ELEMENT_LIST_GENERATE_OP element_list_generate;
    ELEMENT_LIST_OP element_list_plot;
    ELEMENT_LIST_OP element_list_erase;
    ELEMENT_LIST_OP element_list_kill;
    void* mouse_list_install;
    void* mouse_list_register;
    void* mouse_list_unregister;
    void* panel_window_toggle;
    TRIGGER_KEY_EVENT_OP trigger_key_event;
    REGISTER_VAR_BY_NAME_OP register_var_by_name;
    void* initialize_var;
    void* initialize_var_by_name;
    // Takes the whole MODULE_VAR, so a row that token_row returns can be passed by its address.
    LOOKUP_VAR_OP lookup_var;
    UNREGISTER_VAR_BY_NAME_OP unregister_var_by_name;
    void* unregister_all_named_vars;
};

#if defined(_WIN32) && !defined(_WIN64)
#pragma pack(pop)
#endif
