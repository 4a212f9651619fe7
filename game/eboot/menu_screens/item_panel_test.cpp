// The item panel: the entry's frame slots and registers at its blocks, the kind dispatch, the
// stats block's three layouts and marks, the text, skills, character, lines, detail, slot items
// and message blocks, and the shared return; every callee is faked and logged.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "game/eboot/menu_screens/menu_call_log.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/file_system.h"
#include "game_records/eboot/loader_request.h"
#include "game_records/eboot/work_area.h"
#include "game_records/eboot/globals.h"

namespace {

namespace eb = game::eboot;

// These addresses stand for separate blocks in the emulated memory. They differ in value so that a
// logged pointer shows which block a routine was given, for instance SLOT for the shown slot and
// OTHER for the compared one.
constexpr u32 CTX = 0x08B00000;
constexpr u32 CHARACTER = 0x08B10000;
constexpr u32 SLOT = 0x08B20000;
constexpr u32 OTHER = 0x08B20100;
constexpr u32 EQUIP = 0x08B40000;
constexpr u32 DATA = 0x08B50000;
constexpr u32 DATA_B = 0x08B50100;
constexpr u32 KINDS = 0x08B60000;
constexpr u32 TEXT = 0x08B70000;
constexpr u32 WORK = 0x08B80000;
constexpr u32 STATE = 0x08A80000;
constexpr u32 MESSAGES = 0x08C00000;
constexpr u32 PROBE = 0x08B9F000;  // a block that records what it finds

// Numbers are written as signed 32-bit values, so a sign-extended x of -4 logs as "-4" while the
// same x kept as a halfword, 0xFFFC, logs as "65532". The expected strings rely on that
// difference.
std::string n(u32 v) { return std::to_string(static_cast<s32>(v)); }
// The faked record lookup returns MESSAGES plus the id, so m(700) is the pointer a routine holds
// after looking up message 700.
std::string m(u32 id) { return n(MESSAGES + id); }
const std::string S = n(0x08938478);

// Shared fixture: SetUp fills the globals and tables that the panel reads, draw() runs the real
// entry routine, and the fakes append one line per call to seen. Several fakes return extra bits
// above the byte or halfword that counts, so a routine that forgets to narrow the result fails the
// comparison.
class ItemPanelTest : public MenuLogTest {
 protected:
  // The base SetUp has to run first, since the stores and fakes below build on it. Derived
  // fixtures call this one first in the same way and then replace single fakes.
  void SetUp() override {
    MenuLogTest::SetUp();
    context = CTX;
    text_system = TEXT;
    // The attribute fake checks that its first argument is this pointer, so the store must be in
    // place before a draw with a slot.
    psp_store_u32(0x08A62C54, EQUIP);
    psp_store_u32(TEXT_SYSTEM_PTR, TEXT);
    psp_store_u32(GAME_STATE_PTR, STATE);
    psp_store_u32(WORK_AREA_PTR, WORK);
    psp_store_u32(WORK + WORK_AREA_LANGUAGE, 2);
    // One halfword per language, which the entry copies into its frame at +204. The values 0x100
    // and up differ from each other, so a wrong index or stride in the copy shows.
    for (u32 i = 0; i < 8; ++i) psp_store_u16(0x089385B8 + 2 * i, 0x100 + i);
    // draw() passes column 3, and each column has a pair of halfwords, hence the stride of 4. With
    // x -16 the first offset gives -16 + 12 = -4.
    psp_store_u16(0x089385C8 + 4 * 3, 12);      // column 3: first offset 12
    psp_store_u16(0x089385C8 + 4 * 3 + 2, 100);  // second offset 100
    // The returned table holds one panel kind per value of the low three flag bits; draw() writes
    // the byte that the entry will read.
    fake_fn(eb::item_panel_kind_table::address, [this] {
      EXPECT_EQ(reg(R_A0), CTX);
      seen.push_back("kinds " + n(reg(R_A1)) + " " + n(reg(R_A2)) + " " + n(reg(R_A3)));
      reg(R_V0) = KINDS;
    });
    // The class is the slot's kind plus one in the low byte: kind 5 gives 0x706, of which 6 must
    // be kept.
    fake_fn(eb::equip_kind_dispatch_b::address, [this] { reg(R_V0) = 0x700 | (reg(R_A1) + 1); });
    // The slot id in A2 decides which slot is meant, so SLOT and OTHER need different ids. A1 must
    // be that slot's kind byte at +1.
    fake_fn(eb::equip_attr_byte::address, [this] {
      EXPECT_EQ(reg(R_A0), EQUIP);
      EXPECT_EQ(reg(R_A1), psp_load_u8((reg(R_A2) == psp_load_u16(SLOT + 2) ? SLOT : OTHER) + 1));
      reg(R_V0) = 0x900 | (reg(R_A2) == psp_load_u16(SLOT + 2) ? shown_attribute : compared_attribute);
    });
    // The style byte is 30 plus the class, so kind 5 with class 6 gives 36 once the 0x600 is cut
    // off.
    fake_fn(eb::ui_byte_table_get::address, [this] { reg(R_V0) = 0x600 | (30 + reg(R_A1)); });
    fake_fn(eb::game_data_table0_record::address, [this] { reg(R_V0) = MESSAGES + reg(R_A1); });
    log_text_fn(eb::text_set_attr_302::address, "attr", {R_A1});
    log_text_fn(eb::text_printf_attr::address, "attrprintf", {R_A1, R_A2, R_A3, R_T0, R_T1});
    log_text_fn(eb::text_printf::address, "printf", {R_A1, R_A2, R_A3, R_T0});
    log_text_fn(eb::text_printf_layout::address, "layout", {R_A1, R_A2, R_A3, R_T0, R_T1});
    log_text_fn(eb::text_printf_layout_attr::address, "layoutattr", {R_A1, R_A2, R_A3, R_T0, R_T1});
    log_text_fn(eb::text_printf_layout_noxy::address, "noxy", {R_A1, R_A2});
    log_text_fn(eb::text_set_position::address, "at", {R_A1, R_A2});
    log_text_fn(eb::text_set_attr_351::address, "attr351", {R_A1});
    // T1 is either null or points to six mark bytes, one for each label. They are copied into the
    // line here because they are only worth reading while the call is running.
    fake_fn(eb::ui_label_column_draw::address, [this] {
      std::string marks;
      if (reg(R_T1) != 0) {
        for (u32 i = 0; i < 6; ++i) marks += " " + n(psp_load_u8(reg(R_T1) + i));
      }
      seen.push_back("labels " + n(reg(R_A1)) + " " + n(reg(R_A2)) + " " + n(reg(R_A3)) + " " + n(reg(R_T0)) + marks);
    });
    psp_store_u16(SLOT + 2, 300);
    psp_store_u16(OTHER + 2, 301);
  }
  // Sets the jump target for one panel kind. The panel jumps through this table, so a test must
  // fill the entry for a kind before drawing it.
  void blocks(u32 kind, u32 address) { psp_store_u32(0x089309F0 + 4 * kind, address); }
  // Clears the log and runs one panel. The kind byte is stored at the index given by the low three
  // flag bits, so flags of 0x102 put it at KINDS + 2.
  void draw(u32 slot, u32 flags, u32 compared, u32 kind) {
    seen.clear();
    psp_store_u8(KINDS + (flags & 7), kind);
    reg(R_A0) = CTX;
    reg(R_A1) = slot;
    // The coordinates are 16-bit values in wider registers: 0xFFF0 must be sign-extended to -16,
    // and the upper half of 0x10050 must be dropped to leave 80.
    reg(R_A2) = 0xFFF0;  // x -16
    reg(R_A3) = 0x10050;  // y 80
    reg(R_T0) = flags;
    reg(R_T1) = compared;
    reg(R_T2) = CHARACTER;
    reg(R_T3) = 3;
    run(eb::item_panel_draw::address);
  }
  // Matches at the start of the line only, so "printf" does not pick up "attrprintf" lines, though
  // "layout" would also pick up "layoutattr".
  std::vector<std::string> starting(const std::string& p) {
    std::vector<std::string> v;
    for (const auto& s : seen) {
      if (s.rfind(p, 0) == 0) v.push_back(s);
    }
    return v;
  }
  bool has(const std::string& l) { return std::find(seen.begin(), seen.end(), l) != seen.end(); }
  u32 shown_attribute = 0, compared_attribute = 0;
  // X = -16 + 12 (as u16), Y = 88
  static constexpr u32 X = 0xFFFC, Y = 88;
};

// The jump table is pointed at a probe, which runs in place of a block with the entry's frame
// still open. That makes the frame slots and saved registers a block depends on readable from the
// test.
TEST_F(ItemPanelTest, EntryFrameAndDispatch) {
  struct Seen {
    u32 kind, y, column4, dimmed, compared_attr, language, style, title, attribute, klass;
    u32 s0, s1, s2, s3, s4, s5, s6, s7, fp;
    u32 offsets[8];
  } got{};
  fake_fn(PROBE, [this, &got] {
    const u32 sp = reg(R_SP);
    // The braces fill Seen by position, so the order of the loads must follow the order of its
    // fields. The offsets start at zero and are filled by the loop below.
    got = {psp_load_u32(sp + 108), psp_load_u32(sp + 112), psp_load_u32(sp + 116), psp_load_u32(sp + 120),
           psp_load_u32(sp + 124), psp_load_u32(sp + 132), psp_load_u8(sp + 164), psp_load_u8(sp + 168),
           psp_load_u8(sp + 172), psp_load_u8(sp + 176), reg(R_S0), reg(R_S1), reg(R_S2), reg(R_S3), reg(R_S4),
           reg(R_S5), reg(R_S6), reg(R_S7), reg(R_FP), {}};
    for (u32 i = 0; i < 8; ++i) got.offsets[i] = psp_load_u16(sp + 204 + 2 * i);
    // The kind is kept in two frame slots, +108 and +128, and both must agree.
    EXPECT_EQ(psp_load_u32(sp + 128), got.kind);
    // leave as the shared return does: the saved registers back, the frame closed
    reg(R_RA) = psp_load_u32(sp + 44);
    reg(R_FP) = psp_load_u32(sp + 40);
    // The probe is entered by a jump, so it has to undo the frame itself; without this the caller
    // would get back wrong saved registers and a stack pointer 224 bytes too low.
    for (int k = 0; k < 8; ++k) reg(R_S0 + k) = psp_load_u32(sp + 8 + 4 * static_cast<u32>(k));
    reg(R_SP) = sp + 224;
  });
  blocks(4, PROBE);
  shown_attribute = 8;
  compared_attribute = 6;
  psp_store_u8(SLOT + 1, 5);
  psp_store_u8(OTHER + 1, 2);
  // The low three bits of 0x102 select kind byte 2, and the table routine still receives the whole
  // flag word, logged as 258. Bit 3 is clear, so the panel is not dimmed.
  draw(SLOT, 0x102, OTHER, 4);
  EXPECT_EQ(seen, (std::vector<std::string>{"kinds " + n(SLOT) + " 258 " + n(OTHER), "attr 5"}));
  EXPECT_EQ(got.kind, 4u);
  EXPECT_EQ(got.y, 80u);
  EXPECT_EQ(got.column4, 12u);
  EXPECT_EQ(got.dimmed, 0u);
  EXPECT_EQ(got.compared_attr, 6u);
  EXPECT_EQ(got.language, 2u);
  EXPECT_EQ(got.style, 30u + 6);  // the class byte of kind 5: 6
  EXPECT_EQ(got.title, 5u);
  EXPECT_EQ(got.attribute, 8u);
  EXPECT_EQ(got.klass, 6u);
  EXPECT_EQ(got.s0, CTX);
  EXPECT_EQ(got.s1, OTHER);
  EXPECT_EQ(got.s2, X);
  EXPECT_EQ(got.s3, SLOT);
  EXPECT_EQ(got.s4, 0x102u);
  EXPECT_EQ(got.s5, 0xFFFFFFF0u);
  // S5 keeps the caller's x, sign-extended and without the column offset, while S2 holds the
  // shifted x as a halfword. Blocks use one or the other.
  EXPECT_EQ(got.s6, CHARACTER);
  EXPECT_EQ(got.s7, Y);
  EXPECT_EQ(got.fp, 0u);
  for (u32 i = 0; i < 7; ++i) EXPECT_EQ(got.offsets[i], 0x100 + i);
  // dimmed, bit 5 drops the compared slot, no shown slot
  draw(0, 0x2C, OTHER, 4);
  EXPECT_EQ(seen, (std::vector<std::string>{"kinds 0 44 " + n(OTHER), "attr 10"}));
  EXPECT_EQ(got.style, 10u);
  EXPECT_EQ(got.title, 10u);
  EXPECT_EQ(got.fp, 10u);
  // The slot keeps the masked flag bit itself, 8, and not a 0 or 1.
  EXPECT_EQ(got.dimmed, 8u);
  EXPECT_EQ(got.compared_attr, 0u);
  EXPECT_EQ(got.s1, 0u);
  EXPECT_EQ(got.klass, 0u);
  EXPECT_EQ(got.attribute, 0u);
  // a kind of 11 and up: the title attribute only
  draw(SLOT, 0, 0, 11);
  EXPECT_EQ(seen, (std::vector<std::string>{"kinds " + n(SLOT) + " 0 0", "attr 5"}));
  // 255 must count as above the limit, so the kind byte has to be compared as unsigned.
  draw(SLOT, 0, 0, 255);
  EXPECT_EQ(seen.size(), 2u);
}

// Tests for panel kind 0. The fakes return different figures for the shown and the compared slot,
// so each mark shows which way round the comparison was made: 4 when the compared value is lower,
// 2 when it is higher.
class StatsBlockTest : public ItemPanelTest {
 protected:
  void SetUp() override {
    ItemPanelTest::SetUp();
    blocks(0, 0x0881f06c);
    log_ctx_fn(eb::equip_slot_icon_draw::address, "icon", {R_A1, R_A2, R_A3, R_T0});
    fake_fn(eb::equip_kind_dispatch_a::address, [this] { reg(R_V0) = 77; });
    // The record is chosen by slot pointer, so a test can set the two records' bytes
    // independently.
    fake_fn(eb::equip_kind_dispatch_c::address, [this] { reg(R_V0) = reg(R_A1) == SLOT ? DATA : DATA_B; });
    fake_fn(eb::equip_kind6_value::address, [this] { reg(R_V0) = reg(R_A1) == SLOT ? kind6_shown : kind6_other; });
    // Only the low halfword is the value, 500 for the shown slot and 400 for the other.
    fake_fn(eb::equip_slot_value::address, [this] { reg(R_V0) = 0x50000 | (reg(R_A1) == SLOT ? 500 : 400); });
    // Two results come back through the pointers in A2 and A3, and the flag bits in the return
    // value. The first byte is higher for the shown slot (2 against 1), the second for the
    // compared one (7 against 5), so both marks turn up in one draw.
    fake_fn(eb::item_panel_derived_bytes::address, [this] {
      EXPECT_EQ(reg(R_A0), CTX);
      psp_store_u8(reg(R_A2), reg(R_A1) == SLOT ? 2 : 1);
      psp_store_u8(reg(R_A3), reg(R_A1) == SLOT ? 5 : 7);
      reg(R_V0) = 0x10000 | derived;
    });
    log_ctx_fn(eb::equip_level_bar_draw::address, "bar", {R_A1, R_A2, R_A3, R_T0});
    log_ctx_fn(eb::equip_element_lines_draw::address, "elements", {R_A1, R_A2, R_A3, R_T0});
    log_ctx_fn(eb::equip_colour_swatches_draw::address, "swatches", {R_A1, R_A2, R_A3});
    log_ctx_fn(eb::equip_byte_mod3_text_draw::address, "mod3", {R_A1, R_A2, R_A3});
    // The factor is a percentage picked by the attribute byte: 0 gives 100, 1 gives 150 and 2
    // gives 200.
    for (u32 c = 0; c < 12; ++c) psp_store_u32(0x0893ABBC + 4 * c, 100 + 50 * c);  // factor of c
    for (u32 i = 0; i < 24; ++i) psp_store_u16(0x089AC954 + 2 * i, 700 + i);
  }
  u32 kind6_shown = 0, kind6_other = 0, derived = 0;
};

TEST_F(StatsBlockTest, Kind5Layout) {
  psp_store_u8(SLOT + 1, 5);
  psp_store_u16(DATA + 10, 7);
  shown_attribute = 1;   // factor 150: 7 x 150 / 100 = 10
  draw(SLOT, 0x100, 0, 0);
  // Text calls get x signed, so the value stands at -4 + 56 = 52. The icon and the bar get sums
  // built on the halfword instead: 0xFFFC + 100 is logged as 65632, not wrapped to 96.
  const std::vector<std::string> want = {
      "kinds " + n(SLOT) + " 256 0", "attr 5", "icon " + n(SLOT) + " " + n(X) + " 88 0",
      "layout 24 92 " + m(700) + " " + n(30 + 6) + " 77",
      "attrprintf 52 120 0 " + n(0x08938594) + " 10",
      "bar " + n(CHARACTER) + " " + n(SLOT) + " " + n(X + 100) + " 135",
      "elements " + n(SLOT) + " " + n(X) + " 152 0",
      "attr 5", "labels -4 120 " + n(0x089AC8FC) + " 16"};
  EXPECT_EQ(seen, want);
  // compared of the same kind: its record's value; of another: its kind-6 value, signed
  struct Case {
    u32 kind, base, attribute;
  };
  psp_store_u16(DATA_B + 10, 20);
  kind6_other = 0xFFFF;  // -1: scaled to -1 x 150 / 100 = -1 = 0xFFFF, larger than 10
  // With the shown value at 10, the compared values come to 20, 40, 5, 10 and 0xFFFF, which give
  // marks 2, 2, 4, 0 and 2. The second case shows that the compared slot's own factor is applied:
  // 20 x 200 / 100 = 40.
  for (const Case c : {Case{5, 20, 0}, Case{5, 20, 2}, Case{5, 5, 0}, Case{5, 10, 0}, Case{6, 0, 1}}) {
    SCOPED_TRACE(c.kind * 100 + c.base);
    psp_store_u8(OTHER + 1, c.kind);
    psp_store_u16(DATA_B + 10, c.base);
    compared_attribute = c.attribute;  // factors 100, 200
    draw(SLOT, 0, OTHER, 0);
    const u32 w = c.kind == 5 ? c.base * (100 + 50 * c.attribute) / 100 : 0xFFFF;
    const std::string want_mark = w < 10 ? "4" : (w > 10 ? "2" : "0");
    EXPECT_TRUE(has("attrprintf 52 120 " + want_mark + " " + n(0x08938594) + " 10")) << seen[4];
    EXPECT_TRUE(has("elements " + n(SLOT) + " " + n(X) + " 152 " + n(OTHER)));
  }
  // Attributes 8 and 9 each bring in their own extra drawing at the place of the value, y 120.
  shown_attribute = 8;
  draw(SLOT, 0, 0, 0);
  EXPECT_TRUE(has("swatches " + n(SLOT) + " " + n(X) + " 120"));
  shown_attribute = 9;
  draw(SLOT, 0, 0, 0);
  EXPECT_TRUE(has("mod3 " + n(SLOT) + " " + n(X) + " 120"));
}

TEST_F(StatsBlockTest, Kind6Layout) {
  psp_store_u8(SLOT + 1, 6);
  psp_store_u8(OTHER + 1, 6);
  // The halfword at +4 packs the level in its low four bits with flags above it. The level is
  // printed one higher, so 0x43 appears as 4.
  psp_store_u16(SLOT + 4, 0x43);   // level 3, flag 0x40
  psp_store_u16(OTHER + 4, 0x95);  // level 5, flags 0x80, 0x10
  kind6_shown = 40;
  kind6_other = 30;
  // Bit 0 of the derived flags gives A1 its mark of 3, which a comparison may then replace.
  derived = 0x1;
  // Two message tables indexed by the derived bytes: the first byte, 2, leads to 752 and the
  // second, 5, to 765.
  for (u32 i = 0; i < 8; ++i) {
    psp_store_u16(0x089AC920 + 2 * i, 750 + i);
    psp_store_u16(0x089AC934 + 2 * i, 760 + i);
  }
  draw(SLOT, 0, OTHER, 0);
  const std::string V = n(0x08938594);
  // The order is that of the calls, not of the rows on screen. The empty entry only keeps the
  // indexes in step with prints.
  const std::vector<std::string> want_prints = {
      "attrprintf 52 120 4 " + V + " 40",                // A0: 30 < 40
      "",                                                // A1: see below
      "attrprintf 66 152 2 " + S + " " + m(765),         // A5: 7 > 5
      "attrprintf 80 168 2 " + n(0x08938548) + " 4",     // A2: 5 > 3
      "attrprintf 108 120 4 " + S + " " + m(701),        // A3: flag 0x40 only on the shown
  };
  const auto prints = starting("attrprintf");
  ASSERT_GE(prints.size(), 5u);
  EXPECT_EQ(prints[0], want_prints[0]);  // prints[1] is checked below
  EXPECT_EQ(prints[1], "attrprintf 66 136 4 " + S + " " + m(752));  // 1 < 2 overrides the 3
  EXPECT_EQ(prints[2], want_prints[2]);
  EXPECT_EQ(prints[3], want_prints[3]);
  EXPECT_EQ(prints[4], want_prints[4]);
  EXPECT_EQ(prints.size(), 5u);  // no flag 0x20 or 0x10 on the shown slot: no fifth row
  EXPECT_TRUE(has("elements " + n(SLOT) + " " + n(X + 140) + " 152 " + n(OTHER)));
  // the label column: A0..A3 the title attribute, A1 3 by the flags
  EXPECT_EQ(seen.back(), "labels -4 120 " + n(0x089AC904) + " 16 5 3 5 5 2 2");  // A4, A5 as compared
  // the fifth row with a comparison: A4 (both have one of 0xB0: unmarked), not A5
  psp_store_u16(SLOT + 4, 0x23);
  draw(SLOT, 0, OTHER, 0);
  EXPECT_TRUE(has("attrprintf 136 136 0 " + S + " " + m(703)));
  // neither with flag 0x40: A3 unmarked
  psp_store_u16(SLOT + 4, 0x03);
  draw(SLOT, 0, OTHER, 0);
  EXPECT_EQ(starting("attrprintf")[4], "attrprintf 108 120 0 " + S + " " + m(702));
  psp_store_u16(SLOT + 4, 0x43);
  // the compared slot's attribute byte 10: the main value only; the shown one's 10: the short layout
  compared_attribute = 10;
  draw(SLOT, 0, OTHER, 0);
  EXPECT_EQ(starting("attrprintf")[1], "attrprintf 66 136 3 " + S + " " + m(752));
  // The short layout prints the main value alone and moves the element lines from X + 140, y 152
  // to X, y 136.
  shown_attribute = 10;
  draw(SLOT, 0, OTHER, 0);
  EXPECT_EQ(starting("attrprintf").size(), 1u);
  EXPECT_TRUE(has("elements " + n(SLOT) + " " + n(X) + " 136 " + n(OTHER)));
  EXPECT_EQ(seen.back(), "labels -4 120 " + n(0x089AC910) + " 16");
  // the fifth row by the attribute byte: 1 with flag 0x20 takes entry 18
  shown_attribute = 1;
  compared_attribute = 0;
  psp_store_u16(SLOT + 4, 0x20);
  draw(SLOT, 0, 0, 0);
  EXPECT_TRUE(has("attrprintf 136 136 0 " + S + " " + m(718)));
  // Nothing compared, derived bits 0x6: A5 raised in the stats, A2 in the label column.
  derived = 0x6;
  shown_attribute = 0;
  psp_store_u16(SLOT + 4, 0x43);
  draw(SLOT, 0, 0, 0);
  ASSERT_GE(starting("attrprintf").size(), 3u);
  EXPECT_EQ(starting("attrprintf")[2].rfind("attrprintf 66 152 3 ", 0), 0u) << starting("attrprintf")[2];
  EXPECT_EQ(seen.back().rfind("labels -4 120 " + n(0x089AC904) + " 16 5 5 3 5", 0), 0u) << seen.back();
  // Compared with an item of another kind: its record's value (3, scaled) against the shown 40.
  psp_store_u8(OTHER + 1, 5);
  psp_store_u16(DATA_B + 10, 3);
  draw(SLOT, 0, OTHER, 0);
  EXPECT_EQ(starting("attrprintf")[0].rfind("attrprintf 52 120 4 ", 0), 0u) << starting("attrprintf")[0];
}

TEST_F(StatsBlockTest, OtherKindsLayout) {
  psp_store_u8(SLOT + 1, 2);
  psp_store_u8(OTHER + 1, 2);
  psp_store_u16(SLOT + 4, 4);
  psp_store_u16(OTHER + 4, 9);
  // The bytes are read as signed: 0xFE prints as -2, so the compared 2 is higher, and 0xFF counts
  // as -1, so it is lower than 9. Read as unsigned, both marks would be reversed.
  const u8 shown[5] = {3, 0xFE, 5, 1, 9};     // +13 .. +17
  const u8 other[5] = {3, 0x02, 1, 1, 0xFF};  // equal, higher, lower, equal, lower
  for (u32 i = 0; i < 5; ++i) {
    psp_store_u8(DATA + 13 + i, shown[i]);
    psp_store_u8(DATA_B + 13 + i, other[i]);
  }
  for (u32 a = 0x089AC89C; a <= 0x089AC8AA; a += 2) psp_store_u16(a, 1600 + (a - 0x089AC89C) / 2);
  psp_store_u16(0x089AC914, 1650);
  // Dimming only changes the default: equal values take 10 in place of 0, while the marks 4 and 2
  // still win over it.
  draw(SLOT, 0x8, OTHER, 0);  // dimmed: the defaults are 10
  const std::string V = n(0x08938594);
  const auto prints = starting("attrprintf");
  const std::vector<std::string> want = {
      "attrprintf 73 120 4 " + V + " 500",  // 400 < 500
      "attrprintf 73 136 10 " + V + " 3",  "attrprintf 73 152 4 " + V + " 5", "attrprintf 73 168 10 " + V + " 1",
      "attrprintf 185 120 2 " + V + " 5",  // 9 > 4
      "attrprintf 185 136 2 " + V + " -2", "attrprintf 185 152 4 " + V + " 9"};
  EXPECT_EQ(prints, want);
  const auto caption = [](u32 x, u32 y, u32 id) { return "printf " + n(x) + " " + n(y) + " " + S + " " + m(id); };
  // Captions stand at -4 and 108, and message 1607 follows 70 further right in every row. Within a
  // column all the captions are drawn before the first 1607.
  EXPECT_EQ(starting("printf"), (std::vector<std::string>{
                                    caption(-4, 120, 1600), caption(-4, 136, 1602), caption(-4, 152, 1604),
                                    caption(-4, 168, 1606), caption(66, 120, 1607), caption(66, 136, 1607),
                                    caption(66, 152, 1607), caption(66, 168, 1607), caption(108, 120, 1650),
                                    caption(108, 136, 1603), caption(108, 152, 1605), caption(178, 120, 1607),
                                    caption(178, 136, 1607), caption(178, 152, 1607)}));
  EXPECT_EQ(seen.back(), "labels -4 120 " + n(0x089385D4) + " 16");
  // a compared slot of another kind colours nothing
  psp_store_u8(OTHER + 1, 3);
  draw(SLOT, 0, OTHER, 0);
  EXPECT_EQ(starting("attrprintf")[0], "attrprintf 73 120 0 " + V + " 500");
  EXPECT_EQ(starting("attrprintf")[4], "attrprintf 185 120 0 " + V + " 5");
}

}  // namespace

