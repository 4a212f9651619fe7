// Gamepad input against an SDL2 virtual joystick given a game controller mapping; the gamepad
// runs on its own thread here (no window), as it does when start-up has no window.
#include "host/platform/gamepad.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>

#include "host/platform/time.h"
#include "host/platform/window.h"

namespace {

// Waits (bounded) until the published words satisfy `done`.
template <typename F>
bool wait_for(F done, int ms = 1000) {
  for (int i = 0; i < ms; ++i) {
    if (done()) return true;
    platform::sleep_us(1000);
  }
  return done();
}

class Gamepad : public ::testing::Test {
 protected:
  void SetUp() override {
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_JOYSTICK), 0) << SDL_GetError();
  }
  void TearDown() override {
    platform::gamepad_stop();
    if (joystick_) SDL_JoystickClose(joystick_);
    SDL_QuitSubSystem(SDL_INIT_JOYSTICK);
  }
  // Attaches a virtual pad (6 axes, 15 buttons) mapped as a standard game controller: its GUID is
  // learnt from a first attachment, the mapping added, then the pad plugged in for good.
  int attach(const char* name_in_mapping) {
    // The pad must arrive after the gamepad side is up, as a hot-plug does.
    EXPECT_TRUE(wait_for([] { return SDL_WasInit(SDL_INIT_GAMECONTROLLER) != 0; }));
    int index = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_UNKNOWN, 6, 15, 0);
    EXPECT_GE(index, 0) << SDL_GetError();
    char guid[64];
    SDL_JoystickGetGUIDString(SDL_JoystickGetDeviceGUID(index), guid, sizeof guid);
    SDL_JoystickDetachVirtual(index);
    // Mappings name a GUID without its name checksum (hex digits 4-7), which SDL matches as "any".
    for (int i = 4; i < 8; ++i) guid[i] = '0';
    guid_ = guid;
    const std::string mapping = std::string(guid) + "," + name_in_mapping +
                                ",a:b0,b:b1,x:b2,y:b3,back:b4,start:b6,leftshoulder:b9,rightshoulder:b10,"
                                "dpup:b11,dpdown:b12,dpleft:b13,dpright:b14,leftx:a0,lefty:a1,rightx:a2,righty:a3,"
                                "lefttrigger:a4,righttrigger:a5,";
    EXPECT_GE(SDL_GameControllerAddMapping(mapping.c_str()), 0) << SDL_GetError();
    index = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_UNKNOWN, 6, 15, 0);
    joystick_ = SDL_JoystickOpen(index);
    EXPECT_NE(joystick_, nullptr);
    return index;
  }
  SDL_Joystick* joystick_ = nullptr;
  std::string guid_;
};

TEST_F(Gamepad, HotPlugMappingAndRemoval) {
  ::testing::internal::CaptureStdout();
  ASSERT_EQ(platform::gamepad_start(), 0);
  const int index = attach("Test Pad");
  ASSERT_TRUE(wait_for([] { return platform::gamepad_stick() == -1; }));
  // Buttons, the shoulder from a trigger and the d-pad doubled by the right stick.
  SDL_JoystickSetVirtualButton(joystick_, 0, 1);     // south: cross
  SDL_JoystickSetVirtualButton(joystick_, 6, 1);     // start
  // A raw trigger axis rests at -32,768 (mapped trigger 0) and reaches 32,767 (mapped 32,767).
  SDL_JoystickSetVirtualAxis(joystick_, 5, -32768);
  SDL_JoystickSetVirtualAxis(joystick_, 4, 20000);   // mapped (20000 + 32768) / 2 above 16,000: L
  SDL_JoystickSetVirtualAxis(joystick_, 2, -20000);  // right stick left: d-pad left
  SDL_JoystickSetVirtualAxis(joystick_, 0, 6000);    // just outside the dead zone
  const std::uint32_t want = 0x4000 | 0x0008 | 0x0100 | 0x0080;
  EXPECT_TRUE(wait_for([&] { return platform::gamepad_buttons() == want; })) << std::hex << platform::gamepad_buttons();
  // x = (6000 + 32768) / 256 = 151; y at rest: 32768 / 256 = 128.
  EXPECT_TRUE(wait_for([] { return platform::gamepad_stick() == (151 | 128 << 8); })) << platform::gamepad_stick();
  SDL_JoystickSetVirtualAxis(joystick_, 0, 5999);  // back inside the dead zone
  EXPECT_TRUE(wait_for([] { return platform::gamepad_stick() == -1; }));

  SDL_JoystickClose(joystick_);
  joystick_ = nullptr;
  ASSERT_EQ(SDL_JoystickDetachVirtual(index), 0);
  EXPECT_TRUE(wait_for([] { return platform::gamepad_buttons() == 0 && platform::gamepad_stick() == -1; }));
  platform::gamepad_stop();
  const std::string out = ::testing::internal::GetCapturedStdout();
  std::fputs(out.c_str(), stdout);  // failure messages above were captured too
  EXPECT_NE(out.find("gamepad: Test Pad connected"), std::string::npos) << out;
  EXPECT_NE(out.find("gamepad: Test Pad removed"), std::string::npos) << out;
}

