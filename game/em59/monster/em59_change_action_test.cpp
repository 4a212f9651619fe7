// The em59 change-action operation: target pick and parameter load by local control and mode,
// the group dispatch by the low 16 bits, the group 0 to 3 starts, group 4's placement, group 5's
// per-code work, the plain commit and the commit with a speed in v0.
#include <gtest/gtest.h>

#include <vector>

#include "game/kit/guest_test.h"
#include "kit_gen/eboot.h"
#include "kit_gen/em59.h"
#include "kit_gen/game_task.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/globals.h"
#include "game_records/em59/globals.h"

namespace {

namespace em = game::em59;
namespace gt = game::game_task;
namespace eb = game::eboot;

constexpr u32 ACTOR = 0x08C00000, PLAY = 0x08C10000;

// Runs the operation against logging fakes. SetUp fills the guest memory it reads, and change()
// records the request in group, code and mode before the call, because the fakes compare their
// argument registers with these members. A test then mostly compares the order of the calls that
// change() returns.
class Em59ChangeActionTest : public GuestTest {
 protected:
  void SetUp() override {
    GuestTest::SetUp();
    register_module(game::em59::kit_register_module);
    psp_store_u32(PLAY_STATE_PTR, PLAY);
    // Entry n belongs to group n: a handler each for 0 to 5, the plain commit at 6 and the commit
    // with a speed in v0 at 7, so the order here matters.
    const u32 TABLE[] = {em::em59_change_action_group0::address, em::em59_change_action_group1::address,
                         em::em59_change_action_group2::address, em::em59_change_action_group3::address,
                         em::em59_change_action_group4::address, em::em59_change_action_group5::address,
                         em::em59_change_action_plain::address,  em::em59_change_action_commit::address};
    for (u32 i = 0; i < 8; ++i) psp_store_u32(EM59_GROUP_TABLE + 4 * i, TABLE[i]);
    const u32 ACTOR_OPS[] = {gt::actor_pick_initial_target::address, gt::actor_place_from_area_table::address,
                             em::em59_state_flag_clear::address,     gt::actor_state_apply::address,
                             gt::actor_timed_states_end::address,    gt::actor_timed_state3_start::address,
                             gt::actor_timed_state2_start::address};
    for (const u32 op : ACTOR_OPS) {
      fake_logged(op, "", [this] {
        EXPECT_EQ(reg(R_A0), ACTOR);
      });
    }
    fake_logged(gt::actor_load_kind_params::address, "", [this] {
      EXPECT_EQ(reg(R_A0), ACTOR);
      EXPECT_EQ(reg(R_A1), 0u);
    });
    fake_logged(gt::actor_update_1908::address, "", [this] {
      EXPECT_EQ(reg(R_A0), ACTOR);
      EXPECT_EQ(reg(R_A1), 1u);
    });
    // The answer in v0 is the placement member, so a test chooses whether group 4 places the
    // actor.
    fake_logged(eb::record_mode46_value::address, "", [this] {
      EXPECT_EQ(reg(R_A0), PLAY);
      EXPECT_EQ(reg(R_A1), ACTOR);
      reg(R_V0) = placement;
    });
    const u32 STARTS[] = {em::em59_group0_action_start::address, em::em59_group1_action_start::address,
                          em::em59_group2_action_start::address, em::em59_group3_action_start::address};
    for (const u32 s : STARTS) {
      fake_logged(s, "", [this] {
        EXPECT_EQ(reg(R_A0), ACTOR);
        // The whole word is compared: for code 0x20009, a start that got only the low 16 bits
        // would fail here.
        EXPECT_EQ(reg(R_A1), code);
        EXPECT_EQ(reg(R_A2), mode);
      });
    }
    fake_logged(gt::actor_change_action::address, "", [this] {
      EXPECT_EQ(reg(R_A0), ACTOR);
      EXPECT_EQ(reg(R_A1), group);
      EXPECT_EQ(reg(R_A2), code);
      EXPECT_EQ(reg(R_A3), mode);
      // change() puts 0.5 here first, so reading 1.0 shows that the operation wrote the speed
      // before it reached the commit.
      EXPECT_EQ(psp_load_float(ACTOR + GAME_ACTOR_MOTION_SPEED), 1.0f);
      EXPECT_EQ(reg(R_SP) % 16, 0u);  // inside the operation's 32-byte frame
    });
    // Local control is the default, so the lists expected outside the control cases begin with
    // PICK.
    psp_store_u8(ACTOR + GAME_ACTOR_CONTROLLED, 1);
  }
  std::vector<u32> change(u32 g, u32 c, u32 m) {
    group = g, code = c, mode = m;
    call_log.clear();
    psp_store_float(ACTOR + GAME_ACTOR_MOTION_SPEED, 0.5f);
    reg(R_A0) = ACTOR;
    reg(R_A1) = g;
    reg(R_A2) = c;
    reg(R_A3) = m;
    call(em::em59_change_action::address);
    return logged_fns();
  }
  u32 group = 0, code = 0, mode = 0, placement = 0;
};

constexpr u32 PICK = gt::actor_pick_initial_target::address, LOAD = gt::actor_load_kind_params::address;
constexpr u32 CHANGE = gt::actor_change_action::address;

TEST_F(Em59ChangeActionTest, TargetPickAndParametersByControlAndMode) {
  struct Case {
    u32 controlled, mode;
    std::vector<u32> seen;
  };
  // Without local control, modes 3 and 4 drop the request before the first call, and so does
  // 0x103, whose low byte is 3. Modes 0, 1 and 5 go on but skip the target pick. With control,
  // modes 3 and 4 pass too, and 0x80 counts as control just as 1 does.
  const Case CASES[] = {
      {0, 3, {}}, {0, 4, {}}, {0, 0x103, {}}, {0, 0, {LOAD, CHANGE}}, {0, 1, {LOAD, CHANGE}}, {0, 5, {LOAD, CHANGE}},
      {1, 3, {PICK, LOAD, CHANGE}}, {1, 4, {PICK, LOAD, CHANGE}}, {1, 0, {PICK, LOAD, CHANGE}}, {0x80, 2, {PICK, LOAD, CHANGE}},
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(&c - CASES);
    psp_store_u8(ACTOR + GAME_ACTOR_CONTROLLED, c.controlled);
    EXPECT_EQ(change(6, 9, c.mode), c.seen);
    // A dropped request must leave the speed alone, so the 0.5 from change() stays.
    EXPECT_EQ(psp_load_float(ACTOR + GAME_ACTOR_MOTION_SPEED), c.seen.empty() ? 0.5f : 1.0f);
  }
}

TEST_F(Em59ChangeActionTest, GroupsDispatchByTheirLow16Bits) {
  struct Case {
    u32 group;
    std::vector<u32> seen;
  };
  // 0x10003 reaches group 3 and 0x70006 group 6, as only the low 16 bits choose. 8 and 0xFFFF lie
  // past the eight table entries: the pick and the load still run, but no start and no commit
  // follows.
  const Case CASES[] = {
      {0, {PICK, LOAD, em::em59_group0_action_start::address}}, {1, {PICK, LOAD, em::em59_group1_action_start::address}},
      {2, {PICK, LOAD, em::em59_group2_action_start::address}}, {0x10003, {PICK, LOAD, em::em59_group3_action_start::address}},
      {6, {PICK, LOAD, CHANGE}}, {7, {PICK, LOAD, CHANGE}}, {0x70006, {PICK, LOAD, CHANGE}}, {8, {PICK, LOAD}}, {0xFFFF, {PICK, LOAD}},
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.group);
    EXPECT_EQ(change(c.group, 0x20009, 1), c.seen);
  }
}

