/*
 * Steps the em33 approach, spawn and alternate-spawn actions one call at a time and checks the
 * step byte and the calls they make. The callees are fakes that log their argument registers, so
 * no motion really plays and no object is made. Between runs a test sets by hand what an action
 * reads back: the step byte, the playing bit in the layer flags and the answer of the approach.
 * The alternate-spawn action also goes through a table of step blocks in guest memory, which SetUp
 * fills and some tests change.
 */
#include <vector>

#include "game/kit/guest_test.h"
#include "kit_gen/eboot.h"
#include "kit_gen/em33.h"
#include "kit_gen/game_task.h"

#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/globals.h"
#include "game_records/em33/globals.h"

namespace em = game::em33;
namespace gt = game::game_task;
namespace ge = game::eboot;

namespace {

constexpr u32 ACTOR = 0x08C00000;
constexpr u32 MANAGER = 0x08B60000;

// One logged call: the callee's guest address and the argument registers as they stood on entry. A
// register the callee was not given holds leftovers, so the helpers compare only the fields that
// are known to be set.
struct Call {
  u32 fn, a0, a1, a2, a3, t0;
  // Compares all six fields; expect_layer_pair needs this because t0 is part of what tells its two
  // calls apart.
  bool operator==(const Call&) const = default;
};

class Em33ApproachTest : public GuestTest {
 protected:
  std::vector<Call> log;
  // Answer the approach fake puts in v0. It is read when the fake runs, so a test can change it
  // between two runs.
  u32 approach_result = 0;

  void SetUp() override {
    GuestTest::SetUp();
    register_module(game::em33::kit_register_module);
    psp_store_u32(TASK_OBJECT_MANAGER_PTR, MANAGER);
    // These fakes only log. With em33_return_to_rest faked, the step byte keeps the value the
    // action itself stored, and the tests can check it after the end.
    for (const u32 fn : {u32{gt::actor_set_motion::address}, u32{em::em33_return_to_rest::address},
                         u32{gt::actor_set_layer_motion::address}, u32{ge::actor_flags_set::address},
                         u32{ge::actor_flags_clear::address}}) {
      // fn is captured by value because the loop variable is gone by the time the fake runs.
      fake_fn(fn, [this, fn] { log_call(fn); });
    }
    fake_fn(gt::spawn_task_object_05::address, [this] {
      log_call(gt::spawn_task_object_05::address);
      reg(R_V0) = 0;  // nothing made: the actions go on all the same
    });
    fake_fn(gt::actor_turn_toward_target_smoothed::address, [this] {
      log_call(gt::actor_turn_toward_target_smoothed::address);
      reg(R_V0) = approach_result;
    });
    // the step table as the image lays it out: word k holds step block k
    const u32 blocks[6] = {em::em33_alternate_step_0::address, em::em33_alternate_step_1::address,
                           em::em33_alternate_step_2::address, em::em33_alternate_step_3::address,
                           em::em33_alternate_step_4::address, em::em33_alternate_step_5::address};
    for (u32 k = 0; k < 6; ++k) psp_store_u32(EM33_ALTERNATE_STEPS + 4 * k, blocks[k]);
  }

