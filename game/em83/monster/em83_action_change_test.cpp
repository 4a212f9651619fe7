// The em83 action-group update through the overlay's block table, the action-change method by
// group (starts, gauge blocks, group 5's placement, group 6's gauge), its early returns, and the
// kind set-up.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/kit/guest_test.h"
#include "kit_gen/eboot.h"
#include "kit_gen/em83.h"
#include "kit_gen/game_task.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/globals.h"
#include "game_records/em83/globals.h"

namespace {

namespace em = game::em83;
namespace gt = game::game_task;
namespace eb = game::eboot;

// Guest addresses. MONSTER is the base for every GAME_ACTOR_ offset used below, and PLAY is the
// word behind PLAY_STATE_PTR. They differ so that a call given the wrong one of the two fails its
// a0 or a1 check.
constexpr u32 MONSTER = 0x08C00000, PLAY = 0x08CA0000;

// Fixture that runs the real em83 routines on guest memory while the functions they call are
// replaced by fakes. Each fake appends a string to order, so a test proves which calls were made,
// in which sequence and with which arguments, by comparing one list.
class Em83ActionChangeTest : public GuestTest {
 protected:
  void SetUp() override {
    GuestTest::SetUp();
    register_module(game::em83::kit_register_module);
    psp_store_u32(PLAY_STATE_PTR, PLAY);
    // The update jumps to the address it loads from EM83_GROUP_STEP_BLOCKS + 4 * group, so the
    // table has to be filled in group order before a call. Group 5, for example, reads the word at
    // +20 and lands on 0x09d1d6ac.
    const u32 steps[] = {em::psp_func_09D1D65C::address, em::psp_func_09D1D66C::address,
                         em::psp_func_09D1D67C::address, em::psp_func_09D1D68C::address,
                         em::psp_func_09D1D69C::address, em::psp_func_09D1D6AC::address,
                         em::psp_func_09D1D6BC::address, em::psp_func_09D1D6CC::address};
    for (u32 g = 0; g < 8; ++g) psp_store_u32(EM83_GROUP_STEP_BLOCKS + 4 * g, steps[g]);
    // One block per group 0 to 6. The step table has eight entries and this one seven, because
    // group 7 can run a step but has no change block.
    const u32 changes[] = {em::psp_func_09D1D788::address, em::psp_func_09D1D7A0::address,
                           em::psp_func_09D1D7B8::address, em::psp_func_09D1D7D0::address,
                           em::psp_func_09D1D7E8::address, em::psp_func_09D1D8E8::address,
                           em::psp_func_09D1D934::address};
    for (u32 g = 0; g < 7; ++g) psp_store_u32(EM83_CHANGE_BLOCKS + 4 * g, changes[g]);
    // The 22 words stand for group-4 indices 7 to 28. All point at the plain change here;
    // Group4GaugeBlocks puts its own blocks in their place.
    for (u32 k = 0; k < 22; ++k) psp_store_u32(EM83_GROUP4_CHANGE_BLOCKS + 4 * k, em::psp_func_09D1D8C4::address);
  }

