/*
 * Runs the tag handlers and the word append primitive against a document state laid out by hand in
 * emulated memory, with the layout, colour, style and string routines they call replaced by fakes.
 * Most fakes append a short entry to a shared log, so a test can check both which routines ran and
 * in what order, next to the bytes left in the document. Tag handlers go through one helper that
 * supplies the cursor word and word buffer and checks for a zero result; the append primitive is
 * called directly with its own registers.
 */
#include <string>
#include <vector>

#include "game/kit/guest_test.h"
#include "kit_gen/download_task.h"

#include "game_records/download_task/dl_block.h"
#include "game_records/download_task/dl_doc_state.h"
#include "game_records/download_task/dl_style_attrs.h"
#include "game_records/download_task/dl_text_cursor.h"
#include "game_records/download_task/globals.h"

namespace dl = game::download_task;

namespace {

constexpr u32 DOC = 0x09B00000;
constexpr u32 TEXT = 0x08A00000;
// Index 3 rather than 0 makes the size and indent tests depend on the handler scaling the current
// block number by the block size; a handler that used the first block would leave these bytes
// unchanged.
constexpr u32 BOX = DOC + DL_DOC_STATE_BLOCKS + 3 * DL_BLOCK_SIZE;  // the current box

// Writes the string and a terminator only, so whatever lay beyond the new terminator stays in
// memory; the second heading case relies on this.
void put(u32 at, const std::string& s) {
  for (u32 i = 0; i < s.size(); ++i) psp_store_u8(at + i, static_cast<u8>(s[i]));
  psp_store_u8(at + static_cast<u32>(s.size()), 0);
}
// The 600-character bound ends the read when a terminator is missing, so a faulty handler gives a
// failed comparison rather than a runaway loop.
std::string text(u32 at) {
  std::string s;
  for (u32 c; (c = psp_load_u8(at + static_cast<u32>(s.size()))) != 0 && s.size() < 600;) s += static_cast<char>(c);
  return s;
}

}  // namespace

// Gives the tests a document whose current block is 3, plus fakes that stand in for the handlers'
// callees. A test that reuses the fixture for several steps clears the log between them or
// compares the accumulated entries.
class TagHandlersTest : public GuestTest {
 protected:
  std::vector<std::string> log;
  void SetUp() override {
    GuestTest::SetUp();
    register_module(game::eboot::kit_register_module);
    register_module(dl::kit_register_module);
    psp_store_u32(DL_DOC_STATE_PTR, DOC);
    psp_store_u16(DOC + DL_DOC_STATE_CURRENT_BLOCK, 3);
    fake_fn(dl::dl_layout_step::address, [this] {
      EXPECT_EQ(reg(R_A0), DOC + DL_DOC_STATE_PENDING_TEXT);
      log.push_back("layout " + std::to_string(reg(R_A1)));
    });
    fake_fn(dl::dl_font_size_apply::address, [this] { log.push_back("size " + std::to_string(reg(R_A0))); });
    // Returns the argument plus one, so a stored colour reveals which text address it was parsed
    // from.
    fake_fn(dl::dl_color_parse::address, [this] { reg(R_V0) = reg(R_A0) + 1; });
    fake_fn(dl::dl_caption_set::address, [this] { log.push_back("caption " + std::to_string(reg(R_A0) - DOC)); });
    fake_fn(dl::dl_word_flush::address, [this] {
      EXPECT_EQ(reg(R_A0), DOC + DL_DOC_STATE_PENDING_TEXT);  // the document's word, whatever buffer
      log.push_back("flush");
      // The append primitive reloads the length after a flush, so the fake has to zero it;
      // otherwise the next character would land at index 126 instead of 0.
      psp_store_u32(DOC + DL_DOC_STATE_PENDING_LENGTH, 0);
    });
    fake_fn(dl::dl_doc_block_place::address, [this] { log.push_back("place " + std::to_string(reg(R_A0) - DOC)); });
    // Leaves 0xFF in the size byte, so a heading that stored its size before clearing the pending
    // style would fail the size check.
    fake_fn(dl::dl_style_pending_clear::address, [this] {
      log.push_back("pending clear");
      psp_store_u32(DOC + DL_DOC_STATE_SCRATCH + DL_STYLE_ATTRS_COLOUR, 0xFFFFFFFF);
      psp_store_u8(DOC + DL_DOC_STATE_SCRATCH + DL_STYLE_ATTRS_SIZE_GIVEN, 0xFF);
    });
    fake_fn(dl::dl_style_push::address, [this] { log.push_back("push"); });
    // Searches host copies of both guest strings and turns the match offset back into a guest
    // address, or 0 when nothing matches.
    fake_fn(game::eboot::strstr::address, [this] {
      const std::string h = text(reg(R_A0)), n = text(reg(R_A1));
      const auto at = h.find(n);
      reg(R_V0) = at == std::string::npos ? 0 : reg(R_A0) + static_cast<u32>(at);
    });
    psp_store_u32(DOC + DL_DOC_STATE_READ_POINTER, TEXT);
  }
  void handle(u32 address) {
    // a0 is the address of the word holding the text pointer, not the pointer itself, which lets a
    // handler such as the heading move the cursor.
    reg(R_A0) = DOC + DL_DOC_STATE_READ_POINTER;
    reg(R_A1) = DOC + DL_DOC_STATE_PENDING_TEXT;
    // A non-zero marker, so the check below passes only when the handler or a callee really writes
    // 0.
    reg(R_V0) = 0x5A5A;
    call(address);
    EXPECT_EQ(reg(R_V0), 0u);
  }
};

