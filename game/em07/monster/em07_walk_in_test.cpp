// The em07 scripted arrival: the start's placement and distance, the timed motion, the walk by
// the root motion, the motion chain, the flag wait and the area query's cut.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "game/kit/monster_test_fixture.h"
#include "kit_gen/eboot.h"
#include "kit_gen/em07.h"
#include "kit_gen/game_task.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/globals.h"
#include "game_records/em07/em07_monster.h"
#include "game_records/em07/globals.h"

namespace {

namespace em = game::em07;
namespace gt = game::game_task;
namespace eb = game::eboot;

using monster_test::MONSTER;
constexpr u32 VTABLE = 0x08D10000, CHANGE = 0x08D50000, GAME_STATE = 0x08CB0000;
using Log = std::vector<std::string>;

// Runs single steps of the em07 actions against faked engine calls. The motion, root motion,
// change and finish fakes append short strings to one log, so a test checks which calls were made
// and in what order. The remaining fakes answer from fields the test sets beforehand.
class Em07WalkInTest : public monster_test::MonsterTest {
 protected:
  void SetUp() override {
    MonsterTestOf::SetUp();
    set_up_monster(game::em07::kit_register_module, VTABLE, CHANGE);
    psp_store_u32(GAME_STATE_PTR, GAME_STATE);
    // The action picks its step's code through this table in guest memory, so it has to be filled
    // before the first call. The seven entries serve steps 0 to 6.
    const u32 cases[7] = {0x09d20ab4, 0x09d20b88, 0x09d20bbc, 0x09d20c30, 0x09d20c64, 0x09d20c98, 0x09d20ccc};
    for (u32 k = 0; k < 7; ++k) psp_store_u32(EM07_WALK_IN_CASES + 4 * k, cases[k]);
    fake_fn(CHANGE, [this] { log.push_back("change" + std::to_string(reg(R_A1)) + "/" + std::to_string(reg(R_A2)) + "/" + std::to_string(reg(R_A3))); });
    fake_fn(gt::actor_set_motion::address, [this] {
      EXPECT_EQ(reg(R_A0), MONSTER);
      log.push_back("m" + std::to_string(reg(R_A1)));
    });
    fake_fn(gt::actor_set_motion_from_kind_table::address, [this] { log.push_back("kind" + std::to_string(reg(R_A1))); });
    // The two x values identify the points handed over. The result has bits set in its upper half,
    // so the expected yaw of 0x0123 shows that the walk-in keeps just the low 16 bits.
    fake_fn(gt::yaw_between_points::address, [this] {
      EXPECT_EQ(psp_load_float(reg(R_A1)), 8150.0f);
      EXPECT_EQ(psp_load_float(reg(R_A2)), 10660.0f);
      reg(R_V0) = 0x7FFF0123;
    });
    fake_fn(gt::actor_root_motion_scaled::address, [this] {
      // The third float of the output is the forward distance, which the action takes off the
      // distance left.
      psp_store_float(reg(R_A1) + 8, walked);
      log.push_back("root");
    });
    fake_fn(eb::progress_flag_test::address, [this] {
      EXPECT_EQ(reg(R_A0), GAME_STATE);
      // The flag number is kept for the test to check, since it depends on the monster's kind.
      flag = reg(R_A1);
      reg(R_V0) = flag_result;
    });
    fake_fn(em::em07_end_action::address, [this] { log.push_back("finish"); });
    fake_fn(gt::actor_step_area_query::address, [this] {
      EXPECT_EQ(reg(R_A0), MONSTER);
      reg(R_V0) = query;
    });
  }
  // Puts the monster in the given step before calling the action, so a test can enter at any step.
  // Bit 0 of the layer flags says the motion is still running. The timer and the distance left are
  // not touched and carry over from call to call.
  void run(u32 step, bool running) {
    psp_store_u8(MONSTER + GAME_ACTOR_STATE_BYTES, step);
    psp_store_u16(MONSTER + GAME_ACTOR_LAYER_FLAGS, running ? 1 : 0);
    reg(R_A0) = MONSTER;
    call(em::em07_action_walk_in::address);
  }
  Log log;
  f32 walked = 0;
  u32 flag = 0, flag_result = 0, query = 0;
};

TEST_F(Em07WalkInTest, RunsTheArrival) {
  // Set beforehand so that the clearing checked below is visible.
  psp_store_u8(MONSTER + GAME_ACTOR_ACTION_END_FLAG, 1);
  run(0, true);
  EXPECT_EQ(step(), 1u);
  EXPECT_EQ(log, (Log{"m1"}));
  EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_GROUND), 1u);
  EXPECT_EQ(psp_load_u32(MONSTER + GAME_ACTOR_STEP_TIMER), 240u);
  EXPECT_EQ(psp_load_float(MONSTER + GAME_ACTOR_POSITION + 8), 9310.0f);
  EXPECT_EQ(psp_load_float(MONSTER + GAME_ACTOR_TARGET_POINT + 8), 9250.0f);
  EXPECT_EQ(psp_load_u32(MONSTER + GAME_ACTOR_YAW), 0x0123u);
  // The two sides are 10660 - 8150 = 2510 and 9310 - 9250 = 60.
  EXPECT_EQ(psp_load_float(MONSTER + GAME_ACTOR_APPROACH_LEFT), 2510.717041f);  // sqrt(2510^2 + 60^2) in single precision
  EXPECT_EQ(psp_load_u8(MONSTER + EM07_MONSTER_STATE_A), 1u);
  EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_ACTION_END_FLAG), 0u);
  EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_AREA_POINT_BLOCK), 5u);
  EXPECT_EQ(psp_load_u16(MONSTER + GAME_ACTOR_SCAN_HOLD), 5u);
  log.clear();
  u32 n = 0;
  // The timer alone ends this step: 240 at the start takes exactly 240 calls, even with the motion
  // still running. The bound of 300 stops the loop if the step never changes.
  while (step() == 1 && n < 300) {
    run(1, true);
    ++n;
  }
  EXPECT_EQ(n, 240u);
  EXPECT_EQ(log, (Log{"m3"}));
  log.clear();
  // With 60 walked per call, 100 drops to 40 and the step holds; the next call takes it to -20,
  // which ends the walk, places the monster at x 13600 and sets the yaw.
  psp_store_float(MONSTER + GAME_ACTOR_APPROACH_LEFT, 100.0f);
  walked = 60.0f;
  run(2, true);
  EXPECT_EQ(step(), 2u);
  EXPECT_EQ(psp_load_float(MONSTER + GAME_ACTOR_APPROACH_LEFT), 40.0f);
  run(2, true);
  EXPECT_EQ(step(), 3u);
  EXPECT_EQ(psp_load_float(MONSTER + GAME_ACTOR_POSITION), 13600.0f);
  EXPECT_EQ(psp_load_u32(MONSTER + GAME_ACTOR_YAW), 9696u);
  EXPECT_EQ(log, (Log{"root", "root", "m8"}));
  log.clear();
  // Four calls give three motions: step 3 waits while its motion runs, then steps 3, 4 and 5 each
  // start the next motion once the layer has stopped.
  run(3, true);
  run(3, false);
  run(4, false);
  run(5, false);
  EXPECT_EQ(step(), 6u);
  EXPECT_EQ(log, (Log{"m12", "m13", "m15"}));
  log.clear();
  psp_store_u8(MONSTER + GAME_ACTOR_KIND_BYTE, 7);
  // The low byte of 0x100 is zero, so this counts as a clear flag and step 6 keeps waiting.
  flag_result = 0x100;
  run(6, false);
  EXPECT_EQ(flag, 344u);
  EXPECT_EQ(step(), 6u);
  psp_store_u8(MONSTER + GAME_ACTOR_KIND_BYTE, 8);
  flag_result = 1;
  query = 1;  // not reached: the finish returns without the area check
  run(6, false);
  EXPECT_EQ(flag, 345u);
  EXPECT_EQ(step(), 7u);
  // Compared as bits, so the placement must be exact: these words are 12489.7 and -266.8.
  EXPECT_EQ(psp_load_u32(MONSTER + GAME_ACTOR_POSITION), 0x464326CDu);
  EXPECT_EQ(psp_load_u32(MONSTER + GAME_ACTOR_POSITION + 4), 0xC3856666u);
  EXPECT_EQ(log, (Log{"finish"}));
}

