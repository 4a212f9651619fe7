// The text panels' small operations: hiding, the cursor and prompt bytes, the answer to a
// question by the pad, and the shared panel's destructor.
#include <gtest/gtest.h>

#include <vector>

#include "game/game_sub/lobby_services/roster_test_fixture.h"
#include "game_records/game_sub/globals.h"
#include "game_records/game_sub/text_panel.h"

namespace {

namespace gs = game::game_sub;
namespace eb = game::eboot;

// Calls the panel's byte setters, the choice update and the destructor on guest memory and checks
// the bytes, results and sounds they leave. The sound request is faked: it checks the fixed
// arguments and keeps the sound number in a list. The choice helper sets the panel and pad words
// anew and empties that list, so the table's cases do not depend on each other.
constexpr u32 PANEL = 0x09CFBC08, SOUNDS = 0x08D90000;
constexpr u32 CROSS = 0x4000, CIRCLE = 0x2000, LEFT = 0x80, RIGHT = 0x20;

class TextPanelsTest : public RosterTest {
 protected:
  void SetUp() override {
    RosterTest::SetUp();
    psp_store_u32(SOUND_MANAGER_PTR, SOUNDS);
    fake_fn(eb::sound_effect_request::address, [this] {
      EXPECT_EQ(reg(R_A0), SOUNDS);
      EXPECT_EQ(reg(R_A1), 0u);
      for (const int r : {R_A3, R_T0, R_T1, R_T2, R_T3}) EXPECT_EQ(reg(r), 0u);
      // The ninth argument does not fit the registers and is read from the stack at sp + 0.
      EXPECT_EQ(psp_load_u32(reg(R_SP)), 0u);
      played.push_back(reg(R_A2));
    });
  }
  u32 choice(u32 visible, u32 cursor, u32 pressed, u32 repeat = 0) {
    psp_store_u8(PANEL + TEXT_PANEL_VISIBLE, visible);
    psp_store_u8(PANEL + TEXT_PANEL_CURSOR, cursor);
    psp_store_u32(PAD_PRESSED_WORD, pressed);
    psp_store_u32(PAD_LATCHED_PTR, repeat);
    played.clear();
    reg(R_A0) = PANEL;
    call(gs::text_panel_choice_update::address);
    return reg(R_V0);
  }
  std::vector<u32> played;
};

TEST_F(TextPanelsTest, SmallOperationsTouchTheirByteOnly) {
  // 0x11 differs from every value written below, so a stray store into the 28 bytes shows up in
  // the last loop.
  for (u32 o = 0; o < 28; ++o) psp_store_u8(PANEL + o, 0x11);
  reg(R_A0) = PANEL;
  call(gs::text_panel_clear::address);
  EXPECT_EQ(psp_load_u8(PANEL + TEXT_PANEL_VISIBLE), 0u);
  // Made visible again, or the reset would pass without storing anything.
  psp_store_u8(PANEL + TEXT_PANEL_VISIBLE, 1);
  reg(R_A0) = PANEL;
  call(gs::text_panel_reset::address);
  EXPECT_EQ(psp_load_u8(PANEL + TEXT_PANEL_VISIBLE), 0u);
  reg(R_A0) = PANEL;
  // Just the low byte is stored: 0x102 leaves 2.
  reg(R_A1) = 0x102;
  call(gs::record_byte4_set::address);
  reg(R_A0) = PANEL;
  reg(R_A1) = 0x3;
  call(gs::record_byte5_set::address);
  EXPECT_EQ(psp_load_u8(PANEL + TEXT_PANEL_CURSOR), 2u);
  EXPECT_EQ(psp_load_u8(PANEL + TEXT_PANEL_PROMPT_SHOWN), 3u);
  for (u32 o = 1; o < 28; ++o)
    if (o != 4 && o != 5) { EXPECT_EQ(psp_load_u8(PANEL + o), 0x11u) << o; }
}

TEST_F(TextPanelsTest, ChoiceAnswersByThePad) {
  // Cross wins over circle when both are pressed. Circle on the first choice moves the cursor and
  // answers 0, though it plays sound 20. In the last row 0x10000 is masked off and 0x8000 matches
  // no button.
  const struct {
    u32 visible, cursor, pressed, repeat;
    u32 result, cursor_after;
    std::vector<u32> sounds;
  } cases[] = {
      {0, 0, CROSS, 0, 0, 0, {}},
      {1, 1, CROSS, 0, 2, 1, {20}},
      {1, 0, CROSS | CIRCLE, 0, 1, 0, {19}},
      {1, 1, CIRCLE, 0, 2, 1, {20}},
      {1, 0, CIRCLE, 0, 0, 1, {20}},
      {1, 1, LEFT, 0, 0, 0, {23}},
      {1, 0, LEFT, 0, 0, 0, {}},
      {1, 0, 0, RIGHT, 0, 1, {23}},       // the direction from the repeat word
      {1, 1, RIGHT, 0, 0, 1, {}},
      {1, 0, 0, CROSS, 0, 0, {}},          // the repeat word gives directions only
      {1, 0, 0x10000 | 0x8000, 0, 0, 0, {}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(choice(c.visible, c.cursor, c.pressed, c.repeat), c.result) << std::hex << c.pressed << " " << c.repeat;
    EXPECT_EQ(psp_load_u8(PANEL + TEXT_PANEL_CURSOR), c.cursor_after);
    EXPECT_EQ(played, c.sounds);
  }
}

TEST_F(TextPanelsTest, DestructClearsTheSharedPanelsGlobal) {
  std::vector<u32> freed;
  fake_fn(eb::operator_delete::address, [&] { freed.push_back(reg(R_A0)); });
  psp_store_u32(TEXT_PANEL_PTR, PANEL);
  reg(R_A0) = PANEL;
  // -1 has its low bit set, yet must clear the global without freeing.
  reg(R_A1) = 0xFFFFFFFF;
  call(gs::text_panel_destruct::address);
  EXPECT_EQ(reg(R_V0), PANEL);
  EXPECT_EQ(psp_load_u32(TEXT_PANEL_PTR), 0u);
  EXPECT_TRUE(freed.empty());
  reg(R_A0) = PANEL;
  reg(R_A1) = 1;
  call(gs::text_panel_destruct::address);
  EXPECT_EQ(freed, std::vector<u32>{PANEL});
  psp_store_u32(TEXT_PANEL_PTR, PANEL);
  // A null panel returns 0 and leaves the global as it was.
  reg(R_A0) = 0;
  call(gs::text_panel_destruct::address);
  EXPECT_EQ(reg(R_V0), 0u);
  EXPECT_EQ(psp_load_u32(TEXT_PANEL_PTR), PANEL);
}

}  // namespace
