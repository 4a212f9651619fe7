// The menu's gate tests (network play, lobby mode, the WorldState entries, the hold) and the
// icon lookups of the game's tables.
#include <gtest/gtest.h>

#include <vector>

#include "game/eboot/loader_3d/menu_context.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/work_area.h"
#include "game/kit/guest_test.h"
#include "kit_gen/eboot.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/menu_context.h"

namespace {

namespace ge = game::eboot;

// Checks the menu's yes or no gates and table lookups by placing flags, records and table cells at
// the guest addresses the routines read, then comparing the returned word and the fields they
// change. Each test sets the lobby and network bits with modes() where they matter, calls through
// run(), and replaces deeper routines with fakes that check their arguments and answer from local
// variables. Many inputs carry extra high bits, which pins down how wide each value is read.
constexpr u32 M = 0x08A80000;
constexpr u32 GAME_STATE = 0x08B00000;
constexpr u32 WORK_AREA = 0x08C00000;
constexpr u32 WORLD = 0x08A98000;
constexpr u32 CHARACTER = 0x08A90000;

class UiLookupsTest : public GuestTest {
 protected:
  void SetUp() override {
    GuestTest::SetUp();
    register_module(ge::kit_register_module);
    psp_store_u32(GAME_STATE_PTR, GAME_STATE);
    psp_store_u32(WORK_AREA_PTR, WORK_AREA);
    psp_store_u32(0x08A62C7C, WORLD);
    psp_store_u32(M + MENU_CONTEXT_PLAYER, CHARACTER);
  }
  // Writes the whole flag words, so bit 0 is the only bit that can be set and earlier flags are
  // lost.
  static void modes(bool lobby, bool network) {
    psp_store_u32(GAME_STATE + GAME_STATE_FLAGS, lobby ? 1 : 0);
    psp_store_u32(WORK_AREA + WORK_AREA_FLAGS, network ? 1 : 0);
  }
  // Passes M as the first argument and checks that the routine came back to the caller. The fourth
  // argument register is left alone, so a test that needs it sets it just before.
  u32 run(u32 routine, u32 a1 = 0, u32 a2 = 0) {
    reg(R_A0) = M;
    reg(R_A1) = a1;
    reg(R_A2) = a2;
    call(routine);
    EXPECT_EQ(reg(R_RA), GuestTest::RETURN_POINT);
    return reg(R_V0);
  }
};

TEST_F(UiLookupsTest, WorldRecordAndNetItemCheck) {
  psp_store_u32(WORLD + 104, 0x08AB0000);
  modes(true, false);
  // In the lobby the record is at a fixed address; otherwise the pointer stored at WORLD + 104 is
  // returned.
  EXPECT_EQ(run(ge::world_record_ptr_get::address), 0x09B03F40u);
  modes(false, false);
  EXPECT_EQ(run(ge::world_record_ptr_get::address), 0x08AB0000u);

  u32 item = 7;
  fake_fn(ge::menu_pouch_slot_item::address, [&item] {
    EXPECT_EQ(guest_regs.r[R_A0], M);
    EXPECT_EQ(guest_regs.r[R_A1], 4u);
    guest_regs.r[R_V0] = item;
  });
  psp_store_u8(M + MENU_CONTEXT_POUCH_CURSOR, 4);
  // The row belongs to item 7, which the slot fake returns; the two must agree or the class and
  // stack bytes below go unread.
  const u32 row = 0x0899D198 + 24 * 7;
  struct Case {
    bool lobby, network;
    u32 item_class, stack, area, block, result;
  };
  // Outside the lobby a nonzero byte at CHARACTER + 480 refuses the item. In the lobby area 85
  // passes even with that byte set, while area 84 fails with it clear.
  for (const Case c : {Case{false, false, 0, 5, 0, 0, 0}, Case{false, true, 0, 5, 0, 0, 1}, Case{false, true, 3, 5, 0, 0, 0},
                       Case{false, true, 2, 255, 0, 0, 0}, Case{false, true, 0, 5, 0, 1, 0}, Case{true, true, 0, 5, 85, 1, 1},
                       Case{true, true, 0, 5, 84, 0, 0}}) {
    modes(c.lobby, c.network);
    psp_store_u8(row + 2, static_cast<u8>(c.item_class));
    psp_store_u8(row + 3, static_cast<u8>(c.stack));
    psp_store_u16(GAME_STATE + GAME_STATE_AREA_ID, static_cast<u16>(c.area));
    psp_store_u8(CHARACTER + 480, static_cast<u8>(c.block));
    EXPECT_EQ(run(ge::pouch_item_net_check::address), c.result) << c.lobby << c.network << c.item_class << c.stack;
  }
  // Six of the cases are in network play, so 11 calls mean that the slot is looked up more than
  // once in some of them; a change in how often it is read shows here.
  EXPECT_EQ(calls(ge::menu_pouch_slot_item::address), 11u);  // none outside network play
}

TEST_F(UiLookupsTest, WorldEntryItemCheckAndTake) {
  u32 stage = 30, mode46 = 0, values[2] = {0xFFFFFFFF, 0xFFFFFFFF}, sum = 0;
  fake_fn(ge::stage_param_by_area::address, [&stage] { guest_regs.r[R_V0] = stage; });
  fake_fn(ge::record_mode46_check::address, [&mode46] {
    EXPECT_EQ(guest_regs.r[R_A0], WORLD);
    EXPECT_EQ(guest_regs.r[R_A1], 1u);
    guest_regs.r[R_V0] = mode46;
  });
  fake_fn(ge::slot8_entry_value_if_id::address, [&values] {
    EXPECT_EQ(guest_regs.r[R_A0], WORLD);
    // The third argument picks the answer, so the two entries can be given different values.
    guest_regs.r[R_V0] = values[guest_regs.r[R_A2]];
  });
  fake_fn(ge::sum_words_1456_1460::address, [&sum] { guest_regs.r[R_V0] = sum; });
  psp_store_u16(GAME_STATE + GAME_STATE_AREA_ID, 30);
  struct Case {
    bool lobby;
    u32 stage, mode46, v0, v1, flags, id, sum, result;
  };
  // The stage must equal area 30 in its low 16 bits, so 0x1001E passes and 31 does not. One entry
  // other than 0xFFFFFFFF is enough. With flag 0x10 set, item 928 also needs a sum of at least
  // 2000: 1999 fails, while item 5 passes at 0.
  for (const Case c : {Case{true, 30, 0, 1, 1, 0, 5, 0, 0}, Case{false, 31, 0, 1, 1, 0, 5, 0, 0},
                       Case{false, 0x1001E, 0, 1, 1, 0, 5, 0, 1}, Case{false, 30, 0xFFFFFFFF, 1, 1, 0, 5, 0, 0},
                       Case{false, 30, 0, 0xFFFFFFFF, 0xFFFFFFFF, 0, 5, 0, 0}, Case{false, 30, 0, 0xFFFFFFFF, 0, 0, 5, 0, 1},
                       Case{false, 30, 0, 0, 0, 0x10, 5, 0, 1}, Case{false, 30, 0, 0, 0, 0x10, 928, 1999, 0},
                       Case{false, 30, 0, 0, 0, 0x10, 928, 2000, 1}, Case{false, 30, 0, 3, 0, 0, 928, 0, 1}}) {
    modes(c.lobby, false);
    stage = c.stage;
    mode46 = c.mode46;
    values[0] = c.v0;
    values[1] = c.v1;
    sum = c.sum;
    psp_store_u32(WORLD + 40, c.flags);
    EXPECT_EQ(run(ge::world_entry_item_check::address, c.id), c.result) << c.stage << " " << c.id << " " << c.sum;
  }

  u32 handed = 0, exhausted = 0;
  fake_fn(ge::player_item_op_forward::address, [&handed] {
    EXPECT_EQ(guest_regs.r[R_A0], CHARACTER);
    EXPECT_EQ(guest_regs.r[R_A1], 928u);
    EXPECT_EQ(guest_regs.r[R_A2], 3u);
    guest_regs.r[R_V0] = handed;
  });
  fake_fn(ge::world_entry_take_notify::address, [] {
    EXPECT_EQ(guest_regs.r[R_A0], WORLD);
    EXPECT_EQ(guest_regs.r[R_A1], 928u);
  });
  fake_fn(ge::world_entries_exhausted::address, [&exhausted] { guest_regs.r[R_V0] = exhausted; });
  fake_fn(ge::kind_table_select::address, [] {
    EXPECT_EQ(guest_regs.r[R_A0], M);
    EXPECT_EQ(guest_regs.r[R_A1], 15u);
  });
  // The handed count is read as 16 bits, so 0x10000 is nothing taken: neither the byte at M + 4615
  // nor the notification may follow.
  handed = 0x10000;  // nothing in the low half
  run(ge::world_entry_item_take::address, 928, 3);
  EXPECT_EQ(psp_load_u8(M + 4615), 0u);
  EXPECT_EQ(calls(ge::world_entry_take_notify::address), 0u);
  // Two of the three requested is a partial take and still counts as one.
  handed = 2;
  // The low byte of 0x100 is zero, so the entries are not yet exhausted and kind 15 is not
  // selected.
  exhausted = 0x100;
  run(ge::world_entry_item_take::address, 928, 3);
  EXPECT_EQ(psp_load_u8(M + 4615), 1u);
  EXPECT_EQ(calls(ge::world_entry_take_notify::address), 1u);
  EXPECT_EQ(calls(ge::kind_table_select::address), 0u);
  // Now the same take also selects kind 15; the call counts run on from the earlier takes.
  exhausted = 1;
  run(ge::world_entry_item_take::address, 928, 3);
  EXPECT_EQ(calls(ge::kind_table_select::address), 1u);
}

TEST_F(UiLookupsTest, InputReadyOpenGateAndCellCursor) {
  psp_store_u8(GAME_STATE + GAME_STATE_PLAYER_INDEX, 2);
  psp_store_u16(CHARACTER + 486, 2);
  struct Case {
    u32 rec, number, state, hold, result;
  };
  // Without a record the number is not compared, so 0 passes against player index 2; with one, 2
  // passes and 3 fails. The hold is signed: 0xFFFB is -5 and does not block, 1 does.
  for (const Case c : {Case{0, 0, 0, 0, 1}, Case{CHARACTER, 2, 0, 0xFFFB, 1}, Case{CHARACTER, 3, 0, 0, 0},
                       Case{0, 0, 1, 0, 0}, Case{0, 0, 0, 1, 0}}) {
    psp_store_u16(CHARACTER + 486, static_cast<u16>(c.number));
    psp_store_u8(M + MENU_CONTEXT_PROMPT_KIND, static_cast<u8>(c.state));
    psp_store_u16(M + MENU_CONTEXT_LOCK_HOLD, static_cast<u16>(c.hold));
    EXPECT_EQ(run(ge::menu_input_ready_check::address, c.rec), c.result);
  }
  struct Gate {
    bool lobby, network;
    u32 block, result;
  };
  // The gate opens when both modes are off or both are on. The byte at CHARACTER + 480 is set in
  // the second and fourth cases, and the fourth still opens.
  for (const Gate g : {Gate{false, false, 0, 0}, Gate{false, true, 1, 0xFFFFFFFF}, Gate{true, false, 0, 0xFFFFFFFF},
                       Gate{true, true, 1, 0}}) {
    modes(g.lobby, g.network);
    psp_store_u8(CHARACTER + 480, static_cast<u8>(g.block));
    // Filled with ones so that the exact bytes cleared show up, and so that a refusal can be seen
    // to leave them untouched.
    psp_store_u32(M + 1404, 0xFFFFFFFF);
    psp_store_u32(M + 1408, 0xFFFFFFFF);
    psp_store_u16(M + MENU_CONTEXT_ENTRY_CODE, 3);
    EXPECT_EQ(run(ge::menu_open_check_reset::address), g.result);
    const bool reset = g.result == 0;
    // Little-endian words: the first loses its upper half and the second its lowest byte, so the
    // reset clears the three adjoining bytes from M + 1406 to M + 1408.
    EXPECT_EQ(psp_load_u32(M + 1404), reset ? 0x0000FFFFu : 0xFFFFFFFFu);
    EXPECT_EQ(psp_load_u32(M + 1408), reset ? 0xFFFFFF00u : 0xFFFFFFFFu);
    EXPECT_EQ(psp_load_u16(M + MENU_CONTEXT_ENTRY_CODE), reset ? 12u : 3u);
  }
  fake_fn(ge::menu_context_close_reset::address, [] { EXPECT_EQ(guest_regs.r[R_A0], M); });
  fake_fn(ge::menu_cell_cursor_update::address, [] {
    EXPECT_EQ(guest_regs.r[R_A0], M);
    guest_regs.r[R_V0] = guest_regs.r[R_A1] & 0xFFFF;
  });
  // The lobby and network bits are both still on from the last gate. With this byte clear the
  // cursor update runs alone; once it is 1 the close reset runs as well, and the update's result
  // is returned either way.
  psp_store_u8(CHARACTER + 480, 0);
  EXPECT_EQ(run(ge::menu_cell_cursor_run::address, 0x14000), 0x4000u);
  EXPECT_EQ(calls(ge::menu_context_close_reset::address), 0u);
  psp_store_u8(CHARACTER + 480, 1);
  EXPECT_EQ(run(ge::menu_cell_cursor_run::address, 0x20), 0x20u);
  EXPECT_EQ(calls(ge::menu_context_close_reset::address), 1u);
}

TEST_F(UiLookupsTest, IconLookups) {
  // Two rows of 56 halfwords, large then small: code 3 in the small row lies at 112 + 2 * 3.
  psp_store_u16(0x0893AACC + 112 + 6, 321);
  EXPECT_EQ(run(ge::ui_item_icon_sprite_get::address, 0x10003, 0x101), 321u);
  const u32 entry = 0x08A9C000;
  psp_store_u32(0x08A62C54, 0x08AB4000);
  u32 attribute = 4;
  fake_fn(ge::equip_attr_byte::address, [&attribute] {
    EXPECT_EQ(guest_regs.r[R_A0], 0x08AB4000u);
    EXPECT_EQ(guest_regs.r[R_A1], 5u);
    EXPECT_EQ(guest_regs.r[R_A2], 1500u);
    guest_regs.r[R_V0] = attribute;
  });
  // For kind 5 the sprite comes from rows of 11 halfwords indexed by the attribute: attribute 4 is
  // 8 bytes in, and the small row starts at 22.
  psp_store_u16(0x0893AE80 + 22 + 8, 150);
  psp_store_u16(0x0893AE80 + 8, 149);
  psp_store_u8(0x0893AEAC + 8, 77);
  struct Case {
    u32 kind, id, row, sprite;
  };
  // Id 1501 is out of range and gives a fixed sprite for each size, 113 or 225, while 1500 is
  // still looked up. The attribute fake insists on kind 5 and id 1500, so asking it in the other
  // cases would fail.
  for (const Case c : {Case{5, 1501, 0, 113}, Case{3, 1501, 1, 225}, Case{5, 1500, 1, 150}, Case{5, 1500, 0x100, 149},
                       Case{3, 20, 1, 77}}) {
    psp_store_u8(entry + 1, static_cast<u8>(c.kind));
    psp_store_u16(entry + 2, static_cast<u16>(c.id));
    EXPECT_EQ(run(ge::ui_equip_icon_sprite_get::address, entry, c.row), c.sprite) << c.kind << " " << c.id;
  }
  attribute = 0x104;  // the low byte counts
  psp_store_u8(entry + 1, 5);
  psp_store_u16(entry + 2, 1500);
  EXPECT_EQ(run(ge::ui_equip_icon_sprite_get::address, entry, 1), 150u);

  // The colour is found in two steps: a byte table with rows of 10 gives a colour number, which
  // indexes a table of words. Flag 1 and kind 2 read byte 12, giving colour 3 at offset 12; flag 0
  // reads byte 2, giving colour 1 at offset 4.
  psp_store_u8(0x0893AF0C + 12, 3);
  psp_store_u8(0x0893AF0C + 2, 1);
  psp_store_u32(0x0893AECC + 12, 0x00112233);
  psp_store_u32(0x0893AECC + 4, 0x00445566);
  reg(R_A3) = 0x101;
  // The low byte of the alpha argument becomes the top byte of the result, so 0x180 gives 0x80
  // over 112233.
  EXPECT_EQ(run(ge::ui_equip_icon_colour_get::address, 2, 0x180), 0x80112233u);
  reg(R_A3) = 0x100;
  EXPECT_EQ(run(ge::ui_equip_icon_colour_get::address, 0x102, 0x7F), 0x7F445566u);
  psp_store_u8(0x0893AF20 + 9, 6);
  // The index is cut to its low byte, so 0x309 reads entry 9.
  EXPECT_EQ(run(ge::ui_byte_table_get::address, 0x309), 6u);
}

}  // namespace
