/*
 * Forwards the shell's backend calls to ImGui's SDL2 and OpenGL 3 backends, which must both be
 * bound by backend_init before frames are drawn.
 */
#include "launcher/ui/backend.h"

#include <imgui.h>
#include <backends/imgui_impl_opengl3.h>
#include <backends/imgui_impl_sdl.h>

namespace launcher {

bool backend_init() {
  if (!ImGui_ImplSDL2_InitForOpenGL(static_cast<SDL_Window*>(platform::app_window_native()),
                                    platform::app_window_gl_context())) {
    return false;
  }
  if (ImGui_ImplOpenGL3_Init("#version 130")) return true;
  // SDL2 is already bound here; releasing it keeps the promise that failure leaves neither bound.
  ImGui_ImplSDL2_Shutdown();
  return false;
}

void backend_event(const platform::app_event& event) {
  // Events without a native SDL event are skipped.
  if (event.native) ImGui_ImplSDL2_ProcessEvent(static_cast<const SDL_Event*>(event.native));
}

void backend_new_frame() {
  ImGui_ImplOpenGL3_NewFrame();
  ImGui_ImplSDL2_NewFrame();
}

void backend_render() { ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData()); }

void backend_shutdown() {
  ImGui_ImplOpenGL3_Shutdown();
  ImGui_ImplSDL2_Shutdown();
}

}  // namespace launcher
