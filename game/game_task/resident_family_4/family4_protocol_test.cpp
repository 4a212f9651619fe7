/*
 * Runs the family-4 protocol and set-up routines against emulated registers and memory, then
 * checks what each one leaves behind. A test seeds actor fields by raw byte offset, calls a
 * routine by its address, and compares the fields, v0 and a log of event strings with the expected
 * ones. Neighbouring routines are replaced by fakes that log their name and chosen argument
 * registers, so the log shows call order as well as arguments. The fixtures build on one another:
 * the pick tests add weighted lists, the set-up tests add logged neighbours, and the spawn tests
 * add the random draw, the progress flag and the size change.
 */
#include <string>
#include <vector>

#include "game/game_task/resident_family_4/family4_test_fixture.h"
#include "game_records/eboot/globals.h"
#include "game_records/game_task/globals.h"

namespace gt = game::game_task;
namespace ge = game::eboot;
namespace gs = game::game_sub;

namespace {

using Events = std::vector<std::string>;

class Family4ProtocolTest : public Family4Test {};

TEST_F(Family4ProtocolTest, FinishingRoutinesResetTheActionBytesAndRequestTheirAction) {
  struct Case {
    u32 fn;
    const char* request;
    u32 held;  // +1555 and +698 written
  };
  for (const Case& c : {Case{gt::family4_finish_action::address, "change 0 1 0", 0},
                        Case{gt::family4_finish_action_b::address, "change 2 3 0", 1}}) {
    // The seeds differ from the values the routines store, so a dropped store shows up. The 9 at
    // 698 must survive family4_finish_action, which does not write that halfword, and becomes 2
    // only in the held variant.
    putf(1200, 0.25f);
    put8(640, 2);
    put8(1527, 7);
    put8(1205, 0);
    put8(1555, 0);
    put16(698, 9);
    actor_call(c.fn);
    EXPECT_EQ(take(), Events{c.request});
    EXPECT_EQ(f_at(1200), 1.0f);
    EXPECT_EQ(u8_at(640), 0u);
    EXPECT_EQ(u8_at(1527), 0u);
    EXPECT_EQ(u8_at(1205), 1u);
    // The held field doubles as the expected byte: 0 is the seed left alone, 1 is the value the
    // held variant stores.
    EXPECT_EQ(u8_at(1555), c.held);
    EXPECT_EQ(u16_at(698), c.held ? 2u : 9u);
  }
}

TEST_F(Family4ProtocolTest, KindPredicatesAnswerTheirGroups) {
  struct Case {
    u32 kind;
    u32 g61_62, g51_61_84, g52_62_85, g53_89;
  };
  // Kinds 61 and 62 each belong to two groups, the pair group and their own larger one. Kinds 50
  // and 0 belong to none.
  for (const Case& c : {Case{51, 0, 1, 0, 0}, Case{61, 1, 1, 0, 0}, Case{84, 0, 1, 0, 0}, Case{52, 0, 0, 1, 0},
                        Case{62, 1, 0, 1, 0}, Case{85, 0, 0, 1, 0}, Case{53, 0, 0, 0, 1}, Case{89, 0, 0, 0, 1},
                        Case{50, 0, 0, 0, 0}, Case{0, 0, 0, 0, 0}}) {
    kind(c.kind);
    const std::pair<u32, u32> rows[] = {{gt::family4_kind_is_61_62::address, c.g61_62},
                                        {gt::family4_kind_is_51_61_84::address, c.g51_61_84},
                                        {gt::family4_kind_is_52_62_85::address, c.g52_62_85},
                                        {gt::family4_kind_is_53_89::address, c.g53_89}};
    for (const auto& [fn, expected] : rows) {
      // The predicates answer exactly 0 or 1, so a 7 still in v0 afterwards means the routine
      // never wrote its answer.
      reg(R_V0) = 7;
      actor_call(fn);
      EXPECT_EQ(reg(R_V0), expected) << "kind " << c.kind << " fn " << std::hex << fn;
    }
  }
}

TEST_F(Family4ProtocolTest, FlagTripleTouchesOnlyIndexesZeroToTwo) {
  // Index 0x10001 acts as index 1 because only the low halfword is used. Indexes 3 and 5 must
  // write nothing: byte 2023, just past the triple, is the first tint byte, and an unchecked index
  // 3 would overwrite it.
  for (u32 index : {0u, 1u, 2u, 3u, 5u, 0x10001u}) {
    for (u32 i = 0; i < 4; ++i) put8(2020 + i, 9);
    actor_call(gt::family4_flag_byte_clear::address, index);
    for (u32 i = 0; i < 4; ++i) EXPECT_EQ(u8_at(2020 + i), i == (index & 0xFFFF) && i < 3 ? 0u : 9u) << index;
    // The set runs on what the clear left, without reseeding, so bytes other than the indexed one
    // must still hold 9 after both calls.
    actor_call(gt::family4_flag_byte_set::address, index);
    for (u32 i = 0; i < 4; ++i) EXPECT_EQ(u8_at(2020 + i), i == (index & 0xFFFF) && i < 3 ? 1u : 9u) << index;
  }
}

TEST_F(Family4ProtocolTest, FlagIsClearByIndex) {
  u32 carried = 0;
  // The fake captures carried by reference, so each case changes its answer without installing it
  // again. The checks inside it pin the arguments: the actor and bit number 2.
  fake_fn(gt::actor_halfword_1908_get::address, [&] {
    EXPECT_EQ(reg(R_A0), ACTOR);
    EXPECT_EQ(reg(R_A1), 2u);
    reg(R_V0) = carried;
  });
  put8(2020, 0);
  put8(2021, 1);
  // A stored 2 shows that the test is for zero, not for the value 1: any non-zero byte counts as
  // not clear.
  put8(2022, 2);
  struct Case {
    u32 index, carried, expected;
  };
  // For index 6 only the low byte of the answer counts, and only the value 1 means set. So 0x101
  // gives 0, while 0x100 and 2 both give 1.
  for (const Case& c : {Case{0, 0, 1}, Case{1, 0, 0}, Case{2, 0, 0}, Case{0x10000, 0, 1}, Case{3, 1, 1},
                        Case{5, 1, 1}, Case{6, 1, 0}, Case{6, 0x101, 0}, Case{6, 0, 1}, Case{6, 0x100, 1},
                        Case{6, 2, 1}}) {
    carried = c.carried;
    actor_call(gt::family4_flag_byte_is_clear::address, c.index);
    EXPECT_EQ(reg(R_V0), c.expected) << c.index << " " << c.carried;
  }
  // Five cases use index 6. The other indexes must be answered without making the call.
  EXPECT_EQ(calls(gt::actor_halfword_1908_get::address), 5u);
}

// Only the kind set-up entry is checked here; the entry of the state set-up runs through the same
// cases as the routine itself in StateSetUpByKind.
TEST_F(Family4ProtocolTest, EntriesContinueIntoTheirRoutines) {
  track(gt::actor_kind_setup_virtual_calls::address, "kind_setup");
  actor_call(gt::family4_kind_setup_entry::address, 0x55);
  EXPECT_EQ(take(), Events{"kind_setup"});
}

TEST_F(Family4ProtocolTest, AttachObjectsBySlotAnswerAndKind) {
  logged(gs::spawn_class01_on_entity::address, "class01", {R_A0, R_A1});
  logged(gt::motion_emitter_spawn::address, "companion", {R_A0});
  struct Case {
    u32 kind, answer;
    Events events;
  };
  // Logged arguments appear as hexadecimal without a prefix; this is the actor's address.
  const std::string a = "8c00000";
  // The query's answer is cut to its low byte, so 0x100 counts as 0 and selects 3, while 1 and 2
  // both select 0. The companion comes last, and only for kind 89.
  for (const Case& c : {Case{51, 0, {"control_query", "class01 " + a + " 3"}},
                        Case{51, 0x100, {"control_query", "class01 " + a + " 3"}},
                        Case{52, 1, {"control_query", "class01 " + a + " 0"}},
                        Case{89, 2, {"control_query", "class01 " + a + " 0", "companion " + a}}}) {
    kind(c.kind);
    control_answer = c.answer;
    actor_call(gt::family4_attach_objects::address);
    EXPECT_EQ(take(), c.events) << c.kind;
  }
}

// The weighted lists of the pick.
class Family4PickTest : public Family4Test {
 protected:
  // Writes a list in the layout the pick reads: a weight halfword, then a value halfword, 4 bytes
  // per entry. The closing 0xFFFF stands in the weight position and is what stops both loops, so
  // no entry may use 0xFFFF as its weight.
  void list(u32 at, std::initializer_list<std::pair<u32, u32>> entries) {
    u32 p = at;
    for (const auto& [w, v] : entries) {
      psp_store_u16(p, w);
      psp_store_u16(p + 2, v);
      p += 4;
    }
    psp_store_u16(p, 0xFFFF);
  }
  u32 pick(u32 random) {
    actor_call(gt::family4_weighted_pick_by_area::address, random);
    return reg(R_V0);
  }
};

TEST_F(Family4PickTest, AreaSelectsItsList) {
  list(PICK_LIST_AREA_4, {{1, 44}});
  list(PICK_LIST_OTHERS, {{1, 66}});
  for (const auto& [a, expected] : std::vector<std::pair<u32, u32>>{
           {4, 44}, {6, 66}, {26, 66}, {30, 66}, {31, 66}, {5, 0xFFFF}, {0x10004, 44}, {27, 0xFFFF}}) {
    area(a);
    EXPECT_EQ(pick(0), expected) << a;
  }
  // Without a remap entry the map index is the area.
  psp_store_u16(MAP_VARIANT_TABLE + 2 * 6, 0xFFFF);
  psp_store_u8(STATE + 0x6AF10, 6);
  EXPECT_EQ(pick(0), 66u);
}

TEST_F(Family4PickTest, DrawFallsOnTheEntryWhoseRunningSumPassesIt) {
  area(4);
  struct Case {
    std::vector<std::pair<u32, u32>> entries;
    u32 random, expected;
  };
  // The comparison is strict. Weights 3, 2, 5 give running sums 3, 5, 10, so draw 4 stops at the
  // second entry, but draw 5 is not below 5 and goes on to the third. With two weights of 0x8000
  // the sums are 0x8000 and then 0: 0x7000 stops at the first entry, while 0x9000 is below neither
  // and runs off the end.
  const std::vector<Case> cases = {
      {{{1, 10}, {1, 11}}, 3, 11},         // 3 mod 2 = 1
      {{{1, 10}, {1, 11}}, 2, 10},         // 0
      {{{3, 10}, {2, 11}, {5, 12}}, 4, 11}, // 4 < 5
      {{{3, 10}, {2, 11}, {5, 12}}, 5, 12},
      {{{3, 10}, {2, 11}, {5, 12}}, 0x1000E, 11},  // only the low half counts: 14 mod 10 = 4
      {{}, 3, 0xFFFF},                     // empty list
      {{{0, 10}, {0, 11}}, 7, 0xFFFF},     // a total of 0 keeps the draw, which passes the end
      {{{0x8000, 10}, {0x8000, 11}}, 0x7000, 10},  // the 16-bit total wraps to 0: the draw itself
      {{{0x8000, 10}, {0x8000, 11}}, 0x9000, 0xFFFF},  // and the running sum wraps too
  };
  for (const Case& c : cases) {
    std::initializer_list<std::pair<u32, u32>> none{};
    list(PICK_LIST_AREA_4, none);
    u32 p = PICK_LIST_AREA_4;
    // The helper takes an initializer_list, which a vector cannot supply, so the loop lays the
    // entries out itself in the same format.
    for (const auto& [w, v] : c.entries) {
      psp_store_u16(p, w);
      psp_store_u16(p + 2, v);
      p += 4;
    }
    psp_store_u16(p, 0xFFFF);
    EXPECT_EQ(pick(c.random), c.expected) << c.random;
  }
}

TEST_F(Family4PickTest, InnerEntriesContinueTheLoops) {
  list(PICK_LIST_AREA_4, {{2, 20}, {3, 30}});
  // The pick loop entered with remainder 3, sum 0 and the first weight read: the second entry.
  reg(R_V0) = 2;
  // On entry to the pick loop v0 holds the current weight, a1 the running sum, v1 the remainder
  // and a3 the current entry. The sum goes 0 + 2 = 2, which 3 is not below, then 2 + 3 = 5, which
  // it is.
  reg(R_A1) = 0;
  reg(R_V1) = 3;
  reg(R_A3) = PICK_LIST_AREA_4;
  run(0x09b31b70);
  EXPECT_EQ(reg(R_V0), 30u);
  // The summing loop from the second weight on, then the draw.
  reg(R_V0) = 3;
  // The summing loop needs more live registers: t0 is the partial sum, a0 the entry being summed
  // and v1 the end mark it compares with. It leaves a1, the draw, a2, the first weight, and a3,
  // the list start, untouched for the draw and pick that follow.
  reg(R_T0) = 2;
  reg(R_A0) = PICK_LIST_AREA_4 + 4;
  reg(R_V1) = 0xFFFF;
  reg(R_A1) = 6;
  reg(R_A2) = 2;
  reg(R_A3) = PICK_LIST_AREA_4;
  run(0x09b31b30);
  EXPECT_EQ(reg(R_V0), 20u);  // 6 mod 5 = 1, below the first weight
  // The draw entered with an empty list's first weight.
  reg(R_T0) = 0;
  // An end mark as first weight leaves before the division, so the total of 0 in t0 is never used
  // as a divisor.
  reg(R_A2) = 0xFFFF;
  run(0x09b31b48);
  EXPECT_EQ(reg(R_V0), 0xFFFFu);
}

}  // namespace

