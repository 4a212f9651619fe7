// The entry panels' graphics: the information frame's sprites, boxes, blinking marker and
// position bar, the kind tiles and the icon, and the name card with its texts and values.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "game/kit/guest_test.h"
#include "game_records/eboot/globals.h"
#include "game_records/lobby_task/globals.h"
#include "kit_gen/eboot.h"
#include "kit_gen/lobby_task.h"

namespace {

namespace lt = game::lobby_task;
namespace eb = game::eboot;

constexpr u32 MENU = 0x09B40000, BLOCK = 0x09B48000, CTX = 0x08C80000, TEXT = 0x08C90000, WORK = 0x08A80000;
constexpr u32 LOBBY = 0x08CA0000, STATE = 0x08C60000;

using Events = std::vector<std::string>;

// Prints all 32 bits as signed: 0xFFFFFFFF logs as -1, but a halfword loaded unsigned, such as
// 0xFFF7, logs as 65527.
std::string n(u32 v) { return std::to_string(kit::as_signed(v)); }

// The drawing callees are replaced by fakes that append one line each to events, so comparing the
// whole list checks the order and number of draws as well as their arguments.
class EntryPanelsTest : public GuestTest {
 protected:
  Events events;
  // Answers handed back by the fakes of entry_kind_get and lobby_flag_or_mode_3to5; a test sets
  // them before its call.
  u32 kind = 0, busy = 0;

