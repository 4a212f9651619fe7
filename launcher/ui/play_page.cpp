// Page 0: the disc-art banner, the Ready Check beside the Quick Settings, the status line and
// the Stop and start buttons. The only page that starts the game, and the one that takes the
// settings the game may have changed back after a run.
#include <imgui.h>
#include <imgui_stdlib.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "launcher/host_process.h"
#include "launcher/paths.h"
#include "launcher/ready_check.h"
#include "launcher/settings.h"
#include "launcher/ui/images.h"
#include "launcher/ui/pages.h"
#include "launcher/ui/shell.h"
#include "launcher/ui/widgets.h"

namespace launcher {

namespace {

constexpr const char* UPSCALER_CHOICES[] = {"1\xC3\x97 native (480\xC3\x97" "272)", "2\xC3\x97 (960\xC3\x97" "544)",
                                            "3\xC3\x97 (1440\xC3\x97" "816)", "4\xC3\x97 (1920\xC3\x97" "1088)",
                                            "5\xC3\x97 (2400\xC3\x97" "1360)"};
constexpr const char* OUTPUT_SIZES[] = {"960x544",   "1280x720",  "1440x816", "1600x900",
                                        "1920x1080", "2560x1440", "3840x2160"};
constexpr float CONTROL_X = 118;
constexpr const char* ROW_LABELS[] = {"Profile", "Upscaler", "Output", "Volume", "Mouse camera", "Skarn name"};
constexpr float BANNER_HEIGHT = 200;

bool s_was_running = false;

// How much wider the label column must be than the layout's CONTROL_X for the widest label in the
// font in use (the fonts of other desktops are wider than the one the layout was made for). The
// Quick Settings card grows by as much, so its controls keep their width.
float label_overflow() {
  float widest = 0;
  for (const char* label : ROW_LABELS) widest = std::max(widest, ImGui::CalcTextSize(label).x);
  const ImGuiStyle& style = ImGui::GetStyle();
  return std::max(0.0f, style.WindowPadding.x + widest + 2 * style.ItemSpacing.x - CONTROL_X);
}

float control_x() { return CONTROL_X + label_overflow(); }

// The Quick Settings card's width: its share of the content, but never less than its widest
// row needs, the two check boxes side by side (or the profile row with its widest name), so
// that no text of the card is cut in a narrow window.
float quick_card_width(float inner) {
  const ImGuiStyle& style = ImGui::GetStyle();
  const auto checkbox = [&](const char* label) {
    return ImGui::GetFrameHeight() + style.ItemInnerSpacing.x + ImGui::CalcTextSize(label).x;
  };
  const float boxes = checkbox("Fullscreen") + style.ItemSpacing.x + checkbox("60 FPS (beta)");
  const float frame = 2 * style.FramePadding.x;
  const float profile = ImGui::CalcTextSize(launcher_settings.profile.c_str()).x + frame + ImGui::GetFrameHeight() +
                        ImGui::CalcTextSize("New").x + ImGui::CalcTextSize("Delete").x + 2 * frame +
                        2 * style.ItemSpacing.x;
  // Right of the row: the card's inner padding (22, card_begin) and its scroll bar.
  const float needed = control_x() + std::max(boxes, profile) + 22 + style.ScrollbarSize + style.ItemSpacing.x;
  return std::max(std::min(0.46f * inner, 430.0f) + label_overflow(), needed);
}

void labelled_row(const char* label, float available) {
  ImGui::AlignTextToFramePadding();
  ImGui::TextUnformatted(label);
  ImGui::SameLine(control_x());
  ImGui::SetNextItemWidth(available - control_x());
}

void quick_settings(float available) {
  LauncherSettings& s = launcher_settings;
  ImGui::AlignTextToFramePadding();
  ImGui::TextUnformatted("Profile");
  ImGui::SameLine(control_x());
  profile_selector(available, control_x());

  labelled_row("Upscaler", available);
  int scale = std::clamp(s.render_scale, 1, 5) - 1;
  if (ImGui::Combo("##scale", &scale, UPSCALER_CHOICES, IM_ARRAYSIZE(UPSCALER_CHOICES))) {
    s.render_scale = scale + 1;
    settings_dirty = true;
  }

  labelled_row("Output", available);
  if (ImGui::BeginCombo("##output", output_display(s.output).c_str())) {
    for (const char* size : OUTPUT_SIZES) {
      if (ImGui::Selectable(output_display(size).c_str(), s.output == size)) {
        s.output = size;
        settings_dirty = true;
      }
    }
    ImGui::EndCombo();
  }

  ImGui::SetCursorPosX(control_x());
  if (ImGui::Checkbox("Fullscreen", &s.fullscreen)) settings_dirty = true;
  ImGui::SameLine();
  if (ImGui::Checkbox("60 FPS (beta)", &s.fps60)) settings_dirty = true;
  if (ImGui::IsItemHovered()) {
    ImGui::SetTooltip("%s",
                      "The game at 60 frames a second. In a room everyone plays at the slowest player's rate.\n"
                      "Beta: please tell the maintainer when something runs too fast or too slow. F4 in game toggles it.");
  }

  labelled_row("Volume", available);
  if (ImGui::SliderInt("##volume", &s.volume, 0, 100, volume_format(s.volume))) settings_dirty = true;
  if (ImGui::IsItemHovered()) ImGui::SetTooltip("The game's sound and music. F5 / F6 in game turn it down / up.");

  labelled_row("Mouse camera", available);
  if (ImGui::SliderInt("##mouse", &s.mouse_sens, 25, 300, "%d%%")) settings_dirty = true;
  if (ImGui::IsItemHovered()) {
    ImGui::SetTooltip("Hold the right mouse button and move the mouse to turn the camera.\n"
                      "F7 in game: mouse look without holding the button. This is how fast it turns.");
  }

  labelled_row("Skarn name", available);
  if (ImGui::InputTextWithHint("##nick", "multiplayer name", &s.nick)) settings_dirty = true;

  ImGui::PushFont(font_small);
  ImGui::SetCursorPosX(control_x());
  ImGui::PushStyleColor(ImGuiCol_Text, col_muted);
  ImGui::PushTextWrapPos(0.0f);
  ImGui::TextUnformatted("F11 or Alt+Enter: fullscreen in game  \xC2\xB7  F4: 60 FPS  \xC2\xB7  F5/F6: volume  \xC2\xB7  F7: mouse look");
  ImGui::PopTextWrapPos();
  ImGui::PopStyleColor();
  ImGui::PopFont();
}

}  // namespace

const char* upscaler_choice(int render_scale) {
  return UPSCALER_CHOICES[std::clamp(render_scale, 1, 5) - 1];
}

void take_back_from_game() {
  LauncherSettings stored;
  if (!load_settings(stored)) return;
  launcher_settings.volume = stored.volume;
  launcher_settings.mouse_sens = stored.mouse_sens;
  launcher_settings.widescreen = stored.widescreen;
  launcher_settings.mods = stored.mods;
}

std::string output_display(const std::string& output) {
  std::string shown = output;
  if (const auto x = shown.find('x'); x != std::string::npos) shown.replace(x, 1, " \xC3\x97 ");
  return shown;
}

const char* volume_format(int volume) { return volume == 0 ? "Muted" : "%d%%"; }

int ready_status(const ReadyItem& item) {
  if (item.warning) return 1;
  return item.passed ? 0 : 2;
}

void play_header_art(float width) {
  ImDrawList* draw = ImGui::GetWindowDrawList();
  const ImVec2 p = ImGui::GetCursorScreenPos();
  const ImVec2 q(p.x + width, p.y + BANNER_HEIGHT);
  const TextureInfo picture = texture_for_file(disc_file_path("PIC1.PNG"));
  if (picture.texture != 0 && picture.width > 0 && picture.height > 0) {
    const float w = static_cast<float>(picture.width);
    const float h = static_cast<float>(picture.height);
    const float scale = std::max(BANNER_HEIGHT / h, width / w);
    const float u = width / (scale * w);
    const float v = BANNER_HEIGHT / (scale * h);
    const ImVec2 uv0((1 - u) / 2, (1 - v) / 2);
    draw->AddImage(reinterpret_cast<ImTextureID>(static_cast<std::uintptr_t>(picture.texture)), p, q, uv0,
                   ImVec2(uv0.x + u, uv0.y + v), IM_COL32(255, 240, 220, 255));
  } else {
    draw->AddRectFilledMultiColor(p, q, IM_COL32(52, 38, 24, 255), IM_COL32(30, 36, 28, 255), IM_COL32(18, 14, 10, 255),
                                  IM_COL32(18, 14, 10, 255));
  }
  const ImU32 clear = col_at(col_background, 0.0f);
  const ImU32 ground = col_packed(col_background);
  draw->AddRectFilledMultiColor(ImVec2(p.x, p.y + 70), q, clear, clear, ground, ground);
  draw->AddRectFilledMultiColor(p, ImVec2(p.x + 0.55f * width, q.y), IM_COL32(10, 7, 4, 150), IM_COL32(10, 7, 4, 0),
                                IM_COL32(10, 7, 4, 0), IM_COL32(10, 7, 4, 150));
  draw->AddLine(ImVec2(p.x, p.y + 199), ImVec2(q.x, p.y + 199), col_at(col_bronze, 0.5f), 1.0f);

  float x = p.x + 34;
  const TextureInfo icon = texture_for_file(disc_file_path("ICON0.PNG"));
  if (icon.texture != 0) {
    const ImVec2 a(x, p.y + 96), b(x + 144, p.y + 176);
    draw->AddImage(reinterpret_cast<ImTextureID>(static_cast<std::uintptr_t>(icon.texture)), a, b);
    framed_box(draw, ImVec2(a.x - 4, a.y - 4), ImVec2(b.x + 4, b.y + 4), false);
    x = p.x + 206;
  }
  draw->AddText(font_small, font_small->FontSize, ImVec2(x, p.y + 98), col_packed(col_gold),
                "SKARN'S GUILD  \xC2\xB7  FERROWE VILLAGE");
  draw->AddText(font_display, font_display->FontSize, ImVec2(x + 1, p.y + 121), IM_COL32(0, 0, 0, 160), "Skarnveil Quellin");
  draw->AddText(font_display, font_display->FontSize, ImVec2(x, p.y + 120), col_packed(col_cream), "Skarnveil Quellin");
  draw->AddText(font_body, font_body->FontSize, ImVec2(x, p.y + 160), col_packed(col_muted),
                "KVTE07342  \xC2\xB7  Europe  \xC2\xB7  PSP");
  ImGui::Dummy(ImVec2(width, BANNER_HEIGHT));
}

namespace {

// The status group's first line: the settings a start would use.
std::string settings_line() {
  const LauncherSettings& s = launcher_settings;
  return std::string(upscaler_choice(s.render_scale)) + "  \xC2\xB7  " + output_display(s.output) + "  \xC2\xB7  " +
         (s.fullscreen ? "Fullscreen" : "Windowed") + "  \xC2\xB7  profile " + s.profile;
}

// Where the status lines wrap: short of the Stop button, at x = width - 412.
float status_wrap_x(float width) { return width - 412 - 16; }

constexpr float BAR = 96, BAR_ABOVE = 10, BAR_BELOW = 12;
// What the Quick Settings card needs to be whole (measured each frame, for the next); until the
// first measure, its height in the smallest window with the bar at its own height.
float s_quick_needed = 360;

// The status message broken into the lines it is shown in (paths between their folders).
std::string status_message_lines(float width) {
  return wrap_at_separators(status_message, std::max(1.0f, status_wrap_x(width) - 30));
}

// The bottom bar: 96 px, or as tall as its status lines need, so that a long message (the work
// folder's warning with its paths) is read whole where the window has room; but the cards above
// keep what Quick Settings needs to be whole, and a message taller than what is left scrolls in
// a box of its own.
float bottom_bar_height(float width, float height, float top) {
  if (status_message.empty()) return BAR;
  const float wrap = std::max(1.0f, status_wrap_x(width) - 30);
  const float lines = ImGui::CalcTextSize(settings_line().c_str(), nullptr, false, wrap).y +
                      ImGui::GetStyle().ItemSpacing.y + ImGui::CalcTextSize(status_message_lines(width).c_str()).y;
  const float most = std::max(BAR, height - top - 14 - s_quick_needed);
  return std::clamp(BAR_ABOVE + lines + BAR_BELOW, BAR, most);
}

}  // namespace

void ready_status_icon(int status) {
  const float s = ImGui::GetFontSize();
  const ImVec2 p = ImGui::GetCursorScreenPos();
  ImDrawList* draw = ImGui::GetWindowDrawList();
  const ImVec4& colour = status == 0 ? col_good : status == 1 ? col_warn : col_bad;
  const ImU32 c = col_packed(colour);
  diamond_marker(draw, ImVec2(p.x + 0.5f * s, p.y + 0.52f * s), 0.52f * s, col_at(colour, colour.w * 0.16f), true);
  auto at = [&](float x, float y) { return ImVec2(p.x + x * s, p.y + y * s); };
  if (status == 0) {
    draw->AddLine(at(0.25f, 0.55f), at(0.45f, 0.75f), c, 2.2f);
    draw->AddLine(at(0.45f, 0.75f), at(0.8f, 0.3f), c, 2.2f);
  } else if (status == 1) {
    draw->AddLine(at(0.5f, 0.25f), at(0.5f, 0.6f), c, 2.4f);
    draw->AddCircleFilled(at(0.5f, 0.77f), 1.6f, c);
  } else {
    draw->AddLine(at(0.3f, 0.32f), at(0.7f, 0.72f), c, 2.2f);
    draw->AddLine(at(0.7f, 0.32f), at(0.3f, 0.72f), c, 2.2f);
  }
  ImGui::Dummy(ImVec2(s, s));
}

void draw_play_page(float width, float height) {
  play_header_art(width);
  ImGui::SetCursorPos(ImVec2(30, ImGui::GetCursorPosY() + 10));
  const float bottom = bottom_bar_height(width, height, ImGui::GetCursorPosY());
  const float card_height = height - ImGui::GetCursorPosY() - bottom - 14;
  const float inner = width - 60;
  const float quick_width = quick_card_width(inner);
  const float ready_width = inner - quick_width - 22;
  // A list from before a running check is shown but starts nothing: the check may yet fail.
  const bool checking = ready_check_running();
  const bool ready = !checking && ready_check_passed(ready_items);

  card_begin("ready", ImVec2(ready_width, card_height));
  section_caption("Ready Check");
  // Wrapped details can make the list taller than the card: it then scrolls in a box of its own
  // above "Check again", which stays in sight. The list's height is the last frame's.
  static float s_items_height = 0;
  // The list's height ends with one item spacing; the button needs one more (Spacing) and itself,
  // and after a box of its own one more again.
  const float spacing = ImGui::GetStyle().ItemSpacing.y;
  const float avail = ImGui::GetContentRegionAvail().y;
  const bool scrolled = s_items_height > avail - spacing - ImGui::GetFrameHeight();
  if (scrolled) ImGui::BeginChild("readyitems", ImVec2(0, avail - 2 * spacing - ImGui::GetFrameHeight()));
  const float items_top = ImGui::GetCursorPosY();
  if (checking) hint_text("Checking...");
  for (const ReadyItem& item : ready_items) {
    ready_status_icon(ready_status(item));
    ImGui::SameLine(0, 10);
    ImGui::BeginGroup();
    ImGui::TextUnformatted(item.title.c_str());
    ImGui::PushFont(font_small);
    // Details name paths: they break between folders.
    ImGui::TextColored(col_muted, "%s", wrap_at_separators(item.detail, ImGui::GetContentRegionAvail().x).c_str());
    ImGui::PopFont();
    ImGui::EndGroup();
  }
  s_items_height = ImGui::GetCursorPosY() - items_top;
  if (scrolled) ImGui::EndChild();
  ImGui::Spacing();
  if (ImGui::Button("Check again")) recheck_requested = true;
  // The unread file keeps the settings it holds (a nick, a token) until the user chooses to
  // replace it.
  if (const std::string& problem = settings_load_problem(); !problem.empty()) {
    ImGui::Spacing();
    ImGui::PushTextWrapPos(0.0f);
    ImGui::TextColored(col_warn, "Settings: %s. Changes are not saved until you replace the file.", problem.c_str());
    ImGui::PopTextWrapPos();
    if (ImGui::Button("Replace launcher.ini")) replace_unreadable_settings(launcher_settings);
  }
  ImGui::EndChild();

  ImGui::SameLine(0, 22);
  card_begin("quick", ImVec2(quick_width, card_height));
  section_caption("Quick Settings");
  quick_settings(ImGui::GetContentRegionAvail().x);
  // Its content, less the spacing after the last item, and the card's padding below it.
  s_quick_needed = ImGui::GetCursorPosY() - ImGui::GetStyle().ItemSpacing.y + 18;
  ImGui::EndChild();

  ImGui::SetCursorPos(ImVec2(30, height - bottom));
  const ImVec2 b = ImGui::GetCursorScreenPos();
  ImGui::GetWindowDrawList()->AddLine(ImVec2(b.x, b.y - 8), ImVec2(b.x + width - 60, b.y - 8), col_at(col_bronze, 0.4f),
                                      1.0f);

  const bool running = is_game_running();
  if (s_was_running && !running) take_back_from_game();
  s_was_running = running;

  // The status lines wrap short of the Stop button (at x = width - 412) in a narrow window.
  ImGui::SetCursorPosY(ImGui::GetCursorPosY() + 10);
  ImGui::BeginGroup();
  ImGui::PushTextWrapPos(status_wrap_x(width));
  ImGui::TextColored(col_muted, "%s", settings_line().c_str());
  const std::int32_t exit_code = last_exit_code();
  if (!status_message.empty()) {
    const float room = height - BAR_BELOW - ImGui::GetCursorPosY();
    const bool boxed = ImGui::CalcTextSize(status_message_lines(width).c_str()).y > room;
    if (boxed) {
      // In the smaller font, in a box of whole lines (at least one) that scrolls through the
      // rest, its scroll bar always shown so that the rest is seen to be there.
      ImGui::PushFont(font_small);
      const float line = ImGui::GetTextLineHeight();
      ImGui::BeginChild("statusmessage", ImVec2(std::max(1.0f, status_wrap_x(width) - 30), std::max(1.0f, std::floor(room / line)) * line),
                        false, ImGuiWindowFlags_AlwaysVerticalScrollbar);
      ImGui::TextColored(col_warn, "%s", wrap_at_separators(status_message, ImGui::GetContentRegionAvail().x).c_str());
      ImGui::EndChild();
      ImGui::PopFont();
    } else {
      ImGui::TextColored(col_warn, "%s", status_message_lines(width).c_str());
    }
  } else if (running) {
    ImGui::TextColored(col_good, "On the hunt: the game is running.");
  } else if (exit_code != -1 && exit_code != 0) {
    ImGui::TextColored(col_warn, "The game ended with code %d: see Log.", exit_code);
  } else if (checking) {
    ImGui::TextColored(col_muted, "Checking what the game needs...");
  } else if (ready) {
    ImGui::TextColored(col_good, "Ready to depart.");
  } else {
    ImGui::TextColored(col_bad, "Not ready: see the ready check.");
  }
  ImGui::PopTextWrapPos();
  ImGui::EndGroup();

  ImGui::SetCursorPos(ImVec2(width - 412, height - 92));
  if (!running) ImGui::BeginDisabled();
  if (ImGui::Button("Stop", ImVec2(110, 66))) stop_game();
  if (!running) ImGui::EndDisabled();
  ImGui::SameLine(0, 22);
  const bool start = depart_button(running ? "HUNTING" : "DEPART", running ? "the game is running" : "start the game",
                                   ImVec2(250, 66), !running && ready);
  if (start) {
    const bool kept = save_settings_or_say();
    settings_dirty = false;
    std::string error;
    if (start_game(launcher_settings, &error)) {
      if (kept) status_message.clear();
      if (launcher_settings.close_on_start) quit_requested = true;
    } else {
      status_message = error;
    }
  }
}

}  // namespace launcher
