# Cross-building for Windows (x86_64) with Debian's MinGW-w64 compilers
# (g++-mingw-w64-x86-64, posix threads). The C++ and GCC run-time
# libraries and winpthread are linked statically, so the programs need only
# system DLLs and velmora.dll.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(VELMORA_MINGW_TRIPLE x86_64-w64-mingw32)
include(${CMAKE_CURRENT_LIST_DIR}/mingw-common.cmake)
