/*
 * Runs the sprite routines (update, draw and initialise) against guest memory and checks what they
 * leave there. One node record carries a sprite's whole state: a test fills its fields, calls a
 * routine by address with the node in a0, then reads the fields back. The fixture replaces the
 * random source, the soft-float helpers, the sprite draw and the node removal with host lambdas,
 * so each outcome depends on values the test chose. Updates move x and the frame and set the draw
 * state, which the draw routines then read to draw, skip or remove the sprite.
 */
#include <cstring>
#include <string>
#include <vector>

#include "game/kit/guest_test.h"
#include "kit_gen/download_task.h"

#include "game_records/download_task/dl_proc_node.h"
#include "game_records/download_task/dl_task_state.h"
#include "game_records/download_task/globals.h"

namespace dl = game::download_task;

namespace {

// Guest addresses. Nothing is stored at PICTURE: it serves as a non-zero pointer that the draw
// routines pass on, so it reappears in the recorded draws.
constexpr u32 NODE = 0x08A00000;
constexpr u32 PICTURE = 0x09000000;

// The guest passes a double as two 32-bit words, low word first. memcpy reinterprets the bits
// without breaking the aliasing rules.
f64 as_double(u32 lo, u32 hi) {
  const u64 bits = (static_cast<u64>(hi) << 32) | lo;
  f64 d;
  std::memcpy(&d, &bits, 8);
  return d;
}
// The reverse path: a double result goes back with its low word in v0 and its high word in v1.
void set_double(f64 d) {
  u64 bits;
  std::memcpy(&bits, &d, 8);
  guest_regs.r[R_V0] = static_cast<u32>(bits);
  guest_regs.r[R_V1] = static_cast<u32>(bits >> 32);
}

}  // namespace

