/*
 * Checks the aim mode and the idle wait for a response frame by frame, with their callees faked
 * and logged. Each case sets the step and the fields the handler reads, runs one frame through
 * aim() or wait(), and compares that frame's calls and the stored fields. The callees only log, so
 * an action change shows up as a log entry and the next case must set its own step.
 */
#include "game/game_task/object_field_cluster_2/set0_test_fixture.h"

#include <string>
#include <vector>

namespace gt = game::game_task;
namespace eb = game::eboot;

namespace {

using Log = std::vector<std::string>;

class ResponseWaitsTest : public Set0ActionTest {
 protected:
  void SetUp() override {
    Set0ActionTest::SetUp();
    fake_claim();
    fake_mode();
    pc_logged(gt::aim_steer_fixed::address, "aim", {R_A1});
    pc_logged(gt::object_reset_1556::address, "reset_1556", {});
    pc_logged(gt::pc_set_action::address, "pca", {R_A1, R_A2, R_A3});
    // Selects player record 2 as the partner's; partner() writes to that same record, at 140 * 2 +
    // 48 = 328 bytes into the game state, so the two must change together.
    psp_store_u8(PC + 1518, 2);
  }
  void aim(u32 variant) { tick(gt::action_aim_mode::address, variant); }
  void wait() { tick(gt::action_idle_wait_response::address, 0xDEAD); }
  void partner(u8 v) { psp_store_u8(GAME_STATE + 140 * 2 + 48, v); }

};

TEST_F(ResponseWaitsTest, AimModeStartsByVariant) {
  for (u32 variant : {0u, 1u}) {
    SCOPED_TRACE(variant);
    set_step(0);
    psp_store_u32(PC + 1556, 0x1);
    psp_store_u32(PC + 1040, 0x18);
    aim(variant);
    EXPECT_EQ(log, (Log{"anim 1 0 0", variant == 0 ? "motion 7 2 0" : "motion 8 2 0"}));
    EXPECT_EQ(step(), variant == 0 ? 1u : 2u);
    // The hold bit 0x1000 is added to the 0x1 already there, and only bit 0x8 leaves 0x18, so
    // other flags must survive the start.
    EXPECT_EQ(psp_load_u32(PC + 1556), 0x1001u);
    EXPECT_EQ(psp_load_u32(PC + 1040), 0x10u);
  }
}

TEST_F(ResponseWaitsTest, AimModeTurnsAndLeavesForTheLocalPlayer) {
  set_step(1);
  aim(0);
  EXPECT_EQ(log, (Log{"aim 7"}));
  motion_running(false);
  aim(0);
  EXPECT_EQ(log, (Log{"motion 8 6 0", "aim 8"}));
  EXPECT_EQ(step(), 2u);
  const struct {
    bool remote;
    u32 pressed, mode;
    Log calls;
  } CASES[] = {
      {false, 0, 0, {"aim 8", "mode"}},
      {false, 0, 2, {"aim 8", "mode"}},
      {false, 0, 1, {"aim 8", "mode", "reset_1556", "pca 0 29 0"}},
      {false, 0x2000, 1, {"aim 8", "reset_1556", "pca 0 29 0"}},
      {true, 0x2000, 1, {"aim 8"}},
  };
  for (const auto& c : CASES) {
    SCOPED_TRACE(std::to_string(c.remote) + " pressed " + std::to_string(c.pressed) + " mode " + std::to_string(c.mode));
    psp_store_u16(PC + 486, c.remote ? LOCAL_INDEX + 1 : LOCAL_INDEX);
    // Steps from 2 up share the last branch, so 3 serves as well as 2. The variant of 1 passed
    // below has no effect, as it is read on step 0 only.
    set_step(3);
    psp_store_u32(PC + 1156, c.pressed);
    mode_answer = c.mode;
    aim(1);
    EXPECT_EQ(log, c.calls);
  }
}

TEST_F(ResponseWaitsTest, IdleWaitStarts) {
  psp_store_u16(PC + 804, 4);
  psp_store_u8(PC + 1480, 3);
  psp_store_u16(PC + 1516, 3);
  psp_store_u32(PC + 1556, 0);
  wait();
  EXPECT_EQ(log, (Log{"reset_1556", "anim 0 0 0", "timer_update 0", "motion 1 6 0"}));
  EXPECT_EQ(claims, 1);
  EXPECT_EQ(step(), 1u);
  EXPECT_EQ(psp_load_u8(PC + 1480), 0u);
  EXPECT_EQ(psp_load_u16(PC + 1516), 0u);
  EXPECT_EQ(psp_load_u32(PC + 1556), 0x8u);
  set_step(0);
  psp_store_u16(PC + 804, 1);  // idle motion 1 already runs
  wait();
  EXPECT_EQ(log, (Log{"reset_1556", "anim 0 0 0", "timer_update 0"}));
}

TEST_F(ResponseWaitsTest, IdleWaitEndsOnTheAnswerThePartnerOrTheLimit) {
  // The counter is raised before it is compared: 1799 becomes 1800 and waits on, 1800 becomes 1801
  // and ends. 0xFFFF wraps to 0 and so waits. Response 1 leads to action 106 even on the limit
  // frame, while any other way out is the plain change.
  const struct {
    u16 counter;
    u8 partner, response;
    const char* end;
  } CASES[] = {
      {0, 1, 0, nullptr},           {1799, 1, 0, nullptr},     {1800, 1, 0, "change 2"},
      {0xFFFF, 1, 0, nullptr},      {5, 0, 0, "change 2"},     {5, 1, 1, "request 0 106 0"},
      {5, 1, 2, "change 2"},        {1800, 1, 1, "request 0 106 0"},
  };
  // The wait has no local-player test, so both passes expect the same calls.
  for (bool remote : {false, true}) {
    for (const auto& c : CASES) {
      SCOPED_TRACE(std::to_string(remote) + " counter " + std::to_string(c.counter) + " response " +
                   std::to_string(c.response));
      psp_store_u16(PC + 486, remote ? LOCAL_INDEX + 1 : LOCAL_INDEX);
      set_step(1);
      psp_store_u16(PC + 1516, c.counter);
      partner(c.partner);
      psp_store_u8(PC + 1480, c.response);
      wait();
      Log want = {"reset_1556"};
      if (c.end) want.push_back(c.end);
      EXPECT_EQ(log, want);
      EXPECT_EQ(psp_load_u16(PC + 1516), static_cast<u16>(c.counter + 1));
    }
  }
}

}  // namespace
