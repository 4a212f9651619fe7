/*
 * Runs the family 2 frame code on an actor laid out by hand in guest memory and checks which guest
 * functions it calls, in what order, and which actor fields it leaves behind. The fixture replaces
 * the functions around the frame with logging fakes, while the set-up, the action switch, the two
 * tails and the update run for real and call one another. A test fills the actor and the jump
 * tables, clears the log and runs one entry through call_with, then compares the log with an
 * expected list. The faked setter records its arguments without changing the actor, so group and
 * action stay as the test wrote them. The update tests add a reaction table on top of this base
 * and send the group switch to its exit when its calls are not wanted.
 */
#include <vector>

#include "game/game_task/task_core/task_core_test_fixture.h"
#include "game_records/eboot/globals.h"
#include "game_records/game_task/globals.h"

namespace gt = game::game_task;
namespace ge = game::eboot;

namespace {

// The fake actor, its vtable and the two faked virtual functions sit at separate addresses, so a
// logged function or a0 shows directly which of them was used.
constexpr u32 ACTOR = 0x08C00000;
constexpr u32 VTABLE = 0x08C10000;
constexpr u32 SETTER = 0x08C18000;     // the class's action setter, faked
constexpr u32 OPERATION = 0x08C18100;  // virtual slot +244, faked
constexpr u32 GAME_STATE = 0x08B40000;
constexpr u32 AREAS = 0x08B50000;  // the area manager

// A call as the expectations name it, read from its entry in call_log.
struct Call {
  u32 fn, a0, a1, a2, a3;
  bool operator==(const Call&) const = default;
};

// The three values below are read by the fakes at call time, so a test can change them between two
// runs without registering the fakes again.
class Family2FrameTest : public TaskCoreTest {
 protected:
  // 255 lies past the 19 table codes, so an update takes no reaction unless a test sets another
  // code.
  u32 vitals = 0xFF;  // the reaction code
  u32 flag_356 = 0;
  // Wider than 16 bits on purpose: the set-up stores the low half, 0x2345, in both the current and
  // the maximum hit points.
  u32 hit_points = 0x12345;

  // Indexed by group number. Group 7 has no switch of its own in the frame code; its case calls
  // fade_in_descent.
  const u32 group_switches[8] = {gt::fam2_group0_run_action::address, gt::fam2_group1_run_action::address,
                                 gt::fam2_group2_run_action::address, gt::fam2_group3_run_action::address,
                                 gt::fam2_group4_run_action::address, gt::fam2_group5_run_action::address,
                                 gt::fam2_group6_run_action::address, gt::fade_in_descent::address};

