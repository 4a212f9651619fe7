// The button guides: the first line only for an occupied slot, the second always, the marker.
#include <gtest/gtest.h>

#include <vector>

#include "game/kit/guest_test.h"
#include "game_records/arcade_task/arcade_task.h"
#include "game_records/arcade_task/globals.h"
#include "game_records/eboot/globals.h"
#include "kit_gen/arcade_task.h"
#include "kit_gen/eboot.h"

namespace {

namespace eb = game::eboot;
namespace at = game::arcade_task;

// Checks the three button guides by calling the guest routines with faked callees and comparing
// the logged draw calls in order. Drawing fakes write tagged rows to log, while the player and
// grid lookups record their arguments in slots and tested. The fakes' answers steer the branches:
// slot 2 brings the first line, and list id 21005 brings the marker.
constexpr u32 TASK = 0x08E20000, MENU = 0x08E70000, TEXT = 0x08E80000, MANAGER = 0x08E90000;
constexpr u32 STATE = 0x08EA0000, LIST = 0x08EB0000;

using Log = std::vector<std::vector<u32>>;

// The address the arcade_msg_text fake gives for message index k, from the stored id 0x300 + k:
// text(32) is 0x09000320.
u32 text(u32 k) { return 0x09000000 + 0x300 + k; }

class ArcadeGuidesTest : public GuestTest {
 protected:
  void SetUp() override {
    GuestTest::SetUp();
    register_module(game::arcade_task::kit_register_module);
    psp_store_u32(MENU_CONTEXT_PTR, MENU);
    psp_store_u32(TEXT_SYSTEM_PTR, TEXT);
    psp_store_u32(PLAYER_MANAGER_PTR, MANAGER);
    psp_store_u32(GAME_STATE_PTR, STATE);
    psp_store_u32(TASK + ARCADE_TASK_SHOWN_LIST, LIST);
    // These five are the message indexes the three guides use between them.
    for (u32 k : {2u, 30u, 32u, 33u, 34u}) psp_store_u16(ARCADE_MSG_IDS + 2 * k, 0x300 + k);
    fake_fn(eb::text_set_attr_pair::address, [this] { log.push_back({1, reg(R_A0), reg(R_A1), reg(R_A2)}); });
    fake_fn(eb::text_set_attr_302::address, [this] { log.push_back({2, reg(R_A0), reg(R_A1)}); });
    fake_fn(eb::ui_sprite_draw::address, [this] { log.push_back({3, reg(R_A0), reg(R_A1), reg(R_A2), reg(R_A3)}); });
    fake_fn(eb::text_printf_layout::address, [this] { log.push_back({4, reg(R_A0), reg(R_A1), reg(R_A2), reg(R_A3)}); });
    fake_fn(at::arcade_msg_text::address, [this] {
      EXPECT_EQ(reg(R_A0), TASK);
      reg(R_V0) = 0x09000000 + reg(R_A1);
    });
    fake_fn(eb::player_table_get::address, [this] {
      EXPECT_EQ(reg(R_A0), MANAGER);
      slots.push_back(reg(R_A1));
      reg(R_V0) = reg(R_A1) == 2 ? 0x09100000 : 0;  // only slot 2 holds a character
    });
    fake_fn(eb::id_grid_bit_test::address, [this] {
      EXPECT_EQ(reg(R_A0), STATE);
      tested.push_back({reg(R_A1), reg(R_A2)});
      reg(R_V0) = reg(R_A1) == 21005 ? 1 : 0;
    });
  }
  // Kept apart from log, so the tests check what was looked up without fixing its order among the
  // draw calls.
  std::vector<u32> slots;
  Log log, tested;
};

// Each guide sets the text size before it draws, so this row opens every expected log.
const std::vector<u32> SIZE = {1, TEXT, 14, 14};
const Log FIRST_LINE = {{3, MENU, 112, 166, 57}, {4, TEXT, 136, 168, text(32)}};

TEST_F(ArcadeGuidesTest, EntryGuideWithItsMarker) {
  psp_store_u16(LIST + 2 * 3, 21005);
  reg(R_A0) = TASK;
  // Row and slot carry extra upper bits. The routine keeps the sign-extended low byte, so 0x103
  // selects list row 3 and 0x302 asks for slot 2.
  reg(R_A1) = 0x103;  // row 3
  reg(R_A2) = 0x302;  // slot 2
  call(at::arcade_entry_guide_draw::address);
  Log expected = {SIZE};
  for (const auto& e : FIRST_LINE) expected.push_back(e);
  expected.push_back({3, MENU, 116, 182, 51});
  expected.push_back({4, TEXT, 136, 184, text(2)});
  // The attribute change comes just before the marker's text, after the ordinary lines have been
  // printed.
  expected.push_back({2, TEXT, 5});
  expected.push_back({4, TEXT, 58, 184, text(30)});
  EXPECT_EQ(log, expected);
  EXPECT_EQ(slots, (std::vector<u32>{2}));
  EXPECT_EQ(tested, (Log{{21005, 2}}));
}

// The byte 0xFF is sign-extended, so both lookups must receive 0xFFFFFFFF. The player fake answers
// 0 for it, which drops the first line, while the second is still drawn. Id 20001 fails the grid
// test and leaves the marker out.
TEST_F(ArcadeGuidesTest, EntryGuideOfAnEmptySlotWithoutMarker) {
  psp_store_u16(LIST + 2 * 0, 20001);
  reg(R_A0) = TASK;
  reg(R_A1) = 0;
  reg(R_A2) = 0xFF;  // -1
  call(at::arcade_entry_guide_draw::address);
  const Log expected = {SIZE, {3, MENU, 116, 182, 51}, {4, TEXT, 136, 184, text(2)}};
  EXPECT_EQ(log, expected);
  EXPECT_EQ(slots, (std::vector<u32>{0xFFFFFFFF}));
  EXPECT_EQ(tested, (Log{{20001, 0xFFFFFFFF}}));
}

TEST_F(ArcadeGuidesTest, SlotGuideOfNetworkPlay) {
  for (u32 slot : {2u, 1u}) {
    SCOPED_TRACE(slot);
    // Both passes share one fixture, so the first pass's rows must go before the second call.
    log.clear();
    reg(R_A0) = TASK;
    reg(R_A1) = 0x200 + slot;
    call(at::arcade_slot_guide_draw::address);
    Log expected = {SIZE};
    if (slot == 2) for (const auto& e : FIRST_LINE) expected.push_back(e);
    expected.push_back({3, MENU, 116, 182, 51});
    expected.push_back({4, TEXT, 136, 184, text(33)});
    EXPECT_EQ(log, expected);
  }
}

// The sprite takes the first line's x, 112, with the second line's y, 182. The empty slots list
// proves that this guide asks for no player.
TEST_F(ArcadeGuidesTest, BackGuideIsOneLine) {
  reg(R_A0) = TASK;
  call(at::arcade_back_guide_draw::address);
  EXPECT_EQ(log, (Log{SIZE, {3, MENU, 112, 182, 57}, {4, TEXT, 136, 184, text(34)}}));
  EXPECT_TRUE(slots.empty());
}

}  // namespace
