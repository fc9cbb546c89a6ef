# Debian's compiler and linker flags for the package's build, as
# dpkg-buildflags gives them with every hardening feature on: _FORTIFY_SOURCE,
# the stack protector, format checks, a read-only relocation table bound at
# start-up (relro, bindnow) and a position-independent executable. Included
# right after project() by the "package" preset (CMAKE_PROJECT_INCLUDE), so
# that every target of the build is compiled and linked with them.
find_program(K52_DPKG_BUILDFLAGS dpkg-buildflags REQUIRED)

function(k52_dpkg_buildflag name out)
  execute_process(
    COMMAND ${CMAKE_COMMAND} -E env DEB_BUILD_MAINT_OPTIONS=hardening=+all
            ${K52_DPKG_BUILDFLAGS} --get ${name}
    WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
    OUTPUT_VARIABLE flags OUTPUT_STRIP_TRAILING_WHITESPACE
    RESULT_VARIABLE failed)
  if(failed)
    message(FATAL_ERROR "dpkg-buildflags --get ${name} failed")
  endif()
  set(${out} "${flags}" PARENT_SCOPE)
endfunction()

k52_dpkg_buildflag(CPPFLAGS cppflags)
k52_dpkg_buildflag(CXXFLAGS cxxflags)
k52_dpkg_buildflag(LDFLAGS ldflags)
set(CMAKE_CXX_FLAGS "${cppflags} ${cxxflags}")
set(CMAKE_EXE_LINKER_FLAGS "${ldflags}")
message(STATUS "Debian build flags: ${CMAKE_CXX_FLAGS} | ${ldflags}")
