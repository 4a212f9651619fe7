// The em83 stand-and-track, turn-in-place, stance-1 and stance-4 handlers, step by step.
#include "game/em83/monster/em83_handler_test_fixture.h"

#include <cmath>

#include "game_records/em83/em83_monster.h"
#include "game_records/em83/globals.h"

namespace {

using namespace em83_test;
namespace em = game::em83;
namespace eb = game::eboot;
namespace gt = game::game_task;

// Drives each handler one frame at a time: a test picks the step to start in and the variant, runs
// the handler once, and compares the logged calls, the step left behind and the actor fields. The
// fakes stand in for the turn, motion and end functions, so a handler sees only the results a test
// has set in turn_result and budget_step. Those members, the motion state and guest memory persist
// between runs, so tests put them back where a later run depends on them. Two derived fixtures add
// the fakes needed by the turn to a point and by the advance.
class Em83StanceTest : public Em83HandlerTest {
 protected:
  void SetUp() override {
    Em83HandlerTest::SetUp();
    fake_common();
    // With all eight low bits set, the handlers' clearing of flag 2 shows up as 0xFD, and a
    // wrongly cleared neighbour would show too.
    psp_store_u32(MONSTER + GAME_ACTOR_COLLISION_FLAGS, 0xFF);
    fake_fn(gt::actor_turn_toward_target_smoothed::address, [this] {
      EXPECT_EQ(reg(R_A0), MONSTER);
      log.push_back("smooth(" + arg(reg(R_A1)) + "," + arg(reg(R_A2)) + ")");
      // The budget is lowered inside the turn call because the face-target handler reads it after
      // that call. A budget of 100 with a step of 100 is therefore used up in the same frame.
      if (budget_step != 0.0f) {
        psp_store_float(MONSTER + GAME_ACTOR_APPROACH_LEFT, psp_load_float(MONSTER + GAME_ACTOR_APPROACH_LEFT) - budget_step);
      }
      reg(R_V0) = turn_result;
    });
    fake_fn(gt::actor_turn_with_motion_b::address, [this] {
      EXPECT_EQ(reg(R_A0), MONSTER);
      // An unknown record address is logged as a question mark, so a handler that passes the wrong
      // turn record fails the log comparison.
      log.push_back(reg(R_A1) == EM83_TURN_RECORD ? "turn_start(rec)" : reg(R_A1) == EM83_STANCE4_TURN_RECORD ? "turn_start(rec4)" : "turn_start(?)");
    });
    fake_fn(gt::actor_turn_with_motion::address, [this] {
      EXPECT_EQ(reg(R_A0), MONSTER);
      log.push_back(reg(R_A1) == EM83_TURN_RECORD ? "turn(rec)" : reg(R_A1) == EM83_STANCE4_TURN_RECORD ? "turn(rec4)" : "turn(?)");
      reg(R_V0) = turn_result;
    });
    log_fn(eb::actor_clear_velocity_acceleration::address, "clear_va", 0);
    log_fn(gt::actor_area_halfword1358_set::address, "a1358", 0);
    log_fn(gt::actor_area_halfword1360_set::address, "a1360", 0);
    log_fn(em::em83_offset_effect_spawn::address, "effect33", 1);
  }
  // The handlers compare only the low byte of this result with 1: 2 means still turning, while 1,
  // 0x101 and 0x301 all mean done.
  u32 turn_result = 0;
  f32 budget_step = 0.0f;
};

TEST_F(Em83StanceTest, StandAndTrack) {
  const std::pair<u32, u32> handlers[] = {{em::em83_action_stand_track_m3::address, 3},
                                          {em::em83_action_stand_track_m10::address, 10}};
  for (const auto& h : handlers) {
    SCOPED_TRACE(h.second);
    psp_store_u32(MONSTER + GAME_ACTOR_COLLISION_FLAGS, 0xFF);
    // A timer of 2 lasts for two untracked frames: the first leaves 1 and logs nothing, the second
    // reaches 0 and ends the action.
    set_timer(2);
    EXPECT_EQ(run_at(h.first, 0), (Log{"stance(0,0)", "motion(" + std::to_string(h.second) + ",0,0)"}));
    EXPECT_EQ(collision(), 0xFDu);
    EXPECT_EQ(timer(), 2u);
    psp_store_u8(MONSTER + GAME_ACTOR_APPROACH, 1);
    turn_result = 2;
    EXPECT_EQ(run_at(h.first, 1), Log{"smooth(64,1)"});
    EXPECT_EQ(timer(), 2u);  // turning frames leave the timer alone
    psp_store_u8(MONSTER + GAME_ACTOR_APPROACH, 0);
    EXPECT_EQ(run_at(h.first, 1), Log{});
    EXPECT_EQ(timer(), 1u);
    EXPECT_EQ(run_at(h.first, 1), Log{"end(0)"});
    EXPECT_EQ(step(), 2u);
    EXPECT_EQ(timer(), 0u);
    // Read as signed this is -2. The countdown still takes one off, giving -3, and counts as run
    // out, so a timer already below zero ends the action at once instead of running for billions
    // of frames.
    set_timer(0xFFFFFFFEu);
    EXPECT_EQ(run_at(h.first, 1), Log{"end(0)"});
    EXPECT_EQ(timer(), 0xFFFFFFFDu);
    // The approach byte is tested against zero only, so 0x80 selects tracking just as 1 does. The
    // timer is then not consulted, and the end comes from the turn result.
    psp_store_u8(MONSTER + GAME_ACTOR_APPROACH, 0x80);
    turn_result = 0x101;  // done: the low byte is 1
    EXPECT_EQ(run_at(h.first, 1), (Log{"smooth(64,1)", "end(0)"}));
    EXPECT_EQ(step(), 2u);
    EXPECT_EQ(run_at(h.first, 2), Log{});
    turn_result = 0;
  }
}

TEST_F(Em83StanceTest, TurnInPlace) {
  EXPECT_EQ(run_at(em::em83_action_turn_in_place::address, 0), (Log{"stance(0,0)", "turn_start(rec)"}));
  EXPECT_EQ(collision(), 0xFDu);
  turn_result = 2;
  EXPECT_EQ(run_at(em::em83_action_turn_in_place::address, 1), Log{"turn(rec)"});
  EXPECT_EQ(step(), 1u);
  // The low byte of 0x301 is 1, so the turn is done. The flag cleared before the end is 131072,
  // which is 0x20000.
  turn_result = 0x301;
  EXPECT_EQ(run_at(em::em83_action_turn_in_place::address, 1), (Log{"turn(rec)", "flags_clear(131072)", "end(0)"}));
  EXPECT_EQ(step(), 2u);
  EXPECT_EQ(run_at(em::em83_action_turn_in_place::address, 2), Log{});
}

TEST_F(Em83StanceTest, Stance4TurnInPlace) {
  const u32 variants[] = {0, 1, 2};
  for (u32 v : variants) {
    SCOPED_TRACE(v);
    // The 9 is a marker: it must survive for variants 0 and 2, and become 2 for variant 1.
    psp_store_u8(MONSTER + GAME_ACTOR_HIT_LOCKOUT, 9);
    EXPECT_EQ(run_at(em::em83_action_stance4_turn_in_place::address, 0, v), (Log{"stance(4,0)", "turn_start(rec4)"}));
    EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_HIT_LOCKOUT), v == 1 ? 2u : 9u);
    turn_result = 0;
    EXPECT_EQ(run_at(em::em83_action_stance4_turn_in_place::address, 1, v), Log{"turn(rec4)"});
    turn_result = 1;
    EXPECT_EQ(run_at(em::em83_action_stance4_turn_in_place::address, 1, v), (Log{"turn(rec4)", "end4(" + std::to_string(v) + ")"}));
    EXPECT_EQ(step(), 2u);
    // Step 7 matches no branch, so nothing is logged, yet variant 1 still writes its 2, because
    // that write comes before the step is looked at.
    psp_store_u8(MONSTER + GAME_ACTOR_HIT_LOCKOUT, 9);
    EXPECT_EQ(run_at(em::em83_action_stance4_turn_in_place::address, 7, v), Log{});
    EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_HIT_LOCKOUT), v == 1 ? 2u : 9u);
  }
}