  // Installs a fake that checks a0 and logs its name. For the start routines a1 and a2 are the
  // action index and the hand-off mode; for "change" a1 to a3 are group, index and mode, which is
  // why a third number is logged there.
  void note(u32 address, const std::string& name) {
    fake_fn(address, [this, name] {
      EXPECT_EQ(reg(R_A0), MONSTER) << name;
      std::string s = name;
      if (name == "change" || name.rfind("start", 0) == 0) {
        s += "(" + std::to_string(reg(R_A1)) + "," + std::to_string(reg(R_A2));
        if (name == "change") s += "," + std::to_string(reg(R_A3));
        s += ")";
      }
      // The speed is sampled inside the call because a check after the return could not tell
      // whether it was set before or after the core's change.
      if (name == "change") speed_at_change = psp_load_float(MONSTER + GAME_ACTOR_MOTION_SPEED);
      order.push_back(s);
    });
  }
  // Replaces the callees that em83_change_action can reach. Those with other arguments to check,
  // or with an a0 that is not the monster, get their own fake instead of note().
  void fake_change_neighbours() {
    note(gt::actor_pick_initial_target::address, "target");
    fake_fn(gt::actor_load_kind_params::address, [this] {
      EXPECT_EQ(reg(R_A0), MONSTER);
      order.push_back("row" + std::to_string(reg(R_A1)));
    });
    note(gt::actor_change_action::address, "change");
    note(em::em83_group0_action_start::address, "start0");
    note(em::em83_group1_action_start::address, "start1");
    note(em::em83_group2_action_start::address, "start2");
    note(em::em83_group3_action_start::address, "start3");
    note(gt::actor_gauge1_end::address, "gauge1_end");
    note(gt::actor_gauge2_end::address, "gauge2_end");
    note(gt::actor_gauge2_raise_threshold::address, "gauge2_raise");
    note(gt::actor_gauge_dispatch::address, "gauge_dispatch");
    note(gt::actor_gauge0_raise_threshold::address, "gauge0_raise");
    note(gt::actor_gauge1_raise_threshold::address, "gauge1_raise");
    note(gt::actor_gauge3_end::address, "gauge3_end");
    note(gt::actor_gauge3_raise_threshold::address, "gauge3_raise");
    note(gt::actor_place_from_area_table::address, "place");
    // Checking the three request halfwords inside the fake proves that they are stored before the
    // copy is called.
    fake_fn(gt::actor_copy_slots_1284_to_1290::address, [this] {
      EXPECT_EQ(reg(R_A0), MONSTER);
      EXPECT_EQ(reg(R_A1), MONSTER + GAME_ACTOR_TARGET_POINT);
      EXPECT_EQ(psp_load_u16(MONSTER + GAME_ACTOR_REQUEST_INDEX), 1u);
      EXPECT_EQ(psp_load_u16(MONSTER + GAME_ACTOR_REQUEST_MODE), 2u);
      EXPECT_EQ(psp_load_u16(MONSTER + GAME_ACTOR_REQUEST_PARAM), 1u);
      order.push_back("copy");
    });
    fake_fn(gt::actor_update_1908::address, [this] {
      EXPECT_EQ(reg(R_A0), MONSTER);
      order.push_back("1908(" + std::to_string(reg(R_A1)) + ")");
    });
    // The return value is taken from the mode46 member when the call happens, so a test can set it
    // after the fakes are installed.
    fake_fn(eb::record_mode46_value::address, [this] {
      EXPECT_EQ(reg(R_A0), PLAY);
      EXPECT_EQ(reg(R_A1), MONSTER);
      reg(R_V0) = mode46;
      order.push_back("mode46");
    });
  }
  // Runs one change from a fresh log. The speed starts at 0.5 so that a path which keeps it can be
  // told from one which resets it to 1.0.
  void change(u32 g, u32 i, u32 mode) {
    order.clear();
    psp_store_float(MONSTER + GAME_ACTOR_MOTION_SPEED, 0.5f);
    reg(R_A0) = MONSTER;
    reg(R_A1) = g;
    reg(R_A2) = i;
    reg(R_A3) = mode;
    call(em::em83_change_action::address);
  }

  std::vector<std::string> order;
  // Written when the faked actor_change_action runs; a change that ends before that call leaves
  // the former value here.
  f32 speed_at_change = 0;
  // Zero by default, so group 5 index 4 asks for the value but skips the placement unless a test
  // sets it.
  u32 mode46 = 0;
};

using Order = std::vector<std::string>;

TEST_F(Em83ActionChangeTest, GroupUpdateRunsTheGroupsDispatcher) {
  const u32 dispatchers[] = {em::em83_group0_action_dispatch::address, em::em83_group1_action_dispatch::address,
                             em::em83_group2_action_dispatch::address, em::em83_group3_action_dispatch::address,
                             em::em83_group4_action_dispatch::address, em::em83_group5_action_dispatch::address,
                             em::em83_group6_action_dispatch::address, em::em83_group7_action_dispatch::address};
  for (u32 g = 0; g < 8; ++g) note(dispatchers[g], "d" + std::to_string(g));
  // Groups 8 and 9 lie past the table: the action pair must still be copied, but no dispatcher may
  // run.
  for (u32 g = 0; g < 10; ++g) {
    SCOPED_TRACE(g);
    order.clear();
    psp_store_u8(MONSTER + GAME_ACTOR_ACTION_SET, g);
    // The number differs from the group and both targets start at 0xEE, so swapped or missing
    // copies show up.
    psp_store_u8(MONSTER + GAME_ACTOR_ACTION_NUMBER, 30 + g);
    psp_store_u8(MONSTER + GAME_ACTOR_LAST_GROUP, 0xEE);
    psp_store_u8(MONSTER + GAME_ACTOR_LAST_SUBACTION, 0xEE);
    reg(R_A0) = MONSTER;
    call(em::em83_action_group_update::address);
    EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_LAST_GROUP), g);
    EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_LAST_SUBACTION), 30 + g);
    EXPECT_EQ(order, g < 8 ? Order{"d" + std::to_string(g)} : Order{});
  }
}

