// The em01 group-4 actions that request their next action: their starts, waits and requests,
// the repeats while +1755 is set, the spin's turn window, the halfword countdown, the class-0x18
// spawn duration and the kind emissions.
#include "game/em01/monster/em01_test_fixture.h"

namespace {

using namespace em01_test;
namespace em = game::em01;
namespace gt = game::game_task;
namespace gs = game::game_sub;
namespace eb = game::eboot;

// Steps em01 action handlers one call at a time and compares the ordered log of engine calls,
// along with the actor fields left behind. SetUp swaps the engine functions for fakes that check
// arguments and add log entries; the number after @ follows the actor's step, so it also shows
// whether a call came before or after a step change. The tests share one path: step 0 starts the
// action, a later step waits on a frame, layer 0 or a counter, and then the next action is
// requested once, or on each call while controlled. Actor memory carries over between runs, so the
// order of the calls and stores matters.
class Em01Group4RequestsTest : public Em01Test {
 protected:
  void SetUp() override {
    Em01Test::SetUp();
    fake_frame_tests();
    hit_layer = 0;
    // The third argument is logged only when nonzero: motion 76 with 12 reads "motion 76/12",
    // while motion 65 with 0 reads "motion 65".
    fake_fn(gt::actor_set_motion::address, [this] {
      EXPECT_EQ(reg(R_A0), ACTOR);
      EXPECT_EQ(reg(R_A3), 0u);
      note("motion " + std::to_string(reg(R_A1)) + (reg(R_A2) ? "/" + std::to_string(reg(R_A2)) : ""));
    });
    // Fakes given an empty list log just their name; those without one also log an argument, as in
    // "975 4" or "flag on 131072".
    actor_fake(gt::actor_begin_action::address, "begin", {});
    actor_fake(gt::actor_set_byte_975::address, "975");
    actor_fake(gt::actor_set_slot_triple::address, "triple", {});
    actor_fake(gt::kind_scaled_behaviour_call::address, "behaviour");
    actor_fake(gt::actor_set_byte_1522_to_5::address, "1522", {});
    actor_fake(eb::actor_flags_set::address, "flag on");
    actor_fake(eb::actor_flags_clear::address, "flag off");
    fake_fn(gt::actor_emit_object_and_sound::address, [this] {
      EXPECT_EQ(reg(R_A0), ACTOR);
      EXPECT_EQ(reg(R_A1), ACTOR + GAME_ACTOR_POSITION);
      EXPECT_EQ(reg(R_A2), 0u);
      note("emit");
    });
    // The fourth argument is the duration. It goes into the log instead of being checked here,
    // because it depends on the motion length and count each test sets.
    fake_fn(gs::spawn_class18::address, [this] {
      EXPECT_EQ(reg(R_A0), ACTOR);
      EXPECT_EQ(reg(R_A1), 1u);
      EXPECT_EQ(reg(R_A2), 34u);
      EXPECT_EQ(guest_regs.f[12], 150.0f);
      EXPECT_EQ(guest_regs.f[13], 3.0f);
      note("class18 " + std::to_string(reg(R_A3)));
    });
    // Layer 0 starts out running, so waits on it hold until a test calls layer_flags(0, 0).
    all_running();
  }
  // Setting this to 1 makes an action that has already asked for its next action ask again on each
  // call; tests that loop over handlers put it back to 0 first.
  static void controlled(u32 v) { psp_store_u8(ACTOR + GAME_ACTOR_CONTROLLED, v); }
};

TEST_F(Em01Group4RequestsTest, SpinTurnsInItsWindowAndAsksFor4_15) {
  const u32 f = em::em01_action_spin_motion_65::address;
  EXPECT_EQ(run(f), (Log{"begin @1", "motion 65 @1"}));
  EXPECT_EQ(psp_load_u16(ACTOR + GAME_ACTOR_SCAN_HOLD), 5u);
  psp_store_u32(ACTOR + GAME_ACTOR_YAW, 100);
  psp_store_float(ACTOR + GAME_ACTOR_MOTION_SPEED, 1.0f);
  EXPECT_EQ(run(f), Log{});  // before frame 52
  EXPECT_EQ(psp_load_u32(ACTOR + GAME_ACTOR_YAW), 100u);
  // Reaching frame 52 opens the turn window. Each call then takes 936 times the motion speed off
  // the yaw: 936 at speed 1, 1872 at speed 2.
  reached = {52.0f};
  EXPECT_EQ(run(f), Log{});
  EXPECT_EQ(psp_load_u32(ACTOR + GAME_ACTOR_YAW), 100u - 936u);  // the whole word, below 0
  psp_store_float(ACTOR + GAME_ACTOR_MOTION_SPEED, 2.0f);
  psp_store_u32(ACTOR + GAME_ACTOR_YAW, 5000);
  EXPECT_EQ(run(f), Log{});
  EXPECT_EQ(psp_load_u32(ACTOR + GAME_ACTOR_YAW), 5000u - 1872u);
  // With frame 122 reached as well, the window is closed: a turn at speed 2 would leave 3128, but
  // the yaw only goes from 5000 to 4992.
  reached = {52.0f, 122.0f};
  psp_store_u32(ACTOR + GAME_ACTOR_YAW, 5000);
  layer_flags(0, 0);
  EXPECT_EQ(run(f), Log{"next 4,15,3 @2"});
  EXPECT_EQ(psp_load_u32(ACTOR + GAME_ACTOR_YAW), 4992u);
  EXPECT_EQ(run(f), Log{});
  controlled(1);
  EXPECT_EQ(run(f), Log{"next 4,15,3 @2"});
}

TEST_F(Em01Group4RequestsTest, CountdownRequestsWithTheBehaviourEveryCall) {
  const struct {
    u32 f, record;
    Log start;
    Log request;
    std::string byte975;
  } cases[] = {
      {em::em01_action_motion76_to_0_33::address, 76, {"begin @1", "motion 76 @1"}, {"next 0,33,4 @2"}, "975 4"},
      {em::em01_action_motion97_to_4_17::address, 97, {"motion 97 @1", "begin @1"}, {"triple @2", "next 4,17,3 @2"},
       "975 4"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.record);
    set_step(0);
    controlled(0);
    // Cleared for each case, so the check after the loop can only see what the last case, motion
    // 97, wrote.
    psp_store_u8(ACTOR + GAME_ACTOR_SPECIAL_DOWN, 0);
    psp_store_u8(ACTOR + GAME_ACTOR_FRAME_MARK, 0);
    psp_store_u8(ACTOR + GAME_ACTOR_GROUND, 2);
    // The 975 call runs before the step is handled and so logs the old step, while the behaviour
    // call runs after it and logs the new one.
    Log first{c.byte975 + " @0"};
    for (const auto& e : c.start) first.push_back(e);
    first.push_back("behaviour 2 @1");
    EXPECT_EQ(run(c.f), first);
    EXPECT_EQ(psp_load_u8(ACTOR + GAME_ACTOR_FRAME_MARK), c.record == 97 ? 1u : 0u);
    EXPECT_EQ(psp_load_u8(ACTOR + GAME_ACTOR_GROUND), 0u);
    // A count of 2 lasts one silent call (2 to 1); the second call brings it to 0 and makes the
    // request.
    psp_store_u32(ACTOR + GAME_ACTOR_STEP_TIMER, 2);
    EXPECT_EQ(run(c.f), (Log{c.byte975 + " @1", "behaviour 2 @1"}));
    Log last{c.byte975 + " @1"};
    for (const auto& e : c.request) last.push_back(e);
    last.push_back("behaviour 2 @2");
    EXPECT_EQ(run(c.f), last);
    EXPECT_EQ(run(c.f), (Log{c.byte975 + " @2", "behaviour 2 @2"}));
    controlled(1);
    // Only the last entry of the request repeats. For motion 97 the triple call belongs to the
    // step change and is not made again.
    Log again{c.byte975 + " @2", c.request.back(), "behaviour 2 @2"};
    EXPECT_EQ(run(c.f), again);
    // Past the request step nothing is asked for, even though controlled is still 1, yet the 975
    // and behaviour calls go on.
    set_step(3);
    EXPECT_EQ(run(c.f), (Log{c.byte975 + " @3", "behaviour 2 @3"}));
  }
  EXPECT_EQ(psp_load_u8(ACTOR + GAME_ACTOR_SPECIAL_DOWN), 5u);  // the motion-97 one holds it at 5
}

TEST_F(Em01Group4RequestsTest, Motion95EmitsForItsKindsAndRaisesTheMark) {
  const u32 f = em::em01_action_motion95_to_4_13::address;
  // Kinds 1, 42 and 37 emit at the start and kind 2 does not. The gauge event is set to 2 before
  // each start to show that the start clears it.
  for (auto [kind, emits] : {std::pair<u32, bool>{1, true}, {42, true}, {37, true}, {2, false}}) {
    set_step(0);
    psp_store_u8(ACTOR + GAME_ACTOR_KIND_BYTE, kind);
    psp_store_u8(ACTOR + GAME_ACTOR_GAUGE_EVENT, 2);
    Log start{"975 3 @0", "begin @1", "motion 95 @1"};
    if (emits) start.push_back("emit @1");
    EXPECT_EQ(run(f), start) << kind;
    EXPECT_EQ(psp_load_u8(ACTOR + GAME_ACTOR_FRAME_MARK), 1u);
    EXPECT_EQ(psp_load_u8(ACTOR + GAME_ACTOR_GAUGE_EVENT), 0u);
  }
  // The byte has a floor of 5: 3 and 4 are raised to 5, and 9 is left alone. The floor still
  // applies after the request, at step 2.
  psp_store_u8(ACTOR + GAME_ACTOR_SPECIAL_DOWN, 3);
  EXPECT_EQ(run(f), Log{"975 3 @1"});
  EXPECT_EQ(psp_load_u8(ACTOR + GAME_ACTOR_SPECIAL_DOWN), 5u);
  psp_store_u8(ACTOR + GAME_ACTOR_SPECIAL_DOWN, 9);
  layer_flags(0, 0);
  EXPECT_EQ(run(f), (Log{"975 3 @1", "next 4,13,3 @2"}));
  EXPECT_EQ(psp_load_u8(ACTOR + GAME_ACTOR_SPECIAL_DOWN), 9u);
  psp_store_u8(ACTOR + GAME_ACTOR_SPECIAL_DOWN, 4);
  EXPECT_EQ(run(f), Log{"975 3 @2"});
  EXPECT_EQ(psp_load_u8(ACTOR + GAME_ACTOR_SPECIAL_DOWN), 5u);
  controlled(1);
  EXPECT_EQ(run(f), (Log{"975 3 @2", "next 4,13,3 @2"}));
}

TEST_F(Em01Group4RequestsTest, Loop96CountsAHalfwordDown) {
  for (auto [f, loops] : {std::pair<u32, bool>{em::em01_action_loop96_hold_2_23::address, true},
                          {em::em01_action_loop96_hold_2_23_b::address, true},
                          {em::em01_action_loop96_to_2_23::address, false}}) {
    SCOPED_TRACE(f);
    set_step(0);
    controlled(0);
    // The previous handler's pass may have left layer 0 ended, which would restart the motion
    // during the first countdown check.
    layer_flags(0, 1);
    psp_store_u8(ACTOR + GAME_ACTOR_GROUND, 2);
    psp_store_u32(ACTOR + GAME_ACTOR_COLLISION_FLAGS, 2);
    EXPECT_EQ(run(f), Log{"motion 96 @1"});
    EXPECT_EQ(psp_load_u8(ACTOR + GAME_ACTOR_FRAME_MARK), 1u);
    EXPECT_EQ(psp_load_u8(ACTOR + GAME_ACTOR_GROUND), 0u);
    EXPECT_EQ(psp_load_u32(ACTOR + GAME_ACTOR_COLLISION_FLAGS), 2u);
    // 0x8000 has the halfword's top bit set. It must count down to 0x7FFF without a request, so it
    // may not be taken for a negative, expired count.
    psp_store_u16(ACTOR + GAME_ACTOR_SLOT_SOURCE, 0x8000);
    EXPECT_EQ(run(f), Log{});
    EXPECT_EQ(psp_load_u16(ACTOR + GAME_ACTOR_SLOT_SOURCE), 0x7FFFu);
    psp_store_u16(ACTOR + GAME_ACTOR_SLOT_SOURCE, 3);
    layer_flags(0, 0);
    EXPECT_EQ(run(f), Log{"motion 96 @1"});
    // The restart comes before the countdown in the same call: motion 96 is logged at step 1, then
    // 1 becomes 0 and the request is logged at step 2.
    psp_store_u16(ACTOR + GAME_ACTOR_SLOT_SOURCE, 1);
    EXPECT_EQ(run(f), (Log{"motion 96 @1", "next 2,23,4 @2"}));
    // With layer 0 still ended, the two hold handlers keep restarting motion 96 after their
    // request, while the third stays silent.
    EXPECT_EQ(run(f), loops ? Log{"motion 96 @2"} : Log{});
    controlled(1);
    layer_flags(0, 1);
    EXPECT_EQ(run(f), Log{"next 2,23,4 @2"});
  }
}

TEST_F(Em01Group4RequestsTest, Motion98HoldsTheGaugeEventAndAsksFor4_13) {
  for (u32 f : {u32{em::em01_action_motion98_to_4_13::address}, u32{em::em01_action_motion98_to_4_13_b::address}}) {
    set_step(0);
    controlled(0);
    layer_flags(0, 1);
    psp_store_u32(ACTOR + GAME_ACTOR_COLLISION_FLAGS, 2);
    EXPECT_EQ(run(f), Log{"motion 98 @1"});
    EXPECT_EQ(psp_load_u8(ACTOR + GAME_ACTOR_GAUGE_EVENT), 2u);
    EXPECT_EQ(psp_load_u32(ACTOR + GAME_ACTOR_COLLISION_FLAGS), 0u);
    // Zeroed between calls to show that the waiting step writes 2 again each time. The call that
    // makes the request drops it to 0.
    psp_store_u8(ACTOR + GAME_ACTOR_GAUGE_EVENT, 0);
    EXPECT_EQ(run(f), Log{});
    EXPECT_EQ(psp_load_u8(ACTOR + GAME_ACTOR_GAUGE_EVENT), 2u);
    layer_flags(0, 0);
    EXPECT_EQ(run(f), (Log{"triple @2", "next 4,13,3 @2"}));
    EXPECT_EQ(psp_load_u8(ACTOR + GAME_ACTOR_GAUGE_EVENT), 0u);
    EXPECT_EQ(psp_load_u8(ACTOR + GAME_ACTOR_SPECIAL_DOWN), 5u);
    controlled(1);
    EXPECT_EQ(run(f), Log{"next 4,13,3 @2"});
  }
}

TEST_F(Em01Group4RequestsTest, Class18ActionsSpawnForHalfTheMotionPlusTheCount) {
  psp_store_float(ACTOR + GAME_ACTOR_LAYER0_END, 60.0f);
  // The duration is half the layer's end frame plus the count: 60 / 2 + 100 = 130.
  psp_store_u32(ACTOR + GAME_ACTOR_STEP_TIMER, 100);
  EXPECT_EQ(run(em::em01_action_class18_motions69_71::address), (Log{"begin @1", "motion 69 @1", "class18 130 @1"}));
  layer_flags(0, 0);
  EXPECT_EQ(run(em::em01_action_class18_motions69_71::address), Log{"motion 70 @2"});
  // Motion 70 gives way when this count runs from 1 to 0, and motion 71 then waits for layer 0,
  // which is still marked ended.
  psp_store_u32(ACTOR + GAME_ACTOR_STEP_TIMER, 1);
  EXPECT_EQ(run(em::em01_action_class18_motions69_71::address), Log{"motion 71 @3"});
  EXPECT_EQ(run(em::em01_action_class18_motions69_71::address), Log{"next 0,34,4 @4"});
  EXPECT_EQ(run(em::em01_action_class18_motions69_71::address), Log{});
  controlled(1);
  EXPECT_EQ(run(em::em01_action_class18_motions69_71::address), Log{"next 0,34,4 @4"});
  controlled(0);
  set_step(0);
  psp_store_u32(ACTOR + GAME_ACTOR_STEP_TIMER, 0xFFFFFFF6);  // -10: 30 - 10
  psp_store_u32(ACTOR + GAME_ACTOR_COLLISION_FLAGS, 2);
  psp_store_u8(ACTOR + GAME_ACTOR_GROUND, 2);
  EXPECT_EQ(run(em::em01_action_class18_motion97::address),
            (Log{"motion 97 @1", "begin @1", "class18 20 @1"}));
  EXPECT_EQ(psp_load_u8(ACTOR + GAME_ACTOR_GROUND), 0u);
  EXPECT_EQ(psp_load_u32(ACTOR + GAME_ACTOR_COLLISION_FLAGS), 2u);
  EXPECT_EQ(psp_load_u8(ACTOR + GAME_ACTOR_FRAME_MARK), 1u);
  // Layer 0 is still ended here, yet the first call makes no request, so motion 97 waits on the
  // count and not on the layer.
  psp_store_u32(ACTOR + GAME_ACTOR_STEP_TIMER, 2);
  psp_store_u8(ACTOR + GAME_ACTOR_SPECIAL_DOWN, 0);
  EXPECT_EQ(run(em::em01_action_class18_motion97::address), Log{});
  EXPECT_EQ(psp_load_u8(ACTOR + GAME_ACTOR_SPECIAL_DOWN), 5u);  // on every call
  EXPECT_EQ(run(em::em01_action_class18_motion97::address), (Log{"triple @2", "next 4,22,3 @2"}));
  controlled(1);
  EXPECT_EQ(run(em::em01_action_class18_motion97::address), Log{"next 4,22,3 @2"});
}

TEST_F(Em01Group4RequestsTest, Motion60ThenMotion76FromFrame52) {
  const u32 f = em::em01_action_motion60_76::address;
  psp_store_u8(ACTOR + GAME_ACTOR_KIND_BYTE, 42);
  EXPECT_EQ(run(f), (Log{"1522 @0", "begin @1", "motion 60 @1", "flag on 131072 @1", "emit @1"}));
  set_step(0);
  psp_store_u8(ACTOR + GAME_ACTOR_KIND_BYTE, 3);
  EXPECT_EQ(run(f), (Log{"1522 @0", "begin @1", "motion 60 @1", "flag on 131072 @1"}));
  EXPECT_EQ(run(f), Log{"1522 @1"});
  // Flag 131072 (0x20000) is on only from the start until frame 52; the call that switches to
  // motion 76 also clears it.
  reached = {52.0f};
  EXPECT_EQ(run(f), (Log{"1522 @1", "motion 76/12 @2", "flag off 131072 @2"}));
  psp_store_u32(ACTOR + GAME_ACTOR_STEP_TIMER, 2);
  EXPECT_EQ(run(f), Log{"1522 @2"});
  EXPECT_EQ(run(f), (Log{"1522 @2", "next 0,35,4 @3"}));
  EXPECT_EQ(run(f), Log{"1522 @3"});
  controlled(1);
  EXPECT_EQ(run(f), (Log{"1522 @3", "next 0,35,4 @3"}));
}

}  // namespace
