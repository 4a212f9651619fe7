// A window-free interface context for the launcher's tests: frames are built and ended by hand
// with the mouse placed and pressed where a test wants it, so pages can be drawn, hovered and
// clicked without a display or a renderer. Each frame checks that what it drew left the
// interface's stacks (windows, ids, fonts, colours, groups, popups) as it found them.
#pragma once

#include <gtest/gtest.h>
#include <imgui.h>

#include <functional>
#include <initializer_list>
#include <optional>
#include <string>

namespace launcher_test {

// The display's size: the launcher window's.
inline constexpr float UI_WIDTH = 1200;
inline constexpr float UI_HEIGHT = 780;
// Where the mouse rests when it is to hover nothing.
inline const ImVec2 MOUSE_AWAY{-1000, -1000};

class HeadlessUi : public ::testing::Test {
 protected:

  void SetUp() override;
  void TearDown() override;

  // One frame: `draw` in the shell's content area (right of the sidebar's width, in the body
  // font), with the mouse at `mouse` and its left button held when `down`. A draw that leaves
  // a stack unbalanced fails the test; the frame is then closed by the library's recovery.
  void frame(const std::function<void()>& draw, ImVec2 mouse = MOUSE_AWAY, bool down = false);

  // A point over the item named `label` (inside the ids of `scope`, pushed in order) in the
  // window it lies in, found by hovering the display on a grid; nullopt when no such item is
  // hoverable (missing, or disabled).
  std::optional<ImVec2> find(const std::function<void()>& draw, const char* label,
                             std::initializer_list<int> scope = {});
  // Hover, press and release over the item: a click. False when it was not found.
  bool click(const std::function<void()>& draw, const char* label, std::initializer_list<int> scope = {});
  // Whether the last frame drew a window whose name begins with `prefix` ("##Tooltip", a popup's name).
  static bool window_drawn(const char* prefix);
  // The texts that one frame of `draw` wrote through the interface's text items (labels,
  // captions, hints; not what is drawn straight onto a draw list), one item a line. The
  // library's log ends with any popup, combo list or tooltip window the frame closes, so only
  // frames without one are read whole.
  std::string text_of(const std::function<void()>& draw, ImVec2 mouse = MOUSE_AWAY);
  // The colour the last frame left at `at` from its untextured shapes (fills and lines): the
  // top-most triangle that covers the point, its vertex colours interpolated; 0 when none does.
  static ImU32 colour_at(ImVec2 at);
  // The glyphs the last frame drew in `colour` (alpha included) inside the box: how many, and
  // the box around them.
  struct Glyphs {
    int count = 0;
    ImVec2 min{0, 0}, max{0, 0};
  };
  static Glyphs glyphs_in(ImVec2 min, ImVec2 max, ImU32 colour);

 private:
  ImFont* saved_fonts_[5] = {};
};

}  // namespace launcher_test
