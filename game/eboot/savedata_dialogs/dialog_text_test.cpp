// The dialog text routines: the two-choice prompt's colours, positions and cursor, the table-18
// text routines, the dialog window's layers and the fixed message's centring.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/kit/guest_test.h"
#include "kit_gen/eboot.h"

namespace {

namespace eb = game::eboot;

// Calls each dialog text routine with its arguments set by hand in the guest registers and checks
// what it hands to the layer below. SetUp puts fakes in place of the text, table and drawing
// functions; most of them append one line to a shared log, so a comparison with the log checks the
// arguments and the order of the calls together. The table fakes turn an id into a made-up address
// and the drawing fakes turn that address back into the id, so no real strings are needed. Each
// expectation empties the log for the next call.
constexpr u32 TEXT = 0x099712C0;
constexpr u32 CONTEXT = 0x08A10000;
constexpr u32 GAME_STATE = 0x08C00000;
constexpr u32 TABLE0 = 0x08A20000;   // text of table 0 id n at TABLE0 + 0x100 n
constexpr u32 TABLE18 = 0x08A30000;

class DialogTextTest : public GuestTest {
 protected:
  std::vector<std::string> log;
  // The width fake indexes this by table-0 id, so a test that uses an id above 3 must first
  // enlarge it.
  u32 widths[4] = {5, 5, 10, 0};  // columns of table-0 texts 0 to 3

  // The cast to signed makes a 32-bit negative readable: 0xFFFFFFFF prints as -1, while a value
  // cut to 16 bits without sign, such as 0xFFFD, prints as 65533.
  static std::string n(u32 v) { return std::to_string(static_cast<s32>(v)); }

  void SetUp() override {
    GuestTest::SetUp();
    register_module(eb::kit_register_module);
    psp_store_u32(0x08A631A8, TEXT);
    psp_store_u32(0x089CBBEC, CONTEXT);
    psp_store_u32(0x089CC438, GAME_STATE);
    // Three different table-0 ids, 0 and 1 for the two choices and 2 for the fixed message, so the
    // t number in the log tells which text was drawn.
    psp_store_u16(0x089AC584, 0);
    psp_store_u16(0x089AC586, 1);
    psp_store_u16(0x089AD050, 2);
    fake_fn(eb::game_data_table0_record::address, [this] {
      EXPECT_EQ(reg(R_A0), GAME_STATE);
      reg(R_V0) = TABLE0 + 0x100 * reg(R_A1);
    });
    fake_fn(eb::game_data_table18_record::address, [this] {
      EXPECT_EQ(reg(R_A0), GAME_STATE);
      reg(R_V0) = TABLE18 + 0x100 * reg(R_A1);
    });
    fake_fn(eb::text_escaped_width::address, [this] {
      EXPECT_EQ(reg(R_A0), TEXT);
      // Undoes the address made by the table-0 fake: TABLE0 + 0x200 gives id 2 and so widths[2].
      reg(R_V0) = widths[(reg(R_A1) - TABLE0) / 0x100];
    });
    // The fifth argument arrives in t0, since this calling convention passes arguments five to
    // eight in t0 to t3; here it is the text's address.
    fake_fn(eb::text_printf_layout_attr::address, [this] {
      EXPECT_EQ(reg(R_A0), TEXT);
      log.push_back("attr " + n(reg(R_A1)) + "," + n(reg(R_A2)) + " c" + n(reg(R_A3)) + " t" +
                    n((reg(R_T0) - TABLE0) / 0x100));
    });
    fake_fn(eb::text_printf_layout::address, [this] {
      EXPECT_EQ(reg(R_A0), TEXT);
      log.push_back("layout " + n(reg(R_A1)) + "," + n(reg(R_A2)) + " m" + n((reg(R_A3) - TABLE18) / 0x100));
    });
    fake_fn(eb::ui_glow_bar_pulse_draw::address, [this] {
      EXPECT_EQ(reg(R_A0), CONTEXT);
      log.push_back("cursor " + n(reg(R_A1)) + "," + n(reg(R_A2)) + " " + n(reg(R_A3)) + " " + n(reg(R_T0)) +
                    " " + n(reg(R_T1)) + " " + n(reg(R_T2)) + " " + n(reg(R_T3)));
    });
    // Shared by the two fakes below, which differ in the logged word alone. They capture it by
    // value because they run after SetUp has returned, when this local no longer exists.
    auto block = [this](const char* what) {
      EXPECT_EQ(reg(R_A0), CONTEXT);
      log.push_back(std::string(what) + " " + n(reg(R_A1)) + "," + n(reg(R_A2)) + " m" +
                    n((reg(R_A3) - TABLE18) / 0x100) + " " + n(reg(R_T0)) + "/" + n(reg(R_T1)));
    };
    fake_fn(eb::ui_text_block_centred_draw::address, [block] { block("block"); });
    fake_fn(eb::ui_text_lines_centre_each_draw::address, [block] { block("lines"); });
    fake_fn(eb::text_set_attr_351::address, [this] {
      EXPECT_EQ(reg(R_A0), TEXT);
      log.push_back("line height " + n(reg(R_A1)));
    });
    fake_fn(eb::text_set_layer::address, [this] {
      EXPECT_EQ(reg(R_A0), TEXT);
      log.push_back("layer " + n(reg(R_A1)));
    });
    fake_fn(eb::text_set_attr_pair::address, [this] {
      EXPECT_EQ(reg(R_A0), TEXT);
      log.push_back("size " + n(reg(R_A1)) + "," + n(reg(R_A2)));
    });
    fake_fn(eb::ui_emit_2d_state::address, [this] {
      EXPECT_EQ(reg(R_A0), CONTEXT);
      // The byte is read from guest memory at the moment of the call, so the logged 11 proves that
      // the layer was stored before the state was emitted.
      log.push_back("2d state layer " + n(psp_load_u8(CONTEXT + 1332)));
    });
    fake_fn(eb::ui_text_box_draw_set64::address, [this] {
      EXPECT_EQ(reg(R_A0), CONTEXT);
      log.push_back("box " + n(reg(R_A1)) + "," + n(reg(R_A2)) + " " + n(reg(R_A3)) + "x" + n(reg(R_T0)) + " a" +
                    n(reg(R_T1)));
    });
  }

