/*
 * Runs family 1's action setter with its group setters, and the common end of its actions, on a
 * made-up actor, and checks which change of action comes out and which calls precede it. The
 * fixture builds both jump tables and the actor's vtable in guest memory and replaces the helpers
 * with logged fakes, some of which check their arguments and the actor's state at the moment of
 * the call. set() makes one request; changes() then picks out of call_log what reached the change,
 * while logged_fns() shows the order of the logged calls.
 */
#include <bit>
#include <vector>

#include "game/game_task/task_core/task_core_test_fixture.h"
#include "game_records/game_task/globals.h"

namespace gt = game::game_task;
namespace eb = game::eboot;

namespace {

constexpr u32 ACTOR = 0x08C00000;
constexpr u32 VTABLE = 0x08C10000;
constexpr u32 LIST = 0x08C20000;
constexpr u32 PLAY_STATE = 0x08C30000;
// Case entries inside fam1_set_action, in group order. They run in its frame with the arguments
// already in s1..s4, so they serve as jump targets and not as functions.
constexpr u32 CASES[8] = {0x09b0ded0, 0x09b0dee8, 0x09b0df00, 0x09b0df18,
                          0x09b0df30, 0x09b0df4c, 0x09b0df98, 0x09b0dfd4};

struct Change {
  u32 a0, a1, a2, a3;
  bool operator==(const Change&) const = default;
};

// Actor memory and the fakes' answers carry over from one set() to the next within a test, so the
// order of the requests in a test matters.
class Fam1SetActionTest : public TaskCoreTest {
 protected:
  // The changes of action in call_log (the generic change's, or a class setter's logged as
  // "change").
  std::vector<Change> changes() const {
    std::vector<Change> out;
    for (const guest_call& c : call_log) {
      if (c.name == "change") out.push_back({c.arg(0), c.arg(1), c.arg(2), c.arg(3)});
    }
    return out;
  }
  // What the faked record query returns; a nonzero value makes group 5 action 4 place the actor
  // first.
  u32 record_value = 0;
  // Taken while the generic change runs, to show which frame it was called from and what the
  // setter had saved.
  u32 change_sp = 0, saved_ra = 0xFFFFFFFF;

  void SetUp() override {
    TaskCoreTest::SetUp();
    for (u32 g = 0; g < 8; ++g) psp_store_u32(FAM1_SET_ACTION_GROUP_CASES + 4 * g, CASES[g]);
    // Group 3: even actions aimed, odd ones plain (the game's data decides; any mix must work).
    for (u32 a = 0; a < 13; ++a)
      psp_store_u32(FAM1_SET_ACTION_GROUP3_CASES + 4 * a,
                    a % 2 == 0 ? u32{gt::fam1_set_group3_aimed::address} : u32{gt::fam1_set_group3_plain::address});
    psp_store_u32(0x09C121B0, LIST);
    psp_store_u32(0x08A62C7C, PLAY_STATE);
    psp_store_u32(ACTOR, VTABLE);
    psp_store_u32(VTABLE + 136, gt::fam1_set_action::address);
    // 255 in both fields means no player slot, which keeps the group 0 replacement and the group 3
    // aim flag off until a test sets a slot.
    psp_store_u16(ACTOR + 1294, 255);
    psp_store_u8(ACTOR + 1346, 255);
    fake_logged(gt::actor_change_action::address, "change", [this] {
      change_sp = reg(R_SP);
      // The setter keeps ra at +20 of its 32-byte frame; a group setter's frame lies below that
      // and leaves this word alone.
      saved_ra = psp_load_u32(STACK_TOP - 32 + 20);
    });
    fake_logged(gt::task_set0_remove::address, "remove", [this] {
      EXPECT_EQ(reg(R_A0), LIST);
      EXPECT_EQ(reg(R_A1), ACTOR + 2000);
      EXPECT_NE(psp_load_u8(ACTOR + 2046), 0u) << "cleared before the withdrawal";
    });
    fake_logged(eb::record_mode46_value::address, "mode46", [this] {
      EXPECT_EQ(reg(R_A0), PLAY_STATE);
      EXPECT_EQ(reg(R_A1), ACTOR);
      reg(R_V0) = record_value;
    });
    auto actor_only = [this](u32 address) {
      fake_logged(address, "", [this] { EXPECT_EQ(reg(R_A0), ACTOR); });
    };
    actor_only(gt::actor_place_at_spawn::address);
    actor_only(gt::actor_gauge3_end::address);
    actor_only(gt::actor_gauge3_raise_threshold::address);
    fake_logged(gt::actor_approach_begin::address, "approach", [this] {
      EXPECT_EQ(reg(R_A0), ACTOR);
      EXPECT_EQ(reg(R_A1), 2u);
      EXPECT_EQ(guest_regs.f[12], 1000.0f);
      EXPECT_EQ(guest_regs.f[13], 300.0f);
      EXPECT_EQ(psp_load_u8(ACTOR + 640), 0u) << "the movement mode is cleared first";
    });
  }

