// The text-shaping markup handlers: breaks and indents, page colours and the style reset, styles
// and size steps, preformatted regions, characters, the timed jump and the text encoding.
#include <gtest/gtest.h>

#include "game/download_task/document_layout/markup_test_fixture.h"

#include "game_records/download_task/dl_jump_attrs.h"
#include "game_records/download_task/dl_line_extent.h"
#include "game_records/download_task/dl_style_attrs.h"

namespace {

using namespace markup_test;
using Log = std::vector<std::string>;

// Runs the markup handlers one at a time against document state in emulated memory and checks what
// each leaves behind. The fixture's log records the calls a handler makes into layout, style and
// parsing helpers, so comparing it whole fixes their order as well as their arguments. Attribute
// tests queue strings in `values` and parser results in `numbers`, and successive reads take them
// in turn. State persists between calls within a test, so loops clear the log and seed again the
// fields they check. The jump and encoding tests also need their keywords written to memory first.
constexpr u32 RUN = DL_DOC_STATE_PENDING_TEXT;

class MarkupTextTest : public MarkupTest {
 protected:
  // The line before the current one (the current index is 2).
  void previous_width(u32 w) {
    // The handlers look at the entry before the current index. With the index at 2 that is entry
    // 1, hence the single DL_LINE_EXTENT_SIZE in the address below.
    psp_store_u16(DOC + DL_DOC_STATE_LINE_INDEX, 2);
    psp_store_u16(DOC + DL_DOC_STATE_LINE_EXTENTS + DL_LINE_EXTENT_SIZE + DL_LINE_EXTENT_WIDTH, static_cast<u16>(w));
  }
  static std::string text(u32 off) { return read(DOC + off); }
};

TEST_F(MarkupTextTest, NopAndDiscard) {
  run_text("keep");
  EXPECT_EQ(handle(dt::dl_tag_nop::address), 0u);
  EXPECT_EQ(text(RUN), "keep");
  // Discarding has to empty the text and zero its length together. Neither handler may reach the
  // layout, so the log stays empty.
  EXPECT_EQ(handle(dt::dl_tag_run_discard::address), 0u);
  EXPECT_EQ(text(RUN), "");
  EXPECT_EQ(u32at(DL_DOC_STATE_PENDING_LENGTH), 0u);
  EXPECT_TRUE(log.empty());
}

TEST_F(MarkupTextTest, BreaksAndIndents) {
  const u32 indent = block(1) + DL_BLOCK_INDENT;
  const struct {
    u32 fn;
    u32 depth, width;
    Log want;
    // The field is seeded with 0xFFFF before each case, which tells a handler that leaves the
    // indent alone from one that writes 0 or 60.
    u32 indent;  // 0xFFFF: untouched
  } cases[] = {
      {dt::dl_tag_flush::address, 0, 5, {"layout:txt 0"}, 0xFFFF},
      {dt::dl_tag_break_pop_style::address, 0, 5, {"layout:txt 1", "metrics 1"}, 0xFFFF},
      {dt::dl_tag_break_indent_clear::address, 0, 5, {"layout:txt 1"}, 0},
      {dt::dl_tag_break_indent_set::address, 0, 5, {"layout:txt 1"}, 60},
      {dt::dl_tag_break_indent_set::address, 1, 5, {"layout:txt 1", "place 9b2ccc4"}, 60},
      {dt::dl_tag_para_indent_clear::address, 0, 5, {"layout:txt 2"}, 0},
      {dt::dl_tag_para_blank::address, 0, 0, {"layout:txt 2"}, 0xFFFF},
      {dt::dl_tag_para_blank::address, 0, 5, {"layout:txt 2", "layout: 1"}, 0xFFFF},
      {dt::dl_tag_para_blank_rearm::address, 0, 5, {"layout:txt 2", "layout: 1"}, 0xFFFF},
      {dt::dl_tag_para_blank_rearm::address, 0, 0, {"layout:txt 2"}, 0xFFFF},
  };
  // The number after the text in a layout entry is the step. A blank line shows as a second entry
  // with no text, because the first call has already used up "txt", and it comes only when the
  // previous line has a width other than 0.
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.fn << " " << c.depth << " " << c.width);
    log.clear();
    current(1);
    // A font of 1 makes the metrics call of the style-popping break recognisable as "metrics 1" in
    // the log.
    psp_store_u8(block(1) + DL_BLOCK_FONT, 1);
    psp_store_u16(indent, 0xFFFF);
    psp_store_u8(DOC + DL_DOC_STATE_OPEN_DEPTH, static_cast<u8>(c.depth));
    previous_width(c.width);
    run_text("txt");
    EXPECT_EQ(handle(c.fn), 0u);
    EXPECT_EQ(log, c.want);
    EXPECT_EQ(psp_load_u16(indent), c.indent);
  }
  // Ties the literal address in the "place" row to the cell cursor field. If the record layout
  // moves, this fails and shows that the row above needs changing too.
  EXPECT_EQ(DOC + DL_DOC_STATE_CELL_CURSOR, 0x09B2CCC4u);
}

