# Runs the install rules of res/desktop alone, as `cmake --install` would, but
# writes the list of installed files to MANIFEST instead of the build tree's
# install_manifest.txt, which belongs to the user's own installation.
#   cmake -DBUILD_DIR=<build> -DPREFIX=<prefix> -DMANIFEST=<file> [-DDESTDIR=<dir>]
#         -P install_desktop_rules.cmake
foreach(required BUILD_DIR PREFIX MANIFEST)
  if(NOT DEFINED ${required})
    message(FATAL_ERROR "${required} not given")
  endif()
endforeach()
set(CMAKE_INSTALL_PREFIX "${PREFIX}")
if(DEFINED DESTDIR)
  set(ENV{DESTDIR} "${DESTDIR}")
endif()
include("${BUILD_DIR}/res/desktop/cmake_install.cmake")
list(JOIN CMAKE_INSTALL_MANIFEST_FILES "\n" manifest)
file(WRITE "${MANIFEST}" "${manifest}\n")
