// The em07 group-1 dispatcher and its approach and turn actions, the empty group-2 handler and
// action (3, 0).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/kit/guest_test.h"
#include "kit_gen/eboot.h"
#include "kit_gen/em07.h"
#include "kit_gen/game_task.h"
#include "game_records/eboot/game_actor.h"

namespace {

namespace em = game::em07;
namespace gt = game::game_task;
namespace eb = game::eboot;

constexpr u32 MONSTER = 0x08C00000;

// Runs the real handlers and dispatcher against a monster in guest memory, with the functions they
// call replaced by fakes. Each shared fake checks its arguments and appends a word to the log, so
// a test compares the order of calls as well as their presence. The tests set the actor fields
// directly, and each handler call stands for one frame.
class Em07Group1Test : public GuestTest {
 protected:
  void SetUp() override {
    GuestTest::SetUp();
    register_module(game::em07::kit_register_module);
    fake_fn(gt::actor_set_motion::address, [this] {
      EXPECT_EQ(reg(R_A0), MONSTER);
      EXPECT_EQ(reg(R_A2), 0u);
      EXPECT_EQ(reg(R_A3), 0u);
      log.push_back("motion" + std::to_string(reg(R_A1)));
    });
    // Only logs: the step byte stays as the handler left it, so a step read after "finish" is the
    // handler's own last write.
    fake_fn(em::em07_end_action::address, [this] {
      EXPECT_EQ(reg(R_A0), MONSTER);
      log.push_back("finish");
    });
    fake_fn(eb::actor_flags_set::address, [this] {
      EXPECT_EQ(reg(R_A0), MONSTER);
      EXPECT_EQ(reg(R_A1), 0x20000u);
      log.push_back("set");
    });
    fake_fn(eb::actor_flags_clear::address, [this] {
      EXPECT_EQ(reg(R_A0), MONSTER);
      EXPECT_EQ(reg(R_A1), 0x20000u);
      log.push_back("clear");
    });
    // The third argument goes into the log as a suffix because it differs by handler: 0 for the
    // plain approaches, 4 for the follow handler with record 2.
    fake_fn(gt::actor_approach_step::address, [this] {
      EXPECT_EQ(reg(R_A0), MONSTER);
      EXPECT_EQ(reg(R_A1), 64u);
      log.push_back("approach" + std::to_string(reg(R_A2)));
      reg(R_V0) = arrive;
    });
    // Starts with all bits set so that a bit cleared by a handler's step 0 shows up.
    psp_store_u32(MONSTER + GAME_ACTOR_COLLISION_FLAGS, 0xFFFFFFFF);
  }
  // Makes one handler call from a chosen step. Bit 0 of the layer flags stands for a motion still
  // playing on layer 0, and a0 is loaded anew because every handler takes the monster there.
  void run(u32 handler, u32 step, bool running) {
    psp_store_u8(MONSTER + GAME_ACTOR_STATE_BYTES, step);
    psp_store_u16(MONSTER + GAME_ACTOR_LAYER_FLAGS, running ? 1 : 0);
    reg(R_A0) = MONSTER;
    call(handler);
  }
  u32 step() const { return psp_load_u8(MONSTER + GAME_ACTOR_STATE_BYTES); }
  using Log = std::vector<std::string>;
  Log log;
  // The whole v0 word the approach fake returns; handlers look at its low byte only and take 1 as
  // arrival.
  u32 arrive = 0;
};

TEST_F(Em07Group1Test, DispatchByIndex) {
  const struct {
    u32 index, handler;
  } ROUTES[] = {{0, em::em07_action_approach_3::address},
                {2, em::em07_action_turn_to_point::address},
                {16, em::em07_action_approach_16::address},
                {18, em::em07_action_approach_follow_3::address},
                {19, em::em07_action_approach_follow_2::address}};
  // Each handler runs its step 0: seen by its motion record.
  const char* records[] = {"motion3", "motion3", "motion16", "motion3", "motion2"};
  // The turn handler asks for a yaw in its step 0; the answer 0 puts the target ahead, which
  // selects record 3.
  fake_fn(gt::yaw_between_points::address, [this] { reg(R_V0) = 0; });
  u32 k = 0;
  for (const auto& r : ROUTES) {
    SCOPED_TRACE(r.index);
    log.clear();
    psp_store_u8(MONSTER + GAME_ACTOR_STATE_BYTES, 0);
    psp_store_u8(MONSTER + GAME_ACTOR_ACTION_NUMBER, r.index);
    reg(R_A0) = MONSTER;
    call(em::em07_group1_dispatch::address);
    // Only the last entry is compared, as the turn handler logs "set" before its motion.
    EXPECT_EQ(log.back(), records[k]);
    EXPECT_EQ(step(), 1u);
    ++k;
  }
  // Indices without a branch, including neighbours of valid ones and the largest byte: the
  // dispatcher must return without calling a handler, so the step stays 0.
  for (u32 n : {1u, 17u, 3u, 255u}) {
    SCOPED_TRACE(n);
    log.clear();
    psp_store_u8(MONSTER + GAME_ACTOR_STATE_BYTES, 0);
    psp_store_u8(MONSTER + GAME_ACTOR_ACTION_NUMBER, n);
    reg(R_A0) = MONSTER;
    call(em::em07_group1_dispatch::address);
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(step(), 0u);
  }
}

TEST_F(Em07Group1Test, NoneAndPlay13) {
  run(em::em07_action_none::address, 0, false);
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(step(), 0u);
  // Preset to 1 so that the 0 written when the action starts can be seen.
  psp_store_u8(MONSTER + GAME_ACTOR_GROUND, 1);
  run(em::em07_action_play_13::address, 0, true);
  EXPECT_EQ(log, (Log{"motion13"}));
  EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_GROUND), 0u);
  EXPECT_EQ(psp_load_u32(MONSTER + GAME_ACTOR_COLLISION_FLAGS), 0xFFFFFFFDu);
  // While the motion plays, step 1 only waits; the next call, with the layer stopped, ends the
  // action.
  run(em::em07_action_play_13::address, 1, true);
  EXPECT_EQ(step(), 1u);
  run(em::em07_action_play_13::address, 1, false);
  EXPECT_EQ(step(), 2u);
  EXPECT_EQ(log, (Log{"motion13", "finish"}));
  // Step 2 matches no branch, so a further call must not end the action a second time.
  run(em::em07_action_play_13::address, 2, false);
  EXPECT_EQ(log.size(), 2u);
}

