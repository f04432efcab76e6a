# Platform parts of the two libraries and their test hosts.

# What each library is, for its package files and its version resource.
set(ALLE_DESCRIPTION_VAPORCALC
    "Water and steam properties after IFC-67, relief-device coefficients, IAPWS-IF97 heat capacity")
set(ALLE_DESCRIPTION_THREADKIT
    "ISO metric and pipe threads, bolt, nut and tool data, bolt proposals, bolt-circle check")

# Exports of a shared library: on Windows the module-definition file exports
# the stdcall functions of windows/dll_exports.cpp (each runs its entry point
# under the default floating-point environment) under the entry points'
# names, the DLL gets its plain name (no "lib") and the DllMain that only
# switches off thread notifications; elsewhere the version script keeps
# everything but the entry points local.
#
# The .def file names the 32-bit entry points as the header's __stdcall
# declarations reach them, NAME@4, and the DLL exports them undecorated
# (--kill-at). The import libraries bind the decorated symbol to the plain
# export: the GNU one (NAME.dll.a, from dlltool --kill-at, in place of the
# one the linker writes, whose symbols are undecorated) and the Microsoft one
# (NAME.lib, short import objects from llvm-dlltool, for link.exe and
# lld-link). On x64 nothing is decorated.
function(alle_library_exports target def_file map_file)
  if(WIN32)
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${def_file})
    file(READ ${def_file} def)
    if(CMAKE_SIZEOF_VOID_P EQUAL 8)
      string(REGEX REPLACE "([A-Za-z0-9_]+)@[0-9]+" "\\1" def "${def}")
      set(machine i386:x86-64)
    else()
      target_link_options(${target} PRIVATE -Wl,--kill-at)
      set(machine i386)
    endif()
    get_filename_component(def_name ${def_file} NAME_WE)
    set(def_file ${CMAKE_CURRENT_BINARY_DIR}/${def_name}.def)
    set(import_def ${CMAKE_CURRENT_BINARY_DIR}/${def_name}_import.def)
    file(CONFIGURE OUTPUT ${def_file} CONTENT "${def}" @ONLY)  # rewritten only when it changes
    # The import libraries need only the exported names: NAME@4 = dll_NAME@4 -> NAME@4.
    string(REGEX REPLACE "[ \t]*=[ \t]*[A-Za-z0-9_@]+" "" import "${def}")
    file(CONFIGURE OUTPUT ${import_def} CONTENT "${import}" @ONLY)
    add_custom_command(TARGET ${target} POST_BUILD
                       COMMAND ${ALLE_MINGW_DLLTOOL} --input-def ${import_def} --dllname $<TARGET_FILE_NAME:${target}>
                               --kill-at --output-lib $<TARGET_LINKER_FILE:${target}>
                       VERBATIM)
    find_program(ALLE_LLVM_DLLTOOL NAMES llvm-dlltool llvm-dlltool-14 REQUIRED)
    set(msvc_import ${CMAKE_CURRENT_BINARY_DIR}/${target}.lib)
    add_custom_command(OUTPUT ${msvc_import}
                       COMMAND ${ALLE_LLVM_DLLTOOL} -m ${machine} -d ${import_def} -D ${target}.dll -k
                               -l ${msvc_import}
                       DEPENDS ${import_def} VERBATIM)
    add_custom_target(${target}_msvc_import ALL DEPENDS ${msvc_import})
    set_target_properties(${target} PROPERTIES ALLE_MSVC_IMPORT_LIBRARY ${msvc_import})
    target_sources(${target} PRIVATE ${def_file} ${CMAKE_CURRENT_SOURCE_DIR}/windows/dll_exports.cpp
                   ${PROJECT_SOURCE_DIR}/AlleGlobalRoutinen/common/windows/dll_main.cpp)
    target_include_directories(${target} PRIVATE ${PROJECT_SOURCE_DIR}/AlleGlobalRoutinen/common/windows)
    # Like the cores: without exception tables nothing pulls in the C++
    # exception runtime, and with it the thread runtime of the posix model.
    target_compile_options(${target} PRIVATE -fno-exceptions -fno-rtti)
    set_target_properties(${target} PROPERTIES PREFIX "" IMPORT_PREFIX "")
    # The version resource: the project's version, the library's description.
    set(ALLE_LIBRARY ${target})
    set(ALLE_DESCRIPTION "${ALLE_DESCRIPTION_${target}}")
    math(EXPR ALLE_ARCHITECTURE "8 * ${CMAKE_SIZEOF_VOID_P}")
    set(ALLE_ARCHITECTURE "${ALLE_ARCHITECTURE}-bit")
    configure_file(${PROJECT_SOURCE_DIR}/packaging/windows/version.rc.in
                   ${CMAKE_CURRENT_BINARY_DIR}/${target}_version.rc @ONLY)
    target_sources(${target} PRIVATE ${CMAKE_CURRENT_BINARY_DIR}/${target}_version.rc)
    target_link_options(${target} PRIVATE -Wl,--no-undefined)
  else()
    target_link_options(${target} PRIVATE -Wl,--version-script=${map_file} -Wl,--no-undefined)
    # libNAME.so.1.0.0 with the SONAME libNAME.so.1: the major version
    # changes only with the records or the entry points.
    set_target_properties(${target} PROPERTIES LINK_DEPENDS ${map_file}
                          VERSION ${PROJECT_VERSION} SOVERSION ${PROJECT_VERSION_MAJOR})
  endif()
