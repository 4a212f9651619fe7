/*
 * Runs the memory-stick check, the start-page return and the hand-back routine against guest
 * memory, with fakes standing in for calls they make. The base fixture points the state and page
 * pointers at fixed records, so a test seeds a flag byte, calls a routine by its address and then
 * reads v0 and the bytes. Fakes append to a shared log, which shows which calls were made and in
 * what order. The memory-stick fixture adds fields that steer its fakes; they are read while the
 * routine runs, so a test sets them before the call.
 */
#include <string>
#include <vector>

#include "game/kit/guest_test.h"
#include "kit_gen/download_task.h"

#include "game_records/download_task/dl_page_ui_state.h"
#include "game_records/download_task/dl_task_state.h"
#include "game_records/download_task/globals.h"

namespace dl = game::download_task;
namespace im = game::imports;

namespace {

constexpr u32 UI = 0x08A00000;

}  // namespace

class ScreenFlagsTest : public GuestTest {
 protected:
  std::vector<std::string> log;
  void SetUp() override {
    GuestTest::SetUp();
    register_module(game::eboot::kit_register_module);
    register_module(dl::kit_register_module);
    psp_store_u32(DL_SCREEN_STATE_PTR, DL_TASK_STATE);
    psp_store_u32(DL_PAGE_UI_PTR, UI);
  }
  u8 ts8(u32 f) { return psp_load_u8(DL_TASK_STATE + f); }
};

class MemstickTest : public ScreenFlagsTest {
 protected:
  u32 devctl_result = 0, answer = 0, op38_leaves = 0;
  bool op38_writes = false;
  // Starts at a value no case expects, so a service call that never came cannot pass for one that
  // saw status 0.
  u32 op38_saw = 0xFFFFFFFF;
  void SetUp() override {
    ScreenFlagsTest::SetUp();
    fake_hle(im::sceIoDevctl::nid, [this] {
      EXPECT_EQ(reg(R_A0), DL_MEMSTICK_DEVICE);
      EXPECT_EQ(reg(R_A1), 0x02425823u);
      EXPECT_EQ(reg(R_A2), 0u);
      EXPECT_EQ(reg(R_A3), 0u);
      EXPECT_EQ(reg(R_T1), 4u);
      // The answer is written even when the result is an error. The no-such-device case uses this:
      // its answer is 1, yet the error decides.
      psp_store_u32(reg(R_T0), answer);
      reg(R_V0) = devctl_result;
    });
    fake_fn(dl::dl_service_call::address, [this] {
      log.push_back("op " + std::to_string(reg(R_A0)));
      op38_saw = psp_load_u32(reg(R_A1));
      if (op38_writes) psp_store_u32(reg(R_A1), op38_leaves);
    });
  }
  // Seeds the two bytes with 3 and 4, which the check does not store itself (it stores 36 and 29),
  // so expect_untouched() can tell a skipped store from a made one.
  u32 check() {
    psp_store_u8(UI + DL_PAGE_UI_STATE_DIALOG, 3);
    psp_store_u8(DL_TASK_STATE + DL_TASK_STATE_PANEL_REQUEST, 4);
    call(dl::dl_memstick_check::address);
    return reg(R_V0);
  }
  void expect_untouched() {
    EXPECT_EQ(psp_load_u8(UI + DL_PAGE_UI_STATE_DIALOG), 3u);
    EXPECT_EQ(ts8(DL_TASK_STATE_PANEL_REQUEST), 4u);
  }
};

TEST_F(MemstickTest, UsableStickAsksNothing) {
  answer = 1;
  EXPECT_EQ(check(), 0u);
  EXPECT_TRUE(log.empty());
  expect_untouched();
}

