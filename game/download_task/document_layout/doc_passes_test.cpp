/*
 * Checks the three-pass build step and the reset at the start of each pass, with the reader run,
 * the colour parser, the page calls and the string routines replaced by fakes. The fakes write one
 * line per event into a shared log, and the tests compare that log, the returned status and the
 * document state in the JPEG pool. A test scripts the reader's answers, where a positive one means
 * text is left, and calls the step repeatedly as the slice would. The phase byte lives in guest
 * memory, so calls within a test build on each other.
 */
#include <string>
#include <vector>

#include "game/kit/guest_test.h"
#include "kit_gen/download_task.h"

#include "game/eboot/text_font/jpeg_decode.h"
#include "game_records/download_task/dl_block.h"
#include "game_records/download_task/dl_doc_state.h"
#include "game_records/download_task/dl_sprite_item.h"
#include "game_records/download_task/dl_text_cursor.h"
#include "game_records/download_task/globals.h"

namespace dl = game::download_task;

namespace {

// Address of the markup; the log gives read positions relative to it.
constexpr u32 TEXT = 0x08A00000;

void put(u32 at, const std::string& s) {
  for (u32 i = 0; i < s.size(); ++i) psp_store_u8(at + i, static_cast<u8>(s[i]));
  psp_store_u8(at + static_cast<u32>(s.size()), 0);
}
// Reading stops at the zero byte or at 600 characters, so an unterminated string cannot make a
// test run on.
std::string text(u32 at) {
  std::string s;
  for (u32 c; (c = psp_load_u8(at + static_cast<u32>(s.size()))) != 0 && s.size() < 600;) s += static_cast<char>(c);
  return s;
}
// These read the pool at its fixed address and not through DL_DOC_STATE_PTR, so they also work in
// tests where that pointer has not been set.
u32 u8_at(u32 offset) { return psp_load_u8(JPEG_POOL_MEMORY + offset); }
u32 u16_at(u32 offset) { return psp_load_u16(JPEG_POOL_MEMORY + offset); }
u32 u32_at(u32 offset) { return psp_load_u32(JPEG_POOL_MEMORY + offset); }

}  // namespace