TEST_F(Em83StanceTest, Stance1Cycle) {
  struct Case {
    u32 a1, enter;
    bool turns;
  };
  // The handler keeps only the low byte of a1, so 0x102 must behave as variant 2, with motion 123
  // and the turn. Variant 3 has no case of its own and takes the same path as 0.
  const Case cases[] = {{0, 121, false}, {1, 123, false}, {2, 123, true}, {0x102, 123, true}, {3, 121, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.a1);
    EXPECT_EQ(run_at(em::em83_action_stance1_cycle::address, 0, c.a1), (Log{"stance(0,0)", "motion(" + std::to_string(c.enter) + ",0,0)"}));
    running(true);
    EXPECT_EQ(run_at(em::em83_action_stance1_cycle::address, 1, c.a1), Log{});
    running(false);
    // Cleared by hand so that the 1 read back below can only come from this step, which sets the
    // stance byte along with motion 122.
    psp_store_u8(MONSTER + GAME_ACTOR_GROUND, 0);
    EXPECT_EQ(run_at(em::em83_action_stance1_cycle::address, 1, c.a1), Log{"motion(122,0,0)"});
    EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_GROUND), 1u);
    EXPECT_EQ(step(), 2u);
    if (c.turns) {
      turn_result = 0;
      running(false);  // the motion's end does not count for the turning variant
      EXPECT_EQ(run_at(em::em83_action_stance1_cycle::address, 2, c.a1), Log{"smooth(128,0)"});
      turn_result = 1;
      EXPECT_EQ(run_at(em::em83_action_stance1_cycle::address, 2, c.a1), (Log{"smooth(128,0)", "motion(124,0,0)"}));
    } else {
      running(true);
      EXPECT_EQ(run_at(em::em83_action_stance1_cycle::address, 2, c.a1), Log{});
      running(false);
      EXPECT_EQ(run_at(em::em83_action_stance1_cycle::address, 2, c.a1), Log{"motion(124,0,0)"});
    }
    EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_GROUND), 0u);
    EXPECT_EQ(step(), 3u);
    running(true);
    EXPECT_EQ(run_at(em::em83_action_stance1_cycle::address, 3, c.a1), Log{});
    running(false);
    EXPECT_EQ(run_at(em::em83_action_stance1_cycle::address, 3, c.a1), Log{"end(0)"});
    EXPECT_EQ(step(), 4u);
    EXPECT_EQ(run_at(em::em83_action_stance1_cycle::address, 4, c.a1), Log{});
  }
}

