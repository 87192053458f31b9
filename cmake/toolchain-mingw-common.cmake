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

# Test programs run under wine in the build's own prefix (wine here runs
# 64-bit programs only, so program tests belong to the win64 build).
set(CMAKE_CROSSCOMPILING_EMULATOR
    ${CMAKE_CURRENT_LIST_DIR}/wine-run.sh ${CMAKE_BINARY_DIR}/wineprefix)
