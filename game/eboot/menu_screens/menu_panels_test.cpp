// The shared menu panels: the entry description (item box positions, text-line layouts, the
// lobby's texts, the kind-3 code variants), the pouch prompt screens, the command list with its
// unavailable lines and the corner text box; UI drawing and texts are faked and logged.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/eboot/loader_3d/menu_context.h"
#include "game/eboot/menu_screens/menu_test_fixture.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/file_system.h"
#include "game_records/eboot/loader_request.h"
#include "game_records/eboot/work_area.h"
#include "game/eboot/menu_screens/menu_test_fixture.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/menu_context.h"

namespace {

namespace eb = game::eboot;

// Guest addresses for the faked records. The text regions lie 0x20000 bytes apart and hold 16
// bytes per id, so 8192 ids fit before one region runs into the next; the ids used below stay far
// under that.
constexpr u32 CTX = 0x08B00000;
constexpr u32 CHARACTER = 0x08B10000;
constexpr u32 STATE = 0x08A80000;
constexpr u32 TEXT = 0x08B20000;
constexpr u32 WORK = 0x08B21000;
constexpr u32 MESSAGES = 0x08C00000;  // table-0 message i at MESSAGES + 16 i
constexpr u32 NAMES = 0x08C20000;     // item names
constexpr u32 LOBBY_TEXTS = 0x08C40000;
constexpr u32 BLOCK_TEXTS = 0x08C60000;
// Codes stay below 64, so 100 kind + code is unique for each pair: kind 3, code 12 gives 312 and
// nothing else does.
constexpr u32 KIND_IDS = 0x08C80000;  // per kind: 64 u16 ids, id = 100 kind + code

// The drawing fakes append a line of register values to the log, and the lookup fakes return
// addresses computed from the id. A test compares the log, so it checks the choice of text, the
// position and the call order without real strings or graphics.
class MenuPanelsTest : public MenuTest {
 protected:
  void SetUp() override {
    MenuTest::SetUp();
    psp_store_u32(GAME_STATE_PTR, STATE);
    psp_store_u32(TEXT_SYSTEM_PTR, TEXT);
    psp_store_u32(WORK_AREA_PTR, WORK);
    psp_store_u32(CTX + MENU_CONTEXT_PLAYER, CHARACTER);
    // Fills the pointer table the description routine indexes by kind, eight entries to match its
    // bound, with 128 bytes of ids behind each pointer.
    for (u32 k = 0; k < 8; ++k) {
      psp_store_u32(0x0893AF34 + 4 * k, KIND_IDS + 128 * k);
      for (u32 c = 0; c < 64; ++c) psp_store_u16(KIND_IDS + 128 * k + 2 * c, 100 * k + c);
    }
    // Builds a fake that logs the named registers when it is called. The register list is captured
    // by value because the builder's arguments are gone by then. Values print as unsigned, so a
    // negative argument shows up as a large number.
    auto logger = [this](const char* what, std::vector<int> regs) {
      return [this, what, regs] {
        std::string l = what;
        for (int r : regs) l += " " + std::to_string(reg(r));
        seen.push_back(l);
      };
    };
    // The returned address encodes the id, so message 7 comes back as MESSAGES + 112 and a wrong
    // id shows in the log as a wrong number.
    fake_fn(eb::game_data_table0_record::address, [this] { reg(R_V0) = MESSAGES + 16 * reg(R_A1); });
    fake_fn(eb::game_data_table1_record::address, [this] { reg(R_V0) = NAMES + 16 * reg(R_A1); });
    fake_fn(game::lobby_task::lobby_msg_text::address, [this] {
      EXPECT_EQ(reg(R_A0), psp_load_u32(0x09B22D70));
      reg(R_V0) = LOBBY_TEXTS + 16 * reg(R_A1);
    });
    fake_fn(game::game_task::data_block_entry_lookup::address, [this] {
      EXPECT_EQ(reg(R_A0), psp_load_u32(0x09A44C5C));
      reg(R_V0) = BLOCK_TEXTS + 16 * reg(R_A1);
    });
    fake_fn(eb::ui_text_line_draw::address, logger("line", {R_A1, R_A2, R_A3}));
    fake_fn(eb::ui_text_draw_style64::address, logger("box64", {R_A1, R_A2, R_A3, R_T0, R_T1}));
    fake_fn(eb::ui_text_draw_style158::address, logger("box158", {R_A1, R_A2, R_A3, R_T0, R_T1}));
    fake_fn(eb::item_detail_text_draw::address, logger("detail", {R_A1, R_A2, R_A3, R_T0}));
    fake_fn(eb::ui_equip_record_draw::address, logger("picture", {R_A1, R_A2, R_A3, R_T0, R_T1, R_T2, R_T3}));
    // The offset 0xF0 sets the top bit of the returned byte, which makes the caller's sign
    // extension visible: input 4 gives 0xF4, then 0xFFFFFFF4.
    fake_fn(eb::ui_byte_table_get::address, [this] { reg(R_V0) = 0xF0 + reg(R_A1); });
    fake_fn(eb::text_set_attr_302::address, logger("attr", {R_A1}));
    fake_fn(eb::text_set_attr_pair::address, logger("pair", {R_A1, R_A2}));
    fake_fn(eb::text_printf_layout::address, logger("layout", {R_A1, R_A2, R_A3, R_T0}));
    fake_fn(eb::text_printf_attr::address, logger("attrprintf", {R_A1, R_A2, R_A3, R_T0}));
    fake_fn(eb::menu_pouch_line_draw::address, logger("pouch", {R_A1, R_A2, R_A3, R_T0}));
    // Reads the member at call time, so a test can change the width between runs without
    // installing the fake again.
    fake_fn(eb::text_string_width::address, [this] { reg(R_V0) = text_width; });
    fake_fn(eb::sprintf::address, logger("sprintf", {R_A1, R_A2, R_A3}));
    fake_fn(eb::ui_icon_row_draw::address, logger("row", {R_A1, R_A2, R_A3, R_T0, R_T1}));
    fake_fn(eb::ui_sprite_draw::address, logger("sprite", {R_A1, R_A2, R_A3}));
    // Clears 40 bytes, just the room both callers leave: +120 up to the saved s0 at +160 in the
    // prompt frame, and +16 up to the title at +56 in the command list frame. A larger clear would
    // overwrite those. The halfwords then set are the x, the first y and the line step the command
    // list reads back.
    fake_fn(eb::ui_layout_copy_offset::address, [this] {
      seen.push_back("copy " + std::to_string(reg(R_A1)) + " " + std::to_string(reg(R_A2)));
      for (u32 i = 0; i < 40; ++i) psp_store_u8(reg(R_A0) + i, 0);
      psp_store_u16(reg(R_A0) + 12, 30);
      psp_store_u16(reg(R_A0) + 14, 50);
      psp_store_u16(reg(R_A0) + 16, 14);
    });
    // Logs the words at +20 and +24 of the layout itself. The copy fake zeroes them, so a nonzero
    // value here was stored by the caller between the copy and this call.
    fake_fn(eb::ui_icon_draw_by_kind::address, [this] {
      seen.push_back("window " + std::to_string(reg(R_A3)) + " " + std::to_string(reg(R_T0)) + " " +
                     std::to_string(reg(R_T1)) + " " + std::to_string(psp_load_u32(reg(R_A1) + 20)) + " " +
                     std::to_string(psp_load_u32(reg(R_A1) + 24)));
    });
    fake_fn(eb::ui_number_text_draw::address, logger("indicator", {R_A2, R_A3, R_T0, R_T1}));
  }
  // Sets a0 alone, so further arguments have to be in their registers before the call. The check
  // on ra shows that the frame was closed and the return address restored, on early exits too.
  void run(u32 address) {
    seen.clear();
    reg(R_A0) = CTX;
    call(address);
    EXPECT_EQ(reg(R_RA), GuestTest::RETURN_POINT);
  }
  void describe(u32 kind, u32 code, u32 detail = 0) {
    reg(R_A1) = kind;
    reg(R_A2) = code;
    reg(R_A3) = detail;
    run(eb::menu_entry_description_draw::address);
  }
  static std::string n(u32 x) { return std::to_string(x); }
  std::vector<std::string> seen;
  u32 text_width = 0;
};

TEST_F(MenuPanelsTest, ItemBoxPositions) {
  psp_store_u8(0x0899D198 + 24 * 3 + 2, 4);  // item 3: grade 4
  psp_store_u16(0x089AC864, 7);
  struct Case {
    u32 flags, x, y;
  };
  // The last case sets both flags and gets the pouch position, which fixes the order of the two
  // tests: 0x200 is looked at before 0x800.
  const Case cases[] = {{0, 72, 40}, {0x200, 72, 136}, {0x800, 216, 200}, {0xA00, 72, 136}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.flags);
    psp_store_u32(CTX + 1320, c.flags);
    // Code 27 is item 3, since items start at code 25 and the routine subtracts 24. The detail
    // value 0xFF has to reach the detail text unchanged.
    describe(1, 27, 0xFF);
    // With flags 0x800 the box is at 216, 200, so the detail goes to 264, 209, the picture to 226,
    // 208 and the grade to 224, 242. Grade 4 is printed as 5 because one is added, and the closing
    // attr 0 undoes the grade's attribute for later text.
    EXPECT_EQ(seen, (std::vector<std::string>{
                        "box64 " + n(c.x) + " " + n(c.y) + " 256 64 255",
                        "detail 3 " + n(c.x + 48) + " " + n(c.y + 9) + " 255",
                        "picture 3 " + n(c.x + 10) + " " + n(c.y + 8) + " 32 32 1 255",
                        "attr " + n(0xFFFFFFF4),  // the table's byte 0xF4, sign-extended
                        "pair 12 12", "layout " + n(c.x + 8) + " " + n(c.y + 42) + " " + n(MESSAGES + 16 * 7) + " 5",
                        "attr 0"}));
  }
}

