// The launcher's shell: its entry, the frame loop and the interface state every page shares.
// All of it lives on the one interface thread, except `picked_path`, which the open-file dialog
// may hand over from a thread of its own (under `picked_path_mutex`).
#pragma once

#include <cstdint>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "launcher/ready_check.h"

struct ImFont;
namespace platform {
struct app_event;
}

namespace launcher {

inline constexpr int SIDEBAR_WIDTH = 240;
inline constexpr std::size_t LOG_TEXT_MAX = 8388608;   // 8 MiB shown at most
inline constexpr std::size_t LOG_TEXT_KEEP = 6291456;  // what a cut leaves: the last 6 MiB
inline constexpr int SCREENSHOT_FRAME = 90;
inline constexpr int SCANCODE_ESCAPE = 41;

extern int current_page;
extern bool quit_requested;
extern bool settings_dirty;
extern bool recheck_requested;
extern int capture_action;
extern std::map<std::int32_t, std::string> open_gamepads;  // instance id -> name, ascending
extern std::string picked_path;
extern std::mutex picked_path_mutex;
extern int file_pick_kind;
extern std::string status_message;
extern std::string log_text;
// Counts every time `log_text` lost text (a new run, a cut, Clear): views indexing it start over.
extern std::uint32_t log_text_resets;
extern std::string gl_renderer;
extern std::vector<ReadyItem> ready_items;

extern ImFont* font_body;
extern ImFont* font_small;
extern ImFont* font_caption;
extern ImFont* font_title;
extern ImFont* font_display;

// The launcher's run: 0, or 1 when the start fails or the screenshot asked for cannot be written
// (each said on standard error).
int launcher_main(int argc, char** argv);
// The parts of launcher_main: start-up from the executable's folder `base_path` (false when the
// window, its context or the interface library's backends cannot be had), one pass of the frame loop, and the shutdown (unsaved settings
// written, a running game left running).
bool shell_start(const std::string& base_path);
void shell_frame();
void shell_stop();

// The open-file dialog's completion: the first chosen path waits in `picked_path` for the next
// frame; a null or empty list (cancelled, failed) changes nothing. Any thread.
void on_file_picked(void* user, const char* const* paths, int filter);
// Opens the open-file dialog for one file of `kind` (`file_pick_kind`), with the filter
// `name`/`pattern` and "All files"; false when the desktop has no dialog.
bool open_file_picker(int kind, const char* name, const char* pattern);

void apply_launcher_style();
void load_fonts();
ImFont* add_font_if_present(const std::string& path, float size);

// `SKQL_LAUNCHER_PAGE`'s text as a page number: decimal, clamped to 0..7; anything else is Play.
int page_from_text(const char* text);
// Appends new run-log text to the view, emptied first when a new run started; past 8 MiB only
// the last 6 MiB stay.
void take_log_text(std::string& view, bool restarted, const std::string& text);
// Writes launcher.ini; when that fails, says so in `status_message` and the output. True when
// the settings were kept.
bool save_settings_or_say();
// One window event: a key press during a capture goes to the capture only; controller hot-plug
// opens and closes the controller in `open_gamepads`; the rest reaches the interface (when its
// context exists); a quit or close request sets `quit_requested`.
void shell_handle_event(const platform::app_event& event);
// A key press during a capture: Escape cancels, an unnamed key is ignored (the capture goes on),
// a named one replaces the row's keys and rewrites input.ini. True when the capture ended.
bool capture_key(int scancode);

}  // namespace launcher
