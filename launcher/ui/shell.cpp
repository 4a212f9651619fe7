/*
 * Runs the launcher window from start to exit and holds the state its pages share. Start-up loads
 * settings and key bindings, then opens the window, the ImGui context and the drawing backend;
 * each frame then polls events, collects the results of background work, builds the interface,
 * renders it and swaps. Pages ask for work by setting flags such as `settings_dirty` and
 * `recheck_requested`, which the next frames act on. A file dialog's answer waits behind a mutex
 * until a frame takes it. An environment variable can turn the run into one that saves a
 * screenshot and quits.
 */
#include "launcher/ui/shell.h"

#include "launcher/ui/gl.h"

#include <imgui.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "host/platform/app_window.h"
#include "host/platform/file_dialog.h"
#include "host/platform/process.h"
#include "launcher/cheats.h"
#include "launcher/key_bindings.h"
#include "launcher/paths.h"
#include "launcher/run_log.h"
#include "launcher/settings.h"
#include "launcher/text_lines.h"
#include "launcher/ui/backend.h"
#include "launcher/ui/images.h"
#include "launcher/ui/pages.h"
#include "launcher/ui/widgets.h"
#include "launcher/update_check.h"

namespace launcher {

int current_page = 0;
bool quit_requested = false;
bool settings_dirty = false;
// Starts true so that the first frame drawn begins a ready check without being asked.
bool recheck_requested = true;
// The index in `key_bindings` of the row waiting for a key; negative while no capture is on.
int capture_action = -1;
std::map<std::int32_t, std::string> open_gamepads;
std::string picked_path;
std::mutex picked_path_mutex;
// Says what the picked path is for: 1 sets the disc image, 3 imports cheats, and other values set
// the eboot path.
int file_pick_kind = 0;
std::string status_message;
std::string log_text;
std::uint32_t log_text_resets = 0;
std::string gl_renderer;
std::vector<ReadyItem> ready_items;

ImFont* font_body = nullptr;
ImFont* font_small = nullptr;
ImFont* font_caption = nullptr;
ImFont* font_title = nullptr;
ImFont* font_display = nullptr;

namespace {

// The interface's faces: a sans face for the body text and a bold serif for captions and titles
// (the plain serif when the bold one is missing); the interface library's own font where the
// system has none of them. Windows' own faces there, the desktop's stand-ins elsewhere.
#ifdef _WIN32
constexpr char FONT_SANS[] = "C:/Windows/Fonts/segoeui.ttf";
constexpr char FONT_SERIF_BOLD[] = "C:/Windows/Fonts/georgiab.ttf";
constexpr char FONT_SERIF[] = "C:/Windows/Fonts/georgia.ttf";
#else
constexpr char FONT_SANS[] = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
constexpr char FONT_SERIF_BOLD[] = "/usr/share/fonts/truetype/dejavu/DejaVuSerif-Bold.ttf";
constexpr char FONT_SERIF[] = "/usr/share/fonts/truetype/dejavu/DejaVuSerif.ttf";
#endif

constexpr int MINIMISED_SLEEP_MS = 50;
// Sleeping 90 ms before a frame holds an unfocused window to about 11 frames a second.
constexpr int UNFOCUSED_SLEEP_MS = 90;
constexpr std::uint64_t AUTOSAVE_INTERVAL_MS = 1000;

// Acts on a path left by the dialog. A cheat file is imported at once into the current profile's
// list and leaves the settings alone; the other kinds change a setting and so ask for a save and a
// new check. The lock is held throughout, so a dialog answering meanwhile waits.
void take_picked_path() {
  std::lock_guard<std::mutex> lock(picked_path_mutex);
  if (picked_path.empty()) return;
  if (file_pick_kind == 3) {
    const std::string text = read_file(picked_path);
    std::string error;
    const int count = import_cheats(cheats_file_path(profile_root(launcher_settings.profile)), text, &error);
    // A negative count marks a failed import, with the reason in `error`; zero is a success and is
    // reported as such.
    status_message = count < 0 ? "Import: " + error : "Imported " + counted(count, "cheat", "cheats") + ".";
  } else {
    if (file_pick_kind == 1) {
      launcher_settings.iso = picked_path;
    } else {
      launcher_settings.eboot = picked_path;
    }
    settings_dirty = true;
    recheck_requested = true;
  }
  // An empty path means nothing is waiting; without this the same file would be taken again on the
  // next frame.
  picked_path.clear();
}

}  // namespace

void shell_handle_event(const platform::app_event& event) {
  // Comes before everything else so that the captured key does not also type into or navigate the
  // interface. Only key presses are held back; other events still pass during a capture.
  if (capture_action >= 0 && event.kind == platform::app_event_kind::key_down) {
    capture_key(event.scancode);
    return;
  }
  if (event.kind == platform::app_event_kind::gamepad_added) {
    const std::int32_t id = platform::app_gamepad_open(event.joystick);
    // Stored under the id the open call returned, which removal later looks up; a negative id
    // means the controller did not open, and nothing is recorded.
    if (id >= 0) open_gamepads[id] = platform::app_gamepad_name(id);
  } else if (event.kind == platform::app_event_kind::gamepad_removed) {
    // erase returns 0 for an id not in the map, so only controllers opened here are closed.
    if (open_gamepads.erase(event.joystick) != 0) platform::app_gamepad_close(event.joystick);
  }
  if (ImGui::GetCurrentContext()) backend_event(event);
  if (event.kind == platform::app_event_kind::quit) quit_requested = true;
}

namespace {

// Builds one frame's draw lists without drawing them; shell_frame clears the framebuffer
// afterwards and then has the backend render them.
void draw_interface() {
  backend_new_frame();
  ImGui::NewFrame();
  const ImGuiViewport* viewport = ImGui::GetMainViewport();
  ImGui::SetNextWindowPos(viewport->Pos, ImGuiCond_Always, ImVec2(0, 0));
  ImGui::SetNextWindowSize(viewport->Size);
  ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, ImVec2(0, 0));
  // The window covers the whole viewport, which the frame's clear has already painted in the
  // window's background colour: drawing that background again would shade every pixel of the
  // window once more, the largest single cost of a frame on a software renderer.
  ImGui::Begin("launcher", nullptr,
               ImGuiWindowFlags_NoTitleBar | ImGuiWindowFlags_NoResize | ImGuiWindowFlags_NoMove |
                   ImGuiWindowFlags_NoScrollbar | ImGuiWindowFlags_NoCollapse | ImGuiWindowFlags_NoSavedSettings |
                   ImGuiWindowFlags_NoBringToFrontOnFocus | ImGuiWindowFlags_NoBackground);
  // Begin has already taken the zero padding for this window, so popping here gives child windows
  // and popups their normal padding back.
  ImGui::PopStyleVar();
  ImGui::PushFont(font_body);
  draw_sidebar(viewport->Size.y);
  ImGui::SameLine(0, 0);
  // A viewport 1200 wide leaves 1200 - 240 = 960 for the page.
  const float width = viewport->Size.x - SIDEBAR_WIDTH;
  ImGui::BeginChild("content", ImVec2(width, viewport->Size.y), false, ImGuiWindowFlags_NoScrollbar);
  draw_page(current_page, width, viewport->Size.y);
  ImGui::EndChild();
  ImGui::PopFont();
  ImGui::End();
  ImGui::Render();
}

// Writes the frame just drawn to `path` as a PNG; empty when written, else why not.
std::string write_screenshot(const char* path, int width, int height) {
  if (width <= 0 || height <= 0) {
    return "the window has no size (" + std::to_string(width) + "x" + std::to_string(height) + ")";
  }
  // Four bytes a pixel: 1200 x 780 gives rows of 4800 bytes and 3,744,000 bytes in all. Widening
  // before the multiplication keeps the product out of int.
  const std::size_t row = static_cast<std::size_t>(width) * 4;
  std::vector<std::uint8_t> pixels(row * static_cast<std::size_t>(height));
  // The flip below steps by exactly `row` bytes, so the rows must arrive without padding between
  // them.
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  // Errors the frame's drawing left are not the read's (a lost context repeats its own: bounded).
  for (int i = 0; i < 16 && glGetError() != GL_NO_ERROR; ++i) {
  }
  glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
  if (const GLenum error = glGetError(); error != GL_NO_ERROR) {
    char text[64];
    std::snprintf(text, sizeof text, "the frame cannot be read back (OpenGL error 0x%04X)", static_cast<unsigned>(error));
    return text;
  }
  // OpenGL hands the bottom row first; the file starts with the top one.
  std::vector<std::uint8_t> flipped(pixels.size());
  // With a height of 3, output rows 0, 1 and 2 come from read rows 2, 1 and 0.
  for (int y = 0; y < height; ++y) {
    std::memcpy(flipped.data() + static_cast<std::size_t>(y) * row,
                pixels.data() + static_cast<std::size_t>(height - 1 - y) * row, row);
  }
  // Cleared first so that an error left by an earlier call is not reported as the reason the PNG
  // failed.
  errno = 0;
  if (encode_png_rgba(path, flipped, width, height)) return {};
  return errno != 0 ? std::string(std::strerror(errno)) : std::string("the PNG cannot be written");
}

}  // namespace

