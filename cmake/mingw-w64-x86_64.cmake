# Cross build for 64-bit Windows with Debian's mingw-w64 (posix thread model, gcc 12), for the
# windows preset. Programs are linked statically against the compiler's runtime (libstdc++,
# libgcc, winpthread), so an .exe runs without DLLs of the toolchain beside it. Test programs run
# under wine64, in a wine prefix of the build tree's own (never the user's ~/.wine).
# Debian's packages: g++-mingw-w64-x86-64-posix, wine64, lld.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(SKQL_MINGW_TRIPLE x86_64-w64-mingw32)

set(CMAKE_C_COMPILER ${SKQL_MINGW_TRIPLE}-gcc-posix)
set(CMAKE_CXX_COMPILER ${SKQL_MINGW_TRIPLE}-g++-posix)
set(CMAKE_RC_COMPILER ${SKQL_MINGW_TRIPLE}-windres)

set(CMAKE_FIND_ROOT_PATH /usr/${SKQL_MINGW_TRIPLE})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

set(CMAKE_EXE_LINKER_FLAGS_INIT "-static")
# The C library's printf of mingw-w64 (C99 formats: %zu, %lld) in place of msvcrt's, and the
# <cmath> constants (M_PI) that glibc defines by default.
set(CMAKE_C_FLAGS_INIT "-D__USE_MINGW_ANSI_STDIO=1 -D_USE_MATH_DEFINES")
set(CMAKE_CXX_FLAGS_INIT "-D__USE_MINGW_ANSI_STDIO=1 -D_USE_MATH_DEFINES")
# Links run through ld.lld (see mingw_lld_link.py: GNU ld leaves the kit's weak bodies unresolved).
find_program(SKQL_PYTHON3 python3 NO_CMAKE_FIND_ROOT_PATH)
set(CMAKE_CXX_LINKER_LAUNCHER ${SKQL_PYTHON3} ${CMAKE_CURRENT_LIST_DIR}/mingw_lld_link.py)

# wine64 is not on PATH in Debian's package.
find_program(SKQL_WINE64 NAMES wine64 PATHS /usr/lib/wine NO_CMAKE_FIND_ROOT_PATH)
if(SKQL_WINE64)
  # Through wine_run.sh, so that the wine session's own processes never hold a test's output.
  set(CMAKE_CROSSCOMPILING_EMULATOR bash ${CMAKE_CURRENT_LIST_DIR}/wine_run.sh ${SKQL_WINE64} ${CMAKE_BINARY_DIR}/wine)
endif()
