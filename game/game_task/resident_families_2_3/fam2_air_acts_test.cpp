/*
 * Runs the airborne action handlers one frame at a time on an actor laid out by hand in emulated
 * memory, then checks the bytes they leave and the calls they make. The fixture swaps the
 * functions the handlers call for logging fakes, three of which return answers a test can change.
 * Each test writes seeds, heights and timers, calls step with a state number, and compares the
 * call order, the next state at +469 and the timer at +1044. Memory is not reset between steps, so
 * later expectations in a test often rest on what earlier frames left behind.
 */
#include <cmath>
#include <vector>

#include "game/game_task/task_core/task_core_test_fixture.h"

namespace gt = game::game_task;
namespace ge = game::eboot;

namespace {

constexpr u32 ACTOR = 0x08C00000;
constexpr u32 VTABLE = 0x08C10000;
constexpr u32 SETTER = 0x08C18000;  // the class's action setter, faked
constexpr u32 CHECK = 0x08C18100;   // the class's dash check at +220, faked
constexpr u32 RECORDS = 0x08B50000;

// A call as the expectations name it, read from its entry in call_log.
struct Call {
  u32 fn, a0, a1, a2, a3;
};

// Because the movement functions are fakes, a height that changes during a step was changed by the
// handler itself, through its floor and ceiling rule or its own climb.
class Family2AirActsTest : public TaskCoreTest {
 protected:
  // The fakes read these three answers when they are called, so a test can change one between
  // frames without installing the fake again.
  u32 turn_answer = 0;
  u32 check_answer = 1;
  u32 yaw_answer = 0;

