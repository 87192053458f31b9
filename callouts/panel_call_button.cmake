# Also exported under the second names _Linkage and _ImportTable.
if(WIN32)
    set(second_names ${PROJECT_SOURCE_DIR}/frame/exports_with_second_names.def)
else()
    set(second_names ${PROJECT_SOURCE_DIR}/frame/exports_with_second_names.map)
endif()
add_gauge_module(panel_call_button SOURCES panel_call_button.cpp ART panel_call_button_art.cpp
    EXPORTS ${second_names})
if(NOT WIN32)
    target_link_options(panel_call_button PRIVATE
        -Wl,--defsym=_Linkage=Linkage -Wl,--defsym=_ImportTable=ImportTable)
endif()
