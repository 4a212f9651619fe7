/*
 * Runs the row attacks and the latched attack one frame at a time on fields set up in guest
 * memory, then compares the logged calls, in order, and the fields left behind. The start tests
 * enter at step 0, where an attack either begins at once or waits in sub-step 1 until its prelude
 * motion stops; both ways lead to step 1. The active-phase tests set step 1 themselves and choose
 * the motion frame.
 */
#include "game/game_task/object_field_cluster_3/kind7_test_fixture.h"

namespace gt = game::game_task;

namespace {

using Lines = std::vector<std::string>;

constexpr u32 ROW1 = gt::player_kind7_attack_row1::address;
constexpr u32 ROW2 = gt::player_kind7_attack_row2::address;
constexpr u32 ROW3 = gt::player_kind7_attack_row3::address;
constexpr u32 LATCHED = gt::player_kind7_latched_attack::address;

class Kind7RowAttacksTest : public Kind7ActionTest {
 protected:
  // Seeds values that a started attack must replace, so a missed write shows up: +1044 holds 1
  // until it is cleared, aux (+471) holds 0 until it becomes 255, and busy (+1128) holds 7. The
  // flags word +4380 starts with 0x800, 0x8 and 0x4 set, so both kept and cleared bits can be
  // seen.
  void fresh() {
    set_step(0);
    psp_store_u8(PC + 470, 0);
    psp_store_u8(PC + 471, 0);
    psp_store_u32(PC + 1044, 1);
    psp_store_u16(PC + 1128, 7);
    psp_store_u32(PC + 1556, 0);
    psp_store_u32(PC + 1040, 0);
    psp_store_u32(PC + 4380, 0x80C);
    motion_running(true);
  }
  // One frame of row 1 with the prelude p and the advance flag a.
  void row1(u32 p, u32 a) {
    log.clear();
    reg(R_A0) = PC;
    reg(R_A1) = p;
    reg(R_A2) = a;
    run(ROW1);
  }
  u32 quest() const { return psp_load_u32(PC + 4380); }
};

TEST_F(Kind7RowAttacksTest, Row1Starts) {
  struct Case {
    u32 prelude;
    Lines first, second;
    u32 quest_after;
  };
  // An empty second list marks an immediate start. From 0x80C, preludes 0 and 1 lose only 0x4 and
  // leave 0x808; prelude 3 also loses 0x800, leaving 0x8; prelude 2 gains 0x1000, giving 0x1808.
  // The record call comes with motion 1401, not with a prelude motion.
  const Case cases[] = {
      {0, {"anim 0 1 0", "timer_update 0", "motion 1401 4 10", "record 57 0"}, {}, 0x808},
      {1, {"anim 0 1 0", "timer_update 0", "motion 1401 4 10", "record 57 0"}, {}, 0x808},
      {3, {"anim 0 1 0", "timer_update 0", "motion 1415 2 0"}, {"motion 1401 0 48", "timer_update 0", "record 57 0"},
       0x8},
      {2, {"anim 0 1 0", "timer_update 0", "motion 1414 2 0"}, {"motion 1401 2 38", "timer_update 0", "record 57 0"},
       0x1808},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.prelude);
    fresh();
    row1(c.prelude, 0);
    EXPECT_EQ(log, c.first);
    EXPECT_EQ(busy(), 40u);
    EXPECT_EQ(psp_load_u32(PC + 1556), 0x800u);
    EXPECT_EQ(psp_load_u32(PC + 1040), 0x8u);
    if (!c.second.empty()) {
      EXPECT_EQ(step(), 0u);
      EXPECT_EQ(substep(), 1u);
      row1(c.prelude, 0);  // the prelude plays
      EXPECT_EQ(log, Lines{});
      motion_running(false);
      row1(c.prelude, 0);
      EXPECT_EQ(log, c.second);
    }
    EXPECT_EQ(step(), 1u);
    EXPECT_EQ(aux(), 255u);
    // player_attack_contact_react does nothing while this word is nonzero, so a start that left it
    // at 1 would lose the attack's contact reaction.
    EXPECT_EQ(psp_load_u32(PC + 1044), 0u);
    EXPECT_EQ(quest(), c.quest_after);  // bit 4 (the hit-effect guard) cleared at the start
  }
}

