// Golden pictures: two pages rendered by the launcher in screenshot mode under Xvfb (Mesa's
// llvmpipe) from fixture settings, compared with the PNGs in testdata/golden beside this file.
// The comparison lets each pixel move by one pixel and lets its colour drift a little, which
// covers the rasteriser's rounding and the edges of anti-aliased glyphs, but not a moved, missing
// or recoloured part of a page. SKQL_UPDATE_GOLDEN=1 writes the new pictures over the old ones
// (look at them before committing). Skipped without Xvfb, without the DejaVu fonts the pictures
// were made with, and in builds whose achievements settings are not the defaults they show.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "launcher/achievements.h"
#include "launcher/key_bindings.h"
#include "launcher/launcher_test_support.h"
#include "launcher/ui/images.h"
#include "launcher/ui/xvfb_test_support.h"

#ifndef SKQL_LAUNCHER_PROGRAM
#error "SKQL_LAUNCHER_PROGRAM names the launcher under test"
#endif
#ifndef SKQL_GOLDEN_DIR
#error "SKQL_GOLDEN_DIR names the folder of the golden pictures"
#endif

namespace {

namespace fs = std::filesystem;

struct Picture {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgba;
  const std::uint8_t* at(int x, int y) const {
    return rgba.data() + (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)) * 4;
  }
  std::uint8_t* at(int x, int y) { return const_cast<std::uint8_t*>(static_cast<const Picture&>(*this).at(x, y)); }
};

Picture read_picture(const std::string& path) {
  Picture p;
  launcher::decode_image_rgba(path, p.rgba, p.width, p.height);
  return p;
}

// How far each colour channel may leave the range its neighbourhood spans.
constexpr int CHANNEL_TOLERANCE = 12;
// Pixels that may fail that test in either direction: 0.1 % of the window.
constexpr int MAX_UNMATCHED = 1200 * 780 / 1000;

// Whether pixel (x, y) of `a` lies, channel by channel (alpha aside), inside the range of b's
// 3 x 3 pixels around the same place, widened by the tolerance. A glyph edge that moved by a
// fraction of a pixel takes a value between its neighbours' and still passes.
bool matched(const Picture& a, const Picture& b, int x, int y) {
  const std::uint8_t* p = a.at(x, y);
  for (int c = 0; c < 3; ++c) {
    int low = 255, high = 0;
    for (int dy = -1; dy <= 1; ++dy) {
      for (int dx = -1; dx <= 1; ++dx) {
        const int nx = std::clamp(x + dx, 0, b.width - 1);
        const int ny = std::clamp(y + dy, 0, b.height - 1);
        const int v = b.at(nx, ny)[c];
        low = std::min(low, v);
        high = std::max(high, v);
      }
    }
    if (p[c] + CHANNEL_TOLERANCE < low || p[c] > high + CHANNEL_TOLERANCE) return false;
  }
  return true;
}

// Pixels where the shot and the golden picture do not match each other (both ways, so a part
// that vanished is caught as well as one that appeared); -1 when the sizes differ. `mask`, when
// given, gets white at those pixels.
int unmatched_pixels(const Picture& shot, const Picture& golden, Picture* mask = nullptr) {
  if (shot.width != golden.width || shot.height != golden.height || shot.rgba.empty()) return -1;
  if (mask) {
    *mask = Picture{shot.width, shot.height, std::vector<std::uint8_t>(shot.rgba.size(), 0)};
    for (std::size_t i = 3; i < mask->rgba.size(); i += 4) mask->rgba[i] = 0xFF;  // opaque black
  }
  int count = 0;
  for (int y = 0; y < shot.height; ++y) {
    for (int x = 0; x < shot.width; ++x) {
      if (matched(shot, golden, x, y) && matched(golden, shot, x, y)) continue;
      ++count;
      if (mask) std::fill_n(mask->at(x, y), 4, 0xFF);
    }
  }
  return count;
}

class GoldenPages : public ::testing::Test {
 protected:
  void SetUp() override {
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
    GTEST_SKIP() << "the real-window test runs without the sanitizers";
#endif
    for (const char* font : {"/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
                             "/usr/share/fonts/truetype/dejavu/DejaVuSerif-Bold.ttf"}) {
      if (!fs::exists(font)) GTEST_SKIP() << font << " is missing; the golden pictures were drawn with it";
    }
    if (const std::string why = display_.start(340); !why.empty()) GTEST_SKIP() << why;
    fs::copy_file(SKQL_LAUNCHER_PROGRAM, tree_.app() + "/launcher");
    fs::permissions(tree_.app() + "/launcher", fs::perms::owner_all);
  }

  // The settings the pictures were made from. No update check: nothing reaches the network.
  void achievements_fixture() const {
    tree_.write("work/launcher/launcher.ini", "check_updates=0\nra_user=golden_user\nra_ingame=1\n");
  }
  void keyboard_fixture() const {
    tree_.write("work/launcher/launcher.ini", "check_updates=0\n");
    std::vector<launcher::KeyBinding> table = launcher::default_key_bindings();
    table[0].keys = "x";
    table[1].keys = "c, kp_2";
    table[3].keys = "";
    table[6].keys = "return,space,tab";
    launcher::write_key_bindings(tree_.work() + "/launcher/input.ini", table);
  }

  // Renders `page` and reads the picture back (empty when the launcher failed).
  Picture shoot(int page) const {
    const std::string shot = tree_.top() + "/page" + std::to_string(page) + ".png";
    fs::remove(shot);
    const std::string command = "DISPLAY=" + display_.name() + " SKQL_LAUNCHER_PAGE=" + std::to_string(page) +
                                " SKQL_LAUNCHER_SHOT='" + shot + "' LIBGL_ALWAYS_SOFTWARE=1 timeout 60 '" +
                                tree_.app() + "/launcher' >/dev/null 2>&1";
    if (std::system(command.c_str()) != 0) return {};
    return read_picture(shot);
  }

