# Shared flags and helpers for the project's targets.
#
# Runtime code: warnings as errors. Game code: the translation's own flags. Both keep IEEE
# semantics exactly (no contraction into fused multiply-add, no fast-math), because translated
# floating point must round as the guest's did.

set(SKQL_FP_FLAGS -ffp-contract=off -fno-fast-math)
set(SKQL_WARN_FLAGS -Wall -Wextra)
# GCC 12 at -O3 reports overlaps inside std::string's own copies that cannot happen (-Wrestrict
# on concatenations with short literals, GCC bug 105329, fixed in 13): off for that compiler
# alone, everywhere, so that the tree builds warning-free at -O3. Real overlapping copies are
# still caught by the asan preset.
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
  add_compile_options($<$<COMPILE_LANGUAGE:CXX>:-Wno-restrict>)
endif()
if(SKQL_WERROR)
  list(APPEND SKQL_WARN_FLAGS -Werror)
endif()
# Tests build std::string and std::vector values inline by the hundred, and GCC 12 at -O3 sees
# paths through libstdc++'s inlined growth code that cannot run (-Wstringop-overflow with a
# bound above PTRDIFF_MAX, -Warray-bounds one past a vector's end after a push_back,
# -Wfree-nonheap-object on a short string's own buffer: false positives of the same family as
# the -Wrestrict one above). Off in test targets for that compiler alone: the runtime and the
# game keep the full set, and the asan preset still runs every test.
set(SKQL_TEST_WARN_FLAGS -Wall -Wextra)
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
  list(APPEND SKQL_TEST_WARN_FLAGS -Wno-stringop-overflow -Wno-stringop-overread -Wno-array-bounds
       -Wno-free-nonheap-object)
endif()
# Debug information in RelWithDebInfo stays beside each object (-gsplit-dwarf: a .dwo file next
# to the .o) and an executable carries only a small skeleton per object, which the debugger,
# addr2line and perf follow back to the .dwo. So the runtime's debug information exists once in
# the build tree, not once more in every test executable that links it (at the whole game's
# size, a hundred and fifty game tests each linking the core), and links copy far less.
add_compile_options($<$<CONFIG:RelWithDebInfo>:-gsplit-dwarf>)
# Debug information names the sources relative to the checkout's top, so that two checkouts (git
# worktrees) compile to the same objects and the compiler cache serves both.
add_compile_options(-fdebug-prefix-map=${CMAKE_SOURCE_DIR}=.)
# Debug information of game code and its tests: line tables and function names only (-g1), so
# backtraces and profiles still name the guest function and line, while objects and links stay
# small at tens of thousands of functions (full -g is most of their size). The runtime keeps
# full -g; a Debug build keeps it everywhere.
set(SKQL_GAME_DEBUG_FLAGS $<$<CONFIG:RelWithDebInfo>:-g1>)
# Game tests are the largest part of a cold build (a test source costs more than the code it
# tests) and run for well under a second each: at -O1 they compile about a quarter faster than
# at -O2 and still run quickly. The code under test keeps its own -O2. A Debug build is left as
# it is.
set(SKQL_GAME_TEST_OPT_FLAGS $<$<NOT:$<CONFIG:Debug>>:-O1>)
# The game's parts again, built with the undefined-behaviour sanitizer for a second run of their
# tests (SKQL_GAME_UBSAN): a shift by an unmasked guest value, a host array indexed out of its
# bounds, an s32 overflow or a bad bool or enum load stops the test with the source line. Only
# the parts are built twice: both runs link the same test objects, so the cost is the game code's
# compile (a fraction of its tests') and a second link. The shipped program never links them.
set(SKQL_GAME_UBSAN_FLAGS -fsanitize=undefined -fno-sanitize-recover=undefined)

# The linker of the game's executables (the whole-game link check and the game tests, which pull
# in thousands of objects): lld where it is installed, else gold, else the compiler's default.
include(CheckLinkerFlag)
set(SKQL_GAME_LINK_FLAGS "")
check_linker_flag(CXX -fuse-ld=lld SKQL_HAVE_LLD)
if(SKQL_HAVE_LLD)
  set(SKQL_GAME_LINK_FLAGS -fuse-ld=lld)
else()
  check_linker_flag(CXX -fuse-ld=gold SKQL_HAVE_GOLD)
  if(SKQL_HAVE_GOLD)
    set(SKQL_GAME_LINK_FLAGS -fuse-ld=gold)
  endif()
endif()

