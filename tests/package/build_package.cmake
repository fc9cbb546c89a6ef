# Builds the Debian package as the README says, from the "package" preset
# (settings in each user's folder, Debian's build flags and strip), in a
# build folder of the test's own, and leaves the .deb in PACKAGE_DIR.
#   cmake -DSOURCE_DIR=<src> -DBUILD_DIR=<folder> -DPACKAGE_DIR=<folder>
#         -P build_package.cmake
foreach(required SOURCE_DIR BUILD_DIR PACKAGE_DIR)
  if(NOT DEFINED ${required})
    message(FATAL_ERROR "${required} not given")
  endif()
endforeach()

function(step)
  execute_process(COMMAND ${ARGN} WORKING_DIRECTORY ${SOURCE_DIR} RESULT_VARIABLE failed)
  if(failed)
    list(JOIN ARGN " " command)
    message(FATAL_ERROR "failed (${failed}): ${command}")
  endif()
endfunction()

# As many compile jobs as the caller allows, else four.
set(jobs "")
if(NOT DEFINED ENV{CMAKE_BUILD_PARALLEL_LEVEL})
  set(jobs --parallel 4)
endif()
step(${CMAKE_COMMAND} -S ${SOURCE_DIR} --preset package -B ${BUILD_DIR})
# The build takes only idle CPU and disk: beside it the real-window tests run.
step(chrt --idle 0 ionice -c 3 ${CMAKE_COMMAND} --build ${BUILD_DIR} ${jobs})
step(${CMAKE_CPACK_COMMAND} -G DEB --config ${BUILD_DIR}/CPackConfig.cmake -B ${PACKAGE_DIR})
