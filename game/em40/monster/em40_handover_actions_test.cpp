// The group-4 hand-over actions: the turning hand-over, the timed ones with their effect call,
// the motion-95 and motion-98 ones, and the looped ones with their 16-bit count.
#include "game/em40/monster/em40_test_fixture.h"

namespace {

using namespace em40_test;
namespace em = game::em40;
namespace gt = game::game_task;
namespace eb = game::eboot;

// Drives the em40 hand-over actions one call at a time against faked engine functions and compares
// the order of the logged calls and the actor fields left behind. The actions share one shape:
// step 0 sets up, step 1 runs until its end condition and hands over, leaving the step at 2, and
// step 2 hands over again when the CONTROLLED byte is set. Each test forces the step through at(),
// so a step is checked by itself; other actor fields carry over from call to call, which is why
// the loops put them back.
class HandoverTest : public Em40Test {
 protected:
  void SetUp() override {
    Em40Test::SetUp();
    logged(gt::actor_set_motion::address, "motion");
    noted(gt::actor_begin_action::address, "begin");
    noted(gt::actor_set_slot_triple::address, "slots");
    logged(gt::actor_set_byte_975::address, "975");
    logged(gt::kind_scaled_behaviour_call::address, "effect");
    // Stands in for the animator query: it answers 1 once the test's own frame value has come up
    // to the frame asked for in f12. A test thus moves the animation by assigning the member, with
    // no animator running.
    fake_fn(eb::animation_frame_reached_test::address, [this] {
      EXPECT_EQ(guest_regs.r[R_A0], ACTOR + GAME_ACTOR_ANIMATOR);
      guest_regs.r[R_V0] = guest_regs.f[12] <= frame ? 1 : 0;
    });
    // All bits start set, so a bit that an action clears shows up in the whole-word comparisons.
    psp_store_u32(ACTOR + GAME_ACTOR_COLLISION_FLAGS, 0xFFFFFFFF);
  }
  void step(u32 s) { psp_store_u8(ACTOR + GAME_ACTOR_STATE_BYTES, s); }
  u32 step() { return psp_load_u8(ACTOR + GAME_ACTOR_STATE_BYTES); }
  // Bit 0 is the only difference between the two values. Bit 15 stays set in both, so the tests
  // vary only whether the layer still runs.
  void layer(bool running) { psp_store_u16(ACTOR + GAME_ACTOR_LAYER_FLAGS, running ? 0x8001 : 0x8000); }
  // Clearing the log first makes the result the calls of this one run. The step is written before
  // the run, so a later step() reads what the action itself left there.
  std::vector<Call> at(u32 address, u32 s) {
    log.clear();
    step(s);
    run(address);
    return log;
  }
  f32 frame = 0.0f;
};

TEST_F(HandoverTest, TurnHandoverTurnsNearlyAFullTurn) {
  psp_store_u16(ACTOR + GAME_ACTOR_SCAN_HOLD, 0);
  EXPECT_EQ(at(em::em40_handover_turn_65::address, 0), (std::vector<Call>{{"begin", 0}, {"motion", 65}}));
  EXPECT_EQ(psp_load_u16(ACTOR + GAME_ACTOR_SCAN_HOLD), 5u);
  psp_store_float(ACTOR + GAME_ACTOR_MOTION_SPEED, 1.0f);
  psp_store_u32(ACTOR + GAME_ACTOR_YAW, 0x10000);
  layer(true);
  // The window is wider than the turn on both sides: of these 80 calls only 70 may change the yaw,
  // so a turn that starts early or stops late alters the sum checked below.
  for (u32 f = 50; f < 130; ++f) {
    frame = static_cast<f32>(f);
    at(em::em40_handover_turn_65::address, 1);
  }
  EXPECT_EQ(psp_load_u32(ACTOR + GAME_ACTOR_YAW), 0x10000u - 70u * 936u);  // frames 52 to 121
  layer(false);
  // The call that finds the layer ended hands over and also finishes the turn: 70 * 936 = 65520 is
  // already taken off, and 8 more makes 65528, leaving a yaw of 8.
  EXPECT_EQ(at(em::em40_handover_turn_65::address, 1), (std::vector<Call>{change(4, 20, 3)}));
  EXPECT_EQ(psp_load_u32(ACTOR + GAME_ACTOR_YAW), 0x10000u - 65528u);
  EXPECT_EQ(step(), 2u);
  // The turn per call scales with the motion speed: 936 * 1.5 = 1404, here at frame 60, inside the
  // turning window.
  psp_store_float(ACTOR + GAME_ACTOR_MOTION_SPEED, 1.5f);
  frame = 60.0f;
  layer(true);
  psp_store_u32(ACTOR + GAME_ACTOR_YAW, 5000);
  at(em::em40_handover_turn_65::address, 1);
  EXPECT_EQ(psp_load_u32(ACTOR + GAME_ACTOR_YAW), 5000u - 1404u);
  EXPECT_EQ(at(em::em40_handover_turn_65::address, 2), std::vector<Call>{});
  set_byte(GAME_ACTOR_CONTROLLED, 1);
  // Step 2 made no call until the CONTROLLED byte was set; now it repeats the same change as step
  // 1.
  EXPECT_EQ(at(em::em40_handover_turn_65::address, 2), (std::vector<Call>{change(4, 20, 3)}));
}

TEST_F(HandoverTest, TimedHandovers) {
  struct Case {
    u32 address, motion;
    // The setup calls are expected between the 975 call and the effect call, in this order, which
    // differs between the two actions. The last element of the end list must be the change call,
    // because the step 2 check takes just that one.
    std::vector<Call> setup, end;
    u32 special;
  };
  const Case CASES[] = {
      {em::em40_handover_timed_76::address, 76, {{"begin", 0}, {"motion", 76}}, {change(0, 34, 4)}, 0},
      {em::em40_handover_timed_97::address, 97, {{"motion", 97}, {"begin", 0}}, {{"slots", 0}, change(4, 17, 3)}, 5},
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.motion);
    // Both bytes are put back for each case; otherwise the 5 or the 1 written by one action could
    // pass for a store of the next.
    set_byte(GAME_ACTOR_SPECIAL_DOWN, 0);
    set_byte(GAME_ACTOR_FRAME_MARK, 0);
    std::vector<Call> want{{"975", 4}};
    want.insert(want.end(), c.setup.begin(), c.setup.end());
    want.push_back({"effect", 2});
    EXPECT_EQ(at(c.address, 0), want);
    EXPECT_EQ(byte(GAME_ACTOR_FRAME_MARK), 1u);
    EXPECT_EQ(byte(GAME_ACTOR_SPECIAL_DOWN), c.special);
    // Replaces whatever timer the opening step set. With 2, the first call counts down to 1 and
    // only waits; the second reaches 0 and hands over.
    psp_store_u32(ACTOR + GAME_ACTOR_STEP_TIMER, 2);
    EXPECT_EQ(at(c.address, 1), (std::vector<Call>{{"975", 4}, {"effect", 2}}));
    want = {{"975", 4}};
    want.insert(want.end(), c.end.begin(), c.end.end());
    want.push_back({"effect", 2});
    EXPECT_EQ(at(c.address, 1), want);
    EXPECT_EQ(step(), 2u);
    // The two actions part here: motion 76 clears the frame mark on handing over, motion 97 leaves
    // it at 1.
    EXPECT_EQ(byte(GAME_ACTOR_FRAME_MARK), c.motion == 76 ? 0u : 1u);
    set_byte(GAME_ACTOR_CONTROLLED, 0);
    EXPECT_EQ(at(c.address, 2), (std::vector<Call>{{"975", 4}, {"effect", 2}}));
    set_byte(GAME_ACTOR_CONTROLLED, 1);
    // The repeat in step 2 logs only the change, so for motion 97 the slots call belongs to the
    // first hand-over alone.
    want = {{"975", 4}, c.end.back(), {"effect", 2}};
    EXPECT_EQ(at(c.address, 2), want);
    // A step outside 0 to 2 still makes the 975 and effect calls. CONTROLLED is still 1 here, so
    // the absent change comes from the step number.
    EXPECT_EQ(at(c.address, 9), (std::vector<Call>{{"975", 4}, {"effect", 2}}));
    set_byte(GAME_ACTOR_CONTROLLED, 0);
    psp_store_u32(ACTOR + GAME_ACTOR_STEP_TIMER, 0);  // 0 also hands over at once
    at(c.address, 1);
    EXPECT_EQ(step(), 2u);
  }
}