TEST_F(MenuPanelsTest, TextLinesAndTheirLayouts) {
  struct Case {
    u32 flags, kind, code, current;
    u32 layout, text;
  };
  // The layout depends on the code passed in and on the context's current code, which may differ.
  // Code 12 with current 8 takes the rule for current 8, ahead of the others; code 9 with current
  // 2 is neither below 9 nor backed by a current code of 9 or more, so it falls to the default.
  const Case cases[] = {
      {0x200, 1, 24, 0, 0x0893B144, MESSAGES + 16 * 124},  // code 24 is no item
      {0x210, 2, 3, 0, 0x0893B158, MESSAGES + 16 * 203},
      {0x100, 3, 1, 0, 0x0893B158, MESSAGES + 16 * 301},
      {0, 3, 12, 8, 0x0893B1A8, MESSAGES + 16 * 312},
      {0, 3, 5, 20, 0x0893B194, MESSAGES + 16 * 305},
      {0, 3, 9, 9, 0x0893B180, MESSAGES + 16 * 309},
      {0, 3, 9, 2, 0x0893B16C, MESSAGES + 16 * 309},
      {0, 0, 9, 9, 0x0893B16C, MESSAGES + 16 * 9},
      {0, 4, 2, 0, 0x0893B16C, LOBBY_TEXTS + 16 * 402},
      {0, 5, 2, 0, 0x0893B16C, LOBBY_TEXTS + 16 * 502},
      {0, 0x107, 2, 0, 0x0893B16C, MESSAGES + 16 * 702},  // the kind's low byte
  };
  // A nonzero object pointer, so that the check in the lobby fake can tell a pointer really loaded
  // from this address from a zero register.
  psp_store_u32(0x09B22D70, 0x08B90000);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind * 100 + c.code);
    psp_store_u32(CTX + 1320, c.flags);
    psp_store_u16(CTX + 1532, c.current);
    describe(c.kind, c.code);
    EXPECT_EQ(seen, (std::vector<std::string>{"line " + n(c.layout) + " " + n(c.text) + " 255"}));
  }
  // Kind 8 is the first value past the pointer table and code 0xFFFF means no entry; both have to
  // return before a table is read or anything is drawn.
  describe(8, 3);
  EXPECT_TRUE(seen.empty());
  describe(1, 0xFFFF);
  EXPECT_TRUE(seen.empty());
}

