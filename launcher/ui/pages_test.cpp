// The pages through the window-free interface context: every page keeps the interface's stacks
// balanced, and the controls that change settings, open the file dialog or show hints answer
// the mouse with the right state.
#include <gtest/gtest.h>
#include <imgui.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <filesystem>
#include <future>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "launcher/achievements.h"
#include "launcher/cheats.h"
#include "launcher/launcher_test_support.h"
#include "launcher/paths.h"
#include "launcher/ready_check.h"
#include "launcher/run_log.h"
#include "launcher/settings.h"
#include "launcher/ui/headless_ui_test_support.h"
#include "launcher/ui/pages.h"
#include "launcher/ui/shell.h"
#include "launcher/ui/widgets.h"
#include "launcher/update_check.h"
#include "launcher/web_test_server.h"

namespace launcher {
namespace {

constexpr float CONTENT_WIDTH = launcher_test::UI_WIDTH - SIDEBAR_WIDTH;

std::function<void()> page(int number) {
  return [number] { draw_page(number, CONTENT_WIDTH, launcher_test::UI_HEIGHT); };
}

// The labels of the Play page's combos, as the lists show them.
constexpr char SCALE_3[] = "3\xC3\x97 (1440\xC3\x97" "816)";
constexpr char OUTPUT_1080[] = "1920 \xC3\x97 1080";

class Pages : public launcher_test::HeadlessUi {
 protected:
  void SetUp() override {
    HeadlessUi::SetUp();
    saved_ = launcher_settings;
    launcher_settings = LauncherSettings{};
    settings_dirty = false;
    recheck_requested = false;
    status_message.clear();
    // The desktop's dialog is a script that records its arguments and picks a fixed file.
    const char* path = std::getenv("PATH");
    saved_path_ = path ? path : "";
    tree_.write("bin/zenity", "#!/bin/sh\nprintf '%s\\n' \"$@\" > \"${0%/*}/args\"\necho /picked/file\n");
    std::filesystem::permissions(tree_.top() + "/bin/zenity", std::filesystem::perms::owner_all);
    setenv("PATH", (tree_.top() + "/bin").c_str(), 1);
    take_picked("");
    // A build that names its services (nothing here reaches them).
    saved_services_[0] = release_repository;
    saved_services_[1] = cheat_database_url;
    saved_game_id_ = achievements_game_id;
    release_repository = "o/r";
    cheat_database_url = "https://127.0.0.1:9/cheats.db";
    achievements_game_id = 3321;
  }
  void TearDown() override {
    release_repository = saved_services_[0];
    cheat_database_url = saved_services_[1];
    achievements_game_id = saved_game_id_;
    setenv("PATH", saved_path_.c_str(), 1);
    launcher_settings = saved_;
    settings_dirty = false;
    recheck_requested = true;
    take_picked("");
    HeadlessUi::TearDown();
  }

