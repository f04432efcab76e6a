# Cross build for 32-bit Windows with Debian's mingw-w64 i686 toolchain
# (package g++-mingw-w64-i686, the posix thread model, linked statically).
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86)

set(ALLE_MINGW_TRIPLE i686-w64-mingw32)
set(CMAKE_C_COMPILER ${ALLE_MINGW_TRIPLE}-gcc-posix)
set(CMAKE_CXX_COMPILER ${ALLE_MINGW_TRIPLE}-g++-posix)
set(CMAKE_RC_COMPILER ${ALLE_MINGW_TRIPLE}-windres)
set(ALLE_MINGW_OBJDUMP ${ALLE_MINGW_TRIPLE}-objdump)

set(CMAKE_FIND_ROOT_PATH /usr/${ALLE_MINGW_TRIPLE})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# Floating point in SSE2 registers, rounded to float and double at every
# operation as on x86-64, never in the x87 unit's extended precision.
# Hosts call with a stack aligned to 4 bytes only: functions that need more
# realign it themselves.
set(CMAKE_C_FLAGS_INIT "-msse2 -mfpmath=sse -mincoming-stack-boundary=2")
set(CMAKE_CXX_FLAGS_INIT "-msse2 -mfpmath=sse -mincoming-stack-boundary=2")

# The runtime (libgcc, libstdc++) is linked in, so the DLLs and the test host
# need nothing beyond the system DLLs of a bare Windows.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static -static-libgcc -static-libstdc++")
set(CMAKE_SHARED_LINKER_FLAGS_INIT "-static -static-libgcc -static-libstdc++")

# Test programs run under Wine.
set(CMAKE_CROSSCOMPILING_EMULATOR ${CMAKE_CURRENT_LIST_DIR}/wine_run.sh)
