// The em14 ground handlers: the record turns, the approaches with their pulses, the motion-103
// and motion-104 holds, the waits, the turn in place and the spins.
#include "game/em14/monster/em14_handler_test_fixture.h"

namespace {

using namespace em14_handler_test;
namespace em = game::em14;

// Drives each handler one call at a time against emulated memory and compares the log of the calls
// it made. A handler keeps its place in the monster's step, so consecutive runs in a test continue
// one another and their order matters. In a log entry, "@n" is the step the handler has moved to.
// An entry in answers is what the call logged under that same text returns, and layer_flags holds
// or releases the handlers that wait for a motion layer.
class Em14GroundHandlersTest : public Em14HandlerTest {
 protected:
  static u32 flags() { return psp_load_u32(MONSTER + GAME_ACTOR_COLLISION_FLAGS); }
  static u32 yaw() { return psp_load_u32(MONSTER + GAME_ACTOR_YAW); }
  // Sets the timer that the handlers count down once per call; a value of n ends the wait on the
  // nth call.
  static void countdown(u32 v) { psp_store_u32(MONSTER + GAME_ACTOR_STEP_TIMER, v); }
};

// Each turn has an entry call that begins the record, then calls that step it until the answer's
// low byte is nonzero. The last three handlers share record B and differ in address and speed
// only.
TEST_F(Em14GroundHandlersTest, RecordTurnsStartTurnAndEnd) {
  const struct {
    u32 f, record, state;
    bool fast, clear17;
    const char* end;
  } cases[] = {
      {em::em14_turn_with_record_a::address, EM14_TURN_RECORD_A, 0, false, true, "end 0/1 @2"},
      {em::em14_turn_with_record_b::address, EM14_TURN_RECORD_B, 4, false, false, "end 2/1 @2"},
      {em::em14_fast_turn_with_record_b::address, EM14_TURN_RECORD_B, 4, true, false, "end 2/1 @2"},
      {em::em14_fast_turn_with_record_b2::address, EM14_TURN_RECORD_B, 4, true, false, "end 2/1 @2"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.f);
    const std::string rec = std::to_string(c.record);
    set_step(0);
    // 9 is none of the expected states, so the check after the run proves that the entry call
    // wrote the state.
    psp_store_u8(MONSTER + GAME_ACTOR_GROUND, 9);
    // 0x43 has bit 1 set; the entry must clear that bit alone, leaving 0x41.
    psp_store_u32(MONSTER + GAME_ACTOR_COLLISION_FLAGS, 0x43);
    psp_store_float(MONSTER + GAME_ACTOR_MOTION_SPEED, 1.0f);
    EXPECT_EQ(run(c.f), Log{"turn begin " + rec});
    EXPECT_EQ(step(), 1u);
    EXPECT_EQ(ground(), c.state);
    EXPECT_EQ(flags(), 0x41u);
    // Entry leaves the speed alone even in the fast variants; they raise it to 10 only once they
    // are stepping the turn.
    EXPECT_EQ(psp_load_float(MONSTER + GAME_ACTOR_MOTION_SPEED), 1.0f);
    answers["turn step " + rec] = 0x100;  // low byte 0: still turning
    EXPECT_EQ(run(c.f), Log{"turn step " + rec});
    EXPECT_EQ(psp_load_float(MONSTER + GAME_ACTOR_MOTION_SPEED), c.fast ? 10.0f : 1.0f);
    EXPECT_EQ(step(), 1u);
    answers["turn step " + rec] = 1;
    EXPECT_EQ(run(c.f), c.clear17 ? (Log{"turn step " + rec, "clear flags 20000", c.end})
                                   : (Log{"turn step " + rec, c.end}));
    // Step 2 has no work left, so a call after the end logs nothing.
    EXPECT_EQ(run(c.f), Log{});
    answers.clear();
  }
}

TEST_F(Em14GroundHandlersTest, PlainApproachesTurnOrCount) {
  // Motion 10 ends at once; the motion-17 approach hands over and closes with motion 100.
  set_step(0);
  EXPECT_EQ(run(em::em14_approach_motion10::address), Log{"motion 10 @1"});
  // With the approach byte set, the handler asks the approach call whether it has arrived; with it
  // clear, it uses the step timer instead.
  psp_store_u8(MONSTER + GAME_ACTOR_APPROACH, 1);
  answers["approach 64,1"] = 1;
  EXPECT_EQ(run(em::em14_approach_motion10::address), (Log{"approach 64,1", "end 0/1 @2"}));

  set_step(0);
  EXPECT_EQ(run(em::em14_approach_then_motion100::address), Log{"motion 17 @1"});
  answers["approach 64,1"] = 0;
  answers["ready?"] = 1;
  // A ready answer sends the request without leaving step 1, which is why the next call can still
  // run the countdown and start motion 100 from there.
  EXPECT_EQ(run(em::em14_approach_then_motion100::address),
            (Log{"approach 64,1", "ready?", "request 0/2 1"}));
  psp_store_u8(MONSTER + GAME_ACTOR_APPROACH, 0);
  countdown(1);
  EXPECT_EQ(run(em::em14_approach_then_motion100::address), Log{"motion 100 @2"});
  // A set flag on layer 0 holds step 2; the handler ends on the first call that finds it clear.
  layer_flags(0, 1);
  EXPECT_EQ(run(em::em14_approach_then_motion100::address), Log{});
  layer_flags(0, 0);
  EXPECT_EQ(run(em::em14_approach_then_motion100::address), Log{"end 0/1 @3"});

  // Without a target the motion-10 approach only counts.
  set_step(1);
  // The approach byte is still 0 from the block above. The first call takes the timer from 2 to 1
  // in silence, the second reaches 0 and ends.
  countdown(2);
  EXPECT_EQ(run(em::em14_approach_motion10::address), Log{});
  EXPECT_EQ(run(em::em14_approach_motion10::address), Log{"end 0/1 @2"});
}

TEST_F(Em14GroundHandlersTest, FacePointTurnsBy512AndEndsOnLayer1) {
  set_step(0);
  psp_store_u8(MONSTER + GAME_ACTOR_GROUND, 3);
  // The answer is wider than the field that receives it: only the low halfword, 0x2345, is kept as
  // the target yaw.
  answers["yaw 512,1488"] = 0x12345;
  EXPECT_EQ(run(em::em14_face_point_motion54::address), (Log{"motion 54 @1", "yaw 512,1488"}));
  EXPECT_EQ(psp_load_u16(MONSTER + EM14_MONSTER_TURN_YAW), 0x2345u);
  EXPECT_EQ(ground(), 0u);
  // The difference is taken as a signed 16-bit value, so the turn goes the short way across zero.
  // For target 0x0100 and yaw 0x1F000, 0x0100 - 0xF000 wraps to 0x1100, which is positive and
  // beyond 512, so the yaw steps forward to 0xF200.
  const struct {
    u32 target, yaw, expected;
  } cases[] = {
      {0x1000, 0x0E01, 0x1000},     // 511 ahead: taken
      {0x1000, 0x1200, 0x1000},     // 512 behind: taken
      {0x1000, 0x0E00, 0x1000},     // exactly 512 ahead: one step of +512
      {0x1000, 0x0D00, 0x0F00},     // further ahead: +512
      {0x1000, 0x1201, 0x1001},     // 513 behind: -512
      {0x9000, 0x1000, 0x0E00},     // half a turn away: -512
      {0x0100, 0x1F000, 0xF200},    // the yaw word's high bits dropped by a step
      {0x0100, 0x100F0, 0x0100},    // snapped to the halfword
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.yaw);
    // Enters the turning step directly, so the target stored below is used in place of the one
    // worked out on entry.
    set_step(1);
    psp_store_u16(MONSTER + EM14_MONSTER_TURN_YAW, c.target);
    psp_store_u32(MONSTER + GAME_ACTOR_YAW, c.yaw);
    EXPECT_EQ(run(em::em14_face_point_motion54::address), Log{"reached 60"});
    EXPECT_EQ(yaw(), c.expected);
    EXPECT_EQ(step(), 1u);
  }
  answers["reached 60"] = 0x100;  // low byte 0: not yet
  EXPECT_EQ(run(em::em14_face_point_motion54::address), Log{"reached 60"});
  EXPECT_EQ(step(), 1u);
  answers["reached 60"] = 1;
  EXPECT_EQ(run(em::em14_face_point_motion54::address), Log{"reached 60"});
  EXPECT_EQ(step(), 2u);
  // Layer 0 is clear while layer 1 is set, and the handler still waits. That shows the end depends
  // on layer 1, unlike the handlers that wait on layer 0.
  layer_flags(0, 0);
  layer_flags(1, 1);
  EXPECT_EQ(run(em::em14_face_point_motion54::address), Log{});
  layer_flags(1, 0);
  EXPECT_EQ(run(em::em14_face_point_motion54::address), Log{"end 0/1 @3"});
}

