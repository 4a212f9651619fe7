// The launcher's Win32 window under wine on an X server: it opens with a current OpenGL context
// of the asked size, keys come out as the USB usage numbers SDL's scancodes are (what the
// Keyboard page and input.ini name), the close box is a quit event, and a pad slot that is not
// connected opens as none. Skipped without a display.
#include <gtest/gtest.h>

#include "host/platform/app_window.h"
#include "host/platform/process.h"
#include "host/platform/win32_internal.h"

#include <iterator>
#include <vector>

namespace {

class AppWindowWin32 : public ::testing::Test {
 protected:
  void SetUp() override {
    if (platform::env_get("DISPLAY").empty()) GTEST_SKIP() << "no X display for wine's windows";
    ASSERT_TRUE(platform::app_window_open({"app window test", 640, 400, 320, 200}));
    hwnd_ = static_cast<HWND>(platform::app_window_native());
    drain();
  }
  void TearDown() override { platform::app_window_close(); }

  void drain() {
    platform::app_event e;
    for (int i = 0; i < 1000 && platform::app_window_poll(&e); ++i) {
    }
  }

  // The first key_down (or quit) event after posting `message`, bounded.
  bool next(platform::app_event_kind kind, platform::app_event* out) {
    for (int i = 0; i < 1000; ++i) {
      if (!platform::app_window_poll(out)) {
        platform::app_delay_ms(1);
        continue;
      }
      if (out->kind == kind) return true;
    }
    return false;
  }

