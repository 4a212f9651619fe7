// The em59 single-motion, staged and timed, spin and fall handlers: their starts (bit 1 of +1040,
// the action reset), the ends with their motions, the chain at frame 96, the held motion's timer
// by variant with the class-0x18 duration, the mode-4 requests repeated under local control, the
// periodic call, the spin's window and turn, and the fall, landing, lying and getting up.
#include <gtest/gtest.h>

#include "game/em59/monster/em59_handler_test_fixture.h"
#include "kit_gen/game_sub.h"

namespace {

using namespace em59_test;
namespace em = game::em59;
namespace gt = game::game_task;
namespace eb = game::eboot;

using Log = std::vector<Call>;

// Takes the left side by value, so the caller's log stays as it was; the timed chain uses it to
// append the class-0x18 entries for variant 1.
Log operator+(Log a, const Log& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// Replaces the handlers' callees with fakes that append to log, so a test drives a handler one
// step per run and compares the calls in order. After each run the expectations read log as that
// run's calls alone. The fields at the end are inputs to the fakes, except angle_y, which a fake
// records.
class Em59MotionHandlersTest : public HandlerTest {
 protected:
  void SetUp() override {
    HandlerTest::SetUp();
    logged(gt::actor_begin_action::address, "begin", [this] {
      // The stores of step 0 come before the reset.
      EXPECT_EQ(step(), 1u);
      EXPECT_EQ(collision() & 2, 0u);
    });
    // A start frame of 0 leaves no "from" entry, so a plain {"motion", n} in an expected log also
    // says that the motion starts at frame 0.
    fake_fn(gt::actor_set_motion::address, [this] {
      EXPECT_EQ(reg(R_A0), MONSTER);
      EXPECT_EQ(reg(R_A2), 0u);
      log.push_back({"motion", reg(R_A1)});
      if (reg(R_A3) != 0) log.push_back({"from", reg(R_A3)});
      // The end frame appears only once the motion is set, as the class-0x18 duration needs: it is
      // derived from this 100, so a handler has to read it after this call.
      set_fl(GAME_ACTOR_LAYER0_END, 100.0f);
    });
    logged(em::em59_action_finish::address, "finish");
    logged_any(eb::animation_frame_window_test::address, "window", [this] {
      EXPECT_EQ(reg(R_A0), MONSTER + GAME_ACTOR_ANIMATOR);
      EXPECT_EQ(reg(R_A1), 0u);
      EXPECT_EQ(guest_regs.f[12], 96.0f);
      // The test decides the answer through crossing: 0 holds the chain in step 1, 1 lets it go
      // on.
      reg(R_V0) = crossing;
    });
    // The frame asked about arrives in f12, so it replaces the logged argument. The answer is 1
    // once frame has come to it; the extra 0x100 would make a test of the whole register true for
    // both answers.
    logged_any(eb::animation_frame_reached_test::address, "reached", [this] {
      EXPECT_EQ(reg(R_A0), MONSTER + GAME_ACTOR_ANIMATOR);
      log.back().arg = static_cast<u32>(guest_regs.f[12]);
      reg(R_V0) = (guest_regs.f[12] <= frame ? 1 : 0) | 0x100;  // only the low byte counts
    });
    logged(gt::actor_emit_object_and_sound::address, "emit", [this] {
      EXPECT_EQ(reg(R_A1), MONSTER + GAME_ACTOR_POSITION);
      EXPECT_EQ(reg(R_A2), 0u);
    });
    // A log entry holds one argument, so the duration in A3 gets an entry of its own right behind
    // the spawn.
    logged(game::game_sub::spawn_class18::address, "spawn18", [this] {
      EXPECT_EQ(reg(R_A2), 37u);
      EXPECT_EQ(guest_regs.f[12], 150.0f);
      EXPECT_EQ(guest_regs.f[13], 3.5f);
      log.push_back({"duration", reg(R_A3)});
    });
    logged(gt::actor_set_byte_975::address, "975");
    logged(gt::kind_scaled_behaviour_call::address, "periodic");
    // Stands in for the physics: height first, then lift, so the new speed counts from the next
    // frame. The Y angle is taken at the moment of the call, which shows that the handler stored
    // the yaw before it moved.
    logged(gt::actor_move_and_accelerate::address, "move", [this] {
      EXPECT_EQ(reg(R_A1), MONSTER + EM59_MONSTER_MOVE_ANGLES);
      angle_y = psp_load_u32(reg(R_A1) + 4);
      set_fl(GAME_ACTOR_POSITION_Y, fl(GAME_ACTOR_POSITION_Y) + fl(GAME_ACTOR_LIFT_A));
      set_fl(GAME_ACTOR_LIFT_A, fl(GAME_ACTOR_LIFT_A) + fl(GAME_ACTOR_ACCELERATION + 4));
    });
    logged(eb::actor_clear_velocity_acceleration::address, "stop");
  }
  u32 timer() { return psp_load_u32(MONSTER + GAME_ACTOR_STEP_TIMER); }
  void set_timer(u32 t) { psp_store_u32(MONSTER + GAME_ACTOR_STEP_TIMER, t); }
  u32 crossing = 0, angle_y = 0;
  f32 frame = 0.0f;
};

// Walks four handlers through start, playing, end and a step past the end. Motion 48 is the odd
// one: it sets bit 1 of the collision flags and makes no action reset, where the other three clear
// the bit and reset.
TEST_F(Em59MotionHandlersTest, SingleMotionsPlayToTheirEnd) {
  struct Case {
    u32 address, record;
    bool begin;
  };
  const Case CASES[] = {
      {em::em59_action_play_motion_48_flagged::address, 48, false}, {em::em59_action_play_motion_63::address, 63, true},
      {em::em59_action_play_motion_61::address, 61, true},          {em::em59_action_play_motion_61_b::address, 61, true},
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.record);
    set_step(0);
    // Ground and flags start at the opposite of what is expected, so the checks see the handler's
    // own writes: 0x3 must become 0x1, or 0x1 become 0x3 for motion 48.
    psp_store_u8(MONSTER + GAME_ACTOR_GROUND, 2);
    psp_store_u32(MONSTER + GAME_ACTOR_COLLISION_FLAGS, c.begin ? 0x3 : 0x1);
    run(c.address);
    // 0xA1A1A1A1 is what A1 holds when run is given no variant; seeing it in the log shows that
    // the handler left the register alone up to that call.
    EXPECT_EQ(log, (c.begin ? Log{{"begin", 0xA1A1A1A1}, {"motion", c.record}} : Log{{"motion", c.record}}));
    EXPECT_EQ(step(), 1u);
    EXPECT_EQ(ground(), 0u);
    EXPECT_EQ(collision(), c.begin ? 0x1u : 0x3u);
    running(true, 0);
    run(c.address);
    EXPECT_TRUE(log.empty());
    running(false, 0);
    run(c.address);
    EXPECT_EQ(log, (Log{{"finish", 0xA1A1A1A1}}));
    EXPECT_EQ(step(), 2u);
    // A step beyond the handler's last one must do nothing, not finish a second time.
    set_step(3);
    run(c.address);
    EXPECT_TRUE(log.empty());
  }
  for (const u32 address : {u32{em::em59_action_empty_a::address}, u32{em::em59_action_empty_b::address}}) {
    set_step(0);
    run(address);
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(step(), 0u);
  }
}

// Motion 73 gives way to 62 when the window test reports frame 96, while layer 0 is still playing;
// the end of layer 0 matters only for 62.
TEST_F(Em59MotionHandlersTest, TwoMotionChainAtFrame96) {
  for (const u32 variant : {0u, 1u, 0x101u, 2u}) {
    SCOPED_TRACE(variant);
    // Only the low byte selects the variant: 0x101 gives the effect just as 1 does, though the
    // reset still sees the full 0x101.
    const bool effect = (variant & 0xFF) == 1;
    set_step(0);
    run(em::em59_action_two_motion_73_62::address, variant);
    EXPECT_EQ(log, (effect ? Log{{"begin", variant}, {"motion", 73}, {"emit", MONSTER + GAME_ACTOR_POSITION}}
                           : Log{{"begin", variant}, {"motion", 73}}));
    crossing = 0;
    run(em::em59_action_two_motion_73_62::address, variant);
    EXPECT_EQ(step(), 1u);
    crossing = 1;
    run(em::em59_action_two_motion_73_62::address, variant);
    EXPECT_EQ(log, (Log{{"window", 0}, {"motion", 62}}));
    EXPECT_EQ(step(), 2u);
    running(false, 0);
    run(em::em59_action_two_motion_73_62::address, variant);
    EXPECT_EQ(log, (Log{{"finish", variant}}));
    EXPECT_EQ(step(), 3u);
    // Puts layer 0 back to playing, so the next variant does not start with an ended motion.
    running(true, 0);
  }
}

// Step 0 plays 73, step 1 waits for its end and holds 66, step 2 counts the timer down, step 3
// waits for 67 to end and asks for the next action, and step 4 repeats that request.
TEST_F(Em59MotionHandlersTest, TimedChainHoldsMotion66) {
  for (const u32 variant : {0u, 1u, 0x101u, 2u}) {
    SCOPED_TRACE(variant);
    const bool v1 = (variant & 0xFF) == 1;
    set_step(0);
    set_timer(30);
    run(em::em59_action_timed_73_66_67::address, variant);
    Log want = {{"begin", variant}, {"motion", 73}};
    if (v1) want = want + Log{{"spawn18", 1}, {"duration", 80}};  // 100 / 2 + 30
    EXPECT_EQ(log, want);
    running(false, 0);
    run(em::em59_action_timed_73_66_67::address, variant);
    EXPECT_EQ(log, (Log{{"motion", 66}, {"from", 24}}));
    // Variant 1 keeps the timer it came with, the 30 already counted into the duration of 80; the
    // others get a fixed 240.
    EXPECT_EQ(timer(), v1 ? 30u : 240u);
    // Shortens the hold: the first run takes 2 to 1 and stays, the second takes 1 to 0 and starts
    // 67 in the same run.
    set_timer(2);
    run(em::em59_action_timed_73_66_67::address, variant);
    EXPECT_TRUE(log.empty());
    run(em::em59_action_timed_73_66_67::address, variant);
    EXPECT_EQ(log, (Log{{"motion", 67}}));
    EXPECT_EQ(step(), 3u);
    running(true, 0);
    running(false, 1);
    run(em::em59_action_timed_73_66_67::address, variant);  // layer 0 decides, not layer 1
    EXPECT_TRUE(log.empty());
    running(false, 0);
    const std::string change = v1 ? "change0,32" : "change0,4";
    run(em::em59_action_timed_73_66_67::address, variant);
    EXPECT_EQ(log, (Log{{change, 4}}));
    EXPECT_EQ(step(), 4u);
    for (const bool on : {true, false}) {
      controlled(on);
      run(em::em59_action_timed_73_66_67::address, variant);
      EXPECT_EQ(log, (on ? Log{{change, 4}} : Log{}));
    }
  }
  // A timer of 0 with variant 1: half the end frame, and motion 66 left on the first count.
  set_step(0);
  set_timer(0);
  run(em::em59_action_timed_73_66_67::address, 1);
  EXPECT_EQ(log.back(), (Call{"duration", 50}));
  // Goes straight to the hold, whose count takes 0 to -1. The step is left on that value too, so
  // the handler cannot be waiting for exactly 0.
  set_step(2);
  run(em::em59_action_timed_73_66_67::address, 1);
  EXPECT_EQ(step(), 3u);
  EXPECT_EQ(timer(), 0xFFFFFFFFu);
}

// The 975 call opens each run and the periodic call closes it, whatever the step does between
// them. The reset logs 0xDEAD0005 because the 975 call came before it and A1 no longer holds the
// argument.
TEST_F(Em59MotionHandlersTest, TimedMotion69WithItsPeriodicCall) {
  set_step(0);
  set_timer(2);
  run(em::em59_action_timed_motion_69::address);
  EXPECT_EQ(log, (Log{{"975", 4}, {"begin", 0xDEAD0005}, {"motion", 69}, {"periodic", 2}}));
  run(em::em59_action_timed_motion_69::address);
  EXPECT_EQ(log, (Log{{"975", 4}, {"periodic", 2}}));
  // The starting run does not count: 2 is still 2 after it, 1 after the second run, and the third
  // reaches 0 and makes the request.
  EXPECT_EQ(timer(), 1u);
  run(em::em59_action_timed_motion_69::address);
  EXPECT_EQ(log, (Log{{"975", 4}, {"change0,33", 4}, {"periodic", 2}}));
  EXPECT_EQ(step(), 2u);
  for (const bool on : {true, false}) {
    controlled(on);
    run(em::em59_action_timed_motion_69::address);
    EXPECT_EQ(log, (on ? Log{{"975", 4}, {"change0,33", 4}, {"periodic", 2}} : Log{{"975", 4}, {"periodic", 2}}));
  }
}

TEST_F(Em59MotionHandlersTest, SpinTurnsBelowFrame104AtTheMotionSpeed) {
  set_step(0);
  run(em::em59_action_spin_74_75::address);
  EXPECT_EQ(log, (Log{{"begin", 0xA1A1A1A1}, {"motion", 74}}));
  EXPECT_EQ(psp_load_u16(MONSTER + GAME_ACTOR_SCAN_HOLD), 5u);
  running(false, 0);
  run(em::em59_action_spin_74_75::address);
  EXPECT_EQ(log, (Log{{"motion", 75}}));
  EXPECT_EQ(step(), 2u);
  struct Case {
    f32 frame, speed;
    u32 yaw_after;
    bool finishes;
  };
  // The yaw falls by 630 times the motion speed from frame 0 up to, but not including, 104. Speed
  // 2 gives 1260, so 10000 becomes 8740; speed 104.1 gives 65583, whose low 16 bits are 47, so
  // 9953.
  const Case CASES[] = {
      {0.0f, 1.0f, 10000u - 630u, false}, {103.9f, 1.0f, 10000u - 630u, false}, {104.0f, 1.0f, 10000, false},
      {50.0f, 0.0f, 10000, false},        {50.0f, 2.0f, 10000u - 1260u, true},  {-1.0f, 1.0f, 10000, false},
      {50.0f, 104.1f, 10000u - ((65583u) & 0xFFFF), false},  // 65583.0 truncated, its low 16 bits
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(&c - CASES);
    set_step(2);
    frame = c.frame;
    set_fl(GAME_ACTOR_MOTION_SPEED, c.speed);
    psp_store_u32(MONSTER + GAME_ACTOR_YAW, 10000);
    running(!c.finishes, 0);
    run(em::em59_action_spin_74_75::address);
    EXPECT_EQ(psp_load_u32(MONSTER + GAME_ACTOR_YAW), c.yaw_after);
    EXPECT_EQ(log.back().what, c.finishes ? "finish" : "reached");
    // The finish leaves the step at 2, unlike the single motions, which move on; the turn of that
    // frame is still applied.
    EXPECT_EQ(step(), 2u);
  }
}

// Step 0 prepares the fall, step 1 moves until the ground is reached, step 2 waits for the landing
// motion, step 3 lies for 60 frames and step 4 gets up.
TEST_F(Em59MotionHandlersTest, FallLandsLiesAndGetsUp) {
  for (const u32 variant : {0u, 1u, 2u}) {
    SCOPED_TRACE(variant);
    set_step(0);
    psp_store_u8(MONSTER + GAME_ACTOR_GAUGE_EVENT, 0);
    set_fl(GAME_ACTOR_LIFT_A, variant == 1 ? -60.0f : 5.0f);
    // Non-zero values in the angles and the sideways acceleration, so that the zeros checked below
    // must come from the handler.
    psp_store_u32(MONSTER + EM59_MONSTER_MOVE_ANGLES, 7);
    psp_store_u32(MONSTER + EM59_MONSTER_MOVE_ANGLES + 8, 7);
    set_fl(GAME_ACTOR_ACCELERATION, 3.0f);
    set_fl(GAME_ACTOR_ACCELERATION + 8, 3.0f);
    run(em::em59_action_fall_and_land::address, variant);
    EXPECT_EQ(fl(GAME_ACTOR_ACCELERATION), 0.0f);
    EXPECT_EQ(fl(GAME_ACTOR_ACCELERATION + 8), 0.0f);
    EXPECT_EQ(psp_load_u32(MONSTER + EM59_MONSTER_MOVE_ANGLES), 0u);
    EXPECT_EQ(psp_load_u32(MONSTER + EM59_MONSTER_MOVE_ANGLES + 8), 0u);
    EXPECT_EQ(log, (Log{{"begin", variant}, {"motion", 64}}));
    EXPECT_EQ(ground(), 2u);
    // A lift of 5 becomes -50, while the faster fall of -60 is kept.
    EXPECT_EQ(fl(GAME_ACTOR_LIFT_A), variant == 1 ? -60.0f : -50.0f);
    EXPECT_EQ(fl(GAME_ACTOR_ACCELERATION + 4), -10.0f);
    EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_GAUGE_EVENT), variant == 1 ? 2u : 0u);
    // Falling from 100 over a ground at -5: -50 then -60 a frame.
    set_fl(GAME_ACTOR_POSITION_Y, 100.0f);
    set_fl(GAME_ACTOR_GROUND_HEIGHT, -5.0f);
    psp_store_u32(MONSTER + GAME_ACTOR_YAW, 0x1234);
    run(em::em59_action_fall_and_land::address, variant);
    EXPECT_EQ(step(), 1u);
    EXPECT_EQ(angle_y, 0x1234u);
    run(em::em59_action_fall_and_land::address, variant);
    EXPECT_EQ(step(), 2u);
    // The second move goes from 50 to -10, below the ground, and the height is put back to exactly
    // -5. With variant 1 the path is 40, then -30, and it lands on the same run.
    EXPECT_EQ(fl(GAME_ACTOR_POSITION_Y), -5.0f);
    EXPECT_EQ(ground(), 0u);
    Log land = {{"move", MONSTER + EM59_MONSTER_MOVE_ANGLES}, {"motion", 65}, {"stop", 0xDEAD0005}};
    // Landing emits the effect for variant 2, whereas the chain at frame 96 emits it for variant
    // 1.
    if (variant == 2) land.push_back({"emit", MONSTER + GAME_ACTOR_POSITION});
    EXPECT_EQ(log, land);
    running(false, 0);
    run(em::em59_action_fall_and_land::address, variant);
    EXPECT_EQ(log, (Log{{"motion", 66}}));
    EXPECT_EQ(timer(), 60u);
    u32 calls = 0;
    // The limit of 100 turns a hold that does not end into a failed count, not an endless loop.
    while (step() == 3 && calls < 100) {
      run(em::em59_action_fall_and_land::address, variant);
      ++calls;
    }
    EXPECT_EQ(calls, 60u);
    EXPECT_EQ(log, (Log{{"motion", 67}}));
    // Layer 0 still reads as ended from the landing, so the getting-up motion finishes on its
    // first run.
    run(em::em59_action_fall_and_land::address, variant);
    EXPECT_EQ(log, (Log{{"finish", variant}, {"stop", 0xDEAD0005}}));
    EXPECT_EQ(step(), 5u);
    running(true, 0);
  }
}

}  // namespace
