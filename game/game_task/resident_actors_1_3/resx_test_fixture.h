// The fixture of ResidentActorX's tests: the step routines' fixture (an actor whose change-action
// method is a logging fake, an event log of the neighbours) with the class's dispatch tables
// pointing at the empty group F, so that a frame dispatches nothing unless a test says so.
#pragma once
#include "game_records/game_task/globals.h"

#include "game/game_task/actor_targets/actor_step_test_fixture.h"

class ResxTest : public ActorStepTest {
 protected:
  static constexpr u32 BLOCK_GROUP_F = 0x09ae3a34;
  static constexpr u32 FRAME_TAIL = 0x09ae3960;

  void SetUp() override {
    ActorStepTest::SetUp();
    for (u32 a = 0; a < 8; ++a) psp_store_u32(RESX_ACTIONS + 4 * a, BLOCK_GROUP_F);
    for (u32 s = 0; s < 19; ++s) psp_store_u32(RESX_REACTIONS + 4 * s, FRAME_TAIL);
    psp_store_u8(ACTOR + 665, 7);  // no sub-action of group F
  }
  void pair(u32 action, u32 sub) {
    psp_store_u8(ACTOR + 664, action);
    psp_store_u8(ACTOR + 665, sub);
  }
  // A change-action method that makes the pair current, as actor_change_action does.
  void applying_changes() {
    fake_fn(CHANGE, [this] {
      log("change " + str(reg(R_A1)) + " " + str(reg(R_A2)) + " " + str(reg(R_A3)));
      pair(reg(R_A1), reg(R_A2));
      psp_store_u8(ACTOR + 469, 0);
      psp_store_u8(ACTOR + 1207, 1);
    });
  }
  f32 f(u32 offset) { return psp_load_float(ACTOR + offset); }
  u32 u8_at(u32 offset) { return psp_load_u8(ACTOR + offset); }
  u32 u16_at(u32 offset) { return psp_load_u16(ACTOR + offset); }
  u32 u32_at(u32 offset) { return psp_load_u32(ACTOR + offset); }
};
