// The profile viewer's frame: the counts of an opening, the ring window on arrival at page 8,
// the page through the game's case table and the page handled kept.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/eboot/menu_screens/menu_call_log.h"

namespace {

namespace ge = game::eboot;

// Draws the profile viewer on emulated memory and checks its call log, the page routine reached
// and the window bytes it leaves behind. The fixture plants the context pointers, the theme tables
// and the page case table, then fakes the drawing calls and the routines of pages 3 to 8. draw()
// runs one frame with a given page. The ready byte at 0xA72C decides whether a frame recounts the
// lists, and the last-page byte at 0xA72B whether page 8 counts as an arrival, so tests set these
// first.
constexpr u32 MENU = 0x08A60000;
constexpr u32 TEXT = 0x08A50000;
constexpr u32 WINDOW = 0x08A90000;
constexpr u32 RECORD = 0x08AB0000;

std::string s(u32 v) { return std::to_string(static_cast<s32>(v)); }

class ViewerDrawTest : public MenuLogTest {
 protected:
  // Pages whose faked routine ran in the latest draw(), in call order.
  std::vector<u32> pages;

  void SetUp() override {
    MenuLogTest::SetUp();
    context = MENU;
    text_system = TEXT;
    psp_store_u32(0x089CBBEC, MENU);
    psp_store_u32(0x08A631A8, TEXT);
    // Answers with the record's byte 152 as the theme, which lets a test follow one number into
    // the background, the box and the page routine's a2.
    fake_fn(ge::sheet_theme_get::address, [this] {
      EXPECT_EQ(reg(R_A1), RECORD);
      reg(R_V0) = psp_load_u8(RECORD + 152);
    });
    log_text_fn(ge::text_set_layer::address, "layer", {R_A1});
    log_ctx_fn(ge::ui_emit_2d_state::address, "2d", {});
    log_ctx_fn(ge::ge_texfilter_emit::address, "filter", {R_A1});
    log_ctx_fn(ge::ui_sprite_draw_at::address, "background", {R_A1, R_A2, R_A3, R_T0, R_T1});
    log_ctx_fn(ge::ui_sprite_draw_rgba::address, "piece", {R_A1, R_A2, R_A3, R_T0, R_T1, R_T2, R_T3});
    log_ctx_fn(ge::ui_sprite_draw::address, "sprite", {R_A1, R_A2, R_A3});
    log_ctx_fn(ge::ui_highlight_bar_pulse_draw::address, "pulse", {R_A1, R_A2, R_A3, R_T0});
    log_text_fn(ge::text_set_attr_pair::address, "pair", {R_A1, R_A2});
    log_text_fn(ge::text_printf::address, "printf", {R_A1, R_A2, R_A3, R_T0, R_T1});
    log_ctx_fn(ge::ui_text_box_draw::address, "box", {R_A1, R_A2, R_A3, R_T0, R_T1, R_T2});
    // Pages 0 to 2 are translated and have their own tests; 3 to 8 are faked here.
    const u32 ROUTINES[] = {ge::sheet_named_entry_page_draw::address, ge::sheet_item_grid_page_draw::address,
                            ge::sheet_flag_grid_page_draw::address,   ge::sheet_entry_list_page_draw::address,
                            ge::sheet_time_list_page_draw::address,   ge::sheet_rank_list_page_draw::address};
    const u32 PAGE_OF[] = {3, 4, 5, 6, 7, 8};
    for (u32 k = 0; k < 6; ++k) {
      const u32 page = PAGE_OF[k];
      fake_fn(ROUTINES[k], [this, page] {
        EXPECT_EQ(reg(R_A0), WINDOW);
        EXPECT_EQ(reg(R_A1), RECORD);
        EXPECT_EQ(reg(R_A2), psp_load_u8(RECORD + 152));
        pages.push_back(page);
      });
    }
    // The viewer jumps to whatever address the table in memory holds, so the nine case labels
    // inside the routine must be planted, in page order, before a draw.
    const u32 CASES[] = {0x088f68b0, 0x088f68c8, 0x088f68e0, 0x088f68f8, 0x088f6910,
                         0x088f6928, 0x088f6940, 0x088f6958, 0x088f6970};
    for (u32 k = 0; k < 9; ++k) psp_store_u32(0x08932990 + 4 * k, CASES[k]);
    // Seven themes each get a distinct background and box value, so theme 3 must show up as 603
    // and 703 in the log.
    for (u32 k = 0; k < 7; ++k) {
      psp_store_u32(0x089B81DC + 4 * k, 600 + k);
      psp_store_u32(0x089B81F8 + 4 * k, 700 + k);
    }
    psp_store_u8(RECORD + 152, 3);
  }
  std::vector<std::string> draw(u32 page) {
    seen.clear();
    pages.clear();
    reg(R_A0) = WINDOW;
    reg(R_A1) = RECORD;
    reg(R_A2) = page;
    run(ge::profile_viewer_draw::address);
    // Byte 1332 of the menu context is the draw layer, set to 13 before the drawing starts, even
    // for a page without a routine.
    EXPECT_EQ(psp_load_u8(MENU + 1332), 13u);
    return seen;
  }
  // Reads a window byte with its sign, as the viewer does when it compares the cursor with a group
  // count.
  s32 b(u32 offset) { return static_cast<s8>(psp_load_u8(WINDOW + offset)); }
};

TEST_F(ViewerDrawTest, FrameAndPage) {
  // A ready view skips the counting block, so this test sees just the drawing.
  psp_store_u8(WINDOW + 0xA72C, 1);
  const std::vector<std::string> got = draw(5);
  const std::vector<std::string> expected = {
      "layer 4", "2d", "filter 1", "background 0 0 480 272 603", "filter 0",
      "piece 342 15 255 255 255 128 345", "piece 358 15 255 255 255 128 346", "piece 374 15 255 255 255 128 346",
      "piece 390 15 255 255 255 128 346", "piece 406 15 255 255 255 128 346", "piece 422 15 255 255 255 128 346",
      "piece 438 15 255 255 255 128 346", "piece 454 15 255 255 255 128 347",
      "sprite 370 16 54", "sprite 422 16 55", "pulse 352 16 96 240", "pair 14 14",
      "printf 394 18 " + s(0x089B8588) + " 6 9", "box 16 12 268 24 255 703"};
  EXPECT_EQ(got, expected);
  EXPECT_EQ(pages, std::vector<u32>{5});
  EXPECT_EQ(psp_load_u8(WINDOW + 0xA72B), 5u);
  // Page 9 is past the table: the jump is skipped, yet the common end still stores the page.
  draw(9);  // no page, still kept
  EXPECT_TRUE(pages.empty());
  EXPECT_EQ(psp_load_u8(WINDOW + 0xA72B), 9u);
  // Pages 0 to 2 are left out because their routines are not faked by this fixture.
  for (u32 page : {3u, 4u, 6u, 7u, 8u}) {
    draw(page);
    EXPECT_EQ(pages, std::vector<u32>{page});
  }
}

TEST_F(ViewerDrawTest, CountsOfAnOpening) {
  // Page 6's list: 10 used entries (bit 0 of +0 or the low 14 bits of +2; 0x4000 alone is not).
  for (u32 k = 0; k < 9; ++k) psp_store_u8(RECORD + 336 + 8 * k, 1);
  // Entry 9 counts through its halfword alone, with its flag bit clear.
  psp_store_u16(RECORD + 336 + 8 * 9 + 2, 0x0001);
  psp_store_u16(RECORD + 336 + 8 * 10 + 2, 0x4000);
  // Page 7's list: 18 words used (one of the first 19 is 0x7FFF, the rest 0).
  for (u32 k = 0; k < 19; ++k) psp_store_u32(RECORD + 592 + 4 * k, k == 4 ? 0x7FFF : 0x8000);
  // An entry is used when its word shifted right by 15 is not zero, so 0x8000 is the smallest used
  // value.
  psp_store_u32(RECORD + 684 + 20 * 3, 0x8000);   // ring entries 3 and 7
  psp_store_u32(RECORD + 684 + 20 * 7, 0xFFFFFFFF);
  psp_store_u8(RECORD + 2960, 1);                  // two pairs
  // Slot 12 is the last of the 13 that are scanned, 64 bytes apart, so both ends of the loop are
  // covered.
  psp_store_u8(RECORD + 2960 + 64 * 12, 9);
  // Cursor 5 and top row 4 are stale values that the opening has to clear.
  psp_store_u8(WINDOW + 16, 5);
  psp_store_u8(WINDOW + 35, 4);
  psp_store_u8(WINDOW + 0xA72C, 0);
  draw(6);
  // Groups of nine round up: 10 entries give (10 + 8) / 9 = 2 and 18 times give (18 + 8) / 9 = 2,
  // while a 19th would give 3. Then come two ring entries, the first of them at index 3, two pairs
  // and the cleared top row.
  EXPECT_EQ((std::vector<s32>{b(31), b(32), b(33), b(0xA72A), b(34), b(35), b(16)}),
            (std::vector<s32>{2, 2, 2, 3, 2, 0, 0}));  // the cursor 5 is past page 6's 2 groups: reset
  EXPECT_EQ(psp_load_u8(WINDOW + 0xA72C), 1u);
}

TEST_F(ViewerDrawTest, RingWindowOnArrival) {
  // Ready is set because an opening would also search for the ring's top and hide the arrival's
  // own search.
  psp_store_u8(WINDOW + 0xA72C, 1);
  psp_store_u32(RECORD + 684 + 20 * 6, 0x8000);
  psp_store_u8(WINDOW + 0xA72A, 11);
  psp_store_u8(WINDOW + 0xA72B, 7);
  draw(8);
  EXPECT_EQ(b(0xA72A), 6);   // arrived from page 7: the first used entry
  psp_store_u8(WINDOW + 0xA72A, 12);
  // The draw before stored 8 as the last page, so this one is no arrival and keeps the 12.
  draw(8);
  EXPECT_EQ(b(0xA72A), 12);  // staying on page 8: left alone
  psp_store_u32(RECORD + 684 + 20 * 6, 0);
  psp_store_u8(WINDOW + 0xA72B, 0);
  draw(8);
  // The top is zeroed before the search, so the old 12 does not survive an empty ring.
  EXPECT_EQ(b(0xA72A), 0);   // none used
}

}  // namespace
