// Action 29: the approach and back-off around the owner, the endings by the owner's hit points and
// the latch, the resurfacing when stuck, and the hop at the owner.
#include "game/game_task/companion/companion_test_fixture.h"

#include "game/game_task/task_core/task_globals.h"
#include "game_records/eboot/globals.h"
#include "game_records/game_task/globals.h"

namespace {

namespace gt = game::game_task;
using Log = std::vector<std::string>;

// Guest address used as the owner's record; the fixture stores it in the companion's leader
// pointer at +4628.
constexpr u32 OWNER = 0x08C40000;

// The latch and turn fakes log their calls and answer from `latch` and `facing`, which lets a test
// steer the state machine and check the order of its calls. The "turn 1536" entries of the
// approach and back-off come from inside companion_head_to_point_1015, whose last argument shows
// as the final digit: 0 toward the owner, 1 away.
class LeapToOwnerTest : public CompanionTest {
 protected:
  void SetUp() override {
    CompanionTest::SetUp();
    psp_store_u32(COMPANION + 4628, OWNER);
    // Hit points must be at least 1 as a signed halfword, or states 1 and 2 leave before asking
    // the latch.
    psp_store_u16(OWNER + 740, 10);
    psp_store_float(OWNER + 512, 1000.0f);
    // With a speed factor of 1 the extra turn of a pushed companion is 1 * 2048, the number seen
    // in the logs.
    psp_store_float(COMPANION + 4560, 1.0f);
    psp_store_u8(COMPANION + 4620, 1);  // the running motion already started
    psp_store_u32(TASK_OBJECT_MANAGER_PTR, 0x08D10000);
    fake_fn(gt::partner_linked_latch_update::address, [this] {
      EXPECT_EQ(reg(R_A0), COMPANION);
      log.push_back("latch?");
      reg(R_V0) = latch;
    });
    fake_fn(gt::companion_turn_toward_point::address, [this] {
      EXPECT_EQ(reg(R_A1), OWNER + 512);
      log.push_back("turn " + std::to_string(reg(R_A2)) + " " + std::to_string(reg(R_A3)));
      reg(R_V0) = facing;
    });
    fake_fn(gt::spawn_task_object_35::address, [this] { log.push_back("object35"); });
  }
  void step() { run(gt::companion_leap_to_owner_update::address); }
  void set_state(u32 s) { psp_store_u8(COMPANION + 4624, s); }
  u32 state() const { return psp_load_u8(COMPANION + 4624); }
  // Moves the companion along x only, so the distance is d while both z values are equal; 200.5
  // puts it at x 799.5.
  void away(f32 d) { psp_store_float(COMPANION + 512, 1000.0f - d); }
  u32 latch = 1, facing = 1;
};

// State 0 only moves on to state 1, hence the empty log. In the table, 200.0 still passes the
// inclusive limit and gets the facing test, logged as "turn 0 0", while 200.5 stops before it.
TEST_F(LeapToOwnerTest, TheApproachHopsWhenFacingWithin200AndBacksOffOtherwise) {
  step();
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(state(), 1u);
  const struct { f32 d; u32 pushed, facing; Log log; u32 next; } cases[] = {
      {200.5f, 0, 1, {"latch?", "turn 1536 0"}, 1},
      {200.5f, 5, 1, {"latch?", "turn 1536 0", "turn 2048 0"}, 1},
      {200.0f, 0, 1, {"latch?", "turn 1536 0", "turn 0 0"}, 4},
      {100.0f, 0, 0, {"latch?", "turn 1536 0", "turn 0 0"}, 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.d);
    log.clear();
    set_state(1);
    psp_store_u8(COMPANION + 4620, 1);
    away(c.d);
    psp_store_u16(COMPANION + 5044, c.pushed);
    facing = c.facing;
    step();
    EXPECT_EQ(log, c.log);
    EXPECT_EQ(state(), c.next);
    if (c.next == 4) {
      EXPECT_EQ(phase(), 0u);
    }
  }
}

// Exactly 380 is not beyond the limit, so the companion keeps backing off; 380.5 returns it to the
// approach. A push is checked before the distance and ends the back-off even at 100.
TEST_F(LeapToOwnerTest, TheBackOffRunsAwayTo380OrTurnsBackWhenPushed) {
  const struct { f32 d; u32 pushed; Log log; u32 next; } cases[] = {
      {380.0f, 0, {"latch?", "turn 1536 1"}, 2},
      {380.5f, 0, {"latch?"}, 1},
      {100.0f, 1, {"latch?", "turn 2048 0"}, 1},
  };
  for (const auto& c : cases) {
    log.clear();
    set_state(2);
    away(c.d);
    psp_store_u16(COMPANION + 5044, c.pushed);
    step();
    EXPECT_EQ(log, c.log);
    EXPECT_EQ(state(), c.next);
  }
}

// 0xFFFF hit points read as -1 and end the action. Just the low byte of the latch answer counts,
// so 0x100 is a 0 while 2 lets the action go on to the test for 90 pushed frames.
TEST_F(LeapToOwnerTest, TheOwnerAndTheLatchEndTheApproachAndAStuckCompanionResurfaces) {
  const struct { u32 hp, latch, pushed; Log log; u32 next; } cases[] = {
      {0, 1, 0, {"action 17"}, 0},
      {0xFFFF, 1, 0, {"action 17"}, 0},
      {1, 0x100, 0, {"latch?", "action 17"}, 0},
      {1, 2, 90, {"latch?"}, 3},
  };
  for (u32 s : {1u, 2u}) {
    for (const auto& c : cases) {
      log.clear();
      set_state(s);
      psp_store_u8(COMPANION + 4620, 5);
      psp_store_u16(OWNER + 740, c.hp);
      latch = c.latch;
      psp_store_u16(COMPANION + 5044, c.pushed);
      step();
      EXPECT_EQ(log, c.log) << s;
      EXPECT_EQ(state(), c.next);
      if (c.next == 3) {
        EXPECT_EQ(phase(), 0u);
      }
    }
  }
}

TEST_F(LeapToOwnerTest, TheRelocationRestartsTheActionWhenTheResurfaceEnds) {
  for (u32 i = 0; i < 8; ++i) psp_store_u32(COMPANION_RESURFACE_OWNER_STEPS + 4 * i, 0x09a7ca38);  // its step 0
  // Offset 28 is entry 7 of the table, matching the phase 7 set below.
  psp_store_u32(COMPANION_RESURFACE_OWNER_STEPS + 28, 0x09a7cfc8);                                  // its end step
  set_state(3);
  set_phase(0);
  step();  // the resurface's first step
  EXPECT_EQ(log, (Log{"motion 1017 4 0"}));
  EXPECT_EQ(state(), 3u);
  log.clear();
  set_phase(7);
  end_motion();
  step();  // its last: it changes to action 17 and answers 1
  // The resurfacing has already switched to action 17 when it answers 1, so action 29 must be
  // entered again after it, and the state goes to 1 for a new approach.
  EXPECT_EQ(log, (Log{"action 17", "action 29"}));
  EXPECT_EQ(state(), 1u);
}

TEST_F(LeapToOwnerTest, TheHopTurnsByAFixedStepAndEndsTheAction) {
  set_state(4);
  set_phase(0);
  // A factor of 3 would turn a scaled step into 4608; the logged 1536 shows that the hop ignores
  // it.
  psp_store_float(COMPANION + 4560, 3.0f);
  step();
  EXPECT_EQ(log, (Log{"turn 1536 0", "motion 1022 0 0", "object35"}));
  log.clear();
  set_phase(3);
  end_motion();
  step();
  EXPECT_EQ(log, (Log{"turn 1536 0", "action 17"}));
  // States above 4 hand over to action 17 without resetting the state byte, unlike the exit
  // through the owner or latch checks, which writes 0.
  for (u32 s : {5u, 255u}) {
    log.clear();
    set_state(s);
    step();
    EXPECT_EQ(log, (Log{"action 17"}));
    EXPECT_EQ(state(), s);
  }
}

}  // namespace
