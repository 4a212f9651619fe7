// The em75 turning actions of group 1: facing the target, the short motions, the turn sequence
// through its step table, the turns with turning motions, the turn that makes a task object and
// the wide turning lunge.
#include "game/em75/actions/action_test_fixture.h"

#include <bit>
#include <cmath>

#include "game/game_task/actor_core/actor_vectors.h"
#include "game_records/em75/em75_monster.h"
#include "game_records/em75/globals.h"
#include "game_records/game_task/turn_motion_record.h"

namespace {

using namespace em75_action_test;

// Shared fixture for the action tests. The routines the actions call are replaced by fakes that
// record their arguments, so a test reads an action's behaviour from the order of entries in log.
// The expectations treat log as holding one run's calls only, while blends gathers across runs
// until a test clears it.
class TurnActionsTest : public ActionTest {
 protected:
  void SetUp() override {
    ActionTest::SetUp();
    finishes();
    frame_tests();
    // The motion number goes into log and the two further arguments, a2 and a3, into blends, so a
    // test can check the sequence of motions without spelling out the blend values each time.
    fake_fn(gt::actor_set_motion::address, [this] {
      EXPECT_EQ(reg(R_A0), MONSTER);
      log.push_back({"motion", reg(R_A1)});
      blends.push_back({reg(R_A2), reg(R_A3)});
      if (motion_code_after) psp_store_u16(MONSTER + GAME_ACTOR_MOTION_ID, 1000 + reg(R_A1));
    });
    // The number in a logged entry is the callee's a1, which is why a turn shows up as {"turn",
    // 64} and a flag call shows the flag mask.
    logged(gt::actor_turn_and_walk_distance::address, "turn", [this] {
      EXPECT_EQ(reg(R_A1), 64u);
      EXPECT_EQ(reg(R_A2), 0u);
      // The test decides when the turn completes. The actions compare only the low byte of this
      // result with 1.
      reg(R_V0) = turned;
    });
    logged(eb::actor_flags_set::address, "flags set");
    logged(eb::actor_flags_clear::address, "flags clear");
  }
  // The gate is a byte of its own, separate from whether the motion is still running, so tests can
  // set the two against each other.
  void gated(u32 g) { psp_store_u8(MONSTER + GAME_ACTOR_ANIMATION_GATE, g); }
  std::vector<std::pair<u32, u32>> blends;
  // Zero means the turn is still going on, so an action waits in its turning step until a test
  // changes this.
  u32 turned = 0;
  bool motion_code_after = false;
};

// Follows the action through its three steps, one run for each frame.
TEST_F(TurnActionsTest, FaceTargetTurnsThenWaitsForTheGate) {
  run(em::em75_face_target_action::address);
  EXPECT_EQ(log, (Log{{"motion", 3}}));
  turned = 0x101;  // only the low byte counts
  run(em::em75_face_target_action::address);
  EXPECT_EQ(log, (Log{{"turn", 64}, {"motion", 1}}));
  EXPECT_EQ(step(), 2u);
  EXPECT_EQ(timer(), 10);
  // The motion has ended but the gate is set, and nothing may happen: step 2 waits for the gate
  // and not for the motion's end. The opposite pairing below, gate clear with the motion still
  // running, must finish.
  gated(1);
  running(false);
  run(em::em75_face_target_action::address);
  EXPECT_TRUE(log.empty());
  gated(0);
  running(true);
  run(em::em75_face_target_action::address);
  EXPECT_EQ(log, (Log{{"finish", 0}}));
  set_step(1);
  // The low byte of 0x100 is zero, so this non-zero result still means an unfinished turn and the
  // step stays at 1.
  turned = 0x100;
  run(em::em75_face_target_action::address);
  EXPECT_EQ(log, (Log{{"turn", 64}}));
  EXPECT_EQ(step(), 1u);
}

// After the turn, motion 17 needs both conditions, kind 75 or 81 and status 0. If either fails,
// the finish comes on the very frame the turn completes.
TEST_F(TurnActionsTest, FaceTargetBByKindAndStatus) {
  struct Case {
    u32 kind, status;
    bool plays_17;
  };
  // {75, 1} fails on the status alone, while 76 and 88 fail on the kind alone although their
  // status is 0.
  const Case cases[] = {{75, 0, true}, {81, 0, true}, {75, 1, false}, {76, 0, false}, {88, 0, false}};
  for (const Case& c : cases) {
    set_kind(c.kind);
    psp_store_u8(MONSTER + GAME_ACTOR_STATUS, c.status);
    set_step(0);
    run(em::em75_face_target_b_action::address);
    EXPECT_EQ(log, (Log{{"motion", 10}}));
    // The case before left this at 1, which would complete the turn one run too early.
    turned = 0;
    run(em::em75_face_target_b_action::address);
    EXPECT_EQ(log, (Log{{"turn", 64}}));
    turned = 1;
    // Drops motion 10's pair, so that the check below sees motion 17's arguments alone.
    blends.clear();
    run(em::em75_face_target_b_action::address);
    if (!c.plays_17) {
      EXPECT_EQ(log, (Log{{"turn", 64}, {"finish", 0}})) << c.kind;
      // On this path the action finishes without moving its step on, so the case is over; the next
      // one starts again from step 0.
      continue;
    }
    EXPECT_EQ(log, (Log{{"turn", 64}, {"motion", 17}}));
    EXPECT_EQ(blends, (std::vector<std::pair<u32, u32>>{{0, 146}}));
    running(true);
    run(em::em75_face_target_b_action::address);
    EXPECT_TRUE(log.empty());
    running(false);
    run(em::em75_face_target_b_action::address);
    EXPECT_EQ(log, (Log{{"finish", 2}}));
  }
}

TEST_F(TurnActionsTest, ShortMotionByKindAndVariant) {
  struct Case {
    u32 kind, variant, motion, blend;
  };
  // The last two cases show that only the variant's low byte counts: 0x100 has a zero low byte and
  // plays motion 9, 0x201 has 1 there and plays motion 4. Kinds 76 and 88 blend with 10 for both
  // motions, while the others use 6 for motion 4 and 8 for motion 9.
  const Case cases[] = {{76, 1, 4, 10}, {88, 0, 9, 10}, {75, 1, 4, 6}, {81, 0, 9, 8}, {75, 0x100, 9, 8}, {88, 0x201, 4, 10}};
  for (const Case& c : cases) {
    set_kind(c.kind);
    set_step(0);
    blends.clear();
    run(em::em75_short_motion_action::address, c.variant);
    EXPECT_EQ(log, (Log{{"motion", c.motion}})) << c.kind << " " << c.variant;
    EXPECT_EQ(blends, (std::vector<std::pair<u32, u32>>{{c.blend, 0}}));
    running(true);
    run(em::em75_short_motion_action::address, c.variant);
    EXPECT_TRUE(log.empty());
    running(false);
    run(em::em75_short_motion_action::address, c.variant);
    EXPECT_EQ(log, (Log{{"finish", 0}}));
    // The step moves past the last one the action handles, so a further run would not finish a
    // second time.
    EXPECT_EQ(step(), 2u);
  }
}

// Adds the step table to the fixture. The action picks its code by jumping to an address it loads
// from guest memory, so the table has to be filled before the first run.
class TurnSequenceTest : public TurnActionsTest {
 protected:
  void SetUp() override {
    TurnActionsTest::SetUp();
    const u32 steps[] = {em::em75_turn_sequence_step0::address, em::em75_turn_sequence_step1::address,
                         em::em75_turn_sequence_step2::address, em::em75_turn_sequence_step3::address,
                         em::em75_turn_sequence_step4::address, em::em75_turn_sequence_step5::address};
    // Each entry is a 4-byte word indexed by the step, which must match the order of the steps:
    // the word for step 3 sits at offset 12.
    for (u32 i = 0; i < 6; ++i) psp_store_u32(EM75_TURN_SEQUENCE_STEPS + 4 * i, steps[i]);
  }
  f32 speed() { return psp_load_float(MONSTER + GAME_ACTOR_MOTION_SPEED); }
};

// Walks the whole sequence in order, each run continuing from the step the last one left. Changing
// a step's exit condition here shifts everything after it.
TEST_F(TurnSequenceTest, RunsItsSixSteps) {
  // Speed and ground mode start at values the action must overwrite, so the checks for 0x3F333333
  // and for 0 cannot pass by accident.
  psp_store_float(MONSTER + GAME_ACTOR_MOTION_SPEED, 1.0f);
  psp_store_u8(MONSTER + GAME_ACTOR_GROUND, 2);
  // Step 0 runs on into step 1 within the same frame. With the motion marked as ended, motion 17
  // would already start in this first run.
  running(true);  // the motion start sets it
  run(em::em75_turn_sequence_action::address);
  EXPECT_EQ(log, (Log{{"motion", 31}}));  // step 1 ran too and found it playing
  EXPECT_EQ(step(), 1u);
  EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_GROUND), 0u);
  running(false);
  run(em::em75_turn_sequence_action::address);
  EXPECT_EQ(log, (Log{{"motion", 17}}));
  EXPECT_EQ(speed(), std::bit_cast<f32>(0x3F333333u));
  EXPECT_EQ(step(), 2u);
  // Makes the reached test answer yes while the window test still answers no; step 2 must wait for
  // the window test.
  reached = [](f32) { return 1u; };  // a reached frame is not a crossed one
  run(em::em75_turn_sequence_action::address);
  EXPECT_EQ(log, (Log{{"window", 40}}));
  EXPECT_EQ(step(), 2u);
  window = [](f32 f) { return f == 40.0f ? 1u : 0u; };
  run(em::em75_turn_sequence_action::address);
  EXPECT_EQ(step(), 3u);
  turned = 0;
  run(em::em75_turn_sequence_action::address);
  EXPECT_EQ(log, (Log{{"turn", 64}}));
  EXPECT_EQ(step(), 3u);
  turned = 1;
  run(em::em75_turn_sequence_action::address);
  EXPECT_EQ(log, (Log{{"turn", 64}, {"motion", 32}}));
  EXPECT_EQ(speed(), 1.0f);
  EXPECT_EQ(step(), 4u);
  running(true);
  run(em::em75_turn_sequence_action::address);
  EXPECT_TRUE(log.empty());
  running(false);
  run(em::em75_turn_sequence_action::address);
  EXPECT_EQ(log, (Log{{"motion", 1}}));
  EXPECT_EQ(timer(), 10);
  EXPECT_EQ(step(), 5u);
  // The gate holds step 5 back although the motion has already ended.
  gated(1);
  run(em::em75_turn_sequence_action::address);
  EXPECT_TRUE(log.empty());
  gated(0);
  running(true);  // the gate alone counts
  run(em::em75_turn_sequence_action::address);
  EXPECT_EQ(log, (Log{{"finish", 0}}));
  // Step 5 does not move the step on when it finishes; leaving the action is up to the finish
  // routine.
  EXPECT_EQ(step(), 5u);
  EXPECT_EQ(timer(), 10);
  EXPECT_EQ(blends, (std::vector<std::pair<u32, u32>>(4, {0, 0})));  // motions 31, 17, 32 and 1
  // 6 is the first step beyond the table and 200 lies far beyond it. Both must take the tail
  // without loading a jump address, since the table has only six words.
  for (u32 s : {6u, 200u}) {
    set_step(s);
    run(em::em75_turn_sequence_action::address);
    EXPECT_TRUE(log.empty());
  }
}

