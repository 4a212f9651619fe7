#include "launcher/ui/headless_ui_test_support.h"

#include <imgui_internal.h>

#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <set>
#include <string>

#include "launcher/ui/shell.h"

namespace launcher_test {

namespace {

// Finer than the smallest clickable item of the pages (a 25 px checkbox, a 21 px list row).
constexpr float GRID_X = 16;
constexpr float GRID_Y = 10;

struct StackSizes {
  int windows, ids, colours, style_vars, fonts, groups, popups;
  bool operator==(const StackSizes&) const = default;
};

StackSizes stack_sizes() {
  const ImGuiContext& g = *ImGui::GetCurrentContext();
  return {g.CurrentWindowStack.Size, g.CurrentWindow->IDStack.Size, g.ColorStack.Size, g.StyleVarStack.Size,
          g.FontStack.Size,          g.GroupStack.Size,             g.BeginPopupStack.Size};
}

void log_recovery(void*, const char* format, ...) {
  va_list args;
  va_start(args, format);
  char text[256];
  std::vsnprintf(text, sizeof text, format, args);
  va_end(args);
  ADD_FAILURE() << text;
}

ImGuiID id_in(ImGuiID window, std::initializer_list<int> scope, const char* label) {
  ImGuiID seed = window;
  for (const int n : scope) seed = ImHashData(&n, sizeof n, seed);
  return ImHashStr(label, 0, seed);
}

}  // namespace

void HeadlessUi::SetUp() {
  ImGui::CreateContext();
  ImGuiIO& io = ImGui::GetIO();
  io.IniFilename = nullptr;
  io.DisplaySize = ImVec2(UI_WIDTH, UI_HEIGHT);
  io.DeltaTime = 1.0f / 60;
  launcher::apply_launcher_style();
  ImFont* font = io.Fonts->AddFontDefault();
  unsigned char* texels = nullptr;
  int w = 0, h = 0;
  io.Fonts->GetTexDataAsRGBA32(&texels, &w, &h);
  ImFont** fonts[5] = {&launcher::font_body, &launcher::font_small, &launcher::font_caption, &launcher::font_title,
                       &launcher::font_display};
  for (int i = 0; i < 5; ++i) {
    saved_fonts_[i] = *fonts[i];
    *fonts[i] = font;
  }
}

void HeadlessUi::TearDown() {
  ImFont** fonts[5] = {&launcher::font_body, &launcher::font_small, &launcher::font_caption, &launcher::font_title,
                       &launcher::font_display};
  for (int i = 0; i < 5; ++i) *fonts[i] = saved_fonts_[i];
  ImGui::DestroyContext();
}

void HeadlessUi::frame(const std::function<void()>& draw, ImVec2 mouse, bool down) {
  ImGuiIO& io = ImGui::GetIO();
  io.MousePos = mouse;
  io.MouseDown[0] = down;
  ImGui::NewFrame();
  ImGui::SetNextWindowPos(ImVec2(0, 0));
  ImGui::SetNextWindowSize(ImVec2(UI_WIDTH, UI_HEIGHT));
  ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, ImVec2(0, 0));
  ImGui::Begin("launcher", nullptr,
               ImGuiWindowFlags_NoTitleBar | ImGuiWindowFlags_NoResize | ImGuiWindowFlags_NoMove |
                   ImGuiWindowFlags_NoScrollbar | ImGuiWindowFlags_NoSavedSettings);
  ImGui::PopStyleVar();
  ImGui::PushFont(launcher::font_body);
  ImGui::SetCursorPos(ImVec2(launcher::SIDEBAR_WIDTH, 0));
  ImGui::BeginChild("content", ImVec2(UI_WIDTH - launcher::SIDEBAR_WIDTH, UI_HEIGHT), false, ImGuiWindowFlags_NoScrollbar);
  ImGuiWindow* content = ImGui::GetCurrentWindow();
  const StackSizes before = stack_sizes();
  draw();
  if (ImGui::GetCurrentWindow() == content && stack_sizes() == before) {
    ImGui::EndChild();
    ImGui::PopFont();
    ImGui::End();
  } else {
    ADD_FAILURE() << "the drawing left the interface's stacks unbalanced";
    ImGuiContext& g = *ImGui::GetCurrentContext();
    while (g.FontStack.Size > 0) ImGui::PopFont();
    ImGui::ErrorCheckEndFrameRecover(log_recovery, nullptr);
  }
  ImGui::Render();
}

std::optional<ImVec2> HeadlessUi::find(const std::function<void()>& draw, const char* label,
                                       std::initializer_list<int> scope) {
  hovered_at_.clear();
  window_of_.clear();
  const ImGuiContext& g = *ImGui::GetCurrentContext();
  std::set<ImGuiID> windows;
  for (float y = GRID_Y / 2; y < UI_HEIGHT; y += GRID_Y) {
    for (float x = launcher::SIDEBAR_WIDTH - GRID_X / 2; x < UI_WIDTH; x += GRID_X) {
      frame(draw, ImVec2(x, y), false);
      // A disabled item (or one behind a modal dialog) still takes the hover, but not clicks.
      if (g.HoveredId == 0 || !g.HoveredWindow || g.HoveredIdDisabled) continue;
      windows.insert(g.HoveredWindow->ID);
      if (hovered_at_.emplace(g.HoveredId, ImVec2(x, y)).second) window_of_[g.HoveredId] = g.HoveredWindow->ID;
    }
  }
  frame(draw);
  for (const ImGuiID window : windows) {
    const auto it = hovered_at_.find(id_in(window, scope, label));
    if (it != hovered_at_.end() && window_of_[it->first] == window) return it->second;
  }
  return std::nullopt;
}

bool HeadlessUi::click(const std::function<void()>& draw, const char* label, std::initializer_list<int> scope) {
  const std::optional<ImVec2> at = find(draw, label, scope);
  if (!at) return false;
  frame(draw, *at, false);
  frame(draw, *at, true);
  frame(draw, *at, false);
  // One more frame, as the window's next: what the click opened or closed is drawn or gone.
  frame(draw, *at, false);
  return true;
}

bool HeadlessUi::window_drawn(const char* prefix) {
  const ImGuiContext& g = *ImGui::GetCurrentContext();
  for (const ImGuiWindow* window : g.Windows) {
    if (window->Active && std::strncmp(window->Name, prefix, std::strlen(prefix)) == 0) return true;
  }
  return false;
}

}  // namespace launcher_test
