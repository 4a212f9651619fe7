// One screens frame: the order of its steps, the handler by the screen mode, the exit code as a
// signed byte, and its clearing when the object asks for it.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "game/kit/guest_test.h"
#include "game_records/download_task/dl_screen_state.h"
#include "game_records/download_task/globals.h"
#include "kit_gen/download_task.h"

namespace {

namespace dt = game::download_task;

constexpr u32 STATE = 0x08C00000, HANDLER = 0x08D00000;

class ScreensStepTest : public GuestTest {
 protected:
  std::vector<std::string> seen;
  void SetUp() override {
    GuestTest::SetUp();
    register_module(game::download_task::kit_register_module);
    psp_store_u32(DL_SCREEN_STATE_PTR, STATE);
    fake_fn(dt::dl_pad_snapshot_update::address, [this] { seen.push_back("pad"); });
    fake_fn(dt::dl_win_pump::address, [this] { seen.push_back("pump"); });
    fake_fn(dt::psp_func_09A6B430::address, [this] { seen.push_back("common"); });
    for (u32 m = 0; m < 4; ++m) {
      psp_store_u32(DL_SCREEN_HANDLERS + 4 * m, HANDLER + 16 * m);
      fake_fn(HANDLER + 16 * m, [this, m] {
        seen.push_back("mode " + std::to_string(m));
        psp_store_u8(STATE + DL_SCREEN_STATE_EXIT_CODE, exit_code);
      });
    }
  }
  u32 exit_code = 0;
  s32 step() {
    seen.clear();
    call(dt::dl_screens_step::address);
    return static_cast<s32>(reg(R_V0));
  }
};

TEST_F(ScreensStepTest, StepsInOrderAndReturnsTheExitCode) {
  psp_store_u8(DL_SCREEN_MODE, 2);
  EXPECT_EQ(step(), 0);
  EXPECT_EQ(seen, (std::vector<std::string>{"pad", "pump", "common", "mode 2"}));
  exit_code = 0x9C;  // -100
  psp_store_u8(DL_SCREEN_MODE, 3);
  EXPECT_EQ(step(), -100);
  EXPECT_EQ(seen.back(), "mode 3");
  exit_code = 1;
  EXPECT_EQ(step(), 1);
}

TEST_F(ScreensStepTest, ExitCodeIsClearedBeforeTheFrameWhenAsked) {
  psp_store_u8(DL_SCREEN_MODE, 0);
  u32 seen_code = 0xFF;
  fake_fn(dt::dl_pad_snapshot_update::address, [this, &seen_code] {
    seen_code = psp_load_u8(STATE + DL_SCREEN_STATE_EXIT_CODE);
  });
  fake_fn(HANDLER, [] {});
  psp_store_u8(STATE + DL_SCREEN_STATE_EXIT_CODE, 2);
  EXPECT_EQ(step(), 2);  // kept without the request
  EXPECT_EQ(seen_code, 2u);
  psp_store_u8(STATE + DL_SCREEN_STATE_EXIT_CLEAR, 1);
  EXPECT_EQ(step(), 0);
  EXPECT_EQ(seen_code, 0u);
}

}  // namespace

namespace {

// The screens' start: every step it takes, with the arguments each is given, and the state
// pointer set before the page reset that reads it.
class ScreensStartTest : public GuestTest {
 protected:
  std::vector<std::string> seen;
  void SetUp() override {
    GuestTest::SetUp();
    register_module(game::eboot::kit_register_module);
    register_module(game::download_task::kit_register_module);
    fake_fn(game::eboot::strncpy::address, [this] {
      seen.push_back("strncpy " + hex(reg(R_A0)) + " " + hex(reg(R_A1)) + " " + std::to_string(reg(R_A2)));
    });
    fake_fn(game::eboot::memset::address, [this] {
      seen.push_back("memset " + hex(reg(R_A0)) + " " + std::to_string(reg(R_A1)) + " " +
                     std::to_string(reg(R_A2)));
    });
    fake_fn(dt::dl_service_call::address, [this] {
      seen.push_back("service " + std::to_string(reg(R_A0)) + " " + hex(reg(R_A1)));
    });
    fake_fn(dt::dl_append_mode_text::address, [this] { seen.push_back("append " + hex(reg(R_A0))); });
    fake_fn(dt::dl_release_blocks::address, [this] { seen.push_back("release"); });
    fake_fn(dt::psp_func_09A6B0DC::address, [this] {
      seen.push_back("page reset " + std::to_string(reg(R_A0)) + " " + hex(psp_load_u32(DL_SCREEN_STATE_PTR)));
    });
    fake_fn(dt::dl_pools_init::address, [this] { seen.push_back("pools"); });
    fake_fn(dt::dl_proc_pool_init::address, [this] { seen.push_back("processes"); });
    fake_fn(dt::dl_doc_build_stop::address, [this] { seen.push_back("build stop"); });
    fake_fn(dt::dl_nop_a::address, [this] { seen.push_back("nop"); });
  }
  static std::string hex(u32 v) {
    char text[16];
    std::snprintf(text, sizeof text, "%08x", v);
    return text;
  }
};

TEST_F(ScreensStartTest, StartsEveryPartOfTheTaskState) {
  reg(R_A0) = DL_SCREENS_START_TEXT;
  reg(R_A1) = 1;
  call(dt::dl_screens_start::address);
  EXPECT_EQ(seen, (std::vector<std::string>{
                      "strncpy 09aa8d68 09aa80c0 255",  // at most 255 characters into DL_START_URL
                      "service 39 09aae4f0",            // the language word
                      "append 09aa8d68",
                      "release",
                      "memset 09b8c6d8 0 35248",        // the whole state record
                      "page reset 0 09b8c6d8",          // with its pointer already set
                      "memset 09aa8e68 0 80",           // the pad records
                      "pools",
                      "processes",
                      "build stop",
                      "nop",
                  }));
  EXPECT_EQ(psp_load_u32(DL_SCREEN_STATE_PTR), 0x09B8C6D8u);
  // its frame: ra +12, s0 +8 of 16 bytes below the caller's sp
  EXPECT_EQ(psp_load_u32(GuestTest::STACK_TOP - 4), GuestTest::RETURN_POINT);
}

}  // namespace
