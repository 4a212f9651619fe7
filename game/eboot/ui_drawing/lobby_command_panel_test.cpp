// The command menu window: the half and row the cursor picks, the dimmed colour, and which
// labels are greyed in and out of network play.
#include <gtest/gtest.h>

#include <vector>

#include "game/eboot/ui_drawing/lobby_menu.h"
#include "game/kit/guest_test.h"
#include "kit_gen/eboot.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/player_character.h"
#include "game_records/eboot/work_area.h"
#include "game_records/eboot/menu_context.h"

namespace {

constexpr u32 MENU_DRAW = 0x0883488c;

constexpr u32 TABLE0_RECORD = 0x0885151c;
constexpr u32 SPRINTF = 0x0880e8f0;
constexpr u32 LAYOUT_COPY_OFFSET = 0x0882fa24;
constexpr u32 WINDOW_DRAW_BY_KIND = 0x0882f580;
constexpr u32 NUMBER_TEXT_DRAW = 0x0882fb38;
// The action-pair test runs for real; the case its jump table names for the character's pair is
// a fake that answers the test's result.
constexpr u32 ACTION_PAIR_CASE = 0x08900010;
constexpr u32 LOBBY_MSG_TEXT = 0x09a7b790;
constexpr u32 TEXT_PRINTF_ATTR = 0x088915b0;

constexpr u32 CONTEXT = 0x08A80000;
constexpr u32 CHARACTER = 0x08A90000;
constexpr u32 GAME_STATE = 0x09000000;
constexpr u32 WORK_AREA = 0x08C00000;
constexpr u32 TEXT_SYSTEM = 0x08AC0000;
constexpr u32 LOBBY_OBJECT = 0x08AD0000;
constexpr u32 TITLE_RECORD = 0x08AE0000;
constexpr u32 TEXTS = 0x08AF0000;  // message id n's text at TEXTS + n

// One call of the text_printf_attr fake, as its registers held it. x and y are sign-extended to 32
// bits but kept in u32, so x -16 reads as 0xFFFFFFF0.
struct Label {
  u32 x, y, attr, format, text;
  bool operator==(const Label&) const = default;
};

// Runs the real panel drawing against fakes of the functions it calls. The fakes check their
// arguments and store what the tests compare; title and box are set by the sprintf and layout
// fakes, and the later fakes check against them, so the call order matters.
class LobbyCommandPanelTest : public GuestTest {
 protected:
  void SetUp() override {
    GuestTest::SetUp();
    register_module(game::eboot::kit_register_module);
    psp_store_u32(GAME_STATE_PTR, GAME_STATE);
    psp_store_u32(WORK_AREA_PTR, WORK_AREA);
    psp_store_u32(TEXT_SYSTEM_PTR, TEXT_SYSTEM);
    psp_store_u32(LOBBY_OBJECT_PTR, LOBBY_OBJECT);
    psp_store_u32(CONTEXT + MENU_CONTEXT_PLAYER, CHARACTER);
    psp_store_u8(CHARACTER + PLAYER_CHARACTER_ACTION_GROUP, 0);
    psp_store_u8(CHARACTER + PLAYER_CHARACTER_ACTION_NUMBER, 0x13);
    // The jump table is indexed by the action number minus 15: 0x13 - 15 is 4, so the fake's
    // address goes into the word 16 bytes past the table's start.
    psp_store_u32(0x089310F0 + 4 * (0x13 - 15), ACTION_PAIR_CASE);
    psp_store_u16(0x089AC850, 0x0123);
    // Consecutive ids 0x40 to 0x4D fill both label arrays, so the first half starts at 0x40 and
    // the second, seven entries later, at 0x47.
    for (u32 i = 0; i < 14; ++i) psp_store_u16(0x09B051A0 + 2 * i, 0x40 + i);
    fake_fn(TABLE0_RECORD, [this] {
      EXPECT_EQ(reg(R_A0), GAME_STATE);
      EXPECT_EQ(reg(R_A1), 0x0123u);
      reg(R_V0) = TITLE_RECORD;
    });
    fake_fn(SPRINTF, [this] {
      EXPECT_EQ(reg(R_A1), 0x0893B218u);
      EXPECT_EQ(reg(R_A2), TITLE_RECORD);
      title = reg(R_A0);
      psp_store_u8(title, 'T');
    });
    fake_fn(LAYOUT_COPY_OFFSET, [this] {
      EXPECT_EQ(reg(R_A1), 0x0893AFA0u);
      EXPECT_EQ(reg(R_A2), title);
      EXPECT_EQ(reg(R_A3), 0u);
      EXPECT_EQ(reg(R_T0), 0u);
      box = reg(R_A0);
      psp_store_u16(box + UI_LIST_PANEL_TEXT_X, 0xFFF0);     // x -16
      psp_store_u16(box + UI_LIST_PANEL_FIRST_LINE, 0x7FF0);  // rows past 0x7FFF wrap negative
      psp_store_u16(box + UI_LIST_PANEL_LINE_PITCH, 0x0008);
      // Differs from the dimmed colour, so a test can tell whether the panel overwrote the field
      // after the layout copy.
      psp_store_u32(box + UI_LIST_PANEL_COLOUR, 0x11223344);
    });
    fake_fn(WINDOW_DRAW_BY_KIND, [this] {
      EXPECT_EQ(reg(R_A0), CONTEXT);
      EXPECT_EQ(reg(R_A1), box);
      EXPECT_EQ(reg(R_A2), title);
      EXPECT_EQ(reg(R_T0), 255u);
      EXPECT_EQ(reg(R_T1), 1u);
      highlighted = reg(R_A3);
      // The colour has to be read during this call: the box lies in the panel's stack frame, which
      // is released on return, and the dimmed colour is stored before the window is drawn.
      colour = psp_load_u32(box + UI_LIST_PANEL_COLOUR);
    });
    fake_fn(NUMBER_TEXT_DRAW, [this] {
      EXPECT_EQ(reg(R_A0), CONTEXT);
      EXPECT_EQ(reg(R_A1), box);
      EXPECT_EQ(reg(R_A3), 2u);
      EXPECT_EQ(reg(R_T0), 0u);
      half = reg(R_A2);
      marker = reg(R_T1);
    });
    fake_fn(ACTION_PAIR_CASE, [this] {
      EXPECT_EQ(reg(R_A0), CONTEXT);
      EXPECT_EQ(reg(R_A1), 0u);
      EXPECT_EQ(reg(R_A2), 0x13u);
      reg(R_V0) = pair_result;
    });
    fake_fn(LOBBY_MSG_TEXT, [this] {
      EXPECT_EQ(reg(R_A0), LOBBY_OBJECT);
      // The returned address carries the message id, so a label's text shows which id was looked
      // up for its row.
      reg(R_V0) = TEXTS + reg(R_A1);
    });
    fake_fn(TEXT_PRINTF_ATTR, [this] {
      EXPECT_EQ(reg(R_A0), TEXT_SYSTEM);
      // Labels are appended in call order, so the index in the vector is the row.
      labels.push_back({reg(R_A1), reg(R_A2), reg(R_A3), reg(R_T0), reg(R_T1)});
    });
  }
  // Sets the guest state and draws once. pair_result is not a parameter and must be set beforehand
  // where the action pair matters.
  void draw(u32 cursor, u32 dim, bool network, u32 flags) {
    labels.clear();
    psp_store_u8(CONTEXT + MENU_CONTEXT_COMMAND_CURSOR, cursor);
    // The two words differ in bit 0 alone; bit 8 stays set in both, so a nonzero word by itself
    // does not mean network play.
    psp_store_u32(WORK_AREA + WORK_AREA_FLAGS, network ? 0x101u : 0x100u);
    psp_store_u32(CHARACTER + PLAYER_CHARACTER_MAIN_FLAGS, flags);
    reg(R_A0) = CONTEXT;
    reg(R_A1) = dim;
    call(MENU_DRAW);
  }
  std::vector<u32> attrs() const {
    std::vector<u32> out;
    for (const Label& l : labels) out.push_back(l.attr);
    return out;
  }
  u32 title = 0, box = 0, highlighted = 0, colour = 0, half = 0, marker = 0, pair_result = 0;
  std::vector<Label> labels;
};

TEST_F(LobbyCommandPanelTest, DrawsTheHalfThatHoldsTheCursor) {
  struct Case {
    u32 cursor, row, half, first_id;
  };
  // Cursors 6 and 7 sit on either side of the split, and 13 is the last entry. Cursor 9 gives half
  // 9 / 7 = 1 and row 9 % 7 = 2.
  const Case CASES[] = {{0, 0, 0, 0x40}, {6, 6, 0, 0x40}, {7, 0, 1, 0x47}, {9, 2, 1, 0x47}, {13, 6, 1, 0x47}};
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.cursor);
    draw(c.cursor, 0, true, 0);
    EXPECT_EQ(highlighted, c.row);
    EXPECT_EQ(half, c.half);
    // Stops the test on a wrong count, since the loop below indexes seven labels.
    ASSERT_EQ(labels.size(), 7u);
    for (u32 i = 0; i < 7; ++i) {
      EXPECT_EQ(labels[i].x, 0xFFFFFFF0u);
      // Row 1 is at 0x7FF8; row 2 reaches 0x8000, which sign-extends to 0xFFFF8000.
      EXPECT_EQ(labels[i].y, kit::sext16(0x7FF0 + 8 * i));
      EXPECT_EQ(labels[i].format, 0x0893B220u);
      EXPECT_EQ(labels[i].text, TEXTS + c.first_id + i);
    }
  }
  EXPECT_EQ(calls(ACTION_PAIR_CASE), 3u);  // the second half in network play only
}

