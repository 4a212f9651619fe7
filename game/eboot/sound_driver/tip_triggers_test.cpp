// Tip triggers and unlocking: the refusals, every trigger case's unlock through the trigger
// table, the unlock tables' scan, the special unlocks, the reset and the tip set look-ups.
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "game_records/eboot/game_state.h"
#include "game_records/eboot/work_area.h"
#include "game/eboot/sound_driver/tip_tables.h"
#include "game/kit/call_rows_test_fixture.h"
#include "game/kit/guest_test.h"
#include "kit_gen/eboot.h"
#include "game_records/eboot/globals.h"

namespace {

namespace eb = game::eboot;

// Guest addresses chosen by the test: M is passed in a0 as the MenuContext, while SetUp stores GS
// and WA in the global pointers the code loads.
constexpr u32 M = 0x08B00000, GS = 0x08C00000, WA = 0x08C80000;
// Index t is the case for trigger t, as SetUp copies these straight into the trigger table;
// reordering them would send triggers to the wrong unlocks.
constexpr u32 CASES_BY_ADDRESS[] = {0x0889677c, 0x08896794, 0x088967ac, 0x088967bc, 0x088967d4, 0x088967ec,
                                    0x08896804, 0x08896820, 0x08896838, 0x08896854, 0x08896870, 0x08896888,
                                    0x088968a0, 0x088968b8, 0x088968d0, 0x088968ec, 0x08896908};

// The dispatcher and unlock routines run for real here; the progress flag routines and the kind
// switch are replaced by fakes. The test then reads the outcome from v0, the MenuContext bytes in
// guest memory and the recorded flags.
class TipTriggersTest : public GuestTest {
 protected:
  // Shared by the two flag fakes, so a flag set by one call makes the next unlock attempt refuse.
  // A test clears or preloads it to choose what is already unlocked.
  std::set<u32> flags;
  // The flag argument of each progress_flag_set call in call order, which shows the sequence and
  // repeats that the set above would hide.
  callee_arg_list set_order;
  // What the faked kind switch answers; a low byte of 1 makes the trigger refuse.
  u32 kind_switch = 0;

  void SetUp() override {
    GuestTest::SetUp();
    register_module(eb::kit_register_module);
    psp_store_u32(GAME_STATE_PTR, GS);
    psp_store_u32(WORK_AREA_PTR, WA);
    psp_store_u32(GS + GAME_STATE_FLAGS, GAME_STATE_TIPS_ENABLED);
    fake_fn(eb::progress_flag_test::address, [this] {
      EXPECT_EQ(reg(R_A0), GS);
      reg(R_V0) = flags.count(reg(R_A1)) ? 1 : 0;
    });
    fake_logged(eb::progress_flag_set::address, "", [this] {
      EXPECT_EQ(reg(R_A0), GS);
      flags.insert(reg(R_A1));
    });
    set_order.bind(call_log, eb::progress_flag_set::address, 1);
    fake_fn(eb::byte46_kind_switch::address, [this] {
      EXPECT_EQ(reg(R_A0), GS);
      EXPECT_EQ(reg(R_A1), 0u);
      reg(R_V0) = kind_switch;
    });
    // The dispatcher jumps to whatever address this guest table holds, so it must be filled before
    // a trigger below 19 gets past the refusals.
    for (u32 t = 0; t < 17; ++t) psp_store_u32(TIP_TRIGGERS_TRIGGER_TABLE + 4 * t, CASES_BY_ADDRESS[t]);
    // Triggers 17 and 18 reuse the cases of triggers 3 and 4, which is how 17 cases serve 19
    // triggers.
    psp_store_u32(TIP_TRIGGERS_TRIGGER_TABLE + 4 * 17, CASES_BY_ADDRESS[3]);
    psp_store_u32(TIP_TRIGGERS_TRIGGER_TABLE + 4 * 18, CASES_BY_ADDRESS[4]);
  }
  u32 trigger(u32 t) {
    reg(R_A0) = M, reg(R_A1) = t;
    call(eb::tip_trigger::address);
    return reg(R_V0);
  }
  static void set(u32 tip_set) { psp_store_u8(M + MENU_CONTEXT_TIP_CURRENT_SET, tip_set); }
  // An unlock table of {flag, set, item, extras...} records, closed by a negative flag.
  static void table(u32 at, std::vector<std::vector<u32>> records) {
    // A record takes 8 bytes: flag at +0 and set at +2 as halfwords, item at +4, extras at +5 to
    // +7. Extras left out are written as 0, which the unlock routine skips.
    for (size_t r = 0; r < records.size(); ++r) {
      const std::vector<u32>& v = records[r];
      psp_store_u16(at + 8 * r, v[0]);
      psp_store_u16(at + 8 * r + 2, v[1]);
      psp_store_u8(at + 8 * r + 4, v[2]);
      for (u32 e = 0; e < 3; ++e) psp_store_u8(at + 8 * r + 5 + e, e + 3 < v.size() ? v[e + 3] : 0);
    }
    // 0xFFFF sign-extends to -1, the negative flag that ends the scan. With no records it is the
    // first halfword, so the scan ends at once.
    psp_store_u16(at + 8 * records.size(), 0xFFFF);
  }
};

TEST_F(TipTriggersTest, RefusalsLeaveNoTipPending) {
  set(1);
  // Trigger 3 with set 1 would unlock flag 103, so only the refusal under test stops it in the
  // first four rows. The low-byte row has 0x101 & 0xFF = 1, and 0x10013 & 0xFFFF is 19, one past
  // the last trigger.
  struct Case {
    const char* what;
    u32 network, tips, kind_switch, trigger;
    // Tells early refusals from late ones: the chosen item becomes 0xFF only after the network,
    // tips and kind switch checks, but before the trigger's range check.
    bool chosen_cleared;
  } const CASES[] = {
      {"network play", 1, 1, 0, 3, false},  {"tips off", 0, 0, 0, 3, false},
      {"mode switch", 0, 1, 1, 3, false},   {"mode switch, low byte", 0, 1, 0x101, 3, false},
      {"trigger 19", 0, 1, 0, 19, true},    {"trigger 0x10013", 0, 1, 0, 0x10013, true},
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.what);
    psp_store_u32(WA + WORK_AREA_FLAGS, c.network);
    psp_store_u32(GS + GAME_STATE_FLAGS, c.tips ? GAME_STATE_TIPS_ENABLED : 0);
    kind_switch = c.kind_switch;
    psp_store_u8(M + MENU_CONTEXT_TIP_CHOSEN_ITEM, 0x33);
    psp_store_u8(M + MENU_CONTEXT_TIP_PENDING, 0);
    EXPECT_EQ(trigger(c.trigger), 0u);
    EXPECT_EQ(psp_load_u8(M + MENU_CONTEXT_TIP_CHOSEN_ITEM), c.chosen_cleared ? 0xFFu : 0x33u);
    EXPECT_EQ(psp_load_u8(M + MENU_CONTEXT_TIP_PENDING), 0u);
    EXPECT_TRUE(set_order.empty());
  }
}