TEST_F(Em14GroundHandlersTest, Motion103MarksFromFrame100) {
  const u32 f = em::em14_motion103_marked_after_100::address;
  // The motion id field holds 1000 plus the motion number. 1103 means motion 103 is already
  // playing and must not be restarted, while 1104 makes the handler start it. The other entry
  // writes happen in both cases.
  for (u32 code : {1000u + 103u, 1000u + 104u}) {
    SCOPED_TRACE(code);
    set_step(0);
    psp_store_u16(MONSTER + GAME_ACTOR_MOTION_ID, code);
    psp_store_u32(MONSTER + GAME_ACTOR_COLLISION_FLAGS, 0x43);
    psp_store_u8(MONSTER + GAME_ACTOR_GROUND, 7);
    psp_store_u8(MONSTER + GAME_ACTOR_HIT_LOCKOUT, 0);
    EXPECT_EQ(run(f), code == 1103 ? Log{} : Log{"motion 103 @1"});
    EXPECT_EQ(flags(), 0x41u);
    EXPECT_EQ(ground(), 0u);
    EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_FRAME_MARK), 1u);
    EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_HIT_LOCKOUT), 2u);
  }
  psp_store_u8(MONSTER + GAME_ACTOR_SLOPE_HOLD, 0);
  psp_store_u8(MONSTER + GAME_ACTOR_ENTRY_REFUSED, 0);
  // The loop's last pass left the handler in step 1. Layer 0 is held so that the frame test can be
  // checked without the motion ending.
  layer_flags(0, 1);
  EXPECT_EQ(run(f), Log{"reached 100"});
  EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_SLOPE_HOLD), 0u);
  answers["reached 100"] = 1;
  EXPECT_EQ(run(f), Log{"reached 100"});
  EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_SLOPE_HOLD), 2u);
  EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_ENTRY_REFUSED), 2u);
  layer_flags(0, 0);
  EXPECT_EQ(run(f), (Log{"reached 100", "end 2/1 @2"}));
  EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_FRAME_MARK), 0u);
  // Zeroed so that the 2 read back must come from this call and not from an earlier one.
  psp_store_u8(MONSTER + GAME_ACTOR_HIT_LOCKOUT, 0);
  EXPECT_EQ(run(f), Log{});
  EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_HIT_LOCKOUT), 2u);  // also after the end
}