  // Compares a shot with its golden picture, or replaces the picture in update mode. On a
  // mismatch the shot and a mask of the failing pixels are kept in the temporary folder.
  void expect_golden(const Picture& shot, const std::string& name) const {
    ASSERT_EQ(shot.width, 1200);
    ASSERT_EQ(shot.height, 780);
    const std::string golden_path = std::string(SKQL_GOLDEN_DIR) + "/" + name + ".png";
    if (const char* update = std::getenv("SKQL_UPDATE_GOLDEN"); update && std::string(update) == "1") {
      ASSERT_TRUE(launcher::encode_png_rgba(golden_path, shot.rgba, shot.width, shot.height));
      return;
    }
    const Picture golden = read_picture(golden_path);
    ASSERT_FALSE(golden.rgba.empty()) << golden_path << " is missing or unreadable";
    Picture mask;
    const int unmatched = unmatched_pixels(shot, golden, &mask);
    EXPECT_GE(unmatched, 0) << "the shot's size differs from " << golden_path;
    if (unmatched <= MAX_UNMATCHED) return;
    const std::string kept = (fs::temp_directory_path() / ("golden_" + name)).string();
    launcher::encode_png_rgba(kept + "_shot.png", shot.rgba, shot.width, shot.height);
    launcher::encode_png_rgba(kept + "_mask.png", mask.rgba, mask.width, mask.height);
    ADD_FAILURE() << unmatched << " pixels differ from " << golden_path << " (at most " << MAX_UNMATCHED
                  << "); the shot and a mask are in " << kept << "_shot.png and _mask.png";
  }

  static bool default_achievement_settings() {
    return launcher::achievements_game_id == 0 && launcher::achievements_site_url == "https://retroachievements.org";
  }

  launcher_test::game_tree tree_;
  launcher_test::xvfb_display display_;
};

TEST_F(GoldenPages, AchievementsAndKeyboardPagesMatchTheirPictures) {
  if (!default_achievement_settings()) GTEST_SKIP() << "the picture shows the default game number and site";
  // Not connected: both forms, their user names taken from ra_user at start-up.
  achievements_fixture();
  expect_golden(shoot(2), "achievements");
  keyboard_fixture();
  expect_golden(shoot(3), "keyboard");
}

TEST(GoldenComparison, PassesDriftAndCatchesARealChange) {
  const Picture golden = read_picture(std::string(SKQL_GOLDEN_DIR) + "/achievements.png");
  ASSERT_EQ(golden.width, 1200);
  EXPECT_EQ(unmatched_pixels(golden, golden), 0);

  // Drift that another driver or font rasteriser may bring: the whole picture one pixel to the
  // right, and every channel a few steps off.
  Picture drifted = golden;
  for (int y = 0; y < golden.height; ++y) {
    for (int x = 1; x < golden.width; ++x) std::copy_n(golden.at(x - 1, y), 4, drifted.at(x, y));
  }
  EXPECT_LE(unmatched_pixels(drifted, golden), MAX_UNMATCHED);
  Picture noisy = golden;
  for (std::size_t i = 0; i < noisy.rgba.size(); ++i) {
    const int step = static_cast<int>(i % 7) - 3;  // -3..3
    noisy.rgba[i] = static_cast<std::uint8_t>(std::clamp(noisy.rgba[i] + step * 2, 0, 255));
  }
  EXPECT_LE(unmatched_pixels(noisy, golden), MAX_UNMATCHED);

  // A missing button: the "Connect" button's box (x 432..514, y 508..537 in the picture)
  // painted over with the card's colour beside it.
  Picture no_button = golden;
  const std::uint8_t* card = golden.at(425, 520);
  for (int y = 506; y <= 539; ++y) {
    for (int x = 430; x <= 516; ++x) std::copy_n(card, 4, no_button.at(x, y));
  }
  EXPECT_GT(unmatched_pixels(no_button, golden), MAX_UNMATCHED);
  // A recoloured palette entry: gold (238, 195, 102) turned a little greener.
  Picture recoloured = golden;
  int gold = 0;
  for (int y = 0; y < golden.height; ++y) {
    for (int x = 0; x < golden.width; ++x) {
      std::uint8_t* p = recoloured.at(x, y);
      if (std::abs(p[0] - 238) < 20 && std::abs(p[1] - 195) < 20 && std::abs(p[2] - 102) < 20) {
        p[1] = static_cast<std::uint8_t>(std::min(255, p[1] + 30));
        ++gold;
      }
    }
  }
  EXPECT_GT(gold, MAX_UNMATCHED);  // the picture has enough gold for this to mean something
  EXPECT_GT(unmatched_pixels(recoloured, golden), MAX_UNMATCHED);
  EXPECT_EQ(unmatched_pixels(Picture{2, 1, std::vector<std::uint8_t>(8, 0)}, golden), -1);
}

TEST_F(GoldenPages, AnotherStateOfThePageDoesNotPassForIt) {
  if (!default_achievement_settings()) GTEST_SKIP() << "the picture shows the default game number and site";
  // Signed in for in-game unlocks: the same page with a smaller card and other texts.
  tree_.write("work/launcher/launcher.ini", "check_updates=0\nra_user=golden_user\nra_token=t\n");
  const Picture shot = shoot(2);
  ASSERT_EQ(shot.width, 1200);
  EXPECT_GT(unmatched_pixels(shot, read_picture(std::string(SKQL_GOLDEN_DIR) + "/achievements.png")), MAX_UNMATCHED);
}

}  // namespace