TEST_F(Em07Group1Test, Approach3HoldsTheFlagFromArrivalToTheEnd) {
  const u32 h = em::em07_action_approach_3::address;
  run(h, 0, true);
  EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_GROUND), 1u);
  arrive = 0x100;  // low byte 0: not yet
  run(h, 1, true);
  EXPECT_EQ(step(), 1u);
  // The low byte is 1 and the higher bits are noise, so this counts as arrival.
  arrive = 0x201;
  run(h, 1, true);
  EXPECT_EQ(step(), 2u);
  run(h, 2, true);
  EXPECT_EQ(step(), 2u);
  run(h, 2, false);
  EXPECT_EQ(step(), 3u);
  EXPECT_EQ(log, (Log{"motion3", "approach0", "approach0", "set", "clear", "finish"}));
  run(h, 3, false);
  EXPECT_EQ(log.size(), 6u);
}

TEST_F(Em07Group1Test, Approach16HasNoFlag) {
  const u32 h = em::em07_action_approach_16::address;
  psp_store_u8(MONSTER + GAME_ACTOR_GROUND, 1);
  run(h, 0, true);
  EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_GROUND), 0u);
  arrive = 1;
  run(h, 1, true);
  EXPECT_EQ(step(), 2u);
  run(h, 2, false);
  EXPECT_EQ(step(), 3u);
  EXPECT_EQ(log, (Log{"motion16", "approach0", "finish"}));
}