# A build tree holds some three thousand test executables at the whole game's size, each with
# the runtime's debug skeletons and line tables: written compressed (zlib), which the debugger,
# addr2line and the sanitizers' symbolizer read as they are, they take about half the disk (a
# game test of 4.6 MB links to 2.5 MB) for a fifth of a second more of link time each.
if(NOT WIN32)
  check_linker_flag(CXX -Wl,--compress-debug-sections=zlib SKQL_HAVE_COMPRESSED_DEBUG)
  if(SKQL_HAVE_COMPRESSED_DEBUG)
    add_link_options($<$<CONFIG:RelWithDebInfo>:-Wl,--compress-debug-sections=zlib>)
  endif()
endif()
# Game tests link as position-dependent executables: a position-independent one carries a
# dynamic relocation for every pointer in its data, and the UBSan copies' type descriptors make
# that 2 MB of each 10 MB test. Not under a sanitizer preset (the thread sanitizer wants PIE).
set(SKQL_GAME_TEST_LINK_FLAGS "")
if(NOT WIN32 AND NOT CMAKE_CXX_FLAGS MATCHES "-fsanitize")
  set(SKQL_GAME_TEST_LINK_FLAGS -no-pie)
endif()

# The include root a runtime library gives its users: its own folder alone, seen through a link
# in the build tree (<build>/include_scopes/host_kernel/host/kernel -> host/kernel), so that
# "host/kernel/threads.h" resolves for whoever links skql_kernel and for nobody else. A target
# sees the headers of what it links (PUBLIC deps pass theirs on, PRIVATE ones do not) and an
# include across an edge CMake does not link fails to compile. The app (app/: start-up, the
# programs) sits above every layer and the game and keeps the repository top.
function(skql_include_scope name)
  file(RELATIVE_PATH folder ${CMAKE_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR})
  if(folder STREQUAL "app")
    target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR})
    return()
  endif()
  string(REPLACE "/" "_" scope_name ${folder})
  set(scope ${CMAKE_BINARY_DIR}/include_scopes/${scope_name})
  get_filename_component(parent ${scope}/${folder} DIRECTORY)
  file(MAKE_DIRECTORY ${parent})
  file(CREATE_LINK ${CMAKE_CURRENT_SOURCE_DIR} ${scope}/${folder} SYMBOLIC)
  target_include_directories(${name} PUBLIC ${scope})
endfunction()

# skql_runtime_library(name SOURCES ... DEPS ... [PRIVATE_DEPS ...])
function(skql_runtime_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS;PRIVATE_DEPS" ${ARGN})
  add_library(${name} STATIC ${ARG_SOURCES})
  skql_include_scope(${name})
  target_compile_options(${name} PRIVATE ${SKQL_WARN_FLAGS} ${SKQL_FP_FLAGS})
  target_link_libraries(${name} PUBLIC ${ARG_DEPS} PRIVATE ${ARG_PRIVATE_DEPS})
endfunction()

# Translated code is built at -O2 in every configuration (a Debug build's guest code would be too
# slow to play), except under a sanitizer preset: an instrumented -O2 compile of the larger
# translated functions costs five to six times an unoptimised one, and their tests run in
# seconds either way.
if(CMAKE_CXX_FLAGS MATCHES "-fsanitize")
  set(SKQL_GAME_OPT_FLAGS -O0)
else()
  set(SKQL_GAME_OPT_FLAGS -O2)
endif()

# skql_game_library(name SOURCES ...): translated code, OBJECT library on the kit only.
function(skql_game_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_library(${name} OBJECT ${ARG_SOURCES})
  target_compile_options(${name} PRIVATE ${SKQL_GAME_OPT_FLAGS} -fno-strict-aliasing ${SKQL_FP_FLAGS} ${SKQL_GAME_DEBUG_FLAGS}
                         -Wall -Wextra -Wno-unused-label -Wno-unused-variable -Wno-unused-but-set-variable)
  target_link_libraries(${name} PUBLIC skql_kit ${ARG_DEPS})
endfunction()

# Whether the game's parts have their sanitized copies (<part>_ubsan) for a second test run.
function(skql_game_ubsan_enabled out)
  set(on FALSE)
  # mingw-w64 has no sanitizer runtime.
  if(SKQL_BUILD_TESTS AND SKQL_GAME_UBSAN AND NOT CMAKE_CXX_FLAGS MATCHES "-fsanitize" AND NOT WIN32)
    set(on TRUE)
  endif()
  set(${out} ${on} PARENT_SCOPE)
endfunction()

# skql_test(name [SERIAL] [X_DISPLAY] SOURCES ... DEPS ...): one GoogleTest executable registered
# with CTest. SERIAL: its cases run alone (timing-sensitive tests that drive a real X server, say).
# X_DISPLAY: a Windows program that needs a display; under wine it runs on an Xvfb server of its
# own (host/platform/testdata/wine_xvfb_run.sh).
function(skql_test name)
  if(NOT SKQL_BUILD_TESTS)
    return()
  endif()
  cmake_parse_arguments(ARG "SERIAL;X_DISPLAY" "" "SOURCES;DEPS;LABELS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_compile_options(${name} PRIVATE ${SKQL_TEST_WARN_FLAGS} ${SKQL_FP_FLAGS})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} GTest::gtest GTest::gtest_main Threads::Threads)
  if(WIN32)
    target_compile_options(${name} PRIVATE -include ${CMAKE_SOURCE_DIR}/host/platform/windows_test_shims.h)
  endif()
  set(serial FALSE)
  if(ARG_SERIAL)
    set(serial TRUE)
  endif()
  if(CMAKE_CROSSCOMPILING)
    # Under the emulator (wine) each test program runs whole, as one test: one wine process per
    # case would cost more than the cases, and cases of one program that share a port (LAN
    # discovery) would meet across processes.
    if(ARG_X_DISPLAY AND SKQL_WINE64)
      add_test(NAME ${name} COMMAND bash ${CMAKE_SOURCE_DIR}/host/platform/testdata/wine_xvfb_run.sh
               ${SKQL_WINE64} ${CMAKE_BINARY_DIR}/wine $<TARGET_FILE:${name}>)
    else()
      add_test(NAME ${name} COMMAND ${name})
    endif()
    set_tests_properties(${name} PROPERTIES TIMEOUT 600 RUN_SERIAL ${serial} LABELS "${ARG_LABELS}")
  else()
    gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES TIMEOUT 300 RUN_SERIAL ${serial} LABELS "${ARG_LABELS}")
  endif()
endfunction()

# skql_bench(name SOURCES ... DEPS ...): a Google Benchmark executable, outside the test run.
function(skql_bench name)
  if(NOT SKQL_BUILD_BENCH)
    return()
  endif()
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_compile_options(${name} PRIVATE -Wall -Wextra ${SKQL_FP_FLAGS})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} benchmark::benchmark Threads::Threads)
endfunction()

