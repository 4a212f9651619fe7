// The em82 update: the area-type status steps, the cool-down, the vitals jump and each reaction
// case (and the hit-slot cases), the finish's level record, progress-gated override, decision
// step, double switch run and group-2 hold, and the action-group switch.
#include <gtest/gtest.h>

#include <string>

#include "game/kit/guest_test.h"
#include "kit_gen/eboot.h"
#include "kit_gen/em82.h"
#include "kit_gen/game_task.h"
#include "game_records/game_task/actor_damage_gauge.h"
#include "game_records/eboot/area_manager.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/globals.h"
#include "game_records/em82/em82_monster.h"
#include "game_records/em82/globals.h"

namespace {

namespace em = game::em82;
namespace eb = game::eboot;
namespace gt = game::game_task;

// Guest addresses for the stand-alone records, 0x10000 apart, so a store through one base stays
// clear of the next as long as its offset is below 0x10000.
constexpr u32 MONSTER = 0x08C00000, VTABLE = 0x08C10000, CHANGE = 0x08C20000;
constexpr u32 STATE = 0x08C30000, AREA_MANAGER = 0x08C40000;

// Runs the real update against faked callees. A fake checks its arguments and appends a short tag
// to the log, so one string comparison covers which calls were made, in what order and with which
// values. Guest memory carries over between runs within a test, so a row must store again any byte
// that an earlier row changed.
class Em82UpdateTest : public GuestTest {
 protected:
  // Builds the plain frame the tests start from: action pair 1/3, no variant word for area 0, a
  // vitals result that picks no reaction, and a progress flag that reads clear. Tests then change
  // only the bytes they are about.
  void SetUp() override {
    GuestTest::SetUp();
    register_module(game::em82::kit_register_module);
    psp_store_u32(MONSTER, VTABLE);
    psp_store_u32(VTABLE + GAME_ACTOR_VT_ACTION_CHANGE, CHANGE);
    psp_store_u32(GAME_STATE_PTR, STATE);
    psp_store_u32(AREA_MANAGER_PTR, AREA_MANAGER);
    psp_store_u16(MAP_VARIANT_TABLE, 0xFFFF);  // area number 0 is its own type: 0, only the default step
    psp_store_u8(MONSTER + GAME_ACTOR_ACTION_SET, 1);
    psp_store_u8(MONSTER + GAME_ACTOR_ACTION_NUMBER, 3);
    // Reached through the monster's vtable word, not by a direct call, so both stores above are
    // needed. The tag is "C" with a1, a2 and a3, so C4,12,2 asks for pair 4/12 with 2 as the last
    // argument. The fake leaves the pair bytes alone, which is why the group tag at the end of a
    // log still shows the old pair.
    fake_fn(CHANGE, [this] {
      EXPECT_EQ(reg(R_A0), MONSTER);
      note("C" + std::to_string(reg(R_A1)) + "," + std::to_string(reg(R_A2)) + "," + std::to_string(reg(R_A3)));
    });
    on_monster(gt::actor_status_tick::address, "tick");
    on_monster(gt::actor_update_state_flags_a::address, "flags");
    on_monster(gt::actor_update_byte_1350::address, "1350");
    on_monster(gt::actor_kind_flags_1323_update::address, "1323");
    on_monster(gt::actor_player_link_update::address, "link");
    on_monster(gt::actor_adjust_1172_1324_by_kind::address, "1324");
    on_monster(gt::actor_adjust_1172_by_kind::address, "1172");
    on_monster(gt::actor_decision_counter_step::address, "decide");
    on_monster(gt::actor_clear_bytes_975_1555::address, "clear");
    on_monster(gt::actor_set_slot_triple::address, "triple");
    for (const auto& t : {std::pair<u32, const char*>{gt::actor_reset_step_timer_a::address, "Ta"},
                          {gt::actor_reset_step_timer_b::address, "Tb"},
                          {gt::actor_reset_step_timer_c::address, "Tc"},
                          {gt::actor_reset_step_timer_d::address, "Td"},
                          {gt::actor_reset_step_timer_e::address, "Te"}}) {
      on_monster(t.first, t.second);
    }
    // Computes its answer from the same two bytes the reaction table sets, so a row's down and
    // second columns steer the case just as the "test" tag says it asked.
    fake_fn(gt::actor_test_bytes_1520_1522::address, [this] {
      EXPECT_EQ(reg(R_A0), MONSTER);
      reg(R_V0) = (psp_load_u8(MONSTER + GAME_ACTOR_SPECIAL_DOWN) | psp_load_u8(MONSTER + GAME_ACTOR_COUNTER_1522)) != 0;
      note("test");
    });
    fake_fn(gt::actor_gauge_1914_set::address, [this] {
      EXPECT_EQ(reg(R_A0), MONSTER);
      EXPECT_EQ(psp_load_u8(reg(R_A1)), 0x5Cu);  // the status byte the vitals step wrote
      note("gauge");
    });
    // Prints a1 as signed, which makes the sign extension of the 16-bit source visible: 0xFFF9
    // must arrive as -7, not 65529.
    fake_fn(gt::actor_raise_gauge_1390_by_hp::address, [this] {
      EXPECT_EQ(reg(R_A0), MONSTER);
      note("raise" + std::to_string(static_cast<s32>(reg(R_A1))));
    });
    fake_fn(eb::actor_flags_clear::address, [this] {
      EXPECT_EQ(reg(R_A0), MONSTER);
      EXPECT_EQ(reg(R_A1), 0x20000u);
      note("unflag");
    });
    // Leaves 0x5C in the caller's status byte so that the gauge fake can tell it was handed the
    // same byte later in the frame, then returns the result the test chose.
    fake_fn(gt::actor_update_vitals::address, [this] {
      EXPECT_EQ(reg(R_A0), MONSTER);
      psp_store_u8(reg(R_A1), 0x5C);
      note("vitals");
      reg(R_V0) = vitals;
    });
    fake_fn(gt::actor_update_1908::address, [this] {
      EXPECT_EQ(reg(R_A0), MONSTER);
      EXPECT_EQ(reg(R_A1), 1u);
      note("1908");
    });
    // Returns the whole word, so a test can hand back 0x100 and see whether the caller looks at
    // more than the low byte.
    fake_fn(eb::progress_flag_test::address, [this] {
      EXPECT_EQ(reg(R_A0), STATE);
      note("flag" + std::to_string(reg(R_A1)));
      reg(R_V0) = flag_set;
    });
    // The position in this list is the group number, so the order has to match the group bytes 0
    // to 7.
    const u32 groups[] = {em::em82_action_group0::address,        em::em82_action_group1::address,
                          em::em82_action_group2::address,        em::em82_action_table_a::address,
                          em::em82_action_table_b::address,       em::em82_action_group5_dispatch::address,
                          em::em82_action_group6_dispatch::address, em::em82_action_group7_dispatch::address};
    for (u32 g = 0; g < 8; ++g) {
      // Fills the jump table with the addresses of the switch's own cases, 16 bytes apart: group 2
      // gets 0x09D1C26C. The case runs for real and only the dispatcher it calls is faked.
      psp_store_u32(EM82_GROUP_CASES + 4 * g, 0x09D1C24C + 16 * g);
      fake_fn(groups[g], [this, g] {
        EXPECT_EQ(reg(R_A0), MONSTER);
        // Reads the recorded subaction rather than the current one, so the tag also proves that
        // the switch stored it before calling the dispatcher.
        note("G" + std::to_string(g) + "/" + std::to_string(psp_load_u8(MONSTER + GAME_ACTOR_LAST_SUBACTION)));
        // Runs after the tag is written, so a pair changed by the hook can only show up in a later
        // group tag.
        if (on_group) on_group();
      });
    }
  }
  // The lambda keeps the name as a bare pointer, so callers must pass a string that outlives the
  // test, as the literals here do.
  void on_monster(u32 address, const char* name) {
    fake_fn(address, [this, name] {
      EXPECT_EQ(reg(R_A0), MONSTER);
      note(name);
    });
  }
  void note(const std::string& s) { log += (log.empty() ? "" : " ") + s; }
  void run() {
    log.clear();
    reg(R_A0) = MONSTER;
    call(em::em82_update::address);
  }
  // Runs reaction case `entry` as the table word of vitals result 4; the log from the case on,
  // the finish's fixed tail ("decide clear G../..") dropped.
  std::string reaction(u32 entry) {
    // Result 4 selects the fifth word, 16 bytes into the table. Both this word and the vitals
    // result stay set after the call, so a later plain run would take the same case again.
    psp_store_u32(EM82_REACTION_CASES + 4 * 4, entry);
    vitals = 4;
    run();
    std::string s = log;
    const size_t from = s.find("vitals");
    // Skips the six letters of "vitals" but keeps the space after it. From "tick flags 1172 vitals
    // C4,4,2 decide clear G1/3" this leaves " C4,4,2 decide clear G1/3", the next cut leaves "
    // C4,4,2", and the return drops the space. A case without calls comes out as an empty string.
    s = from == std::string::npos ? s : s.substr(from + 6);
    const size_t to = s.find(" decide");
    s = to == std::string::npos ? s : s.substr(0, to);
    return s.empty() ? s : s.substr(1);
  }
  void pair(u32 g, u32 i) {
    psp_store_u8(MONSTER + GAME_ACTOR_ACTION_SET, g);
    psp_store_u8(MONSTER + GAME_ACTOR_ACTION_NUMBER, i);
  }
  // 19 is the first result past the reaction table's entries 0 to 18, so by default no reaction
  // runs.
  u32 vitals = 19, flag_set = 0;
  std::function<void()> on_group;
  std::string log;
};

TEST_F(Em82UpdateTest, PlainFrame) {
  run();
  EXPECT_EQ(log, "tick flags 1172 vitals decide clear G1/3");
  EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_LAST_GROUP), 1u);
}