class PageSpritesTest : public GuestTest {
 protected:
  // A test must list one value for each call it expects, in call order.
  std::vector<u32> randoms;  // rand's answers in turn
  std::vector<std::string> draws;
  std::vector<std::string> log;
  void SetUp() override {
    GuestTest::SetUp();
    register_module(game::eboot::kit_register_module);
    register_module(dl::kit_register_module);
    // The routines reach the task state through this pointer, so it must be set before any of them
    // runs.
    psp_store_u32(DL_SCREEN_STATE_PTR, DL_TASK_STATE);
    fake_fn(game::eboot::rand::address, [this] {
      // One call too many fails the test here and gets 0. Values left over are not noticed, so a
      // list that is too long passes.
      EXPECT_FALSE(randoms.empty());
      reg(R_V0) = randoms.empty() ? 0 : randoms.front();
      if (!randoms.empty()) randoms.erase(randoms.begin());
    });
    fake_fn(game::eboot::__floatsidf::address,
            [] { set_double(static_cast<f64>(static_cast<s32>(guest_regs.r[R_A0]))); }, {regs(R_V0, R_V1)});
    // The dividend arrives in a0/a1 and the divisor in a2/a3, low word first in both pairs.
    fake_fn(game::eboot::__divdf3::address, [] {
      set_double(as_double(guest_regs.r[R_A0], guest_regs.r[R_A1]) / as_double(guest_regs.r[R_A2], guest_regs.r[R_A3]));
    }, {regs(R_V0, R_V1)});
    fake_fn(game::eboot::__truncdfsf2::address,
            [] { guest_regs.f[0] = static_cast<f32>(as_double(guest_regs.r[R_A0], guest_regs.r[R_A1])); });
    // Records a draw as ten signed numbers: eight from registers and two from the stack, at sp and
    // sp + 4. The signed cast makes 0xFFFFFFFF read as -1.
    fake_fn(dl::dl_draw_sprite::address, [this] {
      std::string s;
      for (int r : {R_A0, R_A1, R_A2, R_A3, R_T0, R_T1, R_T2, R_T3})
        s += std::to_string(static_cast<s32>(reg(r))) + " ";
      s += std::to_string(static_cast<s32>(psp_load_u32(reg(R_SP)))) + " " +
           std::to_string(static_cast<s32>(psp_load_u32(reg(R_SP) + 4)));
      draws.push_back(s);
    });
    fake_fn(dl::dl_proc_remove::address, [this] { log.push_back("remove " + std::to_string(reg(R_A0))); });
    // Slot 3 is the slot that running() uses. Pointers take 4 bytes each, while the width and
    // height tables hold 16-bit entries, hence the offset + 6 there.
    psp_store_u32(DL_TASK_STATE + DL_TASK_STATE_PICTURES + 4 * 3, PICTURE);
  }
  // A running sprite of slot 3 whose picture is w x h.
  void running(f32 x, f32 y, f32 w, f32 h, u32 pw, u32 ph, u32 facing, u32 speed, u32 period = 0) {
    // State 2 is the one in which the sprite moves and animates. The frame, ticks, ping-pong, draw
    // state and random-turn fields are not touched here, so a test that calls this twice must
    // reset those it depends on.
    psp_store_u8(NODE + DL_PROC_NODE_STATE, 2);
    psp_store_u8(NODE + DL_PROC_NODE_IMAGE_SLOT, 3);
    psp_store_u16(DL_TASK_STATE + DL_TASK_STATE_PICTURE_WIDTHS + 6, pw);
    psp_store_u16(DL_TASK_STATE + DL_TASK_STATE_PICTURE_HEIGHTS + 6, ph);
    psp_store_float(NODE + DL_PROC_NODE_X, x);
    psp_store_float(NODE + DL_PROC_NODE_Y, y);
    psp_store_float(NODE + DL_PROC_NODE_WIDTH, w);
    psp_store_float(NODE + DL_PROC_NODE_HEIGHT, h);
    psp_store_u8(NODE + DL_PROC_NODE_FACING, facing);
    psp_store_u16(NODE + DL_PROC_NODE_SPEED, speed);
    psp_store_u8(NODE + DL_PROC_NODE_PERIOD, period);
  }
  void run(u32 address) {
    reg(R_A0) = NODE;
    call(address);
  }
  f32 x() { return psp_load_float(NODE + DL_PROC_NODE_X); }
  f32 y() { return psp_load_float(NODE + DL_PROC_NODE_Y); }
  // Read as signed, so a frame that stepped below 0 would show as -1 and not as 65535.
  s32 frame() { return static_cast<s16>(psp_load_u16(NODE + DL_PROC_NODE_FRAME)); }
};

// The three roaming updates share the same handling of the states outside running. State 1 waits
// on the picture status: 2 moves it to state 2, 3 to state 3, and 1 leaves it waiting. State 4
// asks the draw routine for removal through draw state 99.
TEST_F(PageSpritesTest, StateStepOfTheRoamingKinds) {
  for (const u32 update : std::vector<u32>{dl::dl_sprite_glide_update::address, dl::dl_sprite_pingpong_update::address,
                                           dl::dl_sprite_hop_update::address}) {
    const struct {
      u32 state, status, state_after, draw_state;
    } CASES[] = {{4, 0, 4, 99}, {3, 0, 3, 0}, {1, 3, 3, 0}, {1, 2, 2, 0}, {1, 1, 1, 0}, {5, 0, 5, 7}, {0, 0, 0, 7}};
    for (const auto& c : CASES) {
      psp_store_u8(NODE + DL_PROC_NODE_STATE, c.state);
      psp_store_u8(NODE + DL_PROC_NODE_PICTURE_STATUS, c.status);
      // The 7 is a marker: states 5 and 0 must leave it alone, whereas the others overwrite it
      // with 0 or 99.
      psp_store_u8(NODE + DL_PROC_NODE_DRAW_STATE, 7);
      run(update);
      EXPECT_EQ(psp_load_u8(NODE + DL_PROC_NODE_STATE), c.state_after);
      EXPECT_EQ(psp_load_u8(NODE + DL_PROC_NODE_DRAW_STATE), c.draw_state);
    }
  }
}

