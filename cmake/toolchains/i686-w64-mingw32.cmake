# Cross-building for Windows (i686) with Debian's MinGW-w64 compilers
# (g++-mingw-w64-i686, posix threads). The C++ and GCC run-time
# libraries and winpthread are linked statically, so the programs need only
# system DLLs and velmora.dll.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR i686)
set(VELMORA_MINGW_TRIPLE i686-w64-mingw32)
include(${CMAKE_CURRENT_LIST_DIR}/mingw-common.cmake)
# SSE2 arithmetic rather than the x87 unit's extended precision, so that
# floating-point results (the strategy network's) match the 64-bit build's.
set(CMAKE_CXX_FLAGS_INIT "-msse2 -mfpmath=sse")
set(CMAKE_C_FLAGS_INIT "-msse2 -mfpmath=sse")