class DocPassesTest : public GuestTest {
 protected:
  std::vector<std::string> log;
  std::vector<u32> runs;  // the reader run's answers in turn (the last one repeats)
  u32 option_bits = 0;
  s32 measured_width = 0;  // what the first pass measures
  std::vector<std::pair<u32, u32>> widths;  // the page and available widths each run began with
  void SetUp() override {
    GuestTest::SetUp();
    register_module(game::eboot::kit_register_module);
    register_module(dl::kit_register_module);
    // The clearing of the whole state starts at the pool address and is left out of the log; other
    // clears are logged by their offset in the state and their size.
    fake_fn(game::eboot::memset::address, [this] {
      for (u32 i = 0; i < reg(R_A2); ++i) psp_store_u8(reg(R_A0) + i, reg(R_A1));
      if (reg(R_A0) != JPEG_POOL_MEMORY) log.push_back("memset " + std::to_string(reg(R_A0) - JPEG_POOL_MEMORY) + " " + std::to_string(reg(R_A2)));
    });
    fake_fn(game::eboot::strlen::address, [this] { reg(R_V0) = static_cast<u32>(text(reg(R_A0)).size()); });
    fake_fn(game::eboot::strcpy::address, [this] { put(reg(R_A0), text(reg(R_A1))); });
    // The answer carries the low byte of the text's address, which lets a test tell which base
    // text a colour field came from.
    fake_fn(dl::dl_color_parse::address, [this] { reg(R_V0) = 0x00100000 + (reg(R_A0) & 0xFF); });
    fake_fn(dl::dl_font_size_apply::address, [this] { log.push_back("size " + std::to_string(reg(R_A0))); });
    fake_fn(dl::dl_option_bits_any::address, [this] { reg(R_V0) = option_bits; });
    // Stands for one budgeted run of the reader. It notes the widths before it changes anything,
    // so the recorded pair is what the run was given, and logs the budget, the pass mode and the
    // position.
    fake_fn(dl::dl_doc_parse_run::address, [this] {
      widths.push_back({u16_at(DL_DOC_STATE_PAGE_WIDTH), u16_at(DL_DOC_STATE_AVAILABLE_WIDTH)});
      log.push_back("run " + std::to_string(reg(R_A0)) + " mode " + std::to_string(u8_at(DL_DOC_STATE_PASS_MODE)) +
                    " at " + std::to_string(u32_at(DL_DOC_STATE_READ_POINTER) - TEXT));
      // 0xF6 is the mode byte of the first measuring pass, so the later passes leave the width
      // alone.
      if (measured_width != 0 && u8_at(DL_DOC_STATE_PASS_MODE) == 0xF6)
        psp_store_u16(JPEG_POOL_MEMORY + DL_DOC_STATE_PAGE_WIDTH, static_cast<u32>(measured_width));
      reg(R_V0) = runs.empty() ? 0 : runs.front();
      if (runs.size() > 1) runs.erase(runs.begin());
      // Moving the pointer makes the rewind visible: the next pass logs position 0 only if the
      // step has set the pointer back to the text.
      psp_store_u32(JPEG_POOL_MEMORY + DL_DOC_STATE_READ_POINTER, TEXT + 8);  // a run reads on
    });
    fake_fn(dl::dl_page_setup::address, [this] { log.push_back("page setup"); });
    fake_fn(dl::dl_page_begin::address, [this] {
      log.push_back("page begin " + std::to_string(reg(R_A0)) + " " + std::to_string(reg(R_A1) - JPEG_POOL_MEMORY) + " " +
                    std::to_string(reg(R_A2) - JPEG_POOL_MEMORY) + " " + std::to_string(reg(R_A3) - JPEG_POOL_MEMORY) + " " +
                    std::to_string(reg(R_T0)));
    });
    fake_fn(dl::dl_page_extent_grow_u16::address,
            [this] { log.push_back("extent " + std::to_string(reg(R_A0)) + " " + std::to_string(reg(R_A1))); });
    // Logs the name, the seven register arguments and then the ninth argument from the stack, all
    // numbers as signed values.
    fake_fn(dl::dl_page_sprite_create::address, [this] {
      std::string s = "sprite " + text(reg(R_A0));
      for (int r : {R_A1, R_A2, R_A3, R_T0, R_T1, R_T2, R_T3}) s += " " + std::to_string(static_cast<s32>(reg(r)));
      s += " " + std::to_string(static_cast<s32>(psp_load_u32(reg(R_SP))));
      log.push_back(s);
    });
    put(DL_BASE_FACE, "face");
    put(TEXT, "<p>hello");
  }
  // Makes one call with a budget of 1, which is the 1 after "run" in the log lines.
  u32 step(u32 source = TEXT, u32 arg = 0) {
    reg(R_A0) = source;
    reg(R_A1) = 1;
    reg(R_A2) = arg;
    call(dl::dl_doc_build_step::address);
    return reg(R_V0);
  }
  // Picks the log lines that start with the prefix, in their order, so a test can ignore the
  // clears and size calls around them.
  std::vector<std::string> only(const std::string& prefix) {
    std::vector<std::string> out;
    for (const auto& l : log)
      if (l.rfind(prefix, 0) == 0) out.push_back(l);
    return out;
  }
};

TEST_F(DocPassesTest, NoTextIsFinishedAtOnce) {
  EXPECT_EQ(step(0), 2u);
  EXPECT_EQ(psp_load_u8(DL_DOC_BUILD_STATE), 0u);
  EXPECT_EQ(psp_load_u32(DL_DOC_STATE_PTR), 0u);
  EXPECT_TRUE(log.empty());
  // 5 lies past the last phase: the step answers finished and calls nothing.
  psp_store_u8(DL_DOC_BUILD_STATE, 5);
  EXPECT_EQ(step(), 2u);
  EXPECT_TRUE(log.empty());
}