TEST_F(Em07WalkInTest, AreaQueryCutsItShort) {
  // A nonzero low byte counts as a hit. The timer of 100 is far from running out, so the calls
  // logged here come from the cut and not from the step's own end.
  query = 0x101;
  psp_store_u32(MONSTER + GAME_ACTOR_STEP_TIMER, 100);
  psp_store_u32(MONSTER + GAME_ACTOR_POSITION + 12, 0x7E57);  // the fourth float is not the point's
  run(1, true);
  EXPECT_EQ(psp_load_u32(MONSTER + GAME_ACTOR_POSITION + 12), 0x7E57u);
  EXPECT_EQ(log, (Log{"kind1", "change6/153/4"}));
  EXPECT_EQ(psp_load_u32(MONSTER + GAME_ACTOR_POSITION + 8), 0x461B04CDu);
  EXPECT_EQ(psp_load_u32(MONSTER + GAME_ACTOR_YAW), 9696u);
  log.clear();
  query = 0;
  // Layer stopped and query clear: a step of the motion chain would start a motion here, so the
  // empty log shows that no step code ran.
  for (u32 s : {7u, 9u}) {
    run(s, false);  // past the table: only the check
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(step(), s);
  }
}

TEST_F(Em07WalkInTest, RouteWalk) {
  const u32 h = em::em07_action_route_walk::address;
  u32 arrive = 0;
  // Replaces the fixture's fake, as this action measures between other points.
  fake_fn(gt::yaw_between_points::address, [this] {
    EXPECT_EQ(psp_load_float(reg(R_A1)), 6070.0f);
    EXPECT_EQ(psp_load_float(reg(R_A2)), 3600.0f);
    reg(R_V0) = 0x50001000;  // low half below a quarter turn: the yaw word goes negative
  });
  // Stands in for the walk of both legs; the test decides through arrive when a leg is over.
  fake_fn(gt::actor_approach_step::address, [&] {
    EXPECT_EQ(reg(R_A0), MONSTER);
    EXPECT_EQ(reg(R_A1), 64u);
    EXPECT_EQ(reg(R_A2), 0u);
    reg(R_V0) = arrive;
  });
  fake_fn(gt::actor_set_layer_motion::address, [this] {
    EXPECT_EQ(reg(R_A0), MONSTER);
    EXPECT_EQ(reg(R_A1), 1203u);
    EXPECT_EQ(reg(R_A2), 0u);
    EXPECT_EQ(reg(R_A3), 0u);
    EXPECT_EQ(reg(R_T0), 1u);
    log.push_back("layer1");
  });
  // Nonzero means frame 64 is still ahead, so the fake below answers 0; zero makes it answer 1.
  f32 frame_before_64 = 1;
  fake_fn(eb::animation_frame_reached_test::address, [&] {
    EXPECT_EQ(reg(R_A0), MONSTER + 128);
    EXPECT_EQ(reg(R_A1), 0u);
    EXPECT_EQ(guest_regs.f[12], 64.0f);
    reg(R_V0) = frame_before_64 != 0 ? 0 : 1;
  });
  auto route = [&](u32 step, bool running) {
    psp_store_u8(MONSTER + GAME_ACTOR_STATE_BYTES, step);
    psp_store_u16(MONSTER + GAME_ACTOR_LAYER_FLAGS, running ? 1 : 0);
    reg(R_A0) = MONSTER;
    call(h);
  };
  route(0, true);
  EXPECT_EQ(log, (Log{"m64"}));
  EXPECT_EQ(psp_load_u32(MONSTER + GAME_ACTOR_YAW), 0xFFFFD000u);  // 0x1000 - 0x4000
  EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_APPROACH), 1u);
  // The first leg is about 3274.66 long, and the action stores it 500 shorter, about 2774.66.
  const f32 d = std::sqrt(2470.0f * 2470.0f + 2150.0f * 2150.0f);
  EXPECT_NEAR(psp_load_float(MONSTER + GAME_ACTOR_APPROACH_LEFT), d - 500.0f, 0.01f);
  EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_AREA_POINT_BLOCK), 5u);
  EXPECT_EQ(psp_load_u16(MONSTER + GAME_ACTOR_SCAN_HOLD), 5u);
  EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_GROUND), 1u);
  log.clear();
  route(1, true);
  route(1, false);
  EXPECT_EQ(step(), 2u);
  // Before frame 64 a call turns the monster by 528, from 100 to 628. Once the frame is reached
  // the yaw stays put.
  psp_store_u32(MONSTER + GAME_ACTOR_YAW, 100);
  route(2, true);
  EXPECT_EQ(psp_load_u32(MONSTER + GAME_ACTOR_YAW), 628u);
  frame_before_64 = 0;
  route(2, true);
  EXPECT_EQ(psp_load_u32(MONSTER + GAME_ACTOR_YAW), 628u);
  // A nonzero gate holds the step even though the motion has stopped.
  psp_store_u8(MONSTER + GAME_ACTOR_ANIMATION_GATE, 1);
  route(2, false);
  EXPECT_EQ(step(), 2u);
  psp_store_u8(MONSTER + GAME_ACTOR_ANIMATION_GATE, 0);
  route(2, false);
  EXPECT_EQ(step(), 3u);
  EXPECT_EQ(log, (Log{"m65", "m3", "m66"}));
  log.clear();
  psp_store_u16(MONSTER + GAME_ACTOR_MOTION_ID + 2, 1266);
  psp_store_u16(MONSTER + GAME_ACTOR_LAYER_FLAGS + 64, 1);  // layer 1 still running
  route(3, true);
  EXPECT_TRUE(log.empty());
  psp_store_u16(MONSTER + GAME_ACTOR_LAYER_FLAGS + 64, 0);
  arrive = 0x101;
  route(3, true);
  EXPECT_EQ(log, (Log{"layer1"}));
  EXPECT_EQ(step(), 4u);
  // Both legs are measured from x 6070: 6070 - 3600 = 2470 for the first and 6070 - 430 = 5640 for
  // this one, about 8666.37 in all.
  EXPECT_EQ(psp_load_float(MONSTER + GAME_ACTOR_TARGET_POINT), 430.0f);
  // the second leg's distance from the route start, without the first leg's reach
  EXPECT_NEAR(psp_load_float(MONSTER + GAME_ACTOR_APPROACH_LEFT), std::sqrt(5640.0f * 5640.0f + 6580.0f * 6580.0f), 0.01f);
  arrive = 0;
  log.clear();
  route(4, true);
  EXPECT_EQ(step(), 4u);
  arrive = 1;
  route(4, true);
  EXPECT_EQ(step(), 5u);
  EXPECT_EQ(log, (Log{"m3"}));
  log.clear();
  route(5, false);
  EXPECT_TRUE(log.empty());
}

}  // namespace
