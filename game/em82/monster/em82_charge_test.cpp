// The em82 charge action: the run-up, the turns and runs, the leg counter's hand-overs, the close,
// the turn rate and the skip flag.
#include <gtest/gtest.h>

#include <string>

#include "game/kit/guest_test.h"
#include "kit_gen/eboot.h"
#include "kit_gen/em82.h"
#include "kit_gen/game_task.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/em82/em82_monster.h"
#include "game_records/em82/globals.h"

namespace {

namespace em = game::em82;
namespace eb = game::eboot;
namespace gt = game::game_task;

// Runs em82_charge_action one call at a time on a monster laid out by hand in guest memory, with
// the functions it calls replaced by fakes. The fakes check their argument registers and append a
// short token to a shared log, so one string compare covers both which calls a tick made and their
// order. Tests steer the action through the step byte, the layer flag, the leg counter and the two
// animation answers, and state left by one tick feeds the next.
constexpr u32 MONSTER = 0x08C00000, VTABLE = 0x08C10000, CHANGE = 0x08C20000;

class Em82ChargeTest : public GuestTest {
 protected:
  void SetUp() override {
    GuestTest::SetUp();
    register_module(game::em82::kit_register_module);
    psp_store_u32(MONSTER, VTABLE);
    // The change of action goes through the monster's vtable, so this slot must hold CHANGE for a
    // hand-over to reach the fake below.
    psp_store_u32(VTABLE + GAME_ACTOR_VT_ACTION_CHANGE, CHANGE);
    // With a turn state of 0 this gives a scale of (0 + 100) x 1.0 / 100 = 1, so the table angles
    // reach the rate unchanged.
    psp_store_float(MONSTER + GAME_ACTOR_MOTION_SPEED, 1.0f);
    // Each table holds two floats picked by a 0 or 1 flag; the entries differ so that a wrong
    // index changes the rate or speed.
    psp_store_float(EM82_CHARGE_RUN_UP_ANGLES, 90.0f);
    psp_store_float(EM82_CHARGE_RUN_UP_ANGLES + 4, 180.0f);
    psp_store_float(EM82_CHARGE_LEG_ANGLES, 45.0f);
    psp_store_float(EM82_CHARGE_LEG_ANGLES + 4, 60.0f);
    psp_store_float(EM82_CHARGE_LEG_SPEEDS, 40.0f);
    psp_store_float(EM82_CHARGE_LEG_SPEEDS + 4, 55.0f);
    fake_fn(CHANGE, [this] {
      EXPECT_EQ(reg(R_A0), MONSTER);
      // The token reads group, action, mode.
      note("C" + std::to_string(reg(R_A1)) + "," + std::to_string(reg(R_A2)) + "," + std::to_string(reg(R_A3)));
    });
    fake_fn(em::em82_end_action::address, [this] {
      EXPECT_EQ(reg(R_A0), MONSTER);
      note("done");
    });
    fake_fn(gt::actor_set_motion::address, [this] {
      EXPECT_EQ(reg(R_A0), MONSTER);
      EXPECT_EQ(reg(R_A2), 0u);
      EXPECT_EQ(reg(R_A3), 0u);
      note("M" + std::to_string(reg(R_A1)));
    });
    fake_fn(eb::actor_clear_velocity_acceleration::address, [this] {
      EXPECT_EQ(reg(R_A0), MONSTER);
      note("still");
    });
    fake_fn(eb::animation_frame_window_test::address, [this] {
      EXPECT_EQ(reg(R_A0), MONSTER + GAME_ACTOR_ANIMATOR);
      EXPECT_EQ(reg(R_A1), 0u);
      EXPECT_EQ(guest_regs.f[12], 52.0f);
      // The answer is set by hand through crossed; only the layer and the frame 52.0 are checked.
      reg(R_V0) = crossed ? 1 : 0;
    });
    fake_fn(eb::animation_frame_reached_test::address, [this] {
      EXPECT_EQ(reg(R_A0), MONSTER + GAME_ACTOR_ANIMATOR);
      EXPECT_EQ(reg(R_A1), 0u);
      // One frame value serves both thresholds, 30 in the run-up and 10 in the runs.
      reg(R_V0) = guest_regs.f[12] <= frame ? 1 : 0;
    });
    fake_fn(gt::actor_joint_sound::address, [this] {
      EXPECT_EQ(reg(R_A0), MONSTER);
      EXPECT_EQ(reg(R_A1), 92u);
      EXPECT_EQ(reg(R_A2), 35u);
      EXPECT_EQ(reg(R_A3), 0u);
      note("sound");
    });
    fake_fn(gt::actor_move_and_accelerate::address, [this] {
      EXPECT_EQ(reg(R_A0), MONSTER);
      EXPECT_EQ(reg(R_A1), MONSTER + GAME_ACTOR_PITCH);
      note("move");
    });
    fake_fn(gt::actor_turn_toward_target::address, [this] {
      EXPECT_EQ(reg(R_A0), MONSTER);
      EXPECT_EQ(reg(R_A2), 2u);
      note("turn" + std::to_string(reg(R_A1)));
    });
  }
  void note(const std::string& s) { log += (log.empty() ? "" : " ") + s; }
  std::string tick(u32 skip, u32 angle, u32 speed) {
    log.clear();
    reg(R_A0) = MONSTER;
    reg(R_A1) = skip;
    reg(R_A2) = angle;
    reg(R_A3) = speed;
    // The action keeps its angle and speed flags in s2 and s3, so these markers survive only if
    // its frame saves and restores both.
    reg(R_S2) = 0x52;
    reg(R_S3) = 0x53;
    call(em::em82_charge_action::address);
    EXPECT_EQ(reg(R_S2), 0x52u);
    EXPECT_EQ(reg(R_S3), 0x53u);
    return log;
  }
  u32 step() { return psp_load_u8(MONSTER + GAME_ACTOR_STATE_BYTES); }
  void set_step(u32 s) { psp_store_u8(MONSTER + GAME_ACTOR_STATE_BYTES, s); }
  // Bit 0 set means layer 0 is still playing; clear makes layer_ended(0) true.
  void running(bool r) { psp_store_u16(MONSTER + GAME_ACTOR_LAYER_FLAGS, r ? 1 : 0); }
  void legs(s32 c) { psp_store_u8(MONSTER + EM82_MONSTER_GROUP3_VARIANT, static_cast<u32>(c) & 0xFF); }
  s32 legs_left() { return static_cast<s8>(psp_load_u8(MONSTER + EM82_MONSTER_GROUP3_VARIANT)); }
  u32 rate() { return psp_load_u32(MONSTER + EM82_MONSTER_TURN_RATE); }
  f32 speed() { return psp_load_float(MONSTER + GAME_ACTOR_FORWARD_SPEED); }
  bool crossed = false;
  // Starts below both move thresholds, so no move is logged until a test raises it.
  f32 frame = -1.0f;
  std::string log;
};

TEST_F(Em82ChargeTest, RunUpThenHandOver) {
  // Values that the normal start must change: ground goes to 0 and collision bit 1 is cleared, 3
  // to 1.
  psp_store_u8(MONSTER + GAME_ACTOR_GROUND, 2);
  psp_store_u32(MONSTER + GAME_ACTOR_COLLISION_FLAGS, 0x3);
  running(true);
  legs(3);
  EXPECT_EQ(tick(0, 0, 0), "M110 still");
  EXPECT_EQ(step(), 1u);
  EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_GROUND), 0u);
  EXPECT_EQ(psp_load_u32(MONSTER + GAME_ACTOR_COLLISION_FLAGS), 0x1u);
  EXPECT_EQ(rate(), 546u);  // 16384 / 30
  EXPECT_EQ(speed(), 32.0f);
  EXPECT_EQ(tick(0, 0, 0), "");
  crossed = true;
  EXPECT_EQ(tick(0, 0, 0), "sound");
  crossed = false;
  frame = 30.0f;
  EXPECT_EQ(tick(0, 0, 0), "move");
  running(false);
  // The move comes before the layer-end check, so the last tick of the run-up still moves. The
  // action is 11 + 0 + 0 + (20 - 20) = 11.
  EXPECT_EQ(tick(0, 0, 0), "move C3,11,4");
  EXPECT_EQ(step(), 20u);
  EXPECT_EQ(legs_left(), 3);  // not counted in the run-up
  EXPECT_EQ(tick(0, 0, 0), "");  // +1755 clear
  psp_store_u8(MONSTER + GAME_ACTOR_CONTROLLED, 1);
  EXPECT_EQ(tick(0, 0, 0), "C3,11,4");
  EXPECT_EQ(tick(0, 0, 0), "C3,11,4");
}

