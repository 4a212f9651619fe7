// The action run and the action start: the run switch by group, the start switch with its
// target and mode rules, groups 5 and 6 inline, and the start routines of groups 0 and 1.
#include "game/em40/monster/em40_test_fixture.h"

#include <bit>

#include "game_records/em40/globals.h"
#include "game_records/game_task/globals.h"

namespace {

using namespace em40_test;
namespace em = game::em40;
namespace gt = game::game_task;
namespace eb = game::eboot;

// Drives the run switch and the start switch of em40 by writing their guest jump tables by hand
// and replacing the routines behind them with recording fakes. A test sets the actor's bytes,
// enters the switch at its guest address, then compares the ordered call log and the actor fields
// with what that path should leave. The call log, actor fields and fake results are shared state,
// so tests that make several starts clear the log and put back the fields they check before a
// further start.
constexpr u32 PLAY_STATE = 0x08C50000;


// --- the run switch --------------------------------------------------------------------------

TEST_F(ActionStartTest, RunCallsTheGroupsHandlerSwitch) {
  // Index g is the action group, so the order here must match the order of the run switch's case
  // entries.
  const u32 switches[8] = {em::em40_action_switch_group0::address, em::em40_action_group1_dispatch::address,
                           em::em40_action_group2_dispatch::address, em::em40_action_group3_dispatch::address,
                           em::em40_action_group4_dispatch::address, em::psp_func_09D28C48::address,
                           em::psp_func_09D28CD8::address, em::psp_func_09D28D60::address};
  for (u32 g = 0; g < 8; ++g) {
    noted(switches[g], "switch");
    // The case entries lie 16 bytes apart: group 0 gives 0x09d1b51c and group 7 gives 0x09d1b51c +
    // 112 = 0x09d1b58c.
    psp_store_u32(EM40_RUN_CASES + 4 * g, 0x09d1b51c + 16 * g);
  }
  for (u32 g = 0; g < 8; ++g) {
    SCOPED_TRACE(g);
    // The number is offset by 30 so that swapping the group and number bytes in the noted pair
    // would fail.
    set_action(g, 30 + g);
    run(em::em40_run_action::address);
    EXPECT_EQ(calls(switches[g]), 1);
    EXPECT_EQ(byte(GAME_ACTOR_LAST_GROUP), g);
    EXPECT_EQ(byte(GAME_ACTOR_LAST_SUBACTION), 30 + g);
  }
}

// The pair is stored before the range check, so an out-of-range group is still noted although no
// handler runs. 8 is the first value refused and 255 the largest a byte holds.
TEST_F(ActionStartTest, RunOfAGroupPastSevenOnlyNotesThePair) {
  set_action(8, 3);
  run(em::em40_run_action::address);
  EXPECT_EQ(byte(GAME_ACTOR_LAST_GROUP), 8u);
  EXPECT_EQ(byte(GAME_ACTOR_LAST_SUBACTION), 3u);
  set_action(255, 4);
  run(em::em40_run_action::address);
  EXPECT_EQ(byte(GAME_ACTOR_LAST_GROUP), 255u);
}

// --- the start switch ------------------------------------------------------------------------

class BeginTest : public ActionStartTest {
 protected:
  void SetUp() override {
    ActionStartTest::SetUp();
    noted(gt::actor_pick_initial_target::address, "target");
    logged(gt::actor_load_kind_params::address, "kind row");
    const u32 routines[5] = {em::em40_begin_action_group0::address, em::em40_begin_action_group1::address,
                             em::em40_begin_action_group2::address, em::em40_begin_action_group3::address,
                             em::em40_begin_action_group4::address};
    for (u32 g = 0; g < 5; ++g) {
      // The extra callback records a2, which shows that the mode kept in s3 across the earlier
      // calls reaches the start routine.
      logged(routines[g], group_names[g], [this] { log.push_back({"mode", guest_regs.r[R_A2]}); });
      // These five entries are 24 bytes apart, from 0x09d1b62c for group 0 to 0x09d1b68c for group
      // 4; groups 5 to 7 have bodies of other sizes and are set one by one.
      psp_store_u32(EM40_BEGIN_CASES + 4 * g, 0x09d1b62c + 24 * g);
    }
    psp_store_u32(EM40_BEGIN_CASES + 4 * 5, 0x09d1b6a4);
    psp_store_u32(EM40_BEGIN_CASES + 4 * 6, 0x09d1b6fc);
    // Group 7 enters partway through group 6's code, past the re-placement check, and shares its
    // speed store and action change.
    psp_store_u32(EM40_BEGIN_CASES + 4 * 7, 0x09d1b72c);
    psp_store_u32(PLAY_STATE_PTR, PLAY_STATE);
    fake_fn(eb::record_mode46_value::address, [this] {
      EXPECT_EQ(guest_regs.r[R_A0], PLAY_STATE);
      EXPECT_EQ(guest_regs.r[R_A1], ACTOR);
      // Read when the fake is called, so a test can change mode46 after SetUp.
      guest_regs.r[R_V0] = mode46;
    });
    noted(gt::actor_place_at_spawn::address, "place");
  }
  const char* group_names[5] = {"group0", "group1", "group2", "group3", "group4"};
  u32 mode46 = 0;
};

TEST_F(BeginTest, GroupsZeroToFourGoToTheirStartRoutines) {
  // A controlled actor gets its target picked first and skips the mode check, which is why mode 3
  // still reaches the routines here.
  set_byte(GAME_ACTOR_CONTROLLED, 1);
  for (u32 g = 0; g < 5; ++g) {
    SCOPED_TRACE(g);
    log.clear();
    start(em::em40_begin_action::address, g, 12, 3);
    EXPECT_EQ(log, (std::vector<Call>{{"target", 0}, {"kind row", 0}, {group_names[g], 12}, {"mode", 3}}));
  }
}

// The early exit comes before the kind parameters are loaded, so even "kind row" is absent from
// the log. Only the low byte of the mode counts: 0x103 acts as 3 and 0xFFFFFF04 as 4.
TEST_F(BeginTest, WithoutControlModesThreeAndFourDoNothing) {
  for (u32 mode : {3u, 4u, 0x103u, 0xFFFFFF04u}) {
    log.clear();
    start(em::em40_begin_action::address, 0, 1, mode);
    EXPECT_EQ(log, std::vector<Call>{}) << mode;
  }
  start(em::em40_begin_action::address, 0, 1, 2);
  EXPECT_EQ(log, (std::vector<Call>{{"kind row", 0}, {"group0", 1}, {"mode", 2}}));
}

TEST_F(BeginTest, GroupPastSevenStopsAfterTheKindRow) {
  set_byte(GAME_ACTOR_CONTROLLED, 1);
  // The low 16 bits of 0x10008 are 8, which fails the range check, but that check comes after the
  // target and kind-row calls.
  start(em::em40_begin_action::address, 0x10008, 1, 0);
  EXPECT_EQ(log, (std::vector<Call>{{"target", 0}, {"kind row", 0}}));
  log.clear();
  start(em::em40_begin_action::address, 0x10001, 1, 0);  // the low 16 bits pick the group
  EXPECT_EQ(log, (std::vector<Call>{{"target", 0}, {"kind row", 0}, {"group1", 1}, {"mode", 0}}));
}

TEST_F(BeginTest, GroupFiveHoversAtTheAreaHeightForNumberSixteen) {
  psp_store_u16(ACTOR + GAME_ACTOR_AREA, 3);
  // Area 3 selects the fourth float of the table, at byte offset 12; the start copies it to the
  // actor's height as a raw word.
  psp_store_float(AREA_HEIGHTS + 4 * 3, 812.5f);
  psp_store_float(ACTOR + GAME_ACTOR_POSITION_Y, 1.0f);
  psp_store_float(ACTOR + GAME_ACTOR_MOTION_SPEED, 2.0f);
  start(em::em40_begin_action::address, 5, 16, 1);
  EXPECT_EQ(log, (std::vector<Call>{{"kind row", 0}, change(5, 16, 1)}));
  EXPECT_EQ(psp_load_float(ACTOR + GAME_ACTOR_POSITION_Y), 812.5f);
  EXPECT_EQ(byte(GAME_ACTOR_GROUND), 2u);
  EXPECT_EQ(speed(), 1.0f);

  // Number 17 skips the hover part, so height and ground byte must keep the values set here, while
  // the speed is still reset to 1.
  log.clear();
  psp_store_float(ACTOR + GAME_ACTOR_POSITION_Y, 1.0f);
  set_byte(GAME_ACTOR_GROUND, 0);
  psp_store_float(ACTOR + GAME_ACTOR_MOTION_SPEED, 2.0f);
  start(em::em40_begin_action::address, 5, 17, 1);
  EXPECT_EQ(log, (std::vector<Call>{{"kind row", 0}, change(5, 17, 1)}));
  EXPECT_EQ(psp_load_float(ACTOR + GAME_ACTOR_POSITION_Y), 1.0f);
  EXPECT_EQ(byte(GAME_ACTOR_GROUND), 0u);
  EXPECT_EQ(speed(), 1.0f);
}

// Number 3 asks record_mode46_value first, and a non-zero answer places the actor before the
// action change. With 0 the change still happens, only without the placement.
TEST_F(BeginTest, GroupSixNumberThreeIsReplacedWhenTheModeValueAsks) {
  for (u32 v : {0u, 1u}) {
    log.clear();
    mode46 = v;
    psp_store_float(ACTOR + GAME_ACTOR_MOTION_SPEED, 2.0f);
    start(em::em40_begin_action::address, 6, 3, 0);
    std::vector<Call> want{{"kind row", 0}};
    if (v != 0) want.push_back({"place", 0});
    want.push_back(change(6, 3, 0));
    EXPECT_EQ(log, want);
    EXPECT_EQ(speed(), 1.0f);
  }
  log.clear();
  start(em::em40_begin_action::address, 6, 4, 0);
  EXPECT_EQ(log, (std::vector<Call>{{"kind row", 0}, change(6, 4, 0)}));
  // Both calls come from the number 3 starts above; number 4 must not ask at all.
  EXPECT_EQ(calls(eb::record_mode46_value::address), 2);
}

TEST_F(BeginTest, GroupSevenTakesTheCommonChange) {
  start(em::em40_begin_action::address, 7, 2, 0);
  EXPECT_EQ(log, (std::vector<Call>{{"kind row", 0}, change(7, 2, 0)}));
  EXPECT_EQ(speed(), 1.0f);
}

}  // namespace
