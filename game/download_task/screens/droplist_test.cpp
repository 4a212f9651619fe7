// The drop-down list's scroll bar: the arrows' pressed states and their spring-back, the track
// and the thumb.
#include "game/download_task/screens/dialog_parts_test_fixture.h"

namespace {

using namespace page_elements_test;
using R = std::array<f32, 4>;

// Runs the real scroll bar body with a chosen arrow state and countdown.
class DroplistTest : public DialogPartsTest {
 protected:
  void bar(u32 arrow, u32 countdown) {
    drawn.clear();
    psp_store_u8(CURSOR + DL_PAGE_UI_STATE_ARROW, arrow);
    psp_store_u16(STATE + DL_TASK_STATE_ARROW_COUNTDOWN, countdown);
    // The right edge is 200 and the top 50, so the sprites start at x = 200 - 16 = 184.
    freg(12) = 200, freg(13) = 50;
    call(dt::dl_droplist_draw_scrollbar::address);
  }
  // The recorded colour is the call's a0, which for these sprites is the kind.
  std::vector<u32> kinds() const {
    std::vector<u32> k;
    for (const Drawn& d : drawn) k.push_back(d.colour);
    return k;
  }
};

TEST_F(DroplistTest, ScrollBarArrowsTrackAndThumb) {
  psp_store_u16(CURSOR + DL_PAGE_UI_STATE_THUMB_TOP, 18);
  psp_store_u16(CURSOR + DL_PAGE_UI_STATE_THUMB_BOTTOM, 63);
  bar(5, 3);
  EXPECT_EQ(kinds(), (std::vector<u32>{14, 18, 11, 19}));
  // The countdown still runs, so the arrow stays pressed.
  EXPECT_EQ(psp_load_u8(CURSOR + DL_PAGE_UI_STATE_ARROW), 5u);
  ASSERT_EQ(drawn.size(), 4u);
  for (const Drawn& d : drawn) EXPECT_EQ(d.a1, 0u);
  EXPECT_EQ(rect(drawn[0]), (R{184, 50, 16, 20}));
  EXPECT_EQ(rect(drawn[1]), (R{184, 70, 16, 54}));
  EXPECT_EQ(rect(drawn[2]), (R{184, 120, 16, 20}));
  // Here the last two values are a width and a height: y = 50 + 18, height 63 - 18.
  EXPECT_EQ(rect(drawn[3]), (R{184, 68, 16, 45}));
  bar(5, 0);
  // The arrow is still drawn pressed in the frame that clears it.
  EXPECT_EQ(kinds(), (std::vector<u32>{14, 18, 11, 19}));
  EXPECT_EQ(psp_load_u8(CURSOR + DL_PAGE_UI_STATE_ARROW), 0u);
  bar(6, 0);
  EXPECT_EQ(kinds(), (std::vector<u32>{10, 18, 15, 19}));
  EXPECT_EQ(rect(drawn[0]), (R{184, 50, 16, 20}));
  EXPECT_EQ(rect(drawn[2]), (R{184, 120, 16, 20}));
  EXPECT_EQ(psp_load_u8(CURSOR + DL_PAGE_UI_STATE_ARROW), 0u);
  bar(6, 1);
  EXPECT_EQ(kinds(), (std::vector<u32>{10, 18, 15, 19}));
  EXPECT_EQ(psp_load_u8(CURSOR + DL_PAGE_UI_STATE_ARROW), 6u);
  bar(7, 0);
  EXPECT_EQ(kinds(), (std::vector<u32>{10, 18, 11, 19}));
  // State 7 presses neither arrow, and the byte is cleared only after a pressed arrow is drawn.
  EXPECT_EQ(psp_load_u8(CURSOR + DL_PAGE_UI_STATE_ARROW), 7u);
  psp_store_u16(CURSOR + DL_PAGE_UI_STATE_THUMB_TOP, 0xFFFE);  // -2
  bar(0, 0);
  // The thumb top is read as signed: y = 50 - 2 = 48, height 63 + 2 = 65.
  EXPECT_EQ(rect(drawn[3]), (R{184, 48, 16, 65}));
}

}  // namespace