namespace {

// The set-up's neighbours, logged.
class Family4SetupTest : public Family4PickTest {
 protected:
  void SetUp() override {
    Family4PickTest::SetUp();
    logged(gt::actor_part_scale_enable::address, "part", {R_A1});
    logged(gt::actor_set_motion_from_kind_table::address, "kind_motion", {R_A1, R_A2, R_A3});
    // The health answer is wider than a halfword on purpose: both hit point fields must end up as
    // 0x2345.
    logged(gt::kind_value_scaled::address, "health", {R_A1}, 0x12345);
    logged(gt::actor_condition_bit_preset::address, "condition", {R_A1});
    area(5);  // no pick list
  }
};

TEST_F(Family4SetupTest, StateSetUpByKind) {
  struct Case {
    u32 kind;
    Events parts;
    u32 r, g, b;
  };
  const std::vector<Case> cases = {
      {51, {"part 0", "part 1", "part 2"}, 115, 235, 255}, {84, {"part 0", "part 1", "part 2"}, 115, 235, 255},
      {52, {"part 2", "part 3"}, 153, 128, 115},           {85, {"part 2", "part 3"}, 153, 128, 115},
      {62, {}, 153, 128, 115},                             {61, {}, 205, 145, 195},
      {53, {}, 255, 255, 255},                             {89, {}, 255, 255, 255},
  };
  for (const u32 entry : {u32{gt::family4_init_state::address}, u32{gt::family4_init_state_entry::address}}) {
    for (const Case& c : cases) {
      kind(c.kind);
      // The fill makes the zeros and ones stored in this block visible, and shows at the end that
      // halfword 2028 is read but never written by the state set-up.
      for (u32 o = 1936; o < 2040; ++o) put8(o, 0xAA);
      put8(640, 3);
      put8(1205, 0);
      put8(1206, 4);
      put8(1401, 0);
      put8(768, 0);
      // With all bits set beforehand, the result shows that bit 14 alone is cleared, and that kind
      // 89 skips the clearing.
      put32(1592, 0xFFFFFFFF);
      put8(1756, 9);
      control_answer = 1;
      actor_call(entry);
      // The log fixes the order too: part calls first, then motion and health, the condition for
      // kind 89, the control query, and the operation call last.
      Events expected = c.parts;
      expected.push_back("kind_motion 1 0 0");
      expected.push_back("health 0");
      if (c.kind == 89) expected.push_back("condition 2");
      expected.push_back("control_query");
      expected.push_back("operation");
      EXPECT_EQ(take(), expected) << c.kind;
      EXPECT_EQ(u8_at(640), 0u);
      EXPECT_EQ(u16_at(740), 0x2345u);
      EXPECT_EQ(u16_at(1054), 0x2345u);
      EXPECT_EQ(u8_at(1205), 1u);
      EXPECT_EQ(u8_at(1206), 0u);
      EXPECT_EQ(u8_at(1401), c.kind == 89 ? 1u : 0u);
      EXPECT_EQ(u8_at(768), c.kind == 89 ? 0u : 1u);
      EXPECT_EQ(u32_at(1592), c.kind == 89 ? 0xFFFFFFFFu : 0xFFFFBFFFu);
      EXPECT_EQ(u8_at(1756), 0u);
      EXPECT_EQ(u16_at(2014), 0u);
      EXPECT_EQ(u16_at(2016), 0u);
      for (u32 o : {2012u, 2013u, 2026u, 2027u, 2032u}) EXPECT_EQ(u8_at(o), 0u) << o;
      for (u32 o : {2020u, 2021u, 2022u}) EXPECT_EQ(u8_at(o), 1u) << o;
      EXPECT_EQ(u8_at(2023), c.r);
      EXPECT_EQ(u8_at(2024), c.g);
      EXPECT_EQ(u8_at(2025), c.b);
      EXPECT_EQ(u16_at(2028), 0xAAAAu);
    }
  }
}

TEST_F(Family4SetupTest, ControllerByteKeptUnlessTheQueryAnswersOne) {
  // Only the low byte is compared with 1, so 0x101 clears the controller byte while 0 and 2 leave
  // the 9.
  for (const auto& [answer, expected] : std::vector<std::pair<u32, u32>>{{0, 9}, {2, 9}, {0x101, 0}, {1, 0}}) {
    put8(1756, 9);
    control_answer = answer;
    actor_call(gt::family4_init_state::address);
    EXPECT_EQ(u8_at(1756), expected) << answer;
  }
}

TEST_F(Family4SetupTest, PickClearsOneFlagOfKinds52And85) {
  area(4);
  // Three weights of 1 make the draw modulo 3 the entry number: 0 clears flag 0, 1 clears flag 2,
  // and 2 picks the value 7. That 7 is passed on to the clear routine, which ignores indexes above
  // 2, so all three flags stay 1.
  list(PICK_LIST_AREA_4, {{1, 0}, {1, 2}, {1, 7}});
  struct Case {
    u32 kind, random;
    u32 flags[3];
  };
  for (const Case& c : {Case{52, 0, {0, 1, 1}}, Case{85, 1, {1, 1, 0}}, Case{85, 2, {1, 1, 1}},
                        Case{62, 0, {1, 1, 1}}, Case{51, 1, {1, 1, 1}}}) {
    kind(c.kind);
    // The state set-up is called directly, so the draw that the spawn initialiser would store has
    // to be put in place here.
    put16(2028, c.random);
    actor_call(gt::family4_init_state::address);
    for (u32 i = 0; i < 3; ++i) EXPECT_EQ(u8_at(2020 + i), c.flags[i]) << c.kind << " " << c.random;
  }
}

// The spawn initialiser: its rules for the first action, after the state set-up.
class Family4SpawnTest : public Family4SetupTest {
 protected:
  void SetUp() override {
    Family4SetupTest::SetUp();
    // Only the low half of this answer fits the actor's halfword, so 0x1234 is what must be
    // stored.
    logged(ge::quest_rng_next::address, "random", {R_A0}, 0xABCD1234);
    logged(ge::progress_flag_test::address, "flag", {R_A0, R_A1});
    track(gt::actor_apply_size_percent::address, "size");
  }
  void quest(u32 q) { psp_store_u16(STATE + 0x6AF12, q); }
  // What the state set-up logs, in place of "init_state".
  Events expand(const Events& e) {
    Events out;
    // The kind is read back from the actor, so the case's kind must be set before the expected
    // events are expanded.
    const u32 k = u8_at(488);
    for (const std::string& x : e) {
      if (x != "init_state") {
        out.push_back(x);
        continue;
      }
      if (k == 51 || k == 84) out.insert(out.end(), {"part 0", "part 1", "part 2"});
      if (k == 52 || k == 85) out.insert(out.end(), {"part 2", "part 3"});
      out.insert(out.end(), {"kind_motion 1 0 0", "health 0"});
      if (k == 89) out.push_back("condition 2");
      out.insert(out.end(), {"control_query", "operation"});
    }
    return out;
  }
};

TEST_F(Family4SpawnTest, FirstActionRules) {
  struct Case {
    u32 kind, quest, mode, area;
    Events events;
  };
  // The rows pin the order of the rules. Growth wins over area 22 (kind 89 gets 43, not 2), and so
  // does the rule for kind 61 in mode 1. Kinds 51 and 84 in area 22 take the motion and action 2
  // 18 whatever the mode. What remains gets 2 in area 22 with mode 1, otherwise 1. Mode 0x10001
  // counts as 1 because the field is a halfword.
  const std::vector<Case> cases = {
      {53, 10510, 1, 1, {"init_state", "size", "change 0 42 0"}},
      {89, 3213, 1, 22, {"init_state", "size", "change 0 43 0"}},
      {53, 10510, 0, 1, {"init_state", "change 0 1 0"}},
      {53, 10510, 0, 22, {"init_state", "change 0 1 0"}},
      {89, 10511, 1, 1, {"init_state", "change 0 1 0"}},
      {61, 0, 1, 22, {"init_state", "change 0 24 0"}},
      {61, 10510, 0, 22, {"init_state", "change 0 1 0"}},
      {84, 0, 1, 22, {"init_state", "kind_motion 4 0 0", "change 2 18 0"}},
      {51, 0, 0, 22, {"init_state", "kind_motion 4 0 0", "change 2 18 0"}},
      {51, 0, 0, 21, {"init_state", "change 0 1 0"}},
      {53, 0, 1, 22, {"init_state", "change 0 2 0"}},
      {62, 0, 0x10001, 22, {"init_state", "change 0 2 0"}},
      {62, 0, 2, 22, {"init_state", "change 0 1 0"}},
  };
  for (const Case& c : cases) {
    kind(c.kind);
    quest(c.quest);
    area(c.area);
    put16(1198, c.mode);
    put16(628, 100);
    put8(1315, 0);
    actor_call(gt::family4_init_spawn::address);
    EXPECT_EQ(take(), expand(c.events)) << c.kind << " " << c.quest << " " << c.mode;
    // The size check is needed besides the count, because the area 22 rows of kinds 51 and 84 also
    // list three events.
    const bool grown = c.events.size() == 3 && c.events[1] == "size";
    // Growth adds 39 points to the seeded 100.
    EXPECT_EQ(u16_at(628), grown ? 139u : 100u);
    EXPECT_EQ(u8_at(1315), grown ? 1u : 0u);
    EXPECT_EQ(u8_at(1205), grown ? 0u : 1u);  // the set-up leaves 1
  }
}

TEST_F(Family4SpawnTest, Kinds52And85DrawTheirPickAndArePlacedInTheQuest) {
  constexpr u32 AREA_MANAGER = 0x08D80000;
  psp_store_u32(0x09A4F060, AREA_MANAGER);
  psp_store_u32(AREA_MANAGER + 644, 3);
  struct Case {
    u32 kind, quest, progress, map_entry, variant, alt;
    bool placed;
    u32 area;
  };
  // A progress answer of 0x100 has a zero low byte and still counts as clear, so that row is
  // placed; an answer of 1 is asked for but stops the placement. The area stored is 4 unless a
  // counterpart replaces it, as 77 does in the second row.
  const std::vector<Case> cases = {
      {52, 10111, 0, 0xFFFF, 0, 0xFFFF, true, 4},  // flag 0 = variant of area 4
      {85, 10111, 0x100, 5, 0, 77, true, 77},      // flag 1: the counterpart
      {85, 10111, 0, 5, 0, 0xFFFF, true, 4},       // flag 1, no counterpart
      {52, 10111, 1, 0xFFFF, 0, 77, false, 0},     // progress flag set
      {52, 10112, 0, 0xFFFF, 0, 77, false, 0},
      {62, 10111, 0, 0xFFFF, 0, 77, false, 0},
  };
  for (const Case& c : cases) {
    kind(c.kind);
    quest(c.quest);
    psp_store_u16(MAP_VARIANT_TABLE + 2 * 3, c.map_entry);
    psp_store_u16(0x09CE5010, c.variant);
    psp_store_u16(0x09CE5228, c.alt);
    // Installed again for each case so that the flag test returns that case's answer.
    logged(ge::progress_flag_test::address, "flag", {R_A0, R_A1}, c.progress);
    put16(666, 0);
    // Distinct position values, with 5 as the yaw, show that an actor which is not placed keeps
    // all of them.
    store_pos(1, 2, 3);
    put32(500, 5);
    put16(2028, 0);
    actor_call(gt::family4_init_spawn::address);
    const bool draws = c.kind != 62;
    const bool asks = draws && c.quest == 10111;
    Events expected;
    // The draw must be logged before the state set-up, which reads halfword 2028 for its pick; in
    // the other order it would use a stale value.
    if (draws) expected.push_back("random 8c74000");
    expected.push_back("init_state");
    // 147 is hexadecimal for progress flag 327. The flag is asked for only when both the kind and
    // the quest match.
    if (asks) expected.push_back("flag 8d00000 147");
    expected.push_back("change 0 1 0");
    EXPECT_EQ(take(), expand(expected)) << c.kind;
    EXPECT_EQ(u16_at(2028), draws ? 0x1234u : 0u);
    EXPECT_EQ(u16_at(666), c.placed ? c.area : 0u);
    EXPECT_EQ(f_at(512), c.placed ? 11870.0f : 1.0f);
    EXPECT_EQ(f_at(516), c.placed ? 0.0f : 2.0f);
    EXPECT_EQ(f_at(520), c.placed ? 10100.0f : 3.0f);
    EXPECT_EQ(u32_at(500), c.placed ? 0x9000u : 5u);
  }
}

}  // namespace