endfunction()

# Test that the built library exports exactly the given names.
function(alle_export_check library)
  string(TOLOWER ${library} name)
  if(WIN32)
    add_test(NAME ${name}_dll_exports
             COMMAND ${PROJECT_SOURCE_DIR}/cmake/check_dll_exports.sh ${ALLE_MINGW_OBJDUMP}
                     $<TARGET_FILE:${library}> ${ARGN})
    # The version resource names the project's version.
    add_test(NAME ${name}_dll_version
             COMMAND sh -c "strings -el \"$1\" | grep -qx \"$2\"" sh $<TARGET_FILE:${library}> ${PROJECT_VERSION})
  else()
    add_test(NAME ${name}_exports
             COMMAND ${PROJECT_SOURCE_DIR}/cmake/check_exports.sh $<TARGET_FILE:${library}> ${ARGN})
    # The records need no packing to keep their layout (see docs/windows.md on VBA).
    add_test(NAME ${name}_natural_layout
             COMMAND ${PROJECT_SOURCE_DIR}/cmake/check_natural_layout.sh ${CMAKE_C_COMPILER}
                     ${PROJECT_SOURCE_DIR}/AlleGlobalRoutinen/${library}/include/${name}.h)
  endif()
endfunction()

# An ABI test host: a GoogleTest program that loads the built library by name
# (dlopen or LoadLibrary), binds the entry points by name and fills records by
# byte offset. The same sources run on Linux and, cross-built, under Wine.
function(alle_abi_host target source library)
  add_executable(${target} ${source})
  target_link_libraries(${target} PRIVATE alle_testing GTest::gtest_main)
  add_dependencies(${target} ${library})
  if(WIN32)
    # The DLL sits beside the host, where LoadLibrary looks first. The whole
    # program is one test: one Wine process runs every case.
    target_compile_definitions(${target} PRIVATE LIBRARY_PATH="$<TARGET_FILE_NAME:${library}>")
    add_test(NAME ${target} COMMAND ${target})
    set_tests_properties(${target} PROPERTIES TIMEOUT 600)
  else()
    target_compile_definitions(${target} PRIVATE LIBRARY_PATH="$<TARGET_FILE:${library}>")
    gtest_discover_tests(${target} DISCOVERY_TIMEOUT 60 NO_PRETTY_VALUES)
  endif()
endfunction()

# The concurrency test host of a library: an ABI test host whose call
# sequences are drawn from the committed fuzz corpora (fuzz/corpus) and run
# in many threads at once.
function(alle_concurrency_host target source library)
  alle_abi_host(${target} ${source} ${library})
  target_compile_definitions(${target} PRIVATE ALLE_CORPUS_DIR="${PROJECT_SOURCE_DIR}/fuzz/corpus")
endfunction()

# One of the project's libraries, defined in its own folder: every src/**/*.cpp
# is compiled once into an object core (<name>_core, hidden visibility, no
# exceptions) that the shared library and the unit tests link; the shared
# library exports only what <name>.def / <name>.map list.
function(alle_add_library library)
  string(TOLOWER ${library} name)
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/src/*.cpp)
  add_library(${name}_core OBJECT ${sources})
  target_include_directories(${name}_core PUBLIC ${CMAKE_CURRENT_SOURCE_DIR}/include
                                                 ${CMAKE_CURRENT_SOURCE_DIR}/src)
  target_link_libraries(${name}_core PUBLIC alle_common)
  target_compile_options(${name}_core PRIVATE -fno-exceptions -fno-rtti)
  add_library(${library} SHARED)
  target_link_libraries(${library} PRIVATE ${name}_core)
  alle_library_exports(${library} ${CMAKE_CURRENT_SOURCE_DIR}/${name}.def
                       ${CMAKE_CURRENT_SOURCE_DIR}/${name}.map)
endfunction()

# The unit tests of a library's internal routines: every *_test.cpp of the
# calling folder but the ABI and concurrency hosts, linked against the core
# objects. They run on the build machine only; the Windows build runs the
# hosts.
function(alle_unit_tests library)
  if(WIN32)
    return()
  endif()
  string(TOLOWER ${library} name)
  file(GLOB tests CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*_test.cpp)
  list(FILTER tests EXCLUDE REGEX "(abi_host|concurrency)_test\\.cpp$")
  add_executable(${name}_tests ${tests})
  target_link_libraries(${name}_tests PRIVATE ${name}_core GTest::gtest_main)
  target_include_directories(${name}_tests PRIVATE ${PROJECT_SOURCE_DIR}/AlleGlobalRoutinen/testing/include)
  # Case names only: the printed parameter would be its bytes. A case that
  # no longer ends (a search that runs for ever) fails after five minutes.
  gtest_discover_tests(${name}_tests DISCOVERY_TIMEOUT 60 NO_PRETTY_VALUES PROPERTIES TIMEOUT 300)
endfunction()
