// The em55 set-6 actions: the dispatch by number, the second scripted walk's placing, turn, legs
// and steering, and the wait before the rest.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "game/kit/guest_test.h"
#include "kit_gen/eboot.h"
#include "kit_gen/em55.h"
#include "kit_gen/game_task.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/em55/globals.h"

namespace {

namespace em = game::em55;
namespace eb = game::eboot;
namespace gt = game::game_task;

// Runs the em55 set-6 handlers against one monster record in guest memory, with the engine calls
// they make replaced by fakes. The fakes and the handlers meet in one shared log, so a test
// compares both which calls came and in what order. A test steers a handler between updates
// through the fixture's turned, toward and z, which the fakes hand back as results. Each update
// goes through run(), which also checks the two hold fields. The dispatcher's unhandled numbers
// bypass it, because they must leave the hold alone.
constexpr u32 MONSTER = 0x08C00000;
// The markers start at 0x100 so that they cannot be mistaken for the motion numbers, which go into
// the same log as plain values such as 1, 2 and 3.
enum : u32 { TURN_START = 0x100, TURN, FLAGS_CLEAR, REST };

class Em55ScriptedWalksTest : public GuestTest {
 protected:
  void SetUp() override {
    GuestTest::SetUp();
    register_module(game::em55::kit_register_module);
    fake_fn(gt::actor_set_motion::address, [this] { log.push_back(reg(R_A1)); });
    // The target's x must already be 5481 when the turn starts, so this check pins the target
    // store before the call.
    fake_fn(gt::actor_turn_with_motion_b::address, [this] {
      EXPECT_EQ(reg(R_A1), EM55_TURN_TABLE_B);
      EXPECT_EQ(psp_load_float(MONSTER + GAME_ACTOR_TARGET_POINT), 5481.0f);
      log.push_back(TURN_START);
    });
    // The returned value decides whether the turn is over: with turned at 0 the walk stays in its
    // turning step.
    fake_fn(gt::actor_turn_with_motion::address, [this] {
      EXPECT_EQ(reg(R_A1), EM55_TURN_TABLE_B);
      log.push_back(TURN);
      reg(R_V0) = turned;
    });
    fake_fn(eb::actor_flags_clear::address, [this] {
      EXPECT_EQ(reg(R_A1), 0x20000u);
      log.push_back(FLAGS_CLEAR);
    });
    // Only the third float of the output vector is written; the walk takes it as the distance
    // covered in this update.
    fake_fn(gt::actor_apply_model_scale::address, [this] { psp_store_float(reg(R_A1) + 8, z); });
    fake_fn(gt::yaw_between_points::address, [this] { reg(R_V0) = toward; });
    fake_fn(em::em55_return_to_rest::address, [this] { log.push_back(REST); });
  }
  // Both hold fields are zeroed first, so the 5s prove that this very update wrote them, even in a
  // step that does nothing else.
  void run(u32 entry) {
    psp_store_u8(MONSTER + GAME_ACTOR_AREA_POINT_BLOCK, 0);
    psp_store_u16(MONSTER + GAME_ACTOR_SCAN_HOLD, 0);
    reg(R_A0) = MONSTER;
    call(entry);
    EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_AREA_POINT_BLOCK), 5u);
    EXPECT_EQ(psp_load_u16(MONSTER + GAME_ACTOR_SCAN_HOLD), 5u);
  }
  u32 step() { return psp_load_u8(MONSTER + GAME_ACTOR_STATE_BYTES); }

  std::vector<u32> log;
  u32 turned = 0, toward = 0;
  f32 z = 0;
};

TEST_F(Em55ScriptedWalksTest, DispatchByNumber) {
  const struct {
    u32 number, handler;
  } cases[] = {{153, em::em55_wait_then_rest::address}, {1, em::em55_scripted_walk_b::address},
               {0, em::em55_scripted_route::address}};
  const u32 handlers[3] = {em::em55_wait_then_rest::address, em::em55_scripted_walk_b::address,
                           em::em55_scripted_route::address};
  // Walk a is not in this part: a fake answers it; the other two run for real (their hold bytes).
  fake_fn(em::em55_scripted_route::address, [this] {
    EXPECT_EQ(reg(R_A0), MONSTER);
    psp_store_u8(MONSTER + GAME_ACTOR_AREA_POINT_BLOCK, 5);
    psp_store_u16(MONSTER + GAME_ACTOR_SCAN_HOLD, 5);
    log.push_back(0xA);
  });
  // The log tells only the faked route apart; the other two handlers show that they ran through
  // the hold fields checked in run().
  for (const auto& c : cases) {
    log.clear();
    psp_store_u8(MONSTER + GAME_ACTOR_ACTION_NUMBER, c.number);
    psp_store_u8(MONSTER + GAME_ACTOR_STATE_BYTES, 9);  // a step without work
    run(em::em55_category_handler_09d1dcf0::address);
    if (c.handler == handlers[2]) { EXPECT_EQ(log, (std::vector<u32>{0xA})); }
  }
  // Numbers without a handler, 152 being the one just below 153. They are called directly because
  // run() would expect a hold of 5.
  for (u32 n : {2u, 7u, 152u}) {
    log.clear();
    psp_store_u8(MONSTER + GAME_ACTOR_ACTION_NUMBER, n);
    reg(R_A0) = MONSTER;
    psp_store_u8(MONSTER + GAME_ACTOR_AREA_POINT_BLOCK, 0);
    call(em::em55_category_handler_09d1dcf0::address);
    EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_AREA_POINT_BLOCK), 0u) << n;
    EXPECT_TRUE(log.empty());
  }
}