// Types 31, 30 and 6 share one list, type 2 swaps the 1172 step for the 1324 one, type 4 adds the
// link step, and types 9 and 10 run none. The remaining rows get the default 1172 step alone;
// 0xFFFE among them shows that only 0xFFFF means no entry.
TEST_F(Em82UpdateTest, AreaTypeStatusSteps) {
  const struct {
    u32 type;
    const char* steps;
  } cases[] = {
      {31, "1350 1323 1172"}, {30, "1350 1323 1172"}, {6, "1350 1323 1172"},  {2, "1350 1323 1324"},
      {4, "1350 1323 link 1172"}, {10, ""}, {9, ""}, {7, "1172"}, {0, "1172"}, {32, "1172"}, {0xFFFE, "1172"},
  };
  psp_store_u8(STATE + GAME_STATE_AREA_NUMBER, 5);
  for (const auto& c : cases) {
    psp_store_u16(MAP_VARIANT_TABLE + 2 * 5, c.type);
    run();
    EXPECT_EQ(log, std::string("tick flags ") + c.steps + (*c.steps ? " " : "") + "vitals decide clear G1/3") << c.type;
  }
  // no entry in the variant table: the area number is the type
  psp_store_u16(MAP_VARIANT_TABLE + 2 * 5, 0xFFFF);
  run();
  EXPECT_EQ(log, "tick flags 1172 vitals decide clear G1/3");
  // Area 5 used as a type gives just the default step, which proves little, so area 4 is tried as
  // well: its longer list appears only if the area number really became the type.
  psp_store_u8(STATE + GAME_STATE_AREA_NUMBER, 4);
  psp_store_u16(MAP_VARIANT_TABLE + 2 * 4, 0xFFFF);
  run();
  EXPECT_EQ(log, "tick flags 1350 1323 link 1172 vitals decide clear G1/3");
}

