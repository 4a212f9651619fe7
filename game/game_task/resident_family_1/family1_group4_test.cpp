/*
 * Runs the group 4 leaps, one-shots and timed holds pass by pass and compares their memory writes
 * and call order with fixed values. A leap is taken through take-off, flight and landing on one
 * actor, with height, lift and frame set by hand between passes. The fake move only adds the lift
 * to the height, so the floor check can be tested with round numbers.
 */
#include "game/game_task/resident_family_1/resident_t_test_fixture.h"

using namespace rt_test;

namespace {

using Motions = std::vector<u32>;
constexpr u32 WORK = ACTOR + 1936;

class Family1Group4Test : public ResidentTTest {
 protected:
  void SetUp() override {
    ResidentTTest::SetUp();
    for (const u32 fn : std::initializer_list<u32>{gt::fam1_enter_action_0_1::address, ge::actor_clear_velocity_acceleration::address}) {
      fake_logged(fn);
    }
    // Height at +516 grows by the lift at +580. Gravity is not applied, so the lift stays what the
    // test last stored.
    fake_logged(gt::actor_move_and_accelerate::address, "", [this] {
      psp_store_float(ACTOR + 516, psp_load_float(ACTOR + 516) + psp_load_float(ACTOR + 580));
    });
    fake_logged(0x09c97120);  // game_sub's class-0x18 spawner
  }
  void pass(u32 fn, u32 step_byte) {
    call_log.clear();
    psp_store_u8(ACTOR + 469, step_byte);
    reg(R_A0) = ACTOR;
    reg(R_A1) = WORK;
    run(fn);
  }
};

TEST_F(Family1Group4Test, LeapsTakeOffFlyAndLand) {
  struct Case {
    u32 fn, take_off, landing, heading, turn;
  };
  // The headings follow from the starting yaw 0x1C000. Without the mask it is kept whole; adding
  // 0x8000 gives 0x24000, masked to 0x4000; taking off 0x4000 gives 0x18000, masked to 0x8000;
  // adding 0x4000 gives 0x20000, masked to 0.
  const Case cases[] = {{gt::leap_0_step::address, 31, 32, 0x0001C000, 0},
                        {gt::leap_half_turn_step::address, 33, 34, 0x4000, kit::neg(1365)},
                        {gt::leap_minus_quarter_step::address, 37, 38, 0x8000, kit::neg(682)},
                        {gt::leap_plus_quarter_step::address, 35, 36, 0x0000, 682}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.take_off);
    psp_store_u32(ACTOR + 500, 0x0001C000);
    psp_store_float(ACTOR + 576, 5.0f);
    // The 9s make the zeroing of the two outer angles visible.
    psp_store_u32(WORK + 48, 9);
    psp_store_u32(WORK + 56, 9);
    pass(c.fn, 0);
    EXPECT_EQ(logged_fns(),
              (std::vector<u32>{gt::actor_set_motion::address, ge::actor_clear_velocity_acceleration::address,
                                gt::actor_begin_action::address}));
    EXPECT_EQ(motions(), Motions{c.take_off});
    EXPECT_EQ(psp_load_u32(WORK + 48), 0u);
    EXPECT_EQ(psp_load_u32(WORK + 52), c.heading);
    EXPECT_EQ(psp_load_u32(WORK + 56), 0u);
    EXPECT_FLOAT_EQ(psp_load_float(ACTOR + 580), 23.35f);
    EXPECT_FLOAT_EQ(psp_load_float(ACTOR + 584), -27.0f);
    EXPECT_FLOAT_EQ(psp_load_float(ACTOR + 596), -2.0f);
    // Before frame 10: no move.
    psp_store_float(ACTOR + 516, 100.0f);
    psp_store_float(ACTOR + 716, 50.0f);
    // A 7 is a value the leap never writes, so it must still be there after the pass at frame 9.
    psp_store_u8(ACTOR + 640, 7);
    frame = 9.0f;
    pass(c.fn, 1);
    EXPECT_EQ(frames_asked(), std::vector<float>{10.0f});
    EXPECT_EQ(count(gt::actor_move_and_accelerate::address), 0);
    EXPECT_EQ(psp_load_u8(ACTOR + 640), 7u);
    frame = 10.0f;
    psp_store_float(ACTOR + 580, -20.0f);
    pass(c.fn, 1);  // 80 > 50: still flying
    EXPECT_EQ(psp_load_u8(ACTOR + 640), 2u);
    EXPECT_EQ(call_log[1].a[1], WORK + 48);
    EXPECT_EQ(step(), 1u);
    // Starts from the 80 left by the pass before: 80 - 30 = 50 equals the ground height, and equal
    // must count as landed.
    psp_store_float(ACTOR + 580, -30.0f);
    pass(c.fn, 1);  // 50: on the floor
    EXPECT_EQ(step(), 2u);
    EXPECT_EQ(psp_load_u8(ACTOR + 640), 0u);
    EXPECT_EQ(motions(), Motions{c.landing});
    // Landing: the turn before frame 26, the change when the motion ends.
    psp_store_u32(ACTOR + 500, 0x100);
    running(true);
    frame = 25.0f;
    pass(c.fn, 2);
    EXPECT_EQ(yaw(), kit::add(0x100, c.turn));
    EXPECT_TRUE(change().empty());
    // At frame 26 the turn stops, so the yaw keeps the single step it got at frame 25, while the
    // ended motion brings the change to (0, 6).
    frame = 26.0f;
    running(false);
    pass(c.fn, 2);
    EXPECT_EQ(yaw(), kit::add(0x100, c.turn));
    EXPECT_EQ(change(), (std::vector<u32>{0, 6, 0}));
    EXPECT_EQ(frames_asked().size(), c.turn ? 1u : 0u);
    pass(c.fn, 3);
    EXPECT_TRUE(call_log.empty());
  }
}

