// The em01 ground actions that only play motions: their steps, the layers kept on motion 1 and
// the cues of every call, the spawns at frames, the seeded choice, the two sequences with their
// inner entries and the yaw snap of the aimed motion.
#include "game/em01/monster/em01_test_fixture.h"

#include "game_records/eboot/globals.h"

namespace {

using namespace em01_test;
namespace em = game::em01;
namespace gt = game::game_task;

// The value is only compared, never dereferenced here: SetUp stores it as the manager pointer and
// the spawn fake expects it back in A0.
constexpr u32 MANAGER = 0x08C70000;

// Each test drives a handler one call at a time with run() and compares the whole log of faked
// calls, so a missing, extra or reordered call fails. The " @n" suffix is the actor's step at the
// moment of the call: "motion 29 @1" from step 0 proves that the step was written before the
// motion was set. State carries over between calls within a test, so cases that need a fresh start
// reset the step and layer flags themselves.
class Em01GroundMotionsTest : public Em01Test {
 protected:
  void SetUp() override {
    Em01Test::SetUp();
    fake_set_motion();
    fake_layer_motion();
    fake_frame_tests();
    actor_fake(em::em01_end_action::address, "end");
    actor_fake(em::em01_layer_keep_motion_1::address, "keep");
    actor_fake(em::em01_layer_leave_motion_29_51::address, "leave");
    // The cue is logged as A1, A2, A3 and T0, T0 being the register of the fifth argument. In the
    // expectations below that last number is the layer whose motion carries the cue.
    actor_fake(em::em01_fire_frame_event_at_joint::address, "cue", {R_A1, R_A2, R_A3, R_T0});
    psp_store_u32(TASK_OBJECT_MANAGER_PTR, MANAGER);
    // Manager and actor are the same for every spawn, so they are checked here and the log keeps
    // only A2, the number that tells spawns apart.
    fake_fn(gt::spawn_task_object_02::address, [this] {
      EXPECT_EQ(reg(R_A0), MANAGER);
      EXPECT_EQ(reg(R_A1), ACTOR);
      note("spawn " + std::to_string(reg(R_A2)));
    });
    // Start with the layers playing, so that no end test passes until a case clears bit 0 of a
    // layer's flags.
    all_running();
  }
};

TEST_F(Em01GroundMotionsTest, StartWritesStepGroupAndFlagBeforeTheMotion) {
  psp_store_u8(ACTOR + GAME_ACTOR_GROUND, 2);
  psp_store_u32(ACTOR + GAME_ACTOR_COLLISION_FLAGS, 0x47);
  EXPECT_EQ(run(em::em01_act_single_motion_29::address), Log{"motion 29 @1"});
  EXPECT_EQ(psp_load_u8(ACTOR + GAME_ACTOR_GROUND), 0u);
  // Only bit 1 is cleared: 0x47 & ~2 = 0x45. The other bits must survive the start.
  EXPECT_EQ(psp_load_u32(ACTOR + GAME_ACTOR_COLLISION_FLAGS), 0x45u);
}

// A layer's code for motion 1 is 1001, 1201 or 1401 for layers 0, 1 and 2, that is 1000 + 200 *
// layer + 1. The start sets a layer only if its code differs from that, so a layer already on
// motion 1 is not restarted.
TEST_F(Em01GroundMotionsTest, RestPutsOnlyTheOtherLayersOnMotion1AndKeepsTheGroup) {
  psp_store_u8(ACTOR + GAME_ACTOR_GROUND, 2);
  psp_store_u32(ACTOR + GAME_ACTOR_COLLISION_FLAGS, 0xFFFFFFFF);
  layer_code(0, 1001);
  layer_code(1, 1202);
  // 1001 is motion 1 for layer 0 but not for layer 2, so this layer must still be set to 1401.
  layer_code(2, 1001);
  EXPECT_EQ(run(em::em01_act_rest_on_timer::address), (Log{"layer 1 1201 @1", "layer 2 1401 @1"}));
  EXPECT_EQ(psp_load_u8(ACTOR + GAME_ACTOR_GROUND), 2u);
  EXPECT_EQ(psp_load_u32(ACTOR + GAME_ACTOR_COLLISION_FLAGS), 0xFFFFFFFDu);
  set_step(0);
  layer_code(0, 1029);
  layer_code(1, 1201);
  layer_code(2, 1401);
  EXPECT_EQ(run(em::em01_act_rest_on_timer::address), Log{"layer 0 1001 @1"});
  // With the three layers on motion 1 the start makes no call at all, yet it must still move on to
  // step 1.
  set_step(0);
  layer_code(0, 1001);
  EXPECT_EQ(run(em::em01_act_rest_on_timer::address), Log{});
  EXPECT_EQ(step(), 1u);
}

// Step 1 takes one off the timer and raises the end flag when the result, read as signed, is zero
// or less. 2 becomes 1 and goes on; 1 becomes 0 and finishes; 0 wraps to 0xFFFFFFFF, which is -1,
// and finishes too. An unsigned test would let the 0 and 0xFFFFFFF0 rows run on almost without
// end. The step stays 1 even when finished.
TEST_F(Em01GroundMotionsTest, RestCountsTheCountdownItWasEnteredWith) {
  const struct {
    u32 count;
    bool finished;
    u32 left;
  } cases[] = {{1, true, 0}, {0, true, 0xFFFFFFFF}, {0xFFFFFFF0, true, 0xFFFFFFEF}, {2, false, 1}, {600, false, 599}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.count);
    set_step(1);
    psp_store_u8(ACTOR + GAME_ACTOR_ACTION_END_FLAG, 0);
    psp_store_u32(ACTOR + GAME_ACTOR_STEP_TIMER, c.count);
    EXPECT_EQ(run(em::em01_act_rest_on_timer::address), Log{});
    EXPECT_EQ(psp_load_u8(ACTOR + GAME_ACTOR_ACTION_END_FLAG), c.finished ? 1u : 0u);
    EXPECT_EQ(psp_load_u32(ACTOR + GAME_ACTOR_STEP_TIMER), c.left);
    EXPECT_EQ(step(), 1u);
  }
  // Past step 1 the timer is left alone, so the 1 stored here is not counted down.
  set_step(2);
  psp_store_u32(ACTOR + GAME_ACTOR_STEP_TIMER, 1);
  run(em::em01_act_rest_on_timer::address);
  EXPECT_EQ(psp_load_u32(ACTOR + GAME_ACTOR_STEP_TIMER), 1u);
}

