// Page 1: the built-in mods and the Display switches (settings the host takes at its next start),
// and the profile's cheats, which the running host re-reads by itself. The page keeps a parsed
// copy of the cheats file and reads it again only when the file's stamp changes.
#include <algorithm>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "launcher/cheats.h"
#include "launcher/paths.h"
#include "launcher/settings.h"
#include "launcher/text_lines.h"
#include "launcher/ui/pages.h"
#include "launcher/ui/shell.h"
#include "launcher/ui/widgets.h"

namespace launcher {

namespace {

struct BuiltInModInfo {
  const char* key;
  const char* title;
  const char* description;
};

// The host's own table uses the same keys.
constexpr BuiltInModInfo BUILT_IN_MODS[] = {
    {"targetcam", "Target Camera + Crosshair", "Community mod: Target Camera Mod v0.7, with its crosshair."},
    {"damage", "Damage Numbers", "Community mod: Damage Numbers Display v0.4."},
    {"gathering", "Gathering Node Indicators", "Community mod: Gathering Nodes Mod v0.4."},
};

constexpr float HINT_INDENT = 34;

CheatListCache cheat_list_cache;
bool s_no_file_dialog = false;

// What the last run (work/run.log) reported of the built-in mods: read again at most once a
// second while the file changes (the host writes it all the time it runs), and only its head,
// where start-up reports the mods.
constexpr std::size_t REPORT_HEAD = 65536;
constexpr double REPORT_RECHECK_S = 1.0;
struct RunReport {
  std::string path;  // the run log it was read from ("" before the first read)
  std::optional<platform::file_stamp> stamp;
  double checked_at = 0;
  std::vector<ModLeftOut> left_out;
};
RunReport s_report;

std::string file_head(const std::string& path, std::size_t limit) {
  std::ifstream in(native_path(path), std::ios::binary);
  std::string head(limit, '\0');
  in.read(head.data(), static_cast<std::streamsize>(limit));
  head.resize(static_cast<std::size_t>(std::max<std::streamsize>(in.gcount(), 0)));
  return head;
}

void follow_run_report() {
  const double now = ImGui::GetTime();
  const std::string path = join_path(work_folder(), "run.log");
  const bool same_file = path == s_report.path;
  if (same_file && now - s_report.checked_at < REPORT_RECHECK_S) return;
  s_report.checked_at = now;
  const std::optional<platform::file_stamp> stamp = platform::file_change_stamp(path);
  if (same_file && stamp == s_report.stamp) return;
  s_report.path = path;
  s_report.stamp = stamp;
  s_report.left_out = stamp ? mods_left_out(file_head(path, REPORT_HEAD)) : std::vector<ModLeftOut>();
}

void indented_small_hint(const char* text) {
  ImGui::PushFont(font_small);
  ImGui::SetCursorPosX(ImGui::GetCursorPosX() + HINT_INDENT);
  hint_text("%s", text);
  ImGui::PopFont();
}

void small_hint(const char* text) {
  ImGui::PushFont(font_small);
  hint_text("%s", text);
  ImGui::PopFont();
}

void indented_small_warning(const std::string& text) {
  ImGui::PushFont(font_small);
  ImGui::SetCursorPosX(ImGui::GetCursorPosX() + HINT_INDENT);
  ImGui::PushTextWrapPos(0.0f);
  ImGui::TextColored(col_warn, "%s", text.c_str());
  ImGui::PopTextWrapPos();
  ImGui::PopFont();
}

void built_in_mods() {
  LauncherSettings& s = launcher_settings;
  section_caption("Built-in mods");
  follow_run_report();
  for (std::size_t i = 0; i < std::size(BUILT_IN_MODS); ++i) {
    const BuiltInModInfo& mod = BUILT_IN_MODS[i];
    ImGui::PushID(static_cast<int>(i));
    // A mod the last run left out is not offered as a switch: it shows off, greyed, with the
    // run's reason, until a run installs it.
    const std::string why = left_out_reason(s_report.left_out, mod.title);
    if (!why.empty()) {
      bool off = false;
      ImGui::BeginDisabled();
      ImGui::Checkbox(mod.title, &off);
      ImGui::EndDisabled();
    } else {
      bool on = mod_enabled(s, mod.key);
      if (ImGui::Checkbox(mod.title, &on)) {
        s.mods[mod.key] = on;
        settings_dirty = true;
      }
    }
    indented_small_hint(mod.description);
    if (!why.empty()) indented_small_warning("Left out by the last run: " + why + ".");
    ImGui::PopID();
  }
  small_hint("Community mods for the US game, moved to this (EU) version and recompiled with it.");
  ImGui::Spacing();
  section_caption("Display");
  if (ImGui::Checkbox("Widescreen: fill the window", &s.widescreen)) settings_dirty = true;
  indented_small_hint(
      "The camera takes the window's shape and the picture is stretched over it (with an Output wider than 16:9).");
  if (ImGui::Checkbox("60 FPS (beta)", &s.fps60)) settings_dirty = true;
  ImGui::Spacing();
}

void cheat_buttons(const std::string& path) {
  std::string text;
  const WebTaskState state = cheat_download_snapshot(&text);
  const bool running = state == WebTaskState::Running;
  // A build without the database's address cannot download it: the button is off, and says why.
  const bool configured = !cheat_database_url.empty();
  if (running || !configured) ImGui::BeginDisabled();
  if (ImGui::Button("Get the cheat list")) start_cheat_download(path);
  if (running || !configured) ImGui::EndDisabled();
  if (ImGui::IsItemHovered(ImGuiHoveredFlags_AllowWhenDisabled) && !running) {
    if (configured) ImGui::SetTooltip("KVTE-07342's cheats from the %s.", cheat_database_name.c_str());
    else ImGui::SetTooltip("This build names no cheat database to download from; import a cheat file instead.");
  }
  ImGui::SameLine();
  if (ImGui::Button("Import a cheat file")) {
    s_no_file_dialog = !open_file_picker(3, "Cheats (CWCheat)", "ini;db;txt");
  }
  ImGui::SameLine();
  if (ImGui::Button("Open the cheat file")) {
    create_cheat_file_if_missing(path);
    open_url(path);
  }
  if (s_no_file_dialog) small_hint("No file dialog on this desktop (zenity or kdialog): nothing to import from.");
  if (!text.empty()) ImGui::TextColored(state == WebTaskState::Failed ? col_warn : col_muted, "%s", text.c_str());
}

void cheat_rows(const std::string& path) {
  if (cheat_list_cache.list.empty()) {
    // Beside a button that is off, the hint says why and what is left to do.
    std::string ignored;
    if (cheat_database_url.empty()) {
      hint_text("%s", "No cheats yet: import a cheat file (\"Get the cheat list\" is off: this build names no cheat "
                      "database to download from).");
    } else if (cheat_download_snapshot(&ignored) == WebTaskState::Running) {
      hint_text("%s", "No cheats yet: the cheat list is downloading, and shows here when it has come.");
    } else {
      hint_text("%s", "No cheats yet: get the list or import a file.");
    }
  }
  for (std::size_t i = 0; i < cheat_list_cache.list.size(); ++i) {
    CheatEntry& entry = cheat_list_cache.list[i];
    ImGui::PushID(static_cast<int>(i));
    if (entry.heading) {
      ImGui::TextColored(col_gold, "%s", entry.name.c_str());
    } else if (entry.patches_code) {
      // Shown off whatever the file says: such a code has nothing to act on here.
      bool off = false;
      ImGui::BeginDisabled();
      ImGui::Checkbox(entry.name.c_str(), &off);
      ImGui::EndDisabled();
      if (ImGui::IsItemHovered(ImGuiHoveredFlags_AllowWhenDisabled)) {
        ImGui::SetTooltip("Changes the game's code: no effect on the recompiled game.");
      }
    } else {
      bool on = entry.enabled;
      if (ImGui::Checkbox(entry.name.c_str(), &on)) toggle_cheat(path, entry, on);
    }
    ImGui::PopID();
  }
}

}  // namespace

std::vector<ModLeftOut> mods_left_out(std::string_view report) {
  static constexpr std::string_view PREFIX = "mods: ", LEFT_OUT = ", left out", ALL_OFF = " is not free: built-in mods off";
  std::vector<ModLeftOut> out;
  for (std::string line : split_lines(report)) {
    if (line.rfind(PREFIX, 0) != 0) continue;
    line.erase(0, PREFIX.size());
    if (line.size() > ALL_OFF.size() && line.compare(line.size() - ALL_OFF.size(), ALL_OFF.size(), ALL_OFF) == 0) {
      const std::string reason = line.substr(0, line.size() - ALL_OFF.size()) + " is not free";
      for (const BuiltInModInfo& mod : BUILT_IN_MODS) out.push_back({mod.title, reason});
      continue;
    }
    if (line.size() <= LEFT_OUT.size() || line.compare(line.size() - LEFT_OUT.size(), LEFT_OUT.size(), LEFT_OUT) != 0)
      continue;
    line.resize(line.size() - LEFT_OUT.size());
    // The title is one of the built-in mods' own (which hold no ": "); the rest is the reason.
    for (const BuiltInModInfo& mod : BUILT_IN_MODS) {
      const std::string title = mod.title;
      if (line.size() > title.size() + 2 && line.compare(0, title.size() + 2, title + ": ") == 0)
        out.push_back({title, line.substr(title.size() + 2)});
    }
  }
  return out;
}

std::string left_out_reason(const std::vector<ModLeftOut>& left_out, const std::string& title) {
  for (const ModLeftOut& m : left_out)
    if (m.title == title) return m.reason;
  return std::string();
}

bool mod_enabled(const LauncherSettings& settings, const std::string& key) {
  const auto it = settings.mods.find(key);
  return it == settings.mods.end() || it->second;
}

bool refresh_cheat_list(CheatListCache& cache, const std::string& path) {
  const std::optional<platform::file_stamp> found = platform::file_change_stamp(path);
  const platform::file_stamp stamp = found ? *found : platform::file_stamp{0, 0, 0, 0};
  if (stamp == cache.stamp) return false;
  cache.list = read_cheat_list(path);
  cache.stamp = stamp;
  return true;
}

void create_cheat_file_if_missing(const std::string& path) {
  if (file_exists(path)) return;
  std::string error;
  import_cheats(path, "_C0 (your cheats)\n", &error);
}

bool toggle_cheat(const std::string& path, CheatEntry& entry, bool on) {
  std::string error;
  if (!set_cheat_enabled(path, entry, on, &error)) {
    status_message = error;
    return false;
  }
  entry.enabled = on;
  return true;
}

void draw_mods_page(float width, float) {
  begin_page_frame("mods", width);
  page_header("Mods",
              "Built into the game, and your own cheats. The game picks changes to cheats up while it runs; built-in "
              "mods and Widescreen at the next start (or from the game window's Options menu).");
  card_begin("modsp", ImVec2(0, 0));
  built_in_mods();
  section_caption("Cheats");
  const std::string path = cheats_file_path(profile_root(launcher_settings.profile));
  cheat_buttons(path);
  small_hint(
      "Cheats pause while you are in a room, and achievements do not unlock while one is on. Cheats that change the "
      "game's code cannot work here and are greyed out.");
  ImGui::Spacing();
  refresh_cheat_list(cheat_list_cache, path);
  cheat_rows(path);
  ImGui::EndChild();
  end_page_frame();
}

}  // namespace launcher
