# Cross build for 32-bit Windows with Debian's mingw-w64 i686 toolchain
# (package g++-mingw-w64-i686, the posix thread model, linked statically).
set(CMAKE_SYSTEM_PROCESSOR x86)
set(ALLE_MINGW_TRIPLE i686-w64-mingw32)
include(${CMAKE_CURRENT_LIST_DIR}/mingw-w64.cmake)

# Floating point in SSE2 registers, rounded to float and double at every
# operation as on x86-64, never in the x87 unit's extended precision.
# Hosts call with a stack aligned to 4 bytes only: functions that need more
# realign it themselves.
set(CMAKE_C_FLAGS_INIT "-msse2 -mfpmath=sse -mincoming-stack-boundary=2")
set(CMAKE_CXX_FLAGS_INIT "-msse2 -mfpmath=sse -mincoming-stack-boundary=2")

# Test programs run under Wine.
set(CMAKE_CROSSCOMPILING_EMULATOR ${CMAKE_CURRENT_LIST_DIR}/wine_run.sh)