TEST_F(MarkupTextTest, TheBlankLineOfACellDependsOnTheOpenBlocksKind) {
  previous_width(7);
  const struct {
    // At depth 0 the blank line is laid whatever the kind. Deeper, the kind of the block named by
    // the open stack's entry at that depth decides: 3 and 4 give the second layout call, 1 and 2
    // do not.
    u32 depth, kind;
    bool second;
  } cases[] = {{0, 1, true}, {1, 3, true}, {1, 4, true}, {1, 1, false}, {2, 2, false}, {2, 4, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.depth << " " << c.kind);
    log.clear();
    psp_store_u8(DOC + DL_DOC_STATE_OPEN_DEPTH, static_cast<u8>(c.depth));
    // Stack entries are halfwords, so the entry for depth 2 lies 4 bytes in. Pointing it at block
    // 5 keeps the tested kind apart from block 0.
    psp_store_u16(DOC + DL_DOC_STATE_OPEN_STACK + 2 * c.depth, 5);
    psp_store_u8(block(5) + DL_BLOCK_KIND, static_cast<u8>(c.kind));
    psp_store_u8(block(0) + DL_BLOCK_KIND, 1);  // the open stack's entry 0 when the depth is 0
    handle(dt::dl_tag_para_blank_cell::address);
    EXPECT_EQ(log.size(), c.second ? 2u : 1u);
  }
  // The last case left depth 2 and kind 4, which gave two calls. With a previous width of 0 the
  // same state gives one, so the width test applies as well as the kind.
  log.clear();
  previous_width(0);
  handle(dt::dl_tag_para_blank_cell::address);
  EXPECT_EQ(log.size(), 1u);
}

TEST_F(MarkupTextTest, TheBlankLineLatch) {
  previous_width(3);
  // The first call lays the text and a blank line and sets the latch. The second finds the latch
  // set and lays only the text, which gives three entries rather than four.
  handle(dt::dl_tag_para_blank_once::address);
  handle(dt::dl_tag_para_blank_once::address);
  EXPECT_EQ(log, (Log{"layout: 2", "layout: 1", "layout: 2"}));
  EXPECT_EQ(u8at(DL_DOC_STATE_RUN_START), 1u);
  log.clear();
  // Rearming lays its own blank line even though the latch is still set, then clears it. The next
  // once-only call can therefore lay one again, which makes four entries in all.
  handle(dt::dl_tag_para_blank_rearm::address);
  EXPECT_EQ(u8at(DL_DOC_STATE_RUN_START), 0u);
  handle(dt::dl_tag_para_blank_once::address);
  EXPECT_EQ(log, (Log{"layout: 2", "layout: 1", "layout: 2", "layout: 1"}));
  // A previous line of width 0 still closes the latch.
  log.clear();
  psp_store_u8(DOC + DL_DOC_STATE_RUN_START, 0);
  previous_width(0);
  handle(dt::dl_tag_para_blank_once::address);
  EXPECT_EQ(log, (Log{"layout: 2"}));
  EXPECT_EQ(u8at(DL_DOC_STATE_RUN_START), 1u);
  // At line index 0 the width is the halfword just before the entries.
  log.clear();
  psp_store_u16(DOC + DL_DOC_STATE_LINE_INDEX, 0);
  psp_store_u16(DOC + DL_DOC_STATE_LINE_EXTENTS - DL_LINE_EXTENT_SIZE + DL_LINE_EXTENT_WIDTH, 1);
  handle(dt::dl_tag_para_blank::address);
  EXPECT_EQ(log.size(), 2u);
}

