// Page 2: the user's achievements account (name and Web API key) with the game's progress and
// badges, and the sign-in that gets the login token for unlocking while playing. The network
// work runs on the achievements client's workers; this page starts them and draws copies of
// what they published, taken afresh every frame. The key and the password are edited in masked
// fields only and never drawn or written anywhere but the settings the client names.
#include <imgui.h>
#include <imgui_stdlib.h>

#include <algorithm>
#include <cstdint>
#include <string>

#include "launcher/achievements.h"
#include "launcher/paths.h"
#include "launcher/settings.h"
#include "launcher/text_lines.h"
#include "launcher/ui/images.h"
#include "launcher/ui/pages.h"
#include "launcher/ui/shell.h"
#include "launcher/ui/widgets.h"

namespace launcher {

// Drafts for the two forms, kept here because the interface builds its fields anew each frame and
// needs their text to outlive it. The connect drafts reach launcher_settings only when Connect is
// pressed; the in-game password is cleared once a sign-in has succeeded.
std::string achievements_connect_user;
std::string achievements_connect_key;
std::string achievements_ingame_user;
std::string achievements_ingame_password;
// 0 shows all entries, 1 the unlocked and 2 the locked ones; the radio buttons and
// achievement_shown must agree on these values.
int achievement_filter = 0;

namespace {

// The label column of the two forms: fields start this far right of the window padding.
constexpr float FORM_LABEL_WIDTH = 140;
// An upper limit: in a narrower window the field takes the width that is left.
constexpr float FORM_FIELD_WIDTH = 380;
constexpr float BADGE_SIZE = 56;
constexpr float ICON_SIZE = 80;

ImTextureID texture_id(std::uint32_t texture) {
  return reinterpret_cast<ImTextureID>(static_cast<std::uintptr_t>(texture));
}

// One row of a form: the label, then at the label column's end the field drawn by `field`.
template <typename Field>
bool form_row(const char* label, Field field) {
  ImGui::AlignTextToFramePadding();
  ImGui::TextUnformatted(label);
  ImGui::SameLine(ImGui::GetStyle().WindowPadding.x + FORM_LABEL_WIDTH);
  ImGui::SetNextItemWidth(std::min(ImGui::GetContentRegionAvail().x, FORM_FIELD_WIDTH));
  // The field's own result is passed on; the password row learns from it that Enter was pressed.
  return field();
}

// Adds only the label width because the cursor already stands at the padding, while SameLine in
// form_row counts from the window's edge. With a padding of 10 both arrive at 150.
void form_button_column() { ImGui::SetCursorPosX(ImGui::GetCursorPosX() + FORM_LABEL_WIDTH); }

void small_hint(const std::string& text) {
  ImGui::PushFont(font_small);
  hint_text("%s", text.c_str());
  ImGui::PopFont();
}

// The progress is asked for by the game's id: a build without one shows none and cannot connect
// (the in-game sign-in needs no id: the host finds the game by its disc).
bool game_id_set() { return achievements_game_id != 0; }

// Where the key and token are kept: the desktop's secret store, else the owner-only settings file.
std::string secrets_place() {
  return secrets_in_desktop_store() ? "your desktop's secret store" : "work/launcher/launcher.ini";
}

// Both are needed: ingame_unlock_card can store a user name without a key, and that alone must not
// count as connected.
bool connected() { return !launcher_settings.ra_user.empty() && !launcher_settings.ra_key.empty(); }

void connect_card() {
  card_begin("connect", ImVec2(0, 230));
  section_caption("Connect your account");
  form_row("Username", [] { return ImGui::InputText("##ra_user", &achievements_connect_user); });
  form_row("Web API key", [] {
    return ImGui::InputText("##ra_key", &achievements_connect_key, ImGuiInputTextFlags_Password);
  });
  form_button_column();
  const bool game_set = game_id_set();
  if (!game_set) ImGui::BeginDisabled();
  // With either field empty a press does nothing, so half an account never replaces the stored
  // one.
  if (ImGui::Button("Connect") && !achievements_connect_user.empty() && !achievements_connect_key.empty()) {
    launcher_settings.ra_user = achievements_connect_user;
    launcher_settings.ra_key = achievements_connect_key;
    settings_dirty = true;
    // The page starts a fetch by itself only from Idle, so this one is started whatever the state.
    // From the next frame connected() holds and the progress takes this card's place.
    start_progress_fetch(launcher_settings.ra_user, launcher_settings.ra_key);
  }
  if (!game_set) ImGui::EndDisabled();
  ImGui::SameLine();
  if (ImGui::Button("Get your Web API key")) open_url(achievements_site_url + "/settings");
  if (game_set) {
    small_hint("Settings \xE2\x86\x92 Keys on " + url_host(achievements_site_url) + ". The key is kept in " +
               secrets_place() + ".");
  } else {
    small_hint("This build names no RetroAchievements game id, so there is no progress to connect to.");
  }
  ImGui::EndChild();
}

void summary_card(const AchievementProgress& progress) {
  card_begin("summary", ImVec2(0, 150));
  const TextureInfo icon = texture_for_file(progress.icon_path);
  if (icon.texture != 0) {
    ImGui::Image(texture_id(icon.texture), ImVec2(ICON_SIZE, ICON_SIZE));
    ImGui::SameLine(0, 18);
  }
  ImGui::BeginGroup();
  ImGui::PushFont(font_title);
  ImGui::TextColored(col_gold, "%s", progress.title.empty() ? "Skarnveil Quellin" : progress.title.c_str());
  ImGui::PopFont();
  // Reads like "2 of 3 unlocked, 25 of 45 points". The string from counted is a temporary, but it
  // lives until the call ends, so its c_str() stays valid.
  ImGui::Text("%d of %d unlocked  \xC2\xB7  %d of %s", progress.unlocked_count, progress.achievement_count,
              progress.points_unlocked, counted(progress.points_total, "point", "points").c_str());
  ImGui::TextColored(col_muted, "Skarn %s  \xC2\xB7  %d in hardcore", progress.user.c_str(), progress.hardcore_count);
  ImGui::EndGroup();
  // The width -FLT_MIN stretches the bar to the right edge, and the empty overlay text replaces
  // the percentage the library would write on it.
  ImGui::ProgressBar(achievement_fraction(progress.unlocked_count, progress.achievement_count), ImVec2(-FLT_MIN, 6),
                     "");
  ImGui::EndChild();
  ImGui::Spacing();
}

void achievement_row(const AchievementEntry& entry) {
  const bool unlocked = entry.unlocked();
  // Both positions are taken before anything is drawn, as each item moves the cursor. p is in
  // screen coordinates, which the draw list needs; right is relative to the window, which the wrap
  // position and SameLine need.
  const ImVec2 p = ImGui::GetCursorScreenPos();
  const float right = ImGui::GetCursorPosX() + ImGui::GetContentRegionAvail().x;
  const TextureInfo badge = texture_for_file(unlocked ? entry.badge_path : entry.badge_locked_path);
  if (badge.texture != 0) {
    ImGui::Image(texture_id(badge.texture), ImVec2(BADGE_SIZE, BADGE_SIZE));
  } else {
    // Holds the badge's place, so the texts line up with the other rows and the border has
    // something to surround.
    ImGui::Dummy(ImVec2(BADGE_SIZE, BADGE_SIZE));
  }
  ImGui::GetWindowDrawList()->AddRect(ImVec2(p.x - 2, p.y - 2), ImVec2(p.x + BADGE_SIZE + 2, p.y + BADGE_SIZE + 2),
                                      col_at(unlocked ? col_gold : col_bronze, 0.8f), 0.0f, 0, 1.0f);
  ImGui::SameLine(0, 16);
  ImGui::BeginGroup();
  ImGui::TextColored(unlocked ? col_gold : col_cream, "%s", entry.title.c_str());
  // Wraps 20 px before the points column: with right at 900, the description ends at 750 and the
  // points start at 770.
  ImGui::PushTextWrapPos(right - 150);
  ImGui::TextColored(col_muted, "%s", entry.description.c_str());
  ImGui::PopTextWrapPos();
  ImGui::EndGroup();
  ImGui::SameLine(right - 130);
  ImGui::BeginGroup();
  ImGui::Text("%d pts", entry.points);
  ImGui::PushFont(font_small);
  if (unlocked) {
    ImGui::TextColored(col_good, "%s", earned_date_text(entry).c_str());
  } else {
    ImGui::TextColored(col_muted, "locked");
  }
  ImGui::PopFont();
  ImGui::EndGroup();
}

void list_card(const AchievementProgress& progress) {
  card_begin("list", ImVec2(0, 0));
  for (const AchievementEntry& entry : progress.achievements) {
    // Skipping comes before PushID, so a hidden entry leaves no id on the stack without its PopID.
    if (!achievement_shown(entry, achievement_filter)) continue;
    ImGui::PushID(entry.id);
    achievement_row(entry);
    ImGui::Separator();
    ImGui::PopID();
  }
  ImGui::EndChild();
}

}  // namespace

// A count of zero or less gives an empty bar instead of a division by zero: 3 of 4 is 0.75, 5 of
// -1 is 0.
float achievement_fraction(int unlocked, int count) {
  return count > 0 ? static_cast<float>(unlocked) / static_cast<float>(count) : 0.0f;
}

// The hardcore date wins when there is one. The first 10 characters are the day: "2026-03-04
// 10:11:12" gives "2026-03-04". A shorter text is returned whole.
std::string earned_date_text(const AchievementEntry& entry) {
  const std::string& date = entry.date_earned_hardcore.empty() ? entry.date_earned : entry.date_earned_hardcore;
  return date.substr(0, 10);
}

bool achievement_shown(const AchievementEntry& entry, int filter) {
  if (filter == 1) return entry.unlocked();
  if (filter == 2) return !entry.unlocked();
  return true;
}

void ingame_unlock_card() {
  LauncherSettings& s = launcher_settings;
  SignInState sign_in = sign_in_snapshot();
  // A finished sign-in is moved into the settings before signed_in is worked out, so the card
  // changes over in this same frame.
  if (sign_in.state == WebTaskState::Done) {
    s.ra_token = sign_in.token;
    // The name from the answer replaces the typed one; an empty name leaves the stored user alone.
    if (!sign_in.user.empty()) s.ra_user = sign_in.user;
    settings_dirty = true;
    achievements_ingame_password.clear();
    // Takes the result over just once. Left at Done, it would put the token back on the frame
    // after Sign out had cleared it.
    clear_sign_in();
    sign_in = SignInState{};
  }
  const bool signed_in = !s.ra_token.empty();
  card_begin("ingame", ImVec2(0, signed_in ? 150 : 250));
  section_caption("Unlock while playing");
  if (signed_in) {
    ImGui::TextColored(col_good, "Signed in as %s for in-game unlocks (softcore).", s.ra_user.c_str());
    if (ImGui::Checkbox("Unlock achievements while playing", &s.ra_ingame)) settings_dirty = true;
    ImGui::SameLine(0, 24);
    if (ImGui::Button("Sign out")) {
      // Only the token goes; user and key stay, so the progress remains connected. signed_in was
      // read earlier, so the form appears on the next frame.
      s.ra_token.clear();
      settings_dirty = true;
    }
    small_hint(
        "Unlocks show as a toast in the game's corner with a chime. Hardcore is for emulators RetroAchievements has "
        "approved.");
  } else {
    // Fills in the stored user only while the draft is empty, so a different name being typed is
    // not overwritten.
    if (achievements_ingame_user.empty()) achievements_ingame_user = s.ra_user;
    form_row("Username", [] { return ImGui::InputText("##ig_user", &achievements_ingame_user); });
    const bool entered = form_row("Password", [] {
      return ImGui::InputText("##ig_pass", &achievements_ingame_password,
                              ImGuiInputTextFlags_Password | ImGuiInputTextFlags_EnterReturnsTrue);
    });
    const bool running = sign_in.state == WebTaskState::Running;
    form_button_column();
    // Worked out after the fields, so this frame's typing counts, and kept in a constant so that
    // BeginDisabled and EndDisabled stay paired.
    const bool disabled = running || achievements_ingame_user.empty() || achievements_ingame_password.empty();
    if (disabled) ImGui::BeginDisabled();
    const bool pressed = ImGui::Button("Sign in");
    if (disabled) ImGui::EndDisabled();
    if ((pressed && !disabled) || (entered && !achievements_ingame_password.empty())) {
      start_sign_in(achievements_ingame_user, achievements_ingame_password);
    }
    if (running) {
      ImGui::SameLine();
      // Running and Failed share the place beside the button. Nothing in this card clears a
      // failure, so its reason stays in view on later frames.
      ImGui::TextColored(col_muted, "Signing in...");
    } else if (sign_in.state == WebTaskState::Failed) {
      ImGui::SameLine();
      ImGui::TextColored(col_bad, "%s", sign_in.error.c_str());
    }
    small_hint("The password is sent once to " + url_host(achievements_site_url) +
               " for a login token and is not kept. The token is stored in " + secrets_place() + ".");
  }
  ImGui::EndChild();
  ImGui::Spacing();
}

void achievement_account_actions() {
  LauncherSettings& s = launcher_settings;
  if (ImGui::Button("Refresh")) start_progress_fetch(s.ra_user, s.ra_key);
  ImGui::SameLine();
  if (ImGui::Button("Open on RetroAchievements")) {
    open_url(achievements_site_url + "/game/" + std::to_string(achievements_game_id));
  }
  ImGui::SameLine();
  if (ImGui::Button("Disconnect")) {
    // Copied before ra_user is cleared, so the connect form opens with the old name.
    achievements_connect_user = s.ra_user;
    s.ra_user.clear();
    s.ra_key.clear();
    s.ra_token.clear();
    settings_dirty = true;
    // Back to Idle, so the next account does not see this one's progress and the page will fetch
    // again once connected.
    clear_progress();
  }
}

void draw_achievements_page(float width, float) {
  begin_page_frame("ach", width);
  const bool game_set = game_id_set();
  const std::string subtitle =
      game_set ? "From RetroAchievements (game " + std::to_string(achievements_game_id) +
                     "): your account's progress, and unlocking while you play once you sign in below."
               : std::string("From RetroAchievements: unlocking while you play once you sign in below. This build "
                             "names no game id, so your account's progress is not shown here.");
  page_header("Achievements", subtitle.c_str());
  // Without an account or a game id there is no progress to ask for, so both forms are shown and
  // nothing is fetched. This early return has to close the page frame itself.
  if (!connected() || !game_set) {
    ingame_unlock_card();
    connect_card();
    end_page_frame();
    return;
  }
  // A copy for the whole frame: Disconnect may clear the published progress halfway down the page
  // while list_card still draws from this one.
  AchievementProgress progress = progress_snapshot();
  // Starting moves the state on from Idle, so many frames lead to one fetch. Failed is not retried
  // here, which would send request after request; Refresh does that.
  if (progress.state == WebTaskState::Idle) {
    start_progress_fetch(launcher_settings.ra_user, launcher_settings.ra_key);
    progress = progress_snapshot();
  }
  switch (progress.state) {
    case WebTaskState::Failed:
      ImGui::TextColored(col_bad, "Could not load: %s", progress.error.c_str());
      achievement_account_actions();
      break;
    case WebTaskState::Done:
      summary_card(progress);
      ingame_unlock_card();
      achievement_account_actions();
      // Continues the line of the account buttons, so achievement_account_actions has to end with
      // an item on that line.
      ImGui::SameLine(0, 30);
      ImGui::RadioButton("All", &achievement_filter, 0);
      ImGui::SameLine();
      ImGui::RadioButton("Unlocked", &achievement_filter, 1);
      ImGui::SameLine();
      ImGui::RadioButton("Locked", &achievement_filter, 2);
      ImGui::Spacing();
      list_card(progress);
      break;
    default:
      ImGui::Text("Loading %s's skarn record...", launcher_settings.ra_user.c_str());
      break;
  }
  end_page_frame();
}

}  // namespace launcher
