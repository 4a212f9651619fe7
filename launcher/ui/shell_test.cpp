// The shell's window-free logic: the page variable, the run-log view's bounds and line index,
// key capture rewriting input.ini, the file dialog's hand-over, the PNG round trip and the pictures' textures.
#include "launcher/ui/shell.h"

#include <GL/gl.h>
#include <gtest/gtest.h>
#include <imgui.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "host/platform/gl_offscreen.h"
#include "launcher/key_bindings.h"
#include "launcher/launcher_test_support.h"
#include "launcher/settings.h"
#include "launcher/ui/headless_ui_test_support.h"
#include "launcher/ui/images.h"
#include "launcher/ui/pages.h"
#include "launcher/ui/widgets.h"

namespace launcher {
namespace {

TEST(LauncherShell, PageFromText) {
  struct Case {
    const char* text;
    int page;
  } const CASES[] = {
      {"5", 5},   {"-3", 0}, {"12", 7}, {"abc", 0}, {"", 0},   {"0", 0},
      {"7", 7},   {"8", 7},  {"6", 6},  {"1", 1},   {"99999999999999999999", 7},
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(page_from_text(c.text), c.page);
  }
  EXPECT_EQ(page_from_text(nullptr), 0);
}

TEST(LauncherShell, LogViewKeepsTheLastSixMebibytesPastEight) {
  std::string view;
  const std::uint32_t before = log_text_resets;
  take_log_text(view, false, "b" + std::string(LOG_TEXT_MAX - 1, 'a'));
  EXPECT_EQ(view.size(), LOG_TEXT_MAX);  // exactly 8 MiB stays whole
  EXPECT_EQ(log_text_resets, before);
  take_log_text(view, false, "tail");
  ASSERT_EQ(view.size(), LOG_TEXT_KEEP);
  EXPECT_EQ(view.substr(view.size() - 4), "tail");
  EXPECT_EQ(view.find('b'), std::string::npos);  // the cut takes the front, its first byte too
  EXPECT_EQ(log_text_resets, before + 1);
  take_log_text(view, true, "new run\n");
  EXPECT_EQ(view, "new run\n");
  EXPECT_EQ(log_text_resets, before + 2);
}

TEST(LauncherShell, LineIndexScansOnlyNewTextAndStartsOverAfterAReset) {
  LogLineIndex index;
  std::string text;
  update_line_index(index, text, 0);
  EXPECT_EQ(index.starts, (std::vector<std::uint32_t>{0}));  // an empty log is one empty line
  text = "ab\ncd";
  update_line_index(index, text, 0);
  EXPECT_EQ(index.starts, (std::vector<std::uint32_t>{0, 3}));
  text += "e\n\nf\n";
  update_line_index(index, text, 0);
  EXPECT_EQ(index.starts, (std::vector<std::uint32_t>{0, 3, 7, 8, 10}));  // the final feed opens an empty line
  // A new run longer than the old text: only the reset count shows the offsets are stale.
  text = "0123456789\n12";
  update_line_index(index, text, 1);
  EXPECT_EQ(index.starts, (std::vector<std::uint32_t>{0, 11}));
  text = "x";
  update_line_index(index, text, 1);  // shorter with no reset counted (cleared elsewhere)
  EXPECT_EQ(index.starts, (std::vector<std::uint32_t>{0}));
}

TEST(LauncherShell, KeyCapture) {
  launcher_test::game_tree tree;
  key_bindings = default_key_bindings();
  const std::string before = key_bindings[2].keys;
  struct Case {
    int scancode;
    bool ends;
    const char* keys;  // the row's keys afterwards
  } const CASES[] = {
      {50, false, nullptr},  // no name: ignored, the capture goes on
      {41, true, nullptr},   // Escape cancels
      {4, true, "a"},        // a named key replaces the whole list
      {44, true, "space"},
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.scancode);
    capture_action = 2;
    EXPECT_EQ(capture_key(c.scancode), c.ends);
    EXPECT_EQ(capture_action, c.ends ? -1 : 2);
    const std::string expected = c.keys ? c.keys : key_bindings[2].keys;
    EXPECT_EQ(key_bindings[2].keys, expected);
    if (c.keys) {
      EXPECT_EQ(read_key_bindings(input_ini_path())[2].keys, c.keys);
    }
  }
  EXPECT_NE(before, "space");
  capture_action = -1;
  key_bindings = default_key_bindings();
}

TEST(LauncherShell, FilePickedKeepsTheFirstPathAndIgnoresACancel) {
  {
    std::lock_guard<std::mutex> lock(picked_path_mutex);
    picked_path.clear();
  }
  on_file_picked(nullptr, nullptr, 0);
  const char* const none[] = {nullptr};
  on_file_picked(nullptr, none, 0);
  EXPECT_TRUE(picked_path.empty());
  const char* const two[] = {"/games/quellin.iso", "/other.iso", nullptr};
  on_file_picked(nullptr, two, 0);
  EXPECT_EQ(picked_path, "/games/quellin.iso");
  picked_path.clear();
}

TEST(LauncherKeyboard, ChipLabelsAndWidths) {
  struct Case {
    const char* keys;
    std::vector<std::string> labels;
  } const CASES[] = {
      {" , k,, space ", {"K", "SPACE"}},
      {"", {}},
      {"z,lctrl", {"Z", "LCTRL"}},
      {"kp_plus,F1", {"KP_PLUS", "F1"}},
      {",,,", {}},
      {"\tq", {"\tQ"}},  // only spaces are trimmed
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.keys);
    EXPECT_EQ(key_chip_labels(c.keys), c.labels);
  }
  EXPECT_EQ(key_chip_width(10), 34);   // a one-letter chip keeps the minimum
  EXPECT_EQ(key_chip_width(16), 34);   // 16 + 18 = 34 exactly
  EXPECT_EQ(key_chip_width(40), 58);   // 40 + 18
}

