// The profile log page run whole: the entry walk with its stamp, kind, name and detail rows,
// every detail block through the game's detail table, the window's scrolling and the end that
// stores the row count, draws the scroll marks and releases the page's frame.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "game/eboot/menu_screens/menu_test.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/globals.h"

namespace {

namespace ge = game::eboot;
namespace gl = game::lobby_task;

// The addresses below are free spots in guest memory chosen for the test. SetUp stores five of
// them in the pointer words the page reads, while WINDOW and RECORD reach it as arguments, so the
// fakes can check which object a call was made on.
constexpr u32 GAME_STATE = 0x08B00000;
constexpr u32 MENU = 0x08A60000;
constexpr u32 TEXT = 0x08A50000;
constexpr u32 WORK = 0x08C00000;
constexpr u32 LOBBY = 0x08A20000;
constexpr u32 WINDOW = 0x08A90000;
constexpr u32 RECORD = 0x08AA0000;
constexpr u32 ENTRIES = RECORD + 1600;
// 384 is the page's frame size and 112 the buffer's place in it, so this holds only while the page
// is called with the stack pointer at STACK_TOP. A change to the frame layout makes the sprintf
// fake's check of a0 fail.
constexpr u32 LINE = GuestTest::STACK_TOP - 384 + 112;  // the page's line buffer

// Recorded lines and expected lines both print words as signed numbers, so they stay comparable
// for values with the top bit set.
std::string s(u32 v) { return std::to_string(static_cast<s32>(v)); }
// Predicts the text pointer of the message whose id is stored at id_address. SetUp stores in each
// id halfword the low 12 bits of its own address, and the message fake adds 0x0A000000: the id at
// 0x09B055D0 is 0x5D0, so its text is 0x0A0005D0.
u32 msg(u32 id_address) { return 0x0A000000 + (id_address & 0xFFF); }

// The blocks of the detail table, in the order the detail kinds 0..21 name them.
const u32 DETAIL_BLOCKS[] = {
    ge::profile_log_detail_name_tens::address,        ge::profile_log_detail_hundreds_b::address,
    ge::profile_log_detail_ordinal::address,          ge::profile_log_detail_named_value::address,
    ge::profile_log_detail_hundreds_c::address,       ge::profile_log_detail_number_b::address,
    ge::profile_log_detail_message_a::address,        ge::profile_log_detail_message_b::address,
    ge::profile_log_detail_table1_name::address,      ge::profile_log_detail_listed_message::address,
    ge::profile_log_detail_listed_message_gap::address, ge::profile_log_detail_hundreds::address,
    ge::profile_log_detail_number::address,           ge::profile_log_detail_icon_hundreds::address,
    ge::profile_log_detail_message_c::address,        ge::profile_log_detail_name_tenths_a::address,
    ge::profile_log_detail_name_tenths_b::address,    ge::profile_log_detail_labelled_a::address,
    ge::profile_log_detail_labelled_b::address,       ge::profile_log_detail_labelled_c::address,
    ge::profile_log_detail_labelled_d::address,       ge::profile_log_detail_labelled_e::address,
};

// Runs the real page routine against fake drawing, message, sprintf and table functions. SetUp
// builds the globals and installs the fakes, a test fills log entries in guest memory, and draw()
// calls the page and returns the calls as text lines. Comparing those lines checks the order of
// the calls as well as their arguments.
class ProfileLogTest : public MenuTest {
 protected:
  // One line per recorded call, in call order; draw() clears it before the page runs.
  std::vector<std::string> seen;
  // The last sprintf call's further arguments. They stay out of the recorded line because not
  // every format uses them; only DetailBlocks compares them, where a case asks for it.
  u32 sprintf_a3 = 0, sprintf_t0 = 0;