bool save_settings_or_say() {
  if (save_settings(launcher_settings)) return true;
  status_message = "Settings not kept: " + launcher_ini_path() + " cannot be written.";
  std::fprintf(stderr, "launcher: %s\n", status_message.c_str());
  return false;
}

// Copies the path and does nothing more, since it may run outside the interface thread. A second
// answer before the next frame replaces the first.
void on_file_picked(void*, const char* const* paths, int) {
  if (!paths || !paths[0]) return;
  std::lock_guard<std::mutex> lock(picked_path_mutex);
  picked_path = paths[0];
}

namespace {

// The dialog reads its filters after the call returns, so they live as long as the process.
std::vector<platform::file_filter> s_file_filters;

// Wraps the dialog's single path in the null-terminated list on_file_picked expects; a null path
// becomes a null list, which it ignores.
void dialog_answered(void*, const char* path) {
  const char* const paths[] = {path, nullptr};
  on_file_picked(nullptr, path ? paths : nullptr, 0);
}

}  // namespace

bool open_file_picker(int kind, const char* name, const char* pattern) {
  s_file_filters = {{name, pattern}, {"All files", "*"}};
  // Set before the dialog opens, because the answer carries only a path and take_picked_path reads
  // the kind from here.
  file_pick_kind = kind;
  return platform::open_file_dialog(s_file_filters, dialog_answered, nullptr);
}

