// The notices with icons: skeleton, labelled button and the icon places by message mode.
#include "game/download_task/screens/screen_family_test_fixture.h"

namespace {

using namespace page_elements_test;
using V = std::array<s32, 8>;

// Runs the two icon notices under different message modes and checks the recorded window calls and
// sprites. The mode word selects a row of icon places: modes 2 to 5 have their own, and the other
// modes tried share the last one. Sprites are recorded apart from the window calls, so the call
// list shows only frame, message, labelled button and text reset.
class IconScreensTest : public ScreenFamilyTest {};

TEST_F(IconScreensTest, TwoIconsByMessageMode) {
  struct Case {
    u32 mode;
    s32 ax, ay, bx, by;
  } const CASES[] = {{2, 195, 57, 100, 161}, {3, 176, 92, 364, 177}, {4, 108, 92, 208, 177}, {5, 330, 74, 210, 161},
                     {1, 120, 92, 120, 177}, {0, 120, 92, 120, 177}, {6, 120, 92, 120, 177}};
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.mode);
    psp_store_u32(DL_TEXT_LANGUAGE, c.mode);
    window(40 + static_cast<f32>(c.mode), 20, 400, 220);  // the icons do not follow the node
    run(dt::dl_screen_notice_icons_9::address);
    EXPECT_EQ(fns(), (std::vector<u32>{dt::dl_draw_window_frame::address, dt::dl_draw_text_lines_centered::address,
                                       dt::dl_draw_labelled_button::address, dt::dl_text_state_reset_thunk::address}));
    EXPECT_EQ(words, (std::vector<u32>{709}));
    // The colour field holds the call's first argument, here the node and not a colour.
    EXPECT_EQ(drawn[2].colour, NODE);
    EXPECT_EQ(drawn[2].f[0], 150.0f);
    EXPECT_EQ(drawn[2].f[1], 175.0f);
    ASSERT_EQ(sprites.size(), 2u);
    EXPECT_EQ(sprites[0].colour, 0xFFFFFFFFu);
    EXPECT_EQ(sprites[0].texture, TEXTURE);
    // The eight values are x, y, width, height and then the texel corners: the cell starts at 160
    // and ends at 160 + 32 = 192.
    EXPECT_EQ(sprites[0].v, (V{c.ax, c.ay, 19, 19, 160, 0, 192, 32}));
    EXPECT_EQ(sprites[1].v, (V{c.bx, c.by, 19, 19, 224, 0, 256, 32}));
  }
}

TEST_F(IconScreensTest, OneIconByMessageMode) {
  struct Case {
    u32 mode;
    s32 ax;
  } const CASES[] = {{2, 202}, {3, 362}, {4, 196}, {5, 278}, {1, 177}, {7, 177}};
  // Modes 1 and 7 lie on either side of the range 2 to 5 and must both give x = 177.
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.mode);
    psp_store_u32(DL_TEXT_LANGUAGE, c.mode);
    window(40, 20, 400, 220);
    run(dt::dl_screen_notice_icon_31::address);
    EXPECT_EQ(words, (std::vector<u32>{731}));
    EXPECT_EQ(fns().size(), 4u);
    ASSERT_EQ(sprites.size(), 1u);
    EXPECT_EQ(sprites[0].v, (V{c.ax, 75, 19, 19, 160, 0, 192, 32}));
  }
}

}  // namespace