TEST_F(Em07Group1Test, FollowHandlersMoveByTheRootMotionUntilTheEnd) {
  struct Case {
    u32 handler, record, flags;
  };
  const Case CASES[] = {{em::em07_action_approach_follow_3::address, 3, 0},
                        {em::em07_action_approach_follow_2::address, 2, 4}};
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.record);
    log.clear();
    u32 moves = 0;
    // Fills the displacement buffer the handler passes in a1; three distinct values show any
    // swapped component, and the positive z must reach the velocity negated.
    fake_fn(gt::actor_root_motion_scaled::address, [this] {
      EXPECT_EQ(reg(R_A0), MONSTER);
      psp_store_float(reg(R_A1), 1.5f);
      psp_store_float(reg(R_A1) + 4, -2.0f);
      psp_store_float(reg(R_A1) + 8, 4.0f);
      log.push_back("root");
    });
    fake_fn(gt::actor_move_by_velocity::address, [&] {
      EXPECT_EQ(reg(R_A0), MONSTER);
      EXPECT_EQ(psp_load_u32(reg(R_A1)), 0u);
      // The angles are 0, yaw, 0, and the yaw goes in as the full word: 0x12345 is not cut to 16
      // bits here, unlike in the turn action.
      EXPECT_EQ(psp_load_u32(reg(R_A1) + 4), 0x12345u);
      EXPECT_EQ(psp_load_u32(reg(R_A1) + 8), 0u);
      EXPECT_EQ(psp_load_float(MONSTER + GAME_ACTOR_VELOCITY), 1.5f);
      EXPECT_EQ(psp_load_float(MONSTER + GAME_ACTOR_VELOCITY + 4), -2.0f);
      EXPECT_EQ(psp_load_float(MONSTER + GAME_ACTOR_VELOCITY + 8), -4.0f);
      EXPECT_EQ(psp_load_float(MONSTER + GAME_ACTOR_VELOCITY + 12), 1.0f);
      ++moves;
      log.push_back("move");
    });
    psp_store_u32(MONSTER + GAME_ACTOR_YAW, 0x12345);
    run(c.handler, 0, true);
    arrive = 1;
    run(c.handler, 1, true);
    EXPECT_EQ(step(), 2u);
    run(c.handler, 2, true);
    EXPECT_EQ(step(), 2u);
    // The handler moves the monster before it tests for the motion's end, so this last call moves
    // too, giving two moves in all.
    run(c.handler, 2, false);
    EXPECT_EQ(step(), 3u);
    EXPECT_EQ(moves, 2u);
    EXPECT_EQ(log, (Log{"motion" + std::to_string(c.record), "approach" + std::to_string(c.flags), "root", "move", "root",
                        "move", "finish"}));
  }
}

// Checks both sides of each limit: relative yaw below 4552 or from 0xEE39 up is ahead and takes
// record 3 with the flag; between them, values below 0x8000 take record 4 and the rest record 5.
TEST_F(Em07Group1Test, TurnToPointChoosesTheMotionByTheSide) {
  struct Case {
    u32 yaw, toward;
    Log log;
  };
  const Case CASES[] = {
      {0x10000, 4551, {"set", "motion3"}},       // ahead (the yaw word's high bits drop out)
      {0, 4552, {"motion4"}},
      {0, 0x8000, {"motion5"}},
      {0, 0xEE39, {"set", "motion3"}},
      {0, 0xEE38, {"motion5"}},
      {0, 0x7FFF, {"motion4"}},
  };
  u32 toward = 0;
  fake_fn(gt::yaw_between_points::address, [&] {
    EXPECT_EQ(reg(R_A1), MONSTER + GAME_ACTOR_POSITION);
    EXPECT_EQ(reg(R_A2), MONSTER + GAME_ACTOR_TARGET_POINT);
    // The extra high bits must vanish when the handler stores the target as 16 bits.
    reg(R_V0) = 0x30000 | toward;
  });
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.toward);
    log.clear();
    toward = c.toward;
    psp_store_u32(MONSTER + GAME_ACTOR_YAW, c.yaw);
    run(em::em07_action_turn_to_point::address, 0, true);
    EXPECT_EQ(log, c.log);
    EXPECT_EQ(psp_load_u16(MONSTER + GAME_ACTOR_TURN_TARGET), c.toward);
    EXPECT_EQ(step(), 1u);
    EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_GROUND), 1u);
  }
}

