// The page functions the shell draws in its content area, by `current_page` (the sidebar's order).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "host/platform/file.h"
#include "launcher/cheats.h"

namespace launcher {

void draw_play_page(float width, float height);
void draw_mods_page(float width, float height);
void draw_achievements_page(float width, float height);
void draw_keyboard_page(float width, float height);
void draw_controller_page(float width, float height);
void draw_advanced_page(float width, float height);
void draw_log_page(float width, float height);
void draw_about_page(float width, float height);

struct ReadyItem;

// The Play page's parts and texts.
void play_header_art(float width);
void ready_status_icon(int status);  // 0 passed, 1 warning, 2 failed
int ready_status(const ReadyItem& item);
// An output size as shown: its first "x" becomes " × "; the stored text keeps the "x".
std::string output_display(const std::string& output);
// The volume slider's format, chosen from the value before the slider is drawn.
const char* volume_format(int volume);
// The Upscaler row's text for a render scale (clamped to 1..5).
const char* upscaler_choice(int render_scale);
// After a run: the volume, mouse speed, widescreen and mod switches the game may have written
// into launcher.ini go back into the live settings; nothing else of the file does.
void take_back_from_game();
// The "Profile" row's controls, from the cursor (the label is drawn, the cursor at x = control_x).
void profile_selector(float available, float control_x);

// The Keyboard page's chips: the keys text split at commas, blanks trimmed, empty pieces
// dropped, letters upper-cased for display; a chip is at least 34 px wide, else 18 px wider
// than its text.
std::vector<std::string> key_chip_labels(const std::string& keys);
float key_chip_width(float text_width);
void draw_key_chips(const std::string& keys);

// The Controller page's texts: a nameless controller is "Controller"; the "Used in game"
// preview; the tester line's battery suffix (empty without a percentage). The tester follows
// the chosen controller and falls back to the lowest connected id when it is gone.
std::string pad_display_name(const std::string& name);
std::string used_pad_preview(const std::string& gamepad, const std::string& gamepad_name);
std::string battery_suffix(int percent);
std::int32_t tester_pad_after_change(std::int32_t current);

// The Log page's line starts over the run-log text: each call scans only the bytes added since
// the last one, and starts over when the text was reset (`resets` changed) or got shorter.
struct LogLineIndex {
  std::vector<std::uint32_t> starts;
  std::size_t scanned = 0;
  std::uint32_t resets = 0;
};
void update_line_index(LogLineIndex& index, const std::string& text, std::uint32_t resets);

// The Log page's run from work/logs in the view: `shown` names it ("" for the output the
// launcher collected), read in when `log_text_resets` was `resets`. At the first look, before
// this launcher has run the game (`ran` false) and with nothing collected, the newest kept run
// is the one to read in (returned); a later reset of the text means it no longer shows.
struct KeptRun;
struct KeptRunView {
  std::string shown;
  std::uint32_t resets = 0;
  bool looked = false;
};
const KeptRun* kept_run_to_show(KeptRunView& view, const std::vector<KeptRun>& runs, bool ran, const std::string& text,
                                std::uint32_t resets);

// The Mods page's parts. A built-in mod missing from the settings' `mods` counts as on.
struct LauncherSettings;
bool mod_enabled(const LauncherSettings& settings, const std::string& key);
// The page's parsed copy of the cheats file and the stamp of the file it was read at (all bits
// set at first, which no file takes, so the first visit reads the file).
struct CheatListCache {
  std::vector<CheatEntry> list;
  platform::file_stamp stamp{-1, -1, ~std::uint64_t{0}, ~std::uint64_t{0}};
};
// Reads the file again when its stamp differs from the cache's (a missing file has the all-zero
// stamp and an empty list); true when it did.
bool refresh_cheat_list(CheatListCache& cache, const std::string& path);
// The built-in mods the run's report (its output) left out, each by its title with the report's
// reason: "mods: <title>: <reason>, left out" for one, and "mods: <range> is not free: built-in
// mods off" for every one (the reason then "<range> is not free"). In report order.
struct ModLeftOut {
  std::string title, reason;
};
std::vector<ModLeftOut> mods_left_out(std::string_view report);
// The reason mods_left_out gives for the mod of this title, "" when it was not left out.
std::string left_out_reason(const std::vector<ModLeftOut>& left_out, const std::string& title);

// Switches one cheat in the file; a failure leaves the entry as it was and shows the error on
// the Play page's status line.
bool toggle_cheat(const std::string& path, CheatEntry& entry, bool on);
// "Open the cheat file" on a profile without one: the header lines and the heading "(your cheats)".
void create_cheat_file_if_missing(const std::string& path);

// The Achievements page's edit texts: the connect form's user name (filled from `ra_user` at
// start-up and on Disconnect) and Web API key, the in-game form's user name and password (the
// password emptied once a sign-in succeeds), and the list's filter (0 All, 1 Unlocked, 2 Locked).
extern std::string achievements_connect_user;
extern std::string achievements_connect_key;     // secret: edited masked, never drawn
extern std::string achievements_ingame_user;
extern std::string achievements_ingame_password;  // secret: edited masked, never drawn
extern int achievement_filter;
struct AchievementEntry;
// The "Unlock while playing" card (it also takes a finished sign-in over into the settings,
// once) and the row of Refresh, Open on RetroAchievements and Disconnect.
void ingame_unlock_card();
void achievement_account_actions();
// The progress bar's share: 0 while the game's count is 0 (or less).
float achievement_fraction(int unlocked, int count);
// The earned date shown in a row: the first 10 characters of the hardcore date, else of the
// softcore one.
std::string earned_date_text(const AchievementEntry& entry);
bool achievement_shown(const AchievementEntry& entry, int filter);

// Calls the page function of `page`; a value outside 0..7 draws the Log page.
void draw_page(int page, float width, float height);

}  // namespace launcher
