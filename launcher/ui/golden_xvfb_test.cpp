// Golden pictures: the eight pages rendered by the launcher in screenshot mode under Xvfb (Mesa's
// llvmpipe) from fixture settings, at the window's default size and at the smallest it allows
// (the window shrunk by xdotool before the shot), compared with the PNGs in testdata/golden
// beside this file
// (the comparison and the update mode are in xvfb_test_support.h), and the comparison's own
// check that it passes drift and fails real changes. Skipped without Xvfb, without the DejaVu
// fonts the pictures were made with, and in builds whose achievements settings are not the
// defaults they show.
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
#include "launcher/paths.h"
#include "launcher/ui/images.h"
#include "launcher/ui/xvfb_test_support.h"

#ifndef SKQL_LAUNCHER_PROGRAM
#error "SKQL_LAUNCHER_PROGRAM names the launcher under test"
#endif

namespace {

namespace fs = std::filesystem;

using launcher_test::MAX_UNMATCHED;
using launcher_test::Picture;
using launcher_test::read_picture;
using launcher_test::unmatched_pixels;

class GoldenPages : public ::testing::Test {
 protected:
  void SetUp() override {
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
    GTEST_SKIP() << "the real-window test runs without the sanitizers";
#endif
    if (const std::string why = launcher_test::golden_fonts_missing(); !why.empty()) GTEST_SKIP() << why;
    if (const std::string why = display_.start(); !why.empty()) GTEST_SKIP() << why;
    fs::copy_file(SKQL_LAUNCHER_PROGRAM, tree_.app() + "/launcher");
    fs::permissions(tree_.app() + "/launcher", fs::perms::owner_all);
  }

 public:
  // The settings the pictures were made from. No update check: nothing reaches the network.
  void plain_fixture() const { tree_.write("work/launcher/launcher.ini", "check_updates=0\n"); }
  // Everything the ready check looks for is in place, so the Play page shows no folder path.
  void ready_fixture() const {
    plain_fixture();
    tree_.write("work/game.iso", std::string(64, '\0') + "KVTE-07342");
    tree_.write("work/iso.txt", tree_.work() + "/game.iso\n");
    tree_.write("work/KVTE07342_EBOOT.BIN", "\x7F" "ELF");
    tree_.write("work/root/flash0/font/ltn0.pgf", launcher_test::read_all(SKQL_TEST_FONT));  // a font that parses
    if (!fs::exists(tree_.app() + "/" + launcher::HOST_PROGRAM_NAME)) tree_.install_host("/bin/true");
  }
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

 protected:
  // Renders `page` and reads the picture back (empty when the launcher failed). Smallest: the
  // window is shrunk to its minimum as soon as it shows (looked for every 5 ms for up to 20 s of
  // wall time, and only while the launcher runs: on a loaded machine the window can take seconds
  // to appear, and each look takes a while too); a shot taken before the shrink landed (the wrong
  // size) is taken again, three times at most.
  Picture shoot(int page, bool smallest = false) const {
    const std::string shot = tree_.top() + "/page" + std::to_string(page) + ".png";
    // No session bus: the desktop's secret store, where the developer runs one, would change the
    // Achievements page's hints.
    const std::string run = "DISPLAY=" + display_.name() + " DBUS_SESSION_BUS_ADDRESS=unix:path=/nonexistent" +
                            " SKQL_LAUNCHER_PAGE=" + std::to_string(page) + " SKQL_LAUNCHER_SHOT='" + shot +
                            "' LIBGL_ALWAYS_SOFTWARE=1 timeout 60 '" + tree_.app() + "/launcher' >/dev/null 2>&1";
    const std::string script = tree_.top() + "/shoot.sh";
    tree_.write("shoot.sh", smallest ? "(" + run + ") &\nlauncher=$!\nend=$((SECONDS + 20))\n" +
                                           "while kill -0 $launcher 2>/dev/null && [ $SECONDS -lt $end ]; do\n  DISPLAY=" +
                                           display_.name() +
                                           " xdotool search --onlyvisible --name '^Skarnveil Quellin$' windowsize " +
                                           std::to_string(SMALLEST_WIDTH) + " " + std::to_string(SMALLEST_HEIGHT) +
                                           " >/dev/null 2>&1 && break\n  sleep 0.005\ndone\nwait $launcher\n"
                                     : run + "\n");
    for (int attempt = 0; attempt < 3; ++attempt) {
      fs::remove(shot);
      if (std::system(("bash '" + script + "'").c_str()) != 0) return {};
      Picture p = read_picture(shot);
      if (!smallest || p.width == SMALLEST_WIDTH) return p;
    }
    return {};
  }

  static void expect_golden(const Picture& shot, const std::string& name) { launcher_test::expect_golden(shot, name); }

  static constexpr int SMALLEST_WIDTH = 1060, SMALLEST_HEIGHT = 680;

  static bool default_achievement_settings() {
    return launcher::achievements_game_id == 0 && launcher::achievements_site_url == "https://retroachievements.org";
  }