TEST_F(TipTriggersTest, SingleUnlockCasesOnce) {
  struct Case {
    u32 trigger, flag, tip_set, item;
  } const CASES[] = {{3, 103, 1, 3},  {4, 104, 1, 4},  {6, 119, 3, 3}, {8, 121, 3, 5},  {9, 122, 3, 6},
                     {11, 107, 1, 7}, {14, 132, 6, 2}, {15, 144, 7, 10}, {16, 145, 7, 11}, {17, 103, 1, 3}};
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.trigger);
    // Rows 3 and 17 share flag 103, so a flag left over would make the later row refuse.
    flags.clear();
    set(c.tip_set + 1);  // another set: refused
    EXPECT_EQ(trigger(c.trigger), 0u);
    EXPECT_TRUE(flags.empty());
    set(c.tip_set);
    psp_store_u8(M + MENU_CONTEXT_TIP_ITEM, 0x77);
    EXPECT_EQ(trigger(c.trigger), 1u);
    EXPECT_EQ(flags, std::set<u32>{c.flag});
    EXPECT_EQ(psp_load_u8(M + MENU_CONTEXT_TIP_PENDING), 1u);
    EXPECT_EQ(psp_load_u8(M + MENU_CONTEXT_TIP_ITEM), c.item);
    // The trigger never clears the pending byte itself, so it is zeroed here to show that the
    // refused call leaves it alone.
    psp_store_u8(M + MENU_CONTEXT_TIP_PENDING, 0);
    EXPECT_EQ(trigger(c.trigger), 0u);  // once only
    EXPECT_EQ(psp_load_u8(M + MENU_CONTEXT_TIP_PENDING), 0u);
  }
}