// Shared by the two actions that turn with a turn record: one leaves the turning to the actor
// core, the other calculates it itself.
class TurnWithMotionTest : public TurnActionsTest {
 protected:
  void SetUp() override {
    TurnActionsTest::SetUp();
    logged(gt::actor_turn_with_motion_b::address, "turn start");
    // Uses the same completion value as the plain turn, so a test steers both through one
    // variable.
    logged(gt::actor_turn_with_motion::address, "turning", [this] { reg(R_V0) = turned; });
    logged(em::em75_action_finish_group2::address, "group2");
  }
  // Fills a turn record. The three motion numbers differ, so the logged motion tells which field
  // was read. The short motion is 5 here, yet the in-place action is expected to play 2, because
  // it passes that number itself.
  void record(u32 at, f32 from, f32 to, u32 window_turn, u32 small) {
    psp_store_float(at + TURN_MOTION_RECORD_WINDOW_START, from);
    psp_store_float(at + TURN_MOTION_RECORD_WINDOW_END, to);
    psp_store_u16(at + TURN_MOTION_RECORD_WINDOW_TURN, window_turn);
    psp_store_u16(at + TURN_MOTION_RECORD_SMALL_TURN, small);
    psp_store_u32(at + TURN_MOTION_RECORD_SHORT_MOTION, 5);
    psp_store_u32(at + TURN_MOTION_RECORD_NEGATIVE_MOTION, 6);
    psp_store_u32(at + TURN_MOTION_RECORD_POSITIVE_MOTION, 7);
  }
};

