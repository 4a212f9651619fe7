// The em54 set-action operation: the rewrite by state while there is a target, the drop of modes
// 3 and 4 without one, the hold byte, the group routines and the inline steps of groups 5 to 7.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/kit/guest_test.h"
#include "kit_gen/eboot.h"
#include "kit_gen/em54.h"
#include "kit_gen/game_task.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/globals.h"
#include "game_records/em54/em54_monster.h"
#include "game_records/em54/globals.h"
#include "game_records/game_task/globals.h"

namespace {

namespace em = game::em54;
namespace gt = game::game_task;
namespace eb = game::eboot;

// The two records sit 0x40000 bytes apart, so stores at the actor's field offsets do not reach the
// play state.
constexpr u32 ACTOR = 0x08C00000, PLAY = 0x08C40000;

// The operation under test runs for real while its callees are fakes that append to one trace. A
// test therefore checks which callees ran, with what arguments and in what order, by comparing a
// list of strings.
class Em54SetActionTest : public GuestTest {
 protected:
  void SetUp() override {
    GuestTest::SetUp();
    register_module(game::em54::kit_register_module);
    psp_store_u32(PLAY_STATE_PTR, PLAY);
    // Code addresses inside the operation, in group order. The operation picks its step for a
    // group from this table in guest memory, so the fixture has to fill it: group 5, for example,
    // has its word at +20.
    const u32 blocks[8] = {0x09d2078c, 0x09d207a4, 0x09d207bc, 0x09d207d4,
                           0x09d207ec, 0x09d20804, 0x09d20858, 0x09d208b0};
    for (u32 g = 0; g < 8; ++g) psp_store_u32(EM54_SET_ACTION_GROUPS + 4 * g, blocks[g]);
    const u32 routines[5] = {em::em54_set_action_group0::address, em::em54_set_action_group1::address,
                             em::em54_set_action_group2::address, em::em54_set_action_group3::address,
                             em::em54_set_action_group4::address};
    for (u32 g = 0; g < 5; ++g) {
      // The group number is captured by value because the fake runs long after this loop has moved
      // on.
      fake_fn(routines[g], [this, g] {
        EXPECT_EQ(reg(R_A0), ACTOR);
        trace.push_back("group" + std::to_string(g) + "(" + std::to_string(reg(R_A1)) + "," +
                        std::to_string(reg(R_A2)) + ")");
      });
    }
    fake_fn(gt::actor_pick_initial_target::address, [this] { trace.push_back("pick"); });
    // The trace calls this step "row". The fake also insists that the second argument is zero.
    fake_fn(gt::actor_load_kind_params::address, [this] {
      EXPECT_EQ(reg(R_A1), 0u);
      trace.push_back("row");
    });
    fake_fn(gt::actor_change_action::address, [this] {
      // ask() leaves 0.5 in the motion speed, so reading 1.0 here shows that the operation
      // restores the speed before it requests the change, not after.
      EXPECT_EQ(psp_load_float(ACTOR + GAME_ACTOR_MOTION_SPEED), 1.0f);
      trace.push_back("change(" + std::to_string(reg(R_A1)) + "," + std::to_string(reg(R_A2)) + "," +
                      std::to_string(reg(R_A3)) + ")");
    });
  }
  // Runs one request on a fresh trace. The actor's other bytes keep what earlier requests left, so
  // tests that depend on them store them again first.
  void ask(u32 g, u32 a, u32 mode) {
    trace.clear();
    psp_store_float(ACTOR + GAME_ACTOR_MOTION_SPEED, 0.5f);
    reg(R_A0) = ACTOR;
    reg(R_A1) = g;
    reg(R_A2) = a;
    reg(R_A3) = mode;
    call(em::em54_set_action::address);
  }
  // Sets the two bytes that steer the rewrite: whether there is a target, and the state.
  void state(u32 target, u32 s) {
    psp_store_u8(ACTOR + GAME_ACTOR_CONTROLLED, target);
    psp_store_u8(ACTOR + GAME_ACTOR_GROUND, s);
  }
  using T = std::vector<std::string>;
  T trace;
};

TEST_F(Em54SetActionTest, RewritesWhileThereIsATarget) {
  struct Case {
    u32 state, g, a, to_g, to_a;
  };
  // Each row gives the state, the requested pair and the pair that must arrive. In state 1, (2,18)
  // becomes (2,1) while (2,16) passes unchanged; in state 0, (1,21) becomes (0,1) while (1,20)
  // stays. The state 3 row expects no rewrite.
  const Case CASES[] = {
      {0, 2, 2, 2, 1},  {0, 2, 1, 2, 1},   {0, 2, 0, 2, 0},   {0, 1, 21, 0, 1}, {0, 1, 20, 1, 20}, {0, 0, 2, 0, 1},
      {0, 0, 3, 0, 3},  {1, 2, 18, 2, 1},  {1, 2, 16, 2, 16}, {1, 2, 0, 2, 1},  {1, 1, 19, 0, 2},  {1, 1, 20, 1, 20},
      {1, 0, 19, 0, 2}, {1, 0, 3, 0, 2},   {1, 0, 1, 0, 2},   {1, 0, 2, 0, 2},  {2, 1, 7, 2, 1},   {2, 0, 2, 2, 1},
      {2, 0, 19, 2, 1}, {2, 0, 3, 2, 1},   {2, 0, 1, 2, 1},   {2, 0, 4, 0, 4},  {2, 3, 1, 3, 1},   {3, 2, 5, 2, 5},
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(testing::Message() << c.state << ": " << c.g << "," << c.a);
    state(1, c.state);
    ask(c.g, c.a, 4);  // mode 4 goes through with a target
    EXPECT_EQ(trace, (T{"pick", "row", "group" + std::to_string(c.to_g) + "(" + std::to_string(c.to_a) + ",4)"}));
  }
}

TEST_F(Em54SetActionTest, WithoutATargetModesThreeAndFourAreDropped) {
  state(0, 0);
  psp_store_u8(ACTOR + EM54_MONSTER_HOLD, 9);
  // Only the low byte of the mode counts, so 0x103 is dropped like 3. The drop comes before the
  // row is loaded and before the hold byte is written, hence the empty trace and the untouched 9.
  for (u32 mode : {3u, 4u, 0x103u}) {
    ask(1, 5, mode);
    EXPECT_TRUE(trace.empty());
    EXPECT_EQ(psp_load_u8(ACTOR + EM54_MONSTER_HOLD), 9u);
  }
  // The remaining modes go on without a target, and "pick" is absent from the trace because that
  // call belongs to the target path.
  for (u32 mode : {0u, 1u, 2u}) {
    ask(1, 5, mode);
    EXPECT_EQ(trace, (T{"row", "group1(5," + std::to_string(mode) + ")"}));
  }
}

TEST_F(Em54SetActionTest, TheHoldByte) {
  struct Case {
    u32 g, a, mode, expected;
  };
  // The byte is preset to 9, so an expected 9 means it was left alone, while 0 and 1 were written.
  // The mode can decide: (2,2) keeps 9 in mode 0 but clears it in mode 1. Mode 0x100 acts as mode
  // 0.
  const Case CASES[] = {
      {3, 35, 1, 1}, {2, 3, 0, 9}, {2, 2, 0, 9}, {2, 2, 1, 0}, {1, 30, 2, 1}, {1, 26, 0, 1}, {1, 20, 0, 1},
      {1, 18, 0, 1}, {1, 7, 0, 1}, {1, 8, 0, 0}, {0, 23, 0, 9}, {0, 2, 0x100, 9}, {0, 1, 0, 9}, {0, 1, 2, 0},
      {0, 4, 0, 0},  {9, 0, 0, 0},
  };
  state(0, 0);
  for (const Case& c : CASES) {
    SCOPED_TRACE(testing::Message() << c.g << "," << c.a << " " << c.mode);
    psp_store_u8(ACTOR + EM54_MONSTER_HOLD, 9);
    ask(c.g, c.a, c.mode);
    EXPECT_EQ(psp_load_u8(ACTOR + EM54_MONSTER_HOLD), c.expected);
  }
  // with a target in state 2, (1, 7) becomes (2, 1): the rewritten pair decides
  state(1, 2);
  psp_store_u8(ACTOR + EM54_MONSTER_HOLD, 9);
  ask(1, 7, 1);
  EXPECT_EQ(psp_load_u8(ACTOR + EM54_MONSTER_HOLD), 0u);
  // a group of 8 or more: the row and the hold byte, no change
  state(0, 0);
  ask(9, 0, 0);
  EXPECT_EQ(trace, (T{"row"}));
}

TEST_F(Em54SetActionTest, TheGroupRoutinesAndTheInlineGroups) {
  state(0, 0);
  for (u32 g = 0; g < 5; ++g) {
    // The group routines get the full words: 0x10007 arrives as 65543, not 7, and 0x55 as 85.
    ask(g, 0x10007, 0x55);
    EXPECT_EQ(trace, (T{"row", "group" + std::to_string(g) + "(65543,85)"}));
  }
  ask(7, 4, 2);
  EXPECT_EQ(trace, (T{"row", "change(7,4,2)"}));
  // group 5: action 3 places by the record
  u32 record = 0;
  // Captured by reference, so assigning to record later in the test changes the answer of the same
  // fake.
  fake_fn(eb::record_mode46_value::address, [&] {
    EXPECT_EQ(reg(R_A0), PLAY);
    EXPECT_EQ(reg(R_A1), ACTOR);
    reg(R_V0) = record;
  });
  fake_fn(gt::actor_place_from_area_table::address, [this] { trace.push_back("place"); });
  ask(5, 3, 1);
  EXPECT_EQ(trace, (T{"row", "change(5,3,1)"}));
  record = 1;
  ask(5, 3, 1);
  EXPECT_EQ(trace, (T{"row", "place", "change(5,3,1)"}));
  // The record still answers 1 here, which shows that placing is tied to action 3 and not to the
  // whole group.
  ask(5, 4, 1);
  EXPECT_EQ(trace, (T{"row", "change(5,4,1)"}));
  // group 6: action 16 at its area's height
  psp_store_u16(ACTOR + GAME_ACTOR_AREA, 12);
  // The heights are 4-byte floats indexed by area, so area 12 is at 4 * 12 = 48.
  psp_store_float(AREA_HEIGHTS + 48, -75.0f);
  psp_store_float(ACTOR + GAME_ACTOR_POSITION_Y, 5.0f);
  // Action 15 has to leave the height at 5; only then does the next request show that action 16
  // makes the move.
  ask(6, 15, 0);
  EXPECT_EQ(psp_load_float(ACTOR + GAME_ACTOR_POSITION_Y), 5.0f);
  ask(6, 16, 0);
  EXPECT_EQ(trace, (T{"row", "change(6,16,0)"}));
  EXPECT_EQ(psp_load_float(ACTOR + GAME_ACTOR_POSITION_Y), -75.0f);
  EXPECT_EQ(psp_load_u8(ACTOR + GAME_ACTOR_GROUND), 2u);
}

}  // namespace
