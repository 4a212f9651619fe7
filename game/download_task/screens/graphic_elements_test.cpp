// The graphic elements over faked fills, lines and tiles: the image name match, the view test,
// the box's border by page colour and the panel's fill, frame and bevel.
#include "game/download_task/screens/page_elements_test_fixture.h"

namespace {

using namespace page_elements_test;

// Addresses for the candidate images placed in the table beside ELEM.
constexpr u32 OTHER = 0x08D01000, LATER = 0x08D02000;
using R = std::array<f32, 4>;

// Runs the real drawing and adoption code; the fixture records each draw in drawn, with a0 kept as
// colour and the float arguments as the rectangle.
class GraphicElementsTest : public PageElementsTest {
 protected:
  // The record is emptied first, so each check sees the draws of one call only.
  void graphic() {
    drawn.clear();
    reg(R_A0) = ELEM;
    call(dt::dl_elem_draw_graphic::address);
  }
  // The position and size lie inside an unscrolled view, so state, status and name alone decide
  // what happens.
  void image(u32 at, u32 st, u32 status, u32 slot, const std::string& name) {
    element(13, st, 40, 30, 64, 32, at);
    psp_store_u8(at + DL_PROC_NODE_PICTURE_STATUS, status);
    psp_store_u8(at + DL_PROC_NODE_IMAGE_SLOT, slot);
    psp_store_u32(at + DL_PROC_NODE_TEXT_BUFFER, text(name));
  }
  // The second colour only has to differ from 0xFFFFFFFF to select the branch for other pages.
  void white(bool w) { psp_store_u32(STATE + DL_TASK_STATE_COLOUR, w ? 0xFFFFFFFF : 0xFF102030); }
};

TEST_F(GraphicElementsTest, WaitingImageTakesTheSlotOfALoadedOneByName) {
  image(OTHER, 4, 2, 7, "pic.png");
  image(ELEM, 4, 3, 0, "pic.png");
  psp_store_u32(DL_ELEM_TABLE + 0, OTHER);
  psp_store_u32(DL_ELEM_TABLE + 4, ELEM);
  graphic();
  EXPECT_EQ(psp_load_u8(ELEM + DL_PROC_NODE_PICTURE_STATUS), 2u);
  EXPECT_EQ(psp_load_u8(ELEM + DL_PROC_NODE_IMAGE_SLOT), 7u);
  const auto tiles = of(dt::dl_draw_tiled_rect::address);
  ASSERT_EQ(drawn.size(), 1u);  // the tiles alone, whatever the element's colour
  ASSERT_EQ(tiles.size(), 1u);
  // For the tile call a0 carries the element's address, not a colour, and a1 carries the slot just
  // adopted.
  EXPECT_EQ(tiles[0].colour, ELEM);
  EXPECT_EQ(tiles[0].a1, 7u);
}

TEST_F(GraphicElementsTest, AdoptionSkipsOtherKindsStatesAndNamesAndStopsAtTheEnd) {
  // Each row below changes one condition of the first, matching row, so a failure points to a
  // single test in the search.
  image(ELEM, 4, 3, 0, "a.gif");
  struct Case {
    const char* what;
    u32 kind, status;
    const char* name;
    bool end_first;
    bool adopted;
  } const CASES[] = {
      {"matching image", 13, 2, "a.gif", false, true},
      {"other name", 13, 2, "b.gif", false, false},
      {"not yet known", 13, 3, "a.gif", false, false},
      {"not an image", 14, 2, "a.gif", false, false},
      {"after the end", 13, 2, "a.gif", true, false},
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.what);
    // A matching row leaves the status at 2, which would make the next call return at once, so
    // status and slot are reset for each row.
    psp_store_u8(ELEM + DL_PROC_NODE_PICTURE_STATUS, 3);
    psp_store_u8(ELEM + DL_PROC_NODE_IMAGE_SLOT, 0);
    image(LATER, 4, c.status, 5, c.name);
    psp_store_u8(LATER + DL_PROC_NODE_KIND, c.kind);
    // ELEM sits first in the table under its own name, so the search also has to pass over the
    // waiting element itself.
    psp_store_u32(DL_ELEM_TABLE + 0, ELEM);
    // A zero here hides the good match at entry 2, which shows that the search stops and does not
    // skip.
    psp_store_u32(DL_ELEM_TABLE + 4, c.end_first ? 0 : LATER);
    psp_store_u32(DL_ELEM_TABLE + 8, LATER);
    reg(R_A0) = ELEM;
    call(dt::dl_elem_adopt_image::address);
    EXPECT_EQ(psp_load_u8(ELEM + DL_PROC_NODE_PICTURE_STATUS), c.adopted ? 2u : 3u);
    EXPECT_EQ(psp_load_u8(ELEM + DL_PROC_NODE_IMAGE_SLOT), c.adopted ? 5u : 0u);
  }
  // An element whose state byte is 0 ends the table too.
  image(LATER, 0, 2, 5, "a.gif");
  psp_store_u32(DL_ELEM_TABLE + 4, LATER);
  reg(R_A0) = ELEM;
  call(dt::dl_elem_adopt_image::address);
  EXPECT_EQ(psp_load_u8(ELEM + DL_PROC_NODE_PICTURE_STATUS), 3u);
}

