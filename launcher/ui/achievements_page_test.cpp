// The Achievements page in an interface context without a window: its states drawn frame by
// frame against the scripted web server on 127.0.0.1, with real clicks (the mouse moved onto an
// item found by its id), typing and Enter. The text a frame draws is read back through the
// interface library's log capture, so the checks see what a user would read.
#include <gtest/gtest.h>
#include <imgui.h>
#include <imgui_internal.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>

#include "launcher/achievements.h"
#include "launcher/launcher_test_support.h"
#include "launcher/settings.h"
#include "launcher/ui/pages.h"
#include "launcher/ui/shell.h"
#include "launcher/ui/widgets.h"
#include "launcher/web_test_server.h"

namespace launcher {
namespace {

constexpr char API[] = "/API/API_GetGameInfoAndUserProgress.php";
// Any indices of the key array; the context maps Enter, A and C to them.
constexpr int ENTER_KEY = 40;
constexpr int A_KEY = 41;
constexpr int C_KEY = 42;

// The font atlas's texture: whatever a frame draws with another texture is a picture.
const ImTextureID FONT_TEXTURE = reinterpret_cast<ImTextureID>(std::uintptr_t{0xF0});

// What the interface put on the clipboard.
std::string s_clipboard;

// Three achievements: "Early" earned in softcore, "Deep" in hardcore only (its date is the one
// shown), "Far" still locked; points 10 + 15 + 20.
constexpr char PROGRESS[] = R"({"Title": "Quellin", "NumAchievements": 3, "NumAwardedToUser": 2,
  "NumAwardedToUserHardcore": 1, "Achievements": [
  {"ID": 31, "Points": 20, "DisplayOrder": 3, "Title": "Far", "Description": "Walk to the far gate"},
  {"ID": 11, "Points": 10, "DisplayOrder": 1, "Title": "Early", "Description": "Leave the camp",
   "DateEarned": "2026-03-04 10:11:12"},
  {"ID": 21, "Points": 15, "DisplayOrder": 2, "Title": "Deep", "Description": "Reach the deep hall",
   "DateEarned": "", "DateEarnedHardcore": "2026-05-06 07:08:09"}]})";

class AchievementsPage : public ::testing::Test {
 protected:
  void SetUp() override {
    ImGui::CreateContext();
    ImGuiIO& io = ImGui::GetIO();
    io.IniFilename = nullptr;
    io.DisplaySize = ImVec2(960, 1400);  // tall enough that no row is clipped away
    io.DeltaTime = 1.0f / 60;
    io.KeyMap[ImGuiKey_Enter] = ENTER_KEY;
    io.KeyMap[ImGuiKey_A] = A_KEY;
    io.KeyMap[ImGuiKey_C] = C_KEY;
    io.SetClipboardTextFn = [](void*, const char* text) { s_clipboard = text; };
    io.GetClipboardTextFn = [](void*) { return s_clipboard.c_str(); };
    s_clipboard.clear();
    ImFont* font = io.Fonts->AddFontDefault();
    unsigned char* texels = nullptr;
    int w = 0, h = 0;
    io.Fonts->GetTexDataAsRGBA32(&texels, &w, &h);
    io.Fonts->SetTexID(FONT_TEXTURE);
    saved_fonts_[0] = font_body;
    saved_fonts_[1] = font_small;
    saved_fonts_[2] = font_caption;
    saved_fonts_[3] = font_title;
    saved_fonts_[4] = font_display;
    font_body = font_small = font_caption = font_title = font_display = font;

    saved_settings_ = launcher_settings;
    launcher_settings = LauncherSettings{};
    saved_site_ = achievements_site_url;
    saved_media_ = achievements_media_url;
    saved_game_ = achievements_game_id;
    achievements_game_id = 4417;
    achievements_connect_user.clear();
    achievements_connect_key.clear();
    achievements_ingame_user.clear();
    achievements_ingame_password.clear();
    achievement_filter = 0;
    settings_dirty = false;
    clear_progress();
    clear_sign_in();
    answer(PROGRESS);
    sign_in_answer(R"({"Success": true, "User": "MeOnSite", "Token": "tok-5eCret"})");
  }

