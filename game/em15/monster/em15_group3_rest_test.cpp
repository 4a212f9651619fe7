// The em15 group-3 motion pairs, the two leaps and the turning spawn: the yaw lowered each
// frame, the layer-1 waits, the take-off frames, the landing test, the ground hold and the
// spawns and budget of the turning spawn.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "game/em15/monster/em15_action_test_fixture.h"
#include "game/kit/guest_test.h"
#include "kit_gen/eboot.h"
#include "kit_gen/em15.h"
#include "kit_gen/game_sub.h"
#include "kit_gen/game_task.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/globals.h"
#include "game_records/em15/em15_monster.h"

namespace {

using namespace em15_test;
namespace em = game::em15;
namespace gt = game::game_task;
namespace ge = game::eboot;
namespace gs = game::game_sub;

constexpr u32 TASK_MANAGER = 0x08A60000;
using Names = std::vector<std::string>;

class Em15Group3RestTest : public Em15ActionFixture {
 protected:
  // Frames for which the window test answers 1. The match is on the exact float, so the value must
  // equal the constant the action passes, such as 78.0f.
  std::set<f32> crossed;
  // Layer-0 frame for the reached test, which answers 1 from that frame on: with 2.0f a test for
  // frame 2 keeps passing in later runs until this is lowered.
  f32 current = 0.0f;