TEST_F(PageSpritesTest, GlideRightLeavesAndComesBack) {
  // Speed counts tenths of a pixel for the glide: 15 moves x by 1.5, from 478 to 479.5. The next
  // step reaches 481, past the 480-pixel screen, and triggers the re-entry.
  running(478.0f, 50.0f, 32.0f, 40.0f, 96, 40, 1, 15);
  run(dl::dl_sprite_glide_update::address);
  EXPECT_EQ(x(), 479.5f);
  EXPECT_EQ(psp_load_u8(NODE + DL_PROC_NODE_DRAW_STATE), 1u);
  randoms = {1234, 500};  // the distance, then the height; no random turn
  run(dl::dl_sprite_glide_update::address);
  EXPECT_EQ(x(), -32.0f - 34.0f);  // 1234 mod 300 = 34
  EXPECT_EQ(y(), 36.0f);           // 500 mod (272 - 40)
}

TEST_F(PageSpritesTest, GlideLeftAndRandomTurns) {
  // The height of 300 exceeds the 272-pixel screen, which leaves no range to pick a new y from.
  running(-31.0f, 50.0f, 32.0f, 300.0f, 96, 300, 0, 10);
  psp_store_u16(NODE + DL_PROC_NODE_RANDOM_TURN, 1);
  run(dl::dl_sprite_glide_update::address);
  EXPECT_EQ(x(), -32.0f);  // exactly -width stays
  // The first value decides the turn and the second the distance. No third is supplied, so drawing
  // one for the height would fail the test.
  randoms = {7, 299};      // odd: turn right; a tall sprite keeps its y
  run(dl::dl_sprite_glide_update::address);
  EXPECT_EQ(psp_load_u8(NODE + DL_PROC_NODE_FACING), 1u);
  EXPECT_EQ(x(), -32.0f - 299.0f);
  EXPECT_EQ(y(), 50.0f);
  // One step right gives 482, off the right edge. After the turn left the sprite starts at 480
  // plus 600 mod 300, which is 0.
  psp_store_float(NODE + DL_PROC_NODE_X, 481.0f);
  randoms = {8, 600};  // even: turn left
  run(dl::dl_sprite_glide_update::address);
  EXPECT_EQ(psp_load_u8(NODE + DL_PROC_NODE_FACING), 0u);
  EXPECT_EQ(x(), 480.0f);
}

TEST_F(PageSpritesTest, GlideStripFrames) {
  // Speed 0 keeps x at 100, so no edge is crossed and no random value is needed.
  running(100.0f, 0.0f, 32.0f, 32.0f, 96, 32, 1, 0, 0);
  std::vector<s32> frames;
  for (int i = 0; i < 8; ++i) {
    run(dl::dl_sprite_glide_update::address);
    frames.push_back(frame());
  }
  // period 0: the frame moves every second update; 96 < 32 x 4 wraps after frame 2
  EXPECT_EQ(frames, (std::vector<s32>{0, 1, 1, 2, 2, 0, 0, 1}));
  // A period of p holds a frame for p + 2 updates: 2 for period 0, 5 for period 3.
  psp_store_u8(NODE + DL_PROC_NODE_PERIOD, 3);
  psp_store_u16(NODE + DL_PROC_NODE_TICKS, 0);
  psp_store_u16(NODE + DL_PROC_NODE_FRAME, 0);
  frames.clear();
  for (int i = 0; i < 10; ++i) {
    run(dl::dl_sprite_glide_update::address);
    frames.push_back(frame());
  }
  EXPECT_EQ(frames, (std::vector<s32>{0, 0, 0, 0, 1, 1, 1, 1, 1, 2}));  // every fifth update
}

