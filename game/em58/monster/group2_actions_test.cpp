// Group 2: the dispatch through the case table (handler and argument per number, numbers past
// the table), the curve actions, the single motion, the wait for a player and the descent.
#include "game/em58/monster/em58_handler_test_fixture.h"

#include "game_records/eboot/globals.h"
#include "game_records/em58/globals.h"

namespace {

namespace em = game::em58;
using namespace em58_test;

// Player i's record starts at this address plus 0x1000 * i, so player 2 is at 0x08C42000. The six
// records end at 0x08C46000, below the manager's address.
constexpr u32 PLAYERS = 0x08C40000;
// Serves only as a pointer value: the lookup fake compares it with a0, and no test stores anything
// behind it.
constexpr u32 PLAYER_MANAGER = 0x08C50000;

// Adds a fake player table to the handler fixture. Tests choose who exists through present and
// write each player's area into its record; the lookups then appear in the same log as the motion
// and curve calls, so one comparison checks both the calls and their order.
class Group2Test : public HandlerTest {
 protected:
  void SetUp() override {
    HandlerTest::SetUp();
    psp_store_u32(PLAYER_MANAGER_PTR, PLAYER_MANAGER);
    // Checks on every lookup that a0 holds the manager read through PLAYER_MANAGER_PTR, and logs
    // the index before answering, so absent players are counted too.
    fake_fn(game::eboot::player_table_get::address, [this] {
      EXPECT_EQ(guest_regs.r[R_A0], PLAYER_MANAGER);
      const u32 i = guest_regs.r[R_A1];
      log.push_back({"player", i});
      // The range test comes first to keep a wrong index from reading outside present. An absent
      // player gives 0, which the wait has to reject before it reads an area.
      guest_regs.r[R_V0] = i < 6 && present[i] ? PLAYERS + 0x1000 * i : 0;
    });
  }
  // Everyone is absent until a test says otherwise. The framework builds a new fixture object for
  // each test, so nothing has to be reset.
  bool present[6] = {};
};

struct Handler { u32 address; const char* name; };


TEST_F(Group2Test, EachNumberCallsItsHandlerWithItsArgument) {
  // Handlers of other parts are fakes that log their a1; those of this part run their step 0,
  // told apart by their motion record, the curve actions' flag showing their a1.
  const Handler H[] = {
      {em::em58_motion1_then_action_2_0::address, "m1"}, {em::em58_motion14_then_action_2_18::address, "m14"},
      {em::em58_turn_to_point::address, "turn"},         {em::em58_travel_to_point::address, "travel"},
      {em::em58_rise_to_point_height::address, "rise"}};
  for (const Handler& h : H) logged(h.address, h.name);
  struct Expected { const char* what; u32 arg; };
  // Indexed by action number. Rows 0 and 1 expect the table's address because the runner loads it
  // into a1 before the jump and those two entries leave it there.
  const Expected EXPECTED[23] = {
      {"m1", EM58_GROUP2_CASES}, {"m14", EM58_GROUP2_CASES}, {"turn", 1}, {"turn", 2}, {"travel", 0},
      {"travel", 2}, {"travel", 1}, {"rise", 0}, {"rise", 1},
      {"motion", 2}, {"motion", 3}, {"motion", 5}, {"motion", 6}, {"motion", 2}, {"motion", 3}, {"motion", 5},
      {"motion", 6}, {"motion", 7}, {"motion", 12}, {"travel", 3}, {"motion", 1}, {"motion", 2}, {"motion", 22}};
  // Entries lie 16 bytes apart: number 9 gets 0x09d1cf94, the first of the curve action entries.
  for (u32 i = 0; i < 23; ++i) psp_store_u32(EM58_GROUP2_CASES + 4 * i, i == 22 ? 0x09d1d064 : 0x09d1cf04 + 16 * i);
  for (u32 i = 0; i < 23; ++i) {
    SCOPED_TRACE(i);
    log.clear();
    // The handler of the previous pass may have left step 1, in which case the next one would
    // continue a motion instead of starting and logging its own.
    set_step(0);
    // The curve actions store 1 or nothing, so a 1 left by number 13 would hide a missing store at
    // number 14.
    psp_store_u8(MONSTER + EM58_MONSTER_FLAG_BYTE, 0);
    psp_store_u8(MONSTER + GAME_ACTOR_ACTION_NUMBER, i);
    run(em::em58_group2_run::address);
    ASSERT_FALSE(log.empty());
    const Call& first = i == 22 ? log[1] : log[0];  // the descent clears the velocity first
    EXPECT_EQ(first, (Call{EXPECTED[i].what, EXPECTED[i].arg}));
    // Numbers 9 to 12 and 13 to 16 run the same four curve actions, first with a1 = 0 and then
    // with a1 = 1. The flag byte is the only trace of that difference.
    if (i >= 9 && i <= 16) { EXPECT_EQ(psp_load_u8(MONSTER + EM58_MONSTER_FLAG_BYTE), i >= 13 ? 1u : 0u); }
  }
}

// The jump target is read from memory at run time: number 0 follows whatever address its slot
// holds, and the argument comes from the entry reached, not from the number.
TEST_F(Group2Test, TheTableDecidesTheEntry) {
  logged(em::em58_travel_to_point::address, "travel");
  psp_store_u32(EM58_GROUP2_CASES + 4 * 0, 0x09d1d034);  // number 0 names the mode-3 travel
  psp_store_u8(MONSTER + GAME_ACTOR_ACTION_NUMBER, 0);
  run(em::em58_group2_run::address);
  EXPECT_EQ(log, (std::vector<Call>{{"travel", 3}}));
}

TEST_F(Group2Test, NumbersPastTheTableRunNothing) {
  // 23 is the first number the bound rejects, and 255 is the largest the action byte can hold.
  for (u32 i : {23u, 100u, 255u}) {
    psp_store_u32(EM58_GROUP2_CASES + 4 * i, 0x09d1cf04);  // beyond the table: never read
    psp_store_u8(MONSTER + GAME_ACTOR_ACTION_NUMBER, i);
    run(em::em58_group2_run::address);
  }
  EXPECT_TRUE(log.empty());
}

struct Curve { u32 address; u32 record; u32 set; };
// Only the actions that take a flag and clamp to the floor are listed. Action 12 does neither and
// has its own test. The set does not follow from the motion number: motion 5 goes with set 4.
const Curve CURVES[] = {{em::em58_curve_action_2::address, 2, 0}, {em::em58_curve_action_3::address, 3, 1},
                        {em::em58_curve_action_5::address, 5, 4}, {em::em58_curve_action_6::address, 6, 5}};

TEST_F(Group2Test, CurveActionsStartTheirMotionAndSet) {
  for (const Curve& c : CURVES) {
    // 0x100 has a zero low byte, so it shows that the whole register is tested and that the byte
    // stored is 1, not the flag itself.
    for (u32 flag : {0u, 1u, 0x100u}) {
      SCOPED_TRACE(testing::Message() << c.record << " " << flag);
      log.clear();
      set_step(0);
      // 5 tells an untouched byte from one that was cleared or raised.
      psp_store_u8(MONSTER + EM58_MONSTER_FLAG_BYTE, 5);
      // Must come through unchanged: these actions set the stance without clearing the collision
      // bit, unlike motion 7 and action 12.
      psp_store_u32(MONSTER + GAME_ACTOR_COLLISION_FLAGS, 3);
      run(c.address, flag);
      EXPECT_EQ(step(), 1u);
      EXPECT_EQ(ground(), 2u);
      EXPECT_EQ(psp_load_u8(MONSTER + EM58_MONSTER_FLAG_BYTE), flag ? 1u : 5u);
      EXPECT_EQ(psp_load_u32(MONSTER + GAME_ACTOR_COLLISION_FLAGS), 3u);
      EXPECT_EQ(log, (std::vector<Call>{{"motion", c.record}, {"curve", c.set}}));
    }
  }
}

TEST_F(Group2Test, CurveActionsEndAndClampToTheFloor) {
  for (const Curve& c : CURVES) {
    SCOPED_TRACE(c.record);
    const bool by_distance = c.record == 5;
    // Motion ended, far from the point: all but action 5 end.
    log.clear();
    set_step(1);
    running(false);
    set_fl(GAME_ACTOR_POSITION, 0);
    // The points differ by 600 along x, beyond the 500 limit, so action 5 goes on although its
    // motion has ended.
    set_fl(GAME_ACTOR_TARGET_POINT, 600.0f);
    // Starts 5 below the floor, to show that the clamp also runs on the call that hands over.
    set_fl(GAME_ACTOR_POSITION_Y, -3.0f);
    set_fl(GAME_ACTOR_GROUND_HEIGHT, 2.0f);
    run(c.address, 0);
    EXPECT_EQ(step(), by_distance ? 1u : 2u);
    EXPECT_EQ(log.back().what, by_distance ? "curvestep" : "enter20");
    EXPECT_EQ(fl(GAME_ACTOR_POSITION_Y), 2.0f);
    // Step 2: only the clamp; above the floor it stays.
    log.clear();
    set_step(2);
    set_fl(GAME_ACTOR_POSITION_Y, 7.0f);
    run(c.address, 0);
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(fl(GAME_ACTOR_POSITION_Y), 7.0f);
  }
}

TEST_F(Group2Test, CurveAction5EndsBelow500InThePlane) {
  struct Case { f32 dx, dy, dz; bool ends; };
  // The first case is exactly 500 (300 and 400 at right angles) and must not end, as the test is
  // strictly below. The second is about 499.9 once the 5000 in y is dropped. The last shows that
  // the sign of the offset does not matter.
  const Case CASES[] = {{300, 0, 400, false}, {300, 5000, 399.9f, true}, {0, 0, 0, true}, {-499, 0, 0, true}};
  for (const Case& c : CASES) {
    SCOPED_TRACE(testing::Message() << c.dx << "," << c.dz);
    log.clear();
    set_step(1);
    running(true);  // the motion plays no part
    set_fl(GAME_ACTOR_POSITION, 10.0f);
    set_fl(GAME_ACTOR_POSITION_Z, 20.0f);
    set_fl(GAME_ACTOR_TARGET_POINT, 10.0f + c.dx);
    set_fl(GAME_ACTOR_TARGET_Y, c.dy);
    set_fl(GAME_ACTOR_TARGET_POINT + 8, 20.0f + c.dz);
    // This is a NaN. Had the distance included the fourth word, the comparison would be false and
    // the cases that should end would not.
    psp_store_u32(MONSTER + GAME_ACTOR_POSITION + 12, 0x7FC00000);  // the fourth words are copied too
    run(em::em58_curve_action_5::address, 0);
    EXPECT_EQ(step(), c.ends ? 2u : 1u);
    EXPECT_EQ(fl(GAME_ACTOR_TARGET_Y), c.dy);  // only the copies lose their y
  }
}

TEST_F(Group2Test, CurveAction12KeepsAskingWithStepOne) {
  set_step(0);
  // Goes in as 0xF and comes out as 0xD: only the bit of value 2 is cleared.
  psp_store_u32(MONSTER + GAME_ACTOR_COLLISION_FLAGS, 0xF);
  run(em::em58_curve_action_12::address);
  EXPECT_EQ(log, (std::vector<Call>{{"motion", 12}, {"curve", 12}}));
  EXPECT_EQ(psp_load_u32(MONSTER + GAME_ACTOR_STEP_TIMER), 5u);
  EXPECT_EQ(psp_load_u32(MONSTER + GAME_ACTOR_COLLISION_FLAGS), 0xDu);
  EXPECT_EQ(ground(), 2u);
  log.clear();
  running(true);
  set_fl(GAME_ACTOR_POSITION_Y, -10.0f);
  set_fl(GAME_ACTOR_GROUND_HEIGHT, 0.0f);
  run(em::em58_curve_action_12::address);
  ASSERT_EQ(log.size(), 1u);
  running(false);
  run(em::em58_curve_action_12::address);
  run(em::em58_curve_action_12::address);
  // One curve step while the motion ran, then a curve step and a handover for each of the two
  // calls after it ended: 1 + 2 * 2.
  ASSERT_EQ(log.size(), 5u);
  EXPECT_EQ(log[2].what, "enter20");
  EXPECT_EQ(log[4].what, "enter20");
  EXPECT_EQ(step(), 1u);
  EXPECT_EQ(fl(GAME_ACTOR_POSITION_Y), -10.0f);  // never clamped
}

TEST_F(Group2Test, Motion7PlaysOnce) {
  set_step(0);
  psp_store_u32(MONSTER + GAME_ACTOR_COLLISION_FLAGS, 2);
  run(em::em58_motion7_action::address);
  EXPECT_EQ(log, (std::vector<Call>{{"motion", 7}}));
  EXPECT_EQ(psp_load_u32(MONSTER + GAME_ACTOR_COLLISION_FLAGS), 0u);
  EXPECT_EQ(ground(), 2u);
  running(true);
  run(em::em58_motion7_action::address);
  EXPECT_EQ(step(), 1u);
  running(false);
  run(em::em58_motion7_action::address);
  // The extra call finds step 2 and does nothing, which keeps the log at one start and one
  // handover.
  run(em::em58_motion7_action::address);
  EXPECT_EQ(step(), 2u);
  ASSERT_EQ(log.size(), 2u);
  EXPECT_EQ(log[1].what, "enter20");
}

TEST_F(Group2Test, WaitStartsMotion1) {
  set_step(0);
  run(em::em58_wait_for_player_action::address);
  // The starting call returns before the player loop, so no lookup is logged.
  EXPECT_EQ(log, (std::vector<Call>{{"motion", 1}}));
  EXPECT_EQ(step(), 1u);
  EXPECT_EQ(ground(), 2u);
}

TEST_F(Group2Test, WaitEndsOnTheFirstPlayerInTheArea) {
  psp_store_u16(MONSTER + GAME_ACTOR_AREA, 12);
  for (u32 i = 0; i < 6; ++i) psp_store_u16(PLAYERS + 0x1000 * i + GAME_ACTOR_AREA, i == 2 || i >= 4 ? 12 : 11);
  // Player 1 is absent and must be passed over. Player 2 is the first match, so the log holds
  // lookups 0, 1 and 2 and the handover, and player 3 is not asked for.
  present[0] = present[2] = present[3] = present[4] = true;
  set_step(1);
  psp_store_u8(MONSTER + GAME_ACTOR_CONTROLLED, 1);
  run(em::em58_wait_for_player_action::address);
  ASSERT_EQ(log.size(), 4u);
  EXPECT_EQ(log[2], (Call{"player", 2}));
  EXPECT_EQ(log[3].what, "enter20");
  // The wait does not advance its own step.
  EXPECT_EQ(step(), 1u);
}

TEST_F(Group2Test, WaitIgnoresPlayersFourAndFiveAndUncontrolled) {
  psp_store_u16(MONSTER + GAME_ACTOR_AREA, 12);
  for (u32 i = 0; i < 6; ++i) psp_store_u16(PLAYERS + 0x1000 * i + GAME_ACTOR_AREA, i >= 4 ? 12 : 11);
  for (bool& p : present) p = true;
  set_step(1);
  psp_store_u8(MONSTER + GAME_ACTOR_CONTROLLED, 1);
  run(em::em58_wait_for_player_action::address);
  ASSERT_EQ(log.size(), 4u);
  EXPECT_EQ(log[3], (Call{"player", 3}));
  log.clear();
  // Player 0 would now match, so the empty log can only come from the controlled check, which
  // precedes the lookups.
  psp_store_u16(PLAYERS + GAME_ACTOR_AREA, 12);
  psp_store_u8(MONSTER + GAME_ACTOR_CONTROLLED, 0);
  run(em::em58_wait_for_player_action::address);
  EXPECT_TRUE(log.empty());
  set_step(2);
  psp_store_u8(MONSTER + GAME_ACTOR_CONTROLLED, 1);
  run(em::em58_wait_for_player_action::address);
  EXPECT_TRUE(log.empty());
}

TEST_F(Group2Test, DescentStart) {
  set_step(0);
  psp_store_u8(MONSTER + GAME_ACTOR_GROUND, 7);
  // 3 along x and 4 along y give 5: the approach distance counts height, unlike the plane test of
  // action 5.
  set_fl(GAME_ACTOR_TARGET_POINT, 3.0f);
  set_fl(GAME_ACTOR_TARGET_Y, 4.0f);
  psp_store_u32(MONSTER + GAME_ACTOR_STEP_TIMER, 8);
  psp_store_u32(MONSTER + GAME_ACTOR_COLLISION_FLAGS, 2);
  set_fl(GAME_ACTOR_POSITION_Y, 0.0f);
  set_fl(GAME_ACTOR_GROUND_HEIGHT, 0.0f);
  run(em::em58_descent_action::address);
  ASSERT_EQ(log.size(), 2u);
  EXPECT_EQ(log[0].what, "clearvel");
  EXPECT_EQ(log[1], (Call{"motion", 22}));
  EXPECT_EQ(fl(GAME_ACTOR_APPROACH_LEFT), 5.0f);
  EXPECT_EQ(psp_load_u32(MONSTER + GAME_ACTOR_STEP_TIMER), 0u);
  EXPECT_EQ(psp_load_u32(MONSTER + GAME_ACTOR_COLLISION_FLAGS), 0u);
  EXPECT_EQ(step(), 1u);
  EXPECT_EQ(ground(), 2u);
}

TEST_F(Group2Test, DescentRippleAndLanding) {
  struct Case { u32 n; f32 vy; };
  // The ripple repeats every 64 frames: its sine is 0 at 0, +1 at 16, 0 at 32 and -1 at 48, added
  // to the steady -10.
  const Case CASES[] = {{0, -10.0f}, {16, -9.0f}, {32, -10.0f}, {48, -11.0f}};
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.n);
    set_step(1);
    psp_store_u32(MONSTER + GAME_ACTOR_STEP_TIMER, c.n);
    // High enough that a single move, at most 11 down, cannot land.
    set_fl(GAME_ACTOR_POSITION_Y, 500.0f);
    set_fl(GAME_ACTOR_GROUND_HEIGHT, 0.0f);
    run(em::em58_descent_action::address);
    EXPECT_NEAR(fl(GAME_ACTOR_LIFT_A), c.vy, 1e-5);
    EXPECT_EQ(psp_load_u32(MONSTER + GAME_ACTOR_STEP_TIMER), c.n + 1);
    EXPECT_EQ(step(), 1u);
    EXPECT_EQ(fl(GAME_ACTOR_POSITION_Y), 500.0f + fl(GAME_ACTOR_LIFT_A));
  }
  // On the floor: the move takes it below, the landing puts it back and passes to step 2.
  set_fl(GAME_ACTOR_POSITION_Y, 0.0f);
  psp_store_u32(MONSTER + GAME_ACTOR_STEP_TIMER, 0);
  run(em::em58_descent_action::address);
  EXPECT_EQ(step(), 2u);
  EXPECT_EQ(fl(GAME_ACTOR_POSITION_Y), 0.0f);
  // Exactly on the floor after the move also lands.
  set_step(1);
  psp_store_u32(MONSTER + GAME_ACTOR_STEP_TIMER, 0);
  // 10 - 10 leaves the height equal to the floor, and the landing test accepts equality.
  set_fl(GAME_ACTOR_POSITION_Y, 10.0f);
  run(em::em58_descent_action::address);
  EXPECT_EQ(step(), 2u);
}

TEST_F(Group2Test, DescentWaitsForTheMotionThenClampsOnly) {
  set_step(2);
  running(true);
  run(em::em58_descent_action::address);
  EXPECT_TRUE(log.empty());
  running(false);
  run(em::em58_descent_action::address);
  EXPECT_EQ(step(), 3u);
  ASSERT_EQ(log.size(), 1u);
  EXPECT_EQ(log[0].what, "enter20");
  // Step 3 has no branch of its own, so only the closing clamp acts on this height.
  set_fl(GAME_ACTOR_POSITION_Y, -4.0f);
  run(em::em58_descent_action::address);
  EXPECT_EQ(log.size(), 1u);
  EXPECT_EQ(fl(GAME_ACTOR_POSITION_Y), 0.0f);
}

}  // namespace