TEST_F(Em83StanceTest, Stance1FaceTarget) {
  struct Case {
    u32 v;
    bool direct;       // straight to motion 122 in step 2
    int leave;         // 1: end(1) in stance 1; 0: motion 124 then end(0); -1: turns for ever
  };
  // This handler compares the whole word, so 0x102 is not variant 2 here. Like 5 it enters through
  // motion 140 and then matches neither way out, which leaves it turning in step 2 even with the
  // budget used up.
  const Case cases[] = {{0, false, 0}, {1, false, 1}, {2, true, 0}, {3, false, 1}, {4, true, 0}, {5, false, -1}, {0x102, false, -1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.v);
    psp_store_u32(MONSTER + GAME_ACTOR_COLLISION_FLAGS, 0xFF);
    psp_store_u8(MONSTER + GAME_ACTOR_GROUND, 0);
    EXPECT_EQ(run_at(em::em83_action_stance1_face_target::address, 0, c.v),
              (Log{"stance(0,0)", c.direct ? "motion(122,0,0)" : "motion(140,0,0)"}));
    EXPECT_EQ(step(), c.direct ? 2u : 1u);
    EXPECT_EQ(collision(), 0xFDu);
    if (!c.direct) {
      running(false);
      EXPECT_EQ(run_at(em::em83_action_stance1_face_target::address, 1, c.v), Log{"motion(122,0,0)"});
      EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_GROUND), 1u);
    }
    // Only step 1 writes the stance byte as 1. The direct variants skip that step and the stance
    // call is a fake that just logs, so for them the byte stays 0.
    EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_GROUND), c.direct ? 0u : 1u);
    psp_store_float(MONSTER + GAME_ACTOR_APPROACH_LEFT, 100.0f);
    turn_result = 1;  // the result is ignored: only the budget counts
    EXPECT_EQ(run_at(em::em83_action_stance1_face_target::address, 2, c.v), Log{"smooth(128,0)"});
    // A NaN budget is not less than or equal to zero, so the handler goes on turning and does not
    // leave.
    psp_store_float(MONSTER + GAME_ACTOR_APPROACH_LEFT, std::nanf(""));
    EXPECT_EQ(run_at(em::em83_action_stance1_face_target::address, 2, c.v), Log{"smooth(128,0)"});
    budget_step = 100.0f;  // the budget runs out in the turn of this frame
    psp_store_float(MONSTER + GAME_ACTOR_APPROACH_LEFT, 100.0f);
    Log want{"smooth(128,0)"};
    if (c.leave == 1) want.push_back("end(1)");
    if (c.leave == 0) want.push_back("motion(124,0,0)");
    EXPECT_EQ(run_at(em::em83_action_stance1_face_target::address, 2, c.v), want);
    budget_step = 0.0f;
    // Variants 1 and 3 end at once and land in step 4. Variants 0, 2 and 4 go to step 3 to wait
    // for motion 124, and the unmatched ones remain in step 2.
    EXPECT_EQ(step(), c.leave == 1 ? 4u : c.leave == 0 ? 3u : 2u);
    if (c.leave == 0) {
      EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_GROUND), 0u);
      running(true);
      EXPECT_EQ(run_at(em::em83_action_stance1_face_target::address, 3, c.v), Log{});
      running(false);
      EXPECT_EQ(run_at(em::em83_action_stance1_face_target::address, 3, c.v), Log{"end(0)"});
      EXPECT_EQ(step(), 4u);
    }
    EXPECT_EQ(run_at(em::em83_action_stance1_face_target::address, 4, c.v), Log{});
  }
}