TEST_F(MenuPanelsTest, CurrentEntryVariants) {
  struct Case {
    u32 kind, code, a, b, shown;
  };
  // Option a acts on code 8 and option b on code 10, so 8 with b set stays 8. Other kinds are left
  // alone, and an option b of 0xFF is sign-extended to -1, which matches neither 1 nor 2.
  const Case cases[] = {{3, 8, 1, 0, 12}, {3, 10, 0, 1, 12}, {3, 8, 2, 0, 13}, {3, 10, 0, 2, 13},
                        {3, 8, 0, 1, 8},  {3, 9, 1, 1, 9},   {2, 8, 1, 1, 8},  {3, 10, 0, 0xFF, 10}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind * 100 + c.code * 10 + c.a);
    psp_store_u8(CTX + 1534, c.kind);
    psp_store_u16(CTX + 1532, c.code);
    psp_store_u8(CTX + 1508, c.a);
    psp_store_u8(CTX + 1546, c.b);
    run(eb::menu_entry_description_draw_current::address);
    ASSERT_EQ(seen.size(), 1u);
    // Skips the word "line" and the layout address, which changes with the code, and compares the
    // text address and the last argument.
    EXPECT_EQ(seen[0].substr(seen[0].find(' ', 5) + 1), n(MESSAGES + 16 * (100 * c.kind + c.shown)) + " 255");
  }
  // The detail toggle is handed on to the item box.
  psp_store_u8(CTX + 1534, 1);
  // Code 30 is item 6, and the default box at 72, 40 puts its detail text at 120, 49. The box
  // itself is logged first, hence index 1.
  psp_store_u16(CTX + 1532, 30);
  psp_store_u8(CTX + 1535, 1);
  run(eb::menu_entry_description_draw_current::address);
  EXPECT_EQ(seen[1], "detail 6 120 49 1");
}