  HWND hwnd_ = nullptr;
};

TEST_F(AppWindowWin32, OpensWithAContextOfTheAskedSize) {
  EXPECT_NE(platform::app_window_gl_context(), nullptr);
  EXPECT_EQ(wglGetCurrentContext(), static_cast<HGLRC>(platform::app_window_gl_context()));
  int w = 0, h = 0;
  platform::app_window_pixel_size(&w, &h);
  EXPECT_EQ(w, 640);
  EXPECT_EQ(h, 400);
  EXPECT_FALSE(platform::app_window_minimised());
  const std::string base = platform::app_base_path();
  ASSERT_FALSE(base.empty());
  EXPECT_EQ(base.back(), '/');
  EXPECT_EQ(base.find('\\'), std::string::npos);
}

TEST_F(AppWindowWin32, KeysComeOutAsSdlScancodes) {
  // Set-1 scan code, extended flag -> USB usage (SDL_SCANCODE_*).
  struct key_case {
    int scan;
    bool extended;
    int usage;
  };
  const key_case CASES[] = {
      {0x1E, false, 4},    // a
      {0x2C, false, 29},   // z
      {0x10, false, 20},   // q
      {0x02, false, 30},   // 1
      {0x0B, false, 39},   // 0
      {0x01, false, 41},   // escape
      {0x1C, false, 40},   // enter
      {0x1C, true, 88},    // keypad enter
      {0x39, false, 44},   // space
      {0x0E, false, 42},   // backspace
      {0x2A, false, 225},  // left shift
      {0x36, false, 229},  // right shift
      {0x1D, false, 224},  // left control
      {0x1D, true, 228},   // right control
      {0x38, true, 230},   // right alt
      {0x3B, false, 58},   // F1
      {0x44, false, 67},   // F10
      {0x57, false, 68},   // F11
      {0x58, false, 69},   // F12
      {0x48, true, 82},    // up
      {0x50, true, 81},    // down
      {0x4B, true, 80},    // left
      {0x4D, true, 79},    // right
      {0x48, false, 96},   // keypad 8 (the same scan code without the extended flag)
      {0x52, false, 98},   // keypad 0
      {0x53, true, 76},    // delete
      {0x35, true, 84},    // keypad divide
      {0x37, false, 85},   // keypad multiply
      {0x29, false, 53},   // grave
      {0x56, false, 100},  // the key beside left shift on ISO boards
      {0x0C, false, 45},   // minus
      {0x0D, false, 46},   // equals
      {0x0F, false, 43},   // tab
      {0x1A, false, 47},   // left bracket
      {0x1B, false, 48},   // right bracket
      {0x27, false, 51},   // semicolon
      {0x28, false, 52},   // apostrophe
      {0x2B, false, 49},   // backslash
      {0x33, false, 54},   // comma
      {0x34, false, 55},   // period
      {0x35, false, 56},   // slash
      {0x38, false, 226},  // left alt
      {0x3A, false, 57},   // caps lock
      {0x54, false, 0},    // no key of the table
      {0x55, false, 0},
      {0x59, false, 0},    // past the table
  };
  std::vector<key_case> cases(std::begin(CASES), std::end(CASES));
  // Runs of the table: F1 to F10 (0x3B.. -> 58..), the keypad's rows with Num Lock's and Scroll
  // Lock's keys among them.
  for (int i = 0; i < 10; ++i) cases.push_back({0x3B + i, false, 58 + i});
  // The digit row 1..9, 0 (0x02.. -> 30..39) and the letter rows of the board's layout, whose
  // usages run in the alphabet's order from a = 4.
  for (int i = 0; i < 10; ++i) cases.push_back({0x02 + i, false, 30 + i});
  const struct {
    int first_scan;
    const char* letters;
  } ROWS[] = {{0x10, "qwertyuiop"}, {0x1E, "asdfghjkl"}, {0x2C, "zxcvbnm"}};
  for (const auto& row : ROWS) {
    for (int i = 0; row.letters[i]; ++i) cases.push_back({row.first_scan + i, false, 4 + (row.letters[i] - 'a')});
  }
  const int PAD[] = {83, 71, 95, 96, 97, 86, 92, 93, 94, 87, 89, 90, 91, 98, 99};  // 0x45..0x53
  for (int i = 0; i < 15; ++i) cases.push_back({0x45 + i, false, PAD[i]});
  for (const auto& c : cases) {
    SCOPED_TRACE(c.scan);
    const LPARAM lp = 1 | (static_cast<LPARAM>(c.scan) << 16) | (c.extended ? (1 << 24) : 0);
    ASSERT_TRUE(PostMessageW(hwnd_, WM_KEYDOWN, 0, lp));
    platform::app_event e;
    ASSERT_TRUE(next(platform::app_event_kind::key_down, &e));
    EXPECT_EQ(e.scancode, c.usage);
    ASSERT_NE(e.native, nullptr);  // the message itself, for the interface library's backend
    const auto* m = static_cast<const platform::app_win32_message*>(e.native);
    EXPECT_EQ(m->message, static_cast<unsigned>(WM_KEYDOWN));
    EXPECT_EQ(m->lparam, static_cast<std::intptr_t>(lp));
  }
}

TEST_F(AppWindowWin32, TheCloseBoxIsAQuitAndTheWindowStays) {
  ASSERT_TRUE(PostMessageW(hwnd_, WM_CLOSE, 0, 0));
  platform::app_event e;
  ASSERT_TRUE(next(platform::app_event_kind::quit, &e));
  EXPECT_TRUE(IsWindow(hwnd_));  // closed only when the launcher has saved and shuts down
}

TEST_F(AppWindowWin32, APadSlotWithoutAPadOpensAsNone) {
  // Wine has no XInput pads here: every slot is free.
  for (int slot = 0; slot < 4; ++slot) EXPECT_EQ(platform::app_gamepad_open(slot), -1) << slot;
  EXPECT_EQ(platform::app_gamepad_open(4), -1);
  EXPECT_EQ(platform::app_gamepad_open(-1), -1);
  EXPECT_FALSE(platform::app_gamepad_close(0));
  EXPECT_EQ(platform::app_gamepad_name(0), "");
  EXPECT_EQ(platform::app_gamepad_info(0).guid, "");
  EXPECT_FALSE(platform::app_gamepad_button(0, platform::app_pad_button::south));
  EXPECT_EQ(platform::app_gamepad_axis(0, platform::app_pad_axis::left_x), 0);
}

}  // namespace
