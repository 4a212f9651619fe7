// The em59 spawning attacks and backward leap: the twins' motions and hold by variant, the spawn
// at their frame with each variant's object and arguments (t2 from the hold left), the end; the
// leap's rise at frame 88 with its spawn, its move and its hand-over on layer 1.
#include <gtest/gtest.h>

#include "game/em59/monster/em59_handler_test_fixture.h"
#include "game_records/eboot/globals.h"

namespace {

using namespace em59_test;
namespace em = game::em59;
namespace gt = game::game_task;
namespace eb = game::eboot;

using Log = std::vector<Call>;
constexpr u32 MANAGER = 0x08C50000;
constexpr u32 LEAP = em::em59_action_leap_back_47::address;

// Drives the attacks one call at a time, as successive ticks would. The crossing field decides
// whether the faked frame tests report the spawn frame, and the spawn fakes keep their arguments
// for the test to read.
class Em59SpawnAttacksTest : public HandlerTest {
 protected:
  void SetUp() override {
    HandlerTest::SetUp();
    psp_store_u32(TASK_OBJECT_MANAGER_PTR, MANAGER);
    logged_any(eb::animation_frame_window_test::address, "window", [this] {
      EXPECT_EQ(reg(R_A0), MONSTER + GAME_ACTOR_ANIMATOR);
      EXPECT_EQ(reg(R_A1), 0u);
      // The frame travels in f12, not in a1, so it replaces the logged argument; the frames used,
      // 10 and 6, are whole numbers and lose nothing in the cast.
      log.back().arg = static_cast<u32>(guest_regs.f[12]);
      reg(R_V0) = crossing != 0 ? 2 : 0;  // any non-zero answer
    });
    logged_any(eb::animation_frame_reached_test::address, "reached", [this] {
      EXPECT_EQ(reg(R_A0), MONSTER + GAME_ACTOR_ANIMATOR);
      EXPECT_EQ(guest_regs.f[12], 88.0f);
      reg(R_V0) = crossing;
    });
    for (const u32 address : {u32{gt::spawn_task_object_28::address}, u32{gt::spawn_task_object_30::address}}) {
      logged_any(address, address == gt::spawn_task_object_28::address ? "spawn28" : "spawn30", [this] {
        EXPECT_EQ(reg(R_A0), MANAGER);
        EXPECT_EQ(reg(R_A1), MONSTER);
        EXPECT_EQ(reg(R_T1), 0u);
        log.back().arg = reg(R_A2);
        // Keeps a3, t0 and t2 in that order. The routines set t2 just for object 30, so the third
        // value has meaning only there.
        spawned = {reg(R_A3), reg(R_T0), reg(R_T2)};
      });
    }
    logged(em::em59_action_finish::address, "finish");
    logged(em::em59_action_finish_airborne::address, "finish2");
    logged(eb::actor_clear_velocity_acceleration::address, "clearvel");
    logged(gt::actor_move_by_velocity::address, "move", [this] {
      // The three angles are copied during the call, so the test sees what the move was given at
      // that moment.
      for (u32 i = 0; i < 3; ++i) angles[i] = psp_load_u32(reg(R_A1) + 4 * i);
      expect_frame(16, 12);
      expect_saved(8, R_S1);
      expect_saved(4, R_S0);
    });
  }
  u32 timer() { return psp_load_u32(MONSTER + GAME_ACTOR_STEP_TIMER); }
  u32 crossing = 0;
  std::vector<u32> spawned;
  u32 angles[3] = {};
};

// One row for each use of the spawning-attack macro, holding the arguments that differ between the
// twins.
struct Twin {
  u32 address, held, closing, frame, t0_short, t0_long;
};
const Twin TWINS[] = {{em::em59_action_spawn_42_43_44::address, 43, 44, 10, 1820, 4551},
                      {em::em59_action_spawn_42_52_53::address, 52, 53, 6, 0, 0}};

TEST_F(Em59SpawnAttacksTest, TwinsOpenHoldAndClose) {
  for (const Twin& t : TWINS) {
    SCOPED_TRACE(t.held);
    // Only the low byte picks the variant, so 0x100 must behave like 0 and take the short hold.
    for (const u32 variant : {0u, 1u, 0x100u}) {
      SCOPED_TRACE(variant);
      const bool long_hold = (variant & 0xFF) != 0;
      set_step(0);
      // Ground state and collision flags start non-zero, so the zeros expected after the first
      // call show that opening the motion resets them.
      psp_store_u8(MONSTER + GAME_ACTOR_GROUND, 2);
      psp_store_u32(MONSTER + GAME_ACTOR_COLLISION_FLAGS, 0x2);
      run(t.address, variant);
      EXPECT_EQ(log, (Log{{"motion", 42}}));
      EXPECT_EQ(step(), 1u);
      EXPECT_EQ(ground(), 0u);
      EXPECT_EQ(collision(), 0u);
      running(true, 0);
      run(t.address, variant);
      EXPECT_TRUE(log.empty());
      running(false, 0);
      run(t.address, variant);
      EXPECT_EQ(log, (Log{{"motion", t.held}}));
      EXPECT_EQ(step(), 2u);
      EXPECT_EQ(timer(), long_hold ? 60u : 10u);
      // The hold: a spawn in the call of a crossing, the timer counted in the same call.
      u32 calls = 0;
      // The bound of 100 ends the loop if the step never advances, and the count check below then
      // fails.
      while (step() == 2 && calls < 100) {
        // The crossing falls on the second call. The first has already counted the long hold from
        // 60 to 59, so the object's life is 59 - 20 = 39.
        crossing = calls == 1 ? 1 : 0;
        spawned.clear();
        run(t.address, variant);
        ++calls;
        if (calls == 2) {
          // Entry 0 is the frame test, which runs on each call of the hold; the spawn follows it.
          EXPECT_EQ(log[1].what, long_hold ? "spawn30" : "spawn28");
          EXPECT_EQ(log[1].arg, long_hold ? 11u : 9u);
          EXPECT_EQ(spawned[0], 0u);
          EXPECT_EQ(spawned[1], long_hold ? t.t0_long : t.t0_short);
          if (long_hold) {
            EXPECT_EQ(spawned[2], 39u);  // the hold left before this call's count, less 20
          }
        }
      }
      // The timer is lowered on each call and the step changes in the call that brings it to 0, so
      // a hold of 10 lasts exactly 10 calls.
      EXPECT_EQ(calls, long_hold ? 60u : 10u);
      EXPECT_EQ(log.back(), (Call{"motion", t.closing}));
      EXPECT_EQ(log.front(), (Call{"window", t.frame}));
      EXPECT_EQ(step(), 3u);
      running(true, 0);
      run(t.address, variant);
      EXPECT_TRUE(log.empty());
      running(false, 0);
      run(t.address, variant);
      // No call comes before the finish in this step, so a1 still holds the variant the routine
      // was given.
      EXPECT_EQ(log, (Log{{"finish", variant}}));
      EXPECT_EQ(step(), 4u);
      // Step 4 matches no branch, so a further call does nothing.
      run(t.address, variant);
      EXPECT_TRUE(log.empty());
    }
  }
}

// Enters the hold directly with chosen timer values, to pin how t2 is cut to 16 bits and
// sign-extended while the timer keeps its full word.
TEST_F(Em59SpawnAttacksTest, LongHoldsLifeFromTheTimerAsASignedHalfword) {
  set_step(2);
  crossing = 1;
  psp_store_u32(MONSTER + GAME_ACTOR_STEP_TIMER, 5);
  run(em::em59_action_spawn_42_43_44::address, 1);
  EXPECT_EQ(spawned[2], 0xFFFFFFF1u);  // 5 - 20 = -15
  EXPECT_EQ(timer(), 4u);
  // 0x18014 - 20 is 0x18000; its low half, 0x8000, has the sign bit set and becomes 0xFFFF8000.
  psp_store_u32(MONSTER + GAME_ACTOR_STEP_TIMER, 0x18014);
  run(em::em59_action_spawn_42_43_44::address, 1);
  EXPECT_EQ(spawned[2], 0xFFFF8000u);  // 0x18014 - 20, its low 16 bits read signed
}

// Walks the leap through its steps: the motion, the wait for frame 88, the rise with its spawn,
// the move on each call, and the hand-over.
TEST_F(Em59SpawnAttacksTest, LeapRisesBackwardAndHandsOverInTheAir) {
  set_step(0);
  psp_store_u8(MONSTER + GAME_ACTOR_GROUND, 2);
  run(LEAP);
  EXPECT_EQ(log, (Log{{"motion", 47}}));
  EXPECT_EQ(ground(), 0u);
  crossing = 0;
  run(LEAP);
  EXPECT_EQ(log, (Log{{"reached", 0}}));
  EXPECT_EQ(step(), 1u);
  crossing = 1;
  // The yaw must become the middle move angle, while the outer two, filled with junk below, must
  // be zeroed; the move fake later confirms all three.
  psp_store_u32(MONSTER + GAME_ACTOR_YAW, 0x12345);
  psp_store_u8(MONSTER + EM59_MONSTER_CRUISE_FLAG, 1);
  psp_store_u32(MONSTER + EM59_MONSTER_MOVE_ANGLES, 0x5A5A);
  psp_store_u32(MONSTER + EM59_MONSTER_MOVE_ANGLES + 8, 0x5A5A);
  run(LEAP);
  // The velocity is cleared before the rise and backward speed are written; the other order would
  // wipe them out.
  EXPECT_EQ(log, (Log{{"reached", 0}, {"clearvel", 0xDEAD0005}, {"spawn28", 9}}));
  EXPECT_EQ(spawned[0], 1u);
  EXPECT_EQ(spawned[1], 16384u);
  EXPECT_EQ(step(), 2u);
  EXPECT_EQ(ground(), 2u);
  EXPECT_EQ(psp_load_u8(MONSTER + EM59_MONSTER_CRUISE_FLAG), 0u);
  EXPECT_EQ(fl(GAME_ACTOR_LIFT_A), 12.0f);
  EXPECT_EQ(fl(GAME_ACTOR_FORWARD_SPEED), -7.0f);
  // Layer 1 still runs while layer 0 has ended, so the leap must go on; the reversed setting below
  // ends it, which shows that layer 1 alone decides.
  running(true, 1);
  running(false, 0);
  run(LEAP);
  EXPECT_EQ(log, (Log{{"move", MONSTER + EM59_MONSTER_MOVE_ANGLES}}));
  EXPECT_EQ(angles[0], 0u);
  EXPECT_EQ(angles[1], 0x12345u);
  EXPECT_EQ(angles[2], 0u);
  running(false, 1);
  running(true, 0);
  run(LEAP);
  // The last call still moves the monster before handing over, so no tick of movement is lost.
  EXPECT_EQ(log, (Log{{"move", MONSTER + EM59_MONSTER_MOVE_ANGLES}, {"finish2", 0}}));
  EXPECT_EQ(step(), 3u);
  run(LEAP);
  EXPECT_TRUE(log.empty());
}

}  // namespace
