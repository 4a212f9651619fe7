// The item action screen's drawing: the row list chosen by what is allowed, each state's and
// option's panel, the pouch lines' slot, flags and colour, and the move's source bar.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/eboot/loader_3d/menu_context.h"
#include "game/eboot/menu_screens/menu_test.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/file_system.h"
#include "game_records/eboot/loader_request.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/player_character.h"
#include "game_records/eboot/menu_context.h"

namespace {

namespace eb = game::eboot;

// Made-up guest addresses for the records the drawing reads through pointers. SetUp links STATE,
// TEXT and PLAYER to the globals and the context, while POUCH is reached only through the faked
// pouch_slot_ptr.
constexpr u32 CTX = 0x08B00000;
constexpr u32 PLAYER = 0x08B10000;
constexpr u32 STATE = 0x08A80000;
constexpr u32 TEXT = 0x08B20000;
constexpr u32 POUCH = 0x08B30000;

// Values are recorded as unsigned decimals, so flags 0x50 appear as 80 and a coordinate of -2 as
// 4294967294.
std::string n(u32 v) { return std::to_string(v); }

// Replaces every function the drawing calls with a fake. Most append their arguments to one list,
// so a test compares which calls were made, with what, and in which order.
class ItemActionDrawTest : public MenuTest {
 protected:
  void SetUp() override {
    MenuTest::SetUp();
    psp_store_u32(GAME_STATE_PTR, STATE);
    psp_store_u32(TEXT_SYSTEM_PTR, TEXT);
    psp_store_u32(CTX + MENU_CONTEXT_PLAYER, PLAYER);
    psp_store_u32(PLAYER + PLAYER_CHARACTER_MAIN_FLAGS, 0x4);
    // Slot 5 holds item 77 and the cursor rests on it, so the hand-over check is expected to
    // receive 77, the slot's item, and not the slot number.
    psp_store_u16(POUCH + 4 * 5, 77);
    psp_store_u8(CTX + MENU_CONTEXT_POUCH_CURSOR, 5);
    fake_fn(eb::ui_layout_copy_offset::address, [this] {
      seen.push_back("copy " + n(reg(R_A1)) + " " + n(reg(R_A2)) + " " + n(reg(R_A3)) + " " + n(reg(R_T0)));
      // Fills 40 bytes with recognisable halfwords, the one at offset k being 1000 + k. That is
      // exactly the room each box has in the frame: 16 + 40 = 56, and 56 + 40 = 96, where the
      // saved registers begin.
      for (u32 k = 0; k < 40; k += 2) psp_store_u16(reg(R_A0) + k, 1000 + k);
      psp_store_u16(reg(R_A0) + 16, 12);  // the line pitch
    });
    fake_fn(eb::item_give_allowed::address, [this] {
      EXPECT_EQ(reg(R_A0), CTX);
      reg(R_V0) = give;
    });
    fake_fn(eb::pouch_slot_ptr::address, [this] {
      EXPECT_EQ(reg(R_A0), STATE);
      reg(R_V0) = POUCH + 4 * reg(R_A1);
    });
    fake_fn(eb::item_hand_over_allowed::address, [this] {
      seen.push_back("handover " + n(reg(R_A1)));
      reg(R_V0) = hand_over;
    });
    fake_fn(eb::ui_icon_draw_by_kind::address, [this] {
      // The row list pointer is recorded as its distance from 0x089AC5D8. Lists are 8 bytes apart,
      // so list 3 reads as 24.
      seen.push_back("box rows " + n(psp_load_u32(reg(R_A1) + 20) - 0x089AC5D8) + " colour " +
                     n(psp_load_u32(reg(R_A1) + 24)) + " row " + n(reg(R_A3)) + " " + n(reg(R_A2)) + " " +
                     n(reg(R_T0)) + " " + n(reg(R_T1)));
    });
    fake_fn(eb::ui_icon_row_draw::address, [this] {
      seen.push_back("iconrow " + n(reg(R_A1)) + " " + n(reg(R_A2)) + " " + n(reg(R_A3)) + " " + n(reg(R_T0)) + " " +
                     n(reg(R_T1)));
    });
    fake_fn(eb::item_screen_subpanel_draw::address, [this] { seen.push_back("subpanel " + n(reg(R_A1))); });
    fake_fn(eb::number_panel_draw::address, [this] {
      seen.push_back("number " + n(reg(R_A1)) + " " + n(reg(R_A2)) + " " + n(reg(R_A3)) + " " + n(reg(R_T0)) + " " +
                     n(reg(R_T1)));
    });
    fake_fn(eb::text_set_attr_pair::address, [this] { seen.push_back("pair " + n(reg(R_A1)) + " " + n(reg(R_A2))); });
    // Returns an address that carries the record id, so the text call that follows shows which id
    // was looked up.
    fake_fn(eb::game_data_table0_record::address, [this] { reg(R_V0) = 0x08C00000 + reg(R_A1); });
    fake_fn(eb::text_printf_layout::address, [this] {
      seen.push_back("layout " + n(reg(R_A1)) + " " + n(reg(R_A2)) + " " + n(reg(R_A3)) + " " + n(reg(R_T0)));
    });
    fake_fn(eb::menu_pouch_line_draw::address, [this] {
      EXPECT_EQ(reg(R_A0), CTX);
      seen.push_back("pouch " + n(reg(R_A1)) + " " + n(reg(R_A2)) + " " + n(reg(R_A3)) + " " + n(reg(R_T0)));
    });
    fake_fn(eb::ui_rotated_rect_draw::address, [this] {
      seen.push_back("bar " + n(reg(R_A1)) + " " + n(reg(R_A2)) + " " + n(reg(R_A3)) + " " + n(reg(R_T0)) + " " +
                     n(reg(R_T1)));
    });
  }
  void run() {
    reg(R_A0) = CTX;
    call(eb::menu_screen_draw_c::address);
  }
  std::vector<std::string> seen;
  u32 give = 1, hand_over = 1;
};

// Each run starts by copying the option box template, so this entry heads each expected list.
const std::string OPTION_COPY = "copy " + n(0x0893AFDC) + " 0 0 0";

// With bit 0x4 clear the list is 4 and neither check is asked. Otherwise a refused give adds 1 and
// a refused hand-over adds 2, so refusing both selects list 3.
TEST_F(ItemActionDrawTest, RowListFollowsWhatIsAllowed) {
  struct Case {
    u32 status, give, hand_over, list;
    bool asks;
  } cases[] = {
      {0x0, 0, 0, 4, false}, {0x4, 1, 1, 0, true},  {0x4, 0, 1, 1, true},
      {0x4, 1, 0, 2, true},  {0x4, 0x100, 0x200, 3, true},  // only the low byte counts
  };
  for (const Case& c : cases) {
    seen.clear();
    psp_store_u32(PLAYER + PLAYER_CHARACTER_MAIN_FLAGS, c.status);
    give = c.give;
    hand_over = c.hand_over;
    // Action state 1 with option 2, which makes the option box appear with row 2 marked.
    psp_store_u8(CTX + 1413, 1);
    psp_store_u8(CTX + 1416, 2);
    run();
    std::vector<std::string> want = {OPTION_COPY};
    if (c.asks) want.push_back("handover 77");
    // State 1 leaves the copied box colour alone, so the word at +24 is still the fake's halfwords
    // 1024 and 1026.
    want.push_back("box rows " + n(8 * c.list) + " colour " + n(1024 + (1026 << 16)) + " row 2 0 255 0");
    want.push_back("pouch 5 " + n(0x80808080) + " 0 0");
    EXPECT_EQ(seen, want) << c.list;
  }
}

// Runs in action state 0, which the test leaves at its initial value. UI flag 0x10 replaces the
// cursor colour with 0 and adds the confirmation text; flag 0x20 only changes the pouch flags from
// 0x50 to 0x10.
TEST_F(ItemActionDrawTest, SlotListStateFlagsAndConfirmation) {
  struct Case {
    u32 ui_flags;
    std::vector<std::string> drawn;
  } cases[] = {
      {0x00, {"pouch 5 " + n(0x8000C040) + " 80 0"}},
      {0x20, {"pouch 5 " + n(0x8000C040) + " 16 0"}},
      {0x10,
       {"pair 14 14", "layout " + n(0xFFFFFFFE) + " 4 " + n(0x08938478) + " " + n(0x08C00000 + 321),
        "pouch 5 0 32 0"}},
  };
  psp_store_u16(0x0893B164, 0x10000 - 100);  // x = -100 + 98 = -2, y = -8 + 2 x 6 = 4, signed halfwords
  psp_store_u16(0x0893B166, 0x10000 - 8);
  psp_store_u32(0x0893B168, 6);
  psp_store_u8(CTX + MENU_CONTEXT_SELECTOR, 1);
  // Selector 1 picks the second halfword of the id table, hence the offset of 2 and the expected
  // record 321.
  psp_store_u16(0x089AC588 + 2, 321);
  for (const Case& c : cases) {
    seen.clear();
    psp_store_u32(CTX + MENU_CONTEXT_UI_FLAGS, c.ui_flags);
    run();
    std::vector<std::string> want = {OPTION_COPY, "handover 77"};
    want.insert(want.end(), c.drawn.begin(), c.drawn.end());
    EXPECT_EQ(seen, want) << c.ui_flags;
  }
}

// Covers states 2 and 3 for every option but the move, plus values with no panel: step 2, option 4
// and state 4 draw just the pouch lines, and state 4 also leaves their colour 0.
TEST_F(ItemActionDrawTest, OptionPanelsInProgress) {
  psp_store_u8(CTX + MENU_CONTEXT_SELECTOR, 1);
  // The quantity is 7. The number panel's fourth recorded value is quantity - full + 1, so it is 8
  // with the full byte clear and 7 with it set.
  psp_store_u8(CTX + 1418, 7);
  const std::string grey = n(0x80808080), dim = n(0xCC808080);
  struct Case {
    u32 state, option, step, full;
    std::vector<std::string> drawn;
  } cases[] = {
      {2, 0, 0, 0, {"box rows 0 colour " + grey + " row 0 0 255 0", "iconrow " + n(0x0893AFF0) + " 0 1 255 0",
                    "pouch 5 " + dim + " 0 0"}},
      {3, 1, 0, 0, {"subpanel 0", "pouch 5 " + dim + " 0 0"}},
      {2, 2, 0, 0, {"number 240 104 7 8 0", "pouch 5 " + dim + " 0 0"}},
      {2, 2, 0, 1, {"number 240 104 7 7 0", "pouch 5 " + dim + " 0 0"}},
      {2, 2, 1, 0, {"iconrow " + n(0x0893B004) + " 0 1 255 0", "pouch 5 " + dim + " 0 0"}},
      {2, 2, 2, 0, {"pouch 5 " + dim + " 0 0"}},
      {2, 4, 0, 0, {"pouch 5 " + dim + " 0 0"}},
      {4, 0, 0, 0, {"pouch 5 0 0 0"}},
  };
  for (const Case& c : cases) {
    seen.clear();
    psp_store_u8(CTX + 1413, c.state);
    psp_store_u8(CTX + 1416, c.option);
    psp_store_u8(CTX + 1417, c.step);
    psp_store_u8(CTX + 1419, c.full);
    run();
    std::vector<std::string> want = {OPTION_COPY, "handover 77"};
    want.insert(want.end(), c.drawn.begin(), c.drawn.end());
    EXPECT_EQ(seen, want) << c.state << " " << c.option << " " << c.step;
  }
}

// Slots share a page when slot >> 3 agrees: 9 and 15 are both on page 1, while 7 and 8 fall on
// pages 0 and 1 and get no bar.
TEST_F(ItemActionDrawTest, MoveFollowsTargetAndBarsSourceOnSamePage) {
  psp_store_u8(CTX + 1413, 2);
  psp_store_u8(CTX + 1416, 3);
  struct Case {
    u32 source, target;
    bool bar;
  } cases[] = {{9, 15, true}, {7, 8, false}, {16, 23, true}, {0, 23, false}};
  for (const Case& c : cases) {
    seen.clear();
    psp_store_u8(CTX + MENU_CONTEXT_POUCH_CURSOR, c.source);
    psp_store_u8(CTX + MENU_CONTEXT_POUCH_TARGET, c.target);
    // The cursor changes with each case, so its slot needs item 77 for the hand-over entry to stay
    // the same.
    psp_store_u16(POUCH + 4 * c.source, 77);
    run();
    std::vector<std::string> want = {OPTION_COPY, "handover 77", "box rows 0 colour " + n(0x80808080) + " row 3 0 255 0",
                                     "pouch " + n(c.target) + " " + n(0x8000C040) + " 144 0"};
    if (c.bar) {
      want.push_back("copy " + n(0x0893B0E0) + " 1 0 0");
      // The bar's y is the box's 1030 plus the pitch of 12 for each row of the page. Slot 9 is row
      // 1, giving 1042; slot 16 is row 0, giving 1030.
      want.push_back("bar 1028 " + n(1030 + 12 * (c.source & 7)) + " 1032 1034 " + n(0x400000));
    }
    EXPECT_EQ(seen, want) << c.source << " " << c.target;
  }
}

}  // namespace
