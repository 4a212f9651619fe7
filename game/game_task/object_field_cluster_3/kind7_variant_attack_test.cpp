/*
 * Runs the variant attack one tick at a time on the fixture's character memory and compares the
 * calls it logs with tables. Two tests start at step 0, and the prelude one follows through to the
 * attack; the third enters step 1 at chosen animation frames. A check on the log covers the latest
 * tick alone, so a tick that calls nothing leaves an empty list.
 */
#include "game/game_task/object_field_cluster_3/kind7_test_fixture.h"

namespace gt = game::game_task;

namespace {

using Lines = std::vector<std::string>;

constexpr u32 VARIANT = gt::player_kind7_variant_attack::address;

class Kind7VariantAttackTest : public Kind7ActionTest {
 protected:
  // Step 0 jumps to the address held at 4 * variant, so the table must be filled before a start is
  // ticked. Variant 6 fails the routine's range check and reads no entry.
  void SetUp() override {
    Kind7ActionTest::SetUp();
    // The start table as the game's data holds it: variants 0 and 1 direct, 2 to 5 the prelude.
    for (u32 v = 0; v < 6; ++v) psp_store_u32(0x09C10A28 + 4 * v, v < 2 ? 0x09bac190 : 0x09bac26c);
  }
  // Fields the start must write hold another value first, so a skipped write shows: busy 7 against
  // 35, +1044 at 1 against 0. In 0x804, bit 4 is the effect's once-flag and 0x800 a bit that a
  // direct start must keep.
  void fresh() {
    set_step(0);
    psp_store_u8(PC + 470, 0);
    psp_store_u8(PC + 471, 0);
    psp_store_u32(PC + 1044, 1);
    psp_store_u16(PC + 1128, 7);
    psp_store_u32(PC + 1556, 0);
    psp_store_u32(PC + 1040, 0);
    psp_store_u32(PC + 4380, 0x804);
    motion_running(true);
  }
};

TEST_F(Kind7VariantAttackTest, DirectStarts) {
  struct Case {
    u32 variant;
    Lines expected;
  };
  const Case cases[] = {
      {0, {"anim 0 1 0", "motion 1404 4 8", "timer_update 0", "record 69 0", "gauge -15", "floor 0 1"}},
      {1, {"anim 0 1 0", "motion 1404 4 8", "timer_update 0", "record 79 0"}},
      {6, {"anim 0 1 0", "motion 1404 4 8", "timer_update 0", "record 79 0"}},  // past the table
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.variant);
    fresh();
    tick(VARIANT, c.variant);
    EXPECT_EQ(log, c.expected);
    EXPECT_EQ(step(), 1u);
    EXPECT_EQ(aux(), 255u);
    EXPECT_EQ(busy(), 35u);
    EXPECT_EQ(psp_load_u32(PC + 1044), 0u);
    EXPECT_EQ(psp_load_u32(PC + 1556), 0x800u);
    EXPECT_EQ(psp_load_u32(PC + 1040), 0x8u);
    EXPECT_EQ(psp_load_u32(PC + 4380), 0x800u);  // the effect's once-flag cleared
  }
}