TEST_F(TagHandlersTest, StyleFlagsPlaceTheWordFirst) {
  const struct {
    u32 handler, flag, value;
  } CASES[] = {{dl::dl_tag_style_b_on::address, DL_DOC_STATE_DECORATION_B, 1},
               {dl::dl_tag_style_b_off::address, DL_DOC_STATE_DECORATION_B, 0},
               {dl::dl_tag_style_a_on::address, DL_DOC_STATE_DECORATION_A, 1},
               {dl::dl_tag_style_a_off::address, DL_DOC_STATE_DECORATION_A, 0}};
  for (const auto& c : CASES) {
    // Starts the flag at the opposite value so that both setting and clearing are visible as a
    // change.
    psp_store_u8(DOC + c.flag, 1 - c.value);
    log.clear();
    handle(c.handler);
    EXPECT_EQ(psp_load_u8(DOC + c.flag), c.value);
    EXPECT_EQ(log, (std::vector<std::string>{"layout 0"}));
  }
}

TEST_F(TagHandlersTest, LineBreakAndCaption) {
  handle(dl::dl_tag_line_break::address);
  handle(dl::dl_tag_caption::address);
  // The caption entry has no layout entry before it: that handler passes on the buffer without
  // placing the word.
  EXPECT_EQ(log, (std::vector<std::string>{"layout 1", "caption " + std::to_string(DL_DOC_STATE_PENDING_TEXT)}));
}

TEST_F(TagHandlersTest, SizeLevels) {
  psp_store_u8(BOX + DL_BLOCK_FONT, 3);
  handle(dl::dl_tag_size_up::address);
  EXPECT_EQ(psp_load_u8(BOX + DL_BLOCK_FONT), 4u);
  psp_store_u8(BOX + DL_BLOCK_FONT, 255);
  handle(dl::dl_tag_size_up::address);  // a byte: wraps
  EXPECT_EQ(psp_load_u8(BOX + DL_BLOCK_FONT), 0u);
  handle(dl::dl_tag_size_down::address);  // stays at 0, still applied
  EXPECT_EQ(psp_load_u8(BOX + DL_BLOCK_FONT), 0u);
  psp_store_u8(BOX + DL_BLOCK_FONT, 2);
  handle(dl::dl_tag_size_down::address);
  EXPECT_EQ(psp_load_u8(BOX + DL_BLOCK_FONT), 1u);
  // The size passed on is reloaded from the stored byte, so stepping up from 255 reports 0 and not
  // 256.
  EXPECT_EQ(log, (std::vector<std::string>{"layout 0", "size 4", "layout 0", "size 0", "layout 0", "size 0",
                                           "layout 0", "size 1"}));
}