TEST_F(TurnWithMotionTest, TheActorCoreTurnsUntilComplete) {
  // Variant 5 behaves like 1: any non-zero variant sets ground mode 4 and ends through the group-2
  // finish.
  for (const auto& [variant, mode, end] : {std::tuple<u32, u32, Call>{0, 0, {"finish", 0}}, {1, 4, {"group2", 2}},
                                           {5, 4, {"group2", 2}}}) {
    set_step(0);
    // 7 is neither of the expected modes, so the check proves that the action wrote the byte.
    psp_store_u8(MONSTER + GAME_ACTOR_GROUND, 7);
    run(em::em75_turn_with_motion_action::address, variant);
    EXPECT_EQ(log, (Log{{"turn start", EM75_TURN_RECORD_A}}));
    EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_GROUND), mode);
    turned = 0x100;
    run(em::em75_turn_with_motion_action::address, variant);
    EXPECT_EQ(log, (Log{{"turning", EM75_TURN_RECORD_A}}));
    turned = 1;
    run(em::em75_turn_with_motion_action::address, variant);
    // The flag must be cleared before the finish call, and log checks that order.
    EXPECT_EQ(log, (Log{{"turning", EM75_TURN_RECORD_A}, {"flags clear", 0x20000}, end}));
    EXPECT_EQ(step(), 2u);
    // Step 2 has no code in this action, so a further run neither turns nor finishes again.
    run(em::em75_turn_with_motion_action::address, variant);
    EXPECT_TRUE(log.empty());
  }
}