  // The actor's first word must point to the vtable before anything runs, because the frame code
  // finds the action setter (slot +136) and the operation (slot +244) through it.
  void SetUp() override {
    TaskCoreTest::SetUp();
    psp_store_u32(ACTOR, VTABLE);
    psp_store_u32(VTABLE + 136, SETTER);
    psp_store_u32(VTABLE + 244, OPERATION);
    psp_store_u32(0x089CC438, GAME_STATE);
    psp_store_u32(0x09A4F060, AREAS);
    for (const u32 fn : std::initializer_list<u32>{
             SETTER, OPERATION, gt::actor_set_motion_from_kind_table::address, gt::actor_apply_size_percent::address,
             gt::actor_link_1476_by_kind::address, gt::actor_set_flag_1755::address, gt::actor_status_tick::address,
             gt::kind80_range_check::address, gt::actor_reset_step_timer_a::address, gt::actor_reset_step_timer_c::address,
             gt::actor_gauge3_raise_threshold::address, gt::actor_countdown_1912_tick::address,
             gt::actor_clear_bytes_975_1555::address, gt::kind80_area_hold::address}) {
      fake_logged(fn);
    }
    for (const u32 fn : group_switches) fake_logged(fn);
    fake_logged(gt::kind_value_scaled::address, "", [this] {
      reg(R_V0) = hit_points;
    });
    fake_logged(gt::actor_update_vitals::address, "", [this] {
      reg(R_V0) = vitals;
    });
    fake_logged(ge::progress_flag_test::address, "", [this] {
      reg(R_V0) = flag_356;
    });
    // The case entries lie 16 bytes apart, so group 0 goes to 0x09b0f864 and group 7 to 0x09b0f864
    // + 112 = 0x09b0f8d4. The table lives in guest memory, and tests that redirect a slot inside a
    // loop put this value back afterwards.
    for (u32 g = 0; g < 8; ++g) psp_store_u32(FAM2_FRAME_GROUP_CASES + 4 * g, 0x09b0f864 + 16 * g);
  }
  std::vector<Call> log() const {
    std::vector<Call> out;
    for (const guest_call& c : call_log) out.push_back({c.fn, c.a[0], c.a[1], c.a[2], c.a[3]});
    return out;
  }
  // Clearing the log first makes a test see the calls of this run alone. The stack check catches
  // an entry that leaves its frame open, on early exits as well as on the full path.
  void call_with(u32 fn) {
    call_log.clear();
    reg(R_A0) = ACTOR;
    run(fn);
    EXPECT_EQ(reg(R_SP), STACK_TOP);
  }
  // The zeros stand for arguments that expect_calls does not compare for most functions; a1 to a3
  // may hold leftovers from earlier calls there.
  static Call of(u32 fn) { return {fn, ACTOR, 0, 0, 0}; }
  static Call set(u32 g, u32 a, u32 m) { return {SETTER, ACTOR, g, a, m}; }
  // Compares function and a0, and all arguments of the setter and of the listed functions.
  void expect_calls(const std::vector<Call>& expected) {
    // A fatal check, since the loop indexes both lists with the same i and a shorter log would be
    // read past its end.
    ASSERT_EQ(log().size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
      EXPECT_EQ(log()[i].fn, expected[i].fn) << i;
      EXPECT_EQ(log()[i].a0, expected[i].a0) << i;
      // The group, action and third argument are the whole outcome of a setter call, so these must
      // match exactly.
      if (expected[i].fn == SETTER || expected[i].fn == gt::actor_set_motion_from_kind_table::address) {
        EXPECT_EQ(log()[i], expected[i]) << i;
      }
      if (expected[i].fn == gt::kind_value_scaled::address || expected[i].fn == ge::progress_flag_test::address) {
        EXPECT_EQ(log()[i].a1, expected[i].a1) << i;
      }
    }
  }
  // Writes the current group (+664) and action (+665), the two bytes by which the switch and the
  // reactions choose their path.
  void pair(u32 g, u32 a) {
    psp_store_u8(ACTOR + 664, g);
    psp_store_u8(ACTOR + 665, a);
  }
  u32 u8_at(u32 o) const { return psp_load_u8(ACTOR + o); }
};

// The calls of the set-up in order. The two size calls come between the hit points and the
// operation, and appear just for kinds 19 and 24.
std::vector<Call> init_calls(u32 size_class, bool sized) {
  std::vector<Call> c = {{gt::actor_set_motion_from_kind_table::address, ACTOR, 1, 0, 0},
                         {gt::kind_value_scaled::address, ACTOR, size_class, 0, 0}};
  if (sized) {
    c.push_back({gt::actor_apply_size_percent::address, ACTOR, 0, 0, 0});
    c.push_back({gt::actor_link_1476_by_kind::address, ACTOR, 0, 0, 0});
  }
  c.push_back({OPERATION, ACTOR, 0, 0, 0});
  c.push_back({gt::actor_set_flag_1755::address, ACTOR, 0, 0, 0});
  return c;
}

TEST_F(Family2FrameTest, InitGivesHitPointsHomeAndTheSizeOfKinds19And24) {
  // The size variant is a signed 16-bit index. 0xFFFF becomes -1 and reads the float 4 bytes
  // before the table, while 2 reads the one 8 bytes after its start.
  psp_store_float(0x09BDB678 - 4, 0.25f);  // size class -1
  psp_store_float(0x09BDB678 + 8, 1.75f);  // size class 2
  for (const auto& [kind, size_class] : {std::pair<u32, u16>{19, 2}, {24, 0xFFFF}, {20, 2}, {80, 2}}) {
    SCOPED_TRACE(kind);
    psp_store_u8(ACTOR + 488, kind);
    psp_store_u16(ACTOR + 1198, size_class);
    psp_store_u8(ACTOR + 640, 2);
    // A marker in the three size floats and the base scale shows that kinds 20 and 80 leave them
    // untouched, although their size class would select 1.75.
    for (const u32 o : {544u, 548u, 552u, 624u}) psp_store_float(ACTOR + o, -9.0f);
    psp_store_float(ACTOR + 512, 11.0f);
    psp_store_float(ACTOR + 516, 22.0f);
    psp_store_float(ACTOR + 520, 33.0f);
    // This word covers two neighbouring halves that the set-up clears one by one. It and the home
    // point's y at +1972 start as all ones, so a missing store shows.
    psp_store_u32(ACTOR + 1948, 0xFFFFFFFF);
    psp_store_u32(ACTOR + 1972, 0xFFFFFFFF);
    psp_store_u8(ACTOR + 1205, 0);
    psp_store_u8(ACTOR + 1206, 9);
    call_with(gt::fam2_init::address);
    const bool sized = kind == 19 || kind == 24;
    // The scaled value's second argument must arrive sign-extended to 32 bits, which is why 0xFFFF
    // is expected as 0xFFFFFFFF.
    expect_calls(init_calls(size_class == 0xFFFF ? 0xFFFFFFFF : size_class, sized));
    const f32 size = size_class == 2 ? 1.75f : 0.25f;
    for (const u32 o : {544u, 548u, 552u, 624u}) EXPECT_EQ(psp_load_float(ACTOR + o), sized ? size : -9.0f) << o;
    EXPECT_EQ(u8_at(640), 0u);
    EXPECT_EQ(psp_load_u16(ACTOR + 740), 0x2345u);
    EXPECT_EQ(psp_load_u16(ACTOR + 1054), 0x2345u);
    EXPECT_EQ(u8_at(1205), 1u);
    EXPECT_EQ(u8_at(1206), 0u);
    EXPECT_EQ(psp_load_u32(ACTOR + 1948), 0u);
    // The home point takes x and z from the position but 0 for y, while the frame start at +528
    // copies all three, including y = 22.
    EXPECT_EQ(psp_load_float(ACTOR + 1968), 11.0f);
    EXPECT_EQ(psp_load_u32(ACTOR + 1972), 0u);
    EXPECT_EQ(psp_load_float(ACTOR + 1976), 33.0f);
    EXPECT_EQ(psp_load_float(ACTOR + 528), 11.0f);
    EXPECT_EQ(psp_load_float(ACTOR + 532), 22.0f);
    EXPECT_EQ(psp_load_float(ACTOR + 536), 33.0f);
  }
}

TEST_F(Family2FrameTest, StartPicksTheFirstAction) {
  struct Row {
    u32 kind, variant;
    bool airborne;
  };
  // The airborne start needs both kind 80 and a nonzero variant. 0xFF checks that any nonzero byte
  // counts, and 81 that the kind is matched exactly.
  const Row rows[] = {{80, 1, true}, {80, 0xFF, true}, {80, 0, false}, {19, 1, false}, {81, 1, false}};
  for (const Row& r : rows) {
    SCOPED_TRACE(r.kind * 1000 + r.variant);
    psp_store_u8(ACTOR + 488, r.kind);
    psp_store_u8(ACTOR + 1170, r.variant);
    // Cleared for each row because the ground start never writes this byte, and a 1 left by an
    // airborne row would otherwise remain.
    psp_store_u8(ACTOR + 1315, 0);
    call_with(gt::fam2_init_and_start::address);
    std::vector<Call> c = init_calls(0, r.kind == 19);
    c.push_back(r.airborne ? set(2, 14, 0) : set(0, 1, 0));
    expect_calls(c);
    // The set-up raises the decision request to 1, and the airborne start lowers it again before
    // calling the setter.
    EXPECT_EQ(u8_at(1205), r.airborne ? 0u : 1u);
    EXPECT_EQ(u8_at(1315), r.airborne ? 1u : 0u);
    EXPECT_EQ(u8_at(640), r.airborne ? 2u : 0u);
  }
  psp_store_u8(ACTOR + 488, 80);
  call_with(gt::fam2_init_entry::address);  // the set-up alone
  expect_calls(init_calls(0, false));
}

TEST_F(Family2FrameTest, RunActionReachesTheGroupsSwitch) {
  // The table is filled in reverse, so group 0 must reach the last case and group 7 the first. A
  // switch that picked its case from the group number without reading the table would fail here.
  for (u32 g = 0; g < 8; ++g) psp_store_u32(FAM2_FRAME_GROUP_CASES + 4 * g, 0x09b0f864 + 16 * (7 - g));
  for (const u32 g : {0u, 1u, 2u, 3u, 4u, 5u, 6u, 7u, 8u, 9u, 255u}) {
    SCOPED_TRACE(g);
    pair(g, 0);
    call_with(gt::fam2_run_action::address);
    // Groups from 8 up have no slot and must return before the table is read, with nothing called.
    if (g >= 8) {
      EXPECT_TRUE(log().empty());
    } else {
      expect_calls({of(group_switches[7 - g])});
    }
  }
}

TEST_F(Family2FrameTest, TailsRaiseTheRequestAndSetTheIdleOfTheirGroup) {
  for (const auto& [fn, mode, g, a] : {std::tuple<u32, u32, u32, u32>{gt::fam2_enter_action_0_1::address, 0, 0, 1},
                                       std::tuple<u32, u32, u32, u32>{gt::fam2_enter_action_2_3::address, 2, 2, 3}}) {
    // Both bytes start at values neither tail writes, so the request of 1 and the movement mode of
    // 0 or 2 must come from the tail itself.
    psp_store_u8(ACTOR + 1205, 0);
    psp_store_u8(ACTOR + 640, 7);
    call_with(fn);
    expect_calls({set(g, a, 0)});
    EXPECT_EQ(u8_at(1205), 1u);
    EXPECT_EQ(u8_at(640), mode);
  }
}

class Family2UpdateTest : public Family2FrameTest {
 protected:
  // The nine reaction entries in code order. The common part at 0x09b0f688 is left out because it
  // serves as the default target.
  static constexpr u32 ENTRIES[9] = {0x09b0f3cc, 0x09b0f448, 0x09b0f47c, 0x09b0f4c0, 0x09b0f510,
                                     0x09b0f55c, 0x09b0f594, 0x09b0f5a4, 0x09b0f680};
  void SetUp() override {
    Family2FrameTest::SetUp();
    // Every code first leads to the common part, then codes 18 down to 10 get the nine entries in
    // reverse: entry 0 has code 18 and entry 8 has code 10. Codes 0 to 9 keep the default.
    for (u32 r = 0; r < 19; ++r) psp_store_u32(FAM2_FRAME_REACTIONS + 4 * r, 0x09b0f688);
    for (u32 r = 0; r < 9; ++r) psp_store_u32(FAM2_FRAME_REACTIONS + 4 * (18 - r), ENTRIES[r]);  // code 18 - r
    pair(9, 0);  // no group switch runs
  }
  // The calls of a frame around the reaction's, without the scripted exception.
  std::vector<Call> frame_calls(const std::vector<Call>& reaction) {
    // The third call receives the address of the status byte, 28 bytes into the update's own
    // 32-byte stack frame. The countdown belongs to the normal path and is missing when the
    // scripted exception holds.
    std::vector<Call> c = {of(gt::actor_status_tick::address), of(gt::kind80_range_check::address),
                           {gt::actor_update_vitals::address, ACTOR, STACK_TOP - 32 + 28, 0, 0}};
    c.insert(c.end(), reaction.begin(), reaction.end());
    c.push_back(of(gt::actor_countdown_1912_tick::address));
    c.push_back(of(gt::actor_clear_bytes_975_1555::address));
    c.push_back(of(gt::kind80_area_hold::address));
    return c;
  }
  void react(u32 entry_index) {
    vitals = 18 - entry_index;
    // Starts away from 1 so that the reset of the motion speed at the top of the update is
    // visible.
    psp_store_float(ACTOR + 1200, 0.5f);
    call_with(gt::fam2_update::address);
    EXPECT_EQ(psp_load_float(ACTOR + 1200), 1.0f);
    // Checked here because expect_calls does not compare the second argument of the vitals call.
    EXPECT_EQ(log()[2].a1, STACK_TOP - 32 + 28);
  }
};

TEST_F(Family2UpdateTest, ReactionsSetTheirActionsUnlessAlreadyThere) {
  struct Row {
    u32 entry, kind, group, action, seed, ground, hp, max;
    std::vector<Call> calls;
    // 9 means the reaction left the decision request alone, 0 that it cleared it. Entries 0 and 1
    // clear it even when the actor is already in group 5 and no setter call follows.
    u32 request_after;  // from 9
  };
  const Call timer_a = of(gt::actor_reset_step_timer_a::address), timer_c = of(gt::actor_reset_step_timer_c::address);
  // Entry 0 takes (5, 1) for kind 80 or a seed divisible by 20: seed 40 gives (5, 1), 41 gives (5,
  // 0). For entry 7, half of 1001 truncates to 500, so 499 points give (4, 8) and 500 do not. Hit
  // points are signed: 0xFFFF is -1, which is below half of 2. The (4, 8) path leaves before the
  // request is cleared, hence 9 there and 0 after (4, 0) or (4, 3).
  const std::vector<Row> rows = {
      {0, 80, 1, 0, 7, 0, 0, 0, {set(5, 1, 2)}, 0},   {0, 20, 1, 0, 40, 0, 0, 0, {set(5, 1, 2)}, 0},
      {0, 20, 1, 0, 41, 0, 0, 0, {set(5, 0, 2)}, 0},  {0, 20, 5, 0, 40, 0, 0, 0, {}, 0},
      {1, 20, 1, 0, 0, 0, 0, 0, {set(5, 1, 2)}, 0},   {1, 20, 5, 3, 0, 0, 0, 0, {}, 0},
      {2, 20, 4, 0, 0, 0, 0, 0, {set(4, 1, 2)}, 9},   {2, 20, 4, 1, 0, 0, 0, 0, {}, 9},
      {2, 20, 3, 1, 0, 0, 0, 0, {set(4, 1, 2)}, 9},   {3, 20, 4, 2, 0, 0, 0, 0, {}, 9},
      {3, 20, 2, 2, 0, 0, 0, 0, {timer_a, set(4, 2, 2)}, 9},
      {4, 20, 0, 3, 0, 0, 0, 0, {}, 9},               {4, 20, 0, 2, 0, 0, 0, 0, {timer_c, set(0, 3, 2)}, 9},
      {5, 20, 4, 3, 0, 0, 0, 0, {set(0, 4, 2)}, 9},   {5, 20, 0, 4, 0, 0, 0, 0, {}, 9},
      {6, 80, 3, 5, 0, 2, 1, 1001, {}, 9},            {6, 20, 1, 0, 0, 2, 0, 0, {set(4, 0, 2)}, 0},
      {6, 20, 1, 0, 0, 0, 0, 0, {set(4, 3, 2)}, 0},   {7, 80, 3, 5, 0, 2, 499, 1001, {set(4, 8, 2)}, 9},
      {7, 80, 3, 6, 0, 0, 499, 1001, {set(4, 8, 2)}, 9}, {7, 80, 3, 6, 0, 0, 500, 1001, {set(4, 3, 2)}, 0},
      {7, 80, 3, 4, 0, 2, 1, 1001, {set(4, 0, 2)}, 0}, {7, 80, 2, 5, 0, 2, 1, 1001, {set(4, 0, 2)}, 0},
      {7, 20, 3, 5, 0, 2, 1, 1001, {set(4, 0, 2)}, 0}, {7, 80, 3, 5, 0, 0, 0xFFFF, 2, {set(4, 8, 2)}, 9},
      {8, 20, 1, 0, 0, 0, 0, 0, {of(gt::actor_gauge3_raise_threshold::address)}, 9},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.entry * 100 + r.group * 10 + r.action);
    psp_store_u8(ACTOR + 488, r.kind);
    pair(r.group, r.action);
    psp_store_u16(ACTOR + 802, r.seed);
    psp_store_u8(ACTOR + 640, r.ground);
    psp_store_u16(ACTOR + 740, r.hp);
    psp_store_u16(ACTOR + 1054, r.max);
    psp_store_u8(ACTOR + 1205, 9);
    // Needed because these rows use groups below 8, whose switches would otherwise add a call to
    // the log.
    psp_store_u32(FAM2_FRAME_GROUP_CASES + 4 * r.group, 0x09b0f8dc);  // the action switch returns at once
    react(r.entry);
    expect_calls(frame_calls(r.calls));
    EXPECT_EQ(u8_at(1205), r.request_after);
    psp_store_u32(FAM2_FRAME_GROUP_CASES + 4 * r.group, 0x09b0f864 + 16 * r.group);
  }
}

