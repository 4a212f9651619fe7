/*
 * Checks the em33 dispatcher, the return to rest, the fade and the turn by calling them on a
 * monster laid out in guest memory. The routines they hand over to are replaced with fakes that
 * append their address and argument registers to a shared log, so a test reads back which handler
 * ran and with what. The step byte and the timer stay in the actor between runs, so the tests that
 * span several updates depend on the order of their runs.
 */
#include <vector>

#include "game/kit/monster_test_fixture.h"
#include "kit_gen/eboot.h"
#include "kit_gen/em33.h"
#include "kit_gen/game_task.h"

#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/globals.h"
#include "game_records/em33/globals.h"

namespace em = game::em33;
namespace gt = game::game_task;
namespace ge = game::eboot;

namespace {

constexpr u32 ACTOR = monster_test::MONSTER;
constexpr u32 VTABLE = 0x08C10000;
constexpr u32 CHANGER = 0x08C18000;  // the change-action method, faked
constexpr u32 PLAY_STATE = 0x08B40000;

// One faked call: the function's address and its first four argument registers as they stood on
// entry.
struct Call {
  u32 fn, a0, a1, a2, a3;
  bool operator==(const Call&) const = default;
};

class Em33SetDispatchTest : public monster_test::MonsterTest {
 protected:
  std::vector<Call> log;
  // Value the faked turn leaves in v0; the turning action looks at its low byte alone.
  u32 approach_result = 0;

  void SetUp() override {
    MonsterTestOf::SetUp();
    set_up_monster(game::em33::kit_register_module, VTABLE, CHANGER);
    psp_store_u32(PLAY_STATE_PTR, PLAY_STATE);
    for (const u32 fn : {u32{gt::actor_set_motion::address}, u32{ge::record_sequence_reset::address}, CHANGER,
                         u32{em::em33_action_group_dispatch::address}, u32{em::em33_group1_dispatch::address},
                         u32{em::em33_group3_dispatch::address}, u32{em::em33_group4_dispatch::address},
                         u32{em::em33_area_placement::address}, u32{em::em33_linked_object_sequence::address},
                         u32{em::em33_scripted_walk::address}}) {
      fake_fn(fn, [this, fn] { log_call(fn); });
    }
    fake_fn(gt::actor_turn_toward_target_smoothed::address, [this] {
      log_call(gt::actor_turn_toward_target_smoothed::address);
      reg(R_V0) = approach_result;
    });
    // Each group's pointer leads to its own 16-byte call block: group 0 to 0x09D1E2AC, group 7 to
    // 0x09D1E2AC + 112 = 0x09D1E31C, the tail of the dispatcher.
    for (u32 g = 0; g < 8; ++g) psp_store_u32(EM33_ACTION_GROUP_BLOCKS + 4 * g, em::psp_func_09D1E2AC::address + 16 * g);
  }

  // Registers the routine did not set are logged with whatever they held, which is why some tests
  // compare those fields with the log itself.
  void log_call(u32 fn) { log.push_back({fn, reg(R_A0), reg(R_A1), reg(R_A2), reg(R_A3)}); }
  // Bit 0 is the one the actions test; 0x0400 stays set in both cases, so a test of the whole
  // halfword would never report a stopped motion.
  void playing(bool on) { psp_store_u16(ACTOR + GAME_ACTOR_LAYER_FLAGS, on ? 0x0401 : 0x0400); }
  void run(u32 fn) {
    log.clear();
    reg(R_A0) = ACTOR;
    call(fn);
  }
  void set_pair(u32 group, u32 index) {
    psp_store_u8(ACTOR + GAME_ACTOR_ACTION_SET, group);
    psp_store_u8(ACTOR + GAME_ACTOR_ACTION_NUMBER, index);
  }
  std::vector<u32> fns() const {
    std::vector<u32> out;
    for (const Call& c : log) out.push_back(c.fn);
    return out;
  }
};

TEST_F(Em33SetDispatchTest, GroupSelectsItsDispatcher) {
  // sets 5 to 7 run their translated dispatchers: their handlers show which ran
  struct Case {
    u32 group, index, fn;
  };
  const Case CASES[] = {
      {0, 3, em::em33_action_group_dispatch::address}, {1, 3, em::em33_group1_dispatch::address},
      {2, 3, em::em33_action_group_dispatch::address}, {3, 3, em::em33_group3_dispatch::address},
      {4, 3, em::em33_group4_dispatch::address},       {5, 0, em::em33_linked_object_sequence::address},
      {5, 1, em::em33_area_placement::address},        {6, 1, em::em33_scripted_walk::address},
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.group * 100 + c.index);
    set_pair(c.group, c.index);
    run(em::em33_action_dispatch::address);
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log[0].fn, c.fn);
    EXPECT_EQ(log[0].a0, ACTOR);
  }
  // (6, 0) fades, (7, 16) turns: their first steps
  set_pair(6, 0);
  // Both actions begin at step 0. The fade makes no call there, so the timer set to 60 is the sign
  // that it ran.
  set_step(0);
  run(em::em33_action_dispatch::address);
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(psp_load_u32(ACTOR + GAME_ACTOR_STEP_TIMER), 60u);
  set_pair(7, 16);
  set_step(0);
  run(em::em33_action_dispatch::address);
  EXPECT_EQ(log, (std::vector<Call>{{gt::actor_set_motion::address, ACTOR, 43, 0, 0}}));
}