TEST_F(MenuPanelsTest, PouchPromptScreens) {
  // Kinds below 3 leave before the first draw call.
  for (u32 kind : {0u, 1u, 2u}) {
    psp_store_u8(CTX + 1327, kind);
    run(eb::menu_pouch_prompt_screen_draw::address);
    EXPECT_TRUE(seen.empty());
  }
  psp_store_u8(CTX + 1414, 9);
  // The table is indexed by prompt kind in words, so + 12 is the entry for kind 3.
  psp_store_u32(0x0893AA94 + 12, 0xC0C0C0C0);
  psp_store_u16(CTX + 1422, 4);  // a fixed entry: a text line of kind 1
  psp_store_u16(0x089AC84C, 5);
  psp_store_u8(0x0893B0F4 + 8, 2);
  // Bit 0 starts set so that the title branch can be seen clearing it: 7 becomes 6, with the other
  // bits kept.
  psp_store_u32(CHARACTER + 1556, 0x7);
  // Kind 3 with the title: a text of width 0 gives a box 32 wide centred on 240.
  psp_store_u8(CTX + 1327, 3);
  psp_store_u8(CTX + 1420, 2);
  psp_store_u32(0x0893AAB0 + 12, 0x11223344);
  run(eb::menu_pouch_prompt_screen_draw::address);
  ASSERT_EQ(seen.size(), 5u);
  EXPECT_EQ(seen[0], "pouch 9 " + n(0xC0C0C0C0) + " 16 0");
  // The title's layout is a stack copy whose address is not fixed, so the last two fields are cut
  // out by searching for spaces from the end.
  EXPECT_EQ(seen[1].substr(seen[1].rfind(' ', seen[1].rfind(' ') - 1)), " " + n(MESSAGES + 80) + " 255");
  EXPECT_EQ(seen[2], "line " + n(0x0893B16C) + " " + n(MESSAGES + 16 * 104) + " 255");
  EXPECT_EQ(seen[3], "copy " + n(0x0893B130) + " 0");
  EXPECT_EQ(seen[4], "window 2 255 0 " + n(0x089AC600) + " " + n(0x11223344));
  EXPECT_EQ(psp_load_u32(CHARACTER + 1556), 0x6u);
  // The title box: text x = 240 - p / 4, width 16 x ((p / 2 + 32) / 16), x = 240 - width / 2, for
  // p = text width x factor 2.
  struct Box {
    u32 width, text_x, box_width, x;
  };
  // Width 100 gives p = 200: text x 240 - 50 = 190, 132 / 16 = 8 units, so 128 wide at x 176.
  // Widths 15 and 16 straddle a step: 47 / 16 truncates to 2 units, while 48 / 16 gives 3.
  const Box boxes[] = {{100, 190, 128, 176}, {15, 233, 32, 224}, {16, 232, 48, 216}};
  psp_store_u8(CTX + 1327, 5);
  psp_store_u8(CTX + 1335, 1);
  for (const Box& b : boxes) {
    SCOPED_TRACE(b.width);
    text_width = b.width;
    u32 box = 0;
    // The first line drawn is the title, so its layout address is remembered and the later
    // description line, which has another layout, is ignored. The lambda refers to locals of this
    // pass and must be replaced before a run after the loop.
    fake_fn(eb::ui_text_line_draw::address, [&] {
      if (box == 0) box = reg(R_A1);
      if (reg(R_A1) == box) {
        EXPECT_EQ(psp_load_u16(box + 12), b.text_x);
        EXPECT_EQ(psp_load_u16(box + 4), b.box_width);
        EXPECT_EQ(psp_load_u16(box + 0), b.x);
      }
    });
    run(eb::menu_pouch_prompt_screen_draw::address);
    EXPECT_EQ(seen.back(), "row " + n(0x0893B130) + " 0 1 255 0");
    EXPECT_NE(box, 0u);
  }
  // Logs two arguments rather than three, so the line entries from here on have no trailing 255.
  fake_fn(eb::ui_text_line_draw::address, [this] {
    seen.push_back("line " + n(reg(R_A1)) + " " + n(reg(R_A2)));
  });
  // The item line: bare name below 2, the quantity format from 2.
  psp_store_u8(CTX + 1426, 1);
  psp_store_u16(CTX + 1424, 40);
  psp_store_u16(0x089AC84E, 6);
  // Sets bit 0 again; the item branch must leave it, unlike the title branch.
  psp_store_u32(CHARACTER + 1556, 0x7);
  psp_store_u8(CTX + 1427, 1);
  run(eb::menu_pouch_prompt_screen_draw::address);
  EXPECT_EQ(seen[1], "line " + n(0x0893B108) + " " + n(NAMES + 640));
  EXPECT_EQ(psp_load_u32(CHARACTER + 1556), 0x7u);
  psp_store_u8(CTX + 1427, 3);
  run(eb::menu_pouch_prompt_screen_draw::address);
  EXPECT_EQ(seen[1], "sprintf " + n(MESSAGES + 96) + " " + n(NAMES + 640) + " 3");
  // The formatted name lies in a stack buffer, so the comparison stops after the layout address.
  EXPECT_EQ(seen[2].substr(0, 5 + n(0x0893B11C).size()), "line " + n(0x0893B11C));
  // Kind 4: the marker and its label unless +1498 is set, then the selection box.
  psp_store_u8(CTX + 1327, 4);
  psp_store_u16(0x089AC9FE, 8);
  run(eb::menu_pouch_prompt_screen_draw::address);
  // Entries 0 to 3 are the pouch line, the sprintf, the item line and the description, so the part
  // belonging to kind 4 starts at index 4.
  EXPECT_EQ(seen[4], "sprite 270 80 53");
  EXPECT_EQ(seen[5], "attrprintf 288 82 0 " + n(MESSAGES + 128));
  EXPECT_EQ(seen[6], "copy " + n(0x0893B130) + " 0");
  psp_store_u8(CTX + 1498, 1);
  run(eb::menu_pouch_prompt_screen_draw::address);
  EXPECT_EQ(seen[4], "copy " + n(0x0893B130) + " 0");
  // Kind 6 passes the lower bound but matches none of the kind-specific parts, which leaves just
  // the four shared entries.
  psp_store_u8(CTX + 1327, 6);
  run(eb::menu_pouch_prompt_screen_draw::address);
  EXPECT_EQ(seen.size(), 4u);
}

