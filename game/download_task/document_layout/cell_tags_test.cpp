// The cell tag handlers' steps by kind, their failures, and the cell attribute readers by pass.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/download_task/document_layout/layout_test_fixture.h"
#include "game_records/download_task/dl_block.h"

namespace {

namespace dt = game::download_task;

// Passed as a0 to the functions under test; the fakes that receive it check that it arrives
// unchanged.
constexpr u32 CURSOR_WORD = LayoutTest::DOC + DL_DOC_STATE_READ_POINTER;
constexpr u32 PENDING = LayoutTest::DOC + DL_DOC_STATE_PENDING_TEXT;

// Address of entry i in the block array inside the document state.
u32 block(u32 i) { return LayoutTest::DOC + DL_DOC_STATE_BLOCKS + DL_BLOCK_SIZE * i; }

// The handlers and readers run for real while the functions they call are fakes that log
// themselves. A test sets the result fields and value, calls run() and compares log with the
// expected steps.
class CellTagTest : public LayoutTest {
 protected:
  std::vector<std::string> log;
  // Left in v0 by the faked table fix and block push; the handlers treat a negative value as
  // failure.
  u32 fix_result = 0, push_result = 0;
  // When empty, the faked reader writes no text, which stands for an attribute without a value.
  std::string value;  // what the value reader finds
  u32 parsed = 0;     // what the parsers give
  void SetUp() override {
    LayoutTest::SetUp();
    // The pass mode is a signed byte: 0xF6 sign-extends to 0xFFFFFFF6, the value the readers
    // compare with to recognise the measuring pass.
    psp_store_u8(DOC + DL_DOC_STATE_PASS_MODE, 0xF6);
    fake_fn(dt::dl_open_item_close::address, [this] {
      EXPECT_EQ(reg(R_A0), CURSOR_WORD);
      EXPECT_EQ(reg(R_A1), PENDING);
      log.push_back("close item");
    });
    fake_fn(dt::dl_table_fix_before_open::address, [this] {
      EXPECT_EQ(reg(R_A0), CURSOR_WORD);
      EXPECT_EQ(reg(R_A1), PENDING);
      log.push_back("fix " + std::to_string(reg(R_A2)));
      reg(R_V0) = fix_result;
    });
    fake_fn(dt::dl_cell_attrs_reset::address, [this] { log.push_back("reset"); });
    // Makes block 6 the current one, as a push would change it. The handler writes the font byte
    // through the current block afterwards, so the tests look for it in block 6.
    fake_fn(dt::dl_doc_block_push::address, [this] {
      log.push_back("push " + std::to_string(reg(R_A0)));
      psp_store_u16(DOC + DL_DOC_STATE_CURRENT_BLOCK, 6);
      reg(R_V0) = push_result;
    });
    fake_fn(dt::dl_font_metrics_select::address, [this] { log.push_back("metrics " + std::to_string(reg(R_A0))); });
    fake_fn(dt::dl_cell_start::address, [this] {
      EXPECT_EQ(reg(R_A0), CURSOR_WORD);
      EXPECT_EQ(reg(R_A1), PENDING);
      log.push_back("start");
    });
    // One fake serves both value readers; clear tells whether the buffer's first byte is zeroed
    // before any value is written. The logged offset from DOC shows which buffer was given: 62784
    // is the token buffer, 1720 the cell background.
    auto reader = [this](bool clear) {
      return [this, clear] {
        EXPECT_EQ(reg(R_A0), CURSOR_WORD);
        EXPECT_EQ(reg(R_A2), 256u);
        EXPECT_EQ(reg(R_A3), 0u);
        if (clear) psp_store_u8(reg(R_A1), 0);
        if (!value.empty()) put(reg(R_A1), value);
        log.push_back(std::string(clear ? "read clear" : "read") + " " + std::to_string(reg(R_A1) - DOC));
      };
    };
    fake_fn(dt::dl_attr_value_read_clear::address, reader(true));
    fake_fn(dt::dl_attr_value_read::address, reader(false));
    // The table address is logged as h or v, so a reader that passed the wrong keyword table would
    // show up in the log.
    fake_fn(dt::dl_attr_keyword_value::address, [this] {
      EXPECT_EQ(reg(R_A0), DOC + DL_DOC_STATE_TOKEN_BUFFER);
      EXPECT_EQ(reg(R_A2), 4u);
      log.push_back(std::string("keyword ") + (reg(R_A1) == DL_HALIGN_KEYWORDS ? "h" : reg(R_A1) == DL_VALIGN_KEYWORDS ? "v" : "?"));
      reg(R_V0) = parsed;
    });
    // Logs a1, the reference for percentages: the row's width for a cell width, 0 for heights and
    // spans.
    fake_fn(dt::dl_parse_number::address, [this] {
      EXPECT_EQ(reg(R_A0), DOC + DL_DOC_STATE_TOKEN_BUFFER);
      log.push_back("number " + std::to_string(reg(R_A1)));
      reg(R_V0) = parsed;
    });
    fake_fn(dt::dl_parse_color::address, [this] {
      EXPECT_EQ(reg(R_A0), DOC + DL_DOC_STATE_TOKEN_BUFFER);
      log.push_back("colour");
      reg(R_V0) = parsed;
    });
  }
  // Refills the pending text and its length of 7 before the call, so a test can tell whether the
  // handler emptied them or returned before that step.
  u32 run(u32 fn) {
    log.clear();
    put(PENDING, "pending");
    psp_store_u32(DOC + DL_DOC_STATE_PENDING_LENGTH, 7);
    reg(R_A0) = CURSOR_WORD;
    reg(R_A1) = PENDING;
    call(fn);
    return reg(R_V0);
  }
};

TEST_F(CellTagTest, HandlersByKind) {
  struct Case {
    u32 fn;
    u32 kind;
    bool emphasis, start;
  } const cases[] = {
      {dt::dl_head_cell_tag_open::address, 3, true, false},
      {dt::dl_head_cell_tag_open_start::address, 3, true, true},
      {dt::dl_cell_tag_open::address, 4, false, false},
      {dt::dl_cell_tag_open_start::address, 4, false, true},
  };
  for (const Case& c : cases) {
    // Gives each case its own number in a failure message, for example 31 for kind 3 with a start
    // and 40 for kind 4 without one.
    SCOPED_TRACE(c.kind * 10 + c.start);
    // Reset for each case, because the head cell cases leave 1 here and the plain cell cases
    // expect 0.
    psp_store_u8(block(6) + DL_BLOCK_FONT, 0);
    EXPECT_EQ(run(c.fn), 0u);
    // These four steps are common to all handlers; emphasis and start only add to the end, metrics
    // first, so that the cell starts with its advances already selected.
    std::vector<std::string> want{"close item", "fix " + std::to_string(c.kind), "reset", "push " + std::to_string(c.kind)};
    if (c.emphasis) want.push_back("metrics 1");
    if (c.start) want.push_back("start");
    EXPECT_EQ(log, want);
    EXPECT_EQ(psp_load_u8(block(6) + DL_BLOCK_FONT), c.emphasis ? 1u : 0u);
    EXPECT_EQ(psp_load_u32(DOC + DL_DOC_STATE_PENDING_LENGTH), 0u);
    EXPECT_EQ(text(PENDING), "");
  }
}

TEST_F(CellTagTest, HandlerFailures) {
  // Any negative result counts as failure, and the handler returns its own 0xFFFFFFFF instead of
  // passing -2 on. The fix comes before the emptying, so the pending text and its length survive.
  fix_result = 0xFFFFFFFE;
  EXPECT_EQ(run(dt::dl_cell_tag_open_start::address), 0xFFFFFFFFu);
  EXPECT_EQ(log, (std::vector<std::string>{"close item", "fix 4"}));
  EXPECT_EQ(text(PENDING), "pending");
  EXPECT_EQ(psp_load_u32(DOC + DL_DOC_STATE_PENDING_LENGTH), 7u);
  fix_result = 0;
  // A failed push comes after the emptying, so the pending text is already gone; the font metrics
  // and the start are not reached.
  push_result = 0xFFFFFFFF;
  EXPECT_EQ(run(dt::dl_head_cell_tag_open_start::address), 0xFFFFFFFFu);
  EXPECT_EQ(log, (std::vector<std::string>{"close item", "fix 3", "reset", "push 3"}));
  EXPECT_EQ(text(PENDING), "");
}

TEST_F(CellTagTest, ReadersStoreInTheMeasuringPassOnly) {
  struct Case {
    u32 fn;
    u32 parsed;
    const char* call;
    // Stored is what remains of parsed in a field of this many bytes: 0x102 becomes 2 in a byte,
    // and 0x10020 becomes 0x20 in a halfword. A span of 1 is stored as 0, and this is decided
    // after the cut to a byte: 257 is 0x101, becomes 1 and so ends as 0.
    u32 field, bytes, stored;
  } const cases[] = {
      {dt::dl_cell_attr_halign::address, 0x102, "keyword h", DL_DOC_STATE_CELL_HALIGN, 1, 2},
      {dt::dl_cell_attr_valign::address, 3, "keyword v", DL_DOC_STATE_CELL_VALIGN, 1, 3},
      {dt::dl_cell_attr_height::address, 0x10020, "number 0", DL_DOC_STATE_CELL_HEIGHT, 2, 0x20},
      {dt::dl_cell_attr_row_span::address, 2, "number 0", DL_DOC_STATE_CELL_ROW_SPAN, 1, 2},
      {dt::dl_cell_attr_row_span::address, 1, "number 0", DL_DOC_STATE_CELL_ROW_SPAN, 1, 0},
      {dt::dl_cell_attr_row_span::address, 257, "number 0", DL_DOC_STATE_CELL_ROW_SPAN, 1, 0},
      {dt::dl_cell_attr_col_span::address, 3, "number 0", DL_DOC_STATE_CELL_COL_SPAN, 1, 3},
      {dt::dl_cell_attr_col_span::address, 1, "number 0", DL_DOC_STATE_CELL_COL_SPAN, 1, 0},
      {dt::dl_cell_attr_bg_color::address, 0xFFFFFFFF, "colour", DL_DOC_STATE_CELL_BG_COLOUR, 4, 0xFFFFFFFF},
      {dt::dl_cell_attr_bg_color::address, 0x123456, "colour", DL_DOC_STATE_CELL_BG_COLOUR, 4, 0x123456},
      {dt::dl_row_attr_halign::address, 3, "keyword h", DL_DOC_STATE_CELL_HALIGN, 1, 3},
      {dt::dl_row_attr_valign::address, 0x202, "keyword v", DL_DOC_STATE_CELL_VALIGN, 1, 2},
      {dt::dl_row_attr_bg_color::address, 0x00FF00, "colour", DL_DOC_STATE_CELL_BG_COLOUR, 4, 0x00FF00},
  };
  auto load = [](u32 at, u32 bytes) {
    return bytes == 1 ? psp_load_u8(at) : bytes == 2 ? psp_load_u16(at) : psp_load_u32(at);
  };
  auto store = [](u32 at, u32 bytes, u32 v) {
    if (bytes == 1) psp_store_u8(at, v);
    else if (bytes == 2) psp_store_u16(at, v);
    else psp_store_u32(at, v);
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.call + std::string(" ") + std::to_string(c.parsed));
    parsed = c.parsed;
    value = "v";
    psp_store_u8(DOC + DL_DOC_STATE_PASS_MODE, 0xF6);
    // 0x55 is not the expected result of any case, so it shows clearly whether the field was
    // written.
    store(DOC + c.field, c.bytes, 0x55);
    EXPECT_EQ(run(c.fn), 0u);
    EXPECT_EQ(log, (std::vector<std::string>{"read clear 62784", c.call}));
    EXPECT_EQ(load(DOC + c.field, c.bytes), c.stored);
    // No value, or another pass: nothing stored.
    store(DOC + c.field, c.bytes, 0x55);
    // The faked reader still zeroes the first byte of the token buffer, and that zero is what
    // makes the code skip both conversion and store.
    value.clear();
    EXPECT_EQ(run(c.fn), 0u);
    EXPECT_EQ(log, std::vector<std::string>{"read clear 62784"});
    EXPECT_EQ(load(DOC + c.field, c.bytes), 0x55u);
    value = "v";
    // Outside the measuring pass the value is still read from the page, but it is neither
    // converted nor stored.
    for (u8 mode : {u8{1}, u8{0}}) {
      psp_store_u8(DOC + DL_DOC_STATE_PASS_MODE, mode);
      EXPECT_EQ(run(c.fn), 0u);
      EXPECT_EQ(log, std::vector<std::string>{"read clear 62784"});
      EXPECT_EQ(load(DOC + c.field, c.bytes), 0x55u);
    }
  }
}