TEST_F(Em83ActionChangeTest, ChangeByGroup) {
  struct Case {
    u32 g, i, mode;
    Order want;
    bool speed_reset;
  };
  fake_change_neighbours();
  // Indices 6 and 29 sit just outside group 4's second table, while 7 uses its first word. Group 7
  // stops after the parameter load. In the last row 0x10002 and 0x10005 are cut to 2 and 5, but
  // mode 0x102 arrives whole as 258.
  const Case cases[] = {
      {0, 9, 2, {"row0", "start0(9,2)"}, false},
      {1, 16, 0, {"row0", "start1(16,0)"}, false},
      {2, 31, 1, {"row0", "start2(31,1)"}, false},
      {3, 12, 5, {"row0", "start3(12,5)"}, false},
      {4, 6, 2, {"row0", "change(4,6,2)"}, true},
      {4, 29, 2, {"row0", "change(4,29,2)"}, true},
      {4, 7, 2, {"row0", "change(4,7,2)"}, true},
      {5, 4, 2, {"row0", "mode46", "change(5,4,2)"}, false},
      {5, 3, 2, {"row0", "change(5,3,2)"}, false},
      {6, 0, 1, {"row0", "gauge1_end", "change(6,0,1)"}, true},
      {6, 1, 1, {"row0", "change(6,1,1)"}, true},
      {7, 16, 0, {"row0"}, false},
      {0x10002, 0x10005, 0x102, {"row0", "start2(5,258)"}, false},  // halfwords; the mode passed whole
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.g) + "," + std::to_string(c.i));
    // Preset bits show that only one bit changes in each word: 0x80 | 1 gives 0x81, and 0xFFFF
    // without 0x800 gives 0xF7FF.
    psp_store_u32(MONSTER + GAME_ACTOR_COLLISION_FLAGS, 0x80);
    psp_store_u32(MONSTER + GAME_ACTOR_MOTION_FLAGS, 0xFFFF);
    change(c.g, c.i, c.mode);
    EXPECT_EQ(order, c.want);
    EXPECT_EQ(psp_load_u32(MONSTER + GAME_ACTOR_COLLISION_FLAGS), 0x81u);
    EXPECT_EQ(psp_load_u32(MONSTER + GAME_ACTOR_MOTION_FLAGS), 0xF7FFu);
    // Groups 0 to 3 leave through their start routine and group 5 joins behind the speed store, so
    // their 0.5 stays.
    EXPECT_EQ(psp_load_float(MONSTER + GAME_ACTOR_MOTION_SPEED), c.speed_reset ? 1.0f : 0.5f);
    if (c.speed_reset) { EXPECT_EQ(speed_at_change, 1.0f); }
  }
}

TEST_F(Em83ActionChangeTest, Group5PlacesWhenMode46IsSet) {
  fake_change_neighbours();
  // The low byte of 0x100 is zero, so a test of that byte alone would miss the placement.
  mode46 = 0x100;  // the whole word counts
  change(5, 4, 0);
  EXPECT_EQ(order, (Order{"row0", "mode46", "place", "change(5,4,0)"}));
  EXPECT_EQ(speed_at_change, 0.5f);
}

