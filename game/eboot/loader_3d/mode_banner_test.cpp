// The mode banner's start (kind by mode, a restart keeping the kind) and its step: the length,
// each kind's counter limit, the phases with the random angle and the landing sound.
#include <gtest/gtest.h>

#include <bit>
#include <vector>

#include "game/kit/call_rows_test_fixture.h"
#include "game/kit/guest_test.h"
#include "kit_gen/eboot.h"

namespace {

// Drives the mode banner's start, step, border and graphic routines on a context in guest memory,
// with the random, sound and drawing callees faked. Start picks the kind and clears the progress
// fields; each step then advances the frame count, the counter and the phase, and the draw routine
// turns those fields into tiles and shapes. Tests either step a banner from its start or write the
// fields directly to reach a late state at once. In the context, +4525 is the kind, +4526 the
// active flag, +4528 the at-limit count, +4529 the phase, +4536 the angle, +4538 the counter and
// +4540 the frames.
constexpr u32 START = 0x0884a6cc;
constexpr u32 STEP = 0x0884a72c;
constexpr u32 RANDOM16 = 0x088900c4;
constexpr u32 SOUND = 0x08882d20;
constexpr u32 CTX = 0x08A00000;
constexpr u32 WA = 0x08000000;
constexpr u32 SM = 0x08A40000;

class ModeBannerTest : public GuestTest {
 protected:
  void SetUp() override {
    GuestTest::SetUp();
    register_module(game::eboot::kit_register_module);
    psp_store_u32(0x08A631A0, WA);
    psp_store_u32(0x08A62D8C, SM);
    // Each kind gets its own angle range (1000, 2000, 3000) and landing sound (40, 41, 42), so a
    // wrong table index shows in the result.
    for (u32 k = 0; k < 3; ++k) {
      psp_store_float(0x0893B1CC + 4 * k, 1000.0f * static_cast<f32>(k + 1));
      psp_store_u16(0x0893B1F4 + 2 * k, static_cast<u16>(40 + k));
    }
    fake_fn(RANDOM16, [this] {
      EXPECT_EQ(reg(R_A0), WA);
      EXPECT_EQ(reg(R_A1), 1u);
      ++randoms;
      reg(R_V0) = random;
    });
    fake_logged(SOUND, "", [this] {
      EXPECT_EQ(reg(R_A0), SM);
      EXPECT_EQ(reg(R_A1), 1u);
    });
    // Collects a2, the sound id, from each logged call.
    sounds.bind(call_log, SOUND, 2);
  }
  void start(u32 mode) {
    reg(R_A0) = CTX;
    reg(R_A1) = mode;
    call(START);
  }
  void step() {
    reg(R_A0) = CTX;
    call(STEP);
  }
  u32 counter() { return psp_load_u16(CTX + 4538); }
  u32 random = 0x8000, randoms = 0;
  callee_arg_list sounds;
};

TEST_F(ModeBannerTest, StartPicksTheKindAndRestarts) {
  struct Case {
    u32 mode, kind;
  };
  // Not a valid kind, so the first case proves that mode 4 writes 0.
  psp_store_u8(CTX + 4525, 9);
  // The order matters: mode 5 sets no kind and keeps the 1 from mode 7, and 0x104 keeps the 2 from
  // mode 6 because the mode is compared as a whole word, not as its low byte.
  for (const Case c : {Case{4, 0}, Case{7, 1}, Case{5, 1}, Case{6, 2}, Case{0x104, 2}}) {
    for (u32 off : {4527u, 4528u, 4529u, 4530u}) psp_store_u8(CTX + off, 3);
    psp_store_u16(CTX + 4538, 77);
    psp_store_u16(CTX + 4540, 88);
    psp_store_u16(CTX + 4536, 55);
    start(c.mode);
    EXPECT_EQ(psp_load_u8(CTX + 4525), c.kind) << c.mode;
    EXPECT_EQ(psp_load_u8(CTX + 4526), 1u);
    for (u32 off : {4527u, 4528u, 4529u, 4530u}) EXPECT_EQ(psp_load_u8(CTX + off), 0u);
    EXPECT_EQ(counter(), 0u);
    EXPECT_EQ(psp_load_u16(CTX + 4540), 0u);
    // The angle survives a restart; the step that enters phase 2 replaces it.
    EXPECT_EQ(psp_load_u16(CTX + 4536), 55u);
  }
}

// Kind 1 reaches 100 on step 100 and adds one to the at-limit byte on each of steps 100 to 105,
// giving 6; kind 2 does so on steps 113 to 115, giving 3. All runs stay below the 300 frames that
// would end the banner.
TEST_F(ModeBannerTest, CounterLimitsPerKind) {
  struct Case {
    u32 mode, steps, counter, at_limit;
  };
  // Kind 0 passes 100 once and stops; kinds 1 and 2 are held and count every frame there.
  const Case cases[] = {{4, 100, 100, 0}, {4, 101, 100, 1}, {4, 150, 100, 1}, {7, 99, 99, 0},
                        {7, 100, 100, 1}, {7, 105, 100, 6}, {6, 112, 112, 0}, {6, 115, 113, 3}};
  for (const Case& c : cases) {
    start(c.mode);
    for (u32 i = 0; i < c.steps; ++i) step();
    EXPECT_EQ(counter(), c.counter) << c.mode << " " << c.steps;
    EXPECT_EQ(psp_load_u8(CTX + 4528), c.at_limit) << c.mode << " " << c.steps;
  }
}

// A step makes at most one phase change. Phases 1 and 2 wait for the counter, while 3 and 4 follow
// on the next two steps; the angle is drawn on entering 2 and the sound plays on entering 3.
TEST_F(ModeBannerTest, PhasesAngleAndSound) {
  start(7);  // kind 1, range 2000
  random = 0xC000;  // 2r / 65536 - 1 = 0.5
  std::vector<u32> phases;
  for (u32 i = 0; i < 63; ++i) {
    step();
    phases.push_back(psp_load_u8(CTX + 4529));
  }
  EXPECT_EQ(phases[13], 0u);
  EXPECT_EQ(phases[14], 1u);  // counter 15
  EXPECT_EQ(phases[58], 1u);
  EXPECT_EQ(phases[59], 2u);  // counter 60
  EXPECT_EQ(phases[60], 3u);
  EXPECT_EQ(phases[61], 4u);
  EXPECT_EQ(phases[62], 4u);
  EXPECT_EQ(randoms, 1u);
  // Range 2000 times 0.5.
  EXPECT_EQ(psp_load_u16(CTX + 4536), 1000u);
  EXPECT_EQ(sounds, std::vector<u32>{41});

  start(6);  // kind 2, range 3000: a negative angle truncates toward zero
  random = 0x1001;  // 2r / 65536 - 1 = -0.874969...
  for (u32 i = 0; i < 60; ++i) step();
  // 3000 x -0.874969 is about -2624.9, which truncates to -2624 where rounding down would give
  // -2625.
  EXPECT_EQ(psp_load_u16(CTX + 4536), static_cast<u16>(-2624));
}

TEST_F(ModeBannerTest, EndsAfterThreeHundredFramesAndIdlesWhenInactive) {
  start(4);
  // One frame short of the end, with phase 2 pending: an ordinary step would play the landing
  // sound, but the end check comes first and leaves counter and phase as they were.
  psp_store_u16(CTX + 4540, 299);
  psp_store_u8(CTX + 4529, 2);
  psp_store_u16(CTX + 4538, 20);
  step();
  EXPECT_EQ(psp_load_u8(CTX + 4526), 0u);
  EXPECT_EQ(psp_load_u16(CTX + 4540), 300u);
  EXPECT_EQ(psp_load_u8(CTX + 4529), 2u);
  EXPECT_EQ(counter(), 20u);
  EXPECT_TRUE(sounds.empty());
  // Now inactive, so the step returns before counting and the frames stay at 300.
  step();
  EXPECT_EQ(psp_load_u16(CTX + 4540), 300u);
  // An unknown kind counts nothing but still runs the phases.
  start(4);
  psp_store_u8(CTX + 4525, 3);
  psp_store_u16(CTX + 4538, 15);
  step();
  EXPECT_EQ(counter(), 15u);
  EXPECT_EQ(psp_load_u8(CTX + 4529), 1u);
}

constexpr u32 DRAW = 0x0884a958;
constexpr u32 BORDER = 0x0884ae14;
constexpr u32 GRAPHIC[3] = {0x0884aad0, 0x0884ab78, 0x0884ac20};
constexpr u32 TILE = 0x0882c7b4;
constexpr u32 FILTER = 0x08832b98;
constexpr u32 SHAPE = 0x0882d220;
constexpr u32 SHAPE_OFFSET = 0x0882d470;

TEST_F(ModeBannerTest, BorderColumnsSlideInAndStopAtTheirCaps) {
  std::vector<std::vector<u32>> tiles;
  fake_fn(TILE, [&] {
    EXPECT_EQ(reg(R_A0), CTX);
    EXPECT_EQ(reg(R_A3), 20u);
    EXPECT_EQ(reg(R_T0), 23u);
    EXPECT_EQ(reg(R_T1) & reg(R_T2) & reg(R_T3), 255u);
    EXPECT_EQ(psp_load_u32(reg(R_SP)), 230u);
    tiles.push_back({reg(R_A1), reg(R_A2), psp_load_u32(reg(R_SP) + 4), psp_load_u32(reg(R_SP) + 8)});
  });
  psp_store_u8(CTX + 4525, 2);
  // Entry 2 of the border sprite table, matching the kind stored above.
  psp_store_u32(0x0893B1FC + 8, 0x1F5);
  struct Case {
    u32 frames, column, top_y;
  };
  // The top y is 3 x max(0, frames - 2 x column) - 23, capped at 0 for even columns and -4 for odd
  // ones. Column 23 at 52 frames gives 3 x 6 - 23 = -5 (0xFFFB); at 53 it would be -2 and is held
  // at -4. The count is read as a signed halfword, so 0xFFFF is -1 and 0x10008 is 8.
  const Case cases[] = {{8, 0, 0}, {7, 0, 0xFFFE}, {0, 0, 0xFFE9}, {0xFFFF, 1, 0xFFE9}, {46, 23, 0xFFE9},
                        {52, 23, 0xFFFB}, {53, 23, 0xFFFC}, {500, 23, 0xFFFC}, {500, 22, 0}, {0x10000 + 8, 0, 0}};
  for (const Case& c : cases) {
    tiles.clear();
    reg(R_A0) = CTX;
    reg(R_A1) = c.frames;
    call(BORDER);
    ASSERT_EQ(tiles.size(), 48u);
    const u32 x = 20 * c.column;
    EXPECT_EQ(tiles[2 * c.column], (std::vector<u32>{x, c.top_y, 0x1F5, 0})) << c.frames;
    // Each column draws its top tile, then a partner mirrored across the screen, so column c fills
    // entries 2c and 2c + 1.
    EXPECT_EQ(tiles[2 * c.column + 1], (std::vector<u32>{460 - x, (249 - c.top_y) & 0xFFFF, 0x1F5, 4})) << c.frames;
  }
}

TEST_F(ModeBannerTest, DrawRunsTheKindsGraphicBetweenTheFilterCalls) {
  std::vector<u32> order;
  callee_arg_list filters;
  u32 tiles = 0;
  fake_fn(TILE, [&] {  // the real border runs: 48 tiles, all hidden at a frame count of -16
    EXPECT_EQ(reg(R_A2), (tiles & 1) ? 249u + 23 : 0xFFE9u);
    // Records the border once per draw; tiles is never reset, which works because every draw adds
    // exactly 48.
    if (tiles++ % 48 == 0) order.push_back(BORDER);
  });
  fake_logged(FILTER, "", [&] {
    EXPECT_EQ(reg(R_A0), CTX);
    order.push_back(FILTER);
  });
  filters.bind(call_log, FILTER, 1);
  // The graphic routines run for real: their shape calls show the scale through the sizes
  // (all 100 here) and carry x, y, angle and alpha.
  std::vector<u32> args;
  fake_fn(SHAPE, [&] {
    // Sprites 378 and 379 map to graphics 0 and 1.
    order.push_back(GRAPHIC[reg(R_T3) - 378]);
    args = {reg(R_A0), reg(R_A1), reg(R_A2), reg(R_T1), reg(R_T2), reg(R_A3)};
  });
  fake_fn(SHAPE_OFFSET, [&] {
    // Kind 2 draws two halves; the second is skipped so that order holds one entry per graphic.
    if (psp_load_u32(reg(R_SP) + 4) == 381) return;
    order.push_back(GRAPHIC[2]);
    // Takes the quarter turn back off the first half's angle, to compare it with the angle in the
    // context.
    args = {reg(R_A0), reg(R_A1), reg(R_A2), reg(R_T3) - 0x4000, psp_load_u32(reg(R_SP)), reg(R_A3)};
  });
  for (u32 a : {0x0893B798u, 0x0893B79Au, 0x0893A370u, 0x0893A372u, 0x0893B79Cu, 0x0893B79Eu}) psp_store_u16(a, 100);
  psp_store_float(0x0893B1D8 + 4 * 3, 1.5f);
  psp_store_u8(0x0893B1EC + 3, 0x80);
  struct Case {
    u32 kind, phase;
  };
  // Kind 3 has no graphic but still switches the filter on and off, and phase 0 draws the border
  // alone.
  for (const Case c : {Case{0, 3}, Case{1, 3}, Case{2, 3}, Case{3, 3}, Case{1, 0}}) {
    order.clear();
    filters.clear();
    psp_store_u8(CTX + 4526, 1);
    psp_store_u8(CTX + 4525, static_cast<u8>(c.kind));
    psp_store_u8(CTX + 4529, static_cast<u8>(c.phase));
    psp_store_u16(CTX + 4540, 0xFFF0);
    psp_store_u16(CTX + 4536, 0xC000);
    reg(R_A0) = CTX;
    call(DRAW);
    if (c.phase == 0) {
      EXPECT_EQ(order, std::vector<u32>{BORDER});
      continue;
    }
    if (c.kind < 3) {
      EXPECT_EQ(order, (std::vector<u32>{BORDER, FILTER, GRAPHIC[c.kind], FILTER}));
      // 1.5 x 0.607 x 2.0 = 1.821 (kind 0) or x 2.2 = 2.0031: sizes 182 / 200, kind 2 shows
      // its displacement trunc(80 x 2.0031) = 160.
      const u32 size = c.kind == 0 ? 182 : (c.kind == 1 ? 200 : 160);
      const u32 angle = c.kind == 2 ? 0xFFFFC000u - 0x4000 + 0x4000 : 0xFFFFC000u;
      EXPECT_EQ(args, (std::vector<u32>{CTX, 240, c.kind == 1 ? 134u : 136u, angle, 0x80, size})) << c.kind;
    } else {
      EXPECT_EQ(order, (std::vector<u32>{BORDER, FILTER, FILTER}));
    }
    EXPECT_EQ(filters, (std::vector<u32>{1, 0}));
  }
  order.clear();
  psp_store_u8(CTX + 4526, 0);
  reg(R_A0) = CTX;
  call(DRAW);
  EXPECT_TRUE(order.empty());
}

TEST_F(ModeBannerTest, GraphicsScaleTheirSizes) {
  std::vector<std::vector<u32>> shapes;
  fake_fn(SHAPE, [&] {
    shapes.push_back({reg(R_A0), reg(R_A1), reg(R_A2), reg(R_A3), reg(R_T0), reg(R_T1), reg(R_T2), reg(R_T3)});
  });
  fake_fn(SHAPE_OFFSET, [&] {
    shapes.push_back({reg(R_A0), reg(R_A1), reg(R_A2), reg(R_A3), reg(R_T0), reg(R_T1), reg(R_T2), reg(R_T3),
                      psp_load_u32(reg(R_SP)), psp_load_u32(reg(R_SP) + 4)});
  });
  psp_store_u16(0x0893B798, 100);
  // A negative size shows the halfword is read as signed: -100 x 1.25 = -125, or 0xFFFFFF83.
  psp_store_u16(0x0893B79A, 0xFF9C);  // -100
  psp_store_u16(0x0893A36C + 4, 64);
  psp_store_u16(0x0893A36C + 6, 32);
  psp_store_u16(0x0893B79C, 10);
  psp_store_u16(0x0893B79E, 20);
  psp_store_u16(0x0893B7A0, 30);
  psp_store_u16(0x0893B7A2, 40);
  auto run = [&](u32 k, u32 angle) {
    shapes.clear();
    reg(R_A0) = CTX;
    reg(R_A1) = 240;
    reg(R_A2) = 136;
    reg(R_A3) = angle;
    reg(R_T0) = 0x80;
    // Scale 1.25 makes kind 2's displacement 80 x 1.25 = 100, and its odd sizes truncate: 10 to 12
    // and 30 to 37.
    guest_regs.f[12] = 1.25f;
    call(GRAPHIC[k]);
  };
  run(0, 0x1234);
  EXPECT_EQ(shapes, (std::vector<std::vector<u32>>{{CTX, 240, 136, 125, 0xFFFFFF83, 0x1234, 0x80, 378}}));
  run(1, 0x1234);
  EXPECT_EQ(shapes, (std::vector<std::vector<u32>>{{CTX, 240, 136, 80, 40, 0x1234, 0x80, 379}}));
  run(2, 0x5000);  // + 0x4000 wraps to a negative halfword
  // The halves are turned a quarter either way from 0x5000: 0x9000, sign-extended, and 0x1000.
  EXPECT_EQ(shapes, (std::vector<std::vector<u32>>{{CTX, 240, 136, 100, 100, 12, 25, 0xFFFF9000, 0x80, 380},
                                                   {CTX, 240, 136, 100, 100, 37, 50, 0x1000, 0x80, 381}}));
}

}  // namespace
