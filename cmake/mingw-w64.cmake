# The parts of the Windows cross builds that do not depend on the
# architecture; the toolchain files set ALLE_MINGW_TRIPLE and include this.
set(CMAKE_SYSTEM_NAME Windows)

set(CMAKE_C_COMPILER ${ALLE_MINGW_TRIPLE}-gcc-posix)
set(CMAKE_CXX_COMPILER ${ALLE_MINGW_TRIPLE}-g++-posix)
set(CMAKE_RC_COMPILER ${ALLE_MINGW_TRIPLE}-windres)
set(ALLE_MINGW_OBJDUMP ${ALLE_MINGW_TRIPLE}-objdump)
set(ALLE_MINGW_DLLTOOL ${ALLE_MINGW_TRIPLE}-dlltool)

# Libraries, headers and packages for Windows come from the mingw-w64 tree and
# from the folders named in CMAKE_PREFIX_PATH (an unpacked zip of Windows
# libraries), never from the build machine's own.
set(CMAKE_FIND_ROOT_PATH /usr/${ALLE_MINGW_TRIPLE} ${CMAKE_PREFIX_PATH})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# The runtime (libgcc, libstdc++) is linked in, so the DLLs and the test host
# need nothing beyond the system DLLs of a bare Windows.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static -static-libgcc -static-libstdc++")
set(CMAKE_SHARED_LINKER_FLAGS_INIT "-static -static-libgcc -static-libstdc++")