TEST_F(GraphicElementsTest, AdoptionOfAnImageThatIsNotWaitingDoesNothing) {
  // Status 1 fails the waiting test, so the routine returns before any name is compared, although
  // a match is in the table.
  image(ELEM, 4, 1, 9, "a.gif");
  image(OTHER, 4, 2, 5, "a.gif");
  psp_store_u32(DL_ELEM_TABLE, OTHER);
  reg(R_A0) = ELEM;
  call(dt::dl_elem_adopt_image::address);
  EXPECT_EQ(psp_load_u8(ELEM + DL_PROC_NODE_PICTURE_STATUS), 1u);
  EXPECT_EQ(calls(eb::strcmp::address), 0u);
}

TEST_F(GraphicElementsTest, ImagesInOtherStatesAdoptNothing) {
  image(OTHER, 4, 2, 7, "pic.png");
  // State 5 ends the draw before the adoption call, so status and slot keep their values despite
  // the matching name.
  image(ELEM, 5, 3, 0, "pic.png");
  psp_store_u32(DL_ELEM_TABLE + 0, OTHER);
  psp_store_u32(DL_ELEM_TABLE + 4, ELEM);
  graphic();
  EXPECT_TRUE(drawn.empty());
  EXPECT_EQ(psp_load_u8(ELEM + DL_PROC_NODE_PICTURE_STATUS), 3u);
  EXPECT_EQ(psp_load_u8(ELEM + DL_PROC_NODE_IMAGE_SLOT), 0u);
}

TEST_F(GraphicElementsTest, ImagesDrawOnlyInStateFourOnceKnown) {
  // The only entry is the waiting image, which cannot match itself.
  image(ELEM, 4, 3, 0, "x");
  psp_store_u32(DL_ELEM_TABLE, ELEM);
  graphic();
  EXPECT_TRUE(drawn.empty());  // no match: still waiting
  // The picture is known now, but the state byte is 5 and not 4.
  image(ELEM, 5, 2, 3, "x");
  graphic();
  EXPECT_TRUE(drawn.empty());
  element(14, 4, 0, 0, 10, 10);
  graphic();
  EXPECT_TRUE(drawn.empty());  // other kinds return at once
}

