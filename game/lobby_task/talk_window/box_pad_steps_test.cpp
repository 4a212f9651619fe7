// The box screens' pad steps: slot picker pages and digits, the two-way choice, the view cycle,
// and the item checks.
#include <gtest/gtest.h>

#include <vector>

#include "game/kit/guest_test.h"
#include "kit_gen/eboot.h"
#include "kit_gen/lobby_task.h"
#include "game_records/eboot/globals.h"

namespace {

namespace lt = game::lobby_task;
namespace eb = game::eboot;

// Guest addresses the tests lay their data out at. ITEMS holds four-byte pairs, an item id and
// then a count, and POUCH starts 4000 bytes after it, which leaves room for 1000 pairs, or ten
// pages of 100.
constexpr u32 GAME_STATE = 0x08A00000;
constexpr u32 ITEMS = GAME_STATE + 13352;
constexpr u32 POUCH = GAME_STATE + 17352;
constexpr u32 SCREEN = 0x08C00000;
constexpr u32 SLOT = SCREEN + 64;

// Runs the real step functions on guest memory while the functions they call are fakes. The fakes
// check the arguments that stay the same, record the ones that vary and return what a test has set
// in the fields.
class BoxPadStepsTest : public GuestTest {
 protected:
  // Read by both the page count fake and the clamp fake, so the two agree: 8 pages mean slots 0 to
  // 799.
  u32 pages = 8;
  u32 state_bits = 0;
  std::vector<u32> sounds;
  std::vector<u32> list_steps;  // the pad bits list_page_step_lr got
  void SetUp() override {
    GuestTest::SetUp();
    register_module(game::lobby_task::kit_register_module);
    // The two words are pointers the steps follow: the first leads to the item pairs, the second
    // is the sound manager that the sound fake expects in a0.
    psp_store_u32(0x089CC438, GAME_STATE);
    psp_store_u32(0x08A62D8C, 0x08B00000);
    fake_fn(eb::equip_box_page_count::address, [this] { guest_regs.r[R_V0] = pages; });
    // Brings a slot into range but does not wrap at the end: 900 becomes 700, while 899 would stay
    // on the last page as 799. The wrap from 799 to 99 expected below therefore has to come from
    // the step itself.
    fake_fn(eb::equip_box_position_clamp::address, [this] {
      // The position is signed 16-bit, so 0xFFFF arrives as -1 and comes out as 99.
      s32 n = static_cast<s16>(guest_regs.r[R_A1]);
      while (n < 0) n += 100;
      if (n >= static_cast<s32>(pages) * 100) n = (static_cast<s32>(pages) - 1) * 100 + n % 100;
      guest_regs.r[R_V0] = static_cast<u32>(n) & 0xFFFF;
    });
    fake_fn(eb::sound_effect_request::address, [this] {
      EXPECT_EQ(guest_regs.r[R_A0], 0x08B00000u);
      EXPECT_EQ(guest_regs.r[R_A1], 0u);
      EXPECT_EQ(guest_regs.r[R_A3], 0u);
      EXPECT_EQ(psp_load_u32(guest_regs.r[R_SP]), 0u);
      sounds.push_back(guest_regs.r[R_A2]);
    });
    fake_fn(lt::state_6ac3d_bits::address, [this] { guest_regs.r[R_V0] = state_bits; });
    fake_fn(lt::list_page_step_lr::address, [this] {
      EXPECT_EQ(guest_regs.r[R_A0], SCREEN);
      EXPECT_EQ(guest_regs.r[R_A1], SCREEN + 99);
      EXPECT_EQ(guest_regs.r[R_A3], 4u);
      EXPECT_EQ(guest_regs.r[R_T0], 0u);
      list_steps.push_back(guest_regs.r[R_A2]);
    });
    // The same 4 that the list step fake expects in a3.
    psp_store_u8(SCREEN + 100, 4);
  }
  // Runs one picker step and returns the slot, which the step rewrites in place through a1. The
  // held buttons come from a global halfword and the flag that enables them from the record, so
  // both are stored before the call.
  u32 pick(u32 slot, u32 pad, u32 mode, u32 held = 0, u32 enable = 0) {
    sounds.clear();
    psp_store_u16(SLOT, slot);
    psp_store_u16(0x08A62C68, held);
    psp_store_u8(SCREEN + 96, enable);
    reg(R_A0) = SCREEN;
    reg(R_A1) = SLOT;
    reg(R_A2) = pad;
    reg(R_A3) = mode;
    call(lt::box_slot_picker_step::address);
    return psp_load_u16(SLOT);
  }
  // Runs one view step. The return value is what the step leaves of the buttons: 0 when it used
  // them up, the same bits when it did not.
  u32 cycle(u32 pad) {
    sounds.clear();
    list_steps.clear();
    reg(R_A0) = SCREEN;
    reg(R_A1) = pad;
    call(lt::box_view_cycle_step::address);
    return reg(R_V0);
  }
};

// In mode 0 a digit wraps by itself: 9 plus one is 0 and 90 plus ten is 0, with no carry. Opposite
// digits (0xA0) cancel out, but 0x300 moves a page forward. In mode 1 a page turn needs one button
// pressed and its partner held, in either order: 0x1000 with 0x200 turns 150 into 250. Mode 2
// ignores the page bits.
TEST_F(BoxPadStepsTest, SlotPickerPagesAndDigits) {
  const struct {
    // A sound of 0 stands for no sound. When page and digit move together just the page sound is
    // heard: 0x10220 gives 251 and a single 17, and the bit above the low half has no effect.
    u32 slot, pad, mode, held, enable, result, sound;
  } cases[] = {
      {0, 0x100, 0, 0, 0, 700, 17},      {799, 0x200, 0, 0, 0, 99, 17},   {150, 0x300, 0, 0, 0, 250, 17},
      {9, 0x20, 0, 0, 0, 0, 23},         {90, 0x40, 0, 0, 0, 0, 23},      {5, 0xA0, 0, 0, 0, 5, 0},
      {0, 0x80, 0, 0, 0, 9, 23},         {0, 0x10, 0, 0, 0, 90, 23},      {123, 0, 0, 0, 0, 123, 0},
      {900, 0, 0, 0, 0, 700, 23},        {0xFFFF, 0, 0, 0, 0, 99, 23},     // corrected by the clamp
      {150, 0x1000, 1, 0x200, 1, 250, 17}, {150, 0x200, 1, 0x1000, 1, 250, 17},
      {150, 0x1000, 1, 0x100, 1, 50, 17},  {0, 0x100, 1, 0x1000, 1, 700, 17},
      {150, 0x1000, 1, 0x300, 1, 150, 0},  {150, 0x1000, 1, 0x200, 0, 150, 0},  // held read only when enabled
      {150, 0x200, 1, 0, 1, 150, 0},       {150, 0, 1, 0x200, 1, 150, 0},   {150, 0, 1, 0x1100, 1, 150, 0},
      {150, 0x01, 0, 0, 0, 150, 0},        {155, 0x01, 0, 0, 0, 155, 0},       {150, 0x200, 2, 0, 0, 150, 0},   {150, 0x10220, 0, 0, 0, 251, 17},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.slot << " " << std::hex << c.pad << " mode " << c.mode);
    EXPECT_EQ(pick(c.slot, c.pad, c.mode, c.held, c.enable), c.result);
    EXPECT_EQ(sounds, c.sound ? std::vector<u32>{c.sound} : std::vector<u32>{});
  }
  // With ten pages 999 wraps to 99, which shows that the last page follows the page count and is
  // not fixed at 8.
  pages = 10;
  EXPECT_EQ(pick(999, 0x200, 0), 99u);
}

