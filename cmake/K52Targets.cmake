# Compile options shared by every target of the project, applied per target.
function(k52_target_options target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wconversion -Wno-sign-conversion)
  if(K52_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
    if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
      # GCC 12 reports overlapping copies inside std::string that cannot
      # happen (GCC bug 105329) once it inlines deeply, as the -O3 build does.
      target_compile_options(${target} PRIVATE -Wno-error=restrict)
    endif()
  endif()
  if(WIN32)
    # The wide-character Win32 calls under their plain names, and no min/max macros.
    target_compile_definitions(${target} PRIVATE UNICODE _UNICODE NOMINMAX)
  endif()
  if(K52_SANITIZE)
    target_compile_options(${target} PRIVATE -fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
    target_link_options(${target} PRIVATE -fsanitize=address,undefined)
  endif()
endfunction()

# k52_test_code_options(<target>): a target of test code (a suite, the test
# support) is optimised as for debugging (-Og, after the build type's own
# level, so it wins), with line tables as its only debugging information
# (-g1: a failure's backtrace still names its lines): its compile time is
# most of the test command's build, and it runs little. Under the sanitizers
# it is not optimised at all: their instrumented code takes the optimiser
# three times as long (the settings suite, 17 s at -Og, 6 s at -O0). The
# code under test keeps the build type's flags. A Debug build leaves test
# code as it is, for stepping through a test with its variables.
function(k52_test_code_options target)
  if(CMAKE_BUILD_TYPE STREQUAL "Debug")
    return()
  elseif(K52_SANITIZE)
    target_compile_options(${target} PRIVATE -O0 -g1)
  else()
    target_compile_options(${target} PRIVATE -Og -g1)
  endif()
endfunction()

# k52_fuzz_coverage(<target>): coverage for the fuzz target's guidance in a
# library that the fuzzer reaches; every program linking the library then
# needs the sanitizer runtime that provides the coverage hooks.
function(k52_fuzz_coverage target)
  if(K52_FUZZ)
    target_compile_options(${target} PRIVATE -fsanitize=fuzzer-no-link)
    target_link_options(${target} INTERFACE -fsanitize=fuzzer-no-link)
  endif()
endfunction()

# k52_add_library(<name> <sources>...): the static library k52_<name> with its
# alias k52::<name>, included from the project's root as "<folder>/<file>.h".
function(k52_add_library name)
  add_library(k52_${name} STATIC ${ARGN})
  add_library(k52::${name} ALIAS k52_${name})
  target_include_directories(k52_${name} PUBLIC ${PROJECT_SOURCE_DIR})
  target_compile_features(k52_${name} PUBLIC cxx_std_20)
  k52_target_options(k52_${name})
  k52_layer_target(k52_${name})
endfunction()