// The faked parser returns parsed whatever the text says, so this checks the reference handed to
// it, the row's width of 300, and the halfword stored, not the percentage arithmetic itself.
TEST_F(CellTagTest, WidthIsAShareOfTheRow) {
  value = "50%";
  parsed = 150;
  psp_store_u16(DOC + DL_DOC_STATE_CURRENT_BLOCK, 6);
  psp_store_u32(block(6) + DL_BLOCK_PARENT, block(5));
  psp_store_u16(block(5) + DL_BLOCK_WIDTH, 300);
  EXPECT_EQ(run(dt::dl_cell_attr_width::address), 0u);
  EXPECT_EQ(log, (std::vector<std::string>{"read clear 62784", "number 300"}));
  EXPECT_EQ(psp_load_u16(DOC + DL_DOC_STATE_CELL_WIDTH), 150u);
  // Without a parent there is no row to take a share of, so the reference is 0.
  psp_store_u32(block(6) + DL_BLOCK_PARENT, 0);
  // Only the low halfword fits the width field: 0x100E8 becomes 0xE8, which is 232.
  parsed = 0x100E8;
  EXPECT_EQ(run(dt::dl_cell_attr_width::address), 0u);
  EXPECT_EQ(log, (std::vector<std::string>{"read clear 62784", "number 0"}));
  EXPECT_EQ(psp_load_u16(DOC + DL_DOC_STATE_CELL_WIDTH), 232u);
  psp_store_u8(DOC + DL_DOC_STATE_PASS_MODE, 0);
  EXPECT_EQ(run(dt::dl_cell_attr_width::address), 0u);
  EXPECT_EQ(log, std::vector<std::string>{"read clear 62784"});
}