TEST_F(DocPassesTest, ADocumentWithoutTagsTakesTwoCalls) {
  psp_store_u32(JPEG_POOL_MEMORY + DL_DOC_STATE_BACKGROUND_COLOUR, 0x5A5A5A5A);  // cleared by the new build
  EXPECT_EQ(step(TEXT, 0x1207), 1u);
  EXPECT_EQ(psp_load_u32(DL_DOC_STATE_PTR), JPEG_POOL_MEMORY);
  EXPECT_EQ(psp_load_u8(DL_DOC_BUILD_STATE), 3u);
  // Both measuring passes fit into one call because each run answers 0 at once. Mode 246 is -10 as
  // a byte.
  EXPECT_EQ(only("run"), (std::vector<std::string>{"run 1 mode 246 at 0", "run 1 mode 1 at 0"}));
  ASSERT_FALSE(widths.empty());
  EXPECT_EQ(widths[0], (std::pair<u32, u32>{464, 464}));  // the first pass measures against the narrowest page
  EXPECT_EQ(u8_at(DL_DOC_STATE_PAGE_OPTION), 7u);  // the argument's low byte
  EXPECT_EQ(u16_at(DL_DOC_STATE_PARSER_HALF_B), 0x02EFu);
  EXPECT_EQ(u32_at(DL_DOC_STATE_TEXT_END), TEXT + 8);
  EXPECT_EQ(u16_at(DL_DOC_STATE_PAGE_WIDTH), 464u);
  EXPECT_EQ(u16_at(DL_DOC_STATE_AVAILABLE_WIDTH), 464u);
  EXPECT_EQ(u16_at(DL_DOC_STATE_PAGE_BOTTOM), 236u);
  EXPECT_EQ(u8_at(DL_DOC_STATE_PASS_MODE), 0u);  // the placing pass is begun
  EXPECT_EQ(u8_at(DL_DOC_STATE_OUTPUT_ON), 0u);  // the argument turns placing off
  log.clear();
  // The argument is now 0, yet nothing is placed: the 7 kept from the first call still decides.
  EXPECT_EQ(step(TEXT, 0), 2u);
  EXPECT_EQ(psp_load_u8(DL_DOC_BUILD_STATE), 4u);
  EXPECT_EQ(log, (std::vector<std::string>{"run 1 mode 0 at 0"}));  // nothing placed
  EXPECT_EQ(step(TEXT, 0), 2u);  // phase 4 stays: another run
}

TEST_F(DocPassesTest, BudgetedPassesReportTheirPhase) {
  // The answers are used up in order over seven calls. The third call takes two of them, the 0
  // that ends pass 1 and the 1 that leaves pass 2 unfinished; each other call takes one.
  runs = {1, 1, 0, 1, 0, 1, 1, 0};
  EXPECT_EQ(step(), 0u);  // pass 1 runs
  EXPECT_EQ(step(), 0u);
  EXPECT_EQ(step(), 0u);  // pass 1 ends, pass 2 runs
  EXPECT_EQ(psp_load_u8(DL_DOC_BUILD_STATE), 2u);
  EXPECT_EQ(step(), 1u);  // pass 2 ends
  EXPECT_EQ(psp_load_u8(DL_DOC_BUILD_STATE), 3u);
  EXPECT_EQ(u8_at(DL_DOC_STATE_OUTPUT_ON), 1u);
  EXPECT_EQ(step(), 1u);  // the placing pass runs
  EXPECT_EQ(step(), 1u);
  EXPECT_EQ(step(), 2u);
  // The page is set up once although placing takes three calls. 751 is the default 0x02EF, and the
  // three string offsets lie 256 apart.
  EXPECT_EQ(only("page"), (std::vector<std::string>{"page setup", "page begin 751 61120 61376 61632 0"}));
  // The extent is reported only by the call that ends the placing, not by the two before it.
  EXPECT_EQ(only("extent"), (std::vector<std::string>{"extent 464 236"}));
}

// Covers a width below the minimum, one equal to it and one above. Setting the phase byte to 0
// starts a new build each time, as a reset would.
TEST_F(DocPassesTest, MeasuredWidthOfTheFirstPass) {
  for (const s32 width : {100, 464, 600}) {
    SCOPED_TRACE(width);
    psp_store_u8(DL_DOC_BUILD_STATE, 0);
    measured_width = width;
    step();
    const u32 want = width < 464 ? 464 : static_cast<u32>(width);
    EXPECT_EQ(u16_at(DL_DOC_STATE_PAGE_WIDTH), want);
    EXPECT_EQ(u16_at(DL_DOC_STATE_AVAILABLE_WIDTH), want);
  }
}