TEST_F(Em82ChargeTest, RunUpCounterValues) {
  // Counter 2 with angle 1 gives step 20 + 3 - 2 = 21 and action 11 + 6 + 1 = 18. Counter 0 only
  // sets step 10, and its motion starts on the next tick; other values outside 1 to 3 leave the
  // action waiting in step 1.
  const struct {
    s32 c;
    u32 angle, speed, step;
    const char* log;
  } cases[] = {
      {2, 1, 0, 21, "C3,18,4"}, {1, 0, 1, 22, "C3,25,4"}, {3, 1, 1, 20, "C3,29,4"}, {0, 0, 0, 10, ""}, {5, 0, 0, 1, ""}, {4, 0, 0, 1, ""}, {-1, 0, 0, 1, ""},
  };
  running(false);
  for (const auto& c : cases) {
    set_step(1);
    legs(c.c);
    EXPECT_EQ(tick(0, c.angle, c.speed), c.log) << c.c;
    EXPECT_EQ(step(), c.step) << c.c;
  }
  psp_store_u8(MONSTER + GAME_ACTOR_CONTROLLED, 1);
  set_step(22);
  EXPECT_EQ(tick(0, 1, 1), "C3,31,4");
  set_step(21);
  EXPECT_EQ(tick(0, 0, 1), "C3,24,4");
  // 23 and 19 lie just outside the hand-over range, so nothing happens even with the controlled
  // byte set.
  set_step(23);
  EXPECT_EQ(tick(0, 0, 0), "");
  set_step(19);
  EXPECT_EQ(tick(0, 0, 0), "");
}