namespace {

// Tests for the remaining blocks. Panel kinds 4 and 5 share one block, as do 6 and 7; inside it
// the panel kind picks the variant. A block's own lines start at index 2 of the log, after the
// kind lookup and the title attribute.
class PanelBlocksTest : public ItemPanelTest {
 protected:
  void SetUp() override {
    ItemPanelTest::SetUp();
    // Replaces the plain logging fake so that the text pointer, which the block keeps at frame
    // +156, can be read at the moment of the call while SP still belongs to the panel.
    fake_fn(eb::text_set_attr_351::address, [this] {
      EXPECT_EQ(reg(R_A0), TEXT);
      text_seen = psp_load_u32(reg(R_SP) + 156);
      seen.push_back("attr351 " + n(reg(R_A1)));
    });
    blocks(1, eb::item_panel_text_block::address);
    blocks(2, eb::item_panel_skills_block::address);
    blocks(3, eb::item_panel_character_block::address);
    blocks(4, eb::item_panel_lines_block::address);
    blocks(5, eb::item_panel_lines_block::address);
    blocks(6, eb::item_panel_detail_block::address);
    blocks(7, eb::item_panel_detail_block::address);
    blocks(9, eb::item_panel_slot_items_block::address);
    blocks(10, eb::item_panel_message_block::address);
    log_ctx_fn(eb::equip_slot_icon_draw::address, "icon", {R_A1, R_A2, R_A3, R_T0});
    fake_fn(eb::equip_kind_dispatch_c::address, [this] { reg(R_V0) = DATA; });
    // The width must be cut to its low halfword: 3 at 7 units each moves the next word 21 to the
    // right, from -4 to 17.
    fake_fn(eb::text_string_width::address, [this] { reg(R_V0) = 0x10003; });  // 3 as s16
    log_ctx_fn(eb::equip_value_compare_draw::address, "compare", {R_A1, R_A2, R_A3, R_T0, R_T1});
    log_ctx_fn(eb::equip_slot_symbols_draw::address, "symbols", {R_A1, R_A2, R_A3, R_T0});
    // One fake for each name or text getter. The pointer returned carries the getter's low address
    // byte, which differs among the seven, so the printed text shows which getter supplied it.
    for (u32 t : {0x08851578u, 0x0885154Cu, 0x08851654u, 0x08851628u, 0x088515FCu, 0x088515D0u, 0x088515A4u}) {
      fake_fn(t, [this, t] {
        EXPECT_EQ(reg(R_A0), STATE);
        seen.push_back("table " + n(t) + " " + n(reg(R_A1)));
        reg(R_V0) = 0x08BA0000 + (t & 0xFF);
      });
    }
    // Jump targets inside the text block, indexed by the slot's kind 0 to 6 and separate from the
    // panel kind table.
    const u32 cases[7] = {0x0881ffe0, 0x08820000, 0x08820020, 0x08820038, 0x08820050, 0x08820068, 0x08820080};
    for (u32 k = 0; k < 7; ++k) psp_store_u32(0x089309D4 + 4 * k, cases[k]);
    for (u32 a = 0x089AC944; a <= 0x089AC95E; a += 2) psp_store_u16(a, 1000 + (a - 0x089AC944) / 2);
    psp_store_u16(0x089AC8EC, 1100);
  }
  u32 text_seen = 0;
};

TEST_F(PanelBlocksTest, TextBlock) {
  struct Case {
    u32 kind, table, labels;
  };
  const Case cases[] = {{0, 0x08851578, 0x089AC8EC}, {1, 0x0885154C, 0x089AC8EC}, {2, 0x08851654, 0x089AC8F4},
                        {6, 0x088515A4, 0x089AC8F4}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.kind);
    psp_store_u8(SLOT + 1, c.kind);
    draw(SLOT, 0x101, OTHER, 1);
    EXPECT_EQ(seen[2], "icon " + n(SLOT) + " " + n(X) + " 98 1");
    EXPECT_EQ(seen[3], "table " + n(c.table) + " 300");
    EXPECT_EQ(text_seen, 0x08BA0000 + (c.table & 0xFF));  // kept at frame +156
    EXPECT_EQ(seen[4], "labels -4 136 " + n(c.labels) + " 16");
    EXPECT_EQ(seen[5], "attr351 16");
    EXPECT_EQ(seen[6], "layoutattr 24 88 0 " + S + " " + n(0x08BA0000 + (c.table & 0xFF)));
  }
  // kind 5: word 0; the word after the first label's width x 7; the class number
  psp_store_u8(SLOT + 1, 5);
  draw(SLOT, 0, OTHER, 1);
  EXPECT_TRUE(has("printf 17 136 " + S + " " + m(1000)));  // -4 + 7 x 3
  EXPECT_TRUE(has("attrprintf 52 152 36 " + n(0x08938548) + " 7"));  // style 30 + 6, class 6 + 1
  EXPECT_EQ(seen[seen.size() - 2], "compare " + n(CHARACTER) + " " + n(SLOT) + " " + n(X + 112) + " 152 " + n(OTHER));
  EXPECT_EQ(seen.back(), "symbols " + n(SLOT) + " " + n(X) + " 168 0");
  // another kind: the word from the data's flags and the byte +19 rows at 2 and up
  psp_store_u8(SLOT + 1, 3);
  psp_store_u32(0x089309D4 + 12, 0x08820038);
  // The current language is 2, so the third halfword applies. It is read as signed and moves the
  // rows at y 152 left by 10.
  psp_store_u16(0x089385B8 + 4, 0xFFF6);  // the language's offset: -10
  // The three values cover the choice of word: both bits of 0xC set gives word 2, neither gives
  // word 1, and 4 alone gives word 0.
  for (const u32 b4 : {0x0u, 0x4u, 0xCu}) {
    psp_store_u8(DATA + 4, b4);
    psp_store_u8(DATA + 19, 3);
    draw(SLOT, 0x8, OTHER, 1);
    const u32 w = b4 == 0xC ? 2 : (b4 == 0 ? 1 : 0);
    EXPECT_TRUE(has("printf 17 136 " + S + " " + m(1000 + w))) << b4;
    EXPECT_TRUE(has("layoutattr 98 152 10 " + S + " " + m(1004)));  // -4 + 112 - 10, the title 10
    EXPECT_TRUE(has("layoutattr 150 152 10 " + S + " " + m(1003 + 3)));
    EXPECT_EQ(seen.back(), "symbols " + n(SLOT) + " " + n(X) + " 168 1");
  }
  // Below 2 the two extra rows are left out, and the single "layoutattr" line that remains is the
  // item's text.
  psp_store_u8(DATA + 19, 1);
  draw(SLOT, 0, 0, 1);
  EXPECT_EQ(starting("layoutattr").size(), 1u);
  // id 0: the message twice, no word, no number
  psp_store_u16(SLOT + 2, 0);
  draw(SLOT, 0, 0, 1);
  EXPECT_TRUE(has("printf 108 136 " + S + " " + m(1013)));
  EXPECT_TRUE(has("printf 52 152 " + S + " " + m(1013)));
  EXPECT_EQ(starting("printf").size(), 2u);
  EXPECT_EQ(starting("attrprintf").size(), 0u);
}

