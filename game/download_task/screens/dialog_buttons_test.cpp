// The dialog button rows: the pair with its labels and focus, the labelled and the OK button.
#include "game/download_task/screens/dialog_parts_test_fixture.h"

namespace {

using namespace page_elements_test;

// Runs the real button and focus routines down to the faked sprite call, so the positions checked
// are those that reach the sprite drawer.
class DialogButtonsTest : public DialogPartsTest {
 protected:
  // The buttons drawn (the upper row) and the focus sprites (the lower row, 1 when tinted), from
  // the sprites of the real button routines.
  std::vector<std::array<s32, 3>> buttons, focus;
  // A zero top texture coordinate marks a button, any other a focus sprite. The sprites are
  // dropped after sorting, but buttons and focus keep growing, so a test clears them between
  // calls.
  void sort_sprites() {
    for (const Sprite& sp : sprites) {
      EXPECT_EQ(sp.v[2], 86);
      if (sp.v[5] == 0) buttons.push_back({0, sp.v[0], sp.v[1]});
      else focus.push_back({sp.colour == 0xFFFE2B2C ? 1 : -1, sp.v[0], sp.v[1]});
    }
    sprites.clear();
  }
};

TEST_F(DialogButtonsTest, PairWithLabelsAndFocus) {
  node(20, 30);
  set_message(7, 1, "Yes!");           // 4 columns: w = 34, off = 26
  set_message(7, 2, "No thanks!!");    // 11 columns: w = 93, off = -3
  // The byte is sign-extended to -1 on its way to the focus routine, which leaves the sprite
  // untinted here.
  psp_store_u8(NODE + DL_PROC_NODE_DRAW_STATE, 0xFF);
  // Choice 1 puts the focus on the left button; 2, 0 and 255 all fall to the right one.
  for (u32 choice : {1u, 2u, 0u, 255u}) {
    SCOPED_TRACE(choice);
    buttons.clear(), focus.clear(), drawn.clear(), sprites.clear();
    psp_store_u8(CURSOR + DL_PAGE_UI_STATE_OPTION_LINE, choice);
    reg(R_A0) = NODE;
    call(dt::dl_draw_yes_no_buttons::address);
    sort_sprites();
    // Node (20, 30) plus (97, 155) gives 117, 185; the right button is at 20 + 207 = 227.
    EXPECT_EQ(buttons, (std::vector<std::array<s32, 3>>{{0, 117, 185}, {0, 227, 185}}));
    ASSERT_EQ(drawn.size(), 2u);
    EXPECT_EQ(drawn[0].text, "Yes!");
    EXPECT_EQ(drawn[0].colour, 0xFFFFFFFFu);
    EXPECT_EQ(drawn[0].a3, 17u);
    EXPECT_EQ(drawn[0].a2, 1u);
    // 117 + 26 = 143, and the text lies 7 below the button's top: 185 + 7 = 192.
    EXPECT_EQ(drawn[0].f[0], 143.0f);
    EXPECT_EQ(drawn[0].f[1], 192.0f);
    EXPECT_EQ(drawn[1].text, "No thanks!!");
    // A label wider than the button starts left of it: (86 - 93) / 2 truncates to -3, so 227 - 3 =
    // 224.
    EXPECT_EQ(drawn[1].f[0], 224.0f);
    EXPECT_EQ(drawn[1].f[1], 192.0f);
    ASSERT_EQ(focus.size(), 1u);
    EXPECT_EQ(focus[0], (std::array<s32, 3>{-1, choice == 1 ? 117 : 227, 185}));
  }
  // The node's tint flag goes to the focus sprite.
  psp_store_u8(NODE + DL_PROC_NODE_DRAW_STATE, 1);
  reg(R_A0) = NODE;
  call(dt::dl_draw_yes_no_buttons::address);
  buttons.clear(), focus.clear();
  sort_sprites();
  ASSERT_EQ(focus.size(), 1u);
  EXPECT_EQ(focus[0][0], 1);
  // The fraction goes after the sum: 107.9 gives 107 and 154.5 gives 154. Truncating the node
  // first would give 155.
  node(10.9f, -0.5f);
  buttons.clear();
  reg(R_A0) = NODE;
  call(dt::dl_draw_yes_no_buttons::address);
  sort_sprites();
  EXPECT_EQ(buttons[0], (std::array<s32, 3>{0, 107, 154}));
}

TEST_F(DialogButtonsTest, LabelledAndOkButton) {
  node(0, 0);
  set_message(8, 1, "OK");  // 2 columns: w = 17, off = 34
  psp_store_u8(NODE + DL_PROC_NODE_DRAW_STATE, 1);
  // The labelled button keeps its offsets in f20 and f21, so these marks show that it restores the
  // caller's values.
  freg(20) = 1.5f, freg(21) = 2.5f;
  reg(R_A0) = NODE;
  call(dt::dl_draw_ok_button::address);
  sort_sprites();
  EXPECT_EQ(buttons, (std::vector<std::array<s32, 3>>{{0, 150, 155}}));
  ASSERT_EQ(drawn.size(), 1u);
  EXPECT_EQ(drawn[0].text, "OK");
  EXPECT_EQ(drawn[0].f[0], 184.0f);
  EXPECT_EQ(drawn[0].f[1], 162.0f);
  EXPECT_EQ(focus, (std::vector<std::array<s32, 3>>{{1, 150, 155}}));
  EXPECT_EQ(freg(20), 1.5f);
  EXPECT_EQ(freg(21), 2.5f);
  buttons.clear(), focus.clear(), drawn.clear();
  node(100, 50);
  // An empty label has 0 columns and is still drawn, from the button's middle.
  set_message(8, 1, "");
  reg(R_A0) = NODE;
  freg(12) = 10.5f, freg(13) = -4.0f;
  call(dt::dl_draw_labelled_button::address);
  sort_sprites();
  // 110.5 truncates to 110 for the button, while the label's x below keeps its half.
  EXPECT_EQ(buttons, (std::vector<std::array<s32, 3>>{{0, 110, 46}}));
  ASSERT_EQ(drawn.size(), 1u);
  EXPECT_EQ(drawn[0].f[0], 153.5f);  // off 43 + 110.5
  EXPECT_EQ(drawn[0].f[1], 53.0f);
  EXPECT_EQ(focus, (std::vector<std::array<s32, 3>>{{1, 110, 46}}));
}

}  // namespace