TEST_F(MenuPanelsTest, CommandList) {
  u32 owner = 1, idle = 1, locked = 0, silenced = 0;
  fake_fn(eb::menu_owner_flag4_test::address, [&] { reg(R_V0) = owner; });
  fake_fn(eb::menu_list_idle_test::address, [&] { reg(R_V0) = idle; });
  fake_fn(game::game_task::player_action_locked::address, [&] { reg(R_V0) = locked; });
  fake_fn(eb::byte46_kind_switch::address, [&] {
    EXPECT_EQ(reg(R_A0), STATE);
    EXPECT_EQ(reg(R_A1), 0u);
    reg(R_V0) = silenced;
  });
  for (u32 i = 0; i < 12; ++i) psp_store_u16(0x089B54E0 + 2 * i, 60 + i);
  psp_store_u16(0x089AC850, 9);
  psp_store_u32(STATE + GAME_STATE_FLAGS, 0x100);
  // Expected lines for a page starting at command first. The x of 30, the y of 50 and the step of
  // 14 come from the layout copy fake, so the sixth line is at y 120.
  auto lines = [&](u32 first, std::vector<u32> attrs) {
    std::vector<std::string> l;
    for (u32 i = 0; i < 6; ++i)
      l.push_back("attrprintf 30 " + n(50 + 14 * i) + " " + n(attrs[i]) + " " + n(BLOCK_TEXTS + 16 * (60 + first + i)));
    return l;
  };
  // Returns the last six log entries, the command lines; the title, window and indicator entries
  // stay in the log for separate checks.
  auto list = [&](u32 cursor, u32 dim) {
    psp_store_u8(CTX + 1405, cursor);
    reg(R_A1) = dim;
    run(eb::menu_command_list_draw::address);
    return std::vector<std::string>(seen.end() - 6, seen.end());
  };
  EXPECT_EQ(list(5, 0), lines(0, {0, 0, 0, 0, 0, 0}));
  EXPECT_EQ(seen[0].substr(0, 9 + n(0x0893854C).size() + n(MESSAGES + 144).size()), "sprintf " + n(0x0893854C) + " " + n(MESSAGES + 144));
  EXPECT_EQ(seen[1].substr(0, 5 + n(0x0893AF8C).size()), "copy " + n(0x0893AF8C));
  EXPECT_EQ(seen[2], "window 5 255 0 0 0");
  EXPECT_EQ(seen[3], "indicator 0 2 0 0");
  EXPECT_EQ(list(6, 1), lines(6, {0, 0, 0, 0, 0, 10}));
  EXPECT_EQ(seen[2], "window 0 255 0 0 " + n(0x80808080));
  EXPECT_EQ(seen[3], "indicator 1 2 0 1");
  silenced = 1;
  EXPECT_EQ(list(11, 0), lines(6, {0, 0, 0, 0, 10, 10}));
  EXPECT_EQ(list(0, 0), lines(0, {0, 0, 0, 0, 10, 10}));
  silenced = 0x100;  // only the low byte counts
  // The three tests are compared by low byte: owner 0x100 counts as zero and blocks, locked 0x101
  // counts as 1 and blocks, while locked 2 does not, because the routine asks for exactly 1.
  const struct {
    u32 owner, idle, locked, line1;
  } line1[] = {{0, 1, 0, 10}, {1, 0, 0, 10}, {1, 1, 1, 10}, {1, 1, 2, 0}, {0x100, 1, 0, 10}, {1, 1, 0x101, 10}};
  for (const auto& c : line1) {
    owner = c.owner;
    idle = c.idle;
    locked = c.locked;
    EXPECT_EQ(list(1, 0), lines(0, {0, c.line1, 0, 0, 0, 0})) << c.owner << c.idle << c.locked;
  }
  owner = idle = 1;
  locked = 0;
  psp_store_u8(CHARACTER + 480, 1);
  psp_store_u32(STATE + GAME_STATE_FLAGS, 0);
  psp_store_u32(WORK + WORK_AREA_FLAGS, 1);
  EXPECT_EQ(list(2, 0), lines(0, {0, 0, 0, 10, 10, 10}));
  // Lobby mode: the lobby's list drawer instead.
  psp_store_u32(STATE + GAME_STATE_FLAGS, 1);
  fake_fn(eb::menu_command_list_draw_alt::address, [&] { seen.push_back("alt " + n(reg(R_A0)) + " " + n(reg(R_A1))); });
  psp_store_u8(CTX + 1405, 2);
  reg(R_A1) = 1;
  run(eb::menu_command_list_draw::address);
  // A single log entry shows that the mode test comes before any title or window drawing, and that
  // the context and the dim flag are handed on unchanged.
  EXPECT_EQ(seen, (std::vector<std::string>{"alt " + n(CTX) + " 1"}));
}