TEST_F(GraphicElementsTest, ElementsOutsideTheViewAreDropped) {
  // With this scroll, the margin of 20 and a 40 by 10 element, x may run from 60 to 560 and y from
  // 190 to 452, limits included.
  scroll(100, 200);
  psp_store_u16(STATE + DL_TASK_STATE_MARGIN_RIGHT, 20);
  struct Case {
    f32 x, y;
    bool drawn;
  } const CASES[] = {
      {560, 300, true},    // x at sx + 480 - 20
      {560.5f, 300, false},
      {60, 300, true},     // x = sx - width
      {59.5f, 300, false},
      {200, 190, true},    // y = sy - height
      {200, 189.5f, false},
      {200, 452, true},    // y = sy + 252
      {200, 453, false},
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(testing::Message() << c.x << "," << c.y);
    element(15, 1, c.x, c.y, 40, 10);
    u32_at(DL_PROC_NODE_COLOUR, 0x00112233);
    graphic();
    // The fill is the only draw of a box without a border, so the count tells whether the view
    // test let it through.
    EXPECT_EQ(drawn.size(), c.drawn ? 1u : 0u);
  }
  element(15, 1, 130, 210, 40, 10);
  u32_at(DL_PROC_NODE_COLOUR, 0x80112233);  // negative: no fill
  graphic();
  EXPECT_TRUE(drawn.empty());
  u32_at(DL_PROC_NODE_COLOUR, 0x00112233);
  graphic();
  ASSERT_EQ(drawn.size(), 1u);
  EXPECT_EQ(drawn[0].fn, dt::dl_clip_rect_to_screen::address);
  EXPECT_EQ(drawn[0].colour, 0xFF112233u);
  // Scroll is taken off first: 130 - 100 = 30 and 210 - 200 = 10, then width 40 and height 10 give
  // 70 and 20.
  EXPECT_EQ(rect(drawn[0]), (R{30, 10, 70, 20}));
}

TEST_F(GraphicElementsTest, BoxBorderByPageColour) {
  element(15, 1, 10, 20, 100, 50);
  // As a signed value this colour is -1, so the box is not filled and the four draws are its
  // border lines.
  u32_at(DL_PROC_NODE_COLOUR, 0xFFFFFFFF);
  u8_at(DL_PROC_NODE_FACING, 1);
  white(true);
  graphic();
  ASSERT_EQ(drawn.size(), 4u);
  EXPECT_EQ(drawn[0].fn, dt::dl_draw_hline::address);
  EXPECT_EQ(drawn[0].colour, 0xFF606060u);
  EXPECT_EQ(rect(drawn[0]), (R{10, 20, 110, 20}));
  EXPECT_EQ(drawn[1].fn, dt::dl_draw_vline::address);
  EXPECT_EQ(rect(drawn[1]), (R{10, 20, 10, 70}));
  EXPECT_EQ(drawn[2].fn, dt::dl_draw_vline::address);
  EXPECT_EQ(drawn[2].colour, 0xFFD0D0D0u);
  EXPECT_EQ(rect(drawn[2]), (R{110, 20, 110, 70}));
  EXPECT_EQ(drawn[3].fn, dt::dl_draw_hline::address);
  EXPECT_EQ(drawn[3].colour, 0xFFD0D0D0u);
  EXPECT_EQ(rect(drawn[3]), (R{10, 70, 110, 70}));
  white(false);
  graphic();
  ASSERT_EQ(drawn.size(), 4u);
  EXPECT_EQ(drawn[2].colour, 0xFFFFFFFFu);
  EXPECT_EQ(rect(drawn[2]), (R{110, 20, 110, 69}));  // one pixel inside
  EXPECT_EQ(drawn[3].fn, dt::dl_draw_hline::address);
  EXPECT_EQ(rect(drawn[3]), (R{10, 69, 110, 69}));
  u8_at(DL_PROC_NODE_FACING, 0);
  // Zero is not negative, so it fills, and the opaque bits turn it into 0xFF000000.
  u32_at(DL_PROC_NODE_COLOUR, 0x00000000);
  graphic();
  ASSERT_EQ(drawn.size(), 1u);  // black fill, no border
  EXPECT_EQ(drawn[0].colour, 0xFF000000u);
}