// The motion-104 hold: directly (steps 0, 1) and after the delay (steps 2, 3).
TEST_F(Em14GroundHandlersTest, Motion104HoldsMarkBeforeFrame100) {
  const struct {
    u32 f, base;
  } cases[] = {{em::em14_motion104_marked_before_100::address, 0},
               {em::em14_delayed_motion104::address, 2}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.f);
    // Not yet playing: started, state 4.
    set_step(c.base);
    // 1100 is another motion, so the handler has to start 104. The gate is 0 here, yet the state
    // becomes 4: a fresh start does not consult the gate.
    psp_store_u16(MONSTER + GAME_ACTOR_MOTION_ID, 1100);
    psp_store_u32(MONSTER + GAME_ACTOR_COLLISION_FLAGS, 0x43);
    psp_store_u8(MONSTER + GAME_ACTOR_ANIMATION_GATE, 0);
    EXPECT_EQ(run(c.f), Log{"motion 104 @" + std::to_string(c.base + 1)});
    EXPECT_EQ(ground(), 4u);
    EXPECT_EQ(flags(), 0x41u);
    EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_FRAME_MARK), 1u);
    EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_HIT_LOCKOUT), 2u);
    // Already playing: the state follows the gate.
    for (u32 gate : {0u, 0xFFu}) {
      set_step(c.base);
      psp_store_u16(MONSTER + GAME_ACTOR_MOTION_ID, 1104);
      psp_store_u8(MONSTER + GAME_ACTOR_ANIMATION_GATE, gate);
      EXPECT_EQ(run(c.f), Log{});
      EXPECT_EQ(ground(), gate ? 4u : 0u);
    }
    // Step base + 1: gate shut keeps state 4, no frame test and no marks.
    psp_store_u8(MONSTER + GAME_ACTOR_SLOPE_HOLD, 0);
    psp_store_u8(MONSTER + GAME_ACTOR_ENTRY_REFUSED, 0);
    layer_flags(0, 1);
    EXPECT_EQ(run(c.f), Log{});
    EXPECT_EQ(ground(), 4u);
    EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_SLOPE_HOLD), 0u);
    psp_store_u8(MONSTER + GAME_ACTOR_ANIMATION_GATE, 0);
    answers["reached 100"] = 0x100;  // low byte 0: before frame 100
    EXPECT_EQ(run(c.f), Log{"reached 100"});
    EXPECT_EQ(ground(), 0u);
    EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_SLOPE_HOLD), 2u);
    EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_ENTRY_REFUSED), 2u);
    psp_store_u8(MONSTER + GAME_ACTOR_SLOPE_HOLD, 0);
    // From frame 100 the marks are no longer written, so the zero stored above survives. This is
    // the reverse of the motion-103 hold, which writes them only from that frame.
    answers["reached 100"] = 1;
    EXPECT_EQ(run(c.f), Log{"reached 100"});
    EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_SLOPE_HOLD), 0u);
    layer_flags(0, 0);
    EXPECT_EQ(run(c.f), (Log{"reached 100", "end 0/1 @" + std::to_string(c.base + 2)}));
    EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_FRAME_MARK), 0u);
    EXPECT_EQ(run(c.f), Log{});
    answers.clear();
  }
}

