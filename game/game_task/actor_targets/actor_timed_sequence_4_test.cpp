// Timed sequence 4, run whole, and the sub-action switch of groups 6 and 7.
#include "game/game_task/actor_targets/actor_timed_sequence_test_fixture.h"

namespace {

namespace gt = game::game_task;
namespace eb = game::eboot;

using Events = std::vector<std::string>;

// Steps the timed sequence 4 routine on an actor in guest memory and compares the fields and
// logged calls it leaves. The set-up writes these twenty entry addresses into the guest's step
// table, which the routine needs before its first pass. One test runs the sequence from start to
// change of action, another enters chosen steps with chosen counts, and the last goes in through
// the sub-action switch. They share the step byte, the pass count at +1044 and the yaw at +500.
constexpr u32 STEP_ENTRIES[20] = {0x09adecc0, 0x09aded58, 0x09adedec, 0x09adee58, 0x09adeee8,
                                  0x09adef30, 0x09adefe0, 0x09adf028, 0x09adf0d4, 0x09adf168,
                                  0x09adf1b0, 0x09adf25c, 0x09adf2a4, 0x09adf354, 0x09adf384,
                                  0x09adf404, 0x09adf490, 0x09adf520, 0x09adf5b4, 0x09adf5fc};

class TimedSequence4Test : public TimedSequenceTest {
 protected:
  void SetUp() override {
    TimedSequenceTest::SetUp();
    // Entries are 4 bytes apart, so step 19 lands at 0x09C0D240 + 76 = 0x09C0D28C.
    for (u32 s = 0; s < 20; ++s) psp_store_u32(0x09C0D240 + 4 * s, STEP_ENTRIES[s]);
  }
};

TEST_F(TimedSequence4Test, RunsItsTwentyStepsAndEndsInTheHiddenWait) {
  // Each row's count is what the step loads for the next one, so it equals the next row's passes:
  // step 0 loads 284 and step 1 takes 284 passes. The yaw is compared as a whole word, not cut to
  // 16 bits, which is why 332055 can stand here.
  const StepEnd want[20] = {
      {1, join({{"size reset"}, motions(2, 0, 0)}), 11629.7f, -88.0f, 10779.0f, 13781, 284, 1.0f, false},
      {284, motions(6, 0, 0), 14666.9f, 0.0f, 11136.0f, 273, 154, 0.5f, false},
      {154, motions(6, 12, 4), 14666.9f, 0.0f, 11136.0f, 273, 22, 0.5f, false},
      {22, motions(6, 0, 18), 12154.4f, 0.0f, 10409.6f, 273, 91, 0.5f, false},
      {91, {}, 12154.4f, 0.0f, 10409.6f, 273, 91, 0.5f, true},
      {91, motions(6, 0, 20), 12032.0f, 0.0f, 10310.0f, 60895, 20, 1.0f, false},
      {20, {}, 12032.0f, 0.0f, 10310.0f, 60895, 96, 1.0f, true},
      {96, motions(22, 0, 20), 12131.0f, 0.0f, 10687.3f, 9830, 21, 1.0f, false},
      {21, motions(18, 6, 18), 12131.0f, 0.0f, 10687.3f, 332055, 32, 1.0f, false},  // 9830 + 5 x 64445
      {32, {}, 12131.0f, 0.0f, 10687.3f, 332055, 61, 1.0f, true},
      {61, motions(11, 0, 0), 12570.246f, 0.0f, 13051.486f, 2048, 51, 1.0f, false},
      {51, {}, 12570.246f, 0.0f, 13051.486f, 2048, 52, 1.0f, true},
      {52, motions(14, 0, 0), 14091.905f, 0.0f, 15531.56f, 5325, 35, 0.0f, false},
      {35, {}, 14091.905f, 0.0f, 15531.56f, 5325, 13, 1.0f, false},
      {13, join({{"flag set"}, motions(4, 4, 0)}), 14091.905f, 0.0f, 15531.56f, 5325, 15, 1.0f, false},
      {15, join({{"flag set"}, motions(15, 4, 0), {"flag clear"}}), 14091.905f, 0.0f, 15531.56f, 5325, 31, 1.0f,
       false},
      {31, motions(11, 4, 0), 14091.905f, 0.0f, 15531.56f, 5325 + 15 * 1092, 7, 1.0f, false},
      {7, motions(63, 0, 64), 13290.578f, 0.0f, 14851.507f, 8192, 61, 0.0f, false},
      {61, {}, 13290.578f, 0.0f, 14851.507f, 8192, 215, 0.0f, true},
      {215, {"record step", "change 5 4 4"}, 13290.578f, 0.0f, 14851.507f, 8192, 0, 0.0f, true},
  };
  psp_store_u32(ACTOR + 1040, 0xFFFFFFFF);
  // A junk count shows that step 0 does not wait on what it finds: it still ends after one pass
  // and loads 284.
  psp_store_u32(ACTOR + 1044, 0x7777);
  const std::vector<StepEnd> ends = run_sequence(gt::actor_timed_sequence_4::address, 3000);
  // This must stop the test on failure, because the loop below indexes twenty entries.
  ASSERT_EQ(ends.size(), 20u);
  u32 total = 0;
  for (u32 s = 0; s < 20; ++s) {
    SCOPED_TRACE(s);
    expect_end(ends[s], want[s]);
    total += ends[s].passes;
  }
  // One pass for step 0 plus the nineteen counts loaded after it; the limit of 3000 leaves room
  // for a late end to show.
  EXPECT_EQ(total, 1353u);
  EXPECT_EQ(steps_at_change, std::vector<u32>{20});
  EXPECT_EQ(psp_load_u32(ACTOR + 1040), 0xFFFFFFFCu);  // bit 1 by step 0, bit 0 on every pass
}

TEST_F(TimedSequence4Test, TurningStepsAndTheStepsPastTheLast) {
  // Steps 8 and 16 turn while 16 or more passes are left: entered with 16, none; with 17, one.
  const struct {
    // The yaw starts at 0, so turn is the yaw after a single pass. A step entered with 21
    // therefore turns at 21, 20, 19, 18 and 17, five times in all.
    u32 step, count, turn;
  } cases[] = {{8, 16, 0}, {8, 17, 64445}, {16, 16, 0}, {16, 17, 1092}, {16, 40, 1092}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.step * 100 + c.count);
    set_step(c.step);
    psp_store_u32(ACTOR + 1044, c.count);
    psp_store_u32(ACTOR + 500, 0);
    step(gt::actor_timed_sequence_4::address);
    EXPECT_EQ(psp_load_u32(ACTOR + 500), c.turn);
    EXPECT_EQ(psp_load_u32(ACTOR + 1044), c.count - 1);
  }
  // A waiting step entered with 1 or less ends on its first pass; the least count wraps to the
  // largest, as the guest's subtraction does, and waits.
  const struct {
    u32 count;
    // The comparison is signed: 0xFFFFFFF0 is -16 and ends the step, while 0x80000000 becomes
    // 0x7FFFFFFF after the subtraction and goes on waiting.
    bool ends;
  } waits[] = {{1, true}, {0, true}, {0xFFFFFFF0u, true}, {2, false}, {0x80000000u, false}};
  for (const auto& w : waits) {
    SCOPED_TRACE(w.count);
    set_step(13);
    psp_store_u32(ACTOR + 1044, w.count);
    // Step 13 sets the speed to 1.0 as it ends, so starting from 0.0 tells an ending pass from a
    // waiting one.
    psp_store_float(ACTOR + 1200, 0.0f);
    step(gt::actor_timed_sequence_4::address);
    EXPECT_EQ(step_byte(), w.ends ? 14u : 13u);
    EXPECT_EQ(psp_load_float(ACTOR + 1200), w.ends ? 1.0f : 0.0f);
    EXPECT_EQ(psp_load_u32(ACTOR + 1044), w.ends ? 13u : w.count - 1);
  }
  // The step byte 20 or more: only the per-pass stores.
  for (u32 s : {20u, 21u, 255u}) {
    set_step(s);
    psp_store_u32(ACTOR + 1040, 0xFFFFFFFF);
    // The count must stay 3, which shows that the decrement belongs to the steps and not to the
    // per-pass stores.
    psp_store_u32(ACTOR + 1044, 3);
    psp_store_u16(ACTOR + 698, 0);
    events.clear();
    step(gt::actor_timed_sequence_4::address);
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(step_byte(), s);
    EXPECT_EQ(psp_load_u32(ACTOR + 1040), 0xFFFFFFFEu);
    EXPECT_EQ(psp_load_u32(ACTOR + 1044), 3u);
    EXPECT_EQ(psp_load_u16(ACTOR + 698), 5u);
  }
}

TEST_F(TimedSequence4Test, SwitchOfGroups6And7TestsTheSubactionFrom4Down) {
  const struct {
    u32 subaction;
    u32 mark;   // +1204 after one pass: the timed sequences mark every pass
    u32 step;   // the step byte after one pass
  } cases[] = {{4, 5, 1}, {3, 5, 0}, {2, 0, 0}, {1, 0, 0}, {0, 0, 1}, {5, 0, 0}, {6, 0, 0}, {255, 0, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.subaction);
    events.clear();
    set_step(0);
    // Cleared for each case, or the 5 left by an earlier one would pass for a mark.
    psp_store_u8(ACTOR + 1204, 0);
    psp_store_u8(ACTOR + 665, c.subaction);
    // Sequence 3 finds its step 0 entry unset here and is caught before it: its step byte 24.
    if (c.subaction == 3) set_step(24);
    step(gt::actor_subaction_switch_g6::address);
    EXPECT_EQ(psp_load_u8(ACTOR + 1204), c.mark);
    EXPECT_EQ(step_byte(), c.subaction == 3 ? 24u : c.step);
  }
}

}  // namespace
