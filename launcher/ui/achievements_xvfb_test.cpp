// The Achievements page with a loaded account under Xvfb: the shell runs in this process in
// screenshot mode against the scripted web server on 127.0.0.1, and the picture shows the game
// icon and each row's badge in its frame, the unlocked picture for unlocked rows and the locked
// one for the rest. The pictures are plain colours, so those checks count pixels and do not
// depend on fonts; the whole shot is also compared with its golden picture.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "launcher/achievements.h"
#include "launcher/launcher_test_support.h"
#include "launcher/settings.h"
#include "launcher/ui/images.h"
#include "launcher/ui/pages.h"
#include "launcher/ui/shell.h"
#include "launcher/ui/xvfb_test_support.h"
#include "launcher/web_test_server.h"

namespace launcher {
namespace {

struct Colour {
  std::uint8_t r, g, b;
};
constexpr Colour ICON{0, 0, 255};
constexpr Colour UNLOCKED{0, 255, 255};
constexpr Colour LOCKED{255, 0, 255};

void write_plain_png(const std::string& path, Colour c, int size) {
  std::vector<std::uint8_t> pixels;
  for (int i = 0; i < size * size; ++i) pixels.insert(pixels.end(), {c.r, c.g, c.b, 0xFF});
  ASSERT_TRUE(encode_png_rgba(path, pixels, size, size));
}

int count_of(const std::vector<std::uint8_t>& pixels, Colour c) {
  int n = 0;
  for (std::size_t i = 0; i + 3 < pixels.size(); i += 4) {
    if (pixels[i] == c.r && pixels[i + 1] == c.g && pixels[i + 2] == c.b) ++n;
  }
  return n;
}

TEST(AchievementsWindow, ShowsTheIconAndEachRowsBadgeByItsState) {
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
  GTEST_SKIP() << "the real-window test runs without the sanitizers";
#endif
  launcher_test::xvfb_display display;
  if (const std::string why = display.start(); !why.empty()) GTEST_SKIP() << why;
  launcher_test::game_tree tree;
  const std::string served = tree.top() + "/served";
  tree.make_folder("served/Badge");
  tree.make_folder("served/Images");
  // Two unlocked rows (one in hardcore only) and a locked one; pictures larger than drawn.
  tree.write("served/API/API_GetGameInfoAndUserProgress.php",
             R"({"Title": "Quellin", "ImageIcon": "/Images/icon.png", "Achievements": [
  {"ID": 1, "Points": 5, "DisplayOrder": 1, "Title": "One", "BadgeName": "b1", "DateEarned": "2026-01-01"},
  {"ID": 2, "Points": 5, "DisplayOrder": 2, "Title": "Two", "BadgeName": "b2", "DateEarnedHardcore": "2026-01-02"},
  {"ID": 3, "Points": 5, "DisplayOrder": 3, "Title": "Three", "BadgeName": "b3"}]})");
  write_plain_png(served + "/Images/icon.png", ICON, 96);
  for (const char* badge : {"b1", "b2", "b3"}) {
    write_plain_png(served + "/Badge/" + badge + ".png", UNLOCKED, 64);
    write_plain_png(served + "/Badge/" + badge + "_lock.png", LOCKED, 64);
  }
  tree.write("work/launcher/launcher.ini", "check_updates=0\nra_user=me\nra_key=k\nra_token=t\n");
  launcher_test::web_server server(served);
  ASSERT_TRUE(server.running());
  const std::string saved_site = achievements_site_url, saved_media = achievements_media_url;
  const int saved_game = achievements_game_id;
  achievements_site_url = achievements_media_url = server.base();
  achievements_game_id = 3321;  // the progress needs a game id; the picture shows this one

  // The progress with every picture in place before the first frame, so the shot shows them.
  start_progress_fetch("me", "k");
  AchievementProgress p = progress_snapshot();
  for (int i = 0; i < 500; ++i) {
    p = progress_snapshot();
    if (p.state == WebTaskState::Done && p.achievements.size() == 3 && !p.achievements[2].badge_locked_path.empty()) {
      break;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  ASSERT_EQ(p.state, WebTaskState::Done) << p.error;
  ASSERT_FALSE(p.achievements[2].badge_locked_path.empty());

  const std::string shot = tree.top() + "/shot.png";
  setenv("DISPLAY", display.name().c_str(), 1);
  setenv("LIBGL_ALWAYS_SOFTWARE", "1", 1);
  setenv("SKQL_LAUNCHER_SHOT", shot.c_str(), 1);
  setenv("SKQL_LAUNCHER_PAGE", "2", 1);
  const LauncherSettings saved_settings = launcher_settings;
  quit_requested = false;
  achievements_connect_user.clear();
  const bool started = shell_start(tree.app() + "/");
  // Start-up fills the connect form's user name from the settings.
  const std::string connect_user = achievements_connect_user;
  for (int i = 0; started && !quit_requested && i < 1000; ++i) shell_frame();
  if (started) shell_stop();
  unsetenv("SKQL_LAUNCHER_SHOT");
  unsetenv("SKQL_LAUNCHER_PAGE");
  quit_requested = false;
  current_page = 0;
  launcher_settings = saved_settings;
  clear_progress();
  achievements_site_url = saved_site;
  achievements_media_url = saved_media;
  achievements_game_id = saved_game;
  ASSERT_TRUE(started);
  EXPECT_EQ(connect_user, "me");

  std::vector<std::uint8_t> pixels;
  int width = 0, height = 0;
  ASSERT_TRUE(decode_image_rgba(shot, pixels, width, height, launcher_test::SCREENSHOT_SIDE_MAX));
  EXPECT_EQ(width, 1200);
  // The icon drawn at 80 x 80, each badge at 56 x 56 (a texture scaled down from a plain colour
  // keeps that colour to its edges).
  EXPECT_EQ(count_of(pixels, ICON), 80 * 80);
  EXPECT_EQ(count_of(pixels, UNLOCKED), 2 * 56 * 56);
  EXPECT_EQ(count_of(pixels, LOCKED), 56 * 56);

  // The locked badge's frame: 1 px from 2 px outside the picture to 2 px past its far edge
  // (p - 2 .. p + 58 of a 56 px square), bronze, with the background between.
  launcher_test::Picture picture{width, height, pixels};
  int left = -1, top = -1;
  for (int y = 0; y < height && top < 0; ++y) {
    for (int x = 0; x < width && top < 0; ++x) {
      const std::uint8_t* q = picture.at(x, y);
      if (q[0] == LOCKED.r && q[1] == LOCKED.g && q[2] == LOCKED.b) left = x, top = y;
    }
  }
  ASSERT_GE(top, 2);
  const int mid = top + 28;
  for (const int x : {left - 2, left + 57}) {
    SCOPED_TRACE(x);
    EXPECT_GT(picture.at(x, mid)[0], 70);  // bronze at 0.8 over the card
    EXPECT_GT(picture.at(left + 28, x - left + top)[0], 70);
  }
  for (const int x : {left - 1, left + 56, left - 3, left + 58}) {
    SCOPED_TRACE(x);
    EXPECT_LT(picture.at(x, mid)[0], 60);
    EXPECT_LT(picture.at(left + 28, x - left + top)[0], 60);
  }

  if (const std::string why = launcher_test::golden_fonts_missing(); !why.empty()) GTEST_SKIP() << why;
  launcher_test::expect_golden(picture, "achievements_progress");
}

}  // namespace
}  // namespace launcher