TEST_F(Em83ActionChangeTest, HandOffModes3And4EndEarlyUnlessControlled) {
  fake_change_neighbours();
  struct Case {
    u32 controlled, mode;
    Order want;
  };
  // With the controlled byte clear, a mode whose low byte is 3 or 4 makes no call at all. With it
  // set, the target is picked first and the mode no longer stops the change.
  const Case cases[] = {
      {0, 3, {}},
      {0, 4, {}},
      {0, 0x104, {}},  // the low byte
      {0, 5, {"row0", "change(4,0,5)"}},
      {0, 2, {"row0", "change(4,0,2)"}},
      {1, 3, {"target", "row0", "change(4,0,3)"}},
      {1, 4, {"target", "row0", "change(4,0,4)"}},
      {1, 0, {"target", "row0", "change(4,0,0)"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.controlled) + " mode " + std::to_string(c.mode));
    psp_store_u8(MONSTER + GAME_ACTOR_CONTROLLED, c.controlled);
    psp_store_u32(MONSTER + GAME_ACTOR_COLLISION_FLAGS, 0);
    psp_store_u32(MONSTER + GAME_ACTOR_MOTION_FLAGS, 0x800);
    change(4, 0, c.mode);
    EXPECT_EQ(order, c.want);
    // Both flag words are written ahead of the early return, so they change even when nothing is
    // called.
    EXPECT_EQ(psp_load_u32(MONSTER + GAME_ACTOR_COLLISION_FLAGS), 1u);
    EXPECT_EQ(psp_load_u32(MONSTER + GAME_ACTOR_MOTION_FLAGS), 0u);
  }
  psp_store_u8(MONSTER + GAME_ACTOR_CONTROLLED, 1);
  // The group limit is tested last: group 9 still picks a target and loads the parameters.
  change(9, 0, 3);
  EXPECT_EQ(order, (Order{"target", "row0"}));
}

TEST_F(Em83ActionChangeTest, Group4GaugeBlocks) {
  fake_change_neighbours();
  struct Case {
    u32 block;
    Order calls;
  };
  const Case cases[] = {
      {em::psp_func_09D1D818::address, {"gauge2_end"}},
      {em::psp_func_09D1D828::address, {"gauge2_raise"}},
      {em::psp_func_09D1D838::address, {"gauge_dispatch"}},
      {em::psp_func_09D1D848::address, {"gauge0_raise"}},
      {em::psp_func_09D1D858::address, {"gauge1_raise"}},
      {em::psp_func_09D1D868::address, {"gauge1_end"}},
      {em::psp_func_09D1D878::address, {"gauge3_end"}},
      {em::psp_func_09D1D888::address, {"gauge3_raise"}},
      {em::psp_func_09D1D898::address, {"copy", "1908(2)"}},
      {em::psp_func_09D1D8C4::address, {}},
      {em::psp_func_09D1D8C8::address, {}},
  };
  const u32 indices[] = {7, 16, 28};
  for (const Case& c : cases) {
    for (u32 i : indices) {
      SCOPED_TRACE(std::to_string(c.block) + " index " + std::to_string(i));
      // Filling the other words with a bad address leaves a single usable entry, so an index
      // computed wrongly cannot pass by chance.
      for (u32 k = 0; k < 22; ++k) psp_store_u32(EM83_GROUP4_CHANGE_BLOCKS + 4 * k, 0x0BAD0000);
      // The table starts at index 7: index 16 uses word 9 and index 28 the last one, word 21.
      psp_store_u32(EM83_GROUP4_CHANGE_BLOCKS + 4 * (i - 7), c.block);
      change(4, i, 2);
      Order want{"row0"};
      want.insert(want.end(), c.calls.begin(), c.calls.end());
      // Whatever a block calls first, it must end in the plain change with index and mode intact.
      want.push_back("change(4," + std::to_string(i) + ",2)");
      EXPECT_EQ(order, want);
      EXPECT_EQ(speed_at_change, 1.0f);
    }
  }
}

TEST_F(Em83ActionChangeTest, KindSetupIsTheActorCoresWithTheSameRegisters) {
  // The fake checks four argument registers and sets v0, which shows that the tail call passes
  // values through in both directions.
  fake_fn(gt::actor_kind_setup_virtual_calls::address, [] {
    EXPECT_EQ(guest_regs.r[R_A0], MONSTER);
    EXPECT_EQ(guest_regs.r[R_A1], 0x11u);
    EXPECT_EQ(guest_regs.r[R_A2], 0x22u);
    EXPECT_EQ(guest_regs.r[R_A3], 0x33u);
    guest_regs.r[R_V0] = 0x77;
  });
  reg(R_A0) = MONSTER;
  reg(R_A1) = 0x11;
  reg(R_A2) = 0x22;
  reg(R_A3) = 0x33;
  call(em::em83_kind_setup::address);
  EXPECT_EQ(reg(R_V0), 0x77u);
  EXPECT_EQ(calls(gt::actor_kind_setup_virtual_calls::address), 1u);
}

}  // namespace