TEST_F(TurnWithMotionTest, TurnInPlaceChoosesItsRecordByKind) {
  for (const auto& [kind, rec] : {std::pair<u32, u32>{76, EM75_TURN_RECORD_C}, {88, EM75_TURN_RECORD_C},
                                  {75, EM75_TURN_RECORD_B}, {81, EM75_TURN_RECORD_B}}) {
    // Only kinds 76 and 88 select record C; the others tested here fall to record B.
    set_kind(kind);
    set_step(0);
    run(em::em75_turn_in_place_action::address);
    EXPECT_EQ(log, (Log{{"turn start", rec}})) << kind;
    EXPECT_EQ(step(), 1u);
  }
}

TEST_F(TurnWithMotionTest, TurnInPlaceStepsInTheWindow) {
  set_kind(75);
  record(EM75_TURN_RECORD_B, 10.0f, 30.0f, 8000, 1000);  // w = 10, q = 800
  psp_store_float(MONSTER + GAME_ACTOR_MOTION_SPEED, 1.0f);
  psp_store_u8(MONSTER + GAME_ACTOR_TURN_STATE, 25);  // s = 1.25 x 800 = 1000
  // Any code other than 1002 takes the windowed path, where the yaw moves only between the
  // record's two frames.
  psp_store_u16(MONSTER + GAME_ACTOR_MOTION_ID, 1007);
  psp_store_u16(MONSTER + GAME_ACTOR_TURN_TARGET, 0x3000);
  // The bit above the low 16 shows two things: the remaining turn ignores it, giving 0x3000, and
  // the yaw is cut to 16 bits only on frames that write it.
  psp_store_u32(MONSTER + GAME_ACTOR_YAW, 0x10000);
  set_step(1);
  // A running motion leads to the turning branch; an ended one would lead to the choice of the
  // next motion.
  running(true);
  // Outside the window (frame 10 not reached): no turn.
  run(em::em75_turn_in_place_action::address);
  // When the start frame is not reached, the end frame is not asked for at all, hence the single
  // entry.
  EXPECT_EQ(log, (Log{{"reached", 10}}));
  EXPECT_EQ(psp_load_u32(MONSTER + GAME_ACTOR_YAW), 0x10000u);
  // Inside: the positive way by 1000, cut to 16 bits.
  reached = [](f32 f) { return f == 10.0f ? 1u : 0u; };
  run(em::em75_turn_in_place_action::address);
  EXPECT_EQ(log, (Log{{"reached", 10}, {"reached", 30}}));
  EXPECT_EQ(psp_load_u32(MONSTER + GAME_ACTOR_YAW), 1000u);
  // Past the window's end: no turn.
  reached = [](f32) { return 1u; };
  run(em::em75_turn_in_place_action::address);
  EXPECT_EQ(psp_load_u32(MONSTER + GAME_ACTOR_YAW), 1000u);
  // Within one step the yaw snaps to the target, and stays there until the motion ends.
  reached = [](f32 f) { return f == 10.0f ? 1u : 0u; };
  // 999 remain and the step is 1000: 999 + 1000 = 1999 is below 2 x 1000, so the yaw takes the
  // target's value instead of overshooting it by 1.
  psp_store_u32(MONSTER + GAME_ACTOR_YAW, 0x3000 - 999);
  run(em::em75_turn_in_place_action::address);
  EXPECT_EQ(psp_load_u32(MONSTER + GAME_ACTOR_YAW), 0x3000u);
  EXPECT_EQ(step(), 1u);
  // The negative way from 0x8000 on.
  psp_store_u16(MONSTER + GAME_ACTOR_TURN_TARGET, 0x8000);
  // The remaining turn is exactly 0x8000, which counts as negative because only values below it go
  // the positive way: 0 - 1000 wraps to 64536.
  psp_store_u32(MONSTER + GAME_ACTOR_YAW, 0);
  run(em::em75_turn_in_place_action::address);
  EXPECT_EQ(psp_load_u32(MONSTER + GAME_ACTOR_YAW), 0x10000u - 1000);
  // The gate stops everything.
  gated(1);
  // An ended motion would normally bring the finish or the next motion, so the empty log proves
  // that the gate is tested first.
  running(false);
  run(em::em75_turn_in_place_action::address);
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(psp_load_u32(MONSTER + GAME_ACTOR_YAW), 0x10000u - 1000);
}

