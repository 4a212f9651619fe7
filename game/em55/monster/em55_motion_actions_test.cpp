// The em55 single-motion, begin-motion and hold actions: the motions in order, the selectors, the
// core's begin-action mark, the held motions' update counts and the ends.
#include <gtest/gtest.h>

#include <vector>

#include "game/kit/guest_test.h"
#include "kit_gen/em55.h"
#include "kit_gen/game_task.h"
#include "game_records/eboot/game_actor.h"

namespace {

namespace em = game::em55;
namespace gt = game::game_task;

constexpr u32 MONSTER = 0x08C00000;
// A motion entry keeps its selector from bit 16 up, so it stays apart from BEGIN as long as
// selectors are below 11. REST leaves its low byte free for the selector seen at the end.
constexpr u32 BEGIN = 0xB0000, REST = 0xE0000;

class Em55MotionActionsTest : public GuestTest {
 protected:
  void SetUp() override {
    GuestTest::SetUp();
    register_module(game::em55::kit_register_module);
    // The ground byte is read at the moment of the call, so the log entry matches only if the
    // action stored its selector before setting the motion.
    fake_fn(gt::actor_set_motion::address, [this] {
      EXPECT_EQ(reg(R_A0), MONSTER);
      EXPECT_EQ(reg(R_A2), 0u);
      log.push_back(reg(R_A1) | reg(R_A3) << 8 | psp_load_u8(MONSTER + GAME_ACTOR_GROUND) << 16);
    });
    fake_fn(gt::actor_begin_action::address, [this] {
      EXPECT_EQ(reg(R_A0), MONSTER);
      log.push_back(BEGIN);
    });
    fake_fn(em::em55_return_to_rest::address, [this] {
      EXPECT_EQ(reg(R_A0), MONSTER);
      log.push_back(REST | psp_load_u8(MONSTER + GAME_ACTOR_GROUND));
    });
  }

  // a1 defaults to 0, so the later updates of the 55 to 58 action run with 0 even when its first
  // update was given 1 to 3.
  void run(u32 entry, u32 a1 = 0) {
    reg(R_A0) = MONSTER;
    reg(R_A1) = a1;
    call(entry);
  }
  void running(bool on) { psp_store_u16(MONSTER + GAME_ACTOR_LAYER_FLAGS, on ? 1 : 0); }
  u32 step() { return psp_load_u8(MONSTER + GAME_ACTOR_STATE_BYTES); }
  // Plants values the actions have to change. Ground 5 is no selector the tests expect, so a
  // missing store shows in the log, and collision flags 7 must become 5, with only bit 1 cleared.
  void start() {
    log.clear();
    psp_store_u8(MONSTER + GAME_ACTOR_STATE_BYTES, 0);
    psp_store_u32(MONSTER + GAME_ACTOR_COLLISION_FLAGS, 0x7);
    psp_store_u8(MONSTER + GAME_ACTOR_GROUND, 5);
  }
  // Runs `entry` with the motion running `updates` times, then once finished.
  void play(u32 entry, u32 updates) {
    // The last update is the one that sees the finished motion; with updates = 0 it is the only
    // one.
    running(true);
    for (u32 i = 0; i < updates; ++i) run(entry);
    running(false);
    run(entry);
  }