TEST_F(PageSpritesTest, PingPongFrames) {
  running(100.0f, 0.0f, 32.0f, 32.0f, 96, 32, 1, 0, 0);  // three frames in one row
  std::vector<s32> frames;
  for (int i = 0; i < 18; ++i) {
    run(dl::dl_sprite_pingpong_update::address);
    // With period 0 the frame can change on every second update, so sampling the odd i gives one
    // entry per animation step.
    if (i % 2 == 1) frames.push_back(frame());
  }
  // The last frame is held for one extra step while the direction turns, but frame 0 is not: 1, 2,
  // 2, 1, 0, 1.
  EXPECT_EQ(frames, (std::vector<s32>{1, 2, 2, 1, 0, 1, 2, 2, 1}));
  // One frame: the turn back down stops at frame 0, not below it.
  running(100.0f, 0.0f, 32.0f, 32.0f, 32, 32, 1, 0, 0);
  // Frame, direction and ticks still hold the values of the three-frame run, so they are cleared
  // before the one-frame run.
  psp_store_u16(NODE + DL_PROC_NODE_FRAME, 0);
  psp_store_u8(NODE + DL_PROC_NODE_PINGPONG, 0);
  psp_store_u16(NODE + DL_PROC_NODE_TICKS, 0);
  frames.clear();
  for (int i = 0; i < 8; ++i) {
    run(dl::dl_sprite_pingpong_update::address);
    if (i % 2 == 1) frames.push_back(frame());
  }
  EXPECT_EQ(frames, (std::vector<s32>{0, 0, 0, 0}));
}

TEST_F(PageSpritesTest, HopMovesAfterACycle) {
  // Here the speed is in whole pixels and is applied once per cycle. Two frames of two updates
  // each make a cycle of four, so x drops by 7 on updates 4 and 8.
  running(100.0f, 0.0f, 32.0f, 32.0f, 64, 32, 0, 7, 0);  // two frames
  std::vector<f32> xs;
  for (int i = 0; i < 8; ++i) {
    run(dl::dl_sprite_hop_update::address);
    xs.push_back(x());
  }
  EXPECT_EQ(xs, (std::vector<f32>{100, 100, 100, 93, 93, 93, 93, 86}));
  EXPECT_EQ(frame(), 0);
}

TEST_F(PageSpritesTest, ZeroFrameSizeDoesNotTrap) {
  // With a frame width of 0, the column count comes from a division by zero. Four updates advance
  // the frame twice, and as the cycle does not end, the sprite does not hop.
  running(100.0f, 0.0f, 0.0f, 32.0f, 64, 32, 0, 7, 0);
  for (int i = 0; i < 4; ++i) run(dl::dl_sprite_hop_update::address);
  EXPECT_EQ(frame(), 2);  // the column count reads as 0xFFFFFFFF: no wrap
  EXPECT_EQ(x(), 100.0f);
}

TEST_F(PageSpritesTest, StripAndSheetDraws) {
  // The fractions are cut off, not rounded: 10.7 and 20.2 are drawn at 10 and 20. Frame 2 of 32
  // pixels spans 64 to 96 in the picture.
  running(10.7f, 20.2f, 32.0f, 16.0f, 96, 32, 0, 0);
  psp_store_u8(NODE + DL_PROC_NODE_DRAW_STATE, 1);
  psp_store_u16(NODE + DL_PROC_NODE_FRAME, 2);
  run(dl::dl_sprite_strip_draw::address);
  EXPECT_EQ(draws.back(), "-1 " + std::to_string(PICTURE) + " 10 20 32 16 64 0 96 16");
  // Mirroring swaps the left and right source edges and leaves the screen rectangle as it was.
  psp_store_u8(NODE + DL_PROC_NODE_FACING, 1);  // moving right: mirrored
  run(dl::dl_sprite_strip_draw::address);
  EXPECT_EQ(draws.back(), "-1 " + std::to_string(PICTURE) + " 10 20 32 16 96 0 64 16");
  running(0.0f, 0.0f, 32.0f, 32.0f, 64, 64, 0, 0);
  psp_store_u8(NODE + DL_PROC_NODE_DRAW_STATE, 5);  // any non-zero state but 99 draws
  // A 64-pixel sheet has two columns of 32, so frame 3 is column 1 of row 1 and its source runs
  // from (32, 32) to (64, 64).
  psp_store_u16(NODE + DL_PROC_NODE_FRAME, 3);
  run(dl::dl_sprite_sheet_draw::address);
  EXPECT_EQ(draws.back(), "-1 " + std::to_string(PICTURE) + " 0 0 32 32 32 32 64 64");
  psp_store_u16(NODE + DL_PROC_NODE_FRAME, 0);
  run(dl::dl_sprite_sheet_draw::address);
  EXPECT_EQ(draws.back(), "-1 " + std::to_string(PICTURE) + " 0 0 32 32 0 0 32 32");
  psp_store_u16(NODE + DL_PROC_NODE_FRAME, 1);
  psp_store_u16(DL_TASK_STATE + DL_TASK_STATE_PICTURE_WIDTHS + 6, 65);  // three columns
  run(dl::dl_sprite_sheet_draw::address);
  EXPECT_EQ(draws.back(), "-1 " + std::to_string(PICTURE) + " 0 0 32 32 32 0 64 32");
  psp_store_u16(NODE + DL_PROC_NODE_FRAME, 2);  // ceiling(65 / 32) = 3 columns: still the first row
  run(dl::dl_sprite_sheet_draw::address);
  EXPECT_EQ(draws.back(), "-1 " + std::to_string(PICTURE) + " 0 0 32 32 64 0 96 32");
}