TEST_F(DocPassesTest, FailedRunsEndTheirPass) {
  // The answers are -1. The first call uses two of them, ending both measuring passes, and the
  // second call ends the placing pass, so a failed run neither repeats nor stops the build.
  runs = {0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF};
  EXPECT_EQ(step(), 1u);
  EXPECT_EQ(step(), 2u);
}

TEST_F(DocPassesTest, PlacingPassSetsUpThePageAndItsSprites) {
  runs = {0, 0, 0};
  step();
  // what the settings block would have left
  psp_store_u16(JPEG_POOL_MEMORY + DL_DOC_STATE_PARSER_HALF_B, 0x123);
  psp_store_u8(JPEG_POOL_MEMORY + DL_DOC_STATE_PAGE_OPTION_B, 4);
  psp_store_u16(JPEG_POOL_MEMORY + DL_DOC_STATE_PAGE_BOTTOM, 900);
  const u32 items = JPEG_POOL_MEMORY + DL_DOC_STATE_SPRITE_ITEMS;
  put(items, "cat");
  psp_store_u16(items + DL_SPRITE_ITEM_WIDTH, 32);
  // 0xFFFE must arrive as -2 and the y of 0xFFF6 as -10, whereas the speed byte of 250 has to stay
  // positive.
  psp_store_u16(items + DL_SPRITE_ITEM_HEIGHT, 0xFFFE);  // signed halfwords
  psp_store_u16(items + DL_SPRITE_ITEM_X, 100);
  psp_store_u16(items + DL_SPRITE_ITEM_Y, 0xFFF6);
  psp_store_u8(items + DL_SPRITE_ITEM_MOTION, 2);
  psp_store_u8(items + DL_SPRITE_ITEM_RANDOM_TURN, 1);
  psp_store_u8(items + DL_SPRITE_ITEM_PERIOD, 9);
  psp_store_u8(items + DL_SPRITE_ITEM_SPEED, 250);
  // The free record in the middle shows that the loop skips it and goes on instead of stopping
  // there.
  put(items + 2 * DL_SPRITE_ITEM_SIZE, "dog");  // the middle record is free
  log.clear();
  EXPECT_EQ(step(), 2u);
  // The order counts too: the page is begun before the reader places anything, and the extent and
  // the sprites follow once the run has ended.
  EXPECT_EQ(log, (std::vector<std::string>{"page setup", "page begin 291 61120 61376 61632 4", "run 1 mode 0 at 0",
                                           "extent 464 900", "sprite cat 2 1 9 250 32 -2 100 -10",
                                           "sprite dog 0 0 0 0 0 0 0 0"}));
}

