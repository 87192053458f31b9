# panel_add_version_resource(<target> <file name> <description>)
#
# Gives a Windows library a version resource: file and product version from
# the project's version, our product name and copyright line.
set(PANEL_PRODUCT_NAME "Airliner Panel Gauges")
set(PANEL_COPYRIGHT "Copyright (C) 2026 the Airliner Panel authors")

function(panel_add_version_resource target file_name description)
    set(out ${CMAKE_BINARY_DIR}/version/${target})
    set(VERSION_COMMAS "${PROJECT_VERSION_MAJOR},${PROJECT_VERSION_MINOR},${PROJECT_VERSION_PATCH},0")
    set(VERSION_TEXT "${PROJECT_VERSION}")
    set(FILE_NAME "${file_name}")
    set(DESCRIPTION "${description}")
    configure_file(${CMAKE_CURRENT_FUNCTION_LIST_DIR}/version.rc.in ${out}/version.rc @ONLY)
    add_custom_command(
        OUTPUT ${out}/version.o
        COMMAND ${CMAKE_RC_COMPILER} -O coff -i ${out}/version.rc -o ${out}/version.o
        DEPENDS ${out}/version.rc
        COMMENT "Compiling the version resource of ${target}"
        VERBATIM)
    set_source_files_properties(${out}/version.o PROPERTIES EXTERNAL_OBJECT TRUE GENERATED TRUE)
    target_sources(${target} PRIVATE ${out}/version.o)
endfunction()