int page_from_text(const char* text) {
  if (!text) return 0;
  char* end = nullptr;
  // Out-of-range values saturate, so they clamp like any other.
  const long value = std::strtol(text, &end, 10);
  // No digits were read. Text after a number is ignored, so "5x" still gives page 5.
  if (end == text) return 0;
  if (value < 0) return 0;
  if (value > 7) return 7;
  return static_cast<int>(value);
}

void take_log_text(std::string& view, bool restarted, const std::string& text) {
  if (restarted) {
    view.clear();
    ++log_text_resets;
  }
  view += text;
  if (view.size() > LOG_TEXT_MAX) {
    // Cutting to 6 MiB and not to 8 leaves 2 MiB of room, so a full log is not shifted on every
    // append. A view of 8388608 bytes that gains 4 loses its first 8388612 - 6291456 = 2097156
    // bytes, which may end in the middle of a line.
    view.erase(0, view.size() - LOG_TEXT_KEEP);
    ++log_text_resets;
  }
}

bool capture_key(int scancode) {
  if (capture_action < 0) return true;
  if (scancode == SCANCODE_ESCAPE) {
    capture_action = -1;
    return true;
  }
  const std::string name = key_name_of_scancode(scancode);
  // Returns with `capture_action` unchanged, so the row keeps waiting for a key that has a name.
  if (name.empty()) return false;
  // An index past the table ends the capture without touching any row or the file.
  if (static_cast<std::size_t>(capture_action) < key_bindings.size()) {
    key_bindings[static_cast<std::size_t>(capture_action)].keys = name;
    write_key_bindings(input_ini_path(), key_bindings);
  }
  capture_action = -1;
  return true;
}