// Step 1 waits for layer 0 to end and starts motion 1. Step 2 needs both the layer 0 end and a
// nonzero control byte; the calls below give it each condition alone before giving it both.
TEST_F(Em01GroundMotionsTest, Record29ThenRecord1EndsOnlyWhileTheControlByteIsSet) {
  EXPECT_EQ(run(em::em01_act_record29_then_record1::address), Log{"motion 29 @1"});
  EXPECT_EQ(run(em::em01_act_record29_then_record1::address), Log{});
  layer_flags(0, 0);
  EXPECT_EQ(run(em::em01_act_record29_then_record1::address), Log{"motion 1 @2"});
  EXPECT_EQ(run(em::em01_act_record29_then_record1::address), Log{});  // +1755 is 0
  psp_store_u8(ACTOR + GAME_ACTOR_CONTROLLED, 1);
  layer_flags(0, 1);
  EXPECT_EQ(run(em::em01_act_record29_then_record1::address), Log{});
  layer_flags(0, 0);
  EXPECT_EQ(run(em::em01_act_record29_then_record1::address), Log{"end 0 @3"});
  EXPECT_EQ(run(em::em01_act_record29_then_record1::address), Log{});
}

// The record plays on one carrier layer while the other two are handled apart. The start calls
// come once, after the motion; the calls in "every" follow on the first call and on each later
// one, even after the action has ended.
TEST_F(Em01GroundMotionsTest, SingleLayerActionsCarryTheRecordOnOneLayer) {
  const struct {
    u32 f, record, carrier;
    Log start, every;
  } cases[] = {
      {em::em01_act_record23_on_layer2::address, 23, 2, {"leave 0", "leave 1"}, {"keep 0", "keep 1"}},
      {em::em01_act_record23_on_layer2_cued::address, 23, 2, {"leave 0", "leave 1"},
       {"keep 0", "keep 1", "cue 78,23,42,2"}},
      {em::em01_act_record1_on_layer0::address, 1, 0, {"leave 1", "leave 2"}, {"keep 1", "keep 2"}},
      {em::em01_act_record24_on_layer1::address, 24, 1, {"layer 0 1001", "layer 2 1401"},
       {"keep 0", "keep 2", "cue 32,47,35,1"}},
      {em::em01_act_record25_on_layer1::address, 25, 1, {"leave 0", "leave 2"},
       {"keep 0", "keep 2", "cue 32,32,35,1", "cue 160,23,35,1"}},
      {em::em01_act_record26_on_layer1::address, 26, 1, {"leave 0", "leave 2"},
       {"keep 0", "keep 2", "cue 4,45,35,1"}},
      {em::em01_act_record27_on_layer2_spawning::address, 27, 2, {"leave 0", "leave 1"},
       {"keep 0", "keep 1", "cue 16,22,42,2"}},
  };
  // Adds the step suffix to a row's calls, since the same list is expected at step 1 while playing
  // and at step 2 after the end.
  auto at = [](Log l, u32 s) {
    for (auto& e : l) e += " @" + std::to_string(s);
    return l;
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.record);
    set_step(0);
    all_running();
    Log first{"motion " + std::to_string(c.record) + " @1"};
    for (const auto& e : at(c.start, 1)) first.push_back(e);
    for (const auto& e : at(c.every, 1)) first.push_back(e);
    EXPECT_EQ(run(c.f), first);
    // The other layers ending does not end the action; the carrier does.
    for (u32 l = 0; l < 3; ++l)
      if (l != c.carrier) layer_flags(l, 0);
    EXPECT_EQ(run(c.f), at(c.every, 1));
    // Bit 0 alone marks a layer as running, so 0xFFFE counts as ended although all the other bits
    // are set.
    layer_flags(c.carrier, 0xFFFE);
    // The end is called before the keeps and cues of the same call, and the step is already 2 by
    // then, so those log "@2".
    Log last{"end 0 @2"};
    for (const auto& e : at(c.every, 2)) last.push_back(e);
    EXPECT_EQ(run(c.f), last);
    // A further call at step 2 keeps the layers and polls the cues but must not call the end
    // again.
    EXPECT_EQ(run(c.f), at(c.every, 2));
  }
}

