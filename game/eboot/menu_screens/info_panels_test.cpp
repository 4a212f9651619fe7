// The information windows: the entry panel (no entry, position indicator, lines, best values
// with marks and percentages, picture), the threshold marks, the pair record list with hidden and
// marked rows and the locked or unlocked details, and the equipment rows and attribute line.
#include <gtest/gtest.h>

#include <bit>
#include <string>
#include <vector>

#include "game/eboot/loader_3d/menu_context.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/file_system.h"
#include "game_records/eboot/loader_request.h"
#include "game/eboot/menu_screens/menu_test.h"
#include "game_records/eboot/globals.h"

namespace {

namespace eb = game::eboot;

constexpr u32 CTX = 0x08B00000;
constexpr u32 CHARACTER = 0x08B10000;
constexpr u32 STATE = 0x08A80000;
constexpr u32 TEXT = 0x08B20000;
// The faked lookups place the record of id n at base + 16 * n, so a logged text address tells both
// table and id. The bases lie 0x20000 apart, which keeps ids below 8192 from running into the next
// table.
constexpr u32 MESSAGES = 0x08C00000;
constexpr u32 NAMES = 0x08C20000;
constexpr u32 TABLE17 = 0x08C40000;
constexpr u32 RECORD = 0x08B50000;

// Guest functions run for real while the calls they make are replaced by fakes that append a line
// to `seen`. The tests then compare the order and arguments of those lines.
class InfoPanelsTest : public MenuTest {
 protected:
  void SetUp() override {
    MenuTest::SetUp();
    psp_store_u32(GAME_STATE_PTR, STATE);
    psp_store_u32(TEXT_SYSTEM_PTR, TEXT);
    psp_store_u32(0x08A62C50, 0x08B60000);
    psp_store_u32(0x08A62C54, 0x08B61000);
    psp_store_u32(0x08A62C7C, 0x08B62000);
    // The registers are read when the guest makes the call, and printed as unsigned decimals, so
    // -2 appears as 4294967294.
    auto logger = [this](const char* what, std::vector<int> regs) {
      return [this, what, regs] {
        std::string l = what;
        for (int r : regs) l += " " + std::to_string(reg(r));
        seen.push_back(l);
      };
    };
    fake_fn(eb::game_data_table0_record::address, [this] { reg(R_V0) = MESSAGES + 16 * reg(R_A1); });
    fake_fn(eb::game_data_table1_record::address, [this] { reg(R_V0) = NAMES + 16 * reg(R_A1); });
    fake_fn(eb::game_data_table17_record::address, [this] { reg(R_V0) = TABLE17 + 16 * reg(R_A1); });
    // Nothing is written to the target buffer. A3 is logged just for message 5, which the entry
    // panel test uses as its percentage format: there A2 and A3 hold the two halves of a double,
    // while the title calls leave A3 unset.
    fake_fn(eb::sprintf::address, [this] {
      seen.push_back("sprintf " + n(reg(R_A1)) + " " + n(reg(R_A2)) + (reg(R_A1) == MESSAGES + 16 * 5 ? " " + n(reg(R_A3)) : ""));
    });
    // The second logged number tells the windows apart: the record list windows pass 1 in A2, the
    // entry panel passes its title buffer and logs 0.
    fake_fn(eb::ui_layout_copy_offset::address, [this] {
      seen.push_back("copy " + n(reg(R_A1)) + " " + n(reg(R_A2) == 1 ? 1 : 0));
      // Forty bytes fit the frames exactly: the list box at +96 ends where the detail box at +136
      // starts, and that one ends with the 176-byte frame. In the entry panel, a longer fill from
      // +116 would reach the result byte at +159.
      for (u32 i = 0; i < 40; ++i) psp_store_u8(reg(R_A0) + i, 0);
      // Expected coordinates below derive from this box: x 10, y 20, width 212, text origin (30,
      // 50), row pitch 14. The pair at +36 and +38 places the heading of the detail window.
      psp_store_u16(reg(R_A0) + 0, 10);
      psp_store_u16(reg(R_A0) + 2, 20);
      psp_store_u16(reg(R_A0) + 4, 212);
      psp_store_u16(reg(R_A0) + 12, 30);
      psp_store_u16(reg(R_A0) + 14, 50);
      psp_store_u16(reg(R_A0) + 16, 14);
      psp_store_u16(reg(R_A0) + 36, 18);
      psp_store_u16(reg(R_A0) + 38, 27);
    });
    fake_fn(eb::ui_icon_draw_by_kind::address, logger("window", {R_A3, R_T0, R_T1}));
    fake_fn(eb::ui_number_text_draw::address, logger("indicator", {R_A2, R_A3, R_T0, R_T1}));
    fake_fn(eb::text_printf::address, logger("printf", {R_A1, R_A2, R_A3, R_T0}));
    fake_fn(eb::text_printf_attr::address, logger("attrprintf", {R_A1, R_A2, R_A3, R_T0, R_T1}));
    // Position and format are logged; the value argument in T0 is not part of the line.
    fake_fn(eb::text_printf_layout::address, logger("layout", {R_A1, R_A2, R_A3}));
    fake_fn(eb::text_set_attr_351::address, logger("attr351", {R_A1}));
    fake_fn(eb::ui_sprite_draw::address, logger("sprite", {R_A1, R_A2, R_A3}));
    fake_fn(eb::ui_sprite_draw_at::address, logger("spriteat", {R_A1, R_A2, R_A3, R_T0, R_T1}));
    fake_fn(eb::ui_list_rows_draw::address, logger("picture", {R_A1, R_A2, R_A3, R_T0}));
  }
  // A0 is overwritten with the context here, so a test sets its other argument registers before
  // calling this. The RA check shows that the function restored the return address from its frame.
  void run(u32 address) {
    seen.clear();
    reg(R_A0) = CTX;
    call(address);
    EXPECT_EQ(reg(R_RA), GuestTest::RETURN_POINT);
  }
  static std::string n(u32 x) { return std::to_string(x); }
  // Matches a whole line at any position, so it checks that a call happened but not its order.
  bool has(const std::string& line) const {
    for (const std::string& s : seen)
      if (s == line) return true;
    return false;
  }
  std::vector<std::string> seen;
};

TEST_F(InfoPanelsTest, ThresholdMarks) {
  psp_store_u16(RECORD + 4, 100);  // first
  psp_store_u16(RECORD + 6, 200);  // second
  // The thresholds are read as signed halfwords, so 0xFFF6 becomes -10.
  psp_store_u16(RECORD + 8, 0xFFF6);  // low: -10
  struct Case {
    u32 value, level, frame, mark;
  };
  // Zero is tested before the thresholds and gives no mark. Values at or below the low one (-10,
  // -16) give level 2 with sprite 420, and 5 falls between low and first, so it has none. From 100
  // the level is 1, from 200 it is 2, and 0x10000 + 150 counts as 150 because the upper half is
  // dropped.
  const Case cases[] = {{0, 0, 0, 0},       {0xFFF6, 2, 32, 420}, {0xFFF0, 2, 32, 420}, {5, 0, 0, 0},
                        {100, 1, 31, 421},  {199, 1, 31, 421},    {200, 2, 32, 421},    {0x10000 + 150, 1, 31, 421}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    reg(R_A1) = RECORD;
    // Both coordinates overflow 16 bits on purpose. The frame goes to (64, 65535), and the mark,
    // offset by (5, 4), wraps to (69, 3).
    reg(R_A2) = 0x10040;
    reg(R_A3) = 0xFFFF;
    reg(R_T0) = c.value;
    run(eb::threshold_marks_draw::address);
    EXPECT_EQ(reg(R_V0), c.level);
    if (c.level == 0) {
      EXPECT_TRUE(seen.empty());
    } else {
      EXPECT_EQ(seen, (std::vector<std::string>{"sprite 64 65535 " + n(c.frame), "sprite 69 3 " + n(c.mark)}));
    }
  }
}

TEST_F(InfoPanelsTest, EntryPanel) {
  // The fakes capture these by reference, so changing one alters the next run. With a single
  // unlocked entry the position indicator is skipped, since it needs at least two.
  u32 unlocked = 1, listed = 0, total = 0;
  fake_fn(eb::unlocked_entry_count::address, [&] { reg(R_V0) = unlocked; });
  // The ordinal is cut to its low byte and made zero-based: 0x103 becomes 3, then 2.
  fake_fn(eb::unlocked_entry_ordinal::address, [&] { reg(R_V0) = 0x103; });
  fake_fn(eb::record_sum_capped_9999::address, [&] { reg(R_V0) = total; });
  fake_fn(eb::id_in_listed_set::address, [&] {
    EXPECT_EQ(reg(R_A1), 4u);  // the record's category
    reg(R_V0) = listed;
  });
  // The result byte goes through the pointer in A2 and later selects the table for the percentage.
  // The returned 0x10096 is sign-extended from 16 bits to 150.
  fake_fn(eb::id_list_total_4580::address, [&] {
    psp_store_u8(reg(R_A2), 2);
    reg(R_V0) = 0x10096;  // 150
  });
  fake_fn(eb::id_list_total_4634::address, [&] { reg(R_V0) = 50; });
  fake_fn(eb::table_percent_scale::address, [&] {
    seen.push_back("percent " + n(reg(R_A1)) + " " + n(reg(R_A2)));
    guest_regs.f[0] = static_cast<f32>(reg(R_A2)) / 10.0f;
  });
  // Soft-float convention: the float arrives in f12 and the double leaves with its low word in V0
  // and its high word in V1.
  fake_fn(eb::__extendsfdf2::address, [&] {
    const double d = guest_regs.f[12];
    const u64 bits = std::bit_cast<u64>(d);
    reg(R_V0) = static_cast<u32>(bits);
    reg(R_V1) = static_cast<u32>(bits >> 32);
  }, {regs(R_V0, R_V1)});
  psp_store_u16(0x089AC638, 8);
  // No entry: the window and the centred text only.
  psp_store_u8(CTX + 1497, 0xFF);
  run(eb::entry_info_panel_draw::address);
  // The four lines are the title sprintf, the box copy, the window and the fixed text; the panel
  // returns before any entry data is read.
  ASSERT_EQ(seen.size(), 4u);
  EXPECT_EQ(seen[2], "window " + n(0xFFFFFFFF) + " 255 0");
  EXPECT_EQ(seen[3], "attrprintf 60 130 0 " + n(0x08938478) + " " + n(MESSAGES + 128));  // 10 + (212 - 112) / 2
  // Entry 2 of a category outside the listed set.
  const u32 r = UI_ICON_CELL_ROWS + 14 * 2;
  psp_store_u8(r + 1, 36);
  psp_store_u8(r + 2, 72);
  psp_store_u8(r + 3, 4);
  psp_store_u8(r + 12, 3);
  psp_store_u16(0x089AC63A, 1);
  psp_store_u16(0x089AC63C, 2);
  psp_store_u16(0x089AC63E, 3);
  // The text id tables hold halfwords, so index 4 from record byte +3 lands at +8, and index 3
  // from byte +12 lands at +6 in the other table.
  psp_store_u16(0x089AC65C + 8, 40);
  psp_store_u16(0x089AC648 + 6, 41);
  psp_store_u8(CTX + 1497, 2);
  total = 0x1234 + 0x10000;
  run(eb::entry_info_panel_draw::address);
  // The first three lines are title, box and window. Since the id is not in the listed set, no
  // best value lines or marks come between the printf and the picture.
  EXPECT_EQ(std::vector<std::string>(seen.begin() + 3, seen.end()),
            (std::vector<std::string>{"layout 30 50 " + n(MESSAGES + 16), "layout 30 66 " + n(MESSAGES + 32),
                                      "layout 30 82 " + n(MESSAGES + 48), "attr351 14",
                                      "printf 30 130 " + n(0x08938478) + " " + n(TABLE17 + 32), "spriteat 169 57 88 64 175",
                                      "picture 189 64 36 72"}));
  // In the listed set with a total: indicator (p of n), marks at +77 and percentages.
  unlocked = 5;
  // The total is still nonzero after masking, so this run takes the branch that computes
  // percentages.
  listed = 1;
  psp_store_u16(0x089AC640, 4);
  psp_store_u16(0x089AC642, 5);
  psp_store_u16(r + 4, 100);
  psp_store_u16(r + 6, 200);
  psp_store_u16(r + 8, 10);
  run(eb::entry_info_panel_draw::address);
  EXPECT_EQ(seen[3], "indicator 2 5 0 0");
  EXPECT_TRUE(has("percent 2 150"));
  EXPECT_TRUE(has("percent 2 50"));  // the result byte is kept from the first call
  EXPECT_TRUE(has("sprite 107 98 31"));   // 150: level 1 at (30 + 77, 50 + 48)
  EXPECT_FALSE(has("sprite 107 112 31"));  // 50: between the low and the first threshold
  // 150 scales to 15.0, whose double has a low word of 0 and a high word of 0x402E0000; the format
  // call must receive them in that order.
  const std::string fifteen = n(static_cast<u32>(std::bit_cast<u64>(static_cast<double>(15.0f))));
  EXPECT_TRUE(has("sprintf " + n(MESSAGES + 80) + " " + fifteen + " " + n(static_cast<u32>(std::bit_cast<u64>(15.0) >> 32))));
  EXPECT_TRUE(has("layout 30 98 " + n(MESSAGES + 64)));
  // The two numbers go out from the panel's own buffers (its 160-byte frame: +68 and +52).
  const u32 frame = reg(R_SP) - 160;
  // SP is back at the caller's value after the return, so subtracting the frame size gives the
  // panel's frame. These offsets must follow any change to its layout.
  EXPECT_TRUE(has("layout 128 98 " + n(frame + 68)));
  EXPECT_TRUE(has("layout 128 112 " + n(frame + 52)));
  // A zero total: the fixed text in both places and no marks.
  total = 0x10000;
  psp_store_u16(0x089AC644, 6);
  run(eb::entry_info_panel_draw::address);
  EXPECT_TRUE(has("layout 128 98 " + n(MESSAGES + 96)));
  EXPECT_TRUE(has("layout 128 112 " + n(MESSAGES + 96)));
  // The trailing space in the prefix matters: the picture's backdrop still logs "spriteat", which
  // must not count as a mark.
  for (const std::string& s : seen) EXPECT_NE(s.rfind("sprite ", 0), 0u) << s;
}

TEST_F(InfoPanelsTest, RecordList) {
  u32 unlocked = 0;
  fake_fn(eb::player_team_dispatch::address, [&] {
    EXPECT_EQ(reg(R_A1), RECORD);
    EXPECT_EQ(reg(R_A2), 1u);
    reg(R_V0) = unlocked;
  });
  fake_fn(eb::pending_record_text::address, [&] { reg(R_V0) = 0x08D00000; });
  run(eb::record_list_window_draw::address);
  // The title and the list box are prepared before the pending record is tested, hence two lines
  // rather than none.
  EXPECT_EQ(seen.size(), 2u);  // nothing without a pending record
  psp_store_u32(CTX + 1448, RECORD);
  psp_store_u8(CTX + 1475, 0xFF);
  psp_store_u8(CTX + 1476, 1);
  psp_store_u8(CTX + 1477, 3);
  // The low 14 bits of a row are the item id. Bit 15 selects attribute 2, bit 14 replaces the name
  // with the hidden text in attribute 10, and a zero halfword ends the page.
  psp_store_u16(CTX + 1480, 0x0011);
  psp_store_u16(CTX + 1482, 0xC123);
  psp_store_u16(CTX + 1484, 0x8022);
  psp_store_u16(CTX + 1486, 0);
  psp_store_u16(CTX + 1488, 0x0033);  // after the end
  psp_store_u16(CTX + 1452, 0x44);
  psp_store_u16(CTX + 1454, 0x55);
  psp_store_u8(CTX + 1467, 4);
  psp_store_u16(RECORD + 2, 0x66);
  psp_store_u8(RECORD + 4, 1);
  // Bit 2 hides the first item of the pair while locked; bit 3 is clear, so the second stays
  // visible. Bit 0 is clear too, which selects the heading id at 0x089AC630.
  psp_store_u8(RECORD + 7, 0x04);
  psp_store_u8(0x0893AF2C + 1, 7);
  psp_store_u16(0x089AC83A, 9);
  psp_store_u16(0x089AC620 + 2, 12);
  psp_store_u16(0x089AC630, 10);
  const std::string fmt = n(0x08938478), hidden = n(MESSAGES + 144);
  run(eb::record_list_window_draw::address);
  // Detail lines sit at 50 + 14 * row, so rows 1, 3, 4, 5 and 6 give 64, 92, 106, 120 and 134. The
  // last two are also moved 70 to the right.
  EXPECT_EQ(std::vector<std::string>(seen.begin() + 2, seen.end()),
            (std::vector<std::string>{
                "window " + n(0xFFFFFFFF) + " 255 0", "indicator 1 3 0 0",
                "attrprintf 30 50 0 " + fmt + " " + n(NAMES + 16 * 0x11),
                "attrprintf 30 64 10 " + fmt + " " + hidden,  // bit 14 wins
                "attrprintf 30 78 2 " + fmt + " " + n(NAMES + 16 * 0x22), "copy " + n(0x0893B0B8) + " 1",
                "window " + n(0xFFFFFFFF) + " 255 0", "layout 18 27 " + n(MESSAGES + 160),
                "attrprintf 30 64 10 " + fmt + " " + hidden,
                "attrprintf 30 92 10 " + fmt + " " + hidden,  // bit 2 keeps the first item hidden
                "attrprintf 30 106 0 " + fmt + " " + n(NAMES + 16 * 0x55),
                "attrprintf 100 120 10 " + fmt + " " + hidden, "attrprintf 100 134 10 " + fmt + " " + hidden}));
  unlocked = 1;
  // Bits 2 and 3 both ask for hiding, yet the unlocked answer overrides them. Bit 0 switches the
  // heading to the id at 0x089AC634.
  psp_store_u8(RECORD + 7, 0x0D);
  psp_store_u16(0x089AC634, 11);
  run(eb::record_list_window_draw::address);
  EXPECT_EQ(std::vector<std::string>(seen.end() - 6, seen.end()),
            (std::vector<std::string>{"layout 18 27 " + n(MESSAGES + 176),
                                      "attrprintf 30 64 0 " + fmt + " " + n(NAMES + 16 * 0x66),
                                      "attrprintf 30 92 0 " + fmt + " " + n(NAMES + 16 * 0x44),
                                      "attrprintf 30 106 0 " + fmt + " " + n(NAMES + 16 * 0x55),
                                      "attrprintf 100 120 7 " + fmt + " " + n(MESSAGES + 192),
                                      "attrprintf 100 134 0 " + fmt + " " + n(0x08D00000)}));
  // An empty first row: no rows, both windows.
  psp_store_u16(CTX + 1480, 0);
  run(eb::record_list_window_draw::address);
  // The detail box copy directly follows title, list box, window and indicator, which shows that
  // the row loop printed nothing.
  EXPECT_EQ(seen[4], "copy " + n(0x0893B0B8) + " 1");
}

TEST_F(InfoPanelsTest, EquipmentRowsAndAttributeLine) {
  std::vector<std::string> icons;
  // Eight arguments travel in registers and the ninth is read from the bottom of the caller's
  // frame.
  fake_fn(eb::ui_item_name_draw::address, [&] {
    icons.push_back(n(reg(R_A1)) + " " + n(reg(R_A2)) + " " + n(reg(R_A3)) + " " + n(reg(R_T0)) + " " + n(reg(R_T1)) +
                    " " + n(reg(R_T2)) + " " + n(reg(R_T3)) + " " + n(psp_load_u32(reg(R_SP))));
  });
  fake_fn(eb::equip_kind_dispatch_a::address, [&] { reg(R_V0) = 0x08D00000 + 256 * reg(R_A1) + reg(R_A2); });
  // A column set takes four bytes: an unsigned icon x, then a signed name x.
  psp_store_u16(0x08938598 + 4, 300);  // set 1: icon x 300, name x -2
  psp_store_u16(0x08938598 + 6, 0xFFFE);
  psp_store_u16(0x08939700 + 4, 24);
  psp_store_u16(0x08939700 + 6, 20);
  psp_store_u16(0x089AC8E0, 1);
  psp_store_u16(0x089AC8E2, 2);
  psp_store_u8(CHARACTER + 1257, 9);
  psp_store_u16(CHARACTER + 1258, 77);
  // A shuffled order makes row and kind differ, so using the row number to find an entry would
  // fail the test. Armour entries start at 1268 + 12 * kind.
  const u32 kinds[5] = {2, 0, 4, 1, 3};
  for (u32 i = 0; i < 5; ++i) {
    psp_store_u8(0x0893AEB8 + 4 * i, kinds[i]);
    // The entry's own byte differs from its kind, which shows that an armour icon takes the kind
    // from the row table.
    psp_store_u8(CHARACTER + 1269 + 12 * kinds[i], 10 + kinds[i]);
    psp_store_u16(CHARACTER + 1270 + 12 * kinds[i], 100 + kinds[i]);
  }
  reg(R_A1) = CHARACTER;
  reg(R_A2) = 1;
  run(eb::equipment_list_draw::address);
  ASSERT_EQ(icons.size(), 6u);
  EXPECT_EQ(icons[0], "9 77 300 68 24 20 255 0");
  EXPECT_EQ(seen[0], "layout " + n(0xFFFFFFFE) + " 74 " + n(MESSAGES + 16));
  for (u32 i = 0; i < 5; ++i) {
    SCOPED_TRACE(i);
    const u32 k = kinds[i];
    EXPECT_EQ(icons[1 + i], n(k) + " " + n(100 + k) + " 300 " + n(94 + 26 * i) + " 24 20 255 0");
    EXPECT_EQ(seen[1 + i], "layout " + n(0xFFFFFFFE) + " " + n(100 + 26 * i) + " " + n(MESSAGES + 32));
  }
  // The attribute line.
  fake_fn(eb::equip_attr_byte::address, [&] {
    EXPECT_EQ(reg(R_A1), 9u);
    EXPECT_EQ(reg(R_A2), 77u);
    // Only the low byte counts: 3 picks the halfword at +6, which holds message 5.
    reg(R_V0) = 0x103;
  });
  psp_store_u16(0x089AC8AC + 6, 5);
  reg(R_A1) = 40;
  reg(R_A2) = 50;
  reg(R_A3) = CHARACTER + 1256;
  run(eb::equip_attr_name_print::address);
  EXPECT_EQ(seen, (std::vector<std::string>{"printf 40 50 " + n(0x08938478) + " " + n(MESSAGES + 80)}));
}

}  // namespace
