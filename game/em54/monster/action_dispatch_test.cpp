// The em54 action dispatch: the previous pair, the scan hold of action (2, 10) by area code, the
// category's case entry and its index dispatcher, the last two index dispatchers and the query of
// the listed actions.
#include <gtest/gtest.h>

#include <vector>

#include "game/kit/guest_test.h"
#include "kit_gen/eboot.h"
#include "kit_gen/em54.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/globals.h"
#include "game_records/em54/globals.h"

namespace {

namespace em = game::em54;

// These tests run the dispatcher and the query as guest routines: inputs go into guest memory and
// a0, and the results are read back from actor fields, v0 and the call log. The fixture fills both
// case tables, because the dispatchers take their jump targets from memory. Group g and
// psp_func_09D2B2F0 keep their real bodies, so categories 6 and 7 are followed down to the
// handler, while the other categories stop at a logged fake.
constexpr u32 ACTOR = 0x08C00000, STATE = 0x08C40000;

class Em54ActionDispatchTest : public GuestTest {
 protected:
  void SetUp() override {
    GuestTest::SetUp();
    register_module(game::em54::kit_register_module);
    psp_store_u32(GAME_STATE_PTR, STATE);
    // Entry k must be the inner entry that calls category k's dispatcher; the entries lie 16 bytes
    // apart and are jumped to inside the open frame, so a routine's own address would not do here.
    const u32 cases[8] = {0x09d2c448, 0x09d2c458, 0x09d2c468, 0x09d2c478, 0x09d2c488, 0x09d2c498, 0x09d2c4a8, 0x09d2c4b8};
    for (u32 k = 0; k < 8; ++k) psp_store_u32(CATEGORY_CASES + 4 * k, cases[k]);
    // Index 7 gives 0x09d2b26c + 0x70 = 0x09d2b2dc, the last case entry of group g.
    for (u32 k = 0; k < 8; ++k) psp_store_u32(EM54_ACTION_INDEX_CASES + 4 * k, 0x09d2b26c + 16 * k);
    const u32 routines[] = {em::em54_action_group_a::address, em::em54_action_group_b::address,
                            em::em54_action_group_c::address, em::em54_action_group_d::address,
                            em::em54_action_group_e::address, em::em54_action_group_f::address,
                            em::em54_act_g00::address, em::em54_act_g01::address, em::em54_act_g02::address,
                            em::em54_act_g03::address, em::em54_act_g04::address, em::em54_act_g05::address,
                            em::em54_act_g06::address, em::em54_act_g07::address, em::em54_act_descend::address};
    for (u32 r : routines) {
      // The dispatchers never reload a0 before a call, so the actor has to arrive unchanged
      // through one or two levels.
      fake_logged(r, "", [this, r] {
        EXPECT_EQ(reg(R_A0), ACTOR);
      });
    }
  }
  void dispatch(u32 category, u32 index) {
    call_log.clear();
    psp_store_u8(ACTOR + GAME_ACTOR_ACTION_SET, category);
    psp_store_u8(ACTOR + GAME_ACTOR_ACTION_NUMBER, index);
    reg(R_A0) = ACTOR;
    call(em::em54_action_dispatch::address);
    // The pair is copied before the range check, so this holds for category 8 too, where no case
    // entry runs.
    EXPECT_EQ(psp_load_u8(ACTOR + GAME_ACTOR_LAST_GROUP), category);
    EXPECT_EQ(psp_load_u8(ACTOR + GAME_ACTOR_LAST_SUBACTION), index);
  }
};

TEST_F(Em54ActionDispatchTest, EachCategoryRunsItsIndexDispatcher) {
  const u32 expected[6] = {em::em54_action_group_a::address, em::em54_action_group_b::address,
                           em::em54_action_group_c::address, em::em54_action_group_d::address,
                           em::em54_action_group_e::address, em::em54_action_group_f::address};
  for (u32 c = 0; c < 6; ++c) {
    SCOPED_TRACE(c);
    // Index 3 keeps category 2 off the (2, 10) hold path.
    dispatch(c, 3);
    EXPECT_EQ(logged_fns(), (std::vector<u32>{expected[c]}));
  }
  // Category 8 is the first value past the table; the jump is skipped and control goes straight to
  // the tail.
  dispatch(8, 0);
  EXPECT_TRUE(call_log.empty());
}

TEST_F(Em54ActionDispatchTest, TheLastTwoIndexDispatchers) {
  const u32 handlers[8] = {em::em54_act_g00::address, em::em54_act_g01::address, em::em54_act_g02::address,
                           em::em54_act_g03::address, em::em54_act_g04::address, em::em54_act_g05::address,
                           em::em54_act_g06::address, em::em54_act_g07::address};
  for (u32 i = 0; i < 8; ++i) {
    SCOPED_TRACE(i);
    dispatch(6, i);
    EXPECT_EQ(logged_fns(), (std::vector<u32>{handlers[i]}));
  }
  // Index 8 fails group g's bound, so the case table is not read.
  dispatch(6, 8);
  EXPECT_TRUE(call_log.empty());
  // Category 7 has no table: its dispatcher compares the index with 16 alone, so 15 runs nothing.
  dispatch(7, 16);
  EXPECT_EQ(logged_fns(), (std::vector<u32>{em::em54_act_descend::address}));
  dispatch(7, 15);
  EXPECT_TRUE(call_log.empty());
}

TEST_F(Em54ActionDispatchTest, TheScanHoldOfActionTwoTen) {
  struct Case {
    u32 category, index, area, table;
    bool held;
  };
  // The table's halfword replaces the area number unless it is 0xFFFF. Area 3 with table 15 gives
  // code 15 and holds; area 15 with 0xFFFF keeps its own number and holds, while area 16 does not.
  const Case CASES[] = {{2, 10, 3, 15, true},      {2, 10, 3, 14, true}, {2, 10, 3, 13, false},
                        {2, 11, 3, 15, false},     {2, 10, 15, 0xFFFF, true}, {2, 10, 16, 0xFFFF, false}};
  for (const Case& c : CASES) {
    SCOPED_TRACE(testing::Message() << c.index << " " << c.area << " " << c.table);
    psp_store_u8(STATE + GAME_STATE_AREA_NUMBER, c.area);
    psp_store_u16(MAP_VARIANT_TABLE + 2 * c.area, c.table);
    // Cleared for each case, so a hold left by the case before cannot pass for a new one.
    psp_store_u8(ACTOR + GAME_ACTOR_AREA_POINT_BLOCK, 0);
    psp_store_u16(ACTOR + GAME_ACTOR_SCAN_HOLD, 0);
    dispatch(c.category, c.index);
    EXPECT_EQ(psp_load_u8(ACTOR + GAME_ACTOR_AREA_POINT_BLOCK), c.held ? 5u : 0u);
    EXPECT_EQ(psp_load_u16(ACTOR + GAME_ACTOR_SCAN_HOLD), c.held ? 5u : 0u);
  }
}

TEST_F(Em54ActionDispatchTest, TheListedActions) {
  // Categories 2 and 4 have no listed action, so their 64 pairs must all give 0.
  for (u32 c = 0; c < 5; ++c) {
    for (u32 i = 0; i < 32; ++i) {
      const bool listed = (c == 0 && (i == 2 || i == 3 || i == 19)) ||
                          (c == 1 && (i == 3 || i == 8 || i == 23 || i == 25 || i == 27 || i == 28 || i == 29)) ||
                          (c == 3 && (i == 2 || i == 15 || i == 16 || i == 17));
      psp_store_u8(ACTOR + GAME_ACTOR_ACTION_SET, c);
      psp_store_u8(ACTOR + GAME_ACTOR_ACTION_NUMBER, i);
      reg(R_A0) = ACTOR;
      call(em::em54_action_pair_in_list::address);
      EXPECT_EQ(reg(R_V0), listed ? 1u : 0u) << c << "," << i;
    }
  }
}

}  // namespace
