// The group E actions: single motions and chains, the spin of motion 75, the action ending at
// once, the layer-1 chains, the recoveries after a motion or a fall, and the two timed actions
// with their own follow-up requests.
#include "game/em54/monster/em54_action_test_fixture.h"

#include "game_records/em54/em54_monster.h"

namespace {

using namespace em54_test;
namespace em = game::em54;
namespace gt = game::game_task;
namespace eb = game::eboot;
namespace gs = game::game_sub;


// Shared fixture for the group E handlers. Each test puts the actor in a chosen step with run_at,
// runs the handler once and compares the logged calls in order, so both a missing call and a
// swapped pair fail.
class GroupETest : public Em54ActionTest {
 protected:
  void SetUp() override {
    Em54ActionTest::SetUp();
    noted(gt::actor_begin_action::address, "begin");
    noted(eb::actor_clear_velocity_acceleration::address, "clear all");
    fake_request();
    // Stands in for the physics: each call lowers the actor by a fixed 100.0 and ignores speed and
    // acceleration, so a test can count the calls to the landing. It logs the middle angle word,
    // which the handler refreshes from the yaw before each move, and checks that the outer two are
    // zero.
    fake_fn(gt::actor_move_and_accelerate::address, [this] {
      EXPECT_EQ(guest_regs.r[R_A1], ACTOR + EM54_MONSTER_MOVE_ANGLES);
      EXPECT_EQ(word(EM54_MONSTER_MOVE_ANGLES), 0u);
      EXPECT_EQ(word(EM54_MONSTER_MOVE_ANGLES + 8), 0u);
      log.push_back({"move", word(EM54_MONSTER_MOVE_ANGLES + 4)});
      real(GAME_ACTOR_POSITION_Y, real(GAME_ACTOR_POSITION_Y) - 100.0f);
    });
    // Not zero, so that a landing snapped to this height can be told from a position that merely
    // fell to 0.
    real(GAME_ACTOR_GROUND_HEIGHT, 10.0f);
  }
  // One run of a chain through steps FROM .. TO whose waits pass on layer LAYER.
  void ended(u32 layer_n) { running(false, layer_n); }
};

TEST_F(GroupETest, SingleMotions) {
  for (auto [h, sel, m] : {std::tuple<u32, u32, u32>{em::em54_act_e00::address, 0, 61},
                           std::tuple<u32, u32, u32>{em::em54_act_e02::address, 1, 63},
                           std::tuple<u32, u32, u32>{em::em54_act_e10::address, 0, 61}}) {
    SCOPED_TRACE(m);
    running(true, 0);
    // A value that none of these handlers write, so the check below proves that the start stored
    // its own selector, 0 or 1.
    selector(7);
    // With all bits set beforehand, 0xFFFFFFFD afterwards shows that the start clears bit 1 and
    // leaves the other 31 alone.
    psp_store_u32(ACTOR + GAME_ACTOR_COLLISION_FLAGS, 0xFFFFFFFF);
    EXPECT_EQ(run_at(h, 0), (Calls{{"begin", 0}, motion(m)}));
    EXPECT_EQ(selector(), sel);
    EXPECT_EQ(collision(), 0xFFFFFFFDu);
    EXPECT_EQ(step(), 1u);
    EXPECT_EQ(run_at(h, 1), Calls{});
    running(false, 0);
    EXPECT_EQ(run_at(h, 1), (Calls{end()}));
    EXPECT_EQ(step(), 2u);
    // The end has moved the step on to 2, which has no branch, so a further call does not end the
    // action a second time.
    EXPECT_EQ(run_at(h, 2), Calls{});
  }
}

TEST_F(GroupETest, MotionUntilFrame104ThenMotion62) {
  const u32 e01 = em::em54_act_e01::address;
  EXPECT_EQ(run_at(e01, 0), (Calls{{"begin", 0}, motion(73)}));
  // Layer 0 counts as ended from here on, yet step 1 stays put below: it waits for frame 104 to be
  // crossed and does not look at the layer.
  running(false, 0);
  EXPECT_EQ(run_at(e01, 1), (Calls{crossed(104)}));
  EXPECT_EQ(step(), 1u);
  crossing = 104.0f;
  EXPECT_EQ(run_at(e01, 1), (Calls{crossed(104), motion(62)}));
  EXPECT_EQ(step(), 2u);
  // Step 2 does wait for the layer, which is already ended, so the action finishes on this call.
  EXPECT_EQ(run_at(e01, 2), (Calls{end()}));
  EXPECT_EQ(step(), 3u);
  EXPECT_EQ(run_at(e01, 3), Calls{});
}

TEST_F(GroupETest, SpinOfMotion75) {
  const u32 e06 = em::em54_act_e06::address;
  psp_store_u16(ACTOR + GAME_ACTOR_SCAN_HOLD, 0);
  selector(4);
  EXPECT_EQ(run_at(e06, 0), (Calls{{"begin", 0}, motion(74)}));
  EXPECT_EQ(selector(), 0u);
  EXPECT_EQ(psp_load_u16(ACTOR + GAME_ACTOR_SCAN_HOLD), 5u);
  EXPECT_EQ(run_at(e06, 1), Calls{});
  running(false, 0);
  EXPECT_EQ(run_at(e06, 1), (Calls{motion(75)}));
  EXPECT_EQ(step(), 2u);
  running(true, 0);
  word(GAME_ACTOR_YAW, 100);
  real(GAME_ACTOR_MOTION_SPEED, 1.0f);
  current = 0.0f;
  EXPECT_EQ(run_at(e06, 2), (Calls{reached(0), reached(104)}));
  // The turn is subtracted from the full 32-bit yaw: 100 - 630 wraps to 0xFFFFFDEE and is not cut
  // to 16 bits. Only the amount of the turn is masked.
  EXPECT_EQ(word(GAME_ACTOR_YAW), 100u - 630u);  // the whole word
  real(GAME_ACTOR_MOTION_SPEED, 1.5f);
  run_at(e06, 2);
  EXPECT_EQ(word(GAME_ACTOR_YAW), 100u - 630u - 945u);
  real(GAME_ACTOR_MOTION_SPEED, 0.0f);
  run_at(e06, 2);
  EXPECT_EQ(word(GAME_ACTOR_YAW), 100u - 630u - 945u);
  // 200.0 x 630 = 126000, and masking with 0xFFFF leaves 60464. The mask comes before the
  // negation, so the yaw drops by 60464.
  real(GAME_ACTOR_MOTION_SPEED, 200.0f);  // 126000: only its low 16 bits
  word(GAME_ACTOR_YAW, 0);
  run_at(e06, 2);
  EXPECT_EQ(word(GAME_ACTOR_YAW), 0u - (126000u & 0xFFFF));
  // Frame 104 is already outside the turning window, while frame 0 above was inside it. The check
  // for the layer's end stands outside the window, so the action can still finish without turning.
  current = 104.0f;
  word(GAME_ACTOR_YAW, 7);
  running(false, 0);
  EXPECT_EQ(run_at(e06, 2), (Calls{reached(0), reached(104), end()}));
  EXPECT_EQ(word(GAME_ACTOR_YAW), 7u);
  EXPECT_EQ(step(), 3u);
  // Step 3 has no branch, but the hold is stored before the step is tested, so it returns to 5
  // even after the action has ended.
  psp_store_u16(ACTOR + GAME_ACTOR_SCAN_HOLD, 0);
  EXPECT_EQ(run_at(e06, 3), Calls{});
  EXPECT_EQ(psp_load_u16(ACTOR + GAME_ACTOR_SCAN_HOLD), 5u);
}

TEST_F(GroupETest, EndsAtOnce) {
  selector(9);
  // The handler does not read the step, so arbitrary values give the same single end call. It
  // skips the common start too, which is why the step and the selector keep their values.
  for (u32 s : {0u, 1u, 200u}) {
    EXPECT_EQ(run_at(em::em54_act_e07::address, s), (Calls{end()}));
    EXPECT_EQ(step(), s);
  }
  EXPECT_EQ(selector(), 9u);
}

TEST_F(GroupETest, Layer1Chains) {
  struct Case {
    u32 handler;
    std::vector<u32> motions;
    // The selector expected once the second motion has been set: em54_act_e13 writes 1 there,
    // while em54_act_e14 keeps the 0 from its start.
    u32 selector_after_first;
  };
  for (const Case& c : {Case{em::em54_act_e13::address, {25, 27, 11}, 1}, Case{em::em54_act_e14::address, {25, 26, 31}, 0}}) {
    SCOPED_TRACE(c.motions[1]);
    // The layers are set opposite ways, layer 0 ended and layer 1 playing, so a handler that
    // waited on the wrong layer would advance too early.
    running(false, 0);
    running(true, 1);
    selector(5);
    psp_store_u8(ACTOR + GAME_ACTOR_SPECIAL_DOWN, 0);
    // In these chains the motion is set before actor_begin_action, the reverse of the single
    // motions.
    EXPECT_EQ(run_at(c.handler, 0), (Calls{motion(25), {"begin", 0}}));
    EXPECT_EQ(step(), 1u);
    EXPECT_EQ(blend, 40u);
    EXPECT_EQ(selector(), 0u);
    EXPECT_EQ(psp_load_u8(ACTOR + GAME_ACTOR_SPECIAL_DOWN), 50u);
    EXPECT_EQ(collision(), 0xFFFFFFFDu);
    EXPECT_EQ(run_at(c.handler, 1), Calls{});  // layer 0 does not count
    running(false, 1);
    EXPECT_EQ(run_at(c.handler, 1), (Calls{motion(c.motions[1])}));
    EXPECT_EQ(step(), 2u);
    EXPECT_EQ(selector(), c.selector_after_first);
    EXPECT_EQ(run_at(c.handler, 2), (Calls{motion(c.motions[2])}));
    EXPECT_EQ(step(), 3u);
    EXPECT_EQ(blend, c.motions[2] == 11 ? 28u : 0u);
    EXPECT_EQ(run_at(c.handler, 3), (Calls{end()}));
    EXPECT_EQ(step(), 4u);
    EXPECT_EQ(run_at(c.handler, 4), Calls{});
  }
}

TEST_F(GroupETest, RecoveryAfterAMotion) {
  for (auto [h, first, b, clear] : {std::tuple<u32, u32, u32, bool>{em::em54_act_e03::address, 73, 24, false},
                                    std::tuple<u32, u32, u32, bool>{em::em54_act_e11::address, 65, 0, true}}) {
    SCOPED_TRACE(first);
    running(true, 0);
    Calls start{{"begin", 0}, motion(first)};
    if (clear) start.push_back({"clear all", 0});
    EXPECT_EQ(run_at(h, 0), start);
    EXPECT_EQ(run_at(h, 1), Calls{});
    running(false, 0);
    // An arbitrary old count, to show that entering the recovery overwrites it with 2.
    word(GAME_ACTOR_STEP_TIMER, 77);
    EXPECT_EQ(run_at(h, 1), (Calls{motion(66)}));
    EXPECT_EQ(blend, b);
    EXPECT_EQ(word(GAME_ACTOR_STEP_TIMER), 2u);
    // The count of 2 takes two calls with the layer ended: this one only uses up the first, and
    // the next one moves on to motion 67.
    EXPECT_EQ(run_at(h, 2), Calls{});
    EXPECT_EQ(step(), 2u);
    EXPECT_EQ(run_at(h, 2), (Calls{motion(67)}));
    EXPECT_EQ(step(), 3u);
    running(true, 0);
    // With the layer playing, the && in the handler stops before counted_out, so a call like this
    // uses up none of the count.
    EXPECT_EQ(run_at(h, 2), Calls{});
    EXPECT_EQ(run_at(h, 3), Calls{});
    running(false, 0);
    Calls finish{end()};
    // Only em54_act_e11 clears the speed at the end, and it does so after the end call, so the
    // order in the list matters.
    if (clear) finish.push_back({"clear all", 0});
    EXPECT_EQ(run_at(h, 3), finish);
    EXPECT_EQ(step(), 4u);
    EXPECT_EQ(run_at(h, 4), Calls{});
  }
}

TEST_F(GroupETest, FallStarts) {
  for (auto [h, start] : {std::pair<u32, Calls>{em::em54_act_e04::address, {{"begin", 0}, motion(64)}},
                          std::pair<u32, Calls>{em::em54_act_e08::address, {{"begin", 0}, motion(64)}},
                          std::pair<u32, Calls>{em::em54_act_e09::address, {motion(64), {"begin", 0}}}}) {
    // The start caps the vertical speed at -50.0 but does not slow a faster fall: -70.0 stays,
    // while -20.0 and the rising 40.0 both become -50.0.
    for (auto [v, after] : {std::pair<f32, f32>{-70.0f, -70.0f}, std::pair<f32, f32>{-20.0f, -50.0f},
                            std::pair<f32, f32>{40.0f, -50.0f}}) {
      real(GAME_ACTOR_LIFT_A, v);
      // Filled with a pattern so that all three acceleration words must be written, the two zero
      // ones included.
      for (u32 k = 0; k < 3; ++k) word(GAME_ACTOR_ACCELERATION + 4 * k, 0x11111111);
      // Only the outer angle words are cleared at the start; the middle one is filled from the yaw
      // on each falling call.
      word(EM54_MONSTER_MOVE_ANGLES, 3);
      word(EM54_MONSTER_MOVE_ANGLES + 8, 4);
      selector(0);
      EXPECT_EQ(run_at(h, 0), start);
      EXPECT_EQ(real(GAME_ACTOR_LIFT_A), after);
      EXPECT_EQ(real(GAME_ACTOR_ACCELERATION), 0.0f);
      EXPECT_EQ(real(GAME_ACTOR_ACCELERATION + 4), -10.0f);
      EXPECT_EQ(real(GAME_ACTOR_ACCELERATION + 8), 0.0f);
      EXPECT_EQ(word(EM54_MONSTER_MOVE_ANGLES), 0u);
      EXPECT_EQ(word(EM54_MONSTER_MOVE_ANGLES + 8), 0u);
      EXPECT_EQ(selector(), 2u);
      EXPECT_EQ(step(), 1u);
    }
  }
}

TEST_F(GroupETest, FallLandsAndRecovers) {
  for (u32 h : std::initializer_list<u32>{em::em54_act_e04::address, em::em54_act_e08::address, em::em54_act_e09::address}) {
    SCOPED_TRACE(h);
    running(true, 0);
    word(GAME_ACTOR_YAW, 0x4321);
    // Two moves are needed: 200 to 100 is still above the ground height of 10, then 100 to 0 is
    // below it and is snapped back to 10.
    real(GAME_ACTOR_POSITION_Y, 200.0f);
    selector(2);
    EXPECT_EQ(run_at(h, 1), (Calls{{"move", 0x4321}}));
    EXPECT_EQ(step(), 1u);
    // The landing happens in the same call as the move that reaches the ground: the move, motion
    // 65 and the clearing of the speed, in that order.
    EXPECT_EQ(run_at(h, 1), (Calls{{"move", 0x4321}, motion(65), {"clear all", 0}}));
    EXPECT_EQ(step(), 2u);
    EXPECT_EQ(real(GAME_ACTOR_POSITION_Y), 10.0f);
    EXPECT_EQ(selector(), 0u);
    EXPECT_EQ(run_at(h, 2), Calls{});
    running(false, 0);
    EXPECT_EQ(run_at(h, 2), (Calls{motion(66)}));
    EXPECT_EQ(blend, 0u);
    EXPECT_EQ(step(), 3u);
    // The recovery begins at step 2 here, so its counted wait is step 3 and the action ends from
    // step 4 into step 5.
    EXPECT_EQ(run_at(h, 3), Calls{});
    EXPECT_EQ(run_at(h, 3), (Calls{motion(67)}));
    EXPECT_EQ(run_at(h, 4), (Calls{end(), {"clear all", 0}}));
    EXPECT_EQ(step(), 5u);
    EXPECT_EQ(run_at(h, 5), Calls{});
  }
}

TEST_F(GroupETest, FallMarksTheGaugeEventOnEveryCall) {
  // Steps 5 and 9 have no branch in the fall handlers, so the mark can only come from the store
  // ahead of the step test. em54_act_e04 is built without that store and leaves the byte at 0.
  for (u32 s : {0u, 5u, 9u}) {
    psp_store_u8(ACTOR + GAME_ACTOR_GAUGE_EVENT, 0);
    run_at(em::em54_act_e09::address, s);
    EXPECT_EQ(psp_load_u8(ACTOR + GAME_ACTOR_GAUGE_EVENT), 2u) << s;
    psp_store_u8(ACTOR + GAME_ACTOR_GAUGE_EVENT, 0);
    run_at(em::em54_act_e04::address, s);
    EXPECT_EQ(psp_load_u8(ACTOR + GAME_ACTOR_GAUGE_EVENT), 0u) << s;
  }
}

class TimedTest : public GroupETest {
 protected:
  void SetUp() override {
    GroupETest::SetUp();
    logged(gt::actor_set_byte_975::address, "975");
    logged(gt::kind_scaled_behaviour_call::address, "behaviour");
    // Checks the fixed arguments in place and logs the two that vary: the width, as a whole number
    // in the entry's name, and the computed frame count as its value.
    fake_fn(gs::spawn_class18::address, [this] {
      EXPECT_EQ(guest_regs.r[R_A0], ACTOR);
      EXPECT_EQ(guest_regs.r[R_A1], 1u);
      EXPECT_EQ(guest_regs.r[R_A2], 37u);
      EXPECT_EQ(guest_regs.f[13], 3.0f);
      log.push_back({"class18 " + std::to_string(static_cast<int>(guest_regs.f[12])), guest_regs.r[R_A3]});
    });
  }
};

TEST_F(TimedTest, TimedRequestOf07) {
  const u32 e05 = em::em54_act_e05::address;
  // The byte 975 call opens and the behaviour call closes each run, whatever the step does between
  // them; step 9 below, which has no branch, still makes both.
  EXPECT_EQ(run_at(e05, 0), (Calls{{"975", 4}, {"begin", 0}, motion(69), {"behaviour", 2}}));
  word(GAME_ACTOR_STEP_TIMER, 2);
  EXPECT_EQ(run_at(e05, 1), (Calls{{"975", 4}, {"behaviour", 2}}));
  EXPECT_EQ(run_at(e05, 1), (Calls{{"975", 4}, {"request 0,7", 4}, {"behaviour", 2}}));
  EXPECT_EQ(step(), 2u);
  psp_store_u8(ACTOR + GAME_ACTOR_CONTROLLED, 0);
  EXPECT_EQ(run_at(e05, 2), (Calls{{"975", 4}, {"behaviour", 2}}));
  psp_store_u8(ACTOR + GAME_ACTOR_CONTROLLED, 1);
  EXPECT_EQ(run_at(e05, 2), (Calls{{"975", 4}, {"request 0,7", 4}, {"behaviour", 2}}));
  EXPECT_EQ(run_at(e05, 9), (Calls{{"975", 4}, {"behaviour", 2}}));
  // The count is treated as signed: -3 is already out, so the request goes out on the first call.
  word(GAME_ACTOR_STEP_TIMER, static_cast<u32>(-3));
  EXPECT_EQ(run_at(e05, 1), (Calls{{"975", 4}, {"request 0,7", 4}, {"behaviour", 2}}));
}

TEST_F(TimedTest, TimedRequestOf024) {
  const u32 e12 = em::em54_act_e12::address;
  // Half of 61.0 is 30.5, and with the timer's 20 that makes 50.5, truncated to the 50 expected
  // below.
  real(GAME_ACTOR_LAYER0_END, 61.0f);
  word(GAME_ACTOR_STEP_TIMER, 20);
  // Kinds 64 and 65 get the wide effect; 63 lies just below that pair and must stay narrow.
  for (auto [kind, width] : {std::pair<u32, int>{64, 270}, std::pair<u32, int>{65, 270}, std::pair<u32, int>{63, 150},
                             std::pair<u32, int>{54, 150}}) {
    psp_store_u8(ACTOR + GAME_ACTOR_KIND_BYTE, kind);
    EXPECT_EQ(run_at(e12, 0), (Calls{{"begin", 0}, motion(73), {"class18 " + std::to_string(width), 50}}));  // 30.5 + 20
  }
  word(GAME_ACTOR_STEP_TIMER, static_cast<u32>(-40));
  EXPECT_EQ(run_at(e12, 0).back(), (Call{"class18 150", static_cast<u32>(-9)}));  // 30.5 - 40 toward zero
  EXPECT_EQ(run_at(e12, 1), Calls{});
  running(false, 0);
  EXPECT_EQ(run_at(e12, 1), (Calls{motion(66)}));
  EXPECT_EQ(blend, 24u);
  EXPECT_EQ(step(), 2u);
  // Step 2 waits on this count alone: layer 0 is already ended here, and the first call still does
  // nothing.
  word(GAME_ACTOR_STEP_TIMER, 2);
  EXPECT_EQ(run_at(e12, 2), Calls{});
  EXPECT_EQ(run_at(e12, 2), (Calls{motion(67)}));
  EXPECT_EQ(step(), 3u);
  running(true, 0);
  EXPECT_EQ(run_at(e12, 3), Calls{});
  running(false, 0);
  EXPECT_EQ(run_at(e12, 3), (Calls{{"request 0,24", 4}}));
  EXPECT_EQ(step(), 4u);
  psp_store_u8(ACTOR + GAME_ACTOR_CONTROLLED, 0);
  EXPECT_EQ(run_at(e12, 4), Calls{});
  // A value other than 1, because the handler repeats the request for any nonzero byte.
  psp_store_u8(ACTOR + GAME_ACTOR_CONTROLLED, 3);
  EXPECT_EQ(run_at(e12, 4), (Calls{{"request 0,24", 4}}));
}

}  // namespace

namespace {

using namespace em54_test;
namespace em = game::em54;

// Covers the equality in the landing test: with < in place of <=, the actor would stay in step 1
// for another move.
TEST_F(GroupETest, FallLandsExactlyAtTheLandingHeight) {
  real(GAME_ACTOR_POSITION_Y, 110.0f);  // one move of -100 reaches 10.0 itself
  EXPECT_EQ(run_at(em::em54_act_e04::address, 1), (Calls{{"move", 0}, motion(65), {"clear all", 0}}));
  EXPECT_EQ(step(), 2u);
}

}  // namespace