// The delay is a signed byte picked from a table by the second argument. The entry call both loads
// and counts it: 3 goes to 2 on the first call, 1 on the second and 0 on the third, which moves to
// step 2. Values of 1 or below pass on the first call.
TEST_F(Em14GroundHandlersTest, DelayedMotion104WaitsItsTableTime) {
  psp_store_u8(EM14_DELAY_FRAMES + 0, 3);
  psp_store_u8(EM14_DELAY_FRAMES + 1, 1);
  psp_store_u8(EM14_DELAY_FRAMES + 2, 0xFE);  // -2: at once
  const struct {
    u32 variant, calls;
  } cases[] = {{0, 3}, {1, 1}, {2, 1}, {0x100, 3}};  // only a1's low byte picks
  for (const auto& c : cases) {
    SCOPED_TRACE(c.variant);
    set_step(0);
    for (u32 i = 1; i < c.calls; ++i) {
      EXPECT_EQ(run(em::em14_delayed_motion104::address, c.variant), Log{});
      EXPECT_EQ(step(), 1u);
    }
    EXPECT_EQ(run(em::em14_delayed_motion104::address, c.variant), Log{});
    EXPECT_EQ(step(), 2u);
    EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_HIT_LOCKOUT), 2u);
  }
}

TEST_F(Em14GroundHandlersTest, PulsedApproachesPulseTurnAndSound) {
  for (u32 f : {u32{em::em14_approach_pulsed::address}, u32{em::em14_approach_pulsed_b::address}}) {
    SCOPED_TRACE(f);
    frame = 32;
    ra_slot = 28;
    set_step(0);
    psp_store_u8(MONSTER + GAME_ACTOR_GROUND, 0);
    EXPECT_EQ(run(f), Log{"motion 17 0,100 @1"});
    EXPECT_EQ(ground(), 4u);
    // The first pulse comes on the second call after entry: 2 to 1, then 1 to 0, which fires
    // "camera 5" and reloads 8.
    EXPECT_EQ(psp_load_u16(MONSTER + EM14_MONSTER_PULSE_COUNTDOWN), 2u);
    psp_store_u8(MONSTER + GAME_ACTOR_APPROACH, 1);
    psp_store_float(MONSTER + GAME_ACTOR_APPROACH_LEFT, 5.0f);
    psp_store_u16(GAME_STATE + GAME_STATE_FRAME_COUNTER, 1);
    EXPECT_EQ(run(f), (Log{"reached 150", "approach 64,1"}));
    EXPECT_EQ(psp_load_u16(MONSTER + EM14_MONSTER_PULSE_COUNTDOWN), 1u);
    // The sound follows the global frame counter, not the pulse: 16 and 24 sound, while 1, 15 and
    // 3 do not. Here both fall on the same call.
    psp_store_u16(GAME_STATE + GAME_STATE_FRAME_COUNTER, 16);
    EXPECT_EQ(run(f), (Log{"camera 5", "reached 150", "approach 64,1", "sound 34,35"}));
    EXPECT_EQ(psp_load_u16(MONSTER + EM14_MONSTER_PULSE_COUNTDOWN), 8u);
    // From frame 150 the root motion's forward part alone lowers the distance.
    answers["reached 150"] = 1;
    root_forward = 2.0f;
    // Once frame 150 is reached, the root motion replaces the approach call: 5.0 - 2.0 leaves 3.0,
    // and the next 3.0 brings the distance to 0 and ends the step.
    psp_store_u16(GAME_STATE + GAME_STATE_FRAME_COUNTER, 0x0F);
    EXPECT_EQ(run(f), (Log{"reached 150", "root"}));
    EXPECT_EQ(psp_load_float(MONSTER + GAME_ACTOR_APPROACH_LEFT), 3.0f);
    root_forward = 3.0f;
    psp_store_u16(GAME_STATE + GAME_STATE_FRAME_COUNTER, 0x18);
    // The sound is still played on the call that ends the handler, because it comes after the
    // approach work.
    EXPECT_EQ(run(f), (Log{"reached 150", "root", "end 2/1 @2", "sound 34,35"}));
    EXPECT_EQ(psp_load_float(MONSTER + GAME_ACTOR_APPROACH_LEFT), 0.0f);
    // Without a target: the countdown; pulses go on meanwhile.
    set_step(1);
    psp_store_u8(MONSTER + GAME_ACTOR_APPROACH, 0);
    psp_store_u16(MONSTER + EM14_MONSTER_PULSE_COUNTDOWN, 1);
    countdown(2);
    psp_store_u16(GAME_STATE + GAME_STATE_FRAME_COUNTER, 3);
    EXPECT_EQ(run(f), Log{"camera 5"});
    EXPECT_EQ(run(f), Log{"end 2/1 @2"});
    // The second handler's first approach calls expect frame 150 not to be reached yet, so the
    // answer of 1 must not carry over.
    answers.clear();
  }
}