// The spawns belong to step 1 and come before the end test. Each of the two frames is tested by
// itself, so a call that passes both 26 and 90 spawns twice.
TEST_F(Em01GroundMotionsTest, Record27SpawnsAtFrames26And90WhileItPlays) {
  hit_layer = 2;
  set_step(1);
  window = {26.0f};
  EXPECT_EQ(run(em::em01_act_record27_on_layer2_spawning::address),
            (Log{"spawn 41 @1", "keep 0 @1", "keep 1 @1", "cue 16,22,42,2 @1"}));
  window = {26.0f, 90.0f};
  EXPECT_EQ(run(em::em01_act_record27_on_layer2_spawning::address),
            (Log{"spawn 41 @1", "spawn 41 @1", "keep 0 @1", "keep 1 @1", "cue 16,22,42,2 @1"}));
  // The layer ends in the same call that passes the frames: both spawns still happen at step 1,
  // then the end moves the step to 2.
  layer_flags(2, 0);
  EXPECT_EQ(run(em::em01_act_record27_on_layer2_spawning::address),
            (Log{"spawn 41 @1", "spawn 41 @1", "end 0 @2", "keep 0 @2", "keep 1 @2", "cue 16,22,42,2 @2"}));
  // The window still holds both frames, but step 2 no longer looks at them.
  EXPECT_EQ(run(em::em01_act_record27_on_layer2_spawning::address),
            (Log{"keep 0 @2", "keep 1 @2", "cue 16,22,42,2 @2"}));
  hit_layer = 0;  // frames passed on another layer spawn nothing
  set_step(1);
  layer_flags(2, 1);
  EXPECT_EQ(run(em::em01_act_record27_on_layer2_spawning::address),
            (Log{"keep 0 @1", "keep 1 @1", "cue 16,22,42,2 @1"}));
}

