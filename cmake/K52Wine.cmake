# Running the build's Windows programs under Wine. The prefix lives in the
# build tree; the test wine.prefix makes it (fixture k52_wine_prefix) before
# any test that needs it, with "MS UI Gothic" drawn by IPA P Gothic.
set(K52_WINE_PREFIX ${PROJECT_BINARY_DIR}/wine-prefix)
# No Mono or Gecko prompts, no menu entries written to the home folder, no
# debugger waiting on a crash: a crashing program just fails its test.
set(K52_WINE_DLL_OVERRIDES "mscoree,mshtml,winemenubuilder.exe,winedbg.exe=d")
# The build's tests/results/ as the Windows programs must be told it: Wine's
# drive Z: is the host's root, and a path without a drive would be taken as
# one relative to the test's folder.
set(K52_WINE_RESULTS "Z:${PROJECT_BINARY_DIR}/tests/results")

# k52_wine_tests(<test>... [CONSOLE]): the tests run in the build's prefix,
# after it is made, quietly and in a UTF-8 locale. CONSOLE ones also get no
# display, whatever the caller's session has.
function(k52_wine_tests)
  cmake_parse_arguments(W "CONSOLE" "" "" ${ARGN})
  set(modification
    "WINEPREFIX=set:${K52_WINE_PREFIX}"
    "WINEDEBUG=set:-all"
    "WINEDLLOVERRIDES=set:${K52_WINE_DLL_OVERRIDES}"
    "LC_ALL=set:C.UTF-8")
  if(W_CONSOLE)
    list(APPEND modification "DISPLAY=unset:" "WAYLAND_DISPLAY=unset:")
  endif()
  set_tests_properties(${W_UNPARSED_ARGUMENTS} PROPERTIES
    FIXTURES_REQUIRED k52_wine_prefix
    ENVIRONMENT_MODIFICATION "${modification}")
endfunction()

# The seed prefix: one wineboot, left plain, that every test prefix is copied
# from (tests/wine/make_prefix.sh from=...); no test runs in it.
set(K52_WINE_SEED_PREFIX ${PROJECT_BINARY_DIR}/wine-prefix-seed)

# k52_wine_long_tests(<test>...): ctest starts first the tests that others
# wait for, the deepest first and by COST within a depth; the console
# prefix's server stop waits for every console suite, so tests that take
# long but stand outside that fixture (the real-window ones, the
# reproducible release) would start after all of them. Ordered before the
# stop too, they start by their COST.
function(k52_wine_long_tests)
  set_property(GLOBAL APPEND PROPERTY K52_WINE_LONG_TESTS ${ARGN})
endfunction()

# k52_wine_server_stop(): the console prefix's server stop, the cleanup of
# fixture k52_wine_prefix, added once every test is (it is ordered after the
# tests of k52_wine_long_tests).
function(k52_wine_server_stop)
  add_test(NAME wine.prefix_server_stop
    COMMAND ${PROJECT_SOURCE_DIR}/tests/wine/stop_server.sh ${K52_WINE} ${K52_WINE_PREFIX})
  get_property(long GLOBAL PROPERTY K52_WINE_LONG_TESTS)
  set_tests_properties(wine.prefix_server_stop PROPERTIES
    FIXTURES_CLEANUP k52_wine_prefix DEPENDS "${long}" LABELS wine TIMEOUT 120)
endfunction()

# k52_wine_prefix(<test> <prefix> <fixture> [PLAIN] [KEEP_SERVER]): the test
# that makes <prefix> from the seed (with the font replacement unless PLAIN)
# as the setup of fixture <fixture>. Prefixes come first once the seed is
# made (their COST): the real-window tests, the longest, wait on them.
function(k52_wine_prefix test prefix fixture)
  cmake_parse_arguments(P "PLAIN;KEEP_SERVER" "" "" ${ARGN})
  set(words from=${K52_WINE_SEED_PREFIX})
  if(P_PLAIN)
    list(APPEND words plain)
  endif()
  if(P_KEEP_SERVER)
    list(APPEND words keep-server)
  endif()
  add_test(NAME ${test}
    COMMAND ${PROJECT_SOURCE_DIR}/tests/wine/make_prefix.sh ${K52_WINE} ${prefix} ${K52_WINE_DLL_OVERRIDES} ${words})
  set_tests_properties(${test} PROPERTIES
    FIXTURES_SETUP ${fixture} FIXTURES_REQUIRED k52_wine_seed_prefix LABELS wine TIMEOUT 1200 COST 1500)
endfunction()
