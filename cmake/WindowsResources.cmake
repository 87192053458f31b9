# Resources of our Windows libraries.
#
# panel_add_resource_script(<target> <script.rc> <what>)
#   Compiles a resource script with windres and links it into the target;
#   the object lands beside the script.
#
# panel_add_version_resource(<target> <file name> <description>)
#   Gives a Windows library a version resource: file and product version
#   from the project's version, our product name and copyright line.
set(PANEL_PRODUCT_NAME "Airliner Panel Gauges")
set(PANEL_COPYRIGHT "Copyright (C) 2026 the Airliner Panel authors")

function(panel_add_resource_script target script what)
    if(NOT CMAKE_RC_COMPILER)
        message(FATAL_ERROR "CMAKE_RC_COMPILER (windres) is needed for the ${what}")
    endif()
    cmake_path(REPLACE_EXTENSION script LAST_ONLY .o OUTPUT_VARIABLE object)
    add_custom_command(
        OUTPUT ${object}
        COMMAND ${CMAKE_RC_COMPILER} -O coff -i ${script} -o ${object}
        DEPENDS ${script}
        COMMENT "Compiling the ${what} of ${target}"
        VERBATIM)
    set_source_files_properties(${object} PROPERTIES EXTERNAL_OBJECT TRUE GENERATED TRUE)
    target_sources(${target} PRIVATE ${object})
endfunction()

function(panel_add_version_resource target file_name description)
    set(out ${CMAKE_BINARY_DIR}/version/${target})
    set(VERSION_COMMAS "${PROJECT_VERSION_MAJOR},${PROJECT_VERSION_MINOR},${PROJECT_VERSION_PATCH},0")
    set(VERSION_TEXT "${PROJECT_VERSION}")
    set(FILE_NAME "${file_name}")
    set(DESCRIPTION "${description}")
    configure_file(${CMAKE_CURRENT_FUNCTION_LIST_DIR}/version.rc.in ${out}/version.rc @ONLY)
    panel_add_resource_script(${target} ${out}/version.rc "version resource")
endfunction()
