# The launcher window on Windows: the same shell and pages on Dear ImGui built from Debian's
# source package (skql_imgui), with its Win32 and OpenGL3 backends over the platform's Win32 +
# WGL window. launcher.exe is a GUI program, made beside skql_host.exe.
skql_runtime_library(launcher_ui
  SOURCES
    about_page.cpp
    achievements_page.cpp
    advanced_page.cpp
    backend_win32.cpp
    controller_page.cpp
    images.cpp
    keyboard_page.cpp
    log_page.cpp
    mods_page.cpp
    pages.cpp
    play_page.cpp
    profile_selector.cpp
    shell.cpp
    stb_image_impl.cpp
    widgets.cpp
  DEPS launcher_core skql_platform_window skql_imgui
  PRIVATE_DEPS opengl32)
target_include_directories(launcher_ui SYSTEM PUBLIC ${CMAKE_BINARY_DIR}/linux_headers/stb)
target_compile_definitions(launcher_ui PRIVATE _WIN32_WINNT=0x0A00 WINVER=0x0A00)

add_executable(launcher WIN32 main.cpp)
target_compile_options(launcher PRIVATE ${SKQL_WARN_FLAGS})
target_link_libraries(launcher PRIVATE launcher_ui skql_icon)
set_target_properties(launcher PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR})
skql_include_scope(launcher)

# launcher.exe under wine on an X server of its own: its pages against the pictures in
# testdata/golden_windows, its start of the host on the fixture host, its sealed secrets. Paths
# are given on wine's drive Z: (the Unix root), which the launcher's children (started in the
# application folder, on another drive) see as well.
# The fixture host needs Debian's MIPS cross compiler for its guest program (app/fixture).
find_program(SKQL_MIPSEL_GCC mipsel-linux-gnu-gcc)
if(SKQL_MIPSEL_GCC)
  skql_test(launcher_windows_test SERIAL X_DISPLAY
    SOURCES windows_launcher_test.cpp golden_test_support.cpp
    DEPS launcher_ui skql_shell)
endif()
if(TARGET launcher_windows_test)
  target_compile_definitions(launcher_windows_test PRIVATE
    SKQL_LAUNCHER_PROGRAM="Z:$<TARGET_FILE:launcher>"
    SKQL_FIXTURE_HOST="Z:$<TARGET_FILE:skql_host_fixture>"
    SKQL_FIXTURE_ELF="Z:${CMAKE_BINARY_DIR}/app/fixture/fixture.elf"
    SKQL_GOLDEN_DIR="Z:${CMAKE_CURRENT_SOURCE_DIR}/testdata/golden_windows"
    SKQL_TEST_FONT="Z:${CMAKE_SOURCE_DIR}/launcher/testdata/three_glyphs.pgf"
    SKQL_SHOT_DIR="Z:${CMAKE_CURRENT_BINARY_DIR}/screenshots")
  add_dependencies(launcher_windows_test launcher skql_host_fixture fixture_elf)
endif()