TEST_F(Em82UpdateTest, AreaStepsSkipped) {
  psp_store_u8(MONSTER + GAME_ACTOR_HOLD_MARK_B, 1);
  run();
  EXPECT_EQ(log, "tick flags vitals decide clear G1/3");
  // Mark 2 alone does not skip the steps, as the last run here shows, so this skip comes from
  // motion flag bit 0x20.
  psp_store_u8(MONSTER + GAME_ACTOR_HOLD_MARK_B, 2);
  psp_store_u32(MONSTER + GAME_ACTOR_MOTION_FLAGS, 0x20);
  run();
  EXPECT_EQ(log, "tick flags vitals decide clear G1/3");
  // Sets all the other bits and clears 0x20, so a test for any nonzero flag word would fail here.
  psp_store_u32(MONSTER + GAME_ACTOR_MOTION_FLAGS, ~0x20u);
  run();
  EXPECT_EQ(log, "tick flags 1172 vitals decide clear G1/3");
}

// The counter is an unsigned halfword: 0x8000 must step to 0x7FFF, which a signed "greater than
// zero" test would miss, and 0 must stay 0 instead of wrapping to 0xFFFF.
TEST_F(Em82UpdateTest, CooldownRunsDownWhileNotZero) {
  const struct {
    u32 before, after;
  } cases[] = {{0, 0}, {5, 4}, {1, 0}, {0xFFFD, 0xFFFC}, {0x8000, 0x7FFF}};
  for (const auto& c : cases) {
    psp_store_u16(MONSTER + EM82_MONSTER_COOLDOWN, c.before);
    run();
    EXPECT_EQ(psp_load_u16(MONSTER + EM82_MONSTER_COOLDOWN), c.after) << c.before;
  }
}

