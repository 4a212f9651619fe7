/*
 * Runs the launcher's drawing code under ImGui without a real window and reads the results from
 * ImGui's own state. Each frame calls the given drawing function inside a child window to the
 * right of the sidebar, checks that it leaves ImGui's stacks as it found them, and renders to draw
 * lists in memory. Items are found by hovering a grid of points and matching ID hashes, and a
 * click replays hover, press and release at the point found. The colour and glyph queries read the
 * triangles of the last rendered frame, so a frame has to come first.
 */
#include "launcher/ui/headless_ui_test_support.h"

#include <imgui_internal.h>

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <map>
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

// Needs a window begun, since the ID stack belongs to the current window; two results compare
// meaningfully only when taken in the same window.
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

// Repeats ImGui's own hashing: the window's ID seeds the first scope number, as PushID(int) would,
// and each result seeds the next. Scope {2, 5} hashes 2, then 5, then the label.
ImGuiID id_in(ImGuiID window, std::initializer_list<int> scope, const char* label) {
  ImGuiID seed = window;
  for (const int n : scope) seed = ImHashData(&n, sizeof n, seed);
  return ImHashStr(label, 0, seed);
}

}  // namespace

void HeadlessUi::SetUp() {
  ImGui::CreateContext();
  ImGuiIO& io = ImGui::GetIO();
  // No settings file is read or written, so window state can't pass from one test to another.
  io.IniFilename = nullptr;
  io.DisplaySize = ImVec2(UI_WIDTH, UI_HEIGHT);
  io.DeltaTime = 1.0f / 60;
  launcher::apply_launcher_style();
  ImFont* font = io.Fonts->AddFontDefault();
  unsigned char* texels = nullptr;
  int w = 0, h = 0;
  // Asking for the texels builds the atlas, which NewFrame needs; the pixels themselves go unused.
  io.Fonts->GetTexDataAsRGBA32(&texels, &w, &h);
  ImFont** fonts[5] = {&launcher::font_body, &launcher::font_small, &launcher::font_caption, &launcher::font_title,
                       &launcher::font_display};
  // The launcher's font globals all point at the one default font during a test. The context's
  // atlas owns it, so TearDown puts the old pointers back before destroying the context.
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
  // The mouse is set before NewFrame, which derives hover and click state from it.
  io.MousePos = mouse;
  io.MouseDown[0] = down;
  ImGui::NewFrame();
  ImGui::SetNextWindowPos(ImVec2(0, 0));
  ImGui::SetNextWindowSize(ImVec2(UI_WIDTH, UI_HEIGHT));
  ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, ImVec2(0, 0));
  ImGui::Begin("launcher", nullptr,
               ImGuiWindowFlags_NoTitleBar | ImGuiWindowFlags_NoResize | ImGuiWindowFlags_NoMove |
                   ImGuiWindowFlags_NoScrollbar | ImGuiWindowFlags_NoSavedSettings);
  // Begin has taken the zero padding by now; popping it here lets the drawing see the launcher's
  // usual style.
  ImGui::PopStyleVar();
  ImGui::PushFont(launcher::font_body);
  ImGui::SetCursorPos(ImVec2(launcher::SIDEBAR_WIDTH, 0));
  ImGui::BeginChild("content", ImVec2(UI_WIDTH - launcher::SIDEBAR_WIDTH, UI_HEIGHT), false, ImGuiWindowFlags_NoScrollbar);
  ImGuiWindow* content = ImGui::GetCurrentWindow();
  const StackSizes before = stack_sizes();
  draw();
  // The window is compared first because the ID stack's size means nothing if another window is
  // current.
  if (ImGui::GetCurrentWindow() == content && stack_sizes() == before) {
    ImGui::EndChild();
    ImGui::PopFont();
    ImGui::End();
  } else {
    ADD_FAILURE() << "the drawing left the interface's stacks unbalanced";
    // The fonts are popped by hand, the body font pushed above included. Recovery then ends the
    // windows still open, so its reports can also name this frame's own two, whose End calls are
    // skipped on this path.
    ImGuiContext& g = *ImGui::GetCurrentContext();
    while (g.FontStack.Size > 0) ImGui::PopFont();
    ImGui::ErrorCheckEndFrameRecover(log_recovery, nullptr);
  }
  ImGui::Render();
}

// Calls the drawing once per grid point, so it must bear many repeats. Points sit at half steps: y
// runs 5, 15, 25 and so on.
std::optional<ImVec2> HeadlessUi::find(const std::function<void()>& draw, const char* label,
                                       std::initializer_list<int> scope) {
  // Every item the grid hovers, with the first point over it and the window it lies in.
  struct Hit {
    ImVec2 at;
    ImGuiID window;
  };
  std::map<ImGuiID, Hit> hits;
  std::set<ImGuiID> windows;
  const ImGuiContext& g = *ImGui::GetCurrentContext();
  for (float y = GRID_Y / 2; y < UI_HEIGHT; y += GRID_Y) {
    for (float x = launcher::SIDEBAR_WIDTH - GRID_X / 2; x < UI_WIDTH; x += GRID_X) {
      frame(draw, ImVec2(x, y), false);
      // A disabled item (or one behind a modal dialog) still takes the hover, but not clicks.
      if (g.HoveredId == 0 || !g.HoveredWindow || g.HoveredIdDisabled) continue;
      windows.insert(g.HoveredWindow->ID);
      // emplace keeps the first point that hit an item, scanning rows from the top.
      hits.emplace(g.HoveredId, Hit{ImVec2(x, y), g.HoveredWindow->ID});
    }
  }
  frame(draw);
  for (const ImGuiID window : windows) {
    // An item's ID depends on its window, so the label is hashed against each window that was
    // hovered.
    const auto it = hits.find(id_in(window, scope, label));
    if (it != hits.end() && it->second.window == window) return it->second.at;
  }
  return std::nullopt;
}