TEST_F(TipTriggersTest, TableCasesScanForTheCurrentSet) {
  // Paired by index with the triggers below: tables[k] is the table that triggers[k] scans.
  const u32 tables[] = {0x089B12A0, 0x089B1338, 0x089B13C0, 0x089B13E8, 0x089B1390, 0x089B13A8, 0x089B1358};
  const u32 triggers[] = {0, 1, 5, 7, 10, 12, 13};
  // Each pass writes its table just before using it, because the 34 bytes written can run into a
  // neighbour: from 0x089B1390 they reach up to 0x089B13B2, past the start of the table at
  // 0x089B13A8.
  for (u32 k = 0; k < 7; ++k) {
    SCOPED_TRACE(triggers[k]);
    flags.clear();
    set_order.clear();
    // Records for sets 1, 3 (twice: only the first counts) and 6; extras 0 are skipped.
    table(tables[k], {{200 + k, 1, 9}, {210 + k, 3, 4, 5, 0, 7}, {220 + k, 3, 8}, {230 + k, 6, 1}});
    set(3);
    EXPECT_EQ(trigger(triggers[k]), 1u);
    // The record's own flag comes first, then extras 5 and 7 on a base of 100; the 0 between them
    // is skipped without ending the loop.
    EXPECT_EQ(set_order, (std::vector<u32>{210 + k, 105, 107}));
    EXPECT_EQ(psp_load_u8(M + MENU_CONTEXT_TIP_ITEM), 4u);
    EXPECT_EQ(trigger(triggers[k]), 0u);  // the first record's flag is set: nothing more
    set(2);  // between records: none
    // The scan relies on ascending sets: it stops at the first record not below 2, which is set 3,
    // and finds no match.
    EXPECT_EQ(trigger(triggers[k]), 0u);
    set(7);  // past the last record
    EXPECT_EQ(trigger(triggers[k]), 0u);
    psp_store_u8(M + MENU_CONTEXT_TIP_CURRENT_SET, 0xFF);  // -1 lies below every record
    EXPECT_EQ(trigger(triggers[k]), 0u);
    // Still the three calls of the one successful unlock, so the refusals set no flags.
    EXPECT_EQ(set_order.size(), 3u);
  }
  table(0x089B12A0, {});  // an empty table
  set(1);
  EXPECT_EQ(trigger(0), 0u);
}

TEST_F(TipTriggersTest, SpecialUnlocks) {
  set(7);
  EXPECT_EQ(trigger(2), 1u);
  EXPECT_EQ(set_order, (std::vector<u32>{135, 136, 137, 138, 139, 140, 141, 142, 143}));
  EXPECT_EQ(psp_load_u8(M + MENU_CONTEXT_TIP_ITEM), 1u);
  EXPECT_EQ(trigger(2), 0u);
  set_order.clear();
  set(1);
  EXPECT_EQ(trigger(2), 1u);
  EXPECT_EQ(set_order, std::vector<u32>{102});
  EXPECT_EQ(psp_load_u8(M + MENU_CONTEXT_TIP_ITEM), 2u);
  EXPECT_EQ(trigger(2), 0u);
  // 0x87 is read as a signed byte, -121, so it does not count as set 7.
  for (u32 s : {0u, 2u, 6u, 8u, 0x87u}) {
    set(s);
    EXPECT_EQ(trigger(2), 0u) << s;
  }
}

TEST_F(TipTriggersTest, ResetFollowsTheProgressId) {
  // Set records are 4 bytes: the first unlock flag as a halfword at +0, the tip count at +2.
  const u32 info = 0x089B152C;
  psp_store_u8(info + 4 * 7 + 2, 12);
  psp_store_u8(info + 4 * 1 + 2, 5);
  table(0x089B12A0, {{300, 7, 6}});  // trigger 0's table
  // A non-zero fill makes the bytes that the reset clears stand out from those it leaves.
  for (u32 at = 4348; at <= 4375; ++at) psp_store_u8(M + at, 0xAA);
  // 20007 less the base of 20000 gives set 7.
  psp_store_u16(GS + GAME_STATE_PLAY_DATA, 20007);
  reg(R_A0) = M;
  call(eb::tip_state_reset::address);
  // The pending byte is cleared too but is missing from this list, because trigger 0 sets it to 1
  // afterwards. The reset must clear before it triggers, or that tip would be lost.
  for (u32 at : {4348u, 4349u, 4350u, 4351u, 4364u, 4365u, 4375u}) EXPECT_EQ(psp_load_u8(M + at), 0u) << at;
  EXPECT_EQ(psp_load_u8(M + MENU_CONTEXT_TIP_CURRENT_SET), 7u);
  EXPECT_EQ(psp_load_u8(M + MENU_CONTEXT_TIP_SET_TIPS), 12u);
  EXPECT_EQ(flags, std::set<u32>{300});  // trigger 0 fired for set 7
  EXPECT_EQ(psp_load_u8(M + MENU_CONTEXT_TIP_PENDING), 1u);
  EXPECT_EQ(psp_load_u8(M + MENU_CONTEXT_TIP_ITEM), 6u);
  EXPECT_EQ(psp_load_u8(M + 4366), 0xAAu);
  // Tips off: set 1 and no trigger.
  flags.clear();
  psp_store_u32(GS + GAME_STATE_FLAGS, 0);
  psp_store_u8(M + MENU_CONTEXT_TIP_CHOSEN_ITEM, 0x44);
  reg(R_A0) = M;
  call(eb::tip_state_reset::address);
  EXPECT_EQ(psp_load_u8(M + MENU_CONTEXT_TIP_CURRENT_SET), 1u);
  EXPECT_EQ(psp_load_u8(M + MENU_CONTEXT_TIP_SET_TIPS), 5u);
  EXPECT_EQ(psp_load_u8(M + MENU_CONTEXT_TIP_PENDING), 0u);
  EXPECT_EQ(psp_load_u8(M + MENU_CONTEXT_TIP_CHOSEN_ITEM), 0x44u);
  EXPECT_TRUE(flags.empty());
}

