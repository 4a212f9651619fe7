// The launcher writes input.ini and the host reads it: every key name the launcher produces must
// be one the host knows, and the launcher's default file must bind what the host's own defaults
// bind.
#include <gtest/gtest.h>

#include "host/shell/key_bindings.h"
#include "launcher/key_bindings.h"
#include "launcher/launcher_test_support.h"

namespace {

TEST(HostKeys, EveryLauncherKeyNameIsInTheHostsVocabulary) {
  int named = 0;
  for (int scancode = 0; scancode < 512; ++scancode) {
    const std::string name = launcher::key_name_of_scancode(scancode);
    if (name.empty()) continue;
    ++named;
    SCOPED_TRACE(name);
    EXPECT_GE(key_code_from_name(name.c_str()), 0);
  }
  // 26 letters, 10 digits, 12 F-keys less F3 and F11, 10 keypad digits, 5 keypad operators, 6
  // modifiers, 4 arrows, 6 of the navigation block, and 4 + 5 + 6 + 1 of the main block.
  EXPECT_EQ(named, 26 + 10 + 10 + 10 + 5 + 6 + 4 + 6 + 16);
}

TEST(HostKeys, TheLaunchersDefaultFileReadsLikeTheHostsDefaults) {
  input_ini_load(nullptr);
  u32 buttons[KEY_CODE_COUNT], directions[KEY_CODE_COUNT];
  for (int code = 0; code < KEY_CODE_COUNT; ++code) {
    buttons[code] = key_buttons(code);
    directions[code] = key_directions(code);
  }
  launcher_test::game_tree tree;
  const std::string path = tree.work() + "/launcher/input.ini";
  ASSERT_TRUE(launcher::write_key_bindings(path, launcher::default_key_bindings()));
  ::testing::internal::CaptureStderr();
  ::testing::internal::CaptureStdout();
  input_ini_load(path.c_str());
  EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");  // no unknown key
  EXPECT_NE(::testing::internal::GetCapturedStdout().find("keys: " + path), std::string::npos);
  for (int code = 0; code < KEY_CODE_COUNT; ++code) {
    SCOPED_TRACE(code);
    EXPECT_EQ(key_buttons(code), buttons[code]);
    EXPECT_EQ(key_directions(code), directions[code]);
  }
  input_ini_load(nullptr);
}

}  // namespace
