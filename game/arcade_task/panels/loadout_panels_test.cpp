// The loadout panels: the equipment icons and names, and the item grid.
#include <gtest/gtest.h>

#include <vector>

#include "game/kit/guest_test.h"
#include "game_records/arcade_task/arcade_loadout.h"
#include "game_records/arcade_task/arcade_task.h"
#include "game_records/arcade_task/globals.h"
#include "game_records/eboot/globals.h"
#include "kit_gen/arcade_task.h"
#include "kit_gen/eboot.h"

namespace {

namespace eb = game::eboot;
namespace at = game::arcade_task;

// Runs the two loadout draw routines on hand-written guest memory, with every routine they call
// replaced by a fake. SetUp fills the globals and installs the fakes, a test writes one loadout,
// and draw() calls the routine and returns the log. Drawing fakes append a row that starts with a
// number for the callee and goes on with its argument registers, so comparing logs checks the
// order of calls as well as the values. Lookup fakes log nothing; they return made-up addresses
// that turn up later in the logged rows.
constexpr u32 TASK = 0x08E20000, MENU = 0x08E70000, TEXT = 0x08E80000, STATE = 0x08EA0000;
constexpr u32 EQUIP = 0x08EB0000, LOADOUTS = 0x08EC0000;

using Log = std::vector<std::vector<u32>>;

// The literal 154 keeps this stride independent of the ARCADE_LOADOUT_SIZE the routine multiplies
// by; slot 2 starts at LOADOUTS + 308.
u32 loadout(u32 s) { return LOADOUTS + 154 * s; }

class ArcadeLoadoutPanelsTest : public GuestTest {
 protected:
  void SetUp() override {
    GuestTest::SetUp();
    register_module(game::arcade_task::kit_register_module);
    psp_store_u32(MENU_CONTEXT_PTR, MENU);
    psp_store_u32(TEXT_SYSTEM_PTR, TEXT);
    psp_store_u32(GAME_STATE_PTR, STATE);
    psp_store_u32(EQUIPMENT_DATA_PTR, EQUIP);
    psp_store_u16(TASK + ARCADE_TASK_ENTRY_ID, 20004);
    psp_store_u16(ARCADE_MSG_IDS + 2 * 26, 0x126);
    psp_store_u16(ARCADE_MSG_IDS + 2 * 43, 0x143);
    for (u32 i = 0; i < 4; ++i) psp_store_u8(ARCADE_LOADOUT_ICON_COLOURS + i, 0xE0 + i);
    // The same base comes back for every slot, so the routine itself must add the slot's offset.
    fake_fn(at::arcade_entry_data::address, [this] {
      EXPECT_EQ(reg(R_A1), 20004u);
      reg(R_V0) = LOADOUTS;
    });
    fake_fn(at::arcade_msg_text::address, [this] { reg(R_V0) = 0x09000000 + reg(R_A1); });
    fake_fn(eb::ui_text_box_draw_set64::address,
            [this] { log.push_back({1, reg(R_A0), reg(R_A1), reg(R_A2), reg(R_A3), reg(R_T0), reg(R_T1)}); });
    fake_fn(eb::ui_highlight_bar_pulse_draw::address,
            [this] { log.push_back({2, reg(R_A1), reg(R_A2), reg(R_A3), reg(R_T0)}); });
    fake_fn(eb::text_set_attr_pair::address, [this] { log.push_back({3, reg(R_A1), reg(R_A2)}); });
    fake_fn(eb::sprintf::address, [this] { log.push_back({4, reg(R_A1), reg(R_A2)}); });
    fake_fn(eb::ui_text_block_centred_draw::address,
            [this] { log.push_back({5, reg(R_A1), reg(R_A2), reg(R_T0), reg(R_T1)}); });
    // The colours arrive as a pointer into the routine's frame, so the bytes must be read during
    // the call; E0, E1, E2, E3 pack lowest first into 0xE3E2E1E0.
    fake_fn(eb::ui_equip_icon_draw_16::address, [this] {
      u32 colours = 0;
      for (u32 i = 0; i < 4; ++i) colours |= psp_load_u8(reg(R_T1) + i) << (8 * i);
      log.push_back({6, reg(R_A1), reg(R_A2), reg(R_A3), reg(R_T0), colours});
    });
    // Kind and id both show in the result: kind 0x30 with id 0xFF00 gives 0x0960FF00.
    fake_fn(eb::equip_text_record::address, [this] {
      EXPECT_EQ(reg(R_A0), EQUIP);
      reg(R_V0) = 0x09300000 + (reg(R_A1) << 16) + reg(R_A2);
    });
    const u32 tables[] = {eb::game_data_table7_record::address, eb::game_data_table9_record::address,
                          eb::game_data_table11_record::address, eb::game_data_table13_record::address,
                          eb::game_data_table15_record::address};
    for (u32 t = 0; t < 5; ++t) {
      // t is captured by value because the fake runs after this loop has ended. Each table gets
      // its own 64 KB block, so a name taken from the wrong table changes the logged address.
      fake_fn(tables[t], [this, t] {
        EXPECT_EQ(reg(R_A0), STATE);
        reg(R_V0) = 0x09400000 + 0x10000 * t + reg(R_A1);
      });
    }
    fake_fn(eb::text_printf::address, [this] {
      EXPECT_EQ(reg(R_A3), ARCADE_LABELLED_LINE_FORMAT);
      log.push_back({7, reg(R_A1), reg(R_A2), reg(R_T0), reg(R_T1)});
    });
    fake_fn(eb::ui_equip_record_draw::address, [this] {
      log.push_back({8, reg(R_A1), reg(R_A2), reg(R_A3), reg(R_T0), reg(R_T1), reg(R_T2), reg(R_T3)});
    });
  }
  Log draw(u32 routine, u32 slot) {
    log.clear();
    reg(R_A0) = TASK;
    reg(R_A2) = slot;
    call(routine);
    return log;
  }
  Log log;
};

TEST_F(ArcadeLoadoutPanelsTest, EquipmentIconsAndNames) {
  for (u32 e = 0; e < 6; ++e) {
    psp_store_u8(loadout(2) + ARCADE_LOADOUT_EQUIPMENT + 12 * e + 1, 0x30 + e);
    // Ids with the top bit set tell the two widenings apart: icons get 0xFFFFFF00 + e, name
    // lookups get 0xFF00 + e.
    psp_store_u16(loadout(2) + ARCADE_LOADOUT_EQUIPMENT + 12 * e + 2, 0xFF00 + e);
  }
  // Only the low byte of 0x102 counts, so this is slot 2, and the heading is given 3.
  const Log seen = draw(at::arcade_loadout_equip_draw::address, 0x102);
  const u32 colour = 0xE3E2E1E0, label = 0x09000143;
  Log expected = {{1, MENU, 264, 8, 208, 136, 255}, {2, 264, 15, 195, 240}, {3, 14, 14}, {4, 0x09000126, 3},
                  {5, 368, 16, 14, 16}};
  // Record 1 is drawn last, at y 122 for its icon and 123 for its name.
  const u32 order[] = {0, 2, 3, 4, 5, 1};
  for (u32 k = 0; k < 6; ++k)
    expected.push_back({6, 0x30 + order[k], 0xFFFFFF00 + order[k], 280, 32 + 18 * k, colour});
  expected.push_back({7, 300, 33, label, 0x09300000 + (0x30u << 16) + 0xFF00});
  for (u32 k = 1; k < 6; ++k)
    expected.push_back({7, 300, 33 + 18 * k, label, 0x09400000 + 0x10000 * (k - 1) + 0xFF00 + order[k]});
  EXPECT_EQ(seen, expected);
}

TEST_F(ArcadeLoadoutPanelsTest, ItemGridEndsAtTheFirstEmptyItem) {
  struct Case { u32 items, stop; } const CASES[] = {{0, 0}, {3, 3}, {12, 12}, {20, 20}};
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.items);
    for (u32 n = 0; n < 20; ++n) {
      psp_store_u16(loadout(1) + ARCADE_LOADOUT_ITEMS + 4 * n, 500 + n);
      // The counts after the empty item are 5, so a routine that skipped it instead of stopping
      // would log extra rows. With 20 items no count is 0 and the grid's size ends the loop.
      psp_store_u16(loadout(1) + ARCADE_LOADOUT_ITEMS + 4 * n + 2, n < c.items ? 1 + n : (n == c.items ? 0 : 5));
    }
    psp_store_u16(loadout(1) + ARCADE_LOADOUT_ITEMS + 4 * 20 + 2, 9);  // never read as an item
    const Log seen = draw(at::arcade_loadout_items_draw::address, 1);
    Log expected = {{1, MENU, 264, 144, 208, 56, 255}};
    // Item 11, for example, lands in column 1 of row 1, at x 293, y 174.
    for (u32 n = 0; n < c.stop; ++n)
      expected.push_back({8, 500 + n, 274 + 19 * (n % 10), 152 + 22 * (n / 10), 16, 16, 1, 255});
    EXPECT_EQ(seen, expected);
  }
  psp_store_u16(loadout(1) + ARCADE_LOADOUT_ITEMS + 2, 0x8000);  // a negative count ends it too
  EXPECT_EQ(draw(at::arcade_loadout_items_draw::address, 1).size(), 1u);
}

}  // namespace
