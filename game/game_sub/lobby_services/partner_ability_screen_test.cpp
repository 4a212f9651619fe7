// The partner ability screen: what it draws and where, the row states it leaves for the input
// handler, the seen-ability mask it fills and the description box.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/kit/call_lines_test_fixture.h"
#include "game/game_sub/lobby_services/lobby_menu_test_fixture.h"
#include "game_records/eboot/work_area.h"
#include "game_records/game_sub/globals.h"
#include "game_records/eboot/globals.h"

namespace {

namespace gs = game::game_sub;
namespace eb = game::eboot;
namespace lt = game::lobby_task;

// Runs the partner ability screen's draw function on emulated memory and checks the result. SetUp
// fills in a plain partner, layout and set of tables, then puts fakes in place of the drawing and
// text calls. draw() empties the recordings and makes one call, during which the fakes log boxes,
// sprites, the window and the bar as text lines, and collect prints and descriptions in vectors. A
// test changes a few bytes, draws, then compares those recordings and the state and mask bytes
// left in memory. Memory carries over from one draw to the next within a test, and several tests
// build on that.
constexpr u32 TEXT_SYSTEM = 0x08E00000;
constexpr u32 PARTNER_INDEX = 4;
constexpr u32 DESCRIPTIONS = 0x09B05D98;
// SetUp stores this in all 36 rule entries, so a row is held back by a rule only where a test has
// replaced its entry.
constexpr u32 NO_RULE = 0x09c24d5c;
// The fakes build these addresses and the tests compare them, but nothing here reads through them.
// The distinct bases show whether an argument came from a message or from a name record: MESSAGE +
// 0x303 is the unit, NAME + 0x103 is the name of id 3.
constexpr u32 MESSAGE = 0x0A000000, NAME = 0x0B000000;  // fake text addresses: + message id / record

// One text_printf call. The colour is not an argument of that call but the last one set before it.
// arg0 and arg1 are copied from their registers whether or not the format uses them, so arg1 means
// something only with a format that takes two values.
struct Printed {
  s32 x, y;
  u32 format, arg0, arg1, colour;
};

// The fixture holds the fakes and what they record. The window fake also hands coordinates back to
// the screen, so the expected row positions follow from the numbers it writes as well as from the
// layout in SetUp.
class AbilityScreenTest : public CallLinesOf<LobbyMenuTest> {
 protected:
  // Sets the defaults: 1000 points, empty slots, no rules and language 2. The test with the case
  // table calls this again for every case, so whatever a case relies on as a default belongs here.
  void SetUp() override {
    LobbyMenuTest::SetUp();
    psp_store_u32(TEXT_SYSTEM_PTR, TEXT_SYSTEM);
    psp_store_u32(PARTNER_MENU_STATE + LOBBY_MENU_RECORD_SERVED_VISITOR, partner());
    psp_store_u32(WORK_AREA + WORK_AREA_LANGUAGE, 2);
    // Three x, y pairs: the box position (200, 40), the sprite offset (30, 6) and the text offset
    // (50, 8). The values all differ, so a swapped or misplaced read shows up in the expected
    // coordinates.
    const u16 header[] = {200, 40, 30, 6, 50, 8};
    for (u32 i = 0; i < 6; ++i) psp_store_u16(PARTNER_ABILITY_SCREEN_HEADER + 2 * i, header[i]);
    psp_store_u16(WINDOW_LAYOUT, 100);      // x
    psp_store_u16(WINDOW_LAYOUT + 2, 60);   // y
    psp_store_u16(WINDOW_LAYOUT + 10, 6);   // rows
    psp_store_u32(WINDOW_LAYOUT + 16, 0xFF112233);
    // Two tables of signed 16-bit offsets indexed by language. Language 2 reads 20 from the first
    // and -6 from the second. For entry 0, 0x10000 is cut to 16 bits and stores 0.
    for (u32 i = 0; i < 7; ++i) {
      psp_store_u16(0x09CD0680 + 2 * i, 10 * i);
      psp_store_u16(0x09CD0690 + 2 * i, 0x10000 - 3 * i);  // negative offsets
    }
    for (u32 p = 0; p < 36; ++p) psp_store_u8(FLAG_ORDER_TABLE + p, p);  // the id of position p is p
    // Prices, names and descriptions run to id 63, past the 36 ids that have rules, so that id 40
    // can be put in a row. An id can be read back from each value: id 3 costs 13, has name number
    // 0x103 and description 0x203.
    for (u32 id = 0; id < 64; ++id) {
      psp_store_u8(ITEM_PRICES + id, 10 + id);
      psp_store_u16(FLAG_NAME_IDS + 2 * id, 0x100 + id);
      psp_store_u16(DESCRIPTIONS + 2 * id, 0x200 + id);
      if (id < 36) psp_store_u32(PARTNER_ABILITY_SCREEN_RULES + 4 * id, NO_RULE);
    }
    psp_store_u16(0x09B04DE0, 0x301);  // title
    psp_store_u16(0x09B05CF8, 0x302);  // points label
    psp_store_u16(0x09B05CFA, 0x303);  // unit
    psp_store_u16(0x09B04DD0, 0x304);  // locked placeholder
    psp_store_u8(partner() + ROSTER_RECORD_NAME_NUMBER, 9);
    psp_store_u16(LOBBY_NAME_IDS + 2 * 9, 0x309);
    psp_store_u32(partner() + ROSTER_RECORD_VISITOR_POINTS, 1000);
    // 0xFF marks a slot as empty. A case's slot of -1 becomes the same byte when it is cast.
    for (u32 k = 0; k < 3; ++k) psp_store_u8(partner() + ROSTER_RECORD_ORDER_ITEMS + k, 0xFF);

    logged_line(eb::ui_text_box_draw_set64::address, "box", [](const guest_call& c) {
      return c.name + " " + std::to_string(c.arg(1)) + " " + std::to_string(c.arg(2)) + " " +
                    std::to_string(c.arg(3)) + " " + std::to_string(c.arg(4)) + " " + std::to_string(c.arg(5));
    }, [this] {
      EXPECT_EQ(reg(R_A0), MENU);
    });
    // The ninth argument is passed on the stack, and it is noted first. In "sprite 239 46 8 ..."
    // the 239 is therefore the stack word, and the position 46, 8 comes from the first registers
    // after the menu.
    logged_line(eb::ui_sprite_draw_rgb::address, "sprite", {}, [this] {
      EXPECT_EQ(reg(R_A0), MENU);
      note(" " + std::to_string(psp_load_u32(reg(R_SP))) + " " + std::to_string(reg(R_A1)) + " " +
                    std::to_string(reg(R_A2)) + " " + std::to_string(reg(R_A3)) + " " + std::to_string(reg(R_T0)) +
                    " " + std::to_string(reg(R_T1)) + " " + std::to_string(reg(R_T2)) + " " + std::to_string(reg(R_T3)));
    });
    // The colour stays in force until the next call, as a text attribute does, and each later
    // print takes a copy of it.
    fake_fn(eb::text_set_attr_302::address, [this] {
      EXPECT_EQ(reg(R_A0), TEXT_SYSTEM);
      colour = reg(R_A1);
    });
    fake_fn(lt::lobby_msg_text::address, [this] {
      EXPECT_EQ(reg(R_A0), LOBBY);
      reg(R_V0) = MESSAGE + reg(R_A1);
    });
    // Coordinates are 16-bit values in wider registers, so they are cut and sign-extended before
    // they are stored.
    fake_fn(eb::text_printf::address, [this] {
      EXPECT_EQ(reg(R_A0), TEXT_SYSTEM);
      printed.push_back({static_cast<s32>(static_cast<s16>(reg(R_A1))), static_cast<s32>(static_cast<s16>(reg(R_A2))),
                         reg(R_A3), reg(R_T0), reg(R_T1), colour});
    });
    // Stands in for the layout step by filling the window record in the caller's frame. From the
    // layout's (100, 60) it gives a window at (100, 60), text at x 108 and a row pitch of 18. The
    // first row is at y 85 with a title and y 70 without one, which lets the tests tell the two
    // variants apart by position.
    fake_fn(eb::ui_layout_copy_offset::address, [this] {
      EXPECT_EQ(reg(R_A0), reg(R_SP) + 40 + 0 * 1);  // the frame's window record
      EXPECT_EQ(reg(R_A3), 0u);
      EXPECT_EQ(reg(R_T0), 0u);
      title = reg(R_A2);
      if (title != 0) { EXPECT_EQ(psp_load_u8(title), 0u); }  // an empty title text
      // Row count and colour are read from the source layout during the call, so they show what
      // the screen passed in, including any change it made to the stored defaults.
      layout_rows = psp_load_u16(reg(R_A1) + 10);
      layout_colour = psp_load_u32(reg(R_A1) + 16);
      const u32 x = psp_load_u16(reg(R_A1)), y = psp_load_u16(reg(R_A1) + 2);
      psp_store_u16(reg(R_A0), x);
      psp_store_u16(reg(R_A0) + 2, y);
      psp_store_u16(reg(R_A0) + 12, x + 8);
      psp_store_u16(reg(R_A0) + 14, y + (title != 0 ? 25 : 10));
      psp_store_u16(reg(R_A0) + 16, 18);
      psp_store_u16(reg(R_A0) + 32, 0xFFF0);  // a bar width of -16, read signed
      window = reg(R_A0);
    });
    logged_line(eb::tip_list_frame_draw::address, "window", [](const guest_call& c) {
      return c.name + " " + std::to_string(c.arg(3)) + " " + std::to_string(c.arg(4)) + " " +
                    std::to_string(c.arg(5));
    }, [this] {
      EXPECT_EQ(reg(R_A0), MENU);
      EXPECT_EQ(reg(R_A1), window);
      EXPECT_EQ(reg(R_A2), title);
    });
    // Counts bits 0 to 35 of a mask split over two registers, the low word in A2. Bits from 36 up
    // are left out, so ids 1 and 40 together count as 1.
    fake_fn(gs::mask_count36::address, [this] {
      u32 n = 0;
      for (u32 b = 0; b < 36; ++b) n += ((b < 32 ? reg(R_A2) >> b : reg(R_A3) >> (b - 32)) & 1);
      reg(R_V0) = n;
    });
    logged_line(eb::ui_highlight_bar_pulse_draw::address, "bar", [](const guest_call& c) {
      return c.name + " " + std::to_string(static_cast<s32>(c.arg(1))) + " " + std::to_string(static_cast<s32>(c.arg(2))) +
                    " " + std::to_string(static_cast<s32>(c.arg(3))) + " " + std::to_string(c.arg(4));
    }, [this] {
      EXPECT_EQ(reg(R_A0), MENU);
    });
    // The 64-bit value comes in as A0 (low) and A1 (high), and the result goes back in V0 and V1.
    // Shifting 1 by 40 gives a low word of 0 and a high word of 0x100, which is how an id above 31
    // reaches the second mask word.
    fake_fn(eb::u64_shift_left::address, [this] {
      const u64 v = ((static_cast<u64>(reg(R_A1)) << 32) | reg(R_A0)) << (reg(R_A2) & 63);
      reg(R_V0) = static_cast<u32>(v);
      reg(R_V1) = static_cast<u32>(v >> 32);
      ++shifts;
    }, {regs(R_V0, R_V1)});
    // The record number is the ability's name number, so a row for id 12 prints NAME + 0x10C.
    fake_fn(eb::game_data_table0_record::address, [this] {
      EXPECT_EQ(reg(R_A0), GAME_STATE);
      reg(R_V0) = NAME + reg(R_A1);
    });
    // Checks that the placeholder message is given eight times, six in registers and two on the
    // stack. Nothing is written to the buffer; the tests compare its address alone.
    fake_fn(eb::sprintf::address, [this] {
      EXPECT_EQ(reg(R_A0), reg(R_SP) + 80);
      EXPECT_EQ(reg(R_A1), EIGHT_STRINGS);
      for (const u32 r : {R_A2, R_A3, R_T0, R_T1, R_T2, R_T3}) EXPECT_EQ(reg(r), MESSAGE + 0x304);
      EXPECT_EQ(psp_load_u32(reg(R_SP)), MESSAGE + 0x304);
      EXPECT_EQ(psp_load_u32(reg(R_SP) + 4), MESSAGE + 0x304);
      buffer = reg(R_A0);
    });
    // Keeps the text pointer as it arrives. A locked row still makes this call, with a pointer of
    // 0, so an empty vector and a vector holding 0 are different outcomes.
    fake_fn(eb::ui_text_line_draw::address, [this] {
      EXPECT_EQ(reg(R_A0), MENU);
      EXPECT_EQ(reg(R_A1), 0x09CD06A0u);
      EXPECT_EQ(reg(R_A3), 255u);
      description.push_back(reg(R_A2));
    });
  }
  static u32 partner() { return visitor(PARTNER_INDEX); }
  // The learned mask is two 32-bit words: id 33 sets bit 1 of the word at +4. Bits already set are
  // kept, so calls add up.
  static void learn(u32 id) {
    const u32 at = partner() + ROSTER_RECORD_OWNED_ITEMS + (id < 32 ? 0 : 4);
    psp_store_u32(at, psp_load_u32(at) | (1u << (id & 31)));
  }
  static bool seen(u32 id) {
    return ((psp_load_u32(partner() + ROSTER_RECORD_UNLOCKED + (id < 32 ? 0 : 4)) >> (id & 31)) & 1) != 0;
  }
  // Stored as one byte, so -1 becomes 0xFF and the screen has to read it as signed.
  static void page(s32 p) { psp_store_u8(PARTNER_MENU_STATE + LOBBY_MENU_RECORD_SECOND_ROW, static_cast<u8>(p)); }
  // Clears the log and both vectors, but colour, title, window, buffer and the layout values keep
  // what the previous draw left until a fake overwrites them.
  void draw() {
    clear_log();
    printed.clear();
    description.clear();
    reg(R_A0) = PARTNER_MENU_STATE;
    call(gs::partner_ability_screen_draw::address);
  }
  // The row prints of a page (after the header's, the points' and the page number's five).
  std::vector<Printed> rows() const { return {printed.begin() + 5, printed.end()}; }