TEST_F(Em82UpdateTest, VitalsResultPicksTheReactionCase) {
  for (u32 r = 0; r < 19; ++r) psp_store_u32(EM82_REACTION_CASES + 4 * r, 0x09D1BCB8);  // enter 4/4
  // Only the low byte of the result counts, so 0x100 acts as 0 and still takes a case.
  for (u32 r : {0u, 7u, 18u, 0x100u}) {
    vitals = r;
    run();
    EXPECT_EQ(log, "tick flags 1172 vitals C4,4,2 decide clear G1/3") << r;
  }
  // The same cut turns 0x113 into 0x13, which is 19 and therefore out of range.
  for (u32 r : {19u, 255u, 0x113u}) {
    vitals = r;
    run();
    EXPECT_EQ(log, "tick flags 1172 vitals decide clear G1/3") << r;
  }
  // A table word may point straight at the end of the reactions; the result is in range, yet no
  // call is made.
  psp_store_u32(EM82_REACTION_CASES + 4 * 3, em::em82_reaction_done::address);
  vitals = 3;
  run();
  EXPECT_EQ(log, "tick flags 1172 vitals decide clear G1/3");
}

// Columns are posture, the two down bytes, and the current pair, followed by the expected calls.
// Several cases make no change when the monster is already in a fitting action: entry 0x09D1B928
// asks for 4/8 from 4/9 or 0/8 but stays silent in 4/8, so both group and number are compared.
// Where both down bytes are set, as in a row of 0x09D1BA0C, the first one wins and gives 6/4, not
// 6/5.
TEST_F(Em82UpdateTest, ReactionCases) {
  const struct {
    u32 entry, posture, down, second, group, index;
    const char* calls;
  } cases[] = {
      {0x09D1B7A4, 2, 1, 0, 1, 3, "C5,2,2"},
      {0x09D1B7A4, 0, 1, 0, 1, 3, "C5,1,2"},
      {0x09D1B7A4, 0, 0, 0, 1, 3, "C5,0,2"},
      {0x09D1B818, 0, 1, 0, 1, 3, ""},
      {0x09D1B818, 0, 0, 0, 1, 3, "gauge triple C4,12,2"},
      {0x09D1B85C, 0, 1, 0, 4, 22, "Tb C4,22,2"},
      {0x09D1B85C, 0, 0, 0, 4, 8, ""},
      {0x09D1B85C, 0, 0, 0, 4, 21, ""},
      {0x09D1B85C, 0, 0, 0, 4, 22, "Tb C4,21,2"},
      {0x09D1B8FC, 0, 0, 0, 1, 3, "Td C4,24,2"},
      {0x09D1B928, 0, 0, 0, 4, 8, ""},
      {0x09D1B928, 0, 0, 0, 0, 8, "C4,8,2"},
      {0x09D1B928, 0, 0, 0, 4, 9, "C4,8,2"},
      {0x09D1B96C, 0, 1, 0, 4, 14, "Ta C4,14,2"},
      {0x09D1B96C, 0, 0, 0, 4, 11, ""},
      {0x09D1B96C, 0, 0, 0, 4, 8, ""},
      {0x09D1B96C, 0, 0, 0, 0, 11, "Ta C4,11,2"},
      {0x09D1BA0C, 0, 1, 0, 4, 8, "test Te C6,4,2"},
      {0x09D1BA0C, 0, 0, 1, 4, 8, "test Te C6,5,2"},
      {0x09D1BA0C, 0, 1, 1, 1, 3, "test Te C6,4,2"},
      {0x09D1BA0C, 0, 0, 0, 1, 3, "test Te C0,27,2"},
      {0x09D1BA0C, 0, 0, 0, 0, 27, "test"},
      {0x09D1BA0C, 0, 0, 0, 4, 8, "test"},
      {0x09D1BAF0, 0, 1, 0, 0, 29, "Tc C0,29,2"},
      {0x09D1BAF0, 0, 0, 1, 0, 20, "Tc C0,20,2"},
      {0x09D1BAF0, 0, 0, 0, 0, 20, ""},
      {0x09D1BAF0, 0, 0, 0, 4, 8, ""},
      {0x09D1BAF0, 0, 0, 0, 1, 3, "Tc C0,20,2"},
      {0x09D1BCB8, 0, 0, 0, 1, 3, "C4,4,2"},
      {0x09D1BCDC, 2, 0, 0, 4, 15, ""},
      {0x09D1BCDC, 2, 1, 0, 1, 3, ""},
      {0x09D1BCDC, 0, 0, 0, 1, 3, ""},
      {0x09D1BCDC, 2, 0, 0, 1, 3, "raise-7 C4,8,2"},
      {0x09D1BD5C, 2, 0, 0, 1, 3, "unflag C4,8,2"},
      {0x09D1BEEC, 2, 0, 0, 1, 3, ""},
      {0x09D1BEEC, 0, 0, 0, 1, 3, "C4,0,2"},
  };
  for (const auto& c : cases) {
    psp_store_u8(MONSTER + GAME_ACTOR_GROUND, c.posture);
    psp_store_u8(MONSTER + GAME_ACTOR_SPECIAL_DOWN, c.down);
    psp_store_u8(MONSTER + GAME_ACTOR_COUNTER_1522, c.second);
    // The halfword is -7 when read as signed, the value expected in the "raise-7" row.
    psp_store_u16(MONSTER + GAME_ACTOR_HP_BRACKET, 0xFFF9);
    pair(c.group, c.index);
    EXPECT_EQ(reaction(c.entry), c.calls) << std::hex << c.entry << std::dec << " " << c.group << "/" << c.index;
  }
}