  void TearDown() override {
    // Every test waits for its workers; what a late one might publish is dropped here.
    clear_progress();
    clear_sign_in();
    launcher_settings = saved_settings_;
    achievements_site_url = saved_site_;
    achievements_media_url = saved_media_;
    achievements_game_id = saved_game_;
    font_body = saved_fonts_[0];
    font_small = saved_fonts_[1];
    font_caption = saved_fonts_[2];
    font_title = saved_fonts_[3];
    font_display = saved_fonts_[4];
    settings_dirty = false;
    ImGui::DestroyContext();
  }

  void serve(const launcher_test::web_server& server) {
    achievements_site_url = server.base();
    achievements_media_url = server.base();
  }
  void answer(const std::string& body, int status = 200) const { canned(API, body, status); }
  void sign_in_answer(const std::string& body, int status = 200) const { canned("/dorequest.php", body, status); }
  void canned(const std::string& path, const std::string& body, int status) const {
    tree_.write("served" + path, body);
    std::filesystem::remove(served() + path + ".status");
    if (status != 200) tree_.write("served" + path + ".status", std::to_string(status));
  }
  std::string served() const { return tree_.top() + "/served"; }

  // One frame of the page; the text it drew.
  std::string frame() {
    ImGuiIO& io = ImGui::GetIO();
    io.MousePos = mouse_;
    io.MouseDown[0] = mouse_down_;
    io.KeysDown[ENTER_KEY] = key_down_ == ENTER_KEY;
    io.KeysDown[A_KEY] = key_down_ == A_KEY;
    io.KeysDown[C_KEY] = key_down_ == C_KEY;
    io.KeyCtrl = ctrl_down_;
    ImGui::NewFrame();
    ImGui::SetNextWindowPos(ImVec2(0, 0));
    ImGui::SetNextWindowSize(io.DisplaySize);
    ImGui::Begin("content", nullptr,
                 ImGuiWindowFlags_NoTitleBar | ImGuiWindowFlags_NoMove | ImGuiWindowFlags_NoResize |
                     ImGuiWindowFlags_NoSavedSettings);
    ImGui::LogToBuffer();
    draw_achievements_page(io.DisplaySize.x, io.DisplaySize.y);
    std::string text = GImGui->LogBuffer.c_str();
    ImGui::LogFinish();
    ImGui::End();
    ImGui::Render();
    return text;
  }

  // Frames until `done` holds for a frame's text (5 s at most); the last text.
  std::string frames_until(const std::function<bool(const std::string&)>& done) {
    std::string text = frame();
    for (int i = 0; i < 500 && !done(text); ++i) {
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
      text = frame();
    }
    return text;
  }
  std::string frames_until_shown(const std::string& wanted) {
    return frames_until([&](const std::string& text) { return text.find(wanted) != std::string::npos; });
  }

  // The window of a card (or the page frame "ach") drawn in the last frame.
  static ImGuiWindow* window_of(const char* id) {
    const std::string part = std::string("/") + id + "_";
    for (ImGuiWindow* window : GImGui->Windows) {
      const std::string name = window->Name;
      const std::size_t at = name.rfind('/');
      if (at != std::string::npos && name.compare(at, part.size(), part) == 0 && window->Active) return window;
    }
    return nullptr;
  }
  static bool shown(const char* id) { return window_of(id) != nullptr; }
  // Whether the window drew anything with a texture other than the font atlas's.
  static bool draws_a_picture(const char* id) {
    const ImGuiWindow* window = window_of(id);
    if (!window) return false;
    for (const ImDrawCmd& cmd : window->DrawList->CmdBuffer) {
      if (cmd.ElemCount > 0 && cmd.TextureId != FONT_TEXTURE) return true;
    }
    return false;
  }

