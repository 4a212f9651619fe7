// The sprite-kind drawer through a jump table the test fills, each case's pieces, the compound
// kinds drawn through the drawer itself, and the icon drawer. The texture pick and the sprite are
// fakes that record every piece.
#include <gtest/gtest.h>

#include <array>
#include <limits>
#include <vector>

#include "game/kit/guest_test.h"
#include "game_records/download_task/globals.h"
#include "kit_gen/download_task.h"
#include "kit_gen/eboot.h"

namespace {

namespace dt = game::download_task;

// Two distinct addresses, so a recorded piece shows which selector its texture was picked with.
constexpr u32 TEXTURE0 = 0x08D00000, TEXTURE1 = 0x08D10000;

// Returns a reference, so the same helper passes float arguments, reads registers back and lets
// the fakes overwrite them.
f32& freg(int r) { return guest_regs.f[r]; }

struct Piece {
  u32 colour, texture;
  std::array<s32, 8> v;  // x, y, w, h, tu0, tv0, tu1, tv1
  // Comparing whole pieces lets a test match a full list, drawing order included, in one
  // expectation.
  bool operator==(const Piece&) const = default;
};

// The case entries in table order; the test's kind k jumps to CASES[k], kind 22 and 23 to the tail.
const u32 CASES[] = {0x09a799e4, 0x09a79a30, 0x09a79a7c, 0x09a79ac0, 0x09a79b04, 0x09a79bf8, 0x09a79cf0, 0x09a79de8,
                     0x09a79ee0, 0x09a79f30, 0x09a79f80, 0x09a79fd0, 0x09a7a020, 0x09a7a070, 0x09a7a0c0, 0x09a7a110,
                     0x09a7a160, 0x09a7a1b8, 0x09a7a210, 0x09a7a384, 0x09a7a3d8, 0x09a7a54c, 0x09a7a598, 0x09a7a598};

// The drawers under test run for real, and only the two routines they call are faked. The fake
// pick returns a texture address in v0, the drawer hands it on as the sprite's second argument,
// and the fake sprite appends the result to `pieces`.
class SpriteKindsTest : public GuestTest {
 protected:
  // In drawing order, and never emptied by the fakes: a test that draws several cases either
  // clears it or keeps a running count.
  std::vector<Piece> pieces;
  // Each pick overwrites it, so after a kind of several pieces it tells only about the last one.
  u32 last_selector = 0;
  void SetUp() override {
    GuestTest::SetUp();
    register_module(game::eboot::kit_register_module);
    register_module(game::download_task::kit_register_module);
    // The drawer loads its jump target from guest memory, so the table must be filled before the
    // first call. It has 24 entries because the drawer jumps for any low byte below 24.
    for (u32 k = 0; k < 24; ++k) psp_store_u32(DL_SPRITE_KIND_TABLE + 4 * k, CASES[k]);
    fake_fn(dt::dl_pick_block_ptr::address, [this] {
      last_selector = reg(R_A0);
      reg(R_V0) = (reg(R_A0) & 0xFF) == 1 ? TEXTURE1 : TEXTURE0;
    });
    fake_fn(dt::dl_draw_sprite::address, [this] {
      // The fake opens no frame of its own, so sp is still the drawer's and the seventh and eighth
      // values of v lie at +0 and +4.
      const u32 sp = reg(R_SP);
      pieces.push_back({reg(R_A0), reg(R_A1),
                        {s(reg(R_A2)), s(reg(R_A3)), s(reg(R_T0)), s(reg(R_T1)), s(reg(R_T2)), s(reg(R_T3)),
                         s(psp_load_u32(sp)), s(psp_load_u32(sp + 4))}});
      // a callee may change every caller-saved float register
      for (int i = 0; i < 20; ++i) freg(i) = std::numeric_limits<f32>::quiet_NaN();
    });
  }
  static s32 s(u32 v) { return static_cast<s32>(v); }
  // The kind and colour travel in a0 and a1 and the rectangle in f12 to f15, the registers that
  // the drawer copies into its preserved ones on entry.
  void kind(u32 k, u32 colour, f32 x, f32 y, f32 w, f32 h) {
    reg(R_A0) = k;
    reg(R_A1) = colour;
    freg(12) = x, freg(13) = y, freg(14) = w, freg(15) = h;
    call(dt::dl_draw_sprite_kind::address);
  }
};

// For the kinds cut from selector 0's texture; the plates, kinds 0 to 3, use TEXTURE1 and are
// written out in full.
Piece p0(u32 colour, std::array<s32, 8> v) { return {colour, TEXTURE0, v}; }

TEST_F(SpriteKindsTest, EachCaseDrawsItsPieces) {
  // Must not be zero, since the drawer replaces a zero colour with white.
  constexpr u32 C = 0x80A0B0C0;
  struct Case {
    u32 kind;
    f32 x, y, w, h;
    std::vector<Piece> want;
  };
  // Coordinates are cut toward zero, so 10.7 gives 10. Kind 4 at x 10 and width 100 puts its right
  // cap at 10 + 100 - 8 = 102 and an 84-wide middle at 18. Nothing clamps that middle: width 10
  // gives 10 - 16 = -6. Kinds 12 to 15 swap both texel corners. Kinds 18 and 20 change from one
  // piece to three at exactly 16, where the middle is 0. Kinds 22 and 23 jump to the tail, and 24,
  // 200 and 255 fail the bound, so none of them draws.
  const Case cases[] = {
      {0, 10.7f, 20.2f, 99, 99, {{C, TEXTURE1, {10, 20, 121, 31, 0, 64, 122, 96}}}},
      {1, 10, 20, 99, 99, {{C, TEXTURE1, {10, 20, 169, 30, 0, 32, 170, 64}}}},
      {2, 10, 20, 99, 99, {{C, TEXTURE1, {10, 20, 202, 32, 0, 0, 202, 32}}}},
      {3, 10, 20, 99, 99, {{C, TEXTURE1, {10, 20, 221, 30, 0, 0, 221, 30}}}},
      {4, 10, 20, 100, 99, {p0(C, {10, 20, 8, 20, 0, 64, 8, 96}), p0(C, {102, 20, 8, 20, 56, 64, 64, 96}),
                            p0(C, {18, 20, 84, 20, 16, 64, 32, 96})}},
      {5, 10, 20, 10, 99, {p0(C, {10, 20, 8, 20, 0, 96, 8, 128}), p0(C, {12, 20, 8, 20, 56, 96, 64, 128}),
                           p0(C, {18, 20, -6, 20, 16, 96, 32, 128})}},
      {6, 0, 0, 16, 0, {p0(C, {0, 0, 8, 20, 0, 128, 8, 160}), p0(C, {8, 0, 8, 20, 56, 128, 64, 160}),
                        p0(C, {8, 0, 0, 20, 16, 128, 32, 160})}},
      {7, 0, 0, 16, 0, {p0(C, {0, 0, 8, 20, 0, 160, 8, 192}), p0(C, {8, 0, 8, 20, 56, 160, 64, 192}),
                        p0(C, {8, 0, 0, 20, 16, 160, 32, 192})}},
      {8, 5, 6, 99, 40, {p0(C, {5, 6, 16, 40, 224, 64, 256, 96})}},
      {9, 5, 6, 99, 40, {p0(C, {5, 6, 16, 40, 224, 96, 256, 128})}},
      {10, 5, 6, 99, 40, {p0(C, {5, 6, 16, 40, 224, 128, 256, 160})}},
      {11, 5, 6, 99, 40, {p0(C, {5, 6, 16, 40, 224, 160, 256, 192})}},
      {12, 5, 6, 99, 40, {p0(C, {5, 6, 16, 40, 256, 128, 224, 96})}},
      {13, 5, 6, 99, 40, {p0(C, {5, 6, 16, 40, 256, 96, 224, 64})}},
      {14, 5, 6, 99, 40, {p0(C, {5, 6, 16, 40, 256, 192, 224, 160})}},
      {15, 5, 6, 99, 40, {p0(C, {5, 6, 16, 40, 256, 160, 224, 128})}},
      {18, 5, 6, 30, 15.9f, {p0(C, {5, 6, 30, 15, 96, 64, 128, 96})}},
      {18, 5, 6, 30, 16, {p0(C, {5, 6, 30, 8, 96, 66, 128, 74}), p0(C, {5, 14, 30, 8, 96, 86, 128, 94}),
                          p0(C, {5, 14, 30, 0, 96, 72, 128, 80})}},
      {18, 5, 6, 30, 50, {p0(C, {5, 6, 30, 8, 96, 66, 128, 74}), p0(C, {5, 48, 30, 8, 96, 86, 128, 94}),
                          p0(C, {5, 14, 30, 34, 96, 72, 128, 80})}},
      {19, 5, 6, 30, 50, {p0(C, {5, 6, 30, 50, 128, 65, 160, 95})}},
      {20, 5, 6, 15, 50, {p0(C, {5, 6, 15, 50, 96, 64, 128, 96})}},
      {20, 5, 6, 16, 50, {p0(C, {5, 6, 8, 50, 98, 64, 106, 96}), p0(C, {13, 6, 8, 50, 118, 64, 126, 96}),
                          p0(C, {13, 6, 0, 50, 104, 64, 112, 96})}},
      {20, 5, 6, 60, 50, {p0(C, {5, 6, 8, 50, 98, 64, 106, 96}), p0(C, {57, 6, 8, 50, 118, 64, 126, 96}),
                          p0(C, {13, 6, 44, 50, 104, 64, 112, 96})}},
      {21, 5, 6, 30, 50, {p0(C, {5, 6, 30, 50, 65, 64, 95, 96})}},
      {22, 5, 6, 30, 50, {}},
      {23, 5, 6, 30, 50, {}},
      {24, 5, 6, 30, 50, {}},
      {200, 5, 6, 30, 50, {}},
      {255, 5, 6, 30, 50, {}},
      {256 + 21, 5, 6, 30, 50, {p0(C, {5, 6, 30, 50, 65, 64, 95, 96})}},  // only the low byte counts
  };
  for (const Case& c : cases) {
    pieces.clear();
    kind(c.kind, C, c.x, c.y, c.w, c.h);
    // Order matters here: both caps come before the middle.
    EXPECT_EQ(pieces, c.want) << "kind " << c.kind << " w " << c.w << " h " << c.h;
  }
}

TEST_F(SpriteKindsTest, FrameHoldsTheSavedRegistersWhereTheCasesExpectThem) {
  u32 saved_ra = 0, saved_s0 = 0;
  f32 saved_f20 = 0;
  // Takes the place of the recording fake from SetUp, so `pieces` stays empty in this test. The
  // offsets 44, 40 and 24 are the frame's slots for ra, s0 and f20.
  fake_fn(dt::dl_draw_sprite::address, [&] {  // the drawer's frame is the caller's sp here
    saved_ra = psp_load_u32(reg(R_SP) + 44);
    saved_s0 = psp_load_u32(reg(R_SP) + 40);
    saved_f20 = psp_load_float(reg(R_SP) + 24);
  });
  // Read before the call, because the drawer reuses s0 for the colour and f20 for the height. Kind
  // 21 draws a single sprite, so the slots are captured once.
  const u32 s0 = reg(R_S0);
  const f32 f20 = freg(20);
  kind(21, 0, 1, 2, 3, 4);
  EXPECT_EQ(saved_ra, GuestTest::RETURN_POINT);
  EXPECT_EQ(saved_s0, s0);
  EXPECT_EQ(saved_f20, f20);
}

TEST_F(SpriteKindsTest, ColourZeroIsWhiteAndSelectorsAsTabled) {
  // A bar, to show that the white replacing colour 0 reaches all three pieces.
  kind(4, 0, 0, 0, 50, 0);
  ASSERT_EQ(pieces.size(), 3u);
  for (const Piece& p : pieces) EXPECT_EQ(p.colour, 0xFFFFFFFFu);
  EXPECT_EQ(last_selector, 0u);
  pieces.clear();
  // A plate, to show that full white passes through unchanged and that selector 1 is used.
  kind(0, 0xFFFFFFFF, 0, 0, 0, 0);
  ASSERT_EQ(pieces.size(), 1u);
  EXPECT_EQ(pieces[0].colour, 0xFFFFFFFFu);
  EXPECT_EQ(last_selector, 1u);
}

TEST_F(SpriteKindsTest, CompoundKindsDrawKindSevenAndAnArrowUntinted) {
  struct Case {
    u32 kind;
    // From the rectangle 10, 20, 100, 40: x = 10 + 100 - 16 = 94, y = 20 + 2 = 22, width 16 and
    // height 40 - 4 = 36.
    std::array<s32, 8> arrow;
  };
  // Kind 7 (the bar of rows 160..192) at (10, 20, 100, 40), then kind 11 or 15 at the right edge.
  const Case cases[] = {{16, {94, 22, 16, 36, 224, 160, 256, 192}}, {17, {94, 22, 16, 36, 256, 160, 224, 128}}};
  for (const Case& c : cases) {
    pieces.clear();
    // The colour must not show up in any piece, since both inner calls pass 0. The rectangle also
    // has to survive the first inner call, which uses the same preserved registers and must
    // restore them before the second piece is placed.
    kind(c.kind, 0x11223344, 10, 20, 100, 40);
    const std::vector<Piece> want = {
        p0(0xFFFFFFFF, {10, 20, 8, 20, 0, 160, 8, 192}), p0(0xFFFFFFFF, {102, 20, 8, 20, 56, 160, 64, 192}),
        p0(0xFFFFFFFF, {18, 20, 84, 20, 16, 160, 32, 192}), p0(0xFFFFFFFF, c.arrow)};
    EXPECT_EQ(pieces, want) << "kind " << c.kind;
  }
}

TEST_F(SpriteKindsTest, IconsByKindUntintedAtTheirOffsets) {
  struct Case {
    u32 kind;
    f32 x, y;
    bool drawn;
    std::array<s32, 8> v;
  };
  // Kinds 0 and 1 are 32 square and shifted by -4 and -5, so (4, 5) lands on (0, 0); kinds 24 to
  // 27 are 16 square and shifted by +2 and +2. 0x118 counts as 24 by its low byte, and its -0.5
  // and -1.5 are cut toward zero to 0 and -1. The undrawn kinds 2, 23 and 28 lie just outside the
  // accepted values.
  const Case cases[] = {
      {0, 4, 5, true, {0, 0, 32, 32, 192, 64, 224, 96}},
      {1, 4, 5, true, {0, 0, 32, 32, 160, 64, 192, 96}},
      {24, 10, 20, true, {12, 22, 16, 16, 224, 192, 240, 208}},
      {25, 10, 20, true, {12, 22, 16, 16, 240, 192, 256, 208}},
      {26, 10, 20, true, {12, 22, 16, 16, 224, 208, 240, 224}},
      {27, 10, 20, true, {12, 22, 16, 16, 240, 208, 256, 224}},
      {0x118, -2.5f, -3.5f, true, {0, -1, 16, 16, 224, 192, 240, 208}},
      {2, 10, 20, false, {}},
      {23, 10, 20, false, {}},
      {28, 10, 20, false, {}},
      {255, 10, 20, false, {}},
  };
  // Icons drawn so far. `pieces` is not cleared in this test, so an undrawn kind must leave its
  // size at n and a drawn one must raise it by exactly one.
  size_t n = 0;
  for (const Case& c : cases) {
    reg(R_A0) = c.kind;
    freg(12) = c.x, freg(13) = c.y;
    call(dt::dl_draw_icon::address);
    if (!c.drawn) {
      EXPECT_EQ(pieces.size(), n) << "kind " << c.kind;
      continue;
    }
    ASSERT_EQ(pieces.size(), ++n) << "kind " << c.kind;
    EXPECT_EQ(pieces.back(), p0(0xFFFFFFFF, c.v)) << "kind " << c.kind;
    EXPECT_EQ(last_selector, 0u);
  }
}

}  // namespace