TEST_F(Em01GroundMotionsTest, SingleMotionsEndAtTheLayer0End) {
  for (auto [f, record] : {std::pair<u32, u32>{em::em01_act_single_motion_29::address, 29},
                           {em::em01_act_single_motion_51::address, 51},
                           {em::em01_act_single_motion_80::address, 80}}) {
    SCOPED_TRACE(record);
    set_step(0);
    layer_flags(0, 1);
    EXPECT_EQ(run(f), Log{"motion " + std::to_string(record) + " @1"});
    layer_flags(1, 0);
    EXPECT_EQ(run(f), Log{});
    // Bit 0 is clear in 2, so this is an ended layer, as 0 would be.
    layer_flags(0, 2);
    EXPECT_EQ(run(f), Log{"end 0 @2"});
    EXPECT_EQ(run(f), Log{});
  }
}

// The lowest bit of the seed chooses: odd (1, 0xFFFF) gives motion 80, even (0, 0xFFFE) gives 81.
// Since the step stays 1 at the end, the end action is called again on each call while layer 0
// remains ended.
TEST_F(Em01GroundMotionsTest, Motion80Or81ByTheSeedAndEndsWithoutAStep) {
  for (auto [seed, motion] : {std::pair<u32, u32>{1, 80}, {0xFFFF, 80}, {0xFFFE, 81}, {0, 81}}) {
    SCOPED_TRACE(seed);
    set_step(0);
    layer_flags(0, 1);
    psp_store_u16(ACTOR + GAME_ACTOR_ACTION_SEED, seed);
    EXPECT_EQ(run(em::em01_act_motion_80_or_81::address), Log{"motion " + std::to_string(motion) + " @1"});
    EXPECT_EQ(run(em::em01_act_motion_80_or_81::address), Log{});
    layer_flags(0, 0);
    EXPECT_EQ(run(em::em01_act_motion_80_or_81::address), Log{"end 0 @1"});
    EXPECT_EQ(run(em::em01_act_motion_80_or_81::address), Log{"end 0 @1"});
  }
}

// Odd steps play the named motions and wait for layer 0 to end; even steps play motion 1 and wait
// for the gate byte to become 0. The two waits are independent, so the test always leaves the
// other condition in the state that would mislead a handler checking the wrong one.
TEST_F(Em01GroundMotionsTest, SequencesWaitForTheEndsAndTheGate) {
  for (auto [f, a, b] : {std::tuple<u32, u32, u32>{em::em01_act_motion_80_1_81_1::address, 80, 81},
                         {em::em01_act_motion_81_1_80_1::address, 81, 80}}) {
    SCOPED_TRACE(a);
    set_step(0);
    layer_flags(0, 1);
    psp_store_u8(ACTOR + GAME_ACTOR_ANIMATION_GATE, 1);
    EXPECT_EQ(run(f), Log{"motion " + std::to_string(a) + " @1"});
    EXPECT_EQ(run(f), Log{});
    layer_flags(0, 0);
    EXPECT_EQ(run(f), Log{"motion 1 @2"});
    EXPECT_EQ(run(f), Log{});  // the gate is shut; the motion end is not looked at
    psp_store_u8(ACTOR + GAME_ACTOR_ANIMATION_GATE, 0);
    // The layer is running again when the gate opens, so the move to step 3 can only come from the
    // gate.
    layer_flags(0, 1);
    EXPECT_EQ(run(f), Log{"motion " + std::to_string(b) + " @3"});
    psp_store_u8(ACTOR + GAME_ACTOR_ANIMATION_GATE, 1);
    EXPECT_EQ(run(f), Log{});
    // The gate is still shut here; step 3 moves on regardless, on the motion end alone.
    layer_flags(0, 0);
    EXPECT_EQ(run(f), Log{"motion 1 @4"});
    EXPECT_EQ(run(f), Log{});
    psp_store_u8(ACTOR + GAME_ACTOR_ANIMATION_GATE, 0);
    layer_flags(0, 1);
    EXPECT_EQ(run(f), Log{"end 0 @5"});
    EXPECT_EQ(run(f), Log{});
  }
}

