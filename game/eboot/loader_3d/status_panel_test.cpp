// The status panel: heading, title and footer around each of its bodies, the number column's
// two formats, the list body's skipped entries and footer row, and the capped total and the
// percentage.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/kit/guest_test.h"
#include "kit_gen/eboot.h"

namespace {

namespace eb = game::eboot;

// Runs status_panel_draw against guest memory and compares the text calls it makes, in order, with
// a predicted list of strings. The fixture plants the globals and records the panel reads, and
// swaps the functions it calls for fakes; the text fakes append their name and argument registers
// to one shared log. A test seeds its records, writes the expected body lines by hand and usually
// lets frame() wrap them in heading, title and footer. Since frame() reads message numbers from
// guest memory, those must be stored before it is called.
constexpr u32 CTX = 0x08A00000, GS = 0x08A20000, WA = 0x08000000, TS = 0x08A50000, PLAYER = 0x08A58000;
constexpr u32 BODY_ENTRIES[6] = {0x08849f00, 0x0884a108, 0x0884a35c, 0x0884a448, 0x0884a4e4, 0x0884a530};

class StatusPanelTest : public GuestTest {
 protected:
  void SetUp() override {
    GuestTest::SetUp();
    register_module(game::eboot::kit_register_module);
    psp_store_u32(0x089CC438, GS);
    psp_store_u32(0x08A631A0, WA);
    psp_store_u32(0x08A631A8, TS);
    psp_store_u32(0x08A62C7C, PLAYER);
    psp_store_u32(0x09A44C5C, 0x08A70000);
    psp_store_u32(WA + 0xF7A574, 2);
    // The offsets are halfwords indexed by language, so language 2 sits at +4. The stored 30 and
    // 40 have to come out as 352 and 362 in frame(), that is, added to a base of 322.
    psp_store_u16(0x0893B760 + 4, 30);   // heading x 352 in language 2
    psp_store_u16(0x0893B770 + 4, 40);   // footer x 362
    for (u32 i = 0; i < 6; ++i) psp_store_u32(0x08931220 + 4 * i, BODY_ENTRIES[i]);
    fake_fn(game::game_task::data_block_entry_lookup::address, [this] {
      EXPECT_EQ(reg(R_A0), 0x08A70000u);
      reg(R_V0) = 0x09000000 + reg(R_A1);
    });
    // Makes a fake that logs its name and the registers from a1 on as signed decimals. Counting
    // upward works because t0 and t1 directly follow a3, so five arguments cover a1 to t1. a0 is
    // not logged.
    const auto text = [this](const char* name, int args) {
      return [this, name, args] {
        std::string s = name;
        for (int r = R_A1; r < R_A1 + args; ++r) s += " " + std::to_string(static_cast<s32>(reg(r)));
        log.push_back(s);
      };
    };
    fake_fn(eb::text_printf::address, text("printf", 4));
    fake_fn(eb::text_printf_attr::address, text("attr", 5));
    fake_fn(eb::text_printf_here::address, text("here", 3));
    fake_fn(eb::text_set_position::address, text("at", 2));
    fake_fn(eb::text_set_attr_302::address, text("style", 1));
    fake_fn(eb::menu_time_print::address, text("time", 3));
    fake_fn(eb::menu_number_print::address, text("number", 3));
    fake_fn(eb::byte46_kind_switch::address, [this] { reg(R_V0) = 0x100; });
    fake_fn(eb::save_link_field_get::address, [this] {
      EXPECT_EQ(reg(R_A0), CTX);
      reg(R_V0) = 0x08A80000;
    });
    // The two footer numbers differ, so frame() would catch them being swapped or read from the
    // wrong record.
    psp_store_u32(0x08A80000 + 8, 4321);
    psp_store_u32(PLAYER + 20, 8765);
    // Returning a per-table base plus the index lets a logged name show both which table was asked
    // and for which record.
    fake_fn(eb::game_data_table0_record::address, [this] { reg(R_V0) = 0x09500000 + reg(R_A1); });
    fake_fn(eb::game_data_table1_record::address, [this] { reg(R_V0) = 0x09600000 + reg(R_A1); });
    // Item ids go through this table before the table 0 lookup: id 10 becomes 0x30A and its name
    // 0x0950030A. Only ids below 64 are seeded.
    for (u32 n = 0; n < 64; ++n) psp_store_u16(0x089AC710 + 2 * n, 0x300 + n);
    psp_store_u16(0x089B5588, 0x21);  // the two footer labels
    psp_store_u16(0x089B558A, 0x22);
  }
  // Only the page, the flags and the log are reset here; records seeded earlier in a test stay in
  // place for its later draws.
  std::vector<std::string> draw(u32 page, u32 flags) {
    log.clear();
    psp_store_u8(CTX + 1412, page);
    psp_store_u8(CTX + 1510, flags);
    reg(R_A0) = CTX;
    call(eb::status_panel_draw::address);
    return log;
  }
  static std::string id(u32 message) { return std::to_string(0x09000000 + message); }
  // Predicts the whole log around a body. The first five entries are fixed, so body lines start at
  // index 5. Footer lines lie at 16 * (footer_row + 4) and one row below: the default 7 gives y
  // 176 and 192, and 8 gives 192 and 208.
  std::vector<std::string> frame(u32 page, std::vector<std::string> body, u32 footer_row = 7) {
    std::vector<std::string> out = {"attr 252 224 5 " + std::to_string(0x0893B650) + " " + id(psp_load_u16(0x089B558C)),
                                    "style 0", "time 352 224 0",
                                    "attr 252 96 5 " + std::to_string(0x0893B650) + " " + id(psp_load_u16(0x089B5578 + 2 * page)),
                                    "style 0"};
    out.insert(out.end(), body.begin(), body.end());
    const std::string r4 = std::to_string(16 * (footer_row + 4)), r5 = std::to_string(16 * (footer_row + 5));
    const std::vector<std::string> tail = {
        "style 5",
        "printf 252 " + r4 + " " + std::to_string(0x0893B650) + " " + id(psp_load_u16(0x089B5588)),
        "printf 252 " + r5 + " " + std::to_string(0x0893B650) + " " + id(psp_load_u16(0x089B558A)),
        "style 0", "number 362 " + r4 + " 4321", "number 362 " + r5 + " 8765"};
    out.insert(out.end(), tail.begin(), tail.end());
    return out;
  }
  std::string name_line(u32 y, u32 name) {
    return "printf 252 " + std::to_string(y) + " " + id(psp_load_u16(0x089B5592)) + " " + std::to_string(name);
  }
  std::vector<std::string> log;
};

TEST_F(StatusPanelTest, PagesWithoutABody) {
  // Distinct titles make a wrong page index visible: page 5 must show message 0x45.
  for (u32 i = 0; i < 8; ++i) psp_store_u16(0x089B5578 + 2 * i, 0x40 + i);
  psp_store_u16(0x089B558C, 0x11);
  EXPECT_EQ(draw(5, 0), frame(5, {}));
  EXPECT_EQ(draw(6, 0), frame(6, {}));
  EXPECT_EQ(draw(7, 0), frame(7, {}));
}

TEST_F(StatusPanelTest, ListBodySkipsEmptyEntries) {
  // The zero at index 1 is the entry to skip. The first number printed is the count less the byte
  // at +4 of the entry's object, kept to 8 bits: entry 2 gives 9 - 2 = 7, while entry 4 gives 2 -
  // 4, which wraps to 254.
  const u8 counts[5] = {3, 0, 9, 4, 2};
  for (u32 i = 0; i < 5; ++i) {
    psp_store_u32(PLAYER + 1896 + 4 * i, 0x08A90000 + 16 * i);
    psp_store_u8(0x08A90000 + 16 * i + 4, i);
    psp_store_u8(PLAYER + 1916 + i, 10 + i);
    psp_store_u8(PLAYER + 1921 + i, counts[i]);
  }
  psp_store_u8(PLAYER + 1926, 5);
  std::vector<std::string> body;
  u32 y = 112;
  for (u32 i = 0; i < 5; ++i) {
    if (counts[i] == 0) continue;
    body.push_back(name_line(y, 0x09500000 + 0x300 + 10 + i));
    body.push_back("at 392 " + std::to_string(y));
    body.push_back("here " + std::to_string(0x0893B78C) + " " + std::to_string((counts[i] - i) & 0xFF) + " " + std::to_string(counts[i]));
    // The row advances only for a drawn entry, so entry 2 lands at y 128, directly below entry 0.
    y += 16;
  }
  EXPECT_EQ(draw(1, 4), frame(1, body, 8));
  // With three entries, of which entry 1 is skipped, two rows of three log lines remain. The
  // footer returns to row 7; the four rows above had pushed it to 8.
  psp_store_u8(PLAYER + 1926, 3);
  body.resize(6);
  EXPECT_EQ(draw(1, 4), frame(1, body, 7));
}

TEST_F(StatusPanelTest, FirstEntriesBody) {
  psp_store_u32(PLAYER + 1896, 0x08A90000);
  psp_store_u8(0x08A90000 + 4, 2);
  psp_store_u8(PLAYER + 1916, 5);
  psp_store_u8(PLAYER + 1921, 7);
  psp_store_u32(PLAYER + 1940, 0x08A90100);
  psp_store_u8(0x08A90100 + 4, 1);
  psp_store_u8(PLAYER + 1960, 6);
  psp_store_u8(PLAYER + 1965, 9);
  // This byte follows the count of group B's first entry. The expected rows show 7 - 2 = 5 and 9 -
  // 1 = 8, so 77 must not reach the output.
  psp_store_u8(PLAYER + 1966, 77);
  psp_store_u8(PLAYER + 1970, 1);
  const std::string one = std::to_string(0x0893B794);
  EXPECT_EQ(draw(0, 1), frame(0, {name_line(112, 0x09500305), "at 392 112", "here " + one + " 5 0",
                                  name_line(128, 0x09500306), "at 392 128", "here " + one + " 8 0"}));
  // The same item in both groups, or an empty group B: the kind's two halfwords.
  psp_store_u32(PLAYER + 1824, 0x08A90200);
  psp_store_u8(0x08A90200 + 488, 3);
  // Kind 3 selects the halfword at +6 in both tables. 0xFFF0 + 0x20 is 0x10010, which must print
  // as 16, the same as -16 + 32.
  psp_store_u16(PLAYER + 668 + 6, 0xFFF0);
  psp_store_u16(PLAYER + 848 + 6, 0x20);
  psp_store_u8(PLAYER + 1970, 0);
  EXPECT_EQ(draw(0, 1), frame(0, {name_line(112, 0x09500305), "at 392 112", "here " + one + " 16 0"}));
  // Without bit 0 the body is the slot body.
  fake_fn(eb::slot8_entry_state::address, [this] { reg(R_V0) = 0; });
  EXPECT_EQ(draw(0, 0), frame(0, {}));
}

TEST_F(StatusPanelTest, SlotBodies) {
  u32 states[2] = {2, 3};
  fake_fn(eb::slot8_entry_state::address, [&] {
    EXPECT_EQ(reg(R_A0), PLAYER);
    reg(R_V0) = states[reg(R_A1)];
  });
  fake_fn(eb::slot8_entry_id::address, [this] { reg(R_V0) = 20 + reg(R_A1); });
  // For a slot in state 2 the first number is 0x109 - 12 = 253 and the second is 0x109 cut to a
  // byte, 9.
  fake_fn(eb::slot8_value_1854::address, [this] { reg(R_V0) = 0x109 + reg(R_A1); });
  fake_fn(eb::slot8_value_1838::address, [this] { reg(R_V0) = 12; });
  // State 3 takes its first number from the table at +668, indexed by the entry id, here 21 for
  // slot 1.
  psp_store_u8(PLAYER + 668 + 2 * 21, 44);
  const std::string two = std::to_string(0x0893B78C);
  EXPECT_EQ(draw(1, 0), frame(1, {name_line(112, 0x09500300 + 20), "at 392 112", "here " + two + " 253 9"}));
  EXPECT_EQ(draw(1, 2), frame(1, {name_line(112, 0x09500300 + 21), "at 392 112", "here " + two + " 44 1"}));
  // Bit 0 only changes the number format; bit 1 picks the slots.
  EXPECT_EQ(draw(1, 1), frame(1, {name_line(112, 0x09500300 + 20), "at 392 112", "here " + std::to_string(0x0893B794) + " 253 9"}));
  // The fake holds states by reference, so these writes change its next answers without installing
  // it again.
  states[0] = 1;
  states[1] = 1;
  // The high bits set here and in the next fake must be dropped before printing. Slot 1 with id 21
  // yields 0x10000 + 21 and 0x30000 + 100 + 21, expected as 21 and 121; the factor 100 shows that
  // the slot index is passed on.
  fake_fn(eb::lookup_id_in_four_pairs::address, [this] {
    EXPECT_EQ(reg(R_A2), 0u);
    reg(R_V0) = 0x10000 + reg(R_A1);
  });
  fake_fn(eb::slot8_entry_value_if_id::address, [this] { reg(R_V0) = 0x30000 + 100 * reg(R_A2) + reg(R_A1); });
  EXPECT_EQ(draw(2, 0), frame(2, {name_line(112, 0x09600000 + 20), "at 385 112", "here " + two + " 20 20",
                                  name_line(128, 0x09600000 + 21), "at 385 128", "here " + two + " 21 121"}));
}

TEST_F(StatusPanelTest, PercentageAndTotal) {
  std::vector<u32> printed;
  fake_fn(eb::sprintf::address, [&] {
    EXPECT_EQ(reg(R_A1), 0x0893B64Cu);
    printed.push_back(reg(R_A2));
  });
  // This byte must print as 120, so the percentage is not held to 100.
  psp_store_u8(GS + 911, 0xFE);
  const std::vector<std::string> body = {
      "printf 336 96 " + id(psp_load_u16(0x089B5590)) + " " + std::to_string(0x08A00000 - 0) + " 0",
  };
  std::vector<std::string> got = draw(3, 0);
  EXPECT_EQ(printed, (std::vector<u32>{120}));
  // Guards the indexing below: entries 0 to 4 belong to the frame, 5 and 6 to the body.
  ASSERT_GE(got.size(), 7u);
  // Compares only the position, since the arguments after it include a message id and the address
  // of the formatted text.
  EXPECT_EQ(got[5].substr(0, 14), "printf 336 96 ");
  EXPECT_EQ(got[6], "printf 252 112 " + std::to_string(0x0893B650) + " " + id(psp_load_u16(0x089B558E)));
  (void)body;
  u32 total = 2500000;
  fake_fn(eb::sum_words_1456_1460::address, [&] { reg(R_V0) = total; });
  std::vector<u32> limits;
  // Replaces the fixture's fake in order to capture t1 as well, the argument after the four that
  // are logged. The x test keeps the footer's labels out of limits, which collects one value from
  // each of the four draws below.
  fake_fn(eb::text_printf::address, [&] {
    if (reg(R_A1) == 350) limits.push_back(reg(R_T1));
    log.push_back("printf " + std::to_string(reg(R_A1)) + " " + std::to_string(reg(R_A2)) + " " +
                  std::to_string(reg(R_A3)) + " " + std::to_string(reg(R_T0)));
  });
  const std::string fmt = std::to_string(0x0893B780);
  // The totals sit on both sides of the cap: 2,500,000 and 1,000,000 print as 999999, while
  // 999,999 and 12 pass unchanged.
  EXPECT_EQ(draw(4, 0), frame(4, {"printf 350 112 " + fmt + " 999999"}));
  total = 999999;
  EXPECT_EQ(draw(4, 0), frame(4, {"printf 350 112 " + fmt + " 999999"}));
  total = 1000000;
  EXPECT_EQ(draw(4, 0), frame(4, {"printf 350 112 " + fmt + " 999999"}));
  total = 12;
  EXPECT_EQ(draw(4, 0), frame(4, {"printf 350 112 " + fmt + " 12"}));
  EXPECT_EQ(limits, (std::vector<u32>{2000, 2000, 2000, 2000}));
}

TEST_F(StatusPanelTest, HeadingStyleInTheFirstPhase) {
  fake_fn(eb::byte46_kind_switch::address, [this] {
    EXPECT_EQ(reg(R_A0), GS);
    EXPECT_EQ(reg(R_A1), 0u);
    reg(R_V0) = 0x201;
  });
  std::vector<std::string> expected = frame(5, {});
  // Entry 1 is the style set just before the time is printed; the title's style at entry 4 stays
  // 0.
  expected[1] = "style 10";
  EXPECT_EQ(draw(5, 0), expected);
}

}  // namespace