TEST_F(MemstickTest, ProblemConfirmedByTheServiceOperation) {
  struct Case {
    u32 devctl, answer, status;
    bool writes;
    u32 leaves, result;
  };
  const Case cases[] = {
      {0, 0, 0, false, 0, 0},                    // operation 38 leaves 0: no problem
      {0, 0, 0, true, 5, 1},                     // it confirms
      {0, 2, 0, true, 1, 1},                     // only the answer 1 counts as usable
      {0x80010013, 1, 0x80010013, false, 0, 1},  // no such device: the status goes in as it is
  };
  for (const Case& c : cases) {
    log.clear();
    devctl_result = c.devctl;
    answer = c.answer;
    op38_writes = c.writes;
    op38_leaves = c.leaves;
    EXPECT_EQ(check(), c.result) << c.devctl << " " << c.answer;
    EXPECT_EQ(log, (std::vector<std::string>{"op 38"}));
    EXPECT_EQ(op38_saw, c.status);
    if (c.result == 1) {
      EXPECT_EQ(psp_load_u8(UI + DL_PAGE_UI_STATE_DIALOG), 36u);
      EXPECT_EQ(ts8(DL_TASK_STATE_PANEL_REQUEST), 29u);
    } else {
      expect_untouched();
    }
  }
}

TEST_F(MemstickTest, OtherErrorsAreIgnored) {
  // All three are negative as signed words but differ from 0x80010013, so the check gives 0
  // without reaching the service call.
  for (u32 err : {0x80010002u, 0x80000000u, 0xFFFFFFFFu}) {
    devctl_result = err;
    EXPECT_EQ(check(), 0u) << err;
  }
  EXPECT_TRUE(log.empty());
  expect_untouched();
}

TEST_F(ScreenFlagsTest, StartPageReturnRestartsOnce) {
  fake_fn(dl::dl_request_url_set::address, [this] {
    EXPECT_EQ(reg(R_A0), DL_START_URL);
    log.push_back("url");
  });
  fake_fn(dl::dl_view_restart::address, [this] { log.push_back("restart"); });
  psp_store_u8(DL_TASK_STATE + DL_TASK_STATE_RESET_MARK, 1);
  // The count runs 1, 2, 3 and only the first is below 2, so the later calls still set the address
  // but leave the view alone.
  const u32 want[] = {2, 0, 0};
  for (u32 w : want) {
    call(dl::dl_start_page_return::address);
    EXPECT_EQ(reg(R_V0), w);
  }
  EXPECT_EQ(log, (std::vector<std::string>{"url", "restart", "url", "url"}));
  EXPECT_EQ(ts8(DL_TASK_STATE_START_RETURNS), 3u);
  // after the count wraps past 255 the view restarts again
  log.clear();
  psp_store_u8(DL_TASK_STATE + DL_TASK_STATE_START_RETURNS, 255);
  call(dl::dl_start_page_return::address);
  EXPECT_EQ(reg(R_V0), 2u);
  EXPECT_EQ(ts8(DL_TASK_STATE_START_RETURNS), 0u);
  EXPECT_EQ(log, (std::vector<std::string>{"url", "restart"}));
}

TEST_F(ScreenFlagsTest, StartPageReturnWithoutTheFlag) {
  // The mark 2 shows that the byte must equal 1; being non-zero is not enough.
  for (u8 mark : {0, 2}) {
    psp_store_u8(DL_TASK_STATE + DL_TASK_STATE_RESET_MARK, mark);
    call(dl::dl_start_page_return::address);
    EXPECT_EQ(reg(R_V0), 0u);
    EXPECT_EQ(ts8(DL_TASK_STATE_START_RETURNS), 0u);
  }
}

TEST_F(ScreenFlagsTest, HandBackFlags) {
  psp_store_u8(DL_TASK_STATE + DL_TASK_STATE_OPTION_BOX_REQUEST, 1);
  psp_store_u8(UI + DL_PAGE_UI_STATE_DIALOG, 9);
  call(dl::dl_state_b1853_clear::address);
  EXPECT_EQ(ts8(DL_TASK_STATE_OPTION_BOX_REQUEST), 0u);
  EXPECT_EQ(ts8(DL_TASK_STATE_POINTER_REQUEST), 1u);
  EXPECT_EQ(psp_load_u8(UI + DL_PAGE_UI_STATE_DIALOG), 0u);
}