TEST_F(Em14GroundHandlersTest, CameraPulsedApproachSoundsWithThePulse) {
  const u32 f = em::em14_approach_camera_pulsed::address;
  set_step(0);
  EXPECT_EQ(run(f), Log{"motion 17 0,100 @1"});
  EXPECT_EQ(ground(), 4u);
  EXPECT_EQ(psp_load_u16(MONSTER + EM14_MONSTER_PULSE_COUNTDOWN), 2u);
  psp_store_u8(MONSTER + GAME_ACTOR_APPROACH, 1);
  EXPECT_EQ(run(f), Log{"approach 64,1"});
  // Here the sound belongs to the pulse and comes before the approach call, whatever the frame
  // counter holds.
  EXPECT_EQ(run(f), (Log{"camera 5", "sound 34,35", "approach 64,1"}));
  EXPECT_EQ(psp_load_u16(MONSTER + EM14_MONSTER_PULSE_COUNTDOWN), 8u);
  // 0x201 has low byte 1, so it counts as arrived; the higher bits are ignored.
  answers["approach 64,1"] = 0x201;
  EXPECT_EQ(run(f), (Log{"approach 64,1", "end 2/1 @2"}));
  // Without a target it never turns.
  set_step(1);
  psp_store_u8(MONSTER + GAME_ACTOR_APPROACH, 0);
  // A timer already at 0 ends on this call instead of wrapping round to a huge count.
  countdown(0);
  EXPECT_EQ(run(f), Log{"end 2/1 @2"});
}