# skql_fuzz_target(name SOURCES ... DEPS ... CORPUS folder): a fuzz target over one parser, its
# LLVMFuzzerTestOneInput in SOURCES and its seed inputs in CORPUS (a folder beside its sources).
# With SKQL_FUZZ it is a libFuzzer binary whose test (label "fuzz") runs it for
# SKQL_FUZZ_SECONDS, keeping what it finds in the build folder, never in the tree; otherwise it
# links the replay driver and its test replays the corpus and SKQL_FUZZ_REPLAY_RUNS mutations.
function(skql_fuzz_target name)
  if(NOT SKQL_BUILD_TESTS AND NOT SKQL_FUZZ)
    return()
  endif()
  cmake_parse_arguments(ARG "" "CORPUS" "SOURCES;DEPS" ${ARGN})
  set(corpus ${CMAKE_CURRENT_SOURCE_DIR}/${ARG_CORPUS})
  if(NOT IS_DIRECTORY ${corpus})
    message(FATAL_ERROR "fuzz target ${name}: no corpus folder ${corpus}")
  endif()
  add_executable(${name} ${ARG_SOURCES})
  target_compile_options(${name} PRIVATE ${SKQL_WARN_FLAGS} ${SKQL_FP_FLAGS})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS})
  if(SKQL_FUZZ)
    target_compile_options(${name} PRIVATE -fsanitize=fuzzer)
    target_link_options(${name} PRIVATE -fsanitize=fuzzer)
    add_dependencies(skql_fuzz_targets ${name})
    set(found ${CMAKE_CURRENT_BINARY_DIR}/${name}_corpus)
    file(MAKE_DIRECTORY ${found})
    add_test(NAME Fuzz.${name}
             COMMAND ${name} -max_total_time=${SKQL_FUZZ_SECONDS} -timeout=10 -rss_limit_mb=2560
                     -print_final_stats=1 -artifact_prefix=${CMAKE_CURRENT_BINARY_DIR}/${name}- ${found} ${corpus})
    math(EXPR limit "${SKQL_FUZZ_SECONDS} + 120")
    set_tests_properties(Fuzz.${name} PROPERTIES TIMEOUT ${limit} LABELS fuzz)
  else()
    target_link_libraries(${name} PRIVATE skql_fuzz_replay)
    add_test(NAME FuzzReplay.${name} COMMAND ${name} --runs ${SKQL_FUZZ_REPLAY_RUNS} --seconds 120 ${corpus})
    # Among the longest tests (under wine up to its 120 s), so CTest starts it first: a clean tree
    # has no measured times, and one started last holds the whole test run open alone.
    set_tests_properties(FuzzReplay.${name} PROPERTIES TIMEOUT 300 COST 60)
  endif()
endfunction()