  void set(u32 group, u32 action, u32 mode) {
    call_log.clear();
    reg(R_A0) = ACTOR;
    reg(R_A1) = group;
    reg(R_A2) = action;
    reg(R_A3) = mode;
    reg(R_RA) = 0;
    run(gt::fam1_set_action::address);
    EXPECT_EQ(reg(R_SP), STACK_TOP);
  }

  // The group-0 replacement's conditions, all met: slot 2's float beyond the threshold.
  void aim_at_far_player() {
    // Status 1, target kind 1 with sub-value 0, slot 2 and an even seed. The float at 1624 + 8 is
    // slot 2's distance, 50.5, against the third range threshold of 50.0 at 1616.
    psp_store_u8(ACTOR + 1209, 1);
    psp_store_u16(ACTOR + 1290, 1);
    psp_store_u16(ACTOR + 1292, 0);
    psp_store_u16(ACTOR + 1294, 2);
    psp_store_u16(ACTOR + 802, 0x1234);
    psp_store_float(ACTOR + 1616, 50.0f);
    psp_store_float(ACTOR + 1624 + 8, 50.5f);
  }
};

TEST_F(Fam1SetActionTest, EachGroupReachesTheChangeWithItsGroupAndFullWords) {
  // The actions avoid the special cases, so the withdrawal and the change are the two calls
  // expected. Groups 0 to 3 get their group number anew from their setters, so 0x10000 arrives as
  // 0; groups 4 to 7 are passed on as received, so 0x10004 arrives whole.
  struct Row {
    u32 group, action, mode;
    Change expected;
  };
  // High halves of group and action take no part in the selection but are passed on.
  const Row rows[] = {
      {0x10000, 0x20003, 4, {ACTOR, 0, 0x20003, 4}},
      {0x10001, 0x20007, 2, {ACTOR, 1, 0x20007, 2}},
      {0x10002, 0x20009, 1, {ACTOR, 2, 0x20009, 1}},
      {0x10003, 0x20001, 3, {ACTOR, 3, 0x20001, 3}},
      {0x10004, 0x20005, 5, {ACTOR, 0x10004, 0x20005, 5}},
      {0x10005, 0x20003, 6, {ACTOR, 0x10005, 0x20003, 6}},
      {0x10006, 0x20002, 7, {ACTOR, 0x10006, 0x20002, 7}},
      {0x10007, 0x20001, 8, {ACTOR, 0x10007, 0x20001, 8}},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.group);
    // The 2 is a mark: the setters of groups 0 and 1 clear this byte, and the other groups must
    // leave it.
    psp_store_u8(ACTOR + 640, 2);
    psp_store_u8(ACTOR + 2046, 1);  // the withdrawal's call leaves a0..a3 spoilt
    set(r.group, r.action, r.mode);
    EXPECT_EQ(changes(), std::vector<Change>{r.expected});
    EXPECT_EQ(call_log.size(), 2u);
    // Groups 0 and 1 call from their own 16-byte frame; the others reach the change in the
    // setter's 32-byte one, which holds ra (the return point on entry) at +20.
    EXPECT_EQ(change_sp, (r.group & 0xFFFF) <= 1 ? STACK_TOP - 48 : STACK_TOP - 32);
    EXPECT_EQ(saved_ra, GuestTest::RETURN_POINT);
    EXPECT_EQ(psp_load_u8(ACTOR + 640), (r.group & 0xFFFF) <= 1 ? 0u : 2u);
  }
}