  void SetUp() override {
    MenuTest::SetUp();
    psp_store_u32(GAME_STATE_PTR, GAME_STATE);
    psp_store_u32(0x089CBBEC, MENU);
    psp_store_u32(0x08A631A8, TEXT);
    psp_store_u32(0x08A631A0, WORK);
    psp_store_u32(0x09B22D70, LOBBY);
    // The language number. It picks entry 2 from the two icon tables filled below, which gives 20
    // and 200.
    psp_store_u32(WORK + 0xF7A574, 2);
    // The low 12 bits run from 0x150 to 0x6FE here without repeating, so a message fetched through
    // a wrong id address shows up as a different pointer.
    for (u32 a = 0x09B05150; a < 0x09B05700; a += 2) psp_store_u16(a, a & 0xFFF);
    // All nine kinds first go to the text row, then 2 and 3 get their own blocks. Kinds from 9 up
    // lie past this table, which the entry walk test uses.
    for (u32 k = 0; k < 9; ++k) psp_store_u32(PROFILE_LOG_PAGE_KIND_TABLE + 4 * k, ge::profile_log_kind_text_row::address);
    psp_store_u32(PROFILE_LOG_PAGE_KIND_TABLE + 4 * 2, ge::profile_log_entry_icon_value::address);
    psp_store_u32(PROFILE_LOG_PAGE_KIND_TABLE + 4 * 3, ge::profile_log_entry_equip_name::address);
    // Slots 22 to 29 have no block of their own in the list above and get a plain message block.
    // Kind 30, which set_entry uses for an unused detail, lies just past the last slot filled
    // here.
    for (u32 d = 0; d < 30; ++d) {
      psp_store_u32(DETAIL_TABLE + 4 * d, d < 22 ? DETAIL_BLOCKS[d] : ge::profile_log_detail_message_a::address);
    }
    for (u32 l = 0; l < 7; ++l) {
      psp_store_u16(0x089B85E0 + 2 * l, static_cast<u16>(10 * l));   // detail icons: 20 for language 2
      psp_store_u16(0x089B85F0 + 2 * l, static_cast<u16>(100 * l));  // kind icons: 200
    }
    // This word comes back as the last argument of the box line in head().
    psp_store_u32(0x089B81F8 + 4 * 3, 0x5151);
    // Builds a fake that checks a0 is the text object, then records the name and the listed
    // registers in the order given. The name is captured as a pointer, which is fine for the
    // string literals passed here.
    auto text_fn = [this](u32 address, const char* what, std::vector<int> regs) {
      fake_fn(address, [this, what, regs] {
        EXPECT_EQ(reg(R_A0), TEXT) << what;
        std::string l = what;
        for (int r : regs) l += " " + s(reg(r));
        seen.push_back(l);
      });
    };
    auto menu_fn = [this](u32 address, const char* what, std::vector<int> regs) {
      fake_fn(address, [this, what, regs] {
        EXPECT_EQ(reg(R_A0), MENU) << what;
        std::string l = what;
        for (int r : regs) l += " " + s(reg(r));
        seen.push_back(l);
      });
    };
    text_fn(ge::text_set_layer::address, "layer", {R_A1});
    text_fn(ge::text_set_attr_pair::address, "pair", {R_A1, R_A2});
    text_fn(ge::text_set_attr_302::address, "attr", {R_A1});
    // Records the position and the text pointer only. Values that follow the format, such as the
    // parts of the stamp, are not in the line; StampArguments replaces this fake to see them.
    text_fn(ge::text_printf::address, "printf", {R_A1, R_A2, R_A3});
    text_fn(ge::text_put_wide_at::address, "wide", {R_A1, R_A2, R_A3});
    menu_fn(ge::ui_emit_2d_state::address, "2d", {});
    menu_fn(ge::ui_text_block_centred_draw::address, "caption", {R_A1, R_A2, R_A3, R_T0, R_T1});
    menu_fn(ge::ui_text_box_draw::address, "box", {R_A1, R_A2, R_A3, R_T0, R_T1, R_T2});
    menu_fn(ge::ui_sprite_draw::address, "sprite", {R_A1, R_A2, R_A3});
    // Size, tint and the first two stacked words are the same for both scroll marks, so they are
    // checked here. Only x, y and the third stacked word go into the line: the upper mark ends in
    // 0, the lower one in 4.
    fake_fn(ge::ui_sprite_draw_tinted::address, [this] {
      EXPECT_EQ(reg(R_A0), MENU);
      EXPECT_EQ(reg(R_A3), 16u);
      EXPECT_EQ(reg(R_T0), 16u);
      EXPECT_EQ((std::vector<u32>{reg(R_T1), reg(R_T2), reg(R_T3), psp_load_u32(reg(R_SP)), psp_load_u32(reg(R_SP) + 4)}),
                (std::vector<u32>{0, 192, 64, 255, 157}));
      seen.push_back("mark " + s(reg(R_A1)) + " " + s(reg(R_A2)) + " " + s(psp_load_u32(reg(R_SP) + 8)));
    });
    fake_fn(gl::lobby_msg_text::address, [this] {
      EXPECT_EQ(reg(R_A0), LOBBY);
      reg(R_V0) = 0x0A000000 + reg(R_A1);
    });
    // Nothing is written to the buffer, so the printf that follows is recorded with the buffer's
    // address, LINE, and the formatted values are checked through the sprintf line instead.
    fake_fn(ge::sprintf::address, [this] {
      EXPECT_EQ(reg(R_A0), LINE);
      seen.push_back("sprintf " + s(reg(R_A1)) + " " + s(reg(R_A2)));
      sprintf_a3 = reg(R_A3);
      sprintf_t0 = reg(R_T0);
    });
    // Each fake returns a pointer that encodes the table number and the record index: table 3,
    // record 7 gives 0x0B030007. A lookup in the wrong table therefore cannot pass for the right
    // one.
    const u32 TABLES[] = {ge::game_data_table0_record::address, ge::game_data_table1_record::address,
                          ge::game_data_table3_record::address, ge::game_data_table5_record::address};
    const u32 NUMBERS[] = {0, 1, 3, 5};
    for (u32 t = 0; t < 4; ++t) {
      const u32 number = NUMBERS[t];
      fake_fn(TABLES[t], [this, number] {
        EXPECT_EQ(reg(R_A0), GAME_STATE);
        reg(R_V0) = 0x0B000000 + (number << 16) + reg(R_A1);
      });
    }
  }
  // Entries are 136 bytes apart.
  u32 entry(u32 k) { return ENTRIES + 136 * k; }
  // Sets all three detail kinds to 30, which gives no row, so it must come before detail() for the
  // same entry. It leaves names and detail values from earlier use in place.
  void set_entry(u32 k, u32 stamp, u16 kind) {
    psp_store_u32(entry(k), stamp);
    psp_store_u16(entry(k) + 4, kind);
    for (u32 i = 0; i < 3; ++i) psp_store_u8(entry(k) + 8 + i, 30);
  }
  // Detail i has its kind in the byte at +8 + i, its parameter in the word at +12 + 4i and its
  // value in the word at +24 + 4i. The third value ends at +36, where the first name begins.
  void detail(u32 k, u32 i, u8 kind, u32 parameter, u32 value) {
    psp_store_u8(entry(k) + 8 + i, kind);
    psp_store_u32(entry(k) + 12 + 4 * i, parameter);
    psp_store_u32(entry(k) + 24 + 4 * i, value);
  }
  // Writes 16-bit characters without a terminator, so it relies on a zero already following the
  // text. An empty string writes nothing at all, and a shorter name over a longer one would keep
  // the old tail.
  void name(u32 at, const char* text) {
    for (u32 i = 0; text[i]; ++i) psp_store_u16(at + 2 * i, static_cast<u16>(text[i]));
  }
  // Draws one frame with `top` as the first visible row and returns a copy of the calls. The row
  // is stored as a signed byte, so -3 goes in as 0xFD.
  std::vector<std::string> draw(s8 top) {
    seen.clear();
    psp_store_u8(WINDOW + 35, static_cast<u8>(top));
    // Cleared first so that the 13 expected after the call must have been stored by this draw.
    psp_store_u8(MENU + 1332, 0);
    reg(R_A0) = WINDOW;
    reg(R_A1) = RECORD;
    reg(R_A2) = 3;
    call(ge::profile_page_log_draw::address);
    EXPECT_EQ(psp_load_u8(MENU + 1332), 13u);
    return seen;
  }
  // The lines of the page's head.
  std::vector<std::string> head() {
    return {"layer 4", "2d", "pair 14 14", "attr 5", "caption 154 17 " + s(msg(0x09B055D0)) + " 14 16",
            "box 16 40 448 216 255 " + s(0x5151)};
  }
  // The screen y of a row: the window's top row sits at 45 and rows are 16 apart. With top 0, row
  // 5 is at 125; the subtraction is signed, so a top of -3 puts row 0 at 93.
  static std::string y(u32 row, s32 top = 0) { return s(static_cast<u32>(45 + 16 * (static_cast<s32>(row) - top))); }
};

// Rows are numbered through the whole log. Entry 0 takes rows 0 to 4 (stamp, kind, two names,
// detail), entry 1 row 5, entry 3 row 6, entry 4 rows 7 and 8, and entry 6 row 9; entries 2 and 5
// take none.
TEST_F(ProfileLogTest, EntryWalkRowsAndEnd) {
  set_entry(0, 0x00030201, 0);
  name(entry(0) + 90, "T");
  name(entry(0) + 36, "AB");
  name(entry(0) + 54, "CD");
  // The ordinal is the parameter plus one. Slot 0 stays unused, which shows that an empty slot
  // does not end the walk over the details.
  detail(0, 1, 2, 4, 0);                    // ordinal: 5
  set_entry(1, 0x00030201, 2);              // the same stamp: no stamp row
  detail(1, 0, 0, 3, 77);                   // the icon kind reads detail 0 only
  // The sprite numbers are halfwords from +22, so parameter 3 is found 6 bytes further on. In the
  // expected line, x 236 is the kind icon table's 200 plus 36.
  psp_store_u16(0x0893AE80 + 22 + 6, 61);
  name(entry(1) + 36, "ZZ");                // an icon entry has no name rows
  // Kind and detail are both valid here, so the zero stamp alone makes the page skip the entry.
  set_entry(2, 0, 0);                       // empty: skipped
  detail(2, 0, 2, 1, 1);
  set_entry(3, 0x01000005, 9);              // kind 9: the stamp row only
  set_entry(4, 0x01000006, 3);
  detail(4, 0, 1, 5, 1500);                 // table 3 record 1500
  set_entry(5, 0x01000006, 0xFFFF);         // kind -1: nothing, the stamp is the last one
  set_entry(6, 0x01000006, 1);
  // The second name is filled in on the next line and still must not appear: an empty first name
  // suppresses both rows.
  name(entry(6) + 36, "");                  // an empty first name: no name rows
  name(entry(6) + 54, "EF");
  const std::vector<std::string> expected = {
      "attr 0", "printf 24 " + y(0) + " " + s(0x089B84B8),
      "sprintf " + s(msg(0x09B0562C)) + " " + s(entry(0) + 90), "attr 3", "printf 36 " + y(1) + " " + s(LINE),
      "attr 4", "wide 56 " + y(2) + " " + s(entry(0) + 36),
      "attr 4", "wide 56 " + y(3) + " " + s(entry(0) + 54),
      "sprintf " + s(msg(0x09B05640)) + " 5", "attr 6", "printf 48 " + y(4) + " " + s(LINE),
      "sprite 236 " + y(5) + " 61", "sprintf " + s(msg(0x09B0562E)) + " 77", "attr 3", "printf 36 " + y(5) + " " + s(LINE),
      "attr 0", "printf 24 " + y(6) + " " + s(0x089B84B8),
      "attr 0", "printf 24 " + y(7) + " " + s(0x089B84B8),
      "sprintf " + s(msg(0x09B05630)) + " " + s(0x0B030000 + 1500), "attr 3", "printf 36 " + y(8) + " " + s(LINE),
      "sprintf " + s(msg(0x09B0562A)) + " " + s(entry(6) + 90), "attr 3", "printf 36 " + y(9) + " " + s(LINE),
  };
  // A leftover in the walk's last-stamp word equal to the first stamp: the walk still starts with
  // no stamp seen (its frame is 384 bytes, the word at +76).
  psp_store_u32(reg(R_SP) - 384 + 76, 0x00030201);
  const std::vector<std::string> got = draw(0);
  std::vector<std::string> all = head();
  all.insert(all.end(), expected.begin(), expected.end());
  EXPECT_EQ(got, all);
  EXPECT_EQ(psp_load_u8(WINDOW + 36), 10u);  // no marks: the top row is 0 and all 10 rows fit
}

// The stamp is passed to printf in three parts: the low byte, the next byte and the upper
// halfword, so 0x12340201 becomes 1, 2 and 0x1234. The kind row has no text and draws nothing, so
// the stamp's printf is the only one captured.
TEST_F(ProfileLogTest, StampArguments) {
  set_entry(0, 0x12340201, 5);  // kind 5 sent to the text block: an empty kind row
  u32 args[3] = {};
  fake_fn(ge::text_printf::address, [&] { args[0] = reg(R_T0), args[1] = reg(R_T1), args[2] = reg(R_T2); });
  fake_fn(ge::text_set_attr_302::address, [] {});
  draw(0);
  EXPECT_EQ((std::vector<u32>{args[0], args[1], args[2]}), (std::vector<u32>{1, 2, 0x1234}));
  // The empty kind row draws nothing but still takes a row beside the stamp's.
  EXPECT_EQ(psp_load_u8(WINDOW + 36), 2u);
}

TEST_F(ProfileLogTest, WindowScrollsAndMarks) {
  // 10 entries of a new stamp and kind 9 each: 10 rows; with a first name and three details
  // of kind 6 (a plain message) each entry of kind 0 adds 5 more.
  for (u32 k = 0; k < 10; ++k) {
    set_entry(k, 100 + k, 0);
    name(entry(k) + 36, "N");
    for (u32 i = 0; i < 3; ++i) detail(k, i, 6, 0, 0);
  }
  // first and last are the visible rows, both included; first above last stands for none.
  struct Case { s8 top; u32 first, last; std::vector<std::string> marks; };
  // The window holds 13 rows. The upper mark appears whenever top is not 0, even when negative,
  // and the lower one while top + 13 is below the row count: 5 + 13 = 18 shows it, 47 + 13 = 60
  // does not. A top of -3 leaves three blank lines, so only rows 0 to 9 fit.
  const Case CASES[] = {
      {0, 0, 12, {"mark 440 245 4"}},
      {5, 5, 17, {"mark 440 37 0", "mark 440 245 4"}},
      {47, 47, 59, {"mark 440 37 0"}},        // the last 13 of 60 rows: no lower mark
      {48, 48, 59, {"mark 440 37 0"}},
      {60, 1, 0, {"mark 440 37 0"}},          // past the last row: an empty list
      {-3, 0, 9, {"mark 440 37 0", "mark 440 245 4"}},
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.top);
    std::vector<std::string> got = draw(c.top);
    std::vector<std::string> ys, marks;
    for (const std::string& l : got) {
      // Each visible row here makes exactly one printf or wide call, so these lines count the
      // rows. The y starts after the second space; three characters cover the largest, 237, and
      // for "45 " stoi stops at the space.
      if (l.rfind("printf", 0) == 0 || l.rfind("wide", 0) == 0) ys.push_back(l.substr(l.find(' ', l.find(' ') + 1) + 1, 3));
      if (l.rfind("mark", 0) == 0) marks.push_back(l);
    }
    const u32 shown = c.last >= c.first ? c.last - c.first + 1 : 0;
    // Must stop the test on a mismatch, since front() and back() below need a list that is not
    // empty.
    ASSERT_EQ(ys.size(), shown);
    if (shown > 0) {
      EXPECT_EQ(std::stoi(ys.front()), 45 + 16 * (static_cast<int>(c.first) - c.top));
      EXPECT_EQ(std::stoi(ys.back()), 45 + 16 * (static_cast<int>(c.last) - c.top));
    }
    EXPECT_EQ(marks, c.marks);
    // The stored count is the length of the whole log, whatever part of it is visible.
    EXPECT_EQ(psp_load_u8(WINDOW + 36), 60u);
  }
}