  // The dialog's answer once it came (it runs on a thread of its own), replaced by `next`.
  static std::string take_picked(const std::string& next) {
    std::lock_guard<std::mutex> lock(picked_path_mutex);
    std::string path = picked_path;
    picked_path = next;
    return path;
  }
  static std::string wait_for_pick() {
    for (int i = 0; i < 300; ++i) {
      const std::string path = take_picked("");
      if (!path.empty()) return path;
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return "";
  }

  launcher_test::game_tree tree_;

 private:
  LauncherSettings saved_;
  std::string saved_path_;
  std::string saved_services_[2];
  int saved_game_id_ = 0;
};

TEST_F(Pages, EveryPageAndTheSidebarKeepTheStacksBalanced) {
  for (int number = 0; number < 8; ++number) {
    SCOPED_TRACE(number);
    current_page = number;
    frame([number] {
      draw_sidebar(launcher_test::UI_HEIGHT);
      draw_page(number, CONTENT_WIDTH, launcher_test::UI_HEIGHT);
    });
  }
  current_page = 0;
}

TEST_F(Pages, ModSwitchesAndDisplaySwitchesMarkTheSettingsDirty) {
  struct Case {
    const char* label;
    int scope;  // -1: none
  } const CASES[] = {{"Damage Numbers", 1}, {"Widescreen: fill the window", -1}, {"60 FPS (beta)", -1}};
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.label);
    settings_dirty = false;
    if (c.scope >= 0) {
      ASSERT_TRUE(click(page(1), c.label, {c.scope}));
    } else {
      ASSERT_TRUE(click(page(1), c.label));
    }
    EXPECT_TRUE(settings_dirty);
  }
  EXPECT_FALSE(mod_enabled(launcher_settings, "damage"));
  EXPECT_TRUE(mod_enabled(launcher_settings, "targetcam"));
  EXPECT_TRUE(launcher_settings.widescreen);
  EXPECT_TRUE(launcher_settings.fps60);
  // Switched back on: the map keeps the key, now on.
  ASSERT_TRUE(click(page(1), "Damage Numbers", {1}));
  EXPECT_EQ(launcher_settings.mods.at("damage"), true);
}

TEST_F(Pages, CheatImportOpensTheDialogForACheatsFile) {
  file_pick_kind = 0;
  ASSERT_TRUE(click(page(1), "Import a cheat file"));
  EXPECT_EQ(file_pick_kind, 3);
  EXPECT_EQ(wait_for_pick(), "/picked/file");
  EXPECT_NE(launcher_test::read_all(tree_.top() + "/bin/args").find("Cheats (CWCheat) | *.ini *.db *.txt\n"),
            std::string::npos);
  // Without a dialog program the page says so.
  setenv("PATH", tree_.top().c_str(), 1);
  EXPECT_FALSE(find(page(1), "No file dialog").has_value());
  ASSERT_TRUE(click(page(1), "Import a cheat file"));
  frame(page(1));
  EXPECT_TRUE(take_picked("").empty());
}

TEST_F(Pages, TheCheatListButtonExplainsItselfOnlyWhenHovered) {
  frame(page(1));
  EXPECT_FALSE(window_drawn("##Tooltip"));
  const std::optional<ImVec2> button = find(page(1), "Get the cheat list");
  ASSERT_TRUE(button.has_value());
  frame(page(1), *button);
  frame(page(1), *button);
  EXPECT_TRUE(window_drawn("##Tooltip"));
  frame(page(1));
  EXPECT_FALSE(window_drawn("##Tooltip"));
}

TEST_F(Pages, PlayPageStoresTheChosenScaleOutputAndSwitches) {
  launcher_settings.render_scale = 1;
  ASSERT_TRUE(click(page(0), "##scale"));
  ASSERT_TRUE(window_drawn("##Combo"));
  ASSERT_TRUE(click(page(0), SCALE_3, {2}));  // a list combo's rows carry their index as id
  EXPECT_EQ(launcher_settings.render_scale, 3);
  EXPECT_TRUE(settings_dirty);

  settings_dirty = false;
  ASSERT_TRUE(click(page(0), "##output"));
  ASSERT_TRUE(click(page(0), OUTPUT_1080));
  EXPECT_EQ(launcher_settings.output, "1920x1080");
  EXPECT_TRUE(settings_dirty);

  settings_dirty = false;
  const bool fullscreen = launcher_settings.fullscreen;
  ASSERT_TRUE(click(page(0), "Fullscreen"));
  EXPECT_NE(launcher_settings.fullscreen, fullscreen);
  EXPECT_TRUE(settings_dirty);
  settings_dirty = false;
  ASSERT_TRUE(click(page(0), "60 FPS (beta)"));
  EXPECT_TRUE(launcher_settings.fps60);
  EXPECT_TRUE(settings_dirty);
  EXPECT_FALSE(recheck_requested);
  ASSERT_TRUE(click(page(0), "Check again"));
  EXPECT_TRUE(recheck_requested);
}

// launcher.ini there but unreadable (too large here): the Play page names it, saves leave it,
// and only the page's button replaces it.
TEST_F(Pages, AnUnreadableSettingsFileIsNamedAndReplacedOnlyOnRequest) {
  const std::string unread = "nick=Skarn\nra_token=kept\n" + std::string(2 << 20, '#');
  tree_.write("work/launcher/launcher.ini", unread);
  LauncherSettings s;
  EXPECT_FALSE(load_settings(s));
  EXPECT_TRUE(find(page(0), "Replace launcher.ini").has_value());
  EXPECT_FALSE(save_settings(launcher_settings));
  EXPECT_EQ(launcher_test::read_all(launcher_ini_path()), unread);
  ASSERT_TRUE(click(page(0), "Replace launcher.ini"));
  EXPECT_EQ(settings_load_problem(), "");
  EXPECT_EQ(launcher_test::read_all(launcher_ini_path()).find("ra_token=kept"), std::string::npos);
  EXPECT_FALSE(find(page(0), "Replace launcher.ini").has_value());
}

TEST_F(Pages, ProfilesAreMadeChosenAndDeletedThroughTheirDialogs) {
  // "Delete" cannot be pressed on the Default profile.
  EXPECT_FALSE(find(page(0), "Delete").has_value());
  ASSERT_TRUE(click(page(0), "New"));
  ASSERT_TRUE(window_drawn("New profile"));
  ImGui::GetIO().AddInputCharactersUTF8("Hunter");
  frame(page(0));
  ASSERT_TRUE(click(page(0), "Create"));
  EXPECT_FALSE(window_drawn("New profile"));
  EXPECT_EQ(launcher_settings.profile, "Hunter");
  EXPECT_TRUE(settings_dirty);
  EXPECT_TRUE(recheck_requested);
  EXPECT_TRUE(std::filesystem::is_directory(profile_root("Hunter")));

  settings_dirty = recheck_requested = false;
  ASSERT_TRUE(click(page(0), "Delete"));
  ASSERT_TRUE(window_drawn("Delete profile"));
  ASSERT_TRUE(click(page(0), "Delete"));  // the dialog's own button, the only one it can reach
  EXPECT_FALSE(window_drawn("Delete profile"));
  EXPECT_EQ(launcher_settings.profile, "Default");
  EXPECT_TRUE(settings_dirty);
  EXPECT_TRUE(recheck_requested);
  EXPECT_FALSE(std::filesystem::exists(profile_root("Hunter")));
}

// A build that names no release repository, cheat database or game id: each action that needs
// one is off and the page says why, instead of failing when used.
TEST_F(Pages, ActionsOfServicesTheBuildDoesNotNameAreOffAndSayWhy) {
  release_repository.clear();
  cheat_database_url.clear();
  achievements_game_id = 0;

  // (Other tests may have left a check or a download behind: what matters is that none starts.)
  launcher_settings.check_updates = false;
  EXPECT_NE(text_of(page(5)).find("This build names no release repository"), std::string::npos);
  EXPECT_FALSE(find(page(5), "Check now").has_value());
  const WebTaskState update_before = update_snapshot().state;
  click(page(5), "Check for updates when the launcher starts");
  EXPECT_FALSE(launcher_settings.check_updates);
  EXPECT_EQ(update_snapshot().state, update_before);

  std::string text;
  const WebTaskState download_before = cheat_download_snapshot(&text);
  click(page(1), "Get the cheat list");
  EXPECT_EQ(cheat_download_snapshot(&text), download_before);
  // Beside the greyed button, the hint says why and what to do instead.
  EXPECT_NE(text_of(page(1)).find("No cheats yet: import a cheat file (\"Get the cheat list\" is off: this build names "
                                  "no cheat database to download from)."),
            std::string::npos);

  const std::string achievements = text_of(page(2));
  EXPECT_NE(achievements.find("names no game id"), std::string::npos);
  EXPECT_NE(achievements.find("Unlock while playing"), std::string::npos);
  EXPECT_NE(achievements.find("no progress to connect to"), std::string::npos);
  achievements_connect_user = "me";
  achievements_connect_key = "k";
  click(page(2), "Connect");
  EXPECT_TRUE(launcher_settings.ra_key.empty());
  achievements_connect_user.clear();
  achievements_connect_key.clear();

  EXPECT_FALSE(find(page(7), "github.com").has_value());
}

TEST_F(Pages, AdvancedSwitchesAndBrowseButtons) {
  launcher_settings.check_updates = false;
  ASSERT_TRUE(click(page(5), "Check for updates when the launcher starts"));
  EXPECT_TRUE(launcher_settings.check_updates);
  EXPECT_TRUE(settings_dirty);
  settings_dirty = false;
  ASSERT_TRUE(click(page(5), "Close the launcher when the game starts"));
  EXPECT_TRUE(launcher_settings.close_on_start);
  EXPECT_TRUE(settings_dirty);

  struct Case {
    const char* button;
    int kind;
    const char* filter;
  } const CASES[] = {{"Browse##iso", 1, "PSP disc image | *.iso *.cso\n"},
                     {"Browse##eboot", 2, "Decrypted EBOOT | *.BIN *.bin\n"}};
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.button);
    file_pick_kind = 0;
    ASSERT_TRUE(click(page(5), c.button));
    EXPECT_EQ(file_pick_kind, c.kind);
    EXPECT_EQ(wait_for_pick(), "/picked/file");
    EXPECT_NE(launcher_test::read_all(tree_.top() + "/bin/args").find(c.filter), std::string::npos);
  }
  setenv("PATH", tree_.top().c_str(), 1);
  ASSERT_TRUE(click(page(5), "Browse##iso"));
  frame(page(5));
  EXPECT_TRUE(take_picked("").empty());
}