TEST_F(Em01GroundMotionsTest, SequenceInnerEntriesRunOnWithTheHandlersFrame) {
  // The fake returns into another entry of the handler, whose rest releases the handler's frame
  // and returns from it: the fake's call site then sees sp come back above where it was.
  allow_unbalanced_stack();
  // A return that lands on an inner entry (as the runtime makes one that misses its frame) runs
  // the rest of the handler there: the step-4 branch takes the gate byte from v0 and the step
  // from v1; the common return only closes the frame.
  const struct {
    u32 entry, gate;
    Log calls;
    // The gate is compared as a byte: 0x100 has a zero low byte and ends the action just as 0
    // does, while 1 keeps it at step 4.
    u32 step_after;
  } cases[] = {{em::psp_func_09D1B7E8::address, 0, {"motion 1 @4", "end 0 @5"}, 5},
               {em::psp_func_09D1B7E8::address, 0x100, {"motion 1 @4", "end 0 @5"}, 5},
               {em::psp_func_09D1B7E8::address, 1, {"motion 1 @4"}, 4},
               {em::psp_func_09D1B804::address, 0, {"motion 1 @4"}, 4}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.entry);
    fake_fn(gt::actor_set_motion::address, [this, c] {
      note("motion " + std::to_string(reg(R_A1)));
      reg(R_V0) = c.gate;
      reg(R_V1) = 4;
      // Replacing RA makes the fake's return land on the inner entry instead of after the call.
      reg(R_RA) = c.entry;
    }, {regs(R_V0, R_V1)});
    // Step 3 with layer 0 ended makes the handler write step 4 and set motion 1, which is the one
    // call that reaches the fake.
    set_step(3);
    layer_flags(0, 0);
    // The gate in memory is shut, so a row that ends at step 5 must have taken its gate from V0.
    psp_store_u8(ACTOR + GAME_ACTOR_ANIMATION_GATE, 1);
    EXPECT_EQ(run(em::em01_act_motion_81_1_80_1::address), c.calls);
    EXPECT_EQ(step(), c.step_after);
  }
}

// The start stores the yaw to the target point; step 1 snaps to it when target - yaw, taken in 16
// bits, lies from -0x200 to 0x1FF. From 0x1000, 0x11FF is 0x1FF away and snaps, 0x1200 is 0x200
// away and does not. The lower edge is included: 0x0100 to 0xFF00 is -0x200 and snaps across zero,
// 0xFEFF is one too far.
TEST_F(Em01GroundMotionsTest, FaceTargetPointSnapsWithinHalfAWindow) {
  fake_fn(gt::yaw_between_points::address, [this] {
    EXPECT_EQ(reg(R_A0), ACTOR);
    EXPECT_EQ(reg(R_A1), ACTOR + GAME_ACTOR_POSITION);
    EXPECT_EQ(reg(R_A2), ACTOR + GAME_ACTOR_TARGET_POINT);
    note("yaw");
    reg(R_V0) = 0x7ABC11FF;  // only the low halfword is kept
  });
  EXPECT_EQ(run(em::em01_act_face_target_point::address), (Log{"motion 54 @1", "yaw @1"}));
  EXPECT_EQ(psp_load_u16(ACTOR + GAME_ACTOR_TURN_TARGET), 0x11FFu);
  const struct {
    u32 yaw, target;
    bool snapped;
  } cases[] = {{0x1000, 0x11FF, true},  {0x1000, 0x1200, false}, {0x0100, 0xFF00, true},
               {0x0100, 0xFEFF, false}, {0x21000, 0x11FF, true}, {0xFFFF, 0x01FE, true}, {0xFFFF, 0x01FF, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.target);
    set_step(1);
    psp_store_u32(ACTOR + GAME_ACTOR_YAW, c.yaw);
    psp_store_u16(ACTOR + GAME_ACTOR_TURN_TARGET, c.target);
    EXPECT_EQ(run(em::em01_act_face_target_point::address), Log{});
    // A snap replaces the whole yaw word, so 0x21000 becomes 0x11FF and loses its upper bits.
    // Without a snap the word stays as it was.
    EXPECT_EQ(psp_load_u32(ACTOR + GAME_ACTOR_YAW), c.snapped ? c.target : c.yaw);
  }
  // Reaching frame 60 moves the action to step 2 without a call. The end test starts there, and
  // layer 0 ending is not enough: layer 1 has to end.
  reached = {60.0f};
  EXPECT_EQ(run(em::em01_act_face_target_point::address), Log{});
  EXPECT_EQ(step(), 2u);
  layer_flags(0, 0);
  EXPECT_EQ(run(em::em01_act_face_target_point::address), Log{});
  layer_flags(1, 0);
  EXPECT_EQ(run(em::em01_act_face_target_point::address), Log{"end 0 @3"});
}