TEST_F(Em33SetDispatchTest, OutOfRangeRunsNothing) {
  struct Case {
    u32 group, index;
  };
  // Slot 8, just past the eight groups, gets a valid block address, so a dispatcher without its
  // bound on the group would reach a handler and show up in the log.
  psp_store_u32(EM33_ACTION_GROUP_BLOCKS + 4 * 8, em::psp_func_09D1E2AC::address);
  // The first three pairs fail on the group; the rest name a valid group with a number that has no
  // handler, including both neighbours of 16 in set 7.
  const Case CASES[] = {{8, 0}, {9, 1}, {255, 0}, {5, 2}, {5, 255}, {6, 2}, {7, 15}, {7, 17}, {7, 0}};
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.group * 1000 + c.index);
    set_pair(c.group, c.index);
    set_step(0);
    psp_store_u32(ACTOR + GAME_ACTOR_STEP_TIMER, 5);
    run(em::em33_action_dispatch::address);
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(step(), 0u);
    EXPECT_EQ(psp_load_u32(ACTOR + GAME_ACTOR_STEP_TIMER), 5u);
  }
}

TEST_F(Em33SetDispatchTest, ReturnToRestResetsAndRequestsRestingAction) {
  // Each field starts at a value other than its expected result, so all four stores have to
  // happen; the all-ones flags also show that bit 1 alone is cleared.
  psp_store_float(ACTOR + GAME_ACTOR_MOTION_SPEED, 0.0f);
  psp_store_u8(ACTOR + GAME_ACTOR_GROUND, 3);
  psp_store_u32(ACTOR + GAME_ACTOR_COLLISION_FLAGS, 0xFFFFFFFF);
  psp_store_u8(ACTOR + GAME_ACTOR_ACTION_END_FLAG, 0);
  run(em::em33_return_to_rest::address);
  EXPECT_EQ(psp_load_float(ACTOR + GAME_ACTOR_MOTION_SPEED), 1.0f);
  EXPECT_EQ(psp_load_u8(ACTOR + GAME_ACTOR_GROUND), 0u);
  EXPECT_EQ(psp_load_u32(ACTOR + GAME_ACTOR_COLLISION_FLAGS), 0xFFFFFFFDu);
  EXPECT_EQ(psp_load_u8(ACTOR + GAME_ACTOR_ACTION_END_FLAG), 1u);
  EXPECT_EQ(log, (std::vector<Call>{{CHANGER, ACTOR, 0, 1, 0}}));
}

TEST_F(Em33SetDispatchTest, FadeAndResetFadesThenResetsEveryUpdate) {
  set_step(0);
  run(em::em33_fade_and_reset::address);
  EXPECT_EQ(step(), 1u);
  EXPECT_EQ(psp_load_u32(ACTOR + GAME_ACTOR_STEP_TIMER), 60u);
  psp_store_u8(ACTOR + GAME_ACTOR_MODE, 1);
  psp_store_u32(ACTOR + GAME_ACTOR_MOTION_FLAGS, 0xFFFFFFFF);
  // The first call only set the timer, so 59 more take it from 60 to 1, and the one after reaches
  // 0 and resets.
  for (u32 n = 1; n <= 59; ++n) {
    run(em::em33_fade_and_reset::address);
    EXPECT_TRUE(log.empty());
    if (n == 1) { EXPECT_EQ(psp_load_u8(ACTOR + GAME_ACTOR_FADE_LEVEL), 250u); }  // 59 / 60 x 255 = 250.75
  }
  EXPECT_EQ(psp_load_u8(ACTOR + GAME_ACTOR_FADE_LEVEL), 4u);  // 1 / 60 x 255 = 4.25
  run(em::em33_fade_and_reset::address);
  EXPECT_EQ(log, (std::vector<Call>{{ge::record_sequence_reset::address, PLAY_STATE, ACTOR, log[0].a2, log[0].a3}}));
  EXPECT_EQ(psp_load_u8(ACTOR + GAME_ACTOR_FADE_LEVEL), 0u);
  EXPECT_EQ(psp_load_u8(ACTOR + GAME_ACTOR_MODE), 2u);
  EXPECT_EQ(psp_load_u32(ACTOR + GAME_ACTOR_MOTION_FLAGS), 0xFFFF7FFFu);
  // The step stays at 1 after the reset, so the next run takes the timer to -1, still not above 0,
  // and resets again: the mode goes from 2 to 3.
  EXPECT_EQ(step(), 1u);
  run(em::em33_fade_and_reset::address);
  EXPECT_EQ(log.size(), 1u);
  EXPECT_EQ(psp_load_u8(ACTOR + GAME_ACTOR_MODE), 3u);
  set_step(2);
  run(em::em33_fade_and_reset::address);
  EXPECT_TRUE(log.empty());
}