TEST_F(Em82UpdateTest, ReactionCasesThatClearTheDecisionRequest) {
  const struct {
    u32 index;
    const char* calls;
    bool cleared;
  } cases[] = {
      {31, "C4,19,2", true}, {29, "C4,18,2", true}, {27, "C0,28,2", true}, {20, "C0,24,2", true},
      {18, "C0,23,2 raise300", true}, {19, "", false}, {0, "", false},
  };
  psp_store_u16(MONSTER + GAME_ACTOR_HP_BRACKET, 300);
  for (const auto& c : cases) {
    for (u32 group : {0u, 3u, 4u}) {  // the group is not read
      pair(group, c.index);
      // Set again for each row because a case that changes the action clears it. Numbers 19 and 0
      // ask for no change and must leave it at 1.
      psp_store_u8(MONSTER + GAME_ACTOR_ACTION_END_FLAG, 1);
      EXPECT_EQ(reaction(0x09D1BBC0), c.calls) << c.index;
      EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_ACTION_END_FLAG), c.cleared ? 0u : 1u) << c.index;
    }
  }
  // Posture 0 is needed here, since with posture 2 this entry makes no call at all.
  psp_store_u8(MONSTER + GAME_ACTOR_GROUND, 0);
  psp_store_u8(MONSTER + GAME_ACTOR_ACTION_END_FLAG, 1);
  EXPECT_EQ(reaction(0x09D1BEEC), "C4,0,2");
  EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_ACTION_END_FLAG), 0u);
}

// The same entry gives "raise-7 C4,8,2" in the reaction table above. With motion flag bit 0x20 and
// hold mark 1 set, the gauge call drops out while the action change stays.
TEST_F(Em82UpdateTest, GaugeRaiseSparedByTheMotionFlag) {
  psp_store_u8(MONSTER + GAME_ACTOR_GROUND, 2);
  psp_store_u32(MONSTER + GAME_ACTOR_MOTION_FLAGS, 0x20);
  psp_store_u8(MONSTER + GAME_ACTOR_HOLD_MARK_B, 1);
  EXPECT_EQ(reaction(0x09D1BCDC), "C4,8,2");
}

