// Leaving a network session: the step chain with its two same-call continuations, the waits on
// single busy bits, the link's shutdown and the hand-over, with the scene frame in every call.
#include <gtest/gtest.h>

#include <vector>

#include "game/kit/guest_test.h"
#include "game_records/eboot/globals.h"
#include "game_records/lobby_task/globals.h"
#include "game_records/eboot/scene_request_controller.h"
#include "kit_gen/eboot.h"
#include "kit_gen/lobby_task.h"

namespace {

namespace lt = game::lobby_task;
namespace eb = game::eboot;

constexpr u32 CTL = 0x09B40000, SESSION = 0x08C00000, LINK = 0x08C10000, WORK = 0x08C20000;
constexpr u32 STEP_BLOCKS[] = {0x09a71204, 0x09a71220, 0x09a71244, 0x09a71260, 0x09a71290, 0x09a712ac};

using Args = std::vector<u32>;

class NetLeaveTest : public GuestTest {
 protected:
  void SetUp() override {
    GuestTest::SetUp();
    register_module(eb::kit_register_module);
    register_module(lt::kit_register_module);
    psp_store_u32(LOBBY_SESSION_PTR, SESSION);
    psp_store_u32(ADHOC_LAYER_PTR, LINK);
    psp_store_u32(WORK_AREA_PTR, WORK);
    for (u32 s = 0; s < 6; ++s) psp_store_u32(NET_LEAVE_STEP_TABLE + 4 * s, STEP_BLOCKS[s]);
    psp_store_u32(0x09B036C0, 0x1EF7);
    log_on(eb::net_session_async10::address, 0x510, SESSION);
    log_on(eb::net_session_async4::address, 0x504, SESSION);
    log_on(eb::net_session_close::address, 0x5C1, SESSION);
    log_on(eb::adhoc_link_shutdown_start::address, 0x11D, LINK);
    log_on(eb::work_area_net_bit_clear::address, 0x3B0, WORK);
    log_on(lt::lobby_scene_frame_common::address, 0xF0, CTL);
    fake_fn(eb::adhoc_link_shutdown_poll::address, [this] {
      EXPECT_EQ(reg(R_A0), LINK);
      log.push_back({0x11E});
      reg(R_V0) = link_down;
    });
    fake_fn(eb::member_pointer_is_set::address, [this] {
      EXPECT_EQ(reg(R_A0) % 4, 0u);  // the copy on the frame, in whole words
      log.push_back({0x3E7, psp_load_u32(reg(R_A0))});
      reg(R_V0) = psp_load_u32(reg(R_A0)) != 0 ? 1 : 0;
    });
  }
  void log_on(u32 address, u32 code, u32 first) {
    fake_fn(address, [this, code, first] {
      EXPECT_EQ(reg(R_A0), first);
      log.push_back({code});
    });
  }
  void run(u32 step) {
    psp_store_u32(CTL + SCENE_REQUEST_CONTROLLER_STEP, step);
    log.clear();
    reg(R_A0) = CTL;
    call(lt::lobby_scene_net_leave::address);
  }
  static u32 step() { return psp_load_u32(CTL + SCENE_REQUEST_CONTROLLER_STEP); }
  u32 link_down = 0;
  std::vector<Args> log;
};

TEST_F(NetLeaveTest, StepsRunOnIntoTheNextOnceTheirWaitIsOver) {
  struct Case {
    u32 step, busy;
    std::vector<Args> calls;
    u32 next;
  };
  const Case CASES[] = {
      {0, 0, {{0x510}, {0xF0}}, 1},
      {1, 0x10, {{0xF0}}, 1},                         // bit 0x10 holds step 1
      {1, 0x4, {{0x504}, {0xF0}}, 3},                 // bit 0x4 does not; step 2 runs at once
      {1, 0x1, {{0x504}, {0xF0}}, 3},                 // nor bit 0x1
      {2, 0x10, {{0x504}, {0xF0}}, 3},                // entered at step 2: no wait
      {3, 0x4, {{0xF0}}, 3},                          // bit 0x4 holds step 3
      {3, 0x10, {{0x5C1}, {0x11D}, {0xF0}}, 5},       // bit 0x10 does not; step 4 runs at once
      {3, 0x1, {{0x5C1}, {0x11D}, {0xF0}}, 5},        // nor bit 0x1
      {4, 0xFF, {{0x11D}, {0xF0}}, 5},
      {6, 0, {{0xF0}}, 6},                            // beyond the table: the frame only
      {0xFFFFFFFF, 0, {{0xF0}}, 0xFFFFFFFF},          // a negative step too
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.step * 1000 + c.busy);
    psp_store_u32(SESSION + 4800, c.busy);
    run(c.step);
    EXPECT_EQ(log, c.calls);
    EXPECT_EQ(step(), c.next);
  }
}

TEST_F(NetLeaveTest, HandsOverOnceTheLinkIsDown) {
  psp_store_u32(CTL + SCENE_REQUEST_CONTROLLER_HANDLER, 0x77);
  link_down = 0x100;  // only the low byte counts
  run(5);
  EXPECT_EQ(log, (std::vector<Args>{{0x11E}, {0xF0}}));
  EXPECT_EQ(step(), 5u);
  link_down = 1;
  run(5);
  EXPECT_EQ(log, (std::vector<Args>{{0x11E}, {0x3B0}, {0x3E7, 0x1EF7}, {0xF0}}));
  EXPECT_EQ(step(), 0u);
  EXPECT_EQ(psp_load_u32(CTL + SCENE_REQUEST_CONTROLLER_HANDLER), 0x1EF7u);
  psp_store_u32(0x09B036C0, 0);  // a null constant keeps the handler, with step 0
  psp_store_u32(CTL + SCENE_REQUEST_CONTROLLER_HANDLER, 0x77);
  run(5);
  EXPECT_EQ(step(), 0u);
  EXPECT_EQ(psp_load_u32(CTL + SCENE_REQUEST_CONTROLLER_HANDLER), 0x77u);
}

}  // namespace
