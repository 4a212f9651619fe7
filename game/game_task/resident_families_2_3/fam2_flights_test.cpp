/*
 * Drives the airborne action handlers of family 2 one frame at a time and checks which calls they
 * make, in which order, and what they leave in the actor. A test writes the step byte, runs a
 * handler once and reads back the call log, the next step, the timer and the height. The callees
 * are fakes: most just log, the two movement fakes shift the height by a chosen amount, and the
 * animation test answers from a chosen frame. Since the fakes change neither motion, step nor
 * velocity, the tests set such state themselves before the frame that depends on it.
 */
#include <vector>

#include "game/game_task/task_core/task_core_test_fixture.h"

namespace gt = game::game_task;
namespace ge = game::eboot;

namespace {

constexpr u32 ACTOR = 0x08C00000;
constexpr u32 MANAGER = 0x08B60000;

// A call as the expectations name it, read from its entry in call_log.
struct Call {
  // a0 to a3 are the integer arguments and f12 the first float argument, which matters for the
  // animation test alone.
  u32 fn, a0, a1, a2, a3;
  f32 f12;
};

class Family2FlightsTest : public TaskCoreTest {
 protected:
  f32 layer_frame = 0;     // what the reached test compares with
  f32 move_by = 0;         // the curve step's and the velocity step's height change