  void SetUp() override {
    TaskCoreTest::SetUp();
    // The actor's first word points to its method table. Two slots of that table are filled
    // because the handlers reach the setter and the check through it, not by a fixed address.
    psp_store_u32(ACTOR, VTABLE);
    psp_store_u32(VTABLE + 136, SETTER);
    psp_store_u32(VTABLE + 220, CHECK);
    // The tally test expects RECORDS as the first argument of the tally build, and this global is
    // where the pointer is planted.
    psp_store_u32(0x08A62C7C, RECORDS);
    for (const u32 fn : std::initializer_list<u32>{
             SETTER, gt::actor_set_motion::address, gt::fam2_enter_action_2_3::address,
             ge::actor_clear_velocity_acceleration::address, ge::actor_step_velocity_acceleration::address,
             ge::actor_step_velocity::address, gt::fam2_move_by_velocity_yaw::address, ge::kind_tally_build::address}) {
      fake_logged(fn);
    }
    fake_logged(gt::actor_turn_toward_target::address, "", [this] {
      reg(R_V0) = turn_answer;
    });
    fake_logged(CHECK, "", [this] {
      reg(R_V0) = check_answer;
    });
    fake_logged(gt::yaw_between_points::address, "", [this] {
      reg(R_V0) = yaw_answer;
    });
  }
  std::vector<Call> log() const {
    std::vector<Call> out;
    for (const guest_call& c : call_log) out.push_back({c.fn, c.a[0], c.a[1], c.a[2], c.a[3]});
    return out;
  }
  // Runs one frame of a handler in state s. The log is emptied first, so expectations cover this
  // frame alone. The default a1 is a filler for handlers whose tests don't depend on it; the
  // height-matching test passes its own.
  void step(u32 fn, u32 s, u32 a1 = 0x5555) {
    call_log.clear();
    psp_store_u8(ACTOR + 469, s);
    reg(R_A0) = ACTOR;
    reg(R_A1) = a1;
    run(fn);
    // The handler must give back all the stack it took, whichever path it left by.
    EXPECT_EQ(reg(R_SP), STACK_TOP);
  }
  // Reduces the log to the order of functions called, and checks the first argument of each call
  // on the way: the actor, except for the tally build, which gets the records.
  std::vector<u32> fns() const {
    std::vector<u32> f;
    for (const Call& c : log()) {
      EXPECT_EQ(c.a0, c.fn == ge::kind_tally_build::address ? RECORDS : ACTOR);
      if (c.fn == gt::actor_set_motion::address) {
        // Every motion here starts unblended, from the record's first frame.
        EXPECT_EQ(c.a2, 0u);
        EXPECT_EQ(c.a3, 0u);
      }
      f.push_back(c.fn);
    }
    return f;
  }
  Call first(u32 fn) const {
    for (const Call& c : log()) {
      if (c.fn == fn) return c;
    }
    ADD_FAILURE() << "no call of " << fn;
    return log().front();
  }
  // Heights are tested relative to the floor at +716, so both are set together. In the dash tests
  // a floor of 0 brings -5 up to 0 and 1200 down to 1180.
  void height(f32 y, f32 floor) {
    psp_store_float(ACTOR + 516, y);
    psp_store_float(ACTOR + 716, floor);
  }
  f32 f(u32 o) const { return psp_load_float(ACTOR + o); }
  u32 u8_at(u32 o) const { return psp_load_u8(ACTOR + o); }
  u32 u32_at(u32 o) const { return psp_load_u32(ACTOR + o); }
};

constexpr u32 MOTION = gt::actor_set_motion::address;
constexpr u32 END23 = gt::fam2_enter_action_2_3::address;
constexpr u32 CLEAR = ge::actor_clear_velocity_acceleration::address;
constexpr u32 STEP_VA = ge::actor_step_velocity_acceleration::address;
constexpr u32 STEP_V = ge::actor_step_velocity::address;
constexpr u32 TURN = gt::actor_turn_toward_target::address;

TEST_F(Family2AirActsTest, BurstVectorComesFromTheRandomBitsAndTheYaw) {
  struct Row {
    u16 seed;
    u32 yaw;
    f32 x, y, z;  // in world axes
    u32 record, glide;
  };
  // With the seed at +802, bit 0 picks x as 8 or -8, bits 0 to 2 less 4 give y, bits 4 to 6 less 4
  // give z, and bits 1 to 2 plus 4 give the glide. Seed 0x0055 gives (8, 1, 1) and a glide of 6; a
  // yaw of 0x4000, a quarter turn, makes that (1, 1, -8). The record follows z before the turn: 3
  // if negative, otherwise 2, so this row expects 2 although its world z is -8.
  const Row rows[] = {
      {0x0000, 0, -8.0f, -4.0f, -4.0f, 3, 4},       {0x0077, 0, 8.0f, 3.0f, 3.0f, 2, 7},
      {0x0040, 0, -8.0f, -4.0f, 0.0f, 2, 4},        {0x0055, 0x4000, 1.0f, 1.0f, -8.0f, 2, 6},
      {0x0003, 0x8000, -8.0f, -1.0f, 4.0f, 3, 5},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.seed);
    psp_store_u16(ACTOR + 802, r.seed);
    psp_store_u32(ACTOR + 500, r.yaw);
    step(gt::fam2_act_dash_once::address, 0);
    EXPECT_EQ(fns(), (std::vector<u32>{CLEAR, MOTION}));
    EXPECT_EQ(first(MOTION).a1, r.record);
    EXPECT_NEAR(f(576), r.x, 1e-4);
    EXPECT_EQ(f(580), r.y);
    EXPECT_NEAR(f(584), r.z, 1e-4);
    // All four words are compared bit for bit: the burst starts with an acceleration equal to its
    // velocity.
    for (u32 i = 0; i < 16; i += 4) EXPECT_EQ(u32_at(592 + i), u32_at(576 + i)) << i;
    EXPECT_EQ(u32_at(1044), 3u);
    EXPECT_EQ(psp_load_u16(ACTOR + 2016), 3u);
    EXPECT_EQ(u8_at(640), 2u);
    // The acceleration frames end with the glide's length and the acceleration reversed.
    psp_store_u32(ACTOR + 1044, 1);
    step(gt::fam2_act_dash_once::address, 1);
    EXPECT_EQ(u32_at(1044), r.glide);
    EXPECT_NEAR(f(592), -r.x, 1e-4);
    EXPECT_EQ(f(596), -r.y);
    EXPECT_EQ(u8_at(469), 2u);
  }
}