TEST(LauncherImages, PngRoundTripKeepsPixelOrderAndAlpha) {
  launcher_test::game_tree tree;
  const std::string path = tree.top() + "/shot.png";
  const std::vector<std::uint8_t> pixels = {0xFF, 0x10, 0x20, 0x80, 0x01, 0x02, 0xFE, 0x00};  // 2 x 1
  ASSERT_TRUE(encode_png_rgba(path, pixels, 2, 1));
  std::vector<std::uint8_t> back;
  int width = -1, height = -1;
  ASSERT_TRUE(decode_image_rgba(path, back, width, height));
  EXPECT_EQ(width, 2);
  EXPECT_EQ(height, 1);
  EXPECT_EQ(back, pixels);
  EXPECT_FALSE(encode_png_rgba(path, pixels, 3, 1));  // fewer pixels than the size names
  EXPECT_FALSE(encode_png_rgba(path, {}, 0, 0));
  tree.write("corrupt.png", "\x89PNG not really");
  EXPECT_FALSE(decode_image_rgba(tree.top() + "/corrupt.png", back, width, height));
  EXPECT_EQ(width, 0);
  EXPECT_TRUE(back.empty());
  EXPECT_FALSE(decode_image_rgba(tree.top() + "/missing.png", back, width, height));
}