// Starts from ImGui's dark theme, so colours missing from the table keep that theme's values. The
// paddings and spacings are also read by page layout code, and the window background doubles as
// the frame's clear colour.
void apply_launcher_style() {
  ImGui::StyleColorsDark();
  ImGuiStyle& style = ImGui::GetStyle();
  style.WindowRounding = 0;
  style.WindowBorderSize = 0;
  style.ChildRounding = 0;
  style.FrameRounding = 3;
  style.PopupRounding = 3;
  style.GrabRounding = 3;
  style.PopupBorderSize = 1;
  style.FrameBorderSize = 1;
  style.FramePadding = ImVec2(10, 6);
  style.ItemSpacing = ImVec2(10, 8);
  style.CellPadding = ImVec2(8, 7);
  style.ScrollbarSize = 12;
  struct Slot {
    ImGuiCol slot;
    ImVec4 colour;
  };
  const Slot slots[] = {
      {ImGuiCol_Text, ImVec4(0.988f, 0.969f, 0.929f, 1)},
      {ImGuiCol_TextDisabled, ImVec4(0.792f, 0.741f, 0.651f, 1)},
      {ImGuiCol_WindowBg, ImVec4(0.09f, 0.075f, 0.059f, 1)},
      {ImGuiCol_ChildBg, ImVec4(0, 0, 0, 0)},
      {ImGuiCol_PopupBg, ImVec4(0.11f, 0.088f, 0.068f, 0.98f)},
      {ImGuiCol_Border, ImVec4(0.545f, 0.42f, 0.231f, 0.55f)},
      {ImGuiCol_FrameBg, ImVec4(0.075f, 0.06f, 0.047f, 1)},
      {ImGuiCol_FrameBgHovered, ImVec4(0.12f, 0.095f, 0.072f, 1)},
      {ImGuiCol_FrameBgActive, ImVec4(0.15f, 0.118f, 0.088f, 1)},
      {ImGuiCol_ScrollbarBg, ImVec4(0, 0, 0, 0)},
      {ImGuiCol_ScrollbarGrab, ImVec4(0.545f, 0.42f, 0.231f, 0.5f)},
      {ImGuiCol_CheckMark, ImVec4(0.933f, 0.765f, 0.4f, 1)},
      {ImGuiCol_SliderGrab, ImVec4(0.933f, 0.765f, 0.4f, 1)},
      {ImGuiCol_Button, ImVec4(0.2f, 0.155f, 0.11f, 1)},
      {ImGuiCol_ButtonHovered, ImVec4(0.3f, 0.225f, 0.145f, 1)},
      {ImGuiCol_ButtonActive, ImVec4(0.38f, 0.28f, 0.17f, 1)},
      {ImGuiCol_Header, ImVec4(0.25f, 0.19f, 0.12f, 1)},
      {ImGuiCol_HeaderHovered, ImVec4(0.32f, 0.24f, 0.15f, 1)},
      {ImGuiCol_HeaderActive, ImVec4(0.38f, 0.28f, 0.17f, 1)},
      {ImGuiCol_Separator, ImVec4(0.545f, 0.42f, 0.231f, 0.35f)},
      {ImGuiCol_PlotHistogram, ImVec4(0.933f, 0.765f, 0.4f, 1)},
      {ImGuiCol_TableRowBg, ImVec4(0, 0, 0, 0)},
      {ImGuiCol_TableRowBgAlt, ImVec4(1, 0.9f, 0.7f, 0.035f)},
      {ImGuiCol_TextSelectedBg, ImVec4(0.933f, 0.765f, 0.4f, 0.3f)},
      {ImGuiCol_ModalWindowDimBg, ImVec4(0, 0, 0, 0.65f)},
  };
  for (const Slot& s : slots) style.Colors[s.slot] = s.colour;
}