TEST_F(Family1Group4Test, OneShotsAndTimedHolds) {
  for (const auto& [fn, record] : {std::pair<u32, u32>{gt::one_shot_motion30_step::address, 30},
                                   std::pair<u32, u32>{gt::one_shot_motion42_step::address, 42}}) {
    pass(fn, 0);
    EXPECT_EQ(logged_fns(), (std::vector<u32>{gt::actor_set_motion::address, gt::actor_begin_action::address}));
    EXPECT_EQ(motions(), Motions{record});
    running(true);
    pass(fn, 1);
    EXPECT_TRUE(call_log.empty());
    running(false);
    pass(fn, 1);
    EXPECT_EQ(logged_fns(), std::vector<u32>{gt::fam1_enter_action_0_1::address});
  }
  const u32 timed = gt::timed_motion47_step::address;
  pass(timed, 0);
  // The set-byte call opens the pass and the kind's effect closes it, with the step's own work in
  // between; the indices 0 and 4 below rely on this order.
  EXPECT_EQ(logged_fns(), (std::vector<u32>{gt::actor_set_byte_975::address, gt::actor_set_motion::address,
                                            gt::actor_gauge2_end::address, gt::actor_begin_action::address,
                                            gt::kind_scaled_behaviour_call::address}));
  EXPECT_EQ(call_log[0].a[1], 4u);
  EXPECT_EQ(call_log[4].a[1], 2u);
  EXPECT_EQ(motions(), Motions{47});
  psp_store_u32(ACTOR + 1044, 2);
  pass(timed, 1);
  EXPECT_TRUE(change().empty());
  pass(timed, 1);
  EXPECT_EQ(change(), (std::vector<u32>{0, 11, 4}));
  EXPECT_EQ(step(), 2u);
  EXPECT_EQ(logged_fns().back(), gt::kind_scaled_behaviour_call::address);
  // With the hold over, the two calls around the step test still run.
  pass(timed, 2);
  EXPECT_EQ(logged_fns(), (std::vector<u32>{gt::actor_set_byte_975::address, gt::kind_scaled_behaviour_call::address}));

  const u32 spawn = gt::timed_class18_spawn_step::address;
  // The first timer has bits above the low 16, which must be dropped; the second has bit 15 set,
  // which must be extended as a sign.
  for (const auto& [t, a3] : {std::pair<u32, u32>{0x00010032, 50}, std::pair<u32, u32>{0x0000FFF0, 0xFFFFFFF0}}) {
    psp_store_u32(ACTOR + 1044, t);
    // Starts as airborne so that the reset to 0 can be seen.
    psp_store_u8(ACTOR + 640, 2);
    pass(spawn, 0);
    EXPECT_EQ(motions(), Motions{42});
    ASSERT_EQ(call_log.size(), 2u);
    EXPECT_EQ(call_log[1].fn, 0x09c97120u);
    EXPECT_EQ(call_log[1].a[0], ACTOR);
    EXPECT_EQ(call_log[1].a[1], 1u);
    EXPECT_EQ(call_log[1].a[2], 14u);
    EXPECT_EQ(call_log[1].a[3], a3);
    EXPECT_EQ(call_log[1].f[0], 50.0f);
    EXPECT_EQ(call_log[1].f[1], 1.0f);
    EXPECT_EQ(psp_load_u8(ACTOR + 640), 0u);
  }
  // With the timer at 0, a single pass is enough to end the hold.
  psp_store_u32(ACTOR + 1044, 0);
  pass(spawn, 1);
  EXPECT_EQ(change(), (std::vector<u32>{0, 16, 0}));
  EXPECT_EQ(step(), 2u);
  pass(spawn, 2);
  EXPECT_TRUE(call_log.empty());
}

}  // namespace