TEST_F(Em14GroundHandlersTest, ApproachMotion3EndsThroughTheCountdown) {
  const u32 f = em::em14_approach_motion3::address;
  set_step(0);
  EXPECT_EQ(run(f), Log{"motion 3 @1"});
  EXPECT_EQ(ground(), 4u);
  countdown(5);
  EXPECT_EQ(run(f), Log{"approach 64,1"});
  EXPECT_EQ(psp_load_u32(MONSTER + GAME_ACTOR_STEP_TIMER), 4u);
  // Arrival zeroes the timer, so it drops from 4 straight to 0 and the countdown's own end is
  // taken in the same call.
  answers["approach 64,1"] = 1;
  EXPECT_EQ(run(f), (Log{"approach 64,1", "end 2/1 @2"}));
  EXPECT_EQ(psp_load_u32(MONSTER + GAME_ACTOR_STEP_TIMER), 0u);
}

TEST_F(Em14GroundHandlersTest, WaitsOnTheTimerOrTheControlledByte) {
  set_step(0);
  EXPECT_EQ(run(em::em14_motion1_wait90::address), Log{"motion 1 @1"});
  EXPECT_EQ(psp_load_u32(MONSTER + GAME_ACTOR_STEP_TIMER), 90u);
  EXPECT_EQ(ground(), 4u);
  // Entry does not count, so 89 silent calls follow it and the 90th ends. ASSERT stops at the
  // first wrong call instead of reporting each one.
  for (u32 i = 1; i < 90; ++i) ASSERT_EQ(run(em::em14_motion1_wait90::address), Log{});
  EXPECT_EQ(run(em::em14_motion1_wait90::address), Log{"end 2/1 @2"});

  const u32 f = em::em14_motion1_wait_flag1755::address;
  set_step(0);
  EXPECT_EQ(run(f), Log{"motion 1 @1"});
  EXPECT_EQ(ground(), 4u);
  layer_flags(0, 0);
  // Both conditions are needed: the controlled byte set and layer 0 clear. Each is tried alone
  // first and must keep the handler waiting.
  psp_store_u8(MONSTER + GAME_ACTOR_CONTROLLED, 0);
  EXPECT_EQ(run(f), Log{});
  psp_store_u8(MONSTER + GAME_ACTOR_CONTROLLED, 1);
  layer_flags(0, 1);
  EXPECT_EQ(run(f), Log{});
  layer_flags(0, 0);
  EXPECT_EQ(run(f), Log{"end 2/1 @2"});
}

TEST_F(Em14GroundHandlersTest, TurnInPlaceThenMotion36) {
  const u32 f = em::em14_turn_in_place_then_motion36::address;
  set_step(0);
  psp_store_u8(MONSTER + GAME_ACTOR_GROUND, 4);
  psp_store_u32(MONSTER + GAME_ACTOR_COLLISION_FLAGS, 0x43);
  // Step 0 repeats the turn until it answers nonzero. Until then the state stays 4 and the flags
  // are untouched; the finishing call starts motion 36 and changes both.
  EXPECT_EQ(run(f), Log{"turn to 3640 3,6,5"});
  EXPECT_EQ(step(), 0u);
  EXPECT_EQ(ground(), 4u);
  answers["turn to 3640 3,6,5"] = 1;
  EXPECT_EQ(run(f), (Log{"turn to 3640 3,6,5", "motion 36 @1"}));
  EXPECT_EQ(ground(), 0u);
  EXPECT_EQ(flags(), 0x41u);
  layer_flags(0, 1);
  EXPECT_EQ(run(f), Log{});
  layer_flags(0, 0);
  EXPECT_EQ(run(f), Log{"end 0/1 @2"});
}

