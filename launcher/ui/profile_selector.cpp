// The Play page's "Profile" row: the profiles combo, and the New and Delete dialogs. "Default"
// always exists and cannot be deleted.
#include <imgui.h>
#include <imgui_stdlib.h>

#include <string>

#include "launcher/paths.h"
#include "launcher/settings.h"
#include "launcher/ui/pages.h"
#include "launcher/ui/shell.h"
#include "launcher/ui/widgets.h"

namespace launcher {

namespace {

// InputText edits this string in place on each frame, so the text must outlive a single call of
// the dialog.
std::string s_new_profile_name;
// Shared by both dialogs, so each button clears it before opening its popup; a failed create would
// otherwise still show its message in the delete dialog.
std::string s_profile_error;

// Writes no file itself: the two flags make shell_frame save the settings and start a new ready
// check.
void choose_profile(const std::string& name) {
  launcher_settings.profile = name;
  settings_dirty = true;
  recheck_requested = true;
}

void new_profile_dialog() {
  if (!ImGui::BeginPopupModal("New profile", nullptr, ImGuiWindowFlags_AlwaysAutoResize)) return;
  section_caption("New skarn profile");
  ImGui::TextUnformatted("A profile keeps its own saves and multiplayer settings.");
  if (ImGui::IsWindowAppearing()) ImGui::SetKeyboardFocusHere();
  ImGui::SetNextItemWidth(320);
  const bool entered = ImGui::InputText("Name", &s_new_profile_name, ImGuiInputTextFlags_EnterReturnsTrue);
  if (!s_profile_error.empty()) ImGui::TextColored(col_bad, "%s", s_profile_error.c_str());
  // The button stands first in the condition so that it is drawn on every frame; with `entered`
  // first, the short circuit would skip it on the frame Enter is pressed.
  if (ImGui::Button("Create") || entered) {
    if (create_profile(s_new_profile_name, &s_profile_error)) {
      choose_profile(s_new_profile_name);
      ImGui::CloseCurrentPopup();
    }
  }
  ImGui::SameLine();
  if (ImGui::Button("Cancel")) ImGui::CloseCurrentPopup();
  ImGui::EndPopup();
}

void delete_profile_dialog() {
  if (!ImGui::BeginPopupModal("Delete profile", nullptr, ImGuiWindowFlags_AlwaysAutoResize)) return;
  section_caption("Delete profile");
  ImGui::Text("Delete \"%s\" and all of its saves?", launcher_settings.profile.c_str());
  ImGui::TextColored(col_warn, "This cannot be undone.");
  if (!s_profile_error.empty()) ImGui::TextColored(col_bad, "%s", s_profile_error.c_str());
  if (ImGui::Button("Delete")) {
    if (delete_profile(launcher_settings.profile, &s_profile_error)) {
      // The settings still name the profile just deleted, so the selection has to move.
      choose_profile("Default");
      ImGui::CloseCurrentPopup();
    }
  }
  ImGui::SameLine();
  if (ImGui::Button("Cancel")) ImGui::CloseCurrentPopup();
  ImGui::EndPopup();
}

}  // namespace

void profile_selector(float available, float control_x) {
  const ImGuiStyle& style = ImGui::GetStyle();
  const float new_width = 2 * style.FramePadding.x + ImGui::CalcTextSize("New").x;
  const float delete_width = 2 * style.FramePadding.x + ImGui::CalcTextSize("Delete").x;
  // The combo takes what the two buttons and two gaps leave: with 700 available, the control at
  // 200, buttons of 50 and 65 and a spacing of 10, that is 700 - 200 - 50 - 65 - 20 = 365.
  ImGui::SetNextItemWidth(available - control_x - new_width - delete_width - 2 * style.ItemSpacing.x);
  const std::vector<std::string> profiles = list_profiles();
  if (ImGui::BeginCombo("##profile", launcher_settings.profile.c_str())) {
    for (const std::string& name : profiles) {
      if (ImGui::Selectable(name.c_str(), name == launcher_settings.profile)) choose_profile(name);
    }
    ImGui::EndCombo();
  }
  ImGui::SameLine();
  if (ImGui::Button("New")) {
    s_new_profile_name.clear();
    s_profile_error.clear();
    ImGui::OpenPopup("New profile");
  }
  ImGui::SameLine();
  const bool is_default = launcher_settings.profile == "Default";
  if (is_default) ImGui::BeginDisabled();
  if (ImGui::Button("Delete")) {
    s_profile_error.clear();
    ImGui::OpenPopup("Delete profile");
  }
  if (is_default) ImGui::EndDisabled();
  // Called at the same ID level as OpenPopup, because ImGui derives a popup's identity from the ID
  // stack.
  new_profile_dialog();
  delete_profile_dialog();
}

}  // namespace launcher