  // Returns the log and leaves it empty, so that lines from one call can't satisfy or spoil the
  // next expectation.
  std::vector<std::string> take() { return std::exchange(log, {}); }
};

TEST_F(DialogTextTest, ChoicePrompt) {
  using V = std::vector<std::string>;
  struct Case {
    u32 selection, focus;
    V want;
  };
  // With 7 pixels a column, a 5-column text is 35 wide and its half truncates to 17. The choices
  // are centred at x + 14 and x + 91: 184 + 14 - 17 = 181 and 184 + 91 - 17 = 258. The cursor
  // starts at x - 28 or x + 49 and y - 2, hence 156,98 and 233,98. Selection 1 marks the first
  // text and 0 the second; without focus neither gets colour 5 and no cursor is drawn.
  const Case cases[] = {
      {1, 1, {"attr 181,100 c5 t0", "attr 258,100 c0 t1", "cursor 156,98 84 16 0 128 0"}},
      {0, 1, {"attr 181,100 c0 t0", "attr 258,100 c5 t1", "cursor 233,98 84 16 0 128 0"}},
      {7, 0, {"attr 181,100 c0 t0", "attr 258,100 c0 t1"}},
      {0, 0, {"attr 181,100 c0 t0", "attr 258,100 c0 t1"}},
  };
  for (const Case& c : cases) {
    reg(R_A0) = 184;
    reg(R_A1) = 100;
    reg(R_A2) = c.selection;
    reg(R_A3) = c.focus;
    call(eb::menu_item_text_draw::address);
    EXPECT_EQ(take(), c.want) << c.selection << " " << c.focus;
  }
  // Odd widths truncate, x and the results are 16-bit signed, the cursor's words unsigned.
  widths[0] = 3;   // 21 / 2 = 10
  widths[1] = 20;  // 140 / 2 = 70
  reg(R_A0) = 0x10005;  // x = 5
  reg(R_A1) = 0xFFFF;   // y = -1
  reg(R_A2) = 1;
  reg(R_A3) = 1;
  call(eb::menu_item_text_draw::address);
  // The texts land at 5 + 14 - 10 = 9 and 5 + 91 - 70 = 26. The cursor's x is 5 - 28 = -23, passed
  // as 65513, and its y is -1 - 2 = -3, passed as 65533.
  EXPECT_EQ(take(), (V{"attr 9,-1 c5 t0", "attr 26,-1 c0 t1", "cursor 65513,65533 84 16 0 128 0"}));
}

TEST_F(DialogTextTest, TableEighteenTexts) {
  using V = std::vector<std::string>;
  reg(R_A0) = 240;
  reg(R_A1) = 96;
  reg(R_A2) = 61;
  call(eb::msg_block_centred_draw::address);
  EXPECT_EQ(take(), (V{"block 240,96 m61 14/16"}));
  reg(R_A0) = 200;
  reg(R_A1) = 30;
  reg(R_A2) = 4;
  call(eb::msg_lines_centred_draw::address);
  EXPECT_EQ(take(), (V{"lines 200,30 m4 14/16"}));
  reg(R_A0) = 176;
  reg(R_A1) = 216;
  reg(R_A2) = 7;
  call(eb::dialog_message_draw::address);
  // The line height has to be set before the layout call, which is why the order of these two
  // entries matters.
  EXPECT_EQ(take(), (V{"line height 16", "layout 176,216 m7"}));
}

TEST_F(DialogTextTest, WindowFrameSelectsTheDialogLayers) {
  reg(R_A0) = 16;
  reg(R_A1) = 84;
  reg(R_A2) = 448;
  reg(R_A3) = 104;
  call(eb::menu_text_block_draw::address);
  EXPECT_EQ(take(), (std::vector<std::string>{"layer 2", "2d state layer 11", "size 14,14", "box 16,84 448x104 a255"}));
  EXPECT_EQ(psp_load_u8(CONTEXT + 1332), 11u);
}

TEST_F(DialogTextTest, FixedMessage) {
  using V = std::vector<std::string>;
  // Pairs of text width in columns and expected x, which is 240 less half the pixel width, rounded
  // down: 35 columns give 245 / 2 = 122 and x 118, and 69 give 241 and x -1, so a text too wide
  // for the screen starts left of it.
  const std::pair<u32, s32> centred[] = {{10, 205}, {1, 237}, {0, 240}, {35, 118}, {69, -1}};
  for (const auto& [columns, x] : centred) {
    widths[2] = columns;
    // A junk value in a0; the expected x depends on the width alone, so the routine must not take
    // its position from here.
    reg(R_A0) = 0x5555;
    reg(R_A1) = 156;
    call(eb::text_draw_centered_record::address);
    EXPECT_EQ(take(), (V{"attr " + std::to_string(x) + ",156 c0 t2"})) << columns;
  }
  // This variant draws at the given position: widths[2] is still 69 from the loop, yet x stays 12.
  reg(R_A0) = 12;
  reg(R_A1) = 34;
  call(eb::fixed_msg_draw::address);
  EXPECT_EQ(take(), (V{"attr 12,34 c0 t2"}));
}

}  // namespace