  // Must run before a fake writes any argument register, or the log would show the fake's value
  // instead of the caller's.
  void log_call(u32 fn) { log.push_back({fn, reg(R_A0), reg(R_A1), reg(R_A2), reg(R_A3), reg(R_T0)}); }
  u32 step() const { return psp_load_u8(ACTOR + GAME_ACTOR_STATE_BYTES); }
  void set_step(u32 s) { psp_store_u8(ACTOR + GAME_ACTOR_STATE_BYTES, s); }
  // The two values differ only in bit 0, the playing bit. 0x4000 stays set in both, so an action
  // that tested the whole halfword for zero would never see the motion stop.
  void playing(bool on) { psp_store_u16(ACTOR + GAME_ACTOR_LAYER_FLAGS, on ? 0x4001 : 0x4000); }
  // Clears the log first, so after a run it holds the calls of that one run only. The step byte,
  // the playing bit and approach_result carry over from run to run.
  void run(u32 fn) {
    log.clear();
    reg(R_A0) = ACTOR;
    reg(R_A1) = 0xDEAD0101;  // the dispatcher's table address: ignored
    call(fn);
  }
  std::vector<u32> fns() const {
    std::vector<u32> out;
    for (const Call& c : log) out.push_back(c.fn);
    return out;
  }
  void expect_motion(const Call& c, u32 record, u32 blend) const {
    EXPECT_EQ(c.fn, gt::actor_set_motion::address);
    EXPECT_EQ(c.a0, ACTOR);
    EXPECT_EQ(c.a1, record);
    EXPECT_EQ(c.a2, blend);
    EXPECT_EQ(c.a3, 0u);
  }
  void expect_approach(const Call& c) const {
    EXPECT_EQ(c.fn, gt::actor_turn_toward_target_smoothed::address);
    EXPECT_EQ(c.a0, ACTOR);
    EXPECT_EQ(c.a1, 64u);
    EXPECT_EQ(c.a2, 0u);
  }
  void expect_spawn(const Call& c, u32 variant) const {
    EXPECT_EQ(c.fn, gt::spawn_task_object_05::address);
    EXPECT_EQ(c.a0, MANAGER);
    EXPECT_EQ(c.a1, ACTOR);
    EXPECT_EQ(c.a2, variant);
  }
  // The order counts: 1014 with t0 = 0 comes first, then 1214 with t0 = 1.
  void expect_layer_pair(const Call& a, const Call& b) const {
    EXPECT_EQ(a, (Call{gt::actor_set_layer_motion::address, ACTOR, 1014, 0, 2, 0}));
    EXPECT_EQ(b, (Call{gt::actor_set_layer_motion::address, ACTOR, 1214, 0, 2, 1}));
  }
  // Looks at the last call only, so tests add a check of the log size to rule out other calls
  // before it. The empty test must come first, as back() on an empty vector is undefined.
  bool finished() const { return !log.empty() && log.back().fn == em::em33_return_to_rest::address && log.back().a0 == ACTOR; }
};

TEST_F(Em33ApproachTest, ApproachTargetEndsOnArrival) {
  set_step(0);
  run(em::em33_action_approach_target::address);
  EXPECT_EQ(step(), 1u);
  EXPECT_EQ(fns(), (std::vector<u32>{gt::actor_set_motion::address}));
  EXPECT_EQ(log[0].a1, 9u);
  EXPECT_EQ(log[0].a2, 0u);
  EXPECT_EQ(log[0].a3, 0u);
  for (const u32 answer : {0u, 0x100u, 2u}) {  // only a low byte of 1 is arrival
    approach_result = answer;
    run(em::em33_action_approach_target::address);
    ASSERT_EQ(log.size(), 1u);
    expect_approach(log[0]);
    EXPECT_EQ(step(), 1u);
  }
  // 0x301 has the low byte 1, so it counts as arrival although the word as a whole is not 1.
  approach_result = 0x301;
  run(em::em33_action_approach_target::address);
  EXPECT_EQ(step(), 2u);
  ASSERT_EQ(log.size(), 2u);
  EXPECT_TRUE(finished());
  // Step 2 lies past the end: a further call does nothing, so the return to rest is asked for
  // once.
  run(em::em33_action_approach_target::address);
  EXPECT_TRUE(log.empty());
}

TEST_F(Em33ApproachTest, SpawningApproachesCreateThenApproachInTheSameCall) {
  struct Member {
    u32 fn, record;
  };
  const Member MEMBERS[] = {{em::em33_action_spawn_approach_14::address, 10},
                            {em::em33_action_spawn_approach_layers::address, 11},
                            {em::em33_action_spawn_approach_hold::address, 11}};
  for (const Member& m : MEMBERS) {
    // Two members share record 11, so the function address is added to tell them apart in a
    // failure message.
    SCOPED_TRACE(m.record * 0x1000 + m.fn);
    set_step(0);
    run(m.fn);
    EXPECT_EQ(step(), 1u);
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log[0].fn, gt::actor_set_motion::address);
    EXPECT_EQ(log[0].a1, m.record);
    EXPECT_EQ(log[0].a2, 0u);
    EXPECT_EQ(log[0].a3, 0u);
    // With no arrival and the motion still playing, neither condition for leaving step 2 holds,
    // and the run shows the spawn and the first approach alone.
    approach_result = 0;
    playing(true);
    run(m.fn);
    EXPECT_EQ(step(), 2u);
    ASSERT_EQ(log.size(), 2u);
    expect_spawn(log[0], 16);
    expect_approach(log[1]);
    // A second run in step 2 approaches again but spawns nothing: the object belongs to the
    // passage through step 1.
    run(m.fn);
    ASSERT_EQ(log.size(), 1u);
    expect_approach(log[0]);
    EXPECT_EQ(step(), 2u);
  }
}