// With no entry stored, the page still draws its head, stores a count of 0 and draws no scroll
// marks.
TEST_F(ProfileLogTest, EmptyLog) {
  std::vector<std::string> got = draw(0);
  EXPECT_EQ(got, head());
  EXPECT_EQ(psp_load_u8(WINDOW + 36), 0u);
}

TEST_F(ProfileLogTest, DetailBlocks) {
  // Detail kinds 0, 15 and 16 pass their parameter through this map, so parameter 2 leads to
  // record 321 of table 0.
  psp_store_u16(0x089AC65C + 2 * 2, 321);   // the id map's entry 2
  psp_store_u16(0x0893AE80 + 22 + 4, 88);   // the sprite of P = 2
  // Detail kind 3 with parameter 0 takes the name at the record's start. Its five letters move the
  // number from x 48 to 83.
  name(RECORD, "OWNER");
  // The detail is on row 2, after the stamp on row 0 and the empty kind row on row 1.
  const std::string Y = y(2);
  const std::string FMT_LINE = "printf 48 " + Y + " " + s(LINE);
  struct Case {
    u32 kind, parameter;
    std::vector<std::string> lines;
    // 0xFFFFFFFF marks an argument that the case does not check.
    u32 a3 = 0xFFFFFFFF, t0 = 0xFFFFFFFF;  // the sprintf's further arguments, when checked
  };
  auto numbered = [&](u32 id, u32 number, u32 attribute) {
    return std::vector<std::string>{"sprintf " + s(msg(id)) + " " + s(number), "attr " + s(attribute), FMT_LINE};
  };
  auto labelled = [&](u32 label) {
    return std::vector<std::string>{"sprintf " + s(msg(0x09B0564C)) + " " + s(msg(label)), "attr 5", FMT_LINE};
  };
  // The value is 987 in each case, so kind 0 passes 987 x 10 = 9870, kind 13 passes 98700, and
  // kinds 15 and 16 split it into 98 and 7. Kind 8 uses the low half of its parameter: 0x10002
  // reads record 2. Kinds 9 and 10 pick message 23 + parameter, so 2 gives 25 and -1 gives 22,
  // except that kind 10 maps 8 to 32 instead of 31.
  const std::vector<Case> CASES = {
      {0, 2, {"sprintf " + s(msg(0x09B05638)) + " " + s(0x0B000000 + 321), "attr 6", FMT_LINE}, 9870},
      {1, 2, numbered(0x09B0563A, 200, 6)},
      {2, 2, numbered(0x09B05640, 3, 6)},
      {3, 2, {"attr 2", "wide 48 " + Y + " " + s(entry(0) + 36 + 18), "attr 0",
              "sprintf " + s(msg(0x09B05642)) + " 987", "printf 69 " + Y + " " + s(LINE)}},  // 48 + 7 x 3
      {3, 0, {"attr 2", "wide 48 " + Y + " " + s(RECORD), "attr 0",
              "sprintf " + s(msg(0x09B05642)) + " 987", "printf 83 " + Y + " " + s(LINE)}},  // 48 + 7 x 5
      {3, 1, {"attr 2", "wide 48 " + Y + " " + s(entry(0) + 36), "attr 0",
              "sprintf " + s(msg(0x09B05642)) + " 987", "printf 48 " + Y + " " + s(LINE)}},  // an empty name
      {4, 2, numbered(0x09B05644, 200, 0)},
      {5, 2, numbered(0x09B05662, 2, 0)},
      {6, 2, {"attr 0", "printf 48 " + Y + " " + s(msg(0x09B0564A))}},
      {7, 2, {"attr 0", "printf 48 " + Y + " " + s(msg(0x09B05648))}},
      {8, 0x10002, {"sprintf " + s(msg(0x09B05634)) + " " + s(0x0B010002), "attr 0", FMT_LINE}},
      {9, 2, {"sprintf " + s(msg(0x09B0563C)) + " " + s(msg(0x09B05150 + 2 * 25)), "attr 6", FMT_LINE}},
      {9, 8, {"sprintf " + s(msg(0x09B0563C)) + " " + s(msg(0x09B05150 + 2 * 31)), "attr 6", FMT_LINE}},
      {10, 7, {"sprintf " + s(msg(0x09B05668)) + " " + s(msg(0x09B05150 + 2 * 30)), "attr 6", FMT_LINE}},
      {10, 8, {"sprintf " + s(msg(0x09B05668)) + " " + s(msg(0x09B05150 + 2 * 32)), "attr 6", FMT_LINE}},
      {10, 0xFFFFFFFF, {"sprintf " + s(msg(0x09B05668)) + " " + s(msg(0x09B05150 + 2 * 22)), "attr 6", FMT_LINE}},
      {11, 3, numbered(0x09B05636, 300, 6)},
      {12, 2, numbered(0x09B05666, 2, 0)},
      {13, 2, {"sprite 160 " + Y + " 88", "attr 6", "sprintf " + s(msg(0x09B0565A)) + " 98700", FMT_LINE}},  // 0 + 20 + 140
      {14, 2, {"attr 0", "printf 48 " + Y + " " + s(msg(0x09B0565C))}},
      {15, 2, {"sprintf " + s(msg(0x09B0565E)) + " " + s(0x0B000000 + 321), "attr 0", FMT_LINE}, 98, 7},
      {16, 2, {"sprintf " + s(msg(0x09B05660)) + " " + s(0x0B000000 + 321), "attr 0", FMT_LINE}, 98, 7},
      {17, 2, labelled(0x09B05650)},
      {18, 2, labelled(0x09B0564E)},
      {19, 2, labelled(0x09B05654)},
      {20, 2, labelled(0x09B05664)},
      {21, 2, labelled(0x09B05652)},
  };
  for (const Case& c : CASES) {
    // A failure is labelled kind x 100 + parameter, so kind 9 with parameter 8 reads 908. The
    // parameter 0xFFFFFFFF wraps, which labels that kind 10 case 999.
    SCOPED_TRACE(c.kind * 100 + c.parameter);
    set_entry(0, 1, 5);  // an empty kind row, no names
    psp_store_u16(entry(0) + 36 + 18, 0);
    name(entry(0) + 36 + 18, "XYZ");
    // An empty first name keeps the name rows away although the second name is set, and it is also
    // the empty name that kind 3 reads with parameter 1.
    psp_store_u16(entry(0) + 36, 0);
    detail(0, 1, static_cast<u8>(c.kind), c.parameter, 987);
    // Cleared so that arguments left by the previous case cannot satisfy this one.
    sprintf_a3 = sprintf_t0 = 0;
    std::vector<std::string> got = draw(0);
    std::vector<std::string> expected = head();
    expected.push_back("attr 0");
    expected.push_back("printf 24 " + y(0) + " " + s(0x089B84B8));
    expected.insert(expected.end(), c.lines.begin(), c.lines.end());
    EXPECT_EQ(got, expected);
    EXPECT_EQ(psp_load_u8(WINDOW + 36), 3u);
    if (c.a3 != 0xFFFFFFFF) {
      EXPECT_EQ(sprintf_a3, c.a3);
    }
    if (c.t0 != 0xFFFFFFFF) {
      EXPECT_EQ(sprintf_t0, c.t0);
    }
  }
}