TEST_F(Kind7RowAttacksTest, Row1ActivePhase) {
  struct Case {
    f32 frame;
    u32 buffered, guard;
    Lines expected;
  };
  // Aux 255 means that no move is waiting. With move 7 waiting at 79.5, move_code is not asked and
  // it is too early to carry the move out. The last number of follow_up is 1 when a new move is
  // taken and 0 when a waiting one is carried out. Evade is logged from 94.0 and no longer at
  // 164.0.
  const Case cases[] = {
      {47.5f, 255, 0, {"contact"}},
      {48.0f, 255, 0, {"contact", "managed 9 5 0"}},
      {48.0f, 255, 4, {"contact"}},  // once per action
      {60.0f, 255, 4, {"contact", "move_code", "follow_up 1 10 1"}},
      {79.5f, 7, 4, {"contact"}},
      {85.0f, 255, 4, {"contact", "move_code", "follow_up 1 10 1", "follow_up 1 10 0"}},  // buffered and done at once
      {93.5f, 255, 4, {"contact", "move_code", "follow_up 1 10 1", "follow_up 1 10 0"}},
      {94.0f, 255, 4, {"contact", "evade"}},
      {163.5f, 255, 4, {"contact", "evade"}},
      {164.0f, 255, 4, {"contact"}},
  };
  move = 10;
  resolved = 10;
  for (const Case& c : cases) {
    set_step(1);
    psp_store_u8(PC + 471, c.buffered);
    psp_store_u32(PC + 4380, c.guard);
    at_frame(c.frame);
    row1(0, 0);
    EXPECT_EQ(calls(), c.expected) << c.frame;
    // From 48.0 on the bit ends up set either way, written along with the effect or already there;
    // at 47.5 it must still be 0.
    EXPECT_EQ(quest(), c.frame >= 48.0f ? 4u : 0u) << c.frame;
  }
  // The log then holds no contact line, which shows that the end test comes first and finishes the
  // frame.
  motion_running(false);
  row1(0, 0);
  EXPECT_EQ(log, Lines{"change 4"});
  motion_running(true);
  contact = 1;
  row1(0, 0);
  EXPECT_EQ(log, Lines{"contact"});
}

TEST_F(Kind7RowAttacksTest, Row1AdvancesAlongTheFacingInFrames40To56) {
  struct Case {
    f32 frame;
    u32 flag;
    bool moves;
  };
  // A step is 7.5 times the vector at +48 and +56, so x goes from 100 to 104.5 and z from -50 to
  // -44. Flag 0x100 still moves the character: the whole word counts, not just its low byte.
  const Case cases[] = {{39.5f, 1, false}, {40.0f, 1, true}, {55.5f, 0x100, true}, {56.0f, 1, false}, {45.0f, 0, false}};
  for (const Case& c : cases) {
    set_step(1);
    psp_store_u8(PC + 471, 3);  // buffered, below the commit
    psp_store_u32(PC + 4380, 4);
    set_f(48, 0.6f);
    set_f(52, 9.0f);  // not part of the step
    set_f(56, 0.8f);
    set_f(16 + 8, 5.0f);  // the other rows' z does not count (times 0)
    set_f(512, 100.0f);
    set_f(516, 7.0f);
    set_f(520, -50.0f);
    at_frame(c.frame);
    row1(0, c.flag);
    EXPECT_FLOAT_EQ(f(512), c.moves ? 100.0f + 7.5f * 0.6f : 100.0f) << c.frame;
    EXPECT_FLOAT_EQ(f(520), c.moves ? -50.0f + 7.5f * 0.8f : -50.0f) << c.frame;
    EXPECT_EQ(f(516), 7.0f);
  }
}

