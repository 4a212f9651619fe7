// The em01 frame update: the updaters by kind and area class, the countdown, the vitals cases,
// the part reaction and the update's end with its second dispatch.
#include "game/em01/monster/em01_test_fixture.h"

#include "game/game_task/actor_core/actor_vitals.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/globals.h"
#include "game_records/em01/em01_monster.h"
#include "game_records/em01/globals.h"

namespace {

using namespace em01_test;
namespace em = game::em01;
namespace gt = game::game_task;

// Drives the em01 frame update with its callees faked and checks the exact order of the calls it
// makes. SetUp plants a game state and fills the two tables of case addresses, and the fakes log a
// name each time they are called. A test sets actor bytes and the fixture's own fields, runs one
// update and compares the log. The fakes read those fields at the moment of the call, so they have
// to be set before update(). The vitals fake returns the chosen code, which leads through the case
// table to a handler and its action request.
constexpr u32 GAME_STATE = 0x08C60000;
// Index of the halfword that area_class() writes in the variant table, at byte offset 14. A test
// that stores another area number has to fill that entry itself.
constexpr u32 AREA_BYTE = 7;

class Em01FrameUpdateTest : public Em01Test {
 protected:
  void SetUp() override {
    Em01Test::SetUp();
    psp_store_u32(GAME_STATE_PTR, GAME_STATE);
    psp_store_u8(GAME_STATE + GAME_STATE_AREA_NUMBER, AREA_BYTE);
    // A class with no updater set, so tests that choose no area see only the calls common to every
    // update.
    area_class(0x77);
    const std::pair<u32, const char*> updaters[] = {
        {gt::actor_status_tick::address, "status"},
        {gt::actor_update_state_flags_a::address, "flags_a"},
        {gt::actor_kind_hp_fraction::address, "hp_fraction"},
        {gt::actor_adjust_1172_by_kind::address, "adjust_1172"},
        {gt::actor_kind_flags_1323_update::address, "flags_1323"},
        {gt::actor_update_byte_1350::address, "byte_1350"},
        {gt::actor_player_link_update::address, "player_link"},
        {gt::actor_kind_table_update::address, "kind_table"},
        {gt::actor_adjust_1172_1324_by_kind::address, "adjust_1172_1324"},
        {gt::actor_set_slot_triple::address, "slot_triple"},
        {gt::actor_reset_step_timer_a::address, "timer_a"},
        {gt::actor_reset_step_timer_b::address, "timer_b"},
        {gt::actor_reset_step_timer_c::address, "timer_c"},
        {gt::actor_reset_step_timer_d::address, "timer_d"},
        {gt::actor_reset_step_timer_e::address, "timer_e"},
        {gt::actor_clear_bytes_975_1555::address, "clear_1555"},
    };
    // With the empty list a fake logs its name alone. Without a list, as for "bracket" below, it
    // logs an argument after the name.
    for (const auto& [address, name] : updaters) actor_fake(address, name, {});
    // Stands in for the vitals step: it keeps the second argument for the gauge fake to compare
    // and returns the code that selects the case.
    fake_fn(gt::actor_update_vitals::address, [this] {
      EXPECT_EQ(reg(R_A0), ACTOR);
      status_byte = reg(R_A1);
      note("vitals");
      reg(R_V0) = code;
    });
    fake_fn(gt::actor_gauge_1914_set::address, [this] {
      EXPECT_EQ(reg(R_A0), ACTOR);
      EXPECT_EQ(reg(R_A1), status_byte);
      note("gauge");
    });
    // The full word goes back to the handler. In the rows below 1 and 0x101 take the "bytes"
    // branch and 2 does not, so a plain non-zero test would fail.
    fake_fn(gt::actor_test_bytes_1520_1522::address, [this] {
      EXPECT_EQ(reg(R_A0), ACTOR);
      note("test_bytes");
      reg(R_V0) = bytes_set;
    });
    actor_fake(gt::actor_add_damage_points::address, "bracket");
    fake_fn(gt::actor_countdown_1912_tick::address, [this] {
      EXPECT_EQ(reg(R_A0), ACTOR);
      note("tick_1912");
    });
    fake_fn(em::em01_top_action_dispatch::address, [this] {
      EXPECT_EQ(reg(R_A0), ACTOR);
      note("dispatch");
      // Raises the change byte once only. The second dispatch leaves the byte alone, so the zero
      // checked afterwards has to come from the update itself.
      if (change_on_dispatch) psp_store_u8(ACTOR + GAME_ACTOR_ACTION_CHANGED, 1);
      change_on_dispatch = false;
    });
    // The vitals codes: each case at its own code.
    const u32 cases[19] = {em::em01_vitals_case_group5::address, em::em01_vitals_case_4_12::address,
                           em::em01_vitals_case_4_8::address,    em::em01_vitals_case_4_11::address,
                           em::em01_vitals_case_0_27::address,   em::em01_vitals_case_0_29::address,
                           em::em01_vitals_case_by_number::address, em::em01_vitals_case_4_4::address,
                           em::em01_vitals_case_646::address,    em::em01_vitals_case_4_0::address,
                           em::em01_vitals_case_4_20::address,   em::psp_func_09D2A474::address,
                           em::em01_vitals_case_4_4::address,    em::em01_vitals_case_4_4::address,
                           em::em01_vitals_case_4_4::address,    em::em01_vitals_case_4_4::address,
                           em::em01_vitals_case_4_4::address,    em::em01_vitals_case_4_4::address,
                           em::em01_vitals_case_4_4::address};
    // The vitals code is the index, four bytes an entry. Codes 7 and 12 to 18 share one handler,
    // and 19 is the first code past the table.
    for (u32 k = 0; k < 19; ++k) psp_store_u32(EM01_VITALS_CASES + 4 * k, cases[k]);
    const u32 parts[8] = {em::em01_vitals_case_646_4_0::address, em::em01_vitals_case_646_4_2::address,
                          em::em01_vitals_case_646_4_3::address, em::psp_func_09D2A248::address,
                          em::psp_func_09D2A248::address,        em::psp_func_09D2A248::address,
                          em::psp_func_09D2A248::address,        em::psp_func_09D2A248::address};
    // Indexed by the recorded part. Parts 3 to 7 share one handler; part 8 lies past the eighth
    // entry, and the tests expect it to react as those parts do.
    for (u32 k = 0; k < 8; ++k) psp_store_u32(EM01_PART_CASES + 4 * k, parts[k]);
  }
  // Sets the class for area number 7 only, the number SetUp stores in the game state.
  static void area_class(u32 c) { psp_store_u16(MAP_VARIANT_TABLE + 2 * AREA_BYTE, c); }
  static void kind(u32 k) { psp_store_u8(ACTOR + GAME_ACTOR_KIND_BYTE, k); }
  static void action(u32 g, u32 n) {
    psp_store_u8(ACTOR + GAME_ACTOR_ACTION_SET, g);
    psp_store_u8(ACTOR + GAME_ACTOR_ACTION_NUMBER, n);
  }
  Log update() { return run(em::em01_frame_update::address); }
  // The calls between the vitals step and the update's end.
  Log case_calls(u32 c) {
    code = c;
    Log all = update();
    Log middle;
    bool in = false;
    for (const auto& e : all) {
      // The end is tested first and the flag is raised last, so neither the vitals entry nor the
      // tick entry gets into the result.
      if (e.rfind("tick_1912", 0) == 0) break;
      // Drops the step suffix, so "gauge @0" becomes "gauge" and the tables can list bare calls.
      if (in) middle.push_back(e.substr(0, e.rfind(" @")));
      if (e.rfind("vitals", 0) == 0) in = true;
    }
    return middle;
  }
  // Code 0xFF lies past the 19 table entries, so a test that sets no code runs no case.
  u32 code = 0xFF, bytes_set = 0, status_byte = 0;
  bool change_on_dispatch = false;
};

// Each row gives the updaters for one area class, kind and adjacency key, in order. The order is
// part of the check: class 3 starts with player_link while class 6 ends with it. Class 2 with kind
// 1 shows the key at work: key 0 gives four calls ending in kind_table, key 1 gives three ending
// in adjust_1172.
TEST_F(Em01FrameUpdateTest, UpdatersByAreaClassAndKind) {
  const struct {
    u32 area, kind, key;
    std::vector<std::string> calls;
  } CASES[] = {
      {28, 1, 0, {"adjust_1172"}},
      {28, 5, 0, {"flags_1323", "adjust_1172"}},
      {26, 42, 0, {"byte_1350", "player_link", "flags_1323", "adjust_1172", "kind_table"}},
      {26, 5, 0, {"player_link", "flags_1323", "adjust_1172_1324"}},
      {6, 5, 0, {"byte_1350", "flags_1323", "adjust_1172_1324", "kind_table", "player_link"}},
      {5, 5, 0, {"byte_1350"}},
      {4, 37, 0, {"byte_1350", "flags_1323", "adjust_1172"}},
      {3, 5, 0, {"player_link", "byte_1350", "flags_1323", "adjust_1172"}},
      {2, 1, 0, {"byte_1350", "flags_1323", "adjust_1172_1324", "kind_table"}},
      {2, 1, 1, {"byte_1350", "kind_table", "adjust_1172"}},
      {2, 5, 1, {"flags_1323", "adjust_1172"}},
      {0xFFFF, 5, 0, {}},  // the raw area byte 7: no set
      {9, 5, 0, {}},
  };
  for (const auto& c : CASES) {
    SCOPED_TRACE(c.area);
    area_class(c.area);
    kind(c.kind);
    // Written for every row, zero included, because the actor is shared and a key of 1 would carry
    // over into the next row.
    psp_store_u8(ACTOR + GAME_ACTOR_ADJACENCY_KEY, c.key);
    // Three calls open every update and four close it; the row's own updaters belong between them,
    // before the vitals step.
    Log expected{"status @0", "flags_a @0", "hp_fraction @0"};
    for (const auto& n : c.calls) expected.push_back(n + " @0");
    expected.insert(expected.end(), {"vitals @0", "tick_1912 @0", "clear_1555 @0", "dispatch @0"});
    EXPECT_EQ(update(), expected);
  }
}

// A table entry of 0xFFFF means the area number itself serves as the class. Number 5 therefore
// gives the single byte_1350 call of class 5, while number 7 in the table above gives none.
TEST_F(Em01FrameUpdateTest, RawAreaByteStandsForTheClassWithoutAVariant) {
  psp_store_u8(GAME_STATE + GAME_STATE_AREA_NUMBER, 5);
  psp_store_u16(MAP_VARIANT_TABLE + 2 * 5, 0xFFFF);
  EXPECT_EQ(update(), (Log{"status @0", "flags_a @0", "hp_fraction @0", "byte_1350 @0", "vitals @0",
                           "tick_1912 @0", "clear_1555 @0", "dispatch @0"}));
}

// Either condition alone is enough to skip the updaters: a hold mark of 1, or bit 0x20 of the
// motion flags. The calls around them still run.
TEST_F(Em01FrameUpdateTest, HeldOrFlaggedMonstersSkipTheUpdaters) {
  area_class(5);
  const Log skipped{"status @0", "flags_a @0", "hp_fraction @0", "vitals @0", "tick_1912 @0", "clear_1555 @0",
                    "dispatch @0"};
  psp_store_u8(ACTOR + GAME_ACTOR_HOLD_MARK_B, 1);
  EXPECT_EQ(update(), skipped);
  // A mark of 2 does not hold the monster, so the skip that follows is due to the flag bit alone.
  psp_store_u8(ACTOR + GAME_ACTOR_HOLD_MARK_B, 2);
  psp_store_u32(ACTOR + GAME_ACTOR_MOTION_FLAGS, 0x20);
  EXPECT_EQ(update(), skipped);
  // Every bit except 0x20, with the mark still 2: nothing skips now. Class 5 adds exactly one
  // updater, hence one call more than the skipped log.
  psp_store_u32(ACTOR + GAME_ACTOR_MOTION_FLAGS, 0xFFFFFFDF);
  EXPECT_EQ(update().size(), skipped.size() + 1);
}

// The halfword counts down by one each update and stays at 0 instead of wrapping to 0xFFFF. The
// 0xFFFF row shows it is unsigned, since a signed reading would see -1 and might stop there.
TEST_F(Em01FrameUpdateTest, CountdownStopsAtZero) {
  const struct {
    u32 before, after;
  } CASES[] = {{0, 0}, {1, 0}, {150, 149}, {0xFFFF, 0xFFFE}};
  for (const auto& c : CASES) {
    psp_store_u16(ACTOR + EM01_MONSTER_TOUCHDOWN_TIME, c.before);
    update();
    EXPECT_EQ(psp_load_u16(ACTOR + EM01_MONSTER_TOUCHDOWN_TIME), c.after) << c.before;
  }
}

TEST_F(Em01FrameUpdateTest, EndDispatchesAgainWhenTheActionChanged) {
  change_on_dispatch = true;
  EXPECT_EQ(update(), (Log{"status @0", "flags_a @0", "hp_fraction @0", "vitals @0", "tick_1912 @0",
                           "clear_1555 @0", "dispatch @0", "dispatch @0"}));
  EXPECT_EQ(psp_load_u8(ACTOR + GAME_ACTOR_ACTION_CHANGED), 0u);
  code = 0x113;  // only the low byte: 19 and up take no case
  // Three opening calls, vitals, tick, clear and a single dispatch make seven. The one-shot change
  // flag was used up by the first update.
  EXPECT_EQ(update().size(), 7u);
}

// Only group 2 with a move flag of exactly 1 sets the lockout to 2. Flags 2 and 0xFF leave it, so
// neither a non-zero test nor a bit test would do.
TEST_F(Em01FrameUpdateTest, EndMarksTheHitLockoutOfForwardFlights) {
  const struct {
    u32 group, flag, lockout;
  } CASES[] = {{2, 1, 2}, {2, 0, 9}, {3, 1, 9}, {2, 0xFF, 9}, {2, 2, 9}};
  for (const auto& c : CASES) {
    action(c.group, 0);
    psp_store_u8(ACTOR + EM01_MONSTER_MOVE_FLAG, c.flag & 0xFF);
    // The 9 is a marker that shows whether the update wrote the byte; it is put back for each row
    // because the first row replaces it.
    psp_store_u8(ACTOR + GAME_ACTOR_HIT_LOCKOUT, 9);
    update();
    EXPECT_EQ(psp_load_u8(ACTOR + GAME_ACTOR_HIT_LOCKOUT), c.lockout) << c.group << "," << c.flag;
  }
}

// Each row picks a code and the actor state its handler looks at, then lists the calls up to the
// request, logged as "next group,number,2". A "held" row is already in the requested action and
// asks for nothing. The state can override that: with code 5 in action 0,20 a counter of 0 gives
// no call, but a counter of 1 requests 0,20 again. In "group5 air" both ground 2 and the down byte
// are set, and ground wins with 5,2.
TEST_F(Em01FrameUpdateTest, VitalsCasesRequestTheirActions) {
  const struct {
    const char* name;
    u32 code, ground, special, counter, group, number, bytes;
    Log calls;
  } CASES[] = {
      {"group5 air", 0, 2, 1, 0, 0, 0, 0, {"next 5,2,2"}},
      {"group5 down", 0, 0, 1, 0, 0, 0, 0, {"next 5,1,2"}},
      {"group5", 0, 0, 0, 0, 0, 0, 0, {"next 5,0,2"}},
      {"4,12", 1, 0, 0, 0, 0, 0, 0, {"gauge", "slot_triple", "next 4,12,2"}},
      {"4,12 down", 1, 0, 1, 0, 0, 0, 0, {}},
      {"4,8", 2, 0, 0, 0, 4, 7, 0, {"next 4,8,2"}},
      {"4,8 held", 2, 0, 0, 0, 4, 8, 0, {}},
      {"4,11 down", 3, 0, 1, 0, 4, 11, 0, {"timer_a", "next 4,14,2"}},
      {"4,11", 3, 0, 0, 0, 0, 1, 0, {"timer_a", "next 4,11,2"}},
      {"4,11 held", 3, 0, 0, 0, 4, 11, 0, {}},
      {"4,11 in 4,8", 3, 0, 0, 0, 4, 8, 0, {}},
      {"0,27 bytes down", 4, 0, 1, 0, 0, 0, 1, {"test_bytes", "timer_e", "next 6,4,2"}},
      {"0,27 bytes", 4, 0, 0, 0, 0, 0, 0x101, {"test_bytes", "timer_e", "next 6,5,2"}},
      {"0,27", 4, 0, 0, 0, 0, 0, 2, {"test_bytes", "timer_e", "next 0,27,2"}},
      {"0,27 held", 4, 0, 0, 0, 0, 27, 0, {"test_bytes"}},
      {"0,27 in 4,8", 4, 0, 0, 0, 4, 8, 0, {"test_bytes"}},
      {"0,29 down", 5, 0, 1, 0, 0, 20, 0, {"timer_c", "next 0,29,2"}},
      {"0,29 counter", 5, 0, 0, 1, 0, 20, 0, {"timer_c", "next 0,20,2"}},
      {"0,29", 5, 0, 0, 0, 0, 1, 0, {"timer_c", "next 0,20,2"}},
      {"0,29 held", 5, 0, 0, 0, 0, 20, 0, {}},
      {"0,29 in 4,8", 5, 0, 0, 0, 4, 8, 0, {}},
      {"4,4", 7, 0, 0, 0, 0, 0, 0, {"next 4,4,2"}},
      {"646 air", 8, 2, 0, 0, 0, 0, 0, {"next 4,8,2"}},
      {"4,0", 9, 0, 0, 0, 0, 0, 0, {"next 4,0,2"}},
      {"4,0 air", 9, 2, 0, 0, 0, 0, 0, {}},
      {"4,20 down", 10, 0, 1, 0, 4, 20, 0, {"timer_b", "next 4,21,2"}},
      {"4,20", 10, 0, 0, 0, 0, 0, 0, {"timer_b", "next 4,20,2"}},
      {"4,20 held", 10, 0, 0, 0, 4, 20, 0, {}},
      {"4,20 in 4,8", 10, 0, 0, 0, 4, 8, 0, {}},
      {"4,23", 11, 0, 0, 0, 0, 0, 0, {"timer_d", "next 4,23,2"}},
  };
  for (const auto& c : CASES) {
    SCOPED_TRACE(c.name);
    psp_store_u8(ACTOR + GAME_ACTOR_GROUND, c.ground);
    psp_store_u8(ACTOR + GAME_ACTOR_SPECIAL_DOWN, c.special);
    psp_store_u8(ACTOR + GAME_ACTOR_COUNTER_1522, c.counter);
    action(c.group, c.number);
    bytes_set = c.bytes;
    // Preset to 1 so that a handler which clears the byte can be told from one that leaves it.
    psp_store_u8(ACTOR + GAME_ACTOR_ACTION_END_FLAG, 1);
    EXPECT_EQ(case_calls(c.code), c.calls);
  }
  // Reads what the final row left behind, so the code 11 row has to stay last in the table.
  EXPECT_EQ(psp_load_u8(ACTOR + GAME_ACTOR_ACTION_END_FLAG), 1u);  // the last case leaves the sub-step
  psp_store_u8(ACTOR + GAME_ACTOR_GROUND, 2);
  case_calls(9);
  EXPECT_EQ(psp_load_u8(ACTOR + GAME_ACTOR_ACTION_END_FLAG), 0u);  // cleared even without a request
}

// The captured argument starts at 0 in a new fixture, so a non-zero value shows the vitals step
// received one. It must also be a multiple of four, and the gauge fake checks that it gets the
// same value.
TEST_F(Em01FrameUpdateTest, GaugeCaseGetsTheStatusByte) {
  case_calls(1);
  EXPECT_EQ(status_byte & 3, 0u);
  EXPECT_NE(status_byte, 0u);
}

// Code 6 chooses by action number. Group 3 is set throughout, although the requests go to groups 0
// and 4. Number 19 has no follow-up, so there is no request and the end flag keeps its 1; the
// other rows clear it.
TEST_F(Em01FrameUpdateTest, CaseByTheActionNumberOnly) {
  const struct {
    u32 number;
    Log calls;
    u32 step;
  } CASES[] = {{31, {"next 4,19,2"}, 0}, {29, {"next 4,18,2"}, 0}, {27, {"next 0,28,2"}, 0},
               {20, {"next 0,24,2"}, 0}, {18, {"next 0,23,2", "bracket 4294967196"}, 0}, {19, {}, 1}};
  // Read as unsigned this would be 65436. Sign-extended to 32 bits it is 4294967196, the value the
  // "bracket" entry of number 18 expects.
  psp_store_u16(ACTOR + GAME_ACTOR_HP_BRACKET, 0xFF9C);  // -100, sign-extended
  for (const auto& c : CASES) {
    SCOPED_TRACE(c.number);
    action(3, c.number);
    psp_store_u8(ACTOR + GAME_ACTOR_ACTION_END_FLAG, 1);
    EXPECT_EQ(case_calls(6), c.calls);
    EXPECT_EQ(psp_load_u8(ACTOR + GAME_ACTOR_ACTION_END_FLAG), c.step);
  }
}

// Code 8 goes through the second table, by recorded part. Parts 0, 1 and 2 have their own actions;
// 3 and 8 both end at 4,1 here, where no breaks have been set.
TEST_F(Em01FrameUpdateTest, RecordedPartCaseContinuesByThePart) {
  const struct {
    u32 part;
    Log calls;
  } CASES[] = {{0, {"next 4,0,2"}}, {1, {"next 4,2,2"}}, {2, {"next 4,3,2"}}, {3, {"next 4,1,2"}},
               {8, {"next 4,1,2"}}};
  for (const auto& c : CASES) {
    SCOPED_TRACE(c.part);
    psp_store_u8(ACTOR + GAME_ACTOR_RECORDED_PART, c.part);
    EXPECT_EQ(case_calls(8), c.calls);
  }
}

// Below two breaks the answer is 4,1. From two on, part 3 gives 24 for kind 42 with an odd seed
// and 16 otherwise, while the later parts give 6 and 5 by the same rule. So part 3 with seed 1
// gives 24 and with seed 2 gives 16, and kind 5 gets 16 even with seed 1.
TEST_F(Em01FrameUpdateTest, PartReactionByItsBreaksKindAndCoin) {
  const struct {
    u32 part, breaks, kind, seed;
    u32 number;
  } CASES[] = {{3, 1, 42, 1, 1}, {5, 0, 42, 1, 1}, {3, 2, 42, 1, 24}, {3, 2, 42, 2, 16}, {3, 15, 5, 1, 16},
               {4, 15, 42, 1, 6},  {4, 2, 42, 0, 5},  {7, 2, 1, 1, 5},   {8, 2, 42, 3, 6}};
  for (const auto& c : CASES) {
    SCOPED_TRACE(c.part);
    // The gauges lie 8 bytes apart, so part 3's is at +24. The other eight counts are zeroed, so a
    // handler reading the wrong part's gauge would fall back to 4,1.
    for (u32 p = 0; p < 9; ++p)
      psp_store_u8(ACTOR + GAME_ACTOR_DAMAGE_GAUGES + 8 * p + ACTOR_DAMAGE_GAUGE_BREAKS, p == c.part ? c.breaks : 0);
    kind(c.kind);
    psp_store_u16(ACTOR + GAME_ACTOR_ACTION_SEED, c.seed);
    psp_store_u8(ACTOR + GAME_ACTOR_RECORDED_PART, c.part);
    EXPECT_EQ(case_calls(8), Log{"next 4," + std::to_string(c.number) + ",2"});
  }
}

}  // namespace