// The OpenGL side of the pictures, on an off-screen context (never destroyed: the driver's exit
// handlers may still use it).
TEST(LauncherImages, TexturesAreMadeOncePerPathTextAndKeepTheirAlpha) {
  static platform::gl_offscreen& context = *new platform::gl_offscreen(16, 16);
  const gl_context_ops ops = context.ops();
  if (ops.make_current(ops.user) != 0) GTEST_SKIP() << "no off-screen OpenGL context: " << context.error();
  launcher_test::game_tree tree;
  const std::string path = tree.top() + "/pic.png";
  const std::vector<std::uint8_t> pixels = {0xFF, 0x10, 0x20, 0x80, 0x01, 0x02, 0xFE, 0x00};  // 2 x 1, two alphas
  ASSERT_TRUE(encode_png_rgba(path, pixels, 2, 1));

  const TextureInfo first = texture_for_file(path);
  ASSERT_NE(first.texture, 0u);
  EXPECT_EQ(first.width, 2);
  EXPECT_EQ(first.height, 1);
  glBindTexture(GL_TEXTURE_2D, first.texture);
  const struct {
    GLenum name;
    GLint value;
  } PARAMETERS[] = {{GL_TEXTURE_MIN_FILTER, GL_LINEAR},
                    {GL_TEXTURE_MAG_FILTER, GL_LINEAR},
                    {GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE},
                    {GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE}};
  for (const auto& p : PARAMETERS) {
    GLint value = 0;
    glGetTexParameteriv(GL_TEXTURE_2D, p.name, &value);
    EXPECT_EQ(value, p.value) << p.name;
  }
  std::vector<std::uint8_t> back(8);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glGetTexImage(GL_TEXTURE_2D, 0, GL_RGBA, GL_UNSIGNED_BYTE, back.data());
  EXPECT_EQ(back, pixels);  // straight alpha, not premultiplied

  EXPECT_EQ(texture_for_file(path).texture, first.texture);  // cached
  // Another text for the same file is another entry and another texture.
  const TextureInfo other = texture_for_file(tree.top() + "//pic.png");
  EXPECT_NE(other.texture, 0u);
  EXPECT_NE(other.texture, first.texture);

  // A corrupt picture gives no texture, and is not tried again once it is mended.
  tree.write("late.png", "\x89PNG not really");
  EXPECT_EQ(texture_for_file(tree.top() + "/late.png").texture, 0u);
  ASSERT_TRUE(encode_png_rgba(tree.top() + "/late.png", pixels, 2, 1));
  EXPECT_EQ(texture_for_file(tree.top() + "/late.png").texture, 0u);
  EXPECT_EQ(texture_for_file(tree.top() + "/missing.png").texture, 0u);
  EXPECT_EQ(texture_for_file("").texture, 0u);
}

TEST(LauncherMods, AMissingModKeyCountsAsOn) {
  LauncherSettings settings;
  for (const char* key : {"targetcam", "damage", "gathering"}) EXPECT_TRUE(mod_enabled(settings, key)) << key;
  settings.mods["damage"] = false;
  settings.mods["gathering"] = true;
  EXPECT_TRUE(mod_enabled(settings, "targetcam"));
  EXPECT_FALSE(mod_enabled(settings, "damage"));
  EXPECT_TRUE(mod_enabled(settings, "gathering"));
}

TEST(LauncherMods, CheatListIsReadAgainOnlyWhenTheFileChanges) {
  launcher_test::game_tree tree;
  const std::string path = tree.top() + "/cheats/KVTE07342.ini";
  CheatListCache cache;
  // The first visit reads even a missing file; then nothing changes until the file does.
  EXPECT_TRUE(refresh_cheat_list(cache, path));
  EXPECT_TRUE(cache.list.empty());
  EXPECT_FALSE(refresh_cheat_list(cache, path));

  const std::string first = "_S KVTE-07342\n_C0 Max money\n_L 0x20200000 0x00000063\n";
  tree.write("cheats/KVTE07342.ini", first);
  EXPECT_TRUE(refresh_cheat_list(cache, path));
  ASSERT_EQ(cache.list.size(), 1u);
  EXPECT_EQ(cache.list[0].name, "Max money");
  EXPECT_FALSE(cache.list[0].enabled);
  EXPECT_FALSE(refresh_cheat_list(cache, path));

  // Another program saves the same size at once (same second): still a new version.
  std::string second = first;
  second[16] = '1';
  tree.write("cheats/KVTE07342.ini", second);
  EXPECT_TRUE(refresh_cheat_list(cache, path));
  ASSERT_EQ(cache.list.size(), 1u);
  EXPECT_TRUE(cache.list[0].enabled);

  // A successful toggle rewrites the file, so the next frame reads it again.
  ASSERT_TRUE(toggle_cheat(path, cache.list[0], false));
  EXPECT_FALSE(cache.list[0].enabled);
  EXPECT_TRUE(refresh_cheat_list(cache, path));
  ASSERT_EQ(cache.list.size(), 1u);
  EXPECT_FALSE(cache.list[0].enabled);
  EXPECT_FALSE(refresh_cheat_list(cache, path));

  std::filesystem::remove(path);
  EXPECT_TRUE(refresh_cheat_list(cache, path));
  EXPECT_TRUE(cache.list.empty());
  EXPECT_FALSE(refresh_cheat_list(cache, path));
}