// Layer 1 carries these motions, so the end of layer 0 changes nothing. Both cues are polled from
// the first call on and still after the end, when the step is 2.
TEST_F(Em01GroundMotionsTest, CuedMotionsKeepLayers0And2AndPollTheirCues) {
  for (auto [f, record, cue1, cue2] :
       {std::tuple<u32, u32, const char*, const char*>{em::em01_act_cued_motion_28::address, 28, "cue 16,33,35,1",
                                                        "cue 114,31,35,1"},
        {em::em01_act_cued_motion_20::address, 20, "cue 2,32,35,1", "cue 50,31,35,1"}}) {
    SCOPED_TRACE(record);
    set_step(0);
    all_running();
    auto every = [&](u32 s) {
      const std::string at = " @" + std::to_string(s);
      return Log{"keep 0" + at, "keep 2" + at, cue1 + at, cue2 + at};
    };
    Log first{"motion " + std::to_string(record) + " @1", "leave 0 @1", "leave 2 @1"};
    for (const auto& e : every(1)) first.push_back(e);
    EXPECT_EQ(run(f), first);
    layer_flags(0, 0);
    EXPECT_EQ(run(f), every(1));
    layer_flags(1, 0);
    Log last{"end 0 @2"};
    for (const auto& e : every(2)) last.push_back(e);
    EXPECT_EQ(run(f), last);
    EXPECT_EQ(run(f), every(2));
  }
}

// The three handlers must behave alike. Step 1 writes 2 to the gauge event on each call, not just
// at the start, so a value cleared in between comes back. When layer 0 ends, the event goes to 0
// and the next action is requested.
TEST_F(Em01GroundMotionsTest, Motion37TowardAction25HoldsTheGaugeEvent) {
  actor_fake(gt::actor_load_kind_params::address, "params");
  for (u32 f : {u32{em::em01_act_motion_then_action_25_a::address}, u32{em::em01_act_motion_then_action_25_b::address},
                u32{em::em01_act_motion_then_action_25_c::address}}) {
    SCOPED_TRACE(f);
    set_step(0);
    layer_flags(0, 1);
    psp_store_u8(ACTOR + GAME_ACTOR_CONTROLLED, 0);
    psp_store_u8(ACTOR + GAME_ACTOR_GROUND, 2);
    psp_store_u32(ACTOR + GAME_ACTOR_COLLISION_FLAGS, 6);
    EXPECT_EQ(run(f), (Log{"motion 37 @1", "params 0 @1"}));
    EXPECT_EQ(psp_load_u8(ACTOR + GAME_ACTOR_GROUND), 0u);
    // Unlike motion 29, this start leaves bit 1 of the flags set; only the ground byte is cleared.
    EXPECT_EQ(psp_load_u32(ACTOR + GAME_ACTOR_COLLISION_FLAGS), 6u);
    EXPECT_EQ(psp_load_u8(ACTOR + GAME_ACTOR_GAUGE_EVENT), 2u);
    psp_store_u8(ACTOR + GAME_ACTOR_GAUGE_EVENT, 0);
    EXPECT_EQ(run(f), Log{});
    EXPECT_EQ(psp_load_u8(ACTOR + GAME_ACTOR_GAUGE_EVENT), 2u);
    layer_flags(0, 0);
    EXPECT_EQ(run(f), Log{"next 0,25,4 @2"});
    EXPECT_EQ(psp_load_u8(ACTOR + GAME_ACTOR_GAUGE_EVENT), 0u);
    EXPECT_EQ(run(f), Log{});
    // Step 2 repeats the request while the control byte is set and stays at 2; with the byte at 0,
    // the call before this one did nothing.
    psp_store_u8(ACTOR + GAME_ACTOR_CONTROLLED, 1);
    EXPECT_EQ(run(f), Log{"next 0,25,4 @2"});
    // The control byte is still 1, so the silence at step 3 comes from the step alone.
    set_step(3);
    EXPECT_EQ(run(f), Log{});
    EXPECT_EQ(psp_load_u8(ACTOR + GAME_ACTOR_GAUGE_EVENT), 0u);
  }
}