// For motion code 1002 the step comes from the record's small turn spread over half the layer's
// length, and the window frames are not consulted.
TEST_F(TurnWithMotionTest, TurnInPlaceShortMotionTurnsEveryFrame) {
  set_kind(81);
  record(EM75_TURN_RECORD_B, 10.0f, 30.0f, 8000, 2000);
  psp_store_float(MONSTER + GAME_ACTOR_MOTION_SPEED, 2.0f);
  psp_store_u8(MONSTER + GAME_ACTOR_TURN_STATE, 0);
  psp_store_float(MONSTER + GAME_ACTOR_LAYER0_END, 20.0f);  // s = (2000 / 10) x 2 = 400
  psp_store_u16(MONSTER + GAME_ACTOR_MOTION_ID, 1002);
  // A remaining turn of 0xF000 is past half a turn, so the yaw goes down by the step and wraps to
  // 65136.
  psp_store_u16(MONSTER + GAME_ACTOR_TURN_TARGET, 0xF000);
  psp_store_u32(MONSTER + GAME_ACTOR_YAW, 0);
  set_step(1);
  running(true);
  run(em::em75_turn_in_place_action::address);
  EXPECT_TRUE(log.empty());  // no window test
  EXPECT_EQ(psp_load_u32(MONSTER + GAME_ACTOR_YAW), 0x10000u - 400);
}

// At the end of a motion the action makes one of three choices: finish, the short motion, or a
// full turning motion to one side.
TEST_F(TurnWithMotionTest, TurnInPlaceDecidesAtTheMotionsEnd) {
  set_kind(75);
  record(EM75_TURN_RECORD_B, 10.0f, 30.0f, 8000, 1000);  // s = 800 at speed 1, bonus 0
  psp_store_float(MONSTER + GAME_ACTOR_MOTION_SPEED, 1.0f);
  psp_store_u16(MONSTER + GAME_ACTOR_MOTION_ID, 1007);
  set_step(1);
  running(false);
  struct Case {
    u32 target, small;
    Log want;
  };
  // With a step of 800, 0x0100 gives 256 + 800 = 1056, below 1600, and finishes; 0xFD00 is -768
  // and wraps to 32, which finishes too. 1000 gives 1800, too far to finish but within the small
  // turn, so the short motion plays. 1001 is just outside it. A small turn of 0 rules the short
  // motion out, and 0x7FFF and 0x8000 mark the change of side.
  const Case cases[] = {
      {0x0100, 1000, {{"flags clear", 0x20000}, {"finish", 0}}},
      {0xFD00, 1000, {{"flags clear", 0x20000}, {"finish", 0}}},
      {1000, 1000, {{"flags set", 0x20000}, {"motion", 2}}},
      {0x10000 - 1000, 1000, {{"flags set", 0x20000}, {"motion", 2}}},
      {1001, 1000, {{"flags clear", 0x20000}, {"motion", 7}}},
      {1000, 0, {{"flags clear", 0x20000}, {"motion", 7}}},
      {0x8000, 0, {{"flags clear", 0x20000}, {"motion", 6}}},
      {0x7FFF, 0, {{"flags clear", 0x20000}, {"motion", 7}}},
  };
  for (const Case& c : cases) {
    psp_store_u16(EM75_TURN_RECORD_B + TURN_MOTION_RECORD_SMALL_TURN, c.small);
    psp_store_u16(MONSTER + GAME_ACTOR_TURN_TARGET, c.target);
    psp_store_u32(MONSTER + GAME_ACTOR_YAW, 0x20000);  // the upper half is not read
    run(em::em75_turn_in_place_action::address);
    EXPECT_EQ(log, c.want) << c.target << " " << c.small;
    EXPECT_EQ(psp_load_u32(MONSTER + GAME_ACTOR_YAW), 0x20000u);  // not turned at the end
    // None of the three choices moves the step, so the cases can follow one another without
    // resetting it.
    EXPECT_EQ(step(), 1u);
  }
  // A step of 0 (speed 0) never counts as within one step.
  psp_store_float(MONSTER + GAME_ACTOR_MOTION_SPEED, 0.0f);
  // Even with nothing left to turn, 0 + 0 is not below 2 x 0. The last case left the small turn at
  // 0, so the short motion is ruled out as well and the positive motion plays.
  psp_store_u16(MONSTER + GAME_ACTOR_TURN_TARGET, 0);
  psp_store_u32(MONSTER + GAME_ACTOR_YAW, 0);
  run(em::em75_turn_in_place_action::address);
  EXPECT_EQ(log, (Log{{"flags clear", 0x20000}, {"motion", 7}}));
}