TEST_F(HandoverTest, MotionNinetyFiveKeepsTheSpecialMark) {
  // The marks the opening step writes hold the pattern: a dropped store of 0 shows.
  pattern_fill(ACTOR + GAME_ACTOR_FRAME_MARK, 1);
  pattern_fill(ACTOR + GAME_ACTOR_GAUGE_EVENT, 1);
  set_byte(GAME_ACTOR_GROUND, 1);
  EXPECT_EQ(at(em::em40_handover_motion_95::address, 0), (std::vector<Call>{{"975", 3}, {"begin", 0}, {"motion", 95}}));
  EXPECT_EQ(step(), 1u);
  EXPECT_EQ(byte(GAME_ACTOR_GROUND), 0u);
  // Only bit 1 is cleared; the other 31 bits must survive.
  EXPECT_EQ(psp_load_u32(ACTOR + GAME_ACTOR_COLLISION_FLAGS), 0xFFFFFFFDu);
  EXPECT_EQ(byte(GAME_ACTOR_FRAME_MARK), 1u);
  EXPECT_EQ(byte(GAME_ACTOR_GAUGE_EVENT), 0u);
  set_byte(GAME_ACTOR_SPECIAL_DOWN, 3);
  layer(true);
  EXPECT_EQ(at(em::em40_handover_motion_95::address, 1), (std::vector<Call>{{"975", 3}}));
  EXPECT_EQ(byte(GAME_ACTOR_SPECIAL_DOWN), 5u);
  // The call that hands over finds 9 in the byte and leaves it, while the running call above
  // turned 3 into 5.
  set_byte(GAME_ACTOR_SPECIAL_DOWN, 9);
  layer(false);
  EXPECT_EQ(at(em::em40_handover_motion_95::address, 1), (std::vector<Call>{{"975", 3}, change(4, 13, 3)}));
  EXPECT_EQ(step(), 2u);
  EXPECT_EQ(byte(GAME_ACTOR_SPECIAL_DOWN), 9u);
  set_byte(GAME_ACTOR_SPECIAL_DOWN, 0);
  // Waiting in step 2 without CONTROLLED still writes the 5, though it makes no change call.
  EXPECT_EQ(at(em::em40_handover_motion_95::address, 2), (std::vector<Call>{{"975", 3}}));
  EXPECT_EQ(byte(GAME_ACTOR_SPECIAL_DOWN), 5u);
  set_byte(GAME_ACTOR_CONTROLLED, 1);
  EXPECT_EQ(at(em::em40_handover_motion_95::address, 2), (std::vector<Call>{{"975", 3}, change(4, 13, 3)}));
}