TEST_F(TagHandlersTest, IndentNibble) {
  // Only the low nibble is the indent: 0xA3 becomes 0xA4 with the high nibble A kept.
  psp_store_u8(BOX + DL_BLOCK_CENTRING, 0xA3);
  handle(dl::dl_tag_indent_in::address);
  EXPECT_EQ(psp_load_u8(BOX + DL_BLOCK_CENTRING), 0xA4u);
  EXPECT_EQ(log, (std::vector<std::string>{"layout 2"}));  // no open block: nothing placed
  // An indent of 15 stays put, since adding one would wrap the nibble to 0, yet the open block is
  // still placed again.
  psp_store_u8(BOX + DL_BLOCK_CENTRING, 0x5F);
  psp_store_u8(DOC + DL_DOC_STATE_OPEN_DEPTH, 2);
  log.clear();
  handle(dl::dl_tag_indent_in::address);
  EXPECT_EQ(psp_load_u8(BOX + DL_BLOCK_CENTRING), 0x5Fu);
  EXPECT_EQ(log, (std::vector<std::string>{"layout 2", "place " + std::to_string(DL_DOC_STATE_CELL_CURSOR)}));
  handle(dl::dl_tag_indent_out::address);
  EXPECT_EQ(psp_load_u8(BOX + DL_BLOCK_CENTRING), 0x5Eu);
  psp_store_u8(BOX + DL_BLOCK_CENTRING, 0x70);
  handle(dl::dl_tag_indent_out::address);
  EXPECT_EQ(psp_load_u8(BOX + DL_BLOCK_CENTRING), 0x70u);
}

TEST_F(TagHandlersTest, LineResetDropsTheWord) {
  put(DOC + DL_DOC_STATE_PENDING_TEXT, "dropped");
  psp_store_u32(DOC + DL_DOC_STATE_PENDING_LENGTH, 7);
  const u32 line = DOC + DL_DOC_STATE_PAGE_CURSOR;
  // Fills the six halfwords the reset must clear, taken here as the first 12 bytes of the cursor
  // record.
  for (u32 i = 0; i < 12; i += 2) psp_store_u16(line + i, 0x1111);
  psp_store_u8(line + DL_TEXT_CURSOR_LINE_USED, 1);
  psp_store_u16(DOC + DL_DOC_STATE_AVAILABLE_WIDTH, 500);
  psp_store_u16(line + DL_TEXT_CURSOR_FRAGMENT_WIDTH, 0x2222);  // not a line word of the reset
  psp_store_u32(DOC + DL_DOC_STATE_RUN_LENGTH, 9);
  handle(dl::dl_tag_line_reset::address);
  // No layout or flush entry may appear, because the pending word is discarded and not placed.
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(psp_load_u32(DOC + DL_DOC_STATE_PENDING_LENGTH), 0u);
  EXPECT_EQ(psp_load_u8(DOC + DL_DOC_STATE_PENDING_TEXT), 0u);
  for (u32 i = 0; i < 12; i += 2) EXPECT_EQ(psp_load_u16(line + i), 0u);
  EXPECT_EQ(psp_load_u8(line + DL_TEXT_CURSOR_LINE_USED), 0u);
  EXPECT_EQ(psp_load_u16(line + DL_TEXT_CURSOR_LINE_LIMIT), 500u);
  EXPECT_EQ(psp_load_u16(line + DL_TEXT_CURSOR_FRAGMENT_WIDTH), 0x2222u);
  EXPECT_EQ(psp_load_u32(DOC + DL_DOC_STATE_RUN_LENGTH), 0u);
  EXPECT_EQ(psp_load_u32(DOC + DL_DOC_STATE_PAGE_TEXT_COLOUR), DL_RESET_TEXT_COLOUR + 1);
  EXPECT_EQ(psp_load_u32(DOC + DL_DOC_STATE_PAGE_LINK_COLOUR), DL_RESET_LINK_COLOUR + 1);
}

TEST_F(TagHandlersTest, CurrentUrlOnlyWhilePlacing) {
  std::string value = "http://x/";
  // Captures by reference, so changing the local value alters what the next call reads.
  fake_fn(dl::dl_attr_read_value::address, [&] {
    EXPECT_EQ(reg(R_A0), DOC + DL_DOC_STATE_READ_POINTER);
    EXPECT_EQ(reg(R_A2), 256u);
    EXPECT_EQ(reg(R_A3), 0u);
    put(reg(R_A1), value);
  });
  fake_fn(dl::dl_page_address_set::address, [&] { log.push_back("address " + text(reg(R_A0))); });
  handle(dl::dl_tag_set_current_url::address);
  EXPECT_TRUE(log.empty());  // a measuring pass
  psp_store_u8(DOC + DL_DOC_STATE_OUTPUT_ON, 1);
  handle(dl::dl_tag_set_current_url::address);
  EXPECT_EQ(log, (std::vector<std::string>{"address http://x/"}));
  value = "";
  handle(dl::dl_tag_set_current_url::address);
  EXPECT_EQ(log.size(), 1u);
}