// Adds the calls of the turn that makes a task object. The contact test is logged too, so its
// place before the turn can be checked.
class TurnSpawnTest : public TurnActionsTest {
 protected:
  void SetUp() override {
    TurnActionsTest::SetUp();
    // The action loads the manager from this global and passes it as the first argument, which the
    // fake compares with the same value.
    psp_store_u32(TASK_OBJECT_MANAGER_PTR, 0x08B40000);
    fake_fn(gt::spawn_task_object_em75_a::address, [this] {
      EXPECT_EQ(reg(R_A0), 0x08B40000u);
      EXPECT_EQ(reg(R_A1), MONSTER);
      log.push_back({"task", reg(R_A2)});
    });
    fake_fn(em::em75_contact_sector_test::address, [this] {
      EXPECT_EQ(reg(R_A0), MONSTER);
      reg(R_V0) = contact;
      log.push_back({"contact", 0});
    });
  }
  // The percentage bonus that the action sets from the kind and the variant as motion 17 starts.
  u32 bonus() { return psp_load_u8(MONSTER + GAME_ACTOR_TURN_STATE); }
  u32 contact = 0;
};

TEST_F(TurnSpawnTest, StartsFromEarlierMotionsMakeTheObjectAtOnce) {
  struct Case {
    u32 code, kind, variant, blend_a, blend_b, task, bonus;
  };
  // The bonus stays at its earlier 9 where no rule applies: variant 0 for kind 88, and variant 2
  // for kind 75. Task number 31 belongs to kind 81 alone; the others get 6.
  const Case cases[] = {{1012, 81, 1, 1, 60, 31, 30}, {1013, 75, 0, 1, 86, 6, 20}, {1012, 76, 1, 1, 60, 6, 20},
                        {1013, 88, 0, 1, 86, 6, 9}, {1012, 75, 2, 1, 60, 6, 9}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code * 1000 + c.kind * 10 + c.variant);
    set_kind(c.kind);
    set_step(0);
    psp_store_u8(MONSTER + GAME_ACTOR_TURN_STATE, 9);
    run(em::em75_turn_spawn_action::address, c.variant);
    // The first run only resets the action's fields. Motion 17 starts on the second, which looks
    // at the motion code still in place from before.
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(step(), 1u);
    psp_store_u16(MONSTER + GAME_ACTOR_MOTION_ID, c.code);
    blends.clear();
    run(em::em75_turn_spawn_action::address, c.variant);
    EXPECT_EQ(log, (Log{{"motion", 17}, {"task", c.task}}));
    EXPECT_EQ(blends, (std::vector<std::pair<u32, u32>>{{c.blend_a, c.blend_b}}));
    // Going straight to step 3 skips the frame test of step 2, which would otherwise make a second
    // object.
    EXPECT_EQ(step(), 3u);
    EXPECT_EQ(bonus(), c.bonus);
  }
}

TEST_F(TurnSpawnTest, TheSpawnFrameThenTheTurnOrTheContact) {
  for (const auto& [kind, frame, task] : {std::tuple<u32, u32, u32>{81, 40, 31}, {75, 40, 6}, {76, 70, 6}}) {
    SCOPED_TRACE(kind);
    set_kind(kind);
    // Neither 1012 nor 1013, so motion 17 starts plainly and the object has to wait for its frame.
    psp_store_u16(MONSTER + GAME_ACTOR_MOTION_ID, 1001);
    set_step(1);
    blends.clear();
    run(em::em75_turn_spawn_action::address, 0);
    EXPECT_EQ(log, (Log{{"motion", 17}}));
    EXPECT_EQ(blends, (std::vector<std::pair<u32, u32>>{{0, 0}}));
    EXPECT_EQ(step(), 2u);
    // Step 2: no frame yet, but the turn runs.
    window = [](f32) { return 0u; };
    turned = 0;
    run(em::em75_turn_spawn_action::address, 0);
    EXPECT_EQ(log, (Log{{"window", frame}, {"contact", 0}, {"turn", 64}}));
    EXPECT_EQ(step(), 2u);
    window = [frame = frame](f32 f) { return f == static_cast<f32>(frame) ? 1u : 0u; };
    run(em::em75_turn_spawn_action::address, 0);
    // Making the object does not use up the frame: the contact test and the turn still run after
    // it.
    EXPECT_EQ(log, (Log{{"window", frame}, {"task", task}, {"contact", 0}, {"turn", 64}}));
    EXPECT_EQ(step(), 3u);
    contact = 1;
    run(em::em75_turn_spawn_action::address, 0);
    // A contact replaces the turn on that frame, so no turn entry follows. The action leaves its
    // own step alone here, which lets the next run carry on in step 3.
    EXPECT_EQ(log, (Log{{"contact", 0}, change(0, 6, 1)}));
    contact = 0;
    turned = 1;
    run(em::em75_turn_spawn_action::address, 0);
    EXPECT_EQ(log, (Log{{"contact", 0}, {"turn", 64}, {"finish", 1}}));
    EXPECT_EQ(step(), 4u);
  }
  // A turn complete in step 2 ends before the object.
  set_step(2);
  window = [](f32) { return 0u; };
  turned = 1;
  run(em::em75_turn_spawn_action::address, 0);
  EXPECT_EQ(log, (Log{{"window", 70}, {"contact", 0}, {"turn", 64}, {"finish", 1}}));
  EXPECT_EQ(step(), 3u);
  // Step 4 is where a completed turn from step 3 leaves the action; nothing is called there, not
  // even the contact test.
  set_step(4);
  run(em::em75_turn_spawn_action::address, 0);
  EXPECT_TRUE(log.empty());
}

