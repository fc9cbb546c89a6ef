# Cross-building the Windows programs with Debian's MinGW-w64 (64-bit, POSIX
# threads). The runtime libraries are linked in statically, so the programs
# import only system DLLs; Wine runs them for the tests.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(K52_MINGW_TRIPLE x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${K52_MINGW_TRIPLE}-gcc-posix)
set(CMAKE_CXX_COMPILER ${K52_MINGW_TRIPLE}-g++-posix)
set(CMAKE_RC_COMPILER ${K52_MINGW_TRIPLE}-windres)

# Headers and libraries from the target's tree only; programs from the host.
set(CMAKE_FIND_ROOT_PATH /usr/${K52_MINGW_TRIPLE})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# libgcc, libstdc++ and winpthread inside the executable; a release build's
# without its symbols, since the .exe is handed on alone.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static -static-libgcc -static-libstdc++")
set(CMAKE_EXE_LINKER_FLAGS_RELEASE_INIT "-s")

# Debian's wine64 package puts its loader outside PATH; the wine package
# adds /usr/bin/wine.
find_program(K52_WINE NAMES wine64 wine PATHS /usr/lib/wine NO_CMAKE_FIND_ROOT_PATH)
if(K52_WINE)
  set(CMAKE_CROSSCOMPILING_EMULATOR ${K52_WINE})
endif()
