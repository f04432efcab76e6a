# What `cmake --install` puts where, and the packages CPack makes of it:
#   include/          vaporcalc.h, threadkit.h
#   lib/              libVAPORCALC.so.1.0.0, libVAPORCALC.so.1, libVAPORCALC.so (same for THREADKIT);
#                     on Windows the import libraries NAME.dll.a (GNU) and NAME.lib (Microsoft)
#   lib/cmake/NAME/   package configuration: find_package(NAME CONFIG) -> NAME::NAME
#   lib/pkgconfig/    vaporcalc.pc, threadkit.pc (relocatable: paths relative to the file)
#   bin/              the tools vaporcalc, threadkit (run path $ORIGIN/../lib); on Windows the DLLs
#   share/man/man1/   vaporcalc.1.gz, threadkit.1.gz
#   share/doc/AlleGlobalRoutinen/  README.md, LICENSE and the user pages docs/*.md (not the development
#                     page); Windows: README-Windows.txt and LICENSE at the top as well, example/ the
#                     consumer program and its CMakeLists.txt
# With the prefix /usr (Debian's layout: lib/ is the multiarch directory,
# lib/x86_64-linux-gnu) CPack makes the Debian packages, one per component:
#   libvaporcalc1, libthreadkit1        the shared library and its SONAME link
#   libvaporcalc-dev, libthreadkit-dev  header, .so link, CMake package configuration, pkg-config file
#   alleglobalroutinen-tools            vaporcalc, threadkit, their man pages, the documentation
# and each gets /usr/share/doc/PACKAGE/copyright and changelog.gz.
include(GNUInstallDirs)
include(CMakePackageConfigHelpers)

# What no component names belongs to the tools package.
set(CMAKE_INSTALL_DEFAULT_COMPONENT_NAME tools)

foreach(library VAPORCALC THREADKIT)
  string(TOLOWER ${library} name)
  set(ALLE_LIBRARY ${library})
  set(ALLE_HEADER ${name}.h)
  set(ALLE_DESCRIPTION "${ALLE_DESCRIPTION_${library}}")
  set(include_dir ${PROJECT_SOURCE_DIR}/AlleGlobalRoutinen/${library}/include)
  target_include_directories(${library} INTERFACE $<BUILD_INTERFACE:${include_dir}>
                                                  $<INSTALL_INTERFACE:${CMAKE_INSTALL_INCLUDEDIR}>)
  install(TARGETS ${library} EXPORT ${library}Targets
          RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT ${name}_runtime
          LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR} COMPONENT ${name}_runtime
                  NAMELINK_COMPONENT ${name}_dev
          ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR} COMPONENT ${name}_dev)
  install(FILES ${include_dir}/${name}.h DESTINATION ${CMAKE_INSTALL_INCLUDEDIR} COMPONENT ${name}_dev)
  if(WIN32)
    get_target_property(msvc_import ${library} ALLE_MSVC_IMPORT_LIBRARY)
    install(FILES ${msvc_import} DESTINATION ${CMAKE_INSTALL_LIBDIR} COMPONENT ${name}_dev)
  endif()

  set(config_dir ${CMAKE_INSTALL_LIBDIR}/cmake/${library})
  set(generated ${PROJECT_BINARY_DIR}/packaging/${library})
  install(EXPORT ${library}Targets NAMESPACE ${library}:: DESTINATION ${config_dir} COMPONENT ${name}_dev)
  configure_package_config_file(${PROJECT_SOURCE_DIR}/packaging/PackageConfig.cmake.in
                                ${generated}/${library}Config.cmake INSTALL_DESTINATION ${config_dir})
  write_basic_package_version_file(${generated}/${library}ConfigVersion.cmake
                                   VERSION ${PROJECT_VERSION} COMPATIBILITY SameMajorVersion)
  install(FILES ${generated}/${library}Config.cmake ${generated}/${library}ConfigVersion.cmake
          DESTINATION ${config_dir} COMPONENT ${name}_dev)

  if(NOT WIN32)
    set(pc_dir ${CMAKE_INSTALL_FULL_LIBDIR}/pkgconfig)
    file(RELATIVE_PATH ALLE_PC_TO_PREFIX ${pc_dir} ${CMAKE_INSTALL_PREFIX})
    file(RELATIVE_PATH ALLE_PREFIX_TO_LIBDIR ${CMAKE_INSTALL_PREFIX} ${CMAKE_INSTALL_FULL_LIBDIR})
    file(RELATIVE_PATH ALLE_PREFIX_TO_INCLUDEDIR ${CMAKE_INSTALL_PREFIX} ${CMAKE_INSTALL_FULL_INCLUDEDIR})
    configure_file(${PROJECT_SOURCE_DIR}/packaging/library.pc.in ${generated}/${name}.pc @ONLY)
    install(FILES ${generated}/${name}.pc DESTINATION ${CMAKE_INSTALL_LIBDIR}/pkgconfig COMPONENT ${name}_dev)
  endif()
endforeach()