  // Moves the mouse over the item `label` of window `id`; false when no such item is drawn.
  bool hover(const char* id, const char* label) {
    frame();
    ImGuiWindow* window = window_of(id);
    if (!window) return false;
    const ImGuiID item = window->GetID(label);
    const ImRect r = window->Rect();
    for (float y = r.Min.y + 2; y < r.Max.y; y += 8) {
      for (float x = r.Min.x + 2; x < r.Max.x; x += 12) {
        mouse_ = ImVec2(x, y);
        frame();
        if (GImGui->HoveredId == item) return true;
      }
    }
    mouse_ = ImVec2(-100, -100);
    return false;
  }
  // A click (press, then release over it) on an item; false when it is not drawn.
  bool click(const char* id, const char* label) {
    if (!hover(id, label)) return false;
    mouse_down_ = true;
    frame();
    mouse_down_ = false;
    frame();
    mouse_ = ImVec2(-100, -100);
    return true;
  }
  void type(const std::string& text) {
    for (const char c : text) ImGui::GetIO().AddInputCharacter(static_cast<unsigned>(c));
    frame();
  }
  void press(int key, bool ctrl = false) {
    key_down_ = key;
    ctrl_down_ = ctrl;
    frame();
    key_down_ = -1;
    ctrl_down_ = false;
    frame();
  }
  void press_enter() { press(ENTER_KEY); }
  // Ctrl+A, Ctrl+C in the active field: what the clipboard got.
  std::string copy_all() {
    s_clipboard = "(nothing)";
    press(A_KEY, true);
    press(C_KEY, true);
    return s_clipboard;
  }