TEST_F(MarkupTextTest, ColourAttributes) {
  const struct {
    u32 fn, field;
  } cases[] = {{dt::dl_attr_page_colour_a::address, DL_DOC_STATE_PAGE_BACKGROUND},
               {dt::dl_attr_page_colour_b::address, DL_DOC_STATE_PAGE_TEXT_COLOUR},
               {dt::dl_attr_page_colour_c::address, DL_DOC_STATE_PAGE_LINK_COLOUR},
               {dt::dl_style_attr_colour::address, DL_DOC_STATE_SCRATCH + DL_STYLE_ATTRS_COLOUR}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.fn);
    log.clear();
    // The seed differs from each expected colour, so a handler that stored nothing for the first
    // value would be noticed.
    psp_store_u32(DOC + c.field, 0x123);
    values = {"#FF8000", "", NO_VALUE, "nonsense", std::string(30, '#')};
    handle(c.fn);
    EXPECT_EQ(log, (Log{"read_cleared f540 14 0", "parse_colour:#FF8000"}));
    EXPECT_EQ(u32at(c.field), 0xFF8000u);
    handle(c.fn);  // empty
    handle(c.fn);  // no '='
    EXPECT_EQ(u32at(c.field), 0xFF8000u);
    // A value the parser cannot read is still stored, as all ones. Only an empty or absent value
    // keeps the earlier colour.
    handle(c.fn);
    EXPECT_EQ(u32at(c.field), 0xFFFFFFFFu);
    handle(c.fn);
    EXPECT_EQ(log.back(), "parse_colour:" + std::string(18, '#'));  // 18 characters count
  }
  values = {"title"};
  handle(dt::dl_attr_page_text::address);
  EXPECT_EQ(text(DL_DOC_STATE_PROPERTY_TEXT), "title");
}

TEST_F(MarkupTextTest, StyleAndPageReset) {
  // Both handlers reset the style once. Only the page reset also drops the pending text and its
  // length.
  run_text("kept");
  handle(dt::dl_tag_style_reset::address);
  EXPECT_EQ(text(RUN), "kept");
  handle(dt::dl_tag_page_reset::address);
  EXPECT_EQ(text(RUN), "");
  EXPECT_EQ(u32at(DL_DOC_STATE_PENDING_LENGTH), 0u);
  EXPECT_EQ(log, (Log{"style_reset", "style_reset"}));
}

TEST_F(MarkupTextTest, StyleSizes) {
  const struct {
    // The low byte of the parsed number is taken as signed and then held to 1 to 7. So 200 is
    // 0xC8, or -56, and gives 1; 300 is 0x12C, whose low byte 0x2C is 44, and gives 7; 0x101 keeps
    // just its low byte, 1.
    u32 parsed, level;
  } cases[] = {{0, 1}, {1, 1}, {5, 5}, {7, 7}, {8, 7}, {9, 7}, {200, 1}, {300, 7}, {0x101, 1}, {0xFFFFFFFF, 1}, {0x7F, 7}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.parsed);
    log.clear();
    values = {"v"};
    numbers = {c.parsed};
    handle(dt::dl_style_attr_size::address);
    EXPECT_EQ(log, (Log{"read_cleared f540 10 0", "parse_size:v 0"}));
    EXPECT_EQ(u8at(DL_DOC_STATE_SCRATCH + DL_STYLE_ATTRS_SIZE_GIVEN), c.level);
    values = {"w"};
    numbers = {c.parsed};
    handle(dt::dl_style_attr_base_size::address);
    EXPECT_EQ(u8at(DL_DOC_STATE_BASE_SIZE), c.level);
  }
  log.clear();
  // These seeds must survive an empty value and an absent one. The log holds the two reads alone,
  // so the size parser is not called and nothing is pushed.
  psp_store_u8(DOC + DL_DOC_STATE_SCRATCH + DL_STYLE_ATTRS_SIZE_GIVEN, 0xFF);
  psp_store_u8(DOC + DL_DOC_STATE_BASE_SIZE, 3);
  values = {"", NO_VALUE};
  handle(dt::dl_style_attr_size::address);
  handle(dt::dl_style_attr_base_size::address);
  EXPECT_EQ(log, (Log{"read_cleared f540 10 0", "read_cleared f540 10 0"}));
  EXPECT_EQ(u8at(DL_DOC_STATE_SCRATCH + DL_STYLE_ATTRS_SIZE_GIVEN), 0xFFu);
  EXPECT_EQ(u8at(DL_DOC_STATE_BASE_SIZE), 3u);
  log.clear();
  // A base size does more than store a level: once a value has been read, the pending style is
  // reset before the parse, and a style is pushed after it. The plain size attribute only reads
  // and parses.
  values = {"+2"};
  numbers = {5};
  handle(dt::dl_style_attr_base_size::address);
  EXPECT_EQ(log, (Log{"read_cleared f540 10 0", "pending_reset", "parse_size:+2 0", "push"}));
}