TEST_F(Kind7RowAttacksTest, Row2StartsAndActivePhase) {
  fresh();
  tick(ROW2, 2);  // any variant but 1 starts at once
  EXPECT_EQ(log, (Lines{"motion 1402 4 10", "timer_update 0", "record 58 0", "anim 0 1 0"}));
  EXPECT_EQ(step(), 1u);
  EXPECT_EQ(busy(), 70u);
  EXPECT_EQ(psp_load_u32(PC + 1040), 0u);

  fresh();
  tick(ROW2, 1);
  EXPECT_EQ(log, (Lines{"anim 0 1 0", "motion 1420 2 0", "timer_update 0"}));
  EXPECT_EQ(step(), 0u);
  EXPECT_EQ(busy(), 40u);
  EXPECT_EQ(psp_load_u32(PC + 1040), 0x8u);
  EXPECT_EQ(psp_load_u32(PC + 1556), 0x800u);
  tick(ROW2, 1);
  EXPECT_EQ(log, Lines{});
  motion_running(false);
  tick(ROW2, 1);
  EXPECT_EQ(log, (Lines{"motion 1402 0 24", "timer_update 0", "record 58 0"}));
  EXPECT_EQ(step(), 1u);
  EXPECT_EQ(aux(), 255u);
  EXPECT_EQ(psp_load_u32(PC + 1044), 0u);

  motion_running(true);
  move = 1;
  resolved = 1;
  struct Case {
    f32 frame;
    u32 buffered;
    bool crossed;
    Lines expected;
  };
  const Case cases[] = {
      {43.5f, 255, true, {"contact", "managed 8 5 0"}},
      {44.0f, 255, false, {"contact", "move_code", "follow_up 2 1 1"}},
      {80.0f, 1, false, {"contact", "follow_up 2 1 0"}},
      {103.5f, 255, false, {"contact", "move_code", "follow_up 2 1 1", "follow_up 2 1 0"}},
      {104.0f, 255, false, {"contact", "evade"}},
      {164.0f, 255, false, {"contact"}},
  };
  for (const Case& c : cases) {
    // The set names the frames for which the crossing test answers yes, whatever frame the motion
    // is at. The effect tied to 48 can so be seen alone at 43.5, before the follow-up window opens
    // at 44.0.
    crossing = c.crossed ? std::set<f32>{48.0f} : std::set<f32>{};
    active(ROW2, 1, c.frame, c.buffered);
    EXPECT_EQ(calls(), c.expected) << c.frame;
  }
}

TEST_F(Kind7RowAttacksTest, Row3DirectStartAndTableDrivenPreludes) {
  // Variant 0 and 7 start directly; 1 to 6 through the tables.
  psp_store_u32(0x09C10A08, 0x09bab990);
  for (u32 v = 1; v < 7; ++v) psp_store_u32(0x09C10A08 + 4 * v, 0x09baba0c);
  const u32 preludes[] = {0, 0x09baba5c, 0x09baba74, 0x09baba8c, 0x09babaa4, 0x09bababc, 0x09babacc};
  // Variants 1 and 6 share a word here, and the cases below expect the same main motion, 1403 2
  // 18, from both. Entry 0 is a filler, as the loop starts at 1.
  const u32 mains[] = {0, 0x09babb38, 0x09babb50, 0x09babb68, 0x09babb80, 0x09babb90, 0x09babb38};
  for (u32 v = 1; v < 7; ++v) {
    psp_store_u32(0x09C109E8 + 4 * v, preludes[v]);
    psp_store_u32(0x09C109C8 + 4 * v, mains[v]);
  }
  const Lines direct = {"anim 0 1 0", "motion 1403 4 0", "timer_update 0", "record 59 0"};
  // 7 lies just past the last table variant. A signed range check would take 0xFFFFFFFF for -1 and
  // index below the tables, so it has to start directly too.
  for (const u32 v : {0u, 7u, 0xFFFFFFFFu}) {
    SCOPED_TRACE(v);
    fresh();
    tick(ROW3, v);
    EXPECT_EQ(log, direct);
    EXPECT_EQ(step(), 1u);
    EXPECT_EQ(aux(), 255u);
    EXPECT_EQ(busy(), 40u);
    EXPECT_EQ(psp_load_u32(PC + 1556), 0x800u);
    EXPECT_EQ(psp_load_u32(PC + 1044), 0u);
  }
  struct Case {
    u32 variant;
    // Holds only the motion line that differs by variant; the loop appends the shared calls.
    // Variant 6 thus expects just timer_update and anim on its first frame.
    Lines prelude, main;
  };
  const Case cases[] = {
      {1, {"motion 1410 2 0"}, {"motion 1403 2 18"}},
      {2, {"motion 1417 2 0"}, {"motion 1403 0 20"}},
      {3, {"motion 1418 2 0"}, {"motion 1403 0 16"}},
      {4, {"motion 1421 4 0"}, {"motion 1403 0 12"}},
      {5, {"motion 1422 2 0"}, {}},  // no main motion, still the record
      {6, {}, {"motion 1403 2 18"}},  // no prelude motion
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.variant);
    fresh();
    tick(ROW3, c.variant);
    Lines want = c.prelude;
    want.insert(want.end(), {"timer_update 0", "anim 0 1 0"});
    EXPECT_EQ(log, want);
    EXPECT_EQ(step(), 0u);
    EXPECT_EQ(substep(), 1u);
    EXPECT_EQ(busy(), 40u);
    EXPECT_EQ(psp_load_u32(PC + 1556), 0x800u);
    tick(ROW3, c.variant);
    EXPECT_EQ(log, Lines{});
    motion_running(false);
    tick(ROW3, c.variant);
    want = c.main;
    want.insert(want.end(), {"timer_update 0", "record 59 0"});
    EXPECT_EQ(log, want);
    EXPECT_EQ(step(), 1u);
    EXPECT_EQ(aux(), 255u);
    EXPECT_EQ(psp_load_u32(PC + 1044), 0u);
  }
  // A later sub-step returns at once.
  fresh();
  psp_store_u8(PC + 470, 2);
  tick(ROW3, 1);
  EXPECT_EQ(log, Lines{});
  EXPECT_EQ(step(), 0u);
}

