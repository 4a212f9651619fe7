// The family-4 update up to its reaction block, and the action-group switch.
#include "game/kit/guest_test.h"
#include "kit_gen/game_task.h"

#include "game/game_task/resident_family_4/fam4_update_test_fixture.h"
#include "game_records/eboot/globals.h"
#include "game_records/game_task/globals.h"

namespace {

namespace gt = game::game_task;
namespace eb = game::eboot;
using Events = std::vector<std::string>;

// Address planted in the actor's method table, so the update's indirect control query lands in a
// fake whose answer each test sets.
constexpr u32 QUERY = 0x08C7D100;
constexpr u32 UPDATE = gt::fam4_frame_update::address;
constexpr u32 BLOCK = 0x09b40568;  // a reaction block the table may name

// Runs the update with its callees up to the vitals step faked. Each fake logs a name into one
// event list, so a test checks call order and arguments together, and the fields below are the
// answers the fakes hand back in v0.
class FrameUpdateTest : public Fam4UpdateTest {
 protected:
  // A non-zero low byte skips the state-flag step, so by default neither flags_a nor flags_b is
  // logged.
  u32 query_answer = 1;
  // 19 is the size of the reaction table, hence the first code that bypasses it and goes straight
  // to the tail.
  u32 reaction_code = 19;
  u32 held_end = 0;
  u32 area_point = 0;
  // A non-zero low byte means the level is reached, and the update then leaves the pending event
  // unmarked.
  u32 check_chain = 1;
  u32 kind89 = 0;
  // Stack pointer seen by the vitals fake, kept so the reaction block can be checked to run in the
  // same open frame.
  u32 vitals_sp = 0;