  void SetUp() override {
    GuestTest::SetUp();
    register_module(lt::kit_register_module);
    psp_store_u32(MENU_CONTEXT_PTR, CTX);
    psp_store_u32(TEXT_SYSTEM_PTR, TEXT);
    psp_store_u32(WORK_AREA_PTR, WORK);
    psp_store_u32(LOBBY_OBJECT_PTR, LOBBY);
    psp_store_u32(GAME_STATE_PTR, STATE);
    // Layout item k of both layouts: x 100 + k, y 200 + k, width 30 + k, height 40 + k, word 5 + k.
    for (u32 k = 0; k < 17; ++k) {
      // Since every field depends on k, a logged position names its item: x 114 with y 214 can
      // only be item 14. Both layouts hold the same numbers, so the log does not tell them apart.
      for (const u32 layout : {ENTRY_LABEL_LAYOUT, OPTIONS_FORM_ROWS}) {
        psp_store_u16(layout + 12 * k, 100 + k);
        psp_store_u16(layout + 12 * k + 2, 200 + k);
        psp_store_u16(layout + 12 * k + 4, 30 + k);
        psp_store_u16(layout + 12 * k + 6, 40 + k);
        psp_store_u32(layout + 12 * k + 8, 5 + k);
      }
    }
    // Kinds 0 to 5 get 60, 70, 80, 90, 100 and 110, spaced by ten so that a sprite one past an
    // entry, such as 81, cannot be mistaken for another kind's.
    for (u32 i = 0; i < 6; ++i) psp_store_u16(ENTRY_KIND_TILE_SPRITES + 2 * i, 60 + 10 * i);
    psp_store_u16(ENTRY_ICON_SPRITES + 2 * 3, 333);
    fake_fn(eb::ui_sprite_draw_at::address, [this] {
      EXPECT_EQ(reg(R_A0), CTX);
      log("sprite " + n(reg(R_A1)) + " " + n(reg(R_A2)) + " " + n(reg(R_A3)) + " " + n(reg(R_T0)) + " #" + n(reg(R_T1)));
    });
    fake_fn(lt::entry_kind_get::address, [this] {
      EXPECT_EQ(reg(R_A0), MENU);
      EXPECT_EQ(reg(R_A1), BLOCK);
      reg(R_V0) = kind;
    });
    // The three colour parts are logged with no separator, so black reads "rgb 000"; the alpha is
    // the first stack word, as the registers are used up.
    fake_fn(eb::ui_fill_rect_8888::address, [this] {
      EXPECT_EQ(reg(R_A0), CTX);
      log("box " + n(reg(R_A1)) + " " + n(reg(R_A2)) + " " + n(reg(R_A3)) + " " + n(reg(R_T0)) + " rgb " +
          n(reg(R_T1)) + n(reg(R_T2)) + n(reg(R_T3)) + " a " + n(psp_load_u32(reg(R_SP))));
    });
    fake_fn(eb::ui_sprite_draw::address, [this] {
      EXPECT_EQ(reg(R_A0), CTX);
      log("marker " + n(reg(R_A1)) + " " + n(reg(R_A2)) + " #" + n(reg(R_A3)));
    });
    // The whole word is returned, which lets a test put bits above the low byte.
    fake_fn(lt::lobby_flag_or_mode_3to5::address, [this] {
      EXPECT_EQ(reg(R_A0), LOBBY);
      reg(R_V0) = busy;
    });
    fake_fn(eb::ui_pulse_bar_draw::address, [this] {
      EXPECT_EQ(reg(R_A0), CTX);
      log("pulse " + n(reg(R_A1)) + " " + n(reg(R_A2)) + " " + n(reg(R_A3)) + " " + n(reg(R_T0)));
    });
    // The three colour parts must add up to 765, which is 3 * 255. The first stack word is 128 and
    // the second carries the sprite number that ends the log line.
    fake_fn(eb::ui_sprite_draw_rgb_stackidx::address, [this] {
      EXPECT_EQ(reg(R_A0), CTX);
      EXPECT_EQ(reg(R_T1) + reg(R_T2) + reg(R_T3), 765u);
      EXPECT_EQ(psp_load_u32(reg(R_SP)), 128u);
      log("tile " + n(reg(R_A1)) + " " + n(reg(R_A2)) + " " + n(reg(R_A3)) + " " + n(reg(R_T0)) + " #" +
          n(psp_load_u32(reg(R_SP) + 4)));
    });
  }
  void log(const std::string& e) { events.push_back(e); }
  // Clears the log first, so the returned copy holds the tiles of this call alone, even when a
  // test loops over kinds.
  Events tiles_of(u32 k) {
    events.clear();
    reg(R_A0) = MENU;
    reg(R_A1) = k;
    call(lt::entry_kind_tiles_draw::address);
    return events;
  }
};

TEST_F(EntryPanelsTest, KindTiles) {
  // 0x104 must draw as kind 4, sprite 60 + 10 * 4 = 100, because just the low byte of the argument
  // counts.
  for (const u32 k : {0u, 1u, 3u, 4u, 0x104u}) {
    const Events tiles = tiles_of(k);
    ASSERT_EQ(tiles.size(), 16u);
    const std::string sprite = " #" + n(60 + 10 * (k & 0xFF));
    for (u32 i = 0; i < 8; ++i) {
      // Strip 15 then strip 16, x advanced by the strip's step (its word: 20, 21) per tile.
      EXPECT_EQ(tiles[2 * i], "tile " + n(115 + 20 * i) + " 215 45 55" + sprite);
      EXPECT_EQ(tiles[2 * i + 1], "tile " + n(116 + 21 * i) + " 216 46 56" + sprite);
    }
  }
  // Kinds 2 and 5 both alternate sprites 80 and 81 by strip pair: tiles 0 and 1 show 80, tiles 2
  // and 3 show 81. Kind 5's own table value, 110, must not appear.
  for (const u32 k : {2u, 5u}) {
    const Events tiles = tiles_of(k);
    ASSERT_EQ(tiles.size(), 16u);
    for (u32 i = 0; i < 16; ++i) {
      EXPECT_EQ(tiles[i].substr(tiles[i].find('#')), (i / 2) % 2 ? "#81" : "#80") << i;
    }
  }
}

TEST_F(EntryPanelsTest, Icon) {
  events.clear();
  reg(R_A0) = MENU;
  reg(R_A1) = 0x203;  // a signed byte: 3
  call(lt::entry_info_icon_draw::address);
  EXPECT_EQ(events, Events{"tile 114 214 44 54 #333"});
}

TEST_F(EntryPanelsTest, InfoFrame) {
  kind = 4;
  // 0xFE is -2 as a signed byte, so the icon lookup goes below the start of its table.
  psp_store_u8(BLOCK + 28, 0xFE);
  psp_store_u8(MENU + 90, 3);
  // The marker shows at frames 16 and 48 but not at 15 and 32, which fits a test of bit 16. The
  // second box goes away when busy is 1 but stays for 0x100, whose low byte is 0. The pulse bar
  // appears with 2 ids, not with 1 or 0, and not with 5 while busy.
  const struct {
    u32 frame, busy, ids;
    Events tail;
  } cases[] = {
      {16, 0, 2, {"marker 103 201 #53", "box 93 201 52 14 rgb 000 a 128", "pulse 100 200 54 240"}},
      {15, 0x100, 1, {"box 93 201 52 14 rgb 000 a 128"}},
      {48, 1, 5, {"marker 103 201 #53"}},
      {32, 0, 0, {"box 93 201 52 14 rgb 000 a 128"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.frame);
    psp_store_u32(WORK + 0xF7A554, c.frame);
    busy = c.busy;
    // The 3 added here is the value stored at MENU + 90, which picks the count byte to read.
    psp_store_u8(MENU + 2234 + 3, c.ids);
    events.clear();
    reg(R_A0) = MENU;
    reg(R_A1) = BLOCK;
    call(lt::entry_info_frame_draw::address);
    // The frame, kind 4's sixteen tiles, the icon of index -2 (the halfword before the table: 0).
    Events expected = {"sprite 102 202 32 42 #176"};
    for (u32 i = 0; i < 8; ++i) {
      expected.push_back("tile " + n(115 + 20 * i) + " 215 45 55 #100");
      expected.push_back("tile " + n(116 + 21 * i) + " 216 46 56 #100");
    }
    expected.push_back("tile 114 214 44 54 #0");
    expected.push_back("box 111 211 41 51 rgb 000 a 128");
    // The tail comes last because the marker, second box and pulse bar are drawn after the parts
    // common to all four cases.
    expected.insert(expected.end(), c.tail.begin(), c.tail.end());
    EXPECT_EQ(events, expected);
  }
}

class NameCardTest : public EntryPanelsTest {
 protected:
  // A message text by its id, or the card's text buffer in the frame.
  std::string txt(u32 address) { return address == reg(R_SP) + 16 ? "buf" : n(address - 0x09B60000); }
  // The base set-up must run first: it fills the word of every layout item, and the colour words
  // for items 6 to 11 are written over those afterwards.
  void SetUp() override {
    EntryPanelsTest::SetUp();
    psp_store_u16(NAME_CARD_TITLE_ID, 900);
    psp_store_u16(NAME_CARD_LABEL_1_ID, 901);
    psp_store_u16(NAME_CARD_LABEL_2_ID, 902);
    psp_store_u16(NAME_CARD_LABEL_3_ID, 903);
    psp_store_u16(NAME_CARD_LABEL_4_ID, 904);
    // Ten message ids, one per digit; selector 8 takes entry 9 and so 709.
    for (u32 i = 0; i < 10; ++i) psp_store_u16(0x09B04E08 + 2 * i, 700 + i);
    for (u32 i = 0; i < 6; ++i) psp_store_u16(NAME_CARD_VALUE_IDS + 2 * i, 800 + i);
    // The colour words of C6 to C11.
    for (u32 k = 6; k <= 11; ++k) psp_store_u32(OPTIONS_FORM_ROWS + 12 * k + 8, 0x80102030 + k);
    // The four parts come from the item's colour word: 0x80102036 for item 6 is logged as
    // 16,32,54,128, with the top byte last.
    fake_fn(eb::ui_bar_draw_rgb::address, [this] {
      log("bar " + n(reg(R_A1)) + " " + n(reg(R_A2)) + " " + n(reg(R_A3)) + " " + n(reg(R_T0)) + "," + n(reg(R_T1)) +
          "," + n(reg(R_T2)) + "," + n(reg(R_T3)));
    });
    fake_fn(eb::ui_sprite_draw_scaled_rgb::address, [this] {
      log("tint " + n(reg(R_A1)) + " " + n(reg(R_A2)) + " " + n(reg(R_A3)) + "," + n(reg(R_T0)) + "," +
          n(reg(R_T1)) + "," + n(reg(R_T2)) + " #" + n(reg(R_T3)));
    });
    // This callee takes the colour word whole, so it is logged in hex: item 11 gives 0x80102030 +
    // 11 = 8010203B.
    fake_fn(eb::ui_rect_draw_colour::address, [this] {
      char b[16];
      std::snprintf(b, sizeof b, "%X", reg(R_T1));
      log("rect " + n(reg(R_A1)) + " " + n(reg(R_A2)) + " " + n(reg(R_A3)) + " " + n(reg(R_T0)) + " " + b);
    });
    fake_fn(eb::text_set_attr_pair::address, [this] { log("attr " + n(reg(R_A1)) + " " + n(reg(R_A2))); });
    // The returned address encodes the message id, and txt subtracts the base again, so the log
    // shows 900 rather than a pointer.
    fake_fn(lt::lobby_msg_text::address, [this] {
      EXPECT_EQ(reg(R_A0), LOBBY);
      reg(R_V0) = 0x09B60000 + reg(R_A1);
    });
    fake_fn(eb::text_centred_left_x::address, [this] {
      EXPECT_EQ(reg(R_A0), STATE);
      EXPECT_EQ(reg(R_A3), 14u);
      log("centre " + txt(reg(R_A1)) + " on " + n(reg(R_A2)));
      reg(R_V0) = 0xFFFF;  // -1, taken as a signed halfword
    });
    fake_fn(eb::text_print_offset::address, [this] {
      EXPECT_EQ(reg(R_A0), TEXT);
      EXPECT_EQ(reg(R_A3), 1u);
      EXPECT_EQ(reg(R_T2), 2u);
      EXPECT_EQ(reg(R_T3), 2u);
      log("print " + txt(reg(R_T1)) + " at " + n(reg(R_A1)) + "," + n(reg(R_A2)) + " c" + n(reg(R_T0)));
    });
    // The buffer must lie 16 bytes into the caller's frame, the same address that txt reports as
    // "buf"; this ties the later centre and print lines to the formatted text.
    fake_fn(eb::sprintf::address, [this] {
      EXPECT_EQ(reg(R_A1), NAME_CARD_VALUE_FORMAT);
      EXPECT_EQ(reg(R_A0), reg(R_SP) + 16);
      log("format " + n(reg(R_A2) & 0xFFFF));
      psp_store_u16(reg(R_A0), 0xABCD);
    });
    fake_fn(eb::text_put_wide_at_attr::address, [this] {
      EXPECT_EQ(reg(R_A0), TEXT);
      EXPECT_EQ(reg(R_T0), MENU + 4);
      log("name at " + n(reg(R_A1)) + "," + n(reg(R_A2)) + " c" + n(reg(R_A3)));
    });
    fake_fn(lt::text_two_lines_shadow_draw::address, [this] {
      EXPECT_EQ(reg(R_A0), MENU);
      EXPECT_EQ(reg(R_A3), MENU + 22);
      log("two lines at " + n(reg(R_A1)) + "," + n(reg(R_A2)));
    });
  }
};

TEST_F(NameCardTest, NothingWhileTheStepIsZero) {
  // A zero step must stop the panel before even a text attribute is set, since that would be
  // logged too.
  psp_store_u8(MENU + 103, 0);
  reg(R_A0) = MENU;
  call(lt::name_card_panel_draw::address);
  EXPECT_TRUE(events.empty());
}

TEST_F(NameCardTest, Card) {
  psp_store_u8(MENU + 103, 0xFF);
  psp_store_u8(MENU, 8);
  psp_store_u8(MENU + 1, 2);
  psp_store_u8(MENU + 2, 2);
  // The same halfword is passed on unsigned to the sprite, as 65527, but halved as signed for the
  // title: 105 - 4 = 101. An arithmetic shift would give -5 and centre on 100.
  psp_store_u16(OPTIONS_FORM_ROWS + 12 * 5 + 4, 0xFFF7);  // width -9: the halving rounds toward 0
  reg(R_A0) = MENU;
  call(lt::name_card_panel_draw::address);
  // The order matters for the text too: each attribute pair holds until the next, so 14 covers the
  // labels and values, 20 the two name draws and 16 the two lines. The values are centred on their
  // item's x alone, without the half width that the title adds.
  const Events expected = {
      "sprite 105 205 65527 45 #176",
      "bar 106 206 36 16,32,54,128", "bar 107 207 37 16,32,55,128", "bar 108 208 38 16,32,56,128",
      "tint 109 209 16,32,57,128 #142", "tint 110 210 16,32,58,128 #142",
      "rect 111 211 41 51 8010203B",
      "attr 14 14",
      "centre 900 on 101", "print 900 at -1,200 c6",  // 105 + (-9 / 2)
      "print 901 at 101,201 c6", "print 902 at 102,202 c6", "print 903 at 103,203 c6", "print 904 at 104,204 c6",
      "format 709",  // digit one past the selector 8
      "centre buf on 112", "print buf at -1,212 c0",
      "centre 802 on 113", "print 802 at -1,213 c0",
      "centre 802 on 115", "print 802 at -1,215 c0",
      "attr 20 20", "name at 116,216 c1", "name at 114,214 c0",
      "attr 16 16", "two lines at 116,216",
  };
  EXPECT_EQ(events, expected);
}

}  // namespace
