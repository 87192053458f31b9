# Checks one built gauge library the way the host's loader sees it:
#
#   cmake -DOBJDUMP=<objdump> -DLIBRARY=<file.gau> -DFORMAT=<pei-i386|pei-x86-64>
#         -DEXPORTS=<name,name,...> [-DSAME_ADDRESS=<alias:name,...>]
#         -P check_gauge_library.cmake
#
# Fails, naming every deviation, unless the file is a DLL of FORMAT that
# exports exactly EXPORTS by name, each alias at the address of its name,
# and imports from no DLL but the system's KERNEL32, USER32, WINMM and
# msvcrt (so no runtime DLL has to travel with it).

cmake_minimum_required(VERSION 3.25)

set(allowed_imports kernel32.dll user32.dll winmm.dll msvcrt.dll)

foreach(required OBJDUMP LIBRARY FORMAT EXPORTS)
    if(NOT DEFINED ${required})
        message(FATAL_ERROR "check_gauge_library: ${required} is not set")
    endif()
endforeach()
string(REPLACE "," ";" expected_exports "${EXPORTS}")
string(REPLACE "," ";" same_address "${SAME_ADDRESS}")

set(deviations "")
macro(deviation text)
    list(APPEND deviations "${text}")
endmacro()

if(NOT EXISTS "${LIBRARY}")
    message(FATAL_ERROR "${LIBRARY}: deviation: the library was not built")
endif()

execute_process(COMMAND "${OBJDUMP}" -p "${LIBRARY}"
    OUTPUT_VARIABLE dump ERROR_VARIABLE dump_errors RESULT_VARIABLE dump_result)
if(NOT dump_result EQUAL 0)
    message(FATAL_ERROR "${LIBRARY}: deviation: objdump cannot read it: ${dump_errors}")
endif()
string(REPLACE ";" "," dump "${dump}")
string(REPLACE "\n" ";" lines "${dump}")

# Format and characteristics.
string(REGEX MATCH "file format ([^ \t\n]+)" _ "${dump}")
if(NOT CMAKE_MATCH_1 STREQUAL FORMAT)
    deviation("file format is '${CMAKE_MATCH_1}', expected '${FORMAT}'")
endif()
set(characteristics "")
set(in_characteristics FALSE)
foreach(line IN LISTS lines)
    if(line MATCHES "^Characteristics ")
        set(in_characteristics TRUE)
    elseif(in_characteristics AND line MATCHES "^\t(.+)$")
        list(APPEND characteristics "${CMAKE_MATCH_1}")
    elseif(in_characteristics)
        break()
    endif()
endforeach()
set(required_characteristics DLL)
if(FORMAT STREQUAL pei-i386)
    list(APPEND required_characteristics "32 bit words")
endif()
list(JOIN characteristics ", " characteristics_text)
foreach(flag IN LISTS required_characteristics)
    if(NOT flag IN_LIST characteristics)
        deviation("characteristics lack '${flag}' (have: ${characteristics_text})")
    endif()
endforeach()

# Export table: addresses by ordinal index, then names with their index.
set(exports "")
set(section "")
foreach(line IN LISTS lines)
    if(line MATCHES "^Export Address Table -- ")
        set(section addresses)
    elseif(line MATCHES "^\\[Ordinal/Name Pointer\\] Table")
        set(section names)
    elseif(line STREQUAL "")
        set(section "")
    elseif(section STREQUAL addresses AND line MATCHES "^\t\\[ *([0-9]+)\\] .* ([0-9a-fA-F]+) Export RVA")
        set(address_${CMAKE_MATCH_1} ${CMAKE_MATCH_2})
    elseif(section STREQUAL names AND line MATCHES "^\t\\[ *([0-9]+)\\] (.+)$")
        list(APPEND exports "${CMAKE_MATCH_2}")
        set(export_address_${CMAKE_MATCH_2} "${address_${CMAKE_MATCH_1}}")
    endif()
endforeach()
foreach(name IN LISTS exports)
    if(NOT name IN_LIST expected_exports)
        deviation("unexpected export: ${name}")
    endif()
endforeach()
foreach(name IN LISTS expected_exports)
    if(NOT name IN_LIST exports)
        deviation("missing export: ${name}")
    endif()
endforeach()
foreach(pair IN LISTS same_address)
    string(REPLACE ":" ";" pair "${pair}")
    list(GET pair 0 alias)
    list(GET pair 1 name)
    if(alias IN_LIST exports AND name IN_LIST exports
       AND NOT export_address_${alias} STREQUAL export_address_${name})
        deviation("export ${alias} is at ${export_address_${alias}}, not at ${name}'s address ${export_address_${name}}")
    endif()
endforeach()

# Imported DLLs, whatever their letter case.
set(imports "")
foreach(line IN LISTS lines)
    if(line MATCHES "^\tDLL Name: (.+)$")
        list(APPEND imports "${CMAKE_MATCH_1}")
        string(TOLOWER "${CMAKE_MATCH_1}" imported)
        if(NOT imported IN_LIST allowed_imports)
            deviation("unexpected import: ${CMAKE_MATCH_1}")
        endif()
    endif()
endforeach()

if(deviations)
    foreach(text IN LISTS deviations)
        message("${LIBRARY}: deviation: ${text}")
    endforeach()
    message(FATAL_ERROR "${LIBRARY}: does not load as a gauge module should")
endif()
list(JOIN exports ", " exports)
list(JOIN imports ", " imports)
message(STATUS "${LIBRARY}: ${FORMAT} DLL, exports ${exports}; imports ${imports}")
