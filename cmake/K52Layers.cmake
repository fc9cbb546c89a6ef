# What the layer check (tools/layer_check.py) reads, and the headers compiled
# on their own.

# k52_layer_target(<target>): a library or program of the project's own
# folders, whose includes and links the layer check compares.
function(k52_layer_target target)
  set_property(GLOBAL APPEND PROPERTY K52_LAYER_TARGETS ${target})
endfunction()

# k52_check_headers(<target> [LIBS <libs>...] [EXCLUDE <headers>...])
# Each header of the calling folder compiled as a file of its own that
# includes nothing else, with what <target> gives its users (a program: what
# it links) and <libs>. A header that leans on an include it does not make, or
# on a library its target does not link PUBLIC, fails the build. Headers named
# *_win32.h are Windows' own and are compiled only there; EXCLUDE names the
# headers (file names) that this build does not use.
function(k52_check_headers target)
  if(NOT K52_CHECK_HEADERS)
    return()
  endif()
  cmake_parse_arguments(H "" "" "LIBS;EXCLUDE" ${ARGN})
  file(GLOB headers CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  file(RELATIVE_PATH folder ${PROJECT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR})
  string(REPLACE "/" "_" name "k52_headers_${folder}")
  set(units "")
  foreach(header IN LISTS headers)
    get_filename_component(name_only ${header} NAME)
    if((NOT WIN32 AND name_only MATCHES "_win32\\.h$") OR name_only IN_LIST H_EXCLUDE)
      continue()
    endif()
    file(RELATIVE_PATH path ${PROJECT_SOURCE_DIR} ${header})
    get_filename_component(stem ${header} NAME_WE)
    set(unit ${CMAKE_CURRENT_BINARY_DIR}/header_check/${stem}.cpp)
    file(CONFIGURE OUTPUT ${unit} CONTENT "#include \"${path}\"\n" @ONLY)
    list(APPEND units ${unit})
  endforeach()
  if(NOT units)
    return()
  endif()
  add_library(${name} OBJECT ${units})
  get_target_property(type ${target} TYPE)
  if(type STREQUAL "EXECUTABLE")
    target_link_libraries(${name} PRIVATE $<TARGET_PROPERTY:${target},LINK_LIBRARIES>)
    target_include_directories(${name} PRIVATE $<TARGET_PROPERTY:${target},INCLUDE_DIRECTORIES>)
  else()
    target_link_libraries(${name} PRIVATE ${target})
  endif()
  target_link_libraries(${name} PRIVATE ${H_LIBS})
  k52_target_options(${name})
endfunction()

# Writes <build>/layers.txt for the layer check: per target, its folder, its
# own source files, the folders of the back end it keeps inside its folder,
# and its link libraries (LINK_LIBRARIES: all of them; INTERFACE: what its
# users get, the PRIVATE ones marked $<LINK_ONLY:...>). Tab-separated fields,
# ';'-separated lists.
function(k52_write_layer_manifest)
  get_property(targets GLOBAL PROPERTY K52_LAYER_TARGETS)
  set(lines "")
  foreach(target IN LISTS targets)
    get_target_property(type ${target} TYPE)
    get_target_property(dir ${target} SOURCE_DIR)
    get_target_property(sources ${target} SOURCES)
    get_target_property(links ${target} LINK_LIBRARIES)
    get_target_property(interface ${target} INTERFACE_LINK_LIBRARIES)
    get_target_property(backends ${target} K52_BACKEND_DIRS)
    foreach(var links interface backends)
      if(NOT ${var})
        set(${var} "")
      endif()
    endforeach()
    file(RELATIVE_PATH folder ${PROJECT_SOURCE_DIR} ${dir})
    set(own "")
    foreach(source IN LISTS sources)
      get_filename_component(source ${source} ABSOLUTE BASE_DIR ${dir})
      file(RELATIVE_PATH source ${PROJECT_SOURCE_DIR} ${source})
      list(APPEND own ${source})
    endforeach()
    string(APPEND lines "${target}\t${type}\t${folder}\t${own}\t${backends}\t${links}\t${interface}\n")
  endforeach()
  file(WRITE ${PROJECT_BINARY_DIR}/layers.txt "${lines}")
endfunction()