TEST_F(GraphicElementsTest, PanelFilledFramedOrBevelled) {
  element(16, 1, 10, 20, 100, 50);
  u8_at(DL_PROC_NODE_PICTURE_STATUS, 2);
  u32_at(DL_PROC_NODE_COLOUR, 0x00FF0000);
  graphic();
  ASSERT_EQ(drawn.size(), 1u);
  EXPECT_EQ(drawn[0].colour, 0xFFFF0000u);
  EXPECT_EQ(rect(drawn[0]), (R{10, 20, 110, 70}));
  // The top bit makes this negative, so even a filled panel draws nothing.
  u32_at(DL_PROC_NODE_COLOUR, 0xFF000001);
  graphic();
  EXPECT_TRUE(drawn.empty());
  // Style 1, width 3, red: four bands, the right and bottom ones 4 pixels thick.
  u8_at(DL_PROC_NODE_PICTURE_STATUS, 1);
  u8_at(DL_PROC_NODE_FACING, 3);
  u32_at(DL_PROC_NODE_COLOUR, 0x00FF0000);
  graphic();
  ASSERT_EQ(drawn.size(), 4u);
  for (const Drawn& d : drawn) EXPECT_EQ(d.colour, 0xFFFF0000u);
  EXPECT_EQ(rect(drawn[0]), (R{10, 20, 13, 70}));
  EXPECT_EQ(rect(drawn[1]), (R{10, 20, 110, 23}));
  // 110 - 3 - 1 = 106, and the bottom band likewise starts at 70 - 3 - 1 = 66. Both far bands
  // start past the near ones, at 23 and 13.
  EXPECT_EQ(rect(drawn[2]), (R{106, 23, 110, 70}));
  EXPECT_EQ(rect(drawn[3]), (R{13, 66, 110, 70}));
  // Colour 0 draws the grey bevel with its two mitres.
  u32_at(DL_PROC_NODE_COLOUR, 0);
  // The page colour changes only the two light bands; the dark bands, the mitres and all positions
  // stay the same.
  for (bool w : {true, false}) {
    SCOPED_TRACE(w);
    white(w);
    graphic();
    ASSERT_EQ(drawn.size(), 6u);
    const u32 light = w ? 0xFFD0D0D0 : 0xFFFFFFFF;
    EXPECT_EQ(drawn[0].colour, light);
    EXPECT_EQ(drawn[1].colour, light);
    EXPECT_EQ(rect(drawn[0]), (R{10, 20, 13, 70}));
    EXPECT_EQ(rect(drawn[1]), (R{10, 20, 110, 23}));
    EXPECT_EQ(drawn[2].colour, 0xFF606060u);
    // The bevel has no extra pixel: 110 - 3 = 107, against 106 for the coloured frame.
    EXPECT_EQ(rect(drawn[2]), (R{107, 23, 110, 70}));
    EXPECT_EQ(drawn[3].colour, 0xFF606060u);
    EXPECT_EQ(rect(drawn[3]), (R{13, 67, 110, 70}));
    EXPECT_EQ(drawn[4].fn, dt::dl_fill_triangle_visible::address);
    EXPECT_EQ(drawn[4].colour, 0xFF606060u);
    // The corners are bottom left, then 3 to the right, then 3 up from there, which cuts the left
    // band's lower end diagonally.
    EXPECT_EQ(drawn[4].f, (std::array<f32, 6>{10, 70, 13, 70, 13, 67}));
    EXPECT_EQ(drawn[5].fn, dt::dl_fill_triangle_visible::address);
    EXPECT_EQ(drawn[5].colour, 0xFF606060u);
    // The top-right joint goes down 3 from the corner and then 3 to the left.
    EXPECT_EQ(drawn[5].f, (std::array<f32, 6>{110, 20, 110, 23, 107, 23}));
  }
  // The width is tested before the colour, so no band or mitre is drawn.
  u8_at(DL_PROC_NODE_FACING, 0);
  graphic();
  EXPECT_TRUE(drawn.empty());  // width 0
  u8_at(DL_PROC_NODE_FACING, 3);
  // The width is restored first, so only the style can stop the draw here.
  u8_at(DL_PROC_NODE_PICTURE_STATUS, 3);
  graphic();
  EXPECT_TRUE(drawn.empty());  // another style
}

}  // namespace
