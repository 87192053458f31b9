# 64-bit Windows with the MinGW-w64 cross compilers: the Windows-runtime tests.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR AMD64)
set(PANEL_MINGW_TRIPLE x86_64-w64-mingw32)
set(PANEL_WINE_RUNNER wine-run.sh)
include(${CMAKE_CURRENT_LIST_DIR}/toolchain-mingw-common.cmake)
