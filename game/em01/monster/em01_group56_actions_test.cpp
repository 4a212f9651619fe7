// The em01 falls to the floor, the group-5 wait-and-enter and the empty group-6 actions.
#include "game/em01/monster/em01_test_fixture.h"

#include "game_records/eboot/globals.h"
#include "game_records/game_task/globals.h"
#include "game_records/em01/em01_monster.h"

namespace {

using namespace em01_test;
namespace em = game::em01;
namespace gt = game::game_task;
namespace eb = game::eboot;

// Calls the falls to the floor, the wait-and-enter and the empty actions one call at a time, with
// the functions they use replaced by fakes. The fakes append to a log, and the number after @ is
// the step the monster had at that moment, so an expected log fixes both the order of calls and
// when the step was raised. Between calls the tests edit the actor's record directly to bring on
// the next phase: its height, its layer flags or its step.
constexpr u32 PLAY_STATE = 0x08C70000;

// Shares the fakes for motion, end, clear, emit and move; the wait test adds its own fake for the
// record lookup.
class Em01Group56Test : public Em01Test {
 protected:
  void SetUp() override {
    Em01Test::SetUp();
    fake_set_motion();
    actor_fake(gt::actor_begin_action::address, "begin", {});
    actor_fake(em::em01_end_action::address, "end", {R_A1, R_A2});
    actor_fake(eb::actor_clear_velocity_acceleration::address, "clear", {});
    // The emitter must get the address of the actor's position in a1, not the actor itself, and
    // zero in a2.
    fake_fn(gt::actor_emit_object_and_sound::address, [this] {
      EXPECT_EQ(reg(R_A1), ACTOR + GAME_ACTOR_POSITION);
      EXPECT_EQ(reg(R_A2), 0u);
      note("emit");
    });
    // Stands in for the movement: it adds the lift to the height and leaves the acceleration
    // unused, so the lift stays at -50 and the fall can be worked out by hand. It also requires
    // the word at +4 of the move angles to hold the yaw stored in SetUp, 0x2345.
    fake_fn(gt::actor_move_and_accelerate::address, [this] {
      EXPECT_EQ(reg(R_A1), ACTOR + EM01_MONSTER_MOVE_ANGLES);
      EXPECT_EQ(psp_load_u32(ACTOR + EM01_MONSTER_MOVE_ANGLES + 4), 0x2345u);
      note("move");
      psp_store_float(ACTOR + GAME_ACTOR_POSITION_Y, psp_load_float(ACTOR + GAME_ACTOR_POSITION_Y) +
                                                        psp_load_float(ACTOR + GAME_ACTOR_LIFT_A));
    });
    psp_store_u32(ACTOR + GAME_ACTOR_YAW, 0x2345);
    all_running();
  }
};

TEST_F(Em01Group56Test, FallsLandAndRecover) {
  for (u32 f : {u32{em::em01_action_fall_to_floor::address}, u32{em::em01_action_fall_to_floor_1206::address}}) {
    // Kinds 11, 41 and 49 emit at the landing; kind 12 stands for those that land without it.
    for (auto [kind, emits] : {std::pair<u32, bool>{11, true}, {41, true}, {49, true}, {12, false}}) {
      SCOPED_TRACE(kind);
      // The previous pass ended at step 4 with layer 0 stopped, so both are put back before the
      // next kind.
      set_step(0);
      all_running();
      psp_store_u8(ACTOR + GAME_ACTOR_KIND_BYTE, kind);
      psp_store_u8(ACTOR + GAME_ACTOR_GAUGE_EVENT, 0);
      psp_store_float(ACTOR + GAME_ACTOR_LIFT_A, 0.0f);
      // Non-zero values go in first, so the zeros checked after the opening call must have been
      // written by it.
      psp_store_u32(ACTOR + EM01_MONSTER_MOVE_ANGLES, 5);
      psp_store_u32(ACTOR + EM01_MONSTER_MOVE_ANGLES + 8, 5);
      psp_store_float(ACTOR + GAME_ACTOR_ACCELERATION, 3.0f);
      psp_store_float(ACTOR + GAME_ACTOR_ACCELERATION + 8, 3.0f);
      EXPECT_EQ(run(f), (Log{"begin @1", "motion 77 @1"}));
      EXPECT_EQ(psp_load_u32(ACTOR + GAME_ACTOR_ACCELERATION), 0u);
      EXPECT_EQ(psp_load_u32(ACTOR + GAME_ACTOR_ACCELERATION + 8), 0u);
      EXPECT_EQ(psp_load_u32(ACTOR + EM01_MONSTER_MOVE_ANGLES + 8), 0u);
      EXPECT_EQ(psp_load_float(ACTOR + GAME_ACTOR_LIFT_A), -50.0f);
      // 0xC1200000 is the float -10.0, the downward acceleration set by the opening.
      EXPECT_EQ(psp_load_u32(ACTOR + GAME_ACTOR_ACCELERATION + 4), 0xC1200000u);
      EXPECT_EQ(psp_load_u32(ACTOR + EM01_MONSTER_MOVE_ANGLES), 0u);
      EXPECT_EQ(psp_load_u8(ACTOR + GAME_ACTOR_GROUND), 2u);
      // Only the 1206 form writes 2 to the gauge event; the plain form leaves the 0 stored above.
      EXPECT_EQ(psp_load_u8(ACTOR + GAME_ACTOR_GAUGE_EVENT), f == em::em01_action_fall_to_floor::address ? 0u : 2u);
      psp_store_float(ACTOR + GAME_ACTOR_GROUND_HEIGHT, 0.0f);
      // From 60 the first move gives 60 - 50 = 10, still above the floor at 0; the second gives
      // -40, which triggers the landing and is then set back to 0.
      psp_store_float(ACTOR + GAME_ACTOR_POSITION_Y, 60.0f);
      EXPECT_EQ(run(f), Log{"move @1"});  // 10
      Log land{"move @1", "motion 78 @2", "clear @2"};
      if (emits) land.push_back("emit @2");
      EXPECT_EQ(run(f), land);
      EXPECT_EQ(psp_load_float(ACTOR + GAME_ACTOR_POSITION_Y), 0.0f);
      EXPECT_EQ(psp_load_u8(ACTOR + GAME_ACTOR_GROUND), 0u);
      // With layer 0 stopped, the landing motion counts as over: step 2 moves on to motion 71,
      // step 3 ends the action, and step 4 does nothing more.
      layer_flags(0, 0);
      EXPECT_EQ(run(f), Log{"motion 71 @3"});
      EXPECT_EQ(run(f), (Log{"end 0,0 @4", "clear @4"}));
      EXPECT_EQ(run(f), Log{});
    }
  }
  set_step(0);
  // A lift already faster than -50 downward is kept by the opening, not replaced.
  psp_store_float(ACTOR + GAME_ACTOR_LIFT_A, -80.0f);
  run(em::em01_action_fall_to_floor::address);
  EXPECT_EQ(psp_load_float(ACTOR + GAME_ACTOR_LIFT_A), -80.0f);
  // Step 9 is past the last phase, yet the 1206 form still writes the gauge event, so that write
  // does not depend on the step.
  set_step(9);
  psp_store_u8(ACTOR + GAME_ACTOR_GAUGE_EVENT, 0);
  run(em::em01_action_fall_to_floor_1206::address);
  EXPECT_EQ(psp_load_u8(ACTOR + GAME_ACTOR_GAUGE_EVENT), 2u);
}

TEST_F(Em01Group56Test, WaitAndEnterUntilTheRecordAdmitsTheMonster) {
  u32 admitted = 0;
  psp_store_u32(PLAY_STATE_PTR, PLAY_STATE);
  // Captures admitted by reference, so changing the variable later changes the answer of the same
  // fake.
  fake_fn(eb::record_mode46_value::address, [&] {
    EXPECT_EQ(reg(R_A0), PLAY_STATE);
    EXPECT_EQ(reg(R_A1), ACTOR);
    note("record");
    reg(R_V0) = admitted;
  });
  psp_store_u16(ACTOR + GAME_ACTOR_AREA, 7);
  // The area heights are 4-byte floats indexed by the actor's area, so area 7 reads the entry at
  // byte 28.
  psp_store_float(AREA_HEIGHTS + 4 * 7, 250.0f);
  psp_store_float(ACTOR + GAME_ACTOR_POSITION_Y, 3.0f);
  // While refused, the actor gets mode 2 and keeps its height and its step, so the next call asks
  // again.
  EXPECT_EQ(run(em::em01_action_wait_and_enter::address), Log{"record @0"});
  EXPECT_EQ(psp_load_u8(ACTOR + GAME_ACTOR_MODE), 2u);
  EXPECT_EQ(psp_load_float(ACTOR + GAME_ACTOR_POSITION_Y), 3.0f);
  EXPECT_EQ(psp_load_u8(ACTOR + GAME_ACTOR_GROUND), 0u);
  admitted = 1;
  // Cleared so that the check below shows the admitted path does not write mode 2.
  psp_store_u8(ACTOR + GAME_ACTOR_MODE, 0);
  EXPECT_EQ(run(em::em01_action_wait_and_enter::address), (Log{"record @0", "next 2,1,0 @0"}));
  EXPECT_EQ(psp_load_float(ACTOR + GAME_ACTOR_POSITION_Y), 250.0f);
  EXPECT_EQ(psp_load_u8(ACTOR + GAME_ACTOR_GROUND), 2u);
  EXPECT_EQ(psp_load_u8(ACTOR + GAME_ACTOR_MODE), 0u);
  // At step 1 even the record is not asked.
  set_step(1);
  EXPECT_EQ(run(em::em01_action_wait_and_enter::address), Log{});
}

TEST_F(Em01Group56Test, EmptyActionsChangeNothing) {
  for (u32 f : {u32{em::em01_action_empty_a::address}, u32{em::em01_action_empty_b::address}}) {
    // Marker values in v0 and a1 would show a result or an argument written by an action that
    // should do nothing.
    reg(R_V0) = 0x1234;
    reg(R_A1) = 0x5678;
    EXPECT_EQ(run(f), Log{});
    EXPECT_EQ(reg(R_V0), 0x1234u);
    EXPECT_EQ(reg(R_A1), 0x5678u);
    EXPECT_EQ(step(), 0u);
  }
}

}  // namespace