  void SetUp() override {
    Em15ActionFixture::SetUp();
    psp_store_u32(TASK_OBJECT_MANAGER_PTR, TASK_MANAGER);
    note(gt::actor_set_motion::address, "motion", 4);
    note(em::em15_substate_set::address, "substate_set", 2);
    note(em::em15_substate_update::address, "substate_update", 1);
    note(em::em15_action_end_idle::address, "idle", 1);
    note(gs::spawn_class04_on_entity::address, "spawn04", 2);
    note(gt::spawn_task_object_em15::address, "task_object", 3);
    note(gt::actor_approach_step::address, "smooth", 3);
    // Written by hand because the answer depends on f12: one action may test two frames in the
    // same call and need different results.
    fake_fn(ge::animation_frame_window_test::address, [this] {
      log.push_back({"window", {reg(R_A0), reg(R_A1)}});
      f12_seen.push_back(guest_regs.f[12]);
      reg(R_V0) = crossed.count(guest_regs.f[12]) ? 1 : 0;
    });
    fake_fn(ge::animation_frame_reached_test::address, [this] {
      log.push_back({"reached", {reg(R_A0), reg(R_A1)}});
      f12_seen.push_back(guest_regs.f[12]);
      reg(R_V0) = guest_regs.f[12] <= current ? 1 : 0;
    });
  }
  void place(f32 y, f32 ground) {
    psp_store_float(ACTOR + GAME_ACTOR_POSITION_Y, y);
    psp_store_float(ACTOR + GAME_ACTOR_GROUND_HEIGHT, ground);
  }
  f32 y() { return psp_load_float(ACTOR + GAME_ACTOR_POSITION_Y); }
  u32 ground_byte() { return psp_load_u8(ACTOR + GAME_ACTOR_GROUND); }
};

TEST_F(Em15Group3RestTest, MotionPairs) {
  struct Case { u32 fn, first, second; bool turns; };
  for (const Case c : {Case{em::em15_action_turn_motion43_twice::address, 43, 43, true},
                       Case{em::em15_action_motion114_then_115::address, 114, 115, false}}) {
    SCOPED_TRACE(c.first);
    psp_store_u32(ACTOR + GAME_ACTOR_YAW, 0x300);
    // The start clears the bit of value 2, so 3 becomes 1.
    psp_store_u32(ACTOR + GAME_ACTOR_COLLISION_FLAGS, 3);
    run(c.fn, 0);
    EXPECT_EQ(log, std::vector<Call>{motion(c.first)});
    EXPECT_EQ(psp_load_u32(ACTOR + GAME_ACTOR_YAW), 0x300u);
    EXPECT_EQ(psp_load_u32(ACTOR + GAME_ACTOR_COLLISION_FLAGS), 1u);
    running(true, 1);
    run(c.fn, 1);
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(psp_load_u32(ACTOR + GAME_ACTOR_YAW), c.turns ? 0x100u : 0x300u);
    running(false, 1);
    run(c.fn, 1);
    EXPECT_EQ(step(), 2u);
    EXPECT_EQ(log, std::vector<Call>{motion(c.second)});
    // The yaw was 0x100 before this frame, and taking off 0x200 borrows through the whole word.
    // The frame that ends the motion still turns, so the two step-2 runs below bring it to
    // 0xFFFFFB00.
    EXPECT_EQ(psp_load_u32(ACTOR + GAME_ACTOR_YAW), c.turns ? 0xFFFFFF00u : 0x300u);  // no 16-bit wrap
    running(true, 1);
    run(c.fn, 2);
    EXPECT_TRUE(log.empty());
    running(false, 1);
    run(c.fn, 2);
    EXPECT_EQ(step(), 3u);
    EXPECT_EQ(log, std::vector<Call>{idle()});
    EXPECT_EQ(psp_load_u32(ACTOR + GAME_ACTOR_YAW), c.turns ? 0xFFFFFB00u : 0x300u);
    run(c.fn, 3);
    EXPECT_TRUE(log.empty());
  }
}

TEST_F(Em15Group3RestTest, LeapSubstate15) {
  const u32 fn = em::em15_action_leap_substate15::address;
  place(50.0f, 100.0f);
  run(fn, 0);
  EXPECT_EQ(log, (std::vector<Call>{motion(108), {"substate_set", {ACTOR, 15}}}));
  EXPECT_EQ(y(), 100.0f);  // the hold in the step-0 frame too
  run(fn, 1);
  EXPECT_EQ(names(), Names{"window"});
  EXPECT_EQ(f12_seen, std::vector<f32>{30.0f});
  crossed = {30.0f};
  // The object already stands at ground height here, yet the step stops at 2: the take-off frame
  // ignores the update's result, and landing is tested from the next frame on.
  answer["substate_update"] = 1;
  run(fn, 1);
  EXPECT_EQ(step(), 2u);
  EXPECT_EQ(ground_byte(), 2u);
  EXPECT_EQ(names(), (Names{"window", "substate_update"}));
  place(100.5f, 100.0f);
  run(fn, 2);
  EXPECT_EQ(step(), 2u);  // a curve ended above the ground
  // Only the low byte counts, so 0x100 reads as a curve still running and the object does not land
  // even at ground height.
  answer["substate_update"] = 0x100;
  place(100.0f, 100.0f);
  run(fn, 2);
  EXPECT_EQ(step(), 2u);
  // Any nonzero low byte ends the flight, unlike the turns, which want exactly 1. Equal heights
  // count as landed.
  answer["substate_update"] = 2;
  run(fn, 2);
  EXPECT_EQ(step(), 3u);
  EXPECT_EQ(ground_byte(), 0u);
  EXPECT_EQ(log, (std::vector<Call>{{"substate_update", {ACTOR}}, motion(107)}));
  running(true, 1);
  running(false, 0);
  run(fn, 3);
  EXPECT_TRUE(log.empty());
  running(false, 1);
  run(fn, 3);
  EXPECT_EQ(step(), 4u);
  EXPECT_EQ(log, std::vector<Call>{idle()});
  // Step 9 matches no branch, but the ground hold runs after the branches and still lifts the
  // object to 100.
  place(0.0f, 100.0f);
  run(fn, 9);
  EXPECT_EQ(y(), 100.0f);
}

TEST_F(Em15Group3RestTest, LeapSubstate14) {
  const u32 fn = em::em15_action_leap_substate14::address;
  run(fn, 0);
  EXPECT_EQ(log, (std::vector<Call>{motion(106), {"substate_set", {ACTOR, 14}}}));
  current = 1.0f;
  run(fn, 1);  // no spawn yet; the take-off test runs anyway
  EXPECT_EQ(names(), (Names{"reached", "window"}));
  EXPECT_EQ(f12_seen, (std::vector<f32>{2.0f, 78.0f}));
  EXPECT_EQ(step(), 1u);
  // The spawn raises the step to 2, and the take-off test still follows in the same call.
  current = 2.0f;
  run(fn, 1);
  EXPECT_EQ(step(), 2u);
  EXPECT_EQ(log, (std::vector<Call>{{"reached", {ACTOR + GAME_ACTOR_ANIMATOR, 0}}, {"spawn04", {ACTOR, 10}},
                                    {"window", {ACTOR + GAME_ACTOR_ANIMATOR, 0}}}));
  // The reached test sets step 2 and the take-off test then adds one, giving 3, the flight step.
  crossed = {78.0f};
  run(fn, 1);  // both in one frame: straight to step 3
  EXPECT_EQ(step(), 3u);
  EXPECT_EQ(names(), (Names{"reached", "spawn04", "window", "substate_update"}));
  EXPECT_EQ(log.back(), (Call{"substate_update", {ACTOR}}));
  EXPECT_EQ(ground_byte(), 2u);
  // From step 2 the spawn test is no longer made, so the object is spawned once in a normal run.
  crossed = {};
  run(fn, 2);
  EXPECT_EQ(names(), Names{"window"});
  crossed = {78.0f};
  run(fn, 2);
  EXPECT_EQ(step(), 3u);
  answer["substate_update"] = 1;
  place(100.0f, 100.0f);
  run(fn, 3);
  EXPECT_EQ(step(), 4u);
  EXPECT_EQ(log.back(), motion(107));
  running(false, 1);
  run(fn, 4);
  EXPECT_EQ(step(), 5u);
  EXPECT_EQ(log, std::vector<Call>{idle()});
  place(0.0f, 100.0f);
  run(fn, 9);
  EXPECT_EQ(y(), 100.0f);
}

TEST_F(Em15Group3RestTest, TurningSpawn) {
  const u32 fn = em::em15_action_turn_and_spawn_task_object::address;
  const Call smooth{"smooth", {ACTOR, 64, 1}}, spawn04{"spawn04", {ACTOR, 11}},
      task{"task_object", {TASK_MANAGER, ACTOR, 44}};
  // Clears the byte after checking it, so the next check passes only if the action has written 2
  // again, which it does before looking at the step.
  auto marked = [] {
    EXPECT_EQ(psp_load_u8(ACTOR + EM15_MONSTER_SOUND_COUNTDOWN), 2u);
    psp_store_u8(ACTOR + EM15_MONSTER_SOUND_COUNTDOWN, 0);
  };
  run(fn, 0);
  marked();
  EXPECT_EQ(log, std::vector<Call>{motion(3)});
  set_timer(10);
  current = 1.0f;
  run(fn, 1);
  marked();
  EXPECT_EQ(names(), (Names{"reached", "window", "smooth"}));
  EXPECT_EQ(timer(), 9u);
  current = 2.0f;
  run(fn, 1);
  EXPECT_EQ(step(), 2u);
  EXPECT_EQ(names(), (Names{"reached", "spawn04", "window", "smooth"}));
  EXPECT_EQ(log.at(1), spawn04);
  crossed = {100.0f};
  run(fn, 2);
  EXPECT_EQ(step(), 3u);
  EXPECT_EQ(log, (std::vector<Call>{{"window", {ACTOR + GAME_ACTOR_ANIMATOR, 0}}, task, smooth}));
  run(fn, 3);
  EXPECT_EQ(log, std::vector<Call>{smooth});
  // Four runs from a budget of 10: steps 1 to 3 all turn and count down, whether or not a spawn
  // happens.
  EXPECT_EQ(timer(), 6u);
  // Frame 2 and frame 100 in one frame: both spawns, step 3.
  run(fn, 1);
  EXPECT_EQ(step(), 3u);
  EXPECT_EQ(names(), (Names{"reached", "spawn04", "window", "task_object", "smooth"}));
  // The turn reports done: the action ends at once, from any step.
  for (const u32 s : {1u, 2u, 3u}) {
    crossed = {};
    current = 0.0f;
    set_timer(50);
    // The low byte is 1, so the timer is set to 1 and counted down to 0 in the same frame,
    // discarding the remaining budget of 50.
    answer["smooth"] = 0x201;
    run(fn, s);
    EXPECT_EQ(step(), 4u) << s;
    EXPECT_EQ(timer(), 0u);
    EXPECT_EQ(log.back(), idle());
  }
  answer["smooth"] = 0;
  // Without a report, the last frame of the budget ends the action as well.
  set_timer(1);
  run(fn, 3);
  EXPECT_EQ(step(), 4u);
  run(fn, 4);
  marked();
  EXPECT_TRUE(log.empty());
}

}  // namespace