TEST_F(Em82ChargeTest, SkipTurnRunAndClose) {
  psp_store_u8(MONSTER + GAME_ACTOR_GROUND, 2);
  psp_store_u32(MONSTER + GAME_ACTOR_COLLISION_FLAGS, 0x3);
  // The upper half is filled to show that only 0x77 = 119 is passed to the turn.
  psp_store_u32(MONSTER + EM82_MONSTER_TURN_RATE, 0x10077);
  psp_store_float(MONSTER + GAME_ACTOR_FORWARD_SPEED, 7.0f);
  running(true);
  legs(1);
  EXPECT_EQ(tick(1, 1, 1), "M112");
  EXPECT_EQ(step(), 3u);
  // Skipping the run-up also skips its start work, so ground, collision flags and speed keep their
  // values.
  EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_GROUND), 2u);
  EXPECT_EQ(psp_load_u32(MONSTER + GAME_ACTOR_COLLISION_FLAGS), 0x3u);
  EXPECT_EQ(speed(), 7.0f);
  EXPECT_EQ(tick(1, 1, 1), "turn119");  // the low halfword of the stored rate
  running(false);
  psp_store_u8(MONSTER + GAME_ACTOR_TURN_STATE, 50);
  psp_store_float(MONSTER + GAME_ACTOR_MOTION_SPEED, 2.0f);
  // The turn uses the old rate; the new one is computed afterwards, once the layer has ended.
  EXPECT_EQ(tick(1, 1, 1), "turn119 M111");
  EXPECT_EQ(step(), 4u);
  EXPECT_EQ(rate(), 1092u);  // 150 x 2.0 / 100 x 60 degrees: 32768 / 30
  EXPECT_EQ(speed(), 55.0f);
  running(true);
  EXPECT_EQ(tick(1, 1, 1), "");
  frame = 10.0f;
  EXPECT_EQ(tick(1, 1, 1), "move");
  running(false);
  EXPECT_EQ(tick(1, 1, 1), "move M113");  // counted down to 0: the close
  EXPECT_EQ(step(), 11u);
  EXPECT_EQ(legs_left(), 0);
  psp_store_u32(MONSTER + GAME_ACTOR_COLLISION_FLAGS, 0x3);
  EXPECT_EQ(tick(1, 1, 1), "done");
  EXPECT_EQ(step(), 12u);
  EXPECT_EQ(psp_load_u32(MONSTER + GAME_ACTOR_COLLISION_FLAGS), 0x1u);
  // Step 12 has no branch, so the end action is not called again.
  EXPECT_EQ(tick(1, 1, 1), "");
}

