# Builds the pilots' installer from the package laid out in STAGE; see
# CMakeLists.txt. Every file of Gauges/, sound/ and panel/ is installed, so
# what the package holds is what the installer installs and removes.
cmake_minimum_required(VERSION 3.25)

set(files_text "; Written by make_installer.cmake: every file the installer installs.\n!macro PACKAGE_FILES DO\n")
foreach(group IN ITEMS Gauges sound panel)
    file(GLOB entries RELATIVE ${STAGE}/${group} ${STAGE}/${group}/*)
    list(SORT entries)
    if(NOT entries)
        message(FATAL_ERROR "installer: ${STAGE}/${group} is empty")
    endif()
    foreach(entry IN LISTS entries)
        if(IS_DIRECTORY ${STAGE}/${group}/${entry})
            message(FATAL_ERROR "installer: ${STAGE}/${group}/${entry} is a folder; the installer takes files only")
        endif()
        # Names the script cannot quote would change what it does.
        if(NOT entry MATCHES "^[A-Za-z0-9_. -]+$")
            message(FATAL_ERROR "installer: ${group}/${entry}: only letters, digits, '_', '-', '.' and spaces")
        endif()
        string(APPEND files_text "    !insertmacro \${DO} \"${group}\" \"${entry}\"\n")
    endforeach()
endforeach()
string(APPEND files_text "!macroend\n")
file(WRITE ${WORK}/package_files.nsh "${files_text}")

get_filename_component(out_dir ${OUTFILE} DIRECTORY)
file(MAKE_DIRECTORY ${out_dir})
file(REMOVE ${OUTFILE})
execute_process(
    COMMAND ${MAKENSIS} -V2 -WX -NOCD
        -DNAME=${NAME} -DVERSION=${VERSION} -DSTAGE=${STAGE}
        -DFILES=${WORK}/package_files.nsh -DOUTFILE=${OUTFILE}
        ${SCRIPT}
    RESULT_VARIABLE result)
if(NOT result EQUAL 0 OR NOT EXISTS ${OUTFILE})
    message(FATAL_ERROR "installer: makensis failed on ${SCRIPT}")
endif()