ImFont* add_font_if_present(const std::string& path, float size) {
  // ImGui asserts when it cannot open a font file, so a missing face has to be caught here for the
  // caller to fall back.
  if (!file_exists(path)) return nullptr;
  // Basic Latin and Latin-1, and the one arrow a page's text uses ("Settings → Keys").
  static const ImWchar GLYPHS[] = {0x0020, 0x00FF, 0x2192, 0x2192, 0};
  // ImGui keeps the pointer to the glyph ranges and reads them when it builds the atlas, which is
  // why the array is static. The ranges are inclusive pairs ended by a zero.
  return ImGui::GetIO().Fonts->AddFontFromFileTTF(path.c_str(), size, nullptr, GLYPHS);
}

// Each font falls back to one assigned above it, down to ImGui's built-in font, so the order
// matters: with no serif installed, caption, title and display all end up as the body font. Needs
// a live ImGui context.
void load_fonts() {
  ImGuiIO& io = ImGui::GetIO();
  font_body = add_font_if_present(FONT_SANS, 17.5f);
  if (!font_body) font_body = io.Fonts->AddFontDefault();
  font_small = add_font_if_present(FONT_SANS, 15);
  if (!font_small) font_small = font_body;
  const char* serif = file_exists(FONT_SERIF_BOLD) ? FONT_SERIF_BOLD : FONT_SERIF;
  font_caption = add_font_if_present(serif, 21);
  if (!font_caption) font_caption = font_body;
  font_title = add_font_if_present(serif, 30);
  if (!font_title) font_title = font_caption;
  font_display = add_font_if_present(serif, 34);
  if (!font_display) font_display = font_title;
}

namespace {

bool s_screenshot_mode = false;
bool s_screenshot_failed = false;
std::string s_shot_path;
std::uint64_t s_last_save = 0;
int s_drawn_frames = 0;

}  // namespace

// The folders come first because the settings and key bindings are read from paths under them.
// Each failure undoes what was opened before returning false, so shell_stop must not be called
// after one.
bool shell_start(const std::string& base_path) {
  init_folders(base_path.c_str());
  // Said before anything is written there: on a first start the settings file is not there yet.
  status_message = work_folder_notice();
  if (!status_message.empty()) std::fprintf(stderr, "launcher: %s\n", status_message.c_str());
  load_settings(launcher_settings);
  achievements_connect_user = launcher_settings.ra_user;
  key_bindings = read_key_bindings(input_ini_path());
  // Written only when missing, so an existing input.ini is not rewritten at start-up.
  if (!file_exists(input_ini_path())) write_key_bindings(input_ini_path(), key_bindings);

  if (std::string why; !platform::app_window_open({"Skarnveil Quellin", 1200, 780, 1060, 680}, &why)) {
    std::fprintf(stderr, "launcher: the window cannot be opened: %s\n", why.c_str());
    return false;
  }

  IMGUI_CHECKVERSION();
  ImGui::CreateContext();
  // Keeps ImGui from writing its own imgui.ini in the current folder.
  ImGui::GetIO().IniFilename = nullptr;
  apply_launcher_style();
  load_fonts();
  if (!backend_init()) {
    std::fprintf(stderr, "launcher: the interface library's window and OpenGL 3.0 backends cannot start\n");
    ImGui::DestroyContext();
    platform::app_window_close();
    return false;
  }
  const GLubyte* renderer = glGetString(GL_RENDERER);
  // glGetString can return null, from which a std::string must not be built.
  gl_renderer = renderer ? reinterpret_cast<const char*>(renderer) : "";

  std::vector<std::uint8_t> icon;
  int icon_width = 0, icon_height = 0;
  // The icon is optional: if the picture cannot be decoded, start-up simply goes on without
  // setting one.
  if (decode_image_rgba(disc_file_path("ICON0.PNG"), icon, icon_width, icon_height)) {
    platform::app_window_set_icon(icon.data(), icon_width, icon_height);
  }
  if (launcher_settings.check_updates && release_repository_set()) start_update_check();

  s_shot_path = platform::env_get("SKQL_LAUNCHER_SHOT");
  // A path in the variable is what turns screenshot mode on.
  s_screenshot_mode = !s_shot_path.empty();
  s_screenshot_failed = false;
  s_drawn_frames = 0;
  if (const std::string page = platform::env_get("SKQL_LAUNCHER_PAGE"); !page.empty()) current_page = page_from_text(page.c_str());
  // Counting from now puts the first autosave at least a second after the start.
  s_last_save = platform::app_ticks_ms();
  return true;
}