TEST_F(Kind7VariantAttackTest, PreludeStarts) {
  struct Case {
    u32 variant, request;
    Lines start, attack;
  };
  const Case cases[] = {
      {2, 5, {"anim 0 1 0", "motion 1425 2 0", "timer_update 0", "gauge -20", "floor 0 1"},
       {"motion 1404 0 30", "timer_update 0", "record 69 0"}},
      {3, 5, {"anim 0 1 0", "motion 1425 2 0", "timer_update 0"}, {"motion 1404 0 30", "timer_update 0", "record 79 0"}},
      {4, 5, {"anim 0 1 0", "motion 1426 4 0", "timer_update 0", "gauge -20", "floor 0 1", "attach 4"},
       {"motion 1404 0 44", "timer_update 0", "record 69 0"}},
      {5, 5, {"anim 0 1 0", "motion 1426 4 0", "timer_update 0", "attach 4"},
       {"motion 1404 0 44", "timer_update 0", "record 79 0"}},
      {5, 0, {"anim 0 1 0", "motion 1426 4 0", "timer_update 0"}, {"motion 1404 0 44", "timer_update 0", "record 79 0"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.variant);
    fresh();
    psp_store_u16(PC + 4408, c.request);
    tick(VARIANT, c.variant);
    EXPECT_EQ(log, c.start);
    EXPECT_EQ(step(), 0u);
    EXPECT_EQ(substep(), 1u);
    EXPECT_EQ(busy(), 35u);
    // Variants 4 and 5 consume a pending request and attach for it; 2 and 3 leave it at 5.
    EXPECT_EQ(psp_load_u16(PC + 4408), c.variant >= 4 ? 0u : c.request);
    EXPECT_EQ(psp_load_u32(PC + 4380), 0x800u);
    EXPECT_EQ(psp_load_u32(PC + 1040), 0x8u);
    tick(VARIANT, c.variant);
    EXPECT_EQ(log, Lines{});
    motion_running(false);
    tick(VARIANT, c.variant);
    EXPECT_EQ(log, c.attack);
    EXPECT_EQ(step(), 1u);
    EXPECT_EQ(aux(), 255u);
    EXPECT_EQ(psp_load_u32(PC + 1044), 0u);
    // The attack after a prelude also clears the 0x800 bit.
    EXPECT_EQ(psp_load_u32(PC + 4380), 0u);
  }
}

TEST_F(Kind7VariantAttackTest, ActivePhaseByVariant) {
  move = 4;
  resolved = 4;
  struct Case {
    u32 variant;
    f32 frame;
    // `guard` seeds +4380: with 4 the effect counts as already fired, with 0 it may fire from
    // frame 40 on.
    u32 buffered, guard;
    Lines expected;
  };
  // Variant 3 at 56 with nothing buffered accepts move 4 and commits it in the same frame, hence
  // two follow_up lines. At 55.5 a buffered 4 is neither read again nor committed yet.
  const Case cases[] = {
      {0, 39.5f, 255, 0, {}},
      {0, 40.0f, 255, 0, {"managed 6 6 0"}},
      {1, 40.0f, 255, 0, {"contact", "managed 6 5 0"}},
      {6, 40.0f, 255, 0, {"managed 6 5 0"}},  // row 13 and (6, 5), no contact check
      {2, 40.0f, 255, 4, {}},                 // once per action
      {4, 46.0f, 255, 4, {"move_code", "follow_up 4 4 1"}},
      {5, 46.0f, 255, 4, {"contact", "move_code", "follow_up 13 4 1"}},
      {6, 46.0f, 255, 4, {"move_code", "follow_up 13 4 1"}},
      {0, 55.5f, 4, 4, {}},
      {0, 56.0f, 4, 4, {"follow_up 4 4 0"}},
      {3, 56.0f, 255, 4, {"contact", "move_code", "follow_up 13 4 1", "follow_up 13 4 0"}},
      {0, 100.0f, 255, 4, {"evade"}},
      {0, 160.0f, 255, 4, {}},
  };
  for (const Case& c : cases) {
    psp_store_u32(PC + 4380, c.guard);
    active(VARIANT, c.variant, c.frame, c.buffered);
    EXPECT_EQ(calls(), c.expected) << c.variant << " " << c.frame;
    EXPECT_EQ(psp_load_u32(PC + 4380), c.frame >= 40.0f ? 4u : 0u);
  }
  motion_running(false);
  active(VARIANT, 1, 50.0f);
  EXPECT_EQ(log, Lines{"change 4"});
  motion_running(true);
  contact = 1;
  active(VARIANT, 1, 50.0f);
  EXPECT_EQ(log, Lines{"contact"});
  // `contact` is still 1, but variant 0 does not ask for it, and the once-flag left set by the
  // loop keeps the effect out of the log.
  active(VARIANT, 0, 56.0f, 4);
  EXPECT_EQ(calls(), Lines{"follow_up 4 4 0"});
}

}  // namespace