TEST_F(Family2AirActsTest, DashOnceAcceleratesGlidesBrakesAndEnds) {
  // With +1591 set the handler also turns toward the target in states 1 to 3; the last braking
  // frame below clears it and expects no turn call.
  psp_store_u8(ACTOR + 1591, 1);
  height(0.0f, 0.0f);
  const std::pair<u32, std::vector<u32>> frames[] = {
      {1, {STEP_VA, TURN}}, {2, {STEP_V, TURN}}, {3, {STEP_VA, TURN}}};
  for (const auto& [s, calls] : frames) {
    SCOPED_TRACE(s);
    // A timer of 2 drops to 1, which keeps the state unchanged; a timer of 1 runs out and moves on
    // to the next state.
    psp_store_u32(ACTOR + 1044, 2);
    step(gt::fam2_act_dash_once::address, s);
    EXPECT_EQ(fns(), calls);
    EXPECT_EQ(first(TURN).a1, 1820u);
    EXPECT_EQ(first(TURN).a2, 0u);
    EXPECT_EQ(u8_at(469), s);
    EXPECT_EQ(u32_at(1044), 1u);
  }
  psp_store_u32(ACTOR + 1044, 1);
  step(gt::fam2_act_dash_once::address, 2);
  EXPECT_EQ(u8_at(469), 3u);
  // Braking gets the same 3 frames as the acceleration did, now with the acceleration reversed.
  EXPECT_EQ(u32_at(1044), 3u);
  psp_store_u8(ACTOR + 1591, 0);
  psp_store_u32(ACTOR + 1044, 1);
  height(-5.0f, 0.0f);
  step(gt::fam2_act_dash_once::address, 3);
  EXPECT_EQ(fns(), (std::vector<u32>{STEP_VA, END23}));
  EXPECT_EQ(u8_at(469), 4u);
  EXPECT_EQ(f(516), 0.0f);  // the band runs in the last frame too
  // State 4 makes no calls, yet the height limits still apply.
  height(1200.0f, 0.0f);
  step(gt::fam2_act_dash_once::address, 4);
  EXPECT_TRUE(log().empty());
  EXPECT_EQ(f(516), 1180.0f);
}

