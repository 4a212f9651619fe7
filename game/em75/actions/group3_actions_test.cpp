// The em75 group-3 actions: the spin lunge's windows, spin rate, objects and motion counts, the
// turn around by kind, and the turn toward the target by side.
#include "game/em75/actions/action_test_fixture.h"

#include <bit>

#include "game_records/em75/em75_monster.h"

namespace {

using namespace em75_action_test;

// Checks the three group 3 actions through the fakes' log, the step byte, the timer and the
// monster's fields, one run to one frame. SetUp adds fakes for the stop, move, class-0x3c and task
// object calls to those for motions, finishes and frame tests, and plants a manager pointer for
// the task spawn to be handed. Tests often jump to a step with set_step, so they first fill the
// fields that earlier steps would have left, such as the spin rate or the timer.
class Group3ActionsTest : public ActionTest {
 protected:
  void SetUp() override {
    ActionTest::SetUp();
    motions();
    finishes();
    frame_tests();
    logged(eb::actor_clear_velocity_acceleration::address, "stop");
    logged(gt::actor_move_and_accelerate::address, "move", [this] {
      EXPECT_EQ(reg(R_A1), MONSTER + EM75_MONSTER_MOVE_ANGLES);
    });
    logged(em::em75_spawn_class3c_on_entity::address, "class3c");
    psp_store_u32(TASK_OBJECT_MANAGER_PTR, 0x08B40000);
    fake_fn(gt::spawn_task_object_em75_a::address, [this] {
      EXPECT_EQ(reg(R_A0), 0x08B40000u);
      EXPECT_EQ(reg(R_A1), MONSTER);
      log.push_back({"task", reg(R_A2)});
    });
  }
  u32 yaw() { return psp_load_u32(MONSTER + GAME_ACTOR_YAW); }
  // Layer 0 stands at `frame`: reached(f) is f <= frame.
  void layer_at(f32 frame) {
    // Answers as a motion would at that frame, so one number drives both ends of a window: at 99,
    // frame 86 is reached while 100 and 124 aren't.
    reached = [frame](f32 f) { return f <= frame ? 1u : 0u; };
  }
};

TEST_F(Group3ActionsTest, SpinLungeSetUp) {
  // The rate is (bonus + 100) / 100 times the motion speed times 2730: a bonus of 50 gives 1.5 x
  // 2730 = 4095, and half speed gives 1365.
  for (const auto& [bonus, speed, rate] : {std::tuple<u32, f32, u32>{0, 1.0f, 2730}, {50, 1.0f, 4095}, {0, 0.5f, 1365}}) {
    set_step(0);
    psp_store_u8(MONSTER + GAME_ACTOR_TURN_STATE, bonus);
    psp_store_float(MONSTER + GAME_ACTOR_MOTION_SPEED, speed);
    // Wider than 16 bits, to show that the whole yaw word is copied into the move angles.
    psp_store_u32(MONSTER + GAME_ACTOR_YAW, 0x12345);
    psp_store_u8(MONSTER + GAME_ACTOR_GROUND, 2);
    psp_store_u32(MONSTER + EM75_MONSTER_MOVE_ANGLES, 9);
    psp_store_u32(MONSTER + EM75_MONSTER_MOVE_ANGLES + 8, 9);
    psp_store_float(MONSTER + GAME_ACTOR_LIFT_A, 3.0f);
    run(em::em75_spin_lunge_action::address);
    // The action sets only a0 for the stop call, so the value logged with it is what the call
    // before left in a1.
    EXPECT_EQ(log, (Log{{"motion", 104}, {"stop", 0xDEAD0005}}));
    EXPECT_EQ(psp_load_u32(MONSTER + EM75_MONSTER_MOVE_ANGLES), 0u);
    EXPECT_EQ(psp_load_float(MONSTER + GAME_ACTOR_LIFT_A), 0.0f);
    EXPECT_EQ(psp_load_u32(MONSTER + EM75_MONSTER_SCENE_TURN), rate);
    EXPECT_EQ(psp_load_u32(MONSTER + EM75_MONSTER_MOVE_ANGLES + 4), 0x12345u);
    EXPECT_EQ(psp_load_u32(MONSTER + EM75_MONSTER_MOVE_ANGLES + 8), 0u);
    EXPECT_EQ(psp_load_float(MONSTER + GAME_ACTOR_VELOCITY), 16.0f / 19.0f);
    EXPECT_EQ(psp_load_float(MONSTER + GAME_ACTOR_FORWARD_SPEED), -780.0f / 19.0f);
    EXPECT_EQ(psp_load_u8(MONSTER + EM75_MONSTER_KEEP_PIECES), 1u);
    EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_GROUND), 0u);
  }
}