TEST_F(MarkupTextTest, StylePushesAndPops) {
  handle(dt::dl_style_push_normal::address);
  // The normal size is level 3, stored as if an attribute had given it.
  EXPECT_EQ(u8at(DL_DOC_STATE_SCRATCH + DL_STYLE_ATTRS_SIZE_GIVEN), 3u);
  run_text("in");
  handle(dt::dl_style_finish::address);
  handle(dt::dl_style_close::address);
  current(2);
  psp_store_u8(block(2) + DL_BLOCK_FONT, 1);
  // One log spans all three handlers and so fixes the order across them: both pushes come before
  // "in" is laid, and the metrics are taken after that.
  EXPECT_EQ(log, (Log{"pending_reset", "push", "push", "layout:in 0", "metrics 0"}));
  // The pop itself: a level down unless at 0; a link's pushed levels counted down with it.
  const struct {
    // The third row shows the link count dropping although the depth is already 0, and the fifth
    // shows a count of 0 staying there instead of wrapping. Depth 0x8000 becoming 0x7FFF shows
    // that the halfword is compared as unsigned.
    u32 depth, link, count, want_depth, want_count;
  } cases[] = {{3, 0, 2, 2, 2}, {3, 1, 2, 2, 1}, {0, 1, 2, 0, 1}, {0, 0, 0, 0, 0}, {1, 2, 0, 0, 0}, {0x8000, 0, 0, 0x7FFF, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.depth);
    log.clear();
    psp_store_u16(DOC + DL_DOC_STATE_STYLE_DEPTH, static_cast<u16>(c.depth));
    psp_store_u8(DOC + DL_DOC_STATE_LINK_STATE, static_cast<u8>(c.link));
    psp_store_u8(DOC + DL_DOC_STATE_LINK_STYLE_COUNT, static_cast<u8>(c.count));
    call(dt::dl_style_pop::address);
    EXPECT_EQ(u16at(DL_DOC_STATE_STYLE_DEPTH), c.want_depth);
    EXPECT_EQ(u8at(DL_DOC_STATE_LINK_STYLE_COUNT), c.want_count);
    // The metrics are taken again on every pop, even when the depth did not change.
    EXPECT_EQ(log, (Log{"metrics 1"}));
  }
}

TEST_F(MarkupTextTest, SizeStepsAndPreformattedRegions) {
  const struct {
    u32 fn, level, want;
  } cases[] = {{dt::dl_style_push_smaller::address, 1, 1}, {dt::dl_style_push_smaller::address, 2, 1},
               {dt::dl_style_push_smaller::address, 7, 6}, {dt::dl_style_push_larger::address, 7, 7},
               {dt::dl_style_push_larger::address, 6, 7},  {dt::dl_style_push_larger::address, 1, 2}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.fn << " " << c.level);
    log.clear();
    psp_store_u16(DOC + DL_DOC_STATE_STYLE_DEPTH, 4);
    // The step starts from the size held for the current depth, one byte per level, so depth 4
    // reads byte 4. Results stay within 1 to 7: smaller turns 7 into 6 but leaves 1, larger turns
    // 6 into 7 but leaves 7.
    psp_store_u8(DOC + DL_DOC_STATE_STYLE_SIZES + 4, static_cast<u8>(c.level));
    run_text("old");
    handle(c.fn);
    // The waiting text is laid before the push, so it keeps the size in force when it was
    // gathered.
    EXPECT_EQ(log, (Log{"pending_reset", "layout:old 0", "push"}));
    EXPECT_EQ(u8at(DL_DOC_STATE_SCRATCH + DL_STYLE_ATTRS_SIZE_GIVEN), c.want);
  }
  log.clear();
  current(3);
  // Bit 0 marks the region, and the other bits must be kept: 0x80 becomes 0x81 here, and 0xFF
  // becomes 0xFE at the end.
  psp_store_u8(block(3) + DL_BLOCK_FLAGS, 0x80);
  run_text("pre");
  handle(dt::dl_tag_preformatted_begin::address);
  EXPECT_EQ(log, (Log{"layout:pre 1", "layout: 1"}));
  EXPECT_EQ(psp_load_u8(block(3) + DL_BLOCK_FLAGS), 0x81u);
  EXPECT_EQ(u8at(DL_DOC_STATE_PREFORMATTED), 1u);
  current(4);  // the end clears the flag of the block current then
  psp_store_u8(block(4) + DL_BLOCK_FLAGS, 0xFF);
  handle(dt::dl_tag_preformatted_end::address);
  EXPECT_EQ(psp_load_u8(block(4) + DL_BLOCK_FLAGS), 0xFEu);
  EXPECT_EQ(psp_load_u8(block(3) + DL_BLOCK_FLAGS), 0x81u);
  EXPECT_EQ(u8at(DL_DOC_STATE_PREFORMATTED), 0u);
}

