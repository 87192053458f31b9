# add_gauge_module(<deliverable> SOURCES <files...> [ART <file>] [EXPORTS <def>]
#                  [OUTPUT_DIR <dir>])
#
# Builds one gauge module <deliverable>.gau: a Linux plug-in exporting only
# Linkage and ImportTable, or a Windows DLL with the runtime linked in.
# ART names the artwork source that draws the module's bitmaps.
function(add_gauge_module name)
    cmake_parse_arguments(G "" "ART;EXPORTS;OUTPUT_DIR" "SOURCES" ${ARGN})
    if(NOT G_OUTPUT_DIR)
        set(G_OUTPUT_DIR ${PANEL_GAUGES_DIR})
        set_property(GLOBAL APPEND PROPERTY PANEL_GAUGE_MODULES ${name})
    endif()

    add_library(${name} MODULE ${G_SOURCES} $<TARGET_OBJECTS:frame_exports>)
    set_target_properties(${name} PROPERTIES
        PREFIX ""
        SUFFIX ".gau"
        LIBRARY_OUTPUT_DIRECTORY ${G_OUTPUT_DIR}
        RUNTIME_OUTPUT_DIRECTORY ${G_OUTPUT_DIR}
        CXX_VISIBILITY_PRESET hidden
        VISIBILITY_INLINES_HIDDEN ON)
    target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR})
    target_link_libraries(${name} PRIVATE gauge_frame)
    target_compile_options(${name} PRIVATE ${PANEL_MODULE_COMPILE_OPTIONS})

    if(WIN32)
        if(NOT G_EXPORTS)
            set(G_EXPORTS ${PROJECT_SOURCE_DIR}/frame/exports.def)
        endif()
        target_sources(${name} PRIVATE ${G_EXPORTS})
        target_link_options(${name} PRIVATE -static -static-libgcc -static-libstdc++ -s)
        target_link_libraries(${name} PRIVATE user32 winmm)
        panel_add_version_resource(${name} ${name}.gau "Gauge module ${name}")
    else()
        if(NOT G_EXPORTS)
            set(G_EXPORTS ${PROJECT_SOURCE_DIR}/frame/exports.map)
        endif()
        target_link_options(${name} PRIVATE -Wl,--version-script=${G_EXPORTS})
        # Sanitized modules take the sanitizer runtime from the host at load time.
        if(NOT PANEL_SANITIZE)
            target_link_options(${name} PRIVATE -Wl,-z,defs)
        endif()
        set_target_properties(${name} PROPERTIES LINK_DEPENDS ${G_EXPORTS})
        target_link_libraries(${name} PRIVATE gauge_platform)
    endif()

    if(G_ART AND COMMAND panel_add_artwork)
        panel_add_artwork(${name} ${CMAKE_CURRENT_SOURCE_DIR}/${G_ART})
    endif()
endfunction()