// Adds the lunge's calls. The fakes capture values that exist only during a run and imitate the
// slowing of the forward speed.
class LungeTest : public TurnActionsTest {
 protected:
  void SetUp() override {
    TurnActionsTest::SetUp();
    fake_fn(gt::yaw_between_points::address, [this] {
      EXPECT_EQ(reg(R_A2), MONSTER + GAME_ACTOR_TARGET_POINT);
      // The aimed point lies in the action's stack frame, so it is copied during the call, while
      // that frame is still open.
      point = {psp_load_float(reg(R_A1)), psp_load_float(reg(R_A1) + 4), psp_load_float(reg(R_A1) + 8)};
      // Bits above the low 16 are set on purpose; the stored turn target must not contain them.
      reg(R_V0) = 0x50000 | target;
      log.push_back({"yaw", 0});
    });
    logged(eb::actor_clear_acceleration::address, "clear acceleration", [this] {
      // Leaves a wrong value behind, so the check on the acceleration fails unless the action
      // writes its own after this call.
      psp_store_float(MONSTER + GAME_ACTOR_ACCELERATION + 8, 5.0f);
    });
    logged(gt::actor_move_and_accelerate::address, "move", [this] {
      EXPECT_EQ(reg(R_A1), MONSTER + EM75_MONSTER_MOVE_ANGLES);
      const u32 f = MONSTER + GAME_ACTOR_FORWARD_SPEED;
      // Adds the acceleration to the speed, so a negative one brings the speed below zero and ends
      // the movement.
      psp_store_float(f, psp_load_float(f) + psp_load_float(MONSTER + GAME_ACTOR_ACCELERATION + 8));
    });
  }
  // The share for each frame is signed, negative for the turn that plays motion 12, so the stored
  // word is read back as signed.
  s32 turn_step() { return static_cast<s32>(psp_load_u32(MONSTER + EM75_MONSTER_SCENE_TURN)); }
  std::vector<f32> point;
  u32 target = 0;
};