TEST_F(MarkupTextTest, CharactersAppendInOrder) {
  run_text("");
  for (u32 fn : std::initializer_list<u32>{dt::dl_tag_char_lt::address, dt::dl_tag_char_gt::address,
                                           dt::dl_tag_char_quot::address, dt::dl_tag_char_amp::address,
                                           dt::dl_tag_char_code7::address, dt::dl_tag_char_apos::address})
    EXPECT_EQ(handle(fn), 0u);
  // Each handler adds one character after those already pending. The escape in the literal ends at
  // the apostrophe, which is not a hex digit, so byte 7 and the apostrophe are separate
  // characters.
  EXPECT_EQ(text(RUN), "<>\"&\x07'");
}

// The handlers compare attribute values with keywords held in emulated memory, so these are
// written there before each test.
class JumpTest : public MarkupTextTest {
 protected:
  void SetUp() override {
    MarkupTextTest::SetUp();
    write(DL_JUMP_SWITCH_KEYWORD, "refresh");
    write(DL_ENCODING_SJIS_KEYWORD_A, "shift_jis");
    write(DL_ENCODING_SJIS_KEYWORD_B, "x-sjis");
    write(DL_ENCODING_SINGLE_KEYWORD, "utf-8");
  }
  // The jump's attributes occupy the form area of the document state; `f` is an offset within that
  // record.
  static u32 jump(u32 f) { return DOC + DL_DOC_STATE_FORM_AREA + f; }
};

TEST_F(JumpTest, AJumpIsArmedBySwitchDelayAndTarget) {
  write(jump(DL_JUMP_ATTRS_TARGET), "old");
  psp_store_u32(jump(DL_JUMP_ATTRS_DELAY), 9);
  // Marks the record's last byte and the one just after it. The begin handler must clear the first
  // and leave the second, which pins the cleared length to exactly DL_JUMP_ATTRS_SIZE.
  psp_store_u8(jump(DL_JUMP_ATTRS_SIZE - 1), 0x55);
  psp_store_u8(jump(DL_JUMP_ATTRS_SIZE), 0x66);
  handle(dt::dl_tag_jump_begin::address);
  EXPECT_EQ(read(jump(DL_JUMP_ATTRS_TARGET)), "");
  EXPECT_EQ(psp_load_u32(jump(DL_JUMP_ATTRS_DELAY)), 0u);
  EXPECT_EQ(psp_load_u8(jump(DL_JUMP_ATTRS_SIZE - 1)), 0u);
  EXPECT_EQ(psp_load_u8(jump(DL_JUMP_ATTRS_SIZE)), 0x66u);
  // Before the switch the delay and target are not read.
  handle(dt::dl_attr_jump_delay::address);
  handle(dt::dl_attr_jump_target::address);
  EXPECT_TRUE(log.empty());
  // "Refresh-later" turns the switch on because the keyword is matched as a prefix without regard
  // to case.
  values = {"Refresh-later", "5", "next.htm"};
  numbers = {5};
  handle(dt::dl_attr_jump_switch::address);
  EXPECT_EQ(psp_load_u8(jump(DL_JUMP_ATTRS_SWITCH)), 1u);
  handle(dt::dl_attr_jump_delay::address);
  handle(dt::dl_attr_jump_target::address);
  // The target takes a different path from the other two: it is read by the plain reader at
  // another address, while switch and delay go through the cleared buffer.
  EXPECT_EQ(log, (Log{"read_cleared f540 100 1", "read_cleared f540 100 2", "parse_size:5 0", "read 8d4 100 0"}));
  EXPECT_EQ(psp_load_u32(jump(DL_JUMP_ATTRS_DELAY)), 5u);
  EXPECT_EQ(read(jump(DL_JUMP_ATTRS_TARGET)), "next.htm");
  const struct {
    // With the switch on, a suppressed page never arms the jump. Otherwise a delay of 0 arms it in
    // each pass mode tried, while a delay of 5 arms it only in mode 0.
    u32 pass, suppressed, delay;
    bool armed;
  } cases[] = {{0xF6, 0, 5, false}, {1, 0, 5, false}, {0, 0, 5, true}, {0, 1, 5, false},
               {0xF6, 0, 0, true},  {1, 0, 0, true},  {0, 0, 0, true}, {1, 1, 0, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.pass << " " << c.suppressed << " " << c.delay);
    log.clear();
    psp_store_u8(DOC + DL_DOC_STATE_PASS_MODE, static_cast<u8>(c.pass));
    psp_store_u8(DOC + DL_DOC_STATE_PAGE_OPTION, static_cast<u8>(c.suppressed));
    psp_store_u32(jump(DL_JUMP_ATTRS_DELAY), c.delay);
    handle(dt::dl_tag_jump_end::address);
    char want[64];
    // The jump receives the delay and the address of the target text, not a copy of the string.
    std::snprintf(want, sizeof want, "jump %x %x", c.delay, jump(DL_JUMP_ATTRS_TARGET));
    EXPECT_EQ(log, c.armed ? Log{want} : Log{});
  }
  log.clear();
  psp_store_u8(jump(DL_JUMP_ATTRS_SWITCH), 0);
  psp_store_u8(DOC + DL_DOC_STATE_PASS_MODE, 0);
  handle(dt::dl_tag_jump_end::address);
  EXPECT_TRUE(log.empty());
}