TEST_F(PanelBlocksTest, SkillsCharacterAndDetail) {
  log_ctx_fn(eb::equip_skill_points_panel_draw::address, "points", {R_A1, R_A2, R_A3, R_T0, R_T1});
  draw(SLOT, 0x10A, OTHER, 2);
  EXPECT_EQ(seen.back(), "points " + n(SLOT) + " " + n(X) + " 88 " + n(OTHER) + " 10");
  // the character block
  psp_store_u16(0x089AC8C6, 1200);
  log_ctx_fn(eb::character_section_draw::address, "own", {R_A1, R_A2, R_A3});
  // A2 points to a 12-byte slot record, logged as six halfwords, so the test can see what was
  // handed over even when the panel builds the record itself.
  fake_fn(eb::equip_compare_section_draw::address, [this] {
    EXPECT_EQ(reg(R_A0), CTX);
    std::string l = "against";
    for (u32 i = 0; i < 12; i += 2) l += " " + n(psp_load_u16(reg(R_A2) + i));
    seen.push_back(l + " " + n(reg(R_A3)) + " " + n(reg(R_T0)));
  });
  bool equal = false, fits = true;
  // The log gives the equipped slot's offset in the character. Only the low byte of the answer
  // counts, so 0x100 means not equal.
  fake_fn(eb::equip_slot_equal::address, [this, &equal] {
    EXPECT_EQ(reg(R_A0), CTX);
    EXPECT_EQ(reg(R_A2), SLOT);
    seen.push_back("equal " + n(reg(R_A1) - CHARACTER));
    reg(R_V0) = equal ? 0x101 : 0x100;
  });
  fake_fn(eb::equip_armour_fit_test::address, [this, &fits] {
    EXPECT_EQ(reg(R_A0), CTX);
    EXPECT_EQ(reg(R_A1), CHARACTER);
    EXPECT_EQ(reg(R_A2), SLOT);
    reg(R_V0) = fits ? 1 : 0x100;
  });
  const std::string own = "own " + n(CHARACTER) + " -4 104";
  draw(SLOT, 0, OTHER, 3);
  // The title is passed as the format itself with no argument after it, so the T0 place shows the
  // filler 0xDEAD0008.
  EXPECT_EQ(seen[2], "printf -4 88 " + m(1200) + " " + n(0xDEAD0008));
  EXPECT_EQ(seen.back(), own);  // no comparison switch
  psp_store_u32(STATE + GAME_STATE_FLAGS, 1);
  psp_store_u8(SLOT + 1, 6);
  draw(SLOT, 0, OTHER, 3);
  EXPECT_EQ(seen[seen.size() - 2], "equal 1256");
  // The shown slot goes over as it is: bytes 0 and 6 read as the halfword 0x0600 = 1536, followed
  // by the id 300.
  EXPECT_EQ(seen.back(), "against 1536 300 0 0 0 0 -4 104");
  equal = true;
  draw(SLOT, 0, OTHER, 3);
  EXPECT_EQ(seen.back(), own);
  psp_store_u8(SLOT + 1, 2);
  draw(SLOT, 0, 0, 3);
  // For kind 2 the equipped slot is at 1268 + 12 x 2, a stride of one slot record; kind 6 has its
  // own place at 1256.
  EXPECT_EQ(seen[seen.size() - 2], "equal " + n(1268 + 24));
  // The title being the last line also shows that the equality call, which would be logged, is not
  // reached when the fit test fails.
  fits = false;
  draw(SLOT, 0, 0, 3);
  EXPECT_EQ(seen.back(), "printf -4 88 " + m(1200) + " " + n(0xDEAD0008));
  fits = true;
  draw(SLOT, 0x8, 0, 3);  // dimmed: the title alone
  EXPECT_EQ(seen.back(), "printf -4 88 " + m(1200) + " " + n(0xDEAD0008));
  // no shown slot: the compared one as an empty slot of its kind
  for (u32 i = 0; i < 12; ++i) psp_store_u8(OTHER + i, 0x11 * (i + 1));
  draw(0, 0, OTHER, 3);
  EXPECT_EQ(seen.back(), "against " + n(0x2211) + " 0 " + n(0x6655) + " 0 0 0 -4 104");
  draw(0, 0, 0, 3);
  EXPECT_EQ(seen.back(), own);
  // the detail block: the level list for panel kind 6, else the flag labels with the mask
  log_ctx_fn(eb::equip_level_list_draw::address, "levels", {R_A1, R_A2, R_A3, R_T0, R_T1});
  log_ctx_fn(eb::equip_flag_labels_draw::address, "flags", {R_A1, R_A2, R_A3, R_T0});
  fake_fn(eb::player_skill_mask_195_199::address, [this] {
    EXPECT_EQ(reg(R_A0), CHARACTER);
    reg(R_V0) = 0x24;
  });
  draw(SLOT, 0, 0, 6);
  EXPECT_EQ(seen.back(), "levels " + n(DATA) + " " + n(CHARACTER) + " " + n(SLOT) + " " + n(X) + " 88");
  draw(SLOT, 0, 0, 7);
  EXPECT_EQ(seen.back(), "flags " + n(DATA) + " " + n(X) + " 88 36");
}