TEST_F(Fam1SetActionTest, GroupEightOrMoreOnlyWithdrawsTheRecord) {
  // The withdrawal comes before the group is looked at, so a group without a table entry still
  // loses its list record while no change follows.
  for (const u32 group : {8u, 9u, 0xFFFFu}) {
    psp_store_u8(ACTOR + 2046, 1);
    set(group, 1, 0);
    EXPECT_EQ(logged_fns(), std::vector<u32>{gt::task_set0_remove::address}) << group;
    EXPECT_EQ(psp_load_u8(ACTOR + 2046), 0u);
  }
  set(8, 1, 0);
  EXPECT_TRUE(call_log.empty()) << "an unregistered record is not withdrawn";
}

TEST_F(Fam1SetActionTest, RegisteredRecordIsWithdrawnBeforeTheChange) {
  // Any nonzero byte counts as registered, not just 1.
  psp_store_u8(ACTOR + 2046, 7);
  set(4, 2, 0);
  EXPECT_EQ(logged_fns(), (std::vector<u32>{gt::task_set0_remove::address, gt::actor_change_action::address}));
  EXPECT_EQ(psp_load_u8(ACTOR + 2046), 0u);
}

TEST_F(Fam1SetActionTest, GroupFiveActionFourPlacesWhenTheRecordAsks) {
  // The low half of 0x10004 is 4, so the record is asked, but an answer of 0 leaves the actor
  // where it is.
  record_value = 0;
  set(5, 0x10004, 1);
  EXPECT_EQ(logged_fns(), (std::vector<u32>{eb::record_mode46_value::address, gt::actor_change_action::address}));
  record_value = 3;
  set(5, 4, 1);
  EXPECT_EQ(logged_fns(), (std::vector<u32>{eb::record_mode46_value::address, gt::actor_place_at_spawn::address,
                                            gt::actor_change_action::address}));
  EXPECT_EQ(changes(), (std::vector<Change>{{ACTOR, 5, 4, 1}}));
  set(5, 5, 1);
  // The fake would still answer 3 here, but action 5 does not ask.
  EXPECT_EQ(logged_fns(), std::vector<u32>{gt::actor_change_action::address});
}

TEST_F(Fam1SetActionTest, GroupSixActionEightEndsGaugeThree) {
  set(6, 0x30008, 2);
  // 0x30008 is matched by its low half, 8, and passed on whole; gauge 3 has to end before the
  // change.
  EXPECT_EQ(logged_fns(), (std::vector<u32>{gt::actor_gauge3_end::address, gt::actor_change_action::address}));
  EXPECT_EQ(changes(), (std::vector<Change>{{ACTOR, 6, 0x30008, 2}}));
  set(6, 7, 2);
  EXPECT_EQ(logged_fns(), std::vector<u32>{gt::actor_change_action::address});
}

