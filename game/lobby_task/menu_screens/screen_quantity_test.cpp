/*
 * Runs the quantity selector and the requirement table on hand-filled guest memory and checks the
 * sequence of text and sprite calls they make. The fixture fills the position, digit, sprite and
 * list tables and fakes the routines both drawers call, so that each fake turns its registers into
 * a line in events. The helpers quantity and table write the remaining inputs, clear events, run
 * one drawer and return the lines; requirement must come before table, since it writes the record
 * that table's item points to.
 */
#include <string>
#include <vector>

#include "game/kit/guest_test.h"
#include "game_records/eboot/globals.h"
#include "game_records/lobby_task/globals.h"
#include "kit_gen/eboot.h"
#include "kit_gen/lobby_task.h"

namespace lt = game::lobby_task;
namespace eb = game::eboot;

namespace {

using Events = std::vector<std::string>;

constexpr u32 SCREEN = 0x08C00000;
constexpr u32 MENU = 0x08C10000;
constexpr u32 TEXT = 0x08C20000;
constexpr u32 LOBBY = 0x08C30000;
constexpr u32 STATE = 0x08C40000;
constexpr u32 LIST = 0x08C50000;
// Fakes answer MESSAGES or TABLE0 plus the id, so a later text call can be traced back to the id
// it was made from.
constexpr u32 MESSAGES = 0x08E00000;
constexpr u32 TABLE0 = 0x08E80000;
constexpr u32 ITEM = 77;

std::string num(u32 v) { return std::to_string(static_cast<s32>(v)); }

class ScreenQuantityTest : public GuestTest {
 protected:
  Events events;
  // What both quantity checks answer. The selector compares it with 1, so another nonzero value
  // still means no up arrow.
  u32 allowed = 1;
  void SetUp() override {
    GuestTest::SetUp();
    register_module(eb::kit_register_module);
    register_module(lt::kit_register_module);
    psp_store_u32(MENU_CONTEXT_PTR, MENU);
    psp_store_u32(TEXT_SYSTEM_PTR, TEXT);
    psp_store_u32(LOBBY_OBJECT_PTR, LOBBY);
    psp_store_u32(GAME_STATE_PTR, STATE);
    // Three x, y pairs: the digits, the up arrow and the down arrow.
    const u32 positions[6] = {300, 200, 330, 190, 330, 214};
    for (u32 i = 0; i < 6; ++i) psp_store_u16(QUANTITY_POSITIONS + 2 * i, positions[i]);
    for (u32 d = 0; d < 10; ++d) psp_store_u16(NUMBER_TEXT_IDS + 2 * d, 700 + d);
    // The arrow is sprite 157 in a table of 12-byte rows, with its width at +4 and its height at
    // +6; the expected lines show it as 12x8.
    psp_store_u16(0x089391A8 + 12 * 157 + 4, 12);
    psp_store_u16(0x089391A8 + 12 * 157 + 6, 8);
    psp_store_u32(SCREEN + 16, LIST);
    // Index 1 and not 0, so that item 4321 is found only if the index is scaled by the 16-byte
    // entry size.
    psp_store_u32(SCREEN + 64, 1);
    psp_store_u16(LIST + 16 + 12, 4321);
    fake_fn(eb::text_set_attr_pair::address, [this] {
      EXPECT_EQ(reg(R_A0), TEXT);
      events.push_back("pair " + num(reg(R_A1)) + " " + num(reg(R_A2)));
    });
    fake_fn(eb::text_set_attr_302::address, [this] {
      EXPECT_EQ(reg(R_A0), TEXT);
      events.push_back("colour " + num(reg(R_A1)));
    });
    fake_fn(lt::lobby_msg_text::address, [this] {
      EXPECT_EQ(reg(R_A0), LOBBY);
      reg(R_V0) = MESSAGES + reg(R_A1);
    });
    fake_fn(eb::text_printf_attr::address, [this] {
      EXPECT_EQ(reg(R_A0), TEXT);
      EXPECT_EQ(reg(R_T0), QUANTITY_FORMAT);
      events.push_back("digits " + num(reg(R_A1)) + " " + num(reg(R_A2)) + " " + num(reg(R_A3)) + " #" +
                       num(reg(R_T1) - MESSAGES) + " #" + num(reg(R_T2) - MESSAGES));
    });
    fake_fn(lt::quantity_allowed_by_mode::address, [this] {
      EXPECT_EQ(reg(R_A0), SCREEN);
      events.push_back("allowed? " + num(reg(R_A1)) + " " + num(reg(R_A2)));
      reg(R_V0) = allowed;
    });
    fake_fn(lt::quantity_allowed_with_materials::address, [this] {
      EXPECT_EQ(reg(R_A0), SCREEN);
      events.push_back("allowed with materials? " + num(reg(R_A1)));
      reg(R_V0) = allowed;
    });
    // The last three arguments are passed on the guest stack, at +16, +20 and +24: alpha, sprite
    // and flag.
    fake_fn(eb::ui_sprite_draw_tinted::address, [this] {
      EXPECT_EQ(reg(R_A0), MENU);
      events.push_back("arrow " + num(reg(R_A1)) + " " + num(reg(R_A2)) + " " + num(reg(R_A3)) + "x" + num(reg(R_T0)) +
                       " " + num(reg(R_T1)) + "/" + num(reg(R_T2)) + "/" + num(reg(R_T3)) + " " +
                       num(psp_load_u32(reg(R_SP) + 16)) + " " + num(psp_load_u32(reg(R_SP) + 20)) + " " +
                       num(psp_load_u32(reg(R_SP) + 24)));
    });
    // The requirement table's text routines.
    fake_fn(eb::text_set_position::address, [this] { events.push_back("at " + num(reg(R_A1)) + " " + num(reg(R_A2))); });
    fake_fn(eb::game_data_table0_record::address, [this] {
      EXPECT_EQ(reg(R_A0), STATE);
      reg(R_V0) = TABLE0 + reg(R_A1);
    });
    // The format tells the calls apart. The wide count has the mark's text in a2, which moves the
    // count itself to a3.
    fake_fn(eb::text_printf_here::address, [this] {
      EXPECT_EQ(reg(R_A0), TEXT);
      if (reg(R_A1) == SCREEN_TEXT_FORMAT) {
        events.push_back("text " + num(reg(R_A2) - TABLE0));
      } else if (reg(R_A1) == MATERIAL_COUNT_FORMAT) {
        events.push_back("count " + num(reg(R_A2)));
      } else {
        EXPECT_EQ(reg(R_A1), MATERIAL_COUNT_FORMAT_WIDE);
        events.push_back("count #" + num(reg(R_A2) - MESSAGES) + " " + num(reg(R_A3)));
      }
    });
    fake_fn(eb::text_printf::address, [this] {
      EXPECT_EQ(reg(R_A3), TABLE0 + 0x87C);
      events.push_back("footer " + num(reg(R_A1)) + " " + num(reg(R_A2)) + " " + num(reg(R_T0)));
    });
  }
  Events quantity(u32 kind, u32 q) {
    psp_store_u8(SCREEN + 35, kind);
    psp_store_u32(SCREEN + 68, q);
    events.clear();
    reg(R_A0) = SCREEN;
    call(lt::screen_quantity_draw::address);
    return events;
  }
  // The item's requirement record: the footer value and its pairs {name index, count}.
  void requirement(u32 footer, const std::vector<std::pair<u32, u32>>& pairs) {
    const u32 record = 0x089779D4 + 16 * 12;
    // The item's 24-byte entry holds its record number at +22; 12 leads to the 16-byte record
    // written here.
    psp_store_u16(0x0899D198 + 24 * ITEM + 22, 12);
    psp_store_u8(record, footer);
    // Unused pairs are zeroed, because a name index of 0 is what ends the table.
    for (u32 i = 0; i < 4; ++i) {
      psp_store_u8(record + 8 + 2 * i, i < pairs.size() ? pairs[i].first : 0);
      psp_store_u8(record + 9 + 2 * i, i < pairs.size() ? pairs[i].second : 0);
    }
  }
  Events table(u32 layout) {
    const u32 rows[2][8] = {{10, 20, 10, 36, 10, 52, 10, 68}, {100, 120, 100, 140, 100, 160, 100, 180}};
    for (u32 i = 0; i < 8; ++i) {
      psp_store_u16(MATERIAL_ROWS + 2 * i, rows[0][i]);
      psp_store_u16(MATERIAL_ROWS_WIDE + 2 * i, rows[1][i]);
    }
    psp_store_u16(0x089AC9D2, 0x9D2);
    psp_store_u16(0x089AC87C, 0x87C);
    // Name n has text id 0x400 + n, so name 3 shows up as text 1027.
    for (u32 n = 0; n < 8; ++n) psp_store_u16(0x089ACC70 + 2 * n, 0x400 + n);
    psp_store_u16(0x09B04DE0, 66);
    events.clear();
    // The drawer does not read a0, so a junk value must make no difference.
    reg(R_A0) = 0xDEADBEEF;
    // Bits above the low 16 must be dropped before the item table is indexed, leaving item 77.
    reg(R_A1) = 0x30000 | ITEM;
    reg(R_A2) = 5;
    reg(R_A3) = 0x10003;  // the offsets are 16-bit sums
    reg(R_T0) = layout;
    call(lt::material_table_draw::address);
    return events;
  }
};

TEST_F(ScreenQuantityTest, TheQuantityAndItsArrows) {
  struct Case {
    u32 kind, q, ok;
    Events want;
  };
  // The check is asked about the quantity plus one, as a signed byte, so 127 asks about -128 while
  // the digits are held to 99. Kinds 1 and 2 ask nothing and get no up arrow. The down arrow needs
  // a signed quantity of at least 2, so 0xFFFFFFFF, which is -1, shows 00 and no arrow.
  const Case cases[] = {
      {0, 1, 1, {"pair 14 14", "digits 300 200 0 #700 #701", "allowed? 4321 2", "arrow 330 190 12x8 0/192/64 255 157 0"}},
      {0, 2, 0, {"pair 14 14", "digits 300 200 0 #700 #702", "allowed? 4321 3", "arrow 330 214 12x8 0/192/64 255 157 4"}},
      {0, 7, 2, {"pair 14 14", "digits 300 200 0 #700 #707", "allowed? 4321 8", "arrow 330 214 12x8 0/192/64 255 157 4"}},
      {3, 42, 1, {"pair 14 14", "digits 300 200 0 #704 #702", "allowed with materials? 43",
                  "arrow 330 190 12x8 0/192/64 255 157 0", "arrow 330 214 12x8 0/192/64 255 157 4"}},
      {3, 127, 1, {"pair 14 14", "digits 300 200 0 #709 #709", "allowed with materials? -128",
                   "arrow 330 190 12x8 0/192/64 255 157 0", "arrow 330 214 12x8 0/192/64 255 157 4"}},
      {1, 5, 1, {"pair 14 14", "digits 300 200 0 #700 #705", "arrow 330 214 12x8 0/192/64 255 157 4"}},
      {2, 0xFFFFFFFF, 1, {"pair 14 14", "digits 300 200 0 #700 #700"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind * 1000 + c.q);
    allowed = c.ok;
    EXPECT_EQ(quantity(c.kind, c.q), c.want);
  }
}

TEST_F(ScreenQuantityTest, TheRequirementTableOfLayoutZero) {
  // Name 1 is drawn without a count, so its 9 does not appear. Counts sit 60 to the right of the
  // name, 15 + 60 = 75. The fourth row's position is set before its empty pair is read, hence the
  // lone "at 15 71". The footer lies at 5, 3 + 32 with the record's first byte, 25.
  requirement(25, {{3, 2}, {1, 9}, {5, 4}});
  EXPECT_EQ(table(0), (Events{"colour 0", "pair 14 14", "at 15 23", "pair 12 14", "text 1027", "pair 14 14", "at 75 23",
                              "count 2", "at 15 39", "pair 12 14", "text 1025", "at 15 55", "pair 12 14", "text 1029",
                              "pair 14 14", "at 75 55", "count 4", "at 15 71", "colour 5", "pair 14 14", "footer 5 35 25"}));
}

TEST_F(ScreenQuantityTest, TheDetailLayoutPrefixesItsCountsAndHasNoFooter) {
  // Four full pairs end the loop by row count, so no further position is set. The 250 shows that
  // counts are unsigned bytes, and the stored 25 goes undrawn in this layout.
  requirement(25, {{2, 1}, {4, 3}, {6, 5}, {7, 250}});
  EXPECT_EQ(table(1), (Events{"colour 0", "pair 14 14", "at 105 123", "pair 12 14", "text 1026", "pair 14 14", "at 165 123",
                              "count #66 1", "at 105 143", "pair 12 14", "text 1028", "pair 14 14", "at 165 143",
                              "count #66 3", "at 105 163", "pair 12 14", "text 1030", "pair 14 14", "at 165 163",
                              "count #66 5", "at 105 183", "pair 12 14", "text 1031", "pair 14 14", "at 165 183",
                              "count #66 250"}));
}

TEST_F(ScreenQuantityTest, AnItemWithoutRequirementsShowsTheEmptyText) {
  requirement(0, {});
  // Only an empty first pair brings up text 2514 (0x9D2). Layout 0 still draws its footer, with
  // value 0.
  EXPECT_EQ(table(0), (Events{"colour 0", "pair 14 14", "at 15 23", "text 2514", "colour 5", "pair 14 14", "footer 5 35 0"}));
  EXPECT_EQ(table(1), (Events{"colour 0", "pair 14 14", "at 105 123", "text 2514"}));
}

}  // namespace