TEST_F(MenuPanelsTest, CornerTextBox) {
  psp_store_u16(0x089B5558, 1);
  psp_store_u16(0x089B555A, 2);
  psp_store_u16(0x089B555C, 3);
  run(eb::menu_corner_text_box_draw::address);
  EXPECT_EQ(seen, (std::vector<std::string>{"pair 14 14", "attr 0", "layout 368 177 " + n(BLOCK_TEXTS + 16) + " " + n(reg(R_T0)),
                                            "box158 360 168 112 32 255"}));
  // The value 3 has bit 1 set as well, which shows that bit 0 alone picks the text, here id 2.
  psp_store_u8(CTX + 1398, 3);
  psp_store_u32(WORK + WORK_AREA_FLAGS, 1);
  run(eb::menu_corner_text_box_draw::address);
  ASSERT_EQ(seen.size(), 5u);
  EXPECT_EQ(seen[2].substr(0, 15 + n(BLOCK_TEXTS + 32).size()), "layout 368 177 " + n(BLOCK_TEXTS + 32));
  EXPECT_EQ(seen[3].substr(0, 15 + n(BLOCK_TEXTS + 48).size()), "layout 304 177 " + n(BLOCK_TEXTS + 48));
  // The wider box grows to the left to take in the second text at x 304; its right edge stays at
  // 472, as 360 + 112 and 296 + 176 both give.
  EXPECT_EQ(seen[4], "box158 296 168 176 32 255");
}

}  // namespace