TEST_F(Pages, ModsPageShowsItsSectionsAndFollowsTheCheatFile) {
  const std::string text = text_of(page(1));
  for (const char* part : {"Built-in mods", "Community mods for the US game, moved to this (EU) version", "Display",
                           "Cheats", "No cheats yet: get the list or import a file."}) {
    EXPECT_NE(text.find(part), std::string::npos) << part;
  }
  // Two cheats of one name are two rows, and each switch reaches its own line of the file.
  const std::string path = cheats_file_path(profile_root("Default"));
  tree_.write("work/root/cheats/KVTE07342.ini",
              "_S KVTE-07342\n_C0 Same\n_L 0x20200000 0x00000063\n_C0 Same\n_L 0x20200001 0x00000001\n");
  EXPECT_EQ(text_of(page(1)).find("No cheats yet"), std::string::npos);
  ASSERT_TRUE(click(page(1), "Same", {1}));
  EXPECT_EQ(launcher_test::read_all(path),
            "_S KVTE-07342\n_C0 Same\n_L 0x20200000 0x00000063\n_C1 Same\n_L 0x20200001 0x00000001\n");
}

// The run's report of the built-in mods, read in its own words: one mod left out with its
// reason, every mod when the mods' memory was taken; other lines (a mod on, a cheat's line,
// another title, a cut line) say nothing.
TEST(ModsLeftOut, TheReportsLinesAreReadInItsWords) {
  struct Case {
    const char* name;
    const char* report;
    std::vector<std::pair<std::string, std::string>> left_out;
  };
  const Case CASES[] = {
      {"all on", "mods: Target Camera + Crosshair on\nmods: Damage Numbers off\n", {}},
      {"two left out",
       "host: starting\nmods: Target Camera + Crosshair: the game's code is not as expected, left out\r\n"
       "mods: Damage Numbers on\nmods: Gathering Node Indicators: its code is not recompiled (run setup), left out\n",
       {{"Target Camera + Crosshair", "the game's code is not as expected"},
        {"Gathering Node Indicators", "its code is not recompiled (run setup)"}}},
      {"the range taken", "mods: 0x09E10000-0x09E50000 is not free: built-in mods off\n",
       {{"Target Camera + Crosshair", "0x09E10000-0x09E50000 is not free"},
        {"Damage Numbers", "0x09E10000-0x09E50000 is not free"},
        {"Gathering Node Indicators", "0x09E10000-0x09E50000 is not free"}}},
      {"a reason of one letter", "mods: Damage Numbers: x, left out\n", {{"Damage Numbers", "x"}}},
      {"not the mods' lines",
       "cheats: mods: Damage Numbers: x, left out\nnote: Damage Numbers: x, left out\n"
       "mods: Other Mod: its code is not recompiled, left out\nmods: Damage Numbers: , left out\n"
       "mods: Damage Numbers, left out\nmods: Damage Numbers: its code is not recompiled (run setup)\n"
       "mods: Damage Numbers: cut",
       {}},
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.name);
    const std::vector<ModLeftOut> found = mods_left_out(c.report);
    ASSERT_EQ(found.size(), c.left_out.size());
    for (std::size_t i = 0; i < found.size(); ++i) {
      EXPECT_EQ(found[i].title, c.left_out[i].first);
      EXPECT_EQ(found[i].reason, c.left_out[i].second);
    }
  }
  const std::vector<ModLeftOut> two = mods_left_out(CASES[1].report);
  EXPECT_EQ(left_out_reason(two, "Gathering Node Indicators"), "its code is not recompiled (run setup)");
  EXPECT_EQ(left_out_reason(two, "Damage Numbers"), "");
}