// Adds the two calls that only the turn to the target point makes, with their arguments checked:
// the yaw from the actor's position to the point, and the frame 48 test on layer 0.
class Em83TurnToPointTest : public Em83StanceTest {
 protected:
  void SetUp() override {
    Em83StanceTest::SetUp();
    fake_fn(gt::yaw_between_points::address, [this] {
      EXPECT_EQ(reg(R_A0), MONSTER);
      EXPECT_EQ(reg(R_A1), MONSTER + GAME_ACTOR_POSITION);
      EXPECT_EQ(reg(R_A2), MONSTER + GAME_ACTOR_TARGET_POINT);
      log.push_back("yaw");
      // The extra high bits check that the handler keeps just the low 16 bits of the yaw; the turn
      // target must read back as point_yaw alone.
      reg(R_V0) = 0x70000 | point_yaw;
    });
    fake_fn(eb::animation_frame_reached_test::address, [this] {
      EXPECT_EQ(reg(R_A0), MONSTER + GAME_ACTOR_ANIMATOR);
      EXPECT_EQ(reg(R_A1), 0u);
      EXPECT_EQ(guest_regs.f[12], 48.0f);
      log.push_back("reached");
      reg(R_V0) = reached;
    });
  }
  u32 turn_step() { return psp_load_u32(MONSTER + EM83_MONSTER_TURN_STEP); }
  u32 yaw() { return psp_load_u32(MONSTER + GAME_ACTOR_YAW); }
  u32 point_yaw = 0, reached = 0;
};

