# Cross build for 64-bit Windows with Debian's MinGW-w64 compilers (posix thread model, for
# std::thread and std::mutex). Programs link statically, so that they run under Wine or on a
# Windows machine without the MinGW runtime DLLs beside them.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(CMAKE_C_COMPILER x86_64-w64-mingw32-gcc-posix)
set(CMAKE_CXX_COMPILER x86_64-w64-mingw32-g++-posix)
set(CMAKE_RC_COMPILER x86_64-w64-mingw32-windres)

set(CMAKE_FIND_ROOT_PATH /usr/x86_64-w64-mingw32)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

set(CMAKE_EXE_LINKER_FLAGS_INIT "-static")

# Test programs run under Wine: gtest_discover_tests lists their tests through the emulator and
# CTest runs them through it. A prefix of their own keeps them away from the user's ~/.wine;
# Wine wants its directory to exist.
if(NOT CMAKE_CROSSCOMPILING_EMULATOR)
  if(VELMORA_WINE_PREFIX)
    file(MAKE_DIRECTORY "${VELMORA_WINE_PREFIX}")
    set(CMAKE_CROSSCOMPILING_EMULATOR
        env "WINEPREFIX=${VELMORA_WINE_PREFIX}" WINEDEBUG=-all wine)
  else()
    set(CMAKE_CROSSCOMPILING_EMULATOR wine)
  endif()
endif()