TEST_F(Em01GroundMotionsTest, Motion37InnerEntriesRunOnWithTheHandlersFrame) {
  // The fake returns into another entry of the handler, whose rest releases the handler's frame
  // and returns from it: the fake's call site then sees sp come back above where it was.
  allow_unbalanced_stack();
  // The end test's entry (reached by a return that misses its frame) tests the end and asks
  // for the next action; the return path's entry only closes the frame.
  for (auto [entry, calls] : {std::pair<u32, Log>{em::psp_func_09D1C178::address, {"motion 37 @1", "params 0 @1", "next 0,25,4 @2"}},
                              {em::psp_func_09D1C1D8::address, {"motion 37 @1", "params 0 @1"}}}) {
    SCOPED_TRACE(entry);
    fake_fn(gt::actor_load_kind_params::address, [this, entry] {
      note("params " + std::to_string(reg(R_A1)));
      reg(R_RA) = entry;
    });
    set_step(0);
    // Layer 0 has already ended in both rows. Only the entry that runs the end test can see it,
    // and it then requests the next action within the starting call; the other row stops after the
    // parameters.
    layer_flags(0, 0);
    EXPECT_EQ(run(em::em01_act_motion_then_action_25_a::address), calls);
  }
}

TEST_F(Em01GroundMotionsTest, Motion62LeavesTheFlagWordAlone) {
  for (u32 f : {u32{em::em01_act_single_motion_62_a::address}, u32{em::em01_act_single_motion_62_b::address}}) {
    SCOPED_TRACE(f);
    set_step(0);
    layer_flags(0, 1);
    psp_store_u8(ACTOR + GAME_ACTOR_GROUND, 2);
    psp_store_u32(ACTOR + GAME_ACTOR_COLLISION_FLAGS, 6);
    EXPECT_EQ(run(f), Log{"motion 62 @1"});
    EXPECT_EQ(psp_load_u8(ACTOR + GAME_ACTOR_GROUND), 0u);
    // 6 has bit 1 set, the bit that the motion 29 start clears, so an unchanged 6 proves that this
    // start does not touch it.
    EXPECT_EQ(psp_load_u32(ACTOR + GAME_ACTOR_COLLISION_FLAGS), 6u);
    EXPECT_EQ(run(f), Log{});
    layer_flags(0, 0);
    EXPECT_EQ(run(f), Log{"end 0 @2"});
    EXPECT_EQ(run(f), Log{});
  }
}

// These handlers neither read nor write the step: the end is called at 0, 1 and 7 alike, and the
// logged step is the one set before the call.
TEST_F(Em01GroundMotionsTest, HandOverActionsEndOnEveryCall) {
  for (u32 f : {u32{em::em01_act_next_action_a::address}, u32{em::em01_act_next_action_b::address}}) {
    for (u32 s : {0u, 1u, 7u}) {
      set_step(s);
      EXPECT_EQ(run(f), Log{"end 0 @" + std::to_string(s)});
    }
  }
}

}  // namespace