// One pass of the loop. Events are drained first, so a quit or restore is noticed even while the
// window is minimised; background results are taken before drawing, so the pages show them in the
// same frame.
void shell_frame() {
  platform::app_event event;
  while (platform::app_window_poll(&event)) shell_handle_event(event);
  if (platform::app_window_minimised()) {
    platform::app_delay_ms(MINIMISED_SLEEP_MS);
    // Returns before the ready check, log reading and autosave as well as the drawing; they resume
    // once the window is restored.
    return;
  }
  // A screenshot run skips this sleep, as it may never have focus: 90 frames at 90 ms each would
  // add about 8 seconds.
  if (!s_screenshot_mode && !platform::app_window_focused()) platform::app_delay_ms(UNFOCUSED_SLEEP_MS);
  // The check runs beside the frames (its host may take seconds to answer); a request made
  // during one starts the next after it.
  if (recheck_requested && start_ready_check(launcher_settings, gl_renderer)) recheck_requested = false;
  take_ready_check(&ready_items);
  // Runs after the check above was considered, so a newly picked disc image is checked from the
  // next frame on.
  take_picked_path();
  bool restarted = false;
  const std::string text = read_new_log_text(&restarted);
  take_log_text(log_text, restarted, text);
  // Limits writing while a control changes the settings on every frame: the file is saved about
  // once a second, not once a frame.
  if (settings_dirty && platform::app_ticks_ms() - s_last_save > AUTOSAVE_INTERVAL_MS) {
    save_settings_or_say();
    settings_dirty = false;
    s_last_save = platform::app_ticks_ms();
  }

  draw_interface();
  int width = 0, height = 0;
  platform::app_window_pixel_size(&width, &height);
  glViewport(0, 0, width, height);
  // This clear is the window's only background, since draw_interface creates the window with
  // NoBackground.
  const ImVec4& background = ImGui::GetStyle().Colors[ImGuiCol_WindowBg];
  glClearColor(background.x, background.y, background.z, 1.0f);
  glClear(GL_COLOR_BUFFER_BIT);
  backend_render();
  // The shot shows a finished check: frames drawn while one runs are not counted.
  if (s_screenshot_mode && !ready_check_running() && ++s_drawn_frames == SCREENSHOT_FRAME) {
    // A shot that is not written fails the run: whoever asked for it learns why from the exit
    // and this line, not from a missing file.
    if (const std::string why = write_screenshot(s_shot_path.c_str(), width, height); !why.empty()) {
      std::fprintf(stderr, "launcher: the screenshot %s cannot be written: %s\n", s_shot_path.c_str(), why.c_str());
      s_screenshot_failed = true;
    }
    // Set whether or not the file was written; the failure flag alone decides the exit code.
    quit_requested = true;
  }
  // Must follow the screenshot: after a swap the back buffer's contents are undefined.
  platform::app_window_swap();
}

// Ends the ready check before tearing anything down and saves pending changes without waiting for
// the autosave interval. The backend goes before the ImGui context and the window it was set up
// on.
void shell_stop() {
  end_ready_check();
  if (settings_dirty) save_settings_or_say();
  backend_shutdown();
  ImGui::DestroyContext();
  platform::app_window_close();
}

int launcher_main(int, char**) {
  if (!shell_start(platform::app_base_path())) return 1;
  while (!quit_requested) shell_frame();
  shell_stop();
  return s_screenshot_failed ? 1 : 0;
}

}  // namespace launcher
