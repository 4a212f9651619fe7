/*
 * Drives the turn, walk and motion handlers of the group one call at a time against emulated
 * memory and registers, with the functions they call replaced by logging fakes. A test writes the
 * actor and work record fields, runs one entry through step(), then checks the logged calls and
 * the fields the handler stored. The fakes do no work of their own, so a test supplies what they
 * would report through turn_result and moves the actor by writing its position. The switch test
 * goes through the case table, while the others enter the handlers directly.
 */
#include <vector>

#include "game/game_task/task_core/task_core_test_fixture.h"
#include "game_records/game_task/globals.h"

namespace gt = game::game_task;

namespace {

// The tests use raw offsets. In the actor, 469 is the step byte, 665 the action byte, 188 the
// layer flags, 512, 516 and 520 the position, 1040 the collision flags and 1755 the controlled
// byte. In the work record, 120 and 124 hold the walk's start x and z, and 128 its frame counter.
constexpr u32 ACTOR = 0x08C00000;
constexpr u32 WORK = ACTOR + 1936;
constexpr u32 VTABLE = 0x08C10000;
constexpr u32 SETTER = 0x08C18000;  // the class's action setter, faked

// A call as the expectations name it: the callee and a0-a3 of its entry in call_log.
struct Call {
  u32 fn, a0, a1, a2, a3;
  bool operator==(const Call&) const = default;
};

class Fam1TurnWalkTest : public TaskCoreTest {
 protected:
  // Read when a fake runs, not when it is installed, so a test can change it between two steps.
  u32 turn_result = 0;