TEST_F(Family2UpdateTest, CodesPastTheTableRunOnlyTheCommonPart) {
  for (const u32 code : {19u, 20u, 0xFFu, 0x112u}) {
    SCOPED_TRACE(code);
    // One slot past the table's end gets a real reaction, so code 19 would log a setter call if
    // the bound were off by one.
    psp_store_u32(FAM2_FRAME_REACTIONS + 4 * 19, ENTRIES[0]);
    vitals = code;
    psp_store_u8(ACTOR + 1205, 9);
    call_with(gt::fam2_update::address);
    // The code is cut to its low byte before the bound check: 0x112 becomes 0x12 = 18 and reacts,
    // while 19, 20 and 0xFF skip the table and leave the request at 9.
    if ((code & 0xFF) < 19) {
      expect_calls(frame_calls({set(5, 1, 2)}));  // 0x112: code 18, the first entry (kind 0)
    } else {
      expect_calls(frame_calls({}));
      EXPECT_EQ(u8_at(1205), 9u);
    }
  }
}

TEST_F(Family2UpdateTest, ChangedActionRunsTheSwitchAgain) {
  pair(2, 0);
  // Set by hand because the faked setter does not raise it. The update must run the switch a
  // second time in the same frame and then clear the byte, so the next frame runs it once.
  psp_store_u8(ACTOR + 1207, 1);
  vitals = 0xFF;
  call_with(gt::fam2_update::address);
  std::vector<Call> c = frame_calls({});
  // Inserted before the last call, since kind80_area_hold runs after the switch, including its
  // repeat.
  c.insert(c.end() - 1, {of(gt::fam2_group2_run_action::address), of(gt::fam2_group2_run_action::address)});
  expect_calls(c);
  EXPECT_EQ(u8_at(1207), 0u);
  call_with(gt::fam2_update::address);
  c = frame_calls({});
  c.insert(c.end() - 1, of(gt::fam2_group2_run_action::address));
  expect_calls(c);
}