// Orientation 0 listens to 0x20 and 0x80, orientation 1 to 0x40 and 0x10. The first of each pair
// sets the choice to 1 and the second to 0, without wrapping; even a stray 2 goes straight to 0.
// Orientation 2 does nothing, and 0x100 acts like 0.
TEST_F(BoxPadStepsTest, Toggle) {
  const struct {
    u32 choice, pad, orientation, after;
  } cases[] = {{0, 0x20, 0, 1}, {0, 0x40, 1, 1}, {0, 0x40, 0, 0}, {0, 0x20, 1, 0}, {1, 0x80, 0, 0},
               {1, 0x10, 1, 0}, {1, 0x20, 0, 1}, {2, 0x80, 0, 0},  {0, 0x20, 2, 0}, {0, 0x20, 0x100, 1}};
  for (const auto& c : cases) {
    sounds.clear();
    psp_store_u8(SCREEN + 71, c.choice);
    reg(R_A0) = SCREEN;
    reg(R_A1) = c.pad;
    reg(R_A2) = c.orientation;
    call(lt::box_toggle_step::address);
    EXPECT_EQ(psp_load_u8(SCREEN + 71), c.after) << c.choice << " " << c.pad;
    // A press that leaves the choice as it was stays silent.
    EXPECT_EQ(sounds.size(), c.after != c.choice ? 1u : 0u);
    if (!sounds.empty()) { EXPECT_EQ(sounds[0], 23u); }
  }
}

