/*
 * Checks six attack routines that share one shape, using a table of their frames, effects and
 * combo rows. The first three tests put each routine straight into its active phase and move the
 * animation frame, the crossed frames and the faked answers around; the others cover row 8's
 * guarded records, the starts, and the lead-in motions up to the attack. `move`, `resolved`,
 * `contact` and `crossing` are fixture state that outlives a tick, so a loop has to set or restore
 * them before the next member runs.
 */
#include "game/game_task/object_field_cluster_3/kind7_test_fixture.h"

namespace gt = game::game_task;

namespace {

using Lines = std::vector<std::string>;

struct Effect {
  f32 frame;
  u32 a, b;
};
struct Member {
  const char* name;
  // `active_step` is 2 for row 5, whose step 1 still waits for motion 1423 to end. `a1` is the
  // variant, which the active phases do not read; rows 12 and 8 pass 1 here and behave the same.
  u32 address, a1, active_step, row;
  bool contact;
  std::vector<Effect> effects;
  // The input window includes `in_from` and excludes `in_below`. A buffered move commits from
  // `commit` on, and evading is possible from `evade_from` until just before 160.
  f32 in_from, in_below, commit, evade_from;
};
// Row 6 is the one whose evade window opens later than its commit, at 62 against 44. Row 8 reads
// input right up to 160, where evading ends too.
const Member MEMBERS[] = {
    {"row11", gt::player_kind7_attack_row11::address, 0, 1, 11, true, {{18, 9, 5}}, 28, 100, 38, 38},
    {"row5", gt::player_kind7_attack_row5::address, 0, 2, 5, true, {{18, 9, 5}}, 28, 100, 38, 38},
    {"row6", gt::player_kind7_attack_row6::address, 0, 1, 6, false, {{28, 8, 6}}, 34, 100, 44, 62},
    {"row7", gt::player_kind7_attack_row7::address, 0, 1, 7, true, {{22, 5, 5}}, 32, 100, 42, 42},
    {"row12", gt::player_kind7_attack_row12::address, 1, 1, 12, true, {{22, 5, 5}}, 32, 100, 42, 42},
    {"row8", gt::player_kind7_attack_row8::address, 1, 1, 8, false, {{14, 6, 6}, {34, 6, 6}, {84, 8, 6}}, 100, 160,
     110, 110},
};

class Kind7WindowAttacksTest : public Kind7ActionTest {
 protected:
  // The contact check comes before effects and windows, so its line leads the log of each routine
  // that makes it.
  Lines head(const Member& m) const { return m.contact ? Lines{"contact"} : Lines{}; }
  static Lines plus(Lines a, const Lines& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
  }
};

TEST_F(Kind7WindowAttacksTest, ActivePhaseWindowsCommitAndEvade) {
  for (const Member& m : MEMBERS) {
    SCOPED_TRACE(m.name);
    const std::string row = std::to_string(m.row);
    // The input window buffers the move the resolver accepts.
    move = 10;
    // Set again for each member, because the previous pass ended with `move` at 0 and `resolved`
    // at 255.
    resolved = 10;
    active(m.address, m.a1, m.in_from, 255, m.active_step);
    EXPECT_EQ(calls(), plus(head(m), {"move_code", "follow_up " + row + " 10 1"}));
    EXPECT_EQ(aux(), 10u);
    // Below the window nothing is read.
    active(m.address, m.a1, m.in_from - 0.5f, 255, m.active_step);
    EXPECT_EQ(calls(), head(m));
    // A refused move leaves 255, and the window closes at its end.
    resolved = 255;
    // This frame is past the commit, but 255 means nothing is buffered, so no commit follows and
    // the evade check still runs.
    active(m.address, m.a1, m.in_below - 0.5f, 255, m.active_step);
    EXPECT_EQ(calls(), plus(head(m), {"move_code", "follow_up " + row + " 10 1", "evade"}));
    EXPECT_EQ(aux(), 255u);
    active(m.address, m.a1, m.in_below, 255, m.active_step);
    EXPECT_EQ(calls(), plus(head(m), m.in_below < 160 ? Lines{"evade"} : Lines{}));
    // The commit performs the buffered move and ends the frame.
    active(m.address, m.a1, m.commit, 3, m.active_step);
    EXPECT_EQ(calls(), plus(head(m), {"follow_up " + row + " 3 0"}));
    // A buffered 3 stops the input from being read again, and no evade window in the table opens
    // before its commit. Row 6 at 43.5 therefore logs nothing.
    active(m.address, m.a1, m.commit - 0.5f, 3, m.active_step);
    EXPECT_EQ(calls(), plus(head(m), m.commit - 0.5f >= m.evade_from ? Lines{"evade"} : Lines{}));
    // The evade window without a buffered move.
    move = 0;
    // Move 4 is buffered here, so the commit wins over the evade: row 6 at 62 is already past 44
    // and logs "follow_up 6 4 0" alone.
    active(m.address, m.a1, m.evade_from, 4, m.active_step);
    EXPECT_EQ(calls(), plus(head(m), m.evade_from >= m.commit ? Lines{"follow_up " + row + " 4 0"} : Lines{"evade"}));
    // At 159.5 row 8 still reads input, so even move 0 goes to the resolver, which refuses it with
    // 255 and lets the evade check run.
    active(m.address, m.a1, 159.5f, 255, m.active_step);
    EXPECT_EQ(calls(), plus(head(m), m.in_below > 159.5f ? Lines{"move_code", "follow_up " + row + " 0 1", "evade"}
                                                         : Lines{"evade"}));
    active(m.address, m.a1, 160.0f, 255, m.active_step);
    EXPECT_EQ(calls(), head(m));
  }
}

TEST_F(Kind7WindowAttacksTest, EffectsFireInTheFramesThatCrossThem) {
  for (const Member& m : MEMBERS) {
    SCOPED_TRACE(m.name);
    for (const Effect& e : m.effects) {
      crossing = {e.frame};
      // Effects depend on `crossing`, not on the frame passed here. Frame 10 lies before every
      // input, commit and evade window, which keeps their calls out of the log.
      active(m.address, m.a1, 10.0f, 255, m.active_step);
      Lines want = plus(head(m), {"managed " + std::to_string(e.a) + " " + std::to_string(e.b) + " 0"});
      if (m.row == 8 && e.frame == 34) want.push_back("record 77 0");  // row 8's own event at 34
      EXPECT_EQ(calls(), want) << e.frame;
    }
    crossing = {};
  }
}

TEST_F(Kind7WindowAttacksTest, MotionEndAndContactEndTheFrame) {
  for (const Member& m : MEMBERS) {
    SCOPED_TRACE(m.name);
    motion_running(false);
    active(m.address, m.a1, 50.0f, 3, m.active_step);
    EXPECT_EQ(log, Lines{"change 4"});
    motion_running(true);
    contact = 1;
    // An effect and a commit are both due in this frame, so a contact reaction that failed to end
    // it would add lines to the log.
    crossing = {m.effects[0].frame};
    active(m.address, m.a1, m.commit, 3, m.active_step);
    if (m.contact) {
      EXPECT_EQ(log, Lines{"contact"});
    } else {
      // Rows 6 and 8 ignore the contact and go on to commit. The full log also holds the frame
      // tests and the effect, hence a search instead of an exact match.
      EXPECT_NE(index_of("follow_up " + std::to_string(m.row) + " 3 0"), -1);
    }
    contact = 0;
    crossing = {};
  }
}

TEST_F(Kind7WindowAttacksTest, Row8RecordsAt34And88OncePerGuard) {
  struct Case {
    f32 crossed;
    // +470 holds the last record spawned: 1 for frame 34, 2 for frame 88. Each test compares with
    // its own number only, so a guard of 2 lets the record at 34 spawn again and falls back to 1.
    u32 guard, after;
    Lines expected;
  };
  const Case cases[] = {
      {34, 0, 1, {"managed 6 6 0", "record 77 0"}},
      {34, 1, 1, {"managed 6 6 0"}},
      {34, 2, 1, {"managed 6 6 0", "record 77 0"}},
      {88, 1, 2, {"record 80 0"}},
      {88, 2, 2, {}},
  };
  for (const Case& c : cases) {
    crossing = {c.crossed};
    psp_store_u8(PC + 470, c.guard);
    active(gt::player_kind7_attack_row8::address, 0, 10.0f);
    EXPECT_EQ(calls(), c.expected) << c.crossed << " " << c.guard;
    EXPECT_EQ(substep(), c.after);
  }
}

TEST_F(Kind7WindowAttacksTest, DirectStarts) {
  struct Case {
    const char* name;
    u32 address, a1;
    Lines expected;
    // A `busy` of 7 is the seeded value, which row 12's direct start leaves alone. Bit 8 of +1040
    // belongs to the prelude starts, so it stays 0 here.
    u32 busy, flags_1040;
  };
  const Case cases[] = {
      {"row11", gt::player_kind7_attack_row11::address, 0, {"motion 1405 4 0", "timer_update 0", "record 72 0"}, 60, 0},
      {"row5", gt::player_kind7_attack_row5::address, 0, {"anim 0 1 0", "motion 1423 2 0", "timer_update 0"}, 60, 0},
      {"row6", gt::player_kind7_attack_row6::address, 0,
       {"anim 0 1 0", "motion 1406 4 0", "timer_update 0", "record 73 0", "gauge -20", "floor 0 1"}, 60, 0},
      {"row6 v2", gt::player_kind7_attack_row6::address, 2,
       {"anim 0 1 0", "motion 1406 4 0", "timer_update 0", "record 73 0", "gauge -20", "floor 0 1"}, 60, 0},
      {"row7", gt::player_kind7_attack_row7::address, 0,
       {"anim 0 1 0", "motion 1407 4 0", "timer_update 0", "record 74 0"}, 60, 0},
      {"row12", gt::player_kind7_attack_row12::address, 0, {"motion 1407 4 0", "timer_update 0", "record 75 0"}, 7, 0},
      {"row8", gt::player_kind7_attack_row8::address, 0,
       {"anim 0 1 0", "motion 1408 4 0", "timer_update 0", "record 76 0", "gauge -25", "floor 0 1"}, 60, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    set_step(0);
    psp_store_u8(PC + 470, 0);
    psp_store_u8(PC + 471, 0);
    psp_store_u32(PC + 1044, 1);
    psp_store_u16(PC + 1128, 7);
    // The seeded bit 1 must survive: the start ORs in 0x800, giving 0x801.
    psp_store_u32(PC + 1556, 0x1);
    psp_store_u32(PC + 1040, 0);
    tick(c.address, c.a1);
    EXPECT_EQ(log, c.expected);
    EXPECT_EQ(step(), 1u);
    EXPECT_EQ(aux(), 255u);
    EXPECT_EQ(substep(), 0u);
    EXPECT_EQ(psp_load_u32(PC + 1044), 0u);
    EXPECT_EQ(busy(), c.busy);
    EXPECT_EQ(psp_load_u32(PC + 1556), 0x801u);
    EXPECT_EQ(psp_load_u32(PC + 1040), c.flags_1040);
  }
}

TEST_F(Kind7WindowAttacksTest, Row5PlaysMotion1423ThenTheAttackFrom16) {
  // While the motion runs, step 1 does nothing; its end brings the attack motion and the record in
  // one tick.
  set_step(1);
  tick(gt::player_kind7_attack_row5::address);
  EXPECT_EQ(log, Lines{});
  motion_running(false);
  tick(gt::player_kind7_attack_row5::address);
  EXPECT_EQ(log, (Lines{"motion 1405 0 16", "timer_update 0", "record 71 0"}));
  EXPECT_EQ(step(), 2u);
}

TEST_F(Kind7WindowAttacksTest, PreludeVariants) {
  struct Case {
    const char* name;
    u32 address;
    Lines start, attack;
    // Row 8 puts +470 back to 0 when the attack starts, because its active phase reuses the field
    // as the record guard; a leftover 1 would suppress record 77 at frame 34. Rows 6 and 12 leave
    // it at 1.
    u32 busy, substep_after;
  };
  const Case cases[] = {
      {"row6", gt::player_kind7_attack_row6::address,
       {"anim 0 1 0", "motion 1424 2 0", "timer_update 0", "gauge -20", "floor 0 1"},
       {"motion 1406 0 24", "timer_update 0", "record 73 0"}, 60, 1},
      {"row12", gt::player_kind7_attack_row12::address, {"anim 0 1 0", "motion 1416 2 0", "timer_update 0"},
       {"motion 1407 0 20", "timer_update 0", "record 75 0"}, 40, 1},
      {"row8", gt::player_kind7_attack_row8::address,
       {"anim 0 1 0", "motion 1419 2 0", "timer_update 0", "gauge -25", "floor 0 1"},
       {"motion 1408 0 10", "timer_update 0", "record 76 0"}, 60, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    set_step(0);
    psp_store_u8(PC + 470, 0);
    psp_store_u8(PC + 471, 0);
    psp_store_u32(PC + 1044, 1);
    psp_store_u32(PC + 1556, 0);
    psp_store_u32(PC + 1040, 0);
    // The previous case ended with the motion stopped; without this the second tick would start
    // the attack at once.
    motion_running(true);
    tick(c.address, 1);
    EXPECT_EQ(log, c.start);
    EXPECT_EQ(step(), 0u);
    EXPECT_EQ(substep(), 1u);
    EXPECT_EQ(busy(), c.busy);
    EXPECT_EQ(psp_load_u32(PC + 1556), 0x800u);
    EXPECT_EQ(psp_load_u32(PC + 1040), 0x8u);
    tick(c.address, 1);  // the prelude plays
    EXPECT_EQ(log, Lines{});
    motion_running(false);
    tick(c.address, 1);
    EXPECT_EQ(log, c.attack);
    EXPECT_EQ(step(), 1u);
    EXPECT_EQ(substep(), c.substep_after);
    // Arming comes with the attack, not with the prelude, so +471 and +1044 are checked after the
    // third tick.
    EXPECT_EQ(aux(), 255u);
    EXPECT_EQ(psp_load_u32(PC + 1044), 0u);
  }
}

}  // namespace