  void SetUp() override {
    TaskCoreTest::SetUp();
    // The take-off handlers load the task object manager through this pointer before they spawn;
    // fns() then expects MANAGER as the spawn's a0.
    psp_store_u32(0x09C18FD0, MANAGER);
    for (const u32 fn : std::initializer_list<u32>{
             gt::actor_set_motion::address, gt::fam2_start_move_curves::address, gt::fam2_enter_action_2_3::address,
             gt::fam2_enter_action_0_1::address, ge::actor_clear_velocity_acceleration::address,
             gt::actor_turn_toward_target::address, gt::spawn_task_object_14::address}) {
      fake_logged(fn);
    }
    // Both movement calls add move_by to the height. A handler that clamped before moving would
    // therefore leave a different height from the one expected.
    for (const u32 fn : {u32{gt::fam2_step_move_curves::address}, u32{ge::actor_step_velocity_acceleration::address}}) {
      fake_logged(fn, "", [this, fn] {
        psp_store_float(ACTOR + 516, psp_load_float(ACTOR + 516) + move_by);
      });
    }
    // Answers yes from the asked frame onward, so an animation that skips past the exact frame
    // still counts as having reached it.
    fake_logged(ge::animation_frame_reached_test::address, "", [this] {
      reg(R_V0) = guest_regs.f[12] <= layer_frame ? 1 : 0;
    });
  }
  std::vector<Call> log() const {
    std::vector<Call> out;
    for (const guest_call& c : call_log) out.push_back({c.fn, c.a[0], c.a[1], c.a[2], c.a[3], c.f[0]});
    return out;
  }
  // Writes the step byte before the run, so a test can enter a handler at whichever step it wants.
  // The default a1 is a nonzero filler, for handlers whose result must not depend on it.
  void step(u32 fn, u32 s, u32 a1 = 0x5555) {
    call_log.clear();
    psp_store_u8(ACTOR + 469, s);
    reg(R_A0) = ACTOR;
    reg(R_A1) = a1;
    run(fn);
    EXPECT_EQ(reg(R_SP), STACK_TOP);
  }
  // Returns the called functions in order and checks a0 on the way: the manager for a spawn, the
  // animator at actor + 128 for the animation test, the actor itself otherwise.
  std::vector<u32> fns() const {
    std::vector<u32> f;
    for (const Call& c : log()) {
      EXPECT_EQ(c.a0, c.fn == gt::spawn_task_object_14::address ? MANAGER
                      : c.fn == ge::animation_frame_reached_test::address ? ACTOR + 128 : ACTOR);
      f.push_back(c.fn);
    }
    return f;
  }
  // Finds the earliest call of a function. A missing call is recorded as a test failure without
  // stopping the test.
  Call first(u32 fn) const {
    for (const Call& c : log()) {
      if (c.fn == fn) return c;
    }
    ADD_FAILURE() << "no call of " << fn;
    return log().front();
  }
  // Motions are given as small numbers, while the actor's motion id field holds 1000 plus the
  // number, which is why other tests store 1001 for motion 1.
  void expect_motion(u32 record, u32 blend = 0) {
    const Call& c = first(gt::actor_set_motion::address);
    EXPECT_EQ(c.a1, record);
    EXPECT_EQ(c.a2, blend);
    EXPECT_EQ(c.a3, 0u);
  }
  void height(f32 y, f32 floor) {
    psp_store_float(ACTOR + 516, y);
    psp_store_float(ACTOR + 716, floor);
  }
  f32 y() const { return psp_load_float(ACTOR + 516); }
  u32 u8_at(u32 o) const { return psp_load_u8(ACTOR + o); }
  u32 u32_at(u32 o) const { return psp_load_u32(ACTOR + o); }
};

constexpr u32 MOTION = gt::actor_set_motion::address;
constexpr u32 CURVES = gt::fam2_start_move_curves::address;
constexpr u32 STEP_CURVES = gt::fam2_step_move_curves::address;
constexpr u32 END23 = gt::fam2_enter_action_2_3::address;
constexpr u32 END01 = gt::fam2_enter_action_0_1::address;
constexpr u32 REACHED = ge::animation_frame_reached_test::address;

// One way into a curve flight and what it must set up: the a1 passed in, the motion number, the
// timer in frames, the curve set and the motion speed.
struct CurveFlight {
  u32 fn, variant, record, timer, set;
  f32 speed;  // 0: not written
};

class Family2CurveFlightTest : public Family2FlightsTest, public ::testing::WithParamInterface<CurveFlight> {};

TEST_P(Family2CurveFlightTest, FliesItsCurvesInTheBandUntilTheTimer) {
  const CurveFlight& c = GetParam();
  psp_store_u8(ACTOR + 640, 0);
  psp_store_float(ACTOR + 1200, 1.0f);
  step(c.fn, 0, c.variant);
  EXPECT_EQ(fns(), (std::vector<u32>{MOTION, CURVES}));
  expect_motion(c.record);
  EXPECT_EQ(first(CURVES).a1, c.set);
  EXPECT_EQ(u8_at(640), 2u);
  EXPECT_EQ(u8_at(469), 1u);
  EXPECT_EQ(u32_at(1044), c.timer);
  EXPECT_EQ(psp_load_float(ACTOR + 1200), c.speed == 0 ? 1.0f : c.speed);
  struct Band {
    f32 y, floor, move, after;
  };
  // The band runs after the move: 500 + 600 = 1100 is above 10 + 1000, so it sinks by 20 to 1080,
  // and 12 - 3 = 9 is lifted to 10. Both limits are strict, so 10 and 1010 stay. Sinking takes one
  // 20.0 step a frame, without snapping to the limit: 1011 gives 991.
  const Band bands[] = {{5.0f, 10.0f, 0.0f, 10.0f},    {10.0f, 10.0f, 0.0f, 10.0f}, {1010.0f, 10.0f, 0.0f, 1010.0f},
                        {1011.0f, 10.0f, 0.0f, 991.0f}, {500.0f, 10.0f, 600.0f, 1080.0f}, {12.0f, 10.0f, -3.0f, 10.0f}};
  for (const Band& b : bands) {
    SCOPED_TRACE(b.y);
    height(b.y, b.floor);
    move_by = b.move;
    psp_store_u32(ACTOR + 1044, 5);
    // Resetting the speed before each frame shows that the fast variant writes 8.0 again on
    // running frames, not just at the start.
    psp_store_float(ACTOR + 1200, 1.0f);
    step(c.fn, 1, c.variant);
    EXPECT_EQ(fns(), std::vector<u32>{STEP_CURVES});
    EXPECT_EQ(y(), b.after);
    EXPECT_EQ(u32_at(1044), 4u);
    EXPECT_EQ(psp_load_float(ACTOR + 1200), c.speed == 0 ? 1.0f : c.speed);
  }
  move_by = 0;
  // The timer is decremented before it is tested as a signed number, so 1 (now 0) and 0 (now -1)
  // both end the flight. The step byte stays at 1 here; leaving it is up to the action change.
  for (const u32 t : {1u, 0u}) {
    psp_store_u32(ACTOR + 1044, t);
    step(c.fn, 1, c.variant);
    EXPECT_EQ(fns(), (std::vector<u32>{STEP_CURVES, END23}));
    EXPECT_EQ(u8_at(469), 1u);
  }
  // A step the handler doesn't know does nothing at all: even a height 50 below the floor is left
  // alone.
  height(0.0f, 50.0f);
  step(c.fn, 2, c.variant);
  EXPECT_TRUE(log().empty());
  EXPECT_EQ(y(), 0.0f);
}

// The variant is tested on its low 16 bits: 0x10000 counts as zero and takes set 1 for 100 frames,
// while 0x8000 takes set 6 for 10. The motion 2 flight ignores it, hence the filler.
INSTANTIATE_TEST_SUITE_P(AllThree, Family2CurveFlightTest,
                         ::testing::Values(CurveFlight{gt::fam2_curve_flight_motion2::address, 0x5555, 2, 100, 0, 0},
                                           CurveFlight{gt::fam2_curve_flight_motion3::address, 0x10000, 3, 100, 1, 0},
                                           CurveFlight{gt::fam2_curve_flight_motion3::address, 1, 3, 10, 6, 8.0f},
                                           CurveFlight{gt::fam2_curve_flight_motion3::address, 0x8000, 3, 10, 6, 8.0f}));

TEST_F(Family2FlightsTest, HoverStaysForItsRandomTime) {
  // The low two bits of the seed choose the time as 30 * (bits + 1): 0xFFFD has bits 1 and gives
  // 60, 7 has bits 3 and gives 120.
  for (const auto& [seed, timer] : {std::pair<u16, u32>{0x40, 30}, {0xFFFD, 60}, {2, 90}, {7, 120}}) {
    SCOPED_TRACE(seed);
    psp_store_u16(ACTOR + 802, seed);
    psp_store_u16(ACTOR + 804, 1002);
    step(gt::fam2_hover::address, 0);
    EXPECT_EQ(fns(), (std::vector<u32>{ge::actor_clear_velocity_acceleration::address, MOTION}));
    expect_motion(1);
    EXPECT_EQ(u32_at(1044), timer);
    EXPECT_EQ(u8_at(640), 2u);
  }
  // With motion 1 already showing, the motion isn't started again, but the timer is still set: the
  // seed is 7 from the last round, so 120.
  psp_store_u16(ACTOR + 804, 1001);
  step(gt::fam2_hover::address, 0);
  EXPECT_EQ(fns(), std::vector<u32>{ge::actor_clear_velocity_acceleration::address});
  EXPECT_EQ(u32_at(1044), 120u);
  height(1100.0f, 0.0f);
  // From 2 the first frame leaves 1 and stays; the second reaches 0 and ends. Unlike the curve
  // flights, hovering also moves its step on to 2, so a further call does nothing.
  psp_store_u32(ACTOR + 1044, 2);
  step(gt::fam2_hover::address, 1);
  EXPECT_TRUE(log().empty());
  EXPECT_EQ(y(), 1080.0f);
  EXPECT_EQ(u8_at(469), 1u);
  step(gt::fam2_hover::address, 1);
  EXPECT_EQ(fns(), std::vector<u32>{END23});
  EXPECT_EQ(u8_at(469), 2u);
  step(gt::fam2_hover::address, 2);
  EXPECT_TRUE(log().empty());
}

TEST_F(Family2FlightsTest, FlightToTheTargetUsesUpItsDistance) {
  psp_store_u16(ACTOR + 802, 1);
  psp_store_u16(ACTOR + 804, 1001);  // motion 1 shows: neither timer nor motion
  psp_store_u32(ACTOR + 1044, 0x1234);
  step(gt::fam2_fly_to_target_point::address, 0);
  EXPECT_TRUE(log().empty());
  EXPECT_EQ(u32_at(1044), 0x1234u);
  EXPECT_EQ(u8_at(640), 2u);
  EXPECT_EQ(u8_at(469), 1u);
  // Any other motion showing starts motion 1 and draws a new timer: seed 1 gives 60.
  psp_store_u16(ACTOR + 804, 1000);
  step(gt::fam2_fly_to_target_point::address, 0);
  expect_motion(1);
  EXPECT_EQ(u32_at(1044), 60u);

  struct Row {
    u32 aim, action;
    f32 left;
    u32 timer;
    f32 left_after;
    bool ends;
  };
  // An aimed frame uses up 10, or 30 in action 11. Once nothing is left the timer is forced to 1,
  // and the same frame's decrement ends the flight: 10 - 10 = 0 ends despite a timer of 9. Without
  // aiming the distance stays untouched and the timer alone decides. A timer of 0 ends it too,
  // even with 40 left.
  const Row rows[] = {{1, 5, 100.0f, 9, 90.0f, false}, {1, 11, 100.0f, 9, 70.0f, false}, {1, 5, 10.0f, 9, 0.0f, true},
                      {1, 11, 29.0f, 9, -1.0f, true},  {0, 11, 5.0f, 9, 5.0f, false},   {0, 5, 5.0f, 1, 5.0f, true},
                      {1, 5, 50.0f, 0, 40.0f, true}};
  for (const Row& r : rows) {
    SCOPED_TRACE(r.left);
    psp_store_u8(ACTOR + 1591, r.aim);
    psp_store_u8(ACTOR + 665, r.action);
    psp_store_float(ACTOR + 1900, r.left);
    psp_store_u32(ACTOR + 1044, r.timer);
    height(-3.0f, 0.0f);
    move_by = 1.0f;
    step(gt::fam2_fly_to_target_point::address, 1);
    // The turn comes before the velocity step, so the actor already moves with the new heading in
    // that frame.
    std::vector<u32> expected;
    if (r.aim) expected.push_back(gt::actor_turn_toward_target::address);
    expected.push_back(ge::actor_step_velocity_acceleration::address);
    if (r.ends) expected.push_back(END23);
    EXPECT_EQ(fns(), expected);
    if (r.aim) {
      EXPECT_EQ(log()[0].a1, 1820u);
      EXPECT_EQ(log()[0].a2, 0u);
    }
    EXPECT_EQ(psp_load_float(ACTOR + 1900), r.left_after);
    EXPECT_EQ(y(), 0.0f);  // moved to -2, lifted to the floor
    EXPECT_EQ(u8_at(469), r.ends ? 2u : 1u);
  }
  height(5000.0f, 0.0f);  // no upper limit here
  move_by = 0;
  psp_store_u8(ACTOR + 1591, 0);
  psp_store_u32(ACTOR + 1044, 9);
  step(gt::fam2_fly_to_target_point::address, 1);
  EXPECT_EQ(y(), 5000.0f);
}

TEST_F(Family2FlightsTest, TakeOffAndLandFollowsTheMotionsFrames) {
  // Both handlers are built from one macro, so they must pass identical checks.
  for (const u32 fn : {u32{gt::fam2_take_off_and_land::address}, u32{gt::fam2_take_off_and_land_g3::address}}) {
    SCOPED_TRACE(fn);
    layer_frame = 0.0f;
    psp_store_u8(ACTOR + 640, 2);
    step(fn, 0);
    EXPECT_EQ(fns(), (std::vector<u32>{MOTION, CURVES}));
    expect_motion(6);
    EXPECT_EQ(first(CURVES).a1, 3u);
    EXPECT_EQ(u8_at(640), 0u);
    // Just short of frame 6 the actor stays on the ground and the curves aren't stepped.
    layer_frame = 5.9f;
    height(-100.0f, 0.0f);  // no band in this action
    step(fn, 1);
    EXPECT_EQ(fns(), std::vector<u32>{REACHED});
    EXPECT_EQ(log()[0].f12, 6.0f);
    EXPECT_EQ(u8_at(640), 0u);
    layer_frame = 6.0f;
    step(fn, 1);
    // The frame that leaves the ground also takes the first curve step, before the object is
    // spawned with the actor and kind 8.
    EXPECT_EQ(fns(), (std::vector<u32>{REACHED, STEP_CURVES, gt::spawn_task_object_14::address}));
    EXPECT_EQ(log()[2].a1, ACTOR);
    EXPECT_EQ(log()[2].a2, 8u);
    EXPECT_EQ(u8_at(469), 2u);
    EXPECT_EQ(u8_at(640), 2u);
    layer_frame = 31.0f;
    step(fn, 2);
    EXPECT_EQ(fns(), (std::vector<u32>{STEP_CURVES, REACHED}));
    EXPECT_EQ(log()[1].f12, 32.0f);
    // Frame 40 is past 32 and still lands. The curves are stepped once more before the test, and
    // the velocity is cleared after motion 7 is set.
    layer_frame = 40.0f;
    step(fn, 2);
    EXPECT_EQ(fns(), (std::vector<u32>{STEP_CURVES, REACHED, MOTION, ge::actor_clear_velocity_acceleration::address}));
    expect_motion(7);
    EXPECT_EQ(u8_at(469), 3u);
    EXPECT_EQ(u8_at(640), 0u);
    // The height set at the start is still there: this action neither lifts the actor to the floor
    // nor limits how high it is.
    EXPECT_EQ(y(), -100.0f);
    psp_store_u16(ACTOR + 188, 1);
    step(fn, 3);
    EXPECT_TRUE(log().empty());
    // Bit 0 alone means that the layer is running, so 0xFFFE counts as ended although the other
    // bits are set.
    psp_store_u16(ACTOR + 188, 0xFFFE);
    step(fn, 3);
    EXPECT_EQ(fns(), std::vector<u32>{END01});
    EXPECT_EQ(u8_at(469), 3u);
    step(fn, 4);
    EXPECT_TRUE(log().empty());
  }
}

TEST_F(Family2FlightsTest, TakeOffToHoverKeepsTheBandEveryFrame) {
  // The band sits after the step chain, so it acts in the start frame too, where the actor still
  // counts as being on the ground.
  height(-1.0f, 0.0f);
  step(gt::fam2_take_off_to_hover::address, 0);
  EXPECT_EQ(fns(), (std::vector<u32>{MOTION, CURVES}));
  EXPECT_EQ(y(), 0.0f);
  layer_frame = 0.0f;
  height(-1.0f, 0.0f);
  step(gt::fam2_take_off_to_hover::address, 1);
  EXPECT_EQ(fns(), std::vector<u32>{REACHED});
  EXPECT_EQ(y(), 0.0f);
  layer_frame = 6.5f;
  step(gt::fam2_take_off_to_hover::address, 1);
  EXPECT_EQ(fns(), (std::vector<u32>{REACHED, STEP_CURVES}));
  EXPECT_EQ(u8_at(469), 2u);
  EXPECT_EQ(u8_at(640), 2u);
  step(gt::fam2_take_off_to_hover::address, 2);
  EXPECT_EQ(fns(), (std::vector<u32>{STEP_CURVES, REACHED}));
  EXPECT_EQ(log()[1].f12, 16.0f);
  layer_frame = 16.0f;
  step(gt::fam2_take_off_to_hover::address, 2);
  // Motion 1 is blended in over 10 here, where the other handlers pass 0, and the timer is set to
  // 10 as well.
  expect_motion(1, 10);
  EXPECT_EQ(u32_at(1044), 10u);
  EXPECT_EQ(u8_at(469), 3u);
  psp_store_u32(ACTOR + 1044, 2);
  // 1200 sinks to 1180 while the timer goes from 2 to 1; the next frame ends the action and leaves
  // the step at 3.
  height(1200.0f, 0.0f);
  step(gt::fam2_take_off_to_hover::address, 3);
  EXPECT_EQ(fns(), std::vector<u32>{STEP_CURVES});
  EXPECT_EQ(y(), 1180.0f);
  step(gt::fam2_take_off_to_hover::address, 3);
  EXPECT_EQ(fns(), (std::vector<u32>{STEP_CURVES, END23}));
  EXPECT_EQ(u8_at(469), 3u);
  // Even at a step with no branch the band still runs, which sets this handler apart from the
  // curve flights.
  height(-7.0f, 0.0f);
  step(gt::fam2_take_off_to_hover::address, 9);
  EXPECT_TRUE(log().empty());
  EXPECT_EQ(y(), 0.0f);
}

TEST_F(Family2FlightsTest, DescentLandsBelowTheFloorAndWaitsForTheMotion) {
  // The nonzero fill makes the start frame prove its writes: velocity (0, -5, 0) at 576 to 584 and
  // three zeroed accelerations from 592.
  for (u32 o = 576; o < 608; o += 4) psp_store_float(ACTOR + o, 3.0f);
  step(gt::fam2_descend_and_land::address, 0);
  EXPECT_EQ(fns(), std::vector<u32>{MOTION});
  expect_motion(1);
  EXPECT_EQ(u8_at(640), 2u);
  EXPECT_EQ(psp_load_float(ACTOR + 576), 0.0f);
  EXPECT_EQ(psp_load_float(ACTOR + 580), -5.0f);
  EXPECT_EQ(psp_load_float(ACTOR + 584), 0.0f);
  for (u32 o = 592; o < 604; o += 4) EXPECT_EQ(psp_load_float(ACTOR + o), 0.0f) << o;
  struct Row {
    f32 y, after;
    bool lands;
  };
  // With the floor at 10 and a fall of 5, landing needs a height strictly below the floor: 15
  // falls to exactly 10 and flies on, 14 falls to 9, is put back at 10 and lands. The upper limit
  // is strict as well: 1015 falls to 1010 and stays, 1020 falls to 1015 and sinks to 995.
  const Row rows[] = {{20.0f, 15.0f, false}, {15.0f, 10.0f, false}, {14.0f, 10.0f, true},
                      {1020.0f, 995.0f, false}, {1015.0f, 1010.0f, false}};
  // The velocity step is a fake that ignores the stored velocity, so the fall of 5 a frame has to
  // be given here.
  move_by = -5.0f;
  for (const Row& r : rows) {
    SCOPED_TRACE(r.y);
    height(r.y, 10.0f);
    psp_store_u8(ACTOR + 640, 2);
    step(gt::fam2_descend_and_land::address, 1);
    EXPECT_EQ(y(), r.after);
    const std::vector<u32> expected = r.lands ? std::vector<u32>{ge::actor_step_velocity_acceleration::address, MOTION}
                                              : std::vector<u32>{ge::actor_step_velocity_acceleration::address};
    EXPECT_EQ(fns(), expected);
    if (r.lands) expect_motion(17);
    EXPECT_EQ(u8_at(469), r.lands ? 2u : 1u);
    EXPECT_EQ(u8_at(640), r.lands ? 0u : 2u);
  }
  // After touchdown the handler waits for the landing motion: a running layer makes no call, an
  // ended one changes the action and moves the step to 3, where further calls do nothing.
  psp_store_u16(ACTOR + 188, 1);
  step(gt::fam2_descend_and_land::address, 2);
  EXPECT_TRUE(log().empty());
  psp_store_u16(ACTOR + 188, 0);
  step(gt::fam2_descend_and_land::address, 2);
  EXPECT_EQ(fns(), std::vector<u32>{END01});
  EXPECT_EQ(u8_at(469), 3u);
  step(gt::fam2_descend_and_land::address, 3);
  EXPECT_TRUE(log().empty());
}

}  // namespace