  launcher_test::game_tree tree_{"skql_launcher_golden"};
  launcher_test::xvfb_display display_;
};

TEST_F(GoldenPages, EveryPageMatchesItsPicturesAtTheDefaultAndTheSmallestSize) {
  if (!default_achievement_settings()) GTEST_SKIP() << "the picture shows the default game number and site";
  // The sidebar's order. Achievements: not connected, both forms, their user names taken from
  // ra_user at start-up. Keyboard: a changed table. The others: the settings file alone.
  const struct {
    int page;
    const char* name;
    void (GoldenPages::*fixture)() const;
  } pages[] = {
      {0, "play", &GoldenPages::ready_fixture},          {1, "mods", &GoldenPages::plain_fixture},
      {2, "achievements", &GoldenPages::achievements_fixture}, {3, "keyboard", &GoldenPages::keyboard_fixture},
      {4, "controller", &GoldenPages::plain_fixture},    {5, "advanced", &GoldenPages::plain_fixture},
      {6, "log", &GoldenPages::plain_fixture},           {7, "about", &GoldenPages::plain_fixture},
  };
  for (const auto& p : pages) {
    SCOPED_TRACE(p.name);
    (this->*p.fixture)();
    expect_golden(shoot(p.page), p.name);
    expect_golden(shoot(p.page, true), std::string(p.name) + "_smallest");
  }
}

// The picture moved right by `by` pixels, left when negative (the columns it leaves keep their
// colour).
Picture shifted(const Picture& p, int by) {
  Picture out = p;
  for (int y = 0; y < p.height; ++y) {
    for (int x = std::max(by, 0); x < p.width + std::min(by, 0); ++x) std::copy_n(p.at(x - by, y), 4, out.at(x, y));
  }
  return out;
}

// Every colour channel moved by `step`, clamped to 0..255.
Picture offset(const Picture& p, int step) {
  Picture out = p;
  for (std::size_t i = 0; i < out.rgba.size(); ++i) {
    if (i % 4 != 3) out.rgba[i] = static_cast<std::uint8_t>(std::clamp(out.rgba[i] + step, 0, 255));
  }
  return out;
}

TEST(GoldenComparison, PassesDriftAndCatchesARealChange) {
  const Picture golden = read_picture(launcher_test::golden_path("achievements"));
  ASSERT_EQ(golden.width, 1200);
  EXPECT_EQ(unmatched_pixels(golden, golden), 0);

  // Drift that another driver or font rasteriser may bring: the whole picture one pixel to the
  // right, and every channel a few steps off, up to the tolerance either way.
  for (const int by : {1, -1}) EXPECT_LE(unmatched_pixels(shifted(golden, by), golden), MAX_UNMATCHED) << by;
  Picture noisy = golden;
  for (std::size_t i = 0; i < noisy.rgba.size(); ++i) {
    const int step = static_cast<int>(i % 7) - 3;  // -3..3
    noisy.rgba[i] = static_cast<std::uint8_t>(std::clamp(noisy.rgba[i] + step * 2, 0, 255));
  }
  EXPECT_LE(unmatched_pixels(noisy, golden), MAX_UNMATCHED);
  for (const int step : {launcher_test::CHANNEL_TOLERANCE, -launcher_test::CHANNEL_TOLERANCE}) {
    EXPECT_EQ(unmatched_pixels(offset(golden, step), golden), 0) << step;
  }
  // One step more is a change of colour everywhere (but where a channel is clamped).
  for (const int step : {launcher_test::CHANNEL_TOLERANCE + 1, -launcher_test::CHANNEL_TOLERANCE - 1}) {
    EXPECT_GT(unmatched_pixels(offset(golden, step), golden), golden.width * golden.height / 2) << step;
  }
  // Two pixels is a moved part, not drift.
  for (const int by : {2, -2}) EXPECT_GT(unmatched_pixels(shifted(golden, by), golden), MAX_UNMATCHED) << by;

  // A missing button: the "Connect" button's box (x 432..514, y 508..537 in the picture)
  // painted over with the card's colour beside it. The mask shows where.
  Picture no_button = golden;
  const std::uint8_t* card = golden.at(425, 520);
  for (int y = 506; y <= 539; ++y) {
    for (int x = 430; x <= 516; ++x) std::copy_n(card, 4, no_button.at(x, y));
  }
  Picture mask;
  EXPECT_GT(unmatched_pixels(no_button, golden, &mask), MAX_UNMATCHED);
  ASSERT_EQ(mask.rgba.size(), golden.rgba.size());
  EXPECT_EQ(std::vector<std::uint8_t>(mask.at(436, 512), mask.at(436, 512) + 4),
            (std::vector<std::uint8_t>{0xFF, 0xFF, 0xFF, 0xFF}));  // inside the button
  for (const int x : {100, 101}) {  // the sidebar, unchanged
    EXPECT_EQ(std::vector<std::uint8_t>(mask.at(x, 700), mask.at(x, 700) + 4),
              (std::vector<std::uint8_t>{0, 0, 0, 0xFF}));
  }
  // A recoloured palette entry: gold (238, 195, 102) a little off in any one channel.
  for (int channel = 0; channel < 3; ++channel) {
    SCOPED_TRACE(channel);
    Picture recoloured = golden;
    int gold = 0;
    for (int y = 0; y < golden.height; ++y) {
      for (int x = 0; x < golden.width; ++x) {
        std::uint8_t* p = recoloured.at(x, y);
        if (std::abs(p[0] - 238) < 20 && std::abs(p[1] - 195) < 20 && std::abs(p[2] - 102) < 20) {
          p[channel] = static_cast<std::uint8_t>(p[channel] - 30);
          ++gold;
        }
      }
    }
    EXPECT_GT(gold, MAX_UNMATCHED);  // the picture has enough gold for this to mean something
    EXPECT_GT(unmatched_pixels(recoloured, golden), MAX_UNMATCHED);
  }
  // Another size, in either direction or both.
  for (const Picture& other : {Picture{2, 1, std::vector<std::uint8_t>(8, 0)},
                               Picture{1200, 779, std::vector<std::uint8_t>(1200 * 779 * 4, 0)},
                               Picture{1199, 780, std::vector<std::uint8_t>(1199 * 780 * 4, 0)}}) {
    EXPECT_EQ(unmatched_pixels(other, golden), -1) << other.width << " x " << other.height;
  }
}

// The comparison by its definition, pixel by pixel: each channel of a pixel of `a` against the
// range of b's 3 x 3 pixels around it (those inside the picture), both ways.
int unmatched_by_definition(const Picture& a, const Picture& b, Picture& mask) {
  const auto inside = [](const Picture& p, const Picture& q, int x, int y) {
    for (int c = 0; c < 3; ++c) {
      int low = 255, high = 0;
      for (int v = std::max(y - 1, 0); v <= std::min(y + 1, q.height - 1); ++v) {
        for (int u = std::max(x - 1, 0); u <= std::min(x + 1, q.width - 1); ++u) {
          low = std::min(low, static_cast<int>(q.at(u, v)[c]));
          high = std::max(high, static_cast<int>(q.at(u, v)[c]));
        }
      }
      const int here = p.at(x, y)[c];
      if (here + launcher_test::CHANNEL_TOLERANCE < low || here > high + launcher_test::CHANNEL_TOLERANCE) return false;
    }
    return true;
  };
  mask = Picture{a.width, a.height, std::vector<std::uint8_t>(a.rgba.size(), 0)};
  int count = 0;
  for (int y = 0; y < a.height; ++y) {
    for (int x = 0; x < a.width; ++x) {
      mask.at(x, y)[3] = 0xFF;
      if (inside(a, b, x, y) && inside(b, a, x, y)) continue;
      ++count;
      std::fill_n(mask.at(x, y), 4, 0xFF);
    }
  }
  return count;
}

TEST(GoldenComparison, AgreesWithItsDefinitionOnSmallPictures) {
  // Pictures of a row, a column, one pixel and more, whose pixels are each a few steps or far
  // off the other picture's, with the edges and corners in play; the alpha channel differs too
  // and never counts.
  std::uint32_t seed = 0x5EED0001;
  const auto next = [&seed] {
    seed = seed * 1664525u + 1013904223u;
    return seed >> 8;
  };
  const int SIZES[][2] = {{1, 1}, {1, 6}, {6, 1}, {2, 2}, {3, 3}, {9, 5}, {16, 11}};
  for (const auto& size : SIZES) {
    for (int round = 0; round < 20; ++round) {
      SCOPED_TRACE(std::to_string(size[0]) + " x " + std::to_string(size[1]) + ", round " + std::to_string(round));
      Picture a{size[0], size[1], std::vector<std::uint8_t>(static_cast<std::size_t>(size[0] * size[1] * 4))};
      for (std::uint8_t& v : a.rgba) v = static_cast<std::uint8_t>(next());
      Picture b = a;
      for (std::uint8_t& v : b.rgba) {
        const std::uint32_t r = next() % 16;  // mostly drift inside the tolerance, sometimes a jump
        const int step = r < 12 ? static_cast<int>(next() % 27) - 13 : static_cast<int>(next() % 256) - 128;
        v = static_cast<std::uint8_t>(std::clamp(v + step, 0, 255));
      }
      Picture mask, expected_mask;
      const int expected = unmatched_by_definition(a, b, expected_mask);
      EXPECT_EQ(unmatched_pixels(a, b, &mask), expected);
      EXPECT_EQ(mask.rgba, expected_mask.rgba);
      EXPECT_EQ(unmatched_pixels(b, a), expected);  // the test goes both ways, so either order
    }
  }
}

TEST_F(GoldenPages, AnotherStateOfThePageDoesNotPassForIt) {
  if (!default_achievement_settings()) GTEST_SKIP() << "the picture shows the default game number and site";
  // Signed in for in-game unlocks: the same page with a smaller card and other texts.
  tree_.write("work/launcher/launcher.ini", "check_updates=0\nra_user=golden_user\nra_token=t\n");
  const Picture shot = shoot(2);
  ASSERT_EQ(shot.width, 1200);
  EXPECT_GT(unmatched_pixels(shot, read_picture(launcher_test::golden_path("achievements"))), MAX_UNMATCHED);
}

}  // namespace
