# panel_add_artwork(<module target> <artwork source>)
#
# Draws a module's bitmaps at build time and puts them into the module: as
# BITMAP resources of a Windows .gau, as the .gauge_resources section of a
# Linux one. The drawing program is built and run on the Linux build; cross
# builds run the one of the Linux build named by PANEL_HOST_BUILD_DIR.
#
# Everything drawn for <module> lands in <build>/artwork/<module>/ (see
# art/outputs.h), including previews: preview/<id>.png and <id>_x8.png.

function(panel_add_artwork target source)
    set(out ${CMAKE_BINARY_DIR}/artwork/${target})
    set(generator ${target}_artwork)
    if(PANEL_TARGET STREQUAL linux)
        cmake_path(SET main NORMALIZE ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/../art/generator_main.cpp)
        add_executable(${generator} ${source} ${main})
        target_link_libraries(${generator} PRIVATE panel_art)
        set_target_properties(${generator} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/artwork_tools)
        set(tool $<TARGET_FILE:${generator}>)
        if(PANEL_SANITIZE)
            set(tool ${CMAKE_COMMAND} -E env LSAN_OPTIONS=suppressions=${PROJECT_SOURCE_DIR}/cmake/lsan-suppressions.txt ${tool})
        endif()
        set(tool_dependency ${generator})
    else()
        if(NOT PANEL_HOST_BUILD_DIR)
            message(FATAL_ERROR "PANEL_HOST_BUILD_DIR must name the Linux build, which draws the artwork")
        endif()
        set(tool ${PANEL_HOST_BUILD_DIR}/artwork_tools/${generator})
        set(tool_dependency ${tool})
    endif()

    add_custom_command(
        OUTPUT ${out}/resources.rc ${out}/gauge_resources.bin ${out}/gauge_resources.cpp ${out}/manifest.txt
        COMMAND ${tool} ${out}
        DEPENDS ${tool_dependency}
        COMMENT "Drawing the bitmaps of ${target}"
        VERBATIM)

    if(WIN32)
        panel_add_resource_script(${target} ${out}/resources.rc "bitmap resources")
    else()
        set_source_files_properties(${out}/gauge_resources.cpp PROPERTIES
            OBJECT_DEPENDS ${out}/gauge_resources.bin)
        target_sources(${target} PRIVATE ${out}/gauge_resources.cpp)
    endif()
endfunction()