TEST_F(Em14GroundHandlersTest, Motion36FlaggedHoldsBit1) {
  const u32 f = em::em14_motion36_flagged::address;
  set_step(0);
  psp_store_u8(MONSTER + GAME_ACTOR_GROUND, 4);
  // Bit 1 starts clear, the opposite of the other tests: this handler sets it for the length of
  // the motion (0x43) and clears it again on ending.
  psp_store_u32(MONSTER + GAME_ACTOR_COLLISION_FLAGS, 0x41);
  EXPECT_EQ(run(f), Log{"motion 36 @1"});
  EXPECT_EQ(flags(), 0x43u);
  EXPECT_EQ(ground(), 0u);
  layer_flags(0, 1);
  EXPECT_EQ(run(f), Log{});
  EXPECT_EQ(flags(), 0x43u);
  layer_flags(0, 0);
  EXPECT_EQ(run(f), Log{"end 0/1b @2"});
  EXPECT_EQ(flags(), 0x41u);
}

TEST_F(Em14GroundHandlersTest, Spin42TurnsTwoRounds) {
  const u32 f = em::em14_spin_motion42::address;
  set_step(0);
  // Close to the top of the 32-bit word, so the first step of 0x200 wraps: 0xFFFFFF00 + 0x200 =
  // 0x100.
  psp_store_u32(MONSTER + GAME_ACTOR_YAW, 0xFFFFFF00u);
  EXPECT_EQ(run(f), (Log{"motion 42 @1", "timer 0"}));
  layer_flags(1, 1);
  EXPECT_EQ(run(f), Log{});
  EXPECT_EQ(yaw(), 0x100u);  // the whole word, not reduced to 16 bits
  layer_flags(1, 0);
  // The call that finds layer 1 clear still turns before it restarts the motion or ends, so the
  // yaw goes from 0x100 to 0x300 and then 0x500.
  EXPECT_EQ(run(f), Log{"motion 42 @2"});
  EXPECT_EQ(yaw(), 0x300u);
  EXPECT_EQ(run(f), Log{"end 0/1b @3"});
  EXPECT_EQ(yaw(), 0x500u);
  EXPECT_EQ(run(f), Log{});
  EXPECT_EQ(yaw(), 0x500u);
}

TEST_F(Em14GroundHandlersTest, Spin116TurnsFromFrame15) {
  const u32 f = em::em14_spin_motion116::address;
  set_step(0);
  psp_store_u32(MONSTER + GAME_ACTOR_YAW, 0xFFFF0);
  EXPECT_EQ(run(f), (Log{"motion 116 @1", "timer 0"}));
  // No turning happens while the frame window is closed. Each round has its own wait, steps 1 and
  // 3, before its turning step, 2 and 4.
  EXPECT_EQ(run(f), Log{"window 15"});
  EXPECT_EQ(yaw(), 0xFFFF0u);
  answers["window 15"] = 1;
  EXPECT_EQ(run(f), Log{"window 15"});
  EXPECT_EQ(step(), 2u);
  layer_flags(1, 1);
  EXPECT_EQ(run(f), Log{});
  EXPECT_EQ(yaw(), 0xFFFF0u + 864);
  layer_flags(1, 0);
  EXPECT_EQ(run(f), Log{"motion 116 @3"});
  EXPECT_EQ(run(f), Log{"window 15"});
  EXPECT_EQ(step(), 4u);
  EXPECT_EQ(run(f), Log{"end 0/1b @5"});
  // Three calls turned, two in step 2 and one in step 4, giving 3 * 864 = 2592 in total; the
  // window calls added nothing.
  EXPECT_EQ(yaw(), 0xFFFF0u + 3 * 864);
}

}  // namespace