TEST_F(JumpTest, AnotherSwitchValueOrAnEmptyDelay) {
  // "refres" is one character short of the keyword, so it does not match. The empty string then
  // goes to the delay, and the absent value to the second switch call.
  values = {"refres", "", NO_VALUE};
  handle(dt::dl_attr_jump_switch::address);
  EXPECT_EQ(psp_load_u8(jump(DL_JUMP_ATTRS_SWITCH)), 0u);
  psp_store_u8(jump(DL_JUMP_ATTRS_SWITCH), 1);
  psp_store_u32(jump(DL_JUMP_ATTRS_DELAY), 3);
  // The switch was turned on by hand so that the delay attribute is really read; its empty value
  // must leave the 3 in place.
  handle(dt::dl_attr_jump_delay::address);
  handle(dt::dl_attr_jump_switch::address);  // no value: the switch stays on
  EXPECT_EQ(psp_load_u32(jump(DL_JUMP_ATTRS_DELAY)), 3u);
  EXPECT_EQ(psp_load_u8(jump(DL_JUMP_ATTRS_SWITCH)), 1u);
}

TEST_F(JumpTest, TheTextEncodingByKeyword) {
  const struct {
    const char* value;
    // Keywords match as prefixes in either case, so "x-sjis-2" selects 1 and "utf-8x" selects 0. A
    // value that is too short or unknown keeps the earlier setting: "utf-" leaves 1, where a match
    // would have given 0.
    u32 before, after;
  } cases[] = {{"Shift_JIS", 0, 1}, {"x-sjis", 0, 1}, {"x-sjis-2", 0, 1}, {"shift_ji", 0, 0}, {"UTF-8", 1, 0},
               {"utf-8x", 1, 0},    {"utf-", 1, 1},   {"euc-jp", 1, 1},   {"", 0, 0},         {"x-sji", 1, 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.value);
    // The encoding is held twice, in the document state and in a separate global byte. Both start
    // equal and must end equal.
    psp_store_u8(DOC + DL_DOC_STATE_DOUBLE_BYTE, static_cast<u8>(c.before));
    psp_store_u8(DL_TEXT_ENCODING, static_cast<u8>(c.before));
    values = {c.value};
    handle(dt::dl_attr_text_encoding::address);
    EXPECT_EQ(u8at(DL_DOC_STATE_DOUBLE_BYTE), c.after);
    EXPECT_EQ(psp_load_u8(DL_TEXT_ENCODING), c.after);
  }
}

}  // namespace