// The Mods page does not offer a mod the last run left out: its switch is greyed and off, and
// the run's reason stands under it; the others switch as ever.
TEST_F(Pages, AModTheLastRunLeftOutIsGreyedWithTheReason) {
  tree_.write("work/run.log",
              "mods: Target Camera + Crosshair on\n"
              "mods: Damage Numbers: its code is not recompiled (run setup), left out\n");
  launcher_settings.mods["damage"] = true;
  const std::string text = text_of(page(1));
  EXPECT_NE(text.find("Left out by the last run: its code is not recompiled (run setup)."), std::string::npos) << text;
  EXPECT_EQ(text.find("Left out by the last run: the"), std::string::npos) << text;
  EXPECT_FALSE(find(page(1), "Damage Numbers", {1}));  // disabled: not hoverable
  ASSERT_TRUE(click(page(1), "Target Camera + Crosshair", {0}));
  EXPECT_FALSE(mod_enabled(launcher_settings, "targetcam"));
  EXPECT_TRUE(launcher_settings.mods.at("damage"));  // the setting itself stays
}

TEST_F(Pages, CheatDownloadDisablesItsButtonAndReportsTheOutcome) {
  const std::string saved_url = cheat_database_url, saved_name = cheat_database_name;
  cheat_database_url = "https://cheats.invalid/cheat.db";  // never asked: the fetcher answers
  cheat_database_name = "test list";
  std::promise<void> release;
  std::shared_future<void> released = release.get_future().share();
  set_cheat_fetcher([released](const std::string& url, std::string* body, std::string* error) {
    released.wait();
    if (url.find("missing") != std::string::npos) {
      *error = "HTTP 404";
      return false;
    }
    *body = "_S KVTE07342\n_C0 A\n_C1 B\n";
    return true;
  });
  const auto finished = [] {
    std::string text;
    for (int i = 0; i < 500 && cheat_download_snapshot(&text) == WebTaskState::Running; ++i) {
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return cheat_download_snapshot(&text);
  };
  ASSERT_TRUE(click(page(1), "Get the cheat list"));
  // While it runs the button takes no clicks, and the empty list says what it waits for.
  EXPECT_FALSE(find(page(1), "Get the cheat list").has_value());
  EXPECT_NE(text_of(page(1)).find("No cheats yet: the cheat list is downloading, and shows here when it has come."),
            std::string::npos);
  release.set_value();
  EXPECT_EQ(finished(), WebTaskState::Done);
  std::string text = text_of(page(1));
  EXPECT_NE(text.find("2 cheats for KVTE-07342 from the test list."), std::string::npos) << text;
  EXPECT_GT(glyphs_in(ImVec2(0, 0), ImVec2(launcher_test::UI_WIDTH, launcher_test::UI_HEIGHT), col_packed(col_muted)).count, 0);
  EXPECT_NE(text.find("\nA\nB"), std::string::npos);  // the list shows what came

  cheat_database_url = "https://cheats.invalid/missing/cheat.db";
  ASSERT_TRUE(click(page(1), "Get the cheat list"));
  EXPECT_EQ(finished(), WebTaskState::Failed);
  text = text_of(page(1));
  EXPECT_NE(text.find("Could not download: HTTP 404"), std::string::npos) << text;
  // The failure in the warning colour: the page has no other warning text.
  EXPECT_GT(glyphs_in(ImVec2(0, 0), ImVec2(launcher_test::UI_WIDTH, launcher_test::UI_HEIGHT), col_packed(col_warn)).count, 0);
  set_cheat_fetcher(nullptr);
  cheat_database_url = saved_url;
  cheat_database_name = saved_name;
}

TEST_F(Pages, PlayPageLabelsItsRowsAndMarksTheCurrentOutput) {
  const std::string text = text_of(page(0));
  for (const char* label : {"Profile", "Upscaler", "Output", "Volume", "Mouse camera", "Skarn name"}) {
    EXPECT_NE(text.find(label), std::string::npos) << label;
  }
  launcher_settings.output = "1280x720";
  ASSERT_TRUE(click(page(0), "##output"));
  const std::optional<ImVec2> current = find(page(0), "1280 \xC3\x97 720");
  const std::optional<ImVec2> other = find(page(0), OUTPUT_1080);
  ASSERT_TRUE(current && other);
  // find() leaves the mouse away: only the current row has the header's colour behind it.
  const ImU32 header = col_packed(ImGui::GetStyle().Colors[ImGuiCol_Header]) & 0x00FFFFFF;
  EXPECT_EQ(colour_at(*current) & 0x00FFFFFF, header);
  EXPECT_NE(colour_at(*other) & 0x00FFFFFF, header);
}

// A host probe that answers only when the test lets it (or after 30 s).
struct held_probe {
  static inline std::mutex m;
  static inline std::condition_variable cv;
  static inline bool asked = false, released = false, answered = false;
  static std::string probe(const LauncherSettings&) {
    std::unique_lock<std::mutex> lock(m);
    asked = true;
    cv.notify_all();
    cv.wait_for(lock, std::chrono::seconds(30), [] { return released; });
    answered = true;
    return "";
  }
  static void release() {
    {
      std::lock_guard<std::mutex> lock(m);
      released = true;
    }
    cv.notify_all();
  }
  // Armed for one test; its end lets a probe still held go and waits for the check.
  held_probe() {
    asked = released = answered = false;
    set_host_probe(probe);
  }
  ~held_probe() {
    release();
    end_ready_check();
    set_host_probe(nullptr);
  }
};

// A host that does not answer holds the check, not the frames: they go on while the check waits
// for it, the Play page says it is checking and keeps DEPART off (also over a list that passed
// before), and the check's list arrives once the host has answered.
TEST_F(Pages, AReadyCheckWaitingForTheHostHoldsNoFrame) {
  tree_.install_host("/bin/true");  // the check asks the probe only when there is a host program
  const held_probe held;
  const std::vector<ReadyItem> passed = {{true, false, "Everything", "in place"}};
  ready_items = passed;
  ASSERT_TRUE(start_ready_check(launcher_settings, "Test Card"));
  EXPECT_FALSE(start_ready_check(launcher_settings, "Test Card"));  // one at a time
  {
    std::unique_lock<std::mutex> lock(held_probe::m);
    ASSERT_TRUE(held_probe::cv.wait_for(lock, std::chrono::seconds(30), [] { return held_probe::asked; }));
  }
  for (int i = 0; i < 100; ++i) frame(page(0));
  const std::string text = text_of(page(0));
  EXPECT_FALSE(find(page(0), "depart").has_value());
  std::vector<ReadyItem> items;
  EXPECT_FALSE(take_ready_check(&items));
  EXPECT_TRUE(ready_check_running());
  {
    std::lock_guard<std::mutex> lock(held_probe::m);
    EXPECT_FALSE(held_probe::answered);  // every frame above was drawn while the host was asked
  }
  held_probe::release();
  EXPECT_NE(text.find("Checking...\n"), std::string::npos) << text;
  EXPECT_NE(text.find("Checking what the game needs..."), std::string::npos) << text;
  EXPECT_NE(text.find("Everything"), std::string::npos) << text;  // the last list stays in sight

  bool taken = false;
  for (int i = 0; i < 3000 && !taken; ++i) {
    taken = take_ready_check(&items);
    if (!taken) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  ASSERT_TRUE(taken);
  EXPECT_FALSE(ready_check_running());
  ASSERT_FALSE(items.empty());
  EXPECT_EQ(items.back().title, "Graphics card");
  EXPECT_EQ(items.back().detail, "Test Card");
  ready_items = passed;
  EXPECT_EQ(text_of(page(0)).find("Checking"), std::string::npos);
  EXPECT_TRUE(find(page(0), "depart").has_value());
  ready_items.clear();
}

// Where `shown` (the message as the page logged it, its lines joined by line feeds) breaks the
// message: every break after a path separator or in place of a blank; "" when it does, else
// what went wrong.
std::string breaks_at_separators(const std::string& message, const std::string& shown) {
  std::size_t i = 0;
  for (std::size_t j = 0; j < shown.size(); ++j) {
    if (shown[j] == '\n') {
      if (i > 0 && message[i - 1] == '/') continue;
      if (i < message.size() && message[i] == ' ') {
        while (i < message.size() && message[i] == ' ') ++i;
        continue;
      }
      return "a break inside a word before \"" + message.substr(i, 20) + "\"";
    }
    if (i >= message.size() || message[i] != shown[j]) return "not the message at \"" + message.substr(i, 20) + "\"";
    ++i;
  }
  return i == message.size() ? "" : "cut before \"" + message.substr(i, 20) + "\"";
}

// A status message of many lines (the work folder's warnings with a long path) takes the bottom
// bar no further than the cards above leave it: they stay as they are without it, Quick Settings
// whole and "Check again" in sight, in the smallest window and the usual one. What does not fit
// scrolls in a box of its own, the whole message in it, its paths broken between their folders,
// and nothing of it below the window or under the Stop button.
TEST_F(Pages, ALongStatusMessageKeepsTheCardsWholeAndBreaksPathsBetweenFolders) {
  const std::string work = "/home/someone/games/hunters-guild-archive/skarnveil-quellin-europe/launcher-copies/"
                           "a-long-folder-name-made-on-purpose/saves-of-every-profile/kept-here-for-the-long-hunt-of-the-guild/work";
  ASSERT_EQ(work.size(), 186u);
  const std::string build = "/home/someone/games/skarnveil-quellin-recomp/build";
  const std::string cases[] = {
      "Ready to go.",
      "Settings, profiles and saves are kept in " + work + ".",
      "Settings, profiles and saves are kept in " + work + ". " + work + " is inside the build folder " + build +
          ": cleaning it deletes the saves with it. Move it out of the build folder (to "
          "/home/someone/games/skarnveil-quellin-recomp/work).",
  };
  for (const float height : {680.0f, launcher_test::UI_HEIGHT}) {
    const float width = (height == 680 ? 1060 : launcher_test::UI_WIDTH) - SIDEBAR_WIDTH;  // the least size, the usual
    const auto play = [&] { draw_page(0, width, height); };
    status_message.clear();
    const std::optional<ImVec2> check_again = find(play, "Check again");
    const std::optional<ImVec2> name = find(play, "##nick");  // the last row of Quick Settings
    ASSERT_TRUE(check_again && name);
    for (const std::string& message : cases) {
      SCOPED_TRACE(std::to_string(height) + ": " + message.substr(0, 60));
      status_message = message;
      for (const auto& [label, was] : {std::pair{"Check again", *check_again}, std::pair{"##nick", *name}}) {
        const std::optional<ImVec2> now = find(play, label);
        ASSERT_TRUE(now.has_value()) << label;
        EXPECT_EQ(now->x, was.x) << label;
        EXPECT_EQ(now->y, was.y) << label;
      }
      frame(play);
      const Glyphs shown = glyphs_in(ImVec2(0, 0), ImVec2(launcher_test::UI_WIDTH, 10000), col_packed(col_warn));
      EXPECT_GT(shown.count, 0);
      EXPECT_LE(shown.max.y, height);
      EXPECT_LE(shown.max.x, SIDEBAR_WIDTH + width - 412);  // clear of the Stop button
      const std::string text = text_of(play);
      const std::size_t at = text.find(message.substr(0, 10));
      ASSERT_NE(at, std::string::npos) << text;
      std::string logged = text.substr(at);
      logged = logged.substr(0, logged.find('\n', logged.rfind(message.substr(message.size() - 6))));
      EXPECT_EQ(breaks_at_separators(message, logged), "") << logged;
    }
  }
  status_message.clear();
}

// The wrap of the status lines and the Ready Check's details, in the test font (ProggyClean,
// 7 px a character): breaks after a blank (dropped) or a separator, inside a run only when it
// is longer than a line, never inside a character; line feeds kept.
TEST_F(Pages, TextWrapsAfterBlanksAndSeparators) {
  struct Case {
    const char* text;
    int chars;  // the width, in characters
    const char* lines;
  } const CASES[] = {
      {"", 5, ""},
      {"abcd", 4, "abcd"},                          // exactly the width
      {"abc def", 3, "abc\ndef"},
      {"abc def", 4, "abc\ndef"},                   // the blank takes no room at a line's end
      {"ab cd ef", 5, "ab cd\nef"},
      {"/aa/bb/cc", 4, "/aa/\nbb/\ncc"},
      {"/aa/bb/cc", 7, "/aa/bb/\ncc"},
      {"C:\\x\\yy", 3, "C:\\\nx\\\nyy"},
      {"abcdefgh", 3, "abc\ndef\ngh"},              // a run longer than a line
      {"in /abcdefgh/x", 5, "in /\nabcde\nfgh/x"},
      {"\xC3\xA9\xC3\xA9\xC3\xA9", 2, "\xC3\xA9\xC3\xA9\n\xC3\xA9"},  // whole characters
      {"a\n\nb c", 1, "a\n\nb\nc"},
      {"abc", 0, "a\nb\nc"},                      // no room: a character a line
      {"\xC3\xA9\xC3\xA9", 0, "\xC3\xA9\n\xC3\xA9"},           // ... a whole one
  };
  frame([&] {
    for (const Case& c : CASES) {
      SCOPED_TRACE(c.text);
      EXPECT_EQ(wrap_at_separators(c.text, 7.0f * static_cast<float>(c.chars)), c.lines);
    }
  });
}

// The Log page after a restart: the newest kept run is read in at the first look when nothing
// ran and nothing was collected; never after the launcher ran the game, nor again after the view
// was emptied; and a reset of the text (a new run, Clear) ends showing the run read in.
TEST_F(Pages, TheLogPageReadsTheNewestKeptRunAtTheFirstLook) {
  const std::vector<KeptRun> runs = {{"run-20270103-070001.log", "/logs/b", "2027-01-03 07:00:01"},
                                     {"run-20270103-065512.log", "/logs/a", "2027-01-03 06:55:12"}};
  struct Case {
    const char* name;
    bool ran;
    const char* text;
    bool none_kept;
    bool shown;
  };
  const Case CASES[] = {
      {"after a restart", false, "", false, true},
      {"the launcher ran the game", true, "", false, false},
      {"output collected already", false, "host: starting\n", false, false},
      {"no run kept", false, "", true, false},
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.name);
    KeptRunView view;
    const std::vector<KeptRun> none;
    const KeptRun* run = kept_run_to_show(view, c.none_kept ? none : runs, c.ran, c.text, 7);
    EXPECT_EQ(run, c.shown ? &runs.front() : nullptr);
    EXPECT_EQ(kept_run_to_show(view, runs, false, "", 7), nullptr);  // only at the first look
  }
  KeptRunView view{"run-20270103-065512.log", 7, true};
  EXPECT_EQ(kept_run_to_show(view, runs, false, "x", 7), nullptr);
  EXPECT_EQ(view.shown, "run-20270103-065512.log");
  kept_run_to_show(view, runs, false, "", 8);
  EXPECT_EQ(view.shown, "");
}

// The Log page lists the kept runs by their time, newest first, follows the folder as runs are
// added, and reads the one picked into the view.
TEST_F(Pages, TheLogPageListsTheKeptRunsAndReadsThePickedOne) {
  tree_.write("work/logs/run-20270103-070001.log", "the newer run\n");
  tree_.write("work/logs/run-20270102-000000.log", "the older run\n");
  log_text.clear();
  EXPECT_NE(text_of(page(6)).find("Nothing has run since the launcher started. 2 runs are kept in work/logs"),
            std::string::npos);
  ASSERT_TRUE(click(page(6), "##keptruns"));
  ASSERT_TRUE(click(page(6), "Run of 2027-01-02 00:00:00"));
  EXPECT_EQ(log_text, "the older run\n");
  EXPECT_NE(text_of(page(6)).find("Run of 2027-01-02 00:00:00"), std::string::npos);
  ASSERT_TRUE(click(page(6), "##keptruns"));
  ASSERT_TRUE(click(page(6), "Run of 2027-01-03 07:00:01"));
  EXPECT_EQ(log_text, "the newer run\n");
  tree_.write("work/logs/run-20270103-080000.log", "a third\n");
  EXPECT_NE(text_of(page(6)).find("3 runs are kept in work/logs"), std::string::npos);
  log_text.clear();
  ++log_text_resets;  // Clear: what was read in no longer shows
  EXPECT_NE(text_of(page(6)).find("The last run's output"), std::string::npos);
}

TEST_F(Pages, ReadyStatusIconsUseTheirColours) {
  const ImVec4* COLOURS[] = {&col_good, &col_warn, &col_bad};
  for (int status = 0; status < 3; ++status) {
    SCOPED_TRACE(status);
    frame([status] {
      ImGui::SetCursorScreenPos(ImVec2(300, 100));
      ready_status_icon(status);
    });
    const float s = ImGui::GetFontSize();
    // The middle of the diamond, crossed by the mark's strokes.
    EXPECT_EQ(colour_at(ImVec2(300 + 0.5f * s, 100 + 0.52f * s)) & 0x00FFFFFF, col_packed(*COLOURS[status]) & 0x00FFFFFF);
  }
}

TEST_F(Pages, ProfileComboChoosesAnotherProfile) {
  std::string error;
  ASSERT_TRUE(create_profile("Tracker", &error)) << error;
  ASSERT_TRUE(click(page(0), "##profile"));
  ASSERT_TRUE(window_drawn("##Combo"));
  ASSERT_TRUE(click(page(0), "Tracker"));
  EXPECT_EQ(launcher_settings.profile, "Tracker");
  EXPECT_TRUE(settings_dirty);
  EXPECT_TRUE(recheck_requested);
  EXPECT_FALSE(window_drawn("##Combo"));
}

TEST_F(Pages, TheNewProfileDialogStartsEmptyEachTime) {
  const auto create = [this](const char* name) {
    ASSERT_TRUE(click(page(0), "New"));
    ImGui::GetIO().AddInputCharactersUTF8(name);
    frame(page(0));
    ASSERT_TRUE(click(page(0), "Create"));
  };
  create("Hunter");
  EXPECT_EQ(launcher_settings.profile, "Hunter");
  // The reason for a refusal is the dialog's only text in col_bad.
  const auto bad_glyphs = [this] {
    frame(page(0));
    return glyphs_in(ImVec2(0, 0), ImVec2(launcher_test::UI_WIDTH, launcher_test::UI_HEIGHT), col_packed(col_bad)).count;
  };
  ASSERT_TRUE(click(page(0), "New"));
  const int without_reason = bad_glyphs();
  ASSERT_TRUE(click(page(0), "Cancel"));
  create("Hunter");  // taken: the dialog stays, with the reason
  EXPECT_TRUE(window_drawn("New profile"));
  EXPECT_GT(bad_glyphs(), without_reason + 10);  // "That profile exists already."
  ASSERT_TRUE(click(page(0), "Cancel"));
  EXPECT_FALSE(window_drawn("New profile"));
  // Opened again: neither the old name nor the old reason is left.
  ASSERT_TRUE(click(page(0), "New"));
  EXPECT_EQ(bad_glyphs(), without_reason);
  ImGui::GetIO().AddInputCharactersUTF8("Tracker");
  frame(page(0));
  ASSERT_TRUE(click(page(0), "Create"));
  EXPECT_EQ(launcher_settings.profile, "Tracker");
}

// The release service on 127.0.0.1, for the sidebar's update notice and the Advanced page's
// update line.
class UpdatePages : public Pages {
 protected:
  void SetUp() override {
    Pages::SetUp();
    saved_api_ = release_api_url;
    saved_repository_ = release_repository;
    server_ = std::make_unique<launcher_test::web_server>(tree_.top() + "/served");
    ASSERT_TRUE(server_->running());
    release_api_url = server_->base();
    release_repository = "o/r";
  }
  void TearDown() override {
    release_api_url = saved_api_;
    release_repository = saved_repository_;
    server_.reset();
    Pages::TearDown();
  }

  // The service's next answer: `body` with HTTP `status`.
  void answer(const std::string& body, int status = 200) {
    tree_.write("served/repos/o/r/releases/latest", body);
    tree_.write("served/repos/o/r/releases/latest.status", std::to_string(status));
  }
  // Runs one check to its end (bounded) and returns how it ended.
  static WebTaskState check() {
    start_update_check();
    for (int i = 0; i < 500 && update_snapshot().state == WebTaskState::Running; ++i) {
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return update_snapshot().state;
  }

  std::unique_ptr<launcher_test::web_server> server_;

 private:
  std::string saved_api_, saved_repository_;
};

TEST_F(UpdatePages, SidebarOffersANewerReleaseOnly) {
  const auto sidebar = [] { draw_sidebar(launcher_test::UI_HEIGHT); };
  answer(std::string(R"({"tag_name":")") + launcher_version + R"("})");
  ASSERT_EQ(check(), WebTaskState::Done);
  EXPECT_FALSE(find(sidebar, "Update").has_value());
  answer(R"({"tag_name":"v9.0","body":"notes"})");
  ASSERT_EQ(check(), WebTaskState::Done);
  ASSERT_TRUE(find(sidebar, "Update").has_value());
  ASSERT_TRUE(click(sidebar, "What's new"));
  EXPECT_TRUE(window_drawn("whatsnew"));
  ASSERT_TRUE(click(sidebar, "Close"));
  EXPECT_FALSE(window_drawn("whatsnew"));
}

TEST_F(UpdatePages, AdvancedPageShowsItsSectionsAndTheCheck) {
  const std::string sections = text_of(page(5));
  for (const char* part : {"Advanced", "Updates", "Launcher", "Game", "Files"}) {
    EXPECT_NE(sections.find(std::string(part) + "\n"), std::string::npos) << part;
  }
  struct Case {
    const char* body;
    int status;
    WebTaskState state;
    const char* line;
    bool warning;
  } const CASES[] = {
      {R"({"tag_name":"v9.0"})", 200, WebTaskState::Done, "Version v9.0 is available (this is 0.3.2).", false},
      {R"({"tag_name":"0.3.2"})", 200, WebTaskState::Done, "Up to date (0.3.2; this is 0.3.2).", false},
      {"{}", 500, WebTaskState::Failed, "Could not check: HTTP 500", true},
  };
  const ImVec2 everywhere(launcher_test::UI_WIDTH, launcher_test::UI_HEIGHT);
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.line);
    answer(c.body, c.status);
    ASSERT_EQ(check(), c.state);
    const std::string text = text_of(page(5));
    EXPECT_NE(text.find(c.line), std::string::npos) << text;
    EXPECT_EQ(glyphs_in(ImVec2(0, 0), everywhere, col_packed(col_warn)).count > 0, c.warning);
  }
  // While a check runs the page says so.
  release_api_url = server_->base() + "/slow";
  answer(R"({"tag_name":"0.3.2"})");
  start_update_check();
  EXPECT_NE(text_of(page(5)).find("Checking..."), std::string::npos);
  check();
}

}  // namespace
}  // namespace launcher