TEST_F(Fam1SetActionTest, GroupZeroReplacesIdleByFiveOnlyWhenEveryTestHolds) {
  struct Row {
    const char* what;
    // A plain function pointer, so the lambdas below capture nothing and write through the ACTOR
    // constant.
    void (*spoil)();
    u32 action, expected;
  };
  // Each row from "status" on breaks one condition. 0x10001 counts as action 1 and the whole word
  // is replaced, giving 5 and not 0x10005. Kind 0x101 has a low byte of 1 and shows that all 16
  // bits are compared. An equal distance and a NaN (0x7FC00000) both make the greater-than test
  // false, so the action stays.
  const Row rows[] = {
      {"all hold, action 1", [] {}, 1, 5},
      {"all hold, action 13", [] {}, 13, 5},
      {"all hold, action 0x10001", [] {}, 0x10001, 5},
      {"other action", [] {}, 2, 2},
      {"status", [] { psp_store_u8(ACTOR + 1209, 2); }, 1, 1},
      {"target kind", [] { psp_store_u16(ACTOR + 1290, 0x101); }, 1, 1},
      {"sub-value", [] { psp_store_u16(ACTOR + 1292, 1); }, 13, 13},
      {"no slot", [] { psp_store_u16(ACTOR + 1294, 255); }, 1, 1},
      {"odd seed", [] { psp_store_u16(ACTOR + 802, 0x1235); }, 1, 1},
      {"equal distance", [] { psp_store_float(ACTOR + 1624 + 8, 50.0f); }, 1, 1},
      {"nearer", [] { psp_store_float(ACTOR + 1624 + 8, 49.0f); }, 13, 13},
      {"unordered", [] { psp_store_u32(ACTOR + 1624 + 8, 0x7FC00000); }, 1, 1},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    // Sets up all the conditions again, so that a row does not inherit what the one before it
    // spoiled.
    aim_at_far_player();
    r.spoil();
    set(0, r.action, 9);
    EXPECT_EQ(changes(), (std::vector<Change>{{ACTOR, 0, r.expected, 9}}));
    EXPECT_EQ(logged_fns(), std::vector<u32>{gt::actor_change_action::address});
  }
}

TEST_F(Fam1SetActionTest, GroupZeroActionSixteenRaisesTheThresholdFirst) {
  set(0, 0x50010, 3);
  // The low half of 0x50010 is 16, which raises the threshold; the word itself goes on unchanged.
  EXPECT_EQ(logged_fns(),
            (std::vector<u32>{gt::actor_gauge3_raise_threshold::address, gt::actor_change_action::address}));
  EXPECT_EQ(changes(), (std::vector<Change>{{ACTOR, 0, 0x50010, 3}}));
}

TEST_F(Fam1SetActionTest, GroupOneApproachAndStatusReplacement) {
  set(1, 0x40001, 2);
  EXPECT_EQ(logged_fns(), (std::vector<u32>{gt::actor_approach_begin::address, gt::actor_change_action::address}));
  EXPECT_EQ(changes(), (std::vector<Change>{{ACTOR, 1, 0x40001, 2}}));
  psp_store_u8(ACTOR + 1209, 1);
  set(1, 0x40000, 2);
  // With status 1, 0x40000 counts as action 0 and becomes a plain 5, losing its high half, and no
  // approach is begun.
  EXPECT_EQ(changes(), (std::vector<Change>{{ACTOR, 1, 5, 2}}));
  EXPECT_EQ(logged_fns(), std::vector<u32>{gt::actor_change_action::address});
  set(1, 1, 2);
  EXPECT_EQ(changes(), (std::vector<Change>{{ACTOR, 1, 1, 2}})) << "status 1 leaves action 1 alone";
  psp_store_u8(ACTOR + 1209, 0);
  set(1, 0, 2);
  EXPECT_EQ(changes(), (std::vector<Change>{{ACTOR, 1, 0, 2}}));
}

TEST_F(Fam1SetActionTest, GroupThreeAimFlagFollowsTheTable) {
  struct Row {
    u32 action, kind, slot, before, after;
  };
  // 7 and 9 mark a flag left alone. The aimed path stores 0 first and then 1 for a player in a
  // slot, so it overwrites the mark either way. Actions 13 and 0xFFFF lie past the 13 table
  // entries and take the plain path.
  const Row rows[] = {
      {0, 1, 3, 7, 1},          // aimed, player in a slot
      {2, 1, 255, 7, 0},        // aimed, no slot
      {4, 0, 3, 7, 0},          // aimed, not a player
      {0x10006, 1, 0, 0, 1},    // low half selects
      {1, 1, 3, 7, 7},          // plain
      {13, 1, 3, 7, 7},         // past the table
      {0xFFFF, 1, 3, 9, 9},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.action);
    psp_store_u16(ACTOR + 1290, r.kind);
    // Group 3 reads the slot from this byte, not from the halfword at 1294 that group 0 uses.
    psp_store_u8(ACTOR + 1346, r.slot);
    psp_store_u8(ACTOR + 1591, r.before);
    set(3, r.action, 6);
    EXPECT_EQ(changes(), (std::vector<Change>{{ACTOR, 3, r.action, 6}}));
    EXPECT_EQ(psp_load_u8(ACTOR + 1591), r.after);
  }
}