TEST_F(LobbyCommandPanelTest, DimFlagDimsTheWindowByItsLowByte) {
  struct Case {
    u32 dim, colour;
  };
  // 0x80 dims because any nonzero low byte counts; 0x100 has a zero low byte and keeps the
  // layout's colour.
  const Case CASES[] = {{0, 0x11223344}, {1, 0x80808080}, {0x80, 0x80808080}, {0x100, 0x11223344}};
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.dim);
    draw(3, c.dim, true, 0);
    EXPECT_EQ(colour, c.colour);
    EXPECT_EQ(marker, c.dim);  // the whole word reaches the page number
  }
}

TEST_F(LobbyCommandPanelTest, GreysTheEntriesThatCannotBeChosen) {
  struct Case {
    u32 cursor;
    bool network;
    u32 flags, pair;
    std::vector<u32> attrs;
  };
  const u32 G = TEXT_ATTR_UNAVAILABLE;
  // Flags 0xF7 set each low-byte bit but 0x8, showing that 0x8 is the bit that greys row 1 in the
  // first half and row 5 in the second. The first-half cases with pair 1 show that the pair result
  // has no effect there.
  const Case CASES[] = {
      {0, true, 0, 1, {0, 0, 0, 0, 0, 0, 0}},
      {0, true, 0xF7, 1, {0, 0, 0, 0, 0, 0, 0}},
      {0, true, 0x8, 0, {0, G, 0, 0, 0, 0, 0}},
      {2, false, 0, 0, {0, 0, 0, G, G, 0, G}},
      {2, false, 0x8, 0, {0, G, 0, G, G, 0, G}},
      {8, false, 0x8, 1, {0, 0, 0, 0, G, G, G}},
      {8, true, 0, 0, {0, 0, 0, 0, 0, 0, G}},
      {8, true, 0, 1, {0, 0, 0, 0, 0, G, G}},
      {8, true, 0, 0x101, {0, 0, 0, 0, 0, G, G}},  // only the low byte is tested
      {8, true, 0, 2, {0, 0, 0, 0, 0, 0, G}},      // only exactly 1 greys
      {8, true, 0, 0xFF, {0, 0, 0, 0, 0, 0, G}},
      {8, true, 0x8, 0, {0, 0, 0, 0, 0, G, G}},
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(testing::Message() << c.cursor << " network " << c.network << " flags " << c.flags
                                    << " pair " << c.pair);
    // Must precede draw, because the fake reads it while the panel is being drawn.
    pair_result = c.pair;
    draw(c.cursor, 0, c.network, c.flags);
    EXPECT_EQ(attrs(), c.attrs);
  }
}

}  // namespace