TEST_F(Em82UpdateTest, HitSlotCases) {
  // Slots 1 and 5, 2 and 6, and 4 and 7 share a case. Slot 1 reaches 4/20 only with its own flag
  // set and level 2; if either is lacking it falls back to 4/2.
  const u32 slot_cases[] = {0x09D1BDC0, 0x09D1BDE0, 0x09D1BE1C, 0x09D1BE40, 0x09D1BE60, 0x09D1BDE0, 0x09D1BE1C, 0x09D1BE60};
  for (u32 k = 0; k < 8; ++k) psp_store_u32(EM82_HIT_SLOT_CASES + 4 * k, slot_cases[k]);
  const struct {
    u32 slot, own_flag, level, slot_byte;
    const char* calls;
  } cases[] = {
      {0, 0, 0, 0, "unflag C4,0,2"},
      {1, 1, 2, 0, "unflag C4,20,2"},
      {1, 1, 1, 0, "unflag C4,2,2"},
      {1, 0, 2, 0, "unflag C4,2,2"},
      {2, 0, 0, 0, "unflag C4,2,2"},
      {3, 0, 0, 0, "unflag C4,3,2"},
      {4, 0, 0, 1, "unflag C4,1,2"},
      {4, 0, 0, 5, "unflag C4,5,2"},
      {5, 0, 2, 0, "unflag C4,2,2"},  // the own flag clear
      {7, 0, 0, 2, "unflag C4,5,2"},
      {8, 0, 0, 1, "unflag C4,1,2"},   // 8 or more: the record path with that slot
      {11, 0, 0, 3, "unflag C4,5,2"},
  };
  // With posture 2 this entry goes to 4/8 without looking at the slot, so the rows need posture 0.
  psp_store_u8(MONSTER + GAME_ACTOR_GROUND, 0);
  for (const auto& c : cases) {
    psp_store_u8(MONSTER + GAME_ACTOR_RECORDED_PART, c.slot);
    psp_store_u8(MONSTER + EM82_MONSTER_REACTION_FLAG, c.own_flag);
    psp_store_u8(MONSTER + GAME_ACTOR_BYTE_1458, c.level);
    // Gauge records are 8 bytes each, so slot 11 has its byte 88 bytes after that of slot 0.
    psp_store_u8(MONSTER + GAME_ACTOR_DAMAGE_GAUGES + ACTOR_DAMAGE_GAUGE_BREAKS + 8 * c.slot, c.slot_byte);
    std::string got = reaction(0x09D1BD5C);
    const size_t at = got.find(" 1908");
    // Rows with level 2 also trigger the finish's 1908 step, which comes before "decide" and so
    // survives the cut in reaction(). "unflag C4,20,2 1908" becomes "unflag C4,20,2".
    if (at != std::string::npos) got = got.substr(0, at);
    EXPECT_EQ(got, c.calls) << c.slot;
  }
}

// A slot byte below 2 gives 4/1. From 2 up, slot 3 gives 4/6 and the other slots tried give 4/5;
// 255 counts as large, so the byte is read unsigned.
TEST_F(Em82UpdateTest, HitSlotByRecord) {
  const struct {
    u32 slot, slot_byte;
    const char* calls;
  } cases[] = {{3, 2, "C4,6,2"}, {3, 1, "C4,1,2"}, {3, 0, "C4,1,2"}, {4, 5, "C4,5,2"}, {0, 2, "C4,5,2"}, {3, 255, "C4,6,2"}};
  for (const auto& c : cases) {
    psp_store_u8(MONSTER + GAME_ACTOR_DAMAGE_GAUGES + ACTOR_DAMAGE_GAUGE_BREAKS + 8 * c.slot, c.slot_byte);
    psp_store_u8(MONSTER + GAME_ACTOR_RECORDED_PART, c.slot);
    // Points the slot's own table word at the shared routine, so slots 0 and 3, whose usual cases
    // differ, go through it too.
    psp_store_u32(EM82_HIT_SLOT_CASES + 4 * c.slot, em::em82_hit_slot_reaction_by_record::address);
    psp_store_u8(MONSTER + GAME_ACTOR_GROUND, 0);
    EXPECT_EQ(reaction(0x09D1BD5C), std::string("unflag ") + c.calls) << c.slot << " " << c.slot_byte;
  }
}