// The log has 37 rows. Top 0 starts inside entry 0, top 31 leaves only the last six rows visible
// and top -20 shows none, yet the count must be the same each time. Rows that are not drawn have
// to advance the row number just like drawn ones.
TEST_F(ProfileLogTest, RowsOutsideTheWindowStillCount) {
  // Three details of the blocks with their own counting paths, before and after the window.
  const u32 KINDS[] = {3, 13, 0};
  for (u32 k = 0; k < 8; ++k) {
    set_entry(k, 10 + k, k == 0 ? 2 : 0);
    for (u32 i = 0; i < 3; ++i) detail(k, i, static_cast<u8>(KINDS[i]), 1, 1);
  }
  // Entry 0 is an icon entry, so neither this name nor its three details may add rows to its two.
  name(entry(0) + 36, "Q");
  for (s8 top : {s8{0}, s8{3}, s8{20}, s8{31}, s8{-20}}) {  // -20: every row below the window
    SCOPED_TRACE(top);
    draw(top);
    EXPECT_EQ(psp_load_u8(WINDOW + 36), 2u + 7 * 5);  // entry 0: stamp and icon row; the others 5 each
  }
}

TEST_F(ProfileLogTest, EquipNames) {
  // The table 0 record used when the value does not give a usable equipment record.
  psp_store_u16(0x089AC8E4, 444);
  struct Case { u32 parameter, value, record; };
  // Parameter 5 reads table 3 and parameter 6 table 5. 1500 is still accepted as a record number,
  // while 1501 and 0xFFFFFFFF fall back to record 444 of table 0, as does parameter 0 with
  // 0x10005.
  const Case CASES[] = {
      {5, 1500, 0x0B030000 + 1500}, {6, 1500, 0x0B050000 + 1500}, {5, 1501, 0x0B000000 + 444},
      {5, 0xFFFFFFFF, 0x0B000000 + 444}, {0, 0x10005, 0x0B000000 + 444}, {5, 7, 0x0B030007},
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.value);
    set_entry(0, 1, 3);
    detail(0, 0, 1, c.parameter, c.value);
    std::vector<std::string> got = draw(0);
    // The name row ends the list with three calls, sprintf, attr and printf, so the sprintf is
    // third from the end; the check keeps that index within the list.
    ASSERT_GE(got.size(), 3u);
    EXPECT_EQ(got[got.size() - 3], "sprintf " + s(msg(0x09B05630)) + " " + s(c.record));
  }
  // Outside the window only the format is fetched.
  set_entry(0, 1, 3);
  draw(2);
  EXPECT_EQ(psp_load_u8(WINDOW + 36), 2u);
}

