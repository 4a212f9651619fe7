// The storage-box screen: quantities, the pad handling of both lists and the popup, the marked
// cell's pulse, the information line and caption, the entry state and the handed-over items.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/kit/guest_test.h"
#include "kit_gen/eboot.h"
#include "kit_gen/lobby_task.h"
#include "game_records/eboot/globals.h"

namespace {

namespace lt = game::lobby_task;
namespace eb = game::eboot;

// Runs the guest routines of the storage-box screen against a made-up memory image and checks what
// they write, return and call. SetUp plants the global pointers and puts fakes in place of the
// helper routines; the logging fakes append one line per call, so calls and their order compare as
// plain text. The record at SCREEN is the shared state: a test fills fields by byte offset, calls
// a routine through the argument registers, then reads the results back. The quantity and input
// helpers clear log first; tests that call a routine directly clear it themselves or let it build
// up.
constexpr u32 GAME_STATE = 0x08A00000;
// ITEMS and POUCH are arrays of 4-byte pairs, the id in the first half and the count in the
// second, so entry 3 of ITEMS starts at ITEMS + 12. BOX holds 12-byte entries, and EQUIPPED holds
// 2-byte box indices.
constexpr u32 ITEMS = GAME_STATE + 13352;
constexpr u32 POUCH = GAME_STATE + 17352;
constexpr u32 BOX = GAME_STATE + 1352;
constexpr u32 EQUIPPED = GAME_STATE + 17600;
constexpr u32 SCREEN = 0x08C00000;
constexpr u32 TEXT = 0x08C80000;
constexpr u32 MENU = 0x08D00000;
constexpr u32 LOBBY = 0x08D80000;
constexpr u32 WORK = 0x08E00000;

std::string n(u32 v) { return std::to_string(v); }

class BoxScreenTest : public GuestTest {
 protected:
  std::vector<std::string> log;
  // The answer the free-room fake puts in v0. Of the quantity kinds checked here, kind 2 is the
  // one seen to ask for it.
  u32 room = 0;
  void SetUp() override {
    GuestTest::SetUp();
    register_module(game::lobby_task::kit_register_module);
    // These globals hold pointers that the routines follow, so they must be planted before the
    // first call.
    psp_store_u32(0x089CC438, GAME_STATE);
    psp_store_u32(0x08A62D8C, 0x08B00000);
    psp_store_u32(0x08A631A8, TEXT);
    psp_store_u32(0x089CBBEC, MENU);
    psp_store_u32(0x09B22D70, LOBBY);
    psp_store_u32(0x08A631A0, WORK);
    fake_fn(eb::sound_effect_request::address, [this] { log.push_back("sound " + n(guest_regs.r[R_A2])); });
    fake_fn(eb::item_store_free_room::address, [this] {
      log.push_back("room " + n(guest_regs.r[R_A1]));
      guest_regs.r[R_V0] = room;
    });
    fake_fn(lt::box_slot_picker_step::address, [this] {
      EXPECT_EQ(guest_regs.r[R_A0], SCREEN);
      EXPECT_EQ(guest_regs.r[R_A3], 0u);
      // The cursor's address is logged as an offset into the record: 64 is the item list's cursor
      // and 66 the equipment list's. The pad value follows it.
      log.push_back("cursor " + n(guest_regs.r[R_A1] - SCREEN) + " " + n(guest_regs.r[R_A2]));
    });
    fake_fn(eb::menu_context_input_b::address, [this] {
      EXPECT_EQ(guest_regs.r[R_A0], MENU);
      EXPECT_EQ(guest_regs.r[R_A1], SCREEN + 84);
      log.push_back("popup cursor " + n(guest_regs.r[R_A2]) + " " + n(guest_regs.r[R_A3]));
    });
    fake_fn(eb::ui_equip_card_page_count::address, [this] {
      EXPECT_EQ(guest_regs.r[R_A0], MENU);
      EXPECT_EQ(guest_regs.r[R_A2], 0u);
      EXPECT_EQ(guest_regs.r[R_A3], 0u);
      log.push_back("entries " + n(guest_regs.r[R_A1] - BOX));
      // More than a byte on purpose: the popup test expects 5 in the record's byte 86, the low
      // byte of 0x305.
      guest_regs.r[R_V0] = 0x305;
    });
    // Builds a fake that logs its first two arguments after the text object under the given name.
    // The name is captured as a pointer, so pass a string literal, which outlives the fixture.
    auto text = [this](const char* name) {
      return [this, name] {
        EXPECT_EQ(guest_regs.r[R_A0], TEXT);
        log.push_back(std::string(name) + " " + n(guest_regs.r[R_A1]) + " " + n(guest_regs.r[R_A2]));
      };
    };
    fake_fn(eb::text_set_attr_pair::address, text("pair"));
    fake_fn(eb::text_set_position::address, text("position"));
    fake_fn(eb::text_set_attr_302::address, [this] { log.push_back("attr " + n(guest_regs.r[R_A1])); });
    fake_fn(eb::text_printf_here::address, [this] { log.push_back("here " + n(guest_regs.r[R_A1])); });
    fake_fn(eb::text_printf_layout_noxy::address, text("layout"));
    fake_fn(lt::lobby_msg_text::address, [this] {
      EXPECT_EQ(guest_regs.r[R_A0], LOBBY);
      // The message id is folded into the returned address, so a later print line shows which
      // message was chosen: id 101 is logged as 0x1000 + 101.
      guest_regs.r[R_V0] = 0x1000 + guest_regs.r[R_A1];
    });
    fake_fn(eb::game_data_table0_record::address, [] {
      EXPECT_EQ(guest_regs.r[R_A0], GAME_STATE);
      guest_regs.r[R_V0] = 0x5000 + guest_regs.r[R_A1];
    });
    fake_fn(eb::text_printf_layout::address, [this] {
      EXPECT_EQ(guest_regs.r[R_A0], TEXT);
      EXPECT_EQ(guest_regs.r[R_A3], 0x09b0ae20u);
      // The second coordinate is cut to 16 bits, so a negative one is logged as its unsigned half:
      // -1 reads 65535. Taking 0x5000 off the last argument gives back the record index that the
      // table fake was asked for.
      log.push_back("caption " + n(guest_regs.r[R_A1]) + "," + n(guest_regs.r[R_A2] & 0xFFFF) + " " +
                    n(guest_regs.r[R_T0] - 0x5000));
    });
    fake_fn(eb::item_store_put::address, [this] {
      EXPECT_EQ(guest_regs.r[R_A0], GAME_STATE);
      EXPECT_EQ(guest_regs.r[R_A2], 1u);
      log.push_back("put " + n(guest_regs.r[R_A1]) + " " + n(guest_regs.r[R_A3]));
    });
  }
  // Sets the quantity, clears the log and steps once. The other record fields stay as the previous
  // call left them, the at-maximum byte 87 included.
  void quantity(u32 kind, u32 pad, u32 q) {
    log.clear();
    psp_store_u16(SCREEN + 88, q);
    reg(R_A0) = SCREEN;
    reg(R_A1) = pad;
    reg(R_A2) = kind;
    call(lt::box_quantity_input::address);
  }
  // Writes the active list and the input mode anew before the call, so a mode change from an
  // earlier call does not carry over. Returns v0, the buttons the routine leaves for its caller.
  u32 input(u32 list, u32 mode, u32 pad) {
    log.clear();
    psp_store_u8(SCREEN + 55, list);
    psp_store_u8(SCREEN + 93, mode);
    reg(R_A0) = SCREEN;
    reg(R_A1) = pad;
    call(lt::box_screen_input::address);
    return reg(R_V0);
  }
};

TEST_F(BoxScreenTest, QuantityMaximumByKind) {
  // The item cursor 3 selects the pair at 4 * 3 = 12 bytes into ITEMS (item 7, count 30), and byte
  // 70, here 2, the pair at 4 * 2 = 8 bytes into POUCH (item 8, count 15).
  psp_store_u16(SCREEN + 64, 3);
  psp_store_u8(SCREEN + 70, 2);
  psp_store_u16(ITEMS + 12, 7);
  psp_store_u16(ITEMS + 14, 30);
  psp_store_u16(POUCH + 8, 8);
  psp_store_u16(POUCH + 10, 15);
  // Item records are 24 bytes with the stack limit in byte 3. The two items get different limits,
  // so a maximum taken from the wrong item would show.
  psp_store_u8(ITEM_DATA_TABLE + 24 * 8 + 3, 20);
  psp_store_u8(ITEM_DATA_TABLE + 24 * 7 + 3, 25);
  room = 10;
  const struct {
    u32 kind, max;
  } cases[] = {{0, 5}, {1, 25}, {2, 10}, {3, 30}};  // min(30, 20 - 15), min(25, 30), min(15, room), 30
  for (const auto& c : cases) {
    quantity(c.kind, 0x20, 1);  // right: to the maximum
    EXPECT_EQ(psp_load_u16(SCREEN + 88), c.max) << c.kind;
    EXPECT_EQ(psp_load_u8(SCREEN + 87), 1u);
  }
  // The log holds the last case alone, because quantity clears it: kind 3 plays a sound without
  // asking for room.
  EXPECT_EQ(log, (std::vector<std::string>{"sound 23"}));
  quantity(2, 0x20, 1);
  EXPECT_EQ(log, (std::vector<std::string>{"room 8", "sound 23"}));
  // With room for 40 the count of 15 becomes the smaller bound, so both sides of the minimum are
  // covered.
  room = 40;
  quantity(2, 0x20, 1);
  EXPECT_EQ(psp_load_u16(SCREEN + 88), 15u);
  // Without a maximum the press is ignored: the quantity stays 1, no sound plays, and byte 87
  // falls back to 0 from the 1 left by the call before.
  quantity(0x104, 0x20, 1);  // no maximum past kind 3
  EXPECT_EQ(psp_load_u16(SCREEN + 88), 1u);
  EXPECT_EQ(psp_load_u8(SCREEN + 87), 0u);
  EXPECT_TRUE(log.empty());
}

TEST_F(BoxScreenTest, QuantitySteps) {
  psp_store_u16(ITEMS + 2, 10);  // kind 3: the maximum is 10
  // Left goes to 1, right to the maximum, up adds one and down takes one off; sound 23 marks a
  // change and 21 a press that met a limit. Left is handled before right, so 0xA0 turns 5 into 1.
  // Down leaves 0 at 0 and does not wrap. With no direction pressed a quantity of 12 is kept, yet
  // byte 87 still reads 1, since 12 is not below 10. In 0x10010 the bit above the low half has no
  // effect.
  const struct {
    u32 pad, q, after;
    const char* sound;
    u32 at_max;
  } cases[] = {
      {0x80, 1, 1, "sound 21", 0},  {0x80, 0, 1, "sound 21", 0},  {0x80, 5, 1, "sound 23", 0},
      {0x80, 2, 1, "sound 23", 0},
      {0x20, 5, 10, "sound 23", 1}, {0x20, 10, 10, "sound 21", 1}, {0x20, 12, 10, "sound 21", 1},
      {0x10, 5, 6, "sound 23", 0},  {0x10, 10, 10, "sound 21", 1}, {0x10, 9, 10, "sound 23", 1},
      {0x10, 12, 10, "sound 21", 1},  // above the maximum: back to it
      {0x40, 5, 4, "sound 23", 0},  {0x40, 1, 1, "sound 21", 0},  {0x40, 0, 0, "sound 21", 0},
      {0xA0, 5, 1, "sound 23", 0},  {0, 12, 12, nullptr, 1},       {0, 4, 4, nullptr, 0},
      {0x4000, 10, 10, nullptr, 1}, {0x10010, 5, 6, "sound 23", 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << std::hex << c.pad << std::dec << " q " << c.q);
    quantity(3, c.pad, c.q);
    EXPECT_EQ(psp_load_u16(SCREEN + 88), c.after);
    EXPECT_EQ(log, c.sound ? std::vector<std::string>{c.sound} : std::vector<std::string>{});
    EXPECT_EQ(psp_load_u8(SCREEN + 87), c.at_max);
  }
}

TEST_F(BoxScreenTest, CellPulse) {
  // In order: the origin x and y, the column and row pitch, the number of columns, and the
  // sprite's size, which the fake expects as both width and height.
  const u32 grid[6] = {20, 30, 40, 24, 10, 22};
  for (u32 i = 0; i < 6; ++i) psp_store_u16(0x09b0b0c8 + 2 * i, grid[i]);
  // 137 is drawn as cell 37, so the hundreds are dropped before the cell is split into row and
  // column.
  psp_store_u16(SCREEN + 68, 137);
  std::vector<std::string> drawn;
  fake_fn(eb::ui_sprite_draw_rgb_stackidx::address, [&drawn] {
    EXPECT_EQ(guest_regs.r[R_A0], MENU);
    EXPECT_EQ(guest_regs.r[R_A3], 22u);
    EXPECT_EQ(guest_regs.r[R_T0], 22u);
    EXPECT_EQ(guest_regs.r[R_T1], 255u);
    EXPECT_EQ(guest_regs.r[R_T2], 0u);
    EXPECT_EQ(guest_regs.r[R_T3], 0u);
    EXPECT_EQ(psp_load_u32(guest_regs.r[R_SP] + 4), 73u);
    drawn.push_back(n(guest_regs.r[R_A1]) + "," + n(guest_regs.r[R_A2]) + " " +
                    n(psp_load_u32(guest_regs.r[R_SP])));
  });
  // cell 37: column 7, row 3 -> (20 + 280, 30 + 72); alpha trunc(96 s) - 97
  for (u32 frame : {0u, 16u, 32u, 8u, 24u, 4u}) {
    // The pulse follows a sine with a period of 32 frames, and the alpha is kept as a byte. Frame
    // 0 gives 0 - 97 = -97, stored as 159; frame 8 gives 96 - 97 = -1, stored as 255; frame 24
    // gives -96 - 97 = -193, stored as 63; frame 4 gives 67 - 97 = -30, stored as 226.
    psp_store_u32(WORK + 0xF7A554, frame);
    reg(R_A0) = SCREEN;
    call(lt::box_cell_highlight_draw::address);
  }
  EXPECT_EQ(drawn, (std::vector<std::string>{"300,102 159", "300,102 159", "300,102 159", "300,102 255",
                                             "300,102 63", "300,102 226"}));
  drawn.clear();
  // The fifth value of the grid is the column count the cell is divided by; at zero the routine
  // must return without drawing.
  psp_store_u16(0x09b0b0c8 + 8, 0);
  call(lt::box_cell_highlight_draw::address);
  EXPECT_TRUE(drawn.empty());
}

TEST_F(BoxScreenTest, InfoLine) {
  // Nine consecutive message ids, so the logged id tells which table entry was read: 108 means
  // entry 8.
  for (u32 i = 0; i < 9; ++i) psp_store_u16(0x09b05090 + 2 * i, 100 + i);
  psp_store_u32(SCREEN + 72, 0);
  reg(R_A0) = SCREEN;
  reg(R_A1) = 1;
  call(lt::box_info_line_draw::address);
  // With a value of 0 the line is printed without a number and with attribute 0. The last two log
  // lines come from the caption, which the info line draws at its end.
  EXPECT_EQ(log, (std::vector<std::string>{"pair 14 14", "position 16 42", "attr 0", "here " + n(0x1000 + 101),
                                           "pair 14 14", "caption 0,0 0"}));
  // The selector is read as a byte, so 0x100 acts as 0 and picks entry 0, while 2 picks entry 8. A
  // non-zero value switches to attribute 5 and is passed along to the print.
  for (u32 selector : {0x100u, 2u}) {
    log.clear();
    psp_store_u32(SCREEN + 72, 1234);
    reg(R_A0) = SCREEN;
    reg(R_A1) = selector;
    call(lt::box_info_line_draw::address);
    EXPECT_EQ(log, (std::vector<std::string>{"pair 14 14", "position 16 42", "attr 5",
                                             "layout " + n(0x1000 + (selector == 2 ? 108 : 100)) + " 1234",
                                             "pair 14 14", "caption 0,0 0"}));
  }
}

TEST_F(BoxScreenTest, Caption) {
  psp_store_u16(0x089ac588, 11);
  psp_store_u16(0x089ac588 + 2, 12);
  // Four positions of two halves each. The second halves are -1 to -4, which checks that negative
  // offsets reach the print unchanged.
  for (u32 i = 0; i < 4; ++i) {
    psp_store_u16(0x09b0aff8 + 4 * i, 10 * i);
    psp_store_u16(0x09b0aff8 + 4 * i + 2, 0xFFFF - i);
  }
  // The highest set bit among the low three flags picks the position: 1 gives row 1, 2 and 3 give
  // row 2, 4 and 7 give row 3, and 8 falls back to row 0. Byte 71 separately picks between the two
  // names, 11 and 12.
  for (u32 flags : {0u, 1u, 2u, 3u, 4u, 7u, 8u}) {
    psp_store_u32(SCREEN + 48, flags);
    psp_store_u8(SCREEN + 71, flags & 1);
    reg(R_A0) = SCREEN;
    call(lt::box_caption_draw::address);
  }
  EXPECT_EQ(log, (std::vector<std::string>{"pair 14 14", "caption 0,65535 11", "pair 14 14", "caption 10,65534 12",
                                           "pair 14 14", "caption 20,65533 11", "pair 14 14", "caption 20,65533 12",
                                           "pair 14 14", "caption 30,65532 11", "pair 14 14", "caption 30,65532 12",
                                           "pair 14 14", "caption 0,65535 11"}));
}

TEST_F(BoxScreenTest, ItemListInput) {
  // Square switches mode 0 to mode 1 first, then circle ends the call before the cursor moves;
  // square is taken out of the result and circle is left for the caller.
  EXPECT_EQ(input(0, 0, 0x8000 | 0x2000), 0x2000u);
  EXPECT_EQ(log, (std::vector<std::string>{"sound 9", "sound 20"}));
  EXPECT_EQ(psp_load_u8(SCREEN + 93), 1u);
  EXPECT_EQ(input(0, 0, 0x8000 | 0x20), 0x8020u);
  EXPECT_EQ(log, (std::vector<std::string>{"sound 9", "cursor 64 32800"}));
  EXPECT_EQ(input(0, 0, 0x40), 0x40u);
  EXPECT_EQ(log, (std::vector<std::string>{"cursor 64 64"}));
  // In mode 1 circle closes the mode and is swallowed, so the caller does not also take it as
  // leaving the list. The down press still reaches the cursor.
  EXPECT_EQ(input(0, 1, 0x2000 | 0x40), 0x40u);
  EXPECT_EQ(log, (std::vector<std::string>{"sound 20", "cursor 64 64"}));
  EXPECT_EQ(psp_load_u8(SCREEN + 93), 0u);
  EXPECT_EQ(input(0, 1, 0x8000), 0x8000u);
  EXPECT_EQ(log, (std::vector<std::string>{"sound 20", "cursor 64 32768"}));
  EXPECT_EQ(input(0, 1, 0x10), 0x10u);
  EXPECT_EQ(log, (std::vector<std::string>{"cursor 64 16"}));
  EXPECT_EQ(psp_load_u8(SCREEN + 93), 1u);
}

TEST_F(BoxScreenTest, EquipmentListInput) {
  // Cursor 5 selects the entry at 12 * 5 = 60 bytes into BOX; its first byte marks it as occupied.
  psp_store_u16(SCREEN + 66, 5);
  psp_store_u8(BOX + 60, 1);
  EXPECT_EQ(input(1, 0, 0x2000), 0x2000u);
  EXPECT_EQ(log, (std::vector<std::string>{"sound 20"}));
  // Cross takes precedence over square: no popup opens, and both buttons are handed back.
  EXPECT_EQ(input(1, 0, 0x4000 | 0x8000), 0xC000u);
  EXPECT_EQ(log, (std::vector<std::string>{"cursor 66 49152"}));
  EXPECT_EQ(input(1, 0, 0x10), 0x10u);
  psp_store_u8(SCREEN + 84, 3);  // the last popup's view
  // Opening the popup swallows the button, stores the entry's address and view count, and resets
  // the view from the 3 planted above to 0.
  EXPECT_EQ(input(1, 0, 0x8000), 0u);
  EXPECT_EQ(log, (std::vector<std::string>{"cursor 66 32768", "entries 60", "sound 17"}));
  EXPECT_EQ(psp_load_u8(SCREEN + 93), 2u);
  EXPECT_EQ(psp_load_u8(SCREEN + 86), 5u);
  EXPECT_EQ(psp_load_u8(SCREEN + 84), 0u);
  EXPECT_EQ(psp_load_u32(SCREEN + 80), BOX + 60);
  // On an empty entry the press is still swallowed, but it gives the refusal sound and the mode
  // stays 0.
  psp_store_u8(BOX + 60, 0);
  EXPECT_EQ(input(1, 0, 0x8000), 0u);
  EXPECT_EQ(log, (std::vector<std::string>{"cursor 66 32768", "sound 21"}));
  EXPECT_EQ(psp_load_u8(SCREEN + 93), 0u);
  // Cross closes the popup silently and is handed on, even with circle held; circle alone closes
  // it with a sound and is swallowed.
  EXPECT_EQ(input(1, 2, 0x4000 | 0x2000), 0x4000u);
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(psp_load_u8(SCREEN + 93), 0u);
  EXPECT_EQ(input(1, 2, 0x2000), 0u);
  EXPECT_EQ(log, (std::vector<std::string>{"sound 20"}));
  EXPECT_EQ(psp_load_u8(SCREEN + 93), 0u);
  EXPECT_EQ(input(1, 2, 0x8000), 0u);
  // The stored view count is passed to the popup cursor as its limit, so moving between views does
  // not count them again.
  psp_store_u8(SCREEN + 86, 3);
  EXPECT_EQ(input(1, 2, 0x40), 0u);
  EXPECT_EQ(log, (std::vector<std::string>{"popup cursor 64 3"}));
  EXPECT_EQ(psp_load_u8(SCREEN + 93), 2u);
}

TEST_F(BoxScreenTest, EntryState) {
  const auto state = [this](u32 index) {
    reg(R_A1) = index;
    call(lt::equip_box_entry_state::address);
    return reg(R_V0);
  };
  psp_store_u8(BOX + 12 * 4, 1);
  psp_store_u8(BOX + 12 * 9, 1);
  // 0xFFFF matches none of the box indices used here, so at first nothing counts as worn.
  for (u32 k = 0; k < 6; ++k) psp_store_u16(EQUIPPED + 2 * k, 0xFFFF);
  // Three answers: -1 for an empty entry, 1 for one that is free to take and 0 for one that is
  // worn.
  EXPECT_EQ(state(3), 0xFFFFFFFFu);
  EXPECT_EQ(state(4), 1u);
  psp_store_u16(EQUIPPED, 4);  // the weapon
  EXPECT_EQ(state(4), 0u);
  // Just the low half of the index counts, so 0x10004 is entry 4 again.
  EXPECT_EQ(state(0x10004), 0u);
  // Ten bytes in is the sixth equipped half, so the search must reach beyond the weapon.
  psp_store_u16(EQUIPPED + 10, 9);
  EXPECT_EQ(state(9), 0u);
}

TEST_F(BoxScreenTest, GiveRecordItems) {
  // Two pairs, each with the hint half before the item half: 12 at offset 136 goes with item 200
  // at offset 138, which is logged as "put 200 12".
  psp_store_u16(SCREEN + 136, 12);
  psp_store_u16(SCREEN + 138, 200);
  psp_store_u16(SCREEN + 140, 13);
  psp_store_u16(SCREEN + 142, 201);
  // Items are handed over when state is 2 and sub is 4 together. A no_hints of exactly 1 replaces
  // both hints with 65535; 2 behaves like 0.
  const struct {
    u32 state, sub, no_hints;
    std::vector<std::string> puts;
  } cases[] = {{2, 4, 0, {"put 200 12", "put 201 13"}}, {2, 4, 1, {"put 200 65535", "put 201 65535"}},
               {2, 4, 2, {"put 200 12", "put 201 13"}}, {2, 3, 0, {}}, {1, 4, 0, {}}};
  for (const auto& c : cases) {
    log.clear();
    psp_store_u8(SCREEN + 54, c.state);
    psp_store_u8(SCREEN + 57, c.sub);
    psp_store_u8(SCREEN + 148, c.no_hints);
    reg(R_A0) = SCREEN;
    call(lt::give_record_items::address);
    EXPECT_EQ(log, c.puts) << c.state << c.sub << c.no_hints;
  }
}

}  // namespace