bool HeadlessUi::click(const std::function<void()>& draw, const char* label, std::initializer_list<int> scope) {
  const std::optional<ImVec2> at = find(draw, label, scope);
  if (!at) return false;
  // Hover, press and release take a frame each, because a button normally acts on release over the
  // item that was pressed.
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
    // ImGui keeps windows from earlier frames in this list; Active picks those still being drawn.
    if (window->Active && std::strncmp(window->Name, prefix, std::strlen(prefix)) == 0) return true;
  }
  return false;
}

std::string HeadlessUi::text_of(const std::function<void()>& draw, ImVec2 mouse) {
  std::string text;
  frame(
      [&] {
        ImGui::LogToBuffer();
        draw();
        // Copied before LogFinish, which clears the buffer.
        text = ImGui::GetCurrentContext()->LogBuffer.c_str();
        ImGui::LogFinish();
      },
      mouse, false);
  return text;
}

namespace {

// Calls `each` with the three vertices of every triangle the last frame drew, in drawing
// order, with its clip rectangle.
template <typename Each>
void each_triangle(Each each) {
  const ImDrawData* data = ImGui::GetDrawData();
  if (!data) return;
  for (int n = 0; n < data->CmdListsCount; ++n) {
    const ImDrawList* list = data->CmdLists[n];
    for (const ImDrawCmd& cmd : list->CmdBuffer) {
      if (cmd.UserCallback) continue;
      for (unsigned i = 0; i + 2 < cmd.ElemCount; i += 3) {
        const ImDrawVert* v[3];
        // An index counts from the command's VtxOffset, and its place in the index buffer from
        // IdxOffset: with IdxOffset 6, i 3 and k 1, entry 10 is read.
        for (unsigned k = 0; k < 3; ++k) v[k] = &list->VtxBuffer[list->IdxBuffer[cmd.IdxOffset + i + k] + cmd.VtxOffset];
        each(v, cmd.ClipRect);
      }
    }
  }
}

// Solid shapes take the atlas's white pixel at all three corners, while glyphs take their own
// texels; the exact comparison tells them apart.
bool white(const ImDrawVert* const v[3]) {
  const ImVec2 uv = ImGui::GetIO().Fonts->TexUvWhitePixel;
  for (int k = 0; k < 3; ++k) {
    if (v[k]->uv.x != uv.x || v[k]->uv.y != uv.y) return false;
  }
  return true;
}

}  // namespace

// Later triangles overwrite earlier ones, so the topmost solid shape wins, without blending with
// what lies beneath. Returns 0 where none covers the point.
ImU32 HeadlessUi::colour_at(ImVec2 p) {
  ImU32 found = 0;
  each_triangle([&](const ImDrawVert* const v[3], const ImVec4& clip) {
    if (!white(v) || p.x < clip.x || p.y < clip.y || p.x >= clip.z || p.y >= clip.w) return;
    const ImVec2 a = v[0]->pos, b = v[1]->pos, c = v[2]->pos;
    // Twice the signed area; dividing by it makes the weights independent of winding. For a (0,0),
    // b (10,0), c (0,10) and p (2,3) it is 100, giving wb 0.2, wc 0.3 and wa 0.5.
    const float area = (b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y);
    if (area == 0) return;
    const float wb = ((p.x - a.x) * (c.y - a.y) - (c.x - a.x) * (p.y - a.y)) / area;
    const float wc = ((b.x - a.x) * (p.y - a.y) - (p.x - a.x) * (b.y - a.y)) / area;
    const float wa = 1 - wb - wc;
    if (wa < 0 || wb < 0 || wc < 0) return;
    const ImVec4 ca = ImGui::ColorConvertU32ToFloat4(v[0]->col), cb = ImGui::ColorConvertU32ToFloat4(v[1]->col),
                 cc = ImGui::ColorConvertU32ToFloat4(v[2]->col);
    const ImVec4 mixed(wa * ca.x + wb * cb.x + wc * cc.x, wa * ca.y + wb * cb.y + wc * cc.y,
                       wa * ca.z + wb * cb.z + wc * cc.z, wa * ca.w + wb * cb.w + wc * cc.w);
    // An anti-aliasing fringe fades to nothing outwards; only what shows counts.
    if (mixed.w > 0.01f) found = ImGui::ColorConvertFloat4ToU32(mixed);
  });
  return found;
}

// A triangle counts only with all three corners inside the box, borders included, and in exactly
// this colour. Clip rectangles are ignored.
HeadlessUi::Glyphs HeadlessUi::glyphs_in(ImVec2 min, ImVec2 max, ImU32 colour) {
  Glyphs glyphs;
  int triangles = 0;
  each_triangle([&](const ImDrawVert* const v[3], const ImVec4&) {
    if (white(v)) return;
    for (int k = 0; k < 3; ++k) {
      const ImVec2 p = v[k]->pos;
      if (v[k]->col != colour || p.x < min.x || p.y < min.y || p.x > max.x || p.y > max.y) return;
    }
    for (int k = 0; k < 3; ++k) {
      const ImVec2 p = v[k]->pos;
      if (triangles == 0 && k == 0) glyphs.min = glyphs.max = p;
      glyphs.min = ImVec2(std::min(glyphs.min.x, p.x), std::min(glyphs.min.y, p.y));
      glyphs.max = ImVec2(std::max(glyphs.max.x, p.x), std::max(glyphs.max.y, p.y));
    }
    ++triangles;
  });
  glyphs.count = triangles / 2;  // a glyph is a quad of two triangles
  return glyphs;
}

}  // namespace launcher_test