// Tries arrival alone, then a stopped motion alone, then both; only both together move step 2 on.
TEST_F(Em33ApproachTest, SpawnApproach14AdvancesOnlyWhenArrivedAndStopped) {
  set_step(2);
  approach_result = 1;
  playing(true);
  run(em::em33_action_spawn_approach_14::address);
  EXPECT_EQ(step(), 2u);
  EXPECT_EQ(log.size(), 1u);
  approach_result = 0;
  playing(false);
  run(em::em33_action_spawn_approach_14::address);
  EXPECT_EQ(step(), 2u);
  approach_result = 1;
  // The motion is still stopped from the run before, so arrival is the one thing that changes.
  run(em::em33_action_spawn_approach_14::address);
  EXPECT_EQ(step(), 3u);
  ASSERT_EQ(log.size(), 2u);
  expect_motion(log[1], 14, 4);
  playing(true);
  run(em::em33_action_spawn_approach_14::address);
  EXPECT_TRUE(log.empty());
  playing(false);
  run(em::em33_action_spawn_approach_14::address);
  EXPECT_EQ(step(), 4u);
  EXPECT_TRUE(finished());
  EXPECT_EQ(log.size(), 1u);
  run(em::em33_action_spawn_approach_14::address);
  EXPECT_TRUE(log.empty());
}

TEST_F(Em33ApproachTest, SpawnApproachLayersClosesWithLayerPair) {
  // arrived already in the frame of the spawn, with the opening motion stopped
  set_step(1);
  approach_result = 1;
  playing(false);
  run(em::em33_action_spawn_approach_layers::address);
  // One call goes from step 1 to 3: the spawn stores 2, then the arrival with a stopped motion
  // closes step 2 at once. That makes four calls: spawn, approach and the two layer motions.
  EXPECT_EQ(step(), 3u);
  ASSERT_EQ(log.size(), 4u);
  expect_spawn(log[0], 16);
  expect_approach(log[1]);
  expect_layer_pair(log[2], log[3]);
  playing(true);
  run(em::em33_action_spawn_approach_layers::address);
  EXPECT_TRUE(log.empty());
  playing(false);
  run(em::em33_action_spawn_approach_layers::address);
  EXPECT_EQ(step(), 4u);
  EXPECT_TRUE(finished());
  EXPECT_EQ(log.size(), 1u);
  // arrived while still playing: no advance
  set_step(2);
  // approach_result is still 1 here, so the playing motion alone holds the step.
  playing(true);
  run(em::em33_action_spawn_approach_layers::address);
  EXPECT_EQ(step(), 2u);
  EXPECT_EQ(log.size(), 1u);
}

