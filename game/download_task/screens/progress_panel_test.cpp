// The progress panel: the blink cycle, the fill by percentage, the centred percentage line and
// the hint row that follows the node.
#include "game/download_task/screens/dialog_parts_test_fixture.h"

namespace {

using namespace page_elements_test;
using R = std::array<f32, 4>;

// Each test calls panel() to draw the panel once, then reads the recorded draw calls by index, so
// the order of drawing is part of what is checked.
class ProgressPanelTest : public DialogPartsTest {
 protected:
  // Clears both records first, so that indices restart at 0 for each draw. The blink counter is
  // stored as a byte in the node, the percentage as a word in the task state.
  void panel(u32 blink, s32 percent, f32 y = 0) {
    drawn.clear(), sprites.clear();
    psp_store_u8(NODE + DL_PROC_NODE_SUB_STATE, blink);
    psp_store_u32(STATE + DL_TASK_STATE_PROGRESS, static_cast<u32>(percent));
    node(0, y);
    reg(R_A0) = NODE;
    call(dt::dl_draw_progress_panel::address);
  }
};

TEST_F(ProgressPanelTest, BlinkCycle) {
  // The colour follows bit 2 of the counter after its step: 4 and 12 have it set and give
  // 0xFFFFC0C0, while 0, 1, 8, 0x80 and 0xF1 do not. 17 returns to 0, yet 0x7F and 0xF0 still
  // count up, so the wrap is no plain unsigned limit.
  struct Case {
    u32 before, after, colour;
  } const CASES[] = {{17, 0, 0xFFFF8080}, {3, 4, 0xFFFFC0C0}, {0, 1, 0xFFFF8080}, {7, 8, 0xFFFF8080},
                     {11, 12, 0xFFFFC0C0}, {0x7F, 0x80, 0xFFFF8080}, {0xF0, 0xF1, 0xFFFF8080}};
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.before);
    panel(c.before, 0);
    EXPECT_EQ(psp_load_u8(NODE + DL_PROC_NODE_SUB_STATE), c.after);
    ASSERT_GE(drawn.size(), 1u);
    EXPECT_EQ(drawn[0].fn, dt::dl_clip_rect_to_screen::address);
    EXPECT_EQ(drawn[0].colour, c.colour);
    EXPECT_EQ(rect(drawn[0]), (R{140, 150, 340, 170}));
  }
}

TEST_F(ProgressPanelTest, FillLineAndHintRow) {
  set_message(7, 30, "%!");
  set_message(7, 2, "Back");
  // With the node at y 20 the bar keeps the 150 to 170 span it has at y 0.
  panel(0, 50, 20);
  ASSERT_EQ(drawn.size(), 7u);
  EXPECT_EQ(drawn[1].colour, 0xFFFF0000u);
  // The full bar is 200 wide, so 50 percent fills 100: 140 + 100 = 240.
  EXPECT_EQ(rect(drawn[1]), (R{140, 150, 240, 170}));
  EXPECT_EQ(drawn[2].fn, dt::dl_draw_view_rect_outline::address);
  EXPECT_EQ(drawn[2].colour, 0xFFFF8080u);
  EXPECT_EQ(rect(drawn[2]), (R{140, 150, 340, 170}));
  // "50%!" is 4 bytes, 40 pixels: centred at 220, the shadow 2 to the right and 2 down.
  EXPECT_EQ(drawn[3].text, "50%!");
  EXPECT_EQ(drawn[3].colour, 0xFF000001u);
  EXPECT_EQ(drawn[3].a3, 20u);
  EXPECT_EQ(drawn[3].f[0], 222.0f);
  EXPECT_EQ(drawn[3].f[1], 152.0f);
  EXPECT_EQ(drawn[4].text, "50%!");
  EXPECT_EQ(drawn[4].colour, 0xFFFFFFFFu);
  EXPECT_EQ(drawn[4].f[0], 220.0f);
  EXPECT_EQ(drawn[4].f[1], 150.0f);
  ASSERT_EQ(sprites.size(), 1u);
  EXPECT_EQ(sprites[0].colour, 0xFFFFFFFFu);
  EXPECT_EQ(sprites[0].texture, TEXTURE);
  EXPECT_EQ(sprites[0].v, (std::array<s32, 8>{160, 182, 24, 24, 128, 0, 160, 32}));
  EXPECT_EQ(drawn[5].t0, DL_PROGRESS_HINT);
  EXPECT_EQ(drawn[5].a3, 17u);
  EXPECT_EQ(drawn[5].f[0], 184.0f);
  EXPECT_EQ(drawn[5].f[1], 185.0f);
  EXPECT_EQ(drawn[6].text, "Back");
  EXPECT_EQ(drawn[6].f[0], 201.0f);
  EXPECT_EQ(drawn[6].f[1], 185.0f);
  panel(0, 100);
  EXPECT_NEAR(drawn[1].f[2], 340.0f, 0.001f);
  panel(0, 0);
  // At 0 percent the fill is still drawn, with no width, so it keeps index 1.
  EXPECT_EQ(rect(drawn[1]), (R{140, 150, 140, 170}));
}

}  // namespace