  void SetUp() override {
    Fam4UpdateTest::SetUp();
    psp_store_u32(VT + 84, QUERY);
    fake_fn(QUERY, [this] {
      log("query");
      reg(R_V0) = query_answer;
    });
    for (auto [address, name] : std::initializer_list<std::pair<u32, const char*>>{
             {gt::family4_ramp_update::address, "ramp"},
             {gt::actor_status_tick::address, "status_tick"},
             {gt::actor_update_state_flags_a::address, "flags_a"},
             {gt::actor_update_state_flags_b::address, "flags_b"},
             {gt::family4_finish_action::address, "finish"},
             {gt::actor_adjust_1172_by_kind::address, "adjust_1172"},
             {gt::actor_adjust_1172_1324_by_kind::address, "adjust_1172_1324"},
             {gt::actor_kind_flags_1323_update::address, "kind_flags"},
             {gt::actor_update_byte_1350::address, "byte_1350"}}) {
      track(address, name);
    }
    fake_fn(gt::actor_status_flag_update::address, [this] {
      EXPECT_EQ(reg(R_A0), ACTOR);
      log("status_flags " + hex(reg(R_A1)) + " " + hex(reg(R_A2)));
    });
    fake_fn(gt::family4_held_state_can_end::address, [this] {
      log("held");
      reg(R_V0) = held_end;
    });
    // Answers from the actor's real pair bytes +664 and +665, so setting the pair to (0, 24) in a
    // test drives both the save of +1204 and its later restore.
    fake_fn(eb::actor_byte_pair_equals::address, [this] {
      EXPECT_EQ(reg(R_A0), ACTOR);
      EXPECT_EQ(reg(R_A1), 0u);
      EXPECT_EQ(reg(R_A2), 24u);
      reg(R_V0) = u8_at(664) == 0 && u8_at(665) == 24 ? 1 : 0;
    });
    fake_fn(gt::actor_find_area_point::address, [this] {
      EXPECT_EQ(reg(R_A1), ACTOR + 1968);
      log("area_point");
      reg(R_V0) = area_point;
    });
    fake_fn(gt::actor_flag_level_reached::address, [this] {
      log("check_chain " + str(reg(R_A1)));
      reg(R_V0) = check_chain;
    });
    fake_fn(gt::f4a_kind89_flag_test::address, [this] { reg(R_V0) = kind89; });
    logged(gt::actor_periodic_sound_step::address, "sound", {R_A1});
    fake_fn(gt::actor_update_vitals::address, [this] {
      vitals_sp = reg(R_SP);
      // The vitals step gets the address of the status byte, which sits at +28 in the update's own
      // 32-byte frame, above the saved registers.
      EXPECT_EQ(reg(R_A1), reg(R_SP) + 28);
      log("vitals");
      reg(R_V0) = reaction_code;
    });
    // A reaction block the table names, as the update leaves through it: it releases the frame.
    fake_fn(BLOCK, [this] {
      EXPECT_EQ(reg(R_S2), ACTOR);
      EXPECT_EQ(reg(R_S0), ACTOR + 1936);
      EXPECT_EQ(reg(R_SP), vitals_sp);
      // The saved registers are reloaded at offsets 0, 4, 8 and 12 before sp moves, because the
      // offsets count from the open frame. Without the reload of ra and the 32 added to sp, the
      // step would not return to its caller with a balanced stack.
      reg(R_S0) = psp_load_u32(reg(R_SP) + 0);
      reg(R_S1) = psp_load_u32(reg(R_SP) + 4);
      reg(R_S2) = psp_load_u32(reg(R_SP) + 8);
      reg(R_RA) = psp_load_u32(reg(R_SP) + 12);
      reg(R_SP) += 32;
      log("block");
    });
    put8(488, 51);
    // Group 6 lies past the limit of 5 for the fade and visibility writes, and the pair is neither
    // (0, 24) nor one that keeps its status flags, so a test starts on the plain path.
    pair(6, 0);
  }
  // The update's events: its first calls, `middle`, where a last "tail" stands for the tail's
  // events.
  Events head(Events middle) {
    Events e{"ramp", "status_tick", "query"};
    // The marker only counts as the last entry. It is popped from the by-value copy and replaced
    // by the fixture's tail events, so the literal word never reaches the comparison.
    const bool tail = !middle.empty() && middle.back() == "tail";
    if (tail) middle.pop_back();
    e.insert(e.end(), middle.begin(), middle.end());
    if (tail) e.insert(e.end(), TAIL_EVENTS.begin(), TAIL_EVENTS.end());
    return e;
  }
  // Sets the GameState's area selector and its map entry. A mapped value of 0xFFFF means no entry,
  // and the code is then the selector itself.
  void area(u32 selector, u32 mapped) {
    psp_store_u8(STATE + 438032, selector);
    psp_store_u16(MAP_VARIANT_TABLE + 2 * selector, mapped);
  }
};

TEST_F(FrameUpdateTest, BookkeepingAndTheCallsInOrder) {
  // Group 3 is below 5, so this step must write the fade level and set the visible bit; the group
  // 5 step further down checks the boundary.
  pair(3, 0);
  put8(560, 7);
  put32(1592, 0x1);
  put8(1204, 0xFF);
  put8(2027, 3);
  put8(1589, 9);
  // Selector 0 without a map entry gives code 0, which no adjustment list contains, so the
  // expected events hold no adjustment.
  area(0, 0xFFFF);
  step(UPDATE);
  EXPECT_EQ(u8_at(560), 255u);
  EXPECT_EQ(u32_at(1592), 0x8001u);
  EXPECT_EQ(u16_at(862), 5u);
  EXPECT_EQ(u8_at(2027), 2u);
  EXPECT_EQ(u8_at(1589), 0u);
  EXPECT_EQ(take(), head({"status_flags 0 1", "held", "sound 0", "vitals", "tail"}));
  // From group 5 on the fade level and the visible bit are left alone; +862 needs +1204.
  pair(5, 0);
  put8(560, 7);
  put32(1592, 0);
  put8(1204, 0);
  put16(862, 0);
  put8(2027, 0);
  step(UPDATE);
  EXPECT_EQ(u8_at(560), 7u);
  EXPECT_EQ(u32_at(1592), 0u);
  EXPECT_EQ(u16_at(862), 0u);
  EXPECT_EQ(u8_at(2027), 0u);
}

TEST_F(FrameUpdateTest, StateFlagsByKindAndMappedId) {
  struct Row {
    u32 kind, id, check, alt;
    const char* flags;
  };
  // The last two values are the check entry and the counterpart. Id 100 with check 1 becomes 245
  // and takes flags_a; 239 with counterpart 0xFFFF stays 239 and does too; 239 with counterpart 12
  // becomes 12 and falls to flags_b.
  for (const Row& r : {Row{52, 0, 0, 0, "flags_a"}, Row{85, 0, 0, 0, "flags_a"}, Row{51, 240, 0, 0, "flags_b"},
                       Row{53, 240, 0, 0, "flags_a"}, Row{89, 246, 0, 0, "flags_a"}, Row{53, 0xFFFF, 0, 0, "flags_b"},
                       Row{53, 100, 1, 245, "flags_a"}, Row{53, 239, 1, 0xFFFF, "flags_a"}, Row{53, 239, 1, 12, "flags_b"},
                       Row{89, 241, 0, 0, "flags_b"}, Row{61, 0, 0, 0, "flags_b"}}) {
    put8(488, r.kind);
    put16(666, r.id);
    // The update returns early for id 0xFFFF without reading the tables, so there are no entries
    // to prepare.
    if (r.id != 0xFFFF) {
      psp_store_u16(0x09CE5008 + 2 * r.id, r.check);
      psp_store_u16(0x09CE5220 + 2 * r.id, r.alt);
    }
    query_answer = 0x100;  // low byte 0
    step(UPDATE);
    const Events e = take();
    ASSERT_GE(e.size(), 4u);
    // Index 3 is the first event after ramp, status_tick and query.
    EXPECT_EQ(e[3], r.flags) << r.kind << " " << r.id;
  }
}

TEST_F(FrameUpdateTest, StatusFlagsAreLeftForFourActions) {
  struct Row {
    u32 group, sub;
    bool updated;
  };
  // The last three rows reuse a listed sub-action under the other group, or take the gap at 10, so
  // a test of the sub-action alone would fail.
  for (const Row& r : {Row{0, 2, false}, Row{2, 8, false}, Row{2, 9, false}, Row{2, 11, false}, Row{0, 8, true},
                       Row{2, 2, true}, Row{2, 10, true}}) {
    pair(r.group, r.sub);
    step(UPDATE);
    const Events e = take();
    EXPECT_EQ(e[3] == "status_flags 0 1", r.updated) << r.group << " " << r.sub;
  }
}

TEST_F(FrameUpdateTest, HeldStateEndsTheAction) {
  held_end = 1;
  step(UPDATE);
  EXPECT_EQ(take(), head({"status_flags 0 1", "held", "finish", "sound 0", "vitals", "tail"}));
  // The answer is compared with exactly 1, so another non-zero value does not finish the action.
  held_end = 2;
  step(UPDATE);
  EXPECT_EQ(take(), head({"status_flags 0 1", "held", "sound 0", "vitals", "tail"}));
}

TEST_F(FrameUpdateTest, PairZero24KeepsTheAreaBlockOnlyForKind61) {
  pair(0, 24);
  put8(1204, 6);
  step(UPDATE);
  // The pair check saves +1204 in s1 and clears it, but the restore sits inside the kind-61
  // branch, so kind 51 is left with 0.
  EXPECT_EQ(u8_at(1204), 0u);
  take();
  put8(488, 61);
  put8(1204, 6);
  area_point = 1;
  step(UPDATE);
  EXPECT_EQ(u8_at(1204), 6u);  // +1204 was 0 for the check, but the chain answered 1
  EXPECT_EQ(take(), head({"status_flags 0 1", "held", "area_point", "check_chain 4", "sound 0", "vitals", "tail"}));
  // The chain answering 0 marks the event and keeps +1204 at 0.
  check_chain = 0x100;
  put8(1204, 6);
  put8(1211, 0x10);
  step(UPDATE);
  // Marking the event jumps past the restore, so the saved 6 is dropped. The event bit 4 is added
  // to the existing 0x10, giving 0x14.
  EXPECT_EQ(u8_at(1204), 0u);
  EXPECT_EQ(u8_at(1211), 0x14u);
  EXPECT_EQ(u8_at(1205), 1u);
  take();
  // Without the point, or with +1315 set, the chain is not asked.
  area_point = 0x100;
  put8(1204, 6);
  step(UPDATE);
  EXPECT_EQ(u8_at(1204), 6u);
  EXPECT_EQ(take(), head({"status_flags 0 1", "held", "area_point", "sound 0", "vitals", "tail"}));
  area_point = 1;
  put8(1315, 1);
  step(UPDATE);
  EXPECT_EQ(take(), head({"status_flags 0 1", "held", "area_point", "sound 0", "vitals", "tail"}));
}

TEST_F(FrameUpdateTest, Kind61OutsidePairZero24KeepsItsAreaBlock) {
  put8(488, 61);
  pair(3, 1);
  put8(1204, 4);
  // An answer of 0 would mark the event if the check ran, so its absence from the log shows that
  // the non-zero +1204 blocked it.
  check_chain = 0;
  area_point = 1;
  step(UPDATE);  // +1204 is non-zero: no chain
  EXPECT_EQ(u8_at(1204), 4u);
  EXPECT_EQ(u16_at(862), 5u);
  EXPECT_EQ(take(), head({"status_flags 0 1", "held", "area_point", "sound 0", "vitals", "tail"}));
}

TEST_F(FrameUpdateTest, Kind89SoundFollowsItsTest) {
  kind89 = 1;
  step(UPDATE);
  EXPECT_EQ(take(), head({"status_flags 0 1", "held", "sound 1", "vitals", "tail"}));
  // This answer is compared as a whole register, unlike the low-byte tests elsewhere, so 0x101
  // counts as no and the sound step gets 0.
  kind89 = 0x101;
  step(UPDATE);
  EXPECT_EQ(take(), head({"status_flags 0 1", "held", "sound 0", "vitals", "tail"}));
}

TEST_F(FrameUpdateTest, PerAreaAdjustmentsByKindAndCode) {
  struct Row {
    u32 kind, code;
    Events calls;
  };
  // Codes are tied to kinds: 22 adjusts kind 52 but not 51, 11 the reverse, and kinds 53 and 61
  // get no calls even for codes listed under other kinds.
  const Row rows[] = {{51, 27, {"byte_1350"}}, {84, 3, {"byte_1350"}}, {51, 11, {"adjust_1172", "byte_1350"}},
                      {51, 22, {}},
                      {52, 31, {"adjust_1172_1324", "byte_1350"}}, {85, 30, {"adjust_1172_1324", "byte_1350"}},
                      {52, 26, {"adjust_1172_1324", "byte_1350"}}, {52, 4, {"adjust_1172_1324", "byte_1350"}},
                      {52, 22, {"adjust_1172_1324"}}, {85, 10, {"adjust_1172"}}, {52, 9, {"adjust_1172"}},
                      {52, 6, {"adjust_1172_1324", "kind_flags", "byte_1350"}}, {52, 11, {}}, {53, 6, {}}, {61, 27, {}}};
  for (const Row& r : rows) {
    put8(488, r.kind);
    area(5, 0x100 | r.code);  // the low byte only
    step(UPDATE);
    Events middle{"status_flags 0 1", "held"};
    if (r.kind == 61) middle.push_back("area_point");
    middle.push_back("sound 0");
    middle.insert(middle.end(), r.calls.begin(), r.calls.end());
    middle.push_back("vitals");
    middle.push_back("tail");
    EXPECT_EQ(take(), head(middle)) << r.kind << " " << r.code;
  }
  // The selector itself where the map has 0xFFFF; none with +1325 at 1 or the rage bit.
  put8(488, 51);
  area(27, 0xFFFF);
  step(UPDATE);
  EXPECT_EQ(take(), head({"status_flags 0 1", "held", "sound 0", "byte_1350", "vitals", "tail"}));
  put8(1325, 1);
  step(UPDATE);
  EXPECT_EQ(take(), head({"status_flags 0 1", "held", "sound 0", "vitals", "tail"}));
  // Only the value 1 in +1325 blocks the adjustments, so with 2 here the rage bit 0x20 is what
  // stops them.
  put8(1325, 2);
  put32(1592, 0x20);
  pair(6, 0);
  step(UPDATE);
  EXPECT_EQ(take(), head({"status_flags 0 1", "held", "sound 0", "vitals", "tail"}));
}

TEST_F(FrameUpdateTest, ReactionCodeJumpsThroughTheTable) {
  // The first, a middle and the last index of the 19-entry table.
  for (u32 code : {0u, 7u, 18u}) {
    psp_store_u32(FAM4_FRAME_UPDATE_REACTIONS + 4 * code, BLOCK);
    reaction_code = 0x300 | code;  // the low byte is the code
    step(UPDATE);
    const Events e = take();
    EXPECT_EQ(e.back(), "block") << code;
  }
  // Codes past the table go straight on to the tail.
  for (u32 code : {19u, 20u, 255u}) {
    reaction_code = code;
    step(UPDATE);
    EXPECT_EQ(take(), head({"status_flags 0 1", "held", "sound 0", "vitals", "tail"})) << code;
  }
}

class RunActionGroupTest : public ResidentTest {};

TEST_F(RunActionGroupTest, GroupEntriesRunTheirSwitchesAndThePairIsCopied) {
  const u32 switches[8] = {0x09b35640, 0x09b36038, 0x09b37e10, 0x09b3b620,
                           0x09b3d0d0, 0x09b3e040, 0x09b3f668, 0x09b3ff60};
  for (u32 g = 0; g < 8; ++g) {
    // The group entries lie 16 bytes apart, so group 7 gives 0x09b41724 + 0x70 = 0x09b41794, the
    // one that runs on into the exit.
    psp_store_u32(0x09C0EF78 + 4 * g, 0x09b41724 + 16 * g);
    const u32 s = switches[g];
    fake_fn(s, [this, s] {
      EXPECT_EQ(reg(R_A0), ACTOR);
      // The switch keeps ra at +12 of its 16-byte frame, and the group's dispatcher must find the
      // caller's return address there.
      EXPECT_EQ(psp_load_u32(reg(R_SP) + 12), GuestTest::RETURN_POINT);
      log(hex(s));
    });
  }
  // Groups 8 and 9 are past the table: no dispatcher runs, yet the pair is still copied, because
  // the copy comes before the range check.
  for (u32 g = 0; g < 10; ++g) {
    pair(g, 40 + g);
    // One halfword write clears both copies, +1120 and +1121, so values left by the previous round
    // cannot satisfy the checks.
    put16(1120, 0);
    const u32 sp = reg(R_SP);
    step(gt::actor_run_action_group::address);
    EXPECT_EQ(reg(R_SP), sp);
    EXPECT_EQ(u8_at(1120), g);
    EXPECT_EQ(u8_at(1121), 40 + g);
    EXPECT_EQ(take(), g < 8 ? Events{hex(switches[g])} : Events{}) << g;
  }
}

}  // namespace
