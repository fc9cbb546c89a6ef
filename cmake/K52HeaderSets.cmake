# The headers of the project's folders as CMake header sets. Where
# CMAKE_VERIFY_INTERFACE_HEADER_SETS is on (the default and windows presets),
# CMake compiles each header of a PUBLIC set as a file of its own that
# includes nothing else, with only what the target gives its users; the
# build presets build that check with everything else. A header that leans
# on an include it does not make, or on a library its target does not link
# PUBLIC, fails the build.
#
# The default preset checks every set (all_verify_interface_header_sets).
# The windows preset checks the sets that hold Windows' own code
# (k52_verify_windows_header_sets): a header in a folder win32/ or named
# *_win32.h, or one with a _WIN32 part. The other sets read the same on both
# systems, and the default preset has checked them.

# k52_header_set(<target> [PRIVATE] [EXCLUDE <headers>...])
# The headers (*.h) of the calling folder join <target>: a library's own
# folder as its PUBLIC set, the folder of a program or of a back end that
# keeps its headers to itself (PRIVATE) as a private set. Headers named
# *_win32.h are Windows' own and join only there; EXCLUDE names the headers
# (file names) that this build does not use.
#
# CMake verifies only PUBLIC sets, so a private set is also given to an
# INTERFACE library of its own, k52_headers_<folder>, whose set is verified
# with what the target's own sources are compiled with: its links, include
# folders and definitions.
function(k52_header_set target)
  cmake_parse_arguments(H "PRIVATE" "" "EXCLUDE" ${ARGN})
  file(GLOB found CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  set(headers "")
  foreach(header IN LISTS found)
    get_filename_component(name ${header} NAME)
    if((NOT WIN32 AND name MATCHES "_win32\\.h$") OR name IN_LIST H_EXCLUDE)
      continue()
    endif()
    list(APPEND headers ${header})
  endforeach()
  if(NOT headers)
    return()
  endif()
  get_target_property(type ${target} TYPE)
  if(NOT H_PRIVATE AND NOT type STREQUAL "EXECUTABLE")
    target_sources(${target} PUBLIC FILE_SET HEADERS BASE_DIRS ${PROJECT_SOURCE_DIR} FILES ${headers})
    k52_windows_header_check(${target} ${headers})
    return()
  endif()

  file(RELATIVE_PATH folder ${PROJECT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR})
  string(MAKE_C_IDENTIFIER "${folder}" set_name)
  target_sources(${target} PRIVATE FILE_SET ${set_name} TYPE HEADERS BASE_DIRS ${PROJECT_SOURCE_DIR} FILES ${headers})
  set(check k52_headers_${set_name})
  add_library(${check} INTERFACE)
  target_sources(${check} INTERFACE FILE_SET HEADERS BASE_DIRS ${PROJECT_SOURCE_DIR} FILES ${headers})
  target_link_libraries(${check} INTERFACE $<TARGET_PROPERTY:${target},LINK_LIBRARIES>)
  if(NOT type STREQUAL "EXECUTABLE")
    target_link_libraries(${check} INTERFACE ${target})
  endif()
  target_include_directories(${check} INTERFACE $<TARGET_PROPERTY:${target},INCLUDE_DIRECTORIES>)
  target_compile_definitions(${check} INTERFACE $<TARGET_PROPERTY:${target},COMPILE_DEFINITIONS>)
  target_compile_features(${check} INTERFACE cxx_std_20)
  k52_windows_header_check(${check} ${headers})
endfunction()

# k52_windows_header_check(<target> <headers>...): in the Windows build,
# <target>'s header check joins k52_verify_windows_header_sets where one of
# <headers> holds Windows' own code.
function(k52_windows_header_check target)
  if(NOT WIN32 OR NOT CMAKE_VERIFY_INTERFACE_HEADER_SETS)
    return()
  endif()
  foreach(header IN LISTS ARGN)
    file(READ ${header} text)
    if(header MATCHES "(/win32/[^/]+|_win32)\\.h$" OR text MATCHES "_WIN32")
      if(NOT TARGET k52_verify_windows_header_sets)
        add_custom_target(k52_verify_windows_header_sets)
      endif()
      add_dependencies(k52_verify_windows_header_sets ${target}_verify_interface_header_sets)
      return()
    endif()
  endforeach()
endfunction()