// Here the counter drops before it is tested: 3 becomes 2, giving step 21 and action 12, and 4
// becomes 3, giving step 20. A counter of 0 wraps to -1 and closes, whereas -1 in the run-up
// waits.
TEST_F(Em82ChargeTest, RunCountsDownToHandOvers) {
  running(false);
  const struct {
    u32 s;
    s32 c;
    const char* log;
    u32 step;
  } cases[] = {
      {4, 3, "C3,12,4", 21}, {6, 2, "C3,13,4", 22}, {8, 4, "C3,11,4", 20}, {4, 0, "M113", 11}, {6, 1, "M113", 11},
  };
  for (const auto& c : cases) {
    set_step(c.s);
    legs(c.c);
    EXPECT_EQ(tick(0, 0, 0), c.log) << c.s << "," << c.c;
    EXPECT_EQ(step(), c.step) << c.s << "," << c.c;
    EXPECT_EQ(legs_left(), c.c - 1);
  }
  // steps 2 and 10 start their motion and go on in the same call
  set_step(2);
  running(true);
  EXPECT_EQ(tick(0, 0, 0), "M112 turn0");
  EXPECT_EQ(step(), 3u);
  set_step(10);
  running(false);
  // The faked motion call leaves the layer flag alone, so the close is seen as ended within the
  // same call.
  EXPECT_EQ(tick(0, 0, 0), "M113 done");
  EXPECT_EQ(step(), 12u);
  // the leg steps 5 and 7 turn and go on to 6 and 8
  set_step(5);
  EXPECT_EQ(tick(0, 0, 1), "turn0 M111");
  EXPECT_EQ(step(), 6u);
  // 45 degrees is 8192 of 65536 units.
  EXPECT_EQ(rate(), 8192u / 30);
  EXPECT_EQ(speed(), 55.0f);
  set_step(9);
  EXPECT_EQ(tick(0, 0, 0), "");
}

TEST_F(Em82ChargeTest, RateWraps) {
  psp_store_float(EM82_CHARGE_RUN_UP_ANGLES, 360.0f);
  EXPECT_EQ(tick(0, 0, 0), "M110 still");
  EXPECT_EQ(rate(), 0u);  // 65536: the low 16 bits are 0
  // The first tick moved on to step 1; only step 0 computes the run-up rate.
  set_step(0);
  psp_store_float(EM82_CHARGE_RUN_UP_ANGLES + 4, 180.0f);
  EXPECT_EQ(tick(0, 1, 0), "M110 still");
  EXPECT_EQ(rate(), 1092u);
}

}  // namespace
