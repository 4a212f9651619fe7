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