  std::vector<u32> log;
};

// Packs its values as the set-motion fake does: motion(52, 1, 82) gives 0x15234, with 52 as 0x34,
// 82 as 0x52 and selector 1 on top.
u32 motion(u32 m, u32 selector, u32 parameter = 0) { return m | parameter << 8 | selector << 16; }

TEST_F(Em55MotionActionsTest, OneMotionActions) {
  const struct {
    u32 entry, a1, motion, selector;
    bool begins;
  } cases[] = {
      {em::em55_play_motion_10::address, 0, 10, 1, false},   {em::em55_play_motion_11::address, 0, 11, 1, false},
      {em::em55_play_motion_12::address, 0, 12, 1, false},   {em::em55_play_motion_42::address, 0, 42, 0, false},
      {em::em55_begin_motion_21::address, 0, 21, 1, true},   {em::em55_begin_motion_51::address, 0, 51, 0, true},
      {em::em55_begin_motion_55_58::address, 0, 55, 0, true}, {em::em55_begin_motion_55_58::address, 1, 56, 0, true},
      {em::em55_begin_motion_55_58::address, 2, 57, 0, true}, {em::em55_begin_motion_55_58::address, 3, 58, 0, true},
  };
  for (const auto& c : cases) {
    start();
    // The first update sets the motion and takes the step byte from 0 to 1. Running updates leave
    // it there, and the finished one takes it to 2.
    run(c.entry, c.a1);
    EXPECT_EQ(step(), 1u);
    EXPECT_EQ(psp_load_u32(MONSTER + GAME_ACTOR_COLLISION_FLAGS), 5u);
    play(c.entry, 3);
    EXPECT_EQ(step(), 2u);
    run(c.entry);  // past the last step: nothing
    std::vector<u32> expected = {motion(c.motion, c.selector)};
    if (c.begins) expected.push_back(BEGIN);
    expected.push_back(REST | c.selector);
    EXPECT_EQ(log, expected) << c.motion;
  }
}

TEST_F(Em55MotionActionsTest, HoldMotion52To54HoldsFor900Updates) {
  const u32 entry = em::em55_hold_motion_52_54::address;
  start();
  run(entry);
  play(entry, 2);  // motion 52 ends: the hold starts
  EXPECT_EQ(step(), 2u);
  EXPECT_EQ(psp_load_u32(MONSTER + GAME_ACTOR_STEP_TIMER), 900u);
  running(true);
  // 899 updates must leave the step at 2, which together with the next call pins the hold to
  // exactly 900.
  for (u32 i = 1; i < 900; ++i) run(entry);
  EXPECT_EQ(step(), 2u);
  run(entry);  // the 900th update
  EXPECT_EQ(step(), 3u);
  play(entry, 1);
  EXPECT_EQ(step(), 4u);
  run(entry);
  EXPECT_EQ(log, (std::vector<u32>{motion(52, 0), BEGIN, motion(53, 1), motion(54, 1), REST | 1}));
}

TEST_F(Em55MotionActionsTest, HoldMotion22To24HoldsFor300UpdatesWithSelectorOne) {
  const u32 entry = em::em55_hold_motion_22_24::address;
  start();
  run(entry);
  play(entry, 0);
  EXPECT_EQ(psp_load_u32(MONSTER + GAME_ACTOR_STEP_TIMER), 300u);
  running(false);  // the hold counts whether or not the held motion runs
  for (u32 i = 1; i < 300; ++i) run(entry);
  EXPECT_EQ(step(), 2u);
  run(entry);
  EXPECT_EQ(step(), 3u);
  play(entry, 4);
  EXPECT_EQ(step(), 4u);
  EXPECT_EQ(log, (std::vector<u32>{motion(22, 1), BEGIN, motion(23, 1), motion(24, 1), REST | 1}));
}

TEST_F(Em55MotionActionsTest, HoldMotion49To54LeadsInWithParameter82) {
  const u32 entry = em::em55_hold_motion_49_54::address;
  start();
  run(entry);
  play(entry, 1);  // 49 ends
  EXPECT_EQ(step(), 2u);
  play(entry, 1);  // the lead-in ends
  EXPECT_EQ(step(), 3u);
  EXPECT_EQ(psp_load_u32(MONSTER + GAME_ACTOR_STEP_TIMER), 900u);
  // play left the motion stopped, so this hold too is counted without a running motion.
  for (u32 i = 1; i < 900; ++i) run(entry);
  EXPECT_EQ(step(), 3u);
  run(entry);
  EXPECT_EQ(step(), 4u);
  play(entry, 2);
  EXPECT_EQ(step(), 5u);
  run(entry);
  EXPECT_EQ(log, (std::vector<u32>{motion(49, 0), BEGIN, motion(52, 1, 82), motion(53, 1), motion(54, 1), REST | 1}));
}

TEST_F(Em55MotionActionsTest, ANegativeTimerRunsOutAtOnce) {
  const u32 entry = em::em55_hold_motion_52_54::address;
  start();
  // Enters the hold step directly, with the timer at -16. One update takes it to -17 and moves the
  // step on, so values below zero must count as run out, not just zero itself.
  psp_store_u8(MONSTER + GAME_ACTOR_STATE_BYTES, 2);
  psp_store_u32(MONSTER + GAME_ACTOR_STEP_TIMER, 0xFFFFFFF0u);
  run(entry);
  EXPECT_EQ(step(), 3u);
  EXPECT_EQ(psp_load_u32(MONSTER + GAME_ACTOR_STEP_TIMER), 0xFFFFFFEFu);
}

}  // namespace