  void wait_for_sign_in() const {
    for (int i = 0; i < 500 && sign_in_snapshot().state == WebTaskState::Running; ++i) {
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
  }
  void connect_as(const std::string& user, const std::string& key) const {
    launcher_settings.ra_user = user;
    launcher_settings.ra_key = key;
  }

  launcher_test::game_tree tree_;

 private:
  ImVec2 mouse_{-100, -100};
  bool mouse_down_ = false;
  int key_down_ = -1;
  bool ctrl_down_ = false;
  ImFont* saved_fonts_[5] = {};
  LauncherSettings saved_settings_;
  std::string saved_site_, saved_media_;
  int saved_game_ = 0;
};

bool has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

TEST_F(AchievementsPage, NotConnectedShowsTheTwoFormsAndConnectNeedsBothTexts) {
  launcher_test::web_server server(served());
  ASSERT_TRUE(server.running());
  serve(server);
  launcher_settings.ra_user = "kept";  // a user without a key is not connected
  const std::string text = frame();
  EXPECT_TRUE(has(text, "From RetroAchievements (game 4417): your account's progress"));
  EXPECT_TRUE(has(text, "Connect your account"));
  EXPECT_TRUE(has(text, "Unlock while playing"));
  EXPECT_TRUE(has(text, "Settings \xE2\x86\x92 Keys on 127.0.0.1:" + std::to_string(server.port()) +
                            ". The key is kept in work/launcher/launcher.ini."));
  EXPECT_TRUE(has(text, "The password is sent once to 127.0.0.1:"));
  EXPECT_FALSE(shown("summary"));
  EXPECT_FALSE(shown("list"));
  EXPECT_EQ(achievements_ingame_user, "kept");  // the in-game form starts from ra_user

  struct Case {
    const char* user;
    const char* key;
  } const EMPTY[] = {{"", ""}, {"me", ""}, {"", "k"}};
  for (const Case& c : EMPTY) {
    SCOPED_TRACE(std::string(c.user) + "/" + c.key);
    achievements_connect_user = c.user;
    achievements_connect_key = c.key;
    ASSERT_TRUE(click("connect", "Connect"));
    EXPECT_FALSE(settings_dirty);
    EXPECT_EQ(launcher_settings.ra_key, "");
    EXPECT_EQ(progress_snapshot().state, WebTaskState::Idle);
  }
  EXPECT_EQ(server.requests(API), 0);

  achievements_connect_user = "me";
  achievements_connect_key = "k3y";
  ASSERT_TRUE(click("connect", "Connect"));
  EXPECT_TRUE(settings_dirty);
  EXPECT_EQ(launcher_settings.ra_user, "me");
  EXPECT_EQ(launcher_settings.ra_key, "k3y");
  const std::string done = frames_until_shown("2 of 3 unlocked");
  EXPECT_FALSE(shown("connect"));
  EXPECT_EQ(server.requests(API), 1);  // Connect's fetch; the Done page does not start another
}

TEST_F(AchievementsPage, ProgressShowsTheSummaryRowsAndFilters) {
  // The user "slow" is answered a second late, so the running state lasts some frames.
  launcher_test::web_server server(served(), nullptr, "slow");
  ASSERT_TRUE(server.running());
  serve(server);
  connect_as("slow", "k");
  // The first frame while connected and Idle starts the fetch and shows it running.
  EXPECT_TRUE(has(frame(), "Loading slow's skarn record..."));
  EXPECT_EQ(progress_snapshot().state, WebTaskState::Running);
  EXPECT_TRUE(has(frame(), "Loading slow's skarn record..."));
  std::string text = frames_until_shown("unlocked  \xC2\xB7  ");
  EXPECT_TRUE(has(text, "Quellin"));
  EXPECT_TRUE(has(text, "2 of 3 unlocked  \xC2\xB7  25 of 45 points"));  // 10 + 15 of 10 + 15 + 20
  EXPECT_TRUE(has(text, "Skarn slow  \xC2\xB7  1 in hardcore"));
  // Rows in display order: title, description, points, then the earned date (hardcore first,
  // cut to 10 characters) or "locked".
  EXPECT_TRUE(has(text, "Early\nLeave the camp\n10 pts\n2026-03-04\n---"));
  EXPECT_TRUE(has(text, "Deep\nReach the deep hall\n15 pts\n2026-05-06\n---"));
  EXPECT_TRUE(has(text, "Far\nWalk to the far gate\n20 pts\nlocked\n---"));
  EXPECT_LT(text.find("Early"), text.find("Deep"));
  EXPECT_LT(text.find("Deep"), text.find("Far"));
  // Without pictures (none is served) no image is drawn, and each row still keeps the badge's
  // 56 px square.
  EXPECT_FALSE(draws_a_picture("summary"));
  EXPECT_FALSE(draws_a_picture("list"));
  const ImGuiWindow* list = window_of("list");
  ASSERT_NE(list, nullptr);
  EXPECT_GE(list->DC.CursorMaxPos.y - list->DC.CursorStartPos.y, 3 * 56);
  EXPECT_TRUE(has(text, "[ Refresh ] [ Open on RetroAchievements ] [ Disconnect ] (x) All ( ) Unlocked ( ) Locked"));
  EXPECT_TRUE(has(text, "Unlock while playing"));

  ASSERT_TRUE(click("ach", "Unlocked"));
  EXPECT_EQ(achievement_filter, 1);
  text = frame();
  EXPECT_TRUE(has(text, "Early"));
  EXPECT_TRUE(has(text, "Deep"));
  EXPECT_FALSE(has(text, "Far"));
  ASSERT_TRUE(click("ach", "Locked"));
  EXPECT_EQ(achievement_filter, 2);
  text = frame();
  EXPECT_FALSE(has(text, "Early"));
  EXPECT_FALSE(has(text, "Deep"));
  EXPECT_TRUE(has(text, "Far"));
  ASSERT_TRUE(click("ach", "All"));
  EXPECT_EQ(achievement_filter, 0);
  EXPECT_EQ(server.requests(API), 1);  // many frames, one fetch

  ASSERT_TRUE(click("ach", "Refresh"));
  frames_until_shown("unlocked  \xC2\xB7  ");
  EXPECT_EQ(server.requests(API), 2);
}

TEST_F(AchievementsPage, AGameWithoutAchievementsAndAnEmptyFilter) {
  launcher_test::web_server server(served());
  ASSERT_TRUE(server.running());
  serve(server);
  // Nothing unlocked and a count of 0 with no entries: an empty bar, an empty list card.
  answer(R"({"Title": "", "NumAchievements": 0, "Achievements": []})");
  connect_as("me", "k");
  const std::string text = frames_until_shown("unlocked");
  EXPECT_TRUE(has(text, "0 of 0 unlocked  \xC2\xB7  0 of 0 points"));
  EXPECT_TRUE(has(text, "Skarnveil Quellin"));  // the title when the answer has none
  achievement_filter = 1;
  frame();
  EXPECT_TRUE(shown("list"));
  EXPECT_EQ(achievement_fraction(0, 0), 0.0f);
  EXPECT_EQ(achievement_fraction(3, 4), 0.75f);
  EXPECT_EQ(achievement_fraction(5, -1), 0.0f);
}

TEST_F(AchievementsPage, AFailedFetchShowsTheReasonAndRefreshTriesAgain) {
  launcher_test::web_server server(served());
  ASSERT_TRUE(server.running());
  serve(server);
  answer("{}", 401);
  connect_as("me", "bad");
  std::string text = frames_until_shown("Could not load:");
  EXPECT_TRUE(has(text, "Could not load: the username or Web API key was not accepted"));
  EXPECT_FALSE(shown("summary"));
  EXPECT_FALSE(shown("ingame"));  // only the reason and the actions
  EXPECT_TRUE(has(text, "Disconnect"));
  answer(PROGRESS);
  ASSERT_TRUE(click("ach", "Refresh"));
  text = frames_until_shown("2 of 3 unlocked");
  EXPECT_FALSE(has(text, "Could not load"));
}

TEST_F(AchievementsPage, DisconnectForgetsTheAccountAndTheToken) {
  launcher_test::web_server server(served());
  ASSERT_TRUE(server.running());
  serve(server);
  connect_as("me", "k");
  launcher_settings.ra_token = "tok";
  frames_until_shown("2 of 3 unlocked");
  ASSERT_TRUE(click("ach", "Disconnect"));
  EXPECT_EQ(launcher_settings.ra_user, "");
  EXPECT_EQ(launcher_settings.ra_key, "");
  EXPECT_EQ(launcher_settings.ra_token, "");
  EXPECT_EQ(achievements_connect_user, "me");
  EXPECT_TRUE(settings_dirty);
  EXPECT_EQ(progress_snapshot().state, WebTaskState::Idle);
  frame();
  EXPECT_TRUE(shown("connect"));
  EXPECT_FALSE(shown("summary"));
  EXPECT_EQ(progress_snapshot().state, WebTaskState::Idle);  // nothing fetched while disconnected
}

TEST_F(AchievementsPage, SignInTakesTheTokenOverOnceAndForgetsThePassword) {
  launcher_test::web_server server(served(), nullptr, "slow");
  ASSERT_TRUE(server.running());
  serve(server);
  launcher_settings.ra_user = "slow";
  frame();
  EXPECT_EQ(achievements_ingame_user, "slow");
  // Without a password the button does nothing.
  ASSERT_TRUE(click("ingame", "Sign in"));
  EXPECT_EQ(sign_in_snapshot().state, WebTaskState::Idle);

  ASSERT_TRUE(click("ingame", "##ig_pass"));
  type("pa ss");
  EXPECT_EQ(achievements_ingame_password, "pa ss");
  ASSERT_TRUE(click("ingame", "Sign in"));
  EXPECT_EQ(sign_in_snapshot().state, WebTaskState::Running);  // answered a second late
  EXPECT_TRUE(has(frame(), "[ Sign in ] Signing in..."));  // beside the button
  settings_dirty = false;
  std::string text = frames_until_shown("Signed in as");
  EXPECT_TRUE(has(text, "Signed in as MeOnSite for in-game unlocks (softcore)."));
  EXPECT_EQ(launcher_settings.ra_token, "tok-5eCret");
  EXPECT_EQ(launcher_settings.ra_user, "MeOnSite");  // the service's spelling
  EXPECT_TRUE(settings_dirty);
  EXPECT_EQ(achievements_ingame_password, "");
  EXPECT_EQ(sign_in_snapshot().state, WebTaskState::Idle);  // taken over once
  EXPECT_FALSE(has(text, "tok-5eCret"));
  EXPECT_TRUE(has(server.request_log(), "r=login2&u=slow&p=pa%20ss"));
  EXPECT_TRUE(launcher_settings.ra_ingame);

  ASSERT_TRUE(click("ingame", "Unlock achievements while playing"));
  EXPECT_FALSE(launcher_settings.ra_ingame);
  settings_dirty = false;
  ASSERT_TRUE(click("ingame", "Sign out"));
  EXPECT_EQ(launcher_settings.ra_token, "");
  EXPECT_TRUE(settings_dirty);
  frame();
  EXPECT_TRUE(has(frame(), "Password"));
}

TEST_F(AchievementsPage, ARefusedSignInShowsTheServicesReason) {
  launcher_test::web_server server(served());
  ASSERT_TRUE(server.running());
  serve(server);
  sign_in_answer(R"({"Success": false, "Error": "Invalid User/Password combination."})", 401);
  achievements_ingame_user = "me";
  achievements_ingame_password = "wrong";
  ASSERT_TRUE(click("ingame", "Sign in"));
  wait_for_sign_in();
  const std::string text = frame();
  EXPECT_TRUE(has(text, "[ Sign in ] Invalid User/Password combination."));
  EXPECT_EQ(launcher_settings.ra_token, "");
  EXPECT_FALSE(settings_dirty);
  EXPECT_EQ(sign_in_snapshot().state, WebTaskState::Failed);  // stays on show
  EXPECT_TRUE(has(frame(), "Invalid User/Password combination."));
}

TEST_F(AchievementsPage, EnterInThePasswordFieldSignsInEvenWithoutAUser) {
  launcher_test::web_server server(served());
  ASSERT_TRUE(server.running());
  serve(server);
  ASSERT_TRUE(click("ingame", "##ig_pass"));
  press_enter();  // an empty password: nothing
  EXPECT_EQ(sign_in_snapshot().state, WebTaskState::Idle);
  ASSERT_TRUE(click("ingame", "##ig_pass"));
  type("pw");
  ASSERT_TRUE(click("ingame", "Sign in"));  // disabled without a user
  EXPECT_EQ(sign_in_snapshot().state, WebTaskState::Idle);
  ASSERT_TRUE(click("ingame", "##ig_pass"));
  press_enter();
  wait_for_sign_in();
  EXPECT_TRUE(has(server.request_log(), "r=login2&u=&p=pw"));
}

TEST_F(AchievementsPage, SecretsAreEditedMaskedAndNeverDrawn) {
  launcher_test::web_server server(served());
  ASSERT_TRUE(server.running());
  serve(server);
  achievements_connect_user = "me";
  achievements_connect_key = "KEY-visible-nowhere";
  achievements_ingame_password = "PASS-visible-nowhere";
  for (const char* field : {"##ra_key", "##ig_pass"}) {
    SCOPED_TRACE(field);
    const char* card = field[2] == 'r' ? "connect" : "ingame";
    ASSERT_TRUE(click(card, field));
    const std::string text = frame();
    ASSERT_EQ(GImGui->ActiveId, window_of(card)->GetID(field));
    EXPECT_FALSE(has(text, "visible-nowhere"));
    // A masked field gives nothing to copy.
    EXPECT_EQ(copy_all(), "(nothing)");
  }
  ASSERT_TRUE(click("connect", "##ra_user"));
  EXPECT_EQ(copy_all(), "me");  // the name is plain text
}

TEST(AchievementsPageParts, EarnedDateAndFilter) {
  struct Case {
    const char* soft;
    const char* hard;
    const char* shown;
    bool unlocked;
  } const CASES[] = {
      {"2026-01-02 03:04:05", "", "2026-01-02", true},
      {"", "2027-08-09 10:11:12", "2027-08-09", true},
      {"2026-01-02 03:04:05", "2027-08-09 10:11:12", "2027-08-09", true},  // hardcore first
      {"short", "", "short", true},
      {"", "", "", false},
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(std::string(c.soft) + "|" + c.hard);
    AchievementEntry e;
    e.date_earned = c.soft;
    e.date_earned_hardcore = c.hard;
    EXPECT_EQ(earned_date_text(e), c.shown);
    EXPECT_TRUE(achievement_shown(e, 0));
    EXPECT_EQ(achievement_shown(e, 1), c.unlocked);
    EXPECT_EQ(achievement_shown(e, 2), !c.unlocked);
  }
  EXPECT_EQ(url_host("https://retroachievements.org"), "retroachievements.org");
  EXPECT_EQ(url_host("http://127.0.0.1:8080/x/y"), "127.0.0.1:8080");
  EXPECT_EQ(url_host("host.example/path"), "host.example");
}

}  // namespace
}  // namespace launcher