TEST_F(Family2AirActsTest, DashRepeatChainsBurstsUntilTheCheckSaysStop) {
  psp_store_u16(ACTOR + 802, 0x00AA);
  psp_store_u8(ACTOR + 640, 0);
  psp_store_u8(ACTOR + 470, 5);
  step(gt::fam2_act_dash_repeat::address, 0);
  EXPECT_EQ(fns(), std::vector<u32>{CHECK});
  EXPECT_EQ(log()[0].a1, 0u);
  EXPECT_EQ(u8_at(640), 2u);
  EXPECT_EQ(u8_at(470), 0u);
  // Travel: aiming uses up the budget by 30.0; at 0.0 or less the timer is cut to its last frame.
  psp_store_u8(ACTOR + 1591, 1);
  psp_store_float(ACTOR + 1900, 40.0f);
  psp_store_u32(ACTOR + 1044, 50);
  height(-2.0f, 0.0f);
  step(gt::fam2_act_dash_repeat::address, 1);
  EXPECT_EQ(fns(), (std::vector<u32>{TURN, STEP_VA, CHECK}));
  EXPECT_EQ(f(1900), 10.0f);
  EXPECT_EQ(u32_at(1044), 49u);
  EXPECT_EQ(f(516), 0.0f);
  // The budget goes from 10 to -20, so the remaining 49 frames are cut to one. That frame runs out
  // at once, and the next burst is set up in the same call, before the check.
  step(gt::fam2_act_dash_repeat::address, 1);
  EXPECT_EQ(fns(), (std::vector<u32>{TURN, STEP_VA, CLEAR, MOTION, CHECK}));
  EXPECT_EQ(f(1900), -20.0f);
  EXPECT_EQ(u8_at(469), 2u);
  EXPECT_EQ(u32_at(1044), 3u);
  // Bursts at bit offsets 0, 1, 2, 3, 4, then 0 again.
  psp_store_u8(ACTOR + 1591, 0);
  // The bit offset at +470 wraps after 4. With 0x00AA, offset 1 leaves 0x55, so x is 8 and y is 5
  // - 4 = 1; offset 2 leaves 0x2A, so x is -8 and y is 2 - 4 = -2.
  for (const u32 d : {1u, 2u, 3u, 4u, 0u}) {
    SCOPED_TRACE(d);
    psp_store_u32(ACTOR + 1044, 1);
    step(gt::fam2_act_dash_repeat::address, 2);
    EXPECT_EQ(u32_at(1044), ((0x00AAu >> u8_at(470)) & 3) + 4);
    EXPECT_EQ(u8_at(469), 3u);
    psp_store_u32(ACTOR + 1044, 1);
    step(gt::fam2_act_dash_repeat::address, 3);
    EXPECT_EQ(fns(), (std::vector<u32>{STEP_V, CHECK}));
    EXPECT_EQ(u8_at(469), 4u);
    psp_store_u32(ACTOR + 1044, 1);
    step(gt::fam2_act_dash_repeat::address, 4);
    EXPECT_EQ(fns(), (std::vector<u32>{STEP_VA, CHECK}));
    EXPECT_EQ(u8_at(469), 1u);
    EXPECT_EQ(u8_at(470), d);
    step(gt::fam2_act_dash_repeat::address, 1);  // the timer is at 0: one frame of waiting
    EXPECT_EQ(u8_at(469), 2u);
    EXPECT_EQ(f(576), (0x00AAu >> d) & 1 ? 8.0f : -8.0f);
    EXPECT_EQ(f(580), static_cast<f32>(static_cast<int>((0x00AAu >> d) & 7) - 4));
  }
  // Only the low byte of the check's answer counts, so 0x100 means stop. State 9 has no travel of
  // its own, which shows that the check and the ending don't depend on the state.
  check_answer = 0x100;
  step(gt::fam2_act_dash_repeat::address, 9);
  EXPECT_EQ(fns(), (std::vector<u32>{CHECK, END23}));
}

TEST_F(Family2AirActsTest, DriftTurnsAndMovesAlongTheYaw) {
  // The duration is 30 frames plus 15 for each unit of the seed's low two bits: 0xFFFF gives 30 +
  // 3 * 15 = 75.
  for (const auto& [seed, timer] : {std::pair<u16, u32>{0, 30}, {1, 45}, {2, 60}, {0xFFFF, 75}}) {
    psp_store_u16(ACTOR + 802, seed);
    height(-9.0f, 0.0f);
    psp_store_u8(ACTOR + 640, 0);
    step(gt::fam2_act_drift_turning::address, 0);
    EXPECT_EQ(u8_at(640), 2u);
    EXPECT_EQ(fns(), std::vector<u32>{MOTION});
    EXPECT_EQ(first(MOTION).a1, 2u);
    EXPECT_EQ(u32_at(1044), timer);
    EXPECT_EQ(f(516), -9.0f);  // no floor rule in the set-up frame
  }
  psp_store_u8(ACTOR + 1591, 0);  // turns anyway
  psp_store_u32(ACTOR + 1044, 2);
  step(gt::fam2_act_drift_turning::address, 1);
  // The turn comes before the move, which reads the yaw when it is called.
  EXPECT_EQ(fns(), (std::vector<u32>{TURN, gt::fam2_move_by_velocity_yaw::address}));
  EXPECT_EQ(f(516), 0.0f);
  step(gt::fam2_act_drift_turning::address, 1);
  EXPECT_EQ(fns(), (std::vector<u32>{TURN, gt::fam2_move_by_velocity_yaw::address, END23}));
  EXPECT_EQ(u8_at(469), 2u);
  step(gt::fam2_act_drift_turning::address, 2);
  EXPECT_TRUE(log().empty());
}