TEST_F(BoxPadStepsTest, ViewCycleTwoViews) {
  psp_store_u8(0x09b0add0 + 6 * 1 + 3, 2);  // row 1, column 3 is three-view, the screen step is 0
  // Selects table row 1; the byte at SCREEN + 55 selects the column.
  state_bits = 1;
  psp_store_u8(SCREEN + 55, 3);
  psp_store_u8(SCREEN + 84, 0);
  EXPECT_EQ(cycle(0x8000), 0u);
  EXPECT_EQ(psp_load_u8(SCREEN + 84), 2u);
  EXPECT_EQ(sounds, std::vector<u32>{9});
  // Entering view 2 also steps the list once, with no pad bits, while going back to view 0 leaves
  // the list alone.
  EXPECT_EQ(list_steps, std::vector<u32>{0});
  EXPECT_EQ(cycle(0x8000), 0u);
  EXPECT_EQ(psp_load_u8(SCREEN + 84), 0u);
  EXPECT_TRUE(list_steps.empty());
  EXPECT_EQ(cycle(0x2000 | 0x8000), 0x2000u);  // circle wins
  EXPECT_EQ(sounds, std::vector<u32>{20});
  // Circle closes view 2 first and is used up by that; from view 0, as above, it is handed back to
  // the caller.
  psp_store_u8(SCREEN + 84, 2);
  EXPECT_EQ(cycle(0x2000), 0u);
  EXPECT_EQ(psp_load_u8(SCREEN + 84), 0u);
  EXPECT_EQ(cycle(0x0300), 0x0300u);  // no step: the bits go back
  EXPECT_TRUE(sounds.empty());
  psp_store_u8(SCREEN + 84, 2);
  EXPECT_EQ(cycle(0x0300), 0x0300u);
  // In view 2 the page bits reach the list step and are still returned.
  EXPECT_EQ(list_steps, std::vector<u32>{0x0300});
  psp_store_u8(SCREEN + 84, 1);  // a view left from three-view mode
  EXPECT_EQ(cycle(0x2000), 0u);
  EXPECT_EQ(psp_load_u8(SCREEN + 84), 0u);
}

// Three views need both the table value 2 and a screen step other than zero. Square then runs 0,
// 1, 2, 0, and circle goes back one view at a time, so 2 leads to 1 and not to 0.
TEST_F(BoxPadStepsTest, ViewCycleThreeViews) {
  psp_store_u8(0x09b0add0 + 6 * 2 + 1, 2);
  state_bits = 2;
  psp_store_u8(SCREEN + 55, 1);
  psp_store_u8(SCREEN + 58, 6);
  psp_store_u8(SCREEN + 84, 0);
  const u32 forward[] = {1, 2, 0, 1};
  for (u32 v : forward) {
    EXPECT_EQ(cycle(0x8000), 0u);
    EXPECT_EQ(psp_load_u8(SCREEN + 84), v);
  }
  psp_store_u8(SCREEN + 84, 2);
  EXPECT_EQ(cycle(0x2000), 0u);
  EXPECT_EQ(psp_load_u8(SCREEN + 84), 1u);
  psp_store_u8(SCREEN + 58, 0);  // a zero screen step: two views
  psp_store_u8(SCREEN + 84, 0);
  cycle(0x8000);
  EXPECT_EQ(psp_load_u8(SCREEN + 84), 2u);
}

