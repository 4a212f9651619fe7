// The em01 jump actions: take-off, turn windows, descent, touch-down, volley and floor clamp.
#include "game/em01/monster/em01_test_fixture.h"
#include "game_records/eboot/globals.h"

namespace {

using namespace em01_test;
namespace em = game::em01;
namespace gt = game::game_task;
namespace gs = game::game_sub;
namespace eb = game::eboot;

// Steps the two jump actions through take-off, flight, touch-down and end, with fakes logging
// calls and the step they were made at. Three inputs drive the phases: the frames in reached and
// window answer the two kinds of frame test, sub_done is what the sub-state update returns, and
// the height is set by hand because no fake moves the actor. The variant goes in through a1 on
// every call.
constexpr u32 TASK_MANAGER = 0x08D20000, CAMERA = 0x08D30000;

// Adds short accessors for yaw, height, floor and ground state, which both jump actions read or
// write.
class Em01JumpActionsTest : public Em01Test {
 protected:
  void SetUp() override {
    Em01Test::SetUp();
    fake_set_motion();
    fake_frame_tests();
    actor_fake(em::em01_end_action::address, "end", {R_A1, R_A2});
    actor_fake(em::em01_substate_set::address, "substate");
    actor_fake(em::em01_spawn_class14_point11::address, "dust", {});
    // Returns sub_done in v0 as a whole word, which lets a test put bits above the low byte.
    fake_fn(em::em01_substate_update::address, [this] {
      EXPECT_EQ(reg(R_A0), ACTOR);
      note("update");
      reg(R_V0) = sub_done;
    });
    // a0 must be the camera loaded through CAMERA_PTR, and a2 the actor the shake comes from.
    fake_fn(eb::camera_shake_from_actor::address, [this] {
      EXPECT_EQ(reg(R_A0), CAMERA);
      EXPECT_EQ(reg(R_A2), ACTOR);
      note("camera " + std::to_string(reg(R_A1)));
    });
    fake_fn(gs::spawn_class11_at_joint::address, [this] {
      EXPECT_EQ(reg(R_A0), ACTOR);
      note("class11 " + std::to_string(reg(R_A1)) + "," + std::to_string(reg(R_A2)) + "," +
           std::to_string(reg(R_A3)));
    });
    fake_fn(gt::spawn_task_object_08::address, [this] {
      EXPECT_EQ(reg(R_A0), TASK_MANAGER);
      EXPECT_EQ(reg(R_A1), ACTOR);
      note("task08 " + std::to_string(reg(R_A2)) + "," + std::to_string(reg(R_A3)) + "," +
           std::to_string(reg(R_T0)) + "," + std::to_string(reg(R_T1)) + "," + std::to_string(reg(R_T2)));
    });
    psp_store_u32(TASK_OBJECT_MANAGER_PTR, TASK_MANAGER);
    psp_store_u32(CAMERA_PTR, CAMERA);
    all_running();
  }
  // Sets a1 before each run, since the actions read the variant from the register and keep no copy
  // in the actor.
  Log run_variant(u32 f, u32 variant) {
    reg(R_A1) = variant;
    return run(f);
  }
  static u32 yaw() { return psp_load_u32(ACTOR + GAME_ACTOR_YAW); }
  static f32 height() { return psp_load_float(ACTOR + GAME_ACTOR_POSITION_Y); }
  static void height(f32 y) { psp_store_float(ACTOR + GAME_ACTOR_POSITION_Y, y); }
  static void floor(f32 y) { psp_store_float(ACTOR + GAME_ACTOR_GROUND_HEIGHT, y); }
  static u32 ground() { return psp_load_u8(ACTOR + GAME_ACTOR_GROUND); }
  u32 sub_done = 0;
};

TEST_F(Em01JumpActionsTest, DescentTakesOffDescendsAndTouchesDown) {
  const u32 f = em::em01_act_jump_descend_land::address;
  psp_store_u32(ACTOR + GAME_ACTOR_COLLISION_FLAGS, 3);
  floor(100.0f);
  // Starts 50 below the floor to show that the clamp acts even on the opening call.
  height(50.0f);
  EXPECT_EQ(run_variant(f, 0), (Log{"motion 92 @1", "substate 10 @1"}));
  EXPECT_EQ(psp_load_u32(ACTOR + GAME_ACTOR_COLLISION_FLAGS), 1u);
  EXPECT_EQ(height(), 100.0f);  // the clamp ends every call
  height(1000.0f);
  EXPECT_EQ(run_variant(f, 0), Log{});  // before frame 94 nothing flies
  EXPECT_EQ(ground(), 0u);
  reached = {94.0f};
  EXPECT_EQ(run_variant(f, 0), Log{"update @1"});
  EXPECT_EQ(ground(), 2u);
  // 0x100 is non-zero as a word but its low byte is 0, so the descent must not start.
  sub_done = 0x100;  // only the low byte counts
  EXPECT_EQ(run_variant(f, 0), Log{"update @1"});
  sub_done = 1;  // 1000 > 100 + 372
  EXPECT_EQ(run_variant(f, 0), Log{"update @1"});
  // 472 is exactly the floor at 100 plus 372; the limit itself is included, so the descent starts
  // here.
  height(472.0f);
  EXPECT_EQ(run_variant(f, 0), (Log{"update @1", "motion 93 @2", "substate 11 @2"}));
  EXPECT_EQ(run_variant(f, 0), Log{"update @2"});
  // Standing exactly at the floor already counts as touching down.
  height(100.0f);
  EXPECT_EQ(run_variant(f, 0), (Log{"update @2", "motion 94 @3", "dust @3", "camera 2 @3"}));
  EXPECT_EQ(ground(), 0u);
  EXPECT_EQ(run_variant(f, 0), Log{});
  layer_flags(0, 0);
  height(20.0f);
  EXPECT_EQ(run_variant(f, 0), Log{"end 0,0 @4"});
  EXPECT_EQ(height(), 100.0f);
  // The action has ended at step 4, yet a further call still raises the height to the floor.
  height(20.0f);
  EXPECT_EQ(run_variant(f, 0), Log{});
  EXPECT_EQ(height(), 100.0f);
}

TEST_F(Em01JumpActionsTest, DescentTouchDownSetsTheHeightToTheFloor) {
  set_step(2);
  floor(100.0f);
  height(-30.0f);
  EXPECT_EQ(run_variant(em::em01_act_jump_descend_land::address, 0),
            (Log{"update @2", "motion 94 @3", "dust @3", "camera 2 @3"}));
  EXPECT_EQ(height(), 100.0f);
}

// A frame missing from hits counts as not reached, even if a later one is listed. With {16, 106}
// variant 2 finds both windows open, as 36 and 118 are absent, and adds 1092 + 910 = 2002 in one
// call. Listing 36 as well closes the first window and leaves 910.
TEST_F(Em01JumpActionsTest, DescentTurnWindowsByVariant) {
  const struct {
    u32 variant;
    std::vector<f32> hits;
    u32 turn;
  } CASES[] = {
      {0, {12.0f, 16.0f, 106.0f}, 0},
      {1, {12.0f}, 993},
      {1, {12.0f, 34.0f}, 0},
      {1, {34.0f}, 0},  // the end is not tested before the start
      {0x101, {12.0f}, 993},  // the low byte of a1
      {2, {16.0f}, 1092},
      {2, {16.0f, 36.0f, 106.0f}, 910},
      {2, {16.0f, 106.0f}, 1092 + 910},
      {2, {16.0f, 36.0f, 106.0f, 118.0f}, 0},
      {3, {12.0f, 16.0f, 106.0f}, 0},
  };
  for (const auto& c : CASES) {
    SCOPED_TRACE(c.variant);
    set_step(1);
    // Starting near the top of 16 bits makes a wrap visible: 0xFFF0 + 993 is 66513, above 65535.
    psp_store_u32(ACTOR + GAME_ACTOR_YAW, 0xFFF0);
    reached = c.hits;
    run_variant(em::em01_act_jump_descend_land::address, c.variant);
    EXPECT_EQ(yaw(), 0xFFF0u + c.turn);  // the whole word, no 16-bit wrap
  }
}

// The second call passes variant 0 with the window still open and adds nothing, so the yaw stays
// at one step of 993.
TEST_F(Em01JumpActionsTest, DescentVariantIsReadOnEveryCall) {
  set_step(1);
  reached = {12.0f};
  run_variant(em::em01_act_jump_descend_land::address, 1);
  run_variant(em::em01_act_jump_descend_land::address, 0);
  EXPECT_EQ(yaw(), 993u);
}

TEST_F(Em01JumpActionsTest, SpawnLandTurnsFiresTheVolleyAndLands) {
  const u32 f = em::em01_act_jump_spawn_land::address;
  // This action passes only a1 to the end call, so the fake from SetUp, which also logs a2, would
  // record a leftover value.
  actor_fake(em::em01_end_action::address, "end");  // a2 is left as it is
  floor(0.0f);
  height(10.0f);
  EXPECT_EQ(run_variant(f, 1), (Log{"motion 52 @1", "substate 8 @1"}));
  // Frame 0 is reached and 20 is not, so the turn window is open: variant 1 adds 1638 and variant
  // 2 takes it off again, back to 0.
  reached = {0.0f};
  EXPECT_EQ(run_variant(f, 1), Log{});
  EXPECT_EQ(yaw(), 1638u);
  EXPECT_EQ(run_variant(f, 2), Log{});
  EXPECT_EQ(yaw(), 0u);
  EXPECT_EQ(run_variant(f, 0), Log{});
  // Unlike the descent, which keeps the low byte, this action compares the whole word, so 0x101
  // matches neither variant and does not turn.
  EXPECT_EQ(run_variant(f, 0x101), Log{});  // the whole word
  EXPECT_EQ(yaw(), 0u);
  // Reaching 20 closes the turn window, and reaching 76 makes the actor airborne and starts the
  // sub-state updates.
  reached = {0.0f, 20.0f, 76.0f};
  EXPECT_EQ(run_variant(f, 1), Log{"update @1"});
  EXPECT_EQ(yaw(), 0u);
  EXPECT_EQ(ground(), 2u);
  // The volley test comes before the flight test in the same step, so the three spawns precede the
  // update.
  window = {90.0f};
  EXPECT_EQ(run_variant(f, 1), (Log{"class11 36,1,0 @1", "class11 36,2,0 @1", "task08 34,0,2,8738,0 @1", "update @1"}));
  window = {};
  // A finished sub-state is not enough: there is no 372 margin here, and the height must be at or
  // below the floor.
  sub_done = 1;  // 10 above the floor
  EXPECT_EQ(run_variant(f, 1), Log{"update @1"});
  height(0.0f);
  // The motion is set before the step is raised, so it logs @1 while the dust and the camera log
  // @2; the descent does it the other way round.
  EXPECT_EQ(run_variant(f, 1), (Log{"update @1", "motion 57 @1", "dust @2", "camera 2 @2"}));
  EXPECT_EQ(ground(), 0u);
  EXPECT_EQ(run_variant(f, 1), Log{});
  layer_flags(0, 0);
  EXPECT_EQ(run_variant(f, 1), Log{"end 0 @3"});
  height(-5.0f);
  EXPECT_EQ(run_variant(f, 1), Log{});
  EXPECT_EQ(height(), 0.0f);
}

TEST_F(Em01JumpActionsTest, SpawnLandBelowTheFloorLandsAtIt) {
  set_step(1);
  reached = {76.0f};
  sub_done = 1;
  floor(30.0f);
  height(-10.0f);
  EXPECT_EQ(run_variant(em::em01_act_jump_spawn_land::address, 0),
            (Log{"update @1", "motion 57 @1", "dust @2", "camera 2 @2"}));
  EXPECT_EQ(height(), 30.0f);
}

}  // namespace
