// The em01 double hop: its steps through the table, the carried descents and their floor band,
// the touch-downs with their effect and camera event, the turn window and the end.
#include "game/em01/monster/em01_test_fixture.h"

#include "game_records/eboot/globals.h"
#include "game_records/em01/globals.h"

namespace {

using namespace em01_test;
namespace em = game::em01;
namespace gt = game::game_task;
namespace eb = game::eboot;

class Em01DoubleHopTest : public Em01Test {
 protected:
  void SetUp() override {
    Em01Test::SetUp();
    fake_frame_tests();
    hit_layer = 0;
    psp_store_u32(CAMERA_PTR, 0x08C50000);
    fake_fn(gt::actor_set_motion::address, [this] {
      EXPECT_EQ(reg(R_A0), ACTOR);
      note("motion " + std::to_string(reg(R_A1)) + "," + std::to_string(reg(R_A2)) + "," + std::to_string(reg(R_A3)));
    });
    actor_fake(em::em01_substate_set::address, "substate");
    actor_fake(em::em01_spawn_class14_point11::address, "effect", {});
    actor_fake(em::em01_end_action::address, "end", {R_A1, R_A2});
    fake_fn(em::em01_substate_update::address, [this] {
      note("update");
      reg(R_V0) = done;
    });
    fake_fn(eb::record_2752_set_from_actor::address, [this] {
      EXPECT_EQ(reg(R_A2), ACTOR);
      note("camera " + std::to_string(reg(R_A1)));
    });
    fake_fn(gt::actor_turn_toward_target::address, [this] {
      EXPECT_EQ(reg(R_A0), ACTOR);
      note("turn " + std::to_string(reg(R_A1)) + "," + std::to_string(reg(R_A2)));
    });
    const u32 blocks[7] = {em::psp_func_09D24A30::address, em::psp_func_09D24A70::address,
                           em::psp_func_09D24B00::address, em::psp_func_09D24B70::address,
                           em::psp_func_09D24C1C::address, em::psp_func_09D24CAC::address,
                           em::psp_func_09D24D1C::address};
    for (u32 k = 0; k < 7; ++k) psp_store_u32(EM01_DOUBLE_HOP_STEPS + 4 * k, blocks[k]);
    psp_store_float(ACTOR + GAME_ACTOR_GROUND_HEIGHT, 100.0f);
    all_running();
  }
  static void y(f32 v) { psp_store_float(ACTOR + GAME_ACTOR_POSITION_Y, v); }
  static f32 y() { return psp_load_float(ACTOR + GAME_ACTOR_POSITION_Y); }
  u32 done = 0;
};

TEST_F(Em01DoubleHopTest, TwoHopsAndTheEnd) {
  const u32 f = em::em01_action_double_hop::address;
  psp_store_u8(ACTOR + GAME_ACTOR_GROUND, 2);
  psp_store_u32(ACTOR + GAME_ACTOR_COLLISION_FLAGS, 2);
  EXPECT_EQ(run(f), (Log{"motion 92,0,0 @1", "substate 10 @1"}));
  EXPECT_EQ(psp_load_u8(ACTOR + GAME_ACTOR_GROUND), 0u);
  EXPECT_EQ(psp_load_u32(ACTOR + GAME_ACTOR_COLLISION_FLAGS), 0u);
  y(300.0f);
  EXPECT_EQ(run(f), Log{});  // before frame 94: not carried
  EXPECT_EQ(psp_load_u8(ACTOR + GAME_ACTOR_GROUND), 0u);
  reached = {94.0f};
  EXPECT_EQ(run(f), Log{"update @1"});  // carried, but the sub-state runs on
  EXPECT_EQ(psp_load_u8(ACTOR + GAME_ACTOR_GROUND), 2u);
  done = 0x102;
  y(472.5f);
  EXPECT_EQ(run(f), Log{"update @1"});  // above the band
  y(472.0f);
  EXPECT_EQ(run(f), (Log{"update @1", "motion 93,0,0 @2", "substate 11 @2"}));
  done = 0;
  y(101.0f);
  EXPECT_EQ(run(f), Log{"update @2"});
  y(100.0f);
  EXPECT_EQ(run(f), (Log{"update @2", "motion 55,0,0 @3", "effect @3", "camera 2 @3"}));
  EXPECT_EQ(psp_load_u8(ACTOR + GAME_ACTOR_GROUND), 0u);
  reached = {50.0f};
  EXPECT_EQ(run(f), Log{"turn 256,2 @3"});
  reached = {50.0f, 70.0f};
  EXPECT_EQ(run(f), Log{});
  layer_flags(0, 0);
  EXPECT_EQ(run(f), (Log{"motion 92,2,70 @4", "substate 10 @4"}));
  reached = {94.0f};
  done = 1;
  y(200.0f);
  EXPECT_EQ(run(f), (Log{"update @4", "motion 93,0,0 @5", "substate 11 @5"}));
  y(50.0f);
  EXPECT_EQ(run(f), (Log{"update @5", "motion 94,0,0 @6", "effect @6", "camera 2 @6"}));
  EXPECT_EQ(y(), 100.0f);
  EXPECT_EQ(run(f), (Log{"end 0,0 @7"}));
  y(20.0f);
  EXPECT_EQ(run(f), Log{});
  EXPECT_EQ(y(), 100.0f);
}

TEST_F(Em01DoubleHopTest, EachStepBlockEndsAtTheClamp) {
  // With every condition of the next block true, a block still runs alone.
  const u32 f = em::em01_action_double_hop::address;
  reached = {94.0f, 50.0f};
  done = 1;
  y(100.0f);
  layer_flags(0, 0);
  EXPECT_EQ(run(f), (Log{"motion 92,0,0 @1", "substate 10 @1"}));
  set_step(2);
  EXPECT_EQ(run(f), (Log{"update @2", "motion 55,0,0 @3", "effect @3", "camera 2 @3"}));
  EXPECT_EQ(run(f), (Log{"turn 256,2 @3", "motion 92,2,70 @4", "substate 10 @4"}));
}

TEST_F(Em01DoubleHopTest, ClampTailTakesTheFloorFromF1) {
  // The fake returns into another entry of the handler, whose rest releases the handler's frame
  // and returns from it: the fake's call site then sees sp come back above where it was.
  allow_unbalanced_stack();
  fake_fn(em::em01_substate_set::address, [this] {
    note("substate");
    guest_regs.f[1] = 150.0f;
    reg(R_RA) = em::psp_func_09D24D48::address;
  });
  y(120.0f);
  EXPECT_EQ(run(em::em01_action_double_hop::address), (Log{"motion 92,0,0 @1", "substate @1"}));
  EXPECT_EQ(y(), 150.0f);
}

}  // namespace
