// The item selector's bars and slot routines: cap widths and 16-bit positions, the top layer's
// marks, the slot bar's colours and kind-10 left end, the label's attribute, formats and
// right alignment, and the selectable-slot count.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/kit/guest_test.h"
#include "kit_gen/eboot.h"

namespace {

namespace eb = game::eboot;

// SetUp stores GS, TS and CHAR at the places the routines load them from, so most setup in a test
// is just registers and the few fields it varies.
constexpr u32 CTX = 0x08A00000, GS = 0x08A20000, CHAR = 0x08A60000, TS = 0x08A58000;
// The array starts two bytes past a word boundary, so an entry's id and count go in as separate
// 16-bit stores.
constexpr u32 POUCH = GS + 0x6AEA6;

// Runs the real guest routines against faked draw calls and compares the order and arguments of
// those calls. A fake appends one line to the log per call; the helpers below write the sprite,
// slot and item records that the routines read back from guest memory.
class ItemPanelTest : public GuestTest {
 protected:
  void SetUp() override {
    GuestTest::SetUp();
    register_module(game::eboot::kit_register_module);
    psp_store_u32(0x089CC438, GS);
    psp_store_u32(0x08A631A8, TS);
    psp_store_u32(CTX + 1328, CHAR);
    // Builds a fake that logs the listed registers as signed decimals. The name and register list
    // are captured by value because the fake outlives this call, while the log is reached through
    // the fixture.
    const auto logged = [this](const char* name, std::vector<int> regs) {
      return [this, name, regs] {
        std::string s = name;
        for (int r : regs) s += " " + std::to_string(static_cast<s32>(reg(r)));
        log.push_back(s);
      };
    };
    fake_fn(eb::ui_sprite_draw::address, logged("sprite", {R_A1, R_A2, R_A3}));
    fake_fn(eb::ui_sprite_draw_at::address, [this, logged] {
      logged("at", {R_A1, R_A2, R_A3, R_T0, R_T1})();
      reg(R_V0) = 0x08B00000;  // no result: a stale pointer in v0 points at an empty slot
    });
    // Seven arguments come in registers and the eighth, the sprite number, is read from the stack
    // word at sp.
    fake_fn(eb::ui_sprite_draw_rgb::address, [this] {
      std::string s = "rgb";
      for (int r : {R_A1, R_A2, R_A3, R_T0, R_T1, R_T2, R_T3}) s += " " + std::to_string(static_cast<s32>(reg(r)));
      log.push_back(s + " " + std::to_string(psp_load_u32(reg(R_SP))));
    });
    // Gives the address of an entry without reading it: slot 3 is POUCH + 12.
    fake_fn(eb::pouch_slot_ptr::address, [this] {
      EXPECT_EQ(reg(R_A0), GS);
      reg(R_V0) = POUCH + 4 * reg(R_A1);
    });
  }
  // Sprite records are 12 bytes long with the width in the halfword at +4.
  void sprite_width(u32 sprite, u32 w) { psp_store_u16(0x089391A8 + 12 * sprite + 4, w); }
  // An entry is 4 bytes, the item id first and then the count; tests pass counts such as 0xFFFF to
  // get negative halfwords.
  void slot(u32 n, u32 item, u32 count) {
    psp_store_u16(POUCH + 4 * n, item);
    psp_store_u16(POUCH + 4 * n + 2, count);
  }
  // Item records are 24 bytes long, and the tests set single bytes in them by offset.
  void item(u32 id, u32 offset, u32 value) { psp_store_u8(0x0899D198 + 24 * id + offset, value); }