TEST_F(Em83TurnToPointTest, StartAndTheYawStepByVariant) {
  struct Case {
    u32 v, d;
    s32 per_frame;
  };
  // The step is the limited angle divided by 19, rounded toward zero. For variant 0, 0x3000 is cut
  // to 0x2000, and 8192 / 19 gives 431; 0xD000 is raised to 0xE000, which is -8192 and gives -431.
  // Variant 2 takes 4733 or -4732 whatever the angle, hence 249 or -249. Variant 7 has no limit,
  // so 0x8000 still turns the positive way at 32768 / 19 = 1724, while 0x8001 is -32767 and turns
  // the other way.
  const Case cases[] = {
      {0, 0x3000, 431},   {0, 0x1000, 215},  {0, 0x8000, 431},  {0, 0xD000, -431}, {0, 0xF000, -215},
      {0, 0, 0},          {1, 0, 862},       {1, 0x8001, -862}, {2, 0x10, 249},    {2, 0x9000, -249},
      {3, 0x10, 354},     {3, 0xFFFF, -354}, {7, 0x8000, 1724}, {7, 0x8001, -1724}, {0x100, 0x10, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.v << " d=" << c.d);
    psp_store_u32(MONSTER + GAME_ACTOR_YAW, 0x1234);
    // Adding d to the current yaw within 16 bits makes the handler's difference come out as d
    // again. For 0xF000 the point yaw wraps to 0x0234, and 0x0234 - 0x1234 is 0xF000 in 16 bits.
    point_yaw = (0x1234 + c.d) & 0xFFFF;
    psp_store_u16(MONSTER + GAME_ACTOR_MOTION_ID, 1001);
    psp_store_u8(MONSTER + GAME_ACTOR_GROUND, 0);
    psp_store_u32(MONSTER + GAME_ACTOR_COLLISION_FLAGS, 0xFF);
    EXPECT_EQ(run_at(em::em83_action_stance1_turn_to_point::address, 0, c.v),
              (Log{"stance(0,0)", "motion(122,0,0)", "flags_set(131072)", "yaw", "clear_va()"}));
    EXPECT_EQ(psp_load_u16(MONSTER + GAME_ACTOR_TURN_TARGET), point_yaw);
    EXPECT_EQ(static_cast<s32>(turn_step()), c.per_frame);
    EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_GROUND), 1u);
    EXPECT_EQ(collision(), 0xFDu);
    EXPECT_EQ(step(), 1u);
  }
}

TEST_F(Em83TurnToPointTest, HeldMotionIsNotRestarted) {
  // Code 1122 means motion 122 is already playing. The handler then skips both the motion call and
  // the stance byte, so the 0 stored below survives, while the flag, yaw and velocity calls still
  // run.
  psp_store_u16(MONSTER + GAME_ACTOR_MOTION_ID, 1122);
  psp_store_u8(MONSTER + GAME_ACTOR_GROUND, 0);
  EXPECT_EQ(run_at(em::em83_action_stance1_turn_to_point::address, 0, 9),
            (Log{"stance(0,0)", "flags_set(131072)", "yaw", "clear_va()"}));
  EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_GROUND), 0u);
}

TEST_F(Em83TurnToPointTest, TurnFromFrame48AndTheEnd) {
  psp_store_u32(MONSTER + EM83_MONSTER_TURN_STEP, 0x20);
  psp_store_u32(MONSTER + GAME_ACTOR_YAW, 0xFFF0);
  running(true);
  reached = 0;
  EXPECT_EQ(run_at(em::em83_action_stance1_turn_to_point::address, 1, 0), Log{"reached"});
  EXPECT_EQ(yaw(), 0xFFF0u);
  reached = 1;
  EXPECT_EQ(run_at(em::em83_action_stance1_turn_to_point::address, 1, 0), Log{"reached"});
  EXPECT_EQ(yaw(), 0x10u);  // wraps within 16 bits
  // The step is added as a two's complement word: 0x10080 - 0x100 leaves 0xFF80. The motion ends
  // on this same frame, and the yaw still moves first because the end is checked after the turn.
  psp_store_u32(MONSTER + EM83_MONSTER_TURN_STEP, 0xFFFFFF00u);  // -256
  psp_store_u32(MONSTER + GAME_ACTOR_YAW, 0x10080);
  running(false);
  EXPECT_EQ(run_at(em::em83_action_stance1_turn_to_point::address, 1, 0), (Log{"reached", "end(1)"}));
  EXPECT_EQ(yaw(), 0xFF80u);
  EXPECT_EQ(step(), 3u);
  // Other variants: step 2 at the first end, the end at the next.
  EXPECT_EQ(run_at(em::em83_action_stance1_turn_to_point::address, 1, 2), Log{"reached"});
  // For a nonzero variant the first motion end only moves on to step 2. The action ends at a
  // motion end seen while already in that step, so the turn runs on for longer.
  EXPECT_EQ(step(), 2u);
  running(true);
  EXPECT_EQ(run_at(em::em83_action_stance1_turn_to_point::address, 2, 2), Log{"reached"});
  EXPECT_EQ(step(), 2u);
  running(false);
  EXPECT_EQ(run_at(em::em83_action_stance1_turn_to_point::address, 2, 2), (Log{"reached", "end(1)"}));
  EXPECT_EQ(step(), 3u);
  EXPECT_EQ(run_at(em::em83_action_stance1_turn_to_point::address, 3, 2), Log{});
  // A set gate freezes the handler.
  psp_store_u8(MONSTER + GAME_ACTOR_ANIMATION_GATE, 0x80);
  // The motion still counts as ended and the frame as reached, so without the gate this run would
  // turn and end. With it not even the frame test is called, and yaw and step stay as they were.
  const u32 y = yaw();
  EXPECT_EQ(run_at(em::em83_action_stance1_turn_to_point::address, 2, 2), Log{});
  EXPECT_EQ(yaw(), y);
  EXPECT_EQ(step(), 2u);
}

