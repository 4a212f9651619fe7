// The item list screens' panel: the list page and box always, the selected item's detail only for
// a valid entry with an item.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/game_sub/lobby_services/roster_test_fixture.h"
#include "game_records/eboot/menu_context.h"

namespace {

namespace gs = game::game_sub;
namespace eb = game::eboot;

// Distinct guest addresses for the menu context, the text system and the entry list, so the checks
// on a0 and t0 show which object a call was handed.
constexpr u32 MENU = 0x08D00000, TEXTS = 0x08D20000, LIST = 0x08B90000;

// Puts fakes in place of the panel's drawing calls. They check the fixed arguments and append the
// varying ones to the log, so one comparison of the log covers the order of the calls as well as
// their values.
class ItemDetailTest : public RosterTest {
 protected:
  void SetUp() override {
    RosterTest::SetUp();
    psp_store_u32(MENU_CONTEXT_PTR, MENU);
    psp_store_u32(TEXT_SYSTEM_PTR, TEXTS);
    // The source bytes of the box layout. The expected positions follow from them: 100 + 42 = 142
    // for the name's x, 100 - 2 = 98 for the value line's x and 50 + 2 * (12 + 1) = 76 for its y.
    psp_store_u16(0x09CD3258 + 12, 100);
    psp_store_u16(0x09CD3258 + 14, 50);
    psp_store_u32(0x09CD3258 + 16, 12);
    psp_store_u16(0x089AC864, 33);
    const auto logged = [this](const char* name) {
      return [this, name] {
        EXPECT_EQ(reg(R_A0), TEXTS) << name;
        // The brackets build a std::string first, because two plain char pointers cannot be added.
        log.push_back(name + (" " + std::to_string(reg(R_A1))));
      };
    };
    fake_fn(eb::text_set_layer::address, logged("layer"));
    fake_fn(eb::text_set_attr_302::address, logged("colour"));
    fake_fn(eb::text_set_attr_pair::address, logged("size"));
    fake_fn(eb::ui_emit_2d_state::address, [this] {
      // Holds only when the panel stores the layer byte before this call.
      EXPECT_EQ(psp_load_u8(MENU + MENU_CONTEXT_DRAW_LAYER), 10u);
      log.push_back("2d");
    });
    fake_fn(eb::item_list_page_draw::address, [this] {
      EXPECT_EQ(reg(R_A0), MENU);
      log.push_back("page " + std::to_string(reg(R_A1)) + " " + std::to_string(reg(R_A2)) + " " +
                    std::to_string(reg(R_A3)) + " " + std::to_string(reg(R_T1)));
      EXPECT_EQ(reg(R_T0), LIST);
    });
    fake_fn(eb::ui_text_line_draw::address, [this] {
      EXPECT_EQ(psp_load_u16(reg(R_A1) + 12), 100u);  // the layout's copy
      EXPECT_EQ(reg(R_A0), MENU);
      EXPECT_EQ(reg(R_A2), 0u);
      EXPECT_EQ(reg(R_A3), 255u);
      log.push_back("box");
    });
    // The record address carries the item id, which the name fake gets back by subtracting the
    // same base.
    fake_fn(eb::game_data_table2_record::address, [this] { reg(R_V0) = 0x08D40000 + reg(R_A1); });
    fake_fn(eb::game_data_table0_record::address, [this] {
      EXPECT_EQ(reg(R_A1), 33u);
      reg(R_V0) = 0x08D50000;
    });
    fake_fn(eb::text_printf_layout::address, [this] {
      EXPECT_EQ(reg(R_A0), TEXTS);
      EXPECT_EQ(reg(R_A3), 0x09CD3270u);
      log.push_back("name " + std::to_string(reg(R_A1)) + "," + std::to_string(reg(R_A2)) + " " +
                    std::to_string(reg(R_T0) - 0x08D40000));
    });
    fake_fn(eb::ui_equip_record_draw::address, [this] {
      EXPECT_EQ(reg(R_A0), MENU);
      log.push_back("picture " + std::to_string(reg(R_A1)) + " " + std::to_string(reg(R_A2)) + "," +
                    std::to_string(reg(R_A3)) + " " + std::to_string(reg(R_T0)) + "x" + std::to_string(reg(R_T1)) + " " +
                    std::to_string(reg(R_T2)) + " " + std::to_string(reg(R_T3)));
    });
    fake_fn(eb::ui_byte_table_get::address, [this] {
      EXPECT_EQ(reg(R_A0), MENU);
      // Sets the byte's top bit, so that a colour passed on without sign extension would show.
      reg(R_V0) = 0xF0 + reg(R_A1);
    });
    fake_fn(eb::text_printf::address, [this] {
      EXPECT_EQ(reg(R_A0), TEXTS);
      EXPECT_EQ(reg(R_A3), 0x08D50000u);
      log.push_back("value " + std::to_string(reg(R_A1)) + "," + std::to_string(reg(R_A2)) + " " + std::to_string(reg(R_T0)));
    });
  }
  // 7 and 1 stand for the caller's a2 and a3, which the panel keeps in its frame across the first
  // two calls.
  void draw(u32 cursor, u32 count) {
    log.clear();
    reg(R_A1) = cursor;
    reg(R_A2) = 7;
    reg(R_A3) = 1;
    reg(R_T0) = LIST;
    reg(R_T1) = count;
    call(gs::item_detail_panel_draw::address);
  }
  std::vector<std::string> log;
};

using Log = std::vector<std::string>;

// Entry 2 holds item 21, whose value byte is 4 in a table of 24-byte records; the value line
// prints it as 4 + 1 = 5.
TEST_F(ItemDetailTest, TheSelectedItemsDetail) {
  psp_store_u16(LIST + 6 * 2, 21);
  psp_store_u8(0x0899D198 + 24 * 21 + 2, 4);
  draw(2, 3);
  // The colour byte 0xF4 taken signed.
  EXPECT_EQ(log, (Log{"layer 1", "2d", "page 2 7 1 3", "box", "name 142,50 21", "picture 21 100,50 32x32 1 255",
                      "colour 4294967284", "size 12", "value 98,76 5"}));
}

TEST_F(ItemDetailTest, SavesInItsSixtyFourByteFrame) {
  // s0..s3 at +36..+48 and ra at +52 of the frame, just below the caller's sp.
  reg(R_S0) = 0x5EED0010;
  // A count of 0 takes the early exit, which must restore the registers too.
  draw(0, 0);
  // sp is the caller's again here, and the 64 bytes below it still hold what was saved.
  const u32 frame = reg(R_SP) - 64;
  EXPECT_EQ(psp_load_u32(frame + 52), GuestTest::RETURN_POINT);
  for (u32 n = 0; n < 4; ++n) EXPECT_EQ(psp_load_u32(frame + 36 + 4 * n), reg(R_S0 + static_cast<int>(n))) << n;
}

TEST_F(ItemDetailTest, NoDetailWithoutASelectedItem) {
  // Cursors 3 of 3 and 0 of 0 fail the bound, and entry 1 has item id 0. 0xFFFFFFFF is -1 to the
  // signed compare and passes it, so the entry read is the one at LIST - 6, whose id is 0 as well.
  for (const auto& [cursor, count] : {std::pair{3u, 3u}, {0u, 0u}, {1u, 3u}, {0xFFFFFFFFu, 3u}}) {
    SCOPED_TRACE(cursor);
    draw(cursor, count);
    EXPECT_EQ(log.size(), 4u);
    EXPECT_EQ(log.back(), "box");
  }
}

}  // namespace