  std::vector<std::string> log;
};

TEST_F(ItemPanelTest, ThreePieceBarsTakeTheirCapWidths) {
  sprite_width(33, 99);  // never looked at
  sprite_width(35, 6);
  sprite_width(41, 7);
  sprite_width(43, 9);
  reg(R_A0) = CTX;
  // The high halves of x and width must be dropped. The middle piece starts at 20 + 6 = 26 and is
  // 80 - 2 * 6 = 68 wide, and the right cap sits at 20 + 80 - 6 = 94, so sprite 35's width serves
  // for both caps.
  reg(R_A1) = 0x10014;  // x 20
  reg(R_A2) = 30;
  reg(R_A3) = 0x20050;  // width 80
  reg(R_T0) = 12;
  call(eb::ui_plain_bar_draw::address);
  EXPECT_EQ(log, (std::vector<std::string>{"sprite 20 30 33", "at 26 30 68 12 34", "sprite 94 30 35"}));
  log.clear();
  reg(R_A0) = CTX;
  // Here the two caps have their own widths: the middle starts at 65534 + 7 = 65541, which wraps
  // to 5, and is 16 - 7 - 9 = 0 wide. It is still drawn at that zero width, and the right cap
  // lands on 5 as well.
  reg(R_A1) = 0xFFFE;  // x 65534: sums wrap to 16 bits
  reg(R_A2) = 5;
  reg(R_A3) = 16;      // exactly the two caps
  reg(R_T0) = 3;
  call(eb::ui_header_bar_draw::address);
  EXPECT_EQ(log, (std::vector<std::string>{"sprite 65534 5 41", "at 5 5 0 3 42", "sprite 5 5 43"}));
}

TEST_F(ItemPanelTest, TopLayerMarksOnlyWithTheListDrawn) {
  // Seven consecutive halfwords: the header bar's x, y, width and height, the x shared by both
  // marks, then the y of sprite 52 and the y of sprite 51.
  const u16 layout[] = {100, 101, 102, 103, 200, 50, 60};
  for (u32 i = 0; i < 7; ++i) psp_store_u16(0x0893B6E4 + 2 * i, layout[i]);
  sprite_width(41, 1);
  sprite_width(43, 2);
  struct Case {
    u32 flags, bits;
    std::vector<std::string> log;
  };
  // Flags 0xFFFD set the low 16 bits except 0x2, which proves that this one bit gates the drawing.
  // Bit 0x10 lowers sprite 52 by 2, bit 0x08 lowers sprite 51 by 2, and 0xE7 shows that the other
  // six bits move neither.
  const Case cases[] = {
      {0xFFFD, 0x18, {}},
      {0x2, 0, {"sprite 100 101 41", "at 101 101 99 103 42", "sprite 200 50 52", "sprite 200 60 51"}},
      {0x2, 0x10, {"sprite 100 101 41", "at 101 101 99 103 42", "sprite 200 52 52", "sprite 200 60 51"}},
      {0x2, 0x08, {"sprite 100 101 41", "at 101 101 99 103 42", "sprite 200 50 52", "sprite 200 62 51"}},
      {0x2, 0xE7, {"sprite 100 101 41", "at 101 101 99 103 42", "sprite 200 50 52", "sprite 200 60 51"}},
      {0x2, 0x18, {"sprite 100 101 41", "at 101 101 99 103 42", "sprite 200 52 52", "sprite 200 62 51"}},
  };
  for (const Case& c : cases) {
    log.clear();
    psp_store_u32(CTX + 1320, c.flags);
    psp_store_u8(CHAR + 1652, c.bits);
    reg(R_A0) = CTX;
    call(eb::item_panel_top_draw::address);
    // The header bar's right cap sits at x + width - 2.
    std::vector<std::string> expect = c.log;
    if (!expect.empty()) expect.insert(expect.begin() + 2, "sprite 200 101 43");
    EXPECT_EQ(log, expect) << c.flags << " " << c.bits;
  }
}

TEST_F(ItemPanelTest, SlotBarColourAndLeftEnd) {
  sprite_width(38, 5);
  sprite_width(40, 4);
  slot(3, 77, 2);
  // Slot 4 holds item 128, for which the kind-10 case expects no coloured piece and no chosen
  // marks, even when that slot is the chosen one.
  slot(4, 128, 1);
  item(77, 6, 2);
  item(128, 6, 2);
  psp_store_u32(0x0893AA5C + 8, 0x00302010);  // colour 2: red 16, green 32, blue 48
  struct Case {
    u32 kind, chosen, slot;
    std::vector<std::string> left;
  };
  // Without an item the left cap is tinted a neutral 128. With kind 10, sprite 37 replaces that
  // cap, the item's colour goes to a 16-wide piece at x + 1, and sprites 383 and 384 are added
  // when the chosen byte equals the slot.
  const Case cases[] = {
      {1, 0, 3, {"rgb -10 7 5 9 16 32 48 38"}},
      {1, 0, 0xFF, {"rgb -10 7 5 9 128 128 128 38"}},
      {10, 0, 3, {"at -10 7 5 9 37", "rgb -9 7 16 9 16 32 48 412"}},
      {10, 3, 3, {"at -10 7 5 9 37", "rgb -9 7 16 9 16 32 48 412", "sprite -7 7 383", "sprite 2 7 384"}},
      {10, 0xFF, 0xFF, {"at -10 7 5 9 37"}},
      {10, 4, 4, {"at -10 7 5 9 37"}},
  };
  for (const Case& c : cases) {
    log.clear();
    psp_store_u8(CHAR + 488, c.kind);
    psp_store_u8(CHAR + 1526, c.chosen);
    reg(R_A0) = CTX;
    reg(R_A1) = 0x3FFF6;  // x -10 as a signed halfword
    reg(R_A2) = 7;
    reg(R_A3) = 0x10064;  // width 100
    reg(R_T0) = 9;
    // The extra 0x100 checks that the slot is taken from the low byte, so 0x1FF still means no
    // slot.
    reg(R_T1) = 0x100 | c.slot;
    call(eb::pouch_slot_bar_draw::address);
    // The middle and right pieces come before the left end and do not depend on kind or slot: x is
    // -10 + 5 = -5 with width 100 - 5 - 4 = 91, then -10 + 100 - 4 = 86.
    std::vector<std::string> expect = {"at -5 7 91 9 39", "at 86 7 4 9 40"};
    expect.insert(expect.end(), c.left.begin(), c.left.end());
    EXPECT_EQ(log, expect) << c.kind << " " << c.slot;
  }
}

TEST_F(ItemPanelTest, LabelAttributeFormatAndRightAlignment) {
  psp_store_u16(0x0893B6F2, 400);
  psp_store_u16(0x089AC848, 0x321);
  fake_fn(eb::text_set_attr_302::address, [this] {
    EXPECT_EQ(reg(R_A0), TS);
    log.push_back("attr " + std::to_string(reg(R_A1)));
  });
  // The record fakes return a base plus the index, so a logged pointer tells which table and which
  // record were used.
  fake_fn(eb::game_data_table1_record::address, [this] {
    EXPECT_EQ(reg(R_A0), GS);
    reg(R_V0) = 0x09100000 + reg(R_A1);
  });
  fake_fn(eb::game_data_table0_record::address, [this] {
    EXPECT_EQ(reg(R_A0), GS);
    reg(R_V0) = 0x09200000 + reg(R_A1);
  });
  u32 buffer = 0;
  fake_fn(eb::sprintf::address, [this, &buffer] {
    buffer = reg(R_A0);
    std::string s = "sprintf " + std::to_string(reg(R_A1)) + " " + std::to_string(reg(R_A2));
    // The fourth argument is logged just for the count format; with the other formats a3 holds no
    // argument worth comparing.
    if (reg(R_A1) == 0x0893B6F4) s += " " + std::to_string(reg(R_A3));
    log.push_back(s);
  });
  u32 width = 0;
  fake_fn(eb::text_string_width::address, [this, &buffer, &width] {
    EXPECT_EQ(reg(R_A0), TS);
    EXPECT_EQ(reg(R_A1), buffer);
    reg(R_V0) = width;
  });
  // The text is formatted into a buffer first and then printed as an argument of a separate
  // format, so the buffer must be the one sprintf filled.
  fake_fn(eb::text_printf::address, [this, &buffer] {
    EXPECT_EQ(reg(R_A0), TS);
    EXPECT_EQ(reg(R_A3), 0x0893B650u);
    EXPECT_EQ(reg(R_T0), buffer);
    log.push_back("printf " + std::to_string(static_cast<s32>(reg(R_A1))) + " " + std::to_string(reg(R_A2)));
  });
  struct Case {
    u32 kind, chosen, cls, item_id, count, kind_bits, limit, item_class, width, ret;
    std::vector<std::string> log;
  };
  const std::string name77 = std::to_string(0x09100000 + 77), name128 = std::to_string(0x09100000 + 128);
  // The right edge is 400. Width 20 gives 400 - 20 * 14 / 4 = 330, width 21 rounds 73.5 down to
  // give 327, and width 2000 gives a negative x of -6600. Count 0x0105 prints as 5, while 0x0100
  // has a zero low byte and is refused, as are kind bits 0x19, which lack both 0x2 and 0x4.
  const Case cases[] = {
      {1, 0, 3, 77, 0x0105, 0x2, 10, 3, 20, 1,
       {"attr 0", "sprintf " + std::to_string(0x0893B6F4) + " " + name77 + " 5", "printf 330 9"}},
      {1, 0, 3, 77, 0x0002, 0x4, 10, 4, 21, 1,
       {"attr 5", "sprintf " + std::to_string(0x0893B6F4) + " " + name77 + " 2", "printf 327 9"}},
      {10, 6, 3, 77, 3, 0x6, 255, 4, 0, 1,
       {"attr 5", "sprintf " + std::to_string(0x09200321) + " " + name77, "printf 400 9"}},
      {10, 2, 3, 128, 3, 0x2, 255, 3, 4, 1,
       {"attr 0", "sprintf " + std::to_string(0x0893B650) + " " + name128, "printf 382 9"}},
      {1, 0, 3, 77, 0x0100, 0x2, 10, 3, 20, 0, {}},
      {1, 0, 3, 77, 5, 0x19, 10, 3, 20, 0, {}},
      {1, 0, 3, 77, 5, 0x2, 10, 3, 2000, 1,
       {"attr 0", "sprintf " + std::to_string(0x0893B6F4) + " " + name77 + " 5", "printf -6600 9"}},
  };
  for (const Case& c : cases) {
    log.clear();
    psp_store_u8(CHAR + 488, c.kind);
    psp_store_u8(CHAR + 1526, c.chosen);
    psp_store_u8(CHAR + 1673, c.cls);
    slot(6, c.item_id, c.count);
    item(c.item_id, 1, c.kind_bits);
    item(c.item_id, 3, c.limit);
    item(c.item_id, 8, c.item_class);
    width = c.width;
    reg(R_A0) = CTX;
    reg(R_A1) = 0x306;
    reg(R_A2) = 9;
    call(eb::pouch_slot_label_draw::address);
    EXPECT_EQ(reg(R_V0), c.ret) << c.item_id << " " << c.count;
    EXPECT_EQ(log, c.log) << c.item_id << " " << c.count;
    // The buffer lies 16 bytes into the routine's 80-byte stack frame.
    if (c.ret) { EXPECT_EQ(buffer, STACK_TOP - 80 + 16); }
  }
  log.clear();
  reg(R_A0) = CTX;
  // Slot 0xFF must return 0 before anything is formatted or drawn.
  reg(R_A1) = 0xFF;
  call(eb::pouch_slot_label_draw::address);
  EXPECT_EQ(reg(R_V0), 0u);
  EXPECT_TRUE(log.empty());
}

TEST_F(ItemPanelTest, SelectableCountCoversSlotsZeroTo23) {
  fake_fn(eb::pouch_slot_item_data::address,
          [this] { reg(R_V0) = 0x0899D198 + 24 * psp_load_u16(POUCH + 4 * reg(R_A1)); });
  item(10, 1, 1);
  item(11, 1, 3);
  // Slot 24 is filled too, so a loop that ran one slot too far would count it. Of the 24 slots in
  // range, 2, 5, 7, 8 and 9 are refused, which leaves 19.
  for (u32 i = 0; i < 25; ++i) slot(i, 10, 1);
  slot(2, 11, 5);        // kind byte 3
  slot(5, 0, 4);         // empty
  slot(7, 10, 0);        // none left
  slot(8, 10, 0xFFFF);   // negative
  slot(9, 10, 0x8000);
  slot(12, 10, 0x7FFF);
  // A meaningless a0 shows that the routine does not depend on its context argument.
  reg(R_A0) = 0x12345678;
  call(eb::pouch_selectable_count::address);
  EXPECT_EQ(reg(R_V0), 19u);
  // Slot 24 keeps its item and count, yet the result must drop to 0.
  for (u32 i = 0; i < 24; ++i) slot(i, 0, 0);
  call(eb::pouch_selectable_count::address);
  EXPECT_EQ(reg(R_V0), 0u);
}

}  // namespace