TEST_F(Family2UpdateTest, ScriptedSceneHoldsTheDecision) {
  // Area 30 of the actor stands for 76 in the current map variant.
  psp_store_u32(AREAS + 644, 5);
  psp_store_u16(MAP_VARIANT_TABLE + 2 * 5, 0);  // variant 1
  psp_store_u16(0x09CE5008 + 2 * 30, 0);
  psp_store_u16(0x09CE5220 + 2 * 30, 76);
  psp_store_u16(0x09CE5008 + 2 * 76, 1);
  psp_store_u16(ACTOR + 666, 30);
  psp_store_u16(GAME_STATE + 0x6AF0E, 30);
  psp_store_u16(GAME_STATE + 0x6AF12, 50002);
  const Call flag = {ge::progress_flag_test::address, GAME_STATE, 356, 0, 0};
  // asks_flag: the progress flag is tested, which needs play data 50002. holds: the countdown is
  // skipped. forces: action (6, 3, 1) is set as well, which needs a running scene, kind 19 and a
  // group other than 6.
  struct Row {
    u32 play, flag, area_alias, shown, event, group, kind;
    bool asks_flag, holds, forces;
  };
  // The first row meets every condition and the rest change one value each. Rows two to four still
  // skip the countdown but force nothing. The last five fall back to the normal decision: other
  // play data, the flag set, a remapped area other than 76, or a current area of 31 that differs
  // from the actor's 30.
  const Row rows[] = {
      {50002, 0, 76, 30, 1, 0, 19, true, true, true},    {50002, 0, 76, 30, 0, 0, 19, true, true, false},
      {50002, 0, 76, 30, 1, 6, 19, true, true, false},   {50002, 0, 76, 30, 1, 0, 20, true, true, false},
      {50001, 0, 76, 30, 1, 0, 19, false, false, false}, {50002, 1, 76, 30, 1, 0, 19, true, false, false},
      {50002, 0, 75, 30, 1, 0, 19, true, false, false},  {50002, 0, 76, 31, 1, 0, 19, true, false, false},
      {50002, 0, 0xFFFF, 30, 1, 0, 19, true, false, false},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.play * 0 + r.flag * 1000 + r.area_alias * 10 + r.shown);
    psp_store_u16(GAME_STATE + 0x6AF12, r.play);
    flag_356 = r.flag;
    psp_store_u16(0x09CE5220 + 2 * 30, r.area_alias);
    psp_store_u16(GAME_STATE + 0x6AF0E, r.shown);
    psp_store_u8(GAME_STATE + 1058, r.event);
    psp_store_u8(ACTOR + 488, r.kind);
    pair(r.group, 0);
    // The group switch is cut short here too, so groups 0 and 6 add no call of their own and the
    // list shows just the decision part.
    psp_store_u32(FAM2_FRAME_GROUP_CASES + 4 * r.group, 0x09b0f8dc);
    vitals = 0xFF;
    call_with(gt::fam2_update::address);
    std::vector<Call> c = {of(gt::actor_status_tick::address), of(gt::kind80_range_check::address),
                           of(gt::actor_update_vitals::address)};
    if (r.asks_flag) c.push_back(flag);
    if (r.forces) c.push_back(set(6, 3, 1));
    if (!r.holds) c.push_back(of(gt::actor_countdown_1912_tick::address));
    c.push_back(of(gt::actor_clear_bytes_975_1555::address));
    c.push_back(of(gt::kind80_area_hold::address));
    expect_calls(c);
    psp_store_u32(FAM2_FRAME_GROUP_CASES + 4 * r.group, 0x09b0f864 + 16 * r.group);
  }
}

}  // namespace