TEST_F(Family2AirActsTest, TurnOnTheSpotEndsWhenFacingOrTimedOut) {
  psp_store_u32(ACTOR + 1040, 0xF);
  psp_store_u32(ACTOR + 500, 0x00012000);
  yaw_answer = 0x1000;
  psp_store_u16(ACTOR + 804, 1001);
  height(-1.0f, 0.0f);
  psp_store_u8(ACTOR + 640, 0);
  step(gt::fam2_act_turn_to_point::address, 0);
  EXPECT_EQ(u8_at(640), 2u);
  EXPECT_EQ(fns(), std::vector<u32>{gt::yaw_between_points::address});
  EXPECT_EQ(log()[0].a1, ACTOR + 512);
  EXPECT_EQ(log()[0].a2, ACTOR + 1488);
  // The stored difference is the wanted yaw less the actor's own, cut to 16 bits: 0x1000 - 0x12000
  // leaves 0xF000. The extra high bit in the actor's yaw must not matter.
  EXPECT_EQ(psp_load_u16(ACTOR + 1898), 0xF000u);
  EXPECT_EQ(u32_at(1044), 150u);
  // Only bit 1 of the flags is cleared; the neighbouring bits must survive.
  EXPECT_EQ(u32_at(1040), 0xDu);
  EXPECT_EQ(f(516), 0.0f);
  // The value at +804 decides whether set-up starts a motion: 1001 started none above, 1002 starts
  // record 1.
  psp_store_u16(ACTOR + 804, 1002);
  step(gt::fam2_act_turn_to_point::address, 0);
  EXPECT_EQ(first(MOTION).a1, 1u);
  // The turn rate depends on the byte at +488: 80 turns at 768, 81 at 256.
  for (const auto& [kind, rate] : {std::pair<u32, u32>{80, 768}, {81, 256}}) {
    psp_store_u8(ACTOR + 488, kind);
    turn_answer = 0;
    psp_store_u32(ACTOR + 1044, 5);
    step(gt::fam2_act_turn_to_point::address, 1);
    EXPECT_EQ(fns(), std::vector<u32>{TURN});
    EXPECT_EQ(log()[0].a1, rate);
    EXPECT_EQ(log()[0].a2, 1u);
    EXPECT_EQ(u32_at(1044), 4u);
  }
  turn_answer = 1;
  step(gt::fam2_act_turn_to_point::address, 1);
  EXPECT_EQ(fns(), (std::vector<u32>{TURN, END23}));
  EXPECT_EQ(u8_at(469), 2u);
  // The other way to end: the turn still reports 0, but the timer runs out.
  turn_answer = 0;
  psp_store_u32(ACTOR + 1044, 1);
  step(gt::fam2_act_turn_to_point::address, 1);
  EXPECT_EQ(fns(), (std::vector<u32>{TURN, END23}));
  height(-3.0f, 0.0f);
  step(gt::fam2_act_turn_to_point::address, 2);
  EXPECT_TRUE(log().empty());
  EXPECT_EQ(f(516), 0.0f);
}

