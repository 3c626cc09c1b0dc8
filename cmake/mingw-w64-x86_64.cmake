# Cross-compiles for 64-bit Windows with Debian's MinGW-w64 (the POSIX-threads
# variant, which C++ threads need). Where Wine is installed, the tests and
# GoogleTest's discovery of them run the programs under it.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(ZEMLAN_MINGW_TARGET x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${ZEMLAN_MINGW_TARGET}-gcc-posix)
set(CMAKE_CXX_COMPILER ${ZEMLAN_MINGW_TARGET}-g++-posix)
set(CMAKE_RC_COMPILER ${ZEMLAN_MINGW_TARGET}-windres)

set(CMAKE_FIND_ROOT_PATH /usr/${ZEMLAN_MINGW_TARGET})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# The programs carry the compiler's run-time libraries: no DLLs to copy beside them.
set(CMAKE_EXE_LINKER_FLAGS_INIT -static)

find_program(ZEMLAN_WINE wine)
if(ZEMLAN_WINE)
  set(CMAKE_CROSSCOMPILING_EMULATOR ${ZEMLAN_WINE})
endif()