TEST_F(Group3ActionsTest, SpinLungeMovesAndSpinsInItsWindows) {
  struct Case {
    f32 frame;
    bool moves, spins;
  };
  // Both windows include their first frame and leave out 124: at 86 it moves, at 100 it also
  // spins, and at 124 both stop.
  const Case cases[] = {{85.0f, false, false}, {86.0f, true, false}, {99.0f, true, false},
                        {100.0f, true, true},  {123.0f, true, true}, {124.0f, false, false}};
  psp_store_u32(MONSTER + EM75_MONSTER_SCENE_TURN, 2730);
  running(true);
  for (const Case& c : cases) {
    set_step(1);
    // Near the 16-bit limit so that the sum, 65535 + 2730 = 68265, shows the yaw isn't wrapped.
    psp_store_u32(MONSTER + GAME_ACTOR_YAW, 0xFFFF);
    layer_at(c.frame);
    run(em::em75_spin_lunge_action::address);
    bool moved = false;
    for (const Call& l : log) moved |= l.what == "move";
    EXPECT_EQ(moved, c.moves) << c.frame;
    EXPECT_EQ(yaw(), c.spins ? 0xFFFFu + 2730 : 0xFFFFu) << c.frame;  // not cut to 16 bits
  }
  // Motion 104 ends: motion 121 with the count 2, then the task object.
  layer_at(0.0f);
  running(false);
  // At frame 0 the first test of each window fails, so 124 isn't asked about and the log has just
  // 86 and 100.
  run(em::em75_spin_lunge_action::address);
  EXPECT_EQ(log, (Log{{"reached", 86}, {"reached", 100}, {"motion", 121}, {"task", 23}}));
  EXPECT_EQ(step(), 2u);
  EXPECT_EQ(timer(), 2);
}

TEST_F(Group3ActionsTest, SpinLungeLoopsMotion121Twice) {
  set_step(2);
  psp_store_u32(MONSTER + GAME_ACTOR_STEP_TIMER, 2);
  window = [](f32 f) { return f == 11.0f ? 0x101u : 0u; };  // the low byte is 1
  // While the motion runs the count isn't touched; it drops only on a call that finds the motion
  // ended.
  running(true);
  run(em::em75_spin_lunge_action::address);
  EXPECT_EQ(log, (Log{{"window", 11}, {"class3c", 0xDEAD0005}}));  // a1 as the frame test left it
  window = [](f32) { return 2u; };
  running(false);
  // The first end takes the count from 2 to 1 and starts nothing; the second takes it to 0 and
  // starts motion 122.
  run(em::em75_spin_lunge_action::address);
  EXPECT_EQ(log, (Log{{"window", 11}}));
  EXPECT_EQ(timer(), 1);
  EXPECT_EQ(step(), 2u);
  run(em::em75_spin_lunge_action::address);
  EXPECT_EQ(log, (Log{{"window", 11}, {"motion", 122}}));
  EXPECT_EQ(step(), 3u);
  running(true);
  run(em::em75_spin_lunge_action::address);
  EXPECT_TRUE(log.empty());
  running(false);
  run(em::em75_spin_lunge_action::address);
  EXPECT_EQ(log, (Log{{"finish", 0}}));
  EXPECT_EQ(step(), 4u);
  run(em::em75_spin_lunge_action::address);
  EXPECT_TRUE(log.empty());
}