TEST_F(Em83StanceTest, Stance4Holds) {
  const std::pair<u32, bool> handlers[] = {{em::em83_action_stance4_hold::address, false},
                                           {em::em83_action_stance4_hold_area_reset::address, true}};
  for (const auto& h : handlers) {
    SCOPED_TRACE(h.second);
    psp_store_u32(MONSTER + GAME_ACTOR_COLLISION_FLAGS, 0xFF);
    // These handlers start the motion before setting the stance, the reverse of the other actions,
    // and the log comparison fixes that order.
    Log start{"motion(100,0,0)", "stance(4,0)"};
    if (h.second) start.insert(start.end(), {"a1358()", "a1360()"});
    EXPECT_EQ(run_at(h.first, 0), start);
    EXPECT_EQ(collision(), 0xFDu);
    // Ending needs both permission and a finished motion. Each is withheld in turn, and the
    // handler stays in step 1 until the run where both hold.
    controlled(0);
    running(false);
    EXPECT_EQ(run_at(h.first, 1), Log{});
    controlled(1);
    running(true);
    EXPECT_EQ(run_at(h.first, 1), Log{});
    running(false);
    EXPECT_EQ(run_at(h.first, 1), Log{"end4(0)"});
    EXPECT_EQ(step(), 2u);
    EXPECT_EQ(run_at(h.first, 2), Log{});
  }
}

// Adds fakes for the aim and the move. The move fake checks the three angle words at the moment of
// the call, so the handler must have filled them all before moving.
class Em83AdvanceTest : public Em83StanceTest {
 protected:
  void SetUp() override {
    Em83StanceTest::SetUp();
    fake_fn(gt::actor_angle_to_point::address, [this] {
      EXPECT_EQ(reg(R_A0), MONSTER);
      EXPECT_EQ(reg(R_A1), MONSTER + EM83_MONSTER_MOVE_ANGLES);
      EXPECT_EQ(guest_regs.f[12], 0.0f);
      EXPECT_EQ(guest_regs.f[13], 0.0f);
      // A known pitch written by the aim call, so the move fake can tell that the handler left
      // this first word alone when it filled in the yaw and the zero after it.
      psp_store_u32(reg(R_A1), 0x1111);
      log.push_back("pitch");
    });
    fake_fn(gt::actor_move_by_velocity::address, [this] {
      EXPECT_EQ(reg(R_A0), MONSTER);
      EXPECT_EQ(reg(R_A1), MONSTER + EM83_MONSTER_MOVE_ANGLES);
      EXPECT_EQ(psp_load_u32(MONSTER + EM83_MONSTER_MOVE_ANGLES), 0x1111u);
      EXPECT_EQ(psp_load_u32(MONSTER + EM83_MONSTER_MOVE_ANGLES + 4), 0x2345u);
      EXPECT_EQ(psp_load_u32(MONSTER + EM83_MONSTER_MOVE_ANGLES + 8), 0u);
      // Logging the speed here shows the value the move really used, before the handler applies
      // its limit of 50.
      log.push_back("move(" + std::to_string(psp_load_float(MONSTER + GAME_ACTOR_FORWARD_SPEED)) + ")");
    });
    psp_store_u32(MONSTER + GAME_ACTOR_YAW, 0x2345);
    // A leftover value the handler must overwrite with 0 before each move.
    psp_store_u32(MONSTER + EM83_MONSTER_MOVE_ANGLES + 8, 0x77);
  }
  f32 speed() { return psp_load_float(MONSTER + GAME_ACTOR_FORWARD_SPEED); }
  f32 left() { return psp_load_float(MONSTER + GAME_ACTOR_APPROACH_LEFT); }
};

