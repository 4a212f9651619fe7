#include "launcher/ui/backend.h"

#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>

#include <imgui.h>
#include <backends/imgui_impl_opengl3.h>
#include <backends/imgui_impl_win32.h>

// Declared by the backend's header only for programs that include <windows.h> before it.
IMGUI_IMPL_API LRESULT ImGui_ImplWin32_WndProcHandler(HWND hWnd, UINT msg, WPARAM wParam, LPARAM lParam);

namespace launcher {

bool backend_init() {
  if (!ImGui_ImplWin32_Init(platform::app_window_native())) return false;
  if (ImGui_ImplOpenGL3_Init("#version 130")) return true;
  ImGui_ImplWin32_Shutdown();
  return false;
}

// The window procedure queued the message; the backend sees it here, on the interface thread,
// after the window has had its default handling.
void backend_event(const platform::app_event& event) {
  if (!event.native) return;
  const auto* m = static_cast<const platform::app_win32_message*>(event.native);
  ImGui_ImplWin32_WndProcHandler(static_cast<HWND>(m->window), m->message, static_cast<WPARAM>(m->wparam),
                                 static_cast<LPARAM>(m->lparam));
}

void backend_new_frame() {
  ImGui_ImplOpenGL3_NewFrame();
  ImGui_ImplWin32_NewFrame();
}

void backend_render() { ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData()); }

void backend_shutdown() {
  ImGui_ImplOpenGL3_Shutdown();
  ImGui_ImplWin32_Shutdown();
}

}  // namespace launcher
