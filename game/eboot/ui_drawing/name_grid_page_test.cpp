// The name grid page: the column before the row, the cursor written back only on a move, the
// confirmed entry; the box, the highlight under the cursor and the twelve names.
#include <gtest/gtest.h>

#include <vector>

#include "game_records/eboot/game_state.h"
#include "game/eboot/ui_drawing/lobby_menu.h"
#include "game/eboot/ui_drawing/ui_test.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/menu_context.h"

namespace {

namespace ge = game::eboot;
using Words = std::vector<u32>;
using Drawn = UiDrawTest::Drawn;

constexpr u32 C = UiDrawTest::CONTEXT;
constexpr u32 GAME_STATE = 0x08B80200;
constexpr u32 TEXT_SYSTEM = 0x08AA0000;
constexpr u32 CHARACTER = 0x08AC0000;

class NameGridPageTest : public UiDrawTest {
 protected:
  void SetUp() override {
    UiDrawTest::SetUp();
    psp_store_u32(GAME_STATE_PTR, GAME_STATE);
    psp_store_u32(TEXT_SYSTEM_PTR, TEXT_SYSTEM);
    psp_store_u32(C + MENU_CONTEXT_PLAYER, CHARACTER);
    // The cursor routines wrap over their count; each reports a move.
    const auto mover = [this](u32 minus, u32 plus) {
      return [this, minus, plus] {
        const u32 n = reg(R_A3), at = reg(R_A1), v = psp_load_u8(at);
        u32 moved = 1;
        if ((reg(R_A2) & minus) != 0) {
          psp_store_u8(at, static_cast<u8>((v + n - 1) % n));
        } else if ((reg(R_A2) & plus) != 0) {
          psp_store_u8(at, static_cast<u8>((v + 1) % n));
        } else {
          moved = 0;
        }
        reg(R_V0) = moved;
      };
    };
    fake_fn(ge::menu_context_input_b::address, mover(0x80, 0x20));
    fake_fn(ge::menu_cursor_input::address, mover(0x10, 0x40));
  }
  u32 step(u32 cursor, u32 pad) {
    psp_store_u8(C + 1407, static_cast<u8>(cursor));
    run(ge::name_grid_page_step::address, {pad});
    EXPECT_EQ(reg(R_V0), pad);
    return psp_load_u8(C + 1407);
  }
};

TEST_F(NameGridPageTest, StepMovesColumnThenRowAndConfirms) {
  struct Case {
    u32 cursor, pad, after;
  };
  const Case cases[] = {
      {3, 0x20, 0},  {7, 0x20, 4},  {1, 0x10, 9},  {9, 0x40, 1},  {5, 0x90, 4},  // left wins over up
      {4, 0x80, 7},  {11, 0, 11},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.cursor * 1000 + c.pad);
    EXPECT_EQ(step(c.cursor, c.pad), c.after);
  }
  EXPECT_EQ(psp_load_u8(CHARACTER + 1381), 0u);
  EXPECT_EQ(step(2, 0x14040), 6u);  // a move and cross: the new cursor + 1
  EXPECT_EQ(psp_load_u8(CHARACTER + 1381), 7u);
  // Without a move the byte is left as it was (a stray high value too).
  EXPECT_EQ(step(0xFE, 0x4000), 0xFEu);
  EXPECT_EQ(psp_load_u8(CHARACTER + 1381), 0xFFu);
}

TEST_F(NameGridPageTest, DrawBoxHighlightAndNames) {
  const u32 layout[12] = {10, 20, 300, 100, 0xFFF0, 30, 70, 20, 16, 28, 64, 18};
  for (u32 i = 0; i < 12; ++i) psp_store_u16(0x0893B3E8 + 2 * i, static_cast<u16>(layout[i]));
  for (u32 i = 0; i < 12; ++i) psp_store_u16(0x089AD030 + 2 * i, static_cast<u16>(0x40 + i));
  for (const u32 a : std::vector<u32>{ge::ui_text_box_draw_set158::address, ge::text_set_attr_302::address,
                                      ge::text_set_attr_pair::address, ge::ui_pulse_rect_draw::address,
                                      ge::text_printf::address}) {
    record(a, 0);
  }
  fake_fn(ge::game_data_table0_record::address, [] { guest_regs.r[R_V0] = 0x09000000 + guest_regs.r[R_A1]; });
  psp_store_u8(C + 1407, 6);  // row 1, column 2
  run(ge::name_grid_page_draw::address, {});
  ASSERT_EQ(drawn.size(), 16u);
  EXPECT_EQ(Words(drawn[0].args.begin(), drawn[0].args.begin() + 6), (Words{C, 10, 20, 300, 100, 255}));
  EXPECT_EQ(Words(drawn[1].args.begin(), drawn[1].args.begin() + 2), (Words{TEXT_SYSTEM, 0}));
  EXPECT_EQ(Words(drawn[2].args.begin(), drawn[2].args.begin() + 3), (Words{TEXT_SYSTEM, 14, 14}));
  EXPECT_EQ(Words(drawn[3].args.begin(), drawn[3].args.begin() + 6), (Words{C, 156, 48, 64, 18, 0x8000C040}));
  // Column by column: the first names at x -16, then rows 20 apart; column 3 at -16 + 210.
  const u32 order[4] = {0, 4, 8, 1};
  for (u32 k = 0; k < 4; ++k) {
    const Drawn& d = drawn[4 + k];
    EXPECT_EQ(d.routine, ge::text_printf::address);
    const u32 i = order[k];
    EXPECT_EQ(Words(d.args.begin(), d.args.begin() + 4),
              (Words{TEXT_SYSTEM, 0xFFFFFFF0 + 70 * (i & 3), 30 + 20 * (i >> 2), 0x09000040 + i}));
  }
  EXPECT_EQ(drawn[15].args[1], 194u);
  EXPECT_EQ(drawn[15].args[3], 0x0900004Bu);
  // A grey highlight while +1408 is set.
  drawn.clear();
  psp_store_u8(C + 1408, 1);
  run(ge::name_grid_page_draw::address, {});
  EXPECT_EQ(drawn[3].args[5], 0x80808080u);
}

}  // namespace
