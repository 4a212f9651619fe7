// Page 4: the connected controllers, the one the game uses, and a live tester (identity line,
// a drawn controller that follows the real one, rumble and the six axes).
#include <algorithm>
#include <string>

#include "host/platform/app_window.h"
#include "launcher/settings.h"
#include "launcher/ui/pages.h"
#include "launcher/ui/shell.h"
#include "launcher/ui/widgets.h"

namespace launcher {

namespace {

using platform::app_pad_axis;
using platform::app_pad_button;

// IDLE fills a control that is not pressed and BODY the pad's shell. Each face colour tints the
// symbol at rest and the whole button while pressed.
const ImVec4 IDLE{0.18f, 0.145f, 0.11f, 1.0f};
const ImVec4 BODY{0.11f, 0.088f, 0.068f, 1.0f};
const ImVec4 FACE_SOUTH{0.55f, 0.7f, 0.95f, 1.0f};
const ImVec4 FACE_EAST{0.95f, 0.45f, 0.45f, 1.0f};
const ImVec4 FACE_WEST{0.95f, 0.6f, 0.85f, 1.0f};
const ImVec4 FACE_NORTH{0.45f, 0.85f, 0.7f, 1.0f};
constexpr char AUTOMATIC[] = "Automatic (the first connected)";
constexpr char NO_PAD[] = "None (keyboard only)";

// Key into open_gamepads of the pad being tested. It is separate from the pad saved for the game
// and may name one that is gone, so it is looked up before use.
std::int32_t s_tester_pad_id = 0;
float s_y0 = 0;  // the diagram's top line, shared by its pieces

ImDrawList* draw() { return ImGui::GetWindowDrawList(); }
ImU32 fill(bool pressed) { return col_packed(pressed ? col_gold : IDLE); }
ImU32 outline() { return col_packed(col_bronze); }

// Scales a raw reading so that 32767 gives 1.0 and 16384 about 0.5. Negative readings stay
// negative.
float axis(std::int32_t id, app_pad_axis a) { return static_cast<float>(platform::app_gamepad_axis(id, a)) / 32767.0f; }

void small_text(ImVec2 at, const ImVec4& colour, const char* text) {
  draw()->AddText(font_small, font_small->FontSize, at, col_packed(colour), text);
}

}  // namespace

std::string pad_display_name(const std::string& name) { return name.empty() ? "Controller" : name; }

// The saved value has three forms: empty for automatic, "none" for no pad, otherwise a pad's guid.
// The connected pads are not consulted, so an unplugged choice still shows its saved name, or its
// guid if it has none.
std::string used_pad_preview(const std::string& gamepad, const std::string& gamepad_name) {
  if (gamepad.empty()) return AUTOMATIC;
  if (gamepad == "none") return NO_PAD;
  return gamepad_name.empty() ? gamepad : gamepad_name;
}

// A negative percent gives no suffix, while 0 is still printed. The escaped bytes are a middle dot
// in UTF-8, so 80 gives "  ·  battery 80%".
std::string battery_suffix(int percent) {
  return percent >= 0 ? "  \xC2\xB7  battery " + std::to_string(percent) + "%" : std::string();
}

// Keeps the current pad while it is open, and also when none are open. Otherwise it moves to the
// first entry: with 3 selected and only 5 and 7 open, the result is 5.
std::int32_t tester_pad_after_change(std::int32_t current) {
  if (open_gamepads.empty() || open_gamepads.count(current) != 0) return current;
  return open_gamepads.begin()->first;
}

// Placed by s_y0, so draw_gamepad_diagram must have set that for this frame. The label turns dark
// when pressed to stay readable on the gold fill.
void draw_shoulder_button(float x0, float x1, bool pressed, const char* label) {
  draw()->AddRectFilled(ImVec2(x0, s_y0 + 22), ImVec2(x1, s_y0 + 40), fill(pressed), 6);
  draw()->AddRect(ImVec2(x0, s_y0 + 22), ImVec2(x1, s_y0 + 40), outline(), 6, 0, 1);
  small_text(ImVec2((x0 + x1) / 2 - 8, s_y0 + 22), pressed ? col_deep : col_muted, label);
}

// Expects a value from 0 to 1, and s_y0 already set for this frame.
void draw_trigger_bar(float x, float value, const char* label) {
  const ImVec2 top(x, s_y0 + 60), bottom(x + 14, s_y0 + 230);
  draw()->AddRectFilled(top, bottom, col_packed(IDLE), 4);
  // The bar grows up from the bottom of a 170 px track: at 0.5 its top is at s_y0 + 230 - 85 =
  // s_y0 + 145. Values up to 0.01 draw nothing, so a trigger barely off rest looks empty.
  if (value > 0.01f) draw()->AddRectFilled(ImVec2(x, s_y0 + 230 - 170 * value), bottom, col_packed(col_gold), 4);
  draw()->AddRect(top, bottom, outline(), 4, 0, 1);
  small_text(ImVec2(x - 2, s_y0 + 234), col_muted, label);
}

void draw_stick(ImVec2 c, float x, float y, bool pressed) {
  draw()->AddCircleFilled(c, 38, col_packed(IDLE), 32);
  draw()->AddCircle(c, 38, outline(), 32, 1.5f);
  draw()->AddLine(ImVec2(c.x - 30, c.y), ImVec2(c.x + 30, c.y), col_at(col_bronze, 0.3f), 1);
  draw()->AddLine(ImVec2(c.x, c.y - 30), ImVec2(c.x, c.y + 30), col_at(col_bronze, 0.3f), 1);
  // Full deflection moves the knob 26 px, which with its radius of 13 brings it to the rim of the
  // 38 px circle. Screen y grows downward, so a positive y moves it down.
  const ImVec2 knob(c.x + 26 * x, c.y + 26 * y);
  draw()->AddCircleFilled(knob, 13, pressed ? col_packed(col_gold) : col_at(col_gold, 0.55f), 24);
  draw()->AddCircle(knob, 13, outline(), 24, 1);
}

void draw_dpad_button(ImVec2 c, bool pressed) {
  draw()->AddRectFilled(ImVec2(c.x - 11, c.y - 11), ImVec2(c.x + 11, c.y + 11), fill(pressed), 3);
  draw()->AddRect(ImVec2(c.x - 11, c.y - 11), ImVec2(c.x + 11, c.y + 11), outline(), 3, 0, 1);
}

// Glyph 0 is a cross, 1 a circle, 2 a square and anything else a triangle. Pressing swaps the
// colours: a coloured glyph on a dark disc becomes a dark glyph on a coloured disc.
void draw_face_button(ImVec2 c, bool pressed, int glyph, const ImVec4& colour) {
  draw()->AddCircleFilled(c, 17, col_packed(pressed ? colour : IDLE), 28);
  draw()->AddCircle(c, 17, outline(), 28, 1.3f);
  const ImU32 g = col_packed(pressed ? col_deep : colour);
  switch (glyph) {
    case 0:
      draw()->AddLine(ImVec2(c.x - 7, c.y - 7), ImVec2(c.x + 7, c.y + 7), g, 2.4f);
      draw()->AddLine(ImVec2(c.x - 7, c.y + 7), ImVec2(c.x + 7, c.y - 7), g, 2.4f);
      break;
    case 1:
      draw()->AddCircle(c, 7.5f, g, 20, 2.2f);
      break;
    case 2:
      draw()->AddRect(ImVec2(c.x - 7, c.y - 7), ImVec2(c.x + 7, c.y + 7), g, 0, 0, 2.2f);
      break;
    default:
      draw()->AddTriangle(ImVec2(c.x, c.y - 8), ImVec2(c.x + 8, c.y + 6), ImVec2(c.x - 8, c.y + 6), g, 2.2f);
      break;
  }
}

void draw_pill_button(ImVec2 c, bool pressed, const char* label) {
  draw()->AddRectFilled(ImVec2(c.x - 18, c.y - 7), ImVec2(c.x + 18, c.y + 7), fill(pressed), 7);
  draw()->AddRect(ImVec2(c.x - 18, c.y - 7), ImVec2(c.x + 18, c.y + 7), outline(), 7, 0, 1);
  // Measured in the small font it is drawn with, so the label is centred under the pill.
  const float w = font_small->CalcTextSizeA(font_small->FontSize, FLT_MAX, 0, label).x;
  small_text(ImVec2(c.x - w / 2, c.y + 10), col_muted, label);
}

// Draws the pad's present state with o as the top left corner in screen coordinates. Everything is
// placed from the centre line cx and the top line y0. Later shapes cover earlier ones, so the body
// has to be drawn first.
void draw_gamepad_diagram(std::int32_t id, ImVec2 o, float width) {
  // Must come before the shoulder and trigger calls, which take only x positions and read their
  // height from here.
  s_y0 = o.y + 10;
  const float y0 = s_y0;
  const float cx = o.x + width / 2;
  auto pressed = [id](app_pad_button b) { return platform::app_gamepad_button(id, b); };
  draw()->AddRectFilled(ImVec2(cx - 250, y0 + 46), ImVec2(cx + 250, y0 + 250), col_packed(BODY), 70);
  draw()->AddRect(ImVec2(cx - 250, y0 + 46), ImVec2(cx + 250, y0 + 250), outline(), 70, 0, 1.5f);
  draw_shoulder_button(cx - 230, cx - 130, pressed(app_pad_button::left_shoulder), "L1");
  draw_shoulder_button(cx + 130, cx + 230, pressed(app_pad_button::right_shoulder), "R1");
  // A negative reading would put the bar's top below its bottom, so it counts as released.
  draw_trigger_bar(cx - 290, std::max(0.0f, axis(id, app_pad_axis::left_trigger)), "L2");
  draw_trigger_bar(cx + 276, std::max(0.0f, axis(id, app_pad_axis::right_trigger)), "R2");
  draw_stick(ImVec2(cx - 160, y0 + 112), axis(id, app_pad_axis::left_x), axis(id, app_pad_axis::left_y),
             pressed(app_pad_button::left_stick));
  draw_stick(ImVec2(cx + 80, y0 + 192), axis(id, app_pad_axis::right_x), axis(id, app_pad_axis::right_y),
             pressed(app_pad_button::right_stick));
  // Centre of the d-pad; its four squares sit 24 px out and are 22 px wide, which leaves the
  // middle open.
  const ImVec2 d(cx - 80, y0 + 192);
  draw_dpad_button(ImVec2(d.x, d.y - 24), pressed(app_pad_button::dpad_up));
  draw_dpad_button(ImVec2(d.x, d.y + 24), pressed(app_pad_button::dpad_down));
  draw_dpad_button(ImVec2(d.x - 24, d.y), pressed(app_pad_button::dpad_left));
  draw_dpad_button(ImVec2(d.x + 24, d.y), pressed(app_pad_button::dpad_right));
  const ImVec2 f(cx + 160, y0 + 112);
  draw_face_button(ImVec2(f.x, f.y + 34), pressed(app_pad_button::south), 0, FACE_SOUTH);
  draw_face_button(ImVec2(f.x + 34, f.y), pressed(app_pad_button::east), 1, FACE_EAST);
  draw_face_button(ImVec2(f.x - 34, f.y), pressed(app_pad_button::west), 2, FACE_WEST);
  draw_face_button(ImVec2(f.x, f.y - 34), pressed(app_pad_button::north), 3, FACE_NORTH);
  draw_pill_button(ImVec2(cx - 44, y0 + 96), pressed(app_pad_button::back), "Select");
  draw_pill_button(ImVec2(cx + 44, y0 + 96), pressed(app_pad_button::start), "Start");
  draw()->AddCircleFilled(ImVec2(cx, y0 + 150), 12, fill(pressed(app_pad_button::guide)), 24);
  draw()->AddCircle(ImVec2(cx, y0 + 150), 12, outline(), 24, 1);
  // The touchpad is drawn only for pads that report one.
  if (platform::app_gamepad_info(id).has_touchpad) {
    draw()->AddRectFilled(ImVec2(cx - 40, y0 + 58), ImVec2(cx + 40, y0 + 82), fill(pressed(app_pad_button::touchpad)), 4);
    draw()->AddRect(ImVec2(cx - 40, y0 + 58), ImVec2(cx + 40, y0 + 82), outline(), 4, 0, 1);
  }
  // Draw list shapes do not move ImGui's layout cursor. This reserves their 290 px, so the Rumble
  // button lands below the diagram instead of on top of it.
  ImGui::Dummy(ImVec2(width, 290));
}

namespace {

void devices_card() {
  LauncherSettings& s = launcher_settings;
  // 300 wide, or wide enough for the choice's longest text in a wider font than the layout's.
  const ImGuiStyle& style = ImGui::GetStyle();
  // Text, the combo's arrow square and its padding. With a 230 px text, 30 px frame height, 8 px
  // frame padding, 20 px window padding and 8 px spacing, choice is 276 and the card 276 + 56 + 8
  // = 340 wide rather than 300.
  const float choice = ImGui::CalcTextSize(AUTOMATIC).x + ImGui::GetFrameHeight() + 2 * style.FramePadding.x;
  card_begin("devices", ImVec2(std::max(300.0f, choice + 2 * (style.WindowPadding.x + style.ItemSpacing.x) + 8), 0));
  section_caption("Connected");
  if (open_gamepads.empty()) hint_text("%s", "No controller found. Connect one by USB or Bluetooth.");
  // Runs before the list, so a pad that was unplugged is replaced before the highlight is drawn.
  s_tester_pad_id = tester_pad_after_change(s_tester_pad_id);
  for (const auto& [id, name] : open_gamepads) {
    // Pads can share a name, and the id keeps their rows distinct to ImGui.
    ImGui::PushID(id);
    if (ImGui::Selectable(pad_display_name(name).c_str(), id == s_tester_pad_id, 0, ImVec2(0, 30))) s_tester_pad_id = id;
    ImGui::PopID();
  }
  ImGui::Spacing();
  section_caption("Used in game");
  ImGui::SetNextItemWidth(-1);
  if (ImGui::BeginCombo("##use", used_pad_preview(s.gamepad, s.gamepad_name).c_str())) {
    if (ImGui::Selectable(AUTOMATIC, s.gamepad.empty())) {
      // Both fields change together; otherwise the name of the earlier choice would stay in the
      // settings.
      s.gamepad.clear();
      s.gamepad_name.clear();
      settings_dirty = true;
    }
    if (ImGui::Selectable(NO_PAD, s.gamepad == "none")) {
      s.gamepad = "none";
      s.gamepad_name.clear();
      settings_dirty = true;
    }
    for (const auto& [id, name] : open_gamepads) {
      // The choice is saved by guid, not by the id used for the tester. The name is stored beside
      // it so used_pad_preview can show it without the pad.
      const std::string guid = platform::app_gamepad_info(id).guid;
      ImGui::PushID(id);
      if (ImGui::Selectable(name.empty() ? guid.c_str() : name.c_str(), s.gamepad == guid)) {
        s.gamepad = guid;
        s.gamepad_name = name;
        settings_dirty = true;
      }
      ImGui::PopID();
    }
    ImGui::EndCombo();
  }
  ImGui::PushFont(font_small);
  hint_text("%s", "Takes effect the next time the game starts.");
  ImGui::PopFont();
  ImGui::EndChild();
}

void tester_card() {
  card_begin("tester", ImVec2(0, 0));
  section_caption("Tester");
  // The id can be stale when no pad is open, so a failed lookup shows the hint instead.
  const auto pad = open_gamepads.find(s_tester_pad_id);
  if (pad == open_gamepads.end()) {
    hint_text("%s", "Pick a controller on the left to see its buttons and sticks move here.");
  } else {
    const std::int32_t id = pad->first;
    const platform::app_pad_info info = platform::app_gamepad_info(id);
    ImGui::TextColored(col_gold, "%s", pad_display_name(pad->second).c_str());
    ImGui::TextColored(col_muted, "%s  \xC2\xB7  %s  \xC2\xB7  %04X:%04X%s", info.type.c_str(), info.connection.c_str(),
                       info.vendor, info.product, battery_suffix(info.battery_percent).c_str());
    draw_gamepad_diagram(id, ImGui::GetCursorScreenPos(), ImGui::GetContentRegionAvail().x);
    if (ImGui::Button("Rumble")) platform::app_gamepad_rumble(id, 0xC000, 0xC000, 600);
    ImGui::SameLine();
    // These are the scaled readings themselves; unlike the diagram's bars, the trigger values are
    // not cut off at zero.
    ImGui::TextColored(col_muted, "LX %+.2f  LY %+.2f   RX %+.2f  RY %+.2f   L2 %.2f  R2 %.2f",
                       axis(id, app_pad_axis::left_x), axis(id, app_pad_axis::left_y), axis(id, app_pad_axis::right_x),
                       axis(id, app_pad_axis::right_y), axis(id, app_pad_axis::left_trigger),
                       axis(id, app_pad_axis::right_trigger));
    ImGui::Spacing();
    ImGui::PushFont(font_small);
    hint_text("%s",
              "In game: the bottom/right/left/top face buttons are Cross/Circle/Square/Triangle, L1 or L2 is L, R1 or "
              "R2 is R, Start is Start, Select/Back/Create is Select, the left stick is the analog stick, the d-pad and "
              "the right stick are the d-pad.");
    ImGui::PopFont();
  }
  ImGui::EndChild();
}

}  // namespace

void draw_controller_page(float width, float) {
  begin_page_frame("pad", width);
  page_header("Controller",
              "DualSense, DualShock and Xbox controllers, over USB or Bluetooth. Buttons go by position; the right "
              "stick works the d-pad (SKQL's camera).");
  // Drawn first because it settles which pad is tested, and tester_card reads that in the same
  // frame. The tester then takes the width left beside it.
  devices_card();
  ImGui::SameLine(0, 22);
  tester_card();
  end_page_frame();
}

}  // namespace launcher
