# The Debian packages, made by `cpack -G DEB` in a build configured with the
# prefix /usr (cmake/install.cmake includes this file then): one package per
# install component, the libraries in the multiarch directory that
# GNUInstallDirs picks for /usr, the dependencies on other packages found by
# dpkg-shlibdeps, a shlibs file and the ldconfig trigger for each library,
# and in every package /usr/share/doc/PACKAGE/copyright and changelog.gz.
list(APPEND CPACK_GENERATOR DEB)
# Each package's synopsis is its own (below): no summary of the whole project
# in front of it.
unset(CPACK_PACKAGE_DESCRIPTION_SUMMARY)
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_ALL vaporcalc_runtime threadkit_runtime vaporcalc_dev threadkit_dev tools)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_GENERATE_SHLIBS ON)
# A program built against libNAME.so.1 needs libNAME1 of this version or later.
set(CPACK_DEBIAN_PACKAGE_GENERATE_SHLIBS_POLICY ">=")

set(changelog ${PROJECT_SOURCE_DIR}/packaging/debian/changelog)
file(STRINGS ${changelog} top LIMIT_COUNT 1)
if(NOT top MATCHES "^alleglobalroutinen \\(${PROJECT_VERSION}\\) ")
  message(FATAL_ERROR "packaging/debian/changelog does not begin with version ${PROJECT_VERSION}: ${top}")
endif()
set(debian ${PROJECT_BINARY_DIR}/packaging/debian)
set(copyright_text "AlleGlobalRoutinen ${PROJECT_VERSION}: the libraries VAPORCALC and THREADKIT and the tools \
vaporcalc and threadkit.\n\n")
if(EXISTS ${PROJECT_SOURCE_DIR}/LICENSE)
  file(READ ${PROJECT_SOURCE_DIR}/LICENSE license)
  string(APPEND copyright_text "${license}")
endif()
file(WRITE ${debian}/copyright "${copyright_text}")
add_custom_command(OUTPUT ${debian}/changelog.gz
                   COMMAND gzip -9n -c ${changelog} > ${debian}/changelog.gz
                   DEPENDS ${changelog})
add_custom_target(debian_changelog ALL DEPENDS ${debian}/changelog.gz)

# Per component: package name, section, and the description (its first line
# the synopsis, the rest wrapped for the control file).
set(vaporcalc_runtime libvaporcalc${PROJECT_VERSION_MAJOR} libs)
set(vaporcalc_runtime_description "water and steam properties after IFC-67 (shared library)
VAPORCALC computes water and steam states after IFC-67 (saturation line,
volume, entropy, enthalpy and their inverse tasks), the coefficients for
sizing relief devices and the IAPWS-IF97 isobaric heat capacity, through
a C interface of packed records.")
set(threadkit_runtime libthreadkit${PROJECT_VERSION_MAJOR} libs)
set(threadkit_runtime_description "ISO metric and pipe thread and bolt data (shared library)
THREADKIT looks up ISO metric and pipe thread dimensions, bolt, nut and
tool data and tightening torque factors, proposes bolt sizes and counts
for flanges and checks bolt circles, through a C interface of packed
records.")
set(vaporcalc_dev libvaporcalc-dev libdevel)
set(vaporcalc_dev_description "water and steam properties after IFC-67 (development files)
The header vaporcalc.h, the link libVAPORCALC.so, the CMake package
configuration (find_package(VAPORCALC CONFIG)) and the pkg-config file
vaporcalc.pc for programs that use VAPORCALC.")
set(threadkit_dev libthreadkit-dev libdevel)
set(threadkit_dev_description "ISO metric and pipe thread and bolt data (development files)
The header threadkit.h, the link libTHREADKIT.so, the CMake package
configuration (find_package(THREADKIT CONFIG)) and the pkg-config file
threadkit.pc for programs that use THREADKIT.")
set(tools alleglobalroutinen-tools science)
set(tools_description "command-line tools for steam properties and thread data
vaporcalc computes steam states, relief coefficients, heat capacities,
CSV batches and charts with VAPORCALC; threadkit looks up threads, bolts
and flange bolt proposals with THREADKIT.")
foreach(component IN LISTS CPACK_COMPONENTS_ALL)
  string(TOUPPER ${component} upper)
  list(GET ${component} 0 package)
  list(GET ${component} 1 section)
  set(CPACK_DEBIAN_${upper}_PACKAGE_NAME ${package})
  set(CPACK_DEBIAN_${upper}_PACKAGE_SECTION ${section})
  set(CPACK_DEBIAN_${upper}_DESCRIPTION "${${component}_description}")
  install(FILES ${debian}/copyright ${debian}/changelog.gz DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/doc/${package}
          COMPONENT ${component})
endforeach()
# The runtime packages activate the ldconfig trigger.
file(WRITE ${debian}/triggers "activate-noawait ldconfig\n")
set(CPACK_DEBIAN_VAPORCALC_RUNTIME_PACKAGE_CONTROL_EXTRA ${debian}/triggers)
set(CPACK_DEBIAN_THREADKIT_RUNTIME_PACKAGE_CONTROL_EXTRA ${debian}/triggers)
# dpkg-shlibdeps takes the tools' dependency on a library from the shlibs
# file of the package that holds it. For the runtime packages made in the
# same run it finds, as in debhelper's package trees, PACKAGE/DEBIAN/shlibs
# above the library in a private directory (-l): each runtime package's
# shlibs line and a copy of its library in such a tree.
foreach(library VAPORCALC THREADKIT)
  string(TOLOWER ${library} name)
  set(root ${debian}/lib${name}${PROJECT_VERSION_MAJOR})
  file(WRITE ${root}/DEBIAN/shlibs
       "lib${library} ${PROJECT_VERSION_MAJOR} lib${name}${PROJECT_VERSION_MAJOR} (>= ${PROJECT_VERSION})\n")
  set(copy ${root}/lib/lib${library}.so.${PROJECT_VERSION_MAJOR})
  add_custom_command(OUTPUT ${copy} COMMAND ${CMAKE_COMMAND} -E copy $<TARGET_FILE:${library}> ${copy}
                     DEPENDS ${library} VERBATIM)
  add_custom_target(${name}_shlibs_tree ALL DEPENDS ${copy})
  list(APPEND CPACK_DEBIAN_PACKAGE_SHLIBDEPS_PRIVATE_DIRS ${root}/lib)
endforeach()
# The development packages hold the link to the runtime's library: exactly this version.
set(CPACK_DEBIAN_VAPORCALC_DEV_PACKAGE_DEPENDS "libvaporcalc${PROJECT_VERSION_MAJOR} (= ${PROJECT_VERSION})")
set(CPACK_DEBIAN_THREADKIT_DEV_PACKAGE_DEPENDS "libthreadkit${PROJECT_VERSION_MAJOR} (= ${PROJECT_VERSION})")
