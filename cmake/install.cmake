# What `cmake --install` puts where, and the packages CPack makes of it:
#   include/          vaporcalc.h, threadkit.h
#   lib/              libVAPORCALC.so.1.0.0, libVAPORCALC.so.1, libVAPORCALC.so (same for THREADKIT);
#                     on Windows the import libraries NAME.dll.a
#   lib/cmake/NAME/   package configuration: find_package(NAME CONFIG) -> NAME::NAME
#   lib/pkgconfig/    vaporcalc.pc, threadkit.pc (relocatable: paths relative to the file)
#   bin/              the tools vaporcalc, threadkit (run path $ORIGIN/../lib); on Windows the DLLs
#   share/man/man1/   vaporcalc.1, threadkit.1
#   share/doc/AlleGlobalRoutinen/  README.md, LICENSE and the user pages docs/*.md (not the development
#                     page); Windows: README-Windows.txt and LICENSE at the top as well
include(GNUInstallDirs)
include(CMakePackageConfigHelpers)

foreach(library VAPORCALC THREADKIT)
  string(TOLOWER ${library} name)
  set(ALLE_LIBRARY ${library})
  set(ALLE_HEADER ${name}.h)
  set(ALLE_DESCRIPTION "${ALLE_DESCRIPTION_${library}}")
  set(include_dir ${PROJECT_SOURCE_DIR}/AlleGlobalRoutinen/${library}/include)
  target_include_directories(${library} INTERFACE $<BUILD_INTERFACE:${include_dir}>
                                                  $<INSTALL_INTERFACE:${CMAKE_INSTALL_INCLUDEDIR}>)
  install(TARGETS ${library} EXPORT ${library}Targets
          RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR}
          LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR}
          ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR})
  install(FILES ${include_dir}/${name}.h DESTINATION ${CMAKE_INSTALL_INCLUDEDIR})

  set(config_dir ${CMAKE_INSTALL_LIBDIR}/cmake/${library})
  set(generated ${PROJECT_BINARY_DIR}/packaging/${library})
  install(EXPORT ${library}Targets NAMESPACE ${library}:: DESTINATION ${config_dir})
  configure_package_config_file(${PROJECT_SOURCE_DIR}/packaging/PackageConfig.cmake.in
                                ${generated}/${library}Config.cmake INSTALL_DESTINATION ${config_dir})
  write_basic_package_version_file(${generated}/${library}ConfigVersion.cmake
                                   VERSION ${PROJECT_VERSION} COMPATIBILITY SameMajorVersion)
  install(FILES ${generated}/${library}Config.cmake ${generated}/${library}ConfigVersion.cmake
          DESTINATION ${config_dir})

  if(NOT WIN32)
    set(pc_dir ${CMAKE_INSTALL_FULL_LIBDIR}/pkgconfig)
    file(RELATIVE_PATH ALLE_PC_TO_PREFIX ${pc_dir} ${CMAKE_INSTALL_PREFIX})
    file(RELATIVE_PATH ALLE_PREFIX_TO_LIBDIR ${CMAKE_INSTALL_PREFIX} ${CMAKE_INSTALL_FULL_LIBDIR})
    file(RELATIVE_PATH ALLE_PREFIX_TO_INCLUDEDIR ${CMAKE_INSTALL_PREFIX} ${CMAKE_INSTALL_FULL_INCLUDEDIR})
    configure_file(${PROJECT_SOURCE_DIR}/packaging/library.pc.in ${generated}/${name}.pc @ONLY)
    install(FILES ${generated}/${name}.pc DESTINATION ${CMAKE_INSTALL_LIBDIR}/pkgconfig)
  endif()
endforeach()

# The tools find the libraries relative to themselves, so a moved prefix
# still works; their man pages are written from their own help texts.
if(TARGET vaporcalc AND TARGET threadkit)
  file(RELATIVE_PATH bin_to_lib ${CMAKE_INSTALL_FULL_BINDIR} ${CMAKE_INSTALL_FULL_LIBDIR})
  set(man_vaporcalc "Computes with the shared library VAPORCALC: a steam state from two given quantities, \
the isentropic exponent, the IAPWS-IF97 heat capacity, CSV batches and diagrams. Temperatures in degC, \
pressures in bar.")
  set(man_threadkit "Looks up with the shared library THREADKIT: thread dimensions, part and tool data and \
torque factors, bolt-size and bolt-count proposals for flanges, and the bolt-circle fit check. Lengths in mm.")
  foreach(tool vaporcalc threadkit)
    set_target_properties(${tool} PROPERTIES INSTALL_RPATH "$ORIGIN/${bin_to_lib}")
    install(TARGETS ${tool} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
    add_custom_command(OUTPUT ${PROJECT_BINARY_DIR}/packaging/${tool}.1
                       COMMAND ${PROJECT_SOURCE_DIR}/packaging/man_page.sh $<TARGET_FILE:${tool}>
                               ${PROJECT_BINARY_DIR}/packaging/${tool}.1 "${man_${tool}}"
                       DEPENDS ${tool} ${PROJECT_SOURCE_DIR}/packaging/man_page.sh VERBATIM)
    list(APPEND man_pages ${PROJECT_BINARY_DIR}/packaging/${tool}.1)
  endforeach()
  add_custom_target(man_pages ALL DEPENDS ${man_pages})
  install(FILES ${man_pages} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
endif()

set(CPACK_PACKAGE_NAME alleglobalroutinen)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY
    "Water and steam properties after IFC-67 (VAPORCALC), ISO metric thread and bolt data (THREADKIT)")
set(CPACK_PACKAGE_CONTACT "AlleGlobalRoutinen developers <alleglobalroutinen@localhost>")
set(CPACK_STRIP_FILES ON)
if(WIN32)
  math(EXPR bits "8 * ${CMAKE_SIZEOF_VOID_P}")
  set(CPACK_GENERATOR ZIP)
  set(CPACK_PACKAGE_FILE_NAME ${CPACK_PACKAGE_NAME}-${PROJECT_VERSION}-win${bits})
  install(FILES ${PROJECT_SOURCE_DIR}/packaging/windows/README-Windows.txt ${PROJECT_SOURCE_DIR}/LICENSE
          DESTINATION .)
else()
  set(CPACK_GENERATOR "DEB;TGZ")
  set(CPACK_PACKAGE_FILE_NAME ${CPACK_PACKAGE_NAME}-${PROJECT_VERSION}-${CMAKE_SYSTEM_NAME}-${CMAKE_SYSTEM_PROCESSOR})
  set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
  set(CPACK_DEBIAN_PACKAGE_SECTION science)
  # Dependencies from the libraries' own needs (dpkg-shlibdeps), a shlibs
  # file and the ldconfig trigger for the shared libraries.
  set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
  set(CPACK_DEBIAN_PACKAGE_GENERATE_SHLIBS ON)
  # Debian names a package's licence in /usr/share/doc/PACKAGE/copyright.
  install(FILES ${PROJECT_SOURCE_DIR}/LICENSE DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/doc/${CPACK_PACKAGE_NAME}
          RENAME copyright)
endif()
# The user's documentation; the development page stays in the source tree.
install(FILES ${PROJECT_SOURCE_DIR}/README.md ${PROJECT_SOURCE_DIR}/LICENSE DESTINATION ${CMAKE_INSTALL_DOCDIR})
file(GLOB user_pages CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/docs/*.md)
list(FILTER user_pages EXCLUDE REGEX "/development\\.md$")
install(FILES ${user_pages} DESTINATION ${CMAKE_INSTALL_DOCDIR}/docs)
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
include(CPack)
