// The code settings panel: its rows and markers, the digits and arrows, the closing line.
#include <gtest/gtest.h>

#include <vector>

#include "game/kit/guest_test.h"
#include "game_records/arcade_task/arcade_task.h"
#include "game_records/arcade_task/globals.h"
#include "game_records/eboot/globals.h"
#include "kit_gen/arcade_task.h"
#include "kit_gen/eboot.h"

namespace {

namespace eb = game::eboot;
namespace at = game::arcade_task;

// Arbitrary, distinct guest addresses, so the fakes that check a pointer can tell one object from
// another.
constexpr u32 TASK = 0x08E20000, MENU = 0x08E70000, TEXT = 0x08E80000, STATE = 0x08EA0000;

using Log = std::vector<std::vector<u32>>;

// The text address expected for table index k: SetUp stores id 0x1000 + k and the fake lookup adds
// 0x09000000, so index 60 gives 0x0900103C.
u32 msg(u32 k) { return 0x09000000 + 0x1000 + k; }

// Replaces the drawing calls with fakes that append their arguments to a log. The first number of
// an entry names the call (1 filter, 2 panel, 3 text, 4 and 5 bracket markers, 6 and 7 sprite
// markers, 8 arrows), and comparing whole logs checks the order as well as the values.
class ArcadeCodeSettingsTest : public GuestTest {
 protected:
  void SetUp() override {
    GuestTest::SetUp();
    register_module(game::arcade_task::kit_register_module);
    psp_store_u32(MENU_CONTEXT_PTR, MENU);
    psp_store_u32(TEXT_SYSTEM_PTR, TEXT);
    psp_store_u32(GAME_STATE_PTR, STATE);
    // Ids differ from their indices, so passing an index without the table lookup would show up in
    // the log.
    for (u32 k = 0; k < 100; ++k) psp_store_u16(ARCADE_MSG_IDS + 2 * k, 0x1000 + k);
    // Sprite 157 starts at 12 * 157 = 1884; its width is at +4 and its height at +6. Unequal
    // values reveal a swap of the two.
    psp_store_u16(UI_SPRITE_TABLE + 12 * 157 + 4, 11);
    psp_store_u16(UI_SPRITE_TABLE + 12 * 157 + 6, 7);
    fake_fn(eb::ge_texfilter_emit::address, [this] { log.push_back({1, reg(R_A1)}); });
    fake_fn(eb::ui_sprite_draw_at::address, [this] { log.push_back({2, reg(R_A1), reg(R_A2), reg(R_A3), reg(R_T0), reg(R_T1)}); });
    fake_fn(at::arcade_msg_text::address, [this] {
      EXPECT_EQ(reg(R_A0), TASK);
      reg(R_V0) = 0x09000000 + reg(R_A1);
    });
    fake_fn(eb::text_printf::address, [this] {  // a digit's argument; the other texts are their own formats
      if (reg(R_A3) == ARCADE_DIGIT_FORMAT) log.push_back({3, reg(R_A1), reg(R_A2), reg(R_A3), reg(R_T0)});
      else log.push_back({3, reg(R_A1), reg(R_A2), reg(R_A3)});
    });
    fake_fn(eb::ui_highlight_bar_pulse_draw::address,
            [this] { log.push_back({4, reg(R_A1), reg(R_A2), reg(R_A3), reg(R_T0)}); });
    fake_fn(eb::ui_highlight_bar_draw::address, [this] {
      log.push_back({5, reg(R_A1), reg(R_A2), reg(R_A3), reg(R_T0), reg(R_T1), reg(R_T2), reg(R_T3)});
    });
    // Index 67 has low byte 0x43, so this returns 0xFF43, and the text must then be printed at
    // 0xFFFFFF43. Without the sign extension the comparison fails.
    fake_fn(eb::text_x_centered::address, [this] {
      EXPECT_EQ(reg(R_A0), STATE);
      EXPECT_EQ(reg(R_A2), 416u);
      EXPECT_EQ(reg(R_A3), 14u);
      reg(R_V0) = 0xFF00 + (reg(R_A1) & 0xFF);  // a negative x as a 16-bit value
    });
    fake_fn(at::arcade_cursor_draw::address, [this] { log.push_back({6, reg(R_A0), reg(R_A1), reg(R_A2)}); });
    fake_fn(eb::ui_sprite_draw_rgba::address, [this] {
      log.push_back({7, reg(R_A1), reg(R_A2), reg(R_A3), reg(R_T0), reg(R_T1), reg(R_T2), reg(R_T3)});
    });
    // The three stacked arguments are read at the stack pointer as it stands when the fake runs,
    // and end the entry.
    fake_fn(eb::ui_sprite_draw_tinted::address, [this] {
      EXPECT_EQ(reg(R_A0), MENU);
      log.push_back({8, reg(R_A1), reg(R_A2), reg(R_A3), reg(R_T0), reg(R_T1), reg(R_T2), reg(R_T3),
                     psp_load_u32(reg(R_SP)), psp_load_u32(reg(R_SP) + 4), psp_load_u32(reg(R_SP) + 8)});
    });
    // The negative last digit checks that the bytes are sign-extended.
    const s8 digits[] = {1, 2, 3, -4};
    for (u32 i = 0; i < 4; ++i) psp_store_u8(TASK + ARCADE_TASK_CODE_DIGITS + i, static_cast<u8>(digits[i]));
    psp_store_u8(TASK + ARCADE_TASK_CODE_ROW0_VALUE, 2);
  }
  // Sets the fields the panel branches on and clears the log first, so each call returns the
  // entries of one draw only.
  Log draw(u32 row, u32 on, u32 state = 0, u32 digit = 0) {
    psp_store_u32(TASK + ARCADE_TASK_CODE_ROW, row);
    psp_store_u8(TASK + ARCADE_TASK_CODE_ON, on);
    psp_store_u8(TASK + ARCADE_TASK_STATE, state);
    psp_store_u32(TASK + ARCADE_TASK_CODE_DIGIT, digit);
    log.clear();
    reg(R_A0) = TASK;
    call(at::arcade_code_settings_draw::address);
    return log;
  }
  static std::vector<u32> marker(bool selected, u32 y) {
    return selected ? std::vector<u32>{4, 388, y, 42, 240} : std::vector<u32>{5, 388, y, 42, 64, 192, 0, 128};
  }
  // The entries common to every draw, up to the switch's value. The choice set in SetUp is 2,
  // hence index 65 + 2 = 67.
  static Log rows(u32 row, u32 on) {
    const u32 value0 = msg(67), value1 = msg(on ? 63 : 64);
    return {{1, 1}, {2, 258, 8, 212, 184, 176}, {1, 0}, {3, 290, 32, msg(60)}, marker(row == 0, 32),
            {3, 0xFFFFFF00 + (value0 & 0xFF), 32, value0}, {3, 290, 80, msg(61)}, marker(row == 1, 80),
            {3, 0xFFFFFF00 + (value1 & 0xFF), 80, value1}};
  }
  static Log closing(u32 row) {
    Log l;
    if (row == 3) l.push_back({6, TASK, 274, 152});
    else l.push_back({7, 274, 152, 64, 192, 0, 128, 142});
    l.push_back({3, 290, 152, msg(62)});
    return l;
  }
  Log log;
};

// Row 7 matches no row, so all markers must be dimmed. State 3 is passed to show that editing
// draws no arrows while the code is off.
TEST_F(ArcadeCodeSettingsTest, CodeOffShowsNoCodeWhateverTheCursor) {
  for (u32 row : {0u, 1u, 2u, 3u, 7u}) {
    SCOPED_TRACE(row);
    Log expected = rows(row, 0);
    for (const auto& e : closing(row)) expected.push_back(e);
    EXPECT_EQ(draw(row, 0, 3), expected);
  }
}

// The switch is set to 5, not 1, so any nonzero value must count as on. State stays 0, so the
// exact log also proves that no arrows appear.
TEST_F(ArcadeCodeSettingsTest, CodeOnShowsTheSignedDigits) {
  for (u32 row : {2u, 1u}) {
    SCOPED_TRACE(row);
    Log expected = rows(row, 1);
    if (row == 2) expected.push_back({6, TASK, 365, 113});
    else expected.push_back({7, 365, 113, 64, 192, 0, 128, 142});
    const u32 values[] = {1, 2, 3, 0xFFFFFFFC};
    for (u32 i = 0; i < 4; ++i) expected.push_back({3, 381 + 14 * i, 113, ARCADE_DIGIT_FORMAT, values[i]});
    for (const auto& e : closing(row)) expected.push_back(e);
    EXPECT_EQ(draw(row, 5), expected);
  }
}

// The first and last digits give x 378 and 420. Only the arrow entries are compared in full; the
// final check shows that the closing text still comes last.
TEST_F(ArcadeCodeSettingsTest, ArrowsFollowTheEditedDigit) {
  for (u32 digit : {0u, 3u}) {
    SCOPED_TRACE(digit);
    const Log seen = draw(2, 1, 3, digit);
    Log arrows;
    for (const auto& e : seen) if (e[0] == 8) arrows.push_back(e);
    const u32 x = 378 + 14 * digit;
    EXPECT_EQ(arrows, (Log{{8, x, 97, 11, 7, 0, 192, 64, 255, 157, 0}, {8, x, 129, 11, 7, 0, 192, 64, 255, 157, 4}}));
    EXPECT_EQ(seen.back(), (std::vector<u32>{3, 290, 152, msg(62)}));
  }
}

}  // namespace
