# 32-bit Windows with the MinGW-w64 cross compilers: the shipping .gau libraries.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86)
set(PANEL_MINGW_TRIPLE i686-w64-mingw32)
set(PANEL_WINE_RUNNER wine32-run.sh)
include(${CMAKE_CURRENT_LIST_DIR}/toolchain-mingw-common.cmake)