TEST_F(BoxPadStepsTest, ItemChecks) {
  // Box slot 3 gets two of item 10 and slot 4 one of item 11. Rows of the item table are 24 bytes:
  // 255 in byte 5 makes item 11 unselectable, and byte 3 is the stack limit, 20 for item 10.
  psp_store_u16(ITEMS + 4 * 3, 10);
  psp_store_u16(ITEMS + 4 * 3 + 2, 2);
  psp_store_u16(ITEMS + 4 * 4, 11);
  psp_store_u16(ITEMS + 4 * 4 + 2, 1);
  psp_store_u8(ITEM_DATA_TABLE + 24 * 11 + 5, 255);
  psp_store_u8(ITEM_DATA_TABLE + 24 * 10 + 3, 20);
  psp_store_u8(ITEM_DATA_TABLE + 24 * 12 + 3, 255);
  const auto selectable = [this](u32 slot) {
    reg(R_A1) = slot;
    call(lt::box_slot_item_selectable::address);
    return reg(R_V0);
  };
  EXPECT_EQ(selectable(3), 1u);
  EXPECT_EQ(selectable(4), 0u);
  // Slot 5 was left empty, and an empty slot cannot be selected.
  EXPECT_EQ(selectable(5), 0u);
  // Just the low half of the slot number counts, so this is slot 3 again.
  EXPECT_EQ(selectable(0x10003), 1u);
  const auto splittable = [this](u32 slot) {
    reg(R_A0) = SCREEN;
    reg(R_A1) = slot;
    call(lt::box_entry_splittable::address);
    return reg(R_V0);
  };
  EXPECT_EQ(splittable(ITEMS + 12), 1u);
  EXPECT_EQ(splittable(ITEMS + 16), 0u);  // one piece
  psp_store_u16(0x08C10000, 12);
  psp_store_u16(0x08C10002, 5);
  EXPECT_EQ(splittable(0x08C10000), 0u);  // never stacked
  // With a null pair address the check falls back to the box slot stored in the record.
  psp_store_u16(SCREEN + 64, 3);
  EXPECT_EQ(splittable(0), 1u);
  psp_store_u16(SCREEN + 64, 4);
  EXPECT_EQ(splittable(0), 0u);
  const auto needed = [this] {
    reg(R_A0) = SCREEN;
    call(lt::box_move_quantity_needed::address);
    return reg(R_V0);
  };
  // Moves from box slot 3 to pouch slot 2, whose pair is at POUCH + 8. With a limit of 20, a count
  // of 18 leaves room for both pieces, so the player has to choose; 19 leaves room for one and 20
  // for none, so there is nothing to ask. 0xFFFF behaves like a count below the limit.
  psp_store_u16(SCREEN + 64, 3);
  psp_store_u8(SCREEN + 70, 2);
  psp_store_u16(POUCH + 8, 10);
  const struct {
    u32 count, needed;
  } cases[] = {{18, 1}, {19, 0}, {20, 0}, {0xFFFF, 1}, {0, 1}};
  for (const auto& c : cases) {
    psp_store_u16(POUCH + 10, c.count);
    EXPECT_EQ(needed(), c.needed) << c.count;
  }
  // Slot 4 holds a single piece, of another item than the pouch slot, so no quantity is asked even
  // at count 0.
  psp_store_u16(SCREEN + 64, 4);
  psp_store_u16(POUCH + 10, 0);
  EXPECT_EQ(needed(), 0u);
}

}  // namespace