// The lines block puts the shown weapon on the character for a moment and must restore the backup
// before drawing, or the preview would stay in the character's data. The log fixes the order save,
// apply, restore.
TEST_F(PanelBlocksTest, LinesSlotItemsAndMessage) {
  log_ctx_fn(eb::equip_backup_save::address, "save", {R_A1});
  log_ctx_fn(eb::equip_preview_weapon_apply::address, "apply", {R_A1, R_A2});
  log_ctx_fn(eb::equip_backup_restore::address, "restore", {R_A1});
  fake_fn(eb::player_skill_mask_58_66::address, [this] { reg(R_V0) = 0x0F0; });
  bool bonus = false;
  fake_fn(eb::player_skill_list_contains::address, [this, &bonus] {
    EXPECT_EQ(reg(R_A1), 170u);
    reg(R_V0) = bonus ? 0x301 : 0x300;
  });
  log_ctx_fn(eb::equip_value_row_draw::address, "row", {R_A1, R_A2, R_A3, R_T0, R_T1, R_T2, R_T3});
  psp_store_u32(DATA + 24, 0x3C);
  psp_store_u16(0x089AC960, 1300);
  psp_store_u16(0x089AC962, 1301);
  psp_store_u16(0x089AC964, 1302);
  bonus = true;
  draw(SLOT, 0, 0, 4);
  // The record has 0x3C and the skills give 0xF0. The first mask is their union, 0xFC, and the
  // second is what the skills alone add, 0xF0 without 0x3C = 0xC0.
  const std::string masks = n(DATA) + " " + n(0xFC) + " " + n(0xC0) + " ";
  std::vector<std::string> want = {"save " + n(CHARACTER), "apply " + n(CHARACTER) + " " + n(SLOT),
                                   "restore " + n(CHARACTER), "attr 5", "at -4 88", "noxy " + S + " " + m(1300)};
  for (u32 r = 0; r < 5; ++r) want.push_back("row -4 " + n(104 + 16 * r) + " " + masks + n(r) + " 1");
  want.push_back("layout 138 88 " + S + " " + m(1301) + " " + n(0xDEAD0009));  // X2 = -4 + 100, + 42
  for (u32 r = 5; r < 9; ++r) want.push_back("row 96 " + n(104 + 16 * (r - 5)) + " " + masks + n(r) + " 1");
  ASSERT_GE(seen.size(), 2u);
  EXPECT_EQ(std::vector<std::string>(seen.begin() + 2, seen.end()), want);
  bonus = false;
  draw(SLOT, 0, 0, 5);
  // Panel kind 5 continues the numbering with rows 9 to 17, again five on the left and four on the
  // right. Its right column stands at -4 + 112 = 108, not at the second column offset.
  const auto rows = starting("row");
  ASSERT_EQ(rows.size(), 9u);
  EXPECT_EQ(rows[0], "row -4 104 " + masks + "9 0");
  EXPECT_EQ(rows[5], "row 108 104 " + masks + "14 0");
  EXPECT_EQ(rows[6], "row 108 120 " + masks + "15 0");
  EXPECT_EQ(rows[7], "row 108 136 " + masks + "16 0");
  EXPECT_EQ(rows[8], "row 108 152 " + masks + "17 0");
  EXPECT_TRUE(has("noxy " + S + " " + m(1302)));
  // the slot items: panel kind 9 gives mode 1, the title in the title attribute, then the dim one
  log_ctx_fn(eb::equip_slot_items_draw::address, "items", {R_A1, R_A2, R_A3, R_T0, R_T1});
  // Offset 18 is halfword 9 of the title table, matching the panel kind being drawn.
  psp_store_u16(0x089AC974 + 18, 1400);
  // 0x10C has bit 3 set, so the title takes 10, and the full flag word is passed on as 268.
  draw(SLOT, 0x10C, 0, 9);
  EXPECT_EQ(std::vector<std::string>(seen.begin() + 2, seen.end()),
            (std::vector<std::string>{"attrprintf -4 88 10 " + S + " " + m(1400), "attr 10",
                                      "items " + n(SLOT) + " " + n(X) + " 104 1 268"}));
  // the message block at the routine's own x + 42, y + 16
  psp_store_u16(0x089AC8E6, 1500);
  // This block starts from the caller's own position, without the column offset or the 8 added to
  // y: -16 + 42 = 26 and 80 + 16 = 96.
  draw(SLOT, 0, 0, 10);
  EXPECT_EQ(seen.back(), "attrprintf 26 96 0 " + S + " " + m(1500));
}

}  // namespace
