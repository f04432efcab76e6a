# Cross build for 64-bit Windows with Debian's mingw-w64 x86-64 toolchain
# (package g++-mingw-w64-x86-64, the posix thread model, linked statically).
# Floating point is in SSE2 registers as on every x86-64 target; the x64
# calling convention keeps the stack aligned to 16 bytes at every call.
set(CMAKE_SYSTEM_PROCESSOR AMD64)
set(ALLE_MINGW_TRIPLE x86_64-w64-mingw32)
include(${CMAKE_CURRENT_LIST_DIR}/mingw-w64.cmake)

# Test programs run under 64-bit Wine, in a 64-bit prefix of their own.
set(CMAKE_CROSSCOMPILING_EMULATOR ${CMAKE_CURRENT_LIST_DIR}/wine_run.sh --win64)