  void SetUp() override {
    TaskCoreTest::SetUp();
    psp_store_u32(ACTOR, VTABLE);
    // The stuck walk loads its action setter through the actor's first word and this vtable slot;
    // without the entry the indirect call would not reach the fake.
    psp_store_u32(VTABLE + 136, SETTER);
    // A nonzero result makes the fake return turn_result in v0. The fakes given 0 leave v0 alone,
    // which is enough because the handlers do not read it after those calls.
    auto logged = [this](u32 fn, u32 result) {
      fake_logged(fn, "", [this, result] {
        if (result) reg(R_V0) = turn_result;
      });
    };
    logged(gt::fam1_enter_action_0_1::address, 0);
    logged(SETTER, 0);
    logged(gt::actor_set_motion::address, 0);
    logged(gt::actor_turn_motion_start_toward::address, 0);
    logged(gt::actor_turn_with_motion::address, 1);
    logged(gt::actor_approach_step::address, 1);
  }
  std::vector<Call> log() const {
    std::vector<Call> out;
    for (const guest_call& c : call_log) out.push_back({c.fn, c.a[0], c.a[1], c.a[2], c.a[3]});
    return out;
  }
  // Overwrites the step byte before the run, so a step stored by the previous call does not carry
  // over; a test names the step it wants. The stack pointer check catches a frame that was opened
  // but not closed.
  void step(u32 fn, u32 step_byte) {
    call_log.clear();
    psp_store_u8(ACTOR + 469, step_byte);
    reg(R_A0) = ACTOR;
    reg(R_A1) = WORK;
    run(fn);
    EXPECT_EQ(reg(R_SP), STACK_TOP);
  }
  Call enter() const { return {gt::fam1_enter_action_0_1::address, ACTOR, ANY_A1, ANY, ANY}; }
  // Plain zeros that fill the fields, not wildcards. They work because expect_calls skips the full
  // comparison for fam1_enter_action_0_1, whose a1 to a3 are whatever the handler left there.
  static constexpr u32 ANY = 0, ANY_A1 = 0;
  // Compares the calls on function and a0 (and the arguments `args` of each entry names).
  void expect_calls(const std::vector<Call>& expected, bool args = true) {
    ASSERT_EQ(log().size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
      EXPECT_EQ(log()[i].fn, expected[i].fn) << i;
      EXPECT_EQ(log()[i].a0, expected[i].a0) << i;
      if (args && expected[i].fn != gt::fam1_enter_action_0_1::address) {
        EXPECT_EQ(log()[i], expected[i]) << i;
      }
    }
  }
};

TEST_F(Fam1TurnWalkTest, SwitchReachesTheCaseTheTableNames) {
  const u32 cases[6] = {0x09b0bc84, 0x09b0bc94, 0x09b0bca4, 0x09b0bcb4, 0x09b0bcc4, 0x09b0bcd4};
  // Fake the handlers: they are this part's own bodies, so check through their first calls.
  // Reverse order: action n reaches case 5 - n.
  for (u32 n = 0; n < 6; ++n) psp_store_u32(FAM1_TURN_WALK_GROUP_CASES + 4 * n, cases[5 - n]);
  // A valid case just past the six entries: if the bounds check let action 6 through, it would
  // start a turn and show up in the log.
  psp_store_u32(FAM1_TURN_WALK_GROUP_CASES + 24, cases[0]);
  const u32 first_call[6] = {gt::actor_turn_motion_start_toward::address, gt::actor_set_motion::address,
                             gt::actor_set_motion::address, gt::actor_set_motion::address,
                             gt::actor_set_motion::address, gt::actor_turn_motion_start_toward::address};
  // Four of the handlers begin with actor_set_motion, so a1 is what tells them apart. Action 1,
  // for example, reaches case 4 and must pass motion 10.
  const u32 first_a1[6] = {TURN_TABLE_A, 2, 8, 9, 10, FAM1_TURN_WALK_TURN_TABLE_B};
  for (u32 action = 0; action < 8; ++action) {
    SCOPED_TRACE(action);
    psp_store_u8(ACTOR + 665, action);
    step(gt::fam1_turn_walk_group_switch::address, 0);
    if (action >= 6) {
      EXPECT_TRUE(log().empty());
      EXPECT_EQ(psp_load_u8(ACTOR + 469), 0u);
      continue;
    }
    ASSERT_EQ(log().size(), 1u);
    EXPECT_EQ(log()[0].fn, first_call[5 - action]);
    EXPECT_EQ(log()[0].a0, ACTOR);
    EXPECT_EQ(log()[0].a1, first_a1[5 - action]);
    EXPECT_EQ(psp_load_u8(ACTOR + 469), 1u);
  }
}

TEST_F(Fam1TurnWalkTest, TurnsStartThenWaitForTheirTable) {
  for (const auto& [fn, table] : {std::pair<u32, u32>{gt::fam1_turn_in_place_a::address, TURN_TABLE_A},
                                  std::pair<u32, u32>{gt::fam1_turn_in_place_b::address, FAM1_TURN_WALK_TURN_TABLE_B}}) {
    SCOPED_TRACE(table);
    psp_store_u32(ACTOR + 1040, 0xFFFFFFFF);
    step(fn, 0);
    // The handler does not set a2 and a3 for this call, so the expectation takes them from the log
    // and in effect checks the callee, a0 and a1.
    EXPECT_EQ(log(), (std::vector<Call>{{gt::actor_turn_motion_start_toward::address, ACTOR, table, log()[0].a2, log()[0].a3}}));
    EXPECT_EQ(psp_load_u8(ACTOR + 469), 1u);
    // With all bits set beforehand, the result shows that bit value 2 is cleared and the other
    // bits are kept.
    EXPECT_EQ(psp_load_u32(ACTOR + 1040), 0xFFFFFFFDu);
    // None of these has a low byte of exactly 1: 2 is nonzero but does not count, and 0x100 has a
    // low byte of 0. The turn must go on.
    for (const u32 r : {0u, 2u, 0x100u, 0xFFFFFF00u}) {
      turn_result = r;
      step(fn, 1);
      ASSERT_EQ(log().size(), 1u) << r;
      EXPECT_EQ(log()[0].fn, gt::actor_turn_with_motion::address);
      EXPECT_EQ(log()[0].a1, table);
    }
    turn_result = 0x7701;  // only the low byte counts
    step(fn, 1);
    expect_calls({{gt::actor_turn_with_motion::address, ACTOR, table, log()[0].a2, log()[0].a3}, enter()});
    step(fn, 2);
    EXPECT_TRUE(log().empty());
    EXPECT_EQ(psp_load_u8(ACTOR + 469), 2u);
  }
}

TEST_F(Fam1TurnWalkTest, PlayMotionStartsItsRecordAndEndsWithTheLayer) {
  for (const auto& [fn, record] : {std::pair<u32, u32>{gt::fam1_play_motion_8::address, 8u},
                                   std::pair<u32, u32>{gt::fam1_play_motion_9::address, 9u},
                                   std::pair<u32, u32>{gt::fam1_play_motion_10::address, 10u}}) {
    SCOPED_TRACE(record);
    psp_store_u16(ACTOR + 188, 0);  // already clear: still starts, the test waits a frame
    step(fn, 0);
    EXPECT_EQ(log(), (std::vector<Call>{{gt::actor_set_motion::address, ACTOR, record, 0, 0}}));
    EXPECT_EQ(psp_load_u8(ACTOR + 469), 1u);
    psp_store_u16(ACTOR + 188, 0xFFFF);
    step(fn, 1);
    EXPECT_TRUE(log().empty());
    // Clears bit 0 alone; the motion counts as ended even with the other flag bits still set.
    psp_store_u16(ACTOR + 188, 0xFFFE);
    step(fn, 1);
    expect_calls({enter()});
    psp_store_u16(ACTOR + 188, 0);
    step(fn, 3);
    EXPECT_TRUE(log().empty());
  }
}

class Fam1WalkTest : public Fam1TurnWalkTest {
 protected:
  void start_at(f32 x, f32 y, f32 z) {
    psp_store_float(ACTOR + 512, x);
    psp_store_float(ACTOR + 516, y);
    psp_store_float(ACTOR + 520, z);
    psp_store_u32(ACTOR + 1040, 0x7);
    // A nonzero filler, so that the zero expected below must come from step 0.
    psp_store_u16(WORK + 128, 0x5555);
    step(gt::fam1_walk_toward_target::address, 0);
    EXPECT_EQ(log(), (std::vector<Call>{{gt::actor_set_motion::address, ACTOR, 2, 0, 0}}));
    EXPECT_EQ(psp_load_u32(ACTOR + 1040), 0x5u);
    EXPECT_EQ(psp_load_float(WORK + 120), x);
    EXPECT_EQ(psp_load_float(WORK + 124), z);
    EXPECT_EQ(psp_load_u16(WORK + 128), 0u);
    EXPECT_EQ(psp_load_u8(ACTOR + 469), 1u);
  }
  // Frames until the turn reports 1, then the position the walk has reached.
  void walk(u32 frames, f32 x, f32 y, f32 z) {
    turn_result = 0;
    // Runs frames - 1 calls that report no facing; the call after the loop is the last one
    // counted. Each logs a single call because the distance and the counter are not judged until
    // the approach reports 1.
    for (u32 i = 1; i < frames; ++i) {
      step(gt::fam1_walk_toward_target::address, 1);
      ASSERT_EQ(log().size(), 1u);
      EXPECT_EQ(log()[0], (Call{gt::actor_approach_step::address, ACTOR, 64, 0, log()[0].a3}));
    }
    psp_store_float(ACTOR + 512, x);
    psp_store_float(ACTOR + 516, y);
    psp_store_float(ACTOR + 520, z);
    turn_result = 0x301;
    step(gt::fam1_walk_toward_target::address, 1);
    EXPECT_EQ(psp_load_u16(WORK + 128), frames);
  }
};

TEST_F(Fam1WalkTest, StuckWalkChoosesGroupTwo) {
  psp_store_u8(ACTOR + 1755, 1);
  struct Row {
    u32 frames;
    f32 dx, dy, dz;
    bool stuck;
  };
  // The limit is strict in distance and inclusive in frames. Offsets 60 and 79.9 give about 99.92,
  // which is stuck, while 60 and 80 give exactly 100, which is not; 60 frames are one too few even
  // with no movement.
  const Row rows[] = {
      {61, 0.0f, 0.0f, 0.0f, true},     {61, 60.0f, 5000.0f, 79.9f, true},  // height ignored
      {60, 0.0f, 0.0f, 0.0f, false},    {61, 60.0f, 0.0f, 80.0f, false},    // exactly 100.0
      {200, 0.0f, 0.0f, 99.5f, true},   {90, -99.0f, 0.0f, -14.0f, true},
      {61, 0.0f, 0.0f, -100.5f, false}, {61, 100.5f, 0.0f, 0.0f, false},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.frames);
    SCOPED_TRACE(r.dz);
    start_at(1000.0f, 20.0f, -500.0f);
    walk(r.frames, 1000.0f + r.dx, 20.0f + r.dy, -500.0f + r.dz);
    ASSERT_EQ(log().size(), 2u);
    EXPECT_EQ(log()[0], (Call{gt::actor_approach_step::address, ACTOR, 64, 0, log()[0].a3}));
    if (r.stuck) {
      EXPECT_EQ(log()[1], (Call{SETTER, ACTOR, 2, 0, 4}));
    } else {
      EXPECT_EQ(log()[1].fn, gt::fam1_enter_action_0_1::address);
      EXPECT_EQ(log()[1].a0, ACTOR);
    }
  }
}

