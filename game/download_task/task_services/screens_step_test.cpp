// One screens frame: the order of its steps, the handler by the screen mode, the exit code as a
// signed byte, and its clearing when the object asks for it.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "game/kit/guest_test.h"
#include "game_records/download_task/dl_task_state.h"
#include "game_records/download_task/globals.h"
#include "kit_gen/download_task.h"

namespace {

namespace dt = game::download_task;

constexpr u32 STATE = 0x08C00000, HANDLER = 0x08D00000;

class ScreensStepTest : public GuestTest {
 protected:
  void SetUp() override {
    GuestTest::SetUp();
    register_module(game::download_task::kit_register_module);
    psp_store_u32(DL_SCREEN_STATE_PTR, STATE);
    fake_logged(dt::dl_pad_snapshot_update::address, "pad");
    fake_logged(dt::dl_win_pump::address, "pump");
    fake_logged(dt::psp_func_09A6B430::address, "common");
    static const char* const MODE_NAMES[] = {"mode 0", "mode 1", "mode 2", "mode 3"};
    for (u32 m = 0; m < 4; ++m) {
      psp_store_u32(DL_SCREEN_HANDLERS + 4 * m, HANDLER + 16 * m);
      fake_logged(HANDLER + 16 * m, MODE_NAMES[m], [this] { psp_store_u8(STATE + DL_TASK_STATE_EXIT_CODE, exit_code); });
    }
  }
  u32 exit_code = 0;
  s32 step() {
    call_log.clear();
    call(dt::dl_screens_step::address);
    return static_cast<s32>(reg(R_V0));
  }
};

TEST_F(ScreensStepTest, StepsInOrderAndReturnsTheExitCode) {
  psp_store_u8(DL_SCREEN_MODE, 2);
  EXPECT_EQ(step(), 0);
  EXPECT_EQ(logged_names(), (std::vector<std::string>{"pad", "pump", "common", "mode 2"}));
  exit_code = 0x9C;  // -100
  psp_store_u8(DL_SCREEN_MODE, 3);
  EXPECT_EQ(step(), -100);
  EXPECT_EQ(logged_names().back(), "mode 3");
  exit_code = 1;
  EXPECT_EQ(step(), 1);
}

TEST_F(ScreensStepTest, ExitCodeIsClearedBeforeTheFrameWhenAsked) {
  psp_store_u8(DL_SCREEN_MODE, 0);
  u32 seen_code = 0xFF;
  fake_fn(dt::dl_pad_snapshot_update::address, [this, &seen_code] {
    seen_code = psp_load_u8(STATE + DL_TASK_STATE_EXIT_CODE);
  });
  fake_fn(HANDLER, [] {});
  psp_store_u8(STATE + DL_TASK_STATE_EXIT_CODE, 2);
  EXPECT_EQ(step(), 2);  // kept without the request
  EXPECT_EQ(seen_code, 2u);
  psp_store_u8(STATE + DL_TASK_STATE_EXIT_CLEAR, 1);
  EXPECT_EQ(step(), 0);
  EXPECT_EQ(seen_code, 0u);
}

}  // namespace

namespace {

// The screens' start: every step it takes, with the arguments each is given, and the state
// pointer set before the page reset that reads it.
class ScreensStartTest : public GuestTest {
 protected:
  u32 pointer_at_page_reset = 0;  // the state pointer as the page reset finds it
  void SetUp() override {
    GuestTest::SetUp();
    register_module(game::eboot::kit_register_module);
    register_module(game::download_task::kit_register_module);
    fake_logged(game::eboot::strncpy::address, "strncpy");
    fake_logged(game::eboot::memset::address, "memset");
    fake_logged(dt::dl_service_call::address, "service");
    fake_logged(dt::dl_append_mode_text::address, "append");
    fake_logged(dt::dl_release_blocks::address, "release");
    fake_logged(dt::psp_func_09A6B0DC::address, "page reset",
                [this] { pointer_at_page_reset = psp_load_u32(DL_SCREEN_STATE_PTR); });
    fake_logged(dt::dl_pools_init::address, "pools");
    fake_logged(dt::dl_proc_pool_init::address, "processes");
    fake_logged(dt::dl_doc_build_stop::address, "build stop");
    fake_logged(dt::dl_nop_a::address, "nop");
  }
};

TEST_F(ScreensStartTest, StartsEveryPartOfTheTaskState) {
  reg(R_A0) = DL_SCREENS_START_TEXT;
  reg(R_A1) = 1;
  call(dt::dl_screens_start::address);
  struct Row {
    std::string name;
    std::vector<u32> args;  // the leading argument registers the step is given
  };
  const std::vector<Row> expected = {
      {"strncpy", {0x09aa8d68, 0x09aa80c0, 255}},  // at most 255 characters into DL_START_URL
      {"service", {39, 0x09aae4f0}},               // the language word
      {"append", {0x09aa8d68}},
      {"release", {}},
      {"memset", {0x09b8c6d8, 0, 35248}},  // the whole state record
      {"page reset", {0}},
      {"memset", {0x09aa8e68, 0, 80}},  // the pad records
      {"pools", {}},
      {"processes", {}},
      {"build stop", {}},
      {"nop", {}},
  };
  ASSERT_EQ(call_log.size(), expected.size());
  for (size_t i = 0; i < expected.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(call_log[i].name, expected[i].name);
    for (size_t n = 0; n < expected[i].args.size(); ++n) EXPECT_EQ(call_log[i].arg(static_cast<int>(n)), expected[i].args[n]) << n;
  }
  EXPECT_EQ(pointer_at_page_reset, 0x09B8C6D8u);  // the page reset reads it already set
  EXPECT_EQ(psp_load_u32(DL_SCREEN_STATE_PTR), 0x09B8C6D8u);
  // its frame: ra +12, s0 +8 of 16 bytes below the caller's sp
  EXPECT_EQ(psp_load_u32(GuestTest::STACK_TOP - 4), GuestTest::RETURN_POINT);
}

}  // namespace