TEST_F(Gamepad, GuidFilterIgnoresOtherPads) {
  setenv("SKQL_GAMEPAD_GUID", "00000000000000000000000000000000", 1);
  ::testing::internal::CaptureStdout();
  ASSERT_EQ(platform::gamepad_start(), 0);
  attach("Other Pad");
  SDL_JoystickSetVirtualButton(joystick_, 0, 1);
  platform::sleep_us(100000);
  EXPECT_EQ(platform::gamepad_buttons(), 0u);
  platform::gamepad_stop();
  EXPECT_EQ(::testing::internal::GetCapturedStdout().find("connected"), std::string::npos);
  unsetenv("SKQL_GAMEPAD_GUID");
}

TEST_F(Gamepad, NoGamepadKeepsNoPad) {
  setenv("SKQL_NO_GAMEPAD", "1", 1);
  ASSERT_EQ(platform::gamepad_start(), 0);
  attach("Ignored Pad");
  SDL_JoystickSetVirtualButton(joystick_, 0, 1);
  platform::sleep_us(100000);
  EXPECT_EQ(platform::gamepad_buttons(), 0u);
  EXPECT_EQ(platform::gamepad_stick(), -1);
  unsetenv("SKQL_NO_GAMEPAD");
}

// With a window, the pad is served by the window's event loop (one SDL event queue): here on
// SDL's dummy video driver, so no display is needed.
TEST_F(Gamepad, ServedByTheWindowLoop) {
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  std::atomic<bool> stop{false};
  std::atomic<int> opened{0};
  std::thread loop([&] {
    std::string error;
    if (!platform::window_open({"gamepad test", 64, 64, false}, &error)) {
      opened = -1;
      return;
    }
    opened = 1;
    platform::window_event e;
    while (!stop.load()) platform::window_wait_event(&e, 10);
    platform::window_close();
  });
  ASSERT_TRUE(wait_for([&] { return opened.load() != 0; }));
  if (opened.load() < 0) {
    loop.join();
    GTEST_SKIP() << "SDL's dummy video driver is not available";
  }
  ::testing::internal::CaptureStdout();
  ASSERT_EQ(platform::gamepad_start(), 0);
  attach("Loop Pad");
  SDL_JoystickSetVirtualAxis(joystick_, 4, -32768);
  SDL_JoystickSetVirtualAxis(joystick_, 5, -32768);
  SDL_JoystickSetVirtualButton(joystick_, 3, 1);  // north: triangle
  SDL_JoystickSetVirtualAxis(joystick_, 1, -32768);  // left stick fully up
  EXPECT_TRUE(wait_for([] { return platform::gamepad_buttons() == 0x1000; })) << platform::gamepad_buttons();
  EXPECT_TRUE(wait_for([] { return platform::gamepad_stick() == (128 | 0 << 8); })) << platform::gamepad_stick();
  stop = true;
  loop.join();
  const std::string out = ::testing::internal::GetCapturedStdout();
  std::fputs(out.c_str(), stdout);
  EXPECT_NE(out.find("gamepad: Loop Pad connected"), std::string::npos) << out;
}

}  // namespace