// Here arrival alone ends step 2, even while the motion plays. Flag 0x20000 is set at that moment
// and cleared when the motion has stopped, ahead of the layer pair.
TEST_F(Em33ApproachTest, SpawnApproachHoldHoldsFlagUntilMotionStops) {
  set_step(2);
  approach_result = 1;
  playing(true);
  run(em::em33_action_spawn_approach_hold::address);
  EXPECT_EQ(step(), 3u);
  ASSERT_EQ(log.size(), 2u);
  expect_approach(log[0]);
  EXPECT_EQ(log[1].fn, ge::actor_flags_set::address);
  EXPECT_EQ(log[1].a0, ACTOR);
  EXPECT_EQ(log[1].a1, 0x20000u);
  // step 3 calls the approach no more
  run(em::em33_action_spawn_approach_hold::address);
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(step(), 3u);
  playing(false);
  run(em::em33_action_spawn_approach_hold::address);
  EXPECT_EQ(step(), 4u);
  ASSERT_EQ(log.size(), 3u);
  EXPECT_EQ(log[0].fn, ge::actor_flags_clear::address);
  EXPECT_EQ(log[0].a0, ACTOR);
  EXPECT_EQ(log[0].a1, 0x20000u);
  expect_layer_pair(log[1], log[2]);
  playing(true);
  run(em::em33_action_spawn_approach_hold::address);
  EXPECT_TRUE(log.empty());
  playing(false);
  run(em::em33_action_spawn_approach_hold::address);
  EXPECT_EQ(step(), 5u);
  EXPECT_TRUE(finished());
  run(em::em33_action_spawn_approach_hold::address);
  EXPECT_TRUE(log.empty());
  // not arrived: waits in step 2
  set_step(2);
  // The motion is still stopped from above, so the missing arrival alone keeps step 2.
  approach_result = 0;
  run(em::em33_action_spawn_approach_hold::address);
  EXPECT_EQ(step(), 2u);
  EXPECT_EQ(log.size(), 1u);
}

TEST_F(Em33ApproachTest, LateStartTwinsAndSingleMotion) {
  struct Member {
    u32 fn, first;
    // True for a member that plays a second motion, record 14, and so ends in step 3 instead of 2.
    bool twin;
  };
  const Member MEMBERS[] = {{em::em33_action_play_12_14::address, 12, true},
                            {em::em33_action_play_13_14::address, 13, true},
                            {em::em33_action_play_18::address, 18, false}};
  for (const Member& m : MEMBERS) {
    SCOPED_TRACE(m.first);
    set_step(0);
    run(m.fn);
    EXPECT_EQ(step(), 1u);
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log[0].a1, m.first);
    EXPECT_EQ(log[0].a2, 0u);
    EXPECT_EQ(log[0].a3, 0u);
    playing(true);
    run(m.fn);
    EXPECT_TRUE(log.empty());
    playing(false);
    run(m.fn);
    if (m.twin) {
      EXPECT_EQ(step(), 2u);
      ASSERT_EQ(log.size(), 1u);
      EXPECT_EQ(log[0].fn, gt::actor_set_motion::address);
      EXPECT_EQ(log[0].a1, 14u);
      EXPECT_EQ(log[0].a2, 0u);
      // The second motion starts at frame 26, not at its beginning.
      EXPECT_EQ(log[0].a3, 26u);
      playing(true);
      run(m.fn);
      EXPECT_TRUE(log.empty());
      playing(false);
      run(m.fn);
      EXPECT_EQ(step(), 3u);
    } else {
      EXPECT_EQ(step(), 2u);
    }
    EXPECT_TRUE(finished());
    EXPECT_EQ(log.size(), 1u);
    run(m.fn);
    EXPECT_TRUE(log.empty());
  }
}

