// Page 5: the update check, the launcher's own behaviour, extra environment and arguments for
// the game, and the game's files. Every control edits the live settings and marks them dirty.
#include <imgui.h>
#include <imgui_stdlib.h>

#include <algorithm>
#include <string>
#include <vector>

#include "launcher/paths.h"
#include "launcher/run_log.h"
#include "launcher/settings.h"
#include "launcher/ui/pages.h"
#include "launcher/ui/shell.h"
#include "launcher/ui/widgets.h"
#include "launcher/update_check.h"

namespace launcher {

namespace {

// Set by the last Browse click: true when the picker could not be opened. It persists across
// frames and clears only when a later Browse opens one.
bool s_no_file_dialog = false;

// The return value says only whether a picker opened, not what was chosen. The file rows pass kind
// 1 for the disc image and 2 for the EBOOT.
void browse(int kind, const char* name, const char* pattern) { s_no_file_dialog = !open_file_picker(kind, name, pattern); }

// Draws inside the card the page has already opened. Without a release repository it returns
// early, so neither the button nor any result is drawn.
void update_section() {
  LauncherSettings& s = launcher_settings;
  section_caption("Updates");
  // A build that names no release repository has nothing to ask: the check is off, and says why.
  const bool configured = release_repository_set();
  // ImGui needs each BeginDisabled matched by an EndDisabled, so both tests use the one value read
  // above.
  if (!configured) ImGui::BeginDisabled();
  if (ImGui::Checkbox("Check for updates when the launcher starts", &s.check_updates)) settings_dirty = true;
  if (!configured) ImGui::EndDisabled();
  if (!configured) {
    ImGui::TextColored(col_muted, "This build names no release repository: there are no updates to check for.");
    ImGui::TextColored(col_muted, "This is version %s.", launcher_version);
    ImGui::Spacing();
    return;
  }
  ImGui::TextColored(col_muted, "Releases from %s", release_project_label().c_str());
  if (ImGui::Button("Check now")) start_update_check();
  ImGui::SameLine();
  // One copy serves the whole switch, so the state, tag and error shown in a frame belong
  // together.
  const UpdateInfo update = update_snapshot();
  switch (update.state) {
    case WebTaskState::Running:
      ImGui::TextColored(col_muted, "Checking...");
      break;
    case WebTaskState::Failed:
      ImGui::TextColored(col_warn, "Could not check: %s", update.error.c_str());
      break;
    case WebTaskState::Done:
      if (update.newer) {
        ImGui::TextColored(col_gold, "Version %s is available (this is %s).", update.tag.c_str(), launcher_version);
      } else {
        ImGui::TextColored(col_good, "Up to date (%s; this is %s).", update.tag.c_str(), launcher_version);
      }
      break;
    // Any state other than the three above, such as before a check, shows just the running
    // version.
    default:
      ImGui::TextColored(col_muted, "This is version %s.", launcher_version);
      break;
  }
  ImGui::Spacing();
}

// The room a file row keeps right of its field for the Browse button and the longest label: 190,
// or more where the font in use is wider than the one the layout was made for.
float file_row_tail() {
  const ImGuiStyle& style = ImGui::GetStyle();
  // A button is as wide as its text plus the frame padding on both sides.
  const float button = ImGui::CalcTextSize("Browse").x + 2 * style.FramePadding.x;
  const float label = std::max(ImGui::CalcTextSize("Game dump").x, ImGui::CalcTextSize("Decrypted EBOOT").x);
  // Two spacings: field to button and button to label. With a 45 px button text, 8 px frame
  // padding, a 120 px label, 8 px spacing and 20 px window padding this is 61 + 120 + 16 + 20 =
  // 217, so 217 replaces 190.
  return std::max(190.0f, button + label + 2 * style.ItemSpacing.x + style.WindowPadding.x);
}

// Edits value in place, showing hint while it is empty. ImGui tells widgets apart by id, so id and
// browse_id must differ between rows; the part from ## on is not displayed.
void file_row(const char* id, std::string& value, const std::string& hint, const char* browse_id, int kind,
              const char* filter_name, const char* pattern, const char* label) {
  // A negative width ends the field that many pixels before the right edge.
  ImGui::SetNextItemWidth(-file_row_tail());
  if (ImGui::InputTextWithHint(id, hint.c_str(), &value)) {
    // A typed path also asks for a recheck, which the page's other fields do not.
    settings_dirty = true;
    recheck_requested = true;
  }
  ImGui::SameLine();
  if (ImGui::Button(browse_id)) browse(kind, filter_name, pattern);
  ImGui::SameLine();
  ImGui::TextUnformatted(label);
}

}  // namespace

void draw_advanced_page(float width, float) {
  LauncherSettings& s = launcher_settings;
  begin_page_frame("adv", width);
  page_header("Advanced", nullptr);
  card_begin("advp", ImVec2(0, 0));
  update_section();

  section_caption("Launcher");
  if (ImGui::Checkbox("Close the launcher when the game starts", &s.close_on_start)) settings_dirty = true;
  ImGui::Spacing();

  section_caption("Game");
  ImGui::TextUnformatted("Extra environment variables, one KEY=VALUE per line");
  if (ImGui::InputTextMultiline("##env", &s.extra_env, ImVec2(-1, 100))) settings_dirty = true;
  ImGui::PushFont(font_small);
  hint_text("%s",
            "For example SKQL_MOVIE_SYNC_MS=1250 (movie sound timing) or TARROW_TRACE_IO=1 (log every file the game "
            "opens).");
  ImGui::PopFont();
  // Leaves 190 px to the right, where ImGui draws the field's label.
  ImGui::SetNextItemWidth(-190);
  if (ImGui::InputText("Extra arguments", &s.extra_args)) settings_dirty = true;
  ImGui::PushFont(font_small);
  hint_text("%s", "Passed to skql_host, e.g. --net-create --net-pass 5806.");
  ImGui::PopFont();
  ImGui::Spacing();

  section_caption("Files");
  // Untouched settings, so the hints show the paths that apply without an entry here, not the
  // current ones.
  const LauncherSettings defaults;
  const std::string iso_hint = iso_path(defaults);
  file_row("##iso", s.iso, iso_hint.empty() ? "the game's .iso" : iso_hint, "Browse##iso", 1, "PSP disc image",
           "iso;cso", "Game dump");
  file_row("##eboot", s.eboot, eboot_path(defaults), "Browse##eboot", 2, "Decrypted EBOOT", "BIN;bin",
           "Decrypted EBOOT");
  // Tested after both rows, so a Browse click that fails shows the hint in the same frame.
  if (s_no_file_dialog) {
    ImGui::PushFont(font_small);
    hint_text("%s", "No file dialog on this desktop (zenity or kdialog): type the path into the field.");
    ImGui::PopFont();
  }
  ImGui::TextColored(col_muted, "Game folder: %s", game_folder().c_str());
  if (ImGui::Button("Open the game folder")) open_url(work_folder());
  ImGui::SameLine();
  if (ImGui::Button("Open this profile's saves")) {
    open_url(join_path(join_path(join_path(profile_root(s.profile), "ms"), "PSP"), "SAVEDATA"));
  }
  ImGui::EndChild();
  end_page_frame();
}

}  // namespace launcher