TEST(LauncherMods, AToggleOnAStaleLineFailsOnTheStatusLine) {
  launcher_test::game_tree tree;
  const std::string path = tree.top() + "/cheats/KVTE07342.ini";
  tree.write("cheats/KVTE07342.ini", "_S KVTE-07342\n_C0 Max money\n_L 0x20200000 0x00000063\n");
  CheatListCache cache;
  refresh_cheat_list(cache, path);
  ASSERT_EQ(cache.list.size(), 1u);
  // Lines inserted above the cheat in another program: the remembered line is a code line now.
  const std::string moved = "_S KVTE-07342\n_G x\n_L 0x20200000 0x00000063\n_C0 Max money\n";
  tree.write("cheats/KVTE07342.ini", moved);
  status_message.clear();
  CheatEntry entry = cache.list[0];
  entry.line = 2;
  EXPECT_FALSE(toggle_cheat(path, entry, true));
  EXPECT_EQ(status_message, "the cheat file changed");
  EXPECT_FALSE(entry.enabled);
  EXPECT_EQ(launcher_test::read_all(path), moved);
  status_message.clear();
}

TEST(LauncherMods, OpeningTheCheatFileCreatesItWithItsHeadingOnce) {
  launcher_test::game_tree tree;
  const std::string path = tree.top() + "/profile/cheats/KVTE07342.ini";
  create_cheat_file_if_missing(path);
  EXPECT_EQ(launcher_test::read_all(path), "_S KVTE-07342\n_G Skarnveil Quellin [EU]\n_C0 (your cheats)\n");
  const std::vector<CheatEntry> list = read_cheat_list(path);
  ASSERT_EQ(list.size(), 1u);
  EXPECT_EQ(list[0].name, "(your cheats)");
  EXPECT_TRUE(list[0].heading);
  // An existing file is left alone.
  tree.write("profile/cheats/KVTE07342.ini", "_C1 Mine\n");
  create_cheat_file_if_missing(path);
  EXPECT_EQ(launcher_test::read_all(path), "_C1 Mine\n");
}

TEST(LauncherPlay, UpscalerTextClampsTheScale) {
  struct Case {
    int scale;
    const char* text;
  } const CASES[] = {{1, "1\xC3\x97 native (480\xC3\x97" "272)"}, {0, "1\xC3\x97 native (480\xC3\x97" "272)"},
                     {3, "3\xC3\x97 (1440\xC3\x97" "816)"},        {5, "5\xC3\x97 (2400\xC3\x97" "1360)"},
                     {9, "5\xC3\x97 (2400\xC3\x97" "1360)"}};
  for (const Case& c : CASES) EXPECT_STREQ(upscaler_choice(c.scale), c.text) << c.scale;
}

