# The launcher window on Windows: the same pages and shell on Dear ImGui built from Debian's
# source package, with its Win32 and OpenGL3 backends over the platform's Win32 + WGL window.
if(NOT TARGET skql_imgui)
  message(STATUS "launcher: no Dear ImGui source yet, the Windows launcher is not built")
  return()
endif()