TEST_F(Kind7RowAttacksTest, Row3ActivePhase) {
  move = 3;
  resolved = 3;
  struct Case {
    f32 frame;
    u32 buffered;
    bool crossed;
    Lines expected;
  };
  // Here the two windows do not overlap: a new move is taken from 28.0 but no longer at 68.0, the
  // frame from which a waiting one is carried out.
  const Case cases[] = {
      {20.0f, 255, true, {"contact", "managed 17 5 0"}},
      {27.5f, 255, false, {"contact"}},
      {28.0f, 255, false, {"contact", "move_code", "follow_up 3 3 1"}},
      {67.5f, 3, false, {"contact"}},
      {68.0f, 3, false, {"contact", "follow_up 3 3 0"}},
      {68.0f, 255, false, {"contact"}},  // neither window
      {79.5f, 255, false, {"contact"}},
      {80.0f, 255, false, {"contact", "evade"}},
      {128.0f, 255, false, {"contact"}},
  };
  for (const Case& c : cases) {
    crossing = c.crossed ? std::set<f32>{22.0f} : std::set<f32>{};
    active(ROW3, 0, c.frame, c.buffered);
    EXPECT_EQ(calls(), c.expected) << c.frame;
  }
  motion_running(false);
  active(ROW3, 0, 30.0f);
  EXPECT_EQ(log, Lines{"change 4"});
  motion_running(true);
  contact = 1;
  active(ROW3, 0, 30.0f);
  EXPECT_EQ(log, Lines{"contact"});
}

TEST_F(Kind7RowAttacksTest, LatchedAttack) {
  fresh();
  // Row 3 ignores a later sub-step, but this start runs from sub-step 5 as well and must bring
  // both bytes back to 0.
  psp_store_u8(PC + 470, 5);
  psp_store_u8(PC + 471, 5);
  tick(LATCHED);
  EXPECT_EQ(log, (Lines{"anim 0 0 0", "motion 1413 0 0"}));
  EXPECT_EQ(step(), 1u);
  EXPECT_EQ(substep(), 0u);
  EXPECT_EQ(aux(), 0u);
  EXPECT_EQ(busy(), 7u);

  struct Case {
    f32 frame;
    u32 command, blocked, latched;
    u32 after;
    Lines expected;
  };
  // Commands 1 and 3 latch from 2.0 to below 30.0, commands 0 and 4 do not, and a nonzero +1556
  // refuses the latch even at frame 10. A latched sub-step requests action 17 from 22.0 on and
  // stays set, so the request is still made at 90.0.
  const Case cases[] = {
      {1.5f, 1, 0, 0, 0, {}},   {2.0f, 1, 0, 0, 1, {}},   {29.5f, 3, 0, 0, 1, {}}, {30.0f, 2, 0, 0, 0, {}},
      {10.0f, 4, 0, 0, 0, {}},  {10.0f, 0, 0, 0, 0, {}},  {10.0f, 2, 1, 0, 0, {}},
      {21.5f, 0, 0, 1, 1, {}},  {22.0f, 0, 0, 1, 1, {"action 1 17 4"}},   {90.0f, 0, 0, 1, 1, {"action 1 17 4"}},
  };
  for (const Case& c : cases) {
    set_step(1);
    psp_store_u8(PC + 470, c.latched);
    psp_store_u8(PC + 471, 9);
    psp_store_u32(PC + 4384, c.command);
    psp_store_u32(PC + 1556, c.blocked);
    at_frame(c.frame);
    tick(LATCHED);
    EXPECT_EQ(calls(), c.expected) << c.frame;
    EXPECT_EQ(substep(), c.after) << c.frame;
    // A new latch clears aux, turning the seeded 9 into 0. An older latch, or none, leaves the 9.
    EXPECT_EQ(aux(), c.after == 1 && c.latched == 0 ? 0u : 9u) << c.frame;
  }
  motion_running(false);
  psp_store_u8(PC + 470, 1);
  at_frame(40.0f);
  tick(LATCHED);
  EXPECT_EQ(calls(), (Lines{"action 1 17 4", "change 10"}));  // the end test runs after the request
}

}  // namespace