TEST_F(TipTriggersTest, SetLookups) {
  const u32 info = 0x089B152C;
  psp_store_u16(info + 4 * 3, 500);
  psp_store_u8(info + 4 * 3 + 2, 9);
  flags = {504};
  // The count look-up ignores a0 and uses only the low byte of a1, so 0x303 means set 3.
  reg(R_A0) = 0xDEADBEEF, reg(R_A1) = 0x303;
  call(eb::tip_set_count::address);
  EXPECT_EQ(reg(R_V0), 9u);
  // Item 4 gives flag 500 + 4 = 504, which is set; 0x104 is cut to the same item, and item 5 asks
  // for 505, which is not.
  for (u32 item : {4u, 0x104u, 5u}) {
    reg(R_A1) = 0x203, reg(R_A2) = item;
    call(eb::tip_unlocked::address);
    EXPECT_EQ(reg(R_V0), (item & 0xFF) == 4 ? 1u : 0u) << item;
  }
}

// The unlock routines' own answers (the trigger ignores them): 1 only when they unlocked now.
TEST_F(TipTriggersTest, UnlockRoutinesAnswer) {
  const auto answer = [this](u32 routine, u32 x1 = 0, u32 x2 = 0, u32 x3 = 0) {
    reg(R_A0) = M, reg(R_A1) = x1, reg(R_A2) = x2, reg(R_A3) = x3;
    // A stale value in v0 exposes a routine that returns without writing its answer.
    reg(R_V0) = 0x77;
    call(routine);
    return reg(R_V0);
  };
  set(3);
  EXPECT_EQ(answer(eb::tip_unlock_single::address, 150, 2, 1), 0u);  // another set
  // The arguments are cut to flag 0x96 = 150, set 3 and item 5.
  EXPECT_EQ(answer(eb::tip_unlock_single::address, 0x10096, 0x10003, 0x105), 1u);  // low halves and byte
  EXPECT_EQ(flags, std::set<u32>{150});
  EXPECT_EQ(psp_load_u8(M + MENU_CONTEXT_TIP_CHOSEN_ITEM), 5u);
  EXPECT_EQ(answer(eb::tip_unlock_single::address, 150, 3, 1), 0u);  // already unlocked
  table(0x089B12A0, {{160, 3, 2}});
  EXPECT_EQ(answer(eb::tip_unlock_from_table::address, 0x089B12A0), 1u);
  EXPECT_EQ(answer(eb::tip_unlock_from_table::address, 0x089B12A0), 0u);
  for (u32 s : {7u, 1u, 4u}) {
    set(s);
    EXPECT_EQ(answer(eb::tip_unlock_special::address), s == 4 ? 0u : 1u) << s;
    EXPECT_EQ(answer(eb::tip_unlock_special::address), 0u) << s;
  }
  // Set 7 asks flag 135 alone, then sets 135 to 143 and picks item 1; set 1 asks and sets 102
  // and picks item 2. Neighbouring flags already set change nothing.
  flags = {134, 136, 143};
  set(7);
  EXPECT_EQ(answer(eb::tip_unlock_special::address), 1u);
  EXPECT_EQ(flags, (std::set<u32>{134, 135, 136, 137, 138, 139, 140, 141, 142, 143}));
  EXPECT_EQ(psp_load_u8(M + MENU_CONTEXT_TIP_CHOSEN_ITEM), 1u);
  flags = {101, 103};
  set(1);
  EXPECT_EQ(answer(eb::tip_unlock_special::address), 1u);
  EXPECT_EQ(flags, (std::set<u32>{101, 102, 103}));
  EXPECT_EQ(psp_load_u8(M + MENU_CONTEXT_TIP_CHOSEN_ITEM), 2u);
}

}  // namespace