TEST_F(PageSpritesTest, DrawsEndHideOrLackAPicture) {
  for (const u32 address : std::vector<u32>{dl::dl_sprite_strip_draw::address, dl::dl_sprite_sheet_draw::address}) {
    log.clear();
    running(0.0f, 0.0f, 32.0f, 32.0f, 64, 64, 0, 0);
    psp_store_u8(NODE + DL_PROC_NODE_DRAW_STATE, 99);
    // Starts at 1, so that the expected 2 proves the count is incremented and not just set.
    psp_store_u8(DL_TASK_STATE + DL_TASK_STATE_REMOVED_NODES, 1);
    run(address);
    EXPECT_EQ(log, (std::vector<std::string>{"remove " + std::to_string(NODE)}));
    EXPECT_EQ(psp_load_u8(DL_TASK_STATE + DL_TASK_STATE_REMOVED_NODES), 2u);
    // Draw state 0 hides the sprite: neither a draw nor a removal is expected from it.
    psp_store_u8(NODE + DL_PROC_NODE_DRAW_STATE, 0);
    run(address);
    psp_store_u8(NODE + DL_PROC_NODE_DRAW_STATE, 1);
    psp_store_u8(NODE + DL_PROC_NODE_IMAGE_SLOT, 4);  // an empty slot
    run(address);
  }
  // Checked once after both routines, since none of the removed, hidden or pictureless calls may
  // draw.
  EXPECT_TRUE(draws.empty());
}