TEST_F(Group3ActionsTest, TurnAroundByKind) {
  for (const auto& [kind, turns] : {std::pair<u32, bool>{76, true}, {88, true}, {75, false}, {81, false}}) {
    set_kind(kind);
    set_step(0);
    psp_store_u8(MONSTER + GAME_ACTOR_GROUND, 2);
    run(em::em75_turn_around_action::address);
    EXPECT_EQ(log, (Log{{"motion", 43}}));
    EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_GROUND), 0u);
    psp_store_float(MONSTER + GAME_ACTOR_LAYER0_END, 64.0f);  // 16384 / 32 = 512 a frame
    psp_store_u32(MONSTER + GAME_ACTOR_YAW, 100);
    running(true);
    run(em::em75_turn_around_action::address);
    EXPECT_EQ(yaw(), turns ? static_cast<u32>(-412) : 100u) << kind;
    running(false);  // the step applies on the ending frame too
    run(em::em75_turn_around_action::address);
    EXPECT_EQ(yaw(), turns ? static_cast<u32>(-924) : 100u) << kind;
    EXPECT_EQ(log, (Log{{"finish", 0}}));
    EXPECT_EQ(step(), 2u);
  }
  // The yaw is truncated toward zero each frame.
  set_kind(76);
  set_step(1);
  running(true);
  psp_store_float(MONSTER + GAME_ACTOR_LAYER0_END, 60.0f);  // 546.13 a frame
  psp_store_u32(MONSTER + GAME_ACTOR_YAW, 1000);
  run(em::em75_turn_around_action::address);
  EXPECT_EQ(yaw(), 453u);  // 453.87
}

TEST_F(Group3ActionsTest, TurnToTargetBySide) {
  u32 target = 0;
  logged(gt::yaw_between_points::address, "yaw", [&] {
    EXPECT_EQ(reg(R_A1), MONSTER + GAME_ACTOR_POSITION);
    EXPECT_EQ(reg(R_A2), MONSTER + GAME_ACTOR_TARGET_POINT);
    reg(R_V0) = 0x20000 | target;
  });
  struct Case {
    u32 yaw, target, side, motion;
  };
  // The side comes from (target - yaw) & 0xFFFF, and 0x8000 or more is side 1. From 0x2000 to
  // 0x1000 that is 0xF000, so side 1 and motion 102; 0x7FFF is the last gap on side 0, and no gap
  // at all also counts as side 0.
  const Case cases[] = {{0x1000, 0x1000, 0, 103}, {0, 0x8000, 1, 102}, {0, 0x7FFF, 0, 103}, {0x2000, 0x1000, 1, 102}};
  for (const Case& c : cases) {
    set_step(0);
    target = c.target;
    psp_store_u32(MONSTER + GAME_ACTOR_YAW, c.yaw);
    run(em::em75_turn_to_target_action::address);
    EXPECT_EQ(log, (Log{{"yaw", MONSTER + GAME_ACTOR_POSITION}, {"motion", c.motion}})) << c.target;
    EXPECT_EQ(psp_load_u8(MONSTER + EM75_MONSTER_TURN_SIDE), c.side);
    EXPECT_EQ(psp_load_u16(MONSTER + GAME_ACTOR_TURN_TARGET), c.target);
    EXPECT_EQ(yaw(), c.yaw);
  }
  // 0xFFDF has all low 16 bits but 0x20, so no other one of them may pick the fast speed. The
  // speeds are compared as bits, since 0x3F6147AF is one step above the float nearest 0.88.
  for (const auto& [flags, speed] : {std::pair<u32, u32>{0x20, 0x3F6147AF}, {0xFFDF, 0x3F4CCCCD}}) {
    psp_store_u32(MONSTER + GAME_ACTOR_MOTION_FLAGS, flags);
    running(true);
    run(em::em75_turn_to_target_action::address);
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(psp_load_u32(MONSTER + GAME_ACTOR_MOTION_SPEED), speed);
  }
  running(false);
  run(em::em75_turn_to_target_action::address);
  EXPECT_EQ(log, (Log{{"finish", 0}}));
  EXPECT_EQ(step(), 2u);
}

}  // namespace