TEST_F(Em55ScriptedWalksTest, WalkB) {
  const u32 e = em::em55_scripted_walk_b::address;
  // Bits above the low 16 are set on purpose: a halfword store of 0x7000 would leave 0x17000, so
  // the later check demands a full word store.
  psp_store_u32(MONSTER + GAME_ACTOR_YAW, 0x12345);
  psp_store_u32(MONSTER + GAME_ACTOR_POSITION + 12, 0x5E7E5E7E);  // past the three floats
  psp_store_u32(MONSTER + GAME_ACTOR_TARGET_POINT + 12, 0x5E7E5E7E);
  run(e);
  // A copy of four words instead of three floats would overwrite these markers.
  EXPECT_EQ(psp_load_u32(MONSTER + GAME_ACTOR_POSITION + 12), 0x5E7E5E7Eu);
  EXPECT_EQ(psp_load_u32(MONSTER + GAME_ACTOR_TARGET_POINT + 12), 0x5E7E5E7Eu);
  EXPECT_EQ(step(), 1u);
  EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_GROUND), 1u);
  EXPECT_EQ(psp_load_float(MONSTER + GAME_ACTOR_POSITION), 7248.0f);
  EXPECT_EQ(psp_load_float(MONSTER + GAME_ACTOR_POSITION_Y), -2.0f);
  EXPECT_EQ(psp_load_float(MONSTER + GAME_ACTOR_POSITION_Z), 14498.0f);
  EXPECT_EQ(psp_load_float(MONSTER + GAME_ACTOR_TARGET_Y), -2.0f);
  EXPECT_EQ(psp_load_float(MONSTER + GAME_ACTOR_TARGET_POINT + 8), 16020.0f);
  EXPECT_EQ(psp_load_u32(MONSTER + GAME_ACTOR_YAW), 0x7000u);
  run(e);  // still turning
  turned = 0x101;
  run(e);
  EXPECT_EQ(step(), 2u);
  EXPECT_EQ(psp_load_u32(MONSTER + GAME_ACTOR_STEP_TIMER), 300u);
  // 10 - 4 leaves 6 and the leg goes on; the next update takes 6 - 6 = 0, which already counts as
  // arrival.
  psp_store_float(MONSTER + GAME_ACTOR_APPROACH_LEFT, 10.0f);
  z = 4.0f;
  run(e);
  EXPECT_EQ(psp_load_float(MONSTER + GAME_ACTOR_APPROACH_LEFT), 6.0f);
  z = 6.0f;
  run(e);  // exactly 0: the leg is over
  EXPECT_EQ(step(), 3u);
  EXPECT_EQ(psp_load_float(MONSTER + GAME_ACTOR_TARGET_POINT), 3264.0f);
  EXPECT_EQ(psp_load_float(MONSTER + GAME_ACTOR_TARGET_POINT + 8), 19269.0f);
  // The length runs from the placed position to the new target in x and z only: 7248 - 3264 = 3984
  // and 19269 - 14498 = 4771, about 6215.7.
  EXPECT_EQ(psp_load_float(MONSTER + GAME_ACTOR_APPROACH_LEFT), std::sqrt(3984.0f * 3984.0f + 4771.0f * 4771.0f));
  EXPECT_EQ(log, (std::vector<u32>{1, TURN_START, TURN, TURN, FLAGS_CLEAR, 2}));
}

TEST_F(Em55ScriptedWalksTest, WalkBSteersTheSecondLeg) {
  const u32 e = em::em55_scripted_walk_b::address;
  // Yaw moves at most 0x40 per update, the shorter way round. From 100 to 60 the difference -40 is
  // added as 65496, giving 65596, which is 60 with the carry kept. A gap of exactly 0x8000 turns
  // upward, 0x8001 turns downward, and a gap of 0x30 is closed at once.
  const struct {
    u32 yaw, toward, expected;
  } cases[] = {{100, 60, 65596}, {0x1000, 0x9000, 0x1040}, {0x1000, 0x1030, 0x1030}, {0x1000, 0x9001, 0x0FC0}};
  for (const auto& c : cases) {
    psp_store_u8(MONSTER + GAME_ACTOR_STATE_BYTES, 3);
    psp_store_u32(MONSTER + GAME_ACTOR_YAW, c.yaw);
    psp_store_float(MONSTER + GAME_ACTOR_APPROACH_LEFT, 100.0f);
    toward = c.toward;
    z = 1.0f;
    run(e);
    EXPECT_EQ(psp_load_u32(MONSTER + GAME_ACTOR_YAW), c.expected) << c.toward;
    EXPECT_EQ(step(), 3u);
  }
  log.clear();
  // The last case left 99, so 200 overshoots; a negative remainder must end the leg just as 0
  // does.
  z = 200.0f;
  run(e);
  EXPECT_EQ(step(), 4u);
  EXPECT_EQ(log, (std::vector<u32>{3}));
  run(e);  // step 4 stands
  EXPECT_EQ(log.size(), 1u);
}

TEST_F(Em55ScriptedWalksTest, WaitFiveUpdatesThenRest) {
  const u32 e = em::em55_wait_then_rest::address;
  run(e);
  EXPECT_EQ(psp_load_u32(MONSTER + GAME_ACTOR_STEP_TIMER), 5u);
  // The first update only set the timer; these four bring it from 5 to 1, and the next one makes
  // the rest call.
  for (u32 i = 0; i < 4; ++i) run(e);
  EXPECT_TRUE(log.empty());
  run(e);
  EXPECT_EQ(log, (std::vector<u32>{REST}));
  psp_store_u32(MONSTER + GAME_ACTOR_STEP_TIMER, 1);
  run(e);
  EXPECT_EQ(psp_load_u32(MONSTER + GAME_ACTOR_STEP_TIMER), 0u);
  EXPECT_EQ(log.size(), 2u);
}

}  // namespace