TEST(LauncherPlay, AfterARunOnlyTheGamesOwnSettingsComeBack) {
  launcher_test::game_tree tree;
  const LauncherSettings saved = launcher_settings;
  launcher_settings = LauncherSettings{};
  launcher_settings.iso = "/games/mine.iso";
  launcher_settings.volume = 50;
  launcher_settings.mods["targetcam"] = false;
  // Without a file nothing changes.
  take_back_from_game();
  EXPECT_EQ(launcher_settings.volume, 50);
  tree.write("work/launcher/launcher.ini",
             "volume=20\nmouse_sens=150\nwidescreen=1\nmod_damage=0\niso=/elsewhere.iso\nfps60=1\n");
  take_back_from_game();
  EXPECT_EQ(launcher_settings.volume, 20);
  EXPECT_EQ(launcher_settings.mouse_sens, 150);
  EXPECT_TRUE(launcher_settings.widescreen);
  EXPECT_EQ(launcher_settings.mods, (std::map<std::string, bool>{{"damage", false}}));  // the whole map
  EXPECT_EQ(launcher_settings.iso, "/games/mine.iso");
  EXPECT_FALSE(launcher_settings.fps60);
  launcher_settings = saved;
}

// The start button alone in the window-free interface context, clicked by hand.
class HeadlessUi : public launcher_test::HeadlessUi {
 protected:
  // One frame with the start button at (248, 8), 250 x 66; its answer for that frame.
  bool depart_frame(ImVec2 mouse, bool down, bool enabled) {
    bool clicked = false;
    frame(
        [&] {
          ImGui::SetCursorScreenPos(ImVec2(248, 8));
          clicked = depart_button("Start", "the game", ImVec2(250, 66), enabled);
        },
        mouse, down);
    return clicked;
  }
};

TEST_F(HeadlessUi, StartButtonAnswersOnlyTheReleaseOfAClickWhileEnabled) {
  const ImVec2 inside(340, 40), outside(700, 400);
  for (const bool enabled : {true, false}) {
    SCOPED_TRACE(enabled);
    int answers = 0;
    for (int i = 0; i < 3; ++i) answers += depart_frame(outside, false, enabled) ? 1 : 0;
    answers += depart_frame(inside, false, enabled) ? 1 : 0;  // hovering is no click
    EXPECT_EQ(answers, 0);
    EXPECT_FALSE(depart_frame(inside, true, enabled));       // pressed, not yet released
    EXPECT_EQ(depart_frame(inside, false, enabled), enabled);  // released over it
    EXPECT_FALSE(depart_frame(inside, false, enabled));      // once only
    // Pressed over it but released elsewhere: no start.
    EXPECT_FALSE(depart_frame(inside, true, enabled));
    EXPECT_FALSE(depart_frame(outside, false, enabled));
  }
}


TEST_F(HeadlessUi, StartButtonLightsWhenHoveredDarkensWhenPressedAndCentresItsLabel) {
  // A point of the fill away from the borders, markers and label.
  const ImVec2 fill(248 + 20, 8 + 12), inside(340, 40);
  const auto red_at = [](ImVec2 p) { return static_cast<int>(colour_at(p) & 0xFF); };
  depart_frame(launcher_test::MOUSE_AWAY, false, true);
  const int resting = red_at(fill);
  const ImU32 label_colour = col_packed(col_cream);
  const Glyphs label = glyphs_in(ImVec2(248, 8), ImVec2(248 + 250, 8 + 66), label_colour);
  EXPECT_EQ(label.count, 5);  // "Start"
  EXPECT_NEAR((label.min.x + label.max.x) / 2, 248 + 125, 2);
  EXPECT_EQ(colour_at(fill) >> IM_COL32_A_SHIFT, 255u);  // no pressed shade over it
  depart_frame(inside, false, true);
  depart_frame(inside, false, true);
  const int hovered = red_at(fill);
  EXPECT_GT(hovered, resting + 30);  // col_ember over col_ember_deep
  depart_frame(inside, true, true);
  EXPECT_EQ(colour_at(fill), IM_COL32(0, 0, 0, 40));  // the pressed shade
  depart_frame(launcher_test::MOUSE_AWAY, false, true);
  EXPECT_EQ(red_at(fill), resting);
}

}  // namespace
}  // namespace launcher