// The step runs from level 2 upward, with 255 included as unsigned, and it comes before the
// decision step.
TEST_F(Em82UpdateTest, LevelByteRecordsItsState) {
  for (u32 level : {0u, 1u, 2u, 3u, 255u}) {
    psp_store_u8(MONSTER + GAME_ACTOR_BYTE_1458, level);
    run();
    EXPECT_EQ(log, level >= 2 ? "tick flags 1172 vitals 1908 decide clear G1/3" : "tick flags 1172 vitals decide clear G1/3");
  }
}

// Play value 11005 asks for flag 357 and 10110 for flag 323; other values ask for none. While the
// flag is clear the decision step is left out, even in rows where area, scene or group prevent the
// change. The change itself needs the trigger's area, equal to the shown one, scene byte 1, and a
// group other than 6. A result of 0x100 counts as set, so the whole word is tested.
TEST_F(Em82UpdateTest, ProgressGatedOverride) {
  psp_store_u16(AREA_MANAGER + AREA_MANAGER_ZONE_SET, 0);
  psp_store_u16(MAP_VARIANT_TABLE, 0xFFFF);
  const struct {
    u32 play, flag, area, shown, scene, group, flag_result;
    const char* calls;
  } cases[] = {
      {11005, 357, 251, 251, 1, 0, 0, "flag357 C6,6,1 clear G0/3"},
      {10110, 323, 26, 26, 1, 2, 0, "flag323 C6,0,1 clear G2/3"},
      {11005, 357, 251, 251, 1, 6, 0, "flag357 clear G6/3"},     // already in group 6: frozen all the same
      {11005, 357, 251, 251, 1, 0, 1, "flag357 decide clear G0/3"},
      {10110, 323, 26, 26, 1, 0, 0x100, "flag323 decide clear G0/3"},
      {11005, 357, 26, 26, 1, 0, 0, "flag357 clear G0/3"},       // the other trigger's area
      {11005, 357, 251, 250, 1, 0, 0, "flag357 clear G0/3"},     // not the shown area
      {11005, 357, 251, 251, 0, 0, 0, "flag357 clear G0/3"},
      {11005, 357, 251, 251, 2, 0, 0, "flag357 clear G0/3"},
      {11005, 357, 0xFFFF, 0xFFFF, 1, 0, 0, "flag357 clear G0/3"},
      {11006, 357, 251, 251, 1, 0, 0, "decide clear G0/3"},
      {0, 357, 251, 251, 1, 0, 0, "decide clear G0/3"},
  };
  for (const auto& c : cases) {
    psp_store_u16(STATE + GAME_STATE_PLAY_DATA, c.play);
    psp_store_u16(MONSTER + GAME_ACTOR_AREA, c.area);
    psp_store_u16(STATE + GAME_STATE_AREA_ID, c.shown);
    psp_store_u8(STATE + GAME_STATE_SCENE_RUNNING, c.scene);
    pair(c.group, 3);
    flag_set = c.flag_result;
    run();
    EXPECT_EQ(log, std::string("tick flags 1172 vitals ") + c.calls) << c.play << " " << c.area << " " << c.group;
  }
}

