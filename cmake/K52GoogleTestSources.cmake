# GoogleTest and GoogleMock built from Debian's sources (package googletest)
# with the build's own toolchain, for a build that has no installed copy for
# its target, such as the MinGW-w64 one. The same GTest:: names as
# find_package(GTest) gives.
set(K52_GOOGLETEST_SOURCE /usr/src/googletest CACHE PATH "GoogleTest's source tree")
if(NOT EXISTS ${K52_GOOGLETEST_SOURCE}/CMakeLists.txt)
  message(FATAL_ERROR "No GoogleTest sources at ${K52_GOOGLETEST_SOURCE}: install googletest "
                      "(tools/install-deps.sh).")
endif()
set(BUILD_GMOCK ON CACHE BOOL "" FORCE)
set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
set(gtest_disable_pthreads ON CACHE BOOL "" FORCE)
# Its headers are included as the system's, so our warnings stay on our code.
add_subdirectory(${K52_GOOGLETEST_SOURCE} ${PROJECT_BINARY_DIR}/googletest EXCLUDE_FROM_ALL SYSTEM)
foreach(lib gtest gtest_main gmock gmock_main)
  k52_test_code_options(${lib})
  if(NOT TARGET GTest::${lib})
    add_library(GTest::${lib} ALIAS ${lib})
  endif()
endforeach()