TEST_F(HandoverTest, MotionNinetyEightHandovers) {
  for (u32 address : std::initializer_list<u32>{em::em40_handover_motion_98::address, em::em40_handover_motion_98_b::address}) {
    SCOPED_TRACE(address);
    // The opening step clears bit 1, so the word is refilled for the second address to prove its
    // own store.
    psp_store_u32(ACTOR + GAME_ACTOR_COLLISION_FLAGS, 0xFFFFFFFF);
    set_byte(GAME_ACTOR_SPECIAL_DOWN, 0);
    EXPECT_EQ(at(address, 0), (std::vector<Call>{{"motion", 98}}));
    EXPECT_EQ(psp_load_u32(ACTOR + GAME_ACTOR_COLLISION_FLAGS), 0xFFFFFFFDu);
    EXPECT_EQ(byte(GAME_ACTOR_GAUGE_EVENT), 2u);
    EXPECT_EQ(byte(GAME_ACTOR_SPECIAL_DOWN), 5u);
    // Cleared so that the 2 read after the next call must come from step 1, which writes it again
    // while the layer runs. The hand-over then sets it to 0.
    set_byte(GAME_ACTOR_GAUGE_EVENT, 0);
    layer(true);
    EXPECT_EQ(at(address, 1), std::vector<Call>{});
    EXPECT_EQ(byte(GAME_ACTOR_GAUGE_EVENT), 2u);
    layer(false);
    EXPECT_EQ(at(address, 1), (std::vector<Call>{{"slots", 0}, change(4, 13, 3)}));
    EXPECT_EQ(byte(GAME_ACTOR_GAUGE_EVENT), 0u);
    set_byte(GAME_ACTOR_CONTROLLED, 1);
    EXPECT_EQ(at(address, 2), (std::vector<Call>{change(4, 13, 3)}));
    set_byte(GAME_ACTOR_CONTROLLED, 0);
  }
}

