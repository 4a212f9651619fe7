// The tiled image fill: copies and their cuts, the exact-multiple and one-pixel cases, and the
// two limits.
#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "game/kit/guest_test.h"
#include "game_records/download_task/dl_proc_node.h"
#include "game_records/download_task/dl_task_state.h"
#include "game_records/download_task/globals.h"
#include "kit_gen/download_task.h"
#include "kit_gen/eboot.h"

namespace {

namespace dt = game::download_task;
using V = std::array<s32, 8>;

constexpr u32 STATE = 0x08C00000, ELEM = 0x08D00000, PICTURE = 0x08E70000;

// Runs the tiled fill with the sprite routine replaced by a recorder, so each copy becomes one
// entry in drawing order: row by row, left to right.
class TiledRectTest : public GuestTest {
 protected:
  struct Sprite {
    u32 colour, texture;
    V v;
  };
  std::vector<Sprite> sprites;
  void SetUp() override {
    GuestTest::SetUp();
    register_module(game::eboot::kit_register_module);
    register_module(game::download_task::kit_register_module);
    psp_store_u32(DL_SCREEN_STATE_PTR, STATE);
    fake_fn(dt::dl_draw_sprite::address, [this] {
      // The last two of the eight rectangle values travel on the stack, at sp+0 and sp+4 of the
      // caller's open frame, so they must be read during the call.
      const u32 sp = reg(R_SP);
      sprites.push_back({reg(R_A0), reg(R_A1),
                         {s(reg(R_A2)), s(reg(R_A3)), s(reg(R_T0)), s(reg(R_T1)), s(reg(R_T2)), s(reg(R_T3)),
                          s(psp_load_u32(sp)), s(psp_load_u32(sp + 4))}});
      // Overwrites f0 to f19, which a callee may change. The fill has to keep its row, column and
      // cuts in f20 to f23; anything left in a lower register would give wild coordinates in the
      // next copy.
      for (int i = 0; i < 20; ++i) guest_regs.f[i] = -1.0e9f;
    });
  }
  static s32 s(u32 v) { return static_cast<s32>(v); }
  void scroll(s32 x, s32 y) {
    psp_store_u32(STATE + DL_TASK_STATE_SCROLL_X, static_cast<u32>(x));
    psp_store_u32(STATE + DL_TASK_STATE_SCROLL_Y, static_cast<u32>(y));
  }
  void element(f32 x, f32 y, f32 w, f32 h) {
    psp_store_float(ELEM + DL_PROC_NODE_X, x);
    psp_store_float(ELEM + DL_PROC_NODE_Y, y);
    psp_store_float(ELEM + DL_PROC_NODE_WIDTH, w);
    psp_store_float(ELEM + DL_PROC_NODE_HEIGHT, h);
  }
  // Sets up picture 5: its pointer is at 4 * 5 in the word table, its sizes at 2 * 5 = 10 in the
  // halfword tables. The budget is the sprite count already used when the fill starts.
  void tiles(f32 x, f32 y, f32 w, f32 h, u16 iw, u16 ih, u32 budget = 0) {
    element(x, y, w, h);
    psp_store_u32(STATE + DL_TASK_STATE_PICTURES + 4 * 5, PICTURE);
    psp_store_u16(STATE + DL_TASK_STATE_PICTURE_WIDTHS + 10, iw);
    psp_store_u16(STATE + DL_TASK_STATE_PICTURE_HEIGHTS + 10, ih);
    psp_store_u32(STATE + DL_TASK_STATE_DRAW_BUDGET, budget);
    sprites.clear();
    reg(R_A0) = ELEM;
    reg(R_A1) = 0x305;  // only the low byte counts
    call(dt::dl_draw_tiled_rect::address);
  }
};

TEST_F(TiledRectTest, CopiesCutAtTheEdges) {
  // Copies start at x 10, 42, 74 and 106. The fourth would end at 138, 28 past the right edge at
  // 110, so 4 pixels remain. The second row starts at 52 and would end at 84, 14 past 70, which
  // leaves 18. Four columns by two rows give 8 sprites.
  tiles(10, 20, 100, 50, 32, 32);
  ASSERT_EQ(sprites.size(), 8u);
  EXPECT_EQ(sprites[0].colour, 0xFFFFFFFFu);
  EXPECT_EQ(sprites[0].texture, PICTURE);
  EXPECT_EQ(sprites[0].v, (V{10, 20, 32, 32, 0, 0, 32, 32}));
  EXPECT_EQ(sprites[3].v, (V{106, 20, 4, 32, 0, 0, 4, 32}));
  EXPECT_EQ(sprites[4].v, (V{10, 52, 32, 18, 0, 0, 32, 18}));
  EXPECT_EQ(sprites[7].v, (V{106, 52, 4, 18, 0, 0, 4, 18}));
  EXPECT_EQ(psp_load_u32(STATE + DL_TASK_STATE_DRAW_BUDGET), 8u);
  scroll(5, 10);
  tiles(10, 20, 100, 50, 32, 32);
  ASSERT_EQ(sprites.size(), 8u);
  EXPECT_EQ(sprites[0].v, (V{5, 10, 32, 32, 0, 0, 32, 32}));
  EXPECT_EQ(sprites[7].v, (V{101, 42, 4, 18, 0, 0, 4, 18}));
}

TEST_F(TiledRectTest, ExactMultiplesAndOnePixelOverlaps) {
  // A row ends only when a copy passes the edge by more than 0. The second copy ends exactly at
  // 64, so a third starts there and is cut by its full 32.
  tiles(0, 0, 64, 32, 32, 32);  // one more empty copy per row, one more empty row
  ASSERT_EQ(sprites.size(), 6u);
  EXPECT_EQ(sprites[2].v, (V{64, 0, 0, 32, 0, 0, 0, 32}));
  EXPECT_EQ(sprites[3].v, (V{0, 32, 32, 0, 0, 0, 32, 0}));
  EXPECT_EQ(sprites[5].v, (V{64, 32, 0, 0, 0, 0, 0, 0}));
  tiles(0, 0, 31, 31, 32, 32);  // overlaps of exactly 1: drawn whole, and the end
  ASSERT_EQ(sprites.size(), 1u);
  EXPECT_EQ(sprites[0].v, (V{0, 0, 32, 32, 0, 0, 32, 32}));
  // An overlap of 2 is cut as usual, from 32 to 30.
  tiles(0, 0, 30, 30, 32, 32);
  ASSERT_EQ(sprites.size(), 1u);
  EXPECT_EQ(sprites[0].v, (V{0, 0, 30, 30, 0, 0, 30, 30}));
}

TEST_F(TiledRectTest, Limits) {
  tiles(0, 0, 10, 10, 0, 32);  // width 0 never reaches the right edge
  EXPECT_EQ(sprites.size(), 513u);
  EXPECT_EQ(psp_load_u32(STATE + DL_TASK_STATE_DRAW_BUDGET), 513u);
  // The count is raised after each sprite and ends the fill on reaching 1025, before the per-call
  // limit of 513 matters.
  tiles(0, 0, 10, 10, 0, 32, 1000);
  EXPECT_EQ(sprites.size(), 25u);  // 1001 to 1025
  EXPECT_EQ(psp_load_u32(STATE + DL_TASK_STATE_DRAW_BUDGET), 1024u + 1);
  // The limit is tested after drawing, so one copy goes out even when the count already stands at
  // 1024.
  tiles(0, 0, 100, 100, 8, 8, 1024);
  EXPECT_EQ(sprites.size(), 1u);
  tiles(0, 0, 100, 100, 8, 8, 0xFFFFFFFF);  // the count wraps to 0: more copies follow
  EXPECT_GT(sprites.size(), 1u);
}

}  // namespace