# The tools find the libraries relative to themselves, so a moved prefix
# still works; their man pages are written from their own help texts and
# installed compressed, as Debian ships them.
if(TARGET vaporcalc AND TARGET threadkit)
  file(RELATIVE_PATH bin_to_lib ${CMAKE_INSTALL_FULL_BINDIR} ${CMAKE_INSTALL_FULL_LIBDIR})
  set(man_vaporcalc "Computes with the shared library VAPORCALC: a steam state from two given quantities, \
the isentropic exponent, the IAPWS-IF97 heat capacity, CSV batches and diagrams. Temperatures in degC, \
pressures in bar.")
  set(man_threadkit "Looks up with the shared library THREADKIT: thread dimensions, part and tool data and \
torque factors, bolt-size and bolt-count proposals for flanges, and the bolt-circle fit check. Lengths in mm.")
  foreach(tool vaporcalc threadkit)
    # No run path where the libraries land in a directory the loader
    # searches anyway (/usr/lib/x86_64-linux-gnu of the Debian packages).
    if(NOT CMAKE_INSTALL_FULL_LIBDIR IN_LIST CMAKE_C_IMPLICIT_LINK_DIRECTORIES)
      set_target_properties(${tool} PROPERTIES INSTALL_RPATH "$ORIGIN/${bin_to_lib}")
    endif()
    install(TARGETS ${tool} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
    set(page ${PROJECT_BINARY_DIR}/packaging/${tool}.1)
    add_custom_command(OUTPUT ${page} ${page}.gz
                       COMMAND ${PROJECT_SOURCE_DIR}/packaging/man_page.sh $<TARGET_FILE:${tool}> ${page}
                               "${man_${tool}}"
                       COMMAND gzip -9nkf ${page}
                       DEPENDS ${tool} ${PROJECT_SOURCE_DIR}/packaging/man_page.sh VERBATIM)
    list(APPEND man_pages ${page}.gz)
  endforeach()
  add_custom_target(man_pages ALL DEPENDS ${man_pages})
  install(FILES ${man_pages} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
endif()

set(CPACK_PACKAGE_NAME alleglobalroutinen)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY
    "Water and steam properties after IFC-67 (VAPORCALC), ISO metric thread and bolt data (THREADKIT)")
set(CPACK_PACKAGE_CONTACT "AlleGlobalRoutinen developers <alleglobalroutinen@example.org>")
set(CPACK_STRIP_FILES ON)
set(CPACK_VERBATIM_VARIABLES ON)
# The source archive (cmake --build <dir> --target package_source):
# alleglobalroutinen-VERSION.tar.gz of the source tree without builds, Git's
# files and what tests and fuzz runs leave behind (as .gitignore).
set(CPACK_SOURCE_GENERATOR TGZ)
set(CPACK_SOURCE_PACKAGE_FILE_NAME ${CPACK_PACKAGE_NAME}-${PROJECT_VERSION})
string(REGEX REPLACE "([][+.*?()^$|\\])" "\\\\\\1" source "${PROJECT_SOURCE_DIR}")
set(CPACK_SOURCE_IGNORE_FILES "^${source}/\\.git($|/)" "^${source}/build[^/]*/" "^${source}/out/"
    "^${source}/python/build/" "^${source}/python/[^/]*\\.egg-info/" "^${source}/.*/__pycache__/" "\\.pyc$"
    "^${source}/(.*/)?(crash|leak|timeout|oom|slow-unit)-[^/]*$" "^${source}/(.*/)?fuzz-[^/]*\\.log$")
if(WIN32)
  math(EXPR bits "8 * ${CMAKE_SIZEOF_VOID_P}")
  set(CPACK_GENERATOR ZIP)
  set(CPACK_PACKAGE_FILE_NAME ${CPACK_PACKAGE_NAME}-${PROJECT_VERSION}-win${bits})
  install(FILES ${PROJECT_SOURCE_DIR}/packaging/windows/README-Windows.txt ${PROJECT_SOURCE_DIR}/LICENSE
          DESTINATION .)
  # A program that links the import libraries (see README-Windows.txt).
  install(FILES ${PROJECT_SOURCE_DIR}/packaging/consumer/consumer.c ${PROJECT_SOURCE_DIR}/packaging/consumer/CMakeLists.txt
          DESTINATION example)
else()
  set(CPACK_GENERATOR TGZ)
  set(CPACK_PACKAGE_FILE_NAME ${CPACK_PACKAGE_NAME}-${PROJECT_VERSION}-${CMAKE_SYSTEM_NAME}-${CMAKE_SYSTEM_PROCESSOR})
  if(CMAKE_INSTALL_PREFIX STREQUAL "/usr")
    include(${PROJECT_SOURCE_DIR}/packaging/debian/packages.cmake)
  endif()
endif()
# The user's documentation; the development page stays in the source tree.
install(FILES ${PROJECT_SOURCE_DIR}/README.md ${PROJECT_SOURCE_DIR}/LICENSE DESTINATION ${CMAKE_INSTALL_DOCDIR})
file(GLOB user_pages CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/docs/*.md)
list(FILTER user_pages EXCLUDE REGEX "/development\\.md$")
install(FILES ${user_pages} DESTINATION ${CMAKE_INSTALL_DOCDIR}/docs)
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
include(CPack)
