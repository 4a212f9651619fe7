// Page 1: the built-in mods and the Display switches (settings the host takes at its next start),
// and the profile's cheats, which the running host re-reads by itself. The page keeps a parsed
// copy of the cheats file and reads it again only when the file's stamp changes.
#include <iterator>
#include <optional>
#include <string>

#include "launcher/cheats.h"
#include "launcher/paths.h"
#include "launcher/settings.h"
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

void built_in_mods() {
  LauncherSettings& s = launcher_settings;
  section_caption("Built-in mods");
  for (std::size_t i = 0; i < std::size(BUILT_IN_MODS); ++i) {
    const BuiltInModInfo& mod = BUILT_IN_MODS[i];
    bool on = mod_enabled(s, mod.key);
    ImGui::PushID(static_cast<int>(i));
    if (ImGui::Checkbox(mod.title, &on)) {
      s.mods[mod.key] = on;
      settings_dirty = true;
    }
    indented_small_hint(mod.description);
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
  if (cheat_list_cache.list.empty()) hint_text("%s", "No cheats yet: get the list or import a file.");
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
