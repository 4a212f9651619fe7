// The image case through dl_elem_draw: the placeholder, the still image, the looping animation,
// the selected-only animation and its cue requests by the markers in the image's name.
#include "game/download_task/screens/page_elements_fixture.h"

namespace {

using namespace page_elements_test;

// Builds one image element in guest memory, draws it through the real element code and checks the
// recorded calls. The element uses slot 3, and its cell, countdown, mark and cue counter stay in
// memory between draws, so a row of draws plays the animation forward. Tests that start from a
// given cell write those fields before drawing. Cue requests gather in a list of their own, which
// a test clears before it counts them.
constexpr u32 TEXTURE = 0x08E00000;

class ImageElementsTest : public PageElementsTest {
 protected:
  void SetUp() override {
    PageElementsTest::SetUp();
    cases();
    // The markers are test texts written to the addresses that the element code passes to strstr.
    put(DL_IMAGE_MARKER_1, "_m1");
    put(DL_IMAGE_MARKER_2, "_m2");
    put(DL_IMAGE_MARKER_3, "_m3");
    // The cue table of marker 2: restart, 24, 25, 26, then the plain cell.
    const u32 steps[10] = {0, dt::dl_image_cue2_op24::address, dt::dl_image_cue2_op25::address,
                           dt::dl_image_cue2_op26::address, dt::dl_image_cue2_restart::address,
                           dt::dl_image_draw_current_cell::address, 0, 0, 0, 0};
    // The code uses the counter after raising it, so a first step reads entry 1; entry 0 is not
    // reached from a counter of 0.
    for (u32 i = 0; i < 10; ++i) psp_store_u32(DL_IMAGE_CUE_STEPS + 4 * i, steps[i]);
  }
  static void put(u32 at, const std::string& s) {
    // The loop runs one place past the text to write the ending zero, which strstr needs in guest
    // memory.
    for (size_t i = 0; i <= s.size(); ++i) psp_store_u8(at + static_cast<u32>(i), i < s.size() ? s[i] : 0);
  }
  // The defaults give a 64 x 32 image in 32 x 32 cells, so two cells. Each call also clears the
  // animation fields, which lets a test start afresh with a new image.
  void image(u32 st, u32 d, const std::string& name, u16 iw = 64, u16 ih = 32, f32 cw = 32, f32 ch = 32) {
    element(13, st, 40, 50, cw, ch);
    u8_at(DL_PROC_NODE_PICTURE_STATUS, 2);
    u8_at(DL_PROC_NODE_IMAGE_SLOT, 3);
    for (u32 f : {DL_PROC_NODE_FRAME, DL_PROC_NODE_TICKS, DL_PROC_NODE_RANDOM_TURN, DL_PROC_NODE_SPEED}) u16_at(f, 0);
    u8_at(DL_PROC_NODE_PERIOD, d);
    u8_at(DL_PROC_NODE_FONT_SIZE, 12);
    u32_at(DL_PROC_NODE_COLOUR, 0xFF123456);
    u32_at(DL_PROC_NODE_TEXT_BUFFER, text(name));
    u32_at(DL_PROC_NODE_TEXT3, text("alt"));
    // Slot 3 lies at byte 12 in the 4-byte texture table and at byte 6 in the 2-byte size tables.
    psp_store_u32(STATE + DL_TASK_STATE_PICTURES + 12, TEXTURE);
    psp_store_u16(STATE + DL_TASK_STATE_PICTURE_WIDTHS + 6, iw);
    psp_store_u16(STATE + DL_TASK_STATE_PICTURE_HEIGHTS + 6, ih);
  }
  // The cell drawn by one draw (-1 for none).
  s32 frame(bool selected = false) {
    // The mark is set before every selected draw because the draw clears it.
    if (selected) u16_at(DL_PROC_NODE_RANDOM_TURN, 1);
    draw();
    const auto cells = of(dt::dl_draw_screen_image_cell::address);
    // More than one cell call also gives -1, so a doubled draw fails the tests too.
    if (cells.size() != 1) return -1;
    // The colour field records the first argument, which for this call is the slot number.
    EXPECT_EQ(cells[0].colour, 3u);
    EXPECT_EQ(cells[0].a1, psp_load_u16(STATE + DL_TASK_STATE_PICTURE_WIDTHS + 6));
    EXPECT_EQ(cells[0].a2, psp_load_u16(STATE + DL_TASK_STATE_PICTURE_HEIGHTS + 6));
    EXPECT_EQ(cells[0].f[0], 40.0f);
    EXPECT_EQ(cells[0].f[1], 50.0f);
    EXPECT_EQ(cells[0].f[2], psp_load_float(ELEM + DL_PROC_NODE_WIDTH));
    EXPECT_EQ(cells[0].f[3], psp_load_float(ELEM + DL_PROC_NODE_HEIGHT));
    return static_cast<s32>(cells[0].a3);
  }
};

TEST_F(ImageElementsTest, PlaceholderUntilTheImageIsThere) {
  image(1, 0, "a.png", 64, 32, 60, 30);
  u8_at(DL_PROC_NODE_PICTURE_STATUS, 3);
  draw();
  ASSERT_EQ(drawn.size(), 4u);
  EXPECT_EQ(drawn[0].fn, dt::dl_draw_view_rect_outline::address);
  EXPECT_EQ(drawn[0].colour, 0xFF000001u);
  // The element spans 40 to 100 and 50 to 80. The outline ends one pixel short of that, at 99 and
  // 79, and the light lines run at 98 and 78.
  EXPECT_EQ(rect(drawn[0]), (std::array<f32, 4>{40, 50, 99, 79}));
  EXPECT_EQ(drawn[1].fn, dt::dl_draw_vline::address);
  EXPECT_EQ(drawn[1].colour, 0xFFD0D0D0u);
  EXPECT_EQ(rect(drawn[1]), (std::array<f32, 4>{98, 50, 98, 80}));
  EXPECT_EQ(drawn[2].fn, dt::dl_draw_hline::address);
  EXPECT_EQ(rect(drawn[2]), (std::array<f32, 4>{40, 78, 100, 78}));
  EXPECT_EQ(drawn[3].text, "alt");
  EXPECT_EQ(drawn[3].colour, 0xFF123456u);
  EXPECT_EQ(drawn[3].a3, 12u);
  EXPECT_EQ(drawn[3].f[0], 44.0f);
  EXPECT_EQ(drawn[3].f[1], 52.0f);
  // Known but not loaded: the same box.
  u8_at(DL_PROC_NODE_PICTURE_STATUS, 2);
  psp_store_u32(STATE + DL_TASK_STATE_PICTURES + 12, 0);
  draw();
  EXPECT_EQ(drawn.size(), 4u);
  u32_at(DL_PROC_NODE_TEXT3, 0);
  draw();
  EXPECT_EQ(drawn.size(), 3u);  // no alternative text
  u8_at(DL_PROC_NODE_FACING, 0x80);
  draw();
  EXPECT_TRUE(drawn.empty());
  // All the bits below 0x80 are set to show that they do not hide the box, so the empty draws that
  // follow come from the page mode alone.
  u8_at(DL_PROC_NODE_FACING, 0x7F);
  for (u32 mode : {4u, 5u}) {
    psp_store_u8(STATE + DL_TASK_STATE_PAGE_MODE, mode);
    draw();
    EXPECT_TRUE(drawn.empty());
  }
  psp_store_u8(STATE + DL_TASK_STATE_PAGE_MODE, 3);
  draw();
  EXPECT_EQ(drawn.size(), 3u);
}

TEST_F(ImageElementsTest, StillImageAndEmptyName) {
  // The image is loaded here, so only the empty name can be what stops the drawing.
  image(1, 0, "", 64, 32, 60, 30);
  draw();
  EXPECT_TRUE(drawn.empty());
  image(1, 0, "a.png", 64, 32, 60, 30);
  draw();
  ASSERT_EQ(drawn.size(), 1u);
  EXPECT_EQ(drawn[0].fn, dt::dl_draw_screen_image::address);
  EXPECT_EQ(drawn[0].colour, 3u);
  EXPECT_EQ(drawn[0].a1, 64u);
  EXPECT_EQ(drawn[0].a2, 32u);
  EXPECT_EQ(rect(drawn[0]), (std::array<f32, 4>{40, 50, 60, 30}));
}

TEST_F(ImageElementsTest, LoopingAnimationHoldsEachCellForStepPlusOneDraws) {
  image(1, 2, "a.png");  // 64 x 32 in 32 x 32 cells: N = 2
  std::vector<s32> seen;
  for (int i = 0; i < 8; ++i) seen.push_back(frame());
  // The countdown starts at 0, so the first draw already steps to cell 1 and sets it to 2. The
  // draws that find 2 and 1 keep the cell, and the one that finds 0 steps on, back to cell 0.
  EXPECT_EQ(seen, (std::vector<s32>{1, 1, 1, 0, 0, 0, 1, 1}));
  // A 100-pixel-wide image with 32-pixel cells counts 4 columns.
  image(1, 1, "a.png", 100, 32);
  u16_at(DL_PROC_NODE_FRAME, 3);
  EXPECT_EQ(frame(), 0);  // 3 + 1 = 4 = N wraps
  u16_at(DL_PROC_NODE_FRAME, 2);
  // The draw before left the countdown at 1; it is cleared so that this draw steps again.
  u16_at(DL_PROC_NODE_TICKS, 0);
  EXPECT_EQ(frame(), 3);
  // Only the low byte of the cell is passed.
  image(1, 5, "a.png", 32 * 300, 32);
  u16_at(DL_PROC_NODE_FRAME, 300);
  // A countdown above 0 keeps the cell, so 300 itself is passed on and 300 - 256 = 44 arrives.
  u16_at(DL_PROC_NODE_TICKS, 3);
  EXPECT_EQ(frame(), 44);
}

TEST_F(ImageElementsTest, SelectedOnlyAnimation) {
  image(5, 2, "a.png", 96, 32);  // N = 3
  std::vector<s32> seen;
  for (int i = 0; i < 6; ++i) seen.push_back(frame(true));
  // Here a cell stays for two draws, not three, and after cell 2 the animation goes back to 1 and
  // skips the resting cell 0.
  EXPECT_EQ(seen, (std::vector<s32>{1, 1, 2, 2, 1, 1}));
  EXPECT_EQ(psp_load_u16(ELEM + DL_PROC_NODE_RANDOM_TURN), 0u);
  EXPECT_EQ(frame(false), 0);  // the selection ended
  // An unmarked draw clears both counters, which is why the next marked draw steps at once to cell
  // 1.
  EXPECT_EQ(psp_load_u16(ELEM + DL_PROC_NODE_TICKS), 0u);
  EXPECT_EQ(psp_load_u16(ELEM + DL_PROC_NODE_SPEED), 0u);
  EXPECT_EQ(frame(true), 1);
  image(5, 2, "a.png", 64, 32);  // N = 2: stays on cell 1
  seen.clear();
  for (int i = 0; i < 5; ++i) seen.push_back(frame(true));
  EXPECT_EQ(seen, (std::vector<s32>{1, 1, 1, 1, 1}));
  EXPECT_TRUE(services.empty());
}

TEST_F(ImageElementsTest, CueRequestsByMarker) {
  struct Case {
    const char* name;
    // Eight steps give marker 1 a request on every second step and marker 3 one on all but the
    // first. With both markers in the name only marker 1 counts, as it is tested first.
    std::vector<u32> requests;  // after 8 steps (d = 1: a step each draw)
  } const CASES[] = {
      {"x_m1.png", {27, 27, 27, 27}},
      {"x_m3.png", {28, 29, 28, 29, 28, 29, 28}},
      {"x_m1_m3.png", {27, 27, 27, 27}},
      {"x_m2.png", {24, 25, 26, 24, 25, 26, 24, 25}},  // the fourth step restarts the counter
      {"x.png", {}},
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.name);
    image(5, 1, c.name, 96, 32);
    services.clear();
    // A marked draw must never show the resting cell 0.
    for (int i = 0; i < 8; ++i) EXPECT_GE(frame(true), 1);
    EXPECT_EQ(services, c.requests);
  }
  // Marker 2 past the cue table draws the plain cell.
  image(5, 1, "x_m2.png", 96, 32);
  // The counter goes from 9 to 10, the first value outside the table of ten entries, and is still
  // stored.
  u16_at(DL_PROC_NODE_SPEED, 9);
  services.clear();
  EXPECT_GE(frame(true), 1);
  EXPECT_TRUE(services.empty());
  EXPECT_EQ(psp_load_u16(ELEM + DL_PROC_NODE_SPEED), 10u);
}

TEST_F(ImageElementsTest, CellSizeBelowOneGivesTheHardwareQuotient) {
  // A cell width of 0.5 turns into a divisor of 0 when cut to a whole number.
  image(1, 1, "a.png", 64, 32, 0.5f, 32);
  u16_at(DL_PROC_NODE_FRAME, 7);
  // Divisor 0: cols = 0xFFFFFFFF, N = 0xFFFFFFFF; cell 8 does not wrap.
  EXPECT_EQ(frame(), 8);
}

}  // namespace