// A target counts as faced when (rel + 34) & 0xFFFF is below 68, so the range is lopsided: -34
// gives 0 and snaps, while 34 gives 68 and still takes a turning step.
TEST_F(Em07Group1Test, TurnToPointTurnsInsideTheFrameWindow) {
  struct Case {
    u32 yaw, target;
    bool reached_start, reached_end;
    u32 yaw_after;
  };
  const Case CASES[] = {
      {1000, 1033, true, false, 1033},     // rel 33: facing, snaps
      {1000, 1034, true, false, 1034},     // rel 34: turns up by 34
      {1000, 965, true, false, 966},       // rel -35: turns down by 34
      {1000, 966, true, false, 966},       // rel -34: facing
      {0x10, 0x8010, true, false, 0xFFEE},  // behind: 16 - 34, wrapped
      {0xFFF0, 0x0100, true, false, 0x0012},  // up by 34, wrapped
      {1000, 5000, false, false, 1000},    // before the window
      {1000, 5000, true, true, 1000},      // past it
  };
  bool start = false, end = false;
  fake_fn(eb::animation_frame_reached_test::address, [&] {
    EXPECT_EQ(reg(R_A0), MONSTER + 128);
    EXPECT_EQ(reg(R_A1), 0u);
    // Tells the two window tests apart by the frame in f12. Turning needs the start reached and
    // the end not reached.
    reg(R_V0) = guest_regs.f[12] == 162.0f ? start : guest_regs.f[12] == 462.0f ? end : 99;
  });
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.target);
    start = c.reached_start;
    end = c.reached_end;
    psp_store_u32(MONSTER + GAME_ACTOR_YAW, c.yaw);
    psp_store_u16(MONSTER + GAME_ACTOR_TURN_TARGET, c.target);
    run(em::em07_action_turn_to_point::address, 1, true);
    EXPECT_EQ(psp_load_u32(MONSTER + GAME_ACTOR_YAW), c.yaw_after);
    // Even a snap onto the target keeps step 1, because the action ends only once the motion has
    // stopped.
    EXPECT_EQ(step(), 1u);
  }
  // The gate byte stops everything.
  psp_store_u8(MONSTER + GAME_ACTOR_ANIMATION_GATE, 1);
  psp_store_u32(MONSTER + GAME_ACTOR_YAW, 1000);
  psp_store_u16(MONSTER + GAME_ACTOR_TURN_TARGET, 1034);
  start = true;
  // Rel is 34 here, so an open gate would turn the yaw in the first call and restart a motion in
  // the second. The empty log also covers the loop above: turning inside the window calls none of
  // the logged functions.
  run(em::em07_action_turn_to_point::address, 1, true);
  run(em::em07_action_turn_to_point::address, 1, false);
  EXPECT_EQ(psp_load_u32(MONSTER + GAME_ACTOR_YAW), 1000u);
  EXPECT_TRUE(log.empty());
}

TEST_F(Em07Group1Test, TurnToPointFinishesFacingOrRestarts) {
  // Only the low half counts: 0x1010 - 0x1000 is 16, within the facing range, so the action ends.
  psp_store_u32(MONSTER + GAME_ACTOR_YAW, 0x11000);  // low half 0x1000
  psp_store_u16(MONSTER + GAME_ACTOR_TURN_TARGET, 0x1010);
  run(em::em07_action_turn_to_point::address, 1, false);
  EXPECT_EQ(step(), 2u);
  EXPECT_EQ(log, (Log{"clear", "finish"}));
  struct Case {
    u32 target;
    Log log;
  };
  // Not yet facing when the motion stops, so another one is chosen: rel 4000 is ahead, 9000 is to
  // the increasing side, and -9000 wraps to 56536, between 0x8000 and 0xEE39. The flag is cleared
  // before records 4 and 5 only.
  const Case CASES[] = {{0x1000 + 4000, {"set", "motion3"}},
                        {0x1000 + 9000, {"clear", "motion4"}},
                        {0x10000 + 0x1000 - 9000, {"clear", "motion5"}}};
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.target);
    log.clear();
    psp_store_u16(MONSTER + GAME_ACTOR_TURN_TARGET, c.target & 0xFFFF);
    run(em::em07_action_turn_to_point::address, 1, false);
    EXPECT_EQ(log, c.log);
    // A restart keeps step 1, so the following calls turn during the new motion.
    EXPECT_EQ(step(), 1u);
  }
  log.clear();
  run(em::em07_action_turn_to_point::address, 2, false);
  EXPECT_TRUE(log.empty());
}

}  // namespace