  // In the normal variant the order is two header texts, the points label, the points, the page
  // number, then a name and a cost per row. Row k's name is therefore at rows()[2 * k] and its
  // cost just after it.
  std::vector<Printed> printed;
  std::vector<u32> description;
  // The title starts at a value the screen would not pass, so a 0 seen later must have come from a
  // call.
  u32 colour = 0xFF, title = 0xFFFFFFFF, window = 0, layout_rows = 0, layout_colour = 0, buffer = 0, shifts = 0;
};

// Uses page 2 so that a wrong page factor or a missed offset cannot give the right ids by chance;
// 4321 points cover every cost on the page, which leaves all six rows pickable.
TEST_F(AbilityScreenTest, TheHeaderThePointsAndThePage) {
  page(2);
  psp_store_u32(partner() + ROSTER_RECORD_VISITOR_POINTS, 4321);
  draw();
  ASSERT_GE(lines().size(), 4u);
  EXPECT_EQ(lines()[0], "box 16 2 200 40 255");
  EXPECT_EQ(lines()[1], "sprite 239 46 8 24 24 255 255 255");  // (30 + 16, 6 + 2)
  EXPECT_EQ(lines()[2], "window 0 255 0");                     // cursor +341 = 0
  EXPECT_EQ(lines()[3], "bar 100 68 -16 240");                 // (window x, y + 8), the bar width
  ASSERT_EQ(printed.size(), 5u + 12u);
  // Tx = 50 + 16, Ty = 8 + 2; language 2: label +20, value -(-6).
  const Printed head[] = {{66, 10, CHOICE_FORMAT, MESSAGE + 0x301, 0, 0},
                          {80, 10, CHOICE_FORMAT, MESSAGE + 0x309, 0, 0},
                          {66 + 126 + 20, 10, CHOICE_FORMAT, MESSAGE + 0x302, 0, 5},
                          {66 + 126 + 6, 24, NUMBER_AND_UNIT, 4321, MESSAGE + 0x303, 5},
                          {66 + 154, 52, PAGE_FORMAT, 3, 0, 0}};
  // The page number is shown counting from 1, so page 2 prints 3. The points value's x subtracts
  // its language offset, and subtracting -6 moves it 6 to the right.
  for (u32 i = 0; i < 5; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(printed[i].x, head[i].x);
    EXPECT_EQ(printed[i].y, head[i].y);
    EXPECT_EQ(printed[i].format, head[i].format);
    EXPECT_EQ(printed[i].arg0, head[i].arg0);
    // The other formats take at most one value, so what is left in the second register is not
    // compared.
    if (head[i].format == NUMBER_AND_UNIT) { EXPECT_EQ(printed[i].arg1, head[i].arg1); }
    EXPECT_EQ(printed[i].colour, head[i].colour);
  }
  EXPECT_EQ(layout_colour, 0xFF112233u);
  EXPECT_EQ(layout_rows, 6u);
  // Page 2's rows: ids 12..17, names then costs, one row pitch (18) apart from y + 25 (a title).
  const std::vector<Printed> r = rows();
  // Row 0 is at y 85 and row 5 at 85 + 18 * 5 = 175. Id 12 costs 10 + 12 = 22, printed 140 to the
  // right of its name.
  for (u32 k = 0; k < 6; ++k) {
    SCOPED_TRACE(k);
    EXPECT_EQ(r[2 * k].x, 108);
    EXPECT_EQ(r[2 * k].y, static_cast<s32>(85 + 18 * k));
    EXPECT_EQ(r[2 * k].format, NAME + 0x100 + 12 + k);
    EXPECT_EQ(r[2 * k + 1].x, 248);
    EXPECT_EQ(r[2 * k + 1].y, static_cast<s32>(85 + 18 * k));
    EXPECT_EQ(r[2 * k + 1].format, NUMBER_AND_UNIT);
    EXPECT_EQ(r[2 * k + 1].arg0, 10 + 12 + k);
    EXPECT_EQ(r[2 * k + 1].arg1, MESSAGE + 0x303);
    EXPECT_EQ(psp_load_u8(PARTNER_MENU_STATE + LOBBY_MENU_RECORD_BLOCKED_PLACES + k), 0u);
    EXPECT_TRUE(seen(12 + k));
  }
  // Ids 11 and 18 are the neighbours on either side of the page. Drawing marks the abilities of
  // its own rows and leaves these alone.
  EXPECT_FALSE(seen(11));
  EXPECT_FALSE(seen(18));
  EXPECT_TRUE(description.empty());
}

// A non-zero sub-state replaces the layout's own colour with 0x80808080 while the cursor still
// reaches the window call.
TEST_F(AbilityScreenTest, AHandlerStateDimsTheWindowAndANegativePageReadsBackwards) {
  psp_store_u8(PARTNER_MENU_STATE + LOBBY_MENU_RECORD_SUB_STATE, 1);
  psp_store_u8(PARTNER_MENU_STATE + LOBBY_MENU_RECORD_CURSOR, 4);
  page(-1);  // entries -6..-1 before the table
  // Page -1 starts at position -1 * 6, so the six bytes in front of the table get known ids. Row 0
  // then shows id 30 and row 5, at rows()[10], id 35.
  for (u32 k = 0; k < 6; ++k) psp_store_u8(FLAG_ORDER_TABLE - 6 + k, 30 + k);
  draw();
  EXPECT_EQ(layout_colour, 0x80808080u);
  EXPECT_EQ(lines()[2], "window 4 255 0");
  EXPECT_EQ(printed[4].arg0, 0u);  // page -1 shows as 0
  EXPECT_EQ(rows()[0].format, NAME + 0x100 + 30);
  EXPECT_EQ(rows()[10].format, NAME + 0x100 + 35);
}

// One row's decision: rule, partner and what the row shows.
TEST_F(AbilityScreenTest, EachRowsRuleAndThePartnerDecideItsStateAndColour) {
  // The expected state is 0 for a pickable row, 1 for one that cannot be picked and 2 for a locked
  // one. Colour 5 goes to a learned ability, 9 to other rows whose state is not 0, and 0 to
  // pickable rows. "available" is separate from the state: it says whether the real name is
  // printed and the id marked as seen, so a locked but learned ability has state 1 and still shows
  // the placeholder.
  struct Case {
    const char* what;
    u32 id, rule;
    u32 level, growth, points;
    s32 slot;                       // in slot +69, -1 none
    std::vector<u32> learned, seen_before;
    u32 gate;                       // GameState +0x6ADF8
    u32 state, colour;
    bool available;
  };
  // Cases come in pairs around each limit. The stored level is one below the number in a rule's
  // label, so "required 5" opens at 4. Growth is signed: 0x8000 counts as negative. The exclusive
  // rule is blocked by ids 10 to 17, probed at 10, 12 and 17, with 18 and 20 outside. Three
  // abilities, learned ones up to id 35 plus filled slots, make the partner full: ids 1 and 2 with
  // slot 30 do, ids 1 and 40 with slot 30 do not. Id 14 also needs level 6, or the gate bit
  // 0x04000000, which opens even its locked rule.
  const Case cases[] = {
      {"no rule", 3, NO_RULE, 0, 0, 1000, -1, {}, {}, 0, 0, 0, true},
      {"locked", 3, 0x09c24be4, 0, 0, 1000, -1, {}, {}, 0, 2, 9, false},
      {"locked but seen", 3, 0x09c24be4, 0, 0, 1000, -1, {}, {3}, 0, 0, 0, true},
      {"locked and learned", 3, 0x09c24be4, 0, 0, 1000, -1, {3}, {}, 0, 1, 5, false},
      {"learned in a slot", 3, NO_RULE, 0, 0, 0, 3, {3}, {}, 0, 1, 5, true},
      {"in a slot", 3, NO_RULE, 0, 0, 1000, 3, {}, {}, 0, 1, 9, true},
      {"points short", 3, NO_RULE, 0, 0, 12, -1, {}, {}, 0, 1, 9, true},
      {"points just enough", 3, NO_RULE, 0, 0, 13, -1, {}, {}, 0, 0, 0, true},
      {"required 5 at level 3", 3, 0x09c24cec, 3, 0, 1000, -1, {}, {}, 0, 2, 9, false},
      {"required 5 at level 4", 3, 0x09c24cec, 4, 0, 1000, -1, {}, {}, 0, 0, 0, true},
      {"required 6", 3, 0x09c24d20, 4, 0, 1000, -1, {}, {}, 0, 2, 9, false},
      {"required 6 at 5", 3, 0x09c24d20, 5, 0, 1000, -1, {}, {}, 0, 0, 0, true},
      {"required 8", 3, 0x09c24d30, 6, 0, 1000, -1, {}, {}, 0, 2, 9, false},
      {"required 8 at 7", 3, 0x09c24d30, 7, 0, 1000, -1, {}, {}, 0, 0, 0, true},
      {"required 9", 3, 0x09c24d58, 7, 0, 1000, -1, {}, {}, 0, 2, 9, false},
      {"required 9 at 8", 3, 0x09c24d58, 8, 0, 1000, -1, {}, {}, 0, 0, 0, true},
      {"required 10", 3, 0x09c24cf4, 8, 0, 1000, -1, {}, {}, 0, 2, 9, false},
      {"required 10 at 9", 3, 0x09c24cf4, 9, 0, 1000, -1, {}, {}, 0, 0, 0, true},
      {"required 12", 3, 0x09c24d38, 10, 0, 1000, -1, {}, {}, 0, 2, 9, false},
      {"required 12 at 11", 3, 0x09c24d38, 11, 0, 1000, -1, {}, {}, 0, 0, 0, true},
      {"required 13", 3, 0x09c24d28, 11, 0, 1000, -1, {}, {}, 0, 2, 9, false},
      {"required 13 at 12", 3, 0x09c24d28, 12, 0, 1000, -1, {}, {}, 0, 0, 0, true},
      {"required 14", 3, 0x09c24d48, 12, 0, 1000, -1, {}, {}, 0, 2, 9, false},
      {"required 14 at 13", 3, 0x09c24d48, 13, 0, 1000, -1, {}, {}, 0, 0, 0, true},
      {"required 15", 3, 0x09c24d40, 13, 0, 1000, -1, {}, {}, 0, 2, 9, false},
      {"required 15 at 14", 3, 0x09c24d40, 14, 0, 1000, -1, {}, {}, 0, 0, 0, true},
      {"required 17", 3, 0x09c24cfc, 15, 0, 1000, -1, {}, {}, 0, 2, 9, false},
      {"required 17 at 16", 3, 0x09c24cfc, 16, 0, 1000, -1, {}, {}, 0, 0, 0, true},
      {"required 18", 3, 0x09c24ce4, 16, 0, 1000, -1, {}, {}, 0, 2, 9, false},
      {"required 18 at 17", 3, 0x09c24ce4, 17, 0, 1000, -1, {}, {}, 0, 0, 0, true},
      {"required 20", 3, 0x09c24d50, 18, 0, 1000, -1, {}, {}, 0, 2, 9, false},
      {"required 20 at 19", 3, 0x09c24d50, 19, 0, 1000, -1, {}, {}, 0, 0, 0, true},
      {"required at level 255", 3, 0x09c24d50, 255, 0, 1000, -1, {}, {}, 0, 0, 0, true},
      {"growth 5999", 3, 0x09c24cc8, 0, 5999, 1000, -1, {}, {}, 0, 2, 9, false},
      {"growth 6000", 3, 0x09c24cc8, 0, 6000, 1000, -1, {}, {}, 0, 0, 0, true},
      {"growth negative", 3, 0x09c24cc8, 0, 0x8000, 1000, -1, {}, {}, 0, 2, 9, false},
      {"growth 4499", 3, 0x09c24d04, 0, 4499, 1000, -1, {}, {}, 0, 2, 9, false},
      {"growth 4500", 3, 0x09c24d04, 0, 4500, 1000, -1, {}, {}, 0, 0, 0, true},
      {"exclusive free", 3, 0x09c24bf0, 0, 0, 1000, -1, {20}, {}, 0, 0, 0, true},
      {"exclusive learned 10", 3, 0x09c24bf0, 0, 0, 1000, -1, {10}, {}, 0, 1, 9, true},
      {"exclusive learned 17", 3, 0x09c24bf0, 0, 0, 1000, -1, {17}, {}, 0, 1, 9, true},
      {"exclusive in a slot", 3, 0x09c24bf0, 0, 0, 1000, 12, {}, {}, 0, 1, 9, true},
      {"exclusive slot 18", 3, 0x09c24bf0, 0, 0, 1000, 18, {}, {}, 0, 0, 0, true},
      {"exclusive and locked", 3, 0x09c24bec, 0, 0, 1000, -1, {}, {}, 0, 2, 9, false},
      {"exclusive locked, seen", 3, 0x09c24bec, 0, 0, 1000, 11, {}, {3}, 0, 1, 9, true},
      {"14 below level 6", 14, 0x09c24bf0, 5, 0, 1000, -1, {}, {}, 0, 2, 9, false},
      {"14 at level 6", 14, 0x09c24bf0, 6, 0, 1000, -1, {}, {}, 0, 0, 0, true},
      {"14 gated open", 14, 0x09c24bf0, 0, 0, 1000, -1, {}, {}, 0x04000000, 0, 0, true},
      {"14 other bits", 14, 0x09c24bf0, 0, 0, 1000, -1, {}, {}, 0xFBFFFFFF, 2, 9, false},
      {"14 locked, gated open", 14, 0x09c24bec, 0, 0, 1000, -1, {}, {}, 0x04000000, 0, 0, true},
      {"not 14 at level 0", 15, 0x09c24bf0, 0, 0, 1000, -1, {}, {}, 0, 0, 0, true},
      {"id 40 has no rule", 40, 0x09c24be4, 0, 0, 1000, -1, {}, {}, 0, 0, 0, true},
      {"id 40 learned", 40, NO_RULE, 0, 0, 1000, -1, {40}, {}, 0, 1, 5, true},
      {"full", 3, NO_RULE, 0, 0, 1000, 30, {1, 2}, {}, 0, 1, 9, true},
      {"learned past 35 not counted", 3, NO_RULE, 0, 0, 1000, 30, {1, 40}, {}, 0, 0, 0, true},
      {"not full", 3, NO_RULE, 0, 0, 1000, -1, {1, 40}, {}, 0, 0, 0, true},
      {"full by learning", 3, NO_RULE, 0, 0, 1000, -1, {1, 2, 35}, {}, 0, 1, 9, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case gets its own SetUp and TearDown inside the one test, so learned bits, seen bits
    // and rules do not pass from case to case.
    SetUp();
    // Position 6 is the first row of page 1. Replacing its id lets any case be checked at the same
    // row, including id 40, which the default table does not hold.
    psp_store_u8(FLAG_ORDER_TABLE + 6, c.id);  // page 1, row 0
    page(1);
    // The rule table has 36 entries, so for id 40 the rule in the case is not written and has no
    // effect.
    if (c.id < 36) psp_store_u32(PARTNER_ABILITY_SCREEN_RULES + 4 * c.id, c.rule);
    psp_store_u8(partner() + ROSTER_RECORD_VISITOR_LEVEL, c.level);
    psp_store_u16(partner() + ROSTER_RECORD_GROWTH_VALUE, c.growth);
    psp_store_u32(partner() + ROSTER_RECORD_VISITOR_POINTS, c.points);
    psp_store_u8(partner() + ROSTER_RECORD_ORDER_ITEMS + 1, static_cast<u8>(c.slot));
    for (const u32 id : c.learned) learn(id);
    for (const u32 id : c.seen_before) {
      const u32 at = partner() + ROSTER_RECORD_UNLOCKED + (id < 32 ? 0 : 4);
      psp_store_u32(at, psp_load_u32(at) | (1u << (id & 31)));
    }
    psp_store_u32(GAME_STATE + GAME_STATE_SAVE_FLAG_LAST, c.gate);
    draw();
    EXPECT_EQ(psp_load_u8(PARTNER_MENU_STATE + LOBBY_MENU_RECORD_BLOCKED_PLACES), c.state);
    const Printed name = rows()[0];
    EXPECT_EQ(name.colour, c.colour);
    // The price print follows the name without a colour change, even when the name is hidden.
    EXPECT_EQ(rows()[1].colour, c.colour);  // the cost in the row's colour
    EXPECT_EQ(name.x, 108);
    EXPECT_EQ(name.y, 85);
    if (c.available) {
      EXPECT_EQ(name.format, NAME + 0x100 + c.id);
    } else {
      EXPECT_EQ(name.format, CHOICE_FORMAT);
      EXPECT_EQ(name.arg0, buffer);
      EXPECT_NE(buffer, 0u);
    }
    // A locked row must not be marked as seen, because a seen ability is no longer held back by
    // its lock on the next draw.
    EXPECT_EQ(seen(c.id), c.available);
    TearDown();
  }
}

// Rows 0 to 5 hold ids 40, 5, 8, 9, 10 and 11. The bits set beforehand sit near both ends of each
// word and must survive, which shows that new bits are added to the mask instead of replacing it.
TEST_F(AbilityScreenTest, AnAvailableAbilityIsAddedToBothWordsOfTheSeenMask) {
  psp_store_u8(FLAG_ORDER_TABLE + 6, 40);  // page 1: ids 40 and 5 in rows 0 and 1
  psp_store_u8(FLAG_ORDER_TABLE + 7, 5);
  page(1);
  psp_store_u32(partner() + ROSTER_RECORD_UNLOCKED, 0x40000001);
  psp_store_u32(partner() + ROSTER_RECORD_UNLOCKED + 4, 0x80000002);
  psp_store_u8(partner() + ROSTER_RECORD_UNLOCKED + 8, 0x77);  // the next field, left alone
  draw();
  EXPECT_EQ(psp_load_u32(partner() + ROSTER_RECORD_UNLOCKED), 0x40000001u | 0x20u | (0xFu << 8));  // ids 5, 8..11
  EXPECT_EQ(psp_load_u32(partner() + ROSTER_RECORD_UNLOCKED + 4), 0x80000102u);                    // id 40
  EXPECT_EQ(psp_load_u8(partner() + ROSTER_RECORD_UNLOCKED + 8), 0x77u);
}

// The steps run in order on the same memory, each changing what the one before it left.
TEST_F(AbilityScreenTest, TheDescriptionBoxFollowsTheCursorUnlessItsRowIsLocked) {
  page(1);
  psp_store_u8(PARTNER_MENU_STATE + LOBBY_MENU_RECORD_CURSOR, 2);
  draw();
  EXPECT_TRUE(description.empty());  // bit 0x20 clear
  // 0xDF has every bit set except 0x20, so the box depends on that one bit and not on the byte
  // being non-zero.
  psp_store_u8(PARTNER_MENU_STATE + LOBBY_MENU_RECORD_DISPLAY_FLAGS, 0xDF);
  draw();
  EXPECT_TRUE(description.empty());
  psp_store_u8(PARTNER_MENU_STATE + LOBBY_MENU_RECORD_DISPLAY_FLAGS, 0x20);
  draw();
  EXPECT_EQ(description, std::vector<u32>{MESSAGE + 0x200 + 8});  // page 1, row 2: id 8
  psp_store_u32(PARTNER_ABILITY_SCREEN_RULES + 4 * 8, 0x09c24be4);
  // The draw above marked id 8 as seen, and a seen ability ignores this lock, so the mask is
  // cleared before the locked case.
  psp_store_u32(partner() + ROSTER_RECORD_UNLOCKED, 0);  // seen by the last draw
  draw();
  EXPECT_EQ(description, std::vector<u32>{0u});
  psp_store_u32(PARTNER_ABILITY_SCREEN_RULES + 4 * 8, 0x09c24bec);  // locked yet pickable by the exclusive rule: still 2
  // No points and learned id 12 would each give state 1 by themselves. The lock outranks both, and
  // the description stays 0.
  psp_store_u32(partner() + ROSTER_RECORD_VISITOR_POINTS, 0);
  learn(12);
  draw();
  EXPECT_EQ(description, std::vector<u32>{0u});
  // Id 8 costs 18 and the partner has 0 points, so the row gets state 1, which keeps its text.
  psp_store_u32(PARTNER_ABILITY_SCREEN_RULES + 4 * 8, NO_RULE);  // shown but not pickable: text
  draw();
  EXPECT_EQ(psp_load_u8(PARTNER_MENU_STATE + LOBBY_MENU_RECORD_BLOCKED_PLACES + 2), 1u);
  EXPECT_EQ(description, std::vector<u32>{MESSAGE + 0x200 + 8});
}

// This variant has no pages: it walks all 36 positions and lists the learned ids it meets. No bar
// is logged, and without a title the first name is at y 70.
TEST_F(AbilityScreenTest, TheLearnedVariantListsTheLearnedAbilitiesInTableOrder) {
  psp_store_u8(PARTNER_MENU_STATE + LOBBY_MENU_RECORD_VARIANT, 1);
  psp_store_u8(PARTNER_MENU_STATE + LOBBY_MENU_RECORD_CURSOR, 1);
  // 0xEE is not one of the row states, so finding it again afterwards shows that this variant
  // leaves those bytes alone.
  for (u32 k = 0; k < 6; ++k) psp_store_u8(PARTNER_MENU_STATE + LOBBY_MENU_RECORD_BLOCKED_PLACES + k, 0xEE);
  // Table positions 0..35 hold ids 35 - p; ids 2, 33 and 40 (out of the 36) learned.
  for (u32 p = 0; p < 36; ++p) psp_store_u8(FLAG_ORDER_TABLE + p, 35 - p);
  // With the table reversed, id 33 is at position 2 and id 2 at position 33, so table order and id
  // order give opposite lists. Id 40 is at no position and adds no row, which leaves two.
  learn(2);
  learn(33);
  learn(40);
  // A marker colour: the names ending up with 0 proves that the header set it, not that it was 0
  // from the start.
  colour = 77;
  draw();
  EXPECT_EQ(layout_rows, 2u);
  EXPECT_EQ(title, 0u);
  ASSERT_EQ(lines().size(), 3u);
  EXPECT_EQ(lines()[2], "window 1 255 0");
  EXPECT_TRUE(description.empty());
  psp_store_u8(PARTNER_MENU_STATE + LOBBY_MENU_RECORD_DISPLAY_FLAGS, 0x20);
  draw();
  ASSERT_EQ(printed.size(), 4u);  // the header's two and the names: no points, page or costs
  EXPECT_EQ(printed[2].format, NAME + 0x100 + 33);
  EXPECT_EQ(printed[2].x, 108);
  EXPECT_EQ(printed[2].y, 70);
  EXPECT_EQ(printed[3].format, NAME + 0x100 + 2);
  EXPECT_EQ(printed[3].y, 88);
  EXPECT_EQ(printed[3].colour, 0u);  // as the header left it
  for (u32 k = 0; k < 6; ++k) EXPECT_EQ(psp_load_u8(PARTNER_MENU_STATE + LOBBY_MENU_RECORD_BLOCKED_PLACES + k), 0xEEu);
  EXPECT_FALSE(seen(33));
  EXPECT_EQ(description, std::vector<u32>{MESSAGE + 0x200 + 2});  // the second learned
  psp_store_u8(PARTNER_MENU_STATE + LOBBY_MENU_RECORD_CURSOR, 0);
  draw();
  EXPECT_EQ(description, std::vector<u32>{MESSAGE + 0x200 + 33});
  // The walk ends at position 35, which holds id 35 - 35 = 0, hence message 0x200.
  psp_store_u8(PARTNER_MENU_STATE + LOBBY_MENU_RECORD_CURSOR, 2);  // past the last: position 35's id
  draw();
  EXPECT_EQ(description, std::vector<u32>{MESSAGE + 0x200 + 0});
}

}  // namespace