TEST_F(HandoverTest, LoopedHandovers) {
  for (auto [address, restart] : {std::pair<u32, bool>{em::em40_handover_looped_96::address, true},
                                  std::pair<u32, bool>{em::em40_handover_looped_96_b::address, true},
                                  std::pair<u32, bool>{em::em40_handover_looped_96_c::address, false}}) {
    SCOPED_TRACE(address);
    psp_store_u32(ACTOR + GAME_ACTOR_COLLISION_FLAGS, 0xFFFFFFFF);
    EXPECT_EQ(at(address, 0), (std::vector<Call>{{"motion", 96}}));
    EXPECT_EQ(psp_load_u32(ACTOR + GAME_ACTOR_COLLISION_FLAGS), 0xFFFFFFFFu);  // left alone
    EXPECT_EQ(byte(GAME_ACTOR_FRAME_MARK), 1u);
    // The count goes down by one on each step 1 call, whether or not the layer has ended: 3 to 2
    // while running, 2 to 1 with the restart, 1 to 0 with the hand-over.
    psp_store_u16(ACTOR + GAME_ACTOR_SLOT_SOURCE, 3);
    layer(true);
    EXPECT_EQ(at(address, 1), std::vector<Call>{});
    layer(false);
    EXPECT_EQ(at(address, 1), (std::vector<Call>{{"motion", 96}}));  // restarted, count 1
    // The layer runs again, so it is the count reaching 0 that hands over, not the motion's end.
    layer(true);
    std::vector<Call> handover;
    if (restart) handover.push_back({"motion", 96});
    handover.push_back(change(2, 23, 4));
    EXPECT_EQ(at(address, 1), handover);
    EXPECT_EQ(step(), 2u);
    EXPECT_EQ(psp_load_u16(ACTOR + GAME_ACTOR_SLOT_SOURCE), 0u);
    // The repeat: the first two wait for the motion's end, the third repeats on every call.
    set_byte(GAME_ACTOR_CONTROLLED, 1);
    layer(true);
    EXPECT_EQ(at(address, 2), restart ? std::vector<Call>() : std::vector<Call>{change(2, 23, 4)});
    layer(false);
    EXPECT_EQ(at(address, 2), handover);
    set_byte(GAME_ACTOR_CONTROLLED, 0);
    EXPECT_EQ(at(address, 2), std::vector<Call>{});
    psp_store_u16(ACTOR + GAME_ACTOR_SLOT_SOURCE, 0);  // wraps to -1: hands over at once
    layer(true);
    at(address, 1);
    EXPECT_EQ(step(), 2u);
    EXPECT_EQ(psp_load_u16(ACTOR + GAME_ACTOR_SLOT_SOURCE), 0xFFFFu);
    // Together with the 0 above this pins the test to the signed 16-bit result after the
    // subtraction: 0xFFFF reads as -1 and hands over, while 0x7FFF is positive and keeps step 1
    // going.
    psp_store_u16(ACTOR + GAME_ACTOR_SLOT_SOURCE, 0x8000);  // -32768 - 1 wraps to 32767: goes on
    at(address, 1);
    EXPECT_EQ(step(), 1u);
  }
}

}  // namespace
