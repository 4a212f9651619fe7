# Static libraries built from Debian's source packages (cmake/debian_source.cmake fetches them):
#   skql_rcheevos  rcheevos 11.6 (rc_client, the runtime, the disc hashing), every preset.
#   skql_imgui     Dear ImGui 1.86 with its Win32 and OpenGL 3 backends and misc/cpp, the Windows
#                  build only (Linux links Debian's own libimgui-dev of the same version).
# Their code is not ours: it builds with the compiler's default warnings, never as errors, and
# their headers are SYSTEM includes so that our -Werror never sees them.
include(debian_source)

set(SKQL_RCHEEVOS_VERSION "11.6.0-1" CACHE STRING "The rcheevos source package built into the host")
skql_debian_source(rcheevos ${SKQL_RCHEEVOS_VERSION} SKQL_RCHEEVOS_SOURCE_DIR)
# The sources of Debian's own build of the library, less rc_libretro.c (the libretro cores' memory
# maps, which need libretro-common's headers and which the host has no use for).
set(rcheevos_sources
  rc_client.c rc_client_raintegration.c rc_compat.c rc_util.c rc_version.c
  rapi/rc_api_common.c rapi/rc_api_editor.c rapi/rc_api_info.c rapi/rc_api_runtime.c rapi/rc_api_user.c
  rcheevos/alloc.c rcheevos/condition.c rcheevos/condset.c rcheevos/consoleinfo.c rcheevos/format.c
  rcheevos/lboard.c rcheevos/memref.c rcheevos/operand.c rcheevos/rc_validate.c rcheevos/richpresence.c
  rcheevos/runtime.c rcheevos/runtime_progress.c rcheevos/trigger.c rcheevos/value.c
  rhash/aes.c rhash/cdreader.c rhash/hash.c rhash/md5.c
  rurl/url.c)
list(TRANSFORM rcheevos_sources PREPEND ${SKQL_RCHEEVOS_SOURCE_DIR}/src/)
add_library(skql_rcheevos STATIC ${rcheevos_sources})
set_target_properties(skql_rcheevos PROPERTIES C_STANDARD 99 POSITION_INDEPENDENT_CODE ON)
target_include_directories(skql_rcheevos SYSTEM PUBLIC ${SKQL_RCHEEVOS_SOURCE_DIR}/include)
# The client's game identification hashes the disc image itself (rc_hash), which its header
# declares only with this defined.
target_compile_definitions(skql_rcheevos PUBLIC RC_DISABLE_LUA RC_CLIENT_SUPPORTS_HASH)

if(WIN32)
  set(SKQL_IMGUI_VERSION "1.86+ds-1" CACHE STRING "The Dear ImGui source package of the Windows build")
  skql_debian_source(imgui ${SKQL_IMGUI_VERSION} SKQL_IMGUI_SOURCE_DIR)
  set(imgui_sources
    imgui.cpp imgui_demo.cpp imgui_draw.cpp imgui_tables.cpp imgui_widgets.cpp
    misc/cpp/imgui_stdlib.cpp
    backends/imgui_impl_win32.cpp backends/imgui_impl_opengl3.cpp)
  list(TRANSFORM imgui_sources PREPEND ${SKQL_IMGUI_SOURCE_DIR}/)
  add_library(skql_imgui STATIC ${imgui_sources})
  # The same include roots as Debian's package: <imgui.h>, <imgui_stdlib.h>, <backends/...>.
  target_include_directories(skql_imgui SYSTEM PUBLIC ${SKQL_IMGUI_SOURCE_DIR} ${SKQL_IMGUI_SOURCE_DIR}/misc/cpp)
  # The Win32 backend's IME, DPI and compositing calls, and OpenGL for the other backend.
  target_link_libraries(skql_imgui PUBLIC imm32 dwmapi gdi32 opengl32)
endif()