TEST_F(LungeTest, SetUpAimsFromThePointAhead) {
  struct Case {
    u32 yaw, target, motion;
    s32 step;
  };
  // The turn is held between 0x4000 and 0xC000, made negative above 0x8000, then divided by 53
  // towards zero. Straight ahead gives 0x4000 / 53 = 309; 0x8001 becomes -0x7FFF, and -32767 / 53
  // gives -618.
  const Case cases[] = {
      {0x1000, 0x1000, 13, 309},             // straight ahead: a quarter turn
      {0x0000, 0x8000, 13, 618},             // exactly half: the positive way
      {0x0000, 0x8001, 12, -618},            // the negative way
      {0x2000, 0x1000, 12, -309},            // beyond three quarters: limited
      {0x0000, 0x6000, 13, 0x6000 / 53},
  };
  // With yaw 0 the point ahead is x = 10 and z = -20 + 1100 = 1080. Height is not taken from the
  // position, so y stays 0.
  psp_store_float(MONSTER + GAME_ACTOR_POSITION, 10.0f);
  psp_store_float(MONSTER + GAME_ACTOR_POSITION_Z, -20.0f);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.target);
    set_step(0);
    psp_store_u32(MONSTER + GAME_ACTOR_YAW, c.yaw);
    // Old velocity and angle values that the set-up must clear, since the movement in the next
    // step uses these angles.
    psp_store_float(MONSTER + GAME_ACTOR_VELOCITY, 3.0f);
    psp_store_float(MONSTER + GAME_ACTOR_VELOCITY + 4, 4.0f);
    psp_store_u32(MONSTER + EM75_MONSTER_MOVE_ANGLES, 9);
    psp_store_u32(MONSTER + EM75_MONSTER_MOVE_ANGLES + 8, 9);
    target = c.target;
    blends.clear();
    run(em::em75_wide_turn_lunge_action::address);
    EXPECT_EQ(psp_load_float(MONSTER + GAME_ACTOR_VELOCITY + 4), 0.0f);
    EXPECT_EQ(log, (Log{{"yaw", 0}, {"motion", c.motion}, {"clear acceleration", 0xDEAD0005}}));  // a1 as the motion start left it
    EXPECT_EQ(blends, (std::vector<std::pair<u32, u32>>{{8, 0}}));
    // The target keeps the full bearing. The limit to between a quarter and three quarters of a
    // turn affects only the share for each frame.
    EXPECT_EQ(psp_load_u16(MONSTER + GAME_ACTOR_TURN_TARGET), c.target);
    EXPECT_EQ(turn_step(), c.step);
    const f32 theta = static_cast<f32>(c.yaw) * game::game_task::vec::ANGLE_UNIT;
    ASSERT_EQ(point.size(), 3u);
    EXPECT_NEAR(point[0], 10.0f + 1100.0f * std::sin(theta), 0.01f);
    EXPECT_EQ(point[1], 0.0f);
    EXPECT_NEAR(point[2], -20.0f + 1100.0f * std::cos(theta), 0.01f);
    EXPECT_EQ(psp_load_u32(MONSTER + EM75_MONSTER_MOVE_ANGLES), 0u);
    EXPECT_EQ(psp_load_u32(MONSTER + EM75_MONSTER_MOVE_ANGLES + 4), c.yaw);
    EXPECT_EQ(psp_load_u32(MONSTER + EM75_MONSTER_MOVE_ANGLES + 8), 0u);
    EXPECT_EQ(psp_load_float(MONSTER + GAME_ACTOR_VELOCITY), 0.0f);
    EXPECT_EQ(psp_load_float(MONSTER + GAME_ACTOR_FORWARD_SPEED), 22.0f);
    EXPECT_EQ(psp_load_float(MONSTER + GAME_ACTOR_ACCELERATION + 8), std::bit_cast<f32>(0xBE2D4AD5u));
    EXPECT_EQ(step(), 1u);
  }
}

TEST_F(LungeTest, TurnsUntilFrame106AndMovesWhileTheSpeedLasts) {
  set_step(1);
  // The negative share is added as an unsigned word, and the cut to 16 bits makes it come out
  // right: 256 - 618 wraps to 65174.
  psp_store_u32(MONSTER + EM75_MONSTER_SCENE_TURN, static_cast<u32>(-618));
  psp_store_u32(MONSTER + GAME_ACTOR_YAW, 0x100);
  // Enough for one move only: 0.1 - 0.169 is below zero, so the second run turns without moving.
  psp_store_float(MONSTER + GAME_ACTOR_FORWARD_SPEED, 0.1f);
  psp_store_float(MONSTER + GAME_ACTOR_ACCELERATION + 8, -0.16923077f);
  running(true);
  run(em::em75_wide_turn_lunge_action::address);
  EXPECT_EQ(log, (Log{{"reached", 106}, {"move", MONSTER + EM75_MONSTER_MOVE_ANGLES}}));
  EXPECT_EQ(psp_load_u32(MONSTER + GAME_ACTOR_YAW), (0x100u - 618) & 0xFFFF);
  run(em::em75_wide_turn_lunge_action::address);  // the speed is no longer positive
  EXPECT_EQ(log, (Log{{"reached", 106}}));
  // From frame 106 on the yaw must hold still, although the motion goes on and the action has not
  // finished.
  reached = [](f32) { return 1u; };
  const u32 yaw = psp_load_u32(MONSTER + GAME_ACTOR_YAW);
  run(em::em75_wide_turn_lunge_action::address);
  EXPECT_EQ(psp_load_u32(MONSTER + GAME_ACTOR_YAW), yaw);
  gated(1);
  // The motion ends while the gate is set; the finish has to wait until the gate clears, as the
  // last run shows.
  running(false);
  run(em::em75_wide_turn_lunge_action::address);
  EXPECT_TRUE(log.empty());
  gated(0);
  run(em::em75_wide_turn_lunge_action::address);
  EXPECT_EQ(log, (Log{{"reached", 106}, {"finish", 1}}));
  EXPECT_EQ(step(), 2u);
}

}  // namespace