// The flag row and the named row are kind blocks of their own, reached through the kind table;
// each places one row, counted also outside the window.
TEST_F(ProfileLogTest, FlagAndNamedRows) {
  psp_store_u32(PROFILE_LOG_PAGE_KIND_TABLE + 4 * 5, ge::psp_func_088F8DDC::address);
  psp_store_u32(PROFILE_LOG_PAGE_KIND_TABLE + 4 * 2, ge::psp_func_088F8E98::address);
  psp_store_u32(PROFILE_LOG_PAGE_KIND_TABLE + 4 * 6, ge::psp_func_088F8E98::address);
  psp_store_u16(0x089AD058 + 2 * 7, 333);  // flag 7's table-0 name
  set_entry(0, 1, 5);
  // The halfword at +6 of the entry is the number both blocks look up: flag 7 here, name 3 in the
  // next two entries.
  psp_store_u16(entry(0) + 6, 7);
  set_entry(1, 1, 2);  // kind 2: the first format
  psp_store_u16(entry(1) + 6, 3);
  set_entry(2, 1, 6);  // any other kind: the second
  psp_store_u16(entry(2) + 6, 3);
  std::vector<std::string> got = draw(0);
  // Skips the six head lines and the two calls of the stamp row. The three entries share stamp 1,
  // so there is only one such row.
  const std::vector<std::string> rows(got.begin() + 8, got.end());
  // Both named rows use number 3 and get the message id stored at 0x09B05306, which is 0x306; only
  // the format differs between kind 2 and kind 6.
  EXPECT_EQ(rows, (std::vector<std::string>{"sprintf " + s(msg(0x09B0563E)) + " " + s(0x0B000000 + 333), "attr 3",
                                            "printf 36 " + y(1) + " " + s(LINE),
                                            "sprintf " + s(msg(0x09B05656)) + " " + s(0x0A000000 + 0x306), "attr 3",
                                            "printf 36 " + y(2) + " " + s(LINE),
                                            "sprintf " + s(msg(0x09B05658)) + " " + s(0x0A000000 + 0x306), "attr 3",
                                            "printf 36 " + y(3) + " " + s(LINE)}));
  EXPECT_EQ(psp_load_u8(WINDOW + 36), 4u);
  // Rows 0 and 1 above the window: the flag row is not drawn, but counted.
  got = draw(2);
  // The two sprintf calls left belong to the named rows on rows 2 and 3.
  EXPECT_EQ(std::count_if(got.begin(), got.end(), [](const std::string& l) { return l.rfind("sprintf", 0) == 0; }), 2);
  // Top 2 calls for the upper mark, and with four rows in all nothing lies below the window, so no
  // lower mark follows it.
  EXPECT_EQ(got.back(), "mark 440 37 0");
  EXPECT_EQ(psp_load_u8(WINDOW + 36), 4u);
}

}  // namespace