TEST_F(Em82UpdateTest, OverrideComparesTheAreaInTheCurrentVariantsForm) {
  psp_store_u16(STATE + GAME_STATE_PLAY_DATA, 11005);
  psp_store_u8(STATE + GAME_STATE_SCENE_RUNNING, 1);
  psp_store_u16(MONSTER + GAME_ACTOR_AREA, 40);
  psp_store_u16(STATE + GAME_STATE_AREA_ID, 40);
  // Area 40 is no trigger itself, but its counterpart 251 is, so a C6,6,1 in the log can only come
  // from the converted id.
  psp_store_u16(AREA_COUNTERPART_TABLE + 2 * 40, 251);
  // Selects the variant word at index 3, the one the loop below rewrites.
  psp_store_u32(AREA_MANAGER + AREA_MANAGER_ZONE_SET, 3);
  const struct {
    u32 variant_word, form;
    const char* calls;
  } cases[] = {
      {0x0001, 0, "flag357 C6,6,1 clear G0/3"},   // variant 1, the id's form 0: its counterpart
      {0x0001, 1, "flag357 clear G0/3"},          // the same form: the id itself
      {0xFFFF, 1, "flag357 C6,6,1 clear G0/3"},   // variant 0
      {0xFFFF, 0, "flag357 clear G0/3"},
  };
  pair(0, 3);
  for (const auto& c : cases) {
    psp_store_u16(MAP_VARIANT_TABLE + 2 * 3, c.variant_word);
    psp_store_u16(AREA_SIDE_TABLE + 2 * 40, c.form);
    run();
    EXPECT_EQ(log, std::string("tick flags 1172 vitals ") + c.calls) << c.variant_word << " " << c.form;
  }
  // Variant 1 and form 0 differ, so a conversion is due, but 0xFFFF marks a missing counterpart.
  // Id 40 is then compared as it is and misses 251, while the decision step stays held.
  psp_store_u16(AREA_COUNTERPART_TABLE + 2 * 40, 0xFFFF);  // no counterpart: the id stays
  psp_store_u16(MAP_VARIANT_TABLE + 2 * 3, 1);
  psp_store_u16(AREA_SIDE_TABLE + 2 * 40, 0);
  run();
  EXPECT_EQ(log, "tick flags 1172 vitals flag357 clear G0/3");
}

// The hook raises the changed mark during the first dispatch only. The update must then run the
// switch a second time in the same frame with the new pair 0/24, and leave the mark cleared and
// the last-action bytes on that pair.
TEST_F(Em82UpdateTest, ChangedActionRunsTwice) {
  int runs = 0;
  on_group = [&] {
    if (++runs == 1) {
      psp_store_u8(MONSTER + GAME_ACTOR_ACTION_CHANGED, 1);
      pair(0, 24);
    }
  };
  run();
  EXPECT_EQ(log, "tick flags 1172 vitals decide clear G1/3 G0/24");
  EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_ACTION_CHANGED), 0u);
  EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_LAST_GROUP), 0u);
  EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_LAST_SUBACTION), 24u);
}

// Only group 2 with a flag of exactly 1 writes the lockout, as 2. Flags 2 and 0xFF, or another
// group, leave the 9 stored before the run.
TEST_F(Em82UpdateTest, Group2FlagHoldsTheLockout) {
  const struct {
    u32 group, flag, lockout;
  } cases[] = {{2, 1, 2}, {2, 0xFF, 9}, {2, 2, 9}, {1, 1, 9}, {3, 1, 9}};
  for (const auto& c : cases) {
    pair(c.group, 3);
    psp_store_u8(MONSTER + EM82_MONSTER_GROUP2_FLAG, c.flag);
    psp_store_u8(MONSTER + GAME_ACTOR_HIT_LOCKOUT, 9);
    run();
    EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_HIT_LOCKOUT), c.lockout) << c.group << " " << c.flag;
  }
}

// Calls the switch on its own, without the update around it. The numbers 20 to 27 differ per
// group, so a stale subaction byte from the previous pass would show in the tag.
TEST_F(Em82UpdateTest, SwitchRunsTheGroupsDispatcher) {
  for (u32 g = 0; g < 8; ++g) {
    pair(g, 20 + g);
    log.clear();
    reg(R_A0) = MONSTER;
    call(em::em82_action_group_switch::address);
    EXPECT_EQ(log, "G" + std::to_string(g) + "/" + std::to_string(20 + g));
    EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_LAST_GROUP), g);
  }
  // Groups past the table call no dispatcher, yet the pair is still recorded as the last action,
  // so the recording must come before the range check or not depend on it.
  for (u32 g : {8u, 255u}) {
    pair(g, 7);
    log.clear();
    reg(R_A0) = MONSTER;
    call(em::em82_action_group_switch::address);
    EXPECT_EQ(log, "");
    EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_LAST_GROUP), g);
    EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_LAST_SUBACTION), 7u);
  }
}

}  // namespace
