// The em01 rise-and-land action: the motion sets by the variant, the 120-frame hold, the take-off
// and launch, the flight from frame 94, the descent within 372 of the floor and the touch-down.
#include "game/em01/monster/em01_test_fixture.h"

#include "game_records/eboot/globals.h"
#include "game_records/em01/globals.h"

namespace {

using namespace em01_test;
namespace em = game::em01;
namespace gt = game::game_task;
namespace eb = game::eboot;

// Drives the rise-and-land handler through its step table with the routines it calls faked, and
// checks each frame's calls, the group byte, the timer and the height. The tests choose the
// starting step themselves and then steer by the layer flag, the frames listed as reached, the
// sub-state's answer and the height. Frame tests are logged here as "reached layer@frame", so a
// frame that only asks and does nothing else still leaves an entry.
constexpr u32 CAMERA = 0x08C90000;

class Em01RiseLandTest : public Em01Test {
 protected:
  void SetUp() override {
    Em01Test::SetUp();
    fake_frame_tests(true);
    hit_layer = 0;
    fake_fn(gt::actor_set_motion::address, [this] {
      EXPECT_EQ(reg(R_A0), ACTOR);
      note("motion " + std::to_string(reg(R_A1)) + "," + std::to_string(reg(R_A2)) + "," + std::to_string(reg(R_A3)));
    });
    actor_fake(gt::actor_begin_action::address, "begin", {});
    actor_fake(em::em01_substate_set::address, "substate");
    // Reads sub_done at the time of the call, so a test can change the answer between frames.
    fake_fn(em::em01_substate_update::address, [this] {
      EXPECT_EQ(reg(R_A0), ACTOR);
      note("update");
      reg(R_V0) = sub_done;
    });
    actor_fake(em::em01_spawn_class14_point11::address, "dust", {});
    actor_fake(em::em01_end_action::address, "end", {R_A1, R_A2});
    fake_fn(eb::camera_shake_from_actor::address, [this] {
      EXPECT_EQ(reg(R_A0), CAMERA);
      EXPECT_EQ(reg(R_A2), ACTOR);
      note("camera " + std::to_string(reg(R_A1)));
    });
    psp_store_u32(CAMERA_PTR, CAMERA);
    const u32 blocks[8] = {em::em01_rise_land_step_begin::address,    em::em01_rise_land_step_first_end::address,
                           em::em01_rise_land_step_hold::address,     em::em01_rise_land_step_takeoff::address,
                           em::em01_rise_land_step_launch::address,   em::em01_rise_land_step_airborne::address,
                           em::em01_rise_land_step_touchdown::address, em::em01_rise_land_step_finish::address};
    // The handler jumps to the address it loads for its step, so the table must hold all eight
    // blocks in step order before the first run.
    for (u32 k = 0; k < 8; ++k) psp_store_u32(EM01_RISE_LAND_STEPS + 4 * k, blocks[k]);
    all_running();
  }
  Log rise(u32 variant) {
    // The handler takes the variant from a1 on every call, and its own calls overwrite a1, so it
    // is set again for each frame.
    reg(R_A1) = variant;
    return run(em::em01_action_rise_and_land::address);
  }
  static void height(f32 y) { psp_store_float(ACTOR + GAME_ACTOR_POSITION_Y, y); }
  u32 sub_done = 0;
};

TEST_F(Em01RiseLandTest, MotionSetsByTheVariantAndTheHold) {
  const struct {
    // Variant 0x100 has a low byte of 0 and still selects the second set, because the handler
    // tests the whole word.
    u32 variant, opening, held, closing;
  } CASES[] = {{0, 69, 70, 71}, {1, 74, 75, 72}, {0x100, 74, 75, 72}};
  for (const auto& c : CASES) {
    SCOPED_TRACE(c.variant);
    // The case before ends at step 3 with layer 0 stopped, so both are put back.
    set_step(0);
    layer_flags(0, 1);
    psp_store_u8(ACTOR + GAME_ACTOR_GROUND, 2);
    psp_store_u32(ACTOR + GAME_ACTOR_COLLISION_FLAGS, 7);
    EXPECT_EQ(rise(c.variant), (Log{"begin @1", "motion " + std::to_string(c.opening) + ",0,0 @1"}));
    EXPECT_EQ(psp_load_u8(ACTOR + GAME_ACTOR_GROUND), 0u);
    EXPECT_EQ(psp_load_u32(ACTOR + GAME_ACTOR_COLLISION_FLAGS), 5u);
    EXPECT_EQ(rise(c.variant), Log{});
    layer_flags(0, 0);
    // A stale 77 shows that entering the hold zeroes the timer; kept, it would end the hold 77
    // frames early.
    psp_store_u32(ACTOR + GAME_ACTOR_STEP_TIMER, 77);
    EXPECT_EQ(rise(c.variant), Log{"motion " + std::to_string(c.held) + ",0,0 @2"});
    EXPECT_EQ(psp_load_u32(ACTOR + GAME_ACTOR_STEP_TIMER), 0u);
    // Calls 1 to 119 leave the timer below 120 and stay silent; the 120th makes it 120 and starts
    // the closing motion. The stopped layer plays no part in the hold.
    for (u32 k = 1; k < 120; ++k) ASSERT_EQ(rise(c.variant), Log{}) << k;
    EXPECT_EQ(rise(c.variant), Log{"motion " + std::to_string(c.closing) + ",0,0 @3"});
    EXPECT_EQ(psp_load_u32(ACTOR + GAME_ACTOR_STEP_TIMER), 120u);
  }
}

TEST_F(Em01RiseLandTest, HoldReadsItsCounterSigned) {
  set_step(2);
  // As a signed word this is -256, and -255 after the count, so the hold goes on; an unsigned
  // compare would end it at once.
  psp_store_u32(ACTOR + GAME_ACTOR_STEP_TIMER, 0xFFFFFF00);
  EXPECT_EQ(rise(0), Log{});
  psp_store_u32(ACTOR + GAME_ACTOR_STEP_TIMER, 200);
  EXPECT_EQ(rise(0), Log{"motion 71,0,0 @3"});
}

TEST_F(Em01RiseLandTest, TakesOffFliesAndLands) {
  set_step(3);
  EXPECT_EQ(rise(0), Log{"reached 0@66 @3"});
  reached = {66.0f};
  psp_store_u8(ACTOR + GAME_ACTOR_GROUND, 2);
  EXPECT_EQ(rise(0), (Log{"reached 0@66 @3", "motion 55,20,70 @4"}));
  EXPECT_EQ(psp_load_u8(ACTOR + GAME_ACTOR_GROUND), 0u);
  EXPECT_EQ(rise(0), Log{});
  layer_flags(0, 0);
  EXPECT_EQ(rise(0), (Log{"motion 92,2,70 @5", "substate 10 @5"}));
  reached = {};
  EXPECT_EQ(rise(0), Log{"reached 0@94 @5"});
  EXPECT_EQ(psp_load_u8(ACTOR + GAME_ACTOR_GROUND), 0u);
  reached = {94.0f};
  psp_store_float(ACTOR + GAME_ACTOR_GROUND_HEIGHT, 100.0f);
  height(0.0f);
  sub_done = 0x100;  // the low byte is 0: no landing test even below the floor
  EXPECT_EQ(rise(0), (Log{"reached 0@94 @5", "update @5"}));
  EXPECT_EQ(psp_load_u8(ACTOR + GAME_ACTOR_GROUND), 2u);
  sub_done = 1;
  // With the floor at 100 the limit is 100 + 372 = 472: 472.5 flies on, and 472.0 starts the
  // landing because the compare includes equality.
  height(472.5f);
  EXPECT_EQ(rise(0), (Log{"reached 0@94 @5", "update @5"}));
  height(472.0f);
  EXPECT_EQ(rise(0), (Log{"reached 0@94 @5", "update @5", "motion 93,0,0 @6", "substate 11 @6"}));
  height(100.5f);
  EXPECT_EQ(rise(0), Log{"update @6"});
  height(80.0f);
  EXPECT_EQ(rise(0), (Log{"update @6", "motion 94,0,0 @7", "dust @7", "camera 2 @7"}));
  EXPECT_EQ(psp_load_u8(ACTOR + GAME_ACTOR_GROUND), 0u);
  EXPECT_EQ(psp_load_float(ACTOR + GAME_ACTOR_POSITION_Y), 100.0f);
  // Layer 0 has been stopped since the launch, and the finish would end the action at once without
  // this.
  layer_flags(0, 1);
  EXPECT_EQ(rise(0), Log{});
  layer_flags(0, 0);
  EXPECT_EQ(rise(0), Log{"end 0,0 @8"});
  height(3.0f);
  // The table has entries for steps 0 to 7 only; from 8 up the handler returns without a jump.
  for (u32 s : {8u, 99u}) {
    set_step(s);
    EXPECT_EQ(rise(0), Log{}) << s;
  }
  EXPECT_EQ(psp_load_float(ACTOR + GAME_ACTOR_POSITION_Y), 3.0f);  // no floor clamp
}

}  // namespace