TEST_F(Em33SetDispatchTest, TurnMotion43Then45) {
  set_step(0);
  psp_store_u8(ACTOR + GAME_ACTOR_GROUND, 2);
  psp_store_u32(ACTOR + GAME_ACTOR_COLLISION_FLAGS, 0xFFFFFFFF);
  run(em::em33_turn_motion_43_45::address);
  EXPECT_EQ(step(), 1u);
  EXPECT_EQ(psp_load_u8(ACTOR + GAME_ACTOR_GROUND), 0u);
  EXPECT_EQ(psp_load_u32(ACTOR + GAME_ACTOR_COLLISION_FLAGS), 0xFFFFFFFDu);
  // with a target: the approach decides, and the motion must have finished too
  psp_store_u8(ACTOR + GAME_ACTOR_APPROACH, 1);
  psp_store_u32(ACTOR + GAME_ACTOR_STEP_TIMER, 9);
  // The low byte of 0x200 is 0, so the turn counts as unfinished although v0 is not zero.
  approach_result = 0x200;
  playing(false);
  run(em::em33_turn_motion_43_45::address);
  EXPECT_EQ(log, (std::vector<Call>{{gt::actor_turn_toward_target_smoothed::address, ACTOR, 64, 1, log[0].a3}}));
  EXPECT_EQ(step(), 1u);
  // The low byte of 0x301 is 1, so the turn is done, yet step 1 holds until the motion stops as
  // well.
  approach_result = 0x301;
  playing(true);
  run(em::em33_turn_motion_43_45::address);
  EXPECT_EQ(step(), 1u);
  playing(false);
  run(em::em33_turn_motion_43_45::address);
  EXPECT_EQ(step(), 2u);
  EXPECT_EQ(log.back(), (Call{gt::actor_set_motion::address, ACTOR, 45, 0, 0}));
  EXPECT_EQ(psp_load_u32(ACTOR + GAME_ACTOR_STEP_TIMER), 9u);
  playing(true);
  run(em::em33_turn_motion_43_45::address);
  EXPECT_TRUE(log.empty());
  playing(false);
  run(em::em33_turn_motion_43_45::address);
  EXPECT_EQ(step(), 3u);
  ASSERT_EQ(log.size(), 1u);
  EXPECT_EQ(log[0], (Call{CHANGER, ACTOR, 0, 1, 0}));  // through the finish routine
  // without a target: the timer, counted from whatever it holds
  psp_store_u8(ACTOR + GAME_ACTOR_APPROACH, 0);
  set_step(1);
  // From 2 the first run leaves 1 and waits; the second reaches 0 and, with the motion stopped,
  // moves on.
  psp_store_u32(ACTOR + GAME_ACTOR_STEP_TIMER, 2);
  run(em::em33_turn_motion_43_45::address);
  EXPECT_EQ(psp_load_u32(ACTOR + GAME_ACTOR_STEP_TIMER), 1u);
  EXPECT_EQ(step(), 1u);
  run(em::em33_turn_motion_43_45::address);
  EXPECT_EQ(step(), 2u);
  set_step(1);
  // Read as signed this is -16, so one decrement to -17 already ends the wait; an unsigned
  // comparison would keep waiting.
  psp_store_u32(ACTOR + GAME_ACTOR_STEP_TIMER, 0xFFFFFFF0);
  run(em::em33_turn_motion_43_45::address);
  EXPECT_EQ(step(), 2u);
  EXPECT_EQ(psp_load_u32(ACTOR + GAME_ACTOR_STEP_TIMER), 0xFFFFFFEFu);
}

}  // namespace
