// The shell's window-free logic: the page variable, the run-log view's bounds and line index,
// key capture rewriting input.ini, the file dialog's hand-over and the PNG round trip.
#include "launcher/ui/shell.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "launcher/key_bindings.h"
#include "launcher/launcher_test_support.h"
#include "launcher/ui/images.h"
#include "launcher/ui/pages.h"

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

}  // namespace
}  // namespace launcher