TEST_F(CellTagTest, NoWrapAndBackground) {
  // Starting from 1 tells replacing from merging: setting a bit would give 3, the plain store
  // gives 2.
  psp_store_u8(DOC + DL_DOC_STATE_CELL_FLAGS, 1);
  EXPECT_EQ(run(dt::dl_cell_attr_no_wrap::address), 0u);
  EXPECT_EQ(psp_load_u8(DOC + DL_DOC_STATE_CELL_FLAGS), 2u);  // the whole byte
  // This attribute has no value to read, so none of the readers is called.
  EXPECT_TRUE(log.empty());
  psp_store_u8(DOC + DL_DOC_STATE_CELL_FLAGS, 1);
  psp_store_u8(DOC + DL_DOC_STATE_PASS_MODE, 1);
  EXPECT_EQ(run(dt::dl_cell_attr_no_wrap::address), 0u);
  EXPECT_EQ(psp_load_u8(DOC + DL_DOC_STATE_CELL_FLAGS), 1u);
  // The text goes straight into the cell background in every pass tested, with no conversion and
  // no check of the mode.
  for (u8 mode : {u8{0xF6}, u8{1}, u8{0}}) {
    psp_store_u8(DOC + DL_DOC_STATE_PASS_MODE, mode);
    value = "bg.png";
    EXPECT_EQ(run(dt::dl_cell_attr_background::address), 0u);
    EXPECT_EQ(log, std::vector<std::string>{"read 1720"});
    EXPECT_EQ(text(DOC + DL_DOC_STATE_CELL_BACKGROUND), "bg.png");
  }
  // This reader doesn't clear its buffer, so an attribute without a value leaves the earlier text
  // in place.
  value.clear();
  EXPECT_EQ(run(dt::dl_cell_attr_background::address), 0u);
  EXPECT_EQ(text(DOC + DL_DOC_STATE_CELL_BACKGROUND), "bg.png");  // not emptied first
}

}  // namespace