TEST_F(Em59ChangeActionTest, Group4PlacesForCode3) {
  constexpr u32 ASK = eb::record_mode46_value::address, PLACE = gt::actor_place_from_area_table::address;
  placement = 5;
  EXPECT_EQ(change(4, 3, 1), (std::vector<u32>{PICK, LOAD, ASK, PLACE, CHANGE}));
  EXPECT_EQ(change(4, 0x10003, 1), (std::vector<u32>{PICK, LOAD, ASK, PLACE, CHANGE}));
  // An answer of 0 skips the placement, yet the commit still follows. Code 2 below does not even
  // ask, though the answer would be 5.
  placement = 0;
  EXPECT_EQ(change(4, 3, 1), (std::vector<u32>{PICK, LOAD, ASK, CHANGE}));
  placement = 5;
  EXPECT_EQ(change(4, 2, 1), (std::vector<u32>{PICK, LOAD, CHANGE}));
}

TEST_F(Em59ChangeActionTest, Group5WorkByCode) {
  constexpr u32 CLEAR = em::em59_state_flag_clear::address;
  struct Case {
    u32 code;
    std::vector<u32> work;
  };
  const Case CASES[] = {
      {2, {CLEAR}}, {3, {CLEAR}}, {12, {CLEAR}}, {13, {CLEAR}}, {0x1000D, {CLEAR}},
      {4, {gt::actor_state_apply::address, gt::actor_timed_states_end::address, gt::actor_update_1908::address}},
      {5, {gt::actor_timed_state3_start::address}}, {11, {gt::actor_timed_state2_start::address}},
      {0, {}}, {1, {}}, {6, {}}, {10, {}}, {14, {}},
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.code);
    // Set back to 7 for each case, so that code 4, which adds 1 to this byte, shows as 8.
    psp_store_u8(ACTOR + GAME_ACTOR_PART_STATE, 7);
    std::vector<u32> want = {PICK, LOAD};
    want.insert(want.end(), c.work.begin(), c.work.end());
    want.push_back(CHANGE);
    // 0x50005 selects group 5, while the commit's fake still expects the full word in a1.
    EXPECT_EQ(change(0x50005, c.code, 2), want);
    EXPECT_EQ(psp_load_u8(ACTOR + GAME_ACTOR_PART_STATE), (c.code & 0xFFFF) == 4 ? 8u : 7u);
  }
  // The byte gains 1 without a limit: 127 becomes 0x80, and 0xFF wraps to 0.
  psp_store_u8(ACTOR + GAME_ACTOR_PART_STATE, 127);
  change(5, 4, 0);
  EXPECT_EQ(psp_load_u8(ACTOR + GAME_ACTOR_PART_STATE), 0x80u);
  psp_store_u8(ACTOR + GAME_ACTOR_PART_STATE, 0xFF);
  change(5, 4, 0);
  EXPECT_EQ(psp_load_u8(ACTOR + GAME_ACTOR_PART_STATE), 0u);
}

}  // namespace