TEST_F(Family2AirActsTest, MatchHeightClimbsOrSinksToTheTarget) {
  psp_store_float(ACTOR + 1492, 100.0f);
  psp_store_u16(ACTOR + 802, 2);
  psp_store_u16(ACTOR + 804, 1001);
  psp_store_u8(ACTOR + 640, 0);
  step(gt::fam2_act_match_height::address, 0, 0x100);  // a1's low byte 0: aim 50 higher
  EXPECT_EQ(u8_at(640), 2u);
  EXPECT_TRUE(log().empty());
  EXPECT_EQ(f(1492), 150.0f);
  EXPECT_EQ(u32_at(1044), 90u);
  step(gt::fam2_act_match_height::address, 0, 1);
  EXPECT_EQ(f(1492), 150.0f);
  struct Row {
    u32 aim;
    f32 y, after;
    u32 timer_after;
    bool ends;
  };
  // The target is 150 and a step is 5. A height at or below it climbs, so 150 goes to 155, and one
  // above it sinks. 139 ends at 144, while 170 reaches 165 and carries on. Ending also cuts the
  // timer to 0. With +1591 clear the height stays put, but the timer still counts.
  const Row rows[] = {{1, 100.0f, 105.0f, 8, false}, {1, 150.0f, 155.0f, 0, true}, {1, 170.0f, 165.0f, 8, false},
                      {1, 200.0f, 195.0f, 8, false}, {0, 100.0f, 100.0f, 8, false}, {1, 139.0f, 144.0f, 0, true}};
  for (const Row& r : rows) {
    SCOPED_TRACE(r.y);
    psp_store_u8(ACTOR + 1591, r.aim);
    height(r.y, -50.0f);
    psp_store_u32(ACTOR + 1044, 9);
    // An a1 of 0 raises the target only in set-up. If it did so here too, the row starting at 170
    // would climb instead of sinking.
    step(gt::fam2_act_match_height::address, 1, 0);
    EXPECT_EQ(f(516), r.after);
    EXPECT_EQ(u32_at(1044), r.timer_after);
    EXPECT_EQ(fns(), r.ends ? std::vector<u32>{END23} : std::vector<u32>{});
  }
  psp_store_u8(ACTOR + 1591, 1);
  // The climb gives -55, still under the floor, so the result is the floor's -50.
  height(-60.0f, -50.0f);  // the climb, then the floor rule
  step(gt::fam2_act_match_height::address, 1, 0);
  EXPECT_EQ(f(516), -50.0f);
}

TEST_F(Family2AirActsTest, TallyWaitAsksForFlightFifteenAtTheThreshold) {
  const auto forced = [&] {
    EXPECT_EQ(u8_at(1397), 2u);
    EXPECT_EQ(u8_at(630), 2u);
    EXPECT_EQ(psp_load_u16(ACTOR + 862), 10u);
    EXPECT_EQ(psp_load_u16(ACTOR + 698), 10u);
    EXPECT_EQ(u8_at(1204), 5u);
  };
  psp_store_u16(ACTOR + 804, 1000);
  step(gt::fam2_act_wait_tally::address, 0);
  forced();
  EXPECT_EQ(fns(), (std::vector<u32>{CLEAR, MOTION}));
  EXPECT_EQ(u8_at(1315), 1u);
  EXPECT_EQ(u8_at(640), 2u);
  // While +1755 is 0 the handler neither builds the tally nor asks for the action.
  psp_store_u8(ACTOR + 1755, 0);
  step(gt::fam2_act_wait_tally::address, 1);
  EXPECT_TRUE(log().empty());
  forced();
  psp_store_u8(ACTOR + 1755, 1);
  struct Row {
    u16 a, b;
    u8 threshold;
    bool asks;
  };
  // The action is asked for when a - b reaches the threshold: 10 - 5 meets 5, 10 - 6 doesn't. The
  // last rows fit a signed threshold and a difference cut to 16 unsigned bits: 0x80 counts as
  // -128, which 0 reaches, and 4 - 5 wraps to 65535, which reaches 127.
  const Row rows[] = {{10, 5, 5, true}, {10, 6, 5, false}, {5, 5, 0, true}, {0, 0, 0x80, true},
                      {4, 5, 127, true}, {100, 0, 101, false}};
  for (const Row& r : rows) {
    SCOPED_TRACE(r.a * 1000 + r.b);
    // The tally build is a fake, so these two counts stay as written and alone decide the row.
    psp_store_u16(RECORDS + 1066, r.a);
    psp_store_u16(RECORDS + 1246, r.b);
    psp_store_u8(ACTOR + 1170, r.threshold);
    step(gt::fam2_act_wait_tally::address, 1);
    forced();
    ASSERT_FALSE(log().empty());
    EXPECT_EQ(log()[0].fn, ge::kind_tally_build::address);
    EXPECT_EQ(log()[0].a1, RECORDS + 1208);
    EXPECT_EQ(log().size(), r.asks ? 2u : 1u);
    if (r.asks) {
      EXPECT_EQ(log()[1].fn, SETTER);
      EXPECT_EQ(log()[1].a1, 2u);
      EXPECT_EQ(log()[1].a2, 15u);
      EXPECT_EQ(log()[1].a3, 4u);
    }
  }
}

