// The edit task's import of a character saved in the older layout.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "game/kit/guest_test.h"
#include "game_records/edit_task/globals.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/save_op_state.h"
#include "kit_gen/edit_task.h"
#include "kit_gen/eboot.h"

namespace {

namespace eb = game::eboot;
namespace et = game::edit_task;

// Runs edit_import_apply over guest memory laid out by hand, with its helper routines replaced by
// fakes. SetUp points the globals at fixed areas and writes neutral tables. A test then seeds the
// old-layout bytes at SRC or the flag words at FLAGS and calls run(). Results are read back in two
// ways: bytes written under STATE and CS, and the argument lists the fakes leave in calls. The
// order vector adds the sequence across different helpers, which calls alone cannot show.
constexpr u32 TASK = 0x08E00000, STATE = 0x08800000, JOB = 0x08E20000, ITEMS = 0x08E30000, WORK = 0x08E40000;
constexpr u32 SRC = 0x09000000, FLAGS = 0x08E50000;
constexpr u32 CS = STATE + GAME_STATE_CHARACTER;

using Calls = std::vector<std::vector<u32>>;

class EditImportApplyTest : public GuestTest {
 protected:
  void SetUp() override {
    GuestTest::SetUp();
    register_module(game::edit_task::kit_register_module);
    psp_store_u32(GAME_STATE_PTR, STATE);
    psp_store_u32(SAVEDATA_SYSTEM_PTR, JOB);
    psp_store_u32(JOB + SAVE_OP_STATE_IMPORT_BLOCK, SRC);
    psp_store_u32(JOB + SAVE_OP_STATE_IMPORT_FLAGS, FLAGS);
    psp_store_u32(ITEM_STORAGE_PTR, ITEMS);
    psp_store_u32(WORK_AREA_PTR, WORK);
    // A word with the sign bit set ends this list, so by default no flag is cleared. Zero would
    // not do as the neutral value, because flag 0 is a real entry.
    psp_store_u32(EDIT_IMPORT_CLEARED_FLAGS, 0xFFFFFFFF);
    // One destination byte per source bit, 54 in all. A test that sets a source bit has to write
    // that bit's entry first.
    for (u32 i = 0; i < 54; ++i) psp_store_u8(EDIT_IMPORT_FLAG_BITS + i, 0xFF);
    // This fake really moves the bytes, since the tests compare destination contents. It leaves no
    // entry in calls or order.
    fake_fn(eb::memcpy::address, [this] {
      for (u32 i = 0; i < reg(R_A2); ++i) psp_store_u8(reg(R_A0) + i, psp_load_u8(reg(R_A1) + i));
    });
    note(eb::progress_flag_clear::address, "flag_clear", 2);
    note(et::edit_import_equipment_convert::address, "convert", 6);
    note(et::edit_import_equipment_copy::address, "copy", 4);
    note(et::edit_import_item_box::address, "item_box", 3);
    // Adding 0x100 tells a converted id from a raw one: source id 5 must arrive as 0x105.
    fake_fn(et::edit_item_id_convert::address, [this] {
      EXPECT_EQ(reg(R_A0), TASK);
      reg(R_V0) = reg(R_A1) + 0x100;
    });
    note(et::edit_import_id_flags::address, "id_flags", 2);
    // Index 0 gives 0x100 + 171 = 0x1AB, whose low byte 0xAB is destination bit 171. A caller that
    // used the whole halfword, or the index itself, would set another bit.
    fake_fn(eb::combination_record_byte8::address, [this] {
      EXPECT_EQ(reg(R_A0), ITEMS);
      reg(R_V0) = 0x100 + (171 - reg(R_A1));  // reversed; the high byte is not the bit
    });
    note(eb::text_filter_words::address, "name_match", 3);
    note(et::edit_import_equipped_slot::address, "equipped", 6);
    note(eb::random_state_restore::address, "seed", 1);
    note(et::edit_convert_slot_set::address, "slot_set", 5);
    note(et::edit_convert_profile::address, "profile", 3);
    note(et::edit_convert_profile_tail::address, "profile_tail", 3);
    note(et::edit_convert_member_group::address, "member_group", 3);
    note(et::edit_convert_id_list_record::address, "id_list", 3);
    note(eb::item_flag_bit_set::address, "item_bit", 2);
    note(eb::item_flag_clear::address, "item_bit_clear", 2);
    note(et::edit_remap_nibble_table::address, "remap", 4);
  }
  // Replaces a routine with a recorder of its first args registers. The fifth and sixth arguments
  // travel in t0 and t1, so args may be at most 6. The fake leaves v0 as it was and touches no
  // guest memory.
  void note(u32 address, const char* name, u32 args) {
    fake_fn(address, [this, name, args] {
      static constexpr int ARGS[] = {R_A0, R_A1, R_A2, R_A3, R_T0, R_T1};
      std::vector<u32> e;
      for (u32 r = 0; r < args; ++r) e.push_back(reg(ARGS[r]));
      calls[name].push_back(e);
      order.push_back(name);
    });
  }
  // Neither calls nor order is emptied here, so a test that runs twice must clear what it compares
  // in between.
  void run() {
    reg(R_A0) = TASK;
    call(et::edit_import_apply::address);
  }
  // Argument lists by helper name, in call order within one name.
  std::map<std::string, Calls> calls;
  std::vector<std::string> order;
};

// Covers three treatments of the flag block: words merged or copied whole, 54 bits moved through a
// table, and a masked word. Bit 0 goes to 40, which is word 1, bit 8, hence 0x100 at 0x6ADF4. Bit
// 33 is bit 1 of the second source word and goes to 3, hence 0x8 at 0x6ADF0.
TEST_F(EditImportApplyTest, FlagBlockAndClearedFlags) {
  // A bit already set in the state must survive: 0x100 merged with the imported 0x1 gives 0x101.
  psp_store_u32(STATE + 0x6ADE8, 0x100);
  psp_store_u32(FLAGS, 0x1);
  psp_store_u32(FLAGS + 4, 0x80000000);
  psp_store_u8(EDIT_IMPORT_FLAG_BITS + 0, 40);   // bit 0 -> 40
  psp_store_u8(EDIT_IMPORT_FLAG_BITS + 33, 3);   // bit 33 -> 3
  psp_store_u8(EDIT_IMPORT_FLAG_BITS + 5, 7);    // bit 5 not set: nothing
  psp_store_u32(FLAGS + 8, 0x00000001);
  psp_store_u32(FLAGS + 12, 0x00000002 | 0x00400000);  // bit 54 never looked at
  psp_store_u32(FLAGS + 16, 0xFFFFFFFF);
  psp_store_u32(EDIT_IMPORT_CLEARED_FLAGS, 12);
  psp_store_u32(EDIT_IMPORT_CLEARED_FLAGS + 4, 200);
  // The terminator is any negative word, not just 0xFFFFFFFF.
  psp_store_u32(EDIT_IMPORT_CLEARED_FLAGS + 8, 0x80000000);
  run();
  EXPECT_EQ(psp_load_u32(STATE + 0x6ADE8), 0x101u);
  EXPECT_EQ(psp_load_u32(STATE + 0x6ADEC), 0x80000000u);
  EXPECT_EQ(psp_load_u32(STATE + 0x6ADF0), 0x8u);
  EXPECT_EQ(psp_load_u32(STATE + 0x6ADF4), 0x100u);
  // From an all-ones source only bits 0 to 9, 11 and 12 get through.
  EXPECT_EQ(psp_load_u32(STATE + 0x6ADF8), 0x1BFFu);
  EXPECT_EQ(calls["flag_clear"], (Calls{{STATE, 12}, {STATE, 200}}));
}

TEST_F(EditImportApplyTest, NoClearedFlagsWhenTheListStartsNegative) {
  run();
  EXPECT_TRUE(calls["flag_clear"].empty());
  calls.clear();
  psp_store_u32(EDIT_IMPORT_CLEARED_FLAGS, 0);  // flag 0 is a flag
  psp_store_u32(EDIT_IMPORT_CLEARED_FLAGS + 4, 0xFFFFFFFF);
  run();
  EXPECT_EQ(calls["flag_clear"], (Calls{{STATE, 0}}));
}

// The old block is contiguous here, which ties the offsets together: 800 records of 12 bytes from
// 0xB0 end at 0x2630, where the item box starts, and 800 entries of 4 bytes from there end at
// 0x32B0, where the pouch starts. The copy reads the same source records that were handed to the
// conversion, so the conversion has to come first.
TEST_F(EditImportApplyTest, EquipmentInOrderAndThePouch) {
  psp_store_u8(SRC + 0x01, 1);
  psp_store_u8(CS + 0x13, 0);
  for (u32 k = 0; k < 24; ++k) {
    psp_store_u16(SRC + 0x32B0 + 4 * k, k);
    psp_store_u16(SRC + 0x32B2 + 4 * k, 0x8000 + k);
  }
  run();
  EXPECT_EQ(calls["convert"], (Calls{{TASK, SRC + 0x0C, 1, 1, 0, 0}, {TASK, SRC + 0x18, 5, 1, 0, 0}, {TASK, SRC + 0xB0, 800, 1, 0, 1}}));
  EXPECT_EQ(calls["copy"], (Calls{{TASK, CS + 0xA8, SRC + 0xB0, 800}}));
  EXPECT_EQ(calls["item_box"], (Calls{{TASK, SRC + 0x2630, 800}}));
  // Position of a helper's first call. A name that was not recorded gives order.size(), so the
  // comparisons below prove something only together with the checks of the call lists.
  const auto at = [this](const char* n) { return std::find(order.begin(), order.end(), n) - order.begin(); };
  EXPECT_LT(at("convert"), at("copy"));
  EXPECT_LT(at("copy"), at("item_box"));
  EXPECT_LT(at("item_box"), at("id_flags"));
  // Only the first halfword of a pouch slot goes through the id conversion. The second is carried
  // over with its top bit intact: slot 3 becomes 0x103 and 0x8003.
  for (u32 k = 0; k < 24; ++k) {
    EXPECT_EQ(psp_load_u16(CS + 0x3F28 + 4 * k), 0x100 + k);
    EXPECT_EQ(psp_load_u16(CS + 0x3F2A + 4 * k), 0x8000 + k);
  }
  EXPECT_EQ(calls["id_flags"], (Calls{{TASK, SRC}}));
}

// Two bit lists are renumbered by different routes, the first by the low byte of a helper's
// result, the second by a halfword table. Second-list bit 0 goes to 9, byte 1 mask 0x02, and bit 2
// goes to 60, byte 7 mask 0x10.
TEST_F(EditImportApplyTest, BitLists) {
  psp_store_u8(SRC + 0x333A, 0x01);       // source bit 0 -> destination 171
  psp_store_u8(SRC + 0x337A, 0x05);       // second list bits 0 and 2
  psp_store_u16(EDIT_IMPORT_SECOND_BITS, 9);
  psp_store_u16(EDIT_IMPORT_SECOND_BITS + 4, 60);
  run();
  EXPECT_EQ(psp_load_u8(CS + 0x3FCC + 171 / 8), 1u << (171 % 8));
  // Stops before byte 21, which holds bit 171.
  for (u32 b = 0; b < 21; ++b) EXPECT_EQ(psp_load_u8(CS + 0x3FCC + b), 0u) << b;
  EXPECT_EQ(psp_load_u8(CS + 0x400C + 1), 0x02u);
  EXPECT_EQ(psp_load_u8(CS + 0x400C + 7), 0x10u);
}

TEST_F(EditImportApplyTest, RecordsAndCopies) {
  // Since 7 is odd, the pattern repeats only every 256 bytes, so a copy from a slightly wrong
  // offset is noticed.
  for (u32 i = 0; i < 0x13F00; ++i) psp_store_u8(SRC + i, (i * 7 + 3) & 0xFF);
  run();
  EXPECT_EQ(psp_load_u8(CS + 0x401C), psp_load_u8(SRC + 0x3388));
  EXPECT_EQ(psp_load_u8(CS + 0x401D), psp_load_u8(SRC + 0x3389));
  for (u32 i = 0; i < 0x9C; ++i) {
    EXPECT_EQ(psp_load_u8(CS + 0x40E0 + i), psp_load_u8(SRC + 0x3496 + i));
    EXPECT_EQ(psp_load_u8(CS + 0x4248 + i), psp_load_u8(SRC + 0x3532 + i));
  }
  for (u32 i = 0; i < 0x20; ++i) EXPECT_EQ(psp_load_u8(CS + 0x42FC + i), psp_load_u8(SRC + 0x366C + i));
  EXPECT_EQ(psp_load_u8(CS + 0x6A79B), psp_load_u8(SRC + 0x1373F));
  EXPECT_EQ(psp_load_u8(CS + 0x6A79C), psp_load_u8(SRC + 0x13740));
  EXPECT_EQ(psp_load_u16(CS + 0x69230), psp_load_u16(SRC + 0x1373C));
  EXPECT_EQ(psp_load_u16(CS + 0x18), psp_load_u16(SRC + 0x66));
  EXPECT_EQ(psp_load_u32(CS + 0x69250), psp_load_u32(SRC + 0x6C));
  for (u32 i = 0; i < 64; ++i) EXPECT_EQ(psp_load_u8(CS + 0x68 + i), psp_load_u8(SRC + 0x70 + i));
  EXPECT_EQ(psp_load_u32(CS + 0x4018), psp_load_u32(SRC + 0x3384));
  EXPECT_EQ(calls["name_match"], (Calls{{STATE, CS + 0x6A874, 1}}));
  // The last of the six calls fixes the strides: 5 * 12 = 60 bytes for the records and 5 * 2 = 10
  // for the halfwords. The final argument is a loaded value, not an address.
  ASSERT_EQ(calls["equipped"].size(), 6u);
  EXPECT_EQ(calls["equipped"][5], (std::vector<u32>{TASK, CS + 0x20 + 60, SRC + 0x0C + 60, CS + 0x4020 + 10, CS,
                                                    psp_load_u16(SRC + 0x33EC + 10)}));
  EXPECT_EQ(psp_load_u16(CS + 0x401E), psp_load_u16(SRC + 0x33F8));
  EXPECT_EQ(calls["seed"], (Calls{{WORK}}));
  for (u32 i = 0; i < 0x9C; ++i) {
    EXPECT_EQ(psp_load_u8(CS + 0x4194 + i), psp_load_u8(SRC + 0x33FA + i));
    EXPECT_EQ(psp_load_u8(CS + 0x402C + i), psp_load_u8(SRC + 0x35CE + i));
  }
  // Ten source sets of 12 bytes from 0x370C end at 0x3784, exactly where the profiles begin.
  ASSERT_EQ(calls["slot_set"].size(), 10u);
  EXPECT_EQ(calls["slot_set"][9], (std::vector<u32>{TASK, CS + 0x4334 + 9 * 32, SRC + 0x370C + 9 * 12, CS, SRC}));
  // In the source, 48 profiles of 0x538 bytes lead straight to the tail at 0x13204. In the
  // character the tail lies 96 strides of 0x1078 past the first profile, so the 48 converted ones
  // fill only half that span.
  ASSERT_EQ(calls["profile"].size(), 48u);
  EXPECT_EQ(calls["profile"][47], (std::vector<u32>{TASK, CS + 0x45B8 + 47 * 0x1078, SRC + 0x3784 + 47 * 0x538}));
  EXPECT_EQ(calls["profile_tail"], (Calls{{TASK, CS + 0x672B8, SRC + 0x13204}}));
  EXPECT_EQ(calls["member_group"], (Calls{{TASK, CS + 0x69254, SRC + 0x368C}}));
  EXPECT_EQ(calls["id_list"], (Calls{{TASK, CS + 0x69D98, SRC + 0x13748}}));
  EXPECT_EQ(psp_load_u8(CS + 0x69232), psp_load_u8(SRC + 0x1373E));
  EXPECT_EQ(psp_load_u32(CS + 0x69248), psp_load_u32(SRC + 0x13744));
  for (u32 i = 0; i < 7; ++i) EXPECT_EQ(psp_load_u8(CS + 0x6A09C + i), psp_load_u8(SRC + 0x139D0 + i));
  EXPECT_EQ(psp_load_u8(CS + 0x6A14A), psp_load_u8(SRC + 0x13A2C));
  EXPECT_EQ(psp_load_u8(CS + 0x6A14B), psp_load_u8(SRC + 0x13A2F));
  EXPECT_EQ(calls["remap"], (Calls{{TASK, MAIN_RECIPES, CS + 0x6A598, SRC + 0x13AB0}, {TASK, EQUIP_RECIPES, CS + 0x6A14C, SRC + 0x13B78},
                                   {TASK, ITEM_RECIPES, CS + 0x6A737, SRC + 0x13E98}}));
  for (u32 i = 0; i < 12; ++i) EXPECT_EQ(psp_load_u8(CS + 0x69234 + i), psp_load_u8(SRC + 0x13EE4 + i));
  EXPECT_EQ(psp_load_u32(CS + 0x69244), psp_load_u32(SRC + 0x13EF0));
}

TEST_F(EditImportApplyTest, CellsAndItemBits) {
  psp_store_u8(SRC + 0x13A2E, 0xA7);
  // Old contents that must vanish: the low byte becomes 0x07, from 0xA7 without its upper bits,
  // and the other three become 0xFF.
  for (u32 k = 0; k < 5; ++k) psp_store_u32(CS + 0x6A79E + 4 * k, 0x12345678);
  psp_store_u32(SRC + 0x13A30, 0x80000001);
  // Bit 31 of word 31 is number 31 * 32 + 31 = 1023, the last one, and reaches the helper as
  // converted id 0x4FF.
  psp_store_u32(SRC + 0x13A30 + 4 * 31, 0x80000000);
  run();
  for (u32 k = 0; k < 5; ++k) EXPECT_EQ(psp_load_u32(CS + 0x6A79E + 4 * k), 0xFFFFFF07u);
  EXPECT_EQ(calls["item_bit"], (Calls{{CS, 0x100 + 0}, {CS, 0x100 + 31}, {CS, 0x100 + 1023}}));
  EXPECT_EQ(calls["item_bit_clear"], (Calls{{CS, 0x33D}, {CS, 0x33E}}));
  const auto at = [this](const char* n) { return std::find(order.begin(), order.end(), n) - order.begin(); };
  // The two fixed ids are cleared after the imported bits are set. In the other order an imported
  // bit could turn them on again.
  EXPECT_LT(at("item_bit"), at("item_bit_clear"));
}

}  // namespace