TEST_F(DocPassesTest, PassBeginResetsTheReaderAndTheStyle) {
  // The pass begin is called directly here, without the step's new phase, so the test has to set
  // the document pointer itself.
  psp_store_u32(DL_DOC_STATE_PTR, JPEG_POOL_MEMORY);
  const std::vector<u32> dirty = {
      DL_DOC_STATE_PARSER_STATE, DL_DOC_STATE_ELEMENT_CODE, DL_DOC_STATE_EMPTY_ELEMENT, DL_DOC_STATE_PENDING_LENGTH,
      DL_DOC_STATE_RUN_LENGTH,   DL_DOC_STATE_OPEN_DEPTH,   DL_DOC_STATE_PREFORMATTED, DL_DOC_STATE_DECORATION_A,
      DL_DOC_STATE_STYLE_DEPTH,  DL_DOC_STATE_PARSER_BYTES, DL_DOC_STATE_PARSER_BYTES + 1, DL_DOC_STATE_PARSER_BYTES + 2,
      DL_DOC_STATE_PARSER_BYTES + 3};
  for (const u32 f : dirty) psp_store_u8(JPEG_POOL_MEMORY + f, 0x5A);
  psp_store_u16(JPEG_POOL_MEMORY + DL_DOC_STATE_PAGE_CURSOR + DL_TEXT_CURSOR_PEN_X, 77);
  // Level 6 must be cleared before the size is applied; otherwise the log would show "size 6".
  psp_store_u8(JPEG_POOL_MEMORY + DL_DOC_STATE_BLOCKS + DL_BLOCK_FONT, 6);
  psp_store_u16(JPEG_POOL_MEMORY + DL_DOC_STATE_BLOCKS + DL_BLOCK_INDENT, 9);
  psp_store_u8(JPEG_POOL_MEMORY + DL_DOC_STATE_ANCHOR_NAME + 200, 1);
  // Marks a byte well inside the 256-byte name, so clearing only its first byte would be noticed.
  psp_store_u8(JPEG_POOL_MEMORY + DL_DOC_STATE_FORM_AREA + 263, 1);
  psp_store_u8(JPEG_POOL_MEMORY + DL_DOC_STATE_FORM_AREA + 264, 0x5A);  // just past the area
  psp_store_u8(JPEG_POOL_MEMORY + DL_DOC_STATE_PAGE_OPTION, 0);
  option_bits = 1;
  // The fields are dirtied once, before the loop, so the first mode proves the clearing and the
  // other two show that the same start state comes out in every mode.
  for (const u32 mode : {0xFFFFFFF6u, 1u, 0u}) {
    SCOPED_TRACE(mode);
    log.clear();
    reg(R_A0) = mode;
    call(dl::dl_doc_parse_begin::address);
    EXPECT_EQ(u8_at(DL_DOC_STATE_PASS_MODE), mode & 0xFF);
    for (const u32 f : dirty) EXPECT_EQ(u8_at(f), 0u);
    EXPECT_EQ(u16_at(DL_DOC_STATE_PAGE_CURSOR + DL_TEXT_CURSOR_PEN_X), 0u);
    EXPECT_EQ(u16_at(DL_DOC_STATE_BLOCKS + DL_BLOCK_INDENT), 0u);
    EXPECT_EQ(u8_at(DL_DOC_STATE_ANCHOR_NAME + 200), 0u);
    EXPECT_EQ(u8_at(DL_DOC_STATE_FORM_AREA + 263), 0u);
    EXPECT_EQ(u8_at(DL_DOC_STATE_FORM_AREA + 264), 0x5Au);
    EXPECT_EQ(u32_at(DL_DOC_STATE_PAGE_TEXT_COLOUR), 0x00100000u + (DL_BASE_TEXT_COLOUR & 0xFF));
    EXPECT_EQ(u32_at(DL_DOC_STATE_STYLE_COLOURS), u32_at(DL_DOC_STATE_PAGE_TEXT_COLOUR));
    EXPECT_EQ(u32_at(DL_DOC_STATE_LINK_COLOUR), 0x00100000u + (DL_BASE_LINK_COLOUR & 0xFF));
    EXPECT_EQ(u32_at(DL_DOC_STATE_BACKGROUND_COLOUR), 0x00100000u + (DL_BASE_BACKGROUND & 0xFF));
    EXPECT_EQ(u8_at(DL_DOC_STATE_STYLE_SIZES), 3u);
    EXPECT_EQ(u8_at(DL_DOC_STATE_BASE_SIZE), 3u);
    EXPECT_EQ(text(JPEG_POOL_MEMORY + DL_DOC_STATE_PROPERTY_TEXT), "face");
    EXPECT_EQ(only("size"), (std::vector<std::string>{"size 0"}));  // box 0's size level, just cleared
    EXPECT_EQ(u8_at(DL_DOC_STATE_DOUBLE_BYTE), 1u);
    EXPECT_EQ(psp_load_u8(DL_TEXT_ENCODING), 1u);
    // The page option is 0 here, so the mode alone decides whether output is on.
    EXPECT_EQ(u8_at(DL_DOC_STATE_OUTPUT_ON), mode == 0 ? 1u : 0u);
  }
  // The same mode 0 with a non-zero option must leave output off.
  psp_store_u8(JPEG_POOL_MEMORY + DL_DOC_STATE_PAGE_OPTION, 1);
  reg(R_A0) = 0;
  call(dl::dl_doc_parse_begin::address);
  EXPECT_EQ(u8_at(DL_DOC_STATE_OUTPUT_ON), 0u);
}
