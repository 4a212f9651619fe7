// Commands 25 and 49: the request each writes and the fields each leaves.
#include <gtest/gtest.h>

#include "game/game_task/action_dispatch/action_targets.h"
#include "game/game_task/task_core/task_core_test_fixture.h"
#include "game_records/eboot/game_actor.h"

namespace {

namespace gt = game::game_task;

constexpr u32 ACTOR = 0x08C00000;
constexpr u32 NEXT = 0x08D00010;

class TargetRequestsTest : public TaskCoreTest {
 protected:
  // The request fields start with distinct values, so a field the handler skips keeps its own and
  // a misplaced write shows. Both handlers must hand a1 back in v0 as the next script position.
  void command(u32 handler) {
    psp_store_u16(ACTOR + GAME_ACTOR_REQUEST_INDEX, 0x1111);
    psp_store_u16(ACTOR + GAME_ACTOR_REQUEST_MODE, 0x2222);
    psp_store_u16(ACTOR + GAME_ACTOR_REQUEST_PARAM, 0x3333);
    reg(R_A0) = ACTOR;
    reg(R_A1) = NEXT;
    run(handler);
    EXPECT_EQ(reg(R_V0), NEXT);
  }
  static u32 field(u32 f) { return psp_load_u16(ACTOR + f); }
};

TEST_F(TargetRequestsTest, NextAreaAndKind8) {
  // 0xFFFF gets no special treatment: the handler copies the halfword at 1344 as it is into both
  // index and parameter.
  psp_store_u16(ACTOR + 1344, 0xFFFF);
  command(gt::action_target_next_area::address);
  EXPECT_EQ(field(GAME_ACTOR_REQUEST_MODE), 3u);
  EXPECT_EQ(field(GAME_ACTOR_REQUEST_INDEX), 0xFFFFu);
  EXPECT_EQ(field(GAME_ACTOR_REQUEST_PARAM), 0xFFFFu);
  psp_store_u16(ACTOR + 1344, 0x0123);
  command(gt::action_target_next_area::address);
  EXPECT_EQ(field(GAME_ACTOR_REQUEST_INDEX), 0x0123u);
  EXPECT_EQ(field(GAME_ACTOR_REQUEST_PARAM), 0x0123u);
  // The fields were refilled before this run, so 0x1111 and 0x3333 prove that only the mode is
  // written.
  command(gt::action_target_kind_8::address);
  EXPECT_EQ(field(GAME_ACTOR_REQUEST_MODE), 8u);
  EXPECT_EQ(field(GAME_ACTOR_REQUEST_INDEX), 0x1111u);
  EXPECT_EQ(field(GAME_ACTOR_REQUEST_PARAM), 0x3333u);
}

}  // namespace
