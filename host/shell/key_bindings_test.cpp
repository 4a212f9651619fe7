#include "host/shell/key_bindings.h"
#include "host/platform/scoped_temp_dir.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

namespace {

constexpr u32 CROSS = 0x4000, START = 0x0008, SELECT = 0x0001, CIRCLE = 0x2000;

class KeyBindings : public ::testing::Test {
 protected:
  void load(const char* text) {
    path_ = temp_ / "input.ini";
    std::FILE* f = std::fopen(path_.c_str(), "w");
    ASSERT_TRUE(f);
    std::fputs(text, f);
    std::fclose(f);
    input_ini_load(path_.c_str());
  }
  platform::scoped_temp_dir temp_{"skql_keys"};
  std::string path_;
};

TEST_F(KeyBindings, DefaultsWithoutAFile) {
  input_ini_load(nullptr);
  EXPECT_EQ(key_buttons('K'), CROSS);
  EXPECT_EQ(key_buttons(32), CROSS);  // space
  EXPECT_EQ(key_directions('W'), KEY_DIR_UP);
  EXPECT_EQ(key_buttons(13), START);
  EXPECT_EQ(key_buttons(8), SELECT);  // backspace
  EXPECT_EQ(key_buttons(37), 0x0080u);
  EXPECT_EQ(key_buttons(300), 0u);
  EXPECT_EQ(key_directions(-1), 0u);
  EXPECT_EQ(key_buttons('L'), CIRCLE);
}

// A named file that cannot be read: one line that says why, and the defaults.
TEST_F(KeyBindings, UnreadableFileKeepsTheDefaultsAndSaysWhy) {
  load("cross = x\n");
  ASSERT_EQ(key_buttons('X'), CROSS);
  struct Case {
    std::string path;
    std::string why;
  };
  const Case CASES[] = {
      {temp_ / "missing.ini", "No such file or directory"},
      {temp_.path(), "it is a directory"},
#ifndef _WIN32
      {"/dev/zero", "it is not a regular file"},  // read to its end, it would never end
#endif
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.path);
    ::testing::internal::CaptureStdout();
    ::testing::internal::CaptureStderr();
    input_ini_load(c.path.c_str());
    EXPECT_EQ(::testing::internal::GetCapturedStdout(), "");  // no "keys:" line of a file read
    EXPECT_EQ(::testing::internal::GetCapturedStderr(),
              "keys: cannot read " + c.path + ": " + c.why + "; the default keys stay\n");
    EXPECT_EQ(key_buttons('K'), CROSS);
    EXPECT_EQ(key_buttons('X'), 0u);
    // Without the window the file is only checked: the same line, with no keys to keep.
    load("cross = x\n");
    ::testing::internal::CaptureStderr();
    input_ini_check(c.path.c_str());
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "keys: cannot read " + c.path + ": " + c.why + "\n");
    EXPECT_EQ(key_buttons('X'), CROSS);
  }
  // A readable file, or none named, says nothing.
  for (const char* path : {path_.c_str(), "", static_cast<const char*>(nullptr)}) {
    ::testing::internal::CaptureStdout();
    ::testing::internal::CaptureStderr();
    input_ini_check(path);
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
    EXPECT_EQ(::testing::internal::GetCapturedStdout(), "");
  }
}

TEST_F(KeyBindings, FileLines) {
  ::testing::internal::CaptureStdout();
  ::testing::internal::CaptureStderr();
  load(
      "[keys]\n"
      "cross = x  # jump\n"
      "CROSS=k\n"                      // upper-case action names are not actions
      "  select=F12, kp5\n"
      "start = f13 enter\n"            // f13 is unknown; enter still binds
      "circle\t=\tlshift\trctrl\n"
      "no equals sign here\n"
      "triangle = a\n"
      "triangle = i, 1\n");            // the last line of an action wins
  const std::string out = ::testing::internal::GetCapturedStdout();
  const std::string err = ::testing::internal::GetCapturedStderr();
  EXPECT_NE(out.find("keys: " + path_), std::string::npos);
  EXPECT_NE(err.find("input.ini: unknown key \"f13\""), std::string::npos);
  EXPECT_EQ(err.find("jump"), std::string::npos);  // a comment is no key list
  EXPECT_EQ(key_buttons('X'), CROSS);
  EXPECT_EQ(key_buttons('K'), 0u);   // cross lost its defaults, the CROSS line was ignored
  EXPECT_EQ(key_buttons(32), 0u);
  EXPECT_EQ(key_buttons(123), SELECT);  // F12
  EXPECT_EQ(key_buttons(101), SELECT);  // keypad 5
  EXPECT_EQ(key_buttons('V'), 0u);
  EXPECT_EQ(key_buttons(13), START);
  EXPECT_EQ(key_buttons(160), CIRCLE);
  EXPECT_EQ(key_buttons(163), CIRCLE);  // right Ctrl, apart from left Ctrl
  EXPECT_EQ(key_buttons(162), 0u);
  EXPECT_EQ(key_buttons('A'), 0u);  // triangle moved on to i and 1
  EXPECT_EQ(key_directions('A'), KEY_DIR_LEFT);
  EXPECT_EQ(key_buttons('I'), 0x1000u);
  EXPECT_EQ(key_buttons('1'), 0x1000u);
}

// A line past the length limit is cut there: its rest is not read as a line of its own.
TEST_F(KeyBindings, AnOverlongLineIsCut) {
  load(("# " + std::string(600, '-') + " cross = x\ncircle = c\n").c_str());
  EXPECT_EQ(key_buttons('X'), 0u);
  EXPECT_EQ(key_buttons('K'), CROSS);  // cross keeps its defaults
  EXPECT_EQ(key_buttons('C'), CIRCLE);
  // A line of exactly the limit, 511 characters, is read whole: its last character counts.
  load((std::string(504, ' ') + "cross=x\n").c_str());
  EXPECT_EQ(key_buttons('X'), CROSS);
}

TEST_F(KeyBindings, OneKeyForSeveralActions) {
  load("cross = space\ncircle = space\nstick_up = space\n");
  EXPECT_EQ(key_buttons(32), CROSS | CIRCLE);
  EXPECT_EQ(key_directions(32), KEY_DIR_UP);
}

TEST(KeyNames, Vocabulary) {
  struct Case {
    const char* name;
    int code;
  };
  const Case CASES[] = {
      {"a", 65},         {"Z", 90},          {"0", 48},         {"9", 57},           {"f1", 112},
      {"F12", 123},      {"f10", 121},       {"f0", -1},        {"f13", -1},         {"f", 70},
      {"kp0", 96},       {"KP9", 105},       {"kp10", -1},      {"space", 32},       {"enter", 13},
      {"escape", 27},    {"capslock", 20},   {"lshift", 160},   {"ralt", 165},       {"pageup", 33},
      {"pagedown", 34},  {"semicolon", 186}, {"quote", 222},    {"grave", 192},      {"kp_multiply", 106},
      {"kp_plus", 107},  {"kp_minus", 109},  {"kp_period", 110}, {"kp_divide", 111}, {"backslash", 220},
      {"", -1},          {"shift", -1},      {"ab", -1},        {"f1x", -1},
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(key_code_from_name(c.name), c.code);
  }
}

}  // namespace
