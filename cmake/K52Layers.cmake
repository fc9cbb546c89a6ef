# What the layer check (tools/layer_check.py) reads: the targets of the
# project's own folders with their files and links. What CMake checks itself
# (each public header compiles on its own: cmake/K52HeaderSets.cmake) is not
# the layer check's; it keeps the folder rules and whether each target's links
# are PUBLIC where its public headers include them.

# k52_layer_target(<target>): a library or program of the project's own
# folders, whose includes and links the layer check compares.
function(k52_layer_target target)
  set_property(GLOBAL APPEND PROPERTY K52_LAYER_TARGETS ${target})
endfunction()

# The files of <target>'s header sets named in <sets>, relative to the
# project's root, into <out>.
function(k52_header_set_files out target sets)
  set(files "")
  foreach(set_name IN LISTS sets)
    if(set_name STREQUAL "HEADERS")
      get_target_property(set_files ${target} HEADER_SET)
    else()
      get_target_property(set_files ${target} HEADER_SET_${set_name})
    endif()
    foreach(file IN LISTS set_files)
      file(RELATIVE_PATH file ${PROJECT_SOURCE_DIR} ${file})
      list(APPEND files ${file})
    endforeach()
  endforeach()
  set(${out} "${files}" PARENT_SCOPE)
endfunction()

# Writes <build>/layers.txt for the layer check: per target, its folder, its
# own source files, its public headers (its PUBLIC header sets) and its
# private ones (a back end's or a program's), and its link libraries
# (LINK_LIBRARIES: all of them; INTERFACE: what its users get, the PRIVATE
# ones marked $<LINK_ONLY:...>). Tab-separated fields, ';'-separated lists.
function(k52_write_layer_manifest)
  get_property(targets GLOBAL PROPERTY K52_LAYER_TARGETS)
  set(lines "")
  foreach(target IN LISTS targets)
    get_target_property(type ${target} TYPE)
    get_target_property(dir ${target} SOURCE_DIR)
    get_target_property(sources ${target} SOURCES)
    get_target_property(links ${target} LINK_LIBRARIES)
    get_target_property(interface ${target} INTERFACE_LINK_LIBRARIES)
    get_target_property(all_sets ${target} HEADER_SETS)
    get_target_property(public_sets ${target} INTERFACE_HEADER_SETS)
    foreach(var links interface all_sets public_sets)
      if(NOT ${var})
        set(${var} "")
      endif()
    endforeach()
    set(private_sets ${all_sets})
    if(public_sets)
      list(REMOVE_ITEM private_sets ${public_sets})
    endif()
    k52_header_set_files(public ${target} "${public_sets}")
    k52_header_set_files(private ${target} "${private_sets}")
    file(RELATIVE_PATH folder ${PROJECT_SOURCE_DIR} ${dir})
    set(own "")
    foreach(source IN LISTS sources)
      get_filename_component(source ${source} ABSOLUTE BASE_DIR ${dir})
      file(RELATIVE_PATH source ${PROJECT_SOURCE_DIR} ${source})
      list(APPEND own ${source})
    endforeach()
    string(APPEND lines "${target}\t${type}\t${folder}\t${own}\t${public}\t${private}\t${links}\t${interface}\n")
  endforeach()
  file(WRITE ${PROJECT_BINARY_DIR}/layers.txt "${lines}")
endfunction()