TEST_F(Fam1SetActionTest, GroupSettersKeepTheCallersRegisters) {
  // Entered directly, as the setter's cases do: s0..s2 come back, the change runs in a 16-byte
  // frame with the caller's ra saved at +12.
  for (const u32 fn : std::initializer_list<u32>{gt::fam1_set_group0_action::address, gt::fam1_set_group1_action::address}) {
    SCOPED_TRACE(fn);
    call_log.clear();
    reg(R_A0) = ACTOR;
    reg(R_A1) = 1;
    reg(R_A2) = 4;
    run(fn);
    // Counts changes() rather than call_log, since group 1 with action 1 also logs the start of
    // the approach.
    ASSERT_EQ(changes().size(), 1u);
    EXPECT_EQ(change_sp, STACK_TOP - 16);
    EXPECT_EQ(psp_load_u32(STACK_TOP - 16 + 12), GuestTest::RETURN_POINT);
  }
}

TEST_F(Fam1SetActionTest, EnterActionZeroOneSetsTheKindsSpeedAndEnds) {
  // A setter of the class's own that sees the actor as the end left it.
  constexpr u32 OWN_SETTER = 0x08C18000;
  // Takes the place of fam1_set_action in the vtable, so the logged request is exactly what
  // fam1_enter_action_0_1 passed.
  psp_store_u32(VTABLE + 136, OWN_SETTER);
  fake_logged(OWN_SETTER, "change", [this] {
    EXPECT_EQ(psp_load_u8(ACTOR + 640), 0u);
  });
  struct Row {
    u32 kind, speed;
  };
  // Kinds 30, 35, 16 and 13 get 1.1, 1.0, 1.0 and 1.2 as raw float bits. The other three match no
  // branch and keep the 0x40400000 (3.0) stored before the run.
  const Row rows[] = {{30, 0x3F8CCCCD}, {35, 0x3F800000}, {16, 0x3F800000}, {13, 0x3F99999A},
                      {12, 0x40400000}, {0, 0x40400000},  {255, 0x40400000}};
  for (const Row& r : rows) {
    SCOPED_TRACE(r.kind);
    call_log.clear();
    psp_store_u8(ACTOR + 488, r.kind);
    psp_store_u32(ACTOR + 1200, 0x40400000);
    psp_store_u8(ACTOR + 640, 2);
    psp_store_u32(ACTOR + 1040, 0xFFFFFFFF);
    psp_store_u8(ACTOR + 1205, 0);
    reg(R_A0) = ACTOR;
    run(gt::fam1_enter_action_0_1::address);
    EXPECT_EQ(psp_load_u32(ACTOR + 1200), r.speed);
    EXPECT_EQ(psp_load_u8(ACTOR + 640), 0u);
    // Only the bit of value 2 goes: 0xFFFFFFFF & ~2 is 0xFFFFFFFD.
    EXPECT_EQ(psp_load_u32(ACTOR + 1040), 0xFFFFFFFDu);
    EXPECT_EQ(psp_load_u8(ACTOR + 1205), 1u);
    EXPECT_EQ(changes(), (std::vector<Change>{{ACTOR, 0, 1, 0}})) << "through the class's setter, group 0";
  }
  // With the bit already clear the word must stay 0, which toggling or subtracting would not give.
  psp_store_u32(ACTOR + 1040, 0);
  reg(R_A0) = ACTOR;
  run(gt::fam1_enter_action_0_1::address);
  EXPECT_EQ(psp_load_u32(ACTOR + 1040), 0u);
}

}  // namespace