// The motions run 12, 13, 12, 13. The first gets its object one call after it starts; the other
// three get theirs in the same call, right after the motion.
TEST_F(Em33ApproachTest, AlternateSpawnPlaysFourMotionsWithAnObjectEach) {
  set_step(0);
  run(em::em33_action_alternate_spawn::address);
  EXPECT_EQ(step(), 1u);
  ASSERT_EQ(log.size(), 1u);
  EXPECT_EQ(log[0].a1, 12u);
  // step 1: the object, step 2, and step 2's wait in the same call
  playing(true);
  run(em::em33_action_alternate_spawn::address);
  EXPECT_EQ(step(), 2u);
  ASSERT_EQ(log.size(), 1u);
  expect_spawn(log[0], 13);
  run(em::em33_action_alternate_spawn::address);
  EXPECT_TRUE(log.empty());
  // The motions after the first: k = 0 starts record 13 and stores step 3, k = 2 starts record 13
  // and stores step 5.
  const u32 records[] = {13, 12, 13};
  for (u32 k = 0; k < 3; ++k) {
    SCOPED_TRACE(k);
    playing(false);
    run(em::em33_action_alternate_spawn::address);
    EXPECT_EQ(step(), 3 + k);
    ASSERT_EQ(log.size(), 2u);
    EXPECT_EQ(log[0].fn, gt::actor_set_motion::address);
    EXPECT_EQ(log[0].a1, records[k]);
    EXPECT_EQ(log[0].a2, 0u);
    EXPECT_EQ(log[0].a3, 0u);
    expect_spawn(log[1], 13);
    playing(true);
    run(em::em33_action_alternate_spawn::address);
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(step(), 3 + k);
  }
  playing(false);
  run(em::em33_action_alternate_spawn::address);
  EXPECT_EQ(step(), 6u);
  EXPECT_TRUE(finished());
  EXPECT_EQ(log.size(), 1u);
}

TEST_F(Em33ApproachTest, AlternateSpawnStepBeyondTableDoesNothing) {
  // Puts a working block in the word just past the table. If step 6 were looked up, step block 0
  // would run and the log would not stay empty.
  psp_store_u32(EM33_ALTERNATE_STEPS + 4 * 6, em::em33_alternate_step_0::address);
  for (const u32 s : {6u, 7u, 255u}) {
    SCOPED_TRACE(s);
    set_step(s);
    playing(false);
    run(em::em33_action_alternate_spawn::address);
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(step(), s);
  }
}

// Sends steps to blocks of another number, so a block that stored a fixed next step would fail:
// what is stored is the entry step plus one, while the block decides the record.
TEST_F(Em33ApproachTest, AlternateStepBlocksUseTheStepReadAtEntry) {
  // the table word decides: step 1 sent to block 4 stores a2 + 1 = 2 and starts record 13
  psp_store_u32(EM33_ALTERNATE_STEPS + 4 * 1, em::em33_alternate_step_4::address);
  set_step(1);
  // Holds for all three cases below, since nothing sets the playing bit again.
  playing(false);
  run(em::em33_action_alternate_spawn::address);
  EXPECT_EQ(step(), 2u);
  ASSERT_EQ(log.size(), 2u);
  EXPECT_EQ(log[0].a1, 13u);
  // step 5 sent to block 3: 6, record 12
  psp_store_u32(EM33_ALTERNATE_STEPS + 4 * 5, em::em33_alternate_step_3::address);
  set_step(5);
  run(em::em33_action_alternate_spawn::address);
  EXPECT_EQ(step(), 6u);
  ASSERT_EQ(log.size(), 2u);
  EXPECT_EQ(log[0].a1, 12u);
  // step 0 sent to block 5: 1 and the end
  psp_store_u32(EM33_ALTERNATE_STEPS, em::em33_alternate_step_5::address);
  set_step(0);
  run(em::em33_action_alternate_spawn::address);
  EXPECT_EQ(step(), 1u);
  EXPECT_TRUE(finished());
}

}  // namespace