TEST_F(TagHandlersTest, HeadingTakesItsDigitsStyleAndSkipsTheTag) {
  // Entry i holds 0x40 + i, so the stored size byte names the table index that was used.
  for (u32 i = 0; i < 8; ++i) psp_store_u8(DL_HEADING_SIZES + i, 0x40 + i);
  put(DL_HEADING_CLOSE, ">");
  put(TEXT, "<h3 align=x>Title");
  // The cursor stands just past the digit, as the handler takes the digit from the byte before it:
  // '3' selects entry 3, 0x43.
  psp_store_u32(DOC + DL_DOC_STATE_READ_POINTER, TEXT + 3);
  handle(dl::dl_tag_heading::address);
  EXPECT_EQ(psp_load_u8(DOC + DL_DOC_STATE_SCRATCH + DL_STYLE_ATTRS_SIZE_GIVEN), 0x43u);  // the fourth byte
  // The '>' is at offset 11 and the cursor resumes one past it, on the title's first letter.
  EXPECT_EQ(psp_load_u32(DOC + DL_DOC_STATE_READ_POINTER), TEXT + 12);
  EXPECT_EQ(log, (std::vector<std::string>{"pending clear", "layout 1", "push"}));
  // The new terminator at offset 8 hides the old '>' at offset 11, so the search finds nothing and
  // the cursor moves to the text end.
  put(TEXT, "<h1 open");
  psp_store_u32(DOC + DL_DOC_STATE_READ_POINTER, TEXT + 3);
  psp_store_u32(DOC + DL_DOC_STATE_TEXT_END, TEXT + 8);
  handle(dl::dl_tag_heading::address);
  EXPECT_EQ(psp_load_u8(DOC + DL_DOC_STATE_SCRATCH + DL_STYLE_ATTRS_SIZE_GIVEN), 0x41u);
  EXPECT_EQ(psp_load_u32(DOC + DL_DOC_STATE_READ_POINTER), TEXT + 8);
}

TEST_F(TagHandlersTest, AppendFlushesAFullWord) {
  const u32 buffer = DOC + DL_DOC_STATE_PENDING_TEXT;
  for (u32 i = 0; i < 128; ++i) psp_store_u8(buffer + i, 'Z');
  // One below the 126-character limit: this append still fits, and the next one finds the word
  // full and flushes first.
  psp_store_u32(DOC + DL_DOC_STATE_PENDING_LENGTH, 125);
  reg(R_A0) = buffer;
  reg(R_A1) = 0x141;  // the low byte counts
  call(dl::dl_word_append_char::address);
  EXPECT_EQ(psp_load_u8(buffer + 125), 0x41u);
  EXPECT_EQ(psp_load_u8(buffer + 126), 0u);
  EXPECT_EQ(psp_load_u32(DOC + DL_DOC_STATE_PENDING_LENGTH), 126u);
  EXPECT_TRUE(log.empty());
  reg(R_A0) = buffer;
  reg(R_A1) = 'b';
  call(dl::dl_word_append_char::address);
  EXPECT_EQ(log, (std::vector<std::string>{"flush"}));
  EXPECT_EQ(psp_load_u8(buffer), 'b');
  EXPECT_EQ(psp_load_u8(buffer + 1), 0u);
  // The third byte keeps its filler, showing that an append writes just the character and its
  // terminator.
  EXPECT_EQ(psp_load_u8(buffer + 2), 'Z');
  EXPECT_EQ(psp_load_u32(DOC + DL_DOC_STATE_PENDING_LENGTH), 1u);
  // another buffer: the character goes there, the flush is still the document's word
  const u32 other = 0x08A40000;
  // The length belongs to the document and also indexes the other buffer, so after the flush
  // resets it the character lands at offset 0 there.
  psp_store_u32(DOC + DL_DOC_STATE_PENDING_LENGTH, 126);
  reg(R_A0) = other;
  reg(R_A1) = 'c';
  call(dl::dl_word_append_char::address);
  EXPECT_EQ(psp_load_u8(other), 'c');
}