TEST_F(Fam1WalkTest, UncontrolledWalkEndsAtTheFirstFacingFrame) {
  // With this byte at 0 the stall check is skipped, so 70 frames without movement still end in the
  // normal way.
  psp_store_u8(ACTOR + 1755, 0);
  start_at(0.0f, 0.0f, 0.0f);
  walk(70, 0.0f, 0.0f, 0.0f);
  expect_calls({{gt::actor_approach_step::address, ACTOR, 64, 0, log()[0].a3}, enter()});
}

TEST_F(Fam1WalkTest, FrameCounterIsASignedHalfword) {
  psp_store_u8(ACTOR + 1755, 1);
  start_at(0.0f, 0.0f, 0.0f);
  psp_store_u16(WORK + 128, 0x7FFF);  // the next frame wraps to -32768: never 61 or more
  turn_result = 1;
  step(gt::fam1_walk_toward_target::address, 1);
  EXPECT_EQ(psp_load_u16(WORK + 128), 0x8000u);
  expect_calls({{gt::actor_approach_step::address, ACTOR, 64, 0, log()[0].a3}, enter()});
  // The stored counter wraps from 0xFFFF to 0. Step 2 then returns before the increment, so it
  // stays 0.
  psp_store_u16(WORK + 128, 0xFFFF);
  step(gt::fam1_walk_toward_target::address, 1);
  EXPECT_EQ(psp_load_u16(WORK + 128), 0u);
  step(gt::fam1_walk_toward_target::address, 2);
  EXPECT_TRUE(log().empty());
  EXPECT_EQ(psp_load_u16(WORK + 128), 0u);
}

}  // namespace
