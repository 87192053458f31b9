# What both MinGW-w64 cross builds share; PANEL_MINGW_TRIPLE names the compilers.
# The posix thread model: GoogleTest needs std::mutex, which GCC 12 lacks in
# the win32 model. The modules use no threads and link no thread code either way.
set(CMAKE_C_COMPILER ${PANEL_MINGW_TRIPLE}-gcc-posix)
set(CMAKE_CXX_COMPILER ${PANEL_MINGW_TRIPLE}-g++-posix)
set(CMAKE_RC_COMPILER ${PANEL_MINGW_TRIPLE}-windres)
set(CMAKE_OBJDUMP ${PANEL_MINGW_TRIPLE}-objdump CACHE FILEPATH "")

set(CMAKE_FIND_ROOT_PATH /usr/${PANEL_MINGW_TRIPLE})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# Every program and library carries its runtime: no libgcc, libstdc++ or
# winpthread DLL has to travel with it.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static")
set(CMAKE_SHARED_LINKER_FLAGS_INIT "-static")
set(CMAKE_MODULE_LINKER_FLAGS_INIT "-static")

# Test programs run under wine in the build's own prefix: 64-bit ones with
# wine64, 32-bit ones with 32-bit wine through qemu-i386-static (these
# machines run no 32-bit x86 code themselves), each start a few seconds.
set(CMAKE_CROSSCOMPILING_EMULATOR
    ${CMAKE_CURRENT_LIST_DIR}/${PANEL_WINE_RUNNER} ${CMAKE_BINARY_DIR}/wineprefix)