TEST_F(Family2AirActsTest, DescentFadesInAndEndsOpaque) {
  psp_store_u32(ACTOR + 1040, 0x7);
  psp_store_u8(ACTOR + 560, 0);
  height(10.0f, 0.0f);
  psp_store_u8(ACTOR + 640, 0);
  step(gt::fam2_act_descend_fade_in::address, 0);
  EXPECT_EQ(u8_at(640), 2u);
  EXPECT_EQ(fns(), (std::vector<u32>{MOTION, CLEAR, STEP_VA}));
  EXPECT_EQ(first(MOTION).a1, 3u);
  EXPECT_EQ(u32_at(1040), 0x5u);
  EXPECT_EQ(f(580), -10.0f);
  // Set-up already performs the first travel frame: it makes the move call, leaves the timer at
  // 299 and raises the alpha from 0 to 8.
  EXPECT_EQ(u32_at(1044), 299u);
  EXPECT_EQ(u8_at(560), 8u);
  EXPECT_EQ(f(516), 30.0f);
  // The alpha grows by 8 a frame and stops at 255 instead of wrapping: 246 gives 254, 247 gives
  // 255, and 255 stays.
  for (const auto& [alpha, after] : {std::pair<u32, u32>{8, 16}, {246, 254}, {247, 255}, {255, 255}}) {
    psp_store_u8(ACTOR + 560, alpha);
    psp_store_u32(ACTOR + 1044, 5);
    height(2000.0f, 0.0f);
    step(gt::fam2_act_descend_fade_in::address, 1);
    EXPECT_EQ(u8_at(560), after);
    EXPECT_EQ(f(516), 1980.0f);
  }
  psp_store_u8(ACTOR + 560, 10);
  psp_store_u8(ACTOR + 1204, 5);
  psp_store_u32(ACTOR + 1044, 1);
  step(gt::fam2_act_descend_fade_in::address, 1);
  EXPECT_EQ(fns(), (std::vector<u32>{STEP_VA, END23}));
  // Ending sets the alpha straight to 255, where an ordinary frame would have made 10 into 18.
  EXPECT_EQ(u8_at(560), 255u);
  EXPECT_EQ(u32_at(1044), 0u);
  EXPECT_EQ(u8_at(469), 2u);
  EXPECT_EQ(u8_at(1204), 0u);
  psp_store_u8(ACTOR + 560, 10);
  step(gt::fam2_act_descend_fade_in::address, 2);
  EXPECT_TRUE(log().empty());
  EXPECT_EQ(u8_at(560), 10u);
  // A timer already out ends it with 0, not a count below.
  psp_store_u32(ACTOR + 1044, 0);
  step(gt::fam2_act_descend_fade_in::address, 1);
  EXPECT_EQ(fns(), (std::vector<u32>{STEP_VA, END23}));
  EXPECT_EQ(u32_at(1044), 0u);
}

}  // namespace