TEST_F(Em83AdvanceTest, StartSetsSpeedAndAcceleration) {
  EXPECT_EQ(run_at(em::em83_action_stance4_advance::address, 0), (Log{"stance(4,0)", "motion(101,0,0)", "clear_va()"}));
  EXPECT_EQ(speed(), 5.0f);
  EXPECT_EQ(psp_load_float(MONSTER + GAME_ACTOR_ACCELERATION + 8), 1.0f);
  EXPECT_EQ(collision(), 0xFDu);
  EXPECT_EQ(step(), 1u);
  EXPECT_EQ(run_at(em::em83_action_stance4_advance::address, 3), Log{});
}

TEST_F(Em83AdvanceTest, StepOneTurnsAndChangesMotion) {
  psp_store_float(MONSTER + GAME_ACTOR_FORWARD_SPEED, 60.0f);
  running(true);
  turn_result = 0;
  EXPECT_EQ(run_at(em::em83_action_stance4_advance::address, 1), (Log{"pitch", "move(60.000000)", "smooth(64,2)"}));
  EXPECT_EQ(speed(), 50.0f);  // cut after the move
  turn_result = 1;
  // The end call does not stop the rest of the step: the step counter goes from 1 to 2 and motion
  // 102 is requested after the end has been logged.
  running(false);  // both on one frame: the end, then still the next motion
  EXPECT_EQ(run_at(em::em83_action_stance4_advance::address, 1),
            (Log{"pitch", "move(50.000000)", "smooth(64,2)", "end4(0)", "motion(102,0,0)"}));
  EXPECT_EQ(step(), 2u);
  // The limit is written as "not below 50", which is true for NaN as well, so a NaN speed is
  // replaced by 50. The 49.5 below is under the limit and stays.
  psp_store_float(MONSTER + GAME_ACTOR_FORWARD_SPEED, std::nanf(""));
  turn_result = 0;
  running(true);
  run_at(em::em83_action_stance4_advance::address, 1);
  EXPECT_EQ(speed(), 50.0f);
  psp_store_float(MONSTER + GAME_ACTOR_FORWARD_SPEED, 49.5f);
  run_at(em::em83_action_stance4_advance::address, 1);
  EXPECT_EQ(speed(), 49.5f);
}

TEST_F(Em83AdvanceTest, StepTwoRunsTheBudgetDown) {
  struct Case {
    f32 budget, speed, after;
    bool ends;
  };
  // The speed comes off the budget after the limit is applied: at speed 70 the move uses 70, but
  // only 50 is taken from 100, leaving 50. Reaching exactly 0 ends the action, and the remainder
  // is not held at zero, so 3 - 5 is stored as -2.
  const Case cases[] = {{20.0f, 5.0f, 15.0f, false}, {3.0f, 5.0f, -2.0f, true}, {5.0f, 5.0f, 0.0f, true},
                        {0.0f, 5.0f, -5.0f, true},   {100.0f, 70.0f, 50.0f, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.budget);
    psp_store_float(MONSTER + GAME_ACTOR_APPROACH_LEFT, c.budget);
    psp_store_float(MONSTER + GAME_ACTOR_FORWARD_SPEED, c.speed);
    Log want{"pitch", "move(" + std::to_string(c.speed) + ")"};
    // The effect call follows the end call, so the ending frame still spawns its effect.
    if (c.ends) want.push_back("end4(0)");
    want.push_back("effect33(1)");
    EXPECT_EQ(run_at(em::em83_action_stance4_advance::address, 2), want);
    EXPECT_EQ(left(), c.after);
    EXPECT_EQ(step(), c.ends ? 3u : 2u);
  }
}

}  // namespace