TEST_F(PageSpritesTest, InitialisersByKind) {
  // Entry 5 stays zero and no case asks for it. Kinds 6 and 0x107 lie beyond the table and must
  // end up with the clock routines.
  for (u32 i = 0; i < 6; ++i) psp_store_u32(DL_SPRITE_INITS + 4 * i, 0);
  psp_store_u32(DL_SPRITE_INITS + 4 * 0, dl::dl_sprite_init_glide::address);
  psp_store_u32(DL_SPRITE_INITS + 4 * 1, dl::dl_sprite_init_pingpong::address);
  psp_store_u32(DL_SPRITE_INITS + 4 * 2, dl::dl_sprite_init_hop::address);
  psp_store_u32(DL_SPRITE_INITS + 4 * 3, dl::dl_sprite_init_clock_b::address);
  psp_store_u32(DL_SPRITE_INITS + 4 * 4, dl::dl_sprite_init_clock::address);
  // The initialiser takes an element index, 9 here, and finds the node through this table.
  psp_store_u32(DL_ELEM_TABLE + 4 * 9, NODE);
  const struct {
    // The state column is compared with the update-on byte, 6 for roaming kinds and 7 for clocks;
    // the node's own state starts at 1 for all of them. Roaming sprites face right from x = 240
    // but left from 241. The comparison is signed, so 0xFFFFFFF0, which is -16, also faces right.
    u32 kind, x, state, update, draw, facing;
    bool roaming;
  } CASES[] = {
      {0, 240, 6, dl::dl_sprite_glide_update::address, dl::dl_sprite_strip_draw::address, 1, true},
      {1, 241, 6, dl::dl_sprite_pingpong_update::address, dl::dl_sprite_sheet_draw::address, 0, true},
      {2, 0xFFFFFFF0, 6, dl::dl_sprite_hop_update::address, dl::dl_sprite_sheet_draw::address, 1, true},
      {3, 100, 7, dl::dl_sprite_clock_b_update::address, dl::dl_sprite_clock_b_draw::address, 0, false},
      {4, 100, 7, dl::dl_sprite_clock_update::address, dl::dl_sprite_clock_draw::address, 0, false},
      {6, 100, 7, dl::dl_sprite_clock_update::address, dl::dl_sprite_clock_draw::address, 0, false},
      {0x107, 100, 7, dl::dl_sprite_clock_update::address, dl::dl_sprite_clock_draw::address, 0, false},
  };
  for (const auto& c : CASES) {
    SCOPED_TRACE(c.kind);
    // Fills the record with a pattern so that a field the initialiser leaves unwritten shows up as
    // 0x5A instead of passing as zero.
    for (u32 i = 0; i < 84; ++i) psp_store_u8(NODE + i, 0x5A);
    // The ninth argument lies on the stack, and its low 16 bits are read as signed.
    psp_store_u32(reg(R_SP), 0xFFFB);  // y = -5
    reg(R_A0) = 9;
    reg(R_A1) = c.kind;
    reg(R_A2) = 1;
    reg(R_A3) = 4;
    reg(R_T0) = 12;
    reg(R_T1) = 32;
    reg(R_T2) = 48;
    reg(R_T3) = c.x;
    call(dl::dl_sprite_init::address);
    EXPECT_EQ(psp_load_u8(NODE + DL_PROC_NODE_UPDATE_ON), c.state);
    EXPECT_EQ(psp_load_u8(NODE + DL_PROC_NODE_DRAW_ON), 1u);
    EXPECT_EQ(psp_load_u32(NODE + DL_PROC_NODE_UPDATE), c.update);
    EXPECT_EQ(psp_load_u32(NODE + DL_PROC_NODE_DRAW), c.draw);
    EXPECT_EQ(x(), static_cast<f32>(static_cast<s32>(c.x)));
    EXPECT_EQ(y(), -5.0f);
    EXPECT_EQ(psp_load_float(NODE + DL_PROC_NODE_WIDTH), 32.0f);
    EXPECT_EQ(psp_load_float(NODE + DL_PROC_NODE_HEIGHT), 48.0f);
    EXPECT_EQ(psp_load_u8(NODE + DL_PROC_NODE_STATE), 1u);
    EXPECT_EQ(psp_load_u8(NODE + DL_PROC_NODE_DRAW_STATE), 0u);
    EXPECT_EQ(frame(), 0);
    EXPECT_EQ(psp_load_u16(NODE + DL_PROC_NODE_TICKS), 0u);
    EXPECT_EQ(psp_load_u8(NODE + DL_PROC_NODE_PERIOD), 4u);
    // Clock sprites are given the same turn and speed arguments, but both fields must be zero for
    // them.
    EXPECT_EQ(psp_load_u16(NODE + DL_PROC_NODE_RANDOM_TURN), c.roaming ? 1u : 0u);
    EXPECT_EQ(psp_load_u16(NODE + DL_PROC_NODE_SPEED), c.roaming ? 12u : 0u);
    EXPECT_EQ(psp_load_u8(NODE + DL_PROC_NODE_FACING), c.facing);
    // The ping-pong direction is written for kind 1 alone; the other kinds keep the fill pattern.
    EXPECT_EQ(psp_load_u8(NODE + DL_PROC_NODE_PINGPONG), c.kind == 1 ? 0u : 0x5Au);
  }
  call(dl::dl_nop_c::address);
}
